/*
 * Counts the rows up to two with First then Next: Eof after one Next means exactly one row.
 */
#include "lookup/SingleRowConfirm.h"

#include "core/SilentAbort.h"
#include "engine/TQuery.h"
#include "ui/Button.h"

namespace lookup {

void confirmSingleRow(db::TQuery& query, ui::SpeedButton& ok)
{
    if (query.IsEmpty())
        return;
    query.First();
    query.Next();
    if (!query.Eof()) {
        query.First();
        throw core::SilentAbort();
    }
    ok.performClick();
}

} // namespace lookup
