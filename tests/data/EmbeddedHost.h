#pragma once
// A small embedded host database for tests of the data module and the module: the seven
// schema files with the host's tables (empty but for reference rows) in a temporary
// directory, the stored code registered, and a connection opened in the default session as a
// host opens it. Rows are written straight through SQLite, bypassing the engine.

#include "engine/DbHandle.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

class EmbeddedHost {
public:
    EmbeddedHost();
    ~EmbeddedHost();

    QString directory() const { return dir_.path(); }
    QStringList params(const QString& user = QStringLiteral("KORVA")) const;
    // The host's connection, opened in the default session.
    db::DbHandle* handle() const { return handle_.get(); }

    // Runs statements on one schema file ("korva", "korva_fis", ...); fails the test on error.
    void exec(const QString& schema, const QString& sql) const;

    // A row of korva.korva_session; a null cValue stores NULL.
    void addSessionRow(const QString& name, const QVariant& cValue, double nValue) const;
    // Names left in korva.korva_session, in n_value order.
    QStringList sessionNames() const;

    // A company of KORVA_FIS.EMPRESA with the given logo bytes (empty: NULL).
    void addCompany(int code, const QString& razaoSocial, const QByteArray& logo = {}) const;

private:
    QTemporaryDir dir_;
    std::unique_ptr<db::DbHandle> handle_;
};
