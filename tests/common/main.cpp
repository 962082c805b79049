// GoogleTest entry point that runs every test inside a Qt application object.
// Widget suites get a headless QApplication; the others a QCoreApplication.
#include <gtest/gtest.h>

#ifdef TP_TEST_GUI
#include <QApplication>
using AppType = QApplication;
#else
#include <QCoreApplication>
using AppType = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    AppType app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
