// What a user sees in the lookup grids, driven headless on the embedded database: every row
// reachable by scrolling whichever columns are hidden, columns as wide as their content with
// the last one taking the rest, the centred check-box column, the current-row marker, and the
// buttons' glyphs and hints.
#include "LookupDatabase.h"
#include "ModalDriver.h"
#include "lookup/TF_PesquisaGlobal.h"
#include "lookup/TF_PesquisaGlobal2.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "lookup/TF_PesquisaGlobal5Report.h"
#include "ui/Button.h"
#include "ui/DBGrid.h"
#include "ui/QueryModel.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace lookup;
using namespace lookuptest;

namespace {

using Report = TF_PesquisaGlobal5Report;

const QString prices = QStringLiteral("korva_ven.item_preco"); // 300 rows in the test database
// Column 1 holds long company names, which the column-fit test relies on being wider than 200
// pixels.
const QString companies = QStringLiteral(
    "select codigo_empresa, razao_social, cidade from korva_fis.empresa order by codigo_empresa");

// The rows a user reaches: the grid is scrolled to its end, as dragging the scroll bar down
// does, until no more rows come; the count is the grid's after it has settled.
int reachableRows(ui::DBGrid& grid)
{
    // The first wait lets the grid show its first rows before any scrolling.
    QTest::qWait(10);
    int rows = -1;
    // rows starts at -1, so the first pass always runs. The loop stops once a scroll to the end
    // brings no new rows, or after 50 tries, so a grid that keeps growing cannot hang the test.
    for (int tries = 0; tries < 50 && rows != grid.model()->rowCount(); ++tries) {
        rows = grid.model()->rowCount();
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        QTest::qWait(5);
    }
    // The count is read again instead of returning rows, so rows that arrived during the last wait
    // are counted too.
    return grid.model()->rowCount();
}

// The widest text a visible column shows in the rows on screen, in the grid's font.
int widestShownText(ui::DBGrid& grid, int column)
{
    const QFontMetrics metrics(grid.font());
    int widest = 0;
    for (int row = 0; row < grid.model()->rowCount(); ++row) {
        // Only cells whose rectangle meets the viewport count, so widths are compared with the
        // text on screen, not with every row read.
        if (grid.visualRect(grid.model()->index(row, column)).intersects(grid.viewport()->rect()))
            widest = std::max(
                widest, metrics.horizontalAdvance(grid.model()->index(row, column).data().toString()));
    }
    return widest;
}

// Column widths as shown, and where the last visible column ends.
struct Columns {
    QMap<int, int> widths; // visible column -> width
    QMap<int, int> texts; // visible column -> widest text shown
    int end = 0;
    int viewport = 0;
};

Columns columnsOf(ui::DBGrid& grid)
{
    Columns c;
    QHeaderView* header = grid.horizontalHeader();
    for (int column = 0; column < grid.model()->columnCount(); ++column) {
        // Hidden columns are left out, so widths.size() counts only the columns a user sees.
        if (grid.isColumnHidden(column))
            continue;
        c.widths[column] = header->sectionSize(column);
        c.texts[column] = widestShownText(grid, column);
        // end is the right edge of the rightmost visible section in viewport coordinates. Equal to
        // viewport means the last column stops at the grid's edge, and larger means the columns
        // run past it.
        c.end = std::max(c.end, header->sectionViewportPosition(column) + header->sectionSize(column));
    }
    c.viewport = grid.viewport()->width();
    return c;
}

class GridLookTest : public ::testing::Test {
protected:
    DataBase database;
    ExceptionRecorder errors;
};

TEST_F(GridLookTest, EveryRowIsReachableWithTheRowIdColumnHidden)
{
    struct Case {
        QString sql;
        int rows;
    } cases[] = {
        { "select rowid, sequencial_produto, preco from " + prices, 300 },
        { "select rowid, codigo, descricao from " + itemTable + " where codigo <= 4", 4 },
    };
    for (const Case& c : cases) {
        auto dialog = ui::Window::create<TF_PesquisaGlobal5>();
        int reached = 0;
        WhileShown steps(*dialog, [&] {
            // Column 0 is rowid. The lookup must hide it and still let every row be reached.
            EXPECT_TRUE(dialog->DBGrid1->isColumnHidden(0));
            reached = reachableRows(*dialog->DBGrid1);
            press(Qt::Key_Escape);
        });
        dialog->Open(c.sql, 1, 2, 1, pgWordSearch, QString());
        // If the steps never ran, reached stays 0 and the count check would report the wrong
        // failure, so it stops here.
        ASSERT_TRUE(steps.ran());
        EXPECT_EQ(reached, c.rows) << c.sql.toStdString();
    }
}

TEST_F(GridLookTest, EveryRowIsReachableInTheReportLookupInEitherMode)
{
    struct Case {
        QString sql;
        bool multi;
        int rows;
    } cases[] = {
        { "select sequencial_produto, preco from " + prices, false, 300 }, // check column hidden
        { "select codigo, descricao from " + itemTable + " where codigo <= 4", false, 4 },
        { "select 0 sel, sequencial_produto, preco from " + prices, true, 300 },
    };
    for (const Case& c : cases) {
        auto dialog = ui::Window::create<Report>();
        dialog->parametrosPesquisa.Sql = c.sql;
        // In the single-select cases the statement has no sel column, and the lookup hides its
        // check column.
        dialog->parametrosPesquisa.utilizaMultiplasSelecao = c.multi;
        dialog->parametrosPesquisa.ResultField = 1;
        int reached = 0;
        WhileShown steps(*dialog, [&] {
            reached = reachableRows(*dialog->cxGrid1);
            press(Qt::Key_Escape);
        });
        dialog->Open();
        ASSERT_TRUE(steps.ran());
        EXPECT_EQ(reached, c.rows) << c.sql.toStdString();
    }
}

TEST_F(GridLookTest, ColumnsFitTheirContentAndTheLastTakesTheRest)
{
    auto dialog = ui::Window::create<TF_PesquisaGlobal5>();
    Columns shown;
    WhileShown steps(*dialog, [&] {
        QTest::qWait(10);
        shown = columnsOf(*dialog->DBGrid1);
        press(Qt::Key_Escape);
    });
    dialog->Open(companies, 1, 2, 1, pgWordSearch, QString());
    ASSERT_TRUE(steps.ran());
    // The companies statement selects three columns and none are hidden, so all three must be
    // measured.
    ASSERT_EQ(shown.widths.size(), 3);
    for (int column : shown.widths.keys())
        EXPECT_GT(shown.widths[column], shown.texts[column])
            << "column " << column << " shows its longest value";
    // This guards the test data. Without long names the fit check would pass trivially and the
    // stretch check would prove little.
    EXPECT_GT(shown.texts[1], 200) << "the test needs long company names";
    // Equal, not greater: the last column takes up the remaining width and stops exactly at the
    // right edge.
    EXPECT_EQ(shown.end, shown.viewport) << "the last column reaches the grid's right edge";
}

TEST_F(GridLookTest, ReportLookupFitsManyColumnsAndSharesTheWidthAmongFew)
{
    struct Case {
        QString sql;
        bool fitsAll;
        const char* why;
    } cases[] = {
        { "select 0 sel, codigo_empresa, razao_social, cidade from korva_fis.empresa", true,
            "more than three columns: every column fits its content" },
        { "select 0 sel, codigo, descricao from " + itemTable, true, "a few short columns fit and fill" },
        { "select 0 sel, razao_social, razao_social || ' ' || razao_social longa from korva_fis.empresa",
            false, "a few columns too wide together are narrowed to fit the grid" },
    };
    for (const Case& c : cases) {
        auto dialog = ui::Window::create<Report>();
        dialog->parametrosPesquisa.Sql = c.sql;
        dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
        dialog->parametrosPesquisa.ResultField = 1;
        Columns shown;
        WhileShown steps(*dialog, [&] {
            QTest::qWait(10);
            shown = columnsOf(*dialog->cxGrid1);
            press(Qt::Key_Escape);
        });
        dialog->Open();
        ASSERT_TRUE(steps.ran()) << c.why;
        // value() gives 0 for a column that is missing or hidden, so a hidden check column fails
        // here as well as a resized one.
        EXPECT_EQ(shown.widths.value(Report::grdColunSelecionado), ui::DBGrid::checkBoxColumnWidth) << c.why;
        bool allFit = true;
        // The check column is left out because its width is fixed rather than fitted to text.
        for (int column : shown.widths.keys())
            allFit = allFit
                && (column == Report::grdColunSelecionado || shown.widths[column] > shown.texts[column]);
        EXPECT_EQ(allFit, c.fitsAll) << c.why;
        // When every column fits, the columns may run past the edge and scroll, so only >= holds.
        // When they are narrowed, they must fill the grid exactly.
        if (c.fitsAll)
            EXPECT_GE(shown.end, shown.viewport) << c.why;
        else
            EXPECT_EQ(shown.end, shown.viewport) << c.why;
    }
}

// The bounding box of the pixels of `image` inside `rect` that `chosen` picks.
template <class Chosen> QRect pixelsBox(const QImage& image, const QRect& rect, Chosen chosen)
{
    // The box starts as a null QRect. OR-ing 1x1 rectangles grows it to the smallest rectangle
    // covering every chosen pixel, and it stays invalid when none is chosen, which the tests read
    // as "nothing drawn". QRect's right() and bottom() are inclusive, hence <=.
    QRect box;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (chosen(image.pixelColor(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The thresholds are on QColor's 0–255 lightness. Pixels between 100 and 200, such as anti-aliased
// edges, count as neither dark nor light.
bool dark(const QColor& c) { return c.lightness() < 100; }
bool light(const QColor& c) { return c.lightness() > 200; }

TEST_F(GridLookTest, CheckBoxesAreCentredAndTheCurrentRowIsMarked)
{
    auto dialog = ui::Window::create<Report>();
    dialog->parametrosPesquisa.Sql = "select 0 sel, codigo, descricao from " + itemTable + " order by codigo";
    dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
    dialog->parametrosPesquisa.ResultField = 1;
    QImage cells, indicator;
    QRect plainCell, selectedCell;
    QList<QRect> sections;
    int checkWidth = 0, current = -1;
    WhileShown steps(*dialog, [&] {
        ui::DBGrid& grid = *dialog->cxGrid1;
        // Every row is marked first, so both the plain row 0 and the selected row 2 draw a ticked
        // box.
        dialog->b_SelecionarTodos->click();
        grid.setFocus();
        grid.selectRow(2);
        // The wait lets the grid repaint the marks and the selection before the grabs.
        QTest::qWait(20);
        current = grid.currentIndex().row();
        cells = grid.viewport()->grab().toImage();
        indicator = grid.verticalHeader()->viewport()->grab().toImage();
        checkWidth = grid.horizontalHeader()->sectionSize(Report::grdColunSelecionado);
        plainCell = grid.visualRect(grid.model()->index(0, Report::grdColunSelecionado));
        selectedCell = grid.visualRect(grid.model()->index(2, Report::grdColunSelecionado));
        // The first four header sections are taken in header-viewport coordinates, which match the
        // grabbed indicator image.
        for (int row = 0; row < 4; ++row)
            sections << QRect(0, grid.verticalHeader()->sectionViewportPosition(row),
                grid.verticalHeader()->width(), grid.verticalHeader()->sectionSize(row));
        press(Qt::Key_Escape);
    });
    dialog->Open();
    ASSERT_TRUE(steps.ran());
    // Grabbed pixel coordinates match the visual rectangles only at a ratio of 1. At any other
    // ratio, every box check below would look in the wrong place.
    ASSERT_EQ(cells.devicePixelRatio(), 1.0);
    EXPECT_EQ(checkWidth, ui::DBGrid::checkBoxColumnWidth);

    // On a plain row the box's frame and tick are the dark pixels; centred across the cell.
    const QRect plainBox = pixelsBox(cells, plainCell, dark);
    ASSERT_TRUE(plainBox.isValid()) << "a check box is drawn";
    EXPECT_NEAR(plainBox.center().x(), plainCell.center().x(), 2) << "centred across the cell";
    // A box narrower than half the cell keeps dark pixels spread across the whole cell from
    // passing as a check box.
    EXPECT_LT(plainBox.width(), plainCell.width() / 2) << "a box, not the whole cell";
    // On the selected (navy) row the box is the light square, and its tick shows in it.
    const QRect selectedBox = pixelsBox(cells, selectedCell, light);
    ASSERT_TRUE(selectedBox.isValid()) << "the box keeps its light face on the selected row";
    EXPECT_NEAR(selectedBox.center().x(), selectedCell.center().x(), 2);
    // Shrinking the light box by 2 pixels on each side looks inside its frame, so any dark pixel
    // found there is the tick.
    EXPECT_TRUE(pixelsBox(cells, selectedBox.adjusted(2, 2, -2, -2), dark).isValid())
        << "the tick is visible";

    EXPECT_EQ(current, 2);
    // Dark pixels must appear in row 2's header section only, so a marker on every row, or on
    // none, fails.
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(pixelsBox(indicator, sections[row], dark).isValid(), row == 2) << "marker on row " << row;
}

TEST_F(GridLookTest, MarkButtonsShowGlyphsAndSayWhatTheyDo)
{
    auto dialog = ui::Window::create<Report>();
    const QList<std::pair<ui::SpeedButton*, QString>> buttons { { dialog->b_SelecionarTodos,
                                                                    "Selecionar Todos" },
        { dialog->b_DesmarcarTodos, "Desmarcar Todos" }, { dialog->b_InverterSelecao, "Inverter Seleção" } };
    QList<QImage> glyphs;
    for (const auto& [button, hint] : buttons) {
        EXPECT_EQ(button->toolTip(), hint);
        ASSERT_FALSE(button->icon().isNull()) << hint.toStdString();
        // Each glyph is rendered at the same 16x16 size so the images can be compared. The three
        // pairwise checks below then require every button's glyph to differ from the other two.
        glyphs << button->icon().pixmap(16, 16).toImage();
    }
    EXPECT_NE(glyphs[0], glyphs[1]);
    EXPECT_NE(glyphs[1], glyphs[2]);
    EXPECT_NE(glyphs[0], glyphs[2]);
}

TEST_F(GridLookTest, SearchButtonsShowTheirGlyph)
{
    auto first = ui::Window::create<TF_PesquisaGlobal>();
    auto second = ui::Window::create<TF_PesquisaGlobal2>();
    for (ui::SpeedButton* button : { first->B_Pesquisa, second->B_Pesquisa }) {
        EXPECT_FALSE(button->icon().isNull());
        // The '&' makes P the caption's mnemonic, so the text must match it exactly.
        EXPECT_EQ(button->text(), "&Pesquisar");
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon) << "glyph and caption both show";
    }
}

} // namespace
