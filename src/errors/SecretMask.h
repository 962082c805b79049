#pragma once
// Masks secrets in a message before it is shown or copied: the value of a PASSWORD, PWD or
// SENHA parameter ("PASSWORD=x", up to the end of its line or a ';') and the password of
// "IDENTIFIED BY x". Everything else is left as it stands.

#include <QString>

namespace errors {

inline constexpr auto kSecretMask = "****";

QString maskSecrets(const QString& text);

} // namespace errors
