/*
 * Draws two kinds of statistical series. One hangs whiskers on each point, alone or on top of
 * bars, by overriding the drawing of the bar series; the other joins a high and a low value per
 * point into a band of segments. Both keep their extra value in a second value list, which is fed
 * through TempValue just before AddXY adds the point. Value ranges and hit tests take that second
 * value into account as the drawing does. The high-low series carries the previous point's pixels
 * from one DrawValue to the next, so its points must be drawn in sequence.
 */
#include "chart/statistical/ErrorBar.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesMarks.h"

#include <algorithm>
#include <cmath>

namespace duz {

// The names follow the order of TErrorSeriesStyle, so a style added to the enum needs its name at
// the same place here.
const TEnumType TErrorSeriesStyleType{"TErrorSeriesStyle",
                                      {"essLeft", "essRight", "essLeftRight", "essTop", "essBottom", "essTopBottom"}};
const TEnumType TErrorWidthUnitsType{"TErrorWidthUnits", {"ewuPercent", "ewuPixels"}};

namespace {

// These tests split a style into its sides. A two-sided style answers true for both of its sides,
// so margins and hit tests can treat each side on its own.
bool HasLeft(TErrorSeriesStyle S) { return S == essLeft || S == essLeftRight; }
bool HasRight(TErrorSeriesStyle S) { return S == essRight || S == essLeftRight; }
bool HasTop(TErrorSeriesStyle S) { return S == essTop || S == essTopBottom; }
bool HasBottom(TErrorSeriesStyle S) { return S == essBottom || S == essTopBottom; }
bool Horizontal(TErrorSeriesStyle S) { return S == essLeft || S == essRight || S == essLeftRight; }

}  // namespace

// --- error family -------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TCustomErrorSeries, TBarSeries)

TCustomErrorSeries::TCustomErrorSeries(TComponent* AOwner) : TBarSeries(AOwner)
{
    // The pen calls back into this series when it changes. The series owns the pen, so the
    // captured pointer lives as long as the callback can be needed.
    FErrorPen = std::make_unique<TDuzPen>([this](TObject*) { Repaint(); });
    FErrorValues = new TChartValueList(this, DuzMsg_ValuesStdError);
    Marks()->SetVisible(false);
}

TCustomErrorSeries::~TCustomErrorSeries() = default;

// Takes the whisker settings only from another error series, then hands a source of whatever kind
// to the base. IDrawBar is not copied, so formatting taken from a series with bars does not turn
// bars on here.
void TCustomErrorSeries::AssignFormatting(const TChartSeries* Source)
{
    if (const auto* s = dynamic_cast<const TCustomErrorSeries*>(Source)) {
        FErrorPen->Assign(s->FErrorPen.get());
        FErrorStyle = s->FErrorStyle;
        FErrorWidth = s->FErrorWidth;
        FErrorWidthUnits = s->FErrorWidthUnits;
    }
    TBarSeries::AssignFormatting(Source);
}

void TCustomErrorSeries::SetErrorPen(const TDuzPen* Value)
{
    if (!Value)
        return;
    FErrorPen->Assign(Value);
    // Without bars the pen colour is the series colour, so the two are kept equal. The base
    // version is called because this class's own SetSeriesColor would write the colour straight
    // back into the pen.
    if (!IDrawBar)
        TBarSeries::SetSeriesColor(FErrorPen->Color());
}

void TCustomErrorSeries::SetErrorStyle(TErrorSeriesStyle Value)
{
    // Repaints only when DuzSetValue reports a change, so setting the same style again costs no
    // redraw. The width and unit setters work the same way.
    if (DuzSetValue(FErrorStyle, Value))
        Repaint();
}

void TCustomErrorSeries::SetErrorValues(const TChartValueList* Value)
{
    if (Value)
        FErrorValues->Assign(Value);
}

void TCustomErrorSeries::SetErrorWidth(int Value)
{
    if (DuzSetValue(FErrorWidth, Value))
        Repaint();
}

void TCustomErrorSeries::SetErrorWidthUnits(TErrorWidthUnits Value)
{
    if (DuzSetValue(FErrorWidthUnits, Value))
        Repaint();
}

double TCustomErrorSeries::ErrorValue(int Index) const
{
    return FErrorValues->GetValue(Index);
}

// Index must name an existing point. Value is stored with its sign, whereas AddErrorBar takes the
// absolute value, so a caller who wants the usual positive error has to pass one.
void TCustomErrorSeries::SetErrorValue(int Index, double Value)
{
    FErrorValues->Value[std::size_t(Index)] = Value;
}

int TCustomErrorSeries::AddErrorBar(double X, double Y, double Error, const QString& Label, TColor Color)
{
    // AddXY has no parameter for the error, so it waits in TempValue while the point is added and
    // must be set before the call. An error of -2.5 is kept as 2.5.
    FErrorValues->TempValue = std::abs(Error);
    return AddXY(X, Y, Label, Color);
}

void TCustomErrorSeries::SetSeriesColor(TColor AColor)
{
    TBarSeries::SetSeriesColor(AColor);
    // The counterpart of SetErrorPen: a series without bars passes its colour on to the pen. With
    // bars the colour belongs to the bar and the pen keeps its own.
    if (!IDrawBar)
        FErrorPen->SetColor(AColor);
}

// Makes room for the thickness of the pen on the sides that have a whisker. The larger margin is
// taken, not the sum: with a pen 3 wide a base margin of 5 stays 5 and one of 1 becomes 3.
void TCustomErrorSeries::CalcHorizMargins(int& LeftMargin, int& RightMargin)
{
    TBarSeries::CalcHorizMargins(LeftMargin, RightMargin);
    const int w = FErrorPen->Width();
    if (HasLeft(FErrorStyle))
        LeftMargin = std::max(LeftMargin, w);
    if (HasRight(FErrorStyle))
        RightMargin = std::max(RightMargin, w);
}

// Same rule as for the horizontal margins, applied to the top and bottom sides.
void TCustomErrorSeries::CalcVerticalMargins(int& TopMargin, int& BottomMargin)
{
    TBarSeries::CalcVerticalMargins(TopMargin, BottomMargin);
    const int w = FErrorPen->Width();
    if (HasTop(FErrorStyle))
        TopMargin = std::max(TopMargin, w);
    if (HasBottom(FErrorStyle))
        BottomMargin = std::max(BottomMargin, w);
}

double TCustomErrorSeries::MaxYValue()
{
    // On bars the end that counts is the one away from zero: y = 10 with error 2 gives 12, while y
    // = -10 gives -12, which lies below the bar's own value and cannot raise the maximum.
    if (IDrawBar) {
        double result = TBarSeries::MaxYValue();
        for (int i = 0; i < Count(); ++i) {
            const double y = GetyValue(i), e = ErrorValue(i);
            result = std::max(result, y >= 0 ? y + e : y - e);
        }
        return result;
    }
    const TChartAxis* v = GetVertAxis();
    const bool up = FErrorStyle == essTopBottom || (FErrorStyle == essTop && !(v && v->Inverted()));
    double result = 0;
    for (int i = 0; i < Count(); ++i) {
        const double end = up ? GetyValue(i) + ErrorValue(i) : GetyValue(i);
        // The first point seeds the result, so a series wholly below zero gets its real maximum:
        // ends of -5 and -3 give -3, not the initial 0. With no points the 0 is returned.
        result = i == 0 ? end : std::max(result, end);
    }
    return result;
}

double TCustomErrorSeries::MinYValue()
{
    // Mirrors MaxYValue: y = -10 with error 2 can lower the minimum to -12, while y = 10 gives 12,
    // which lies above the bar's own value and changes nothing.
    if (IDrawBar) {
        double result = TBarSeries::MinYValue();
        for (int i = 0; i < Count(); ++i) {
            const double y = GetyValue(i), e = ErrorValue(i);
            result = std::min(result, y >= 0 ? y + e : y - e);
        }
        return result;
    }
    const TChartAxis* v = GetVertAxis();
    const bool down = FErrorStyle == essTopBottom || (FErrorStyle == essBottom && !(v && v->Inverted()));
    double result = 0;
    for (int i = 0; i < Count(); ++i) {
        const double end = down ? GetyValue(i) - ErrorValue(i) : GetyValue(i);
        // Seeded by the first point as in MaxYValue, so ends of 3 and 5 give 3 and not 0.
        result = i == 0 ? end : std::min(result, end);
    }
    return result;
}

// An ErrorWidth of 0 means a cap as wide as the bar, whatever the unit. Otherwise pixels are used
// as they are and a percentage is scaled: 50 percent of a bar 30 pixels wide gives 15.
int TCustomErrorSeries::CapWidth(int BarWidth) const
{
    if (FErrorWidth == 0)
        return BarWidth;
    if (FErrorWidthUnits == ewuPixels)
        return FErrorWidth;
    return int(std::nearbyint(FErrorWidth * BarWidth * 0.01));
}

// Is3D is passed in and not read from the chart, so that the legend can draw a flat whisker while
// the chart itself is in 3D.
void TCustomErrorSeries::Line(int X0, int Y0, int X1, int Y1, bool Is3D)
{
    TCanvas3D* canvas = ParentChart()->Canvas();
    if (Is3D) {
        canvas->MoveTo3D(X0, Y0, MiddleZ);
        canvas->LineTo3D(X1, Y1, MiddleZ);
    } else {
        canvas->MoveTo(X0, Y0);
        canvas->LineTo(X1, Y1);
    }
}

// Draws one or two arms from the point X, Y, each a stem with a cap across its end. D1 is the
// pixel distance to the left or upwards, D2 to the right or downwards. With X = 100, D1 = 20 and
// Width = 10, essLeft draws a stem from 100 to 80 and, at x = 80, a cap from Y - 5 to Y + 5.
void TCustomErrorSeries::DrawWhisker(int X, int Y, int D1, int D2, int Width, bool Is3D)
{
    // Integer division: an odd width such as 15 gives 7 on each side of the stem.
    const int half = Width / 2;
    auto horizontal = [&](int a) {
        Line(X, Y, a, Y, Is3D);
        Line(a, Y - half, a, Y + half, Is3D);
    };
    auto vertical = [&](int a) {
        Line(X, Y, X, a, Is3D);
        Line(X - half, a, X + half, a, Is3D);
    };
    switch (FErrorStyle) {
    case essLeft: horizontal(X - D1); break;
    case essRight: horizontal(X + D2); break;
    case essLeftRight: horizontal(X - D1); horizontal(X + D2); break;
    case essTop: vertical(Y - D1); break;
    case essBottom: vertical(Y + D2); break;
    case essTopBottom: vertical(Y - D1); vertical(Y + D2); break;
    }
}

void TCustomErrorSeries::DrawBar(int BarIndex, int StartPos, int EndPos)
{
    const double e = ErrorValue(BarIndex);
    // A hidden pen or an error of 0 leaves out the whole whisker, cap included. A bar is still
    // drawn if the series has bars.
    if (!FErrorPen->Visible() || e == 0) {
        if (IDrawBar)
            TBarSeries::DrawBar(BarIndex, StartPos, EndPos);
        return;
    }
    // Horizontal styles measure the error along the horizontal axis around the x value, vertical
    // styles along the vertical axis around the y value.
    const bool horizontalStyle = Horizontal(FErrorStyle);
    TChartAxis* axis = horizontalStyle ? GetHorizAxis() : GetVertAxis();
    const double value = horizontalStyle ? GetxValue(BarIndex) : GetyValue(BarIndex);
    int d1 = axis->CalcSizeValue(value - e, value);
    int d2 = axis->CalcSizeValue(value, value + e);
    if (axis->Inverted())
        std::swap(d1, d2);
    // The bar goes first so that the whisker lies on top of it. Without bars the base DrawBar is
    // not called, so BarBounds must already hold this point's rectangle when the method is
    // entered.
    if (IDrawBar)
        TBarSeries::DrawBar(BarIndex, StartPos, EndPos);
    const TRect bar = BarBounds();
    const int x = (bar.Left + bar.Right) / 2;
    // With mbStacked100 the whisker starts at 100 on the vertical axis, whatever the point's value
    // is.
    const int y = GetVertAxis()->CalcYPosValue(MultiBar() == TMultiBar::mbStacked100 ? 100 : GetyValue(BarIndex));
    TCanvas3D* canvas = ParentChart()->Canvas();
    // On bars the whisker keeps the pen's own colour; standing alone it takes the colour of its
    // point, so points coloured one by one stay distinct.
    if (IDrawBar)
        canvas->AssignVisiblePen(FErrorPen.get());
    else
        canvas->AssignVisiblePenColor(FErrorPen.get(), GetValueColor(BarIndex));
    canvas->SetBackMode(cbmTransparent);
    DrawWhisker(x, y, d1, d2, CapWidth(bar.Right - bar.Left), ParentChart()->View3D());
}

void TCustomErrorSeries::DrawLegendShape(int ValueIndex, const TRect& Rect)
{
    TCanvas3D* canvas = ParentChart()->Canvas();
    canvas->AssignVisiblePen(FErrorPen.get());
    canvas->SetBackMode(cbmTransparent);
    // Half the height, so that vertical arms reach the top and bottom edges of the symbol. A
    // rectangle 20 wide and 10 high gives arms 5 long and caps across the full 20.
    const int d = (Rect.Bottom - Rect.Top) / 2;
    DrawWhisker((Rect.Left + Rect.Right) / 2, (Rect.Top + Rect.Bottom) / 2, d, d, Rect.Right - Rect.Left, false);
}

void TCustomErrorSeries::PrepareLegendCanvas(int, TColor&, int&)
{
    // The symbol is the whisker alone: only the error pen, the back colour and brush as given.
    if (TCustomAxisPanel* chart = ParentChart(); chart && chart->Canvas())
        chart->Canvas()->AssignVisiblePen(FErrorPen.get());
}

int TCustomErrorSeries::Clicked(int X, int Y)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || FirstVisibleIndex < 0)
        return -1;
    // A hit on a bar wins; the whiskers are tested only after a miss.
    if (IDrawBar)
        if (const int bar = TBarSeries::Clicked(X, Y); bar >= 0)
            return bar;
    const int w = CapWidth(BarBounds().Right - BarBounds().Left);
    int x = X, y = Y;
    // Moves the mouse position back onto the flat plane at MiddleZ, so that the tests below can
    // work with plain axis positions in 3D too.
    if (chart->Canvas())
        chart->Canvas()->Calculate2DPosition(x, y, MiddleZ);
    const TPoint p{x, y};
    // Keeps the loop inside the present points when LastVisibleIndex is higher than the last of
    // them.
    const int last = std::min(LastVisibleIndex, Count() - 1);
    for (int i = FirstVisibleIndex; i <= last; ++i) {
        const double e = ErrorValue(i);
        const int px = CalcXPos(i), py = CalcYPos(i);
        auto vertical = [&](double end) {
            const int a = CalcYPosValue(end);
            return PointInLine(p, px, a, px + w, a, 3) || PointInLine(p, px + w / 2, py, px + w / 2, a, 3);
        };
        auto horizontal = [&](double end) {
            const int a = CalcXPosValue(end) + w / 2;
            return PointInLine(p, a, py, px + w / 2, py, 3) || PointInLine(p, a, py - w / 2, a, py + w / 2, 3);
        };
        // Only the arms that the style has are tested. The loop returns at its first match, so
        // where whiskers overlap the lowest index wins.
        if ((HasTop(FErrorStyle) && vertical(GetyValue(i) + e)) || (HasBottom(FErrorStyle) && vertical(GetyValue(i) - e)) ||
            (HasLeft(FErrorStyle) && horizontal(GetxValue(i) - e)) || (HasRight(FErrorStyle) && horizontal(GetxValue(i) + e)))
            return i;
    }
    return -1;
}

void TCustomErrorSeries::AddSampleValues(int NumValues, bool OnlyMandatory)
{
    TSeriesRandomBounds r = RandomBounds(NumValues);
    const double range = r.DifY;
    for (int i = 0; i < NumValues; ++i) {
        const double y = RandomValue(int(std::nearbyint(range)));
        // The error is a small part of the value range: with a range of 100, a draw of 0 gives 100
        // / 20 = 5 and a draw of 3 gives 100 / 23, about 4.3.
        AddErrorBar(r.tmpX, y, range / (RandomValue(4) + 20));
        r.tmpX += r.StepX;
    }
}

void TCustomErrorSeries::PrepareForGallery()
{
    TBarSeries::PrepareForGallery();
    // The order matters. Without bars SetSeriesColor overwrites the pen colour, so the one set
    // here lasts only on series that draw bars.
    FErrorPen->SetColor(0x0000FF);
    SetSeriesColor(0xFF0000);
}

void TErrorSeries::Publish(TPublisher& p)
{
    using S = TCustomErrorSeries;
    auto b = p.For<TErrorSeries>();
    b.Object<TDuzPen>("ErrorPen", [](S& s) { return s.ErrorPen(); }, &S::SetErrorPen);
    // The defaults published here repeat the initialisers of the fields in the class, so the two
    // have to be changed together.
    b.Enum("ErrorStyle", TErrorSeriesStyleType, &S::ErrorStyle, &S::SetErrorStyle).Default(essTopBottom);
    b.Object<TChartValueList>("ErrorValues", [](S& s) { return s.ErrorValues(); }, &S::SetErrorValues);
    b.Integer("ErrorWidth", &S::ErrorWidth, &S::SetErrorWidth).Default(100);
    b.Enum("ErrorWidthUnits", TErrorWidthUnitsType, &S::ErrorWidthUnits, &S::SetErrorWidthUnits).Default(ewuPercent);
}
DUZ_IMPLEMENT_CLASS(TErrorSeries, TCustomErrorSeries)

void TErrorBarSeries::Publish(TPublisher& p)
{
    using S = TCustomErrorSeries;
    // ErrorStyle is left out, unlike in TErrorSeries, because the constructor chooses the style
    // for this kind.
    auto b = p.For<TErrorBarSeries>();
    b.Object<TDuzPen>("ErrorPen", [](S& s) { return s.ErrorPen(); }, &S::SetErrorPen);
    b.Object<TChartValueList>("ErrorValues", [](S& s) { return s.ErrorValues(); }, &S::SetErrorValues);
    b.Integer("ErrorWidth", &S::ErrorWidth, &S::SetErrorWidth).Default(100);
    b.Enum("ErrorWidthUnits", TErrorWidthUnitsType, &S::ErrorWidthUnits, &S::SetErrorWidthUnits).Default(ewuPercent);
}
DUZ_IMPLEMENT_CLASS(TErrorBarSeries, TCustomErrorSeries)

TErrorBarSeries::TErrorBarSeries(TComponent* AOwner) : TCustomErrorSeries(AOwner)
{
    // Switches the shared base code to drawing bars. The whisker then stands on one side only,
    // essTop in place of the inherited essTopBottom.
    IDrawBar = true;
    SetErrorStyle(essTop);
}

void TCustomErrorSeries::CreateSubGallery(const TSubGalleryAdd& AddSubChart) const
{
    // Skips entries 5 to 7 of the bar names, so entry 8 is offered at position 5 and the positions
    // no longer equal the bar indexes. SetSubGallery adds the gap back.
    const QStringList names = TCustomBarSeries::SubGalleryNames();
    for (int i = 0; i < names.size(); ++i)
        if (i < 5 || i > 7)
            AddSubChart(names[i]);
}

// Index counts the entries offered by CreateSubGallery: 4 stays 4, 5 becomes 8 and 6 becomes 9. A
// change to the skipped range must be made in both methods.
void TCustomErrorSeries::SetSubGallery(int Index)
{
    // Without the three stacked variants the sides variants follow the plain ones.
    TCustomBarSeries::SetSubGallery(this, Index < 5 ? Index : Index + 3);
}

void TErrorBarSeries::PrepareForGallery()
{
    ErrorPen()->SetWidth(2);
    TCustomErrorSeries::PrepareForGallery();
}

// --- high-low family ----------------------------------------------------------------------------

void TBaseHighLowSeries::Publish(TPublisher& p)
{
    using S = TBaseHighLowSeries;
    auto b = p.For<S>();
    // The high values are the ordinary y values under another published name, so both names reach
    // the same list.
    b.Object<TChartValueList>("HighValues", [](S& s) { return s.YValues(); }, &S::SetYValues);
    b.Object<TChartValueList>("LowValues", [](S& s) { return s.LowValues(); }, &S::SetLowValues);
}
DUZ_IMPLEMENT_CLASS(TBaseHighLowSeries, TChartSeries)

TBaseHighLowSeries::TBaseHighLowSeries(TComponent* AOwner) : TChartSeries(AOwner)
{
    YValues()->SetName(DuzMsg_ValuesHigh);
    FLow = new TChartValueList(this, DuzMsg_ValuesLow);
}

void TBaseHighLowSeries::SetLowValues(const TChartValueList* Value)
{
    if (Value)
        FLow->Assign(Value);
}

int TBaseHighLowSeries::AddHighLow(double X, double High, double Low, const QString& Label, TColor Color)
{
    // The low value travels through TempValue, as the error does in AddErrorBar, and must be set
    // before AddXY. The pair is not sorted: a Low above High is kept, and DrawValue then picks the
    // low brush.
    FLow->TempValue = Low;
    return AddXY(X, High, Label, Color);
}

double TBaseHighLowSeries::MaxYValue()
{
    // Both lists are asked for both limits, since a low value may lie above its high value.
    return std::max(YValues()->MaxValue(), FLow->MaxValue());
}

double TBaseHighLowSeries::MinYValue()
{
    return std::min(YValues()->MinValue(), FLow->MinValue());
}

void TBaseHighLowSeries::AddSampleValues(int NumValues, bool OnlyMandatory)
{
    TSeriesRandomBounds r = RandomBounds(NumValues);
    const double range = r.DifY;
    double v = RandomValue(int(std::nearbyint(range)));
    for (int i = 0; i < NumValues; ++i) {
        // A random walk: each step is a draw minus a tenth of the range, so it can go up or down.
        // With a range of 100, v = 50 and a draw of 15, the new high is 15 + 50 - 10 = 55.
        v = RandomValue(int(std::nearbyint(range / 5))) + v - range / 10;
        AddHighLow(r.tmpX, v, v - RandomValue(int(std::nearbyint(range / 5))));
        r.tmpX += r.StepX;
    }
}

// Another series can feed this one only if it has low values too, so the source must be of the
// high-low family.
bool TBaseHighLowSeries::IsValidSourceOf(const TChartSeries* Value) const
{
    return dynamic_cast<const TBaseHighLowSeries*>(Value) != nullptr;
}

void THighLowSeries::Publish(TPublisher& p)
{
    using S = THighLowSeries;
    auto b = p.For<S>();
    // The series' own Brush() serves as the high brush, so there is no separate field or setter
    // and the null check is made here.
    b.Object<TDuzBrush>("HighBrush", [](S& s) { return s.Brush(); }, [](S& s, const TDuzBrush* v) {
        if (v)
            s.Brush()->Assign(v);
    });
    b.Object<TDuzPen>("HighPen", [](S& s) { return s.HighPen(); }, &S::SetHighPen);
    b.Object<TDuzBrush>("LowBrush", [](S& s) { return s.LowBrush(); }, &S::SetLowBrush);
    b.Object<TDuzPen>("LowPen", [](S& s) { return s.LowPen(); }, &S::SetLowPen);
}
DUZ_IMPLEMENT_CLASS(THighLowSeries, TBaseHighLowSeries)

THighLowSeries::THighLowSeries(TComponent* AOwner) : TBaseHighLowSeries(AOwner)
{
    CalcVisiblePoints = false;
    // clDuzColor stands for no colour of its own: DrawValue then draws the vertical lines in the
    // colour of the points.
    Pen()->SetColor(clDuzColor);
    auto repaint = [this](TObject*) { Repaint(); };
    FHighPen = std::make_unique<TDuzPen>(repaint);
    FLowPen = std::make_unique<TDuzPen>(repaint);
    FLowBrush = std::make_unique<TDuzBrush>(repaint);
    // DrawValue skips the fill for a clear brush, so with both brushes clear a new series shows
    // lines only.
    FLowBrush->SetStyle(bsClear);
    Brush()->SetStyle(bsClear);
}

// Defined here because the header only declares TDuzBrush, and unique_ptr needs the complete type
// to delete it.
THighLowSeries::~THighLowSeries() = default;

void THighLowSeries::AssignFormatting(const TChartSeries* Source)
{
    // The high brush is missing from this list because it is the series' own Brush().
    if (const auto* s = dynamic_cast<const THighLowSeries*>(Source)) {
        FHighPen->Assign(s->FHighPen.get());
        FLowPen->Assign(s->FLowPen.get());
        FLowBrush->Assign(s->FLowBrush.get());
    }
    TBaseHighLowSeries::AssignFormatting(Source);
}

void THighLowSeries::SetHighPen(const TDuzPen* Value)
{
    if (Value)
        FHighPen->Assign(Value);
}

void THighLowSeries::SetLowPen(const TDuzPen* Value)
{
    if (Value)
        FLowPen->Assign(Value);
}

void THighLowSeries::SetLowBrush(const TDuzBrush* Value)
{
    if (Value)
        FLowBrush->Assign(Value);
}

void THighLowSeries::Line(int X0, int Y0, int X1, int Y1)
{
    TCanvas3D* canvas = ParentChart()->Canvas();
    if (ParentChart()->View3D()) {
        canvas->MoveTo3D(X0, Y0, MiddleZ);
        canvas->LineTo3D(X1, Y1, MiddleZ);
    } else {
        canvas->MoveTo(X0, Y0);
        canvas->LineTo(X1, Y1);
    }
}

// Draws the segment between the previous point and this one. The first point only records its
// pixels; each later call uses OldX, OldY0 and OldY1 and then replaces them. Calls must therefore
// follow the order given by DrawValuesForward, starting at the matching end of the visible range.
void THighLowSeries::DrawValue(int ValueIndex)
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    const int x = CalcXPos(ValueIndex);
    const int yH = CalcYPosValue(GetyValue(ValueIndex));
    const int yL = CalcYPosValue(LowValues()->GetValue(ValueIndex));
    const bool forward = DrawValuesForward();
    const int first = forward ? FirstVisibleIndex : LastVisibleIndex;
    if (ValueIndex != first) {
        const int previous = forward ? ValueIndex - 1 : ValueIndex + 1;
        const TColor c = GetValueColor(previous);
        const bool previousNull = IsNull(previous);
        // A null point at either end leaves a gap: neither the fill nor the high and low lines are
        // drawn for the segment.
        if (!IsNull(ValueIndex) && !previousNull) {
            // The values at this point choose the brush for the whole segment: high 8 and low 5
            // use Brush(), high 4 and low 5 the low brush, and equal values the low brush too.
            TDuzBrush* brush = GetyValue(ValueIndex) > LowValues()->GetValue(ValueIndex) ? Brush() : FLowBrush.get();
            if (brush->Style() != bsClear) {
                // Corners run down the previous point and up this one (old high, old low, new low,
                // new high), so that the outline goes round the band. Swapping one pair would make
                // the edges cross.
                const std::vector<TPoint> band{{OldX, OldY0}, {OldX, OldY1}, {x, yL}, {x, yH}};
                TDuzBlend* blend = nullptr;
                if (Transparency() != 0) {
                    TRect r{0, 0, 0, 0};
                    // A canvas without alpha support is given the area to blend, measured from the
                    // projected corners in 3D. Otherwise the rectangle stays empty.
                    if (!canvas->SupportsAlpha())
                        r = PolygonBounds(chart->View3D() ? canvas->Calc3DPoints(band, MiddleZ) : band);
                    blend = canvas->BeginBlending(r, Transparency());
                }
                canvas->AssignBrush(brush, c, c);
                // The fill has no outline of its own. The high and low lines come after it with
                // their own pens and so stay visible on top.
                canvas->Pen()->SetStyle(psClear);
                if (chart->View3D())
                    canvas->PolygonWithZ(band, MiddleZ);
                else
                    canvas->Polygon(band);
                if (blend)
                    canvas->EndBlending(blend);
            }
            if (FHighPen->Visible()) {
                canvas->AssignVisiblePen(FHighPen.get());
                Line(OldX, OldY0, x, yH);
            }
            if (FLowPen->Visible()) {
                canvas->AssignVisiblePen(FLowPen.get());
                Line(OldX, OldY1, x, yL);
            }
        }
        // The vertical line belongs to the previous point and is drawn one call late, after the
        // fill on its right or left. The last visible point has no later call, so it also gets its
        // own line here.
        if (Pen()->Visible() && !previousNull) {
            canvas->AssignVisiblePenColor(Pen(), Pen()->Color() == clDuzColor ? c : Pen()->Color());
            Line(OldX, OldY0, OldX, OldY1);
            const int last = forward ? LastVisibleIndex : FirstVisibleIndex;
            if (ValueIndex == last) {
                canvas->AssignVisiblePenColor(Pen(), GetValueColor(ValueIndex));
                Line(x, yH, x, yL);
            }
        }
    }
    // Recorded for null points as well, so the stored pixels are those of the point just handled.
    OldX = x;
    OldY0 = yH;
    OldY1 = yL;
}

int THighLowSeries::Clicked(int X, int Y)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || FirstVisibleIndex < 0)
        return -1;
    TCanvas3D* canvas = chart->Canvas();
    const int last = std::min(LastVisibleIndex, Count() - 1);
    // Here the corners of the band are projected onto the screen and compared with the raw mouse
    // position, the reverse of what the error series does.
    auto at = [&](int x, int y) { return chart->View3D() ? canvas->Calculate3DPosition(x, y, MiddleZ) : TPoint{x, y}; };
    // Starts at the second visible point because a band needs two. A hit between points 3 and 4
    // returns 4, whether or not the band is filled.
    for (int i = FirstVisibleIndex + 1; i <= last; ++i) {
        const int px = CalcXPos(i - 1), x = CalcXPos(i);
        const std::vector<TPoint> band{at(px, CalcYPosValue(GetyValue(i - 1))),
                                       at(px, CalcYPosValue(LowValues()->GetValue(i - 1))),
                                       at(x, CalcYPosValue(LowValues()->GetValue(i))), at(x, CalcYPosValue(GetyValue(i)))};
        if (PointInPolygon({X, Y}, band))
            return i;
    }
    return -1;
}

QStringList THighLowSeries::SubGalleryNames()
{
    return {DuzMsg_Normal, DuzMsg_Filled, DuzMsg_NoLines, DuzMsg_NoHigh, DuzMsg_NoLow};
}

void THighLowSeries::SetSubGallery(THighLowSeries* Series, int Index)
{
    // The cases follow the order of SubGalleryNames, with 0 as the unchanged look. Each only
    // changes one setting and resets none, so variants applied in turn to one series add up.
    switch (Index) {
    case 1: Series->Brush()->SetStyle(bsSolid); break;
    case 2: Series->Pen()->SetVisible(false); break;
    case 3: Series->HighPen()->SetVisible(false); break;
    case 4: Series->LowPen()->SetVisible(false); break;
    default: break;
    }
}

void RegisterErrorBarUnit()
{
    // Only the three concrete series are registered; UnRegisterErrorBarUnit must list the same
    // ones.
    RegisterDuzSeries(TErrorBarSeries::StaticClassInfo(), &DuzMsg_GalleryErrorBar, &DuzMsg_GalleryStats, 1);
    RegisterDuzSeries(TErrorSeries::StaticClassInfo(), &DuzMsg_GalleryError, &DuzMsg_GalleryStats, 1);
    RegisterDuzSeries(THighLowSeries::StaticClassInfo(), &DuzMsg_GalleryHighLow, &DuzMsg_GalleryStats, 1);
}

void UnRegisterErrorBarUnit()
{
    UnRegisterDuzSeries({&TErrorBarSeries::StaticClassInfo(), &TErrorSeries::StaticClassInfo(),
                         &THighLowSeries::StaticClassInfo()});
}

}  // namespace duz
