#pragma once
// The framework's own button glyphs, drawn in code so they look the same on every desktop and
// need no icon theme: a printer, a magnifying glass, and the check-box marks of the multi-select
// lookup. Each icon carries a 16 and a 32 pixel picture; Qt derives the disabled look.

#include <QIcon>

namespace ui {

enum class Glyph {
    Printer, // print the report
    Search, // run the search
    CheckAll, // tick every row
    UncheckAll, // clear every row's tick
    InvertChecks, // swap ticked and clear rows
    Calendar, // drop down a calendar
};

QIcon glyphIcon(Glyph glyph);

} // namespace ui
