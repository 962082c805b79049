#pragma once
// Small stand-ins for the host's stored code, registered in a test's own catalogue: the
// current-company package, the company permission, the error-message function, the two
// inconsistency procedures and the stock table function (one row, PESO = material * 10 +
// warehouse, none for a NULL material).

#include "engine/backends/sqlite/StoredCodeCatalog.h"

namespace dialect_test {

struct HostState {
    long long empresa = 0;
    int inconsistencyCalls = 0;
};

void addHostRoutines(db::sqlite::StoredCodeCatalog& catalog, HostState* state);

} // namespace dialect_test
