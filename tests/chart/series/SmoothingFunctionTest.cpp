/*
 * Runs TSmoothingFunction on small line series without a chart: the target is set as parent
 * series, then AddPoints fills it from the source. The tests check how many samples come out, that
 * the curve passes through the source points, and that a horizontal series swaps the roles of X
 * and Y.
 */
#include "chart/series/SmoothingFunction.h"

#include "chart/series/LineSeries.h"

#include <gtest/gtest.h>

namespace duz {
namespace {

TEST(SmoothingFunction, SampleCountFactorAndOrientation)
{
    // Expected is the fragments plus one: 10 points at factor 4 make 40 fragments and 41 samples,
    // while 100 at factor 8 would make 800 and stop at 600.
    const struct {
        const char* Name;
        int Points;
        int Factor;
        int Expected;
    } Cases[] = {
        {"factor times points", 10, 4, 41},
        {"capped at 600 fragments", 100, 8, 601},
        {"factor 0 is stored as 1", 5, 0, 6},
        {"no source points, no result", 0, 4, 0},
    };
    for (const auto& c : Cases) {
        TLineSeries source, target;
        for (int i = 0; i < c.Points; ++i)
            source.AddXY(i, (i * 37) % 11);
        TSmoothingFunction f;
        f.SetParentSeries(&target);
        f.SetFactor(c.Factor);
        f.AddPoints(&source);
        EXPECT_EQ(target.Count(), c.Expected) << c.Name;
    }

    TSmoothingFunction f;
    f.SetFactor(0);
    EXPECT_EQ(f.Factor(), 1);
    EXPECT_EQ(f.GetEditorClass(), QStringLiteral("TSmoothFuncEditor"));
}

TEST(SmoothingFunction, InterpolatesThroughEverySourcePoint)
{
    TLineSeries source, target;
    const double ys[] = {3, 7, 1, 8, 2};
    for (int i = 0; i < 5; ++i)
        source.AddXY(i * 2, ys[i]);
    TSmoothingFunction f;
    f.SetParentSeries(&target);
    f.SetFactor(4);  // 20 fragments: source point i at sample 5i
    f.AddPoints(&source);
    ASSERT_EQ(target.Count(), 21);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(target.XValues()->GetValue(5 * i), i * 2, 1e-9) << i;
        EXPECT_NEAR(target.YValues()->GetValue(5 * i), ys[i], 1e-9) << i;
    }

    // A horizontal series smooths along its Y values and keeps X as the value.
    THorizLineSeries hs, ht;
    for (int i = 0; i < 5; ++i)
        hs.AddXY(ys[i], i * 2);
    TSmoothingFunction g;
    g.SetParentSeries(&ht);
    g.SetFactor(4);
    g.AddPoints(&hs);
    ASSERT_EQ(ht.Count(), 21);
    // Sample 10 is source point 2, as 10 / 5 = 2, so its position along Y is 2 * 2 = 4.
    EXPECT_NEAR(ht.XValues()->GetValue(10), ys[2], 1e-9);
    EXPECT_NEAR(ht.YValues()->GetValue(10), 4, 1e-9);
}

}  // namespace
}  // namespace duz
