// One language per window: in Spanish and in English, no text the user can read in the preview,
// its search bar (with hits, without, on a hit) and the output progress (counting, printing with
// and without the page count) is one of the module's Portuguese-only words.
#include "preview/OutputProgress.h"
#include "preview/SearchBar.h"
#include "preview/TF_Preview.h"
#include "ListReport.h"

#include "data/LanguageDispatcher.h"
#include "report/model/MemoryPipeline.h"
#include "ui/PopupMenu.h"
#include "ui/TNumEdit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace preview;
using namespace report;

namespace {

// What a user can read on `window`: its title, and the texts, tool tips and menu captions of
// its visible parts.
QStringList readableTexts(QWidget* window)
{
    QStringList texts { window->windowTitle() };
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : std::as_const(widgets)) {
        if (!w->isVisibleTo(window) && w != window)
            continue;
        texts << w->toolTip();
        if (auto* label = qobject_cast<QLabel*>(w))
            texts << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            texts << button->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            texts << edit->placeholderText();
        else if (auto* box = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i);
        }
    }
    for (ui::MenuItem* item : window->findChildren<ui::MenuItem*>())
        texts << item->caption();
    texts.removeAll(QString());
    return texts;
}

struct Language {
    int number;
    // Portuguese words of the module that are not words of this language.
    QStringList portugueseOnly;
};

const QStringList kNeitherSpanishNorEnglish { "Localizar", "ocorrência", "Ocorrência", "Próxima", "Fechar",
    "Nenhuma", "busca", "Relatório", "Visualização", "Paginação", "Primeira", "Sair", "Largura", "Inteira",
    "Tamanho", "Geração", "Gerando", "Ir para" };

class PreviewLanguage : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override
    {
        makeListReport(rep, data, { .rows = 120 });
        data::LanguageDispatcher::main().setLanguage(GetParam().number);
    }
    void TearDown() override { data::LanguageDispatcher::main().setLanguage(1); }

    // Each readable text that holds a Portuguese-only word, with where it was read.
    void expectNoPortuguese(const QStringList& texts, const char* where)
    {
        for (const QString& text : texts) {
            for (const QString& word : GetParam().portugueseOnly)
                EXPECT_FALSE(text.contains(word)) << where << ": \"" << text.toStdString() << "\"";
        }
    }

    MemoryPipeline data { QStringLiteral("Q"), { "NOME" } };
    Report rep;
};

TEST_P(PreviewLanguage, NoPortugueseTextInThePreviewItsSearchOrTheOutputProgress)
{
    runInPreview(
        rep,
        [&](TF_Preview& w) {
            expectNoPortuguese(readableTexts(&w), "the preview");
            QTest::keyClick(w.NumEdit1, Qt::Key_F, Qt::ControlModifier);
            EXPECT_TRUE(w.Search->isVisible());
            QTest::keyClicks(w.Search->edit(), QStringLiteral("produto 1"));
            EXPECT_FALSE(w.Search->status()->text().isEmpty());
            expectNoPortuguese(readableTexts(&w), "the search on a hit");
            w.Search->edit()->clear();
            QTest::keyClicks(w.Search->edit(), QStringLiteral("zzz"));
            expectNoPortuguese(readableTexts(&w), "the search without a hit");
        },
        WaitFor::AllPages);

    // The progress window shows at once here; each state of its text in turn.
    const struct {
        int done, count;
        bool counting;
    } states[] = { { 5, 0, true }, { 6, 10, false }, { 7, 0, false } };
    for (const auto& s : states) {
        OutputProgress progress(QString(), 0);
        EXPECT_TRUE(progress.pageDone(s.done, s.count, s.counting));
        ASSERT_NE(progress.window(), nullptr);
        expectNoPortuguese(readableTexts(progress.window()), "the output progress");
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, PreviewLanguage,
    ::testing::Values(Language { 2, kNeitherSpanishNorEnglish },
        // English has none of the words Portuguese shares with Spanish either.
        Language { 3,
            kNeitherSpanishNorEnglish
                + QStringList { "Página", "página", "Contando", "Cancelar", "Imprime", " de ", "anterior", "Última" } }),
    [](const auto& info) { return info.param.number == 2 ? std::string("Spanish") : std::string("English"); });

} // namespace
