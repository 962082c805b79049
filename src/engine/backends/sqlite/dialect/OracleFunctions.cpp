// Registration of the emulated Oracle functions on a connection, the session clock and user,
// and the functions the translator's rewrites call (ora_concat, ora_decode_like, ...).
#include "engine/backends/sqlite/dialect/OracleDialect.h"

#include "engine/EDatabaseError.h"
#include "engine/backends/sqlite/dialect/FunctionSupport.h"
#include "engine/backends/sqlite/dialect/OracleValues.h"

#include <QtGlobal>
#include <charconv>
#include <string>

namespace db::sqlite {

using namespace dialect;

void OracleSession::beginExecution()
{
    const qint64 offsetMs = qint64(clockOffsetDays * 24.0 * 3600.0 * 1000.0);
    executionTime = clockFixed ? fixedClock : QDateTime::currentDateTime().addMSecs(offsetMs);
    rownumCounts.clear();
}

namespace {

    bool isOracleNull(sqlite3_value* v)
    {
        return isNull(v) || (sqlite3_value_type(v) == SQLITE_TEXT && sqlite3_value_bytes(v) == 0);
    }

    // NVL(a, b): a, or b when a is NULL (Oracle's empty text is NULL too).
    void nvlFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 2);
        sqlite3_result_value(ctx, argv[isOracleNull(argv[0]) ? 1 : 0]);
    }

    // NVL2(a, b, c): b when a is not NULL, else c.
    void nvl2Function(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 3);
        sqlite3_result_value(ctx, argv[isOracleNull(argv[0]) ? 2 : 1]);
    }

    // GREATEST/LEAST(a, b, ...): NULL when any argument is NULL; compared in the type of the
    // first argument (the others converted to numbers, ORA-01722, or to text).
    template <bool Greatest>
    void extremeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        if (argc == 0)
            return resultError(ctx, QStringLiteral("ORA-00938: not enough arguments for function"));
        for (int i = 0; i < argc; ++i) {
            if (isOracleNull(argv[i]))
                return sqlite3_result_null(ctx);
        }
        if (isNumeric(argv[0])) {
            double best = 0;
            for (int i = 0; i < argc; ++i) {
                const auto n = numberOf(argv[i]);
                if (!n)
                    return resultInvalidNumber(ctx);
                if (i == 0 || (Greatest ? *n > best : *n < best))
                    best = *n;
            }
            return resultNumber(ctx, best);
        }
        QString best;
        for (int i = 0; i < argc; ++i) {
            const QString t = textOf(argv[i]);
            if (i == 0 || (Greatest ? t > best : t < best))
                best = t;
        }
        resultText(ctx, best);
    }

    // ora_concat(a, b, ...): the texts joined, NULL arguments counting as empty, numbers in
    // Oracle's text form; NULL when the result is empty.
    // Joined as UTF-8 bytes: a report computes several of these for every row it sorts.
    void concatFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        std::string out;
        for (int i = 0; i < argc; ++i) {
            switch (sqlite3_value_type(argv[i])) {
            case SQLITE_NULL:
                break;
            case SQLITE_INTEGER: {
                char digits[24];
                const auto end = std::to_chars(digits, digits + sizeof digits, sqlite3_value_int64(argv[i])).ptr;
                out.append(digits, end);
                break;
            }
            case SQLITE_FLOAT:
                out += oracleNumberText(sqlite3_value_double(argv[i])).toStdString();
                break;
            default:
                out.append(reinterpret_cast<const char*>(sqlite3_value_text(argv[i])),
                    size_t(sqlite3_value_bytes(argv[i])));
            }
        }
        if (out.empty())
            return sqlite3_result_null(ctx);
        if (textFits(ctx, qsizetype(out.size())))
            sqlite3_result_text64(ctx, out.data(), out.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }

    // The key DECODE compares its operand and search values by (see the DECODE rewrite):
    // a number, a text, or a blob standing for NULL, which nothing else equals, so that NULL
    // matches NULL. Oracle's empty text is NULL.
    enum class KeyType { Number, Text, Own };

    void decodeKey(sqlite3_context* ctx, sqlite3_value* v, KeyType type)
    {
        if (isOracleNull(v))
            return sqlite3_result_blob(ctx, "", 1, SQLITE_STATIC);
        if (type == KeyType::Own)
            type = isNumeric(v) ? KeyType::Number : KeyType::Text;
        if (type == KeyType::Text)
            return resultText(ctx, textOf(v));
        const auto n = numberOf(v);
        if (!n)
            return resultInvalidNumber(ctx);
        resultNumber(ctx, *n);
    }

    // ora_decode_number(x), ora_decode_text(x): the key in a fixed type; ORA-01722 for text
    // that is no number.
    template <KeyType Type>
    void decodeKeyFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 1);
        decodeKey(ctx, argv[0], Type);
    }

    // ora_decode_like(x, firstSearch): the key in the type firstSearch has (x's own when NULL).
    void decodeLikeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 2);
        const KeyType type = isNull(argv[1]) ? KeyType::Own
            : isNumeric(argv[1])            ? KeyType::Number
                                            : KeyType::Text;
        decodeKey(ctx, argv[0], type);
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
        resultDate(ctx, OracleDate { session->executionTime.date(), session->executionTime.time() });
    }

    // ora_rownum(k): 1, 2, 3 ... on the calls of occurrence k of ROWNUM within the running
    // statement, so inside an aggregate it numbers the rows the aggregate sees. Never NULL.
    void rownumFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 1);
        auto* session = static_cast<OracleSession*>(sqlite3_user_data(ctx));
        const sqlite3_int64 k = sqlite3_value_int64(argv[0]);
        if (k < 0 || k >= kMaxTokens) // no statement has more occurrences than words
            return resultError(ctx, QStringLiteral("ORA-00900: invalid SQL statement (ora_rownum(%1))").arg(k));
        if (session->rownumCounts.size() <= size_t(k))
            session->rownumCounts.resize(k + 1);
        sqlite3_result_int64(ctx, ++session->rownumCounts[size_t(k)]);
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
    addFunction(connection, "concat", 2, concatFunction);
    addFunction(connection, "nvl2", 3, nvl2Function);
    addFunction(connection, "greatest", -1, extremeFunction<true>);
    addFunction(connection, "least", -1, extremeFunction<false>);
    addFunction(connection, "ora_decode_number", 1, decodeKeyFunction<KeyType::Number>);
    addFunction(connection, "ora_decode_text", 1, decodeKeyFunction<KeyType::Text>);
    addFunction(connection, "ora_decode_like", 2, decodeLikeFunction);
    addFunction(connection, "ora_cast_like", 2, castLikeFunction);
    addFunction(connection, "ora_sysdate", 0, sysdateFunction, session, false);
    addFunction(connection, "ora_user", 0, userFunction, session, false);
    addFunction(connection, "ora_rownum", 1, rownumFunction, session, false);
    registerTextFunctions(connection);
    registerNumberAndDateFunctions(connection, session);
    registerLinguisticSort(connection, session);
    registerArithmeticFunctions(connection, session);
    registerAggregateFunctions(connection);
}

} // namespace db::sqlite
