/*
 * Reads a written .xlsx back by piping each zip member through the `unzip` program and parsing its
 * XML with QXmlStreamReader. readBook first maps relationship ids to part paths. It then loads the
 * shared-string table and the style number formats, and walks workbook.xml to read each listed
 * sheet, so sheets keep workbook order. Reading strings and styles first lets sheet cells be
 * resolved by index. A missing required part fails the running test through a gtest expectation,
 * and parsing goes on with empty data.
 */
#include "XlsxReader.h"

#include <QProcess>
#include <QXmlStreamReader>
#include <cmath>
#include <gtest/gtest.h>

namespace xlsxtest {
namespace {

    // `unzip -p` writes the member to standard output, and the wait is capped at 60 seconds. An
    // empty result fails the test only when the member is required, and it is returned either way,
    // so the caller simply parses nothing.
    QByteArray member(const QString& path, const QString& name, bool required = true)
    {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), { QStringLiteral("-p"), path, name });
        unzip.waitForFinished(60000);
        const QByteArray data = unzip.readAllStandardOutput();
        if (required)
            EXPECT_FALSE(data.isEmpty()) << "no " << name.toStdString() << " in " << path.toStdString();
        return data;
    }

    // Text of every <t> inside the current element, which the reader is at the start of.
    QString textOf(QXmlStreamReader& xml)
    {
        QString text;
        // The element's own name is remembered so the loop stops at its end tag; every <t> met
        // before then is appended, which joins rich-text runs into one string.
        const QString end = xml.name().toString();
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("t"))
                text += xml.readElementText();
            else if (xml.isEndElement() && xml.name() == end)
                break;
        }
        return text;
    }

    std::vector<QString> sharedStrings(const QString& path)
    {
        std::vector<QString> strings;
        // Optional, because a workbook with no shared text has no such part. Each <si> is pushed
        // in order, so a vector position equals the index a cell's value refers to.
        QXmlStreamReader xml(member(path, QStringLiteral("xl/sharedStrings.xml"), false));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("si"))
                strings.push_back(textOf(xml));
        }
        return strings;
    }

    QString builtInFormat(int id)
    {
        // Ids not listed here come back as "builtin N". That text has no 'd' or 'y', so isDate
        // never treats such a style as a date.
        static const std::map<int, QString> formats { { 0, "General" }, { 1, "0" }, { 2, "0.00" },
            { 14, "mm-dd-yy" }, { 15, "d-mmm-yy" }, { 22, "m/d/yy h:mm" } };
        const auto it = formats.find(id);
        return it == formats.end() ? QStringLiteral("builtin %1").arg(id) : it->second;
    }

    void readStyles(const QString& path, Book& book)
    {
        std::map<int, QString> custom;
        QXmlStreamReader xml(member(path, QStringLiteral("xl/styles.xml")));
        // Custom codes come from <numFmt>, but only <xf> entries inside <cellXfs> are the styles a
        // cell's s attribute indexes. <xf> entries under <cellStyleXfs> must be skipped, so the
        // section is tracked with this flag.
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("numFmt"))
                custom[xml.attributes().value("numFmtId").toInt()] = xml.attributes().value("formatCode").toString();
            else if (xml.isStartElement() && xml.name() == QLatin1String("cellXfs"))
                inCellXfs = true;
            else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
                inCellXfs = false;
            else if (inCellXfs && xml.isStartElement() && xml.name() == QLatin1String("xf")) {
                const int id = xml.attributes().value("numFmtId").toInt();
                // Custom codes must already be in the map when the <xf> is seen, as they are when
                // numFmts precede cellXfs. Push order makes styleFormats[s] the format of style s.
                book.styleFormats.push_back(custom.count(id) ? custom[id] : builtInFormat(id));
            }
        }
    }

    Sheet readSheet(const QString& path, const QString& name, const QString& file,
        const std::vector<QString>& strings)
    {
        Sheet sheet;
        sheet.name = name;
        QXmlStreamReader xml(member(path, file));
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("col")) {
                const auto a = xml.attributes();
                // min and max are inclusive 1-based column numbers, stored 0-based. Example: width
                // 10.71 gives (74.97 - 5) / 7 = 9.9957, rounded to two places as 10.00.
                for (int c = a.value("min").toInt(); c <= a.value("max").toInt(); ++c)
                    sheet.widths[c - 1] = std::round((a.value("width").toDouble() * 7 - 5) / 7 * 100) / 100;
            } else if (xml.name() == QLatin1String("c")) {
                const auto a = xml.attributes();
                const QString ref = a.value("r").toString();
                Cell cell;
                // A missing t gives "" (a number) and a missing s gives style 0.
                cell.type = a.value("t").toString();
                cell.style = a.value("s").toInt();
                // Consumes the cell's children up to its own end tag, so the outer loop resumes
                // after this cell.
                while (!xml.atEnd()) {
                    xml.readNext();
                    if (xml.isStartElement() && xml.name() == QLatin1String("v"))
                        cell.value = xml.readElementText();
                    else if (xml.isStartElement() && xml.name() == QLatin1String("is"))
                        cell.value = textOf(xml);
                    else if (xml.isEndElement() && xml.name() == QLatin1String("c"))
                        break;
                }
                // For shared strings the value is an index; at() throws if it is past the table.
                if (cell.type == QLatin1String("s"))
                    cell.value = strings.at(size_t(cell.value.toInt()));
                sheet.cells[ref] = cell;
            }
        }
        return sheet;
    }

} // namespace

std::vector<QString> Sheet::rowValues(int row, int columns) const
{
    std::vector<QString> values;
    for (int c = 0; c < columns; ++c) {
        // The reference is one letter 'A' + c followed by the 1-based row, e.g. c = 2, row 5 gives
        // "C5".
        const Cell* found = cell(QString(QChar('A' + c)) + QString::number(row));
        values.push_back(found ? found->value : QString());
    }
    return values;
}

QString Book::formatOf(const Cell& cell) const
{
    // A style beyond the formats that were read gives an empty format.
    return cell.style < int(styleFormats.size()) ? styleFormats[size_t(cell.style)] : QString();
}

bool Book::isDate(const Cell& cell) const
{
    const QString format = formatOf(cell).toLower();
    // The check is case-insensitive and needs both letters. "mm-dd-yy" and "d-mmm-yy" pass, while
    // "General" and "0.00" fail.
    return cell.isNumber() && format.contains(QLatin1Char('d')) && format.contains(QLatin1Char('y'));
}

Book readBook(const QString& path)
{
    Book book;
    // Worksheet names in workbook order and the part each one is stored in.
    std::map<QString, QString> targets;
    {
        // Targets are relative to the xl folder, so "worksheets/sheet1.xml" becomes
        // "xl/worksheets/sheet1.xml".
        QXmlStreamReader rels(member(path, QStringLiteral("xl/_rels/workbook.xml.rels")));
        while (!rels.atEnd()) {
            rels.readNext();
            if (rels.isStartElement() && rels.name() == QLatin1String("Relationship"))
                targets[rels.attributes().value("Id").toString()]
                    = QStringLiteral("xl/") + rels.attributes().value("Target").toString();
        }
    }
    // Read before any sheet, because readSheet needs the strings and isDate needs styleFormats.
    const std::vector<QString> strings = sharedStrings(path);
    readStyles(path, book);
    QXmlStreamReader xml(member(path, QStringLiteral("xl/workbook.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("sheet")) {
            const QString name = xml.attributes().value("name").toString();
            // An id with no relationship gets an empty path from targets[], and member then fails
            // the test.
            const QString id = xml.attributes().value("r:id").toString();
            book.sheets.push_back(readSheet(path, name, targets[id], strings));
        }
    }
    return book;
}

} // namespace xlsxtest
