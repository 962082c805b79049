/*
 * Shows the price-table window over a demo host and waits until it is active, with the global
 * lookup form pointer set until teardown. Helpers drive widgets with synthetic key and mouse
 * events, and WhenModal polls for a modal window of a given name and runs steps inside it once.
 */
#include "WindowFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

WindowTest::WindowTest()
    : WindowTest(QString())
{
}

WindowTest::WindowTest(const QString& journalMode)
    : host(600, journalMode)
    , pesquisa(ui::Window::createDeferred<lookup::TF_PesquisaGlobal5>())
{
    lookup::F_PesquisaGlobal5 = pesquisa.get();
    window = ui::Window::create<reports::TF_RTabelaPreco>();
    window->show();
    QApplication::setActiveWindow(window.get());
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
}

WindowTest::~WindowTest()
{
    // The window is destroyed before the global pointer is cleared, so it never outlives that
    // pointer.
    window.reset();
    lookup::F_PesquisaGlobal5 = nullptr;
}

void WindowTest::typeInto(QWidget* edit, const QString& text)
{
    edit->setFocus(Qt::TabFocusReason);
    // Selecting everything first lets the single Delete key empty the whole line edit.
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        line->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    if (!text.isEmpty())
        QTest::keyClicks(edit, text);
}

void WindowTest::typeAndLeave(QWidget* edit, const QString& text)
{
    typeInto(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

void WindowTest::click(QWidget* widget)
{
    // Near the left edge: on a check box or radio button that is the indicator, not empty room.
    QTest::mouseClick(
        widget, Qt::LeftButton, {}, QPoint(std::min(8, widget->width() / 2), widget->height() / 2));
}

QStringList WindowTest::messages() const
{
    QStringList texts;
    for (const ui::DialogRequest& request : dialogs.requests())
        texts << request.text;
    return texts;
}

WhenModal::WhenModal(const QString& objectName, std::function<void(QWidget&)> steps)
    : name_(objectName)
    , steps_(std::move(steps))
{
    timer_.setInterval(5);
    // The timer polls every 5 ms, so it also fires inside the nested event loop a modal window
    // runs while it is open.
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != name_ || !modal->isVisible())
            return;
        // The timer stops before the steps run, so they run only once even if they spin the event
        // loop.
        timer_.stop();
        QApplication::setActiveWindow(modal);
        modal->activateWindow();
        (void)QTest::qWaitForWindowActive(modal);
        ran_ = true;
        steps_(*modal);
    });
    timer_.start();
}
