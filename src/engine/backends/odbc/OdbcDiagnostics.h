#pragma once
// Turning the diagnostic records of an ODBC handle into EDatabaseError: the driver's message
// (without the "[vendor][component]" tags in front of it, so an Oracle message starts with its
// "ORA-nnnnn:" code), its native error code and the SQLSTATE of the first record.

#include "engine/EDatabaseError.h"

#include <QString>
#include <sql.h>

namespace db::odbc {

struct Diagnostic {
    QString state; // SQLSTATE, "" when the handle has no record
    int nativeError = 0;
    QString message; // the records' texts, one per line
};

Diagnostic diagnosticOf(SQLSMALLINT handleType, SQLHANDLE handle);

// The message with its leading bracketed tags removed; from an "ORA-nnnnn" code on when it
// carries one.
QString driverText(const QString& message);

// EDatabaseError(driver text of the records, native error, SQLSTATE), `context` and ": " put
// in front when given. A failure without records says so with `rc`.
[[noreturn]] void throwDiagnostic(
    SQLSMALLINT handleType, SQLHANDLE handle, SQLRETURN rc, const QString& context = QString());

inline bool succeeded(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

// Throws as above unless `rc` succeeded.
void check(SQLSMALLINT handleType, SQLHANDLE handle, SQLRETURN rc, const QString& context = QString());

} // namespace db::odbc
