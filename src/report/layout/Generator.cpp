/*
 * Runs one pass over a report's rows. start() builds the Pass, wires the page header, footer and
 * repeat hooks, places the title and moves the pipeline to its first row. Each step() calls row()
 * per record. At the end it steps back to the last row, places the summary and closes the last
 * page. row() queues the headers of groups from breakLevel inward, places them with the detail,
 * then moves on. It finds the outermost group whose break value changed and prints footers from
 * the innermost group out to that one, on the previous row.
 */
#include "report/layout/Generator.h"

#include "core/DateTime.h"
#include "report/layout/ComponentLayout.h"
#include "report/model/Report.h"

#include <limits>

namespace report {
namespace {
    // Two nulls are the same key and a null never equals a non-null; otherwise QVariant equality
    // decides.
    bool sameKey(const QVariant& a, const QVariant& b)
    {
        if (a.isNull() || b.isNull())
            return a.isNull() == b.isNull();
        return a == b;
    }
} // namespace

// What a pass keeps between rows.
struct Generator::Pass {
    Pass(Report& report, PageResources& resources, TextMeasure& measure, PageSink sink, bool sizesOnly)
        : ctx { resources, measure, report.pipeline(), core::toTDateTime(QDateTime::currentDateTime()),
            sizesOnly }
        , paginator(report.pageSetup(),
              report.pageFooter().isVisible() ? float(report.pageFooter().heightMm()) : 0, {},
              std::move(sink))
    {
    }

    LayoutContext ctx;
    Paginator paginator;
    int openGroups = 0; // groups whose header has printed and whose footer has not begun
    std::vector<int> keyField;
    std::vector<QVariant> keys;
    // This is the outermost group whose header the next row must print. It starts at 0, so the
    // first row prints every group header.
    int breakLevel = 0;
    bool anyRow = false;
    bool done = false;
    std::vector<BandLayout> headers; // of the groups this row begins, not placed yet
};

Generator::Generator(
    Report& report, PageResources& resources, TextMeasure& measure, PageSink sink, bool sizesOnly)
    : report_(report)
    , resources_(resources)
    , measure_(measure)
    , sink_(std::move(sink))
    , sizesOnly_(sizesOnly)
{
}

Generator::~Generator() = default;

int Generator::run()
{
    start();
    while (step(std::numeric_limits<int>::max())) { }
    return pageCount();
}

int Generator::pageCount() const { return pass_ ? pass_->paginator.pageCount() : 0; }

void Generator::start()
{
    report_.validate();
    pass_ = std::make_unique<Pass>(report_, resources_, measure_, sink_, sizesOnly_);
    Pass& p = *pass_;
    Paginator::Hooks hooks;
    hooks.pageHeader = [this] { return printBand(report_.pageHeader(), pass_->ctx); };
    hooks.pageFooter = [this] { return printBand(report_.pageFooter(), pass_->ctx); };
    // Runs after each page header and repeats, in order from the outermost group, the headers of
    // open groups that ask to reprint.
    hooks.pageStarted = [this] {
        for (int level = 0; level < pass_->openGroups; ++level) {
            Group& g = report_.group(level);
            if (g.reprintOnSubsequentPage())
                pass_->paginator.place(printBand(g.header(), pass_->ctx));
        }
    };
    p.paginator.setHooks(std::move(hooks));
    p.paginator.setCountOnly(sizesOnly_);

    p.paginator.start();
    p.paginator.place(printBand(report_.title(), p.ctx));

    const int groupCount = report_.groupCount();
    if (DataPipeline* pipeline = report_.pipeline()) {
        for (int level = 0; level < groupCount; ++level)
            p.keyField.push_back(pipeline->fieldIndex(report_.group(level).breakField()));
        // keyField and keys stay empty without a pipeline; row() never runs then.
        p.keys.resize(size_t(groupCount));
        pipeline->first();
    }
}

bool Generator::step(int rows)
{
    Pass& p = *pass_;
    if (p.done)
        return false;
    DataPipeline* const pipeline = report_.pipeline();
    for (int n = 0; n < rows && pipeline && !pipeline->eof(); ++n)
        row();
    if (pipeline && !pipeline->eof())
        return true;
    // anyRow is set only in row(), which runs only when there is a pipeline.
    if (p.anyRow)
        pipeline->prior(); // the summary and the last page footer see the last row
    // With no groups open, pages begun while the summary prints repeat no group headers.
    p.openGroups = 0;
    p.paginator.place(printBand(report_.summary(), p.ctx));
    p.paginator.finish();
    p.done = true;
    return false;
}

// Places the pending group headers together with `nextMm` of what follows them, so that no
// header is left alone at the bottom of a page.
void Generator::placeHeaders(float nextMm)
{
    Pass& p = *pass_;
    if (p.headers.empty())
        return;
    float needMm = nextMm;
    for (const BandLayout& h : p.headers)
        needMm += h.heightMm;
    // Example: pending headers of 6 and 8 mm before a 5 mm detail need 19 mm; if less is left, all
    // three go to the next page together.
    p.paginator.ensureSpace(needMm);
    for (BandLayout& h : p.headers) {
        p.paginator.place(std::move(h));
        ++p.openGroups;
    }
    p.headers.clear();
}

void Generator::row()
{
    Pass& p = *pass_;
    DataPipeline* const pipeline = report_.pipeline();
    const int groupCount = report_.groupCount();
    p.anyRow = true;
    // Groups outside the break stay open. Those from breakLevel inward count only once their
    // headers are placed.
    p.openGroups = p.breakLevel;
    for (int level = p.breakLevel; level < groupCount; ++level) {
        Group& g = report_.group(level);
        if (g.newPage()) {
            // Headers of outer groups queued so far are placed before the page is broken, so they
            // stay on the page they began.
            placeHeaders(0);
            if (!p.paginator.pageIsFresh())
                p.paginator.newPage();
        }
        p.keys[size_t(level)] = pipeline->value(p.keyField[size_t(level)]);
        if (g.beforePrint)
            g.beforePrint();
        p.headers.push_back(printBand(g.header(), p.ctx));
    }
    BandLayout detail = printBand(report_.detail(), p.ctx);
    placeHeaders(detail.heightMm);
    p.paginator.place(std::move(detail));

    pipeline->next();
    // At the end of data every group closes. Example: with two groups, a change only in level 1
    // prints one footer. A change at level 0 prints the level 1 footer, then the level 0 footer.
    int level = groupCount; // no break
    if (pipeline->eof()) {
        level = 0;
    } else {
        for (int l = 0; l < groupCount; ++l) {
            if (!sameKey(pipeline->value(p.keyField[size_t(l)]), p.keys[size_t(l)])) {
                level = l;
                break;
            }
        }
    }
    if (level < groupCount) {
        // Footers see the last row of the group that ends.
        pipeline->prior();
        for (int l = groupCount - 1; l >= level; --l) {
            // While group l's footer prints only the outer groups are open, so a page break there
            // repeats only their headers.
            p.openGroups = l;
            p.paginator.place(printBand(report_.group(l).footer(), p.ctx));
        }
        // The pipeline goes back to the new row, the one the next row() call prints.
        pipeline->next();
    }
    p.breakLevel = level;
}

} // namespace report
