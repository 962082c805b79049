/*
 * A lookup window whose statement takes a parameter named WordSearch, filled from the value edit.
 * Open shows the window modally and, on OK, returns the ResultField column and keeps every column
 * of the confirmed row for GetResults; the query is closed on every way out. FormShow and the
 * search button upper-case the typed text, place percent signs according to the mode button, set
 * the parameter, then close and reopen the query. Title clicks go to OrdenaPorColuna, which sorts
 * any grid's query by the clicked column and keeps the bound parameters. If the sorted statement
 * fails to open, it shows an error and restores the previous statement.
 */
#include "lookup/TF_PesquisaGlobal.h"

#include "core/SilentAbort.h"
#include "lookup/ColumnSort.h"
#include "lookup/Predicate.h"
#include "lookup/ResultColumn.h"
#include "ui/Button.h"
#include "ui/CursorGuard.h"
#include "ui/DBGrid.h"
#include "ui/Dialogs.h"
#include "ui/Edit.h"
#include "ui/FrameworkStyle.h"
#include "ui/Glyphs.h"
#include "ui/PopupMenu.h"
#include "ui/QueryModel.h"

#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <stdexcept>

namespace lookup {

// The pointer starts null, and this file never assigns it.
TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {

    // Each mode button gets a fixed geometry inside its parent and an italic, 11-pixel Times New
    // Roman font.
    QRadioButton* modeButton(
        QWidget* parent, const char* name, const QString& caption, const QString& hint, const QRect& geometry)
    {
        auto* button = new QRadioButton(caption, parent);
        button->setObjectName(QLatin1String(name));
        button->setToolTip(hint);
        QFont font(QStringLiteral("Times New Roman"));
        font.setPixelSize(11);
        font.setItalic(true);
        button->setFont(font);
        button->setGeometry(geometry);
        return button;
    }

    // The bound parameters of a query, each with its value and its type, so that a date stays
    // a date when it is put back after the statement was rewritten.
    std::vector<db::TParam> keepParams(db::TQuery& query)
    {
        std::vector<db::TParam> kept;
        for (int i = 0; i < query.Params().Count(); ++i) {
            const db::TParam& param = query.Params().Items(i);
            // Only bound parameters are kept, so the others take whatever the rewritten statement
            // gives them.
            if (param.isBound())
                kept.push_back(param);
        }
        return kept;
    }

    void restoreParams(db::TQuery& query, const std::vector<db::TParam>& kept)
    {
        for (const db::TParam& param : kept) {
            // Parameters are matched by name, and each match receives the whole kept TParam, type
            // included. A kept parameter whose name is missing from the statement is dropped.
            if (db::TParam* target = query.Params().FindParam(param.Name()))
                *target = param;
        }
    }

} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent)
    : ui::Window(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    setFont(ui::frameworkFont());
    resize(426, 336);
    Query.setDatabaseName(QStringLiteral("Data_Base"));
    // FormShow runs on every showing, so each Open starts from a cleared edit and a reopened
    // query.
    OnShow = [this](QObject* s) { FormShow(s); };
}

void TF_PesquisaGlobal::buildControls()
{
    toolBar = ui::buildToolBarStrip(this);
    B_OK = toolBar.ToolBar1->addButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), QString());
    B_Cancela
        = toolBar.ToolBar1->addButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString());
    B_OK->setFixedWidth(76);
    B_Cancela->setFixedWidth(76);
    ToolButton1 = toolBar.ToolBar1->addDivider(QStringLiteral("ToolButton1"));
    B_Tabela = toolBar.ToolBar1->addButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), QString());
    B_Tabela->setVisible(false);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(62);
    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(3, 8);
    RadioButton1 = modeButton(Panel1, "RadioButton1", QStringLiteral("Conteúdo"),
        QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"), QRect(101, 6, 68, 17));
    // Conteúdo is the default mode, and fillWordSearch also uses its pattern when neither of the
    // other two buttons is checked.
    RadioButton1->setChecked(true);
    RadioButton2 = modeButton(Panel1, "RadioButton2", QStringLiteral("Iniciado por"),
        QStringLiteral("Considera o início do campo para executar a pesquisa"), QRect(167, 6, 76, 17));
    RadioButton3 = modeButton(Panel1, "RadioButton3", QStringLiteral("Finalizado por"),
        QStringLiteral("Considera o final do campo para executar a pesquisa"), QRect(246, 6, 87, 17));
    Word_Search = new ui::Edit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setGeometry(1, 39, 311, 21);
    // FormShow clears this "%" before the window is shown.
    Word_Search->setText(QStringLiteral("%"));
    B_Pesquisa = new ui::SpeedButton(QStringLiteral("&Pesquisar"), Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setAutoRaise(true);
    B_Pesquisa->setIcon(ui::glyphIcon(ui::Glyph::Search));
    B_Pesquisa->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    B_Pesquisa->setGeometry(319, 39, 81, 21);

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
    Pesquisar1 = PopupMenu1->addItem(QStringLiteral("Pesquisar1"), QStringLiteral("&Pesquisar"), Qt::Key_F3);
    PopupMenu1->addSeparatorItem(QStringLiteral("N1"));
    OK1 = PopupMenu1->addItem(QStringLiteral("OK1"), QStringLiteral("OK"), Qt::Key_Return);
    Cancela1 = PopupMenu1->addItem(QStringLiteral("Cancela1"), QStringLiteral("Cancela"), Qt::Key_Escape);
    // Return confirms through the grid's menu and searches through the panel's menu.
    setPopupMenu(DBGrid1, PopupMenu1);
    PopupMenu2 = new ui::PopupMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Pesquisar2
        = PopupMenu2->addItem(QStringLiteral("Pesquisar2"), QStringLiteral("&Localizar"), Qt::Key_Return);
    setPopupMenu(Panel1, PopupMenu2);

    B_OK->OnClick = [this](QObject* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](QObject* s) { B_CancelaClick(s); };
    B_Pesquisa->OnClick = [this](QObject* s) { B_PesquisaClick(s); };
    DBGrid1->OnDblClick = [this](QObject* s) { DBGrid1DblClick(s); };
    DBGrid1->OnTitleClick = [this](const ui::DBGridColumn& c) { DBGrid1TitleClick(c.Index); };
    Pesquisar1->OnClick = [this](QObject* s) { Pesquisar1Click(s); };
    OK1->OnClick = [this](QObject* s) { OK1Click(s); };
    Cancela1->OnClick = [this](QObject* s) { Cancela1Click(s); };
    Pesquisar2->OnClick = [this](QObject* s) { Pesquisar2Click(s); };
}

TF_PesquisaGlobal::~TF_PesquisaGlobal()
{
    delete DataSource1; // it follows Query, which dies before the window's children
}

QVariant TF_PesquisaGlobal::Open()
{
    ensureControls();
    // The guard closes the query on every exit, and the row values below are read before it runs.
    const auto closeQuery = qScopeGuard([this] { Query.Close(); });
    if (showModal() != ui::mrOk)
        return QVariant();
    // When ResultField is outside 1..FieldCount this throws before Results is cleared, so Results
    // keeps the previous row.
    const QVariant result = resultColumn(Query, ResultField).Value();
    // Results holds every column of the confirmed row in field order.
    Results.clear();
    for (int i = 0; i < Query.FieldCount(); ++i)
        Results.push_back(Query.Fields(i).Value());
    return result;
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    // GetResults counts from 1, and Results stays empty until the first Open that is confirmed.
    if (index < 1 || index > int(Results.size()))
        throw std::out_of_range("GetResults: no column " + std::to_string(index) + " in the confirmed row");
    return Results[size_t(index - 1)];
}

void TF_PesquisaGlobal::fillWordSearch()
{
    // Letters are upper-cased (ASCII only) before the text is trimmed. " ab " gives "%AB%" in
    // Conteúdo, "AB%" in Iniciado por and "%AB" in Finalizado por, and empty text in Conteúdo
    // gives "%%".
    const QString text = upperAscii(Word_Search->text()).trimmed();
    const QString percent = QStringLiteral("%");
    QString value = percent + text + percent;
    if (RadioButton2->isChecked())
        value = text + percent;
    else if (RadioButton3->isChecked())
        value = percent + text;
    Query.ParamByName(QStringLiteral("WordSearch")).setAsString(value);
}

void TF_PesquisaGlobal::FormShow(QObject*)
{
    // When WordSearch is false, the parameter keeps the value it had from before.
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        fillWordSearch();
    }
    // The query is closed and opened again so that it runs with the new parameter value.
    Query.Close();
    Query.Open();
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject*)
{
    fillWordSearch();
    Query.Close();
    Query.Open();
}

void TF_PesquisaGlobal::B_OKClick(QObject*) { setModalResult(ui::mrOk); }

void TF_PesquisaGlobal::B_CancelaClick(QObject*) { setModalResult(ui::mrCancel); }

void TF_PesquisaGlobal::DBGrid1DblClick(QObject*) { B_OK->performClick(); }

void TF_PesquisaGlobal::OK1Click(QObject*) { B_OK->performClick(); }

void TF_PesquisaGlobal::Cancela1Click(QObject*) { B_Cancela->performClick(); }

void TF_PesquisaGlobal::Pesquisar1Click(QObject*) { B_Pesquisa->performClick(); }

void TF_PesquisaGlobal::Pesquisar2Click(QObject*)
{
    // The search runs before focus moves to the grid.
    B_Pesquisa->performClick();
    setActiveControl(DBGrid1);
}

void TF_PesquisaGlobal::DBGrid1TitleClick(int column) { OrdenaPorColuna(DBGrid1, column); }

void OrdenaPorColuna(ui::DBGrid* Grid, int column)
{
    ui::CursorGuard cursor;
    ui::QueryModel* source = Grid->dataSource();
    // When the grid has no data source or query, nothing changes, and the cursor guard still
    // restores the cursor.
    if (!source || !source->query())
        return;
    db::TQuery& query = *source->query();
    // The original lines are kept for the error path. The lines are joined with CRLF into one
    // string, which goes to sortedStatement with the quoted column name and comes back as a single
    // entry.
    const QStringList original = query.SQL();
    QString statement;
    for (const QString& line : original)
        statement += line + QStringLiteral("\r\n");
    // The parameters are captured before setSQL and put back after it, both on the sorted
    // statement and on the restored original.
    const std::vector<db::TParam> kept = keepParams(query);

    query.setSQL({ sortedStatement(statement, quotedName(source->fieldName(column))) });
    restoreParams(query, kept);
    try {
        query.Close();
        query.Open();
    } catch (...) {
        ui::Dialogs::messageDlg(
            QStringLiteral("Erro no filtro!"), ui::DialogType::Error, { ui::DialogButton::OK });
        query.setSQL(original);
        restoreParams(query, kept);
        query.Close();
        query.Open();
        throw core::SilentAbort();
    }
}

} // namespace lookup
