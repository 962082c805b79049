#pragma once
// One statement on an ODBC connection, prepared once and run any number of times. Named
// parameters are sent as "?" markers, each occurrence bound to the value of its name: text as
// UTF-16 (the driver manager converts for a driver without wide-character entry points; an
// empty text is NULL), integers as 64-bit integers, floating-point numbers as the shortest
// decimal text that reads back as the same double (so a NUMBER column gets 0.1, not
// 0.1000000000000000055511), dates as timestamps.
//
// Columns are typed by the driver's description (SQLDescribeCol) and fetched by type: character
// data as text, integer types as qint64 read from their text (a fraction in one, from a driver
// that describes an expression by its first row, is kept as a double and the field widens to
// Float), DECIMAL and NUMERIC read as decimal text and then as the nearest double, floating types
// as double, dates and timestamps as days since 1899-12-30, binary data (a logo) as bytes, of any
// length.
//
// Each call to the driver (prepare, execute, fetch) has a time limit (CallTimeout.h); a call
// cut short throws EDatabaseError "No answer within N s ...".
//
// Ownership: owned by a TQuery; must be destroyed before its connection. Not thread-safe, but
// for cancel().

#include "engine/backends/Backend.h"

#include <QByteArray>
#include <atomic>
#include <sqlext.h>

namespace db::odbc {

class OdbcStatement final : public backend::Statement {
public:
    // Prepares `sql` at once, so the driver can refuse a faulty statement here; every call
    // gets `timeoutSeconds` (<= 0: none). Throws EDatabaseError.
    OdbcStatement(SQLHDBC connection, const QString& sql, int timeoutSeconds);
    ~OdbcStatement() override;
    OdbcStatement(const OdbcStatement&) = delete;
    OdbcStatement& operator=(const OdbcStatement&) = delete;

    void execute(const TParams& params) override;
    bool returnsRows() const override { return columnCount_ > 0; }
    const std::vector<backend::ColumnInfo>& columns() const override { return columns_; }
    bool fetch(std::vector<QVariant>& row) override;
    int rowsAffected() const override { return rowsAffected_; }
    void reset() override;
    void cancel() override;

    // How a column's values are asked of the driver.
    enum class Read { Text, Integer, Decimal, Double, Timestamp, Binary };

private:
    struct Bound {
        SQLSMALLINT cType = SQL_C_CHAR;
        SQLSMALLINT sqlType = SQL_VARCHAR;
        SQLULEN columnSize = 1;
        SQLSMALLINT decimalDigits = 0;
        QByteArray data;
        SQLLEN indicator = SQL_NULL_DATA;
    };

    void bindParams(const TParams& params);
    void describeColumns();
    QVariant readColumn(SQLUSMALLINT column, Read read);
    // `rc` of the call, unless the time limit cut it short: then throws, naming the limit.
    template <typename Call> SQLRETURN timed(Call call);

    SQLHSTMT stmt_ = SQL_NULL_HSTMT;
    int timeoutSeconds_ = 0;
    QStringList markerNames_; // the parameter name of each "?", in order
    std::vector<Bound> bound_;
    SQLSMALLINT columnCount_ = 0;
    std::vector<backend::ColumnInfo> columns_;
    std::vector<Read> reads_;
    bool cursorOpen_ = false;
    int rowsAffected_ = 0;
    std::atomic_bool cancelled_ { false };
};

} // namespace db::odbc
