// Fuzzes the numeric edit's text forms: any typed text reads as a finite number, and the
// text written for a value reads back as that value.
#include "ui/NumEditText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1024)
        return 0;
    const QString typed = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const double value = ui::parseNumEditText(typed);
    if (!std::isfinite(value)) {
        std::fprintf(stderr, "not finite: %s\n", typed.toUtf8().constData());
        std::abort();
    }
    if (std::fabs(value) < 1e12) {
        for (int decimals : { 0, 2, 4 }) {
            const double rounded = ui::parseNumEditText(ui::fixedNumEditText(value, decimals));
            for (const QString& text : { ui::fixedNumEditText(rounded, decimals), ui::numberNumEditText(rounded, decimals) }) {
                const double back = ui::parseNumEditText(text);
                if (std::fabs(back - rounded) > 1e-9 * std::max(1.0, std::fabs(rounded))) {
                    std::fprintf(stderr, "%s -> %s -> %.17g, expected %.17g\n", typed.toUtf8().constData(),
                        text.toUtf8().constData(), back, rounded);
                    std::abort();
                }
            }
        }
    }
    return 0;
}
