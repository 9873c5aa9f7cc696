// The ternary series: the triangle, compositions to positions, grid divisions, labels,
// the palette switch, bubbles and the percent legend.
#include "chart/triangulation/DuzTernary.h"

#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/engine/Titles.h"
#include "chart/polar/PolarFixture.h"
#include "chart/support/PropertyStream.h"
#include "chart/support/RecordingCanvas.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/View3DOptions.h"
#include "platform/text/Format.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <climits>
#include <map>

namespace ternary_series_test {
using namespace duz;
using namespace duz::charttest;

class TernaryTest : public PolarChartTest {
protected:
    TTernarySeries* Ternary()
    {
        auto* s = Add<TTernarySeries>();
        s->AddBubbleXYZWeight(20, 30, 50, 10, 1);
        Draw();
        return s;
    }
};

TEST_F(TernaryTest, CompositionsLieAtTheirSharesOfTheCorners)
{
    TTernarySeries* s = Ternary();
    const duz::TPoint a = s->VertexA(), b = s->VertexB(), c = s->VertexC();
    EXPECT_EQ(a.Y, s->CalcPointFromValues(100, 0, 0).Y);
    const duz::TPoint ab = s->CalcPointFromValues(50, 50, 0);
    EXPECT_NEAR(ab.X, (a.X + b.X) / 2.0, 1);
    EXPECT_NEAR(ab.Y, (a.Y + b.Y) / 2.0, 1);
    EXPECT_DOUBLE_EQ(s->PercentCoeff(), 1);
    const duz::TPoint centroid = s->CalcPointFromValues(1, 1, 1);
    EXPECT_NEAR(centroid.X, (a.X + b.X + c.X) / 3.0, 1);
    EXPECT_NEAR(centroid.Y, (a.Y + b.Y + c.Y) / 3.0, 1);
    EXPECT_NEAR(s->PercentCoeff(), 100.0 / 3, 1e-9);
    EXPECT_EQ(s->CalcPointFromValues(0, 0, 0), c);
    EXPECT_DOUBLE_EQ(s->PercentCoeff(), 0);
    // Shares that nearly cancel (from a file) put the point far off the triangle: it lies
    // at the int range's end on its side, not wrapped round to the other.
    const duz::TPoint far = s->CalcPointFromValues(1e10, 1e10, -2e10 + 1);
    EXPECT_EQ(far.X, INT_MAX);
    EXPECT_EQ(far.Y, INT_MIN);
}

TEST_F(TernaryTest, AWideAreaGetsATriangleAsHighAsItCentredVertically)
{
    const auto t = TTernarySeries::TriangleOf({0, 0, 400, 200});
    EXPECT_EQ(t[1].X, 100);
    EXPECT_EQ(t[2].X, 300);
    EXPECT_EQ(t[0].X, 200);
    const int h = t[1].Y - t[0].Y;
    EXPECT_EQ(h, 173);
    EXPECT_NEAR(t[0].Y, 200 - t[1].Y, 1);  // equal margins above and below
}

TEST_F(TernaryTest, TheBottomIncrementSetsTheDivisionsAndTheScaleTheLabels)
{
    TTernarySeries* s = Ternary();
    struct Case {
        double Increment;
        int Divisions;
    } const cases[] = {{20, 5}, {30, 10}, {0, 10}, {50, 2}, {100, 10}};
    for (const Case& c : cases) {
        chart->BottomAxis()->SetIncrement(c.Increment);
        EXPECT_EQ(s->Divisions(), c.Divisions) << c.Increment;
    }
    EXPECT_EQ(s->LabelText(100), QStringLiteral("100"));
    s->SetAxisScale(tlasUnit);
    EXPECT_EQ(s->LabelText(100), QStringLiteral("1.0"));
    EXPECT_EQ(s->LabelText(0), QStringLiteral("0.0"));
    EXPECT_EQ(s->LabelText(30), QStringLiteral("0.3"));
    // The unit scale follows the decimal separator of the number formats.
    const QChar separator = FormatSettings().DecimalSeparator;
    FormatSettings().DecimalSeparator = QLatin1Char(',');
    const QString comma = s->LabelText(30);
    FormatSettings().DecimalSeparator = separator;
    EXPECT_EQ(comma, QStringLiteral("0,3"));
}

TEST_F(TernaryTest, WithoutWeightsEachPointTakesItsOwnColour)
{
    auto* s = Add<TTernarySeries>();
    s->SetUseColorRange(true);
    s->AddXYZ(10, 20, 30);
    s->AddXYZ(30, 20, 10);
    s->SetColorEachPoint(false);
    Draw();
    EXPECT_FALSE(s->UseColorRange());
    EXPECT_FALSE(s->UsePalette());
    EXPECT_TRUE(s->ColorEachPoint());
}

TEST_F(TernaryTest, ANewSeriesStartsWithItsOwnSettings)
{
    auto* s = Add<TTernarySeries>();
    EXPECT_EQ(s->VertAxis(), aBothVertAxis);
    EXPECT_EQ(s->HorizAxis(), aBottomAxis);
    EXPECT_EQ(s->AxisScale(), tlasPercent);
    EXPECT_EQ(s->TernaryStyle(), tsPoint);
    EXPECT_TRUE(s->RotateLabels());
    EXPECT_TRUE(s->ColorEachPoint());
    EXPECT_EQ(s->Pointer()->Style(), psCircle);
    EXPECT_TRUE(s->Brush()->Gradient()->Visible());
    EXPECT_EQ(s->Brush()->Gradient()->MidColor(), clWhite);
}

TEST_F(TernaryTest, BubblesTakeTheirRadiusOnlyWhileTheyAreDrawn)
{
    auto* s = Add<TTernarySeries>();
    s->SetTernaryStyle(tsBubble);
    s->AddBubbleXYZWeight(60, 20, 20, 25, 1);
    s->AddBubbleXYZWeight(20, 60, 20, 5, 2);
    const int h = s->Pointer()->HorizSize();
    std::unique_ptr<TBitmap> b = Draw("ternary-bubbles");
    EXPECT_EQ(s->Pointer()->HorizSize(), h);
    ASSERT_EQ(s->PlotPoints().size(), 2u);
    const duz::TPoint p = s->PlotPoints()[0];
    EXPECT_EQ(s->Clicked(p.X + 20, p.Y), 0);
    EXPECT_EQ(s->Clicked(s->PlotPoints()[1].X + 20, s->PlotPoints()[1].Y), -1);
    EXPECT_NE(Pixel(*b, p.X + 15, p.Y), Pixel(*b, 2, 2));
}

// A list whose values add up to nothing has no share in it: 0, not a division by zero.
TEST_F(TernaryTest, ThePercentLegendOfAnEmptyListIsZero)
{
    auto* s = Add<TTernarySeries>();
    s->SetPercentFormat(QStringLiteral("0"));
    s->AddBubbleXYZWeight(0, 30, 10, 5, 1);
    s->AddBubbleXYZWeight(0, 10, 30, 5, 1);
    EXPECT_EQ(s->LegendString(0, ltsPercent), QStringLiteral("0 75 25"));
    s->SetTernaryLegendStyle(tlsValuesBubbleWeight);
    EXPECT_EQ(s->LegendString(1, ltsValue), QStringLiteral("0 10 30 5 1"));
    s->SetTernaryMarkStyle(tmsLong);
    EXPECT_EQ(s->TernaryMarkText(0, QStringLiteral("m")), QStringLiteral("m 5 1"));
}

// The weights are the series' values: marks, percentages and the colour range read them,
// while stored points keep every share.
TEST_F(TernaryTest, WeightsAreTheSeriesValues)
{
    auto* s = Add<TTernarySeries>();
    s->AddBubbleXYZWeight(10, 90, 0, 5, 1);
    s->AddBubbleXYZWeight(90, 10, 0, 6, 3);
    EXPECT_EQ(s->MandatoryValueList(), s->WeightValues());
    EXPECT_EQ(s->GetMarkValue(1), 3);
    s->Marks()->SetStyle(smsPercent);
    EXPECT_EQ(s->GetMarkText(1), FormatFloat(s->PercentFormat(), 75));

    s->SetColorEachPoint(false);
    s->SetUsePalette(false);
    s->SetUseColorRange(true);
    Draw();
    EXPECT_EQ(s->GetValueColor(0), s->EndColor()) << "the lightest weight";
    EXPECT_EQ(s->GetValueColor(1), s->StartColor()) << "the heaviest weight";

    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    s->WriteData(out);
    auto* copy = Add<TTernarySeries>();
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    copy->ReadData(in);
    ASSERT_EQ(copy->Count(), 2);
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < s->ValuesList().Count(); ++k)
            EXPECT_EQ(copy->ValuesList().Get(k)->GetValue(i), s->ValuesList().Get(k)->GetValue(i))
                << "point " << i << ", " << s->ValuesList().Get(k)->Name().toStdString();
}

TEST_F(TernaryTest, TheHoveredPointTakesTheHoverPen)
{
    auto* s = Add<TTernarySeries>();
    s->AddBubbleXYZWeight(60, 20, 20, 5, 1);
    s->AddBubbleXYZWeight(20, 60, 20, 5, 1);
    s->Pointer()->SetHorizSize(8);
    s->Pointer()->SetVertSize(8);
    s->Selected()->Hover()->Pen()->SetColor(clLime);
    s->Selected()->Hover()->Pen()->SetWidth(1);
    s->Selected()->SetHoverIndex(1);
    std::unique_ptr<TBitmap> b = Draw("ternary-hover");
    const duz::TPoint hovered = s->PlotPoints()[1], other = s->PlotPoints()[0];
    EXPECT_TRUE(ColourNear(*b, hovered.X + 8, hovered.Y, 1, clLime, 90));
    EXPECT_FALSE(ColourNear(*b, other.X + 8, other.Y, 1, clLime, 90));
}

TEST_F(TernaryTest, ATernaryChartIsDrawnWithItsGridAndTitles)
{
    auto* s = Add<TTernarySeries>();
    s->FillSampleValues(15);
    s->SetAxisScale(tlasUnit);
    std::unique_ptr<TBitmap> b = Draw("ternary");
    EXPECT_EQ(int(s->PlotPoints().size()), 15);
    s->SetRotateLabels(false);
    Draw("ternary-flat-labels");
}

// The series draws flat: a chart that was 3D when its paint began has its labels beside
// the sides all the same, not where the 3D view would project them.
TEST_F(TernaryTest, AxisLabelsStandBesideTheSidesInThePaintThatSwitches3DOff)
{
    chart->SetView3D(true);
    // The view a gallery gives a palette series in 2D: seen from straight above.
    TView3DOptions* view = chart->View3DOptions();
    view->SetOrthogonal(false);
    view->SetZoom(60);
    view->SetRotation(0);
    view->SetElevation(270);
    view->SetPerspective(0);
    auto* s = Add<TTernarySeries>();
    s->AddBubbleXYZWeight(20, 30, 50, 10, 1);
    std::unique_ptr<TBitmap> b = Draw("ternary-labels-after-3d");
    EXPECT_FALSE(chart->View3D());
    // The left side's label "50" ends 5 pixels left of its division point.
    const duz::TPoint m = TTernarySeries::GetVectorLocation(s->VertexC(), s->VertexA(), 50);
    bool written = false;
    for (int y = m.Y - 12; y <= m.Y + 3 && !written; ++y)
        for (int x = m.X - 40; x <= m.X - 6 && !written; ++x)
            written = ColourNear(*b, x, y, 0, clBlack, 110);
    EXPECT_TRUE(written) << "no label left of " << m.X << "," << m.Y;
}

TEST_F(TernaryTest, AxisLabelsPassThroughTheChartsLabelEvent)
{
    auto* s = Add<TTernarySeries>();
    s->AddBubbleXYZWeight(20, 30, 50, 10, 1);
    std::map<TChartAxis*, QStringList> seen;
    chart->OnGetAxisLabel = [&](TChartAxis* Axis, TChartSeries* Series, int Index, QString& Text) {
        EXPECT_EQ(Series, nullptr);
        EXPECT_EQ(Index, seen[Axis].size()) << "the division index";
        seen[Axis] << Text;
        Text = QStringLiteral("x");
    };
    Draw();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[chart->BottomAxis()].size(), s->Divisions() + 1);
    EXPECT_EQ(seen[chart->LeftAxis()].front(), s->LabelText(100));
}

// The segments the canvas was asked to draw, as (from, to) pairs of MoveTo and LineTo.
static std::vector<std::pair<duz::TPoint, duz::TPoint>> LinesOf(const charttest::TRecordingCanvas& Canvas)
{
    std::vector<std::pair<duz::TPoint, duz::TPoint>> lines;
    for (std::size_t k = 0; k + 1 < Canvas.Calls.size(); ++k) {
        const TCanvasCall& m = Canvas.Calls[k];
        const TCanvasCall& l = Canvas.Calls[k + 1];
        if (m.Op == QLatin1String("MoveTo") && l.Op == QLatin1String("LineTo"))
            lines.push_back({{int(m.Args[0]), int(m.Args[1])}, {int(l.Args[0]), int(l.Args[1])}});
    }
    return lines;
}

// The right side's ticks start where the matching horizontal grid line ends; the slanted
// one ends below the division point itself, whose height can differ from the grid line's
// by the rounding of the two sides' division points.
TEST_F(TernaryTest, RightTicksSlantFromTheGridLineToBelowTheirDivisionPoint)
{
    chart->SetBounds(0, 0, 397, 395);
    auto* s = Add<TTernarySeries>();
    s->AddBubbleXYZWeight(20, 30, 50, 10, 1);
    s->VertexTitle()->SetVisible(false);
    TChartAxis* right = chart->RightAxis();
    right->SetVisible(true);
    right->Ticks()->SetVisible(true);
    right->TickLength = 8;
    auto* canvas = new charttest::TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    chart->Draw();
    const int n = s->Divisions();
    const duz::TPoint a = s->VertexA(), b = s->VertexB(), c = s->VertexC();
    const duz::TPoint side = TTernarySeries::GetSideOffset(8);
    const auto lines = LinesOf(*canvas);
    int differing = 0;
    for (int i = 0; i <= n - 2; ++i) {
        const int f = DuzRound((i + 1) / double(n) * 100);
        const int g = DuzRound((n - 1 - i) / double(n) * 100);
        const duz::TPoint r = TTernarySeries::GetVectorLocation(b, a, f);
        const duz::TPoint start{r.X, TTernarySeries::GetVectorLocation(c, a, g).Y};
        differing += start.Y != r.Y;
        const std::pair<duz::TPoint, duz::TPoint> slanted{start, {r.X - side.X, r.Y + side.Y}};
        const std::pair<duz::TPoint, duz::TPoint> flat{start, {start.X - 8, start.Y}};
        EXPECT_NE(std::find(lines.begin(), lines.end(), slanted), lines.end()) << i;
        EXPECT_NE(std::find(lines.begin(), lines.end(), flat), lines.end()) << i;
    }
    EXPECT_GT(differing, 0) << "the fixture must have division points whose heights differ " << c.Y - a.Y;
}

// The points are drawn by the series' loop, which hands each point to the chart's point
// hook (the axis-break tool's) when the chart has one.
TEST_F(TernaryTest, EveryPointPassesThroughTheChartsPointHook)
{
    TTernarySeries* s = Add<TTernarySeries>();
    s->AddBubbleXYZWeight(20, 30, 50, 10, 1);
    s->AddBubbleXYZWeight(60, 20, 20, 10, 2);
    s->AddBubbleXYZWeight(10, 10, 80, 10, 3);
    std::vector<int> hooked;
    chart->OnDrawValue = [&](TChartSeries* Series, int ValueIndex) {
        EXPECT_EQ(Series, s);
        hooked.push_back(ValueIndex);
        Series->DrawValue(ValueIndex);
    };
    Draw();
    EXPECT_EQ(hooked, (std::vector<int>{0, 1, 2}));
    for (int i = 0; i < s->Count(); ++i)
        EXPECT_EQ(s->PlotPoints()[std::size_t(i)], s->CalcPointFromValues(i)) << i;
}

TEST_F(TernaryTest, AClickOnASymbolRaisesThePointerEvent)
{
    TTernarySeries* s = Ternary();
    int clicked = -1;
    s->OnClickPointer = [&](TTernarySeries*, int ValueIndex, int, int) { clicked = ValueIndex; };
    EXPECT_TRUE(s->RaiseClicked());
    const duz::TPoint p = s->PlotPoints()[0];
    chart->MouseDown(dmbLeft, 0, p.X, p.Y);
    EXPECT_EQ(clicked, 0);
    clicked = -1;
    chart->MouseDown(dmbLeft, 0, s->VertexA().X, s->VertexA().Y + 5);
    EXPECT_EQ(clicked, -1);
}

// Corner and axis titles are drawn as their shapes: a filled title shows its fill where the
// series places it. A title of A of several lines keeps its top where one line has it,
// the room above the triangle growing with the lines.
// Each side is drawn in turn, bottom, left, right: its line, then its title.
TEST_F(TernaryTest, EachSideDrawsItsLineThenItsTitle)
{
    auto* s = Add<TTernarySeries>();
    s->AddBubbleXYZWeight(20, 30, 50, 10, 1);
    const struct {
        TChartAxis* Axis;
        const char* Caption;
    } sides[] = {{chart->BottomAxis(), "Sand"}, {chart->LeftAxis(), "Silt"}, {chart->RightAxis(), "Clay"}};
    for (const auto& side : sides) {
        side.Axis->SetVisible(true);
        side.Axis->AxisPen()->SetVisible(true);
        side.Axis->Title()->SetCaption(QString::fromLatin1(side.Caption));
    }
    auto* canvas = new charttest::TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    chart->Draw();
    const duz::TPoint a = s->VertexA(), b = s->VertexB(), c = s->VertexC();
    const std::pair<duz::TPoint, duz::TPoint> lines[] = {{c, b}, {a, c}, {b, a}};
    std::vector<int> order;  // call index of each side's line, then of its title's text
    for (int k = 0; k < 3; ++k) {
        int line = -1, title = -1;
        for (int i = 0; i + 1 < int(canvas->Calls.size()); ++i) {
            const TCanvasCall& m = canvas->Calls[std::size_t(i)];
            const TCanvasCall& l = canvas->Calls[std::size_t(i + 1)];
            if (line < 0 && m.Op == QLatin1String("MoveTo") && l.Op == QLatin1String("LineTo")
                && duz::TPoint{int(m.Args[0]), int(m.Args[1])} == lines[k].first
                && duz::TPoint{int(l.Args[0]), int(l.Args[1])} == lines[k].second)
                line = i;
        }
        for (int i = 0; i < int(canvas->Calls.size()); ++i)
            if (title < 0 && canvas->Calls[std::size_t(i)].Text == QLatin1String(sides[k].Caption))
                title = i;
        ASSERT_GE(line, 0) << sides[k].Caption;
        ASSERT_GE(title, 0) << sides[k].Caption;
        order.push_back(line);
        order.push_back(title);
    }
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()))
        << ::testing::PrintToString(order) << ": bottom line, its title, left line, its title, right line, its title";
}

TEST_F(TernaryTest, TitlesAreDrawnAsTheirShapes)
{
    auto* s = Add<TTernarySeries>();
    s->AddBubbleXYZWeight(20, 30, 50, 10, 1);
    for (TDuzCustomShape* shape :
         {static_cast<TDuzCustomShape*>(s->VertexTitle()), static_cast<TDuzCustomShape*>(chart->BottomAxis()->Title())}) {
        shape->SetTransparent(false);
        shape->Gradient()->SetVisible(false);
        shape->SetColor(clRed);
    }
    chart->BottomAxis()->Title()->SetCaption(QStringLiteral("Sand"));
    for (const int lines : {1, 3}) {
        QStringList a{QStringLiteral("A")};
        while (a.size() < lines)
            a << QStringLiteral("a");
        s->SetVertexTitles({a, {QStringLiteral("B")}, {QStringLiteral("C")}});
        std::unique_ptr<TBitmap> b = Draw("ternary-title-shapes");
        chart->Canvas()->AssignFont(s->VertexTitle()->Font());
        const int fh = chart->Canvas()->FontHeight();
        const duz::TPoint va = s->VertexA(), vb = s->VertexB(), vc = s->VertexC();
        const int top = va.Y - fh - lines * fh;  // above A by a line and the title's own room
        EXPECT_EQ(Pixel(*b, va.X - 2, top + 1), clRed) << lines << " lines: the title of A";
        EXPECT_NE(Pixel(*b, va.X - 2, top - 2), clRed) << lines << " lines: nothing above it";
        EXPECT_EQ(Pixel(*b, vb.X + 1, vb.Y + fh + 1), clRed) << "the title of B below its corner";
        EXPECT_EQ(Pixel(*b, vc.X - 2, vc.Y + fh + 1), clRed) << "the title of C, ending at its corner";
        chart->Canvas()->AssignFont(chart->BottomAxis()->Title()->Font());
        const int below = vb.Y + DuzRound(chart->Canvas()->FontHeight() * 0.5) + chart->BottomAxis()->LabelsFont()->Size();
        const int left = (vb.X + vc.X) / 2 - chart->Canvas()->TextWidth(QStringLiteral("Sand")) / 2;
        EXPECT_EQ(Pixel(*b, left + 2, below + 3), clRed) << "the bottom axis title";
    }
    EXPECT_TRUE(s->VertexTitle()->Text().isEmpty()) << "the drawing leaves no text in the shape to be stored";
}

TEST_F(TernaryTest, ColourAndGradientAreStoredUnderTheirOwnNames)
{
    // A property name is written as its length byte and its text.
    const auto named = [](const char* Name) { return QByteArray(1, char(qstrlen(Name))) + Name; };
    TTernarySeries* s = Ternary();
    EXPECT_FALSE(PropertiesOf(s).contains(named("Color"))) << "the automatic colour is not written";
    s->SetSeriesColor(0x123456);
    s->Brush()->Gradient()->SetMidColor(0x00FF00);
    const QByteArray bytes = PropertiesOf(s);
    EXPECT_TRUE(bytes.contains(named("Color")));
    EXPECT_TRUE(bytes.contains(named("Gradient.MidColor")));

    auto* copy = Add<TTernarySeries>();
    ReadInto(copy, bytes);
    EXPECT_EQ(copy->SeriesColor(), TColor(0x123456));
    EXPECT_EQ(copy->Brush()->Gradient()->MidColor(), TColor(0x00FF00));

    // What a ternary series does not publish is not written, whatever its value.
    s->SetTransparency(30);
    s->SetPaletteStyle(psRainbow);
    s->SetTreatNulls(tnIgnore);
    s->SetHorizAxis(aTopAxis);
    s->XValues()->SetName(QStringLiteral("Sand"));
    s->YValues()->SetName(QStringLiteral("Silt"));
    const QByteArray all = PropertiesOf(s);
    for (const char* name : {"HorizAxis", "VertAxis", "PaletteStyle", "SeriesColor", "Transparency", "TreatNulls",
                             "XValues.Name", "YValues.Name"})
        EXPECT_FALSE(all.contains(named(name))) << name;
}

}  // namespace ternary_series_test
