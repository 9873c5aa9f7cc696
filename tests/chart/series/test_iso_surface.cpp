// The iso-surface: cells cut into bands by the palette's levels, level lines, banded side
// walls, the flat 2D map; and the contour's filled bands painted through a hidden iso-surface.
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Legend.h"
#include "chart/series/Contour.h"
#include "chart/series/IsoSurface.h"
#include "chart/series/WaterFall.h"
#include "chart/support/PropertyStream.h"
#include "chart/support/RecordingCanvas.h"
#include "GridRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

namespace duz {
namespace {

using charttest::TCanvasCall;
using charttest::TRecordingCanvas;

constexpr TColor IsoRed = 0x0000FF, IsoGreen = 0x00FF00, IsoBlue = 0xFF0000;

// A chart that remembers, for every series event, whether broadcasting was off.
class BroadcastChart : public TChart {
public:
    void BroadcastSeriesEvent(TCustomChartSeries* Series, TChartSeriesEvent Event) override
    {
        events.push_back({Series, DoNotBroadcast});
        TChart::BroadcastSeriesEvent(Series, Event);
    }
    std::vector<std::pair<TCustomChartSeries*, bool>> events;
};

class IsoSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        charttest::EnsureChartEnvironment();
        chart = std::make_unique<BroadcastChart>();
        chart->SetBounds(0, 0, 400, 300);
        chart->SetView3D(false);
        chart->Legend()->SetVisible(false);
        canvas = new TRecordingCanvas();
        chart->SetInternalCanvas(canvas);
    }
    template <class S>
    S* Add(const std::vector<std::vector<double>>& rows)
    {
        auto* s = new S(chart.get());
        s->SetParentChart(chart.get());
        charttest::FillGridRows(s, rows);
        return s;
    }
    // One cell rising from 0 on the left to 10 on the right, cut at 0, 5 and 10.
    TIsoSurfaceSeries* RisingCell()
    {
        iso = Add<TIsoSurfaceSeries>({{0, 10}, {0, 10}});
        iso->SetPaletteStyle(psCustom);
        iso->ClearPalette();
        iso->AddPalette(0, IsoRed);
        iso->AddPalette(5, IsoGreen);
        iso->AddPalette(10, IsoBlue);
        return iso;
    }
    std::vector<TCanvasCall> Draw(const QString& Op)
    {
        canvas->ClearLog();
        std::unique_ptr<TBitmap>(chart->DuzCreateBitmap(clWhite, chart->GetRectangle()));
        return canvas->CallsOf(Op);
    }
    static std::map<TColor, int> ByBrush(const std::vector<TCanvasCall>& Calls)
    {
        std::map<TColor, int> out;
        for (const TCanvasCall& c : Calls)
            if (c.BrushStyle != bsClear)
                ++out[c.BrushColor];
        return out;
    }
    int XPos(double X) const { return iso->GetHorizAxis()->CalcXPosValue(X); }

    std::unique_ptr<BroadcastChart> chart;
    TRecordingCanvas* canvas = nullptr;
    TIsoSurfaceSeries* iso = nullptr;
};

// --- settings ----------------------------------------------------------------------------------

TEST_F(IsoSurfaceTest, DefaultsAndCopies)
{
    TIsoSurfaceSeries s;
    EXPECT_FALSE(s.UseColorRange());
    EXPECT_TRUE(s.UsePalette());
    EXPECT_FALSE(s.Pen()->Visible());
    EXPECT_TRUE(s.Sides()->Levels());
    EXPECT_FALSE(s.Sides()->Pen()->Visible());
    EXPECT_EQ(s.GetEditorClass(), QStringLiteral("TIsoSurfaceEditor"));
    // The sides' brush is the series' side brush, written with the sides as well.
    s.Sides()->Brush()->SetStyle(bsSolid);
    EXPECT_EQ(s.SideBrush()->Style(), bsSolid);
    const TPropInfo* sidesBrush = s.Sides()->ClassInfo().FindProperty(u"Brush");
    ASSERT_TRUE(sidesBrush);
    EXPECT_TRUE(IsStoredProp(*s.Sides(), *sidesBrush));

    TIsoSurfaceSeries source;
    source.SetUseYPosition(true);
    source.SetYPosition(4.5);
    source.BandPen()->SetWidth(3);
    source.Sides()->SetLevels(false);
    source.Sides()->Pen()->Show();
    s.Assign(&source);
    EXPECT_TRUE(s.UseYPosition());
    EXPECT_DOUBLE_EQ(s.YPosition(), 4.5);
    EXPECT_EQ(s.BandPen()->Width(), 3) << "the formatting travels with Assign";
    s.BandPen()->SetWidth(1);
    s.AssignFormatting(&source);
    EXPECT_EQ(s.BandPen()->Width(), 3);
    EXPECT_FALSE(s.Sides()->Levels());
    EXPECT_TRUE(s.Sides()->Pen()->Visible());
}

TEST_F(IsoSurfaceTest, SettingsSurviveTheStream)
{
    TIsoSurfaceSeries plain;
    const QByteArray defaults = charttest::PropertiesOf(&plain);
    EXPECT_FALSE(defaults.contains("UsePalette")) << "true is the iso-surface's default";
    EXPECT_FALSE(defaults.contains("UseColorRange"));

    TIsoSurfaceSeries s;
    s.SetUseYPosition(true);
    s.SetYPosition(2.5);
    s.BandPen()->SetColor(IsoRed);
    s.Sides()->SetLevels(false);
    s.Sides()->Pen()->SetWidth(2);
    s.SetSmoothPalette(true);
    s.SetUsePalette(false);
    TIsoSurfaceSeries copy;
    charttest::ReadInto(&copy, charttest::PropertiesOf(&s));
    EXPECT_TRUE(copy.UseYPosition());
    EXPECT_DOUBLE_EQ(copy.YPosition(), 2.5);
    EXPECT_EQ(copy.BandPen()->Color(), IsoRed);
    EXPECT_FALSE(copy.Sides()->Levels());
    EXPECT_EQ(copy.Sides()->Pen()->Width(), 2);
    EXPECT_TRUE(copy.SmoothPalette());
    EXPECT_FALSE(copy.UsePalette());
}

TEST_F(IsoSurfaceTest, VerticalExtentIsZIn2DAndYIn3D)
{
    iso = Add<TIsoSurfaceSeries>({{0, 10}, {20, 30}, {40, 50}});
    EXPECT_DOUBLE_EQ(iso->MinYValue(), 1);
    EXPECT_DOUBLE_EQ(iso->MaxYValue(), 3);
    chart->SetView3D(true);
    EXPECT_DOUBLE_EQ(iso->MinYValue(), 0);
    EXPECT_DOUBLE_EQ(iso->MaxYValue(), 50);
}

// --- bands -------------------------------------------------------------------------------------

TEST_F(IsoSurfaceTest, BandsTakeTheUpperLevelsColourOnAFlatMap)
{
    RisingCell();
    const std::vector<TCanvasCall> polygons = Draw(QStringLiteral("Polygon"));
    // An ascending palette must not be refused by the tracer: both bands are filled.
    const std::map<TColor, int> colours = ByBrush(polygons);
    EXPECT_GT(colours.count(IsoGreen), 0u);
    EXPECT_GT(colours.count(IsoBlue), 0u);
    EXPECT_EQ(colours.count(IsoRed), 0u) << "nothing lies below the first level";
    // Heights rise along X: the band up to 5 is the left half of the cell, and in 2D the
    // polygons stand on the X-Z plane (the vertical axis shows Z).
    const int middle = XPos(1.5);
    const TChartAxis* v = iso->GetVertAxis();
    for (const TCanvasCall& c : polygons) {
        for (std::size_t k = 0; k < c.Args.size(); k += 2) {
            if (c.BrushColor == IsoGreen) {
                EXPECT_LE(c.Args[k], middle + 1);
            }
            if (c.BrushColor == IsoBlue) {
                EXPECT_GE(c.Args[k], middle - 1);
            }
            EXPECT_GE(c.Args[k + 1], v->CalcYPosValue(2) - 1);
            EXPECT_LE(c.Args[k + 1], v->CalcYPosValue(1) + 1);
        }
    }
}

TEST_F(IsoSurfaceTest, ACellBetweenTheFirstAndLastLevelIsFilled)
{
    // The tracer spans the palette from its smallest to its largest level: a cell whose
    // heights lie strictly inside that span is traced, not refused.
    iso = Add<TIsoSurfaceSeries>({{2, 4}, {2, 4}});
    iso->SetPaletteStyle(psCustom);
    iso->ClearPalette();
    iso->AddPalette(0, IsoRed);
    iso->AddPalette(5, IsoGreen);
    iso->AddPalette(10, IsoBlue);
    const std::map<TColor, int> colours = ByBrush(Draw(QStringLiteral("Polygon")));
    EXPECT_EQ(colours.size(), 1u);
    EXPECT_GT(colours.count(IsoGreen), 0u);
}

TEST_F(IsoSurfaceTest, WhatACellShows)
{
    struct Case {
        const char* name;
        std::function<void(TIsoSurfaceSeries*)> setup;
        std::set<TColor> colours;  // the brush colours of all polygons
        int polygons;              // -1: any number
    };
    const Case cases[] = {
        // The cell's own corner (column 2, row 2 for this view) carries an explicit colour:
        // the whole cell in it, whatever the levels.
        {"explicit colour", [](TIsoSurfaceSeries* s) { s->SetValueColor(s->GridIndex().At(2, 2), 0x123456); },
         {0x123456}, 1},
        {"uncoloured level",
         [](TIsoSurfaceSeries* s) {
             TCustom3DPalette p = s->Palette();
             p[1].Color = clNone;
             s->SetPalette(p);
         },
         {IsoBlue}, -1},
        // Without the palette's colours a band takes the brush as the band below left it:
        // after the uncoloured level, none is filled.
        {"uncoloured level, palette off",
         [](TIsoSurfaceSeries* s) {
             TCustom3DPalette p = s->Palette();
             p[1].Color = clNone;
             s->SetUsePalette(false);
             s->SetPalette(p);
         },
         {}, -1},
        // Not even the outline of the visible pen.
        {"no palette",
         [](TIsoSurfaceSeries* s) {
             s->SetPaletteSteps(0);
             s->Pen()->Show();
         },
         {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chart->FreeAllSeries();
        RisingCell();
        c.setup(iso);
        const std::vector<TCanvasCall> polygons = Draw(QStringLiteral("Polygon"));
        std::set<TColor> colours;
        for (const auto& [colour, count] : ByBrush(polygons))
            colours.insert(colour);
        EXPECT_EQ(colours, c.colours);
        if (c.polygons >= 0) {
            EXPECT_EQ(int(polygons.size()), c.polygons);
        }
    }
}

TEST_F(IsoSurfaceTest, LevelLinesFollowTheBandPen)
{
    RisingCell();
    iso->BandPen()->SetColor(IsoRed);
    int lines = 0;
    for (const TCanvasCall& c : Draw(QStringLiteral("LineTo")))
        lines += c.PenColor == IsoRed && c.PenVisible;
    EXPECT_GT(lines, 0);
    iso->BandPen()->Hide();
    for (const TCanvasCall& c : Draw(QStringLiteral("LineTo")))
        EXPECT_NE(c.PenColor, IsoRed);
}

TEST_F(IsoSurfaceTest, In3DBandsLieOnTheSurfaceOrFlatAtYPosition)
{
    chart->SetView3D(true);
    RisingCell();
    const std::vector<TCanvasCall> onSurface = Draw(QStringLiteral("Polygon3D"));
    ASSERT_FALSE(onSurface.empty());
    std::set<double> heights;
    for (const TCanvasCall& c : onSurface)
        for (std::size_t k = 1; k < c.Args.size(); k += 3)
            heights.insert(c.Args[k]);
    EXPECT_GT(heights.size(), 2u) << "the bands follow the heights";

    iso->SetUseYPosition(true);
    iso->SetYPosition(5);
    const int y = iso->GetVertAxis()->CalcYPosValue(5);
    const std::vector<TCanvasCall> flat = Draw(QStringLiteral("Polygon3D"));
    ASSERT_FALSE(flat.empty());
    for (const TCanvasCall& c : flat)
        for (std::size_t k = 1; k < c.Args.size(); k += 3)
            EXPECT_EQ(c.Args[k], y);
}

// The series pen outlines the surface's own cell, also when the bands lie flat.
TEST_F(IsoSurfaceTest, TheCellOutlineStaysOnTheSurface)
{
    chart->SetView3D(true);
    RisingCell();
    iso->Pen()->SetColor(0x123456);
    iso->Pen()->Show();
    const auto outlines = [&] {
        std::vector<QString> out;
        for (const QString& op : {QStringLiteral("Polygon"), QStringLiteral("Polygon3D")})
            for (const TCanvasCall& c : Draw(op))
                if (c.PenVisible && c.PenColor == 0x123456 && c.BrushStyle == bsClear)
                    out.push_back(c.ToString());
        return out;
    };
    const std::vector<QString> onSurface = outlines();
    ASSERT_FALSE(onSurface.empty());
    iso->SetUseYPosition(true);
    iso->SetYPosition(5);
    EXPECT_EQ(outlines(), onSurface);
}

TEST_F(IsoSurfaceTest, SideWallsAreBandedInTheLevelColours)
{
    chart->SetView3D(true);
    RisingCell();
    const std::map<TColor, int> cells = ByBrush(Draw(QStringLiteral("Polygon3D")));
    struct Case {
        const char* name;
        bool levels;
        TColor middle;
        std::map<TColor, int> walls;  // polygons beyond the cells'
    };
    // The wall along column 2 rises from the floor (0) to 10 and takes both bands; the two
    // walls along the rows rise from 0 to 10 across the cell and take both too; the wall
    // along column 1 has no height.
    const Case cases[] = {
        {"banded", true, IsoGreen, {{IsoGreen, 3}, {IsoBlue, 3}}},
        {"uncoloured level", true, clNone, {{IsoBlue, 3}}},
        {"one colour", false, IsoGreen, {{0x808080, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        iso->SideBrush()->SetStyle(bsSolid);
        iso->SideBrush()->SetColor(0x808080);
        iso->Sides()->SetLevels(c.levels);
        TCustom3DPalette palette = iso->Palette();
        palette[1].Color = c.middle;
        iso->SetPalette(palette);
        iso->SideBrush()->SetStyle(bsClear);
        const std::map<TColor, int> plain = ByBrush(Draw(QStringLiteral("Polygon3D")));
        iso->SideBrush()->SetStyle(bsSolid);
        std::map<TColor, int> walls = ByBrush(Draw(QStringLiteral("Polygon3D")));
        for (const auto& [colour, count] : plain)
            if ((walls[colour] -= count) == 0)
                walls.erase(colour);
        EXPECT_EQ(walls, c.walls);
    }
    EXPECT_FALSE(cells.empty());
}

// With a clear side brush the walls are not filled, but the side lines still outline the
// bands below a wall's slant with the pen the walls came with, until a border line or a
// band that reaches a slant clears it: the wall along column 2, drawn first, shows both of
// its bands; on the slanted walls after it every band reaches the slant and is drawn
// without a pen.
TEST_F(IsoSurfaceTest, SideLinesOutlineAWallWithAClearBrush)
{
    chart->SetView3D(true);
    RisingCell();
    constexpr TColor LineColour = 0x123456;
    iso->SideLines()->SetColor(LineColour);
    iso->SideLines()->Show();
    ASSERT_EQ(iso->SideBrush()->Style(), bsClear);
    for (bool levels : {true, false}) {
        SCOPED_TRACE(levels);
        iso->Sides()->SetLevels(levels);
        int outlined = 0;
        for (const TCanvasCall& c : Draw(QStringLiteral("Polygon3D")))
            if (c.PenVisible && c.PenColor == LineColour) {
                EXPECT_EQ(c.BrushStyle, bsClear);
                ++outlined;
            }
        EXPECT_EQ(outlined, 2);
    }
}

// The sides' pen draws a border line under each band of a wall but the topmost: along the
// floor under the first band, then at each level that has a band above it on that wall. On
// a slanted wall a line reaches only as far as the band above it does.
TEST_F(IsoSurfaceTest, SideLinesRunUnderEachBandButTheTopmost)
{
    chart->SetView3D(true);
    RisingCell();
    iso->Sides()->Pen()->SetColor(IsoRed);
    iso->Sides()->Pen()->Show();
    EXPECT_TRUE(iso->Sides()->Pen()->Visible());
    // The lengths of the border lines drawn, shortest first. (The surface's upright corner
    // line takes the pen as the walls leave it: it is not one of them.)
    auto linesWith = [&](const std::vector<double>& levels) {
        iso->ClearPalette();
        for (double level : levels)
            iso->AddPalette(level, IsoGreen);
        Draw(QString());
        std::vector<double> out;
        const TCanvasCall* from = nullptr;
        for (const TCanvasCall& c : canvas->Calls) {
            if (c.Op == QLatin1String("MoveTo"))
                from = &c;
            else if (c.Op == QLatin1String("LineTo") && c.PenVisible && c.PenColor == IsoRed && from &&
                     c.Args[0] != from->Args[0])
                out.push_back(std::hypot(c.Args[0] - from->Args[0], c.Args[1] - from->Args[1]));
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    // Level 5 is the top of the first band on the right wall and the two slanted walls:
    // their only lines run along the floor. The right wall's (the short one, running in
    // depth) stays as long wherever level 5 lies; the slanted walls' lines end where the
    // level meets the slant, so a higher level shortens them.
    const std::vector<double> atFive = linesWith({0, 5, 10});
    ASSERT_EQ(atFive.size(), 3u);
    const std::vector<double> atSix = linesWith({0, 6, 10});
    ASSERT_EQ(atSix.size(), 3u);
    EXPECT_EQ(atSix[0], atFive[0]) << "the right wall's line";
    EXPECT_LT(atSix[1], atFive[1]);
    EXPECT_LT(atSix[2], atFive[2]);
    // A band above level 5 on every wall brings a line under it.
    EXPECT_EQ(linesWith({0, 5, 7, 10}).size(), 6u);
}

TEST_F(IsoSurfaceTest, GalleryPreviewShowsBandsWithoutLines)
{
    iso = new TIsoSurfaceSeries(chart.get());
    iso->SetParentChart(chart.get());
    iso->PrepareForGallery();
    EXPECT_EQ(iso->Count(), 100) << "the surface's 10 x 10 sample grid";
    EXPECT_FALSE(iso->BandPen()->Visible());
    EXPECT_TRUE(iso->FastBrush());
    EXPECT_GT(Draw(QStringLiteral("Polygon")).size(), 100u);
}

TEST(SurfaceGallery, PreviewIsATenByTenGridInThePalette)
{
    charttest::EnsureChartEnvironment();
    TChart chart;
    for (TSurfaceSeries* s : std::initializer_list<TSurfaceSeries*>{new TSurfaceSeries, new TWaterFallSeries}) {
        std::unique_ptr<TSurfaceSeries> owned(s);
        s->SetParentChart(&chart);
        s->PrepareForGallery();
        EXPECT_EQ(s->Count(), 100);
        EXPECT_EQ(s->NumXValues(), 10);
        EXPECT_TRUE(s->UsePalette());
        EXPECT_FALSE(s->UseColorRange());
        EXPECT_FALSE(s->Palette().empty());
    }
}

// --- the contour's filled bands ------------------------------------------------------------------

class FilledContourTest : public IsoSurfaceTest {
protected:
    TContourSeries* Contour(const std::vector<double>& levels)
    {
        contour = Add<TContourSeries>({{0, 0, 0, 0}, {0, 4, 4, 0}, {0, 4, 4, 0}, {0, 0, 0, 0}});
        contour->SetAutomaticLevels(false);
        const TColor colours[] = {IsoRed, IsoGreen, IsoBlue, 0x00FFFF};
        for (std::size_t i = 0; i < levels.size(); ++i)
            contour->Levels()->AddLevel(colours[i % 4], levels[i]);
        contour->SetFilled(true);
        return contour;
    }
    TContourSeries* contour = nullptr;
};

TEST_F(FilledContourTest, BandsComeFromAHiddenFillerWithEveryLevel)
{
    Contour({1, 2, 2, 3});
    const std::map<TColor, int> colours = ByBrush(Draw(QStringLiteral("Polygon")));
    EXPECT_GT(colours.count(IsoGreen), 0u) << "the band from 1 to 2";
    EXPECT_GT(colours.count(0x00FFFF), 0u) << "the band from 2 to 3";
    ASSERT_NE(contour->FillSeries(), nullptr);
    EXPECT_EQ(contour->FillSeries()->Palette().size(), 4u) << "equal levels stay in the palette";
    EXPECT_EQ(chart->SeriesCount(), 1) << "the filler is never in the series list";
    EXPECT_EQ(contour->FillSeries()->ParentChart(), nullptr);
    EXPECT_FALSE(chart->DoNotBroadcast);
    // What the filler announced while it drew reached nobody.
    int fillerEvents = 0;
    for (const auto& [series, suppressed] : chart->events)
        if (series == contour->FillSeries()) {
            ++fillerEvents;
            EXPECT_TRUE(suppressed);
        }
    EXPECT_GT(fillerEvents, 0);

    contour->SetFilled(false);
    EXPECT_TRUE(ByBrush(Draw(QStringLiteral("Polygon"))).empty());
}

TEST_F(FilledContourTest, DescendingLevelsFillTheSameBands)
{
    Contour({1, 2, 3});
    const std::map<TColor, int> ascending = ByBrush(Draw(QStringLiteral("Polygon")));
    chart->FreeAllSeries();
    Contour({3, 2, 1});
    std::map<TColor, int> descending;
    for (auto [colour, count] : ByBrush(Draw(QStringLiteral("Polygon"))))
        descending[colour == IsoRed ? IsoBlue : colour == IsoBlue ? IsoRed : colour] = count;
    EXPECT_EQ(descending, ascending) << "each band keeps the colour of its upper level";
}

class ThrowingCanvas : public TRecordingCanvas {
public:
    void Polygon(const TPoint*, int) override { throw std::runtime_error("device lost"); }
};

TEST_F(FilledContourTest, BroadcastingComesBackWhenTheBandsFail)
{
    Contour({1, 2, 3});
    chart->SetInternalCanvas(new ThrowingCanvas);
    try {
        std::unique_ptr<TBitmap>(chart->DuzCreateBitmap(clWhite, chart->GetRectangle()));
    } catch (const std::exception&) {
    }
    EXPECT_FALSE(chart->DoNotBroadcast);
    ASSERT_NE(contour->FillSeries(), nullptr);
    EXPECT_EQ(contour->FillSeries()->ParentChart(), nullptr);
}

TEST_F(FilledContourTest, LineColoursOverTheBands)
{
    struct Case {
        const char* name;
        bool filled;
        TColor linesColor;
        TColor penColor;
        TColor expected;
    };
    const Case cases[] = {
        {"filled, default", true, 0, clBlack, clBlack},
        {"filled, level colours", true, clDuzColor, clBlack, IsoGreen},
        {"not filled", false, 0, clBlack, IsoGreen},
        {"pen with a high byte", false, 0, TColor(0x40000000), TColor(0x4000FF00)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chart->FreeAllSeries();
        Contour({1, 2, 3});
        contour->SetFilled(c.filled);
        contour->SetLinesColor(c.linesColor);
        contour->Pen()->SetColor(c.penColor);
        contour->Levels()->Get(0)->SetColor(IsoGreen);
        const std::vector<TCanvasCall> lines = Draw(QStringLiteral("PolylineFloat"));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front().PenColor, c.expected);
    }
}

}  // namespace
}  // namespace duz
