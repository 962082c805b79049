#pragma once
// A report generated into memory, whole (generate) or a slice at a time for a screen that shows its
// first page while the rest is being made (Generation): each step() makes pages for a while and the document
// grows. The page count, and with it the "de M" of "Página N de M", is known once the generation has
// finished. The report and its pipeline belong to the generation until it finishes or is dropped: nothing
// else may move the pipeline in between, and dropping the generation releases the report's rows
// (Report::releaseData), whether it finished or not. User-interface thread only.

#include "report/layout/Generator.h"

#include <functional>
#include <memory>

namespace report {

class Generation {
public:
    explicit Generation(Report& report); // runs the report's before-print handler and the title
    ~Generation();
    Generation(const Generation&) = delete;
    Generation& operator=(const Generation&) = delete;

    // Makes pages for about `budgetMs` milliseconds (at least one row); returns false once the
    // report is complete.
    bool step(int budgetMs);
    bool finished() const { return document_->complete(); }

    std::shared_ptr<const Document> document() const { return document_; }

private:
    Report& report_;
    std::shared_ptr<Document> document_;
    std::unique_ptr<TextMeasure> measure_;
    std::unique_ptr<Generator> generator_;
};

// Runs the report's before-print handler and generates every page into memory (what the screen
// shows); `progress` hears the pages made so far.
std::shared_ptr<Document> generate(Report& report, const std::function<void(int pagesDone)>& progress = {});

} // namespace report
