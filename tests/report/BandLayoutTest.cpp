// Cutting a laid-out band between pages, without data or painting.
#include "report/layout/BandLayout.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

Fragment text(float y, float h, int unit, const char* t)
{
    Fragment f;
    f.item.kind = PageItem::Text;
    f.item.yMm = y;
    f.item.heightMm = h;
    f.item.text = QString::fromLatin1(t);
    f.unit = unit;
    return f;
}

Fragment frame(float y, float h)
{
    Fragment f;
    f.item.kind = PageItem::Rect;
    f.item.yMm = y;
    f.item.heightMm = h;
    f.frame = true;
    return f;
}

TEST(SplitBand, CutsBetweenLinesAndMovesTheRestUp)
{
    BandLayout band;
    band.heightMm = 20;
    band.fragments
        = { frame(0, 20), text(0, 5, 1, "a"), text(5, 5, 2, "b"), text(10, 5, 3, "c"), text(15, 5, 4, "d") };
    // 12 mm available: line c (10..15) would cross the cut, so the cut moves up to 10.
    auto parts = splitBand(band, 12);
    ASSERT_TRUE(parts);
    const auto& [first, second] = *parts;
    EXPECT_FLOAT_EQ(first.heightMm, 10);
    EXPECT_FLOAT_EQ(second.heightMm, 10);
    ASSERT_EQ(first.fragments.size(), 3u); // frame part, a, b
    EXPECT_FLOAT_EQ(first.fragments[0].item.heightMm, 10) << "the cell ends at the cut";
    ASSERT_EQ(second.fragments.size(), 3u); // frame rest, c, d
    EXPECT_FLOAT_EQ(second.fragments[0].item.yMm, 0);
    EXPECT_FLOAT_EQ(second.fragments[0].item.heightMm, 10);
    EXPECT_EQ(second.fragments[1].item.text, QStringLiteral("c"));
    EXPECT_FLOAT_EQ(second.fragments[1].item.yMm, 0);
    EXPECT_FLOAT_EQ(second.fragments[2].item.yMm, 5);
}

TEST(SplitBand, UnitsMoveTogether)
{
    BandLayout band;
    band.heightMm = 12;
    // One subreport row (unit 7) of two items spanning 4..12 does not fit in 10 mm: both move.
    band.fragments = { text(0, 4, 1, "head"), text(4, 4, 7, "row-left"), text(8, 4, 7, "row-right") };
    auto parts = splitBand(band, 10);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->first.fragments.size(), 1u);
    EXPECT_FLOAT_EQ(parts->first.heightMm, 4);
    ASSERT_EQ(parts->second.fragments.size(), 2u);
    EXPECT_FLOAT_EQ(parts->second.fragments[0].item.yMm, 0);
    EXPECT_FLOAT_EQ(parts->second.fragments[1].item.yMm, 4);
}

TEST(SplitBand, NothingFitsMeansNoSplit)
{
    BandLayout band;
    band.heightMm = 10;
    band.fragments = { text(0, 10, 1, "tall") };
    EXPECT_FALSE(splitBand(band, 8));
}

} // namespace
