/*
 * Fills a Document from a report in one of two ways. generate runs one Generator to the end in a
 * single call. Generation keeps a Generator that step() advances in time-boxed slices. Both run
 * the report's handler, copy the document name and page setup, and pass every finished page to
 * Document::keep.
 */
#include "report/layout/Generation.h"

#include "report/model/Report.h"

#include <QElapsedTimer>

namespace report {
namespace {
    // step() checks the clock only after each batch of this many rows.
    constexpr int kRowsBetweenClockReads = 16;
}

Generation::Generation(Report& report)
    : report_(report)
    , document_(std::make_shared<Document>())
{
    if (report.beforePrint)
        report.beforePrint();
    document_->name = report.documentName();
    document_->setup = report.pageSetup();
    measure_ = std::make_unique<TextMeasure>(*document_->resources);
    generator_ = std::make_unique<Generator>(
        report, *document_->resources, *measure_, [doc = document_.get()](Page&& page) { doc->keep(page); });
    generator_->start();
}

Generation::~Generation()
{
    // The generator is destroyed before the report's rows are released.
    generator_.reset();
    report_.releaseData();
}

bool Generation::step(int budgetMs)
{
    if (document_->complete())
        return false;
    QElapsedTimer clock;
    clock.start();
    do {
        // Even with a budget of 0 at least one batch runs. With 50 ms, batches of 16 rows repeat
        // until 50 ms have passed.
        if (!generator_->step(kRowsBetweenClockReads)) {
            document_->finish();
            generator_.reset();
            return false;
        }
    } while (clock.elapsed() < budgetMs);
    return true;
}

std::shared_ptr<Document> generate(Report& report, const std::function<void(int)>& progress)
{
    const auto release = releasedAtEnd(report);
    if (report.beforePrint)
        report.beforePrint();
    auto document = std::make_shared<Document>();
    document->name = report.documentName();
    document->setup = report.pageSetup();
    TextMeasure measure(*document->resources);
    Generator generator(report, *document->resources, measure, [&](Page&& page) {
        document->keep(page);
        // The callback is given the number of pages kept so far, once after each page.
        if (progress)
            progress(document->pageCount());
    });
    generator.run();
    document->finish();
    return document;
}

} // namespace report
