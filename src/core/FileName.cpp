#include "core/FileName.h"

namespace core {

namespace {

    constexpr char16_t kEscapeBase = 0xDC00; // U+DC80..U+DCFF stand for the bytes 0x80..0xFF

    bool isEscapedByte(char16_t unit) { return unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF; }

    // Length of the valid UTF-8 sequence at `at`, 0 when the byte there starts none.
    int validSequenceLength(const QByteArray& bytes, qsizetype at)
    {
        const auto byte = [&](qsizetype i) { return i < bytes.size() ? uchar(bytes[i]) : 0u; };
        const uint lead = byte(at);
        const auto continuation = [&](qsizetype i) { return (byte(i) & 0xC0) == 0x80; };
        if (lead < 0x80)
            return 1;
        if (lead >= 0xC2 && lead <= 0xDF)
            return continuation(at + 1) ? 2 : 0;
        if (lead >= 0xE0 && lead <= 0xEF) {
            const uint second = byte(at + 1);
            // No overlong forms (E0 80..9F) and no encoded surrogates (ED A0..BF).
            if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0))
                return 0;
            return continuation(at + 1) && continuation(at + 2) ? 3 : 0;
        }
        if (lead >= 0xF0 && lead <= 0xF4) {
            const uint second = byte(at + 1);
            if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
                return 0;
            return continuation(at + 1) && continuation(at + 2) && continuation(at + 3) ? 4 : 0;
        }
        return 0;
    }

} // namespace

QString fileNameFromBytes(const QByteArray& name)
{
    QString text;
    text.reserve(name.size());
    for (qsizetype at = 0; at < name.size();) {
        const int length = validSequenceLength(name, at);
        if (length == 0) {
            text.append(QChar(char16_t(kEscapeBase + uchar(name[at]))));
            ++at;
        } else {
            text.append(QString::fromUtf8(name.constData() + at, length));
            at += length;
        }
    }
    return text;
}

QByteArray fileNameBytes(const QString& name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype runStart = 0;
    const auto flushRun = [&](qsizetype end) {
        if (end > runStart)
            bytes.append(QStringView(name).mid(runStart, end - runStart).toUtf8());
    };
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        // A low surrogate right after a high one is half of a real character.
        const bool paired = i > 0 && name[i - 1].isHighSurrogate();
        if (isEscapedByte(unit) && !paired) {
            flushRun(i);
            bytes.append(char(unit - kEscapeBase));
            runStart = i + 1;
        }
    }
    flushRun(name.size());
    return bytes;
}

QString shownFileName(const QString& name)
{
    QString shown;
    shown.reserve(name.size());
    const auto escape = [&](const char* prefix, uint value, int digits) {
        shown += QLatin1String(prefix) + QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
    };
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        // A byte that is no UTF-8, and a control character (a newline, the escape that starts a
        // terminal's colour or cursor sequence, C1's single-character CSI) never reach a
        // terminal as they are.
        if (isEscapedByte(unit) && !(i > 0 && name[i - 1].isHighSurrogate()))
            escape("\\x", unit - kEscapeBase, 2);
        else if (unit < 0x20 || unit == 0x7F)
            escape("\\x", unit, 2);
        else if (unit >= 0x80 && unit <= 0x9F)
            escape("\\u", unit, 4);
        else
            shown += name[i];
    }
    return shown;
}

} // namespace core
