#pragma once
// "Data_Base" in the default session over a demo database directory, as the module sees its
// host's session (user KORVA), for benchmarks that run the report's statements. Header-only:
// the benchmark links the engine and host database layers itself.

#include "engine/DbHandle.h"
#include "engine/Session.h"
#include "engine/TDatabase.h"
#include "hostdb/StoredCode.h"

#include <QString>
#include <memory>

namespace bench {

class DemoConnection {
public:
    explicit DemoConnection(const QString& directory)
    {
        hostdb::registerStoredCode();
        handle_ = db::DbHandle::open(db::Session::defaultSession(),
            { QStringLiteral("SERVER NAME=") + directory, QStringLiteral("USER NAME=KORVA") });
        database_.setDatabaseName(QStringLiteral("Data_Base"));
        database_.setHandle(handle_.get());
    }
    ~DemoConnection() { database_.setHandle(nullptr); }
    DemoConnection(const DemoConnection&) = delete;
    DemoConnection& operator=(const DemoConnection&) = delete;

private:
    std::unique_ptr<db::DbHandle> handle_;
    db::TDatabase database_;
};

} // namespace bench
