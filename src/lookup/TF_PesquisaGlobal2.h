#pragma once
// TF_PesquisaGlobal2: the older member of the predicate-search lookups. Like
// TF_PesquisaGlobal5 it wraps the caller's select and searches by column, operator
// ("Contendo" first) and value, but it offers every column (ROWID included), never confirms
// a search by itself and has no initial order; Enter anywhere in its search panel searches.
// Returns column ResultField (from 1) of the confirmed row, or Null.
//
// One module-wide instance, F_PesquisaGlobal2, created at module load (its controls on first
// use) and owned by the application object. User-interface thread only.

#include "lookup/PredicateSearchDialog.h"

namespace lookup {

class TF_PesquisaGlobal2 : public PredicateSearchDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

    // Shows the dialog modally over `SQL` (a select valid as a sub-query). A statement the
    // database refuses throws db::EDatabaseError before the window shows.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    ui::SpeedButton* B_Pesquisa = nullptr;

    void B_PesquisaClick(QObject* Sender);
    void DBGrid1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void FormShow(QObject* Sender);

protected:
    void buildControls() override;
};

// The module-wide instance; set by the module at load, nullptr before and after.
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;

} // namespace lookup
