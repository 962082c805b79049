#pragma once
// The preview's search box: Ctrl+F opens it under the pages; typing finds every occurrence in
// every page (case and accents ignored), all hits on the shown page are marked, Enter / F3 go to
// the next hit and Shift+Enter / Shift+F3 to the previous one across pages, and the box shows
// where the user is ("3 de 17"), in the module's language; the window's translator gives the
// caption, tool tips and key captions theirs. Esc in the box closes it. Owned by its parent window; works on
// the viewer it is given, which must outlive it. User-interface thread only.

#include "preview/PageSearch.h"

#include <QFrame>

class QLabel;
class QLineEdit;
class QToolButton;

namespace ui {
class PopupMenu;
}

namespace preview {

class ReportViewer;

class SearchBar : public QFrame {
    Q_OBJECT
public:
    SearchBar(ReportViewer* viewer, QWidget* parent);

    QLineEdit* edit() const { return edit_; }
    QLabel* status() const { return status_; }
    ui::PopupMenu* menu() const { return menu_; }

    void open(); // shows the box with its text selected and the focus in it
    void close(); // hides it and clears the marks
    void findNext();
    void findPrevious();

    int hitCount() const { return search_.count(); }
    int currentHit() const { return current_; } // from 0; -1 when none

signals:
    void closed();

private:
    void textEdited();
    void pagesChanged();
    void pageShown();
    // To the next hit (`direction` +1) or the previous one (-1), opening the bar if it is closed.
    void step(int direction);
    void go(int index);
    void showStatus();

    ReportViewer* viewer_;
    QLineEdit* edit_;
    QLabel* status_;
    QToolButton* previous_;
    QToolButton* next_;
    QToolButton* close_;
    ui::PopupMenu* menu_;
    PageSearch search_;
    int current_ = -1;
    int counted_ = -1; // page count the search resolved "de M" with; -1 before any
};

} // namespace preview
