#include "engine/backends/sqlite/dialect/OracleDialect.h"

namespace db::sqlite {

TranslatedStatement translateOracle(const QString& oracleSql, const StoredCodeCatalog&)
{
    TranslatedStatement result;
    const QString head = oracleSql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    result.kind = head == QLatin1String("SELECT") || head == QLatin1String("WITH")
        ? TranslatedStatement::Kind::Query
        : TranslatedStatement::Kind::Command;
    result.statements.push_back(oracleSql);
    return result;
}

void OracleSession::beginExecution()
{
    executionTime = clockFixed ? fixedClock
                               : QDateTime::currentDateTime().addMSecs(
                                   qint64(clockOffsetDays * 24.0 * 3600.0 * 1000.0));
}

void registerOracleFunctions(sqlite3*, OracleSession*) { }

} // namespace db::sqlite
