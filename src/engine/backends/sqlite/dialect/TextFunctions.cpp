// Oracle's character functions. Oracle has no empty text: every function here returns NULL
// where Oracle's result would be ''. Positions and lengths count characters, not bytes.
#include "engine/backends/sqlite/dialect/FunctionSupport.h"

#include <QtGlobal>
#include <cmath>

namespace db::sqlite::dialect {

namespace {

    bool anyNull(int argc, sqlite3_value** argv)
    {
        for (int i = 0; i < argc; ++i) {
            if (isNull(argv[i]))
                return true;
        }
        return false;
    }

    // Reads an integer argument (Oracle truncates); false after raising ORA-01722.
    bool intArg(sqlite3_context* ctx, sqlite3_value* v, qint64* out)
    {
        const auto n = numberOf(v);
        if (!n) {
            resultInvalidNumber(ctx);
            return false;
        }
        *out = qint64(std::trunc(*n));
        return true;
    }

    // SUBSTR(s, position [, length]): characters from position (0 counts as 1, negative from
    // the end). NULL when any argument is NULL, length < 1 or nothing remains.
    void substrFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 2 || argc == 3);
        if (anyNull(argc, argv))
            return sqlite3_result_null(ctx);
        const QString s = textOf(argv[0]);
        qint64 pos = 0, len = s.size();
        if (!intArg(ctx, argv[1], &pos) || (argc == 3 && !intArg(ctx, argv[2], &len)))
            return;
        if (len < 1)
            return sqlite3_result_null(ctx);
        if (pos == 0)
            pos = 1;
        const qint64 start = pos > 0 ? pos - 1 : s.size() + pos;
        if (start < 0 || start >= s.size())
            return sqlite3_result_null(ctx);
        resultText(ctx, s.mid(start, len));
    }

    // INSTR(s, sub [, position [, occurrence]]): 1-based position of the occurrence-th match,
    // searching backwards from the end for a negative position; 0 when none; NULL for NULL args.
    void instrFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc >= 2 && argc <= 4);
        if (anyNull(argc, argv))
            return sqlite3_result_null(ctx);
        const QString s = textOf(argv[0]);
        const QString sub = textOf(argv[1]);
        qint64 pos = 1, occurrence = 1;
        if ((argc >= 3 && !intArg(ctx, argv[2], &pos)) || (argc == 4 && !intArg(ctx, argv[3], &occurrence)))
            return;
        if (pos == 0 || occurrence < 1)
            return sqlite3_result_int64(ctx, 0);
        qsizetype found = -1;
        if (pos > 0) {
            qsizetype from = pos - 1;
            for (qint64 k = 0; k < occurrence; ++k) {
                found = s.indexOf(sub, from);
                if (found < 0)
                    break;
                from = found + 1;
            }
        } else {
            qsizetype from = s.size() + pos;
            for (qint64 k = 0; k < occurrence && from >= 0; ++k) {
                found = s.lastIndexOf(sub, from);
                if (found < 0)
                    break;
                from = found - 1;
            }
        }
        sqlite3_result_int64(ctx, found < 0 ? 0 : found + 1);
    }

    // LENGTH(s): number of characters; NULL for NULL (and so for Oracle's empty text).
    void lengthFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 1);
        const QString s = textOf(argv[0]);
        if (s.isEmpty())
            return sqlite3_result_null(ctx);
        sqlite3_result_int64(ctx, s.size());
    }

    enum TrimSide { Leading = 1, Trailing = 2, Both = 3 };

    template <int Side>
    // TRIM/LTRIM/RTRIM(s [, set]): s without the characters of set (default a blank) on that
    // side; NULL when s or set is NULL or nothing remains.
    void trimFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 1 || argc == 2);
        if (anyNull(argc, argv))
            return sqlite3_result_null(ctx);
        const QString s = textOf(argv[0]);
        const QString set = argc == 2 ? textOf(argv[1]) : QStringLiteral(" ");
        qsizetype begin = 0, end = s.size();
        if (Side & Leading) {
            while (begin < end && set.contains(s[begin]))
                ++begin;
        }
        if (Side & Trailing) {
            while (end > begin && set.contains(s[end - 1]))
                --end;
        }
        resultText(ctx, s.mid(begin, end - begin));
    }

    // ora_trim_set(c): the character TRIM(c FROM s) removes; NULL for NULL; ORA-30001 for a
    // text of more than one character.
    void trimSetFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 1);
        if (isNull(argv[0]))
            return sqlite3_result_null(ctx);
        const QString set = textOf(argv[0]);
        if (set.size() != 1)
            return resultError(ctx, QStringLiteral("ORA-30001: trim set should have only one character"));
        resultText(ctx, set);
    }

    template <bool Left>
    // LPAD/RPAD(s, n [, pad]): s padded with pad (default a blank) to n characters, or cut to n;
    // NULL when any argument is NULL or n < 1.
    void padFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 2 || argc == 3);
        if (anyNull(argc, argv))
            return sqlite3_result_null(ctx);
        const QString s = textOf(argv[0]);
        const QString pad = argc == 3 ? textOf(argv[2]) : QStringLiteral(" ");
        qint64 n = 0;
        if (!intArg(ctx, argv[1], &n))
            return;
        if (n < 1 || pad.isEmpty())
            return sqlite3_result_null(ctx);
        if (!textFits(ctx, n)) // built only as long as it may be
            return;
        if (s.size() >= n)
            return resultText(ctx, s.left(n));
        QString fill;
        while (fill.size() < n - s.size())
            fill += pad;
        fill.truncate(n - s.size());
        resultText(ctx, Left ? fill + s : s + fill);
    }

    // REPLACE(s, search [, replacement]): s with every search replaced (removed when replacement
    // is NULL or missing); s itself when search is NULL; NULL when s is NULL or nothing remains.
    void replaceFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 2 || argc == 3);
        if (isNull(argv[0]))
            return sqlite3_result_null(ctx);
        QString s = textOf(argv[0]);
        const QString search = textOf(argv[1]);
        if (!search.isEmpty())
            s.replace(search, argc == 3 ? textOf(argv[2]) : QString());
        resultText(ctx, s);
    }

    template <bool Upper>
    // UPPER/LOWER(s): s with every letter's case changed, accented letters included (ação ->
    // AÇÃO); NULL for NULL.
    void caseFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        Q_ASSERT(argc == 1);
        if (isNull(argv[0]))
            return sqlite3_result_null(ctx);
        const QString s = textOf(argv[0]);
        resultText(ctx, Upper ? s.toUpper() : s.toLower());
    }

} // namespace

void registerTextFunctions(sqlite3* db)
{
    for (int n : { 2, 3 }) {
        addFunction(db, "substr", n, substrFunction);
        addFunction(db, "lpad", n, padFunction<true>);
        addFunction(db, "rpad", n, padFunction<false>);
        addFunction(db, "replace", n, replaceFunction);
    }
    for (int n : { 2, 3, 4 })
        addFunction(db, "instr", n, instrFunction);
    addFunction(db, "length", 1, lengthFunction);
    for (int n : { 1, 2 }) {
        addFunction(db, "trim", n, trimFunction<Both>);
        addFunction(db, "ltrim", n, trimFunction<Leading>);
        addFunction(db, "rtrim", n, trimFunction<Trailing>);
    }
    addFunction(db, "ora_trim_set", 1, trimSetFunction);
    addFunction(db, "upper", 1, caseFunction<true>);
    addFunction(db, "lower", 1, caseFunction<false>);
}

} // namespace db::sqlite::dialect
