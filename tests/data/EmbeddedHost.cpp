#include "EmbeddedHost.h"

#include "engine/Session.h"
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
    static QTemporaryDir dir;
    static const bool built = [] {
        for (const hostdb::SchemaDefinition& schema : hostdb::hostSchemas()) {
            hostdb::SqliteConnection connection(
                schemaPath(dir.path(), schema.name), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            hostdb::createSchemaObjects(connection.handle(), schema);
        }
        return true;
    }();
    Q_UNUSED(built);
    return dir.path();
}

} // namespace

EmbeddedHost::EmbeddedHost()
{
    hostdb::registerStoredCode();
    for (const hostdb::SchemaDefinition& schema : hostdb::hostSchemas()) {
        const QString file = hostdb::schemaFileName(schema.name);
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
    try {
        hostdb::SqliteConnection connection(schemaPath(directory(), schema), SQLITE_OPEN_READWRITE);
        connection.execute(sql);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "setup statement failed: " << e.what() << "\n" << sql.toStdString();
    }
}

void EmbeddedHost::addSessionRow(const QString& name, const QVariant& cValue, double nValue) const
{
    hostdb::SqliteConnection connection(
        schemaPath(directory(), QStringLiteral("korva")), SQLITE_OPEN_READWRITE);
    hostdb::SqliteStatement insert(connection.handle(),
        QStringLiteral("INSERT INTO KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (?, ?, ?)"));
    insert.bind(1, name);
    if (cValue.isNull())
        insert.bindNull(2);
    else
        insert.bind(2, cValue.toString());
    insert.bind(3, nValue).run();
}

QStringList EmbeddedHost::sessionNames() const
{
    hostdb::SqliteConnection connection(
        schemaPath(directory(), QStringLiteral("korva")), SQLITE_OPEN_READONLY);
    hostdb::SqliteStatement select(
        connection.handle(), QStringLiteral("SELECT NAME FROM KORVA_SESSION ORDER BY N_VALUE"));
    QStringList names;
    while (select.step())
        names.append(select.textValue(0));
    return names;
}

void EmbeddedHost::addCompany(int code, const QString& razaoSocial, const QByteArray& logo) const
{
    hostdb::SqliteConnection connection(
        schemaPath(directory(), QStringLiteral("korva_fis")), SQLITE_OPEN_READWRITE);
    hostdb::SqliteStatement insert(connection.handle(),
        QStringLiteral("INSERT INTO EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO) VALUES (?, ?, ?)"));
    insert.bind(1, code).bind(2, razaoSocial);
    if (logo.isEmpty())
        insert.bindNull(3);
    else
        insert.bindBlob(3, logo);
    insert.run();
}
