#pragma once
// A PNG of how the benchmark's figures grow with the price items: seconds on a log-log panel
// beside a dotted line of straight (proportional) growth, peak memory on a panel of its own.

#include <QString>
#include <vector>

namespace bench {

struct GrowthPoint {
    int items = 0;
    double seconds = 0;
    double peakMb = -1; // none: the series is left off the memory panel
};

struct GrowthSeries {
    QString name;
    std::vector<GrowthPoint> points; // by items, growing
};

// Writes the plot to `file`; false when the image cannot be written.
bool writeGrowthPlot(const QString& file, const std::vector<GrowthSeries>& series);

} // namespace bench
