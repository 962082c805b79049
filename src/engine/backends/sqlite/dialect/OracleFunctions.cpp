// Registration of the emulated Oracle functions on a connection, the session clock and user,
// and the functions the translator's rewrites call (ora_concat, ora_decode_eq, ...).
#include "engine/backends/sqlite/dialect/OracleDialect.h"

#include "engine/EDatabaseError.h"
#include "engine/backends/sqlite/dialect/FunctionSupport.h"

#include <QtGlobal>

namespace db::sqlite {

using namespace dialect;

void OracleSession::beginExecution()
{
    const qint64 offsetMs = qint64(clockOffsetDays * 24.0 * 3600.0 * 1000.0);
    executionTime = clockFixed ? fixedClock : QDateTime::currentDateTime().addMSecs(offsetMs);
}

namespace {

    // NVL(a, b): a, or b when a is NULL (Oracle's empty text is NULL too).
    void nvlFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 2);
        const bool empty = isNull(argv[0])
            || (sqlite3_value_type(argv[0]) == SQLITE_TEXT && sqlite3_value_bytes(argv[0]) == 0);
        sqlite3_result_value(ctx, argv[empty ? 1 : 0]);
    }

    // ora_concat(a, b, ...): the texts joined, NULL arguments counting as empty, numbers in
    // Oracle's text form; NULL when the result is empty.
    void concatFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        QString out;
        for (int i = 0; i < argc; ++i)
            out += textOf(argv[i]);
        resultText(ctx, out);
    }

    // ora_decode_eq(x, search [, firstSearch]): 1 when DECODE's operand matches a search value,
    // compared in the type of the first search value (NULL matches NULL); else 0. Raises
    // ORA-01722 when a number comparison meets text that is no number.
    void decodeEqFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 2 || argc == 3);
        sqlite3_value* x = argv[0];
        sqlite3_value* s = argv[1];
        if (isNull(x) || isNull(s))
            return sqlite3_result_int(ctx, isNull(x) && isNull(s));
        sqlite3_value* model = argc == 3 && !isNull(argv[2]) ? argv[2] : s;
        if (isNumeric(model)) {
            const auto a = numberOf(x), b = numberOf(s);
            if (!a || !b)
                return resultInvalidNumber(ctx);
            return sqlite3_result_int(ctx, *a == *b);
        }
        sqlite3_result_int(ctx, textOf(x) == textOf(s));
    }

    // ora_cast_like(v, model): v converted to the type of model (number or text), as DECODE
    // converts its results to the type of the first one; v unchanged when model is NULL; NULL for
    // NULL. ORA-01722 when a number is wanted and v is text that is no number.
    void castLikeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 2);
        if (isNull(argv[0]) || isNull(argv[1]))
            return sqlite3_result_value(ctx, argv[0]);
        if (isNumeric(argv[1])) {
            const auto n = numberOf(argv[0]);
            if (!n)
                return resultInvalidNumber(ctx);
            return resultNumber(ctx, *n);
        }
        if (sqlite3_value_type(argv[1]) == SQLITE_TEXT)
            return resultText(ctx, textOf(argv[0]));
        sqlite3_result_value(ctx, argv[0]);
    }

    // ora_sysdate(): the session's clock at the start of the running statement, local time,
    // "YYYY-MM-DD HH24:MI:SS". Never NULL.
    void sysdateFunction(sqlite3_context* ctx, int argc, sqlite3_value**)
    {
        Q_ASSERT(argc == 0);
        auto* session = static_cast<OracleSession*>(sqlite3_user_data(ctx));
        if (!session->executionTime.isValid())
            session->beginExecution();
        resultText(ctx, session->executionTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }

    // ora_user(): the session user name; NULL only when the session has none.
    void userFunction(sqlite3_context* ctx, int argc, sqlite3_value**)
    {
        Q_ASSERT(argc == 0);
        resultText(ctx, static_cast<OracleSession*>(sqlite3_user_data(ctx))->user);
    }

    void execOrThrow(sqlite3* db, const char* sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            const QString text = QString::fromUtf8(message ? message : "unknown error");
            sqlite3_free(message);
            throw EDatabaseError(text);
        }
    }

} // namespace

void registerOracleFunctions(sqlite3* connection, OracleSession* session)
{
    // The dialect relies on these connection settings: a double-quoted name is always a
    // name, never a string, and LIKE is case-sensitive as in Oracle.
    sqlite3_db_config(connection, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(connection, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    execOrThrow(connection, "PRAGMA case_sensitive_like = ON");

    addFunction(connection, "nvl", 2, nvlFunction);
    addFunction(connection, "ora_concat", -1, concatFunction);
    addFunction(connection, "ora_decode_eq", 2, decodeEqFunction);
    addFunction(connection, "ora_decode_eq", 3, decodeEqFunction);
    addFunction(connection, "ora_cast_like", 2, castLikeFunction);
    addFunction(connection, "ora_sysdate", 0, sysdateFunction, session, false);
    addFunction(connection, "ora_user", 0, userFunction, session, false);
    registerTextFunctions(connection);
    registerNumberAndDateFunctions(connection);
}

} // namespace db::sqlite
