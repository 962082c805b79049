#pragma once
// One generation pass of a report: reads every row of its pipeline, prints group headers and
// footers at breaks (with the pipeline on the last row of the ending group while its footers
// print), details, title and summary, and hands finished pages to a sink. Running it twice gives
// the same pages, which is how output counts pages before painting them.

#include "report/Paginator.h"

namespace report {

class Report;

class Generator {
public:
    Generator(Report& report, PageResources& resources, PageSink sink);
    int run(); // returns the page count

private:
    Report& report_;
    PageResources& resources_;
    PageSink sink_;
};

} // namespace report
