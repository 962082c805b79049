#include "engine/detail/RowCounter.h"

#include "engine/LockWait.h"
#include "engine/backends/Backend.h"

#include <QScopeGuard>

namespace db::detail {

RowCounter::RowCounter(backend::Connection& connection, std::recursive_mutex& connectionLock,
    const QString& statement, const TParams& params, std::function<void(int rows)> done)
    : connection_(connection)
    , connectionLock_(connectionLock)
    , statement_(countStatement(statement))
    , params_(params)
    , done_(std::move(done))
{
    thread_ = std::thread([this] { count(); });
}

RowCounter::~RowCounter()
{
    cancelled_ = true;
    {
        std::lock_guard running(runningMutex_);
        if (running_)
            running_->cancel();
    }
    thread_.join();
}

QString RowCounter::countStatement(const QString& statement)
{
    // The statement on lines of its own, so that a comment at its end stays inside.
    return QStringLiteral("SELECT COUNT(*) FROM (\n") + statement + QStringLiteral("\n)");
}

void RowCounter::count()
{
    int rows = -1;
    try {
        rows = countedRows();
    } catch (...) {
        rows = -1; // the list is shown without its count, as before the count existed
    }
    if (!cancelled_)
        done_(rows);
}

int RowCounter::countedRows()
{
    const LockWait noWait(0);
    std::lock_guard connection(connectionLock_);
    if (cancelled_)
        return -1;
    std::unique_ptr<backend::Statement> statement = connection_.prepare(statement_);
    {
        std::lock_guard running(runningMutex_);
        running_ = statement.get();
    }
    const auto release = qScopeGuard([&] {
        std::lock_guard running(runningMutex_);
        running_ = nullptr;
    });
    if (cancelled_) // a cancel that came before the statement was there to take it
        return -1;
    statement->execute(params_);
    std::vector<QVariant> row;
    const bool counted = statement->fetch(row) && !row.empty();
    statement->reset();
    return counted ? row.front().toInt() : -1;
}

} // namespace db::detail
