#pragma once
// TF_PesquisaGlobal5: the lookup the price-table window uses for its filter fields. Open
// takes the caller's select, wraps it, lists it (optionally ordered by OrderField) and lets
// the user search by column, operator ("Iniciado" first) and value; a search that finds
// exactly one row confirms it at once. A ROWID column is neither shown nor offered. Returns
// column ResultField (from 1) of the confirmed row, or Null.
//
// One module-wide instance, F_PesquisaGlobal5, created at module load (its controls on first
// use) and owned by the application object. User-interface thread only.

#include "lookup/PredicateSearchDialog.h"

namespace lookup {

class TF_PesquisaGlobal5 : public PredicateSearchDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

    // Shows the dialog modally over `SQL` (a select valid as a sub-query). A statement the
    // database refuses throws db::EDatabaseError before the window shows.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
        const QString& OrderField);

    ui::SpeedButton* B_Localiza = nullptr;
    ui::SpeedButton* B_Tabela = nullptr;
    QWidget* ToolButton2 = nullptr;

    void B_LocalizaClick(QObject* Sender);
    void Word_SearchChange(QObject* Sender);
    void QueryAfterOpen(db::TQuery& DataSet);
    void FormShow(QObject* Sender);

protected:
    void buildControls() override;
    void queryOpened() override { QueryAfterOpen(Query); }
};

// The module-wide instance; set by the module at load, nullptr before and after.
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

} // namespace lookup
