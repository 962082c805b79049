// The typed workbook of a data set, read back from the file: sheets, header, cell types and
// values, nulls, dates as date cells.
#include "ExportFixture.h"
#include "XlsxReader.h"
#include "export/DataSetWorkbook.h"

using namespace exporttest;

namespace {

// Gives each test the PRODUTO data set and its own folder for the written files.
class DataSetWorkbookTest : public ExportFixture { };

TEST_F(DataSetWorkbookTest, TheExampleDataSetGivesTypedCellsOnRelatorioFollowedByAnEmptySheet)
{
    auto query = open();
    const QString file = path(QStringLiteral("produtos.xlsx"));
    // everyField gives the columns and headers written, here the four field names; the call
    // returns 4, the rows written, and leaves the query at its end.
    EXPECT_EQ(exporting::writeDataSetWorkbook(*query, exporting::everyField(*query), file), 4);
    EXPECT_TRUE(query->Eof()) << "the data set is left after its last row";

    const xlsxtest::Book book = xlsxtest::readBook(file);
    ASSERT_EQ(book.sheets.size(), 2u);
    EXPECT_EQ(book.sheets[0].name, QString::fromUtf8("Relatório"));
    EXPECT_TRUE(book.sheets[1].cells.empty()) << "the second sheet stays empty";
    const xlsxtest::Sheet& sheet = book.sheets[0];

    EXPECT_EQ(sheet.rowValues(1, 4), (std::vector<QString> { "CODIGO", "DESCRICAO", "PRECO", "DATA" }));
    // Header cells are text even over numeric and date columns.
    for (const char* ref : { "A1", "B1", "C1", "D1" })
        EXPECT_TRUE(sheet.cell(ref)->isText()) << ref;

    struct Expected {
        const char* ref;
        enum { Number, Date, Text } kind;
        QString value;
        const char* why;
    };
    // Nulls differ by type: a null integer or float becomes 0 and a null date becomes date-time 0;
    // only a null string leaves no cell.
    const Expected cells[] = {
        { "A2", Expected::Number, "1", "integer field" },
        { "B2", Expected::Text, "Parafuso", "string field: its display text" },
        { "C2", Expected::Number, "12.5", "float field" },
        { "D2", Expected::Date, "45296", "05/01/2024 is day 45296 after 30/12/1899" },
        { "B3", Expected::Text, "Prego \"A&B\" <x>", "markup characters survive" },
        { "C3", Expected::Number, "-0.35", "negative float" },
        { "D3", Expected::Date, "45291", "31/12/2023" },
        { "A4", Expected::Number, "0", "a null integer is written as 0" },
        { "C4", Expected::Number, "0", "a null float is written as 0" },
        { "D4", Expected::Date, "0", "a null date is the date-time 0" },
        { "B5", Expected::Text, "00123", "digits in a string field stay text" },
        { "D5", Expected::Date, "45351.4375", "29/02/2024 10:30" },
    };
    for (const Expected& e : cells) {
        SCOPED_TRACE(std::string(e.ref) + ": " + e.why);
        const xlsxtest::Cell* cell = sheet.cell(QString::fromLatin1(e.ref));
        ASSERT_NE(cell, nullptr);
        switch (e.kind) {
        case Expected::Number:
            EXPECT_TRUE(cell->isNumber());
            // A number cell must carry no date format, or a float would show as a date.
            EXPECT_FALSE(book.isDate(*cell));
            EXPECT_DOUBLE_EQ(cell->number(), e.value.toDouble());
            break;
        case Expected::Date:
            // On failure the cell's number format is printed to show what the cell got instead.
            EXPECT_TRUE(book.isDate(*cell)) << book.formatOf(*cell).toStdString();
            EXPECT_DOUBLE_EQ(cell->number(), e.value.toDouble());
            break;
        case Expected::Text:
            EXPECT_TRUE(cell->isText());
            EXPECT_EQ(cell->value, e.value);
            break;
        }
    }
    EXPECT_EQ(sheet.cell("B4"), nullptr) << "a null string is an empty cell";
    // A date with no time of day gets the date-only format; D5, at 10:30, gets one with hours,
    // minutes and seconds.
    EXPECT_EQ(book.formatOf(*sheet.cell("D2")), "dd/mm/yyyy");
    EXPECT_EQ(book.formatOf(*sheet.cell("D5")), "dd/mm/yyyy hh:mm:ss") << "a time of day is shown";
    // Each row has four cells except the null row, which has three because B4 is empty: 4 + 4 + 4
    // + 3 + 4 = 19.
    EXPECT_EQ(sheet.cells.size(), 4u + 4u + 4u + 3u + 4u);
}

TEST_F(DataSetWorkbookTest, ChosenColumnsComeInTheirOrderUnderTheirHeaders)
{
    // Restricted to CODIGO = 1, a single row: 1, Parafuso, 12.5.
    auto query = open(QStringLiteral("select CODIGO, DESCRICAO, PRECO from korva_ven.PRODUTO where CODIGO = 1"));
    const QString file = path(QStringLiteral("colunas.xlsx"));
    // Columns are given as field index and header, in the order they are written: index 2 (PRECO)
    // first, then index 0 (CODIGO); DESCRICAO is left out.
    exporting::writeDataSetWorkbook(
        *query, { { 2, QString::fromUtf8("Preço") }, { 0, QStringLiteral("Código") } }, file);
    const xlsxtest::Sheet sheet = xlsxtest::readBook(file).sheets.at(0);
    EXPECT_EQ(sheet.rowValues(1, 3), (std::vector<QString> { QString::fromUtf8("Preço"), "Código", "" }));
    // Numbers read back in their stored form, so 12.5 has a dot; column C stays empty in both
    // rows.
    EXPECT_EQ(sheet.rowValues(2, 3), (std::vector<QString> { "12.5", "1", "" }));
}

TEST_F(DataSetWorkbookTest, AnEmptyDataSetGivesTheHeaderRowOnly)
{
    auto query = open(QStringLiteral("select CODIGO, DESCRICAO from korva_ven.PRODUTO where 1 = 0"));
    const QString file = path(QStringLiteral("vazio.xlsx"));
    EXPECT_EQ(exporting::writeDataSetWorkbook(*query, exporting::everyField(*query), file), 0);
    const xlsxtest::Sheet sheet = xlsxtest::readBook(file).sheets.at(0);
    // Two header cells and nothing else.
    EXPECT_EQ(sheet.cells.size(), 2u);
    EXPECT_EQ(sheet.rowValues(1, 2), (std::vector<QString> { "CODIGO", "DESCRICAO" }));
}

} // namespace
