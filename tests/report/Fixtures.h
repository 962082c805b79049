#pragma once
// Small reports and helpers shared by the report tests.

#include "common/QStringPrint.h"
#include "core/FormatSettings.h"
#include "report/model/MemoryPipeline.h"
#include "report/model/Report.h"
#include "report/model/TextComponents.h"
#include "report/pages/Page.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>


namespace testing_report {

// Brazilian separators for the duration of a test.
class BrazilianSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = core::formatSettings();
        core::formatSettings() = core::FormatSettings();
    }
    void TearDown() override { core::formatSettings() = saved_; }

private:
    core::FormatSettings saved_;
};

// Every text on every page, each page as one list.
inline std::vector<QStringList> pageTexts(const report::Document& doc)
{
    std::vector<QStringList> pages;
    for (const report::Page& p : doc.pages())
        pages.push_back(p.texts(doc.pageCount()));
    return pages;
}

// The first text item whose text equals `text`, or nullptr.
inline const report::PageItem* findText(const report::Page& page, const QString& text)
{
    for (const report::PageItem& item : page.items) {
        if (item.kind == report::PageItem::Text && item.text == text)
            return &item;
    }
    return nullptr;
}

inline report::DBText& addField(report::Band& band, const QString& field, double leftMm, double topMm,
    double widthMm = 30, double heightMm = 4)
{
    auto& t = band.add<report::DBText>(QStringLiteral("f_") + field, field);
    t.setRectMm(leftMm, topMm, widthMm, heightMm);
    return t;
}

inline report::Label& addLabel(report::Band& band, const QString& caption, double leftMm, double topMm,
    double widthMm = 30, double heightMm = 4)
{
    auto& l = band.add<report::Label>(QStringLiteral("l_") + caption, caption);
    l.setRectMm(leftMm, topMm, widthMm, heightMm);
    return l;
}

// Runs an external tool and returns its standard output; empty when it fails.
QString runTool(const QString& program, const QStringList& arguments);

} // namespace testing_report
