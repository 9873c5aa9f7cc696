// The Smith chart's mapping, grid pens and nulls; the polar grid's cells, sectors,
// colours and degenerate sizes.
#include "chart/polar/DuzPolarGrid.h"
#include "chart/polar/DuzSmith.h"

#include "chart/canvas/DuzPen.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/series/SeriesColorPalette.h"
#include "chart/support/PropertyStream.h"
#include "chart/polar/PolarFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace smith_polar_grid_test {
using namespace duz;
using namespace duz::charttest;

class SmithTest : public PolarChartTest {
protected:
    TSmithSeries* Smith()
    {
        auto* s = Add<TSmithSeries>();
        s->SetSeriesColor(clRed);
        s->AddPoint(1, 0);
        Draw();
        return s;
    }
};

TEST_F(SmithTest, ImpedancesMapToTheirReflectionCoefficientsAndBack)
{
    TSmithSeries* s = Smith();
    const int cx = s->CircleXCenter(), cy = s->CircleYCenter(), rx = s->AxisXRadius, ry = s->AxisYRadius;
    struct Case {
        double R, X;
        int Px, Py;
    } const cases[] = {{1, 0, cx, cy}, {0, 0, cx - rx, cy}, {0, 1, cx, cy - ry}, {0, -1, cx, cy + ry}};
    for (const Case& c : cases) {
        int x, y;
        s->ZToPos(c.R, c.X, x, y);
        EXPECT_EQ(x, c.Px) << c.R << " " << c.X;
        EXPECT_EQ(y, c.Py) << c.R << " " << c.X;
        if (c.Px == cx - rx && c.X == 0)
            continue;  // the short circuit maps back only up to rounding
        double r, react;
        s->PosToZ(x, y, r, react);
        EXPECT_NEAR(r, c.R, 1e-9);
        EXPECT_NEAR(react, c.X, 1e-9);
    }
    int x, y;
    s->ZToPos(1e6, 0, x, y);
    EXPECT_NEAR(x, cx + rx, 1);
    // The right end is the open circuit: an infinite resistance without reactance, neither
    // the formula's 0/0 nor the short circuit of the left end.
    double r, react;
    s->PosToZ(cx + rx, cy, r, react);
    EXPECT_TRUE(std::isinf(r) && r > 0) << r;
    EXPECT_EQ(react, 0);
}

TEST_F(SmithTest, BeforeTheFirstDrawingNoPositionHasAnImpedance)
{
    // No circle yet (both radii 0): the mapping has nothing to map onto, rather than
    // answering the short circuit (0, 0).
    auto* s = Add<TSmithSeries>();
    s->AddPoint(1, 0);
    ASSERT_EQ(s->AxisXRadius, 0);
    ASSERT_EQ(s->AxisYRadius, 0);
    for (const auto& [x, y] : {std::pair{s->CircleXCenter(), s->CircleYCenter()}, std::pair{10, 20}}) {
        double r = 0, react = 0;
        s->PosToZ(x, y, r, react);
        EXPECT_TRUE(std::isnan(r)) << x << " " << y << ": " << r;
        EXPECT_TRUE(std::isnan(react)) << x << " " << y << ": " << react;
    }
}

TEST_F(SmithTest, TheGridPensAreTheAxesGridPens)
{
    TSmithSeries* s = Smith();
    TDuzPen pen;
    pen.SetColor(clGreen);
    pen.SetWidth(2);
    s->SetRCirclePen(&pen);
    EXPECT_EQ(chart->BottomAxis()->Grid()->Color(), clGreen);
    EXPECT_EQ(s->RCirclePen()->Width(), 2);
    pen.SetColor(clBlue);
    s->SetCCirclePen(&pen);
    EXPECT_EQ(chart->LeftAxis()->Grid()->Color(), clBlue);
    EXPECT_EQ(s->CCirclePen()->Color(), clBlue);
    s->SetCLabels(false);
    EXPECT_FALSE(chart->LeftAxis()->Labels());
    EXPECT_EQ(s->GetXCircleLabel(0.5), QStringLiteral("0.5i"));
    s->SetImagSymbol(QStringLiteral("j"));
    EXPECT_EQ(s->GetXCircleLabel(2), QStringLiteral("2j"));
}

// The reactance suffix is written only when it is not the "i" a new series has, and what
// is written reads back, the empty text too.
TEST_F(SmithTest, TheReactanceSuffixIsStoredOnlyWhenChanged)
{
    const struct {
        const char* Symbol;
        bool Stored;
    } cases[] = {{"i", false}, {"j", true}, {"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Symbol);
        TSmithSeries s;
        s.SetImagSymbol(QString::fromLatin1(c.Symbol));
        const QByteArray stored = PropertiesOf(&s);
        EXPECT_EQ(stored.contains("ImagSymbol"), c.Stored);
        TSmithSeries back;
        ReadInto(&back, stored);
        EXPECT_EQ(back.ImagSymbol(), QString::fromLatin1(c.Symbol));
    }
}

// Unlike the polar series, a skipped null breaks a Smith line and a gap is joined over.
TEST_F(SmithTest, NullsFollowTheReversedRule)
{
    struct Case {
        TTreatNullsStyle Rule;
        bool Joined;
    } const cases[] = {{tnSkip, false}, {tnDontPaint, true}};
    for (const Case& c : cases) {
        chart->FreeAllSeries();
        auto* s = Add<TSmithSeries>();
        s->SetSeriesColor(clRed);
        s->Pointer()->SetVisible(false);
        s->Pen()->SetWidth(3);
        s->SetTreatNulls(c.Rule);
        chart->BottomAxis()->SetVisible(false);
        chart->LeftAxis()->SetVisible(false);
        s->AddPoint(0.2, 0);
        const int n = s->AddPoint(1, 0);
        s->SetNull(n);
        s->AddPoint(5, 0);
        std::unique_ptr<TBitmap> b = Draw(c.Rule == tnSkip ? "smith-skip" : "smith-gap");
        // The chord of the two points runs along the real axis through the centre.
        EXPECT_EQ(ColourNear(*b, s->CircleXCenter(), s->CircleYCenter(), 1, clRed), c.Joined) << int(c.Rule);
    }
}

// With nulls painted (tnIgnore) the segment into a null point keeps the pen of the segment
// before it; a line that starts into a null point takes the series colour.
TEST_F(SmithTest, ASegmentIntoANullPointKeepsThePenBefore)
{
    auto* s = Add<TSmithSeries>();
    s->SetSeriesColor(clRed);
    s->Pointer()->SetVisible(false);
    s->Pen()->SetWidth(3);
    s->SetColorEachPoint(true);
    s->SetTreatNulls(tnIgnore);
    chart->BottomAxis()->SetVisible(false);
    chart->LeftAxis()->SetVisible(false);
    s->AddPoint(0.2, 0, QString(), clBlue);
    s->AddPoint(1, 0, QString(), clLime);
    s->SetNull(s->AddPoint(5, 0, QString(), clYellow));
    std::unique_ptr<TBitmap> b = Draw("smith-ignore");
    auto between = [&](double r0, double r1) {
        int x0, y0, x1, y1;
        s->ZToPos(r0, 0, x0, y0);
        s->ZToPos(r1, 0, x1, y1);
        return duz::TPoint{(x0 + x1) / 2, (y0 + y1) / 2};
    };
    const duz::TPoint first = between(0.2, 1), second = between(1, 5);
    EXPECT_TRUE(ColourNear(*b, first.X, first.Y, 1, clLime)) << "the segment into the second point";
    EXPECT_TRUE(ColourNear(*b, second.X, second.Y, 1, clLime)) << "the segment into the null point";

    // A line that starts with a null segment: the series colour.
    chart->FreeAllSeries();
    s = Add<TSmithSeries>();
    s->SetSeriesColor(clRed);
    s->Pointer()->SetVisible(false);
    s->Pen()->SetWidth(3);
    s->SetColorEachPoint(true);
    s->SetTreatNulls(tnIgnore);
    s->AddPoint(1, 0, QString(), clLime);
    s->SetNull(s->AddPoint(5, 0, QString(), clYellow));
    b = Draw();
    const duz::TPoint only = between(1, 5);
    EXPECT_TRUE(ColourNear(*b, only.X, only.Y, 1, clRed));
}

TEST_F(SmithTest, ASmithChartIsDrawnWithItsGrid)
{
    TSmithSeries* s = Smith();
    s->Clear();
    s->FillSampleValues(8);
    chart->BottomAxis()->Grid()->SetColor(clBlue);
    chart->BottomAxis()->Grid()->SetStyle(psSolid);
    std::unique_ptr<TBitmap> b = Draw("smith");
    // The resistance circle of 1 passes through the centre; that of 0 is the rim.
    EXPECT_TRUE(ColourNear(*b, s->CircleXCenter() + s->AxisXRadius / 2, s->CircleYCenter() - s->AxisYRadius / 2, 2,
                           clBlue, 130));
    s->Pointer()->SetVisible(true);
    Draw();
    EXPECT_EQ(s->Clicked(s->CalcXPos(3), s->CalcYPos(3)), 3);
}

class PolarGridTest : public PolarChartTest {
protected:
    TPolarGridSeries* Grid(int Sectors, int Tracks)
    {
        auto* g = Add<TPolarGridSeries>();
        g->SetNumSectors(Sectors);
        g->SetNumTracks(Tracks);
        for (int s = 0; s < Sectors; ++s)
            for (int t = 0; t < Tracks; ++t)
                g->AddCell(s, t, s * 10 + t);
        return g;
    }
};

TEST_F(PolarGridTest, CellsAreIndexedSectorMajor)
{
    TPolarGridSeries* g = Grid(10, 10);
    EXPECT_DOUBLE_EQ(g->GetCell(2, 3), 23);
    int sector, track;
    g->PositionOf(23, sector, track);
    EXPECT_EQ(sector, 2);
    EXPECT_EQ(track, 3);
    g->SetCell(2, 3, -1);
    EXPECT_DOUBLE_EQ(g->CellValues()->Value[23], -1);
    EXPECT_EQ(g->GetCircleLabel(0, 3), QStringLiteral("3"));
    g->SetClockWiseLabels(true);
    EXPECT_EQ(g->GetCircleLabel(0, 3), QStringLiteral("7"));
    EXPECT_EQ(g->GetCircleLabel(0, 0), QStringLiteral("0"));
}

TEST_F(PolarGridTest, CentredSectorsSpanHalfASectorEachSide)
{
    TPolarGridSeries* g = Grid(4, 2);
    EXPECT_DOUBLE_EQ(g->InternalX(0), -45);
    EXPECT_DOUBLE_EQ(g->InternalX(1), 45);
    g->SetCentered(false);
    EXPECT_DOUBLE_EQ(g->InternalX(0), 0);
    g->SetCentered(true);
    Draw();
    EXPECT_DOUBLE_EQ(chart->BottomAxis()->Increment(), 90);
    // With rotation 90 sector 0 is the top quarter: a point straight above the centre
    // within the outer track answers the cell of sector 0, track 1.
    EXPECT_EQ(g->Clicked(g->CircleXCenter(), g->CircleYCenter() - g->YRadius() * 3 / 4), 1);
}

TEST_F(PolarGridTest, ColoursComeFromThePaletteUnlessSetAndNullsStayEmpty)
{
    TPolarGridSeries* g = Grid(6, 4);
    g->SetColorEachPoint(false);
    g->Palette()->SetUseColorRange(true);
    g->Palette()->SetStartColor(clBlue);
    g->Palette()->SetEndColor(clYellow);
    g->SetValueColor(g->AddCell(6, 0, 0), clGreen);
    g->SetNumSectors(7);
    const int null = 5 * 4 + 3;
    g->SetNull(null);
    std::unique_ptr<TBitmap> b = Draw("polar-grid");
    auto middle = [&](int i) {
        const std::vector<duz::TPoint> p = g->CellPolygon(i);
        return duz::TPoint{(p[0].X + p[1].X + p[2].X + p[3].X) / 4, (p[0].Y + p[1].Y + p[2].Y + p[3].Y) / 4};
    };
    const duz::TPoint set = middle(24), empty = middle(null);
    // (The grid lines run through the cells' middles.)
    EXPECT_TRUE(ColourNear(*b, set.X, set.Y, 3, clGreen));
    EXPECT_TRUE(ColourNear(*b, empty.X, empty.Y, 3, g->CalcCircleBackColor()));
    EXPECT_EQ(g->Clicked(empty.X, empty.Y), -1);
    EXPECT_EQ(g->GetCellColor(g->CellValues()->MinValue()), g->Palette()->GetValueColorValue(0));
    EXPECT_EQ(g->CountLegendItems(), g->Palette()->Series->CountLegendItems());
    g->SetGridStyle(gsCircled);
    Draw("polar-grid-circled");
}

TEST_F(PolarGridTest, ANullCellDrawnUnderIgnoreIsLeftWithoutColour)
{
    TPolarGridSeries* g = Grid(4, 2);
    g->SetColorEachPoint(false);
    g->Palette()->SetUseColorRange(true);
    g->Palette()->SetStartColor(clBlue);
    g->Palette()->SetEndColor(clYellow);
    g->SetNull(1);
    g->SetTreatNulls(tnIgnore);
    std::unique_ptr<TBitmap> b = Draw("polar-grid-null-ignored");
    auto middle = [&](int i) {
        const std::vector<duz::TPoint> p = g->CellPolygon(i);
        return duz::TPoint{(p[0].X + p[1].X + p[2].X + p[3].X) / 4, (p[0].Y + p[1].Y + p[2].Y + p[3].Y) / 4};
    };
    const duz::TPoint null = middle(1), filled = middle(3);
    EXPECT_TRUE(ColourNear(*b, null.X, null.Y, 3, g->CalcCircleBackColor()));
    EXPECT_FALSE(ColourNear(*b, filled.X, filled.Y, 3, g->CalcCircleBackColor()));
}

TEST_F(PolarGridTest, TheHoveredCellIsOutlinedAgainInTheHoverPen)
{
    TPolarGridSeries* g = Grid(4, 2);
    g->Pen()->SetColor(clBlack);
    g->Selected()->Hover()->Pen()->SetColor(clLime);
    g->Selected()->Hover()->Pen()->SetWidth(1);
    // A quarter along the edge between the two tracks, away from the grid lines.
    auto edge = [&](int i) {
        const std::vector<duz::TPoint> p = g->CellPolygon(i);
        return duz::TPoint{(3 * p[2].X + p[3].X) / 4, (3 * p[2].Y + p[3].Y) / 4};
    };
    std::unique_ptr<TBitmap> b = Draw();
    EXPECT_FALSE(ColourNear(*b, edge(2).X, edge(2).Y, 1, clLime, 90));
    g->Selected()->SetHoverIndex(2);
    b = Draw("grid-hover");
    EXPECT_TRUE(ColourNear(*b, edge(2).X, edge(2).Y, 1, clLime, 90));
    EXPECT_FALSE(ColourNear(*b, edge(4).X, edge(4).Y, 1, clLime, 90)) << "a cell not hovered";
}

TEST_F(PolarGridTest, NoSectorsOrTracksNeitherDivideByZeroNorStopTheDrawing)
{
    for (int n : {0, -2}) {
        chart->FreeAllSeries();
        TPolarGridSeries* g = Grid(3, 3);
        g->SetNumSectors(n);
        g->SetNumTracks(n);
        Draw();
        EXPECT_DOUBLE_EQ(chart->BottomAxis()->Increment(), 360);
        int sector, track;
        g->PositionOf(4, sector, track);
        EXPECT_EQ(sector, 4);
        EXPECT_EQ(track, 0);
        EXPECT_TRUE(std::isfinite(g->InternalX(1)));
        g->SetGridStyle(gsCircled);
        Draw();
    }
}

TEST_F(PolarGridTest, SampleValuesFillASquareMatrix)
{
    auto* g = Add<TPolarGridSeries>();
    g->PrepareForGallery();
    EXPECT_EQ(g->NumSectors(), 8);
    EXPECT_EQ(g->NumTracks(), 8);
    EXPECT_EQ(g->Count(), 64);
    EXPECT_NEAR(g->GetCell(0, 0), 0.5, 1e-12);
    EXPECT_TRUE(g->IsValidSourceOf(Add<TPolarGridSeries>()));
    EXPECT_FALSE(g->IsValidSourceOf(Add<TSmithSeries>()));
}

}  // namespace smith_polar_grid_test
