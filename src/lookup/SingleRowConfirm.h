#pragma once
// The end of a lookup search: a result of exactly one row confirms the dialog (a click on its
// OK button); two or more put the query on the first row and end the handler silently; none
// does nothing.

namespace db {
class TQuery;
}
namespace ui {
class SpeedButton;
}

namespace lookup {

void confirmSingleRow(db::TQuery& query, ui::SpeedButton& ok);

} // namespace lookup
