// Fuzzes number display formats and the date texts: formatting never fails or runs away,
// and a date text that parses is written back as a text that parses to the same date.
#include "core/DateTime.h"
#include "core/FormatFloat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < sizeof(double) || size > 1024)
        return 0;
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    const QString text
        = QString::fromUtf8(reinterpret_cast<const char*>(data + sizeof value), qsizetype(size - sizeof value));
    const QString formatted = core::formatFloat(text, value);
    if (formatted.size() > 4 * text.size() + 400) {
        std::fprintf(stderr, "runaway output for %s\n", text.toUtf8().constData());
        std::abort();
    }
    for (const auto parse : { &core::parseDatabaseDate, &core::parseShortDate }) {
        const auto date = parse(text);
        if (!date)
            continue;
        const QString written = parse == &core::parseDatabaseDate ? core::toDatabaseDate(*date) : core::toShortDate(*date);
        const auto back = parse(written);
        if (!back || std::fabs(*back - std::round(*date * 86400.0) / 86400.0) > 1.0 / 86400.0) {
            std::fprintf(stderr, "%s -> %s does not read back\n", text.toUtf8().constData(), written.toUtf8().constData());
            std::abort();
        }
    }
    return 0;
}
