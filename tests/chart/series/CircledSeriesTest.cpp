// The circled series base: the 3D view a circled series imposes on its chart while it is
// shown, and the chart's own view coming back; the joined, filled and marked points of
// the custom circled series.
#include "chart/series/PieSeries.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Legend.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/series/Frames.h"
#include "chart/support/RenderFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace duz {
namespace circledtest {

struct View {
    bool Orthogonal;
    int Rotation, Elevation, Perspective, Tilt;
};

View ViewOf(const TChart& Chart)
{
    const TView3DOptions* v = Chart.View3DOptions();
    return {v->Orthogonal(), v->Rotation(), v->Elevation(), v->Perspective(), v->Tilt()};
}

void ExpectView(const TChart& Chart, const View& Expected, const char* When)
{
    const View v = ViewOf(Chart);
    EXPECT_EQ(v.Orthogonal, Expected.Orthogonal) << When;
    EXPECT_EQ(v.Rotation, Expected.Rotation) << When;
    EXPECT_EQ(v.Elevation, Expected.Elevation) << When;
    EXPECT_EQ(v.Perspective, Expected.Perspective) << When;
    EXPECT_EQ(v.Tilt, Expected.Tilt) << When;
}

class CircledViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        charttest::EnsureChartEnvironment();
        chart = std::make_unique<TChart>();
        chart->SetView3D(false);
        TView3DOptions* v = chart->View3DOptions();
        v->SetOrthogonal(true);
        v->SetRotation(340);
        v->SetElevation(350);
        v->SetPerspective(20);
        v->SetTilt(5);
    }
    TPieSeries* AddPie()
    {
        auto* p = new TPieSeries(chart.get());
        p->SetParentChart(chart.get());
        return p;
    }
    std::unique_ptr<TChart> chart;
    const View own{true, 340, 350, 20, 5};
    const View pies{false, 360, 315, 0, 0};
};

// Settings the pies of one chart share: a custom radius while unique, the round shape
// (which makes every pie compute its radii again), the rotation kept within a turn.
TEST_F(CircledViewTest, PiesShareRadiusAndShape)
{
    TPieSeries* a = AddPie();
    TPieSeries* b = AddPie();
    a->SetCustomXRadius(80);
    EXPECT_EQ(b->CustomXRadius(), 80);
    b->SetUniqueCustomRadius(false);
    EXPECT_FALSE(a->UniqueCustomRadius());
    a->SetCustomYRadius(60);
    EXPECT_EQ(b->CustomYRadius(), 0);
    a->SetCircled(false);
    EXPECT_FALSE(b->Circled());
    EXPECT_EQ(a->CustomXRadius(), 0);
    EXPECT_EQ(a->CustomYRadius(), 0);
    EXPECT_EQ(b->CustomXRadius(), 0);
    struct Row {
        int Set, Rotate, Expected;
    };
    for (const Row& r : {Row{450, 0, 90}, Row{90, 300, 30}, Row{-400, 0, -40}}) {
        a->SetRotationAngle(r.Set);
        if (r.Rotate)
            a->Rotate(r.Rotate);
        EXPECT_EQ(a->RotationAngle(), r.Expected) << r.Set << " + " << r.Rotate;
    }
}

TEST_F(CircledViewTest, AShownPieImposesItsViewUntilItIsHidden)
{
    TPieSeries* pie = AddPie();
    ExpectView(*chart, pies, "joined");
    // What the user sets meanwhile is the pie's view, not the chart's.
    chart->View3DOptions()->SetElevation(300);
    pie->SetActive(false);
    ExpectView(*chart, own, "hidden");
    pie->SetActive(true);
    ExpectView(*chart, pies, "shown again");
}

TEST_F(CircledViewTest, TheChartsViewComesBackWhenThePieLeavesOrGoes)
{
    TPieSeries* pie = AddPie();
    pie->SetParentChart(nullptr);
    ExpectView(*chart, own, "left the chart");
    pie->SetParentChart(chart.get());
    ExpectView(*chart, pies, "came back");
    delete pie;
    ExpectView(*chart, own, "destroyed");
}

TEST_F(CircledViewTest, AHiddenPieLeavesTheViewAlone)
{
    auto* pie = new TPieSeries(chart.get());
    pie->SetActive(false);
    pie->SetParentChart(chart.get());
    ExpectView(*chart, own, "a hidden pie joined");
}

TEST_F(CircledViewTest, TheGalleryTurnsThePieToFaceTheViewer)
{
    TPieSeries* pie = AddPie();
    pie->GalleryChanged3D(true);
    EXPECT_TRUE(chart->View3D());
    ExpectView(*chart, {false, 0, 305, 0, 0}, "gallery 3D");
}

// Points at their X value in degrees and their Y value as a share of the inner radius.
class TRingSeries : public TCustomCircledSeries {
    DUZ_CLASS(TRingSeries)
public:
    using TCustomCircledSeries::TCustomCircledSeries;
    TPoint At(int Index) const
    {
        int x = 0, y = 0;
        const double share = YValues()->GetValue(Index);
        AngleToPos(XValues()->GetValue(Index) * kPi / 180, AxisXRadius * share, AxisYRadius * share, x, y);
        return {x, y};
    }
    int CalcXPos(int ValueIndex) override { return At(ValueIndex).X; }
    int CalcYPos(int ValueIndex) override { return At(ValueIndex).Y; }
};

}  // namespace circledtest

inline const TClassInfo& circledtest::TRingSeries::StaticClassInfo()
{
    static const TClassInfo info{"TRingSeries", &TCustomCircledSeries::StaticClassInfo(),
                                 &duz_detail::Create<circledtest::TRingSeries>, &circledtest::TRingSeries::PublishOwn};
    return info;
}

namespace circledtest {

class CustomCircledTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        charttest::EnsureChartEnvironment();
        chart = std::make_unique<TChart>();
        chart->SetInternalCanvas(new TDuzCanvas3D());  // no antialiasing: pixels keep their colour
        chart->SetBounds(0, 0, 300, 300);
        chart->SetView3D(false);
        chart->Legend()->SetVisible(false);
        ring = new TRingSeries(chart.get());
        ring->SetParentChart(chart.get());
        ring->SetSeriesColor(clBlue);
        ring->Pen()->SetColor(clBlue);
        ring->Pointer()->SetVisible(false);
        // A triangle around the centre.
        for (double angle : {90.0, 210.0, 330.0})
            ring->AddXY(angle, 0.8);
    }
    QImage Render()
    {
        std::unique_ptr<TBitmap> bmp(chart->DuzCreateBitmap(0xFFFFFF, chart->GetRectangle()));
        return bmp->Image().copy();
    }
    TColor Pixel(const QImage& Image, const TPoint& P) const { return gdi::FromPixel(Image.pixel(P.X, P.Y)); }
    TPoint Centre() const { return {ring->CircleXCenter(), ring->CircleYCenter()}; }
    std::unique_ptr<TChart> chart;
    TRingSeries* ring = nullptr;
};

TEST_F(CustomCircledTest, ValuesUseTheCircleLessItsPenAndSymbol)
{
    ring->CirclePen()->SetWidth(4);
    Render();
    EXPECT_EQ(ring->AxisXRadius, ring->XRadius() - 2);
    ring->Pointer()->SetVisible(true);
    ring->Pointer()->SetHorizSize(3);
    ring->Pointer()->SetVertSize(5);
    Render();
    EXPECT_EQ(ring->AxisXRadius, ring->XRadius() - 2 - 3);
    EXPECT_EQ(ring->AxisYRadius, ring->YRadius() - 2 - 5);
    ring->Pointer()->SetInflateMargins(false);
    Render();
    EXPECT_EQ(ring->AxisXRadius, ring->XRadius() - 2);
}

TEST_F(CustomCircledTest, AllPointsAsOneShapeFilledOrOpen)
{
    ring->SetDrawStyle(dsAll);
    QImage img = Render();
    const TPoint centre = Centre();
    const TPoint top = ring->At(0);
    EXPECT_NE(Pixel(img, centre), clGreen) << "open: the inside is not filled";
    EXPECT_EQ(Pixel(img, {(ring->At(1).X + ring->At(2).X) / 2, ring->At(1).Y}), clBlue) << "a side";
    // The last point does not run back to the first: no line on the right side.
    const TPoint rightSide{(top.X + ring->At(2).X) / 2, (top.Y + ring->At(2).Y) / 2};
    EXPECT_NE(Pixel(img, rightSide), clBlue);
    ring->Brush()->SetStyle(bsSolid);
    ring->Brush()->SetColor(clGreen);
    img = Render();
    EXPECT_EQ(Pixel(img, centre), clGreen) << "filled";
    // A point per segment (each coloured line) leaves the joining to the descendants.
    ring->SetDrawStyle(dsSegments);
    img = Render();
    EXPECT_NE(Pixel(img, centre), clGreen);
}

TEST_F(CustomCircledTest, SymbolsTakeTheirColourAndStyleByPoint)
{
    ring->Pointer()->SetVisible(true);
    ring->Pointer()->SetStyle(psRectangle);
    ring->Pointer()->SetHorizSize(4);
    ring->Pointer()->SetVertSize(4);
    ring->Pointer()->Pen()->SetVisible(false);
    ring->SetValueColor(1, clRed);
    ring->OnGetPointerStyle = [](TChartSeries*, int Index) { return Index == 2 ? psNothing : psRectangle; };
    const QImage img = Render();
    EXPECT_EQ(Pixel(img, ring->At(0)), clBlue);
    EXPECT_EQ(Pixel(img, ring->At(1)), clRed);
    EXPECT_NE(Pixel(img, ring->At(2)), clBlue) << "no symbol where the event says none";
    EXPECT_EQ(ring->DoGetPointerStyle(2), psNothing);
}

TEST_F(CustomCircledTest, NullPointsDrawnAnywayTakeThePaletteOrSeriesColour)
{
    const int null = ring->AddNullXY(45, 0.5);
    ring->SetTreatNulls(tnDontPaint);
    EXPECT_EQ(ring->CalcValueColor(null), clNone);
    ring->SetTreatNulls(tnIgnore);
    EXPECT_EQ(ring->CalcValueColor(null), clBlue);
    ring->SetColorEachPoint(true);
    EXPECT_EQ(ring->CalcValueColor(null), chart->GetDefaultColor(null));
    EXPECT_EQ(ring->LegendItemColor(null), ring->CalcValueColor(null));
}

TEST_F(CustomCircledTest, FormattingCopiesTheLineSymbolAndCircleSettings)
{
    TRingSeries other(nullptr);
    other.CirclePen()->SetWidth(6);
    other.SetColorEachLine(false);
    other.SetDrawStyle(dsCurve);
    other.Pointer()->SetStyle(psDiamond);
    other.SetPointerBehind(true);
    other.Pen()->SetVisible(false);
    ring->Pen()->SetVisible(false);
    ring->AssignFormatting(&other);
    EXPECT_EQ(ring->CirclePen()->Width(), 6);
    EXPECT_FALSE(ring->ColorEachLine());
    EXPECT_EQ(ring->DrawStyle(), dsCurve);
    EXPECT_EQ(ring->Pointer()->Style(), psDiamond);
    EXPECT_TRUE(ring->PointerBehind());
    EXPECT_TRUE(ring->Pen()->Visible()) << "without a fill the lines must show";
}

// A radius from a chart file (a polar series' value, found by fuzzing) can put a point
// past the int range: its position stays at the range's end instead of wrapping round
// to the other side of the chart.
TEST_F(CircledViewTest, APointBeyondTheIntRangeStaysAtItsEnd)
{
    TPieSeries* pie = AddPie();
    pie->Add(1);
    std::unique_ptr<TBitmap> picture(chart->DuzCreateBitmap(clWhite, TRect{0, 0, 200, 150}));
    const double turned = -pie->RotationRadians();  // angles from the circle's own zero
    int x = 0, y = 0;
    pie->AngleToPos(turned, 1e12, 1e12, x, y);
    EXPECT_EQ(x, std::numeric_limits<int>::max());
    EXPECT_EQ(y, pie->CircleYCenter());
    // Towards the other sides the point stays off the chart on that side.
    pie->AngleToPos(turned + kPi, 1e12, 1e12, x, y);
    EXPECT_LT(x, 0);
    pie->AngleToPos(turned + kPi / 2, 1e12, 1e12, x, y);
    EXPECT_LT(y, 0);
    pie->AngleToPos(turned - kPi / 2, 1e12, 1e12, x, y);
    EXPECT_EQ(y, std::numeric_limits<int>::max());
    // Within the range, as before.
    pie->AngleToPos(turned, 10, 10, x, y);
    EXPECT_EQ(x, pie->CircleXCenter() + 10);
}

}  // namespace circledtest
}  // namespace duz

namespace duz {
namespace circledtest {

// The room kept for the marks above and below the circle is a whole mark's height: its
// frame and margins count where the marks are not transparent.
TEST(CircledMarksRoom, FramedMarksTakeMoreRoomThanBareText)
{
    charttest::EnsureChartEnvironment();
    TChart chart;
    chart.SetBounds(0, 0, 400, 600);  // tall: the height decides the radius
    chart.SetView3D(false);
    chart.Legend()->SetVisible(false);
    auto* pie = new TPieSeries(&chart);
    pie->SetParentChart(&chart);
    pie->SetCircled(false);
    pie->Add(1);
    pie->Add(2);
    pie->Marks()->Pen()->SetWidth(3);
    pie->Marks()->SetTransparent(true);
    std::unique_ptr<TBitmap>(chart.DuzCreateBitmap(0xFFFFFF, chart.GetRectangle()));
    const int bare = pie->YRadius();
    pie->Marks()->SetTransparent(false);
    std::unique_ptr<TBitmap>(chart.DuzCreateBitmap(0xFFFFFF, chart.GetRectangle()));
    EXPECT_LT(pie->YRadius(), bare);
    EXPECT_FALSE(pie->Marks()->Transparent()) << "the marks themselves unchanged";
}

}  // namespace circledtest
}  // namespace duz

namespace duz {
namespace circledtest {

// A circled series that leaves no room for its marks, so that it adopts the circle of a
// series with marks; counts how often its circle is worked out.
class AdoptingCircled : public TCircledSeries {
public:
    explicit AdoptingCircled(TComponent* AOwner) : TCircledSeries(AOwner) { IAdjustCircleForMarks = false; }
    void DoBeforeDrawValues() override
    {
        ++Prepared;
        TCircledSeries::DoBeforeDrawValues();
    }
    int Prepared = 0;
};

// The first series with visible marks gives its circle; when that is the series itself,
// it keeps its own and no later series is asked for its circle.
TEST(CircledAdoption, TheFirstSeriesWithMarksGivesItsCircle)
{
    charttest::EnsureChartEnvironment();
    struct Row {
        const char* Name;
        bool MarksA, MarksB;
        int Drawn;            // 0: a, 1: b
        int PreparedA, PreparedB;
        bool TakesOwn;        // else takes the other's circle
    };
    const Row rows[] = {
        {"a first with marks keeps its own", true, true, 0, 1, 0, true},
        {"b takes a's, which comes before it", true, true, 1, 0, 1, false},
        {"a without marks takes b's, worked out first", false, true, 0, 1, 1, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Name);
        TChart chart;
        chart.ChartRect = {0, 0, 301, 201};
        auto* a = new AdoptingCircled(&chart);
        auto* b = new AdoptingCircled(&chart);
        a->SetParentChart(&chart);
        b->SetParentChart(&chart);
        a->SetCircled(false);  // both keep the rectangle's shape
        a->Marks()->SetVisible(r.MarksA);
        b->Marks()->SetVisible(r.MarksB);
        // The other series' circle differs from the chart's, so that taking it shows.
        AdoptingCircled* drawn = r.Drawn == 0 ? a : b;
        AdoptingCircled* other = r.Drawn == 0 ? b : a;
        other->SetCircleRect({100, 50, 140, 90});
        drawn->DoBeforeDrawValues();
        EXPECT_EQ(a->Prepared, r.PreparedA);
        EXPECT_EQ(b->Prepared, r.PreparedB);
        if (r.TakesOwn)
            EXPECT_EQ(drawn->CircleRect(), (TRect{0, 0, 300, 200}));
        else
            EXPECT_EQ(drawn->CircleRect(), other->CircleRect());
    }
}

// Copying the formatting copies the frame as the source's Frame property gives it: a
// source without a frame gives a new, hidden one.
TEST(CircledFormatting, TheFrameIsCopiedMadeOnFirstUse)
{
    charttest::EnsureChartEnvironment();
    TChart chart;
    auto* source = new TPieSeries(&chart);
    auto* target = new TPieSeries(&chart);
    target->Frame()->SetVisible(true);
    target->Frame()->SetWidth(9);
    ASSERT_FALSE(source->HasFrame());
    target->AssignFormatting(source);
    ASSERT_TRUE(target->HasFrame());
    EXPECT_FALSE(target->Frame()->Visible());
    EXPECT_EQ(target->Frame()->Width(), 4);
    EXPECT_TRUE(source->HasFrame());
}

}  // namespace circledtest
}  // namespace duz
