// The host path in process, as tabela-preco runs it: the session opened on company 2, the
// hand-over rows written, the built module loaded and synchronised; the window it opens must
// stand on company 2, and the preview must carry company 2's logo (blue; company 1's is green).
#include "HandOverRows.h"
#include "HostSession.h"
#include "ModuleLibrary.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Pixels of `image` within a small distance of `rgb`.
int pixelsNear(const QImage& image, QRgb rgb)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += qAbs(qRed(p) - qRed(rgb)) + qAbs(qGreen(p) - qGreen(rgb)) + qAbs(qBlue(p) - qBlue(rgb)) < 24;
        }
    return count;
}

QWidget* topLevel(const QString& name)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    return nullptr;
}

TEST(HostWindow, OpensOnTheDefaultCompanyAndItsPreviewShowsThatCompanysLogo)
{
    QTemporaryDir dir;
    app::SharedOptions options;
    options.database = dir.filePath(QStringLiteral("demo"));
    options.demo = true;
    options.company = 2;
    QString sink;
    QTextStream messages(&sink);

    ModuleLibrary module(ModuleLibrary::defaultFile());
    {
        const app::HostSession session(options, messages);
        writeHandOverRows(app::HostSession::databaseName(),
            { session.directory(), options.user, options.company, 1 });
        module.DBSync(nullptr, session.hostHandle(), nullptr);
        module.Ex_F_RTabelaPreco(nullptr, 0); // modeless: returns with the window shown

        QWidget* window = topLevel(QStringLiteral("F_RTabelaPreco"));
        ASSERT_NE(window, nullptr);
        QWidget* company = window->findChild<QWidget*>(QStringLiteral("cmbEmpresa"));
        ASSERT_NE(company, nullptr);
        EXPECT_TRUE(company->property("currentText").toString().contains(QStringLiteral("Vale Verde"), Qt::CaseInsensitive))
            << company->property("currentText").toString().toStdString();

        QImage page;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* preview = QApplication::activeModalWidget();
            if (!preview || preview->objectName() != QLatin1String("F_Preview"))
                return;
            watch.stop();
            preview->resize(900, 760);
            // The first page is drawn once generated: wait for the logo's colour, at most 20 s.
            for (int tries = 0; tries < 200 && pixelsNear(page, 0x1565C0) == 0; ++tries) {
                QTest::qWait(100);
                page = preview->grab().toImage();
            }
            preview->findChild<QAbstractButton*>(QStringLiteral("B_Sair"))->click();
        });
        watch.start(50);
        window->findChild<QAbstractButton*>(QStringLiteral("B_Visualiza"))->click();
        ASSERT_FALSE(page.isNull()) << "no preview opened";
        page.save(QDir::temp().filePath(QStringLiteral("tabela-preco-empresa-2.png")));
        EXPECT_GT(pixelsNear(page, 0x1565C0), 100) << "company 2's logo";
        EXPECT_EQ(pixelsNear(page, 0x2E7D32), 0) << "not company 1's";
        window->close();
    }
    module.LibExit();
}

} // namespace
