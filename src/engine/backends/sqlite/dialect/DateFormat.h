#pragma once
// Oracle date format models for TO_CHAR(date, format) and TO_DATE(text, format):
// YYYY YYY YY Y RRRR RR MM MON MONTH DD DDD D DY DAY HH HH12 HH24 MI SS SSSSS AM PM Q WW J,
// FM, punctuation and "quoted text". Month and day names are English, in the case of the
// format element (MON -> JAN, Mon -> Jan).

#include "engine/backends/sqlite/dialect/OracleValues.h"

namespace db::sqlite::dialect {

// nullopt with *error set (an ORA- text) when the model or the text does not fit.
std::optional<QString> formatDate(const OracleDate& value, const QString& format, QString* error);
std::optional<OracleDate> parseDate(
    const QString& text, const QString& format, const QDate& today, QString* error);

} // namespace db::sqlite::dialect
