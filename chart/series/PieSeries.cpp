/*
 * Draws a chart series as a pie, a donut or rings inside each other, and answers clicks, legend
 * queries and label placement from the same slice angles. Before a chart is drawn,
 * DoBeforeDrawChart renumbers the points and may append a temporary point for the grouped small
 * values. DoBeforeDrawValues then borrows chart and donut settings that DoAfterDrawValues gives
 * back, and DrawAllValues sets IsExploded before it draws shadows and slices. FAngles caches the
 * angles; CheckAngles refills it when it is empty or its size differs from the point count, so
 * code that changes points has to clear it.
 */
#include "chart/series/PieSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Legend.h"
#include "chart/engine/SeriesCompanions.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/canvas/DuzConst.h"
#include "chart/series/CustomLineSeries.h"
#include "chart/series/Frames.h"
#include "chart/series/PieGeometry.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace duz {

namespace {
// The names have to stand in the order of the enumerators, because Publish casts between the enum
// and an int index.
const TEnumType TMultiPieType{"TMultiPie", {"mpAutomatic", "mpDisabled", "mpConcentric"}};
const TEnumType TPieOtherStyleType{"TPieOtherStyle", {"poNone", "poBelowPercent", "poBelowValue"}};
const TEnumType TEdgeStyleType{"TEdgeStyle", {"edFlat", "edCurved", "edNone"}};

// A positive amount brightens and a negative one darkens. The clamp comes before the narrowing to
// eight bits, where 300 would wrap round to 44.
TColor ChangeColor(TColor C, int Amount)
{
    if (Amount > 0)
        return ApplyBright(C, std::uint8_t(std::min(Amount, 255)));
    if (Amount < 0)
        return ApplyDark(C, std::uint8_t(std::min(-Amount, 255)));
    return C;
}
}  // namespace

// --- slice lists -----------------------------------------------------------------------

void TSliceValueList::Put(int Index, int Value)
{
    // A list may be shorter than the series and grows on demand, the gap filled with zeros: Put(3,
    // 30) on an empty list leaves 0, 0, 0, 30. Negative indexes are ignored, and a value equal to
    // the stored one causes no repaint.
    if (Index < 0)
        return;
    if (Index >= int(FItems.size()))
        FItems.resize(std::size_t(Index + 1), 0);
    if (FItems[std::size_t(Index)] != Value) {
        FItems[std::size_t(Index)] = Value;
        if (OwnerSeries)
            OwnerSeries->Repaint();
    }
}

void TSliceValueList::Delete(int Index)
{
    if (Index >= 0 && Index < int(FItems.size()))
        FItems.erase(FItems.begin() + Index);
}

void TSliceValueList::Swap(int A, int B, int PadTo)
{
    // An empty list has nothing to exchange and stays empty, which matters to the Empty() tests
    // that decide whether slices count as exploded.
    if (FItems.empty())
        return;
    // Padding lets an entry change places with one not stored yet: {0, 30} with A 1, B 3 and PadTo
    // 5 becomes {0, 0, 0, 30, 0}.
    if (int(FItems.size()) < PadTo)
        FItems.resize(std::size_t(PadTo), 0);
    if (A >= 0 && B >= 0 && A < int(FItems.size()) && B < int(FItems.size()))
        std::swap(FItems[std::size_t(A)], FItems[std::size_t(B)]);
}

// --- other slice -----------------------------------------------------------------------

void TPieOtherSlice::Publish(TPublisher& p)
{
    auto b = p.For<TPieOtherSlice>();
    b.Color("Color", &TPieOtherSlice::Color, &TPieOtherSlice::SetColor).Default(0x20000000);
    // The extra legend is created on first use: written only when it exists.
    b.Object<TChartLegend>("Legend", [](TPieOtherSlice& s) { return s.Legend(); },
                           [](TPieOtherSlice& s, TChartLegend* v) { s.SetLegend(v); })
        .StoredBy<TPieOtherSlice>([](const TPieOtherSlice& s) { return s.HasLegend(); });
    b.Enum("Style", TPieOtherStyleType, [](const TPieOtherSlice& s) { return int(s.Style()); },
           [](TPieOtherSlice& s, int v) { s.SetStyle(TPieOtherStyle(v)); })
        .Default(0);
    b.String("Text", &TPieOtherSlice::Text, &TPieOtherSlice::SetText)
        .StoredBy<TPieOtherSlice>([](const TPieOtherSlice& s) { return !s.Text().isEmpty(); });
    b.Float("Value", &TPieOtherSlice::Value, &TPieOtherSlice::SetValue).Default(0);
}
DUZ_IMPLEMENT_CLASS(TPieOtherSlice, TPersistent)

TPieOtherSlice::TPieOtherSlice(TPieSeries* AOwner) : FOwner(AOwner) {}
TPieOtherSlice::~TPieOtherSlice() = default;

void TPieOtherSlice::Assign(const TPersistent* Source)
{
    auto* s = dynamic_cast<const TPieOtherSlice*>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    FColor = s->FColor;
    // Reads the source's field and not its Legend(), which would create one: a source without an
    // extra legend removes this one's too.
    SetLegend(s->FLegend.get());
    FStyle = s->FStyle;
    FText = s->FText;
    FValue = s->FValue;
}

void TPieOtherSlice::SetColor(TColor Value)
{
    if (FColor != Value) {
        FColor = Value;
        if (FOwner)
            FOwner->Repaint();
    }
}

void TPieOtherSlice::SetStyle(TPieOtherStyle Value)
{
    if (FStyle != Value) {
        FStyle = Value;
        if (FOwner)
            FOwner->Repaint();
    }
}

void TPieOtherSlice::SetText(const QString& Value)
{
    if (FText != Value) {
        FText = Value;
        if (FOwner)
            FOwner->Repaint();
    }
}

void TPieOtherSlice::SetValue(double Value)
{
    if (FOwner)
        FOwner->SetDoubleProperty(FValue, Value);
    else
        FValue = Value;
}

// Creates the legend on the first call, so code that wants to know whether there is one asks
// HasLegend(). Without an owner it starts with no chart; SetParentChart and DrawOtherLegend hand
// it the chart later.
TChartLegend* TPieOtherSlice::Legend()
{
    if (!FLegend) {
        FLegend = std::make_unique<TChartLegend>(FOwner ? FOwner->ParentChart() : nullptr);
        // Hidden, and hidden is what a chart file leaves unsaid.
        FLegend->SetVisible(false);
        FLegend->DefaultVisible = false;
        FLegend->SetSeries(FOwner);
    }
    return FLegend.get();
}

void TPieOtherSlice::SetLegend(const TChartLegend* Value)
{
    if (!Value) {
        FLegend.reset();
        return;
    }
    Legend()->Assign(Value);
    // Bound again after the copy, so the legend belongs to this series whatever Assign brought
    // over.
    FLegend->SetSeries(FOwner);
}

// --- bevel -----------------------------------------------------------------------------

void TPieBevel::Publish(TPublisher& p)
{
    auto b = p.For<TPieBevel>();
    b.Integer("Bright", &TPieBevel::Bright, &TPieBevel::SetBright).Default(32);
    b.Integer("Percent", &TPieBevel::Percent, &TPieBevel::SetPercent).Default(0);
    b.Boolean("UseBorder", &TPieBevel::UseBorder, &TPieBevel::SetUseBorder).Default(1);
}
DUZ_IMPLEMENT_CLASS(TPieBevel, TPersistent)

void TPieBevel::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TPieBevel*>(Source)) {
        FBright = s->FBright;
        FPercent = s->FPercent;
        FUseBorder = s->FUseBorder;
        Changed();
    } else {
        TPersistent::Assign(Source);
    }
}

void TPieBevel::Changed()
{
    if (ISeries)
        ISeries->Repaint();
}

void TPieBevel::SetBright(int Value)
{
    if (FBright != Value) {
        FBright = Value;
        Changed();
    }
}

void TPieBevel::SetPercent(int Value)
{
    if (FPercent != Value) {
        FPercent = Value;
        Changed();
    }
}

void TPieBevel::SetUseBorder(bool Value)
{
    if (FUseBorder != Value) {
        FUseBorder = Value;
        Changed();
    }
}

// --- the series ------------------------------------------------------------------------

void TPieSeries::Publish(TPublisher& p)
{
    auto b = p.For<TPieSeries>();
    b.Integer("AngleSize", &TPieSeries::AngleSize, &TPieSeries::SetAngleSize).Default(360);
    b.Object<TPieBevel>("Bevel", &TPieSeries::Bevel, &TPieSeries::SetBevel);
    b.Integer("BevelPercent", &TPieSeries::BevelPercent, &TPieSeries::SetBevelPercent).Default(0);
    b.Boolean("Dark3D", &TPieSeries::Dark3D, &TPieSeries::SetDark3D).Default(1);
    b.Integer("DarkPen", &TPieSeries::DarkPen, &TPieSeries::SetDarkPen).Default(0);
    b.Integer("DonutPercent", &TPieSeries::DonutPercent, &TPieSeries::SetDonutPercent).Default(0);
    b.Enum("EdgeStyle", TEdgeStyleType, [](const TPieSeries& s) { return int(s.EdgeStyle()); },
           [](TPieSeries& s, int v) { s.SetEdgeStyle(TEdgeStyle(v)); })
        .Default(int(edNone));
    b.Integer("ExplodeBiggest", &TPieSeries::ExplodeBiggest, &TPieSeries::SetExplodeBiggest).Default(0);
    b.Integer("GradientBright", &TPieSeries::GradientBright, &TPieSeries::SetGradientBright).Default(0);
    b.Enum("MultiPie", TMultiPieType, [](const TPieSeries& s) { return int(s.MultiPie()); },
           [](TPieSeries& s, int v) { s.SetMultiPie(TMultiPie(v)); })
        .Default(0);
    b.Object<TPieOtherSlice>("OtherSlice", &TPieSeries::OtherSlice, &TPieSeries::SetOtherSlice);
    b.Object<TPieMarks>("PieMarks", &TPieSeries::PieMarks, &TPieSeries::SetPieMarks);
    b.Integer("RotationAngle", &TPieSeries::RotationAngle, &TPieSeries::SetRotationAngle).Default(0);
    b.Boolean("UsePatterns", &TPieSeries::UsePatterns, &TPieSeries::SetUsePatterns).Default(0);
    // What the pie shows of the series base, under its own names and defaults.
    b.Boolean("AutoMarkPosition", [](const TPieSeries& s) { return const_cast<TPieSeries&>(s).Marks()->AutoPosition(); },
              [](TPieSeries& s, bool v) { s.Marks()->SetAutoPosition(v); })
        .NeverStored();
    b.Color("CircleBackColor", &TPieSeries::CircleBackColor, &TPieSeries::SetCircleBackColor).Default(0x20000000);
    b.Boolean("ColorEachPoint", &TPieSeries::ColorEachPoint, &TPieSeries::SetColorEachPoint).Default(1);
    b.Object<TCustomDuzGradient>("Gradient", &TPieSeries::Gradient,
                                 [](TPieSeries& s, TCustomDuzGradient* v) { s.SetCircleGradient(v); });
    b.Object<TDuzPen>("PiePen", [](TPieSeries& s) { return s.Pen(); }, [](TPieSeries& s, TDuzPen* v) { s.SetPen(v); });
    b.Object<TChartValueList>("PieValues", &TPieSeries::YValues, &TPieSeries::SetYValues).NeverStored();
    // The slices' pen is the series base's pen: written once, as the pie's; files of earlier
    // builds that hold it under the base's name still read.
    for (TPropInfo& info : p.Props())
        if (info.Name == u"Pen")
            info.Stored = [](const TObject&) { return false; };
}
DUZ_IMPLEMENT_CLASS(TPieSeries, TCircledSeries)

TPieSeries::TPieSeries(TComponent* AOwner)
    : TCircledSeries(AOwner), FBevel(std::make_unique<TPieBevel>(this)),
      FOtherSlice(std::make_unique<TPieOtherSlice>(this)), FPieMarks(std::make_unique<TPieMarks>(this))
{
    XValues()->SetName(QString());
    YValues()->SetName(QStringLiteral("Pie"));
    // Labels shown (and so by default), their tails turned towards their slice.
    TSeriesMarks* marks = Marks();
    marks->SetVisible(true);
    marks->DefaultVisible = true;
    marks->Callout()->SetLength(8);
    TMarksTail* tail = marks->Tail();
    // DrawMarks looks at AutoAlign and DrawMark at CustomPoint: with both on, the edge, alignment
    // and end point of the tail are worked out anew for each label.
    tail->SetAutoAlign(true);
    tail->SetCustomPoint(true);
    tail->SetMargin(2);
    SetColorEachPoint(true);
    IUseSeriesColor = false;
    IUseNotMandatory = false;
    Brush()->Gradient()->SetStartColor(clWhite);
    Brush()->Gradient()->SetDirection(gdRadial);
}

TPieSeries::~TPieSeries()
{
    // From here on SetParentChart stops after its base call and no longer touches the extra legend
    // or the frame.
    IDestroyingPie = true;
}

void TPieSeries::AssignFormatting(const TChartSeries* Source)
{
    if (!Source)
        return;
    if (auto* s = dynamic_cast<const TPieSeries*>(Source)) {
        FAngleSize = s->FAngleSize;
        FBevel->Assign(s->FBevel.get());
        FDark3D = s->FDark3D;
        FDarkPen = s->FDarkPen;
        FDonutPercent = s->FDonutPercent;
        FExplodeBiggest = s->FExplodeBiggest;
        FExplodedSlice.Assign(s->FExplodedSlice);
        FMultiPie = s->FMultiPie;
        FSliceHeights.Assign(s->FSliceHeights);
        FUsePatterns = s->FUsePatterns;
        FOtherSlice->Assign(s->FOtherSlice.get());
        FPieMarks->Assign(s->FPieMarks.get());
    }
    TCircledSeries::AssignFormatting(Source);
    // Repeated after the base call, so a pie colours its slices by point even when the source
    // series did not.
    SetColorEachPoint(true);
}

// A pie is seen from above and in front, upright, without perspective.
void TPieSeries::InitCustom3DOptions()
{
    TView3DOptions* view = ParentChart()->View3DOptions();
    view->SetOrthogonal(false);
    view->SetRotation(360);
    view->SetElevation(315);
    view->SetPerspective(0);
    view->SetTilt(0);
}

void TPieSeries::GalleryChanged3D(bool Is3D)
{
    TCircledSeries::GalleryChanged3D(Is3D);
    DisableRotation();
}

void TPieSeries::DisableRotation()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->View3DOptions())
        return;
    TView3DOptions* view = chart->View3DOptions();
    view->SetOrthogonal(false);
    view->SetRotation(0);
    view->SetElevation(305);
}

void TPieSeries::SetExplodeBiggest(int Value)
{
    // The distance is written into the list of exploded slices at once, and DrawAllValues writes
    // it again while it is above 0, because the biggest slice may change with the values.
    SetIntegerProperty(FExplodeBiggest, Value);
    CalcExplodeBiggest();
}

void TPieSeries::SetMultiPie(TMultiPie Value)
{
    if (FMultiPie != Value) {
        FMultiPie = Value;
        Repaint();
    }
}

void TPieSeries::SetBevel(const TPieBevel* Value)
{
    if (Value)
        FBevel->Assign(Value);
}

void TPieSeries::SetEdgeStyle(TEdgeStyle Value)
{
    if (FEdgeStyle != Value) {
        FEdgeStyle = Value;
        Repaint();
    }
}

void TPieSeries::SetGradientBright(int Value)
{
    if (FGradientBright != Value) {
        FGradientBright = Value;
        // At 0 SetGradientColors leaves the start colour alone, so the shade mixed for the last
        // slice has to be replaced here.
        if (Value == 0)
            Brush()->Gradient()->SetStartColor(clWhite);
        Repaint();
    }
}

void TPieSeries::SetOtherSlice(const TPieOtherSlice* Value)
{
    if (Value)
        FOtherSlice->Assign(Value);
}

int TPieSeries::OtherIndex() const
{
    for (int i = 0; i < Count(); ++i)
        if (XValues()->GetValue(i) == PieOtherX)
            return i;
    return -1;
}

void TPieSeries::Clear()
{
    TCircledSeries::Clear();
    // Without this, refilling the series with the same number of points would pass the size test
    // in CheckAngles and keep the old angles.
    FAngles.clear();
}

void TPieSeries::ClearLists()
{
    TCircledSeries::ClearLists();
    FExplodedSlice.Clear();
    FSliceHeights.Clear();
}

void TPieSeries::Delete(int ValueIndex)
{
    // Both slice lists run parallel to the points, so the same index leaves all of them; otherwise
    // the later slices would take over a neighbour's distance and height.
    TCircledSeries::Delete(ValueIndex);
    FExplodedSlice.Delete(ValueIndex);
    FSliceHeights.Delete(ValueIndex);
    FAngles.clear();
}

void TPieSeries::SwapValueIndex(int A, int B)
{
    TCircledSeries::SwapValueIndex(A, B);
    // Count() pads a short list, so that the distance and height of a point travel with it when
    // the points are reordered.
    FExplodedSlice.Swap(A, B, Count());
    FSliceHeights.Swap(A, B, Count());
}

void TPieSeries::CalcFirstLastVisibleIndex()
{
    // Grouping covers all points at once, so the page limits are not worked out here; CalcAngles
    // makes the same choice.
    if (OtherStyle() != TPieOtherStyle::poNone) {
        TCircledSeries::CalcFirstLastVisibleIndex();
        return;
    }
    int first = -1, last = -1;
    if (const TCustomAxisPanel* chart = ParentChart())
        CalcFirstLastPage(this, chart->Pages(), first, last);
    if (first == -1) {
        TCircledSeries::CalcFirstLastVisibleIndex();
        return;
    }
    FirstVisibleIndex = first;
    LastVisibleIndex = last;
}

void TPieSeries::RemoveOtherSlice()
{
    const int other = OtherIndex();
    // Calls the base's Delete past this class's own, so the distances and heights of the real
    // slices stay as they are. FAngles is not cleared either: DoBeforeDrawChart does that itself,
    // and elsewhere CheckAngles notices the changed count.
    if (other >= 0)
        TChartSeries::Delete(other);
}

void TPieSeries::DoBeforeDrawChart()
{
    TCircledSeries::DoBeforeDrawChart();
    // A label of the "Other" point moved by the user stays where it was put.
    std::optional<TSeriesMarkPosition> otherMark;
    if (const int other = OtherIndex(); other >= 0)
        if (const TSeriesMarkPosition* kept = Marks()->Positions().Get(other); kept && kept->Custom)
            otherMark = *kept;
    // Sorting comes before the renumbering below, which then gives each point its final place as
    // X.
    if (YValues()->Order() != loNone)
        YValues()->Sort();
    // The "Other" point lives for one drawing pass only.
    RemoveOtherSlice();
    FAngles.clear();
    // Puts plain indexes back over the -1 marks of the previous pass, so the grouping starts
    // afresh.
    for (int i = 0; i < Count(); ++i)
        XValues()->SetValue(i, i);
    std::vector<double> values(static_cast<std::size_t>(Count()));
    for (int i = 0; i < Count(); ++i)
        values[std::size_t(i)] = YValues()->GetValue(i);
    std::vector<bool> grouped;
    double sum = 0;
    if (GroupOtherSlice(values, OtherStyle(), OtherValue(), grouped, sum)) {
        // With 50, 30, 15 and 5 and a limit of 10 percent, the last point gets X -1 and a new
        // point of value 5 stands in for it.
        for (int i = 0; i < int(grouped.size()); ++i)
            if (grouped[std::size_t(i)])
                XValues()->SetValue(i, -1);
        double total = 0;
        for (double v : values)
            total += std::abs(v);
        const int other =
            AddXY(PieOtherX, sum, OtherText().isEmpty() ? QStringLiteral("Other") : OtherText(), OtherColor());
        // Percentages stay shares of the real points: the "Other" point repeats their values.
        YValues()->RecalcStats();
        // Comes after the recalculation, so that this total is the one that remains. In the
        // example of 50, 30, 15 and 5 the list adds up to 105 with the new point, while
        // percentages still count from 100.
        YValues()->SetTotalABS(total);
        if (otherMark && other >= 0)
            Marks()->Positions().Put(other, *otherMark);
    }
}

// --- angles and explode ----------------------------------------------------------------

void TPieSeries::CalcAngles()
{
    std::vector<double> values(static_cast<std::size_t>(Count()));
    std::vector<bool> grouped(static_cast<std::size_t>(Count()));
    for (int i = 0; i < Count(); ++i) {
        values[std::size_t(i)] = YValues()->GetValue(i);
        grouped[std::size_t(i)] = IsGrouped(i);
    }
    // A page of points is a whole pie of its own; with "Other" grouping every point shares it.
    const bool whole = OtherStyle() != TPieOtherStyle::poNone || FirstVisibleIndex < 0;
    // A page holding points 4 to 7 starts at angle 0 with point 4, and the points off the page
    // keep empty angles.
    const int first = whole ? 0 : FirstVisibleIndex;
    const int last = whole ? Count() - 1 : std::min(LastVisibleIndex, Count() - 1);
    // Added up in the order CalcPieAngles uses and with the same points left out, so its running
    // sum meets this total exactly and the last slice closes the pie.
    double total = 0;
    for (int i = first; i <= last; ++i)
        if (!grouped[std::size_t(i)])
            total += std::abs(values[std::size_t(i)]);
    FAngles = CalcPieAngles(values, grouped, first, last, total, FAngleSize);
}

void TPieSeries::CheckAngles()
{
    // Compares sizes, not values: a changed value goes unnoticed until something clears FAngles,
    // as DoBeforeDrawChart does on each pass.
    if (FAngles.empty() || int(FAngles.size()) != Count())
        CalcAngles();
}

const TPieAngle& TPieSeries::Angle(int ValueIndex)
{
    CheckAngles();
    return FAngles[std::size_t(ValueIndex)];
}

// Also with 0: setting the distance back to 0 pulls the biggest slice in again.
void TPieSeries::CalcExplodeBiggest()
{
    if (Count() < 2)
        return;
    int first = 0, last = Count() - 1;
    const TCustomAxisPanel* chart = ParentChart();
    // With paging, just the points on the current page compete, and a page with a single point has
    // nothing to pull out.
    if (chart && chart->Pages().MaxPointsPerPage() > 0) {
        first = std::max(FirstVisibleIndex, 0);
        last = std::min(LastVisibleIndex, Count() - 1);
        if (FirstVisibleIndex < 0 || last - first < 1)
            return;
    }
    std::vector<double> values(std::size_t(last - first + 1));
    for (int i = first; i <= last; ++i)
        values[std::size_t(i - first)] = YValues()->GetValue(i);
    const int biggest = PieBiggestIndex(values);
    // The index found counts from the page start: on a page from 4 to 7 with values 10, 40, 20, 5
    // it is 1, so point 5 is pulled out.
    if (biggest >= 0)
        FExplodedSlice.Put(first + biggest, FExplodeBiggest);
}

// Among the points shown: a slice pulled out on another page takes no room from this one.
int TPieSeries::CalcMaxExplodedIndex() const
{
    // Starting from 0 with a strict comparison, negative and zero distances do not count and the
    // first of equal ones wins; -1 means that no slice is pulled out.
    int result = -1, most = 0;
    if (FirstVisibleIndex < 0)
        return result;
    const int last = std::min({LastVisibleIndex, Count() - 1, FExplodedSlice.Count() - 1});
    for (int i = FirstVisibleIndex; i <= last; ++i)
        if (FExplodedSlice.Get(i) > most) {
            most = FExplodedSlice.Get(i);
            result = i;
        }
    return result;
}

void TPieSeries::CalcExplodedRadius(int ValueIndex, int& RX, int& RY) const
{
    PieExplodedRadius(XRadius(), YRadius(), FExplodedSlice.Get(ValueIndex), RX, RY);
}

void TPieSeries::CalcExplodedOffset(int ValueIndex, int& DX, int& DY)
{
    DX = DY = 0;
    const int e = FExplodedSlice.Get(ValueIndex);
    // IsExploded has to be up to date before this is called; while it is false the slice stays in
    // the centre whatever its distance. A positive DY means upwards, so callers subtract it from
    // the screen Y.
    if (!IsExploded || FExplodedSlice.Empty() || e <= 0)
        return;
    CheckAngles();
    PieExplodedOffset(XRadius(), YRadius(), e, FAngles[std::size_t(ValueIndex)].MidAngle, RotationRadians(), DX,
                      DY);
}

int TPieSeries::SliceEndZ(int ValueIndex) const
{
    // Slices beyond the stored heights take the full depth. A stored height is a percentage of the
    // depth, so 50 between StartZ 0 and EndZ 40 ends at 20; the zeros Put fills in give flat
    // slices.
    if (ValueIndex >= FSliceHeights.Count())
        return EndZ;
    return StartZ + DuzRound(FSliceHeights.Get(ValueIndex) * (EndZ - StartZ) * 0.01);
}

// --- several pies ----------------------------------------------------------------------

TRect TPieSeries::GuessRectangle()
{
    TCustomAxisPanel* chart = ParentChart();
    int n = 0, p = 0;
    for (TChartSeries* s : chart->SeriesList().Items())
        if (s->Active() && s->SameClass(this)) {
            // n counts the matching series met so far, which at this moment is the place of this
            // pie. For the second of three, n ends at 3 and p is 1: two columns, the right cell of
            // the top row.
            if (s == this)
                p = n;
            ++n;
        }
    if (n < 2)
        return chart->ChartRect;
    const TRect cell = PieGuessRectangle(chart->ChartRect, n, p);
    return chart->Canvas() ? chart->Canvas()->CalcRect3D(cell, 0) : cell;
}

void TPieSeries::PrepareConcentric()
{
    // Pies later in the list get larger radii, and the hole of each is the size of the pie before
    // it. That pie's radius is read here already scaled, so the pies have to be prepared in list
    // order.
    TCustomAxisPanel* chart = ParentChart();
    IHideSides = true;
    int n = 0, k = 0;
    TPieSeries* previous = nullptr;
    TPieSeries* last = nullptr;
    for (TChartSeries* s : chart->SeriesList().Items()) {
        auto* pie = dynamic_cast<TPieSeries*>(s);
        if (!pie || !s->Active() || pie->FMultiPie != TMultiPie::mpConcentric)
            continue;
        if (s == this) {
            k = n;
            previous = last;
        }
        last = pie;
        ++n;
    }
    const double f = PieConcentricFactor(n, k);
    SetXRadius(DuzRound(XRadius() * f));
    SetYRadius(DuzRound(YRadius() * f));
    FCircleRect = {CircleXCenter() - XRadius(), CircleYCenter() - YRadius(), CircleXCenter() + XRadius(),
                   CircleYCenter() + YRadius()};
    // For the second of three rings of radius 100, 33 against 66 gives a hole of 50 percent. The
    // first one has no predecessor and stays a full disc; the radius test avoids a division by
    // zero.
    FDonutPercent = previous && XRadius() != 0 ? DuzRound(previous->XRadius() * 100.0 / XRadius()) : 0;
}

void TPieSeries::DoBeforeDrawValues()
{
    TCustomAxisPanel* chart = ParentChart();
    IAdjustCircleForMarks = !FPieMarks->InsideSlice();
    // Saved before either branch changes them; DoAfterDrawValues puts both back, or the next pass
    // would start from a narrowed rectangle and a computed hole.
    IOldDonut = FDonutPercent;
    IOldChartRect = chart ? chart->ChartRect : TRect{};
    if (FMultiPie == TMultiPie::mpConcentric) {
        // The base goes first here, as PrepareConcentric scales the radii it works out.
        TCircledSeries::DoBeforeDrawValues();
        if (chart)
            PrepareConcentric();
        return;
    }
    IHideSides = false;
    // Here the rectangle is narrowed before the base call, which fits the circle into it.
    if (FMultiPie == TMultiPie::mpAutomatic && chart)
        chart->ChartRect = GuessRectangle();
    TCircledSeries::DoBeforeDrawValues();
}

void TPieSeries::DoAfterDrawValues()
{
    FDonutPercent = IOldDonut;
    if (TCustomAxisPanel* chart = ParentChart())
        chart->ChartRect = IOldChartRect;
    TCircledSeries::DoAfterDrawValues();
}

// --- drawing ---------------------------------------------------------------------------

void TPieSeries::DrawPieShadow()
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    TRect r = CircleRect();
    int z;
    // The shadow lies ten units beyond the pie's depth. Which end that is depends on the canvas,
    // and one without full rotation gets the rectangle projected to that depth by hand.
    if (canvas->SupportsFullRotation()) {
        z = EndZ + 10;
    } else {
        z = StartZ - 10;
        if (chart->View3D())
            r = canvas->CalcRect3D(r, z);
    }
    TDuzBlend* blend = Transparency() != 0 ? canvas->BeginBlending(r, Transparency()) : nullptr;
    auto draw = [&](TDuzShadow* shade) {
        if (!shade->Visible())
            return;
        shade->ZPosition = z;
        // A closed pie casts one shadow over the whole sweep; an exploded one needs a piece for
        // each slice, moved along with it and widened by twice the pen width on each side.
        if (!IsExploded) {
            shade->DrawEllipse(canvas, r, FDonutPercent, RotationAngle(), RotationAngle() + FAngleSize);
            return;
        }
        const int grow = Pen()->Visible() ? 2 * Pen()->Width() : 0;
        CheckAngles();
        for (int i = 0; i < Count(); ++i) {
            int dx = 0, dy = 0;
            CalcExplodedOffset(i, dx, dy);
            TRect s{r.Left - grow + dx, r.Top - grow - dy, r.Right + grow + dx, r.Bottom + grow - dy};
            const TPieAngle& a = FAngles[std::size_t(i)];
            shade->DrawEllipse(canvas, s, FDonutPercent, (a.StartAngle + RotationRadians()) * 180 / kPi,
                               (a.EndAngle + RotationRadians()) * 180 / kPi);
        }
    };
    draw(Shadow());
    draw(Emboss());
    if (blend)
        canvas->EndBlending(blend);
}

void TPieSeries::CalcSortedSlices()
{
    ISortedSlice.clear();
    for (int i = FirstVisibleIndex; i <= LastVisibleIndex && i < Count(); ++i)
        ISortedSlice.push_back(i);
    CheckAngles();
    const double rot = RotationRadians();
    std::vector<double> keys;
    keys.reserve(ISortedSlice.size());
    // The keys are parallel to ISortedSlice and grow from the far top of the pie to the near
    // bottom, so ascending order draws the back slices first.
    for (int i : ISortedSlice)
        keys.push_back(PieSliceKey(FAngles[std::size_t(i)].StartAngle, FAngles[std::size_t(i)].EndAngle, rot));
    DuzSort(
        0, int(ISortedSlice.size()) - 1,
        [&keys](int a, int b) {
            const double ka = keys[std::size_t(a)], kb = keys[std::size_t(b)];
            return ka < kb ? -1 : (ka > kb ? 1 : 0);
        },
        [this, &keys](int a, int b) {
            // Key and index move together; otherwise later comparisons would read the key of
            // another slice.
            std::swap(ISortedSlice[std::size_t(a)], ISortedSlice[std::size_t(b)]);
            std::swap(keys[std::size_t(a)], keys[std::size_t(b)]);
        });
}

void TPieSeries::DrawAllValues()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    DrawFrame();
    if (FExplodeBiggest > 0)
        CalcExplodeBiggest();
    const int m = CalcMaxExplodedIndex();
    CheckAngles();
    // Stored heights count as exploded too, since slices of different height show their sides. Set
    // before the offset below is asked for, which would otherwise come back as 0.
    IsExploded = m != -1 || !FSliceHeights.Empty();
    if (m != -1) {
        int dx = 0, dy = 0;
        CalcExplodedOffset(m, dx, dy);
        // The circle gives up half the largest offset on each side to make room: with dx 30 the
        // rectangle loses 15 left and right.
        const TRect r = CircleRect();
        SetCircleRect({r.Left + std::abs(dx) / 2, r.Top + std::abs(dy) / 2, r.Right - std::abs(dx) / 2,
                       r.Bottom - std::abs(dy) / 2});
    }
    if ((Shadow()->Visible() || Emboss()->Visible()) && FMultiPie != TMultiPie::mpConcentric)
        DrawPieShadow();
    TCanvas3D* canvas = chart->Canvas();
    // A flat pie has no depth to sort out, and a canvas with full rotation is left to order depth
    // itself, so the slices go out in the base's order.
    if (!chart->View3D() || canvas->SupportsFullRotation()) {
        ISortedSlice.clear();
        TCircledSeries::DrawAllValues();
    } else {
        CalcSortedSlices();
        const bool oldExploded = IsExploded;
        // The cut faces of a partial pie show on its first and last slices only.
        for (int i : ISortedSlice) {
            IsExploded = oldExploded || (FAngleSize != 360 && (i == FirstVisibleIndex || i == LastVisibleIndex));
            DrawValue(i);
        }
        IsExploded = oldExploded;
    }
    // HasLegend() is asked first, because Legend() would create one.
    if (FOtherSlice->HasLegend() && FOtherSlice->Legend()->Visible())
        DrawOtherLegend();
}

void TPieSeries::DrawOtherLegend()
{
    TChartLegend* legend = FOtherSlice->Legend();
    legend->SetParent(ParentChart());
    legend->SetSeries(this);
    // While the flag is set, CountLegendItems and LegendToValueIndex list the grouped points in
    // place of the others, so both the measuring and the drawing have to lie inside it.
    IDrawingOtherLegend = true;
    legend->CalcRect();
    legend->DrawLegend();
    IDrawingOtherLegend = false;
}

TColor TPieSeries::SliceColor(int ValueIndex) const
{
    const TCustomAxisPanel* chart = ParentChart();
    // Monochrome charts paint slices black; SliceBrushStyle then picks a pattern by index to tell
    // them apart.
    if (chart && chart->Monochrome())
        return clBlack;
    return GetValueColor(ValueIndex);
}

TBrushStyle TPieSeries::SliceBrushStyle(int ValueIndex) const
{
    const TCustomAxisPanel* chart = ParentChart();
    if (FUsePatterns || (chart && chart->Monochrome()))
        return GetDefaultPattern(ValueIndex);
    return bsSolid;
}

void TPieSeries::PreparePiePen(int ValueIndex)
{
    TCanvas3D* canvas = ParentChart()->Canvas();
    TDuzPen* pen = Pen();
    // The hovered slice's pen wins over DarkPen, and DarkPen over the pen's own colour. A DarkPen
    // of 32 passes 223 to ApplyDark, and values above 255 count as 255, which passes 0.
    if (HoverEnabled() && HasSelected() && Selected()->HoverIndex() == ValueIndex) {
        canvas->AssignVisiblePen(Selected()->Hover()->Pen());
    } else if (FDarkPen > 0) {
        canvas->AssignVisiblePenColor(pen, ApplyDark(SliceColor(ValueIndex), std::uint8_t(255 - std::min(FDarkPen, 255))));
    } else {
        canvas->AssignVisiblePenColor(pen, pen->Color());
    }
    if (pen->Style() != psSolid)
        canvas->SetBackMode(cbmTransparent);
}

void TPieSeries::DrawValue(int ValueIndex)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    if (CircleWidth() < 5 || CircleHeight() < 5 || ValueIndex >= Count() || IsGrouped(ValueIndex))
        return;
    TCanvas3D* canvas = chart->Canvas();
    const TColor color = SliceColor(ValueIndex);
    if (color == clNone) {
        canvas->Brush()->SetStyle(bsClear);
    } else {
        // The gradient takes this slice's colours before the brush is copied below, so the copy
        // carries them.
        TCustomDuzGradient* g = Brush()->Gradient();
        if (g->Visible())
            SetGradientColors(g, color);
        // The slice's own fill style on a copy: the series' brush (and the chart) see no change.
        TDuzBrush slice;
        slice.Assign(Brush());
        slice.SetStyle(SliceBrushStyle(ValueIndex));
        chart->SetBrushCanvas(color, &slice, CalcCircleBackColor());
        if (!g->Visible())
            canvas->Brush()->Gradient()->SetVisible(false);
    }
    PreparePiePen(ValueIndex);
    DrawPie(ValueIndex);
}

void TPieSeries::DrawPie(int ValueIndex)
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    int dx = 0, dy = 0;
    CalcExplodedOffset(ValueIndex, dx, dy);
    CheckAngles();
    const TPieAngle& a = FAngles[std::size_t(ValueIndex)];
    const double rot = RotationRadians();
    if (chart->View3D()) {
        // A point with a 3D block of its own shows no slice.
        if (HasVisuals() && Visuals()->GetVisual(ValueIndex))
            return;
        TCustomDuzGradient* g = Brush()->Gradient();
        canvas->Pie3D(CircleXCenter() + dx, CircleYCenter() - dy, XRadius(), YRadius(), StartZ, SliceEndZ(ValueIndex),
                      a.StartAngle + rot, a.EndAngle + rot, FDark3D, IsExploded, FDonutPercent,
                      g->Visible() ? g : nullptr, FBevel->Percent(), FEdgeStyle, Transparency(), FBevel->Bright(),
                      FBevel->UseBorder(), IHideSides);
        return;
    }
    TRect r = CircleRect();
    OffsetRect(r, dx, -dy);
    TDuzBlend* blend = Transparency() != 0 ? canvas->BeginBlending(r, Transparency()) : nullptr;
    // Pie takes degrees, while Donut and Pie3D take the angles in radians.
    const double from = (a.StartAngle + rot) * 180 / kPi, to = (a.EndAngle + rot) * 180 / kPi;
    const int cx = CircleXCenter() + dx, cy = CircleYCenter() - dy;
    if (FDonutPercent <= 0) {
        canvas->Pie(r, from, to);  // a slice without sweep shows as a line
    } else if (YValues()->GetValue(ValueIndex) != 0) {
        canvas->Donut(cx, cy, XRadius(), YRadius(), a.StartAngle + rot, a.EndAngle + rot, FDonutPercent);
    }
    // The bevel is a second ring over the rim: with 20 percent its hole is 80, so it covers the
    // outer fifth of the radius in a brighter or darker shade. The changed brush and pen stay on
    // the canvas, and DrawValue sets them up anew for the next slice.
    if (FBevel->Percent() != 0) {
        canvas->Brush()->SetColor(ChangeColor(canvas->Brush()->Color(), FBevel->Bright()));
        if (!FBevel->UseBorder())
            canvas->Pen()->SetStyle(psClear);
        canvas->Donut(cx, cy, XRadius(), YRadius(), a.StartAngle + rot, a.EndAngle + rot, 100 - FBevel->Percent());
    }
    if (blend)
        canvas->EndBlending(blend);
}

// --- hit test and legend ---------------------------------------------------------------

std::vector<TPoint> TPieSeries::SlicePolygon(int ValueIndex, bool Exploded)
{
    // Reads FAngles directly, so the caller has to run CheckAngles first, as Clicked and
    // CalcClickedPie do.
    const TPieAngle& a = FAngles[std::size_t(ValueIndex)];
    int dx = 0, dy = 0;
    if (Exploded)
        CalcExplodedOffset(ValueIndex, dx, dy);
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart && chart->View3D() ? chart->Canvas() : nullptr;
    // Moves a point the way DrawPie moves its slice, then in 3D projects it onto the face at EndZ.
    auto place = [&](double angle, double rx, double ry) {
        int x = 0, y = 0;
        AngleToPos(angle, rx, ry, x, y);
        x += dx;
        y -= dy;
        return canvas ? canvas->Calculate3DPosition(x, y, EndZ) : TPoint{x, y};
    };
    std::vector<TPoint> P;
    if (FDonutPercent <= 0) {
        const TPoint c{CircleXCenter() + dx, CircleYCenter() - dy};
        P.push_back(canvas ? canvas->Calculate3DPosition(c.X, c.Y, EndZ) : c);
    }
    // Dividing by 31 makes the 32 points include both ends of the arc: a slice of 93 degrees is
    // stepped in threes. A pie without a hole closes through the centre put in first.
    for (int k = 0; k < 32; ++k)
        P.push_back(place(a.StartAngle + (a.EndAngle - a.StartAngle) * k / 31, XRadius(), YRadius()));
    // The inner arc runs backwards, so the outline goes round the ring without crossing itself.
    if (FDonutPercent > 0)
        for (int k = 31; k >= 0; --k)
            P.push_back(place(a.StartAngle + (a.EndAngle - a.StartAngle) * k / 31, XRadius() * FDonutPercent * 0.01,
                              YRadius() * FDonutPercent * 0.01));
    return P;
}

int TPieSeries::Clicked(int X, int Y)
{
    // A hit the base finds has priority; after that the first slice whose polygon holds the point
    // wins.
    const int inherited = TCircledSeries::Clicked(X, Y);
    if (inherited != -1)
        return inherited;
    if (Count() == 0)
        return -1;
    CheckAngles();
    if (FAngles.empty())
        return -1;
    for (int i = 0; i < Count(); ++i)
        if (PointInPolygon(TPoint{X, Y}, SlicePolygon(i, true)))
            return i;
    return -1;
}

int TPieSeries::CalcClickedPie(int X, int Y, bool Exploded)
{
    if (Count() == 0)
        return -1;
    CheckAngles();
    if (FAngles.empty())
        return -1;
    for (int i = 0; i < Count(); ++i)
        if (PointInPolygon(TPoint{X, Y}, SlicePolygon(i, Exploded)))
            return i;
    return -1;
}

int TPieSeries::CountLegendItems() const
{
    // Has to use the same filter as LegendToValueIndex, or rows and slices would no longer match.
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (IsGrouped(i) == IDrawingOtherLegend)
            ++n;
    return n;
}

int TPieSeries::LegendToValueIndex(int LegendIndex) const
{
    // Skips the points that belong to the other legend: with five points of which point 1 is
    // grouped, row 1 of the main legend is point 2. A row beyond the last match is returned
    // unchanged.
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (IsGrouped(i) == IDrawingOtherLegend) {
            if (n == LegendIndex)
                return i;
            ++n;
        }
    return LegendIndex;
}

// The gradient runs from its own start colour, or from the slice colour brightened (or
// darkened) by GradientBright, to the slice colour.
void TPieSeries::SetGradientColors(TCustomDuzGradient* G, TColor SliceColor) const
{
    G->SetEndColor(SliceColor);
    if (FGradientBright != 0)
        G->SetStartColor(ChangeColor(SliceColor, FGradientBright));
}

void TPieSeries::DrawLegendShape(int ValueIndex, const TRect& Rect)
{
    TCustomAxisPanel* chart = ParentChart();
    const TColor color = ValueIndex < 0 ? SeriesColor() : SliceColor(ValueIndex);
    TDuzBrush* brush = chart && chart->Canvas() ? chart->Canvas()->Brush() : nullptr;
    const bool shaded = brush && Gradient()->Visible() && color != clNone;
    // The canvas brush gets a copy, so the series' own gradient keeps its colours, and the
    // gradient is switched off afterwards so that it does not spill into whatever is drawn next.
    if (shaded) {
        brush->Gradient()->Assign(Gradient());
        brush->Gradient()->SetVisible(true);
        SetGradientColors(brush->Gradient(), color);
    }
    TCircledSeries::DrawLegendShape(ValueIndex, Rect);
    if (shaded)
        brush->Gradient()->SetVisible(false);
}

void TPieSeries::PrepareLegendCanvas(int ValueIndex, TColor& BackColor, int& BrushStyle)
{
    TCircledSeries::PrepareLegendCanvas(ValueIndex, BackColor, BrushStyle);
    if (TCustomAxisPanel* chart = ParentChart(); chart && chart->Canvas())
        PreparePiePen(ValueIndex);
    BrushStyle = SliceBrushStyle(ValueIndex);
}

// --- gallery ---------------------------------------------------------------------------

void TPieSeries::AddSampleValues(int NumValues, bool)
{
    const QString labels[] = {DuzMsg_PieSample1, DuzMsg_PieSample2, DuzMsg_PieSample3, DuzMsg_PieSample4,
                              DuzMsg_PieSample5, DuzMsg_PieSample6, DuzMsg_PieSample7, DuzMsg_PieSample8};
    for (int i = 0; i < NumValues; ++i)
        Add(1 + RandomValue(1000), labels[i % 8], clDuzColor);
}

void TPieSeries::PrepareForGallery()
{
    TCircledSeries::PrepareForGallery();
    FillSampleValues(8);
    if (TCustomAxisPanel* chart = ParentChart())
        chart->Set3DPercent(75);
    Marks()->Callout()->SetLength(0);
    Marks()->SetDrawEvery(1);
    Gradient()->SetVisible(true);
    DisableRotation();
    SetColorEachPoint(true);
}

QStringList TPieSeries::SubGalleryNames()
{
    // The order follows the case numbers in SetSubGallery, where index 0, the normal pie, falls to
    // the default branch.
    return {DuzMsg_Normal, DuzMsg_Patterns, DuzMsg_Exploded, DuzMsg_Shadow, DuzMsg_Marks,
            DuzMsg_SemiPie, DuzMsg_NoBorder, DuzMsg_DarkPen, DuzMsg_Concentric};
}

void TPieSeries::SetSubGallery(TPieSeries* Series, int Index)
{
    switch (Index) {
    case 1:
        Series->SetUsePatterns(true);
        Series->Gradient()->SetVisible(false);
        break;
    case 2: Series->SetExplodeBiggest(30); break;
    case 3:
        Series->Shadow()->SetHorizSize(10);
        Series->Shadow()->SetVertSize(10);
        break;
    case 4:
        Series->Marks()->SetVisible(true);
        Series->Clear();
        Series->Add(30, QStringLiteral("A"));
        Series->Add(70, QStringLiteral("B"));
        break;
    case 5: Series->SetAngleSize(180); break;
    case 6: Series->Pen()->SetVisible(false); break;
    case 7: Series->SetDarkPen(32); break;
    case 8: {
        Series->SetMultiPie(TMultiPie::mpConcentric);
        TCustomAxisPanel* chart = Series->ParentChart();
        if (!chart)
            break;
        // The new series goes onto the same chart and both are set to concentric, because
        // PrepareConcentric counts just such pies. Two of them get the factors 0.5 and 1.
        auto* inner = dynamic_cast<TPieSeries*>(CreateNewSeries(Series->Owner(), chart, Series->ClassInfo()));
        if (!inner)
            break;
        inner->SetMultiPie(TMultiPie::mpConcentric);
        inner->Marks()->SetVisible(false);
        inner->FillSampleValues(Series->Count());
        break;
    }
    default: break;
    }
}

// --- the axes stay as they are ---------------------------------------------------------

double TPieSeries::MaxXValue()
{
    // Reporting the axis's current limit as the series' own keeps the pie from stretching or
    // shrinking the scale; 0 is given when there is no axis. The three methods below work the same
    // way.
    const TChartAxis* axis = GetHorizAxis();
    return axis ? axis->Maximum() : 0;
}

double TPieSeries::MinXValue()
{
    const TChartAxis* axis = GetHorizAxis();
    return axis ? axis->Minimum() : 0;
}

double TPieSeries::MaxYValue()
{
    const TChartAxis* axis = GetVertAxis();
    return axis ? axis->Maximum() : 0;
}

double TPieSeries::MinYValue()
{
    const TChartAxis* axis = GetVertAxis();
    return axis ? axis->Minimum() : 0;
}

int TPieSeries::CalcXPos(int ValueIndex)
{
    // The marker X of the added point is 2147483647 and would land far off the chart, so its
    // position is fixed at 0.
    return XValues()->GetValue(ValueIndex) == PieOtherX ? 0 : TCircledSeries::CalcXPos(ValueIndex);
}

void TPieSeries::CalcSelectionPos(int ValueIndex, int& X, int& Y)
{
    CheckAngles();
    if (ValueIndex < 0 || ValueIndex >= int(FAngles.size())) {
        TCircledSeries::CalcSelectionPos(ValueIndex, X, Y);
        return;
    }
    int rx = 0, ry = 0;
    CalcExplodedRadius(ValueIndex, rx, ry);
    // The point lies on the outer edge at the slice's middle, at the radius that includes its
    // exploded distance.
    AngleToPos(FAngles[std::size_t(ValueIndex)].MidAngle, rx, ry, X, Y);
}

void TPieSeries::CheckOrder()
{
    XValues()->SetOrder(loAscending);
    Repaint();
}

void TPieSeries::WriteData(QIODevice& Stream)
{
    // The added point is a by-product of drawing and must not be saved as data; the next
    // DoBeforeDrawChart makes it again.
    RemoveOtherSlice();
    TCircledSeries::WriteData(Stream);
}

void TPieSeries::SetParentChart(TCustomDuzPanel* Value)
{
    TCircledSeries::SetParentChart(Value);
    if (IDestroyingPie)
        return;
    // The extra legend and the frame are given the chart separately, so they have to follow when
    // the series moves to another chart or to none.
    if (FOtherSlice->HasLegend())
        FOtherSlice->Legend()->SetParent(ParentChart());
    if (HasFrame())
        Frame()->SetParent(ParentChart());
}

void TPieSeries::SetPieMarks(const TPieMarks* Value)
{
    if (Value)
        FPieMarks->Assign(Value);
}

// --- marks -----------------------------------------------------------------------------

void TPieSeries::DrawMarks()
{
    TSeriesMarks* marks = Marks();
    TMarksTail* tail = marks->HasTail() ? marks->Tail() : nullptr;
    std::unique_ptr<TMarksTail> kept;
    // DrawMark rewrites the edge, alignment and end point of the tail for each label, so the
    // user's settings are kept aside and put back after the base has drawn the labels. CustomPoint
    // is carried over separately both times.
    if (tail && tail->AutoAlign()) {
        kept = std::make_unique<TMarksTail>(this);
        kept->Assign(tail);
        kept->SetCustomPoint(tail->CustomPoint());
        FAutoMarkPointer = true;
    }
    TCircledSeries::DrawMarks();
    FAutoMarkPointer = false;
    if (kept) {
        tail->Assign(kept.get());
        tail->SetCustomPoint(kept->CustomPoint());
    }
}

void TPieSeries::DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition)
{
    if (!APosition || ValueIndex < 0 || ValueIndex >= Count() || IsGrouped(ValueIndex))
        return;
    if (YValues()->GetValue(ValueIndex) == 0 && !FPieMarks->EmptySlice())
        return;
    CheckAngles();
    TPieMarkGeometry g;
    g.CX = CircleXCenter();
    g.CY = CircleYCenter();
    g.Rotation = RotationRadians();
    CalcExplodedRadius(ValueIndex, g.RX, g.RY);
    g.MidAngle = FAngles[std::size_t(ValueIndex)].MidAngle;
    // The middle of a single full slice lies at pi, which before rotation would put its label on
    // the left; 0 moves it to the right.
    if (Count() == 1 && g.MidAngle == kPi)
        g.MidAngle = 0;
    TSeriesMarks* marks = Marks();
    TCustomAxisPanel* chart = ParentChart();
    const bool fullRotation = chart && chart->Canvas() && chart->Canvas()->SupportsFullRotation();
    // Labels sit on the top of their own slice, which may be lower than the pie's.
    const int sliceZ = SliceEndZ(ValueIndex);
    marks->ZPosition = fullRotation ? EndZ - sliceZ : sliceZ;
    TMarksCallout* callout = marks->Callout();
    g.Length = callout->Length();
    g.Distance = callout->Distance();
    // These three are changed on the shared marks object for this label and put back at the end,
    // so the next label starts from the user's settings.
    const bool arrowVisible = marks->Arrow()->Visible();
    const int oldAngle = marks->MarksAngle();
    const bool oldAuto = marks->AutoPosition();
    // PlacePieMark sets no callout ends for a label inside its slice, so there is no line to draw.
    if (FPieMarks->InsideSlice())
        marks->Arrow()->SetVisible(false);
    PlacePieMark(g, *FPieMarks, *APosition);
    const int firstDisplayed = DrawValuesForward() ? FirstVisibleIndex : LastVisibleIndex;
    if (!FPieMarks->InsideSlice() && marks->AutoPosition() && ValueIndex != firstDisplayed && ValueIndex > 0)
        if (TSeriesMarkPosition* prev = marks->Positions().Get(ValueIndex - 1)) {
            // Frames and shadows count: labels touching only by them are pushed apart too.
            const int dy = PieMarkOverlapShift(marks->TotalBounds(ValueIndex, *APosition),
                                               marks->TotalBounds(ValueIndex - 1, *prev), CircleYCenter());
            if (dy != 0)
                APosition->Offset({0, dy});
        }
    if (FAutoMarkPointer && marks->HasTail() && marks->Tail()->Visible()) {
        TMarksTail* tail = marks->Tail();
        TTailAlign align = ttaNear;
        // Edge and alignment come as a pair, and PieTailEnd needs both to find the side of the
        // callout's start on which the tail ends.
        tail->Edge = PieMarkQuadrant(g.MidAngle, RotationAngle(), align);
        if (tail->CustomPoint()) {
            TPoint p = PieTailEnd(APosition->ArrowFrom.X, APosition->ArrowFrom.Y, tail->Margin(), align, tail->Edge);
            // The end point was worked out in flat coordinates and has to follow the projection at
            // the label's depth.
            if (chart && chart->Canvas())
                p = chart->Canvas()->Calculate3DPosition(p.X, p.Y, marks->ZPosition);
            tail->SetCustomPointPos(p);
        }
        tail->SetAlign(align);
    }
    if (FPieMarks->Rotated()) {
        marks->SetMarksAngle(PieRotatedMarkAngle(g.MidAngle, RotationAngle()));
        marks->SetAutoPosition(false);
    }
    TCircledSeries::DrawMark(ValueIndex, St, APosition);
    marks->SetMarksAngle(oldAngle);
    marks->SetAutoPosition(oldAuto);
    if (FPieMarks->InsideSlice())
        marks->Arrow()->SetVisible(arrowVisible);
}

}  // namespace duz
