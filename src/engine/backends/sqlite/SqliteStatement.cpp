#include "engine/backends/sqlite/SqliteStatement.h"

#include "engine/EDatabaseError.h"
#include "engine/backends/sqlite/SqliteBinding.h"
#include "engine/backends/sqlite/SqliteColumns.h"
#include "engine/TParam.h"
#include "engine/backends/sqlite/SqliteError.h"
#include "engine/backends/sqlite/StatementClock.h"

#include <sqlite3.h>

namespace db::sqlite {

using Kind = TranslatedStatement::Kind;

SqliteStatement::SqliteStatement(
    sqlite3* db, OracleSession& session, const TranslatedStatement& translated, StatementClock* clock)
    : db_(db)
    , session_(&session)
    , clock_(clock)
    , translated_(translated)
{
    if (translated_.kind == Kind::Query || translated_.kind == Kind::Command) {
        if (translated_.statements.empty())
            throw emptyStatement();
        stmt_ = prepareOne(0);
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

sqlite3_stmt* SqliteStatement::prepareOne(size_t index) const
{
    const QString& sql = translated_.statements[index];
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_, text.constData(), static_cast<int>(text.size()), &stmt, &tail) != SQLITE_OK)
        throwPrepareError(index, text);
    if (!stmt)
        throw emptyStatement();
    const QString rest = QString::fromUtf8(tail).trimmed();
    if (!rest.isEmpty()) {
        // Running only the first of several statements would report the rest as done.
        sqlite3_finalize(stmt);
        throw EDatabaseError(QStringLiteral("ORA-00933: SQL command not properly ended (only one statement may be "
                                            "run at a time; found more after: %1)")
                                 .arg(sql.left(sql.size() - rest.size()).trimmed()));
    }
    return stmt;
}

void SqliteStatement::throwPrepareError(size_t index, const QByteArray& utf8) const
{
    // SQLite's wording for what Oracle reports under its own numbers.
    const int code = sqlite3_extended_errcode(db_);
    const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
    static const QLatin1String noSuchFunction("no such function: ");
    static const QLatin1String wrongArguments("wrong number of arguments to function ");
    if (message.startsWith(noSuchFunction))
        throw EDatabaseError(QStringLiteral("ORA-00904: \"%1\": invalid identifier")
                                 .arg(message.mid(noSuchFunction.size()).toUpper()),
            code);
    if (message.startsWith(wrongArguments))
        throw EDatabaseError(QStringLiteral("ORA-00909: invalid number of arguments: %1")
                                 .arg(message.mid(wrongArguments.size()).toUpper()),
            code);
    // SQLite's own text of a syntax error would name the translation's words, not the user's.
    if (const QString syntax = oracleSyntaxErrorOf(db_, translated_, index, utf8); !syntax.isEmpty())
        throw EDatabaseError(syntax, code);
    // A refused function (load_extension) is reported as a plain error with this text.
    if (message.startsWith(QLatin1String("not authorized")))
        throw refusedAccess(message, code);
    // Whatever else SQLite will not prepare, Oracle would not take either.
    if ((code & 0xff) == SQLITE_ERROR && !oracleErrorFor(code, message))
        throw EDatabaseError(QStringLiteral("ORA-00900: invalid SQL statement\nSQLite: %1").arg(message), code);
    throwSqliteError(db_);
}

EDatabaseError SqliteStatement::emptyStatement()
{
    return EDatabaseError(QStringLiteral("ORA-00900: invalid SQL statement (empty)"));
}

EDatabaseError SqliteStatement::refusedAccess(const QString& message, int code)
{
    return EDatabaseError(QStringLiteral("ORA-01031: insufficient privileges: the embedded database does not "
                                         "let statements attach files, vacuum, change the connection or create "
                                         "objects outside a schema (%1)")
                              .arg(message),
        code);
}

bool SqliteStatement::returnsRows() const { return stmt_ && sqlite3_column_count(stmt_) > 0; }

bool SqliteStatement::step(sqlite3_stmt* stmt)
{
    int rc = SQLITE_INTERRUPT;
    if (!cancelled_) {
        if (clock_)
            clock_->run(deadline_, cancelled_);
        rc = sqlite3_step(stmt);
        if (clock_)
            clock_->stop();
    }
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // sqlite3_errmsg holds the message of this step (a function's "ORA-nnnnn: ..." text too)
    // until sqlite3_reset, which must not run first. The failed execution is over: fetching
    // again must not restart it from the first row.
    const QString cancelled = QStringLiteral("ORA-01013: user requested cancel of current operation");
    const EDatabaseError error = rc != SQLITE_INTERRUPT ? sqliteError(db_, stmt)
        : cancelled_                                    ? EDatabaseError(cancelled, rc)
        : clock_ && clock_->expired()
        ? EDatabaseError(cancelled
                + QStringLiteral("\nThe statement ran past its time limit of %1 s (STATEMENT TIMEOUT): %2")
                      .arg(clock_->limitSeconds())
                      .arg(translated_.source.trimmed()),
            rc)
        : sqliteError(db_, stmt);
    sqlite3_reset(stmt);
    done_ = true;
    throw error;
}

void SqliteStatement::readRow(std::vector<QVariant>& row) const
{
    const int count = sqlite3_column_count(stmt_);
    row.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        row[static_cast<size_t>(i)] = columnValue(stmt_, i);
}

namespace {

    using StatementColumn = TranslatedStatement::Column;

    // The field type of a column the statement shows: numbers are Float fields, as a NUMBER
    // expression is to the Oracle driver; a bind variable's column has the type bound (a
    // number's is NUMBER). nullopt where the statement does not show it.
    std::optional<FieldType> statementType(const StatementColumn& column, const TParams& params)
    {
        switch (column.type) {
        case StatementColumn::Type::Number:
            return FieldType::Float;
        case StatementColumn::Type::Text:
            return FieldType::String;
        case StatementColumn::Type::Date:
            return FieldType::DateTime;
        case StatementColumn::Type::Parameter: {
            const TParam* param = params.FindParam(column.parameter);
            switch (param ? param->DataType() : FieldType::Unknown) {
            case FieldType::Integer:
            case FieldType::Float:
                return FieldType::Float;
            case FieldType::Unknown:
                return std::nullopt;
            default:
                return param->DataType();
            }
        }
        case StatementColumn::Type::Unknown:
            break;
        }
        return std::nullopt;
    }

} // namespace

void SqliteStatement::readColumns(const TParams& params)
{
    // A table's column (also through a view or sub-query) by its declaration, an expression by
    // what the statement shows of it, anything else by its values.
    const int count = sqlite3_column_count(stmt_);
    const bool described = translated_.columns.size() == size_t(count);
    columns_.clear();
    for (int i = 0; i < count; ++i) {
        backend::ColumnInfo column { QString::fromUtf8(sqlite3_column_name(stmt_, i)) };
        std::optional<FieldType> type;
        if (const char* declared = sqlite3_column_decltype(stmt_, i))
            type = declaredFieldType(declared);
        else if (described)
            type = statementType(translated_.columns[size_t(i)], params);
        column.type = type.value_or(FieldType::Unknown);
        column.followsValues = !type;
        columns_.push_back(std::move(column));
    }
}

void SqliteStatement::execute(const TParams& params)
{
    reset();
    rowsAffected_ = 0;
    session_->beginExecution();
    if (clock_)
        deadline_ = clock_->start();
    switch (translated_.kind) {
    case Kind::SetRole:
        return;
    case Kind::AlterSession:
        session_->alterSession(translated_.statements);
        return;
    case Kind::Block:
        runBlock(params);
        return;
    case Kind::Query:
    case Kind::Command:
        break;
    }
    if (!returnsRows()) {
        runToEnd(stmt_, params);
        return;
    }
    bindParams(stmt_, params);
    done_ = false;
    // The first step runs now, so a failing statement fails here rather than at the first fetch.
    if (step(stmt_)) {
        firstRow_.emplace();
        readRow(*firstRow_);
    } else {
        done_ = true;
    }
    readColumns(params);
}

bool SqliteStatement::fetch(std::vector<QVariant>& row)
{
    if (firstRow_) {
        row = std::move(*firstRow_);
        firstRow_.reset();
        return true;
    }
    if (done_)
        return false;
    if (!step(stmt_)) {
        done_ = true;
        return false;
    }
    readRow(row);
    return true;
}

void SqliteStatement::reset()
{
    firstRow_.reset();
    done_ = true;
    if (stmt_) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
}

void SqliteStatement::runToEnd(sqlite3_stmt* stmt, const TParams& params)
{
    bindParams(stmt, params);
    const sqlite3_int64 before = sqlite3_total_changes64(db_);
    while (step(stmt)) { }
    sqlite3_reset(stmt);
    rowsAffected_ += static_cast<int>(sqlite3_total_changes64(db_) - before);
}

void SqliteStatement::runBlock(const TParams& params)
{
    check(db_, sqlite3_exec(db_, "SAVEPOINT tp_block", nullptr, nullptr, nullptr));
    try {
        for (size_t index = 0; index < translated_.statements.size(); ++index) {
            sqlite3_stmt* stmt = prepareOne(index);
            try {
                runToEnd(stmt, params);
            } catch (...) {
                sqlite3_finalize(stmt);
                throw;
            }
            sqlite3_finalize(stmt);
        }
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK TO tp_block", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "RELEASE tp_block", nullptr, nullptr, nullptr);
        throw;
    }
    check(db_, sqlite3_exec(db_, "RELEASE tp_block", nullptr, nullptr, nullptr));
}

} // namespace db::sqlite
