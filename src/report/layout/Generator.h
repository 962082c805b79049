#pragma once
// One generation pass of a report: reads every row of its pipeline, prints group headers and
// footers at breaks (with the pipeline on the last row of the ending group while its footers
// print), details, title and summary, and hands finished pages to a sink. Running it twice gives
// the same pages, which is how output counts pages before painting them. The pass can run whole
// (run) or a few rows at a time (start, then step until it returns false), so that a screen can
// show the first pages while the rest is made; between steps nothing else may move the pipeline.

#include "report/layout/Paginator.h"
#include "report/layout/TextMeasure.h"

#include <memory>

namespace report {

class Report;

class Generator {
public:
    // `measure` measures texts in the fonts of `resources`; passes over the same report share both.
    // With `sizesOnly` the pass only counts pages: single-line texts are not even read, and the
    // pages reach the sink numbered but without items.
    Generator(Report& report, PageResources& resources, TextMeasure& measure, PageSink sink,
        bool sizesOnly = false);
    ~Generator();
    Generator(const Generator&) = delete;
    Generator& operator=(const Generator&) = delete;

    int run(); // the whole pass; returns the page count

    void start(); // validates the report and prints the title
    // Lays out up to `rows` further rows, and after the last one the summary and the last page;
    // returns false once the pass is over.
    bool step(int rows);
    int pageCount() const; // pages begun so far; the report's count once step() returned false

private:
    struct Pass;
    void row();
    void placeHeaders(float nextMm);

    Report& report_;
    PageResources& resources_;
    TextMeasure& measure_;
    PageSink sink_;
    bool sizesOnly_;
    std::unique_ptr<Pass> pass_;
};

} // namespace report
