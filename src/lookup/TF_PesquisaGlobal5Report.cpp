/*
 * A standalone lookup, not built on PredicateSearchDialog, that returns a list of keys. Open wraps
 * parametrosPesquisa.Sql as a sub-select followed by a where marker and an order marker, then
 * shows it modally in a grid. On OK it returns column ResultField of the confirmed row, or, with
 * multiple selection, of every row whose SEL field is "1"; otherwise it returns null. When an
 * active-flag column is known, the Ativos and Inativos boxes add a "= 1" or "= 0" condition, and
 * rows that are not active are painted red. prepare reads parametrosPesquisa, and
 * ReiniciaParametros clears it after a confirmed run, a cancel or a failure.
 */
#include "lookup/TF_PesquisaGlobal5Report.h"

#include "core/FormatFloat.h"
#include "engine/EDatabaseError.h"
#include "lookup/Predicate.h"
#include "lookup/ResultColumn.h"
#include "lookup/SingleRowConfirm.h"
#include "lookup/StatementMarkers.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/CursorGuard.h"
#include "ui/KeyboardWait.h"
#include "ui/DBGrid.h"
#include "ui/Dialogs.h"
#include "ui/Edit.h"
#include "ui/FrameworkStyle.h"
#include "ui/Glyphs.h"
#include "ui/PopupMenu.h"
#include "ui/QueryModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <QtDebug>

namespace lookup {

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

    // This is the statement column that holds the marks. It is dropped from the searchable columns
    // and named in selField's error.
    const QString selName = QStringLiteral("SEL");

    QWidget* panel(QWidget* parent, const char* name)
    {
        auto* widget = new QWidget(parent);
        widget->setObjectName(QLatin1String(name));
        return widget;
    }

    // `left` is the only position that varies; the 28-pixel buttons at 3, 31 and 59 sit side by
    // side.
    ui::SpeedButton* markButton(
        QWidget* parent, const char* name, const QString& hint, ui::Glyph glyph, int left)
    {
        auto* button = new ui::SpeedButton(QString(), parent);
        button->setObjectName(QLatin1String(name));
        button->setIcon(ui::glyphIcon(glyph));
        button->setIconSize(QSize(16, 16));
        button->setToolTip(hint);
        button->setAutoRaise(true);
        button->setGeometry(left, 0, 28, 27);
        return button;
    }

    // Text of the message shown when neither situation is checked.
    QString situationMessage()
    {
        return QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
    }

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : ui::Window(parent)
    , columnFields_(gridColumnCount)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    setFont(ui::frameworkFont());
    resize(526, 380);
    Query.setDatabaseName(QStringLiteral("Data_Base"));
    Query.setCachedUpdates(true);
    OnCreate = [this](QObject* s) { FormCreate(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
}

void TF_PesquisaGlobal5Report::buildControls()
{
    toolBar = ui::buildToolBarStrip(this);
    toolBar.ToolBar1->setObjectName(QStringLiteral("ToolBar2"));
    B_OK = toolBar.ToolBar1->addButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), QString());
    B_Cancela
        = toolBar.ToolBar1->addButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString());
    ToolButton2 = toolBar.ToolBar1->addDivider(QStringLiteral("ToolButton2"));
    QWidget* panel2 = panel(toolBar.ToolBar1, "Panel2");
    panel2->setFixedWidth(1);
    toolBar.ToolBar1->addItem(panel2);
    B_Localiza = toolBar.ToolBar1->addButton(
        QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"), QStringLiteral("Localiza um registro"));
    B_Localiza->setEnabled(false);
    B_Tabela = toolBar.ToolBar1->addButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), QString());
    B_Tabela->setVisible(false);

    Panel1 = panel(this, "Panel1");
    Panel1->setFixedHeight(57);
    Panel4 = panel(Panel1, "Panel4");
    Panel3 = panel(Panel1, "Panel3");
    Panel3->setFixedWidth(87);
    radios = CaseChoiceButtons::create(Panel3);
    radios.RadioMaiuscula->setGeometry(8, 4, 79, 17);
    radios.RadioMinuscula->setGeometry(8, 20, 79, 17);
    radios.RadioIdentico->setGeometry(8, 36, 79, 17);
    auto* panel1Row = new QHBoxLayout(Panel1);
    panel1Row->setContentsMargins(0, 0, 0, 0);
    panel1Row->setSpacing(0);
    panel1Row->addWidget(Panel4, 1);
    panel1Row->addWidget(Panel3);

    Panel5 = panel(Panel4, "Panel5");
    Panel5->setFixedHeight(35);
    ComboBox1 = new ui::ComboBox(Panel5);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(2, 8, 145, 21);
    ComboBox2 = new ui::ComboBox(Panel5);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setGeometry(152, 8, 81, 21);
    ComboBox2->addItems(QStringList { op::Iniciado, op::Finalizado, op::Contendo } + op::comparisons());
    Word_Search = new ui::Edit(Panel5);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setGeometry(237, 7, 196, 21);
    pnlAtivo = panel(Panel4, "pnlAtivo");
    // "Ativos" starts checked, and FormShow puts back this default on every show.
    chkAtivos = new ui::CheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setGeometry(15, 0, 120, 17);
    chkAtivos->setChecked(true);
    chkInativos = new ui::CheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    chkInativos->setGeometry(152, 0, 120, 17);
    auto* panel4Column = new QVBoxLayout(Panel4);
    panel4Column->setContentsMargins(0, 0, 0, 0);
    panel4Column->setSpacing(0);
    panel4Column->addWidget(Panel5);
    panel4Column->addWidget(pnlAtivo, 1);

    pnlMultiplasSelecao = panel(this, "pnlMultiplasSelecao");
    pnlMultiplasSelecao->setFixedHeight(25);
    b_SelecionarTodos = markButton(
        pnlMultiplasSelecao, "b_SelecionarTodos", QStringLiteral("Selecionar Todos"), ui::Glyph::CheckAll, 3);
    b_DesmarcarTodos = markButton(pnlMultiplasSelecao, "b_DesmarcarTodos", QStringLiteral("Desmarcar Todos"),
        ui::Glyph::UncheckAll, 31);
    b_InverterSelecao = markButton(pnlMultiplasSelecao, "b_InverterSelecao",
        QStringLiteral("Inverter Seleção"), ui::Glyph::InvertChecks, 59);
    lblMarcados = new QLabel(pnlMultiplasSelecao);
    lblMarcados->setObjectName(QStringLiteral("lblMarcados"));
    lblMarcados->setGeometry(95, 0, 300, 25);

    DataSource1 = new ui::QueryModel(Query, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->setCountsRows(true); // the scroll bar describes the whole list from the start
    DataSource1->bindColumns(columnFields_);
    DataSource1->setCheckColumn(grdColunSelecionado);
    cxGrid1 = new ui::DBGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setRowSelect(true);
    cxGrid1->setDataSource(DataSource1);
    cxGrid1->setItemDelegate(new CellColourDelegate(
        [this](const QModelIndex& cell, bool selected) {
            return cxGrid1DBTableView1CustomDrawCell(cell, selected);
        },
        cxGrid1));
    // The flag column is bound but never shown; its value is only read to pick the row colour.
    cxGrid1->setColumnVisible(grdAtivo, false);
    // After each search, once its first screen shows; and after every change of a mark.
    connect(DataSource1, &QAbstractItemModel::modelReset, this,
        [this] { QTimer::singleShot(0, this, [this] { ui::guarded([this] { countMarks(); }); }); });
    // A change of a mark is counted at once, without the deferral used for a model reset.
    connect(DataSource1, &QAbstractItemModel::dataChanged, this,
        [this] { ui::guarded([this] { countMarks(); }); });

    // Top to bottom: toolbar, search panel, grid (the only part that stretches), then the mark
    // panel.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(toolBar.Panel_ToolBar);
    column->addWidget(Panel1);
    column->addWidget(cxGrid1, 1);
    column->addWidget(pnlMultiplasSelecao);

    PopupMenu1 = new ui::PopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = PopupMenu1->addItem(QStringLiteral("Pesquisar1"), QStringLiteral("&Localizar"), Qt::Key_F3);
    PopupMenu1->addSeparatorItem(QStringLiteral("N1"));
    OK1 = PopupMenu1->addItem(QStringLiteral("OK1"), QStringLiteral("OK"), Qt::Key_Return);
    Cancela1 = PopupMenu1->addItem(QStringLiteral("Cancela1"), QStringLiteral("Cancela"), Qt::Key_Escape);
    setPopupMenu(nullptr, PopupMenu1);
    PopupMenu2 = new ui::PopupMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1
        = PopupMenu2->addItem(QStringLiteral("Localizar1"), QStringLiteral("Localizar"), Qt::Key_Return);
    setPopupMenu(Word_Search, PopupMenu2);

    B_OK->OnClick = [this](QObject* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](QObject* s) { B_CancelaClick(s); };
    B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    chkAtivos->OnClick = [this](QObject* s) { chkAtivosClick(s); };
    chkInativos->OnClick = [this](QObject* s) { chkInativosClick(s); };
    b_SelecionarTodos->OnClick = [this](QObject* s) { b_SelecionarTodosClick(s); };
    b_DesmarcarTodos->OnClick = [this](QObject* s) { b_DesmarcarTodosClick(s); };
    b_InverterSelecao->OnClick = [this](QObject* s) { b_InverterSelecaoClick(s); };
    cxGrid1->OnDblClick = [this](QObject* s) { cxGrid1DBTableView1DblClick(s); };
    Word_Search->OnChange = [this](QObject* s) { Word_SearchChange(s); };
    Word_Search->OnKeyDown
        = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { Word_SearchKeyDown(s, k, m); };
    Localizar1->OnClick = [this](QObject* s) { Localizar1Click(s); };
    Pesquisar1->OnClick = [this](QObject* s) { Pesquisar1Click(s); };
    OK1->OnClick = [this](QObject* s) { OK1Click(s); };
    Cancela1->OnClick = [this](QObject* s) { Cancela1Click(s); };
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report()
{
    delete DataSource1; // it follows Query, which dies before the window's children
}

QString TF_PesquisaGlobal5Report::Predicado(const QString& operador, const QString& valor)
{
    return lookup::Predicado(operador, valor);
}

// A value-initialised parameter set also clears utilizaMultiplasSelecao and nomeCampoAtivo, so the
// next call starts from defaults.
void TF_PesquisaGlobal5Report::ReiniciaParametros() { parametrosPesquisa = TParametrosPesquisa {}; }

void TF_PesquisaGlobal5Report::MontaConsulta()
{
    // The query is closed before its text changes. The statement is rebuilt from the plain wrapped
    // select with fresh markers, so filters from an earlier search never pile up.
    Query.Close();
    Query.setSQL({ QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "),
        whereMarker, orderMarker });
    const ui::KeyboardWait wait;
    Query.Open();
}

std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::unique_ptr<QStringList> result;
    try {
        // Controls are built on first use, and everything below reads them.
        ensureControls();
        prepare();
        const int modalResult = showModal();
        bool canClose = true;
        FormCloseQuery(this, canClose); // the end of the modal run asks, as closing does
        // Only OK produces a list. After OK with multiple selection and no row marked, the list is
        // empty, which differs from the null returned on cancel.
        if (modalResult == ui::mrOk) {
            result = std::make_unique<QStringList>();
            collectKeys(*result);
            // The reset comes after collectKeys, which still needs ResultField and
            // utilizaMultiplasSelecao.
            ReiniciaParametros();
        }
        Query.Close();
    } catch (const std::exception& error) {
        qWarning("Lookup failed: %s", error.what());
        ReiniciaParametros();
        Query.Close();
    } catch (...) {
        ReiniciaParametros();
        Query.Close();
    }
    return result;
}

void TF_PesquisaGlobal5Report::collectKeys(QStringList& keys)
{
    const int key = parametrosPesquisa.ResultField.toInt();
    if (!parametrosPesquisa.utilizaMultiplasSelecao) {
        // Without multiple selection only the current row counts, read through resultColumn.
        keys.append(resultColumn(Query, key).AsString());
        return;
    }
    // Stepping through the records must not move the grid. The guard turns following back on at
    // every exit, also on a throw.
    DataSource1->setFollowingScroll(false);
    const auto follow = qScopeGuard([this] { DataSource1->setFollowingScroll(true); });
    Query.First();
    Query.Next();
    // First then Next reaches Eof only when there is one row. With 1 row, oneRow is true; with 2
    // rows, Next lands on the second row and Eof is false; an empty query gives false.
    const bool oneRow = !Query.IsEmpty() && Query.Eof();
    const int sel = selField();
    for (Query.First(); !Query.IsEmpty() && !Query.Eof(); Query.Next()) {
        // A lone row is returned even when unmarked, so confirming the single row of a search
        // yields its key.
        if (oneRow || Query.Fields(sel).AsString() == QLatin1String("1"))
            keys.append(Query.Fields(key).AsString());
        if (oneRow)
            break;
    }
}

void TF_PesquisaGlobal5Report::prepare()
{
    TParametrosPesquisa& p = parametrosPesquisa;
    const bool multi = p.utilizaMultiplasSelecao;
    // The mark panel and the check column appear only with multiple selection.
    pnlMultiplasSelecao->setVisible(multi);
    cxGrid1->setColumnVisible(grdColunSelecionado, multi);

    // Any occurrence of ATIVO in the upper-cased statement, for example inside another column
    // name, turns the flag on under the name "ATIVO".
    if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
        p.nomeCampoAtivo = QStringLiteral("ATIVO");
    const bool withFlag = !p.nomeCampoAtivo.isEmpty();
    pnlAtivo->setVisible(withFlag);
    if (withFlag)
        columnFields_[grdAtivo] = p.nomeCampoAtivo;

    // The query must be open before FieldNames is read below.
    MontaConsulta();

    B_Localiza->setVisible(true);
    Panel1->setVisible(true);
    Pesquisar1->setEnabled(true);

    const QStringList names = Query.FieldNames();
    ComboBox1->clear();
    ComboBox1->addItems(names);
    int flagPosition = -1;
    for (int i = 0; i < names.size(); ++i) {
        // Only the field name is upper-cased here; nomeCampoAtivo is compared as stored.
        if (names[i].toUpper() == p.nomeCampoAtivo)
            flagPosition = i;
        // Field i goes to grid column i with multiple selection and to column i + 1 without. For
        // example, 3 fields in single mode fill columns 1 to 3.
        const int gridColumn = multi ? i : i + 1;
        if (gridColumn >= gridColumnCount)
            throw db::EDatabaseError(QStringLiteral("Too many columns for the lookup grid"));
        columnFields_[gridColumn] = names[i];
    }
    DataSource1->bindColumns(columnFields_);
    // The flag column is removed after the loop, so the loop's indexes still match the field list.
    if (flagPosition >= 0)
        ComboBox1->removeItem(flagPosition);

    // In single mode the count is raised by one for the shifted columns. Columns from
    // firstDataColumn up to grdAtivo are shown only below this limit, which hides slots left over
    // from an earlier statement.
    const int shown = multi ? ComboBox1->count() : ComboBox1->count() + 1;
    for (int column = firstDataColumn; column < grdAtivo; ++column)
        cxGrid1->setColumnVisible(column, column < shown);
    if (multi)
        DataSource1->setHeaderData(grdColunSelecionado, Qt::Horizontal, QString());

    // Many columns fit their contents; a few share the grid's width.
    cxGrid1->setColumnWidths(
        ComboBox1->count() > 3 ? ui::DBGrid::ColumnWidths::Fit : ui::DBGrid::ColumnWidths::Fill);

    // SEL is removed after the widths are chosen, so it still counts toward the more-than-3 test.
    // MatchFixedString makes the match ignore case.
    const int sel = ComboBox1->findText(selName, Qt::MatchFixedString);
    if (sel >= 0)
        ComboBox1->removeItem(sel);

    const int field = p.DefaultField.toInt();
    const int op = p.DefaultOperator.toInt();
    // DefaultField is counted from 1 over the remaining entries; out of range leaves nothing
    // selected. For example, 2 selects index 1. DefaultOperator works the same way on ComboBox2.
    ComboBox1->setCurrentIndex(field >= 1 && field <= ComboBox1->count() ? field - 1 : -1);
    ComboBox2->setCurrentIndex(op >= 1 && op <= ComboBox2->count() ? op - 1 : -1);
    // Tag 1 makes FormShow put the focus on the search text.
    Tag = 1;
}

int TF_PesquisaGlobal5Report::selField() const
{
    const int field = DataSource1->fieldIndex(grdColunSelecionado);
    // The field bound to the check column must exist in the query; marking and collecting stop
    // with this error otherwise.
    if (field < 0)
        throw db::EDatabaseError(QStringLiteral("Field '%1' not found").arg(selName));
    return field;
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(QObject*)
{
    // isHidden reflects prepare's setVisible(withFlag) even before the window is on screen.
    const bool withFlag = !pnlAtivo->isHidden();
    // With the flag in use and both boxes unchecked, no search runs, and the grid keeps its
    // earlier result.
    if (withFlag && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::Dialogs::messageDlg(situationMessage(), ui::DialogType::Information, { ui::DialogButton::OK });
        return;
    }
    MontaConsulta();
    ui::CursorGuard cursor;
    QStringList lines = Query.SQL();
    replaceFilter(lines,
        filterLine(radios.choice(), ComboBox1->currentText(), ComboBox2->currentText(), Word_Search->text()));
    if (withFlag) {
        const QString& flag = parametrosPesquisa.nomeCampoAtivo;
        // Only one box checked restricts by the flag. Both checked append an empty line, so active
        // and inactive rows both show.
        if (chkAtivos->isChecked() && !chkInativos->isChecked())
            lines.append(QStringLiteral(" AND ") + flag + QStringLiteral(" = 1 "));
        else if (chkInativos->isChecked() && !chkAtivos->isChecked())
            lines.append(QStringLiteral(" AND ") + flag + QStringLiteral(" = 0 "));
        else
            lines.append(QString());
    }
    Query.setSQL(lines);
    Query.Open();

    // When the search finds exactly one row, this can press OK and end the dialog with that row.
    confirmSingleRow(Query, *B_OK);
}

// Toggling either box searches again at once with the current criteria.
void TF_PesquisaGlobal5Report::chkAtivosClick(QObject*) { B_LocalizaClick(chkAtivos); }

void TF_PesquisaGlobal5Report::chkInativosClick(QObject*) { B_LocalizaClick(chkInativos); }

void TF_PesquisaGlobal5Report::markAll(const std::function<int(bool marked)>& mark)
{
    // An empty list needs no SEL field and has no bookmark to keep.
    if (Query.IsEmpty())
        return;
    const int sel = selField();
    const db::TBookmark bookmark = Query.GetBookmark();
    DataSource1->setFollowingScroll(false);
    const auto follow = qScopeGuard([this] { DataSource1->setFollowingScroll(true); });
    // Marks are written straight by row number over RecordCount rows. `mark` gets each row's
    // current state: inverting turns "1" into 0 and anything else, null included, into 1.
    for (int row = 0; row < Query.RecordCount(); ++row) {
        const bool marked = Query.value(row, sel).toString() == QLatin1String("1");
        Query.setValue(row, sel, qint64(mark(marked)));
    }
    // Following is turned on before GotoBookmark so the grid moves back to the saved row; the
    // guard turning it on again later changes nothing.
    DataSource1->setFollowingScroll(true);
    Query.GotoBookmark(bookmark);
    DataSource1->fetchAll(); // the marks show on every row, whichever the user scrolls to
    DataSource1->valuesChanged();
}

void TF_PesquisaGlobal5Report::countMarks()
{
    // Without multiple selection, or with the query closed, the label is blank.
    if (!parametrosPesquisa.utilizaMultiplasSelecao || !Query.Active()) {
        lblMarcados->clear();
        return;
    }
    // Every row is loaded first, so the count covers the whole list and not only the rows fetched
    // so far.
    DataSource1->fetchAll();
    const int sel = selField();
    int marked = 0;
    for (int row = 0; row < Query.fetchedCount(); ++row)
        marked += Query.value(row, sel).toString() == QLatin1String("1");
    // The number is shown whole, with digit grouping.
    const QString count = core::formatFloat(QStringLiteral("#,0"), marked);
    // 0 gives "Nenhum marcado", 1 gives "1 marcado", and more give the grouped count followed by
    // "marcados".
    lblMarcados->setText(marked == 0 ? QStringLiteral("Nenhum marcado")
            : marked == 1            ? QStringLiteral("1 marcado")
                                     : QStringLiteral("%1 marcados").arg(count));
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(QObject*)
{
    markAll([](bool) { return 1; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(QObject*)
{
    markAll([](bool) { return 0; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(QObject*)
{
    markAll([](bool marked) { return marked ? 0 : 1; });
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(QObject*)
{
    // An empty list neither marks nor confirms.
    if (Query.IsEmpty())
        return;
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        // With multiple selection, a double-click marks the row and never unmarks it, so the
        // clicked row is among the keys returned.
        Query.Edit();
        Query.Fields(selField()).setAsInteger(1);
        Query.Post();
        DataSource1->valuesChanged();
    }
    // Both modes then confirm through the OK button.
    B_OK->performClick();
}

CellColours TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(
    const QModelIndex& cell, bool selected) const
{
    // The selected row always uses white text on dark blue, whatever its flag.
    if (selected)
        return { Qt::white, QColor(10, 36, 106) };
    // Without a flag column every row is black. With one, only flag "1" is black; "0", null or any
    // other value is red. The invalid background colour leaves the default.
    const bool active = pnlAtivo->isHidden()
        || DataSource1->index(cell.row(), grdAtivo).data().toString() == QLatin1String("1");
    return { active ? Qt::black : Qt::red, QColor() };
}

void TF_PesquisaGlobal5Report::FormCreate(QObject*) { ReiniciaParametros(); }

void TF_PesquisaGlobal5Report::FormCloseQuery(QObject*, bool&)
{
    // Any end other than OK clears the parameters; Open also calls this after the modal run.
    if (result() != ui::mrOk)
        ReiniciaParametros();
}

void TF_PesquisaGlobal5Report::FormShow(QObject*)
{
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        cxGrid1->setFocus();
    }
    {
        // Signals are blocked so that resetting the defaults emits nothing; the single first
        // search runs from the timer below.
        const QSignalBlocker quietInativos(chkInativos);
        const QSignalBlocker quietAtivos(chkAtivos);
        // Every show starts with active rows only.
        chkInativos->setChecked(false);
        chkAtivos->setChecked(true);
    }
    // The first search runs once the modal run has started: a search that finds one row
    // confirms the dialog, which a window still being shown could not end.
    QTimer::singleShot(0, this, [this] {
        // The dialog may already have closed before the timer fires, and then no search runs.
        if (isVisible())
            ui::guarded([this] { B_LocalizaClick(this); });
    });
}

void TF_PesquisaGlobal5Report::Word_SearchChange(QObject*)
{
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5Report::Word_SearchKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    // Return or keypad Enter in the text searches instead of acting as a default key.
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        B_Localiza->performClick();
}

void TF_PesquisaGlobal5Report::Localizar1Click(QObject*)
{
    B_Localiza->performClick();
    // After the search the grid becomes the active control, ready for choosing a row.
    setActiveControl(cxGrid1);
}

void TF_PesquisaGlobal5Report::Pesquisar1Click(QObject*) { B_Localiza->performClick(); }

void TF_PesquisaGlobal5Report::OK1Click(QObject*) { B_OK->performClick(); }

void TF_PesquisaGlobal5Report::Cancela1Click(QObject*) { B_Cancela->performClick(); }

// This ends the modal run with mrOk, after which Open collects the keys.
void TF_PesquisaGlobal5Report::B_OKClick(QObject*) { setModalResult(ui::mrOk); }

void TF_PesquisaGlobal5Report::B_CancelaClick(QObject*) { setModalResult(ui::mrCancel); }

} // namespace lookup
