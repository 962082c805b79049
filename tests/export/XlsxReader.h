#pragma once
// Reads a written workbook back for tests: the worksheets in workbook order with their cells
// (type, style, value; shared and inline strings resolved to their text) and column widths,
// and the number format of each cell style. The zip is read with the `unzip` program.

#include <QString>
#include <map>
#include <vector>

namespace xlsxtest {

struct Cell {
    QString type; // the t attribute: "" or "n" for numbers, "s" shared, "inlineStr", "str"
    int style = 0; // index into the cell styles
    QString value; // the number as written, or the text
    bool isNumber() const { return type.isEmpty() || type == QLatin1String("n"); }
    bool isText() const { return type == QLatin1String("s") || type == QLatin1String("inlineStr"); }
    double number() const { return value.toDouble(); }
};

struct Sheet {
    QString name;
    std::map<QString, Cell> cells; // by reference, "A1"
    // By column from 0, for columns with a width set, in characters as a spreadsheet program
    // shows them (the file adds the cell padding of the default font, 5 of 7 pixels).
    std::map<int, double> widths;
    const Cell* cell(const QString& ref) const
    {
        const auto it = cells.find(ref);
        return it == cells.end() ? nullptr : &it->second;
    }
    // The cells of one row (from 1), by column letter order, "" for a missing cell.
    std::vector<QString> rowValues(int row, int columns) const;
};

struct Book {
    std::vector<Sheet> sheets;
    std::vector<QString> styleFormats; // number format code of each cell style ("General", "dd/mm/yyyy")
    QString formatOf(const Cell& cell) const;
    // The cell's format shows a date (a built-in date format or one with day and year codes).
    bool isDate(const Cell& cell) const;
};

// Reads the workbook; fails the running test and returns what it could on error.
Book readBook(const QString& path);

} // namespace xlsxtest
