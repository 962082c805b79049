#include "data/QueryPipeline.h"

#include "engine/TQuery.h"

#include <utility>

namespace data {

QueryPipeline::QueryPipeline(db::TQuery& query, QString userName)
    : query_(query)
    , userName_(std::move(userName))
{
}

void QueryPipeline::first()
{
    if (!reopenReleased())
        query_.First();
}

bool QueryPipeline::reopenReleased() const
{
    const bool reopen = std::exchange(reopen_, false) && !query_.Active();
    if (reopen)
        query_.Open();
    return reopen;
}

void QueryPipeline::release()
{
    if (query_.Active() && query_.UniDirectional() && !query_.allFetched()) {
        query_.Close();
        reopen_ = true;
    }
}

void QueryPipeline::next()
{
    query_.Next();
}

void QueryPipeline::prior()
{
    // A query at Eof still stands on its last row; stepping back from "past the end" means
    // standing on that row again with Eof cleared.
    if (query_.Eof())
        query_.MoveBy(0);
    else
        query_.Prior();
}

bool QueryPipeline::eof() const
{
    return !query_.Active() || query_.IsEmpty() || query_.Eof();
}

int QueryPipeline::fieldIndex(const QString& fieldName) const
{
    reopenReleased(); // a report checks its fields before it reads a row
    const db::TField* field = query_.Active() ? query_.FindField(fieldName) : nullptr;
    return field ? field->Index() : -1;
}

QVariant QueryPipeline::value(int fieldIndex) const
{
    return query_.Fields(fieldIndex).Value();
}

} // namespace data
