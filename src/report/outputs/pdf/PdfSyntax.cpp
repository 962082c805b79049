#include "report/outputs/pdf/PdfSyntax.h"

#include <cmath>

namespace report::pdf {

namespace {

// Writes `value`'s decimal digits backwards, ending just before `end`; returns where they start.
// Each number goes to the string in one append: the page streams hold millions of them.
char* digitsBefore(char* end, unsigned long long value)
{
    do {
        *--end = char('0' + value % 10);
        value /= 10;
    } while (value);
    return end;
}

} // namespace

void appendInt(std::string& out, long long value)
{
    char buffer[24];
    char* const end = buffer + sizeof buffer;
    const bool negative = value < 0;
    char* begin = digitsBefore(end, negative ? 0ULL - static_cast<unsigned long long>(value)
                                              : static_cast<unsigned long long>(value));
    if (negative)
        *--begin = '-';
    out.append(begin, end);
}

void appendNumber(std::string& out, double value)
{
    long long units = std::llround(value * 10000.0);
    const bool negative = units < 0;
    if (negative)
        units = -units;
    char buffer[32];
    char* end = buffer + sizeof buffer;
    int fraction = int(units % 10000);
    int places = 4;
    while (fraction && fraction % 10 == 0) {
        fraction /= 10;
        --places;
    }
    if (fraction) {
        for (int i = 0; i < places; ++i, fraction /= 10)
            *--end = char('0' + fraction % 10);
        *--end = '.';
    }
    char* begin = digitsBefore(end, static_cast<unsigned long long>(units / 10000));
    if (negative)
        *--begin = '-';
    out.append(begin, buffer + sizeof buffer);
}

void appendRef(std::string& out, int object)
{
    appendInt(out, object);
    out += " 0 R";
}

void appendHex4(std::string& out, unsigned value)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const char digits[4] = { kHex[(value >> 12) & 0xF], kHex[(value >> 8) & 0xF], kHex[(value >> 4) & 0xF],
        kHex[value & 0xF] };
    out.append(digits, 4);
}

void appendTextString(std::string& out, const QString& text)
{
    out += "<FEFF";
    for (const QChar c : text)
        appendHex4(out, c.unicode());
    out += '>';
}

} // namespace report::pdf
