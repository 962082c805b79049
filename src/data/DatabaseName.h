#pragma once
// The name of the one database component every query of the module runs on: Database1 of the
// shared data module.

namespace data {

inline constexpr char kDatabaseName[] = "Data_Base";

} // namespace data
