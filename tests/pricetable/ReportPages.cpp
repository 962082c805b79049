/*
 * Generates a report once and turns each of its pages into that page's list of texts. It then
 * counts how often one text occurs across those lists without generating the report again.
 */
#include "ReportPages.h"
#include "report/layout/Generation.h"

std::vector<QStringList> generatePages(report::Report& report)
{
    const std::shared_ptr<report::Document> doc = report::generate(report);
    std::vector<QStringList> pages;
    for (const report::Page& page : doc->pages())
        pages.push_back(page.texts(doc->pageCount()));
    return pages;
}

int countText(const std::vector<QStringList>& pages, const QString& text)
{
    int count = 0;
    for (const QStringList& page : pages)
        count += int(page.count(text));
    return count;
}
