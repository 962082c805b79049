/*
 * Maps a ResultField counted from 1 to the query's field, checked against FieldCount first. With
 * three columns, 1 gives Fields(0), while 0 or 4 throws.
 */
#include "lookup/ResultColumn.h"

#include "engine/TQuery.h"

#include <QString>
#include <stdexcept>

namespace lookup {

db::TField& resultColumn(db::TQuery& query, int resultField)
{
    if (resultField < 1 || resultField > query.FieldCount())
        throw std::out_of_range(QStringLiteral("ResultField %1: the lookup's statement has columns 1 to %2")
                                    .arg(resultField)
                                    .arg(query.FieldCount())
                                    .toStdString());
    return query.Fields(resultField - 1);
}

} // namespace lookup
