// Generates the pictures of the docs: the filter window and a preview page, rendered headless with
// QWidget::grab into <build>/screenshots. It checks only that something was painted; the layout of
// the window and of the report is tested elsewhere. Run on its own as the reports_screenshots test.
#include "WindowFixture.h"

#include "preview/TF_Preview.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Edit.h"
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
