#pragma once
// The PDF syntax our writer emits, appended to a std::string: numbers with at most four decimals
// (a tenth of a micrometre in millimetres; no locale, no exponent), names, hex strings, references. Shared by the object writer and the
// content-stream builder so every number in the file is written one way.

#include <QString>
#include <string>
#include <string_view>

namespace report::pdf {

// `value` rounded to four decimals, trailing zeros dropped ("12.5", "-0.125", "3").
void appendNumber(std::string& out, double value);
void appendInt(std::string& out, long long value);
// "12 0 R"
void appendRef(std::string& out, int object);
// A text string as UTF-16BE with byte-order mark in hex: <FEFF...>.
void appendTextString(std::string& out, const QString& text);
// Four hex digits of a 16-bit value (glyph ids, UTF-16 units).
void appendHex4(std::string& out, unsigned value);

} // namespace report::pdf
