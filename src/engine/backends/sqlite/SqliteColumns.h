#pragma once
// Reading result columns of a SQLite statement: values as the engine stores them and the data
// type a field reports, as the Oracle driver would give it.

#include "engine/FieldType.h"

#include <QVariant>

struct sqlite3_stmt;

namespace db::sqlite {

// qint64, double, QString, QByteArray or null, by the value's storage class.
QVariant columnValue(sqlite3_stmt* stmt, int column);

// From the declared type of a table column (NUMBER reads as Float, VARCHAR2 as String, DATE as
// DateTime, ...); for an expression (no declared type) from the first row's value, where text
// of the exact form "YYYY-MM-DD HH:MM:SS" is a DateTime. `firstValue` is null without rows.
FieldType columnType(const char* declaredType, const QVariant& firstValue);

} // namespace db::sqlite
