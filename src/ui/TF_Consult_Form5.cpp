/*
 * Adds the consult window's buttons to the tool bar inherited from TF_Single_Form5. A column title
 * click re-sorts the grid's query: CliqueTitulo rewrites the SQL with orderByColumn, reopens the
 * query and refreshes the grid afterwards.
 */
#include "ui/TF_Consult_Form5.h"

#include "engine/TQuery.h"
#include "ui/Button.h"
#include "ui/CursorGuard.h"
#include "ui/DBGrid.h"
#include "ui/OrderByColumn.h"
#include "ui/PrintDialog.h"

#include <stdexcept>

namespace ui {

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Consult_Form5"));
    setWindowTitle(QStringLiteral("F_Consult_Form5"));
    setBorderIcons(true, true);
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));

    ToolButton1 = ToolBar1->addDivider(QStringLiteral("ToolButton1"));
    B_Localiza = ToolBar1->addButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"), QString());
    B_Localiza->setStatusTip(QStringLiteral("Localiza um registro")); // its hint is not shown
    b_detalhe = ToolBar1->addButton(QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
        QStringLiteral("Exibir detalhes do item selecionado"));
    b_imprime = ToolBar1->addButton(QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
        QStringLiteral("Imprimir os dados da consulta"));
    b_grafico = ToolBar1->addButton(QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
        QStringLiteral("Exibir o gráfico da consulta"));
    b_grafico->setVisible(false);
    PrintDialog1 = new PrintDialog(this, QStringLiteral("PrintDialog1"));

    // Only Localizar gets a handler here.
    B_Localiza->OnClick = [this](QObject* sender) { B_LocalizaClick(sender); };
}

void TF_Consult_Form5::B_LocalizaClick(QObject*) { setActiveControl(nullptr); }

void TF_Consult_Form5::CliqueTitulo(const DBGridColumn& Column)
{
    // The guard is declared before the refresh object, so it is destroyed after it and the grid
    // refresh also runs under the hourglass.
    CursorGuard cursor;
    db::TQuery* query = Column.Grid ? Column.Grid->dataSet() : nullptr;
    // A column with no grid, or a grid with no data set, raises this before the SQL is touched.
    if (!query)
        throw std::logic_error("The grid has no query to sort");
    // Whatever happens, the grid shows the query as it ends up (re-sorted, or closed).
    struct RefreshGrid {
        DBGrid* grid;
        // The refresh runs in the destructor, so it happens after Open succeeds and also while an
        // exception from setSQL or Open unwinds.
        ~RefreshGrid() { grid->refresh(); }
    } refresh { Column.Grid };
    query->setSQL(orderByColumn(query->SQL(), Column.FieldName));
    query->Open();
}

} // namespace ui
