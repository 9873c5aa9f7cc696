/*
 * Draws open, high, low and close values as candle sticks, bodies without wicks, bars with ticks,
 * or a line through the closes. CalcItem turns one point into pixel positions, which drawing,
 * hit-testing and the visibility test share, and CalculateColor picks the colour from the point
 * itself or from the direction of the price. Body pen, depth and 3D settings live in the series
 * pointer, and the up and down colours in two gradients. The line style keeps the previous point
 * in OldP, so both drawing and clicking must visit the points in ascending order.
 */
#include "chart/series/CandleSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPath.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/Geometry.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesCompanions.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/series/SeriesHover.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

namespace duz {

const TEnumType TCandleStyleType{"TCandleStyle", {"csCandleStick", "csCandleBar", "csOpenClose", "csLine"}};
const TEnumType TCandleBorderColorType{"TCandleBorderColor", {"cbUseColor", "cbSameAsCandle"}};
const TEnumType TCandleColorStyleType{"TCandleColorStyle", {"cssRelativeToOpen", "cssRelativeToClose"}};

namespace {
// As a point's colour it marks a null point, which DrawValue skips and the line style leaves a gap
// for. As a tick colour it means that no separate colour is set.
constexpr TColor NoColor = 0x1FFFFFFF;
// Stands for a colour still to be chosen: by price direction for a point, or from the candle pen
// for the high-low pen.
constexpr TColor AutoColor = 0x20000000;
}  // namespace

void TCandleSeries::Publish(TPublisher& p)
{
    auto b = p.For<TCandleSeries>();
    b.Boolean("AutoSize", &TCandleSeries::AutoSize, &TCandleSeries::SetAutoSize).Default(1);
    b.Enum("BorderColor", TCandleBorderColorType, &TCandleSeries::BorderColor, &TCandleSeries::SetBorderColor)
        .Default(cbUseColor);
    b.Enum("CandleStyle", TCandleStyleType, &TCandleSeries::CandleStyle, &TCandleSeries::SetCandleStyle)
        .Default(csCandleStick);
    b.Integer("CandleWidth", &TCandleSeries::CandleWidth, &TCandleSeries::SetCandleWidth).Default(4);
    b.Enum("ColorStyle", TCandleColorStyleType, &TCandleSeries::ColorStyle, &TCandleSeries::SetColorStyle)
        .Default(cssRelativeToOpen);
    b.Boolean("Draw3D", &TCandleSeries::Draw3D, &TCandleSeries::SetDraw3D).Default(1);
    b.Boolean("Dark3D", &TCandleSeries::CandleDark3D, &TCandleSeries::SetCandleDark3D).Default(1);
    // The up and down colours have no field of their own. They are the start colours of the two
    // gradients, so setting either property changes the other.
    b.Color("DownCloseColor", &TCandleSeries::DownCloseColor, &TCandleSeries::SetDownCloseColor).Default(255);
    b.Object<TDuzGradient>("DownCloseGradient", &TCandleSeries::DownCloseGradient,
                           &TCandleSeries::SetDownCloseGradient);
    b.Enum("HighLowColor", TCandleBorderColorType, &TCandleSeries::HighLowColor, &TCandleSeries::SetHighLowColor)
        .Default(cbUseColor);
    b.Object<TDuzPen>("HighLowPen", &TCandleSeries::HighLowPen, &TCandleSeries::SetHighLowPen);
    b.Color("OpenTickColor", &TCandleSeries::OpenTickColor, &TCandleSeries::SetOpenTickColor).Default(NoColor);
    b.Color("CloseTickColor", &TCandleSeries::CloseTickColor, &TCandleSeries::SetCloseTickColor).Default(NoColor);
    b.Boolean("ShowCloseTick", &TCandleSeries::ShowCloseTick, &TCandleSeries::SetShowCloseTick).Default(1);
    b.Boolean("ShowOpenTick", &TCandleSeries::ShowOpenTick, &TCandleSeries::SetShowOpenTick).Default(1);
    b.Color("UpCloseColor", &TCandleSeries::UpCloseColor, &TCandleSeries::SetUpCloseColor).Default(0xFFFFFF);
    b.Object<TDuzGradient>("UpCloseGradient", &TCandleSeries::UpCloseGradient, &TCandleSeries::SetUpCloseGradient);
    // This is the pointer's pen, which outlines the body and also draws the line and bar styles.
    b.Object<TDuzPen>("Pen", &TCandleSeries::CandlePen, &TCandleSeries::SetCandlePen);
    b.Boolean("RemoveGaps", &TCandleSeries::RemoveGaps, &TCandleSeries::SetRemoveGaps).Default(0);
}
DUZ_IMPLEMENT_CLASS(TCandleSeries, TOHLCSeries)

TCandleSeries::TCandleSeries(TComponent* AOwner)
    : TOHLCSeries(AOwner),
      FDownClose(std::make_unique<TDuzGradient>([this](TObject* Sender) { CanvasChanged(Sender); })),
      FHighLowPen(std::make_unique<TDuzPen>([this](TObject* Sender) { CanvasChanged(Sender); })),
      FUpClose(std::make_unique<TDuzGradient>([this](TObject* Sender) { CanvasChanged(Sender); }))
{
    // The two start colours repeat the defaults published for DownCloseColor and UpCloseColor and
    // must stay equal to them.
    FDownClose->SetStartColor(255);
    FUpClose->SetStartColor(0xFFFFFF);
    // Until a colour is set, the wicks follow the candle pen; see CheckHighLowPen.
    FHighLowPen->SetColor(AutoColor);
    FHighLowPen->InitEndStyle(esSquare);
    Pointer()->SetDraw3D(true);
    Pointer()->SetVisible(true);
}

TCandleSeries::~TCandleSeries() = default;

// --- settings ---------------------------------------------------------------------------

void TCandleSeries::SetBorderColor(TCandleBorderColor Value)
{
    if (FBorderColor != Value) {
        FBorderColor = Value;
        Repaint();
    }
}

void TCandleSeries::SetHighLowColor(TCandleBorderColor Value)
{
    if (FHighLowColor != Value) {
        FHighLowColor = Value;
        Repaint();
    }
}

void TCandleSeries::SetColorStyle(TCandleColorStyle Value)
{
    if (FColorStyle != Value) {
        FColorStyle = Value;
        Repaint();
    }
}

void TCandleSeries::SetCandleStyle(TCandleStyle Value)
{
    if (FCandleStyle != Value) {
        FCandleStyle = Value;
        // The line style has no bodies, so the pointer is hidden for it and shown again for the
        // other styles.
        Pointer()->SetVisible(Value != csLine);
        Repaint();
    }
}

void TCandleSeries::SetRemoveGaps(bool Value)
{
    if (FRemoveGaps != Value) {
        FRemoveGaps = Value;
        Repaint();
    }
    // With gaps removed a candle's X is its index and not its stored value, so this flag is
    // switched along. It sits outside the test and is therefore set again even when the value is
    // unchanged.
    CalcVisiblePoints = !FRemoveGaps;
}

// Gradients and pens are copied by Assign into the objects this series owns, so the caller keeps
// its own.
void TCandleSeries::SetDownCloseGradient(const TDuzGradient* Value) { FDownClose->Assign(Value); }
void TCandleSeries::SetUpCloseGradient(const TDuzGradient* Value) { FUpClose->Assign(Value); }
TColor TCandleSeries::DownCloseColor() const { return FDownClose->StartColor(); }
void TCandleSeries::SetDownCloseColor(TColor Value) { FDownClose->SetStartColor(Value); }
TColor TCandleSeries::UpCloseColor() const { return FUpClose->StartColor(); }
void TCandleSeries::SetUpCloseColor(TColor Value) { FUpClose->SetStartColor(Value); }
void TCandleSeries::SetHighLowPen(const TDuzPen* Value) { FHighLowPen->Assign(Value); }
TDuzPen* TCandleSeries::CandlePen() const { return Pointer()->Pen(); }
void TCandleSeries::SetCandlePen(const TDuzPen* Value) { Pointer()->Pen()->Assign(Value); }
bool TCandleSeries::Draw3D() const { return Pointer()->Draw3D(); }
void TCandleSeries::SetDraw3D(bool Value) { Pointer()->SetDraw3D(Value); }
bool TCandleSeries::CandleDark3D() const { return Pointer()->Dark3D(); }
void TCandleSeries::SetCandleDark3D(bool Value) { Pointer()->SetDark3D(Value); }
int TCandleSeries::CandleDepth() const { return Pointer()->Depth(); }
void TCandleSeries::SetCandleDepth(int Value) { Pointer()->SetDepth(Value); }

// Plain fields are copied directly, while the gradients and the pen go through their setters so
// that both series keep separate objects. A series of another class passes on just what
// TCustomSeries can take.
void TCandleSeries::AssignFormatting(const TChartSeries* Series)
{
    if (auto* s = dynamic_cast<const TCandleSeries*>(Series)) {
        FAutoSize = s->FAutoSize;
        FBorderColor = s->FBorderColor;
        FCandleWidth = s->FCandleWidth;
        FCandleStyle = s->FCandleStyle;
        FColorStyle = s->FColorStyle;
        SetUpCloseGradient(s->UpCloseGradient());
        SetDownCloseGradient(s->DownCloseGradient());
        SetHighLowPen(s->HighLowPen());
        FHighLowColor = s->FHighLowColor;
        FShowOpenTick = s->FShowOpenTick;
        FShowCloseTick = s->FShowCloseTick;
    }
    TCustomSeries::AssignFormatting(Series);
}

int TCandleSeries::Add(double ADate, double AOpen, double AHigh, double ALow, double AClose)
{
    const QString label = FormatDateTime(DateTimeDefaultFormat(ADate), ADate);
    // Without a date as X the candles are numbered: the third one added gets 2, and the date
    // survives just in the label. AutoColor leaves the colour to the price direction.
    return AddOHLC(Count(), AOpen, AHigh, ALow, AClose, label, AutoColor);
}

// --- colours and geometry ---------------------------------------------------------------

TDuzGradient* TCandleSeries::CalculateGradient(int ValueIndex) const
{
    // Iterative form of "equal closes take the colour of the last change before them".
    for (int i = ValueIndex;; --i) {
        // Expects an index of 0 or more, because the walk back ends at 0.
        const double close = CloseValues()->GetValue(i);
        // The first point has no earlier close, so it is compared with its own open in either
        // colour style.
        if (FColorStyle == cssRelativeToOpen || i == 0) {
            const double open = OpenValues()->GetValue(i);
            if (close < open)
                return FDownClose.get();
            if (close > open)
                return FUpClose.get();
        }
        // Reached when the first point opened and closed at the same price: it counts as rising.
        if (i == 0)
            return FUpClose.get();
        // An equal close moves the search one point back. Relative to close, closes of 12, 15, 15,
        // 15 make the last candle step back to index 1, where 15 is above 12, so it counts as
        // rising.
        const double previous = CloseValues()->GetValue(i - 1);
        if (close > previous)
            return FUpClose.get();
        if (close < previous)
            return FDownClose.get();
    }
}

TColor TCandleSeries::CalculateColor(int ValueIndex) const
{
    const std::vector<TColor>* colors = ColorList();
    // A missing colour list, a list too short for the index and an AutoColor entry are treated
    // alike: the price direction decides.
    if (!colors || ValueIndex >= int(colors->size()) || (*colors)[std::size_t(ValueIndex)] == AutoColor)
        return CalculateGradient(ValueIndex)->StartColor();
    return GetValueColor(ValueIndex);
}

// Fills Item with pixel positions for one point. Callers may change their copy afterwards, as
// DrawValue does for flat bodies.
void TCandleSeries::CalcItem(int ValueIndex, TCandleItem& Item)
{
    Item.tmpX = CalcXPos(ValueIndex);
    Item.yOpen = CalcYPosValue(OpenValues()->GetValue(ValueIndex));
    Item.yHigh = CalcYPosValue(HighValues()->GetValue(ValueIndex));
    Item.yLow = CalcYPosValue(LowValues()->GetValue(ValueIndex));
    Item.yClose = CalcYPosValue(CloseValues()->GetValue(ValueIndex));
    // An odd width puts the extra pixel on the right: a width of 5 gives 2 and 3, a width of 4
    // gives 2 and 2.
    Item.Left = FCandleWidth / 2;
    Item.Right = FCandleWidth - Item.Left;
    // An alpha canvas paints the right edge of a rectangle itself.
    const TCustomAxisPanel* chart = ParentChart();
    if (chart && chart->Canvas() && chart->Canvas()->SupportsAlpha())
        --Item.Right;
}

int TCandleSeries::CalcXPos(int ValueIndex)
{
    // The index itself serves as the X value, which spaces the candles evenly. MinXValue and
    // MaxXValue must use the same scale.
    if (FRemoveGaps)
        return CalcXPosValue(ValueIndex);
    return TOHLCSeries::CalcXPos(ValueIndex);
}

double TCandleSeries::MaxXValue()
{
    // Five candles span 0 to 4, matching the index positions from CalcXPos.
    return FRemoveGaps ? Count() - 1 : TOHLCSeries::MaxXValue();
}

double TCandleSeries::MinXValue()
{
    return FRemoveGaps ? 0 : TOHLCSeries::MinXValue();
}

double TCandleSeries::MaxYValue()
{
    // The line shows closes alone, so highs and lows must not stretch the axis in that style.
    return FCandleStyle == csLine ? CloseValues()->MaxValue() : CalcMinMaxValue(false);
}

double TCandleSeries::MinYValue()
{
    return FCandleStyle == csLine ? CloseValues()->MinValue() : CalcMinMaxValue(true);
}

bool TCandleSeries::IsPointInChartRect(int ValueIndex) const
{
    const TCustomAxisPanel* chart = ParentChart();
    if (FCandleStyle == csLine || !chart)
        return false;
    TCandleItem it;
    // CalcItem is not const, hence the cast; here it fills just the local item.
    const_cast<TCandleSeries*>(this)->CalcItem(ValueIndex, it);
    // Tests the body between open and close, so a candle with just a wick inside the chart does
    // not count. The edges are put in order because either price may lie higher.
    const TRect r{it.tmpX - it.Left, std::min(it.yOpen, it.yClose), it.tmpX + it.Right, std::max(it.yOpen, it.yClose)};
    return DuzRectIntersects(r, chart->ChartRect);
}

bool TCandleSeries::Is3D() const
{
    const TCustomAxisPanel* chart = ParentChart();
    return chart && chart->View3D();
}

// --- margins ------------------------------------------------------------------------------

void TCandleSeries::DoBeforeDrawChart()
{
    TOHLCSeries::DoBeforeDrawChart();
    // Gives ISize a starting value for this drawing, with 4 for a width of 0. RecalcAxisMargins
    // may replace it.
    ISize = FCandleWidth == 0 ? 4 : FCandleWidth;
}

void TCandleSeries::RecalcAxisMargins(TChartAxis* Axis, TRect& R, bool InOut)
{
    TOHLCSeries::RecalcAxisMargins(Axis, R, InOut);
    // The candle width needs room at the sides alone, so other axes keep the inherited margins.
    if (!Axis || Axis != GetHorizAxis())
        return;
    // Follows the narrowest gap between neighbouring candles and takes half of it, so positions 0,
    // 20 and 32 give gaps of 20 and 12 and a size of 6.
    if ((FAutoSize || FCandleWidth == 0) && Count() > 0) {
        // A single candle has no spacing to follow: it keeps its own width.
        int m = Count() > 1 ? INT_MAX : std::max(FCandleWidth, 1) * 2;
        // At most the first ten gaps are measured, which bounds the work for long series.
        const int pairs = std::min(10, Count() - 1);
        int previous = CalcXPos(0);
        for (int i = 1; i <= pairs; ++i) {
            const int x = CalcXPos(i);
            // Positions of values far off the axis lie at the int range's ends.
            m = SaturatedInt(std::min<std::int64_t>(m, std::llabs(std::int64_t(x) - previous)));
            previous = x;
        }
        // Candles on the same pixel give a gap of 0, which is raised to a size of 1. For a single
        // candle the halving cancels the doubling above.
        ISize = std::max(1, m / 2);
        if (ISize == 0)
            ISize = 4;
    }
    // A margin is raised just on a side whose axis limit is automatic, and a larger margin already
    // asked for is kept.
    if (Pointer()->InflateMargins()) {
        if (Axis->AutomaticMaximum())
            R.Right = std::max(R.Right, ISize);
        if (Axis->AutomaticMinimum())
            R.Left = std::max(R.Left, ISize);
    }
}

// --- drawing ------------------------------------------------------------------------------

void TCandleSeries::TryDrawGradient(TCanvas3D* Canvas, TRect R, int ValueIndex)
{
    // With both gradients hidden there is nothing to paint, and the walk back through equal closes
    // is spared.
    if (!FUpClose->Visible() && !FDownClose->Visible())
        return;
    TDuzGradient* g = CalculateGradient(ValueIndex);
    if (!g->Visible())
        return;
    // The flat styles pass open as top and close as bottom, which is upside down for a rising
    // candle on an upright axis, for instance 200 and 150.
    if (R.Top > R.Bottom)
        std::swap(R.Top, R.Bottom);
    // The gradient goes on the front of a cube, or on the middle plane when the body is flat.
    if (Is3D())
        R = Canvas->CalcRect3D(R, Pointer()->Draw3D() ? Pointer()->GetStartZ() : Pointer()->GetMiddleZ());
    g->Draw(Canvas, R);
    // Flat bodies are outlined right after this, and a solid brush would paint over the gradient.
    Canvas->Brush()->SetStyle(bsClear);
}

// Chooses the wick pen from three sources: the candle's colour, the candle pen's colour when the
// high-low pen is still on AutoColor, or the high-low pen as it is.
void TCandleSeries::CheckHighLowPen(TCanvas3D* Canvas, TColor AColor)
{
    if (FHighLowColor == cbSameAsCandle)
        Canvas->AssignVisiblePenColor(FHighLowPen.get(), AColor);
    else if (FHighLowPen->Color() == AutoColor)
        Canvas->AssignVisiblePenColor(FHighLowPen.get(), CandlePen()->Color());
    else
        Canvas->AssignVisiblePen(FHighLowPen.get());
    Canvas->SetBackMode(cbmTransparent);
}

void TCandleSeries::DrawValue(int ValueIndex)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    // Leaves before anything is drawn and before OldP changes.
    if (GetValueColor(ValueIndex) == NoColor)
        return;
    // The handler is called for its effects, and its return value is not used. It runs before the
    // canvas is prepared, so changes it makes to the pointer take effect for this candle.
    if (OnGetPointerStyle)
        OnGetPointerStyle(this, ValueIndex);
    TCanvas3D* canvas = chart->Canvas();
    Pointer()->PrepareCanvas(canvas, AutoColor);
    TCandleItem it;
    CalcItem(ValueIndex, it);
    TDuzBlend* blend = Transparency() > 0 ? canvas->BeginBlending(TRect{0, 0, 0, 0}, Transparency()) : nullptr;
    const TColor c = CalculateColor(ValueIndex);
    // When hovered, the pen has been set for the whole candle, and the checks below keep later
    // steps from replacing it.
    const bool hovered = PrepareHoverPen(this, canvas, ValueIndex);
    const bool in3D = Is3D();
    TDuzPen* pen = CandlePen();
    TSeriesPointer* p = Pointer();

    if (FCandleStyle == csCandleStick || FCandleStyle == csOpenClose) {
        if (!hovered)
            CheckHighLowPen(canvas, c);
        if (in3D && p->Draw3D()) {
            // Parts are painted in order: lower wick, body, gradient, upper wick. The body can
            // then cover the upper end of the lower wick, and the upper wick is not covered by the
            // body's top.
            const int top = std::min(it.yOpen, it.yClose), bottom = std::max(it.yOpen, it.yClose);
            if (FCandleStyle == csCandleStick)
                canvas->VertLine3D(it.tmpX, bottom, it.yLow, MiddleZ);
            canvas->Brush()->SetColor(c);
            if (!hovered) {
                // A flat candle is little more than its outline, so the outline takes the candle's
                // colour to keep the direction visible.
                if (pen->Visible())
                    canvas->AssignVisiblePenColor(pen, it.yOpen == it.yClose ? c : pen->Color());
                else
                    canvas->Pen()->SetStyle(psClear);
            }
            TVisualBlock* visual = HasVisuals() ? Visuals()->GetVisual(ValueIndex) : nullptr;
            if (visual) {
                // The point's own block draws the body in place of the cube.
                canvas->BeginEntity(QString(), nullptr, nullptr);
                visual->SetBounds(TRect{it.tmpX - it.Left, top, it.tmpX + it.Right, bottom}, p->GetStartZ(),
                                  p->GetEndZ(), chart->ChartHeight);
                visual->DrawBlock(canvas, pen, Brush(), chart->ChartHeight, c, Transparency());
                canvas->EndEntity();
            } else {
                canvas->Cube(it.tmpX - it.Left, it.tmpX + it.Right, top, bottom, p->GetStartZ(), p->GetEndZ(),
                             p->Dark3D());
            }
            TryDrawGradient(canvas, {it.tmpX - it.Left, top, it.tmpX + it.Right, bottom}, ValueIndex);
            // The body has replaced the pen, so the wick pen is set again for the upper wick.
            if (!hovered)
                CheckHighLowPen(canvas, c);
            if (FCandleStyle == csCandleStick)
                canvas->VertLine3D(it.tmpX, top, it.yHigh, MiddleZ);
        } else {
            // One wick from high to low comes first, and the body then covers its middle part.
            if (FCandleStyle == csCandleStick) {
                if (in3D)
                    canvas->VertLine3D(it.tmpX, it.yHigh, it.yLow, MiddleZ);
                else
                    canvas->DoVertLine(it.tmpX, it.yHigh, it.yLow);
            }
            // Equal open and close would give a body without height. Moving the close up by one
            // pixel, from 150 to 149, leaves a thin bar to see.
            if (it.yOpen == it.yClose)
                --it.yClose;
            canvas->Brush()->SetColor(c);
            if (!hovered) {
                if (!pen->Visible())
                    canvas->Pen()->SetStyle(psClear);
                else if (FBorderColor == cbSameAsCandle)
                    canvas->AssignVisiblePenColor(pen, c);
                else
                    canvas->AssignVisiblePen(pen);
            }
            if (in3D) {
                const TRect r{it.tmpX - it.Left, it.yOpen, it.tmpX + it.Right, it.yClose};
                TryDrawGradient(canvas, r, ValueIndex);
                canvas->RectangleWithZ(r, MiddleZ);
            } else {
                // Without an outline the upper edge moves up one pixel, whichever price it belongs
                // to: a body from 100 to 150 is drawn from 99.
                if (!pen->Visible()) {
                    if (it.yOpen < it.yClose)
                        --it.yOpen;
                    else
                        --it.yClose;
                }
                const TRect r{it.tmpX - it.Left, it.yOpen, it.tmpX + it.Right + 1, it.yClose};
                TryDrawGradient(canvas, r, ValueIndex);
                canvas->Rectangle(r);
            }
        }
    } else if (FCandleStyle == csLine) {
        // Each point draws the segment that leads to it, from the OldP left by the point before.
        // The first displayed point and a point after a null one draw none.
        const TPoint P{it.tmpX, it.yClose};
        // Point 0 has no predecessor that could be null.
        if (ValueIndex != FirstDisplayedIndex() && (ValueIndex == 0 || GetValueColor(ValueIndex - 1) != NoColor)) {
            if (!hovered)
                canvas->AssignVisiblePenColor(pen, c);
            canvas->SetBackMode(cbmTransparent);
            if (in3D)
                canvas->LineWithZ(OldP, P, MiddleZ);
            else
                canvas->Line(OldP, P);
        }
        // Stored even when no segment was drawn, so that the line resumes here after a gap.
        OldP = P;
    } else {  // csCandleBar
        canvas->SetBackMode(cbmTransparent);
        if (!hovered)
            canvas->AssignVisiblePenColor(pen, c);
        auto vert = [&](int x, int y0, int y1) {
            if (in3D)
                canvas->VertLine3D(x, y0, y1, MiddleZ);
            else
                canvas->DoVertLine(x, y0, y1);
        };
        auto horiz = [&](int x0, int x1, int y) {
            if (in3D)
                canvas->HorizLine3D(x0, x1, y, MiddleZ);
            else
                canvas->DoHorizLine(x0, x1, y);
        };
        // The pen set above serves the vertical line, and each tick then replaces it if it has a
        // colour of its own.
        vert(it.tmpX, it.yLow, it.yHigh);
        if (FShowOpenTick) {
            if (!hovered && FOpenTickColor != NoColor)
                canvas->AssignVisiblePenColor(pen, FOpenTickColor);
            // Open points left and close points right, each reaching one pixel past the body's
            // half-width.
            horiz(it.tmpX, it.tmpX - it.Left - 1, it.yOpen);
        }
        if (FShowCloseTick) {
            if (!hovered && FCloseTickColor != NoColor)
                canvas->AssignVisiblePenColor(pen, FCloseTickColor);
            horiz(it.tmpX, it.tmpX + it.Right + 1, it.yClose);
        }
    }
    // Matches the BeginBlending above; the returns earlier in the method come before blending
    // starts.
    if (blend)
        canvas->EndBlending(blend);
}

void TCandleSeries::DrawLegendShape(int ValueIndex, const TRect& R)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    TCanvas3D* canvas = chart->Canvas();
    // The body is inset by about a fifth on each side and the wicks fill the space above and
    // below. A rectangle of 40 by 20 gives a = 7 and b = 4: a body from 7 to 33 and 4 to 16, with
    // wicks at x = 20.
    const int a = (R.Right - R.Left) / 5 - 1;
    const int b = (R.Bottom - R.Top) / 5;
    canvas->Rectangle(R.Left + a, R.Top + b, R.Right - a, R.Bottom - b);
    const int x = (R.Left + R.Right) / 2;
    canvas->DoVertLine(x, R.Top, R.Top + b - 1);
    canvas->DoVertLine(x, R.Bottom, R.Bottom - b + 1);
}

// --- mouse --------------------------------------------------------------------------------

bool TCandleSeries::ClickedCandle(int ValueIndex, const TPoint& P)
{
    TCandleItem it;
    CalcItem(ValueIndex, it);
    // a is the upper and b the lower edge of the body in pixels, whichever of open and close that
    // is.
    int a = std::min(it.yOpen, it.yClose), b = std::max(it.yOpen, it.yClose);
    const bool in3D = Is3D();
    switch (FCandleStyle) {
    case csCandleStick:
    case csOpenClose:
        // Mirrors the drawing of cubes, where the wick is two separate lines above and below the
        // body.
        if (in3D && Pointer()->Draw3D()) {
            if (FCandleStyle == csCandleStick &&
                (PointInLine(P, it.tmpX, b, it.tmpX, it.yLow) || PointInLine(P, it.tmpX, a, it.tmpX, it.yHigh)))
                return true;
            return PointInRect(TRect{it.tmpX - it.Left, a, it.tmpX + it.Right, b}, P);
        }
        if (FCandleStyle == csCandleStick && PointInLine(P, it.tmpX, it.yLow, it.tmpX, it.yHigh))
            return true;
        // A flat body gets a height of one pixel so that it has an area to hit.
        if (a == b)
            ++b;
        if (in3D)
            return PointInRect(TRect{it.tmpX - it.Left, a, it.tmpX + it.Right, b}, P);
        if (!CandlePen()->Visible()) {
            if (it.yOpen < it.yClose)
                --b;
            else
                --a;
        }
        return PointInRect(TRect{it.tmpX - it.Left, a, it.tmpX + it.Right + 1, b}, P);
    case csLine: {
        // A hit on the segment leading to a point counts for that point. OldP moves on whether or
        // not there was a hit, so the next call must be for the following index.
        const TPoint Q{it.tmpX, it.yClose};
        const bool hit = ValueIndex != FirstDisplayedIndex() && PointInLine(P, OldP, Q);
        OldP = Q;
        return hit;
    }
    case csCandleBar:
        // Hidden ticks are left out, so a click where one would be does not count.
        return PointInLine(P, it.tmpX, it.yLow, it.tmpX, it.yHigh) ||
               (FShowOpenTick && PointInLine(P, it.tmpX, it.yOpen, it.tmpX - it.Left - 1, it.yOpen)) ||
               (FShowCloseTick && PointInLine(P, it.tmpX, it.yClose, it.tmpX + it.Right + 1, it.yClose));
    }
    return false;
}

int TCandleSeries::Clicked(int X, int Y)
{
    // A negative index means that no range of visible points is known, so there is nothing to
    // search.
    if (FirstVisibleIndex <= -1 || LastVisibleIndex <= -1)
        return -1;
    TCustomAxisPanel* chart = ParentChart();
    // Converts X and Y in place to the plane at the pointer's start Z, so the tests can compare
    // them with flat pixel positions.
    if (chart && chart->Canvas())
        chart->Canvas()->Calculate2DPosition(X, Y, Pointer()->GetStartZ());
    // Ascending order is required by the line style, which carries OldP from one call to the next.
    // Where candles overlap, the lowest index is returned.
    for (int i = FirstVisibleIndex; i <= LastVisibleIndex; ++i)
        if (ClickedCandle(i, TPoint{X, Y}))
            return i;
    return -1;
}

// --- gallery ------------------------------------------------------------------------------

void TCandleSeries::PrepareForGallery()
{
    TOHLCSeries::PrepareForGallery();
    // Four candles are enough for the small gallery picture, and removing the gaps below spaces
    // them evenly whatever their X values are.
    FillSampleValues(4);
    SetColorEachPoint(true);
    CandlePen()->SetWidth(2);
    SetCandleWidth(12);
    SetAutoSize(true);
    SetRemoveGaps(true);
}

void TCandleSeries::GalleryChanged3D(bool Is3D)
{
    TOHLCSeries::GalleryChanged3D(Is3D);
    // The up and down colours come from the chart's default colours. A series without a chart
    // keeps the ones it has.
    if (TCustomAxisPanel* chart = ParentChart()) {
        SetDownCloseColor(chart->GetDefaultColor(2));
        SetUpCloseColor(chart->GetDefaultColor(5));
    }
}

QStringList TCandleSeries::SubGalleryNames()
{
    // The order is tied to the case numbers in SetSubGallery: a name added or moved here needs the
    // same change there.
    return {DuzMsg_Normal, DuzMsg_CandleBar, DuzMsg_CandleNoOpen, DuzMsg_CandleNoClose, DuzMsg_NoBorder, DuzMsg_Line};
}

void TCandleSeries::SetSubGallery(TCandleSeries* Series, int Index)
{
    if (!Series)
        return;
    TCustomAxisPanel* chart = Series->ParentChart();
    Series->GalleryChanged3D(chart && chart->View3D());
    // Pen and ticks are shown again before the variant is applied, so the result does not depend
    // on which variant was chosen earlier.
    Series->CandlePen()->Show();
    Series->SetShowOpenTick(true);
    Series->SetShowCloseTick(true);
    switch (Index) {
    case 0: Series->SetCandleStyle(csCandleStick); break;
    case 1: Series->SetCandleStyle(csCandleBar); break;
    // Variants 2 and 3 are bars with one tick taken away: first the open, then the close.
    case 2:
        Series->SetCandleStyle(csCandleBar);
        Series->SetShowOpenTick(false);
        break;
    case 3:
        Series->SetCandleStyle(csCandleBar);
        Series->SetShowCloseTick(false);
        break;
    case 4:
        // The variant without border is an ordinary candle stick whose body pen is hidden.
        Series->SetCandleStyle(csCandleStick);
        Series->CandlePen()->Hide();
        break;
    case 5: Series->SetCandleStyle(csLine); break;
    // An unknown index keeps the current style, though colours, pen and ticks have been reset by
    // then.
    default: break;
    }
}

}  // namespace duz
