/*
 * Gives each test a private copy of the SQLite schema files, copied from a template set that is
 * built once per test program, and opens a DbHandle in the default session from params(). exec and
 * addCompany write setup data straight into a schema file through their own SQLite connections.
 * addSessionRow and sessionNames must go through the host's handle, because the session rows are
 * visible only to that connection. SessionRowsQuery borrows the handle for one statement and
 * detaches it afterwards.
 */
#include "EmbeddedHost.h"

#include "engine/DbHandle.h"
#include "engine/Session.h"
#include "engine/TDatabase.h"
#include "engine/TQuery.h"
#include "hostdb/Schema.h"
#include "hostdb/SqliteHandle.h"
#include "hostdb/StoredCode.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

QString schemaPath(const QString& directory, const QString& schema)
{
    return QDir(directory).filePath(hostdb::schemaFileName(schema));
}

// The schema files, built once per test program; each host starts from a copy.
QString templateDirectory()
{
    // The static folder lives until the program exits, and the lambda runs only on the first call.
    static QTemporaryDir dir;
    static const bool built = [] {
        for (const hostdb::SchemaDefinition& schema : hostdb::hostSchemas()) {
            // CREATE makes the file; the connection closes at the end of each loop pass, before
            // any host copies the file.
            hostdb::SqliteConnection connection(
                schemaPath(dir.path(), schema.name), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            hostdb::createSchemaObjects(connection.handle(), schema);
        }
        return true;
    }();
    Q_UNUSED(built);
    return dir.path();
}

// A query on the host's connection under a database name of its own.
struct SessionRowsQuery {
    // A separate TDatabase with a name of its own lets the query reach the host's handle without
    // using Database1.
    SessionRowsQuery(db::DbHandle& handle, const QString& sql)
        : database(handle.session())
        , query(handle.session())
    {
        database.setDatabaseName(QStringLiteral("EmbeddedHostSessionRows"));
        database.setHandle(&handle);
        query.setDatabaseName(database.DatabaseName());
        query.setText(sql);
    }
    ~SessionRowsQuery()
    {
        // The query is closed first, while its database still holds the handle; the handle is then
        // detached before the TDatabase is destroyed.
        query.Close();
        database.setHandle(nullptr);
    }
    db::TDatabase database;
    db::TQuery query;
};

} // namespace

EmbeddedHost::EmbeddedHost()
{
    hostdb::registerStoredCode();
    for (const hostdb::SchemaDefinition& schema : hostdb::hostSchemas()) {
        const QString file = hostdb::schemaFileName(schema.name);
        // QFile::copy fails if the target file already exists, and that failure is recorded here
        // rather than thrown.
        EXPECT_TRUE(QFile::copy(QDir(templateDirectory()).filePath(file), QDir(directory()).filePath(file)));
    }
    handle_ = db::DbHandle::open(db::Session::defaultSession(), params());
}

EmbeddedHost::~EmbeddedHost() = default;

QStringList EmbeddedHost::params(const QString& user) const
{
    return { QStringLiteral("SERVER NAME=") + directory(), QStringLiteral("USER NAME=") + user };
}

void EmbeddedHost::exec(const QString& schema, const QString& sql) const
{
    // A failing setup statement becomes a non-fatal test failure that reports the SQL text, so the
    // test goes on running.
    try {
        hostdb::SqliteConnection connection(schemaPath(directory(), schema), SQLITE_OPEN_READWRITE);
        connection.execute(sql);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "setup statement failed: " << e.what() << "\n" << sql.toStdString();
    }
}

// The hand-over rows are private to the connection that writes them: the host's own.
void EmbeddedHost::addSessionRow(const QString& name, const QVariant& cValue, double nValue) const
{
    SessionRowsQuery insert(*handle_,
        QStringLiteral("insert into korva.korva_session (name, c_value, n_value) values (:n, :c, :v)"));
    insert.query.ParamByName(QStringLiteral("n")).setAsString(name);
    // A null cValue is bound as a null QString instead of being converted with toString.
    insert.query.ParamByName(QStringLiteral("c")).setAsString(cValue.isNull() ? QString() : cValue.toString());
    insert.query.ParamByName(QStringLiteral("v")).setAsFloat(nValue);
    insert.query.ExecSQL();
}

QStringList EmbeddedHost::sessionNames() const
{
    SessionRowsQuery select(*handle_, QStringLiteral("select name from korva.korva_session order by n_value"));
    QStringList names;
    // Names come back sorted by the nValue passed to addSessionRow.
    for (select.query.Open(); !select.query.Eof(); select.query.Next())
        names.append(select.query.Fields(0).AsString());
    return names;
}

void EmbeddedHost::addCompany(int code, const QString& razaoSocial, const QByteArray& logo) const
{
    hostdb::SqliteConnection connection(
        schemaPath(directory(), QStringLiteral("korva_fis")), SQLITE_OPEN_READWRITE);
    hostdb::SqliteStatement insert(connection.handle(),
        QStringLiteral("INSERT INTO EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO) VALUES (?, ?, ?)"));
    insert.bind(1, code).bind(2, razaoSocial);
    // An empty logo is stored as SQL NULL, not as a zero-length blob.
    if (logo.isEmpty())
        insert.bindNull(3);
    else
        insert.bindBlob(3, logo);
    insert.run();
}
