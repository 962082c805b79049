/*
 * Formats integers, four-decimal numbers, object references and UTF-16 hex strings by hand, so the
 * bytes written depend on no locale.
 */
#include "report/outputs/pdf/PdfSyntax.h"

#include <cmath>

namespace report::pdf {

void appendInt(std::string& out, long long value)
{
    char digits[24];
    int n = 0;
    const bool negative = value < 0;
    // Negating in unsigned arithmetic gives the magnitude even of the most negative long long,
    // which has no positive counterpart.
    unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    // do-while writes "0" for zero; digits are collected least significant first and appended in
    // reverse.
    do {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v);
    if (negative)
        out += '-';
    while (n)
        out += digits[--n];
}

void appendNumber(std::string& out, double value)
{
    // Worked example: -0.125 gives -1250 units, then "-", integer part "0", fraction 1250 written
    // as "125" = "-0.125"; -0.00001 rounds to 0 units and prints "0" with no sign.
    long long units = std::llround(value * 10000.0);
    if (units < 0) {
        out += '-';
        units = -units;
    }
    appendInt(out, units / 10000);
    int fraction = int(units % 10000);
    if (!fraction)
        return;
    out += '.';
    // Digits go out from the thousandths down and stop once the fraction is used up: fraction 50
    // gives ".005", 1250 gives ".125".
    for (int digit = 1000; fraction; digit /= 10) {
        out += char('0' + fraction / digit);
        fraction %= digit;
    }
}

void appendRef(std::string& out, int object)
{
    appendInt(out, object);
    out += " 0 R";
}

void appendHex4(std::string& out, unsigned value)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += kHex[(value >> 12) & 0xF];
    out += kHex[(value >> 8) & 0xF];
    out += kHex[(value >> 4) & 0xF];
    out += kHex[value & 0xF];
}

void appendTextString(std::string& out, const QString& text)
{
    out += "<FEFF";
    // Each UTF-16 code unit becomes four hex digits, so a character outside the BMP comes out as
    // its two surrogate units.
    for (const QChar c : text)
        appendHex4(out, c.unicode());
    out += '>';
}

} // namespace report::pdf
