#include "report/layout/Generation.h"

#include "report/model/Report.h"

#include <QElapsedTimer>

namespace report {
namespace {
    constexpr int kRowsBetweenClockReads = 16;
}

Generation::Generation(Report& report)
    : document_(std::make_shared<Document>())
{
    if (report.beforePrint)
        report.beforePrint();
    document_->name = report.documentName();
    document_->setup = report.pageSetup();
    generator_ = std::make_unique<Generator>(
        report, *document_->resources, [doc = document_.get()](Page&& page) { doc->keep(page); });
    generator_->start();
}

Generation::~Generation() = default;

bool Generation::step(int budgetMs)
{
    if (document_->complete())
        return false;
    QElapsedTimer clock;
    clock.start();
    do {
        if (!generator_->step(kRowsBetweenClockReads)) {
            document_->finish();
            generator_.reset();
            return false;
        }
    } while (clock.elapsed() < budgetMs);
    return true;
}

} // namespace report
