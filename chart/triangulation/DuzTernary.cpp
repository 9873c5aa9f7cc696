/*
 * Draws points or bubbles in an equilateral triangle, where each point's place shows the shares of
 * three values in their sum. A paint runs through DrawAllValues: DrawBack fits the triangle into
 * the chart rectangle, DrawAxes adds sides, divisions and texts, and the loop over the points then
 * calls DrawValue. The corners and division points worked out early in that sequence are shared
 * state which the later steps read, so the order matters. DrawValue also records where each symbol
 * went, and mouse clicks are tested against those places from the last paint. Radius and weight
 * are extra values of each point; the weight feeds the colours, the radius the bubble size.
 */
#include "chart/triangulation/DuzTernary.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/engine/Titles.h"
#include "chart/engine/Walls.h"
#include "chart/series/CustomLineSeries.h"
#include "chart/series/SeriesHover.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <cmath>

namespace duz {

namespace {

// Marks a point that was not drawn in the last paint; Clicked passes over it.
constexpr TPoint kNotPlotted{-32768, -32768};

}  // namespace

// Publish hands these settings over as plain integers, so the names in each list must stand in the
// order of the enumerators.
const TEnumType TTernaryAxisScaleType{"TTernaryAxisScale", {"tlasUnit", "tlasPercent"}};
const TEnumType TTernaryStyleType{"TTernaryStyle", {"tsPoint", "tsBubble"}};
const TEnumType TTernaryLegendStyleType{
    "TTernaryLegendStyle",
    {"tlsValues", "tlsValuesBubble", "tlsValuesBubbleWeight", "tlsBubble", "tlsBubbleWeight", "tlsWeight"}};
const TEnumType TTernaryMarkStyleType{"TTernaryMarkStyle", {"tmsShort", "tmsLong", "tmsLongLabelled"}};

void TTernarySeries::Publish(TPublisher& p)
{
    using S = TTernarySeries;
    auto b = p.For<S>();
    b.Enum("AxisScale", TTernaryAxisScaleType, [](const S& s) { return int(s.AxisScale()); },
           [](S& s, int v) { s.SetAxisScale(TTernaryAxisScale(v)); })
        .Always();
    // The series colour under its own name, written only when one was chosen.
    b.Color("Color", &S::ExplicitColor, &S::SetSeriesColor).Default(clDuzColor);
    // The default has to agree with SetColorEachPoint(true) in the constructor.
    b.Boolean("ColorEachPoint", &S::ColorEachPoint, &S::SetColorEachPoint).Default(1);
    b.Object<TDuzGradient>("Gradient", [](const S& s) { return s.Brush()->Gradient(); }, [](S& s, TDuzGradient* v) {
        if (v)
            s.Brush()->Gradient()->Assign(v);
    });
    b.Object<TDuzPen>("LinesPen", &S::LinesPen, &S::SetLinesPen);
    b.Object<TSeriesPointer>("Pointer", &S::Pointer, &S::SetPointer);
    b.Object<TChartValueList>("RadiusValues", &S::RadiusValues, &S::SetRadiusValues);
    b.Boolean("RotateLabels", &S::RotateLabels, &S::SetRotateLabels).Default(1);
    b.Enum("TernaryLegendStyle", TTernaryLegendStyleType, [](const S& s) { return int(s.TernaryLegendStyle()); },
           [](S& s, int v) { s.SetTernaryLegendStyle(TTernaryLegendStyle(v)); })
        .Default(int(tlsValues));
    b.Enum("TernaryMarkStyle", TTernaryMarkStyleType, [](const S& s) { return int(s.TernaryMarkStyle()); },
           [](S& s, int v) { s.SetTernaryMarkStyle(TTernaryMarkStyle(v)); })
        .Default(int(tmsShort));
    b.Enum("TernaryStyle", TTernaryStyleType, [](const S& s) { return int(s.TernaryStyle()); },
           [](S& s, int v) { s.SetTernaryStyle(TTernaryStyle(v)); })
        .Always();
    b.Object<TTextShape>("VertexTitle", &S::VertexTitle, &S::SetVertexTitle);
    b.Object<TChartValueList>("WeightValues", &S::WeightValues, &S::SetWeightValues);
    PublishPaletteProperties(b);
    // Drawn in its own triangle: no axes, no palette style, no stored value lists but its
    // radii and weights, and the colour under its own name only.
    for (const char16_t* name : {u"HorizAxis", u"VertAxis", u"PaletteStyle", u"SeriesColor", u"Transparency",
                                 u"TreatNulls", u"XValues", u"YValues"})
        p.Remove(QStringView(name));
}
DUZ_IMPLEMENT_CLASS(TTernarySeries, TCustom3DPaletteSeries)

TTernarySeries::TTernarySeries(TComponent* AOwner)
    : TCustom3DPaletteSeries(AOwner),
      FRadiusValues(new TChartValueList(this, DuzMsg_ValuesBubbleRadius)),
      FWeightValues(new TChartValueList(this, DuzMsg_ValuesWeighting)),
      FLinesPen(std::make_unique<TDuzPen>([this](TObject* s) { CanvasChanged(s); })),
      FPointer(std::make_unique<TSeriesPointer>(this)),
      FVertexTitle(std::make_unique<TTextShape>(nullptr)),
      FVertexTitles{QStringList{QStringLiteral("A")}, QStringList{QStringLiteral("B")},
                    QStringList{QStringLiteral("C")}}
{
    // The mark styles work through the series' own text event, so assigning another handler to
    // OnGetMarkText replaces them.
    OnGetMarkText = [this](TChartSeries*, int ValueIndex, QString& Text) { Text = TernaryMarkText(ValueIndex, Text); };
    SetColorEachPoint(true);
    FVertexTitle->SetTransparent(true);
    Brush()->Gradient()->SetVisible(true);
    Brush()->Gradient()->SetMidColor(clWhite);
    FPointer->SetStyle(psCircle);
    // The weights are the series' values: marks, percentages, functions and the palette read them.
    SetMandatoryValueList(FWeightValues);
    SetVertAxis(aBothVertAxis);
    SetHorizAxis(aBottomAxis);
}

TTernarySeries::~TTernarySeries() = default;

void TTernarySeries::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TTernarySeries*>(Source)) {
        FAxisScale = s->FAxisScale;
        // The factor left by the last HomogeniseValues, not a setting; each point converted
        // afterwards overwrites it.
        FPercentCoeff = s->FPercentCoeff;
        FVertexTitles = s->FVertexTitles;
    }
    TCustom3DPaletteSeries::Assign(Source);
}

void TTernarySeries::AssignFormatting(const TChartSeries* Source)
{
    if (auto* s = dynamic_cast<const TTernarySeries*>(Source)) {
        FLinesPen->Assign(s->FLinesPen.get());
        FPointer->Assign(s->FPointer.get());
        FRotateLabels = s->FRotateLabels;
        FTernaryStyle = s->FTernaryStyle;
        FLegendStyle = s->FLegendStyle;
        FMarkStyle = s->FMarkStyle;
        FVertexTitle->Assign(s->FVertexTitle.get());
    }
    TCustom3DPaletteSeries::AssignFormatting(Source);
}

void TTernarySeries::SetParentChart(TCustomDuzPanel* Value)
{
    TCustom3DPaletteSeries::SetParentChart(Value);
    // The pointer and the title are parts of this series and have to follow it to its new chart,
    // or to none.
    FPointer->SetParent(Value);
    FVertexTitle->SetParent(Value);
    // In the designer the chart turns flat as soon as the series is put in; otherwise
    // DrawAllValues does it at the first paint.
    if (Value && (ComponentState() & csDesigning))
        Value->SetView3D(false);
}

// --- settings --------------------------------------------------------------------------

void TTernarySeries::SetAxisScale(TTernaryAxisScale Value)
{
    if (FAxisScale != Value) {
        FAxisScale = Value;
        Repaint();
    }
}

void TTernarySeries::SetTernaryStyle(TTernaryStyle Value)
{
    if (FTernaryStyle != Value) {
        FTernaryStyle = Value;
        Repaint();
    }
}

void TTernarySeries::SetTernaryLegendStyle(TTernaryLegendStyle Value)
{
    if (FLegendStyle != Value) {
        FLegendStyle = Value;
        Repaint();
    }
}

void TTernarySeries::SetTernaryMarkStyle(TTernaryMarkStyle Value)
{
    if (FMarkStyle != Value) {
        FMarkStyle = Value;
        Repaint();
    }
}

void TTernarySeries::SetLinesPen(const TDuzPen* Value)
{
    // The contents are copied into the pen the series owns, so the caller keeps its own. Null
    // changes nothing; the pointer and title setters work alike.
    if (Value)
        FLinesPen->Assign(Value);
}

void TTernarySeries::SetPointer(const TSeriesPointer* Value)
{
    if (Value)
        FPointer->Assign(Value);
}

void TTernarySeries::SetVertexTitle(const TTextShape* Value)
{
    if (Value)
        FVertexTitle->Assign(Value);
}

void TTernarySeries::SetVertexTitles(const std::vector<QStringList>& Value)
{
    // There are as many entries as corners, whatever is passed: with two lists the third corner
    // becomes empty, and a fourth list is ignored.
    for (std::size_t i = 0; i < FVertexTitles.size(); ++i)
        FVertexTitles[i] = i < Value.size() ? Value[i] : QStringList{};
    Repaint();
}

void TTernarySeries::SetRadiusValues(const TChartValueList* Value)
{
    // Null and the list itself are left alone, so assigning the property to itself does not copy a
    // list onto itself.
    if (Value && Value != FRadiusValues)
        FRadiusValues->Assign(Value);
}

void TTernarySeries::SetWeightValues(const TChartValueList* Value)
{
    if (Value && Value != FWeightValues)
        FWeightValues->Assign(Value);
}

// --- values ----------------------------------------------------------------------------

int TTernarySeries::AddBubbleXYZ(double AX, double AY, double AZ, double ARadius, const QString& ALabel,
                                 TColor AColor)
{
    // The radius waits in the list's TempValue while AddXYZ adds the point, so it has to be set
    // before that call.
    FRadiusValues->TempValue = ARadius;
    return AddXYZ(AX, AY, AZ, ALabel, AColor);
}

int TTernarySeries::AddBubbleXYZWeight(double AX, double AY, double AZ, double ARadius, double AWeight,
                                       const QString& ALabel, TColor AColor)
{
    FRadiusValues->TempValue = ARadius;
    FWeightValues->TempValue = AWeight;
    return AddXYZ(AX, AY, AZ, ALabel, AColor);
}

void TTernarySeries::HomogeniseValues(double& A, double& B, double& C)
{
    const double s = A + B + C;
    // No sum means no shares. All three become 0, which avoids the division and puts the point on
    // the left corner.
    if (s == 0) {
        A = B = C = 0;
        FPercentCoeff = 0;
    } else if (s != 100) {
        // Scales the three to a sum of 100: 1, 1 and 2 add up to 4, the factor is 25 and the
        // shares are 25, 25 and 50.
        FPercentCoeff = 100 / s;
        A *= FPercentCoeff;
        B *= FPercentCoeff;
        C *= FPercentCoeff;
    } else {
        FPercentCoeff = 1;
    }
}

TPoint TTernarySeries::CalcPointFromValues(double A, double B, double C)
{
    // Works on this method's own copies, so the stored values stay as they were entered.
    HomogeniseValues(A, B, C);
    // Needs the triangle that DrawBack has set; before a paint, or after a resize without one, the
    // result refers to the old corners.
    const TPoint apex = boundingPoly[0], left = boundingPoly[1];
    // A lifts the point by its share of the height and moves it right by tan 30 degrees of that
    // lift; B moves it right along the base, whose length is 1.1547 heights. C needs no term, as
    // it is what remains. From a left corner at (0, 173) with height 173, A = 100 gives (100, 0),
    // the top, B = 100 gives (200, 173), the right corner, and C = 100 stays on the left.
    const double h = left.Y - apex.Y;
    // Each share rounded as drawn, summed in double: far-off values reach the int range's end.
    return {DuzRound(left.X + double(DuzRound(h * A / 100 * 0.57735026919)) +
                     double(DuzRound(h * B / 100 * 1.1547005383851697))),
            DuzRound(left.Y - h * A / 100)};
}

TPoint TTernarySeries::CalcPointFromValues(int ValueIndex)
{
    return CalcPointFromValues(GetxValue(ValueIndex), GetyValue(ValueIndex), GetZValue(ValueIndex));
}

int TTernarySeries::CalcXPos(int ValueIndex) { return CalcPointFromValues(ValueIndex).X; }
int TTernarySeries::CalcYPos(int ValueIndex) { return CalcPointFromValues(ValueIndex).Y; }

TPoint TTernarySeries::GetVectorLocation(const TPoint& P, const TPoint& Q, int Percent)
{
    // The end from which Percent counts depends on the direction. From the left corner (0, 173) to
    // the top (100, 0), 25 gives (75, 43), a quarter of the way down from the top. From the right
    // corner (200, 173) to the top, the branch below turns the height round and 25 gives (175,
    // 130), a quarter of the way up from the right corner. At 50 both give the middle.
    const int dx = std::abs(Q.X - P.X);
    const int x = dx - Percent * dx / 100;
    int dy = Percent * std::abs(Q.Y - P.Y) / 100;
    if (Q.X < P.X && Q.Y < P.Y)
        dy = std::abs(Q.Y - P.Y) - dy;
    return {std::min(P.X, Q.X) + x, std::min(P.Y, Q.Y) + dy};
}

// A length D laid along a side, which leans at 60 degrees, as its horizontal and vertical parts:
// 10 gives 5 and 9. The caller picks the signs.
TPoint TTernarySeries::GetSideOffset(int D) { return {DuzRound(D * 0.5), DuzRound(D * 0.86602540378)}; }

std::array<TPoint, 3> TTernarySeries::TriangleOf(const TRect& R)
{
    // Takes the largest centred square and stands the triangle on its full width, centred in
    // height. A 400 by 200 rectangle gives a square from x 100 to 300, a height of 173 and a
    // margin of 13: top (200, 14), base at y 187.
    const int cx = (R.Left + R.Right) / 2, cy = (R.Top + R.Bottom) / 2;
    const int hh = (R.Bottom - R.Top) / 2, hw = (R.Right - R.Left) / 2;
    const TRect sq = hh < hw ? TRect{cx - hh, R.Top, cx + hh, R.Bottom} : TRect{R.Left, cy - hw, R.Right, cy + hw};
    const int half = (sq.Right - sq.Left) / 2;
    const int h = DuzRound(half * 1.7320508076);
    const int m = (sq.Bottom - sq.Top - h) / 2;
    // Top, left, right: DrawBack and CalcPointFromValues index the corners in this order.
    return {TPoint{cx, sq.Bottom - h - m}, TPoint{sq.Left, sq.Bottom - m}, TPoint{sq.Right, sq.Bottom - m}};
}

int TTernarySeries::Divisions() const
{
    const TCustomAxisPanel* chart = ParentChart();
    const double v = chart ? chart->BottomAxis()->Increment() : 0;
    // Without a chart or an increment there are ten divisions.
    if (v <= 0)
        return 10;
    const int k = DuzRound(100 / v);
    // Only counts that divide 100 evenly are taken, so each step is a whole percentage. An
    // increment of 25 gives 4 divisions; 30 gives 3, which leaves a remainder, so 10 are used. A
    // single division also falls back to 10.
    return k > 1 && 100 % k == 0 ? k : 10;
}

QString TTernarySeries::LabelText(double Value) const
{
    // The divisions are counted in percent in both scales; only the text differs: 30 is written as
    // 0.3 or as 30.
    if (FAxisScale == tlasUnit)
        return FormatFloat(QStringLiteral("0.0"), Value / 100);
    return FloatToStr(Value);
}

// --- colours and legend ----------------------------------------------------------------

TColor TTernarySeries::GetValueColor(int ValueIndex) const
{
    // The weight, not the Y share, drives the palette and the colour range.
    TColor result = TChartSeries::GetValueColor(ValueIndex);
    // A colour given to the point itself wins over both the range and the palette.
    const TColor own = HasColorList() ? (*ColorList())[std::size_t(ValueIndex)] : clDuzColor;
    if (own == clDuzColor && (UseColorRange() || UsePalette()) && ValueIndex < FWeightValues->Count()) {
        const double w = FWeightValues->Value[std::size_t(ValueIndex)];
        if (UseColorRange()) {
            const double min = FWeightValues->MinValue(), max = FWeightValues->MaxValue();
            // Equal weights leave no range to divide by, so all take the end colour. Otherwise the
            // weight's place between the limits picks the colour: 4 in a range from 2 to 10 gives
            // 0.25.
            result = max == min ? EndColor() : RangePercent(std::clamp((w - min) / (max - min), 0.0, 1.0));
        } else {
            result = GetValueColorValue(w);
        }
    }
    // The event comes last and may change whichever colour was found. Returning clNone from it
    // hides the point, since DrawValue skips that colour.
    if (OnGetColor)
        OnGetColor(const_cast<TTernarySeries*>(this), ValueIndex, result);
    return result;
}

int TTernarySeries::CountLegendItems() const { return UsePalette() ? PaletteSteps() : Count(); }

QString TTernarySeries::PercentText(int ValueIndex) const
{
    // A share here is a part of the same list's total over all points, not of the point's own
    // three values: with X values 10, 30 and 40 the second point has 37.5 percent. The total adds
    // absolute values, so values of opposite sign do not cancel out.
    auto share = [&](const TChartValueList* List) {
        double total = 0;
        for (int i = 0; i < List->Count(); ++i)
            total += std::abs(List->Value[std::size_t(i)]);
        // A list whose values add up to nothing has no share in it.
        const double v = total == 0 ? 0 : List->Value[std::size_t(ValueIndex)] * 100 / total;
        return FormatFloat(PercentFormat(), v);
    };
    double weights = 0;
    for (int i = 0; i < FWeightValues->Count(); ++i)
        weights += std::abs(FWeightValues->Value[std::size_t(i)]);
    // With no weights at all, one figure of 100 stands in place of the three shares.
    if (weights == 0)
        return FormatFloat(PercentFormat(), 100);
    return share(XValues()) + QLatin1Char(' ') + share(YValues()) + QLatin1Char(' ') + share(ZValues());
}

QString TTernarySeries::LegendString(int LegendIndex, TLegendTextStyle Style) const
{
    // With a range or palette in use and no separate colour for each point, the legend index
    // counts colour steps, not points, so the base class writes the text.
    if ((UseColorRange() || UsePalette()) && !ColorEachPoint())
        return TCustom3DPaletteSeries::LegendString(LegendIndex, Style);
    const int i = LegendIndex;
    if (i < 0 || i >= Count())
        return {};
    QString text = GetXLabel(i);
    // The plain style ends here, before any radius or weight is added.
    if (Style == ltsPlain)
        return text;
    const QString v = FloatToStr(GetxValue(i)) + QLatin1Char(' ') + FloatToStr(GetyValue(i)) + QLatin1Char(' ')
                      + FloatToStr(GetZValue(i));
    const QString p = PercentText(i);
    const QString s(DuzColumnSeparator);
    // Puts the separator in only between two parts that have text, so a point without a label gets
    // no empty column.
    auto join = [&](const QString& A, const QString& B) { return A.isEmpty() ? B : (B.isEmpty() ? A : A + s + B); };
    switch (Style) {
    case ltsLeftValue: text = join(v, text); break;
    case ltsRightValue: text = join(text, v); break;
    case ltsLeftPercent: text = join(p, text); break;
    case ltsRightPercent: text = join(text, p); break;
    case ltsXValue:
    case ltsValue:
    case ltsXAndValue: text = v; break;
    case ltsPercent: text = p; break;
    case ltsXAndPercent: text = v + s + p; break;
    case ltsXAndText: text = v + s + text; break;
    default: break;
    }
    const QString r = FloatToStr(FRadiusValues->Value[std::size_t(i)]);
    const QString w = FloatToStr(FWeightValues->Value[std::size_t(i)]);
    // The series' own legend style is applied to the finished text. The value styles add to it,
    // the others discard it: with "20 30 50", radius 12 and weight 3, tlsValuesBubbleWeight gives
    // "20 30 50 12 3" and tlsBubbleWeight gives "12 3".
    switch (FLegendStyle) {
    case tlsValuesBubble: return text + QLatin1Char(' ') + r;
    case tlsValuesBubbleWeight: return text + QLatin1Char(' ') + r + QLatin1Char(' ') + w;
    case tlsBubble: return r;
    case tlsBubbleWeight: return r + QLatin1Char(' ') + w;
    case tlsWeight: return w;
    default: return text;
    }
}

QString TTernarySeries::TernaryMarkText(int ValueIndex, const QString& Text) const
{
    // Both lists are indexed below, so an index outside the points returns the text as it came.
    if (ValueIndex < 0 || ValueIndex >= Count())
        return Text;
    const QString r = FloatToStr(FRadiusValues->Value[std::size_t(ValueIndex)]);
    const QString w = FloatToStr(FWeightValues->Value[std::size_t(ValueIndex)]);
    switch (FMarkStyle) {
    case tmsLong: return Text + QLatin1Char(' ') + r + QLatin1Char(' ') + w;
    case tmsLongLabelled:
        return Text + DuzLineSeparator + FRadiusValues->Name() + QLatin1Char(' ') + r + DuzLineSeparator
               + FWeightValues->Name() + QLatin1Char(' ') + w;
    default: return Text;
    }
}

// --- drawing ---------------------------------------------------------------------------

void TTernarySeries::CalcVerticalMargins(int& TopMargin, int& BottomMargin)
{
    TCustom3DPaletteSeries::CalcVerticalMargins(TopMargin, BottomMargin);
    TCustomAxisPanel* chart = ParentChart();
    // Without a canvas no font can be measured, and hidden titles need no room.
    if (!FVertexTitle->Visible() || !chart || !chart->Canvas())
        return;
    chart->Canvas()->AssignFont(FVertexTitle->Font());
    const int fh = chart->Canvas()->FontHeight();
    // Room for the lines of the top title above, and below for the taller of the two bottom ones:
    // with a font height of 14, one line on top and titles of one and two lines below add 14 and
    // 28.
    TopMargin += int(FVertexTitles[0].size()) * fh;
    BottomMargin += int(std::max(FVertexTitles[1].size(), FVertexTitles[2].size())) * fh;
}

void TTernarySeries::DoBeforeDrawChart()
{
    double weights = 0;
    for (int i = 0; i < FWeightValues->Count(); ++i)
        weights += FWeightValues->Value[std::size_t(i)];
    // Without weights there is nothing to spread a palette or range over, so both are switched
    // off. An empty series ends up here as well. Points then get separate colours, unless at least
    // one has a colour of its own.
    if (weights == 0) {
        SetUsePalette(false);
        SetUseColorRange(false);
        bool own = false;
        if (const std::vector<TColor>* colors = ColorList())
            own = std::any_of(colors->begin(), colors->end(), [](TColor c) { return c != clDuzColor; });
        if (!own)
            SetColorEachPoint(true);
    }
    TCustom3DPaletteSeries::DoBeforeDrawChart();
}

void TTernarySeries::DoBeforeDrawValues()
{
    if (TCustomAxisPanel* chart = ParentChart()) {
        int top = 0, bottom = 0;
        CalcVerticalMargins(top, bottom);
        // The rectangle is narrowed before DrawBack fits the triangle into it, which keeps the
        // corner titles inside the chart.
        chart->ChartRect.Top += top;
        chart->ChartRect.Bottom -= bottom;
    }
    TCustom3DPaletteSeries::DoBeforeDrawValues();
}

void TTernarySeries::DrawBack()
{
    TCustomAxisPanel* chart = ParentChart();
    // The corners are set before the early return below, because axes, points and marks need them
    // even when there is no visible wall.
    boundingPoly = TriangleOf(chart->ChartRect);
    FVertexA = boundingPoly[0];
    // The left corner is C and the right one B. This agrees with CalcPointFromValues, where a
    // share of 100 for C stays on the left and one for B reaches the right.
    FVertexC = boundingPoly[1];
    FVertexB = boundingPoly[2];
    auto* full = dynamic_cast<TCustomChart*>(chart);
    if (!full || !full->BackWall()->Visible())
        return;
    TCanvas3D* canvas = chart->Canvas();
    TChartBackWall* wall = full->BackWall();
    canvas->AssignVisiblePen(wall->Pen());
    if (wall->Transparent())
        canvas->Brush()->SetStyle(bsClear);
    else
        canvas->AssignBrush(wall->Brush(), wall->Color(), wall->Color());
    canvas->Polygon(boundingPoly.data(), 3);
}

void TTernarySeries::DrawGrids()
{
    const int n = Divisions();
    const TPoint a = FVertexA, b = FVertexB, c = FVertexC;
    // Only the inner divisions are kept, so ten divisions give nine points on each side.
    FBottomPoints.assign(std::size_t(std::max(0, n - 1)), {});
    FLeftPoints = FRightPoints = FBottomPoints;
    for (int i = 0; i <= n - 2; ++i) {
        // For ten divisions the first round gives 10 percent. The bottom point then lies a tenth
        // of the way from B, the left one a tenth below the top and the right one a tenth above B,
        // as GetVectorLocation counts from different ends on the two sides.
        const int f = DuzRound((i + 1) / double(n) * 100);
        FBottomPoints[std::size_t(i)] = {DuzRound(std::abs(i - (n - 1)) / double(n) * (b.X - c.X) + c.X), c.Y};
        FLeftPoints[std::size_t(i)] = GetVectorLocation(c, a, f);
        FRightPoints[std::size_t(i)] = GetVectorLocation(b, a, f);
    }
    TCustomAxisPanel* chart = ParentChart();
    // Leaves only after the points are filled, so they match the present triangle even when
    // nothing is drawn.
    if (!chart->AxisVisible())
        return;
    TCanvas3D* canvas = chart->Canvas();
    canvas->Brush()->SetStyle(bsClear);
    auto grid = [&](TChartAxis* Axis) {
        if (!Axis->Visible() || !Axis->Grid()->Visible())
            return false;
        canvas->AssignVisiblePenColor(Axis->Grid(),
                                      Axis->Grid()->Color() == clDuzColor ? TColor(0x808080) : Axis->Grid()->Color());
        return true;
    };
    // Bottom and left points of equal index share the same C value, so these lines run parallel to
    // the right side.
    if (grid(chart->BottomAxis()))
        for (int i = 0; i <= n - 2; ++i)
            canvas->Line(FBottomPoints[std::size_t(i)], FLeftPoints[std::size_t(i)]);
    // Bottom and right points of equal index share the same B value; these lines run parallel to
    // the left side.
    if (grid(chart->RightAxis()))
        for (int i = 0; i <= n - 2; ++i)
            canvas->Line(FBottomPoints[std::size_t(i)], FRightPoints[std::size_t(i)]);
    if (grid(chart->LeftAxis()))
        for (int j = 0; j <= n - 2; ++j) {
            // The left points count downwards and the right ones upwards, so the partner of j is n
            // - 2 - j: with n = 10, right point 0 meets left point 8. Both ends take the left
            // point's height, which keeps the line level in spite of rounding.
            const TPoint from = FLeftPoints[std::size_t(n - 2 - j)];
            canvas->Line(from, TPoint{FRightPoints[std::size_t(j)].X, from.Y});
        }
}

void TTernarySeries::DrawTicks()
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    const int n = Divisions();
    auto ticks = [&](TChartAxis* Axis) {
        if (!Axis->Visible() || !Axis->Ticks()->Visible())
            return false;
        canvas->AssignVisiblePen(Axis->Ticks());
        return true;
    };
    // Each division point gets two short strokes into the triangle, along the two grid lines that
    // meet there. DrawGrids must have filled the points first.
    if (TChartAxis* axis = chart->BottomAxis(); ticks(axis)) {
        const TPoint s = GetSideOffset(axis->TickLength);
        for (const TPoint& p : FBottomPoints) {
            canvas->Line(p, TPoint{p.X + s.X, p.Y - s.Y});
            canvas->Line(p, TPoint{p.X - s.X, p.Y - s.Y});
        }
    }
    if (TChartAxis* axis = chart->LeftAxis(); ticks(axis)) {
        const TPoint s = GetSideOffset(axis->TickLength);
        for (const TPoint& p : FLeftPoints) {
            canvas->Line(p, TPoint{p.X + s.X, p.Y + s.Y});
            canvas->Line(p, TPoint{p.X + axis->TickLength, p.Y});
        }
    }
    if (TChartAxis* axis = chart->RightAxis(); ticks(axis)) {
        const TPoint s = GetSideOffset(axis->TickLength);
        for (int i = 0; i <= n - 2; ++i) {
            // Both start at the height where the matching grid line ends; the slanted one
            // ends below the division point itself.
            const TPoint r = FRightPoints[std::size_t(i)];
            const TPoint p{r.X, FLeftPoints[std::size_t(n - 2 - i)].Y};
            canvas->Line(p, TPoint{r.X - s.X, r.Y + s.Y});
            canvas->Line(p, TPoint{p.X - axis->TickLength, p.Y});
        }
    }
}

void TTernarySeries::WriteLabel(int X, int Y, const QString& Text, int Angle)
{
    // Flat text: the paint that switched a 3D chart to 2D still has the 3D projection.
    TCanvas3D* canvas = ParentChart()->Canvas();
    if (FRotateLabels && Angle != 0)
        canvas->RotateLabel(X, Y, Text, Angle);
    else
        canvas->TextOut(X, Y, Text);
}

void TTernarySeries::DrawLabels()
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    const int n = Divisions();
    const double step = 100.0 / n;
    // Decides whether the corners get their 0 and 100 labels; a series without a horizontal axis
    // gets them.
    const bool onAxis = GetHorizAxis() ? GetHorizAxis()->LabelsOnAxis : true;
    TChartAxis* labelled = nullptr;
    int division = 0;
    // The chart's label event may rewrite each text: the axis, no series, the division.
    auto text = [&](double Value) {
        QString t = LabelText(Value);
        if (chart->OnGetAxisLabel)
            chart->OnGetAxisLabel(labelled, nullptr, division, t);
        // The number counts the texts written on this axis, corners included: the first inner
        // division is 1 when the corner came before it and 0 when corner labels are off.
        ++division;
        return t;
    };
    auto labels = [&](TChartAxis* Axis) {
        labelled = Axis;
        // Starts again for each axis, even for one whose labels turn out to be hidden.
        division = 0;
        if (!Axis->Visible() || !Axis->Labels())
            return false;
        canvas->AssignFont(Axis->LabelsFont());
        canvas->SetBackMode(cbmTransparent);
        canvas->SetTextAlign(gdi::TA_LEFT);
        return true;
    };
    // The bottom side shows the share of C, which grows from right to left: 0 at B, 100 at C.
    if (labels(chart->BottomAxis())) {
        auto write = [&](const TPoint& P, double Value) {
            const QString t = text(Value);
            if (FRotateLabels)
                WriteLabel(P.X, P.Y, t, 300);
            else
                WriteLabel(P.X - canvas->TextWidth(t) / 2, P.Y + 2, t, 0);
        };
        if (onAxis)
            write(FVertexB, 0);
        for (int i = 0; i < int(FBottomPoints.size()); ++i)
            write(FBottomPoints[std::size_t(i)], step * (i + 1));
        if (onAxis)
            write(FVertexC, 100);
    }
    // The left side shows the share of A, from 100 at the top down to 0 at C.
    if (labels(chart->LeftAxis())) {
        auto write = [&](const TPoint& P, double Value) {
            const QString t = text(Value);
            // The text ends 5 pixels left of the side and is raised by about three quarters of its
            // height; the integer division comes first, so a height of 14 gives 9.
            WriteLabel(P.X - canvas->TextWidth(t) - 5, P.Y - canvas->FontHeight() / 4 * 3, t, 0);
        };
        if (onAxis)
            write(FVertexA, 100);
        for (int i = 0; i < int(FLeftPoints.size()); ++i)
            write(FLeftPoints[std::size_t(i)], 100 - step * (i + 1));
        if (onAxis)
            write(FVertexC, 0);
    }
    // The right side shows the share of B, from 100 at the right corner up to 0 at the top.
    if (labels(chart->RightAxis())) {
        auto write = [&](const TPoint& P, double Value) {
            const QString t = text(Value);
            if (FRotateLabels)
                WriteLabel(P.X, P.Y, t, 60);
            else
                WriteLabel(P.X + 5, P.Y - canvas->FontHeight() / 4 * 3, t, 0);
        };
        if (onAxis)
            write(FVertexB, 100);
        for (int i = 0; i < int(FRightPoints.size()); ++i)
            write(FRightPoints[std::size_t(i)], 100 - step * (i + 1));
        if (onAxis)
            write(FVertexA, 0);
    }
}

void TTernarySeries::DrawShapeAt(TCustomTextShape* Shape, const QString* Text, const TPoint& P, int Angle)
{
    TCustomAxisPanel* chart = ParentChart();
    // Placing the shape for this drawing is no change of the chart: no repaint, and the
    // shape keeps its own text (a corner title's lines are the series' own).
    const bool repaint = chart->AutoRepaint;
    chart->AutoRepaint = false;
    const QString kept = Shape->Text();
    if (Text)
        Shape->SetText(*Text);
    // The shape starts as an empty rectangle at P, and CalcBounds works out its real extent from
    // there. Text is set before this, so that the extent fits the text drawn.
    Shape->ShapeBounds = {P.X, P.Y, P.X, P.Y};
    Shape->CalcBounds(chart);
    Shape->Draw(chart, Shape->ShapeBounds, Angle, 0);
    // The text is put back while repainting is still off, since restoring it must not start a new
    // paint either.
    Shape->SetText(kept);
    chart->AutoRepaint = repaint;
}

void TTernarySeries::DrawVertexTitles()
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    canvas->AssignFont(FVertexTitle->Font());
    const int fh = canvas->FontHeight();
    int t = 0, b = 0;
    // The same margins that DoBeforeDrawValues took from the rectangle, reused to move the titles
    // into the freed space.
    CalcVerticalMargins(t, b);
    auto widest = [&](const QStringList& Lines) {
        // Set again for each measurement, because drawing the previous title may have left another
        // font on the canvas.
        canvas->AssignFont(FVertexTitle->Font());
        int w = 0;
        for (const QString& l : Lines)
            w = std::max(w, canvas->TextWidth(l));
        return w;
    };
    auto write = [&](const QStringList& Lines, int X, int Y) {
        const QString text = Lines.join(DuzLineSeparator);
        DrawShapeAt(FVertexTitle.get(), &text, TPoint{X, Y}, 0);
    };
    const bool onAxis = GetHorizAxis() ? GetHorizAxis()->LabelsOnAxis : true;
    // With labels on the right axis the top title moves up by a line and the top margin, clear of
    // the label at that corner. The bottom titles move down by their margin under the same
    // condition for the horizontal axis.
    const int up = chart->RightAxis()->LabelsOnAxis ? fh + t : 0;
    write(FVertexTitles[0], FVertexA.X - widest(FVertexTitles[0]) / 2, FVertexA.Y - up);
    const int down = onAxis ? b : 0;
    write(FVertexTitles[1], FVertexB.X, FVertexB.Y + down);
    // The C title ends at its corner and the B title begins at its own, while the top one is
    // centred.
    write(FVertexTitles[2], FVertexC.X - widest(FVertexTitles[2]), FVertexC.Y + down);
}

void TTernarySeries::DrawAxisTitle(TChartAxis* Axis)
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    if (!Axis->Visible() || !Axis->HasTitle() || !Axis->Title()->Visible() || Axis->Title()->Caption().isEmpty())
        return;
    TChartAxisTitle* t = Axis->Title();
    canvas->AssignFont(t->Font());
    const int labelSize = Axis->LabelsFont()->Size();
    if (Axis == chart->BottomAxis()) {
        // Half the caption's width, taken off the middle of the base to centre the title under it.
        const int w = canvas->TextWidth(t->Caption()) / 2;
        const TPoint at{(FVertexC.X + FVertexB.X) / 2 - w, FVertexB.Y + DuzRound(canvas->FontHeight() * 0.5) + labelSize};
        DrawShapeAt(t, nullptr, at, 0);
    } else if (Axis == chart->RightAxis()) {
        const TPoint m = GetVectorLocation(FVertexB, FVertexA, 50);
        // Half the text length is split along the slope of the side, so the slanted title starts
        // above and outside the middle and runs down past it.
        const TPoint s = GetSideOffset(canvas->TextWidth(t->Caption()) / 2);
        DrawShapeAt(t, nullptr, TPoint{m.X + s.X, m.Y - s.Y}, 300);
    } else {
        const int fh = canvas->FontHeight();
        TPoint m = GetVectorLocation(FVertexA, FVertexC, 50);
        const TPoint s = GetSideOffset(canvas->TextWidth(t->Caption()) / 2);
        // The text climbs at 60 degrees, so its start goes back down the side by half its length;
        // the extra 1.4 font heights move it off the side.
        m.X -= s.X + DuzRound(fh * 1.4);
        m.Y += s.Y;
        // A further step up and to the left, growing with the label size, leaves room for the
        // labels.
        const TPoint s2 = GetSideOffset(3 * labelSize);
        DrawShapeAt(t, nullptr, TPoint{m.X - s2.X, m.Y - s2.Y}, 60);
    }
}

void TTernarySeries::DrawAxes()
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    if (chart->AxisVisible()) {
        // Each side in turn: its line, then its title.
        struct Side {
            TChartAxis* Axis;
            TPoint From, To;
        } const sides[] = {{chart->BottomAxis(), FVertexC, FVertexB},
                           {chart->LeftAxis(), FVertexA, FVertexC},
                           {chart->RightAxis(), FVertexB, FVertexA}};
        for (const Side& s : sides) {
            if (s.Axis->Visible() && s.Axis->AxisPen()->Visible()) {
                canvas->AssignVisiblePen(s.Axis->AxisPen());
                canvas->Line(s.From, s.To);
            }
            DrawAxisTitle(s.Axis);
        }
        // Grids come before ticks and labels because they compute the division points which the
        // other two read.
        DrawGrids();
        DrawTicks();
        DrawLabels();
    } else {
        // With the axes hidden this draws nothing, but it still brings the division points up to
        // date.
        DrawGrids();
    }
    if (FVertexTitle->Visible())
        DrawVertexTitles();
}

void TTernarySeries::DrawAllValues()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    // The layout is flat, so the chart is taken out of 3D here. This changes the chart's own
    // setting and it is not put back.
    if (chart->View3D())
        chart->SetView3D(false);
    TCanvas3D* canvas = chart->Canvas();
    // Index-aligned with the points; a point that was not drawn keeps no place.
    FPlotPoints.assign(std::size_t(Count()), kNotPlotted);
    // Has to run first: axes and points alike are placed from the corners it sets.
    DrawBack();
    DrawAxes();
    // Blending begins after the axes, so the transparency affects the points and not the triangle.
    TDuzBlend* blend = Transparency() != 0 ? canvas->BeginBlending(chart->ChartRect, Transparency()) : nullptr;
    // In bubble style DrawValue overwrites the pointer's size for each point. The user's size is
    // saved here and put back after the loop.
    const int h = FPointer->HorizSize(), v = FPointer->VertSize();
    // The series base's loop over the points (all of them: a 3D series counts no point
    // out of the axes' ranges), through the chart's point hook when it has one.
    TChartSeries::DrawAllValues();
    FPointer->SetHorizSize(h);
    FPointer->SetVertSize(v);
    if (blend)
        canvas->EndBlending(blend);
}

void TTernarySeries::DrawValue(int ValueIndex)
{
    const TColor c = GetValueColor(ValueIndex);
    // Leaving here keeps kNotPlotted in the point's place, so an undrawn point cannot be clicked.
    if (!FPointer->Visible() || c == clNone)
        return;
    TCanvas3D* canvas = ParentChart()->Canvas();
    FPointer->PrepareCanvas(canvas, c);
    PrepareHoverPen(this, canvas, ValueIndex);
    const TSeriesPointerStyle style = OnGetPointerStyle ? OnGetPointerStyle(this, ValueIndex) : FPointer->Style();
    const TPoint p = CalcPointFromValues(ValueIndex);
    if (ValueIndex < int(FPlotPoints.size()))
        FPlotPoints[std::size_t(ValueIndex)] = p;
    if (FTernaryStyle == tsBubble) {
        // The radius value is used as the symbol's size directly, rounded and not scaled to the
        // axes: 12.4 gives 12.
        const int r = DuzRound(FRadiusValues->Value[std::size_t(ValueIndex)]);
        FPointer->SetHorizSize(r);
        FPointer->SetVertSize(r);
    }
    FPointer->Draw(p.X, p.Y, c, style);
}

void TTernarySeries::DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition)
{
    const TPoint p = CalcPointFromValues(ValueIndex);
    // The mark is anchored at the point's place in the triangle; the base class reads this
    // position, so it is set before the call.
    APosition->LeftTop = p;
    TCustom3DPaletteSeries::DrawMark(ValueIndex, St, APosition);
}

void TTernarySeries::DrawLegendShape(int ValueIndex, const TRect& Rect)
{
    // A negative index stands for the series as a whole, which has its own colour and no point to
    // ask the style event about.
    const TColor c = ValueIndex < 0 ? SeriesColor() : GetValueColor(ValueIndex);
    if (c == clNone)
        return;
    DuzPointerDrawLegend(FPointer.get(), c, Rect, false,
                         OnGetPointerStyle && ValueIndex >= 0 ? OnGetPointerStyle(this, ValueIndex) : FPointer->Style());
}

void TTernarySeries::MouseDown(int ValueIndex, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y)
{
    TCustom3DPaletteSeries::MouseDown(ValueIndex, Button, Shift, X, Y);
    // A click answers a point only on its symbol (Clicked tests the symbols).
    TCustomAxisPanel* chart = ParentChart();
    // Tested after the base class has run, as the handlers called there may have set CancelMouse.
    if (ValueIndex >= 0 && chart && !chart->CancelMouse && OnClickPointer)
        OnClickPointer(this, ValueIndex, X, Y);
}

bool TTernarySeries::RaiseClicked() const
{
    // A handler on OnClickPointer alone is reason enough to look for clicks, provided the symbols
    // are visible.
    return TCustom3DPaletteSeries::RaiseClicked() || (FPointer->Visible() && bool(OnClickPointer));
}

int TTernarySeries::Clicked(int X, int Y)
{
    // Goes from the last point to the first, because later points are drawn over earlier ones and
    // the one on top should answer.
    for (int k = int(FPlotPoints.size()) - 1; k >= 0; --k) {
        const TPoint p = FPlotPoints[std::size_t(k)];
        if (p == kNotPlotted)
            continue;
        if (p.X == X && p.Y == Y)
            return k;
        if (!FPointer->Visible())
            continue;
        const int h = FPointer->HorizSize(), v = FPointer->VertSize();
        if (FTernaryStyle == tsBubble) {
            // The pointer takes on the bubble's size for the test, the same rounding as in
            // DrawValue, so the area that answers is the one drawn.
            const int r = DuzRound(FRadiusValues->Value[std::size_t(k)]);
            FPointer->SetHorizSize(r);
            FPointer->SetVertSize(r);
        }
        const TSeriesPointerStyle style = OnGetPointerStyle ? OnGetPointerStyle(this, k) : FPointer->Style();
        const bool hit = FPointer->Clicked(style, p, X, Y);
        // Put back before the result is looked at, so a hit that returns early does not leave the
        // bubble's size behind.
        FPointer->SetHorizSize(h);
        FPointer->SetVertSize(v);
        if (hit)
            return k;
    }
    return -1;
}

// --- gallery ---------------------------------------------------------------------------

void TTernarySeries::AddSampleValues(int NumValues, bool)
{
    for (int i = 0; i < NumValues; ++i) {
        // The three values need not add up to 100, as CalcPointFromValues scales them.
        const double a = RandomValue(100), b = RandomValue(100), c = RandomValue(100);
        const int d = RandomValue(25);
        const double weight = 10 - RandomValue(10), radius = 30 - d;
        AddBubbleXYZWeight(a, b, c, radius, weight);
    }
}

void TTernarySeries::PrepareForGallery()
{
    TCustom3DPaletteSeries::PrepareForGallery();
    Brush()->Gradient()->SetVisible(true);
    // The gallery shows plain points of one size even if the series was set to bubbles.
    SetTernaryStyle(tsPoint);
    FillSampleValues(10);
}

void RegisterDuzTernaryUnit()
{
    RegisterDuzSeries(TTernarySeries::StaticClassInfo(), &DuzMsg_GalleryTernary, &DuzMsg_GalleryStats, 1);
}

void UnRegisterDuzTernaryUnit()
{
    UnRegisterDuzSeries({&TTernarySeries::StaticClassInfo()});
}

}  // namespace duz
