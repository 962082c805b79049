#pragma once
// The embedded demo database as the price-table window sees its host: generated once per size
// for the test program, opened in the default session as "Data_Base" with a session user, the
// server clock pinned to the demo's reference day and a current company.

#include "engine/DbHandle.h"
#include "engine/TDatabase.h"

#include <QString>
#include <memory>

class DemoHost {
public:
    // `journalMode`: the connection's JOURNAL MODE ("DELETE": the files in rollback-journal
    // mode, where a writer keeps readers out); empty for the default, WAL.
    explicit DemoHost(int priceItems = 600, const QString& journalMode = QString());
    ~DemoHost();
    DemoHost(const DemoHost&) = delete;
    DemoHost& operator=(const DemoHost&) = delete;

    // The demo database of that size, generated on first use.
    static QString directory(int priceItems);

    void setUser(const QString& user);
    void setEmpresa(int codigoEmpresa);

    // First column of the first row of `sql` as text; "" when there is none.
    static QString scalar(const QString& sql);

private:
    std::unique_ptr<db::DbHandle> handle_;
    db::TDatabase database_;
};
