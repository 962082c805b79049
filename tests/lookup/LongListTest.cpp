// Lookups over a list of a real site's length (thousands of rows, read about a hundred at a
// time): the scroll bar describes the whole list from the start, the keys and the scroll bar
// reach the last row, and the marks of the multi-select lookup cover every row with a count
// that says how many are marked.
#include "LookupDatabase.h"
#include "ModalDriver.h"
#include "lookup/TF_PesquisaGlobal.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "lookup/TF_PesquisaGlobal5Report.h"
#include "engine/DbHandle.h"
#include "engine/TDatabase.h"
#include "ui/Button.h"
#include "ui/DBGrid.h"
#include "ui/QueryModel.h"

#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace lookup;
using namespace lookuptest;

namespace {

using Report = TF_PesquisaGlobal5Report;

const QString longList = "select codigo, descricao from " + longTable + " order by codigo";

class LongListTest : public ::testing::Test {
protected:
    DataBase database;
    ExceptionRecorder errors;
};

// The row the grid's current cell is on, and what its key column shows.
struct Reached {
    int row = -1;
    QString key;
    int rows = 0;
};

Reached reached(ui::DBGrid& grid)
{
    const QModelIndex current = grid.currentIndex();
    return { current.row(), grid.model()->index(current.row(), 1).data().toString(),
        grid.model()->rowCount() };
}

TEST_F(LongListTest, EndKeysReachTheLastRowAtTheFirstPress)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = { { Qt::Key_End, Qt::ControlModifier }, { Qt::Key_End, Qt::NoModifier } };
    for (const auto& c : cases) {
        auto dialog = ui::Window::create<TF_PesquisaGlobal5>();
        Reached atEnd, atHome;
        WhileShown steps(*dialog, [&] {
            ui::DBGrid& grid = *dialog->DBGrid1;
            grid.setFocus();
            QTest::qWait(10);
            QTest::keyClick(&grid, c.key, c.modifiers);
            atEnd = reached(grid);
            QTest::keyClick(&grid, Qt::Key_Home, c.modifiers);
            atHome = reached(grid);
            press(Qt::Key_Escape);
        });
        dialog->Open("select rowid, codigo, descricao from " + longTable + " order by codigo", 1, 2, 1,
            pgSingle, QString());
        ASSERT_TRUE(steps.ran());
        EXPECT_EQ(atEnd.rows, longListRows);
        EXPECT_EQ(atEnd.row, longListRows - 1) << "modifiers " << int(c.modifiers);
        EXPECT_EQ(atEnd.key, QString::number(longListRows));
        EXPECT_EQ(atHome.row, 0);
    }
}

// Opens one kind of lookup over `statement` and runs `steps` while it is shown; the grid shows
// the statement's first column in `keyColumn`.
struct LookupKind {
    const char* name;
    int keyColumn;
    std::function<void(const QString& statement, const std::function<void(ui::DBGrid&, db::TQuery&)>& steps)> open;
};

const LookupKind lookupKinds[] = {
    { "TF_PesquisaGlobal", 0,
        [](const QString& statement, const auto& steps) {
            auto dialog = ui::Window::create<TF_PesquisaGlobal>();
            dialog->Query.setText(statement);
            dialog->WordSearch = false;
            WhileShown shown(*dialog, [&] { steps(*dialog->DBGrid1, dialog->Query); });
            dialog->Open();
            EXPECT_TRUE(shown.ran());
        } },
    { "TF_PesquisaGlobal5", 0,
        [](const QString& statement, const auto& steps) {
            auto dialog = ui::Window::create<TF_PesquisaGlobal5>();
            WhileShown shown(*dialog, [&] { steps(*dialog->DBGrid1, dialog->Query); });
            dialog->Open(statement, 1, 2, 1, pgWordSearch, QString());
            EXPECT_TRUE(shown.ran());
        } },
    { "TF_PesquisaGlobal5Report", Report::firstDataColumn,
        [](const QString& statement, const auto& steps) {
            auto dialog = ui::Window::create<Report>();
            dialog->parametrosPesquisa.Sql = statement;
            WhileShown shown(*dialog, [&] { steps(*dialog->cxGrid1, dialog->Query); });
            dialog->Open();
            EXPECT_TRUE(shown.ran());
        } },
};

// What the grid's vertical scroll bar describes: the rows of its whole range (the rows it
// scrolls by plus a page of them) and the share of the track the thumb fills.
struct ScrollRange {
    int rows = 0;
    double thumbShare = 0;
};

ScrollRange scrollRange(ui::DBGrid& grid)
{
    const QScrollBar* bar = grid.verticalScrollBar();
    const int rows = bar->maximum() - bar->minimum() + bar->pageStep();
    return { rows, double(bar->pageStep()) / rows };
}

// "n=k" for the rows at the top and at the bottom of the viewport: n the row's number from 1,
// k what its key column shows.
QStringList keysInView(ui::DBGrid& grid, int keyColumn)
{
    QStringList keys;
    for (int row : { grid.rowAt(0), grid.rowAt(grid.viewport()->height() - 1) })
        keys << QString::number(row + 1) + "=" + grid.model()->index(row, keyColumn).data().toString();
    return keys;
}

TEST_F(LongListTest, ScrollBarDescribesTheWholeListFromTheStart)
{
    for (const LookupKind& kind : lookupKinds) {
        SCOPED_TRACE(kind.name);
        int readAtOpen = 0, readWhenCounted = 0;
        ScrollRange counted;
        QStringList middleKeys, lastKey;
        kind.open(longList, [&](ui::DBGrid& grid, db::TQuery& query) {
            readAtOpen = query.fetchedCount();
            EXPECT_TRUE(QTest::qWaitFor([&] { return scrollRange(grid).rows == longListRows; }))
                << "the count arrives without a key pressed";
            readWhenCounted = query.fetchedCount();
            counted = scrollRange(grid);
            // The thumb dragged to the middle: the rows it shows are read to be shown.
            grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum() / 2);
            QTest::qWait(1);
            middleKeys = keysInView(grid, kind.keyColumn);
            grid.setFocus();
            QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
            const int current = grid.currentIndex().row();
            lastKey << QString::number(current + 1) + "=" + grid.model()->index(current, kind.keyColumn).data().toString()
                    << QString::number(grid.model()->rowCount());
            press(Qt::Key_Escape);
        });
        EXPECT_LT(readAtOpen, 300) << "the first screen reads a few rows only";
        EXPECT_EQ(readWhenCounted, readAtOpen) << "the count reads none of them";
        EXPECT_EQ(counted.rows, longListRows);
        EXPECT_LT(counted.thumbShare, 0.02);
        ASSERT_EQ(middleKeys.size(), 2);
        for (const QString& key : middleKeys)
            EXPECT_EQ(key.section('=', 0, 0), key.section('=', 1)) << "row = its key";
        const QString last = QString::number(longListRows);
        EXPECT_EQ(lastKey, QStringList({ last + "=" + last, last })) << "Ctrl+End: the last row, of as many";
        EXPECT_TRUE(errors.messages().isEmpty()) << errors.messages().join('\n').toStdString();
    }
}

TEST_F(LongListTest, ALookupWhoseCountFailsListsTheRowsReadAsBefore)
{
    // A closing semicolon: the statement runs, but not inside the count's parentheses.
    auto dialog = ui::Window::create<TF_PesquisaGlobal>();
    dialog->Query.setText(longList + ";");
    dialog->WordSearch = false;
    QSignalSpy counts(dialog->DataSource1, &ui::QueryModel::rowsCounted);
    int rowsAfterCount = 0;
    Reached atEnd;
    WhileShown steps(*dialog, [&] {
        ui::DBGrid& grid = *dialog->DBGrid1;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !counts.isEmpty(); }));
        rowsAfterCount = scrollRange(grid).rows;
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
        atEnd = reached(grid);
        QTest::keyClick(&grid, Qt::Key_Return);
    });
    const QVariant chosen = dialog->Open();
    ASSERT_TRUE(steps.ran());
    ASSERT_EQ(counts.size(), 1);
    EXPECT_EQ(counts.first().first().toInt(), -1);
    EXPECT_LT(rowsAfterCount, longListRows) << "the rows read so far, as before the count";
    EXPECT_EQ(atEnd.row, longListRows - 1);
    EXPECT_EQ(chosen, QVariant(double(longListRows)));
    EXPECT_TRUE(errors.messages().isEmpty()) << "no message of its own: " << errors.messages().join('\n').toStdString();
}

TEST_F(LongListTest, ClosingALookupWhileItCountsCancelsTheCountAndFreesTheConnection)
{
    // More rows than the count would get through in hours; the first screen comes at once.
    const QString endless = "select a.codigo, a.descricao from " + longTable + " a, " + longTable + " b, "
        + longTable + " c";
    auto dialog = ui::Window::create<TF_PesquisaGlobal5>();
    QSignalSpy counts(dialog->DataSource1, &ui::QueryModel::rowsCounted);
    std::recursive_mutex* connection = nullptr;
    bool counting = false;
    WhileShown steps(*dialog, [&] {
        connection = &dialog->Query.Database()->Handle()->lock();
        // The count holds the connection on its own thread once the first screen is read.
        counting = QTest::qWaitFor([&] {
            if (!connection->try_lock())
                return true;
            connection->unlock();
            return false;
        });
        press(Qt::Key_Escape);
    });
    const QVariant chosen = dialog->Open(endless, 1, 2, 1, pgSingle, QString());
    ASSERT_TRUE(steps.ran());
    EXPECT_TRUE(counting);
    EXPECT_TRUE(chosen.isNull());
    ASSERT_TRUE(connection->try_lock()) << "nothing holds the connection once the lookup is closed";
    connection->unlock();
    QTest::qWait(10);
    EXPECT_TRUE(counts.isEmpty()) << "a cancelled count reports nothing";
    EXPECT_TRUE(errors.messages().isEmpty()) << errors.messages().join('\n').toStdString();
    // The next lookup on the same connection works and is counted.
    auto next = ui::Window::create<TF_PesquisaGlobal5>();
    int scrollRows = 0;
    WhileShown nextSteps(*next, [&] {
        QTest::qWaitFor([&] { return scrollRange(*next->DBGrid1).rows == longListRows; });
        scrollRows = scrollRange(*next->DBGrid1).rows;
        press(Qt::Key_Escape);
    });
    next->Open(longList, 1, 2, 1, pgSingle, QString());
    EXPECT_EQ(scrollRows, longListRows);
}

TEST_F(LongListTest, ThumbDraggedToTheBottomStaysOnTheLastRow)
{
    auto dialog = ui::Window::create<TF_PesquisaGlobal5>();
    int rowsBefore = 0, rowsAfter = 0, lastShown = -1;
    bool thumbAtBottom = false;
    WhileShown steps(*dialog, [&] {
        ui::DBGrid& grid = *dialog->DBGrid1;
        QTest::qWait(10);
        rowsBefore = dialog->Query.fetchedCount();
        // A drag of the thumb to the bottom of its groove, then let go.
        QScrollBar* bar = grid.verticalScrollBar();
        bar->setSliderDown(true);
        bar->setSliderPosition(bar->maximum());
        bar->setSliderDown(false);
        QTest::qWait(10);
        rowsAfter = dialog->Query.fetchedCount();
        thumbAtBottom = bar->value() == bar->maximum();
        lastShown = grid.rowAt(grid.viewport()->height() - 1);
        if (lastShown < 0)
            lastShown = grid.model()->rowCount() - 1; // the rows end above the viewport's bottom
        press(Qt::Key_Escape);
    });
    dialog->Open(longList, 1, 2, 1, pgSingle, QString());
    ASSERT_TRUE(steps.ran());
    EXPECT_LT(rowsBefore, longListRows) << "the first screen reads a few rows only";
    EXPECT_EQ(rowsAfter, longListRows);
    EXPECT_TRUE(thumbAtBottom);
    EXPECT_EQ(lastShown, longListRows - 1) << "the last row is on screen";
}

TEST_F(LongListTest, MarksCoverEveryRowAndTheCountSaysHowMany)
{
    auto dialog = ui::Window::create<Report>();
    dialog->parametrosPesquisa.Sql
        = "select case when codigo <= 3 then 1 else 0 end sel, codigo, descricao from " + longTable;
    dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
    dialog->parametrosPesquisa.ResultField = 1;
    QStringList counts;
    Qt::CheckState lastAfterAll = Qt::Unchecked, lastAfterInvert = Qt::Checked;
    std::unique_ptr<QStringList> keys;
    WhileShown steps(*dialog, [&] {
        ui::DBGrid& grid = *dialog->cxGrid1;
        QTest::qWait(20);
        counts << dialog->lblMarcados->text(); // the statement's own marks, over every row
        dialog->b_SelecionarTodos->click();
        counts << dialog->lblMarcados->text();
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
        const QModelIndex last = grid.model()->index(longListRows - 1, Report::grdColunSelecionado);
        lastAfterAll = last.data(Qt::CheckStateRole).value<Qt::CheckState>();
        dialog->b_InverterSelecao->click();
        counts << dialog->lblMarcados->text();
        lastAfterInvert = last.data(Qt::CheckStateRole).value<Qt::CheckState>();
        grid.model()->setData(last, Qt::Checked, Qt::CheckStateRole);
        counts << dialog->lblMarcados->text();
        dialog->b_InverterSelecao->click();
        counts << dialog->lblMarcados->text();
        dialog->b_DesmarcarTodos->click();
        dialog->b_InverterSelecao->click();
        dialog->B_OK->click();
    });
    keys = dialog->Open();
    ASSERT_TRUE(steps.ran());
    EXPECT_EQ(counts,
        QStringList({ "3 marcados", "4.286 marcados", "Nenhum marcado", "1 marcado", "4.285 marcados" }));
    EXPECT_EQ(lastAfterAll, Qt::Checked);
    EXPECT_EQ(lastAfterInvert, Qt::Unchecked);
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->size(), longListRows) << "inverting nothing marks every row";
}

} // namespace
