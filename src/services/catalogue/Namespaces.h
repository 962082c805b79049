#pragma once
// The base URIs the catalogue's namespace letters stand for, and their expansion.

#include <QString>

namespace services::catalogue {

// "D:SGT.WebService" -> the data-contract base followed by "SGT.WebService"; a text without
// a letter prefix is returned as it is.
QString expandNamespace(const char* text);

} // namespace services::catalogue
