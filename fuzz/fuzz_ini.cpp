// Fuzzes the raw INI-line reader: any bytes parse, and a text written as `key=text` in a
// section reads back exactly as written (blanks around it aside), whatever it holds.
#include "core/IniLines.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const core::IniLines any = core::IniLines::parse(bytes);
    for (const QString& key : any.keys(QString()))
        (void)any.value(QString(), key);

    QByteArray text = bytes.left(bytes.indexOf('\n') < 0 ? bytes.size() : bytes.indexOf('\n'));
    text.replace('\r', ' ');
    if (QString::fromUtf8(text).toUtf8() != text || text.startsWith("\xEF\xBB\xBF"))
        return 0; // the file would not be UTF-8
    const QByteArray file = "[Secao]\nChave=" + text + "\n";
    const auto value = core::IniLines::parse(file).value(QStringLiteral("secao"), QStringLiteral("CHAVE"));
    // Blanks around the text go (ASCII ones at least); nothing inside it changes.
    if (!value || (*value != QString::fromUtf8(text).trimmed() && *value != QString::fromUtf8(text.trimmed()))) {
        std::fprintf(stderr, "text %s read back as %s\n", text.constData(), value ? value->toUtf8().constData() : "(none)");
        std::abort();
    }
    return 0;
}
