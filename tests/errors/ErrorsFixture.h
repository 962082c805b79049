#pragma once
// The embedded database as the module sees it while it handles errors: a demo database
// generated once per test program, "Data_Base" in the default session holding a connection to
// it as the session user KORVA, the server clock pinned, the inconsistency tables emptied,
// message dialogs answered by a script, and a log of the statements SQLite runs.
//
// ModalWatch runs an action on each showing of a window of one class, from a timer, so a test
// can look at a modal window and close it while the code under test waits in its modal run.
// An action that opens another modal window must post that step (postStep), so the watch
// keeps running while it waits.

#include "engine/DbHandle.h"
#include "engine/TDatabase.h"
#include "ui/Window.h"

#include <QApplication>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

struct sqlite3;

namespace errorstest {

struct PendingRow {
    QString usuario;
    int empresa;
    QString data; // "yyyy-MM-dd"
    int chave;
    QString especie;
    QString documento;
    QString erro;
};

class ErrorsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a statement on "Data_Base" in the module's session.
    void exec(const QString& sql) const;
    int count(const QString& table) const;
    void addPending(const QList<PendingRow>& rows) const;
    // A row written straight into the recorded table, as another session would leave it.
    void addRecorded(const PendingRow& row) const;
    void setCurrentCompany(int company) const;
    QString mensagemErro(const QString& raw) const;

    // "Data_Base" lets go of its connection, as when the server is gone: the next query fails.
    void loseConnection() const;
    sqlite3* raw() const;
    // Makes SQLite refuse `action` (SQLITE_READ, SQLITE_DELETE, ...) on a table of this
    // connection (and on one column of it for SQLITE_READ), as a server refusing access would.
    // Refusals add up until the test ends.
    void refuse(int action, const QString& table, const QString& column = {});
    // Statements SQLite ran since the last call, stored code included (expanded text).
    QStringList takeStatements();

    // Texts of the message dialogs shown by the application object itself.
    QStringList shownDialogs;

    static QString demoDirectory();

private:
    std::unique_ptr<QTimer> deadline_; // closes windows left waiting, so a test fails instead of hanging
    std::unique_ptr<db::DbHandle> handle_;
    std::unique_ptr<db::TDatabase> database_;
};

// Runs `action` once on each showing of a visible top-level window of class T.
template <class T> class ModalWatch {
public:
    explicit ModalWatch(std::function<void(T&)> action)
        : action_(std::move(action))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }

    int shown() const { return shown_; }

private:
    void poll()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            T* window = qobject_cast<T*>(widget);
            if (!window)
                continue;
            if (!window->isVisible()) {
                seen_.remove(window);
                continue;
            }
            if (seen_.contains(window))
                continue;
            seen_.insert(window);
            ++shown_;
            action_(*window);
        }
    }

    std::function<void(T&)> action_;
    QTimer timer_;
    QSet<QWidget*> seen_;
    int shown_ = 0;
};

// Runs `step` from the event loop once the current handler has returned.
void postStep(std::function<void()> step);

// Text of a PDF file (pdftotext), whitespace runs made single blanks.
QString pdfText(const QString& path);

} // namespace errorstest
