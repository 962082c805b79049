/*
 * Parses INI bytes into an ordered list of entries plus a hash from a case-folded section-and-key
 * to each entry's position. parse() decodes the bytes, then walks the lines while tracking the
 * current section, and records only the first occurrence of each key. value() looks up through the
 * hash, while keys() scans the list in order, comparing sections without regard to case.
 */
#include "core/IniLines.h"

#include <QFile>
#include <QStringDecoder>
#include <stdexcept>

namespace core {

namespace {

    QString decode(const QByteArray& bytes)
    {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // Any invalid byte sequence makes the whole text fall back to Latin-1, one character per
        // byte.
        const QString text = utf8.decode(bytes);
        // The decoder drops a leading byte-order mark itself.
        return utf8.hasError() ? QString::fromLatin1(bytes) : text;
    }

    bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

IniLines IniLines::parse(const QByteArray& bytes)
{
    IniLines ini;
    QString section;
    const QString text = decode(bytes);
    for (QStringView raw : QStringView(text).split(QLatin1Char('\n'))) {
        // Trimming also removes the CR of a CRLF line ending.
        const QStringView line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // A header like "[ Main ]" gives the section "Main"; "[]" returns to the unnamed
            // section.
            section = line.mid(1, line.size() - 2).trimmed().toString();
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed().toString();
        const QString lookup = lookupKey(section, key);
        // A repeated key, in any letter case, is skipped so that the first text stays.
        if (ini.index_.contains(lookup))
            continue;
        ini.index_.insert(lookup, qsizetype(ini.entries_.size()));
        ini.entries_.push_back({ section, key, line.mid(equals + 1).trimmed().toString() });
    }
    return ini;
}

IniLines IniLines::readFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Não foi possível ler %1: %2").arg(fileName, file.errorString()).toStdString());
    return parse(file.readAll());
}

QString IniLines::lookupKey(const QString& section, const QString& key)
{
    // The NUL separator keeps ("a","bc") and ("ab","c") apart.
    return section.toCaseFolded() + QChar(0) + key.toCaseFolded();
}

std::optional<QString> IniLines::value(const QString& section, const QString& key) const
{
    const auto found = index_.constFind(lookupKey(section, key));
    if (found == index_.cend())
        return std::nullopt;
    return entries_[size_t(*found)].text;
}

QStringList IniLines::keys(const QString& section) const
{
    QStringList keys;
    for (const Entry& entry : entries_)
        if (same(entry.section, section))
            keys << entry.key;
    return keys;
}

} // namespace core
