#pragma once
// Number-to-text conversion by a display format such as "#,0.00;-#,0.00", with the separators
// of the process format settings (core::formatSettings()). Used by report fields and edits.
//
// A format has up to three sections separated by ';': positive, negative and zero values. An
// empty or missing negative section formats the absolute value with the positive section and a
// leading '-'; an empty or missing zero section uses the positive one. In a section, '0' is a
// digit that always prints, '#' a digit that prints when significant, the first '.' places the
// decimal separator, a ',' anywhere turns on thousands separators, and every other character,
// or text in single or double quotes, is printed as it stands. Values round half away from zero
// to the decimals of the section; a value that rounds to zero is formatted as zero.
// An empty format gives the general form (up to 15 significant digits).

#include <QString>

namespace core {

QString formatFloat(const QString& format, double value);

} // namespace core
