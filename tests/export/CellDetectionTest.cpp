// How a text typed into a cell is read: number, date or text, under Brazilian formats.
#include "core/FormatSettings.h"
#include "export/CellDetection.h"

#include <gtest/gtest.h>

namespace {

TEST(CellDetection, NumbersAreReadInThePlainFormWithTheDecimalSeparator)
{
    // Resets the process-wide format settings to their defaults, the formats these cases rely on,
    // since another test may have changed them.
    core::formatSettings() = core::FormatSettings {};
    struct Case {
        const char* text;
        std::optional<double> number;
        const char* why;
    };
    // Each case gives the expected value, or nullopt where the text must not be read as a number:
    // only the comma separates decimals and no grouping is accepted.
    const Case cases[] = {
        { "00123", 123.0, "leading zeros are no obstacle" },
        { "-12,5", -12.5, "the decimal comma of the settings" },
        { " 7 ", 7.0, "surrounding blanks are ignored" },
        { "1,5E3", 1500.0, "an exponent" },
        { ",5", 0.5, "no digit before the separator" },
        { "12.5", std::nullopt, "a dot is no decimal separator here" },
        { "1.234,5", std::nullopt, "no thousands separators" },
        { "05/01/2024", std::nullopt, "a date" },
        { "", std::nullopt, "nothing" },
        { "12a", std::nullopt, "trailing letters" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(exporting::textAsNumber(QString::fromLatin1(c.text)), c.number) << c.text << ": " << c.why;
}

TEST(CellDetection, DatesAreReadInTheShortDateFormatWithAnOptionalTime)
{
    core::formatSettings() = core::FormatSettings {};
    struct Case {
        const char* text;
        std::optional<double> days;
        const char* why;
    };
    // Days count from 30/12/1899 as in the workbooks, and a time adds its fraction of a day: 10:30
    // gives 0.4375, with or without seconds.
    const Case cases[] = {
        { "05/01/2024", 45296.0, "day/month/year" },
        { "29/02/2024 10:30", 45351.4375, "with hours and minutes" },
        { "29/02/2024 10:30:00", 45351.4375, "with seconds" },
        { "30/02/2024", std::nullopt, "no such day" },
        { "2024-01-05", std::nullopt, "another format" },
        { "05/01/2024 tarde", std::nullopt, "not a time" },
        { "Parafuso", std::nullopt, "text" },
    };
    // 30/02/2024 is refused although it has the right shape, so the date must also exist in the
    // calendar.
    for (const Case& c : cases)
        EXPECT_EQ(exporting::textAsDate(QString::fromLatin1(c.text)), c.days) << c.text << ": " << c.why;
}

} // namespace
