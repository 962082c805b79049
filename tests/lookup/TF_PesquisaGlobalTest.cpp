// TF_PesquisaGlobal driven through its widgets, headless, on the embedded database: the
// WordSearch parameter from the typed text and mode, confirm and cancel with the kept
// results, and the title sorting with its ascending / descending cycle and its recovery.
#include "lookup/TF_PesquisaGlobal.h"
#include "LookupDatabase.h"
#include "ModalDriver.h"
#include "core/DateTime.h"
#include "lookup/ColumnSort.h"
#include "ui/Button.h"
#include "ui/DBGrid.h"
#include "ui/DialogScript.h"
#include "ui/Edit.h"
#include "ui/PopupMenu.h"
#include "ui/QueryModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace lookup;
using namespace lookuptest;

namespace {

// The statement each test starts from unless it sets its own. The dialog binds :WordSearch from
// the typed text and the chosen mode, so "arroz" in contents mode binds %ARROZ% and matches both
// rice rows.
const QString searchSql = QStringLiteral("select codigo, descricao from ") + itemTable
    + QStringLiteral(" where upper(descricao) like :WordSearch");

// Each test gets a fresh embedded database, a recorder for the exceptions the dialog reports, and
// a new deferred dialog, so no state carries over between tests.
class PesquisaGlobalTest : public ::testing::Test {
protected:
    // Runs before every test body, so a test that sets its own Query or WordSearch replaces these
    // defaults before calling Open.
    void SetUp() override
    {
        dialog->Query.setText(searchSql);
        // GetResults is 1-based here: with this two-column statement, GetResults(1) is the code,
        // GetResults(2) the description, and GetResults(3) throws.
        dialog->ResultField = 1;
        dialog->WordSearch = true;
    }

    // Fetches every pending batch before counting, because a lazily filled model's rowCount covers
    // only what it has fetched so far. It then returns the display text of column c for each row.
    QStringList column(int c) const
    {
        QAbstractItemModel* model = dialog->DBGrid1->model();
        while (model->canFetchMore({}))
            model->fetchMore({});
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, c).data().toString();
        return texts;
    }

    // Clicks 5 px inside the left edge of section c, in viewport coordinates, so that the click
    // lands on that column's title.
    void clickTitle(int c) const
    {
        QHeaderView* header = dialog->DBGrid1->horizontalHeader();
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(c) + 5, 5));
    }

    // Reads the value the query will actually run with, rather than the text in the edit.
    QString wordSearch() const { return dialog->Query.ParamByName("WordSearch").AsString(); }

    DataBase database;
    ExceptionRecorder errors;
    // The dialog is shown by Open; WhileShown callbacks drive it while it is on screen, and ran()
    // tells whether they were reached at all.
    ui::FormPtr<TF_PesquisaGlobal> dialog = ui::Window::createDeferred<TF_PesquisaGlobal>();
};

// RadioButton1 wraps the text in % on both sides, RadioButton2 adds a trailing %, and RadioButton3
// a leading one. Upper-casing changes only the unaccented letters, so "ação" becomes "AçãO%".
TEST_F(PesquisaGlobalTest, ModeAndTypedTextFillTheParameter)
{
    struct Case {
        const char* radio;
        const char* typed;
        const char* expected;
        const char* why;
    } cases[] = {
        { "RadioButton1", "", "%%", "the first list: every row" },
        { "RadioButton1", " arroz ", "%ARROZ%", "contents: upper-cased and trimmed" },
        { "RadioButton2", "ação", "AçãO%", "start: accented letters stay as typed" },
        { "RadioButton3", "preto", "%PRETO", "end" },
    };
    QStringList values;
    WhileShown steps(*dialog, [&] {
        // Read before any typing: the first list runs with empty text, which gives "%%".
        values << wordSearch();
        EXPECT_EQ(QApplication::focusWidget(), dialog->Word_Search);
        for (const Case& c : cases) {
            // Selects the mode first, then refocuses and clears the edit, so each case starts from
            // empty text and the keys reach the search field.
            dialog->findChild<QRadioButton*>(c.radio)->setChecked(true);
            dialog->Word_Search->setFocus();
            dialog->Word_Search->clear();
            typeText(QString::fromUtf8(c.typed));
            press(Qt::Key_Return); // Enter in the search panel searches
            values << wordSearch();
        }
        dialog->Word_Search->setFocus();
        press(Qt::Key_Escape); // no menu of the search panel or window takes Esc
        EXPECT_TRUE(dialog->isVisible());
        dialog->DBGrid1->setFocus();
        // Esc in the grid closes the dialog, which ends Open. The first Esc, on the search field,
        // must not.
        press(Qt::Key_Escape);
    });
    dialog->Open();
    ASSERT_TRUE(steps.ran());
    // Five values: the first list plus one per case, in the order of the cases.
    ASSERT_EQ(values.size(), 5);
    EXPECT_EQ(values[0], "%%");
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(values[i], QString::fromUtf8(cases[i - 1].expected)) << cases[i - 1].why;
    dialog->RadioButton1->setChecked(true);
}

// Typing "feij" and pressing Enter searches and moves focus to the grid. A second Enter confirms
// the first row, code 3, and Open returns it.
TEST_F(PesquisaGlobalTest, CancelReturnsNullAndKeepsThePreviousResults)
{
    WhileShown confirm(*dialog, [&] {
        typeText("feij");
        press(Qt::Key_Return); // searches, then the grid has the focus
        EXPECT_EQ(QApplication::focusWidget(), dialog->DBGrid1);
        press(Qt::Key_Return); // Enter in the grid confirms
    });
    const QVariant chosen = dialog->Open();
    ASSERT_TRUE(confirm.ran());
    EXPECT_EQ(chosen.toInt(), 3);
    EXPECT_EQ(dialog->GetResults(2).toString(), QString::fromUtf8("Feijão Preto"));
    // After a confirm the query is closed, while the chosen row's values stay readable through
    // GetResults.
    EXPECT_FALSE(dialog->Query.Active());

    // Cancel and the close box both make Open return a null QVariant. Neither clears the results
    // of the last confirmed row.
    WhileShown cancel(*dialog, [&] {
        EXPECT_TRUE(dialog->Word_Search->text().isEmpty()) << "emptied on every show";
        dialog->B_Cancela->click();
    });
    EXPECT_TRUE(dialog->Open().isNull());
    ASSERT_TRUE(cancel.ran());
    EXPECT_EQ(dialog->GetResults(1).toInt(), 3) << "the last confirmed row stays";
    // Only two columns are selected, so index 3 is out of range.
    EXPECT_THROW(dialog->GetResults(3), std::out_of_range);

    WhileShown closeBox(*dialog, [&] { dialog->close(); });
    EXPECT_TRUE(dialog->Open().isNull());
    ASSERT_TRUE(closeBox.ran());
}

// With WordSearch off, the search panel is hidden, F3 changes nothing, and the statement keeps the
// parameters the caller bound.
TEST_F(PesquisaGlobalTest, WithoutWordSearchThePanelIsHiddenAndF3DoesNothing)
{
    dialog->WordSearch = false;
    dialog->Query.setText(
        "select codigo, descricao from " + itemTable + " where ativo = :ATIVO order by codigo");
    // ATIVO = 0 selects the two inactive items, ordered by code; the first of them has code 5.
    dialog->Query.ParamByName("ATIVO").setAsInteger(0);
    QStringList rows;
    WhileShown steps(*dialog, [&] {
        EXPECT_FALSE(dialog->Panel1->isVisible());
        dialog->DBGrid1->setFocus();
        press(Qt::Key_F3);
        rows = column(1);
        // Calls the grid's double-click handler directly, which confirms the current row, the
        // first one.
        dialog->DBGrid1DblClick(nullptr);
    });
    const QVariant result = dialog->Open();
    ASSERT_TRUE(steps.ran());
    EXPECT_EQ(rows, (QStringList { QString::fromUtf8("ação social"), "Milho Verde" }))
        << "the caller's parameters as the caller set them";
    EXPECT_EQ(result.toInt(), 5);
    EXPECT_TRUE(errors.messages().isEmpty()) << errors.messages().join('\n').toStdString();
}

// Clicking the same title alternates ascending and descending, starting ascending. Clicking
// another title starts that column ascending. The search parameter is bound again after each
// rewrite.
TEST_F(PesquisaGlobalTest, TitleClicksCycleAscendingDescendingAndKeepTheParameter)
{
    QList<QStringList> seen;
    QString parameter;
    WhileShown steps(*dialog, [&] {
        typeText("arroz");
        press(Qt::Key_Return);
        for (int click = 0; click < 3; ++click) {
            clickTitle(0);
            seen << column(0);
        }
        clickTitle(1);
        seen << column(1);
        parameter = wordSearch();
        press(Qt::Key_Escape);
    });
    dialog->Open();
    ASSERT_TRUE(steps.ran());
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen[0], (QStringList { "1", "2" })) << "first click: ascending";
    EXPECT_EQ(seen[1], (QStringList { "2", "1" })) << "second click: descending";
    EXPECT_EQ(seen[2], (QStringList { "1", "2" })) << "third click: ascending again";
    EXPECT_EQ(seen[3], (QStringList { "Arroz Branco", "Arroz Integral" })) << "another column: ascending";
    EXPECT_EQ(parameter, "%ARROZ%") << "the search text survives the rewrite";
    EXPECT_TRUE(errors.messages().isEmpty()) << errors.messages().join('\n').toStdString();
}

// A host statement with a date parameter: after a sort and after a refused sort the date is
// bound as a date again, so the rows it selects are still found.
TEST_F(PesquisaGlobalTest, ADateParameterStaysADateThroughSortsAndTheirRecovery)
{
    // The clause holds only while DATA is bound as a date equal to the value set below. The row
    // counts before and after a sort therefore show whether the date binding survived.
    const QString dated = " and to_char(:DATA, 'DD/MM/YYYY') = '06/01/2024'";
    struct Case {
        QString statement;
        bool refused;
        const char* why;
    } cases[] = {
        { searchSql + dated, false, "a sort rewrites the statement" },
        // The character after WHERE is skipped by the cut, so the sorted statement is refused.
        { "select codigo, descricao from " + itemTable + " where(upper(descricao) like :WordSearch" + dated
                + ")",
            true, "a refused sort puts the statement back" },
    };
    for (const Case& c : cases) {
        dialog->Query.setText(c.statement);
        dialog->Query.ParamByName("DATA").setAsDateTime(
            core::toTDateTime(QDateTime(QDate(2024, 1, 6), QTime(0, 0))));
        // Records the message boxes shown; a refused sort shows exactly one.
        ui::DialogScript messages;
        QStringList before, after;
        db::FieldType type = db::FieldType::Unknown;
        WhileShown steps(*dialog, [&] {
            before = column(0);
            clickTitle(1);
            after = column(0);
            type = dialog->Query.ParamByName("DATA").DataType();
            dialog->DBGrid1->setFocus();
            press(Qt::Key_Escape);
        });
        dialog->Open();
        ASSERT_TRUE(steps.ran()) << c.why;
        // Nothing is typed, so the first list runs with "%%" and returns every item.
        EXPECT_EQ(before.size(), lookupItemCount) << c.why;
        EXPECT_EQ(after.size(), lookupItemCount) << c.why;
        // Checked after the sort, or after its undoing, not merely at setup.
        EXPECT_EQ(type, db::FieldType::DateTime) << c.why;
        EXPECT_EQ(messages.requests().size(), c.refused ? 1 : 0) << c.why;
        EXPECT_TRUE(errors.messages().isEmpty()) << errors.messages().join('\n').toStdString();
    }
}

TEST_F(PesquisaGlobalTest, AFailingQueryGoesToTheExceptionEventAndTheDialogStays)
{
    // The extra condition names a column the table does not have, so every execution fails: the
    // first list on show and the search after Enter.
    dialog->Query.setText(searchSql + " and nada = 1");
    bool stillOpen = false;
    WhileShown steps(*dialog, [&] {
        typeText("arroz");
        press(Qt::Key_Return); // the search fails again
        // A failed search leaves the dialog open and reports through the exception event, rather
        // than closing the dialog or throwing out of Open.
        stillOpen = dialog->isVisible();
        dialog->B_Cancela->click();
    });
    EXPECT_TRUE(dialog->Open().isNull());
    ASSERT_TRUE(steps.ran());
    EXPECT_TRUE(stillOpen);
    // Exactly two reports: one for the first list and one for the search.
    ASSERT_EQ(errors.messages().size(), 2) << "the first list and the search";
    EXPECT_TRUE(errors.messages()[0].contains("NADA", Qt::CaseInsensitive))
        << errors.messages()[0].toStdString();
}

// sortedStatement cuts the caller's statement at its own WHERE and ORDER BY, found outside
// literals and sub-queries and only as whole words. It keeps the filter and appends an ORDER BY
// ending in a direction marker. A marker for the same column flips ASC to DESC. An unmarked order
// on that column makes the result end with no order at all.
TEST(ColumnSort, CutsTheStatementAtItsOwnClauses)
{
    const QString crlf = QStringLiteral("\r\n");
    struct Case {
        QString statement, column, expected, why;
    } cases[] = {
        { "select a from t" + crlf, "\"A\"", "select a from t\r\n order by \"A\" ASC /* ORDER ASC */",
            "no clauses: the whole text is the base" },
        { "select a from t where a > 1 order by b" + crlf, "\"A\"",
            "select a from t  where a > 1 order by \"A\" ASC /* ORDER ASC */",
            "the filter stays, the order goes" },
        { "select a from t  where a > 1 order by \"A\" ASC /* ORDER ASC */" + crlf, "\"A\"",
            "select a from t   where a > 1 order by \"A\" DESC /* ORDER DESC */",
            "the marker turns the direction" },
        { "select a from t order by \"A\"" + crlf, "\"A\"", "select a from t ",
            "the caller's own order on it goes" },
        { "select a" + crlf + "from t" + crlf + "WHERE a = 'where x order by y'" + crlf, "\"A\"",
            "select a\r\nfrom t\r\n where a = 'where x order by y' order by \"A\" ASC /* ORDER ASC */",
            "keywords inside literals do not count" },
        { "select * from (select a from t order by a) where a like :W" + crlf, "\"A\"",
            "select * from (select a from t order by a)  where a like :W order by \"A\" ASC /* ORDER ASC */",
            "a sub-query's order stays inside it and the outer filter survives" },
        { "select nowhere_x from t" + crlf, "\"B\"",
            "select nowhere_x from t\r\n order by \"B\" ASC /* ORDER ASC */", "a longer word is no keyword" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(sortedStatement(c.statement, c.column), c.expected) << c.why.toStdString();
}

// The cut loses the "(" after WHERE, so the database refuses the sorted statement. The dialog then
// shows "Erro no filtro!" as an error, puts the old statement back and reopens it, and records no
// exception.
TEST_F(PesquisaGlobalTest, SortThatTheDatabaseRefusesIsReportedAndUndone)
{
    // The character after WHERE is skipped by the cut, so this parenthesis is lost.
    const QString original
        = "select codigo, descricao from " + itemTable + " where(upper(descricao) like :WordSearch)";
    dialog->Query.setText(original);
    ui::DialogScript messages;
    QStringList before, after;
    QStringList statement;
    WhileShown steps(*dialog, [&] {
        before = column(0);
        clickTitle(1);
        after = column(0);
        statement = dialog->Query.SQL();
        dialog->DBGrid1->setFocus();
        press(Qt::Key_Escape);
    });
    dialog->Open();
    ASSERT_TRUE(steps.ran());
    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_EQ(messages.requests()[0].text, "Erro no filtro!");
    EXPECT_EQ(messages.requests()[0].type, ui::DialogType::Error);
    // Compared line by line, as joined by '\n', against the text set before Open.
    EXPECT_EQ(statement.join('\n'), original) << "the statement is put back";
    EXPECT_EQ(after.size(), lookupItemCount);
    EXPECT_EQ(after, before) << "the list is back as it was";
    EXPECT_TRUE(errors.messages().isEmpty()) << "the routine ends silently";
}

} // namespace
