#include "engine/backends/Backend.h"

#include "engine/backends/sqlite/SqliteConnection.h"

namespace db::backend {

std::unique_ptr<Connection> openConnection(const QStringList& params)
{
    // The embedded database is the only backend so far.
    return std::make_unique<sqlite::SqliteConnection>(params);
}

} // namespace db::backend
