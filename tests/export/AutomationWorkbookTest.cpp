// The workbook filled the way a spreadsheet program's automation fills one: widths, detected
// types, the column count, an empty data set, a failure leaving the old file.
#include "ExportFixture.h"
#include "XlsxReader.h"
#include "export/AutomationWorkbook.h"

#include <stdexcept>

using namespace exporttest;

namespace {

// Gives each test the PRODUTO data set, a folder of its own for the written files and the scripted
// dialogs of ExportFixture.
class AutomationWorkbookTest : public ExportFixture { };

TEST_F(AutomationWorkbookTest, WidthsGrowToNamesAndValuesAndTypesAreReadFromTheText)
{
    auto query = open();
    const QString file = path(QStringLiteral("auto.xlsx"));
    // The result is the count of data rows written: the four rows of PRODUTO, the all-null row
    // included.
    EXPECT_EQ(exporting::writeAutomationWorkbook(*query, 0, file), 4);

    const xlsxtest::Book book = xlsxtest::readBook(file);
    ASSERT_EQ(book.sheets.size(), 1u);
    const xlsxtest::Sheet& sheet = book.sheets[0];
    EXPECT_EQ(sheet.rowValues(1, 4), (std::vector<QString> { "CODIGO", "DESCRICAO", "PRECO", "DATA" }));

    // CODIGO (6) and PRECO (5) and their values fit the default 8.43; DESCRICAO (9) widens to
    // 9 + 3 = 12, then 'Prego "A&B" <x>' (15) to 15 + 10 = 25; DATA's "05/01/2024" (10) to 20,
    // and the later "29/02/2024 10:30:00" (19) fits.
    EXPECT_EQ(sheet.widths, (std::map<int, double> { { 1, 25.0 }, { 3, 20.0 } }));

    // Here each string is read by its text rather than by its field type, so the DESCRICAO value
    // 00123 in row 5 becomes the number 123, where the data-set workbook keeps it as text.
    EXPECT_TRUE(sheet.cell("B5")->isNumber()) << "the string 00123 becomes a number";
    EXPECT_DOUBLE_EQ(sheet.cell("B5")->number(), 123);
    EXPECT_TRUE(sheet.cell("B2")->isText());
    EXPECT_DOUBLE_EQ(sheet.cell("C3")->number(), -0.35);
    // D2 holds 05/01/2024, day 45296 counted from 30/12/1899, and carries a date format.
    EXPECT_TRUE(book.isDate(*sheet.cell("D2")));
    EXPECT_DOUBLE_EQ(sheet.cell("D2")->number(), 45296);
    // 10:30 is 10.5 of 24 hours, 0.4375 of a day, added to 45351, the day number of 29/02/2024.
    EXPECT_DOUBLE_EQ(sheet.cell("D5")->number(), 45351.4375);
    // Row 4 is the all-null row; each of its four columns is written as empty text, which leaves
    // no cell at all.
    for (const char* ref : { "A4", "B4", "C4", "D4" })
        EXPECT_EQ(sheet.cell(ref), nullptr) << ref << ": a null is empty text";
}

TEST_F(AutomationWorkbookTest, AStringHoldingADateBecomesADate)
{
    // A single string column whose only value is a date text, written with the column count 0,
    // which takes every column.
    auto query = open(QStringLiteral("select '05/01/2024' TEXTO from dual"));
    const QString file = path(QStringLiteral("data.xlsx"));
    exporting::writeAutomationWorkbook(*query, 0, file);
    const xlsxtest::Book book = xlsxtest::readBook(file);
    const xlsxtest::Cell* cell = book.sheets.at(0).cell("A2");
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(book.isDate(*cell));
    EXPECT_DOUBLE_EQ(cell->number(), 45296);
}

TEST_F(AutomationWorkbookTest, TheColumnCountLimitsTheColumnsAndAnEmptyDataSetHasNoHeader)
{
    auto query = open();
    const QString two = path(QStringLiteral("duas.xlsx"));
    // A count of 2 keeps the first two fields, CODIGO and DESCRICAO, so column C is absent in both
    // header and data.
    exporting::writeAutomationWorkbook(*query, 2, two);
    const xlsxtest::Sheet sheet = xlsxtest::readBook(two).sheets.at(0);
    EXPECT_EQ(sheet.rowValues(1, 3), (std::vector<QString> { "CODIGO", "DESCRICAO", "" }));
    EXPECT_EQ(sheet.cell("C2"), nullptr);

    auto empty = open(QStringLiteral("select CODIGO from korva_ven.PRODUTO where 1 = 0"));
    const QString none = path(QStringLiteral("vazia.xlsx"));
    // With no rows the call returns 0 and writes no header either, whereas writeDataSetWorkbook
    // writes the header for an empty data set.
    EXPECT_EQ(exporting::writeAutomationWorkbook(*empty, 0, none), 0);
    EXPECT_TRUE(xlsxtest::readBook(none).sheets.at(0).cells.empty()) << "names come with the first row";
}

TEST_F(AutomationWorkbookTest, AColumnCountAboveTheFieldsOrNegativeFailsAndKeepsTheOldFile)
{
    const QString file = path(QStringLiteral("velha.xlsx"));
    // Known bytes that must survive each failed call unchanged.
    writeFile(file, "old workbook");
    // Each count is paired with a piece of the out_of_range message: 5 is above the four fields,
    // and -1 is negative.
    const struct {
        int columnCount;
        const char* named; // what the message says of the count
    } cases[] = { { 5, "não tem a coluna 5 (tem 4)" }, { -1, "não pode ser negativo (-1; 0: todas)" } };
    for (const auto& c : cases) {
        auto query = open();
        try {
            exporting::writeAutomationWorkbook(*query, c.columnCount, file);
            ADD_FAILURE() << c.columnCount << " columns were exported";
        } catch (const std::out_of_range& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.named))) << e.what();
        }
        // After the exception the old bytes stay, and entries() shows no temporary file beside the
        // old one.
        EXPECT_EQ(readFile(file), "old workbook") << c.columnCount;
        EXPECT_EQ(entries(), QStringList { "velha.xlsx" }) << c.columnCount;
    }
}

} // namespace
