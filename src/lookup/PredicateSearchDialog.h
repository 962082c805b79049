#pragma once
// What TF_PesquisaGlobal2 and TF_PesquisaGlobal5 share: the caller's statement wrapped as a
// sub-query with a filter marker and an order marker, a column list and an operator list, a
// value edit and the case choice, from which the search builds one filter line; title clicks
// that sort ascending by the clicked column and keep the filter; and the menus by which
// Enter, Esc and F3 confirm, cancel and search depending on the focused control.
//
// The two members differ in their operator order, in hiding a ROWID column, in confirming a
// search that finds exactly one row, and in their layout; they state that in the traits they
// pass here and in their own buildControls. Module-wide instances live from load to release
// and build their controls on first use; between calls the query is closed. User-interface thread only.

#include "engine/TQuery.h"
#include "lookup/CaseChoiceButtons.h"
#include "lookup/pgStyle.h"
#include "ui/ToolBar.h"
#include "ui/Window.h"

#include <QStringList>
#include <QVariant>

class QRadioButton;

namespace ui {
class DBGrid;
class QueryModel;
class ComboBox;
class Edit;
class MenuItem;
class PopupMenu;
class SpeedButton;
}

namespace lookup {

struct PredicateDialogTraits {
    QStringList operators; // ComboBox2, in list order
    QString searchMenuCaption; // Pesquisar1
    bool hidesRowId; // ROWID neither shown nor offered
};

class PredicateSearchDialog : public ui::Window {
    Q_OBJECT
public:
    ~PredicateSearchDialog() override;

    // Operator text and value to predicate text (see Predicate.h).
    static QString Predicado(const QString& operador, const QString& valor);

    db::TQuery Query;
    ui::QueryModel* DataSource1 = nullptr;
    ui::ToolBarStrip toolBar {};
    ui::SpeedButton* B_OK = nullptr;
    ui::SpeedButton* B_Cancela = nullptr;
    QWidget* Panel1 = nullptr;
    ui::ComboBox* ComboBox1 = nullptr; // column list
    ui::ComboBox* ComboBox2 = nullptr; // operator list
    ui::Edit* Word_Search = nullptr;
    CaseChoiceButtons radios {};
    ui::DBGrid* DBGrid1 = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Pesquisar1 = nullptr;
    ui::MenuItem* OK1 = nullptr;
    ui::MenuItem* Cancela1 = nullptr;
    ui::PopupMenu* PopupMenu2 = nullptr;
    ui::MenuItem* Localizar1 = nullptr;
    int Tag = 0;

    void B_OKClick(QObject* Sender);
    void B_CancelaClick(QObject* Sender);
    void DBGrid1DblClick(QObject* Sender);
    void OK1Click(QObject* Sender);
    void Cancela1Click(QObject* Sender);
    void Pesquisar1Click(QObject* Sender);
    void Localizar1Click(QObject* Sender);
    void Word_SearchKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    // Sorts ascending by the clicked grid column; the filter stays.
    void DBGrid1TitleClick(int column);

protected:
    explicit PredicateSearchDialog(const PredicateDialogTraits& traits, QWidget* parent = nullptr);

    // The shared controls; a member builds these first, then places them and adds its own.
    void buildControls() override;

    // The member's search button (B_Localiza or B_Pesquisa), created and placed by the member;
    // the menus, the value edit's Enter and Open reach it through here.
    void setSearchButton(ui::SpeedButton* button) { searchButton_ = button; }
    ui::SpeedButton* searchButton() const { return searchButton_; }

    // Open's steps: wraps `sql` (with `orderLine` after the markers when not empty), opens the
    // query, prepares the search controls for `style`, runs the window modally and returns
    // column `resultField` of the confirmed row, or Null. The query is closed on every way out.
    QVariant run(const QString& sql, int resultField, int defaultField, int defaultOperator, pgStyle style,
        const QString& orderLine);

    // The search proper: rewrites the filter line from the controls and reopens the query.
    void searchQuery();

    // Runs after every opening of the query, once the grid shows the new columns.
    virtual void queryOpened() { }

private:
    PredicateDialogTraits traits_;
    ui::SpeedButton* searchButton_ = nullptr;
};

} // namespace lookup
