#pragma once
// Turns the raw text of a database error ("ORA-20010: Cliente bloqueado\nORA-06512: at
// line 3", possibly behind a driver's own first line) into the text to show users:
// - the first "ORA-nnnnn: " line that is not a PL/SQL stack or trigger line decides;
// - an application error (ORA-20000 to ORA-20999) shows its own text, with the lines that
//   follow it up to the next ORA- line;
// - another error shows the text `knownMessage` gives for its number, else Oracle's text
//   without the prefix;
// - a text without any ORA- line is shown as it is, trimmed.
// Empty or null input gives a null QString.

#include <QString>
#include <functional>
#include <optional>

namespace hostdb {

QString userMessage(const QString& raw, const std::function<std::optional<QString>(int code)>& knownMessage);

} // namespace hostdb
