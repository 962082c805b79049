#pragma once
// A fresh SQLite file per test, reached through the registered ODBC driver by a TDatabase
// named "OdbcTest" in a session of the test's own.

#include "OdbcTestDriver.h"

#include "engine/Session.h"
#include "engine/TDatabase.h"
#include "engine/TQuery.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class OdbcFixture : public ::testing::Test {
protected:
    OdbcFixture()
    {
        OdbcTestDriver::instance();
        database.setDatabaseName(QStringLiteral("OdbcTest"));
        database.setParams({ QStringLiteral("ODBC DSN=") + OdbcTestDriver::connectionString(file()),
            QStringLiteral("USER NAME=tester"), QStringLiteral("PASSWORD=pw-never-shown") });
    }

    QString file() const { return QDir(dir.path()).filePath(QStringLiteral("data.db")); }
    void exec(const QString& sql) const { OdbcTestDriver::exec(file(), sql); }

    // A query on the test's database with the given text.
    std::unique_ptr<db::TQuery> query(const QString& sql)
    {
        auto q = std::make_unique<db::TQuery>(session);
        q->setDatabaseName(QStringLiteral("OdbcTest"));
        q->setText(sql);
        return q;
    }

    QTemporaryDir dir;
    db::Session session { QStringLiteral("OdbcTest") };
    db::TDatabase database { session };
};
