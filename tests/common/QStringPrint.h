#pragma once
// Readable QString values in GoogleTest failures, for every suite.

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
