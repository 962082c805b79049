#pragma once
// TF_PesquisaGlobal: the lookup over a complete statement that the caller puts in Query. With
// WordSearch on, the statement holds a text parameter WordSearch that the dialog fills from
// the typed text and the chosen mode (contents, start, end); the caller's statement decides
// how it is compared. Column titles sort the list, alternating ascending and descending.
// Open returns column ResultField (from 1) of the confirmed row, or Null; GetResults gives
// every column of the row confirmed last.
//
// One module-wide instance, F_PesquisaGlobal, created at module load (its controls on first
// use) and owned by the application object. Between calls the query is closed and the inputs keep their last
// values, so a caller sets the statement, ResultField and WordSearch before every call.
// User-interface thread only.

#include "engine/TQuery.h"
#include "ui/ToolBar.h"
#include "ui/Window.h"

#include <QVariant>
#include <vector>

class QLabel;
class QRadioButton;

namespace ui {
class DBGrid;
class QueryModel;
class Edit;
class MenuItem;
class PopupMenu;
class SpeedButton;
}

namespace lookup {

class TF_PesquisaGlobal : public ui::Window {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal() override;

    int ResultField = 1;
    bool WordSearch = false;

    // Shows the dialog modally; on OK the value of column ResultField of the current row
    // (and every column into the results), otherwise Null. Closes the query either way.
    QVariant Open();
    // Column `index` (from 1) of the row confirmed last; throws std::out_of_range outside
    // 1..number of columns (also before any confirmed call).
    QVariant GetResults(int index) const;

    db::TQuery Query;
    ui::QueryModel* DataSource1 = nullptr;
    ui::ToolBarStrip toolBar {};
    ui::SpeedButton* B_OK = nullptr;
    ui::SpeedButton* B_Cancela = nullptr;
    QWidget* ToolButton1 = nullptr;
    ui::SpeedButton* B_Tabela = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QRadioButton* RadioButton1 = nullptr; // "Conteúdo"
    QRadioButton* RadioButton2 = nullptr; // "Iniciado por"
    QRadioButton* RadioButton3 = nullptr; // "Finalizado por"
    ui::Edit* Word_Search = nullptr;
    ui::SpeedButton* B_Pesquisa = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Pesquisar1 = nullptr;
    ui::MenuItem* OK1 = nullptr;
    ui::MenuItem* Cancela1 = nullptr;
    ui::PopupMenu* PopupMenu2 = nullptr;
    ui::MenuItem* Pesquisar2 = nullptr;

    void FormShow(QObject* Sender);
    void B_PesquisaClick(QObject* Sender);
    void B_OKClick(QObject* Sender);
    void B_CancelaClick(QObject* Sender);
    void DBGrid1DblClick(QObject* Sender);
    void OK1Click(QObject* Sender);
    void Cancela1Click(QObject* Sender);
    void Pesquisar1Click(QObject* Sender);
    void Pesquisar2Click(QObject* Sender);
    void DBGrid1TitleClick(int column);

protected:
    void buildControls() override;

private:
    // The typed text, ASCII letters upper-cased and trimmed, with the mode's percent signs,
    // into the WordSearch parameter.
    void fillWordSearch();

    std::vector<QVariant> Results;
};

// Re-sorts the grid's query by a grid column (see ColumnSort.h). A statement the database
// then refuses is reported with "Erro no filtro!", put back and reopened, and the routine
// ends with core::SilentAbort. Parameter values survive the rewrite.
void OrdenaPorColuna(ui::DBGrid* Grid, int column);

// The module-wide instance; set by the module at load, nullptr before and after.
extern TF_PesquisaGlobal* F_PesquisaGlobal;

} // namespace lookup
