#pragma once
// The messages the module writes to its user by itself (not the database's), in the language
// the main language dispatcher has active. Each is a template whose %1, %2 the caller fills.

#include <QString>

namespace data {

enum class ModuleMessage {
    NotAnInteger, // %1: the text that is no integer
    RolePasswordMissing, // %1: the settings file where the password may be set
    UnknownError,
};

QString moduleMessage(ModuleMessage message);

} // namespace data
