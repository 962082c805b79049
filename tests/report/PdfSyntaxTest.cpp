// The numbers our PDF writer puts in every content stream: at most four decimals, no trailing
// zeros, no exponent, and a minus sign only on a number that is not zero once rounded.
#include "report/outputs/pdf/PdfSyntax.h"

#include <gtest/gtest.h>

#include <climits>

using namespace report::pdf;

TEST(PdfSyntax, NumbersAreWrittenAsPdfReadsThem)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        { 0, "0" },
        { 12, "12" },
        { 0.5, "0.5" },
        { 595.2756, "595.2756" },
        { 0.0105, "0.0105" }, // zeros inside the fraction kept
        { 1.10004, "1.1" }, // rounded to four places, trailing zeros dropped
        { 2.99996, "3" }, // the rounding carries into the units
        { -0.3, "-0.3" },
        { -0.00004, "0" }, // rounds to zero: no sign
        { -1234567.25, "-1234567.25" },
        { 1e9, "1000000000" },
    };
    for (const auto& c : cases) {
        std::string out = "x";
        appendNumber(out, c.value);
        EXPECT_EQ(out, std::string("x") + c.text) << c.value;
    }
}

TEST(PdfSyntax, IntegersAndHexGlyphIds)
{
    const struct {
        long long value;
        const char* text;
    } ints[] = { { 0, "0" }, { 7, "7" }, { -42, "-42" }, { 1234567890123LL, "1234567890123" },
        { LLONG_MIN, "-9223372036854775808" } };
    for (const auto& c : ints) {
        std::string out;
        appendInt(out, c.value);
        EXPECT_EQ(out, c.text) << c.value;
    }
    std::string hex;
    appendHex4(hex, 0x0);
    appendHex4(hex, 0xBEEF);
    appendHex4(hex, 0x1A2);
    EXPECT_EQ(hex, "0000BEEF01A2");
}
