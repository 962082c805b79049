#pragma once
// The password of the database role KORVA_USER, which a module enables when it opens a
// connection by itself. It is a setting provisioned with the database, never a constant in
// code: the environment variable TABELAPRECO_ROLE_PASSWORD, else the key
// "Database/RolePassword" of the INI file named by TABELAPRECO_CONFIG (default
// <user config dir>/tabelapreco/tabelapreco.ini). Callers must never log or show it.

#include <QString>
#include <optional>

namespace hostdb {

// nullopt when neither source sets it.
std::optional<QString> rolePassword();

// The INI file consulted after the environment.
QString roleSettingsFile();

} // namespace hostdb
