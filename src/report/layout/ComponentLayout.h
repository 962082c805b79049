#pragma once
// Lays the model's bands out for the current row: each kind of component becomes page items in
// millimetres from the band's top-left corner; a text measures and wraps, a region frames its
// children, a subreport stacks a band per row of its own pipeline. A component that stretches
// pushes down every component designed below it.

#include "report/layout/LayoutContext.h"

#include <QPointF>

namespace report {

class Band;
class ComponentList;

// Runs the band's before-print handler, then lays it out for the current row. A hidden band gives
// an empty layout of height 0.
BandLayout printBand(Band& band, LayoutContext& ctx);

// Lays out the visible components of `list` relative to `originMm`, appending their items to `out`;
// returns the content bottom, relative to the origin (0 when nothing is visible).
float layOutComponents(const ComponentList& list, LayoutContext& ctx, QPointF originMm, BandLayout& out);

} // namespace report
