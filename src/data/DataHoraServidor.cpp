/*
 * Returns the database server's current date and time (SYSDATE), not the local machine's clock.
 */
#include "data/SharedRoutines.h"

#include "engine/TQuery.h"

namespace data {

core::TDateTime DataHoraServidor()
{
    db::TQuery query;
    query.setDatabaseName(QStringLiteral("data_base"));
    query.addSQL(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    query.Open();
    return query.FieldByName(QStringLiteral("Data")).AsDateTime();
}

} // namespace data
