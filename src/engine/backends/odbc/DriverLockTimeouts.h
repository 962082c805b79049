#pragma once
// ODBC drivers known to offer a time-out of their own for a wait on another session's lock, as a
// connection-string attribute: such a driver waits on its own, deaf to the query time-out and to
// SQLCancel while it waits, so the statement limit reaches that wait only through the attribute.
// A driver is known by the file of its library as the driver manager has it registered (a path
// or a file name): the attribute has to be in the connection string before the driver is loaded,
// so what the driver reports once connected comes too late.

#include <QString>
#include <optional>

namespace db::odbc {

struct LockTimeoutAttribute {
    QString name; // the connection-string attribute
    int unitsPerSecond; // the attribute's value for a wait of one second
};

// The lock time-out attribute of the driver whose library is `driverFile`
// ("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so", "libsqlite3odbc-0.9998.so"); nullopt for
// a driver this table does not know, or an empty name.
std::optional<LockTimeoutAttribute> lockTimeoutAttribute(const QString& driverFile);

} // namespace db::odbc
