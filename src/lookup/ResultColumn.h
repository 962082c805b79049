#pragma once
// The column a lookup returns, as its caller numbers it: counted from 1 (ResultField).

namespace db {
class TField;
class TQuery;
}

namespace lookup {

// The field of `query`'s current row at `resultField`, counted from 1. Throws std::out_of_range
// naming `resultField` and the columns the statement has, never an index counted from 0.
db::TField& resultColumn(db::TQuery& query, int resultField);

} // namespace lookup
