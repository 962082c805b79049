#pragma once
// An in-memory SQLite connection set up as the engine sets up its connections (Oracle
// functions registered, host schemas attached), running Oracle statements through the
// translator and returning rows as text ("NULL" for NULL) to compare with.

#include "engine/EDatabaseError.h"
#include "engine/backends/sqlite/StoredCodeCatalog.h"
#include "engine/backends/sqlite/dialect/OracleDialect.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>

namespace dialect_test {

using Rows = std::vector<QStringList>;
using Binds = std::map<QString, QVariant>;

class DialectFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs raw SQLite SQL (fixture data); fails the test on error.
    void exec(const QString& sqliteSql);
    // Translates and runs an Oracle statement (ALTER SESSION sets `session`); throws
    // db::EDatabaseError like the engine.
    Rows query(const QString& oracleSql, const Binds& binds = {});
    QStringList columnNames(const QString& oracleSql);
    // The single value of a one-row, one-column query.
    QString value(const QString& oracleSql, const Binds& binds = {});
    // The message of the error the statement raises, or "no error".
    QString errorOf(const QString& oracleSql);

    sqlite3* db = nullptr;
    db::sqlite::OracleSession session;
    db::sqlite::StoredCodeCatalog catalog;

private:
    // Prepares translated.statements[index] with `binds`; a syntax error is reported as the
    // engine reports it, with Oracle's number and the Oracle text.
    sqlite3_stmt* prepare(const db::sqlite::TranslatedStatement& translated, size_t index, const Binds& binds);
};

} // namespace dialect_test
