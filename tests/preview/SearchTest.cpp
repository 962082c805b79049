// Search in the preview: folding for case- and accent-blind matching, hits counted across the
// pages' display lists, and the search box driven by its keys in the preview window.
#include "preview/SearchBar.h"
#include "preview/TF_Preview.h"
#include "ListReport.h"

#include "report/layout/Generation.h"
#include "report/model/MemoryPipeline.h"
#include "ui/TNumEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace preview;
using namespace report;

namespace {

// Each case checks the folded text and also that folding keeps the length, so an offset found in
// the folded text is the same offset in the text as shown.
TEST(FoldForSearch, IgnoresCaseAndAccentsAndKeepsPositions)
{
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        { "JOÃO", "joao" }, // tilde and case
        { "Ação Çé", "acao ce" }, // cedilla, acute
        { "ÂÊÎÔÛ àèìòù äöü", "aeiou aeiou aou" }, // circumflex, grave, diaeresis
        { "Página 3 de 17", "pagina 3 de 17" },
        { "R$ 1.234,50", "r$ 1.234,50" }, // signs and digits unchanged
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString folded = foldForSearch(text);
        EXPECT_EQ(folded, QString::fromUtf8(c.folded)) << c.text;
        // The later test depends on this: it cuts each hit out of the shown text with the start
        // and length the search reports.
        EXPECT_EQ(folded.size(), text.size()) << c.text;
    }
}

class Search : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two hundred rows with four hits for "joao" in all: row 0 holds two ("JOÃO" and "joao",
        // while "Ação" folds to "acao"), row 100 one ("Feijão" folds to "feijao", which does not
        // contain it) and row 199 one.
        for (int i = 0; i < 200; ++i) {
            QString name = QStringLiteral("produto %1").arg(i);
            if (i == 0)
                name = QStringLiteral("JOÃO da Ação e joao"); // two hits on the first page
            else if (i == 100)
                name = QStringLiteral("Feijão do João"); // a middle page
            else if (i == 199)
                name = QStringLiteral("joao final"); // the last page
            data.addRow({ name });
        }
        makeListReport(rep, data, { .rows = 0, .title = QStringLiteral("Lista") });
    }

    void run(const std::function<void(TF_Preview&)>& body) { runInPreview(rep, body); }

    // The page holding row `row`, from the generated pages' texts.
    static int pageOf(const Document& doc, const QString& text)
    {
        for (const Page& page : doc.pages()) {
            // Texts are resolved with the page count so that page-count texts compare as printed;
            // the first page holding the exact text wins, and 0 means none, which the callers'
            // page asserts then reject.
            if (page.texts(doc.pageCount()).contains(text))
                return page.number;
        }
        return 0;
    }

    MemoryPipeline data { QStringLiteral("Q"), { "NOME" } };
    Report rep;
};

TEST_F(Search, CountsHitsOnEveryPageAndListsThoseOfOnePage)
{
    const auto doc = report::generate(rep);
    ASSERT_GE(doc->pageCount(), 4);
    const int middle = pageOf(*doc, QStringLiteral("Feijão do João"));
    // The middle page must differ from the first and last, or the per-page counts below would add
    // up on one page.
    ASSERT_GT(middle, 1);
    ASSERT_LT(middle, doc->pageCount());

    PageSearch search;
    search.setText(QStringLiteral("Joao"));
    search.update(*doc, doc->pageCount());
    // 2 + 1 + 1 hits, as set up by the fixture.
    EXPECT_EQ(search.count(), 4);
    EXPECT_EQ(search.countOnPage(1), 2);
    EXPECT_EQ(search.countOnPage(middle), 1);
    EXPECT_EQ(search.countOnPage(doc->pageCount()), 1);
    // Hit indices start at 0 and run in page order; pages start at 1.
    EXPECT_EQ(search.pageOfHit(0), 1);
    EXPECT_EQ(search.pageOfHit(1), 1);
    EXPECT_EQ(search.pageOfHit(2), middle);
    EXPECT_EQ(search.pageOfHit(3), doc->pageCount());
    // The middle page's first hit is index 2, after the two hits on page 1.
    EXPECT_EQ(search.firstOnPage(middle), 2);

    // The page here is 1-based, but `doc->page` below is 0-based; each hit names a display item of
    // that page plus a start and length in that item's shown text.
    const auto hits = search.hitsOn(*doc, 1, doc->pageCount());
    ASSERT_EQ(hits.size(), 2u);
    const QString shown = doc->page(0).items[size_t(hits[0].item)].text;
    EXPECT_EQ(shown.mid(hits[0].start, hits[0].length), QStringLiteral("JOÃO"));
    EXPECT_EQ(shown.mid(hits[1].start, hits[1].length), QStringLiteral("joao"));

    // Page-count texts are searched as shown.
    search.setText(QStringLiteral("de %1").arg(doc->pageCount()));
    search.update(*doc, doc->pageCount());
    // Each page's "Página N de M" text holds "de M" once, and no row text contains it, so there is
    // exactly one hit per page.
    EXPECT_EQ(search.count(), doc->pageCount());
}

TEST_F(Search, PagesArrivingLaterAreCountedWhenTheyCome)
{
    const auto doc = report::generate(rep);
    Document part;
    part.keep(doc->page(0));
    PageSearch search;
    search.setText(QStringLiteral("JOAO"));
    // Only page 1 is there yet, and the page count of 0 is passed while the total is still
    // unknown.
    search.update(part, 0);
    EXPECT_EQ(search.count(), 2);
    EXPECT_EQ(search.pagesCounted(), 1);
    search.update(*doc, doc->pageCount());
    // The second update adds only the pages not yet counted; page 1 is not counted twice, so 2 + 2
    // = 4.
    EXPECT_EQ(search.count(), 4);
}

TEST_F(Search, BoxFindsAcrossPagesWithEnterAndF3AndShowsWhereTheUserIs)
{
    run([&](TF_Preview& w) {
        const Document& doc = *w.ppViewer1->document();
        const int middle = pageOf(doc, QStringLiteral("Feijão do João"));
        EXPECT_FALSE(w.Search->isVisible());
        // Ctrl+F in the page-number box opens the search box and moves focus to its edit.
        QTest::keyClick(w.NumEdit1, Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(w.Search->isVisible());
        ASSERT_EQ(w.focusWidget(), w.Search->edit());

        w.Search->edit()->insert(QStringLiteral("joão")); // QTest types ASCII only
        // Typing alone runs the search and selects the first hit, which keeps page 1 shown.
        EXPECT_EQ(w.Search->status()->text(), QStringLiteral("1 de 4"));
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1);
        EXPECT_EQ(w.ppViewer1->highlights().size(), 2u) << "every hit on the shown page is marked";

        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int page;
            const char* status;
        } steps[] = {
            { Qt::Key_Return, Qt::NoModifier, 1, "2 de 4" },
            { Qt::Key_Return, Qt::NoModifier, middle, "3 de 4" },
            { Qt::Key_F3, Qt::NoModifier, doc.pageCount(), "4 de 4" },
            { Qt::Key_F3, Qt::NoModifier, 1, "1 de 4" }, // wraps to the first
            { Qt::Key_F3, Qt::ShiftModifier, doc.pageCount(), "4 de 4" }, // and back
            { Qt::Key_Return, Qt::ShiftModifier, middle, "3 de 4" },
        };
        for (const auto& step : steps) {
            QTest::keyClick(w.Search->edit(), step.key, step.modifiers);
            EXPECT_EQ(w.ppViewer1->absolutePageNo(), step.page) << step.status;
            EXPECT_EQ(w.Search->status()->text(), QString::fromLatin1(step.status));
            EXPECT_EQ(w.NumEdit1->value(), step.page) << "the page box follows";
        }
        // The last step ends on the middle page, which holds a single hit.
        EXPECT_EQ(w.ppViewer1->highlights().size(), 1u);

        QTest::keyClick(w.Search->edit(), Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible()) << "Esc in the box closes the box, not the preview";
        EXPECT_FALSE(w.Search->isVisible());
        EXPECT_TRUE(w.ppViewer1->highlights().empty());
        // Closing the box also clears the marks and gives focus back to the page box.
        EXPECT_EQ(w.focusWidget(), w.NumEdit1);
    });
}

TEST_F(Search, TextWithoutHitsSaysSo)
{
    run([&](TF_Preview& w) {
        // With no hits, Return leaves the shown page where it is and marks nothing.
        QTest::keyClick(w.NumEdit1, Qt::Key_F3); // F3 alone opens the box
        ASSERT_TRUE(w.Search->isVisible());
        QTest::keyClicks(w.Search->edit(), QStringLiteral("inexistente"));
        EXPECT_EQ(w.Search->status()->text(), QStringLiteral("Nenhuma ocorrência"));
        QTest::keyClick(w.Search->edit(), Qt::Key_Return);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1);
        EXPECT_TRUE(w.ppViewer1->highlights().empty());
    });
}

} // namespace
