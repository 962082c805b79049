/*
 * Sets up the predicate-search lookup that can start in a given order, on the shared
 * PredicateSearchDialog base. Its traits put "Iniciado" first and use the "&Localizar" caption.
 * buildControls extends the base toolbar with a divider, a one-pixel spacer, the search button
 * B_Localiza and a hidden B_Tabela, then places the search panel. Open turns OrderField into an
 * ORDER BY clause for the base run. B_LocalizaClick searches and then hands the result to
 * confirmSingleRow with B_OK. queryOpened hides any ROWID column each time the base opens the
 * query.
 */
#include "lookup/TF_PesquisaGlobal5.h"

#include "lookup/Predicate.h"
#include "lookup/SingleRowConfirm.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/CursorGuard.h"
#include "ui/DBGrid.h"
#include "ui/Edit.h"
#include "ui/PopupMenu.h"
#include "ui/QueryModel.h"

#include <QRadioButton>

namespace lookup {

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {

    PredicateDialogTraits pesquisaGlobal5Traits()
    {
        return { QStringList { op::Iniciado, op::Finalizado, op::Contendo } + op::comparisons(),
            QStringLiteral("&Localizar"), true };
    }

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : PredicateSearchDialog(pesquisaGlobal5Traits(), parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    resize(540, 438);
    OnShow = [this](QObject* s) { FormShow(s); };
}

void TF_PesquisaGlobal5::buildControls()
{
    PredicateSearchDialog::buildControls();
    toolBar.ToolBar1->setObjectName(QStringLiteral("ToolBar2"));
    ToolButton2 = toolBar.ToolBar1->addDivider(QStringLiteral("ToolButton2"));
    auto* panel2 = new QWidget(toolBar.ToolBar1);
    panel2->setObjectName(QStringLiteral("Panel2"));
    panel2->setFixedWidth(1);
    toolBar.ToolBar1->addItem(panel2);
    B_Localiza = toolBar.ToolBar1->addButton(
        QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"), QStringLiteral("Localiza um registro"));
    // The button starts disabled, and Word_SearchChange keeps it enabled only while Word_Search
    // holds text, so the button never starts a search with empty text.
    B_Localiza->setEnabled(false);
    B_Tabela = toolBar.ToolBar1->addButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), QString());
    B_Tabela->setVisible(false);
    setSearchButton(B_Localiza);

    Panel1->setFixedHeight(54);
    ComboBox1->setGeometry(2, 8, 145, 21);
    ComboBox2->setGeometry(152, 8, 81, 21);
    Word_Search->setGeometry(237, 7, 196, 21);
    radios.RadioMaiuscula->setGeometry(435, 4, 83, 17);
    radios.RadioMinuscula->setGeometry(435, 20, 83, 17);
    radios.RadioIdentico->setGeometry(435, 36, 83, 17);
    // Here the second popup menu belongs to the text field, whereas TF_PesquisaGlobal2 attaches it
    // to the whole panel.
    setPopupMenu(Word_Search, PopupMenu2);

    B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    Word_Search->OnChange = [this](QObject* s) { Word_SearchChange(s); };
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
    pgStyle Style, const QString& OrderField)
{
    const QString order = OrderField.trimmed();
    // The name is trimmed before use: " NOME " gives "ORDER BY " plus quotedName("NOME"). A blank
    // or whitespace-only OrderField gives an empty clause, which means no order.
    return run(SQL, ResultField, DefaultField, DefaultOperator, Style,
        order.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + quotedName(order));
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject*)
{
    ui::CursorGuard cursor;
    searchQuery();
    // The search runs first, so confirmSingleRow sees the new result and can press B_OK when
    // exactly one row came back.
    confirmSingleRow(Query, *B_OK);
}

void TF_PesquisaGlobal5::Word_SearchChange(QObject*)
{
    // Any character, even a space, enables the button; the text is not trimmed here.
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5::QueryAfterOpen(db::TQuery&)
{
    // This runs after every open of the query, so a new search hides the column again after the
    // grid rebuilds its columns.
    for (int column = 0; column < DataSource1->columnCount(); ++column) {
        // The comparison is upper-cased, so "rowid" and "RowId" are hidden too. The model column
        // number is used as the grid column number.
        if (DataSource1->fieldName(column).toUpper() == QLatin1String("ROWID"))
            DBGrid1->setColumnHidden(column, true);
    }
}

void TF_PesquisaGlobal5::FormShow(QObject*)
{
    // With Tag 1 the focus goes to the search text, selected so that typing replaces it; otherwise
    // the grid takes the focus.
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

} // namespace lookup
