#pragma once
// The demo database's creation in a folder named by bytes: built in a hidden ".<name>.XXXXXX"
// beside it and renamed into place when complete, under a DemoLock. The hidden folder goes when
// the build fails or SIGINT, SIGTERM or SIGHUP end it; one a killed run left is removed by the
// next build of that folder (the lock says its run is gone).

#include "hostdb/DemoData.h"

#include <QByteArray>
#include <QTextStream>
#include <optional>

// Fills `folder` (absolute; missing or an empty folder, in an existing parent) with demo data
// of `items` price items (0: the generator's default). `shown` names it in messages. Nothing
// when another run made the database while this one waited. Throws std::runtime_error, or
// db::EDatabaseError when the demo data cannot be written.
std::optional<hostdb::DemoSummary> buildDemoFolder(
    const QByteArray& folder, const QString& shown, int items, QTextStream& messages);
