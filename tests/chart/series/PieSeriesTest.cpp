#include "chart/series/PieSeries.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Legend.h"
#include "chart/support/PropertyStream.h"
#include "chart/series/CustomLineSeries.h"
#include "chart/series/SeriesChartFixture.h"
#include "chart/support/RecordingCanvas.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/engine/Axis.h"
#include "chart/engine/SeriesCompanions.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/canvas/DuzPath.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <memory>

namespace duz {
namespace {

class PieSeriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        chart = charttest::MakeFlatChart(400, 400);
        pie = charttest::AttachSeries<TPieSeries>(*chart);
    }

    std::unique_ptr<TBitmap> Draw()
    {
        return std::unique_ptr<TBitmap>(chart->DuzCreateBitmap(0xFFFFFF, chart->GetRectangle()));
    }

    std::unique_ptr<TChart> chart;
    TPieSeries* pie = nullptr;
};

TEST_F(PieSeriesTest, SlicesInTheirQuadrants)
{
    pie->Add(1, QStringLiteral("a"), clRed);
    pie->Add(1, QStringLiteral("b"), clGreen);
    pie->Add(2, QStringLiteral("c"), clBlue);
    auto bmp = Draw();
    const TRect c = pie->CircleRect();
    ASSERT_GT(pie->XRadius(), 10);
    EXPECT_EQ(pie->XRadius(), pie->YRadius()) << "kept round";
    const int cx = (c.Left + c.Right) / 2, cy = (c.Top + c.Bottom) / 2, d = pie->XRadius() / 2;
    struct Case { int X, Y; TColor Colour; int Index; };
    const Case Cases[] = {
        {cx + d, cy - d, clRed, 0},    // 0..90 degrees, upper right
        {cx - d, cy - d, clGreen, 1},  // 90..180, upper left
        {cx, cy + d, clBlue, 2},       // 180..360, lower half
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(gdi::FromPixel(bmp->Image().pixel(C.X, C.Y)), C.Colour) << C.Index;
        EXPECT_EQ(pie->Clicked(C.X, C.Y), C.Index);
    }
    EXPECT_EQ(pie->Clicked(c.Left - 5, c.Top - 5), -1);
}

TEST_F(PieSeriesTest, OtherSliceGathersTheSmallPoints)
{
    for (double v : {50.0, 45.0, 3.0, 2.0})
        pie->Add(v);
    pie->SetOtherStyle(TPieOtherStyle::poBelowPercent);
    pie->SetOtherValue(10);
    pie->SetOtherColor(clBlack);
    auto bmp = Draw();
    ASSERT_EQ(pie->Count(), 5);
    const int other = pie->OtherIndex();
    ASSERT_EQ(other, 4);
    EXPECT_DOUBLE_EQ(pie->YValues()->GetValue(other), 5);
    EXPECT_EQ(pie->GetXLabel(other), QStringLiteral("Other"));
    EXPECT_TRUE(pie->IsGrouped(2));
    EXPECT_TRUE(pie->IsGrouped(3));
    EXPECT_DOUBLE_EQ(pie->Angle(2).EndAngle, pie->Angle(2).StartAngle);
    // The next pass builds the slice again instead of adding a second one.
    Draw();
    EXPECT_EQ(pie->Count(), 5);
}

TEST_F(PieSeriesTest, ExplodedSliceMovesOut)
{
    pie->Add(1, {}, clRed);
    pie->Add(1, {}, clGreen);
    pie->SetExplodedSlice(0, 30);
    Draw();
    EXPECT_EQ(pie->ExplodedSlice(0), 30);
    EXPECT_EQ(pie->ExplodedSlice(5), 0);
    // Slice 0 (upper half) moved up: a point just above the circle now hits it.
    const TRect c = pie->CircleRect();
    EXPECT_EQ(pie->Clicked((c.Left + c.Right) / 2, c.Top - 2), 0);
}

TEST_F(PieSeriesTest, DrawsInThreeDimensions)
{
    chart->SetView3D(true);
    pie->Add(3, {}, clRed);
    pie->Add(1, {}, clBlue);
    auto bmp = Draw();
    EXPECT_GT(pie->XRadius(), 10);
}

} // namespace
} // namespace duz

namespace duz {
namespace {

class PieOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        chart = charttest::MakeFlatChart(400, 400);
        pie = AddPie();
    }

    TPieSeries* AddPie() { return charttest::AttachSeries<TPieSeries>(*chart); }

    static TColor Pixel(TBitmap& B, int X, int Y) { return gdi::FromPixel(B.Image().pixel(X, Y)); }
    static TColor Pixel(TBitmap& B, const TPoint& P) { return Pixel(B, P.X, P.Y); }

public:
    std::unique_ptr<TBitmap> Draw()
    {
        return std::unique_ptr<TBitmap>(chart->DuzCreateBitmap(0xFFFFFF, chart->GetRectangle()));
    }

    // The screen point at Angle (radians, before rotation) and Fraction of the radius.
    TPoint At(const TPieSeries* P, double Angle, double Fraction) const
    {
        int x = 0, y = 0;
        P->AngleToPos(Angle, P->XRadius() * Fraction, P->YRadius() * Fraction, x, y);
        return {x, y};
    }

protected:
    std::unique_ptr<TChart> chart;
    TPieSeries* pie = nullptr;
};

// A slice is filled solid, whatever fill style the series' brush holds; patterns come
// only from the patterns option, by the slice's index. The legend shows the same.
TEST_F(PieOptionsTest, SlicesAreSolidUnlessPatternsAreOn)
{
    pie->Add(1, {}, clRed);
    pie->Add(1, {}, clBlue);
    for (TBrushStyle style : {bsClear, bsDiagCross}) {
        pie->Brush()->SetStyle(style);
        auto bmp = Draw();
        EXPECT_EQ(Pixel(*bmp, At(pie, kPi / 2, 0.5)), clRed) << int(style);
        EXPECT_EQ(Pixel(*bmp, At(pie, 3 * kPi / 2, 0.5)), clBlue) << int(style);
        EXPECT_EQ(pie->Brush()->Style(), style) << "the series keeps its own brush";
        TColor back = clNone;
        int legendStyle = -1;
        pie->PrepareLegendCanvas(1, back, legendStyle);
        EXPECT_EQ(legendStyle, int(bsSolid)) << int(style);
    }
    pie->SetUsePatterns(true);
    TColor back = clNone;
    int legendStyle = -1;
    pie->PrepareLegendCanvas(1, back, legendStyle);
    EXPECT_EQ(legendStyle, int(GetDefaultPattern(1)));
}

TEST_F(PieOptionsTest, DonutLeavesAHoleOfItsPercent)
{
    pie->Add(1, {}, clRed);
    pie->Add(1, {}, clGreen);
    pie->Add(2, {}, clBlue);
    pie->SetDonutPercent(40);
    auto bmp = Draw();
    const TColor back = Pixel(*bmp, 3, 3);
    EXPECT_DOUBLE_EQ(pie->Angle(0).EndAngle, kPi / 2);
    EXPECT_DOUBLE_EQ(pie->Angle(1).EndAngle, kPi);
    EXPECT_DOUBLE_EQ(pie->Angle(2).EndAngle, 2 * kPi);
    // Inside 40 % of the radius lies the hole; beyond it the slices.
    EXPECT_EQ(Pixel(*bmp, At(pie, kPi / 4, 0.3)), back);
    EXPECT_EQ(Pixel(*bmp, At(pie, kPi / 4, 0.5)), clRed);
    EXPECT_EQ(Pixel(*bmp, At(pie, 3 * kPi / 2, 0.3)), back);
    EXPECT_EQ(Pixel(*bmp, At(pie, 3 * kPi / 2, 0.6)), clBlue);
    // A click in the hole hits no slice.
    EXPECT_EQ(pie->Clicked(At(pie, kPi / 4, 0.3).X, At(pie, kPi / 4, 0.3).Y), -1);
    EXPECT_EQ(pie->Clicked(At(pie, kPi / 4, 0.7).X, At(pie, kPi / 4, 0.7).Y), 0);
}

// A slice too thin to tell its sides apart, or of no value, must not cover the pie.
TEST_F(PieOptionsTest, ThinAndEmptySlicesLeaveTheOthersVisible)
{
    const struct {
        const char* Name;
        double Middle;
    } cases[] = {{"sub-pixel slice", 1}, {"slice of 0", 0}};
    for (const auto& c : cases) {
        chart = charttest::MakeFlatChart(400, 400);
        pie = AddPie();
        pie->Add(50000, {}, clRed);
        pie->Add(c.Middle, {}, clGreen);
        pie->Add(50000, {}, clBlue);
        auto bmp = Draw();
        ASSERT_GT(pie->XRadius(), 40) << c.Name;
        EXPECT_EQ(Pixel(*bmp, At(pie, kPi / 2, 0.5)), clRed) << c.Name;
        EXPECT_EQ(Pixel(*bmp, At(pie, 3 * kPi / 2, 0.5)), clBlue) << c.Name;
        EXPECT_EQ(Pixel(*bmp, At(pie, kPi / 4, 0.8)), clRed) << c.Name;
    }
}

TEST_F(PieOptionsTest, ConcentricPiesNestAsRings)
{
    TPieSeries* outer = AddPie();
    for (TPieSeries* p : {pie, outer}) {
        p->SetMultiPie(TMultiPie::mpConcentric);
        p->Add(1, {}, p == pie ? clRed : clBlue);
    }
    auto bmp = Draw();
    ASSERT_GT(outer->XRadius(), 20);
    EXPECT_EQ(pie->XRadius(), DuzRound(outer->XRadius() * 0.5));
    EXPECT_EQ(pie->CircleXCenter(), outer->CircleXCenter());
    // The outer ring has a hole the size of the inner pie; the hole size is kept only
    // for the drawing.
    EXPECT_EQ(outer->DonutPercent(), 0);
    EXPECT_EQ(Pixel(*bmp, At(outer, 1.0, 0.25)), clRed);
    EXPECT_EQ(Pixel(*bmp, At(outer, 1.0, 0.75)), clBlue);
}

TEST_F(PieOptionsTest, SeveralPiesShareTheChartSideBySide)
{
    TPieSeries* second = AddPie();
    TPieSeries* third = AddPie();
    for (TPieSeries* p : {pie, second, third})
        p->Add(1);
    Draw();
    // Two columns, two rows: the third pie takes the left cell of the second row.
    EXPECT_LT(pie->CircleXCenter(), second->CircleXCenter());
    EXPECT_EQ(pie->CircleYCenter(), second->CircleYCenter());
    EXPECT_EQ(third->CircleXCenter(), pie->CircleXCenter());
    EXPECT_GT(third->CircleYCenter(), pie->CircleYCenter());
}

// Seen from above and in front, the slice nearer the viewer covers the cut face of the
// farther one, whatever their order in the series.
TEST_F(PieOptionsTest, NearSlicesOfA3DPieCoverTheFarOnes)
{
    chart->SetView3D(true);
    chart->Set3DPercent(60);
    pie->SetRotationAngle(180);  // point 0 is the front half, point 1 the back half
    pie->Add(1, {}, clRed);
    pie->Add(1, {}, clBlue);
    pie->SetSliceHeight(0, 100);
    pie->SetSliceHeight(1, 100);
    auto bmp = Draw();
    ASSERT_EQ(pie->SortedSlices(), (std::vector<int>{1, 0}));
    const int depth = pie->EndZ - pie->StartZ;
    ASSERT_GT(depth, 8);
    TCanvas3D* canvas = chart->Canvas();
    // Just below the centre line, on the right: the front slice's top face, where the
    // back slice's cut face would lie had it been drawn last.
    const TPoint p = canvas->Calculate3DPosition(pie->CircleXCenter() + pie->XRadius() / 2,
                                                 pie->CircleYCenter() + depth / 2, depth);
    EXPECT_EQ(Pixel(*bmp, p), clRed);
}

// The painting order comes from the chart library's quicksort, which also exchanges
// slices of equal distance: the two empty slices at the back (distance 90°) change
// places between the front slice's halves.
TEST_F(PieOptionsTest, SlicesOfEqualDistancePaintInTheQuicksortsOrder)
{
    chart->SetView3D(true);
    for (double v : {1.0, 0.0, 0.0, 1.0})
        pie->Add(v);
    Draw();
    EXPECT_EQ(pie->SortedSlices(), (std::vector<int>{0, 2, 1, 3}));
}

TEST_F(PieOptionsTest, OtherSliceHasItsLegendRow)
{
    chart->Legend()->SetVisible(true);
    pie->Add(50, QStringLiteral("Cars"));
    pie->Add(45, QStringLiteral("Bikes"));
    pie->Add(3, QStringLiteral("Lamps"));
    pie->Add(2, QStringLiteral("Chairs"));
    pie->SetOtherStyle(TPieOtherStyle::poBelowPercent);
    pie->SetOtherValue(10);
    Draw();
    ASSERT_EQ(pie->CountLegendItems(), 3);
    QStringList rows;
    for (int i = 0; i < pie->CountLegendItems(); ++i)
        rows << chart->Legend()->FormattedLegend(i);
    EXPECT_TRUE(rows[0].contains(QStringLiteral("Cars")));
    EXPECT_TRUE(rows[1].contains(QStringLiteral("Bikes")));
    EXPECT_TRUE(rows[2].contains(QStringLiteral("Other"))) << rows.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(rows.join(QString()).contains(QStringLiteral("Lamps")));
}

// The extra legend of the grouped points is written only once it exists, and a visible
// one comes back from the file.
TEST_F(PieOptionsTest, OtherSliceLegendGoesThroughTheFile)
{
    TPieOtherSlice* other = pie->OtherSlice();
    EXPECT_FALSE(charttest::PropertiesOf(other).contains("Legend")) << "not created yet";
    EXPECT_FALSE(other->HasLegend());
    other->Legend()->SetVisible(true);
    other->SetText(QStringLiteral("Rest"));
    const QByteArray bytes = charttest::PropertiesOf(other);
    ASSERT_TRUE(bytes.contains("Legend.Visible"));
    EXPECT_FALSE(bytes.contains("ResizeChart")) << "the extra legend keeps the legend's defaults";

    TPieSeries* copy = AddPie();
    charttest::ReadInto(copy->OtherSlice(), bytes);
    ASSERT_TRUE(copy->OtherSlice()->HasLegend());
    EXPECT_TRUE(copy->OtherSlice()->Legend()->Visible());
    EXPECT_EQ(copy->OtherSlice()->Text(), QStringLiteral("Rest"));
}

TEST_F(PieOptionsTest, SliceValueListsFollowThePoints)
{
    for (int i = 0; i < 4; ++i)
        pie->Add(1 + i);
    pie->SetExplodedSlice(1, 20);
    pie->SetSliceHeight(3, 50);
    EXPECT_EQ(pie->SliceHeight(7), 0) << "beyond the list";
    pie->SwapValueIndex(1, 3);
    EXPECT_EQ(pie->ExplodedSlice(3), 20);
    EXPECT_EQ(pie->SliceHeight(1), 50);
    pie->Delete(0);
    EXPECT_EQ(pie->ExplodedSlice(2), 20);
    EXPECT_EQ(pie->SliceHeight(0), 50);
    pie->ClearLists();
    EXPECT_EQ(pie->ExplodedSlice(2), 0);
}

// Each look option drawn once, with one pixel that shows it.
TEST_F(PieOptionsTest, LookOptionsShowInThePicture)
{
    struct Case {
        const char* Name;
        bool In3D;
        std::function<void(TPieSeries*)> Set;
        std::function<void(TPieSeries*, TBitmap&, PieOptionsTest&)> Check;
    };
    const TColor base = 0x2060C0;
    const Case cases[] = {
        {"Bevel", false, [](TPieSeries* p) { p->Bevel()->SetPercent(20); p->Bevel()->SetBright(60); },
         [&](TPieSeries* p, TBitmap& b, PieOptionsTest& t) {
             EXPECT_EQ(Pixel(b, t.At(p, 1.0, 0.4)), base);
             EXPECT_EQ(Pixel(b, t.At(p, 1.0, 0.9)), ApplyBright(base, 60));
         }},
        {"DarkPen", false, [](TPieSeries* p) { p->Pen()->SetWidth(3); p->SetDarkPen(64); },
         [&](TPieSeries* p, TBitmap& b, PieOptionsTest& t) {
             EXPECT_EQ(Pixel(b, t.At(p, 1.0, 1.0)), ApplyDark(base, 255 - 64));
         }},
        {"UsePatterns", false, [](TPieSeries* p) { p->SetUsePatterns(true); },
         [&](TPieSeries* p, TBitmap& b, PieOptionsTest& t) {
             // A hatch: both the slice colour and the back colour inside the slice.
             int painted = 0, back = 0;
             const TPoint c = t.At(p, 1.0, 0.5);
             for (int dx = -6; dx <= 6; ++dx)
                 for (int dy = -6; dy <= 6; ++dy)
                     (Pixel(b, c.X + dx, c.Y + dy) == base ? painted : back) += 1;
             EXPECT_GT(painted, 0);
             EXPECT_GT(back, 0);
         }},
        {"GradientBright", false,
         [](TPieSeries* p) { p->Gradient()->SetVisible(true); p->SetGradientBright(-80); },
         [&](TPieSeries* p, TBitmap& b, PieOptionsTest& t) {
             // Radial: the darkened start colour at the centre, the slice colour outside.
             const TColor centre = Pixel(b, t.At(p, 1.0, 0.05));
             EXPECT_LT(centre & 0xFF0000, base & 0xFF0000);
             EXPECT_NE(centre, clWhite);
         }},
        {"Transparency", false, [](TPieSeries* p) { p->SetTransparency(50); },
         [&](TPieSeries* p, TBitmap& b, PieOptionsTest& t) {
             // The slice colour mixed with what lies under the pie (the back, seen through
             // the pie's faint shadow): each channel well between the two.
             const TPoint q = t.At(p, 1.0, 0.5);
             const TColor c = Pixel(b, q);
             p->SetTransparency(100);
             const TColor under = Pixel(*t.Draw(), q);
             for (int shift : {0, 8, 16}) {
                 const int lo = std::min((base >> shift) & 0xFF, (under >> shift) & 0xFF);
                 const int hi = std::max((base >> shift) & 0xFF, (under >> shift) & 0xFF);
                 const int mixed = (c >> shift) & 0xFF;
                 EXPECT_GT(mixed, lo + (hi - lo) / 4) << shift;
                 EXPECT_LT(mixed, hi - (hi - lo) / 4) << shift;
             }
         }},
        {"EdgeStyle", true, [](TPieSeries* p) { p->SetEdgeStyle(edCurved); },
         [&](TPieSeries* p, TBitmap& b, PieOptionsTest& t) {
             // The light on the top face: near its bright corner the slice is lighter.
             TCanvas3D* canvas = p->ParentChart()->Canvas();
             int x = 0, y = 0;
             p->AngleToPos(3 * kPi / 4, p->XRadius() * 0.7, p->YRadius() * 0.7, x, y);
             const TColor c = Pixel(b, canvas->Calculate3DPosition(x, y, p->StartZ));
             EXPECT_NE(c, base);
             EXPECT_GT(c & 0xFF, base & 0xFF);
         }},
        {"Dark3D", true, [](TPieSeries* p) { p->SetDark3D(true); },
         [&](TPieSeries* p, TBitmap& b, PieOptionsTest&) {
             // The front of the outer side, below the top face, is the darkened colour.
             TCanvas3D* canvas = p->ParentChart()->Canvas();
             const int depth = p->EndZ - p->StartZ;
             const TPoint q = canvas->Calculate3DPosition(p->CircleXCenter(),
                                                          p->CircleYCenter() + p->YRadius() + depth / 2, depth);
             EXPECT_EQ(Pixel(b, q), ApplyDark(base, 32));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        chart->FreeAllSeries();
        chart->SetView3D(c.In3D);
        chart->Set3DPercent(60);
        TPieSeries* p = AddPie();
        p->Pen()->SetColor(clBlack);
        p->Add(1, {}, base);
        c.Set(p);
        auto bmp = Draw();
        c.Check(p, *bmp, *this);
    }
}

TEST_F(PieOptionsTest, ALegendSymbolShowsTheSlicesGradient)
{
    chart->Legend()->SetVisible(true);
    pie->Add(1, QStringLiteral("one"), 0x2060C0);
    pie->Add(1, QStringLiteral("two"), 0x20A040);
    auto colours = [&](TBitmap& B) {
        const TRect r = chart->Legend()->Items().Item(0)->SymbolRect;
        std::set<TColor> seen;
        for (int y = r.Top + 2; y < r.Bottom - 2; ++y)
            for (int x = r.Left + 2; x < r.Right - 2; ++x)
                seen.insert(Pixel(B, x, y));
        return seen.size();
    };
    auto plain = Draw();
    EXPECT_EQ(colours(*plain), 1u);
    pie->Gradient()->SetVisible(true);
    auto shaded = Draw();
    EXPECT_GT(colours(*shaded), 3u);
    // The second row (another slice) is shaded too; the canvas keeps no gradient after.
    EXPECT_FALSE(chart->Canvas()->Brush()->HasGradient());
}

// The light of a gradient pie lies on the slices' top faces, not on the flat circle the
// pie is laid out in.
TEST_F(PieOptionsTest, TheShineStaysOnTheTopFaces)
{
    chart->SetView3D(true);
    for (int i = 0; i < 6; ++i)
        pie->Add(1 + i);
    auto plain = Draw();
    pie->Gradient()->SetVisible(true);
    auto shaded = Draw();
    // Inside the laid-out circle but above the tilted pie: the back of the chart.
    const TPoint above{pie->CircleXCenter(), pie->CircleYCenter() - pie->YRadius() + 8};
    ASSERT_LT(above.Y, chart->Canvas()->Calculate3DPosition(pie->CircleXCenter(), pie->CircleYCenter() - pie->YRadius(),
                                                            pie->EndZ - pie->StartZ).Y);
    EXPECT_EQ(Pixel(*shaded, above), Pixel(*plain, above));
}

// --- defaults, stored properties, gallery ----------------------------------------------

TEST_F(PieSeriesTest, MarksShowByDefaultWithTailsTurnedToTheirSlices)
{
    TSeriesMarks* marks = pie->Marks();
    EXPECT_TRUE(marks->Visible());
    EXPECT_EQ(marks->Callout()->Length(), 8);
    EXPECT_TRUE(marks->Tail()->AutoAlign());
    EXPECT_TRUE(marks->Tail()->CustomPoint());
    EXPECT_EQ(marks->Tail()->Margin(), 2);
    EXPECT_TRUE(pie->ColorEachPoint());
    // What a pie does by default is not written to its file; hidden marks are.
    EXPECT_FALSE(charttest::PropertiesOf(marks).contains("Visible"));
    EXPECT_FALSE(charttest::PropertiesOf(pie).contains("ColorEachPoint"));
    marks->SetVisible(false);
    EXPECT_TRUE(charttest::PropertiesOf(marks).contains("Visible"));
    // A plain series keeps its marks hidden by default.
    TChartSeries plain(nullptr);
    EXPECT_FALSE(plain.Marks()->Visible());
    EXPECT_FALSE(charttest::PropertiesOf(plain.Marks()).contains("Visible"));
    for (const char* name : {"AutoMarkPosition", "CircleBackColor", "Gradient", "PieMarks", "PiePen", "PieValues"})
        EXPECT_NE(pie->ClassInfo().FindProperty(QString::fromLatin1(name)), nullptr) << name;
}

TEST_F(PieSeriesTest, SampleValuesAreTheEightThingsInTurn)
{
    EXPECT_EQ(pie->NumSampleValues(), 8);
    pie->FillSampleValues(10);
    ASSERT_EQ(pie->Count(), 10);
    const QString things[] = {DuzMsg_PieSample1, DuzMsg_PieSample2, DuzMsg_PieSample3, DuzMsg_PieSample4,
                              DuzMsg_PieSample5, DuzMsg_PieSample6, DuzMsg_PieSample7, DuzMsg_PieSample8};
    EXPECT_EQ(things[0], QStringLiteral("Cars"));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(pie->GetXLabel(i), things[i % 8]) << i;
        EXPECT_GE(pie->YValues()->GetValue(i), 1);
        EXPECT_LE(pie->YValues()->GetValue(i), 1000);
    }
}

TEST_F(PieSeriesTest, EachSubGalleryVariantChangesItsOption)
{
    const QStringList names = TPieSeries::SubGalleryNames();
    ASSERT_EQ(names.size(), 9);
    EXPECT_EQ(names[0], DuzMsg_Normal);
    EXPECT_EQ(names[8], DuzMsg_Concentric);
    struct Case {
        int Index;
        std::function<bool(TPieSeries*)> Shows;
    };
    const Case cases[] = {
        {1, [](TPieSeries* p) { return p->UsePatterns() && !p->Gradient()->Visible(); }},
        {2, [](TPieSeries* p) { return p->ExplodeBiggest() == 30; }},
        {3, [](TPieSeries* p) { return p->Shadow()->HorizSize() == 10 && p->Shadow()->VertSize() == 10; }},
        {4, [](TPieSeries* p) {
             return p->Marks()->Visible() && p->Count() == 2 && p->GetXLabel(0) == QStringLiteral("A")
                    && p->YValues()->GetValue(1) == 70;
         }},
        {5, [](TPieSeries* p) { return p->AngleSize() == 180; }},
        {6, [](TPieSeries* p) { return !p->Pen()->Visible(); }},
        {7, [](TPieSeries* p) { return p->DarkPen() == 32; }},
    };
    for (const Case& c : cases) {
        TPieSeries p(nullptr);
        p.Gradient()->SetVisible(true);
        p.FillSampleValues(5);
        TPieSeries::SetSubGallery(&p, c.Index);
        EXPECT_TRUE(c.Shows(&p)) << names[c.Index].toStdString();
    }
    // Normal changes nothing.
    TPieSeries normal(nullptr);
    TPieSeries::SetSubGallery(&normal, 0);
    EXPECT_EQ(normal.AngleSize(), 360);
    EXPECT_EQ(normal.ExplodeBiggest(), 0);
}

TEST_F(PieSeriesTest, TheConcentricVariantAddsAnInnerRing)
{
    pie->FillSampleValues(6);
    TPieSeries::SetSubGallery(pie, 8);
    ASSERT_EQ(chart->SeriesCount(), 2);
    auto* inner = dynamic_cast<TPieSeries*>(chart->Series(1));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(pie->MultiPie(), TMultiPie::mpConcentric);
    EXPECT_EQ(inner->MultiPie(), TMultiPie::mpConcentric);
    EXPECT_FALSE(inner->Marks()->Visible());
    EXPECT_EQ(inner->Count(), 6);
}

TEST_F(PieSeriesTest, TheOtherPointIsNeverStored)
{
    for (double v : {50.0, 45.0, 3.0, 2.0})
        pie->Add(v);
    pie->SetOtherStyle(TPieOtherStyle::poBelowPercent);
    pie->SetOtherValue(10);
    Draw();
    ASSERT_EQ(pie->Count(), 5);
    QBuffer data;
    data.open(QIODevice::ReadWrite);
    pie->WriteData(data);
    EXPECT_EQ(pie->Count(), 4);
    data.seek(0);
    TPieSeries copy(nullptr);
    copy.ReadData(data);
    EXPECT_EQ(copy.Count(), 4);
}

TEST_F(PieSeriesTest, TheAxesKeepTheirRangeAndASelectionSitsOnItsSlice)
{
    pie->Add(1);
    pie->Add(3);
    Draw();
    EXPECT_EQ(pie->MaxXValue(), chart->BottomAxis()->Maximum());
    EXPECT_EQ(pie->MinYValue(), chart->LeftAxis()->Minimum());
    int x = 0, y = 0;
    pie->CalcSelectionPos(1, x, y);
    int ex = 0, ey = 0;
    pie->AngleToPos(pie->Angle(1).MidAngle, pie->XRadius(), pie->YRadius(), ex, ey);
    EXPECT_EQ((TPoint{x, y}), (TPoint{ex, ey}));
    EXPECT_EQ(pie->Clicked(x + (pie->CircleXCenter() - x) / 4, y + (pie->CircleYCenter() - y) / 4), 1);
}

TEST_F(PieSeriesTest, TheGalleryShowsEightGradientSlicesFacingTheViewer)
{
    pie->PrepareForGallery();
    EXPECT_EQ(pie->Count(), 8);
    EXPECT_EQ(chart->Chart3DPercent(), 75);
    EXPECT_EQ(pie->Marks()->Callout()->Length(), 0);
    EXPECT_EQ(pie->Marks()->DrawEvery(), 1);
    EXPECT_TRUE(pie->Gradient()->Visible());
    EXPECT_TRUE(pie->ColorEachPoint());
    EXPECT_EQ(chart->View3DOptions()->Elevation(), 305);
}

}  // namespace
}  // namespace duz

namespace duz {
namespace {

// --- the "Other" point, explode, pages and gradient -------------------------------------

class PieDataTest : public PieSeriesTest {
protected:
    // The mark text of each point, as the drawing made it.
    std::map<int, QString> MarkTexts()
    {
        std::map<int, QString> texts;
        pie->OnGetMarkText = [&](TChartSeries*, int i, QString& text) { texts[i] = text; };
        Draw();
        pie->OnGetMarkText = nullptr;
        return texts;
    }
};

// The appended "Other" point repeats the grouped values: the percentages stay shares of
// the real total, in the marks and in the legend.
TEST_F(PieDataTest, PercentagesWithAnOtherSliceAreSharesOfTheRealTotal)
{
    for (double v : {50.0, 45.0, 3.0, 2.0})
        pie->Add(v);
    pie->SetOtherStyle(TPieOtherStyle::poBelowPercent);
    pie->SetOtherValue(10);
    pie->Marks()->SetStyle(smsPercent);
    pie->SetPercentFormat(QStringLiteral("0.##"));
    auto texts = MarkTexts();
    EXPECT_EQ(texts[0], QStringLiteral("50"));
    EXPECT_EQ(texts[1], QStringLiteral("45"));
    ASSERT_EQ(pie->OtherIndex(), 4);
    EXPECT_EQ(texts[4], QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(pie->YValues()->TotalABS(), 100);
    // The next pass builds the same shares again.
    texts = MarkTexts();
    EXPECT_EQ(texts[0], QStringLiteral("50"));
    EXPECT_EQ(texts[4], QStringLiteral("5"));
}

// A label of the "Other" point that the user moved stays where it was put, though the
// point itself is made anew at every drawing.
TEST_F(PieDataTest, AMovedLabelOfTheOtherPointStaysWhereItWasPut)
{
    for (double v : {50.0, 45.0, 3.0, 2.0})
        pie->Add(v);
    pie->SetOtherStyle(TPieOtherStyle::poBelowPercent);
    pie->SetOtherValue(10);
    Draw();
    const int other = pie->OtherIndex();
    ASSERT_EQ(other, 4);
    TSeriesMarkPosition* p = pie->Marks()->Positions().Get(other);
    ASSERT_NE(p, nullptr);
    p->Custom = true;
    p->LeftTop = {12, 34};
    Draw();
    ASSERT_EQ(pie->OtherIndex(), other);
    p = pie->Marks()->Positions().Get(other);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->Custom);
    EXPECT_EQ(p->LeftTop, (TPoint{12, 34}));
}

TEST_F(PieDataTest, ExplodeBiggestBackToZeroPullsTheSliceIn)
{
    for (double v : {5.0, 9.0, 9.0})
        pie->Add(v);
    pie->SetExplodeBiggest(30);
    Draw();
    EXPECT_EQ(pie->ExplodedSlice(1), 30) << "the first of equals";
    EXPECT_EQ(pie->ExplodedSlice(2), 0);
    pie->SetExplodeBiggest(0);
    EXPECT_EQ(pie->ExplodedSlice(1), 0);
    Draw();
    EXPECT_EQ(pie->ExplodedSlice(1), 0);
}

// Each page of a paged chart shows its points as a whole pie, and the biggest slice of
// the page is the one pulled out.
TEST_F(PieDataTest, EachPageIsAWholePie)
{
    for (double v : {9.0, 1.0, 2.0, 5.0})
        pie->Add(v);
    chart->Pages().SetMaxPointsPerPage(2);
    chart->Pages().SetCurrent(2);
    pie->SetExplodeBiggest(30);
    Draw();
    ASSERT_EQ(pie->FirstVisibleIndex, 2);
    ASSERT_EQ(pie->LastVisibleIndex, 3);
    EXPECT_DOUBLE_EQ(pie->Angle(2).StartAngle, 0);
    EXPECT_NEAR(pie->Angle(2).EndAngle, 2 * kPi * 2 / 7, 1e-12);
    EXPECT_DOUBLE_EQ(pie->Angle(3).EndAngle, 2 * kPi);
    EXPECT_EQ(pie->ExplodedSlice(3), 30);
    EXPECT_EQ(pie->ExplodedSlice(0), 0) << "the biggest of all is on the other page";
    // The lower half of the circle belongs to the page's second slice.
    EXPECT_EQ(pie->Clicked(pie->CircleXCenter(), pie->CircleYCenter() + pie->YRadius() / 2), 3);
}

// A slice pulled out on another page leaves the circle of this page as large as it is
// without it.
TEST_F(PieDataTest, ASliceExplodedOnAnotherPageTakesNoRoom)
{
    for (double v : {9.0, 1.0, 2.0, 5.0})
        pie->Add(v);
    chart->Pages().SetMaxPointsPerPage(2);
    chart->Pages().SetCurrent(2);
    Draw();
    const TRect plain = pie->CircleRect();
    pie->SetExplodedSlice(0, 50);
    Draw();
    EXPECT_EQ(pie->CircleRect(), plain);
    pie->SetExplodedSlice(3, 50);
    Draw();
    EXPECT_LT(pie->CircleRect().Right - pie->CircleRect().Left, plain.Right - plain.Left)
        << "a slice of this page still takes its room";
}

TEST_F(PieDataTest, TheGradientKeepsItsStartColourUnlessBrightened)
{
    pie->Add(1, {}, clRed);
    pie->Gradient()->SetVisible(true);
    pie->Gradient()->SetStartColor(clYellow);
    Draw();
    EXPECT_EQ(pie->Gradient()->StartColor(), clYellow);
    EXPECT_EQ(pie->Gradient()->EndColor(), clRed);
    pie->SetGradientBright(-64);
    Draw();
    EXPECT_EQ(pie->Gradient()->StartColor(), ApplyDark(clRed, 64));
    pie->SetGradientBright(0);
    EXPECT_EQ(pie->Gradient()->StartColor(), clWhite) << "back to 0 starts from white again";
}

// Keeps the hole of every ring sector drawn in 2D.
class PieRingCanvas : public charttest::TRecordingCanvas {
public:
    void Donut(int XCenter, int YCenter, int XRadius, int YRadius, double StartAngle, double EndAngle,
               double HolePercent) override
    {
        holes.push_back(HolePercent);
        TRecordingCanvas::Donut(XCenter, YCenter, XRadius, YRadius, StartAngle, EndAngle, HolePercent);
    }
    std::vector<double> holes;
};

// The bevel ring lies over every slice, a slice of no value too; the hole of a donut is
// left out for such a slice only.
TEST_F(PieDataTest, EverySliceGetsItsBevelRing)
{
    const struct {
        const char* Name;
        int Donut;
        std::vector<double> Holes;
    } cases[] = {
        {"pie", 0, {70, 70, 70}},
        {"donut", 30, {30, 70, 70, 30, 70}},
    };
    for (const auto& c : cases) {
        chart = charttest::MakeFlatChart(400, 400);
        pie = charttest::AttachSeries<TPieSeries>(*chart);
        auto* canvas = new PieRingCanvas;
        chart->SetInternalCanvas(canvas);
        for (double v : {1.0, 0.0, 2.0})
            pie->Add(v);
        pie->SetDonutPercent(c.Donut);
        pie->SetBevelPercent(30);
        Draw();
        EXPECT_EQ(canvas->holes, c.Holes) << c.Name;
    }
}

// Keeps whether each 3D slice was asked to show its cut faces.
class PieSidesCanvas : public charttest::TRecordingCanvas {
public:
    void Pie3D(int XCenter, int YCenter, int XRadius, int YRadius, int Z0, int Z1, double StartAngle, double EndAngle,
               bool DarkSides, bool DrawSides, int DonutPercent, TCustomDuzGradient* Gradient, int BevelPercent,
               TEdgeStyle EdgeStyle, TDuzTransparency Transparency, int BevelBright, bool BevelBorder,
               bool HideSides) override
    {
        sides[StartAngle] = DrawSides;
        TRecordingCanvas::Pie3D(XCenter, YCenter, XRadius, YRadius, Z0, Z1, StartAngle, EndAngle, DarkSides, DrawSides,
                                DonutPercent, Gradient, BevelPercent, EdgeStyle, Transparency, BevelBright,
                                BevelBorder, HideSides);
    }
    std::map<double, bool> sides;  // by start angle
};

TEST_F(PieDataTest, APartialPieShowsTheCutFacesOfItsEndSlicesOnly)
{
    auto* canvas = new PieSidesCanvas;
    chart->SetInternalCanvas(canvas);
    chart->SetView3D(true);
    for (double v : {1.0, 1.0, 1.0})
        pie->Add(v);
    pie->SetAngleSize(180);
    Draw();
    ASSERT_EQ(canvas->sides.size(), 3u);
    auto it = canvas->sides.begin();
    EXPECT_TRUE(it->second) << "first slice";
    EXPECT_FALSE(std::next(it)->second) << "middle slice";
    EXPECT_TRUE(std::prev(canvas->sides.end())->second) << "last slice";
}

class PieStandInBlock : public TVisualBlock {
public:
    using TVisualBlock::TVisualBlock;
    void DrawBlock(TDuzCanvas*, TDuzPen*, TDuzBrush*, int, TColor, int) override {}
    void Repaint() override {}
};

// In 3D a point that has a visual block of its own draws no slice; the others do.
TEST_F(PieDataTest, APointWithAVisualBlockDrawsNoSliceIn3D)
{
    auto* canvas = new PieSidesCanvas;
    chart->SetInternalCanvas(canvas);
    chart->SetView3D(true);
    for (double v : {1.0, 1.0, 2.0})
        pie->Add(v);
    pie->Visuals()->SetVisual(1, new PieStandInBlock(pie));
    Draw();
    ASSERT_EQ(canvas->sides.size(), 2u);
    EXPECT_TRUE(canvas->sides.count(pie->Angle(0).StartAngle));
    EXPECT_FALSE(canvas->sides.count(pie->Angle(1).StartAngle)) << "point 1 has a block";
    EXPECT_TRUE(canvas->sides.count(pie->Angle(2).StartAngle));
}

}  // namespace
}  // namespace duz
