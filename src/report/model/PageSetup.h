#pragma once
// Paper, orientation, margins and the unit in which a report's component positions are read and
// written by handlers. Everything is stored in millimetres; the unit only converts at the edges.

#include <QSizeF>

namespace report {

enum class Units { Millimetres, Inches };

constexpr double kMmPerInch = 25.4;
// Lengths closer than this are the same length (positions are laid out in float millimetres).
constexpr float kEpsilonMm = 0.01f;
// Qt lays out, measures and paints report text at this resolution, whatever the device.
constexpr double kLayoutDpi = 1200.0;
constexpr double kMmPerLayoutDot = kMmPerInch / kLayoutDpi;

inline double toMm(double value, Units units) { return units == Units::Inches ? value * kMmPerInch : value; }
inline double fromMm(double mm, Units units) { return units == Units::Inches ? mm / kMmPerInch : mm; }

enum class Orientation { Portrait, Landscape };

struct PageSetup {
    double paperWidthMm = 210.0; // as given for portrait; landscape swaps on output
    double paperHeightMm = 297.0;
    Orientation orientation = Orientation::Portrait;
    double marginLeftMm = 6.35;
    double marginTopMm = 6.35;
    double marginRightMm = 6.35;
    double marginBottomMm = 6.35;

    double pageWidthMm() const { return orientation == Orientation::Portrait ? paperWidthMm : paperHeightMm; }
    double pageHeightMm() const
    {
        return orientation == Orientation::Portrait ? paperHeightMm : paperWidthMm;
    }
    double printableWidthMm() const { return pageWidthMm() - marginLeftMm - marginRightMm; }
    double bodyTopMm() const { return marginTopMm; }
    double bodyBottomMm() const { return pageHeightMm() - marginBottomMm; }
};

} // namespace report
