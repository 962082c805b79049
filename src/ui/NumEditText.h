#pragma once
// Text forms of a numeric edit's value under the process format settings: parsing what was
// typed, the plain fixed form written while editing, and the display form with thousands
// separators.

#include <QString>

namespace ui {

// Reads digits and the first decimal separator, skipping every other character (thousands
// separators, spaces, letters, signs); negative when something was read and the text starts
// with "-". Empty text and "-" read as 0.
double parseNumEditText(const QString& text);

// "1234,50": fixed point, no thousands separators, `decimals` digits after the separator.
QString fixedNumEditText(double value, int decimals);

// "1.234,50": as fixed, with thousands separators.
QString numberNumEditText(double value, int decimals);

} // namespace ui
