#pragma once
// A throw-away embedded database directory for engine tests: the seven schema files, created
// empty in WAL journal mode as the demo's are, plus helpers to run setup SQL straight through
// SQLite (bypassing the engine).

#include <QStringList>
#include <QTemporaryDir>

class TestServer {
public:
    // The schema files go in a subdirectory of that name when one is given.
    explicit TestServer(const QString& subdirectory = QString());

    QString directory() const { return path_; }
    QString schemaFile(const QString& schema) const; // e.g. "korva_ven" -> .../korva_ven.db
    // NAME=VALUE lines that open this database as `user`.
    QStringList params(const QString& user = QStringLiteral("tester")) const;
    // Runs setup statements on one schema file directly; fails the test on an error.
    void exec(const QString& schema, const QString& sql) const;

private:
    QTemporaryDir dir_;
    QString path_;
};
