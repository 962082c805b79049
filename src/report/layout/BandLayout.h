#pragma once
// One band laid out for the current row: its height and its items, positioned in millimetres from
// the band's top-left corner. Items are grouped in units that never split across pages (a text line,
// a picture, a subreport row); frames (cells, rules that stretch with their band) span the height of
// whichever part of the band they end up in. Rows that flow from page to page (a subreport's) carry
// a head that prints again above them on each page they continue on. splitBand() cuts a band that
// does not fit in what is left of a page. Pure value code: no painter, no data.

#include "report/pages/Page.h"

#include <optional>
#include <utility>
#include <vector>

namespace report {

struct Fragment {
    PageItem item;
    int unit = 0;
    bool frame = false;
};

// Rows that may continue on the next page one by one, and the head (a subreport's title band) that
// heads them again there. Rows are the fragments whose unit lies in [firstUnit, lastUnit].
struct RowFlow {
    int firstUnit = 0;
    int lastUnit = 0;
    float headHeightMm = 0;
    std::vector<Fragment> head; // positioned from the top of the head
};

struct BandLayout {
    float heightMm = 0;
    std::vector<Fragment> fragments;
    std::vector<RowFlow> flows; // empty: the band moves whole unless it is taller than a page

    // Moves every fragment from index `from` on by (dx, dy).
    void translate(size_t from, float dxMm, float dyMm);
    // Content bottom of fragments from `from` on, frames included at their own height.
    float bottomFrom(size_t from) const;
    // Stretches the frames from `from` on to end at `bottomMm`.
    void finishFrames(size_t from, float bottomMm);
    // Gives every fragment from `from` on the one unit `unit`, so they move together.
    void joinUnits(size_t from, int unit);
};

// Splits `band` so that the first part is at most `availableMm` high, cutting only between units.
// Returns nullopt when no unit fits (the band must move whole to the next page). The second part's
// items move up by the height of the first, and below the head of any flow cut in two.
std::optional<std::pair<BandLayout, BandLayout>> splitBand(const BandLayout& band, float availableMm);

} // namespace report
