// Generates the pictures of the docs: the filter window, a preview page and the lookups, rendered
// headless with QWidget::grab into <build>/screenshots. It checks only that something was painted;
// the layout of the windows and of the report is tested elsewhere. Run on its own as the
// pricetable_screenshots test.
#include "WindowFixture.h"

#include "lookup/TF_PesquisaGlobal5Report.h"
#include "preview/TF_Preview.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/DBGrid.h"
#include "ui/Edit.h"
#include "ui/QueryModel.h"
#include "ui/TNumEdit.h"

#include <QDir>
#include <QImage>
#include <QTest>

namespace {

QString screenshotDir()
{
    const QString binary = qEnvironmentVariable("TP_BINARY_DIR");
    const QString dir = (binary.isEmpty() ? QDir::tempPath() : binary) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir;
}

// More than one colour in the picture: something was painted.
bool painted(const QImage& image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

using DocsScreenshots = WindowTest;

} // namespace

TEST_F(DocsScreenshots, TheWindowAndAPreviewPage)
{
    typeAndLeave(window->edtFamilia, QStringLiteral("3"));
    click(window->ckbImprimePrecoBase);
    window->edtRegiaoVenda->setFocus();
    const QImage form = window->grab().toImage();
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form.size(), window->size() * window->devicePixelRatio());
    EXPECT_TRUE(painted(form));
    EXPECT_TRUE(form.save(screenshotDir() + QStringLiteral("/tabela-preco-janela.png")));

    QImage page;
    WhenModal preview(QStringLiteral("F_Preview"), [&](QWidget& w) {
        auto& p = static_cast<preview::TF_Preview&>(w);
        p.setWindowState(Qt::WindowNoState);
        p.resize(900, 760);
        QTRY_VERIFY(p.ppViewer1->pageCount() > 0);
        QTest::qWait(50);
        page = p.grab().toImage();
        p.B_Sair->click();
    });
    click(window->B_Visualiza);
    ASSERT_TRUE(preview.ran());
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(painted(page));
    EXPECT_TRUE(page.save(screenshotDir() + QStringLiteral("/tabela-preco-visualizacao.png")));
}

TEST_F(DocsScreenshots, TheLookups)
{
    // The warehouses, with their long names, as F3 in the warehouse field lists them.
    QImage single;
    WhenModal tables(QStringLiteral("F_PesquisaGlobal5"), [&](QWidget& w) {
        QTest::qWait(50);
        single = w.grab().toImage();
        static_cast<ui::Window&>(w).reject();
    });
    click(window->chkExibirEstoque);
    window->edtAlmoxarifado->setFocus();
    QTest::keyClick(window->edtAlmoxarifado, Qt::Key_F3);
    ASSERT_TRUE(tables.ran());
    EXPECT_TRUE(painted(single));
    EXPECT_TRUE(single.save(screenshotDir() + QStringLiteral("/pesquisa-almoxarifados.png")));

    // The multi-select lookup over the companies, two of them marked.
    auto multi = ui::Window::create<lookup::TF_PesquisaGlobal5Report>();
    multi->parametrosPesquisa.Sql = QStringLiteral(
        "select 0 sel, codigo_empresa, razao_social, nome_fantasia, cidade from korva_fis.empresa");
    multi->parametrosPesquisa.utilizaMultiplasSelecao = true;
    multi->parametrosPesquisa.ResultField = 1;
    QImage marked;
    WhenModal companies(QStringLiteral("F_PesquisaGlobal5Report"), [&](QWidget&) {
        QTest::qWait(50);
        for (int row : { 0, 2 })
            multi->DataSource1->setData(multi->DataSource1->index(row, 0), Qt::Checked, Qt::CheckStateRole);
        multi->cxGrid1->setFocus();
        multi->cxGrid1->selectRow(2);
        QTest::qWait(20);
        marked = multi->grab().toImage();
        multi->reject();
    });
    multi->Open();
    ASSERT_TRUE(companies.ran());
    EXPECT_TRUE(painted(marked));
    EXPECT_TRUE(marked.save(screenshotDir() + QStringLiteral("/pesquisa-multipla.png")));
}

