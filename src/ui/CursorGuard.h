#pragma once
// Shows a busy screen cursor for the lifetime of the guard and restores the previous one on
// every way out, exceptions included. Guards nest.

#include <Qt>

namespace ui {

class CursorGuard {
public:
    enum Kind { HourGlass, SqlWait };
    explicit CursorGuard(Kind kind = HourGlass);
    ~CursorGuard();
    CursorGuard(const CursorGuard&) = delete;
    CursorGuard& operator=(const CursorGuard&) = delete;
};

} // namespace ui
