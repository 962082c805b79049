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
    // With `sizesOnly` the pages have the right items in the right places but single-line texts
    // are left empty: enough to count pages, and cheaper.
    Generator(Report& report, PageResources& resources, PageSink sink, bool sizesOnly = false);
    int run(); // returns the page count

private:
    Report& report_;
    PageResources& resources_;
    PageSink sink_;
    bool sizesOnly_;
};

} // namespace report
