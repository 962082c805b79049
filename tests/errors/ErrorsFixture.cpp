/*
 * Builds the shared environment for the error-handling tests: a demo SQLite database created once
 * per process, and a "Data_Base" connection opened for each test with a pinned server clock,
 * emptied inconsistency tables, scripted answers to message dialogs and a watchdog timer. Two
 * file-wide lists hang off SQLite hooks on the raw connection: a trace callback appends each
 * expanded statement to statementLog, which takeStatements drains, and an authorizer checks each
 * access against the refusals added by refuse. TearDown removes both hooks while the handle still
 * exists, because raw() reaches the connection through it. The other helpers each build a TQuery
 * on "Data_Base" to run a statement, count rows, insert inconsistency rows or call the translation
 * function.
 */
#include "ErrorsFixture.h"

#include "core/FormatSettings.h"
#include "engine/Session.h"
#include "engine/TQuery.h"
#include "engine/backends/sqlite/SqliteConnection.h"
#include "hostdb/DemoData.h"
#include "hostdb/StoredCode.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

#include <QMetaObject>
#include <QProcess>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace errorstest {
namespace {

    QStringList statementLog;

    // sqlite3_expanded_sql gives the statement text with bound values substituted, or null, which
    // is logged as an empty string; the caller owns that buffer and frees it with sqlite3_free.
    // SQLite ignores the callback's return value for statement traces.
    int traceStatement(unsigned, void*, void* statement, void*)
    {
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        statementLog << QString::fromUtf8(sql ? sql : "");
        sqlite3_free(sql);
        return 0;
    }

    // One denied access: action is an SQLite authorizer code, and table and column are compared
    // without regard to case.
    struct Refusal {
        int action = -1;
        QByteArray table;
        QByteArray column; // empty: every column
    };
    QList<Refusal> refusals;

    // Matches when the action is equal, a table name is given and equals the refusal's table, and
    // the refusal either has no column or names the given one; {SQLITE_READ, "EMPRESA",
    // "RAZAO_SOCIAL"} denies reading that column but allows every other column of EMPRESA.
    bool refused(const Refusal& refusal, int action, const char* table, const char* column)
    {
        return action == refusal.action && table && qstricmp(table, refusal.table.constData()) == 0
            && (refusal.column.isEmpty() || (column && qstricmp(column, refusal.column.constData()) == 0));
    }

    // SQLite calls this for each access while it prepares a statement; returning SQLITE_DENY makes
    // the preparation fail with an authorization error.
    int authorize(void*, int action, const char* arg1, const char* arg2, const char*, const char*)
    {
        for (const Refusal& refusal : refusals) {
            if (refused(refusal, action, arg1, arg2))
                return SQLITE_DENY;
        }
        return SQLITE_OK;
    }

} // namespace

QString ErrorsFixture::demoDirectory()
{
    // Function-local statics: the folder and the database in it are made on the first call only
    // and live until the program exits, so every test shares one generated database.
    static QTemporaryDir directory;
    static const QString path = [] {
        const QString db = directory.filePath(QStringLiteral("db"));
        hostdb::DemoOptions options;
        options.priceItems = 1;
        hostdb::createDemoDatabase(db, options);
        return db;
    }();
    return path;
}

void ErrorsFixture::SetUp()
{
    // Puts the global format settings back to their defaults so a test that changes them can't
    // affect the next one.
    core::formatSettings() = core::FormatSettings {};
    hostdb::registerStoredCode();
    db::Session& session = db::Session::defaultSession();
    handle_ = db::DbHandle::open(session,
        { QStringLiteral("SERVER NAME=") + demoDirectory(),
            QStringLiteral("USER NAME=") + QString::fromLatin1(hostdb::demo::adminUser) });
    database_ = std::make_unique<db::TDatabase>(session);
    database_->setDatabaseName(QStringLiteral("Data_Base"));
    database_->setHandle(handle_.get());

    db::sqlite::OracleSession* oracle = handle_->oracleSession();
    // With the clock fixed, the server date is 28/06/2024 10:15 in every test, which the period
    // texts depend on.
    oracle->clockFixed = true;
    oracle->fixedClock = QDateTime(QDate(2024, 6, 28), QTime(10, 15, 0));

    // The tables are emptied at the start because the database file is shared by all tests and
    // keeps rows from earlier ones.
    exec(QStringLiteral("delete from korva_fis.inconsistencia_pendente"));
    exec(QStringLiteral("delete from korva_fis.inconsistencia_contabilizacao"));

    statementLog.clear();
    // Installed after the setup statements, so those never appear in takeStatements.
    sqlite3_trace_v2(raw(), SQLITE_TRACE_STMT, traceStatement, nullptr);

    // Every message dialog is answered with OK at once and its text kept, so none of them waits
    // for input.
    ui::Dialogs::setResponder([this](const ui::DialogRequest& request) {
        shownDialogs << request.text;
        return int(ui::mrOk);
    });
    ui::Application::instance().OnException = nullptr;

    deadline_ = std::make_unique<QTimer>();
    deadline_->setSingleShot(true);
    // Single shot after 30 seconds: it marks the test failed and cancels each visible ui::Window,
    // so a modal run that is still waiting ends and the test can return.
    QObject::connect(deadline_.get(), &QTimer::timeout, [] {
        ADD_FAILURE() << "A window was still waiting for the user; closed by the test";
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<ui::Window*>(widget); window && window->isVisible())
                window->setModalResult(ui::mrCancel);
        }
    });
    deadline_->start(30000);
}

void ErrorsFixture::TearDown()
{
    // Released first so it cannot fire while the test is being torn down.
    deadline_.reset();
    ui::Application::instance().OnException = nullptr;
    ui::Dialogs::setResponder({});
    QCoreApplication::processEvents(); // windows released for later go now
    if (handle_) {
        sqlite3_trace_v2(raw(), 0, nullptr, nullptr);
        sqlite3_set_authorizer(raw(), nullptr, nullptr);
    }
    // The refusals list is file-wide, so it must be cleared for the next test to start with none.
    refusals.clear();
    database_.reset();
    handle_.reset();
}

void ErrorsFixture::exec(const QString& sql) const
{
    db::TQuery query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setText(sql);
    query.ExecSQL();
}

int ErrorsFixture::count(const QString& table) const
{
    db::TQuery query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setText(QStringLiteral("select count(*) n from ") + table);
    query.Open();
    return int(query.Fields(0).AsInteger());
}

namespace {

    void insertRow(const QString& table, int sequencial, const PendingRow& row)
    {
        db::TQuery query;
        query.setDatabaseName(QStringLiteral("Data_Base"));
        // A positive sequence selects the pending table's column order, which starts with the
        // sequence; zero selects the recorded table's order, where usuario comes last.
        const bool pending = sequencial > 0;
        query.setText(pending ? QStringLiteral("insert into ") + table
                    + QStringLiteral(
                        " values (:seq, :usuario, :empresa, to_date(:data, 'YYYY-MM-DD'), :chave, "
                        ":especie, :documento, :erro)")
                              : QStringLiteral("insert into ") + table
                    + QStringLiteral(" values (:empresa, to_date(:data, 'YYYY-MM-DD'), :chave, :especie, "
                                     ":documento, :erro, :usuario)"));
        if (pending)
            query.ParamByName(QStringLiteral("seq")).setAsInteger(sequencial);
        query.ParamByName(QStringLiteral("usuario")).setAsString(row.usuario);
        query.ParamByName(QStringLiteral("empresa")).setAsInteger(row.empresa);
        query.ParamByName(QStringLiteral("data")).setAsString(row.data);
        query.ParamByName(QStringLiteral("chave")).setAsInteger(row.chave);
        query.ParamByName(QStringLiteral("especie")).setAsString(row.especie);
        query.ParamByName(QStringLiteral("documento")).setAsString(row.documento);
        query.ParamByName(QStringLiteral("erro")).setAsString(row.erro);
        query.ExecSQL();
    }

} // namespace

void ErrorsFixture::addPending(const QList<PendingRow>& rows) const
{
    // New numbers continue from the current row count: with 2 rows present, three added rows get
    // 3, 4 and 5.
    int sequencial = count(QStringLiteral("korva_fis.inconsistencia_pendente"));
    for (const PendingRow& row : rows)
        insertRow(QStringLiteral("korva_fis.inconsistencia_pendente"), ++sequencial, row);
}

void ErrorsFixture::addRecorded(const PendingRow& row) const
{
    insertRow(QStringLiteral("korva_fis.inconsistencia_contabilizacao"), 0, row);
}

void ErrorsFixture::setCurrentCompany(int company) const
{
    exec(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(%1); END;").arg(company));
}

QString ErrorsFixture::mensagemErro(const QString& raw) const
{
    db::TQuery query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setText(QStringLiteral("select korva.pkg_erro.mensagem_erro(:texto) m from dual"));
    query.ParamByName(QStringLiteral("texto")).setAsString(raw);
    query.Open();
    return query.Fields(0).AsString();
}

// The handle itself stays in handle_, so raw() and TearDown still reach the connection afterwards.
void ErrorsFixture::loseConnection() const { database_->setHandle(nullptr); }

sqlite3* ErrorsFixture::raw() const
{
    // A dynamic_cast to a reference throws std::bad_cast if the connection is not the SQLite one.
    return dynamic_cast<db::sqlite::SqliteConnection&>(handle_->connection()).raw();
}

void ErrorsFixture::refuse(int action, const QString& table, const QString& column)
{
    // Names are kept as UTF-8 bytes to compare with the C strings SQLite passes; installing the
    // authorizer again on each call is harmless, and it applies to statements prepared from then
    // on.
    refusals.append({ action, table.toUtf8(), column.toUtf8() });
    sqlite3_set_authorizer(raw(), authorize, nullptr);
}

QStringList ErrorsFixture::takeStatements() { return std::exchange(statementLog, {}); }

void postStep(std::function<void()> step)
{
    // Queued, so the step runs from the event loop after the caller returns, and also inside a
    // nested modal loop.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(step), Qt::QueuedConnection);
}

QString pdfText(const QString& path)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), { path, QStringLiteral("-") });
    // Waits at most 30 seconds; if pdftotext is missing or fails, the output and so the text are
    // empty.
    tool.waitForFinished(30000);
    // simplified() trims both ends and turns each run of whitespace, line breaks included, into
    // one space, so a phrase that wraps in the PDF still matches.
    return QString::fromUtf8(tool.readAllStandardOutput()).simplified();
}

} // namespace errorstest
