// The workbook writer's messages follow the message language: a text longer than a cell holds
// is refused in the language the user chose.
#include "core/MessageLanguage.h"
#include "export/Workbook.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(WorkbookMessages, ARefusedCellIsToldInTheMessageLanguage)
{
    const struct {
        int language;
        const char* start;
    } cases[] = {
        { 1, "Erro ao gravar texto na planilha " },
        { 2, "Error al escribir texto en la hoja de cálculo " },
        { 3, "Could not write text to the workbook " },
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        core::setMessageLanguage(c.language);
        exporting::Workbook book(folder.filePath(QStringLiteral("t.xlsx")));
        book.addWorksheet(QStringLiteral("S"));
        try {
            book.writeText(0, 0, 0, QString(40000, QLatin1Char('x'))); // a cell holds 32,767 characters
            ADD_FAILURE() << "a text longer than a cell was taken";
        } catch (const exporting::WorkbookError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromUtf8(c.start))) << e.what();
        }
    }
    core::setMessageLanguage(1);
}

} // namespace
