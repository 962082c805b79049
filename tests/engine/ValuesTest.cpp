// Conversions of stored values to the forms fields and parameters hand out.
#include "engine/detail/Values.h"
#include "core/DateTime.h"
#include "core/FormatSettings.h"
#include "engine/EDatabaseError.h"

#include <cmath>
#include <gtest/gtest.h>

using db::FieldType;
using namespace db::detail;

namespace {

class ValuesTest : public ::testing::Test {
protected:
    void SetUp() override { core::formatSettings() = core::FormatSettings {}; }
    void TearDown() override { core::formatSettings() = core::FormatSettings {}; }
};

TEST_F(ValuesTest, FloatTextHasAtMost15SignificantDigitsWithProcessSeparator)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        { 12.5, "12,5" }, // Brazilian decimal comma
        { 0.1, "0,1" }, // shortest form, not 0.1000000000000000055511
        { 7.0, "7" }, // whole numbers without decimals
        { -0.0, "0" }, // no negative zero
        { 1234567.25, "1234567,25" }, // no thousands separator
        // 15 significant digits, as the platform shows: no binary noise of sums.
        { 0.1 + 0.2, "0,3" },
        { 30896.820000000018, "30896,82" },
        { 123456789.12345678, "123456789,123457" },
        { 1.0 / 3.0, "0,333333333333333" },
        { 999999999999999.9, "1E15" }, // rounding reaches the exponent range
        { 1000000.0, "1000000" }, // plain digits even where an exponent would be shorter
        { -2.75, "-2,75" },
        { 1e20, "1E20" }, // beyond 15 digits the platform's exponent form
        { 1.5e-7, "1,5E-7" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(floatToText(c.value), QString::fromLatin1(c.text)) << c.value;
    core::formatSettings().decimalSeparator = QLatin1Char('.');
    EXPECT_EQ(floatToText(12.5), QStringLiteral("12.5"));
}

TEST_F(ValuesTest, TextReadsAsNumbersInEitherDecimalForm)
{
    EXPECT_DOUBLE_EQ(toFloat(QStringLiteral("12.5")), 12.5);
    EXPECT_DOUBLE_EQ(toFloat(QStringLiteral("12,5")), 12.5);
    EXPECT_EQ(toInteger(QStringLiteral(" 42 ")), 42);
    EXPECT_EQ(toInteger(2.5), 2); // rounds half to even, as the platform's Round
    EXPECT_EQ(toInteger(3.5), 4);
    EXPECT_DOUBLE_EQ(toFloat(QVariant()), 0);
    EXPECT_THROW(toFloat(QStringLiteral("abc")), db::EDatabaseError);
    EXPECT_THROW(toInteger(QStringLiteral("abc")), db::EDatabaseError);
}

TEST_F(ValuesTest, DatesFromDatabaseTextAndShortDate)
{
    const double expected = *core::parseDatabaseDate(QStringLiteral("2024-01-05 10:11:12"));
    EXPECT_DOUBLE_EQ(toDateTime(QStringLiteral("2024-01-05 10:11:12")), expected);
    EXPECT_DOUBLE_EQ(toDateTime(QStringLiteral("05/01/2024")), std::floor(expected));
    EXPECT_EQ(toText(QStringLiteral("2024-01-05 10:11:12"), FieldType::DateTime),
        QStringLiteral("05/01/2024 10:11:12"));
    EXPECT_EQ(
        toText(QStringLiteral("2024-01-05 00:00:00"), FieldType::DateTime), QStringLiteral("05/01/2024"));
    EXPECT_EQ(toStored(expected, FieldType::DateTime), QVariant(QStringLiteral("2024-01-05 10:11:12")));
    EXPECT_THROW(toDateTime(QStringLiteral("tomorrow")), db::EDatabaseError);
}

} // namespace
