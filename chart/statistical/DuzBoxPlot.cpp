/*
 * Computes the quartiles, fences and adjacent points of a list of samples and draws them as one
 * box with whiskers, a median line and outlier symbols. DoBeforeDrawValues refreshes FStats from
 * the samples unless custom values are in use; drawing, hit testing and the axis range then read
 * FStats. BoxRect and BoxSymbol turn the statistics into pixels, and OutlierSymbol decides for
 * both drawing and clicks which samples show. IVertical selects the axis that carries the samples
 * and the one that carries Position, so the geometry comes in two mirrored branches.
 */
#include "chart/statistical/DuzBoxPlot.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/DuzRandom.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/series/SeriesHover.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace duz {

// Works on its own copy, so sorting leaves the caller's order alone. For 1, 2, 3, 4, 5, 6, 7, 30
// and a whisker length of 1.5 the median is 4.5, the quartiles are 2.25 and 6.75, the inner fences
// -4.5 and 13.5, the outer fences -11.25 and 20.25, and the adjacent points 1 and 7.
TBoxStats BoxPlotStats(std::vector<double> Samples, double WhiskerLength)
{
    TBoxStats s;
    const int n = int(Samples.size());
    if (n < 1)
        return s;
    // The rules need ascending samples whatever order they were added in.
    std::sort(Samples.begin(), Samples.end());
    const auto at = [&](int i) { return Samples[std::size_t(i)]; };
    // An odd count has one middle sample; an even count averages the two around the middle,
    // indexes 3 and 4 for 8 samples.
    s.Median = n % 2 ? at(n / 2) : (at(n / 2 - 1) + at(n / 2)) * 0.5;
    // Interpolates at the 1-based rank (n + 1) * p. With n = 8 and p = 0.25 the rank is 2.25,
    // which gives 0.75 of the second sample plus 0.25 of the third.
    const auto percentile = [&](double p) {
        const double a = (n + 1) * p;
        if (a == 0)
            return at(0);
        const int k = int(a);
        const double f = a - k;
        // A rank below 1 or from n upward lacks a neighbour on one side, so it takes the smallest
        // or the largest sample. With n = 2 the ranks 0.75 and 2.25 give the two samples
        // themselves.
        if (k <= 0)
            return at(0);
        if (k <= n - 1)
            return at(k - 1) * (1 - f) + at(k) * f;
        return at(n - 1);
    };
    // A single sample is both of its quartiles, so the range is zero and the fences and adjacent
    // points fall on it too.
    if (n < 2) {
        s.Quartile1 = s.Quartile3 = at(0);
    } else {
        s.Quartile1 = percentile(0.25);
        s.Quartile3 = percentile(0.75);
    }
    // The whisker length counts interquartile ranges. The outer fences lie twice as far from the
    // quartiles as the inner ones.
    const double iqr = s.Quartile3 - s.Quartile1;
    s.InnerFence1 = s.Quartile1 - WhiskerLength * iqr;
    s.InnerFence3 = s.Quartile3 + WhiskerLength * iqr;
    s.OuterFence1 = s.Quartile1 - 2 * WhiskerLength * iqr;
    s.OuterFence3 = s.Quartile3 + 2 * WhiskerLength * iqr;
    s.AdjacentPoint1 = at(0);
    // Scans up from the smallest sample and stops at the first one above the lower inner fence.
    // The bound ends the scan at the middle, index 4 for 8 samples.
    for (int i = 0; i < std::min(n, n / 2 + 1); ++i)
        if (at(i) > s.InnerFence1) {
            s.AdjacentPoint1 = at(i);
            break;
        }
    // Climbs from the middle while the next sample is still within the upper inner fence. The test
    // of i against n - 1 comes first, which keeps i + 1 in range.
    int i = n / 2;
    while (i < n - 1 && at(i + 1) <= s.InnerFence3)
        ++i;
    s.AdjacentPoint3 = at(i);
    return s;
}

void TCustomBoxSeries::Publish(TPublisher& p)
{
    using S = TCustomBoxSeries;
    auto b = p.For<S>();
    b.Object<TSeriesPointer>("ExtrOut", [](S& s) { return s.ExtrOut(); }, &S::SetExtrOut);
    b.Object<TDuzPen>("MedianPen", [](S& s) { return s.MedianPen(); }, &S::SetMedianPen);
    b.Object<TSeriesPointer>("MildOut", [](S& s) { return s.MildOut(); }, &S::SetMildOut);
    b.Float("Position", &S::Position, &S::SetPosition);
    b.Object<TChartValueList>("SampleValues", [](S& s) { return s.GetSampleValues(); }, &S::SetSampleValues);
    b.Boolean("UseCustomValues", &S::UseCustomValues, &S::SetUseCustomValues).Default(0);
    b.Float("WhiskerLength", &S::WhiskerLength, &S::SetWhiskerLength);
    b.Object<TDuzPen>("WhiskerPen", [](S& s) { return s.WhiskerPen(); }, &S::SetWhiskerPen);
    // Publishes one statistic by way of the whole struct: the setter copies the current values,
    // changes one field and hands the result to SetStats. The value is stored with custom values
    // only, since otherwise it follows from the samples.
    const auto stat = [&b](const char* name, double TBoxStats::*field) {
        b.Float(
             name, [field](const S& s) { return s.Stats().*field; },
             [field](S& s, double v) {
                 TBoxStats st = s.Stats();
                 st.*field = v;
                 s.SetStats(st);
             })
            .template StoredBy<S>([](const S& s) { return s.UseCustomValues(); });
    };
    stat("AdjacentPoint1", &TBoxStats::AdjacentPoint1);
    stat("AdjacentPoint3", &TBoxStats::AdjacentPoint3);
    stat("InnerFence1", &TBoxStats::InnerFence1);
    stat("InnerFence3", &TBoxStats::InnerFence3);
    stat("Median", &TBoxStats::Median);
    stat("OuterFence1", &TBoxStats::OuterFence1);
    stat("OuterFence3", &TBoxStats::OuterFence3);
    stat("Quartile1", &TBoxStats::Quartile1);
    stat("Quartile3", &TBoxStats::Quartile3);
}
DUZ_IMPLEMENT_CLASS(TCustomBoxSeries, TPointSeries)

TCustomBoxSeries::TCustomBoxSeries(TComponent* AOwner) : TPointSeries(AOwner)
{
    AllowSinglePoint = false;
    CalcVisiblePoints = false;
    XValues()->SetName(QString());
    YValues()->SetName(QStringLiteral("Samples"));
    Marks()->SetVisible(false);
    Marks()->SetArrowLength(0);
    FMildOut = std::make_unique<TSeriesPointer>(this);
    FMildOut->SetStyle(psCircle);
    FExtrOut = std::make_unique<TSeriesPointer>(this);
    FExtrOut->SetStyle(psStar);
    // The inherited pointer serves as the box. BoxRect takes half its width from HorizSize, or
    // from VertSize when horizontal, so 15 makes a box 30 pixels across; the extent along the
    // samples comes from the quartiles.
    Pointer()->SetDraw3D(false);
    Pointer()->Pen()->SetWidth(1);
    Pointer()->SetVertSize(15);
    Pointer()->SetHorizSize(15);
    Pointer()->Brush()->SetColor(0xFFFFFF);
    // The series owns both pens, so this callback does not outlive the object it captures.
    auto repaint = [this](TObject*) { Repaint(); };
    FWhiskerPen = std::make_unique<TDuzPen>(repaint);
    FMedianPen = std::make_unique<TDuzPen>(repaint);
    FMedianPen->SetWidth(1);
    FMedianPen->SetStyle(psDot);
}

// Defined here, where TSeriesPointer is a complete type, as the unique_ptr members need that to
// delete their objects.
TCustomBoxSeries::~TCustomBoxSeries() = default;

// Copies placement and statistics straight into the fields; pens, outlier symbols and whisker
// length belong to AssignFormatting. A source that is not a box plot skips this block and still
// goes through the base copy.
void TCustomBoxSeries::Assign(const TPersistent* Source)
{
    if (const auto* s = dynamic_cast<const TCustomBoxSeries*>(Source)) {
        FPosition = s->FPosition;
        FUseCustomValues = s->FUseCustomValues;
        FStats = s->FStats;
    }
    TPointSeries::Assign(Source);
}

// Copies into the existing pens and symbols instead of replacing them, so they stay tied to this
// series.
void TCustomBoxSeries::AssignFormatting(const TChartSeries* Source)
{
    if (const auto* s = dynamic_cast<const TCustomBoxSeries*>(Source)) {
        FExtrOut->Assign(s->FExtrOut.get());
        FMedianPen->Assign(s->FMedianPen.get());
        FMildOut->Assign(s->FMildOut.get());
        FWhiskerLength = s->FWhiskerLength;
        FWhiskerPen->Assign(s->FWhiskerPen.get());
    }
    TPointSeries::AssignFormatting(Source);
}

void TCustomBoxSeries::SetParentChart(TCustomDuzPanel* Value)
{
    TPointSeries::SetParentChart(Value);
    // The outlier symbols are null until the constructor body creates them, so a call before that
    // has to pass them by.
    if (FMildOut)
        FMildOut->SetParent(Value);
    if (FExtrOut)
        FExtrOut->SetParent(Value);
}

// Repaints only when DuzSetValue reports a change. A new whisker length reaches the fences through
// the next RecalcStats.
void TCustomBoxSeries::SetReal(double& Field, double Value)
{
    if (DuzSetValue(Field, Value))
        Repaint();
}

void TCustomBoxSeries::SetUseCustomValues(bool Value)
{
    if (DuzSetValue(FUseCustomValues, Value))
        Repaint();
}

// The tie lists all nine fields of TBoxStats; a field added there must join it, or a change in
// that field alone would be dropped. Without UseCustomValues the given values last until
// DoBeforeDrawValues computes them again from the samples.
void TCustomBoxSeries::SetStats(const TBoxStats& Value)
{
    const auto fields = [](const TBoxStats& s) {
        return std::tie(s.Median, s.Quartile1, s.Quartile3, s.InnerFence1, s.InnerFence3, s.OuterFence1,
                        s.OuterFence3, s.AdjacentPoint1, s.AdjacentPoint3);
    };
    if (fields(FStats) == fields(Value))
        return;
    FStats = Value;
    Repaint();
}

void TCustomBoxSeries::SetMildOut(const TSeriesPointer* Value)
{
    if (Value)
        FMildOut->Assign(Value);
}

void TCustomBoxSeries::SetExtrOut(const TSeriesPointer* Value)
{
    if (Value)
        FExtrOut->Assign(Value);
}

void TCustomBoxSeries::SetMedianPen(const TDuzPen* Value)
{
    if (Value)
        FMedianPen->Assign(Value);
}

void TCustomBoxSeries::SetWhiskerPen(const TDuzPen* Value)
{
    if (Value)
        FWhiskerPen->Assign(Value);
}

void TCustomBoxSeries::SetSampleValues(const TChartValueList* Value)
{
    if (Value)
        (IVertical ? YValues() : XValues())->Assign(Value);
}

// Uses the first Count() entries of the list and replaces FStats outright, values given by hand
// included. That is why DoBeforeDrawValues calls it only while UseCustomValues is off.
void TCustomBoxSeries::RecalcStats()
{
    const TChartValueList* samples = GetSampleValues();
    FStats = BoxPlotStats(std::vector<double>(samples->Value.begin(), samples->Value.begin() + Count()), FWhiskerLength);
}

// Compares both adjacent points, because values given by hand may come in any order. Computed
// outer fences are left out, as they can lie far beyond the samples and would stretch the axis:
// -11.25 in the example of BoxPlotStats, where the smallest sample is 1.
double TCustomBoxSeries::MinSampleRange(double Inherited) const
{
    double r = std::min({Inherited, FStats.AdjacentPoint1, FStats.AdjacentPoint3});
    return FUseCustomValues ? std::min({r, FStats.OuterFence1, FStats.OuterFence3}) : r;
}

// The upper counterpart. In the same example the result is the sample 30, not the adjacent point
// 7.
double TCustomBoxSeries::MaxSampleRange(double Inherited) const
{
    double r = std::max({Inherited, FStats.AdjacentPoint1, FStats.AdjacentPoint3});
    return FUseCustomValues ? std::max({r, FStats.OuterFence1, FStats.OuterFence3}) : r;
}

// Refreshes the statistics ahead of drawing, so the box, the whiskers and the choice of outliers
// agree. A series without samples keeps its last FStats.
void TCustomBoxSeries::DoBeforeDrawValues()
{
    TPointSeries::DoBeforeDrawValues();
    if (!FUseCustomValues && Count() > 0)
        RecalcStats();
}

// Position gives the centre on one axis, the quartiles give the ends on the other. Pixel rows grow
// downward, so the third quartile is the top edge on a normal axis; an inverted axis exchanges the
// edges and OrientRectangle puts them back in order.
TRect TCustomBoxSeries::BoxRect()
{
    TChartAxis* h = GetHorizAxis();
    TChartAxis* v = GetVertAxis();
    TRect r;
    if (IVertical) {
        const int half = Pointer()->HorizSize();
        const int x = h->CalcXPosValue(FPosition);
        r = {x - half, v->CalcYPosValue(FStats.Quartile3), x + half, v->CalcYPosValue(FStats.Quartile1)};
    } else {
        const int half = Pointer()->VertSize();
        const int y = v->CalcYPosValue(FPosition);
        r = {h->CalcXPosValue(FStats.Quartile1), y - half, h->CalcXPosValue(FStats.Quartile3), y + half};
    }
    return OrientRectangle(r);
}

// Gives the centre and half sizes that DrawPointer takes, one pixel short of half the rectangle. A
// BoxRect 30 wide and 100 high, for a vertical box, yields half sizes of 14 and 49.
TCustomBoxSeries::TBoxSymbol TCustomBoxSeries::BoxSymbol()
{
    const TRect r = BoxRect();
    const int across = (IVertical ? Pointer()->HorizSize() : Pointer()->VertSize()) - 1;
    const int along = (IVertical ? (r.Bottom - r.Top) : (r.Right - r.Left)) / 2 - 1;
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2, IVertical ? across : along, IVertical ? along : across};
}

// A value on an inner fence counts as inside, one on an outer fence as mild. With inner fences
// -4.5 and 13.5 and outer fences -11.25 and 20.25, the value 10 gets no symbol, 20 the mild one
// and 30 the extreme one.
TSeriesPointer* TCustomBoxSeries::OutlierSymbol(double Value) const
{
    if (Value >= FStats.InnerFence1 && Value <= FStats.InnerFence3)
        return nullptr;
    const bool mild = (Value >= FStats.InnerFence3 && Value <= FStats.OuterFence3) ||
                      (Value >= FStats.OuterFence1 && Value <= FStats.InnerFence1);
    return mild ? FMildOut.get() : FExtrOut.get();
}

// Draws a sample only if it is an outlier; the box and whiskers stand for the rest. Clicked
// repeats the tests for visibility and clNone, so a change to one belongs in the other.
void TCustomBoxSeries::DrawValue(int ValueIndex)
{
    const double v = GetSampleValues()->GetValue(ValueIndex);
    TSeriesPointer* symbol = OutlierSymbol(v);
    if (!symbol)
        return;
    const TColor color = GetValueColor(ValueIndex);
    if (!symbol->Visible() || color == clNone)
        return;
    TCanvas3D* canvas = ParentChart()->Canvas();
    symbol->PrepareCanvas(canvas, color);
    PrepareHoverPen(this, canvas, ValueIndex);
    const int p = IVertical ? GetHorizAxis()->CalcXPosValue(FPosition) : GetVertAxis()->CalcYPosValue(FPosition);
    if (IVertical)
        symbol->Draw(p, GetVertAxis()->CalcYPosValue(v), color, symbol->Style());
    else
        symbol->Draw(GetHorizAxis()->CalcXPosValue(v), p, color, symbol->Style());
}

void TCustomBoxSeries::DrawAllValues()
{
    // Calls the TChartSeries version directly, passing over that of TPointSeries. The samples come
    // first, so the box, median and whiskers are painted over them.
    TChartSeries::DrawAllValues();
    TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return;
    TCanvas3D* canvas = chart->Canvas();
    const bool is3D = chart->View3D();
    const TRect r = BoxRect();
    TSeriesPointer* box = Pointer();
    if (box->Visible()) {
        box->PrepareCanvas(canvas, box->Brush()->Color());
        // The box hovers under index 0, the same index Clicked returns for a hit on it.
        PrepareHoverPen(this, canvas, 0);
        const TBoxSymbol b = BoxSymbol();
        box->DrawPointer(canvas, is3D, b.X, b.Y, b.HalfX, b.HalfY, box->Brush()->Color(), box->Style());
    }
    auto line = [&](int x0, int y0, int x1, int y1, int z) {
        if (is3D) {
            canvas->MoveTo3D(x0, y0, z);
            canvas->LineTo3D(x1, y1, z);
        } else {
            canvas->MoveTo(x0, y0);
            canvas->LineTo(x1, y1);
        }
    };
    // Drawn after the box, whose fill would otherwise cover the line.
    if (FMedianPen->Visible()) {
        canvas->AssignVisiblePen(FMedianPen.get());
        canvas->Brush()->SetStyle(bsClear);
        if (IVertical) {
            const int y = GetVertAxis()->CalcYPosValue(FStats.Median);
            line(r.Left, y, r.Right, y, StartZ);
        } else {
            const int x = GetHorizAxis()->CalcXPosValue(FStats.Median);
            line(x, r.Top, x, r.Bottom, StartZ);
        }
    }
    if (FWhiskerPen->Visible()) {
        canvas->AssignVisiblePen(FWhiskerPen.get());
        // With a visible box in 3D the whiskers run at the middle of its depth; otherwise they
        // share StartZ with the median line.
        const int z = box->Visible() && is3D ? MiddleZ : StartZ;
        // The end caps reach as far to each side of the centre as the box does.
        const int h = IVertical ? box->HorizSize() : box->VertSize();
        // The whiskers leave the box's bottom (left) and top (right) edges. On an inverted
        // axis those edges change places with the quartiles, so each whisker then starts at
        // the far quartile and runs across the box.
        if (IVertical) {
            const int c = (r.Left + r.Right) / 2;
            int top = GetVertAxis()->CalcYPosValue(FStats.Quartile3);
            int bottom = GetVertAxis()->CalcYPosValue(FStats.Quartile1);
            if (GetVertAxis()->Inverted())
                std::swap(top, bottom);
            const int a1 = GetVertAxis()->CalcYPosValue(FStats.AdjacentPoint1);
            const int a3 = GetVertAxis()->CalcYPosValue(FStats.AdjacentPoint3);
            line(c, bottom, c, a1, z);
            line(c - h, a1, c + h, a1, z);
            line(c, top, c, a3, z);
            line(c - h, a3, c + h, a3, z);
        } else {
            const int c = (r.Top + r.Bottom) / 2;
            int left = GetHorizAxis()->CalcXPosValue(FStats.Quartile1);
            int right = GetHorizAxis()->CalcXPosValue(FStats.Quartile3);
            if (GetHorizAxis()->Inverted())
                std::swap(left, right);
            const int a1 = GetHorizAxis()->CalcXPosValue(FStats.AdjacentPoint1);
            const int a3 = GetHorizAxis()->CalcXPosValue(FStats.AdjacentPoint3);
            line(left, c, a1, c, z);
            line(a1, c - h, a1, c + h, z);
            line(right, c, a3, c, z);
            line(a3, c - h, a3, c + h, z);
        }
    }
}

void TCustomBoxSeries::DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition)
{
    // Moves the mark across the box and leaves its coordinate along the samples as it came in.
    // With Position at pixel 200 and a mark 40 wide, the left edge goes to 180.
    if (APosition) {
        if (IVertical) {
            const int p = GetHorizAxis()->CalcXPosValue(FPosition);
            APosition->ArrowFrom.X = p;
            APosition->ArrowTo.X = p;
            APosition->LeftTop.X = p - APosition->Width / 2;
        } else {
            const int p = GetVertAxis()->CalcYPosValue(FPosition);
            APosition->ArrowFrom.Y = p;
            APosition->ArrowTo.Y = p;
            APosition->LeftTop.Y = p - APosition->Height / 2;
        }
    }
    TPointSeries::DrawMark(ValueIndex, St, APosition);
}

// Tests outliers before the box, so a symbol that overlaps the box reports its own index. A hit on
// the box returns 0, no hit returns -1.
int TCustomBoxSeries::Clicked(int X, int Y)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || Count() == 0)
        return -1;
    // The outlier symbols where they are drawn, each within its own size.
    const int p = IVertical ? GetHorizAxis()->CalcXPosValue(FPosition) : GetVertAxis()->CalcYPosValue(FPosition);
    for (int i = 0; i < Count(); ++i) {
        const double v = GetSampleValues()->GetValue(i);
        const TSeriesPointer* symbol = OutlierSymbol(v);
        if (!symbol || !symbol->Visible() || GetValueColor(i) == clNone)
            continue;
        const TPoint at = IVertical ? TPoint{p, GetVertAxis()->CalcYPosValue(v)} : TPoint{GetHorizAxis()->CalcXPosValue(v), p};
        if (std::abs(X - at.X) <= symbol->HorizSize() && std::abs(Y - at.Y) <= symbol->VertSize())
            return i;
    }
    if (Pointer()->Visible()) {
        const TBoxSymbol b = BoxSymbol();
        if (PointInRect(TRect{b.X - b.HalfX, b.Y - b.HalfY, b.X + b.HalfX, b.Y + b.HalfY}, X, Y))
            return 0;
    }
    return -1;
}

// Builds samples that show outliers. In units of c, NumValues = 10 gives -1, then 0.2 to 0.8 in
// steps of 0.1, then 2. The quartiles are 0.25 and 0.75, so at whisker length 1.5 the inner fences
// are -0.5 and 1.5, and both end samples are mild outliers.
void TCustomBoxSeries::AddSampleValues(int NumValues, bool OnlyMandatory)
{
    const int series = ParentChart() ? ParentChart()->SeriesCount() + 1 : 1;
    const double c = series * (DuzRandom(10) + 3);
    Add(-c);
    for (int b = 2; b <= NumValues - 2; ++b)
        Add(c * b / NumValues);
    Add(2 * c);
}

void TCustomBoxSeries::PrepareForGallery()
{
    TPointSeries::PrepareForGallery();
    TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return;
    // Sets up each box plot in the chart, not just this one. Position follows the series index, so
    // boxes stand side by side at 1, 2, 3. Clear has to precede AddSampleValues, which appends.
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        auto* box = dynamic_cast<TCustomBoxSeries*>(chart->Series(i));
        if (!box)
            continue;
        box->SetPosition(i + 1);
        box->Pointer()->SetHorizSize(12);
        box->MildOut()->SetHorizSize(3);
        box->ExtrOut()->SetVertSize(3);
        box->Clear();
        box->AddSampleValues((i + 1) * 10);
    }
}

DUZ_IMPLEMENT_CLASS(TBoxSeries, TCustomBoxSeries)
DUZ_IMPLEMENT_CLASS(THorizBoxSeries, TCustomBoxSeries)

THorizBoxSeries::THorizBoxSeries(TComponent* AOwner) : TCustomBoxSeries(AOwner)
{
    // SetHorizontal and IVertical have to change together, since BoxRect, the drawing, the marks
    // and the clicks choose their axes by IVertical. The base constructor has already run with the
    // vertical default.
    SetHorizontal();
    IVertical = false;
}

void RegisterDuzBoxPlotUnit()
{
    RegisterDuzSeries(TBoxSeries::StaticClassInfo(), &DuzMsg_GalleryBoxPlot, &DuzMsg_GalleryStats, 2);
    RegisterDuzSeries(THorizBoxSeries::StaticClassInfo(), &DuzMsg_GalleryHorizBoxPlot, &DuzMsg_GalleryStats, 2);
}

// Has to list the same classes that RegisterDuzBoxPlotUnit adds.
void UnRegisterDuzBoxPlotUnit()
{
    UnRegisterDuzSeries({&TBoxSeries::StaticClassInfo(), &THorizBoxSeries::StaticClassInfo()});
}

}  // namespace duz
