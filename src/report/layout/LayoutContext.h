#pragma once
// What components need while they lay themselves out for one row: the generation's resources and
// text measurement, the pipeline of the report (or subreport) being printed, and the moment the
// print began (for date and time variables). Lives for one generation pass.

#include "report/layout/BandLayout.h"
#include "report/model/DataPipeline.h"
#include "report/layout/TextMeasure.h"

namespace report {

struct LayoutContext {
    PageResources& resources;
    TextMeasure& measure;
    DataPipeline* pipeline = nullptr;
    double printDateTime = 0; // days since 1899-12-30, time as the fraction
    bool sizesOnly = false; // counting pages: texts that cannot change a height are left empty
    int lastUnit = 0;

    int newUnit() { return ++lastUnit; }
};

} // namespace report
