/*
 * Draws points with error whiskers, each a stem with a cap, on four sides for the flat series and
 * six for the 3D one. TErrorsBase holds a value list per side and the cap size, and its format
 * holds a pen per side. Both series build a TErrorPointGeometry for a point and pass it to shared
 * helpers that draw, hit test and widen the axis margins. ErrorDrawOrder picks the painting order
 * from the view angles. Errors are lengths in axis units and become pixels only in ErrorPixels.
 */
#include "chart/statistical/DuzErrorPoint.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesPointer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace duz {

// --- formats and error lists --------------------------------------------------------------------

void TErrorsFormat::Publish(TPublisher& p)
{
    using S = TErrorsFormat;
    auto b = p.For<S>();
    b.Object<TDuzPen>("Bottom", [](S& s) { return s.Bottom(); }, [](S& s, const TDuzPen* v) { s.SetSide(esBottom, v); });
    b.Object<TDuzPen>("Left", [](S& s) { return s.Left(); }, [](S& s, const TDuzPen* v) { s.SetSide(esLeft, v); });
    b.Object<TDuzPen>("Right", [](S& s) { return s.Right(); }, [](S& s, const TDuzPen* v) { s.SetSide(esRight, v); });
    b.Object<TDuzPen>("Top", [](S& s) { return s.Top(); }, [](S& s, const TDuzPen* v) { s.SetSide(esTop, v); });
}
DUZ_IMPLEMENT_CLASS(TErrorsFormat, TPersistent)

void TErrors3DFormat::Publish(TPublisher& p)
{
    using S = TErrorsFormat;
    // Adds the depth sides to the four that TErrorsFormat publishes. The flat format holds pens
    // for them too but does not publish them.
    auto b = p.For<TErrors3DFormat>();
    b.Object<TDuzPen>("Back", [](S& s) { return s.Back(); }, [](S& s, const TDuzPen* v) { s.SetSide(esBack, v); });
    b.Object<TDuzPen>("Front", [](S& s) { return s.Front(); }, [](S& s, const TDuzPen* v) { s.SetSide(esFront, v); });
}
DUZ_IMPLEMENT_CLASS(TErrors3DFormat, TErrorsFormat)

TErrorsFormat::TErrorsFormat(TChartSeries* ASeries, bool With3D) : I3D(With3D)
{
    // Makes a pen for each side whatever With3D says, so code that looks up a pen by side needs no
    // null test. A change to a pen reaches the series through CanvasChanged; a format built
    // without a series tells nobody.
    for (auto& pen : FPens)
        pen = std::make_unique<TDuzPen>([ASeries](TObject* s) {
            if (ASeries)
                ASeries->CanvasChanged(s);
        });
}

TErrorsFormat::~TErrorsFormat() = default;

void TErrorsFormat::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TErrorsFormat*>(Source)) {
        // Copies pen by pen into the existing objects, which keeps their callbacks pointed at this
        // format's own series.
        for (std::size_t i = 0; i < FPens.size(); ++i)
            FPens[i]->Assign(s->FPens[i].get());
        return;
    }
    TPersistent::Assign(Source);
}

void TErrorsFormat::SetSide(TErrorSide S, const TDuzPen* Value)
{
    if (Value)
        FPens[std::size_t(S)]->Assign(Value);
}

void TErrorsBase::Publish(TPublisher& p)
{
    using S = TErrorsBase;
    auto b = p.For<S>();
    // Side is captured by value, as the accessors are kept after this function has returned.
    auto list = [&](const char* Name, TErrorSide Side) {
        b.Object<TChartValueList>(Name, [Side](S& s) { return s.List(Side); },
                                  [Side](S& s, const TChartValueList* v) { s.SetList(Side, v); });
    };
    list("Bottom", esBottom);
    b.Object<TErrorsFormat>("Format", [](S& s) { return s.Format(); }, &S::SetFormat);
    list("Left", esLeft);
    list("Right", esRight);
    b.Boolean("SeriesColor", &S::SeriesColor, &S::SetSeriesColor).Default(0);
    b.Integer("Size", &S::Size, &S::SetSize).Default(100);
    b.Enum("SizeUnits", TErrorWidthUnitsType, &S::SizeUnits, &S::SetSizeUnits).Default(ewuPercent);
    list("Top", esTop);
}
DUZ_IMPLEMENT_CLASS(TErrorsBase, TPersistent)

void TErrors::Publish(TPublisher&) {}
DUZ_IMPLEMENT_CLASS(TErrors, TErrorsBase)

void TErrors3D::Publish(TPublisher& p)
{
    using S = TErrorsBase;
    // The depth lists are published here and not in the base, because the flat kind has no lists
    // behind them.
    auto b = p.For<TErrors3D>();
    b.Object<TChartValueList>("Back", [](S& s) { return s.List(esBack); },
                              [](S& s, const TChartValueList* v) { s.SetList(esBack, v); });
    b.Object<TChartValueList>("Front", [](S& s) { return s.List(esFront); },
                              [](S& s, const TChartValueList* v) { s.SetList(esFront, v); });
}
DUZ_IMPLEMENT_CLASS(TErrors3D, TErrorsBase)

TErrorsBase::TErrorsBase(TChartSeries* ASeries, bool With3D)
    : ISeries(ASeries), FFormat(With3D ? std::make_unique<TErrors3DFormat>(ASeries) : std::make_unique<TErrorsFormat>(ASeries))
{
    // Without a series no lists are made, which is one reason why Assign and SetList test for
    // null.
    if (!ASeries)
        return;
    // The names stand in the order of TErrorSide, since the loop index is used as the side. The
    // flat kind makes the first four, leaving front and back without a list.
    static const char* const names[] = {"LeftErrors", "RightErrors", "TopErrors", "BottomErrors", "FrontErrors", "BackErrors"};
    for (int s = 0; s < (With3D ? 6 : 4); ++s)
        FLists[std::size_t(s)] = new TChartValueList(ASeries, QString::fromLatin1(names[s]));
}

TErrorsBase::~TErrorsBase() = default;

void TErrorsBase::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TErrorsBase*>(Source)) {
        // Copies a side only where both objects have a list, so assigning flat errors to 3D ones
        // leaves front and back as they were. ISeries is not copied: the target stays tied to its
        // own series.
        for (std::size_t i = 0; i < FLists.size(); ++i)
            if (FLists[i] && s->FLists[i])
                FLists[i]->Assign(s->FLists[i]);
        FFormat->Assign(s->FFormat.get());
        FSeriesColor = s->FSeriesColor;
        FSize = s->FSize;
        FSizeUnits = s->FSizeUnits;
        return;
    }
    TPersistent::Assign(Source);
}

void TErrorsBase::SetList(TErrorSide S, const TChartValueList* Value)
{
    if (Value && FLists[std::size_t(S)])
        FLists[std::size_t(S)]->Assign(Value);
}

void TErrorsBase::SetFormat(const TErrorsFormat* Value)
{
    if (Value)
        FFormat->Assign(Value);
}

// The setters for colour, size and units call this after a real change. Without a series there is
// nothing to repaint.
void TErrorsBase::Changed()
{
    if (ISeries)
        ISeries->Repaint();
}

void TErrorsBase::SetSeriesColor(bool Value)
{
    if (DuzSetValue(FSeriesColor, Value))
        Changed();
}

void TErrorsBase::SetSize(int Value)
{
    if (DuzSetValue(FSize, Value))
        Changed();
}

void TErrorsBase::SetSizeUnits(TErrorWidthUnits Value)
{
    if (DuzSetValue(FSizeUnits, Value))
        Changed();
}

// Turns the symbol's half sizes H and V into the half lengths of the caps. Size 0 takes H and V as
// they are, and 6 in pixels gives 6 both ways. As a percentage, 50 with a symbol of 8 by 4 gives 4
// and 2.
void TErrorsBase::CapSizes(int H, int V, int& CapH, int& CapV) const
{
    if (FSize == 0) {
        CapH = H;
        CapV = V;
    } else if (FSizeUnits == ewuPixels) {
        CapH = CapV = FSize;
    } else {
        CapH = int(std::nearbyint(FSize * H * 0.01));
        CapV = int(std::nearbyint(FSize * V * 0.01));
    }
}

// --- drawing order ------------------------------------------------------------------------------

namespace {

// Maps an angle to a quadrant from 0 to 3, with each upper bound belonging to the lower quadrant:
// 90 gives 0, 91 gives 1, 270 gives 2, and 360 wraps round to 0.
int Quadrant(int Degrees)
{
    int d = Degrees % 360;
    // The remainder keeps the sign of a negative angle, so -30 has to be lifted to 330, quadrant
    // 3.
    if (d < 0)
        d += 360;
    if (d <= 90)
        return 0;
    if (d <= 180)
        return 1;
    return d <= 270 ? 2 : 3;
}

}  // namespace

// Tells which side of each pair is painted first, so that nearer parts cover farther ones. The
// tables are indexed by the quadrants of rotation and elevation. Rotation 345 and elevation 345
// are both quadrant 3, which puts left, bottom and back first.
TErrorDrawOrder ErrorDrawOrder(bool With3D, bool Orthogonal, int Rotation, int Elevation)
{
    // An orthogonal view ignores the angles and takes the fixed order left, bottom, back.
    if (Orthogonal)
        return {true, false, false};
    const int r = Quadrant(Rotation), e = Quadrant(Elevation);
    if (!With3D) {
        // Two rows are enough here, for rotations up to 180 and above. They hold the same values
        // as the paired rows of the 3D table below, so an edit to one table belongs in the other.
        static const bool left[2][4] = {{false, true, true, false}, {true, false, false, true}};
        static const bool top[4] = {true, true, false, false};
        return {left[r >= 2 ? 1 : 0][e], top[e], false};
    }
    static const bool left[4][4] = {
        {false, true, true, false}, {false, true, true, false}, {true, false, false, true}, {true, false, false, true}};
    static const bool front[4][4] = {
        {false, true, true, false}, {true, false, false, true}, {true, false, false, true}, {false, true, true, false}};
    static const bool top[4] = {true, true, false, false};
    return {left[r][e], top[e], front[r][e]};
}

// --- shared whisker geometry --------------------------------------------------------------------

namespace {

// A position in pixels, with Z as the depth. Flat drawing uses X and Y alone.
struct TWhiskerPoint {
    int X, Y, Z;
};
// A to B is the stem between the symbol's edge and the end of the error; CapA to CapB is the cross
// line at that far end.
struct TWhiskerSegments {
    TWhiskerPoint A, B, CapA, CapB;
};


// The whisker of one side reaching S pixels from the point, with its cap; end points in
// ascending order.
TWhiskerSegments SideSegments(TErrorSide Side, int S, const TErrorPointGeometry& g)
{
    // An error far off the axis reaches the int range's end: the ends saturate there.
    const int x = g.X, y = g.Y, z = g.Z;
    const auto p = [](int a, int b) { return SaturatedAdd(a, b); };
    const auto m = [](int a, int b) { return SaturatedSub(a, b); };
    // Pixel rows grow downward, so top subtracts and bottom adds; front lies toward smaller Z. For
    // X = 100, Y = 50, S = 30, HS = 4 and CapV = 4, the left side gets a stem from 70 to 96 and a
    // cap at 70 from row 46 to row 54.
    switch (Side) {
    case esLeft: return {{m(x, S), y, z}, {m(x, g.HS), y, z}, {m(x, S), m(y, g.CapV), z}, {m(x, S), p(y, g.CapV), z}};
    case esRight: return {{p(x, g.HS), y, z}, {p(x, S), y, z}, {p(x, S), m(y, g.CapV), z}, {p(x, S), p(y, g.CapV), z}};
    case esTop: return {{x, m(y, S), z}, {x, m(y, g.VS), z}, {m(x, g.CapH), m(y, S), z}, {p(x, g.CapH), m(y, S), z}};
    case esBottom:
        return {{x, p(y, g.VS), z}, {x, p(y, S), z}, {m(x, g.CapH), p(y, S), z}, {p(x, g.CapH), p(y, S), z}};
    case esFront: return {{x, y, m(z, S)}, {x, y, m(z, g.D)}, {x, m(y, g.CapV), m(z, S)}, {x, p(y, g.CapV), m(z, S)}};
    case esBack: return {{x, y, p(z, g.D)}, {x, y, p(z, S)}, {x, m(y, g.CapV), p(z, S)}, {x, p(y, g.CapV), p(z, S)}};
    }
    return {};
}

// The distance from the centre at which the side's stem starts. DrawSide compares the error's
// reach with it.
int HalfSizeOf(TErrorSide Side, const TErrorPointGeometry& g)
{
    switch (Side) {
    case esLeft:
    case esRight: return g.HS;
    case esTop:
    case esBottom: return g.VS;
    default: return g.D;
    }
}

// The depth sides take their axis from the chart, so the series must have a parent chart when they
// are asked for.
TChartAxis* AxisOf(TChartSeries* Series, TErrorSide Side)
{
    switch (Side) {
    case esLeft:
    case esRight: return Series->GetHorizAxis();
    case esTop:
    case esBottom: return Series->GetVertAxis();
    default: return Series->ParentChart()->DepthAxis();
    }
}

// Converts the error from a length on the side's axis to pixels. The side must have a list, so
// front and back may be asked of 3D errors only.
int ErrorPixels(TChartSeries* Series, const TErrorsBase* Errors, TErrorSide Side, int ValueIndex)
{
    return AxisOf(Series, Side)->CalcSizeValue(Errors->List(Side)->GetValue(ValueIndex));
}

// Draws one side when its pen shows and it reaches beyond the symbol.
void DrawSide(TChartSeries* Series, const TErrorsBase* Errors, TErrorSide Side, int ValueIndex,
              const TErrorPointGeometry& g, bool Is3D)
{
    TDuzPen* pen = Errors->Format()->Side(Side);
    // A whisker longer than any canvas is drawn as far as the reach, not to the range's end.
    const int s = std::min(ErrorPixels(Series, Errors, Side, ValueIndex), DuzFarReach);
    // An error that ends within the symbol has no stem to show. With a half size of 4, an error of
    // 4 pixels is left out and one of 5 gets a stem one pixel long.
    if (!pen->Visible() || s <= HalfSizeOf(Side, g))
        return;
    TCanvas3D* canvas = Series->ParentChart()->Canvas();
    // With SeriesColor set, the whisker takes the colour of its point instead of the pen's own.
    if (Errors->SeriesColor())
        canvas->AssignVisiblePenColor(pen, Series->GetValueColor(ValueIndex));
    else
        canvas->AssignVisiblePen(pen);
    const TWhiskerSegments w = SideSegments(Side, s, g);
    auto line = [&](const TWhiskerPoint& a, const TWhiskerPoint& b) {
        if (Is3D) {
            canvas->MoveTo3D(a.X, a.Y, a.Z);
            canvas->LineTo3D(b.X, b.Y, b.Z);
        } else {
            canvas->MoveTo(a.X, a.Y);
            canvas->LineTo(b.X, b.Y);
        }
    };
    line(w.A, w.B);
    line(w.CapA, w.CapB);
}

bool SideClicked(TChartSeries* Series, const TErrorsBase* Errors, TErrorSide Side, int ValueIndex,
                 const TErrorPointGeometry& g, int X, int Y)
{
    TDuzPen* pen = Errors->Format()->Side(Side);
    if (!pen->Visible() || Errors->List(Side)->GetValue(ValueIndex) <= 0)
        return false;
    TCanvas3D* canvas = Series->ParentChart()->Canvas();
    const TWhiskerSegments w = SideSegments(Side, ErrorPixels(Series, Errors, Side, ValueIndex), g);
    // Projects the end points to the screen before the test, so hits follow a rotated view. The
    // pen's width goes to PointInLine with them, which lets the hit area follow the line's
    // thickness.
    auto at = [&](const TWhiskerPoint& p) { return canvas->Calculate3DPosition(p.X, p.Y, p.Z); };
    auto hit = [&](const TWhiskerPoint& a, const TWhiskerPoint& b) {
        const TPoint pa = at(a), pb = at(b);
        return PointInLine({X, Y}, pa.X, pa.Y, pb.X, pb.Y, pen->Width());
    };
    return hit(w.A, w.B) || hit(w.CapA, w.CapB);
}

// Draws the sides of one point around its symbol (or its depth group in 3D) in the order
// that puts farther parts first.
void DrawErrorPoint(TChartSeries* Series, const TErrorsBase* Errors, int ValueIndex, const TErrorPointGeometry& g,
                    bool Is3D, const std::function<void()>& Symbol)
{
    // Nests the pairs around the symbol: left and right outermost, top and bottom inside them,
    // front and back next to the symbol. With left, bottom and back first, a 3D point is painted
    // left, bottom, back, symbol, front, top, right.
    TCustomAxisPanel* chart = Series->ParentChart();
    TView3DOptions* view = chart->View3DOptions();
    // A chart without 3D has no view angle to follow, so it is treated like an orthogonal view.
    const bool orthogonal = !chart->View3D() || view->Orthogonal();
    const TErrorDrawOrder order =
        ErrorDrawOrder(Errors->Has3D(), orthogonal, int(view->Rotation()), int(view->Elevation()));
    auto side = [&](TErrorSide S) { DrawSide(Series, Errors, S, ValueIndex, g, Is3D); };
    auto middle = [&] {
        // Flat errors in a 3D view get their symbol here, between the vertical sides. In a flat
        // view the symbol waits until the whiskers are done, so that it lies on top of them. The
        // two conditions exclude each other, so it is drawn once.
        if (!Errors->Has3D()) {
            if (chart->View3D())
                Symbol();
            return;
        }
        side(order.FrontFirst ? esFront : esBack);
        Symbol();
        side(order.FrontFirst ? esBack : esFront);
    };
    auto vertical = [&] {
        side(order.TopFirst ? esTop : esBottom);
        middle();
        side(order.TopFirst ? esBottom : esTop);
    };
    side(order.LeftFirst ? esLeft : esRight);
    vertical();
    side(order.LeftFirst ? esRight : esLeft);
    if (!Errors->Has3D() && !chart->View3D())
        Symbol();
}

// Widens A (left or bottom) and B (right or top) to the error ends: the point whose lower
// end is smallest and the point whose upper end is largest; the first wins ties.
void ErrorMargins(TChartSeries* Series, const TErrorsBase* Errors, bool Horizontal, int ExtraLow, int ExtraHigh,
                  int& Low, int& High)
{
    // The search below starts from index 0, which an empty series does not have.
    if (Series->Count() == 0)
        return;
    const TErrorSide lowSide = Horizontal ? esLeft : esBottom, highSide = Horizontal ? esRight : esTop;
    TChartValueList* values = Horizontal ? Series->XValues() : Series->YValues();
    int lowIndex = 0, highIndex = 0;
    // Looks for the outermost ends, not the largest errors. Values 10 and 12 with low errors 1 and
    // 5 end at 9 and 7, so the second point sets the low margin.
    for (int i = 1; i < Series->Count(); ++i) {
        if (values->GetValue(i) - Errors->List(lowSide)->GetValue(i) <
            values->GetValue(lowIndex) - Errors->List(lowSide)->GetValue(lowIndex))
            lowIndex = i;
        if (values->GetValue(i) + Errors->List(highSide)->GetValue(i) >
            values->GetValue(highIndex) + Errors->List(highSide)->GetValue(highIndex))
            highIndex = i;
    }
    // An error as long as a stored value makes it reaches as many pixels as an int holds:
    // the margin saturates there instead of wrapping round to a negative one.
    const auto margin = [](int Pixels, int Extra) {
        return int(std::clamp<qint64>(qint64(Pixels) + Extra, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    // The error's reach competes with the margin already asked for, and the larger one stays; they
    // are not added up. A side with a hidden pen asks for nothing.
    if (Errors->Format()->Side(lowSide)->Visible())
        Low = std::max(Low, margin(ErrorPixels(Series, Errors, lowSide, lowIndex), ExtraLow));
    if (Errors->Format()->Side(highSide)->Visible())
        High = std::max(High, margin(ErrorPixels(Series, Errors, highSide, highIndex), ExtraHigh));
}

double RandomError(double Range)
{
    // Gives an error of roughly a twentieth of the range, about 5 for a range of 100, so sample
    // whiskers stay short beside the data.
    return Range / (TChartSeries::RandomValue(4) + 20);
}

// Point i at (X, Y) and depth Z with the symbol's half sizes, depth D and the caps.
TErrorPointGeometry GeometryOf(TChartSeries* Series, const TErrorsBase* Errors, const TSeriesPointer* Pointer,
                               int ValueIndex, int Z, int D)
{
    TErrorPointGeometry g;
    g.X = Series->CalcXPos(ValueIndex);
    g.Y = Series->CalcYPos(ValueIndex);
    g.Z = Z;
    g.D = D;
    g.HS = Pointer->HorizSize();
    g.VS = Pointer->VertSize();
    // Comes after HS and VS are set, since the caps are derived from them.
    Errors->CapSizes(g.HS, g.VS, g.CapH, g.CapV);
    return g;
}

// Both sides of every margin: the error ends reach the axes' edges.
void Margins(TChartSeries* Series, const TErrorsBase* Errors, bool Horizontal, int& A, int& B)
{
    // ErrorMargins takes the low side first. Across, that is the left margin A; vertically it is
    // the bottom margin B, hence the exchanged arguments. The extra room is 2 pixels on both sides
    // across, 4 below and 3 above.
    if (Horizontal)
        ErrorMargins(Series, Errors, true, 2, 2, A, B);
    else
        ErrorMargins(Series, Errors, false, 4, 3, B, A);
}

// The first visible point whose whiskers (Sides, in that order) are hit, else -1.
int ClickedWhisker(TChartSeries* Series, const TErrorsBase* Errors, std::initializer_list<TErrorSide> Sides,
                   const std::function<TErrorPointGeometry(int)>& Geometry, int X, int Y)
{
    // The hit test projects through the chart's canvas, so both must exist. A negative first index
    // means that no point is visible.
    TCustomAxisPanel* chart = Series->ParentChart();
    if (!chart || !chart->Canvas() || Series->FirstVisibleIndex < 0)
        return -1;
    // Holds the end to the last existing point, so a visible range that reaches further cannot
    // index past the lists.
    const int last = std::min(Series->LastVisibleIndex, Series->Count() - 1);
    for (int i = Series->FirstVisibleIndex; i <= last; ++i) {
        const TErrorPointGeometry g = Geometry(i);
        for (TErrorSide side : Sides)
            if (SideClicked(Series, Errors, side, i, g, X, Y))
                return i;
    }
    return -1;
}

}  // namespace

// --- 2D error point -----------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TCustomErrorPointSeries, TPointSeries)

TCustomErrorPointSeries::TCustomErrorPointSeries(TComponent* AOwner)
    : TPointSeries(AOwner), FErrors(std::make_unique<TErrors>(this))
{
}

TCustomErrorPointSeries::~TCustomErrorPointSeries() = default;

// Another error point series passes on its errors as well; any other source leaves the errors here
// alone and goes through the base copy.
void TCustomErrorPointSeries::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TCustomErrorPointSeries*>(Source))
        FErrors->Assign(s->FErrors.get());
    TPointSeries::Assign(Source);
}

void TCustomErrorPointSeries::SetErrors(const TErrors* Value)
{
    if (Value)
        FErrors->Assign(Value);
}

// The errors have to be in the lists' TempValue before AddXY adds the point they belong to. Signs
// are dropped, since the side already gives the direction: a left error of -2 is stored as 2.
int TCustomErrorPointSeries::Add(double X, double Y, double Left, double Right, double Top, double Bottom,
                                 const QString& Label, TColor Color)
{
    FErrors->List(esLeft)->TempValue = std::abs(Left);
    FErrors->List(esRight)->TempValue = std::abs(Right);
    FErrors->List(esTop)->TempValue = std::abs(Top);
    FErrors->List(esBottom)->TempValue = std::abs(Bottom);
    return AddXY(X, Y, Label, Color);
}

// The base margins come first; Margins then only raises them where a whisker reaches further.
void TCustomErrorPointSeries::CalcHorizMargins(int& LeftMargin, int& RightMargin)
{
    TPointSeries::CalcHorizMargins(LeftMargin, RightMargin);
    Margins(this, FErrors.get(), true, LeftMargin, RightMargin);
}

void TCustomErrorPointSeries::CalcVerticalMargins(int& TopMargin, int& BottomMargin)
{
    TPointSeries::CalcVerticalMargins(TopMargin, BottomMargin);
    Margins(this, FErrors.get(), false, TopMargin, BottomMargin);
}

void TCustomErrorPointSeries::DrawValue(int ValueIndex)
{
    // Depth is 0 because these errors have no front or back side; the whiskers lie in the plane at
    // MiddleZ.
    const TErrorPointGeometry g = GeometryOf(this, FErrors.get(), Pointer(), ValueIndex, MiddleZ, 0);
    auto symbol = [&] {
        // A hidden pointer leaves out just the symbol. The whiskers still follow their own pens
        // and still start at the pointer's half sizes, which leaves a gap around the centre.
        if (Pointer()->Visible() && !IsNull(ValueIndex))
            DrawPointer(g.X, g.Y, GetValueColor(ValueIndex), ValueIndex);
    };
    DrawErrorPoint(this, FErrors.get(), ValueIndex, g, ParentChart()->View3D(), symbol);
}

// The base test goes first, so a hit it reports wins over a whisker of another point at the same
// place.
int TCustomErrorPointSeries::Clicked(int X, int Y)
{
    const int own = TPointSeries::Clicked(X, Y);
    if (own != -1)
        return own;
    return ClickedWhisker(this, FErrors.get(), {esTop, esBottom, esLeft, esRight},
                          [this](int i) { return GeometryOf(this, FErrors.get(), Pointer(), i, MiddleZ, 0); }, X, Y);
}

void TCustomErrorPointSeries::AddSampleValues(int NumValues, bool OnlyMandatory)
{
    // The base adds the points first. The ranges depend on them, and the loop writes straight into
    // list entries that must already exist.
    TPointSeries::AddSampleValues(NumValues, OnlyMandatory);
    const double rangeX = XValues()->Range(), rangeY = YValues()->Range();
    for (int i = 0; i < Count(); ++i) {
        const std::size_t k = std::size_t(i);
        FErrors->List(esLeft)->Value[k] = RandomError(rangeX);
        FErrors->List(esRight)->Value[k] = RandomError(rangeX);
        FErrors->List(esTop)->Value[k] = RandomError(rangeY);
        FErrors->List(esBottom)->Value[k] = RandomError(rangeY);
    }
}

void TErrorPointSeries::Publish(TPublisher& p)
{
    using S = TCustomErrorPointSeries;
    auto b = p.For<TErrorPointSeries>();
    b.Object<TErrors>("Errors", [](S& s) { return s.Errors(); }, &S::SetErrors);
}
DUZ_IMPLEMENT_CLASS(TErrorPointSeries, TCustomErrorPointSeries)

// --- 3D error point -----------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TCustomErrorPoint3DSeries, TPoint3DSeries)

TCustomErrorPoint3DSeries::TCustomErrorPoint3DSeries(TComponent* AOwner)
    : TPoint3DSeries(AOwner), FErrors(std::make_unique<TErrors3D>(this))
{
    Pen()->SetVisible(false);
}

TCustomErrorPoint3DSeries::~TCustomErrorPoint3DSeries() = default;

void TCustomErrorPoint3DSeries::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TCustomErrorPoint3DSeries*>(Source))
        FErrors->Assign(s->FErrors.get());
    TPoint3DSeries::Assign(Source);
}

void TCustomErrorPoint3DSeries::SetErrors(const TErrors3D* Value)
{
    if (Value)
        FErrors->Assign(Value);
}

int TCustomErrorPoint3DSeries::Add(double X, double Y, double Z, double Left, double Right, double Top, double Bottom,
                                   double Front, double Back, const QString& Label, TColor Color)
{
    // The array follows the order of TErrorSide, because the loop uses the side as its index. As
    // in the flat series, the errors are set before the point is added and lose their sign.
    const double errors[] = {Left, Right, Top, Bottom, Front, Back};
    for (int s = esLeft; s <= esBack; ++s)
        FErrors->List(TErrorSide(s))->TempValue = std::abs(errors[s]);
    return AddXYZ(X, Y, Z, Label, Color);
}

void TCustomErrorPoint3DSeries::CalcHorizMargins(int& LeftMargin, int& RightMargin)
{
    TPoint3DSeries::CalcHorizMargins(LeftMargin, RightMargin);
    Margins(this, FErrors.get(), true, LeftMargin, RightMargin);
}

void TCustomErrorPoint3DSeries::CalcVerticalMargins(int& TopMargin, int& BottomMargin)
{
    TPoint3DSeries::CalcVerticalMargins(TopMargin, BottomMargin);
    Margins(this, FErrors.get(), false, TopMargin, BottomMargin);
}

TErrorPointGeometry TCustomErrorPoint3DSeries::Geometry3D(int ValueIndex)
{
    // Must run first, so that the MiddleZ and StartZ read in the next statement belong to this
    // point. Their difference, half the depth, is where the front and back stems start.
    CalcZPositions(ValueIndex);
    return GeometryOf(this, FErrors.get(), Pointer(), ValueIndex, CalcZPos(ValueIndex), MiddleZ - StartZ);
}

void TCustomErrorPoint3DSeries::DrawValue(int ValueIndex)
{
    const TErrorPointGeometry g = Geometry3D(ValueIndex);
    // The symbol alone: no line to the previous point, no base line.
    auto symbol = [&] {
        if (!Pointer()->Visible() || IsNull(ValueIndex))
            return;
        const TColor color = GetValueColor(ValueIndex);
        Pointer()->PrepareCanvas(ParentChart()->Canvas(), color);
        // A handler in OnGetPointerStyle chooses the symbol for each point; without one the
        // pointer's own style applies.
        Pointer()->Draw(g.X, g.Y, color, OnGetPointerStyle ? OnGetPointerStyle(this, ValueIndex) : Pointer()->Style());
    };
    DrawErrorPoint(this, FErrors.get(), ValueIndex, g, ParentChart()->View3D(), symbol);
}

// Works like the flat version with the depth sides tested last. Geometry3D runs for each point
// tested, so the series' Z positions are recalculated along the way.
int TCustomErrorPoint3DSeries::Clicked(int X, int Y)
{
    const int own = TPoint3DSeries::Clicked(X, Y);
    if (own != -1)
        return own;
    return ClickedWhisker(this, FErrors.get(), {esTop, esBottom, esLeft, esRight, esFront, esBack},
                          [this](int i) { return Geometry3D(i); }, X, Y);
}

void TCustomErrorPoint3DSeries::AddSampleValues(int NumValues, bool OnlyMandatory)
{
    TPoint3DSeries::AddSampleValues(NumValues, OnlyMandatory);
    // One range per side in the order of TErrorSide: X for left and right, Y for top and bottom, Z
    // for front and back. They are read after the base has added the points.
    const double ranges[] = {XValues()->Range(), XValues()->Range(), YValues()->Range(),
                             YValues()->Range(), ZValues()->Range(), ZValues()->Range()};
    for (int i = 0; i < Count(); ++i)
        for (int s = esLeft; s <= esBack; ++s)
            FErrors->List(TErrorSide(s))->Value[std::size_t(i)] = RandomError(ranges[s]);
}

void TErrorPoint3DSeries::Publish(TPublisher& p)
{
    using S = TCustomErrorPoint3DSeries;
    auto b = p.For<TErrorPoint3DSeries>();
    b.Object<TErrors3D>("Errors", [](S& s) { return s.Errors(); }, &S::SetErrors);
}
DUZ_IMPLEMENT_CLASS(TErrorPoint3DSeries, TCustomErrorPoint3DSeries)

void RegisterDuzErrorPointUnit()
{
    RegisterDuzSeries(TErrorPointSeries::StaticClassInfo(), &DuzMsg_GalleryPointError, &DuzMsg_GalleryStats, 1);
    RegisterDuzSeries(TErrorPoint3DSeries::StaticClassInfo(), &DuzMsg_GalleryPoint3DError, &DuzMsg_GalleryStats, 1);
}

// Has to name the same classes that RegisterDuzErrorPointUnit adds.
void UnRegisterDuzErrorPointUnit()
{
    UnRegisterDuzSeries({&TErrorPointSeries::StaticClassInfo(), &TErrorPoint3DSeries::StaticClassInfo()});
}

}  // namespace duz
