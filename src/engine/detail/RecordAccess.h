#pragma once
// What a TField needs from its query: the stored values of the current record, and the
// edit of one while the query is in edit state.

#include <QVariant>

namespace db::detail {

class RecordAccess {
public:
    // Null for an empty or closed result.
    virtual const QVariant& currentValue(int column) const = 0;
    // Throws EDatabaseError when the query is not in edit state.
    virtual void setCurrentValue(int column, const QVariant& stored) = 0;

protected:
    ~RecordAccess() = default;
};

} // namespace db::detail
