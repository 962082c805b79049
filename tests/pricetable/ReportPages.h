#pragma once
// Reading generated price-table pages back in tests: every page's texts, and the position of a
// text that follows a caption.

#include "common/QStringPrint.h"
#include "report/pages/Page.h"
#include "report/model/Report.h"

#include <QStringList>
#include <ostream>
#include <vector>


// The texts of every page of `report`, generated now, one list per page.
std::vector<QStringList> generatePages(report::Report& report);

// How many times `text` occurs on all pages.
int countText(const std::vector<QStringList>& pages, const QString& text);
