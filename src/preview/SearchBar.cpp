/*
 * Runs the find bar under the viewer and keeps a PageSearch in step with the viewer's document.
 * Typing resets the search and jumps to the first hit from the shown page. documentChange feeds
 * new pages to the search through pagesChanged, and pageChange re-marks the shown page's hits
 * through pageShown. current_ is a hit index across all pages, turned into a per-page index for
 * the viewer's highlights. counted_ is the page count the search resolved page-count texts with,
 * and a change forces a fresh count. Keys while the box has focus come through menu_'s items.
 */
#include "preview/SearchBar.h"

#include "data/ModuleMessages.h"
#include "preview/ReportViewer.h"
#include "ui/PopupMenu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace preview {
namespace {

    // Creates buttons without focus, so the focus stays in the text box while they are clicked.
    QToolButton* barButton(QWidget* parent, const char* name, const QString& hint, QStyle::StandardPixmap glyph)
    {
        auto* b = new QToolButton(parent);
        // These object names match rows of the preview window's translation table.
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setIcon(parent->style()->standardIcon(glyph));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    }

} // namespace

SearchBar::SearchBar(ReportViewer* viewer, QWidget* parent)
    : QFrame(parent)
    , viewer_(viewer)
{
    setObjectName(QStringLiteral("SearchBox"));
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    auto* caption = new QLabel(QStringLiteral("Localizar:"), this);
    caption->setObjectName(QStringLiteral("SearchCaption"));
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("SearchEdit"));
    edit_->setClearButtonEnabled(true);
    edit_->setMinimumWidth(240);
    caption->setBuddy(edit_);
    previous_ = barButton(this, "SearchPrevious", QStringLiteral("Ocorrência anterior (Shift+F3)"),
        QStyle::SP_ArrowUp);
    next_ = barButton(this, "SearchNext", QStringLiteral("Próxima ocorrência (F3)"), QStyle::SP_ArrowDown);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("SearchStatus"));
    status_->setMinimumWidth(140);
    close_ = barButton(this, "SearchClose", QStringLiteral("Fechar a busca (Esc)"), QStyle::SP_TitleBarCloseButton);
    layout->addWidget(caption);
    layout->addWidget(edit_);
    layout->addWidget(previous_);
    layout->addWidget(next_);
    layout->addWidget(status_);
    layout->addStretch(1);
    layout->addWidget(close_);

    // Keys while the focus is in the box: the window routes them to this menu first.
    menu_ = new ui::PopupMenu(this);
    menu_->setObjectName(QStringLiteral("SearchMenu"));
    // Return goes to the next hit, Shift+Return to the previous one, and Esc closes the bar.
    menu_->addItem(QStringLiteral("SearchNextItem"), QStringLiteral("Próxima ocorrência"), QKeySequence(Qt::Key_Return))
        ->OnClick
        = [this](QObject*) { findNext(); };
    menu_->addItem(QStringLiteral("SearchPreviousItem"), QStringLiteral("Ocorrência anterior"),
             QKeySequence(Qt::SHIFT | Qt::Key_Return))
        ->OnClick
        = [this](QObject*) { findPrevious(); };
    menu_->addItem(QStringLiteral("SearchCloseItem"), QStringLiteral("Fechar a busca"), QKeySequence(Qt::Key_Escape))
        ->OnClick
        = [this](QObject*) { close(); };

    // Runs for every text change, including ones made by code.
    connect(edit_, &QLineEdit::textChanged, this, [this] { textEdited(); });
    connect(previous_, &QToolButton::clicked, this, [this] { findPrevious(); });
    connect(next_, &QToolButton::clicked, this, [this] { findNext(); });
    connect(close_, &QToolButton::clicked, this, [this] { close(); });
    connect(viewer_, &ReportViewer::documentChange, this, [this] { pagesChanged(); });
    connect(viewer_, &ReportViewer::pageChange, this, [this] { pageShown(); });
    // Hidden until open().
    hide();
}

void SearchBar::open()
{
    show();
    edit_->setFocus(Qt::ShortcutFocusReason);
    // Selecting the old text lets typing replace it.
    edit_->selectAll();
}

void SearchBar::close()
{
    hide();
    // Empty hits clear all marks. closed lets the window move the focus elsewhere.
    viewer_->setHighlights({}, -1);
    emit closed();
}

void SearchBar::textEdited()
{
    search_.setText(edit_->text());
    // counted_ −1 makes pagesChanged recount with the page count now known.
    counted_ = -1;
    current_ = -1;
    pagesChanged();
    // The first hit from the shown page on, as a reader expects.
    if (search_.count() > 0) {
        const int fromHere = search_.firstOnPage(viewer_->absolutePageNo());
        // When firstOnPage is not below the count (no hit from the shown page on), the search
        // wraps to the first hit.
        go(fromHere < search_.count() ? fromHere : 0);
    } else {
        viewer_->setHighlights({}, -1);
        showStatus();
    }
}

void SearchBar::pagesChanged()
{
    const report::Document* document = viewer_->document();
    if (!document) {
        // Resetting to the same text drops the pages searched while no document exists.
        search_.setText(search_.text());
        current_ = -1;
        showStatus();
        return;
    }
    // Page-count texts ("de 17") change once the count is known: count those pages again.
    const bool recount = counted_ != document->knownPageCount();
    if (recount) {
        search_.setText(search_.text());
        counted_ = document->knownPageCount();
    }
    // If the shown page lay past the pages searched before this update, its hits are new and must
    // be marked.
    const int countedBefore = search_.pagesCounted();
    search_.update(*document, counted_);
    // A recount can leave fewer hits, so an index past them is dropped.
    if (current_ >= search_.count())
        current_ = -1;
    if (recount || viewer_->absolutePageNo() > countedBefore)
        pageShown();
    else
        showStatus();
}

void SearchBar::pageShown()
{
    const report::Document* document = viewer_->document();
    const int page = viewer_->absolutePageNo();
    // Nothing is marked while the bar is hidden, the text is empty or no page is shown.
    if (!document || page < 1 || search_.text().isEmpty() || !isVisible()) {
        showStatus();
        return;
    }
    const int first = search_.firstOnPage(page);
    // For example, with a page's first hit at index 4 and 3 hits on it, current_ 5 becomes
    // highlight 1.
    const bool onThisPage = current_ >= first && current_ < first + search_.countOnPage(page);
    viewer_->setHighlights(search_.hitsOn(*document, page, counted_), onThisPage ? current_ - first : -1);
    showStatus();
}

void SearchBar::go(int index)
{
    current_ = index;
    const int page = search_.pageOfHit(index);
    if (page != viewer_->absolutePageNo())
        viewer_->gotoPage(page); // its page change marks the hits
    else
        pageShown();
}

void SearchBar::findNext() { step(+1); }

void SearchBar::findPrevious() { step(-1); }

void SearchBar::step(int direction)
{
    if (!isVisible()) {
        open();
        // Opening with an empty box only gives the focus to it.
        if (edit_->text().isEmpty())
            return;
    }
    const int count = search_.count();
    if (count == 0)
        return;
    if (current_ < 0) {
        // From the shown page: forward to its first hit, back to the last hit before it; past
        // either end, round to the other.
        const int firstHere = search_.firstOnPage(viewer_->absolutePageNo());
        const int from = direction > 0 ? firstHere : firstHere - 1;
        // For example, if the shown page's first hit is 3, forward goes to 3 and back to 2. Back
        // from index 0 wraps to the last hit.
        go(from >= 0 && from < count ? from : (direction > 0 ? 0 : count - 1));
    } else {
        // Wraps both ways. For example, 0 back with 5 hits gives (0 − 1 + 5) % 5 = 4.
        go((current_ + direction + count) % count);
    }
}

void SearchBar::showStatus()
{
    using data::ModuleMessage;
    QString text;
    if (!search_.text().isEmpty()) {
        if (search_.count() == 0)
            text = data::moduleMessage(ModuleMessage::SearchNoHit);
        else if (current_ < 0)
            text = search_.count() == 1 ? data::moduleMessage(ModuleMessage::SearchOneHit)
                                        : data::moduleMessage(ModuleMessage::SearchHits).arg(search_.count());
        else
            text = data::moduleMessage(ModuleMessage::SearchHitOf).arg(current_ + 1).arg(search_.count());
    }
    status_->setText(text);
    // The arrows are enabled only when there are hits.
    previous_->setEnabled(search_.count() > 0);
    next_->setEnabled(search_.count() > 0);
}

} // namespace preview
