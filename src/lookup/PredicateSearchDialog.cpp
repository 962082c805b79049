/*
 * Implements the base that the predicate-search lookup dialogs share. buildControls creates the
 * toolbar, the column and operator lists, the value edit, the case buttons, the grid over a
 * QueryModel and the menus, and it connects each event to its handler; a member then places these
 * controls and registers its search button through setSearchButton. run wraps the caller's
 * statement with the two markers, opens it, prepares the search controls and shows the window
 * modally. searchQuery and DBGrid1TitleClick edit the SQL lines at the markers and reopen the
 * query. run and the search handlers dereference searchButton_, so the member must set it first.
 */
#include "lookup/PredicateSearchDialog.h"

#include "lookup/Predicate.h"
#include "lookup/ResultColumn.h"
#include "lookup/StatementMarkers.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/CursorGuard.h"
#include "ui/DBGrid.h"
#include "ui/Edit.h"
#include "ui/FrameworkStyle.h"
#include "ui/KeyboardWait.h"
#include "ui/PopupMenu.h"
#include "ui/QueryModel.h"

#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace lookup {

PredicateSearchDialog::PredicateSearchDialog(const PredicateDialogTraits& traits, QWidget* parent)
    : ui::Window(parent)
    , traits_(traits)
{
    setWindowTitle(QStringLiteral("Pesquisa "));
    setFont(ui::frameworkFont());
    Query.setDatabaseName(QStringLiteral("Data_Base"));
    // queryOpened expects the grid to exist, so any opening before buildControls has run skips the
    // hook.
    Query.AfterOpen = [this](db::TQuery&) {
        if (controlsBuilt()) // the grid to adjust
            queryOpened();
    };
}

void PredicateSearchDialog::buildControls()
{
    toolBar = ui::buildToolBarStrip(this);
    B_OK = toolBar.ToolBar1->addButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), QString());
    B_Cancela
        = toolBar.ToolBar1->addButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString());

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ComboBox1 = new ui::ComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new ui::ComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // The operators keep their trait order, which is the order that run's defaultOperator counts
    // in.
    ComboBox2->addItems(traits_.operators);
    Word_Search = new ui::Edit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    radios = CaseChoiceButtons::create(Panel1);

    DataSource1 = new ui::QueryModel(Query, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->setCountsRows(true); // the scroll bar describes the whole list from the start
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setRowSelect(true);
    DBGrid1->setDataSource(DataSource1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(toolBar.Panel_ToolBar);
    column->addWidget(Panel1);
    column->addWidget(DBGrid1, 1);

    PopupMenu1 = new ui::PopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = PopupMenu1->addItem(QStringLiteral("Pesquisar1"), traits_.searchMenuCaption, Qt::Key_F3);
    PopupMenu1->addSeparatorItem(QStringLiteral("N1"));
    OK1 = PopupMenu1->addItem(QStringLiteral("OK1"), QStringLiteral("OK"), Qt::Key_Return);
    Cancela1 = PopupMenu1->addItem(QStringLiteral("Cancela1"), QStringLiteral("Cancela"), Qt::Key_Escape);
    // PopupMenu1 is registered twice, once with a null control and once for the grid.
    setPopupMenu(nullptr, PopupMenu1);
    setPopupMenu(DBGrid1, PopupMenu1);
    PopupMenu2 = new ui::PopupMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1
        = PopupMenu2->addItem(QStringLiteral("Localizar1"), QStringLiteral("Localizar"), Qt::Key_Return);

    B_OK->OnClick = [this](QObject* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](QObject* s) { B_CancelaClick(s); };
    DBGrid1->OnDblClick = [this](QObject* s) { DBGrid1DblClick(s); };
    DBGrid1->OnTitleClick = [this](const ui::DBGridColumn& c) { DBGrid1TitleClick(c.Index); };
    Pesquisar1->OnClick = [this](QObject* s) { Pesquisar1Click(s); };
    OK1->OnClick = [this](QObject* s) { OK1Click(s); };
    Cancela1->OnClick = [this](QObject* s) { Cancela1Click(s); };
    Localizar1->OnClick = [this](QObject* s) { Localizar1Click(s); };
    Word_Search->OnKeyDown
        = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { Word_SearchKeyDown(s, k, m); };
}

PredicateSearchDialog::~PredicateSearchDialog()
{
    delete DataSource1; // it follows Query, which dies before the window's children
}

QString PredicateSearchDialog::Predicado(const QString& operador, const QString& valor)
{
    return lookup::Predicado(operador, valor);
}

// With sql "SELECT a FROM t" and orderLine "ORDER BY a", the lines become: SELECT * FROM (, SELECT
// a FROM t, ), the filter marker, the order marker, ORDER BY a. Because the caller's order line
// follows the order marker, the first title click replaces it.
QVariant PredicateSearchDialog::run(const QString& sql, int resultField, int defaultField,
    int defaultOperator, pgStyle style, const QString& orderLine)
{
    ensureControls();
    // Closing comes first so that the new SQL lines apply to a closed query.
    Query.Close();
    QStringList lines { QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"), whereMarker,
        orderMarker };
    if (!orderLine.isEmpty())
        lines.append(orderLine);
    Query.setSQL(lines);
    // The guard closes the query on every exit, exceptions included. The result value on the last
    // line is read before the guard runs, while the confirmed row is still current.
    const auto closeQuery = qScopeGuard([this] { Query.Close(); });
    {
        const ui::KeyboardWait wait;
        Query.Open();
    }

    const bool searching = style == pgWordSearch;
    searchButton_->setVisible(searching);
    Panel1->setVisible(searching);
    Pesquisar1->setEnabled(searching);
    // Tag is 1 only in word-search style and 0 otherwise.
    Tag = searching ? 1 : 0;
    if (searching) {
        const QStringList names = Query.FieldNames();
        ComboBox1->clear();
        ComboBox1->addItems(names);
        // rowId ends as the last column whose upper-cased name is ROWID, and it is looked up only
        // when the traits hide that column.
        int rowId = -1;
        if (traits_.hidesRowId) {
            for (int i = 0; i < names.size(); ++i) {
                if (names[i].toUpper() == QLatin1String("ROWID"))
                    rowId = i;
            }
        }
        // defaultField counts from 1 and is checked against the full field list, before ROWID is
        // removed. With 5 columns, 3 selects index 2, while 0 or 6 leaves no selection (-1).
        ComboBox1->setCurrentIndex(
            defaultField >= 1 && defaultField <= ComboBox1->count() ? defaultField - 1 : -1);
        if (rowId >= 0)
            ComboBox1->removeItem(rowId);
        // defaultOperator also counts from 1, so 1 picks the first operator in trait order and
        // anything out of range leaves no selection.
        ComboBox2->setCurrentIndex(
            defaultOperator >= 1 && defaultOperator <= ComboBox2->count() ? defaultOperator - 1 : -1);
    }

    // Any modal result other than mrOk returns a null QVariant.
    if (showModal() != ui::mrOk)
        return QVariant();
    // resultColumn throws std::out_of_range when resultField is outside 1..FieldCount.
    return resultColumn(Query, resultField).Value();
}

// The new filter line goes between the two markers, and any ORDER BY after the order marker is
// kept. For example, the lines could become WHERE Upper("Nome") LIKE '%AB%' .
void PredicateSearchDialog::searchQuery()
{
    QStringList lines = Query.SQL();
    replaceFilter(lines,
        filterLine(radios.choice(), ComboBox1->currentText(), ComboBox2->currentText(), Word_Search->text()));
    Query.setSQL(lines);
    Query.Open();
}

// The clicked column's name is quoted and sorted ascending. Everything from the order marker on is
// replaced, including the caller's orderLine, while the filter line before the marker stays.
void PredicateSearchDialog::DBGrid1TitleClick(int column)
{
    ui::CursorGuard cursor;
    QStringList lines = Query.SQL();
    replaceOrder(lines, QStringLiteral("ORDER BY ") + quotedName(DataSource1->fieldName(column)));
    Query.setSQL(lines);
    Query.Open();
}

void PredicateSearchDialog::B_OKClick(QObject*) { setModalResult(ui::mrOk); }

void PredicateSearchDialog::B_CancelaClick(QObject*) { setModalResult(ui::mrCancel); }

// The double click, OK1, Cancela1 and Pesquisar1 go through performClick, so the button's own
// handler does the work.
void PredicateSearchDialog::DBGrid1DblClick(QObject*) { B_OK->performClick(); }

void PredicateSearchDialog::OK1Click(QObject*) { B_OK->performClick(); }

void PredicateSearchDialog::Cancela1Click(QObject*) { B_Cancela->performClick(); }

void PredicateSearchDialog::Pesquisar1Click(QObject*) { searchButton_->performClick(); }

void PredicateSearchDialog::Localizar1Click(QObject*)
{
    // The search runs before focus moves to the grid, so the grid already shows the new rows when
    // it gains focus.
    searchButton_->performClick();
    setActiveControl(DBGrid1);
}

void PredicateSearchDialog::Word_SearchKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    // Both the main Return key and the keypad Enter key search, and Key is passed on unchanged.
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        searchButton_->performClick();
}

} // namespace lookup
