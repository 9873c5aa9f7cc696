/*
 * Places, sizes and orders the bars of a chart's series, vertical and horizontal, and leaves the
 * plain arithmetic to BarLayout. In a drawing pass DoBeforeDrawChart first counts the neighbours
 * into FLayout; CalcBarWidth then fills IBarSize, either when margins are asked for or in
 * DoBeforeDrawValues. Positions, bounds, hit tests and marks read these two fields, so they hold
 * good after that pass. TCustomBarSeries keeps the shared settings and stacking, and the two
 * subclasses map slot and value onto X and Y. Stacked bars also depend on their siblings' values.
 */
#include "chart/series/BarSeries.h"
#include "chart/series/SeriesPublish.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/SeriesDraw.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesSource.h"
#include "chart/engine/Axis.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/View3DOptions.h"

#include <algorithm>
#include <array>
#include <span>

namespace duz {

namespace {
// The names stand in the order of the enum's values, because the property below casts to and from
// int. A new mode has to be added at the same place in both.
const TEnumType TMultiBarType{
    "TMultiBar", {"mbNone", "mbSide", "mbStacked", "mbStacked100", "mbSideAll", "mbSelfStack"}};
const TEnumType TBarStyleType{
    "TBarStyle",
    {"bsRectangle", "bsPyramid", "bsInvPyramid", "bsCilinder", "bsEllipse", "bsArrow", "bsRectGradient", "bsCone",
     "bsBevel", "bsSlantCube", "bsDiamond", "bsInvArrow", "bsInvCone", "bsCustom", "bsRoundRectangle"}};

int ToInt(TMultiBar M) { return int(M); }
const TEnumType TBarRoundType{"TBarRound", {"brNone", "brAtValue", "brBothEnds"}};
const TEnumType TMarksLocationType{"TMarksLocation", {"mlStart", "mlCenter", "mlEnd"}};
}  // namespace

void TCustomBarSeries::Publish(TPublisher& p)
{
    auto b = p.For<TCustomBarSeries>();
    b.Boolean("AutoBarSize", &TCustomBarSeries::AutoBarSize, &TCustomBarSeries::SetAutoBarSize).Default(0);
    b.Enum("BarStyle", TBarStyleType, &TCustomBarSeries::BarStyle, &TCustomBarSeries::SetBarStyle).Default(bsRectangle);
    b.Integer("BarWidthPercent", &TCustomBarSeries::BarWidthPercent, &TCustomBarSeries::SetBarWidthPercent).Default(70);
    b.Boolean("Dark3D", &TCustomBarSeries::Dark3D, &TCustomBarSeries::SetDark3D).Default(1);
    // TMultiBar is a scoped enum and doesn't turn into an int by itself, hence the two lambdas.
    // The default 1 is mbSide.
    b.Enum("MultiBar", TMultiBarType, [](const TCustomBarSeries& s) { return ToInt(s.MultiBar()); },
           [](TCustomBarSeries& s, int v) { s.SetMultiBar(TMultiBar(v)); })
        .Default(1);
    b.Integer("OffsetPercent", &TCustomBarSeries::OffsetPercent, &TCustomBarSeries::SetOffsetPercent).Default(0);
    b.Boolean("SideMargins", &TCustomBarSeries::SideMargins, &TCustomBarSeries::SetSideMargins).Default(1);
    b.Integer("StackGroup", &TCustomBarSeries::StackGroup, &TCustomBarSeries::SetStackGroup).Default(0);
    b.Boolean("UseYOrigin", &TCustomBarSeries::UseYOrigin, &TCustomBarSeries::SetUseYOrigin).Default(1);
    b.Float("YOrigin", &TCustomBarSeries::YOrigin, &TCustomBarSeries::SetYOrigin);
    b.Enum("BarRound", TBarRoundType, &TCustomBarSeries::BarRound, &TCustomBarSeries::SetBarRound).Default(brAtValue);
    b.Integer("BevelSize", &TCustomBarSeries::BevelSize, &TCustomBarSeries::SetBevelSize).Default(1);
    b.Integer("ConePercent", &TCustomBarSeries::ConePercent, &TCustomBarSeries::SetConePercent).Default(0);
    b.Integer("DarkPen", &TCustomBarSeries::DarkPen, &TCustomBarSeries::SetDarkPen).Default(0);
    b.Integer("DepthPercent", &TCustomBarSeries::DepthPercent, &TCustomBarSeries::SetDepthPercent).Default(100);
    b.Object<TDuzShadow>("Emboss", [](const TCustomBarSeries& s) -> TDuzShadow* { return s.Emboss(); },
                         &TCustomBarSeries::SetEmboss);
    b.Boolean("GradientRelative", &TCustomBarSeries::GradientRelative, &TCustomBarSeries::SetGradientRelative)
        .Default(0);
    b.Enum("MarksLocation", TMarksLocationType, &TCustomBarSeries::MarksLocation, &TCustomBarSeries::SetMarksLocation)
        .Default(mlEnd);
    b.Boolean("MarksOnBar", &TCustomBarSeries::MarksOnBar, &TCustomBarSeries::SetMarksOnBar).Default(0);
    b.Integer("RoundSize", &TCustomBarSeries::RoundSize, &TCustomBarSeries::SetRoundSize).Default(16);
    b.Object<TSelfStack>("SelfStack", &TCustomBarSeries::SelfStack, &TCustomBarSeries::SetSelfStack);
    b.Object<TDuzShadow>("Shadow", &TCustomBarSeries::Shadow, &TCustomBarSeries::SetShadow);
    b.Integer("Sides", &TCustomBarSeries::Sides, &TCustomBarSeries::SetSides).Default(32);
    b.Object<TDuzBrush>("BarBrush", [](const TCustomBarSeries& s) { return s.Brush(); },
                        [](TCustomBarSeries& s, TDuzBrush* v) { s.SetBrush(v); });
    b.Object<TDuzPen>("BarPen", [](const TCustomBarSeries& s) { return s.Pen(); },
                      [](TCustomBarSeries& s, TDuzPen* v) { s.SetPen(v); });
    // The series base's names stay readable for older files; they are written as above.
    b.Object<TDuzBrush>("Brush", [](const TCustomBarSeries& s) { return s.Brush(); },
                        [](TCustomBarSeries& s, TDuzBrush* v) { s.SetBrush(v); })
        .NeverStored();
    b.Object<TDuzPen>("Pen", [](const TCustomBarSeries& s) { return s.Pen(); },
                      [](TCustomBarSeries& s, TDuzPen* v) { s.SetPen(v); })
        .NeverStored();
    // The value lives in the marks, not in the series. Marks() can't be called on a const object,
    // so the getter casts the const away just to read.
    b.Boolean(
         "AutoMarkPosition",
         [](const TCustomBarSeries& s) { return const_cast<TCustomBarSeries&>(s).Marks()->AutoPosition(); },
         [](TCustomBarSeries& s, bool v) { s.Marks()->SetAutoPosition(v); })
        .NeverStored();
    b.Object<TDuzGradient>("Gradient", [](const TCustomBarSeries& s) { return s.Brush()->Gradient(); },
                           [](TCustomBarSeries& s, TDuzGradient* v) {
                               // A null gradient is ignored, and the brush keeps its own gradient
                               // object, since just the contents are copied.
                               if (v)
                                   s.Brush()->Gradient()->Assign(v);
                           });
    b.Object<TDuzPen>("TickLines", [](const TCustomBarSeries& s) { return const_cast<TCustomBarSeries&>(s).TickLines(); },
                      &TCustomBarSeries::SetTickLines);
    PublishParentChart(b);
    // The series base's properties stand among the bar's own, as bar files list them.
    p.Arrange({"Active", "BarBrush", "BarPen", "BevelSize", "ColorEachPoint", "ColorSource", "ConePercent",
               "Cursor", "DarkPen", "Depth", "HorizAxis", "Marks", "ParentChart", "DataSource", "PercentFormat",
               "RoundSize", "SeriesColor", "ShowInLegend", "Title", "Transparency", "ValueFormat", "VertAxis",
               "XLabelsSource", "AutoBarSize", "AutoMarkPosition", "BarRound", "BarStyle", "BarWidthPercent",
               "Dark3D", "DepthPercent", "Emboss", "Gradient", "GradientRelative", "MarksLocation", "MarksOnBar",
               "MultiBar", "OffsetPercent", "SelfStack", "Shadow", "SideMargins", "Sides", "StackGroup",
               "TickLines", "UseYOrigin", "YOrigin", "XValues", "YValues"});
}

void TBarSeries::Publish(TPublisher& p)
{
    auto b = p.For<TBarSeries>();
    // The same CustomBarSize is published here as a width and in THorizBarSeries as a height.
    b.Integer("CustomBarWidth", &TCustomBarSeries::CustomBarSize, &TCustomBarSeries::SetCustomBarSize).Default(0);
}

void THorizBarSeries::Publish(TPublisher& p)
{
    auto b = p.For<THorizBarSeries>();
    b.Integer("CustomBarHeight", &TCustomBarSeries::CustomBarSize, &TCustomBarSeries::SetCustomBarSize).Default(0);
}
DUZ_IMPLEMENT_CLASS_F(TCustomBarSeries, TChartSeries, nullptr)
DUZ_IMPLEMENT_CLASS(TBarSeries, TCustomBarSeries)
DUZ_IMPLEMENT_CLASS(THorizBarSeries, TCustomBarSeries)

TCustomBarSeries::TCustomBarSeries(TComponent* AOwner)
    : TChartSeries(AOwner),
      FEmboss(std::make_unique<TDuzEmboss>([this](TObject* Sender) { CanvasChanged(Sender); })),
      FShadow(std::make_unique<TDuzShadow>([this](TObject* Sender) { CanvasChanged(Sender); }))
{
    FEmboss->SetColor(0x808080);
    FShadow->SetColor(0x808080);
    // Values shown above the bars, on top of everything, 20 pixels away.
    TSeriesMarks* marks = Marks();
    // Each value is set along with its default, so the two agree for a new bar series.
    marks->SetVisible(true);
    marks->DefaultVisible = true;
    marks->SetOnTop(true);
    marks->Callout()->SetLength(20);
    marks->Callout()->DefaultLength = 20;
    if (Brush()->HasGradientObject())
        Brush()->Gradient()->SetVisible(false);
}

TCustomBarSeries::~TCustomBarSeries() = default;

// Copies the look alone; style, mode, origin and stacking belong to Assign. The fields are written
// directly, so the setters' repaints and their passing on to other series don't run here. A source
// of another class still goes to the base for what all series share.
void TCustomBarSeries::AssignFormatting(const TChartSeries* Source)
{
    if (!Source)
        return;
    if (auto* s = dynamic_cast<const TCustomBarSeries*>(Source)) {
        FBarWidthPercent = s->FBarWidthPercent;
        FBarRound = s->FBarRound;
        FBevelSize = s->FBevelSize;
        FConePercent = s->FConePercent;
        FCustomBarSize = s->FCustomBarSize;
        FDark3D = s->FDark3D;
        FDarkPen = s->FDarkPen;
        FDepthPercent = s->FDepthPercent;
        FEmboss->Assign(s->FEmboss.get());
        FGradientRelative = s->FGradientRelative;
        FMarksLocation = s->FMarksLocation;
        FMarksOnBar = s->FMarksOnBar;
        FOffsetPercent = s->FOffsetPercent;
        FRoundSize = s->FRoundSize;
        FShadow->Assign(s->FShadow.get());
        FSideMargins = s->FSideMargins;
        // Goes through the setter because the source may have no pen yet: null then drops this
        // series' own pen as well.
        SetTickLines(s->FTickLines.get());
    }
    TChartSeries::AssignFormatting(Source);
}

void TCustomBarSeries::SetBarRound(TBarRound Value)
{
    if (FBarRound != Value) {
        FBarRound = Value;
        Repaint();
    }
}

void TCustomBarSeries::SetMarksLocation(TMarksLocation Value)
{
    if (FMarksLocation != Value) {
        FMarksLocation = Value;
        Repaint();
    }
}

void TSelfStack::Publish(TPublisher& p)
{
    auto b = p.For<TSelfStack>();
    b.Float("Position", &TSelfStack::Position, &TSelfStack::SetPosition).Default(0);
    b.Boolean("UsePosition", &TSelfStack::UsePosition, &TSelfStack::SetUsePosition).Default(0);
}
DUZ_IMPLEMENT_CLASS(TSelfStack, TPersistent)

void TSelfStack::Assign(const TPersistent* Source)
{
    // Another kind of source is left to the base class. The fields are set directly, without the
    // repaint that the setters ask for.
    if (auto* s = dynamic_cast<const TSelfStack*>(Source)) {
        FPosition = s->FPosition;
        FUsePosition = s->FUsePosition;
    } else {
        TPersistent::Assign(Source);
    }
}

// Repaints when the value really changes. IParent may be null, and then the value is just stored.
void TSelfStack::SetPosition(double Value)
{
    if (FPosition != Value) {
        FPosition = Value;
        if (IParent)
            IParent->Repaint();
    }
}

void TSelfStack::SetUsePosition(bool Value)
{
    if (FUsePosition != Value) {
        FUsePosition = Value;
        if (IParent)
            IParent->Repaint();
    }
}

// Copies the contents and keeps the series' own object, so pointers to it stay valid; null is
// ignored. SetShadow and SetEmboss work the same way.
void TCustomBarSeries::SetSelfStack(const TSelfStack* Value)
{
    if (Value)
        FSelfStack->Assign(Value);
}

void TCustomBarSeries::SetShadow(const TDuzShadow* Value)
{
    if (Value)
        FShadow->Assign(Value);
}

void TCustomBarSeries::SetEmboss(const TDuzShadow* Value)
{
    if (Value)
        FEmboss->Assign(Value);
}

// The pen is made on first use, and its changes are reported through CanvasChanged. Callers always
// get a pen here, while the field itself may be null.
TDuzPen* TCustomBarSeries::TickLines()
{
    if (!FTickLines) {
        FTickLines = std::make_unique<TDuzHiddenPen>([this](TObject* Sender) { CanvasChanged(Sender); });
        FTickLines->SetEndStyle(esFlat);
    }
    return FTickLines.get();
}

// Null deletes the pen, so a pointer got earlier from TickLines() must not be used after that. The
// next call of TickLines() makes a fresh one with default settings.
void TCustomBarSeries::SetTickLines(const TDuzPen* Value)
{
    if (Value)
        TickLines()->Assign(Value);
    else
        FTickLines.reset();
}

// The event gets the series' style by reference and may replace it for this one point; FBarStyle
// itself isn't changed.
TBarStyle TCustomBarSeries::GetBarStyle(int ValueIndex)
{
    TBarStyle style = FBarStyle;
    if (OnGetBarStyle)
        OnGetBarStyle(this, ValueIndex, style);
    return style;
}

void TCustomBarSeries::CalcDepthPositions()
{
    // The base sets StartZ and EndZ first, and the code below narrows them.
    TChartSeries::CalcDepthPositions();
    if (FDepthPercent != 0 && FDepthPercent != 100) {
        // 0.005 is half a percent, since each side gives up half of the difference. At 50 percent
        // of a depth of 40, d is 50 * 40 * 0.005 = 10 and the bar keeps the middle 20. Above 100
        // percent d is negative and the bar grows; 0 leaves the full depth.
        const int d = DuzRound((100 - FDepthPercent) * (EndZ - StartZ) * 0.005);
        StartZ += d;
        EndZ -= d;
    }
}

// Copies what AssignFormatting leaves out: style, mode, origin and stacking. FMultiBar is written
// directly, so the chart's other series aren't told of the new mode.
void TCustomBarSeries::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TCustomBarSeries*>(Source)) {
        FBarStyle = s->FBarStyle;
        FMultiBar = s->FMultiBar;
        FOrigin = s->FOrigin;
        FSelfStack->Assign(s->FSelfStack.get());
        FStackGroup = s->FStackGroup;
        FUseOrigin = s->FUseOrigin;
    }
    TChartSeries::Assign(Source);
}

void TCustomBarSeries::SetBarStyle(TBarStyle Value)
{
    if (FBarStyle != Value) {
        FBarStyle = Value;
        // A plain rectangle is drawn without a gradient, so one left over from an earlier style is
        // hidden. The other styles leave the gradient as it is.
        if (Value == bsRectangle && Brush()->HasGradientObject())
            Brush()->Gradient()->SetVisible(false);
        Repaint();
    }
}

// There is no test for an equal value, so setting the mode again also brings the other series back
// in line.
void TCustomBarSeries::SetMultiBar(TMultiBar Value)
{
    FMultiBar = Value;
    SetOtherBars(true);
    Repaint();
}

void TCustomBarSeries::SetSideMargins(bool Value)
{
    SetBooleanProperty(FSideMargins, Value);
    SetOtherBars(true);
}

// The base call comes first so that ParentChart() already gives the new chart. A series joining
// others then takes over their mode and margins rather than forcing its own on them.
void TCustomBarSeries::SetParentChart(TCustomDuzPanel* Value)
{
    TChartSeries::SetParentChart(Value);
    SetOtherBars(false);
}

// All bar series of one class in a chart share the multi-bar mode and side margins. The
// series of this class and of its descendants follow it; an ancestor's series do not.
void TCustomBarSeries::SetOtherBars(bool SetOthers)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return;
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        auto* s = dynamic_cast<TCustomBarSeries*>(chart->Series(i));
        // The test asks whether s descends from the class of this series, which is why a change
        // passes down to descendants but not up.
        if (!s || !s->InheritsFrom(ClassInfo()))
            continue;
        // When joining, the first match decides and ends the loop. If that is this series itself,
        // it keeps its own settings.
        if (!SetOthers) {
            if (s != this) {
                FMultiBar = s->FMultiBar;
                FSideMargins = s->FSideMargins;
            }
            return;
        }
        s->FMultiBar = FMultiBar;
        s->FSideMargins = FSideMargins;
        // In a self-stack all the points share one slot, so picking visible points by their slot
        // value would make no sense. The loop reaches this series too, so its own flag is set
        // here.
        s->CalcVisiblePoints = FMultiBar != TMultiBar::mbSelfStack;
    }
}

// Bars on the chart's own value axes share the slots, whichever side their axis stands
// on; only a custom value axis keeps a series' bars apart from the others.
bool TCustomBarSeries::SameKind(const TChartSeries* S) const
{
    if (!S->SameClass(this))
        return false;
    auto customAxis = [this](const TChartSeries* Series) -> const TChartAxis* {
        if (YMandatory())
            return Series->VertAxis() == aCustomVertAxis ? Series->CustomVertAxis() : nullptr;
        return Series->HorizAxis() == aCustomHorizAxis ? Series->CustomHorizAxis() : nullptr;
    };
    // Both sides are null for the chart's own axes, so left and right axes compare equal. Custom
    // axes match when they are the same object.
    return customAxis(S) == customAxis(this);
}

void TCustomBarSeries::DoBeforeDrawChart()
{
    TChartSeries::DoBeforeDrawChart();
    // Zero marks the width as not yet worked out; DoBeforeDrawValues tests for it. This makes a
    // change of axis or series count take effect in the next pass.
    IBarSize = 0;
    TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return;
    std::vector<TBarLayoutSeries> list;
    int self = -1;
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        TChartSeries* s = chart->Series(i);
        auto* bar = dynamic_cast<TCustomBarSeries*>(s);
        if (s == this)
            self = i;
        // Inactive and foreign series go into the list as well and are skipped by their flags, so
        // that a list index stays equal to the chart index stored in self.
        list.push_back({s->Active(), bar && SameKind(s), s->Count(), bar ? bar->FStackGroup : 0});
    }
    FLayout = CalcBarLayout(list, self, FMultiBar, FSideMargins, chart->Pages().MaxPointsPerPage());
}

void TCustomBarSeries::DoBeforeDrawValues()
{
    TChartSeries::DoBeforeDrawValues();
    // Margins may have worked the width out already in this pass; this covers the case where
    // nobody asked for them.
    if (IBarSize == 0)
        CalcBarWidth();
}

// Measures along the slot axis, which is horizontal for vertical bars. Without an axis the length
// is 0 and so is the width, unless a custom size is set. FLayout must be up to date, since the
// width is divided by its counts.
void TCustomBarSeries::CalcBarWidth()
{
    const TChartAxis* axis = YMandatory() ? GetHorizAxis() : GetVertAxis();
    TBarSizeInput in;
    in.CustomBarSize = FCustomBarSize;
    in.AutoBarSize = FAutoBarSize;
    in.AxisSize = axis ? axis->IAxisSize : 0;
    in.AxisMinimum = axis ? axis->Minimum() : 0;
    in.AxisMaximum = axis ? axis->Maximum() : 0;
    in.BarWidthPercent = FBarWidthPercent;
    in.Mode = FMultiBar;
    IBarSize = CalcBarSize(FLayout, in);
}

// Uses the current IBarSize, so CalcBarWidth has to run before it.
int TCustomBarSeries::BarMargin() const
{
    return CalcBarMargin(IBarSize, FLayout.NumBars, FMultiBar, FSideMargins);
}

// Gives the value at which this series' bar starts. Stacked modes sum the earlier series at the
// same point, a self-stack sums the earlier points of this series, and the other modes start at
// FOrigin. With SumAll a stacked mode gives the absolute total of the whole stack instead, which
// the percentages are based on.
double TCustomBarSeries::PointOrigin(int ValueIndex, bool SumAll) const
{
    switch (FMultiBar) {
    case TMultiBar::mbStacked:
    case TMultiBar::mbStacked100: {
        const TCustomAxisPanel* chart = ParentChart();
        if (!chart)
            return 0;
        // Asked twice for every bar and mark: a chart's few series are stacked in place.
        const int n = std::max(chart->SeriesCount(), 0);
        std::array<TStackValue, 16> few;
        std::vector<TStackValue> many;
        if (n > int(few.size()))
            many.resize(std::size_t(n));
        // The span points into whichever of the two buffers is in use; both are local and outlive
        // the call that reads it.
        const std::span<TStackValue> stack =
            many.empty() ? std::span<TStackValue>(few).first(std::size_t(n)) : std::span<TStackValue>(many);
        int upto = 0;
        for (int i = 0; i < n; ++i) {
            TChartSeries* s = chart->Series(i);
            auto* bar = dynamic_cast<TCustomBarSeries*>(s);
            if (s == this)
                upto = i;
            // A series too short to have this point doesn't count, and the value is fetched after
            // that test, so its list isn't read past the end.
            const bool counts = s->Active() && s->SameClass(this) && s->Count() > ValueIndex && bar &&
                                bar->FStackGroup == FStackGroup;
            stack[std::size_t(i)] = {counts, counts ? s->GetOriginValue(ValueIndex) : 0};
        }
        // The own value goes in for its sign alone: it decides which side of the stack this bar
        // joins.
        return StackedOrigin(stack, upto, MandatoryValueList()->GetValue(ValueIndex), SumAll);
    }
    case TMultiBar::mbSelfStack: {
        // The values up to and including this point are enough, since later points don't move its
        // start.
        std::vector<double> values(std::size_t(ValueIndex + 1));
        for (int i = 0; i <= ValueIndex; ++i)
            values[std::size_t(i)] = MandatoryValueList()->GetValue(i);
        return SelfStackOrigin(values, ValueIndex, FOrigin);
    }
    default:
        return FOrigin;
    }
}

double TCustomBarSeries::MaxMandatoryValue(double M) const
{
    double r = M;
    // The scale of a 100 percent stack is fixed: it ends at 100, or at 0 when this series' total
    // is negative.
    if (FMultiBar == TMultiBar::mbStacked100)
        return MandatoryValueList()->Total() < 0 ? 0 : 100;
    // A stacked bar ends at its start plus its value, so a 3 on top of a 5 needs a range up to 8
    // although no single value is that large.
    if (FMultiBar == TMultiBar::mbStacked || FMultiBar == TMultiBar::mbSelfStack)
        for (int i = 0; i < Count(); ++i)
            r = std::max(r, PointOrigin(i, false) + MandatoryValueList()->GetValue(i));
    // Bars drawn from the origin must show it, so the range is stretched to reach it.
    if (FUseOrigin && r < FOrigin)
        r = FOrigin;
    return r;
}

double TCustomBarSeries::MinMandatoryValue(double M) const
{
    if (FMultiBar == TMultiBar::mbStacked100) {
        double r = 0;
        for (int i = 0; i < Count(); ++i) {
            // The total is taken from absolute values. With 6 and -2 it is 8, and the negative bar
            // reaches -2 * 100 / 8 = -25 percent. A stack with a total of 0 is left out, as it
            // can't be divided by.
            const double t = PointOrigin(i, true);
            if (t != 0)
                r = std::min(r, (PointOrigin(i, false) + MandatoryValueList()->GetValue(i)) * 100 / t);
        }
        return r;
    }
    double r = M;
    if (FMultiBar == TMultiBar::mbStacked || FMultiBar == TMultiBar::mbSelfStack)
        for (int i = 0; i < Count(); ++i)
            r = std::min(r, PointOrigin(i, false) + MandatoryValueList()->GetValue(i));
    if (FUseOrigin && r > FOrigin)
        r = FOrigin;
    return r;
}

// In two modes the point's own slot value isn't used. Side-all lines the series up one after
// another, so with 5 earlier points, point 2 goes to slot 7. A self-stack puts every point at one
// slot value, by default the index of the series. The offset and the centring come last, in
// BarPositionAcross.
int TCustomBarSeries::AcrossPosition(int ValueIndex, int OwnPixel) const
{
    const TChartAxis* axis = YMandatory() ? GetHorizAxis() : GetVertAxis();
    int p = OwnPixel;
    if (axis && FMultiBar == TMultiBar::mbSideAll)
        p = axis->CalcPosValue(ValueIndex + FLayout.PreviousCount);
    else if (axis && FMultiBar == TMultiBar::mbSelfStack)
        p = axis->CalcPosValue(FSelfStack->UsePosition() ? FSelfStack->Position() : SeriesIndex());
    return BarPositionAcross(FMultiBar, p, FLayout, IBarSize, FOffsetPercent);
}

// Gives the lowest index whose bar contains the pixel, or -1. The end is cut to the present count,
// because the visible range dates from the last pass and points may have gone since.
int TCustomBarSeries::Clicked(int X, int Y)
{
    if (FirstVisibleIndex < 0 || LastVisibleIndex < 0)
        return -1;
    for (int i = FirstVisibleIndex; i <= std::min(LastVisibleIndex, Count() - 1); ++i)
        if (InternalClicked(i, {X, Y}))
            return i;
    return -1;
}

// Orders the series of a stack at one point: those under the origin come first in reverse, then
// the others in chart order. Values 5, -2, 3, -4 for series 0 to 3 with origin 0 give 3, 1, 0, 2.
// Other modes return an empty list.
std::vector<int> TCustomBarSeries::SortDrawSeries(int SeriesIndex, int SeriesCount, int ValueIndex)
{
    if (FMultiBar != TMultiBar::mbStacked && FMultiBar != TMultiBar::mbStacked100)
        return {};
    const TCustomAxisPanel* chart = ParentChart();
    std::vector<int> pos, neg;
    for (int i = SeriesIndex; chart && i < SeriesCount && i < chart->SeriesCount(); ++i) {
        const TChartSeries* s = chart->Series(i);
        // Series that are hidden or lack this point are left out of the list altogether.
        if (!s->Active() || s->Count() <= ValueIndex)
            continue;
        (s->MandatoryValueList()->GetValue(ValueIndex) >= FOrigin ? pos : neg).push_back(i);
    }
    std::reverse(neg.begin(), neg.end());
    neg.insert(neg.end(), pos.begin(), pos.end());
    return neg;
}

// The same idea for the points of a self-stack; other modes return an empty list. Points are split
// by the side of the origin they lie on, and the order of the two parts depends on the direction
// of the slot axis.
std::vector<int> TCustomBarSeries::SortDrawPoints(int First, int Last, bool SingleSeries)
{
    if (FMultiBar != TMultiBar::mbSelfStack)
        return {};
    std::vector<int> pos, neg;
    std::vector<char> seen(std::size_t(std::max(0, Last - First + 1)), 0);
    // Several series may offer the same index. The first one decides its side, and the flag keeps
    // it from going into the list twice.
    auto offer = [&](int i, double v) {
        char& done = seen[std::size_t(i - First)];
        if (done)
            return;
        done = 1;
        (v >= FOrigin ? pos : neg).push_back(i);
    };
    const TCustomAxisPanel* chart = ParentChart();
    for (int i = First; i <= Last; ++i) {
        if (SingleSeries || !chart) {
            if (i < Count())
                offer(i, MandatoryValueList()->GetValue(i));
            continue;
        }
        // Drawn together, the series of one z-order share the list, so a point that any of them
        // has must be in it.
        for (const TChartSeries* s : chart->SeriesList().Items())
            if (s->Active() && s->GetZOrder() == GetZOrder() && i < s->Count())
                offer(i, s->MandatoryValueList()->GetValue(i));
    }
    const TChartAxis* slot = YMandatory() ? GetHorizAxis() : GetVertAxis();
    std::vector<int> out;
    // Values 4, -1, 2, -3 give 3, 1, 0, 2 on a normal slot axis and 2, 0, 1, 3 on an inverted one.
    if (slot && slot->Inverted()) {
        out.assign(pos.rbegin(), pos.rend());
        out.insert(out.end(), neg.begin(), neg.end());
    } else {
        out.assign(neg.rbegin(), neg.rend());
        out.insert(out.end(), pos.begin(), pos.end());
    }
    return out;
}

// Puts the series at the depth of the first active one of its class before it, so that their bars
// stand next to or on top of each other instead of behind. mbNone, a z-order set by hand and the
// first series of the class go the base's way.
void TCustomBarSeries::CalcZOrder()
{
    TCustomAxisPanel* chart = ParentChart();
    if (FMultiBar != TMultiBar::mbNone && chart && ZOrder() == -1)
        for (const TChartSeries* s : chart->SeriesList().Items()) {
            // The search ends at this series, so it can't take its depth from one that comes later
            // in the chart.
            if (s == this)
                break;
            if (s->Active() && s->SameClass(this)) {
                IZOrder = s->GetZOrder();
                return;
            }
        }
    TChartSeries::CalcZOrder();
}

bool TCustomBarSeries::MoreSameZOrder() const
{
    // In these modes each series has slots of its own, so even series at the same depth count as
    // not sharing.
    if (FMultiBar == TMultiBar::mbSideAll || FMultiBar == TMultiBar::mbSelfStack)
        return false;
    return TChartSeries::MoreSameZOrder();
}

// --- vertical bars

TBarSeries::TBarSeries(TComponent* AOwner) : TCustomBarSeries(AOwner)
{
    Brush()->Gradient()->SetDirection(gdTopBottom);
    MandatoryValueList()->SetName(QStringLiteral("Bar"));
}

// The slot side: the base's pixel is just a starting point, and the layout moves it to the leading
// edge of this bar.
int TBarSeries::CalcXPos(int ValueIndex)
{
    return AcrossPosition(ValueIndex, SeriesCalcXPos(this, ValueIndex));
}

// The value end of the bar. Unstacked modes show the value itself; the others add it to the start
// of the bar. The start isn't needed here because GetOriginPos finds that end.
int TBarSeries::CalcYPos(int ValueIndex)
{
    const TChartAxis* v = GetVertAxis();
    if (!v)
        return 0;
    const TMultiBar mode = MultiBar();
    if (mode == TMultiBar::mbNone || mode == TMultiBar::mbSide || mode == TMultiBar::mbSideAll)
        return SeriesCalcYPos(this, ValueIndex);
    const double o = PointOrigin(ValueIndex, false);
    const double value = YValues()->GetValue(ValueIndex);
    double start, end;
    // The total takes another pass over the chart's series, so it's asked for in the 100 percent
    // mode alone. A total of 0 sends this end to pixel 0, and GetOriginPos does the same, so the
    // bar has no length.
    if (!StackedBarEnds(mode, o, value, mode == TMultiBar::mbStacked100 ? PointOrigin(ValueIndex, true) : 0, start,
                        end))
        return 0;
    return v->CalcYPosValue(end);
}

// Must scale the way CalcYPos does, or a bar would no longer begin where the one under it ends.
int TBarSeries::GetOriginPos(int ValueIndex) const
{
    const TChartAxis* v = GetVertAxis();
    if (!v)
        return 0;
    const TMultiBar mode = MultiBar();
    const double o = PointOrigin(ValueIndex, false);
    if (mode == TMultiBar::mbStacked100) {
        const double t = PointOrigin(ValueIndex, true);
        return t != 0 ? v->CalcYPosValue(o * 100 / t) : 0;
    }
    if (mode == TMultiBar::mbStacked || mode == TMultiBar::mbSelfStack || UseYOrigin())
        return v->CalcYPosValue(o);
    // Without an origin the bars grow from the end of the axis, whatever its lowest value is.
    return v->IEndPos;
}

// Top is the value end and Bottom the origin, so Top may be the larger of the two for a bar
// hanging down. Callers that need an ordered rectangle must orient it themselves.
TRect TBarSeries::CalcBarBounds(int ValueIndex)
{
    TRect R;
    R.Left = CalcXPos(ValueIndex);
    const TMultiBar mode = MultiBar();
    // With gaps between the bars, or with neighbours in the same slot, the right edge follows from
    // the bar's own size.
    if (BarWidthPercent() != 100 || CustomBarSize() != 0 || mode == TMultiBar::mbSelfStack ||
        mode == TMultiBar::mbSide)
        R.Right = R.Left + IBarSize + 1;
    else {
        // At full width the bars should touch, so the right edge comes from the next bar's left
        // edge, and rounding leaves no gaps. The pen's width decides how far they overlap.
        const int P = Pen()->Visible() ? std::max(1, Pen()->Width()) : 0;
        const TChartAxis* h = GetHorizAxis();
        // On an inverted axis the bar to the right is the previous point. The outermost bar has no
        // neighbour there and falls back on its own size.
        if (h && h->Inverted())
            R.Right = ValueIndex > 0 ? CalcXPos(ValueIndex - 1) : R.Left + IBarSize + P;
        else
            R.Right = ValueIndex < Count() - 1 ? CalcXPos(ValueIndex + 1) + 1 - P / 2 : R.Left + IBarSize + 1 - P / 2;
    }
    R.Top = CalcYPos(ValueIndex);
    R.Bottom = GetOriginPos(ValueIndex);
    // With no outline to cover the last row and column, the rectangle is changed by a pixel.
    if (!Pen()->Visible()) {
        if (R.Bottom > R.Top)
            ++R.Bottom;
        else
            ++R.Top;
        ++R.Right;
    }
    // The handler has the last word, and what it changes also counts for marks on bars and for the
    // test of visible points, since they take their bounds from here.
    if (OnBarBounds)
        OnBarBounds(this, ValueIndex, R);
    return R;
}

void TBarSeries::DrawBar(int BarIndex, int StartPos, int EndPos)
{
    DrawStyledBar(BarIndex, StartPos, EndPos, true);
}

void TBarSeries::CalcHorizMargins(int& LeftMargin, int& RightMargin)
{
    LeftMargin = RightMargin = 0;
    // The width has to come first, because BarMargin reads it. It isn't reset to 0 here, so
    // DoBeforeDrawValues can keep it.
    CalcBarWidth();
    LeftMargin += BarMargin();
    RightMargin += BarMargin();
}

// --- horizontal bars

THorizBarSeries::THorizBarSeries(TComponent* AOwner) : TCustomBarSeries(AOwner)
{
    // From here on X holds the values and Y the slots. The orders are swapped to match: Y is kept
    // ascending, and X stays in the order the points were added.
    SetHorizontal();
    XValues()->SetOrder(loNone);
    YValues()->SetOrder(loAscending);
    Brush()->Gradient()->SetDirection(gdLeftRight);
    MandatoryValueList()->SetName(QStringLiteral("Bar"));
}

int THorizBarSeries::CalcYPos(int ValueIndex)
{
    return AcrossPosition(ValueIndex, SeriesCalcYPos(this, ValueIndex));
}

// The counterpart of TBarSeries::CalcYPos on the horizontal axis; a change in one belongs in the
// other too.
int THorizBarSeries::CalcXPos(int ValueIndex)
{
    const TChartAxis* h = GetHorizAxis();
    if (!h)
        return 0;
    const TMultiBar mode = MultiBar();
    if (mode == TMultiBar::mbNone || mode == TMultiBar::mbSide || mode == TMultiBar::mbSideAll)
        return SeriesCalcXPos(this, ValueIndex);
    const double o = PointOrigin(ValueIndex, false);
    const double value = XValues()->GetValue(ValueIndex);
    double start, end;
    if (!StackedBarEnds(mode, o, value, mode == TMultiBar::mbStacked100 ? PointOrigin(ValueIndex, true) : 0, start,
                        end))
        return 0;
    return h->CalcXPosValue(end);
}

int THorizBarSeries::GetOriginPos(int ValueIndex) const
{
    const TChartAxis* h = GetHorizAxis();
    if (!h)
        return 0;
    const TMultiBar mode = MultiBar();
    const double o = PointOrigin(ValueIndex, false);
    if (mode == TMultiBar::mbStacked100) {
        const double t = PointOrigin(ValueIndex, true);
        return t != 0 ? h->CalcXPosValue(o * 100 / t) : 0;
    }
    if (mode == TMultiBar::mbStacked || mode == TMultiBar::mbSelfStack || UseYOrigin())
        return h->CalcXPosValue(o);
    // Without an origin these bars grow from the start of the axis, where the vertical ones use
    // its end.
    return h->IStartPos;
}

// Right is the value end and Left the origin, so a bar growing left has Right smaller than Left.
TRect THorizBarSeries::CalcBarBounds(int ValueIndex)
{
    TRect R;
    R.Top = CalcYPos(ValueIndex);
    const TMultiBar mode = MultiBar();
    if (BarWidthPercent() != 100 || CustomBarSize() != 0 || mode == TMultiBar::mbSelfStack ||
        mode == TMultiBar::mbSide)
        R.Bottom = R.Top + IBarSize - 1;
    else {
        const int P = Pen()->Visible() ? Pen()->Width() : 0;
        const TChartAxis* v = GetVertAxis();
        // A vertical axis counts upward, so the bar just below is normally the previous point, and
        // the next one when the axis is inverted.
        if (v && v->Inverted())
            R.Bottom = ValueIndex < Count() - 1 ? CalcYPos(ValueIndex + 1) : R.Top + IBarSize - P;
        else
            R.Bottom = ValueIndex > 0 ? CalcYPos(ValueIndex - 1) : R.Top + IBarSize - P;
    }
    R.Right = CalcXPos(ValueIndex);
    R.Left = GetOriginPos(ValueIndex);
    // As in the vertical case the missing outline is made up for, but here both ends of a bar that
    // grows left are moved.
    if (!Pen()->Visible()) {
        if (R.Right > R.Left)
            ++R.Right;
        else {
            ++R.Left;
            --R.Right;
        }
        ++R.Bottom;
    }
    if (OnBarBounds)
        OnBarBounds(this, ValueIndex, R);
    return R;
}

void THorizBarSeries::DrawBar(int BarIndex, int StartPos, int EndPos)
{
    DrawStyledBar(BarIndex, StartPos, EndPos, false);
}

void THorizBarSeries::CalcVerticalMargins(int& TopMargin, int& BottomMargin)
{
    TopMargin = BottomMargin = 0;
    // Sets IBarSize before BarMargin reads it, as in the vertical class.
    CalcBarWidth();
    TopMargin += BarMargin();
    BottomMargin += BarMargin();
}

} // namespace duz

namespace duz {

// --- ranges, margins, visibility, order shared by both classes

double TCustomBarSeries::SelfStackPosition() const
{
    return FSelfStack->UsePosition() ? FSelfStack->Position() : double(SeriesIndex());
}

double TCustomBarSeries::MaxSlotValue(double M) const
{
    // The last slot of a side-all series comes after all the earlier points: 5 earlier ones and 3
    // of its own end at slot 7.
    if (FMultiBar == TMultiBar::mbSideAll)
        return FLayout.PreviousCount + Count() - 1;
    if (FMultiBar == TMultiBar::mbSelfStack)
        return SelfStackPosition();
    return M;
}

// A self-stack has a single slot, so the smallest and the largest value are the same. The side-all
// mode leaves M as it is.
double TCustomBarSeries::MinSlotValue(double M) const
{
    if (FMultiBar == TMultiBar::mbSelfStack)
        return SelfStackPosition();
    return M;
}

int TCustomBarSeries::CalcMarkLength(int ValueIndex)
{
    if (Count() == 0 || !HasMarks() || !Marks()->Visible())
        return 0;
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return 0;
    TSeriesMarks* marks = Marks();
    // The canvas must hold the marks' font before any text is measured, or the size of some other
    // font would be used.
    chart->TryAssignFont(marks->Font());
    // A text of 14 pixels, a callout of 20 and a visible frame of 1 give 14 + 20 + 2 = 36, as the
    // frame takes room on both sides.
    int result = InternalCalcMarkLength(ValueIndex) + marks->Callout()->Length();
    if (marks->Pen()->Visible())
        result += 2 * marks->Pen()->Width();
    return result;
}

int TCustomBarSeries::ValueMargin(int MarkIndex)
{
    // Marks lying on the bar need no room beyond its end. A visible outline still does, because
    // half of the pen's width sticks out.
    int m = FMarksOnBar ? 0 : CalcMarkLength(MarkIndex);
    if (Pen()->Visible())
        m = std::max(m, DuzRound(Pen()->Width() * 0.5) + 2);
    return m;
}

bool TCustomBarSeries::IsPointInChartRect(int ValueIndex) const
{
    const TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return false;
    // The bounds may run backwards, so they are oriented before the test. The cast is needed
    // because CalcBarBounds isn't const; it may also call the OnBarBounds handler.
    const TRect r = OrientRectangle(const_cast<TCustomBarSeries*>(this)->CalcBarBounds(ValueIndex));
    return DuzRectIntersects(r, chart->ChartRect);
}

void TCustomBarSeries::CalcFirstLastVisibleIndex()
{
    TCustomAxisPanel* chart = ParentChart();
    const int perPage = chart ? chart->Pages().MaxPointsPerPage() : 0;
    // All points of a self-stack stand in one bar, and each is needed for it. An empty series
    // gives -1 for both ends.
    if (FMultiBar == TMultiBar::mbSelfStack) {
        FirstVisibleIndex = Count() > 0 ? 0 : -1;
        LastVisibleIndex = Count() - 1;
        return;
    }
    if (perPage == 1) {
        // Pages count from 1 and points from 0, so page 3 shows point 2. A page past the last
        // point shows nothing, marked by -1.
        const int i = chart->Pages().Current() - 1;
        FirstVisibleIndex = LastVisibleIndex = i < Count() && i >= 0 ? i : -1;
        return;
    }
    SeriesCalcFirstLastVisibleIndex(this);
    // With pages the base's range is final. Widening it would let bars of the neighbouring pages
    // in.
    if (perPage != 0 || FirstVisibleIndex < 0 || LastVisibleIndex < 0)
        return;
    const TChartValueList* slot = NotMandatoryValueList();
    const int last = Count() - 1;
    // The base goes by the points' slot values, but a bar has width and may still reach into the
    // chart when its point lies outside. The range grows as long as the next bar touches the
    // chart.
    while (LastVisibleIndex < last && IsPointInChartRect(LastVisibleIndex + 1))
        ++LastVisibleIndex;
    // Points with an equal slot value stand at the same place, so they must be drawn together and
    // not be split by the end of the range.
    while (LastVisibleIndex < last && slot->GetValue(LastVisibleIndex + 1) == slot->GetValue(LastVisibleIndex))
        ++LastVisibleIndex;
    while (FirstVisibleIndex > 0 && IsPointInChartRect(FirstVisibleIndex - 1))
        --FirstVisibleIndex;
    while (FirstVisibleIndex > 0 && slot->GetValue(FirstVisibleIndex - 1) == slot->GetValue(FirstVisibleIndex))
        --FirstVisibleIndex;
}

void TCustomBarSeries::PrepareLegendCanvas(int ValueIndex, TColor& BackColor, int& BrushStyle)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    // An index of -1 stands for the series as a whole and takes its colour; otherwise the item's
    // own colour is used.
    PrepareBarPen(ValueIndex, ValueIndex != -1 ? LegendItemColor(ValueIndex) : SeriesColor());
    BrushStyle = Brush()->Style();
    // clDuzColor isn't a colour to paint with: it stands for the chart's background here.
    BackColor = Brush()->Color() == clDuzColor ? chart->Color() : Brush()->Color();
}

void TCustomBarSeries::CalcSelectionPos(int ValueIndex, int& X, int& Y)
{
    TChartSeries::CalcSelectionPos(ValueIndex, X, Y);
    // The position is the leading edge of the bar, so half its size moves the handle to the
    // middle.
    if (YMandatory())
        X += IBarSize / 2;
    else
        Y += IBarSize / 2;
}

void TCustomBarSeries::AddSampleValues(int NumValues, bool OnlyMandatory)
{
    bool neighbourHasX = false;
    if (const TCustomAxisPanel* chart = ParentChart())
        for (const TChartSeries* s : chart->SeriesList().Items())
            if (s != this && s->SameClass(this) && HasNoMandatoryValues(const_cast<TChartSeries*>(s))) {
                neighbourHasX = true;
                break;
            }
    // OnlyMandatory, as the caller gave it, counts when some sibling of the same class passes
    // HasNoMandatoryValues. Otherwise it is forced to true.
    TChartSeries::AddSampleValues(NumValues, neighbourHasX ? OnlyMandatory : true);
}

bool TCustomBarSeries::SlotAxisForward() const
{
    const TChartAxis* slot = YMandatory() ? GetHorizAxis() : GetVertAxis();
    return !(slot && slot->Inverted());
}

bool TCustomBarSeries::DrawValuesForward() const
{
    if (FMultiBar == TMultiBar::mbSelfStack) {
        // Here points follow each other along the value axis and not from slot to slot, so the
        // direction of the value axis decides.
        const TChartAxis* value = YMandatory() ? GetVertAxis() : GetHorizAxis();
        return !(value && value->Inverted());
    }
    // Along the slot axis, turned when the 3D view is rotated past the front.
    return TChartSeries::DrawValuesForward();
}

// In the modes with separate slots, the series stand along the slot axis, so its direction matters
// too. Each condition below turns the order once, and two of them cancel out: an inverted slot
// axis at a rotation of 45 leaves the base's order.
bool TCustomBarSeries::DrawSeriesAscending() const
{
    bool result = TChartSeries::DrawSeriesAscending();
    if (FMultiBar != TMultiBar::mbSideAll && FMultiBar != TMultiBar::mbSelfStack)
        return result;
    const TCustomAxisPanel* chart = ParentChart();
    if (!SlotAxisForward())
        result = !result;
    if (chart && chart->DepthAxis() && chart->DepthAxis()->Inverted())
        result = !result;
    if (chart) {
        const double r = chart->View3DOptions()->Rotation();
        // The limits themselves don't count, so a view turned by exactly 0, 90, 180 or 270 doesn't
        // flip the order.
        if ((r > 0 && r < 90) || (r > 180 && r < 270))
            result = !result;
    }
    return result;
}

// --- vertical bars

void TBarSeries::CalcVerticalMargins(int& TopMargin, int& BottomMargin)
{
    TopMargin = BottomMargin = 0;
    // Any index will do, because the text height is the same for all points.
    const int m = ValueMargin(0);
    if (m <= 0)
        return;
    const bool inverted = GetVertAxis() && GetVertAxis()->Inverted();
    // Room below is needed when some bar hangs under the origin. With m = 36, values from -3 to 7
    // and origin 0, both margins become 37. The qualified calls run the base class versions, even
    // where an override exists.
    if (UseYOrigin() && TChartSeries::MinYValue() < YOrigin())
        (inverted ? TopMargin : BottomMargin) += m + 1;
    // Room above is left out when no value passes the origin, since no bar ends on that side then.
    if (!(UseYOrigin() && TChartSeries::MaxYValue() <= YOrigin()))
        (inverted ? BottomMargin : TopMargin) += m + 1;
}

// One line of text is assumed, measured on a capital letter, so the point's index isn't needed.
int TBarSeries::InternalCalcMarkLength(int)
{
    TCustomAxisPanel* chart = ParentChart();
    return chart && chart->Canvas() ? chart->Canvas()->TextHeight(QStringLiteral("W")) : 0;
}

bool TBarSeries::DrawSeriesForward(int ValueIndex) const
{
    const TChartAxis* v = GetVertAxis();
    const bool inverted = v && v->Inverted();
    switch (MultiBar()) {
    case TMultiBar::mbSelfStack: {
        // Segments above the origin pile up away from it and those below go the other way, so the
        // order depends on each value's side. An inverted axis turns both round.
        const bool up = MandatoryValueList()->GetValue(ValueIndex) >= YOrigin();
        return inverted ? !up : up;
    }
    case TMultiBar::mbStacked:
    case TMultiBar::mbStacked100: return !inverted;
    default: return TCustomBarSeries::DrawSeriesForward(ValueIndex);
    }
}

// --- horizontal bars

void THorizBarSeries::CalcHorizMargins(int& LeftMargin, int& RightMargin)
{
    LeftMargin = RightMargin = 0;
    // The index -1 asks for the widest mark of the series: text widths differ from point to point,
    // unlike the height used for vertical bars.
    int m = ValueMargin(-1);
    if (m <= 0)
        return;
    ++m;
    const bool inverted = GetHorizAxis() && GetHorizAxis()->Inverted();
    if (UseYOrigin() && TChartSeries::MinXValue() < YOrigin())
        LeftMargin += m;
    if (!(UseYOrigin() && TChartSeries::MaxXValue() <= YOrigin()))
        (inverted ? LeftMargin : RightMargin) += m;
}

int THorizBarSeries::InternalCalcMarkLength(int ValueIndex)
{
    if (ValueIndex == -1) {
        // The widest mark of the series; a point whose own mark is hidden takes no room.
        int widest = 0;
        for (int i = 0; i < Count(); ++i) {
            if (const TMarksItem* item = Marks()->Items().InternalGet(i); item && !item->Visible())
                continue;
            widest = std::max(widest, Marks()->TextWidth(i));
        }
        return widest;
    }
    return Marks()->TextWidth(ValueIndex);
}

bool THorizBarSeries::DrawSeriesForward(int ValueIndex) const
{
    const TMultiBar mode = MultiBar();
    if (mode == TMultiBar::mbNone)
        return TCustomBarSeries::DrawSeriesForward(ValueIndex);
    if (mode == TMultiBar::mbSide || mode == TMultiBar::mbSideAll)
        return false;
    const TChartAxis* h = GetHorizAxis();
    bool f = !(h && h->Inverted());
    // Comparing two bools with != works as a switch: a negative value turns the order round,
    // another leaves it.
    if (mode == TMultiBar::mbSelfStack)
        f = f != (MandatoryValueList()->GetValue(ValueIndex) < 0);
    // When the base draws backward, the result is turned once more, so the two directions combine
    // instead of one replacing the other.
    return TCustomBarSeries::DrawSeriesForward(ValueIndex) ? f : !f;
}

namespace {
bool TurnedBetweenZeroAndHalf(const TChartSeries* S)
{
    const TCustomAxisPanel* chart = S->ParentChart();
    if (!chart)
        return false;
    const double r = chart->View3DOptions()->Rotation();
    // Both limits are left out, so an unturned view and one turned by exactly 180 give false.
    return r > 0 && r < 180;
}
}  // namespace

bool THorizBarSeries::DrawSeriesAscending() const
{
    const bool result = TCustomBarSeries::DrawSeriesAscending();
    // This turn comes on top of the one in the base class. At a rotation of 45 both apply and
    // cancel out, at 135 just this one does, and at 200 just the base's.
    if ((MultiBar() == TMultiBar::mbSideAll || MultiBar() == TMultiBar::mbSelfStack) && TurnedBetweenZeroAndHalf(this))
        return !result;
    return result;
}

bool THorizBarSeries::DrawValuesForward() const
{
    const bool result = TCustomBarSeries::DrawValuesForward();
    // The base has already allowed for the direction of the value axis; the rotation is added here
    // for the self-stack alone.
    if (MultiBar() == TMultiBar::mbSelfStack && TurnedBetweenZeroAndHalf(this))
        return !result;
    return result;
}

// On a normal vertical axis the first point stands at the bottom, so a legend in reverse order
// matches the bars on screen. A missing axis counts as normal.
bool THorizBarSeries::InvertedLegend() const
{
    const TChartAxis* v = GetVertAxis();
    return !(v && v->Inverted());
}

}  // namespace duz
