#pragma once
// The host system's database as the embedded backend realises it: one SQLite file per
// schema in a database directory, with the tables, views, indexes and reference rows that
// the module's statements and the stored code rely on.
//
// Declared types follow Oracle's (NUMBER, VARCHAR2(n), DATE stored as text
// 'YYYY-MM-DD HH24:MI:SS', BLOB), because the dialect compares binds with columns by the
// declared affinity. Column names are upper case.

#include <QString>
#include <QStringList>
#include <vector>

struct sqlite3;

namespace hostdb {

struct SchemaDefinition {
    QString name; // "KORVA_VEN": the name the schema is attached under
    QStringList ddl; // CREATE TABLE / VIEW / INDEX statements, unqualified names
    QStringList rows; // INSERT statements of reference data every database carries
};

// The seven schemas, in the order the engine attaches them.
const std::vector<SchemaDefinition>& hostSchemas();

// "korva_ven.db" for "KORVA_VEN".
QString schemaFileName(const QString& schemaName);

// Creates the objects and reference rows of one schema in the main database of `connection`
// (the schema's own file). Throws db::EDatabaseError.
void createSchemaObjects(sqlite3* connection, const SchemaDefinition& schema);

} // namespace hostdb
