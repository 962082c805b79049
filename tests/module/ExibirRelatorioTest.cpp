/*
 * Covers clocksAgree and ExibirRelatorio. clocksAgree accepts a local time within 0.125 day, that
 * is three hours, of the server time, both ends included. ExibirRelatorio compares the clocks only
 * for modal windows: when they agree it shows the window modally and releases it afterwards, and
 * otherwise it shows a warning and releases the window unshown. Modeless windows are shown with no
 * clock check and stay until the application releases them. A failure to read the server clock
 * reaches the caller as EDatabaseError, and the window is still released.
 */
#include "pricetable/ExibirRelatorio.h"
#include "DataModuleFixture.h"
#include "data/SharedRoutines.h"
#include "engine/EDatabaseError.h"
#include "engine/backends/sqlite/dialect/OracleDialect.h"
#include "ui/Application.h"
#include "ui/DialogScript.h"
#include "ui/Window.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace {

TEST(ClocksAgree, ToleranceIsThreeHoursInclusive)
{
    // Times are in days: 0.125 is three hours, and 1e-6 day is about 0.09 s, the "tenth of a
    // second" below.
    const double server = 45471.5; // 2024-06-28 12:00
    struct {
        double local;
        bool agree;
        const char* why;
    } cases[] = {
        { server, true, "same time" },
        { server - 0.125, true, "exactly 3 h behind" },
        { server + 0.125, true, "exactly 3 h ahead" },
        { server - 0.125 - 1e-6, false, "a tenth of a second more behind" },
        { server + 0.125 + 1e-6, false, "a tenth of a second more ahead" },
        { server + 3, false, "days apart" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(reports::clocksAgree(server, c.local), c.agree) << c.why;
}

// A plain window that records how it was shown (also into the given counters, which outlive
// it) and closes itself once shown modally.
class ProbeWindow : public ui::Window {
public:
    // The counters belong to the test and outlive the window, so they can be read after it is
    // released.
    explicit ProbeWindow(int* showsOut = nullptr, bool* modalOut = nullptr)
    {
        OnShow = [this, showsOut, modalOut](QObject*) {
            ++shows;
            shownModal = isModal();
            if (showsOut)
                ++*showsOut;
            if (modalOut)
                *modalOut = shownModal;
            // The zero-delay timer fires once the modal loop is running and ends it with mrOk. The
            // window is its context, so the timer is dropped if the window goes first.
            if (isModal())
                QTimer::singleShot(0, this, [this] { setModalResult(ui::mrOk); });
        };
    }
    int shows = 0;
    bool shownModal = false;
};

class ExibirRelatorioTest : public DataModuleTest {
protected:
    // Fixes the session clock so that DataHoraServidor returns a known time. Every local clock in
    // these tests is then that time plus an offset in days.
    void SetUp() override
    {
        DataModuleTest::SetUp();
        db::sqlite::OracleSession* session = host.handle()->oracleSession();
        session->clockFixed = true;
        session->fixedClock = QDateTime(QDate(2024, 6, 28), QTime(9, 15));
        server = data::DataHoraServidor();
    }

    // Shows a new probe window; returns what became of it (null once released).
    QPointer<ProbeWindow> show(bool modal, double localOffsetDays)
    {
        auto window = ui::Window::create<ProbeWindow>();
        QPointer<ProbeWindow> probe = window.get();
        const double local = server + localOffsetDays;
        // The local clock is injected, so the test chooses how far it is from the server.
        reports::ExibirRelatorio(std::move(window), modal, [local] { return local; });
        return probe;
    }

    double server = 0;
    ui::DialogScript dialogs;
};

TEST_F(ExibirRelatorioTest, ModalWindowOpensAtExactlyTheToleranceAndIsReleased)
{
    // Both edges of the tolerance and no offset at all: each must show the window once, modally.
    for (const double offset : { -0.125, 0.125, 0.0 }) {
        int shows = 0;
        bool modal = false;
        auto window = ui::Window::create<ProbeWindow>(&shows, &modal);
        const QPointer<ProbeWindow> probe = window.get();
        const double local = server + offset;
        reports::ExibirRelatorio(std::move(window), true, [local] { return local; });
        EXPECT_EQ(shows, 1) << offset;
        EXPECT_TRUE(modal) << offset;
        EXPECT_TRUE(probe.isNull()) << "released after the modal run, " << offset;
    }
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

TEST_F(ExibirRelatorioTest, ClocksFurtherApartWarnAndReleaseTheUnshownWindow)
{
    // 0.1251 day is about nine seconds past the tolerance, enough to trigger the single warning
    // with only an OK button.
    for (const double offset : { -0.1251, 0.1251 }) {
        dialogs.clear();
        const QPointer<ProbeWindow> window = show(true, offset);
        EXPECT_TRUE(window.isNull()) << "released after the warning";
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_EQ(dialogs.requests()[0].type, ui::DialogType::Warning);
        EXPECT_EQ(dialogs.requests()[0].text,
            QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        EXPECT_EQ(dialogs.requests()[0].buttons, QList<ui::DialogButton> { ui::DialogButton::OK });
    }
}

TEST_F(ExibirRelatorioTest, ModelessWindowsOpenWithoutClockCheckAndStay)
{
    // Offsets of five days would fail the check, so an open window here shows that the modeless
    // path skips it.
    const QPointer<ProbeWindow> first = show(false, 5.0);
    const QPointer<ProbeWindow> second = show(false, -5.0);
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_NE(first.data(), second.data());
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(first->shownModal);
    EXPECT_TRUE(dialogs.requests().isEmpty()) << "no clock warning on the modeless path";

    ui::Application::instance().release(); // the application object owns them
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
}

TEST_F(ExibirRelatorioTest, ServerClockErrorReachesTheCallerAndReleasesTheWindow)
{
    // With no database handle, reading the server clock throws. This call passes no local clock,
    // so the default one is used.
    dataModule.Database1.setHandle(nullptr); // no server to read the clock from
    auto window = ui::Window::create<ProbeWindow>();
    const QPointer<ProbeWindow> probe = window.get();
    EXPECT_THROW(reports::ExibirRelatorio(std::move(window), false), db::EDatabaseError);
    EXPECT_TRUE(probe.isNull());
}

} // namespace
