#pragma once
// A connection of the database engine to a demo database, as the module sees it: a session of
// its own, a handle opened with the given session user and a TDatabase "Data_Base" holding
// it. query() builds a TQuery on it from statement lines.

#include "engine/DbHandle.h"
#include "engine/Session.h"
#include "engine/TDatabase.h"
#include "engine/TQuery.h"

#include <QStringList>
#include <memory>

namespace hostdb::test {

class EngineConnection {
public:
    // `moreParams`: further NAME=VALUE lines ("JOURNAL MODE=DELETE").
    EngineConnection(const QString& directory, const QString& user, const QStringList& moreParams = {});
    ~EngineConnection();

    std::unique_ptr<db::TQuery> query(const QStringList& lines) const;
    // Pins SYSDATE ("yyyy-MM-dd HH:mm:ss", local time).
    void setClock(const QString& dateTime) const;
    db::DbHandle& handle() const { return *handle_; }

private:
    db::Session session_;
    std::unique_ptr<db::DbHandle> handle_;
    db::TDatabase database_;
};

} // namespace hostdb::test
