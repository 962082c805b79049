#pragma once
// Style of a lookup dialog's Open: whether the search controls are shown.

namespace lookup {

enum pgStyle : int {
    pgSingle = 0, // the list alone
    pgWordSearch = 1, // the list with the search controls
};

} // namespace lookup
