// Chart animations: transform, series values, random points, 3D turn, progressive lines and
// the bar transition.
#include "chart/tools/ChartAnimations.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzStream.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/Watched.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/Legend.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/Titles.h"
#include "chart/series/BarSeries.h"
#include "chart/series/CustomSeries.h"

#include <algorithm>
#include <cmath>

namespace duz {

// --- the base --------------------------------------------------------------------------------

void TCustomAnimationChart::Publish(TPublisher& p)
{
    auto b = p.For<TCustomAnimationChart>();
    // The chart a file is read into has no name to refer to: its tool sets it again.
    b.Component<TCustomAxisPanel>("Chart", &TCustomAnimationChart::Chart, &TCustomAnimationChart::SetChart)
        .StoredBy<TCustomAnimationChart>([](const TCustomAnimationChart& a) {
            return a.Chart() && !a.Chart()->Name().isEmpty();
        });
    b.Component<TChartSeries>("Series", &TCustomAnimationChart::Series, &TCustomAnimationChart::SetSeries);
}
DUZ_IMPLEMENT_CLASS(TCustomAnimationChart, TDuzAnimation)

TCustomAnimationChart::~TCustomAnimationChart()
{
    // Both references are dropped through the setters, so that letting go takes the same
    // SetWatched path as changing them.
    SetChart(nullptr);
    SetSeries(nullptr);
}

void TCustomAnimationChart::SetChart(TCustomAxisPanel* Value)
{
    SetWatched(this, FChart, Value);
}

void TCustomAnimationChart::SetSeries(TChartSeries* Value)
{
    SetWatched(this, FSeries, Value);
}

bool TCustomAnimationChart::IsValidOwner(TObject* AObject) const
{
    return dynamic_cast<TCustomAxisPanel*>(AObject) != nullptr;
}

// The chart that was set explicitly wins; otherwise the series leads to its own chart. The result
// is null when neither is set or the series is on no chart, so callers have to test it.
TCustomAxisPanel* TCustomAnimationChart::TargetChart() const
{
    if (FChart)
        return FChart;
    return FSeries ? FSeries->ParentChart() : nullptr;
}

// Clears a reference when its component is removed, so that later frames don't follow a dangling
// pointer.
void TCustomAnimationChart::Notification(TComponent* AComponent, TOperation Operation)
{
    TDuzAnimation::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (AComponent == FChart)
        FChart = nullptr;
    if (AComponent == FSeries) {
        FSeries = nullptr;
        // A series that goes stops its animation.
        if (PlayState() != 0 && AnimateOrNull())
            AnimateOrNull()->Stop();
    }
}

// Here the series wins over the chart, the reverse of TargetChart. With both set, only that one
// series is animated while the chart set explicitly is redrawn. With neither set the list is
// empty.
std::vector<TChartSeries*> TCustomAnimationChart::TargetSeries() const
{
    if (FSeries)
        return {FSeries};
    if (FChart)
        return FChart->SeriesList().Items();
    return {};
}

namespace {
// Draws at once instead of waiting for a paint request, so that each frame is shown. A null chart
// or one being destroyed is ignored, which lets callers pass their result unchecked.
void RedrawChart(TCustomDuzPanel* Chart)
{
    if (Chart && !(Chart->ComponentState() & csDestroying))
        Chart->Draw();
}

bool IsDestroying(const TComponent* C)
{
    return C && (C->ComponentState() & csDestroying);
}
}  // namespace

// --- transform -------------------------------------------------------------------------------

const TEnumType TTransformFadeType{"TTransformFade", {"tfNone", "tfIn", "tfOut"}};
const TEnumType TTransformScaleType{"TTransformScale", {"tsNone", "tsHorizontal", "tsVertical", "tsBoth"}};
const TEnumType TTransformTranslateType{"TTransformTranslate",
                                        {"ttFromLeft", "ttFromRight", "ttFromTop", "ttFromBottom", "ttFromTopLeft",
                                         "ttFromTopRight", "ttFromBottomLeft", "ttFromBottomRight", "ttNone"}};
const TEnumType TTransformZoomType{"TTransformZoom", {"tzNone", "tzIn", "tzOut"}};

void TTransformAnimation::Publish(TPublisher& p)
{
    auto b = p.For<TTransformAnimation>();
    b.Boolean("Clip", [](const TTransformAnimation& a) { return a.Clip; },
              [](TTransformAnimation& a, bool v) { a.Clip = v; })
        .Default(1);
    b.Enum("Fade", TTransformFadeType, [](const TTransformAnimation& a) { return a.Fade; },
           [](TTransformAnimation& a, std::int64_t v) { a.Fade = TTransformFade(v); })
        .Default(tfNone);
    b.Integer("MaxZoom", [](const TTransformAnimation& a) { return a.MaxZoom; },
              [](TTransformAnimation& a, int v) { a.MaxZoom = v; })
        .Default(300);
    b.Integer("RotateMax", [](const TTransformAnimation& a) { return a.RotateMax; },
              [](TTransformAnimation& a, int v) { a.RotateMax = v; })
        .Default(0);
    b.Integer("RotateMin", [](const TTransformAnimation& a) { return a.RotateMin; },
              [](TTransformAnimation& a, int v) { a.RotateMin = v; })
        .Default(0);
    b.Enum("Scale", TTransformScaleType, [](const TTransformAnimation& a) { return a.Scale; },
           [](TTransformAnimation& a, std::int64_t v) { a.Scale = TTransformScale(v); })
        .Default(tsNone);
    b.Enum("Target", TChartClickedPartStyleType, [](const TTransformAnimation& a) { return a.Target; },
           [](TTransformAnimation& a, std::int64_t v) { a.Target = TChartClickedPartStyle(v); })
        .Default(cpSeries);
    b.Enum("TranslateStyle", TTransformTranslateType, [](const TTransformAnimation& a) { return a.TranslateStyle; },
           [](TTransformAnimation& a, std::int64_t v) { a.TranslateStyle = TTransformTranslate(v); })
        .Default(ttFromLeft);
    b.Boolean("UseBounds", [](const TTransformAnimation& a) { return a.UseBounds; },
              [](TTransformAnimation& a, bool v) { a.UseBounds = v; })
        .Default(1);
    b.Enum("ZoomStyle", TTransformZoomType, [](const TTransformAnimation& a) { return a.ZoomStyle; },
           [](TTransformAnimation& a, std::int64_t v) { a.ZoomStyle = TTransformZoom(v); })
        .Default(tzNone);
}
DUZ_IMPLEMENT_CLASS(TTransformAnimation, TCustomAnimationChart)

TTransformAnimation::TTransformAnimation(TComponent* AOwner) : TCustomAnimationChart(AOwner) {}

QString TTransformAnimation::Description() const
{
    return QStringLiteral("Transform");
}

// The state of a run (FLastTransform, FOldTransparency and the saved marks clipping) is left out,
// as it belongs to the animation that is playing.
void TTransformAnimation::Assign(const TPersistent* Source)
{
    if (const auto* a = dynamic_cast<const TTransformAnimation*>(Source)) {
        SetChart(a->Chart());
        SetSeries(a->Series());
        FAxis = a->FAxis;
        Clip = a->Clip;
        UseBounds = a->UseBounds;
        Target = a->Target;
        Fade = a->Fade;
        MaxZoom = a->MaxZoom;
        RotateMin = a->RotateMin;
        RotateMax = a->RotateMax;
        Scale = a->Scale;
        TranslateStyle = a->TranslateStyle;
        ZoomStyle = a->ZoomStyle;
    }
    TDuzAnimation::Assign(Source);
}

void TTransformAnimation::DefineProperties(TFiler& Filer)
{
    TCustomAnimationChart::DefineProperties(Filer);
    TCustomAxisPanel* chart = TargetChart();
    // The axis is stored as its index in the target chart's axis list. Without an axis, or when it
    // isn't in that list, the index is -1 and nothing is written.
    const int index = FAxis && chart ? chart->Axes().IndexOf(FAxis) : -1;
    Filer.DefineProperty(
        QStringLiteral("AxisID"), [this](TReader& Reader) { FAxisID = int(Reader.ReadInteger()); },
        [index](TWriter& Writer) { Writer.WriteInteger(index); }, index >= 0);
}

// AxisID is only a number while reading. It is turned into an axis here, when loading is done and
// the chart reference and its axes can be looked up.
void TTransformAnimation::Loaded()
{
    TCustomAnimationChart::Loaded();
    if (FAxisID < 0)
        return;
    // An index beyond the chart's axes leaves FAxis as it was.
    if (TCustomAxisPanel* chart = TargetChart(); chart && FAxisID < chart->Axes().Count())
        FAxis = chart->Axes().Items(FAxisID);
    // Marks the index as used, so another Loaded call doesn't replace an axis chosen since.
    FAxisID = -1;
}

// Sets T for progress t, where 0 is the start of the effect and 1 its end. Offset and scale are
// reset first and then built up from t, so a frame doesn't depend on the one before. At t = 1 the
// translation, scale and zoom settings all give the normal place and size.
void TTransformAnimation::ChangeTransform(TDuzTransform* T, const TRect& R, float t)
{
    // Kept so that EndAnimation can switch the transform off again.
    FLastTransform = T;
    const float w = float(R.Right - R.Left), h = float(R.Bottom - R.Top);
    T->Enabled = true;
    T->Bounds = R;
    T->Clip = Clip;
    T->Translate = {0, 0, 0};
    // The middle of R is the origin for the scaling and the rotation.
    T->Origin = {float((R.Left + R.Right) * 0.5), float((R.Top + R.Bottom) * 0.5), 0};
    T->Scale = {1, 1, 1};
    // Horizontal part of the slide. Coming from the left with R 400 wide, t = 0.25 gives -300 and
    // t = 1 gives 0. The vertical part has its own switch, so a corner style such as ttFromTopLeft
    // matches in both and moves diagonally.
    switch (TranslateStyle) {
    case ttFromLeft:
    case ttFromTopLeft:
    case ttFromBottomLeft: T->Translate.x = -(1 - t) * w; break;
    case ttFromRight:
    case ttFromTopRight:
    case ttFromBottomRight: T->Translate.x = (1 - t) * w; break;
    default: break;
    }
    switch (TranslateStyle) {
    case ttFromTop:
    case ttFromTopLeft:
    case ttFromTopRight: T->Translate.y = -(1 - t) * h; break;
    case ttFromBottom:
    case ttFromBottomLeft:
    case ttFromBottomRight: T->Translate.y = (1 - t) * h; break;
    default: break;
    }
    if (Scale == tsHorizontal || Scale == tsBoth)
        T->Scale.x = t;
    if (Scale == tsVertical || Scale == tsBoth)
        T->Scale.y = t;
    // A zoom style replaces what Scale has set on both axes. With MaxZoom 300, tzOut shrinks from
    // 3.0 at t = 0 through 2.0 at t = 0.5 to 1.0 at t = 1.
    if (ZoomStyle == tzIn)
        T->Scale.x = T->Scale.y = t;
    else if (ZoomStyle == tzOut)
        T->Scale.x = T->Scale.y = float((MaxZoom - t * (MaxZoom - 100)) * 0.01);
    // Equal limits mean no rotation, and T->Rotate is left alone. Otherwise the angle runs from
    // the smaller to the larger limit whichever is which: for 90 and -30, t = 0.5 gives 30.
    if (RotateMin != RotateMax) {
        const int lo = std::min(RotateMin, RotateMax), hi = std::max(RotateMin, RotateMax);
        T->Rotate = float(lo + t * (hi - lo));
    }
}

// Transparency in percent: at t = 0.25, tfIn gives 75 and tfOut 25. It never falls below the
// transparency the part had before, so a part that was at 40 fades in from 100 and stops at 40.
int TTransformAnimation::FadeValue(float t) const
{
    const float f = Fade == tfIn ? 1 - t : t;
    return std::max(DuzRound(f * 100), FOldTransparency);
}

namespace {
// Makes the transform on first use; the shape owns it and later frames reuse it.
TDuzTransform* TransformOf(TDuzCustomShapeBrushPen* Shape)
{
    if (!Shape->Transform())
        Shape->SetTransform(std::make_unique<TDuzTransform>());
    return Shape->Transform();
}
}  // namespace

void TTransformAnimation::NextFrame(float t)
{
    // A chart or series that is being destroyed must not be changed or drawn any more.
    if (IsDestroying(Chart()) || IsDestroying(Series()))
        return;
    // The chart to redraw once at the end; it stays null when the target is missing or hidden, and
    // then nothing is drawn.
    TCustomDuzPanel* changed = nullptr;
    // Shared by the legend, the titles and the axis title. The shape must be visible and have an
    // owner chart, otherwise the frame does nothing.
    auto shapePart = [&](TDuzCustomShape* Shape, TCustomDuzPanel* Owner, bool IsLegend) {
        if (!Shape || !Shape->Visible() || !Owner)
            return;
        // The rectangle decides how far the part slides: its own size with UseBounds, else the
        // size of the chart rectangle.
        ChangeTransform(TransformOf(Shape), UseBounds ? Shape->ShapeBounds : Owner->ChartRect, t);
        if (Fade != tfNone) {
            auto* legend = IsLegend ? static_cast<TCustomChartLegend*>(Shape) : nullptr;
            // -1 means not saved yet. The value is read only on the first fading frame, because
            // later ones would read back the faded transparency.
            if (FOldTransparency == -1)
                FOldTransparency = legend ? legend->GlobalTransparency() : Shape->Transparency();
            if (legend)
                legend->SetGlobalTransparency(FadeValue(t));
            else
                Shape->SetTransparency(FadeValue(t));
        }
        changed = Owner;
    };
    // The legend and the titles belong to TCustomChart, so with any other axis panel those targets
    // do nothing.
    auto* chart = dynamic_cast<TCustomChart*>(Chart());
    switch (Target) {
    case cpLegend:
        if (chart)
            shapePart(chart->Legend(), chart, true);
        break;
    case cpTitle:
        if (chart)
            shapePart(chart->Title(), chart, false);
        break;
    case cpFoot:
        if (chart)
            shapePart(chart->Foot(), chart, false);
        break;
    case cpSubTitle:
        if (chart)
            shapePart(chart->SubTitle(), chart, false);
        break;
    case cpSubFoot:
        if (chart)
            shapePart(chart->SubFoot(), chart, false);
        break;
    case cpAxisTitle:
        if (FAxis)
            shapePart(FAxis->Title(), FAxis->ParentChart(), false);
        break;
    case cpAxis:
        if (FAxis && FAxis->Visible() && FAxis->ParentChart()) {
            // An axis moves by the chart rectangle whatever UseBounds says.
            ChangeTransform(TransformOf(FAxis->Shape()), FAxis->ParentChart()->ChartRect, t);
            if (Fade != tfNone) {
                if (FOldTransparency == -1)
                    FOldTransparency = FAxis->Shape()->Transparency();
                FAxis->Shape()->SetTransparency(FadeValue(t));
            }
            changed = FAxis->ParentChart();
        }
        break;
    case cpSeries:
    case cpSeriesMarks:
        for (TChartSeries* s : TargetSeries()) {
            TDuzTransform* T = nullptr;
            // A series brings its own transform, while its marks get one when first needed.
            // Inactive series and hidden marks are passed over.
            if (Target == cpSeries && s->Active())
                T = s->Transform();
            else if (Target == cpSeriesMarks && s->Marks()->Visible())
                T = TransformOf(s->Marks());
            if (!T)
                continue;
            TCustomAxisPanel* owner = s->ParentChart();
            if (!owner)
                continue;
            // A series with both axes is moved within the rectangle those axes span, which can be
            // smaller than the chart rectangle when axes share the space.
            TRect R = owner->ChartRect;
            if (s->UseAxis() && s->GetHorizAxis() && s->GetVertAxis())
                R = {s->GetHorizAxis()->IStartPos, s->GetVertAxis()->IStartPos, s->GetHorizAxis()->IEndPos,
                     s->GetVertAxis()->IEndPos};
            if (!FMarksClipSaved) {
                FOldMarksClip = s->Marks()->Clip();
                FMarksClipSaved = true;
                s->Marks()->SetClip(s->UseAxis());
            }
            ChangeTransform(T, R, t);
            if (Fade != tfNone) {
                if (FOldTransparency == -1)
                    FOldTransparency = Target == cpSeries ? s->Transparency() : s->Marks()->Transparency();
                if (Target == cpSeries)
                    s->SetTransparency(FadeValue(t));
                if (s->Marks()->Visible())
                    s->Marks()->SetTransparency(s->Transparency());
            }
            changed = owner;
        }
        break;
    default: break;
    }
    // One redraw after the whole loop, so a chart with many series is drawn once per frame.
    RedrawChart(changed);
}

// Puts back the marks clipping and clears the saved state so that the next run starts afresh. It
// also works when no frame was played, since each piece of state is tested before use or simply
// reset.
bool TTransformAnimation::EndAnimation()
{
    const bool result = TCustomAnimationChart::EndAnimation();
    if (FMarksClipSaved) {
        for (TChartSeries* s : TargetSeries())
            s->Marks()->SetClip(FOldMarksClip);
        FMarksClipSaved = false;
    }
    // Makes the next run read the transparency anew.
    FOldTransparency = -1;
    // The transform is only disabled, not freed, so the next run finds it on the shape again.
    if (FLastTransform)
        FLastTransform->Enabled = false;
    FLastTransform = nullptr;
    return result;
}

// --- series values ---------------------------------------------------------------------------

const TEnumType TSeriesAnimationLoopType{"TSeriesAnimationLoop", {"salNo", "salOneWay", "salCircular"}};

void TSeriesAnimation::Publish(TPublisher& p)
{
    auto b = p.For<TSeriesAnimation>();
    b.Integer("DrawEvery", [](const TSeriesAnimation& a) { return a.DrawEvery; },
              [](TSeriesAnimation& a, int v) { a.DrawEvery = v; })
        .Default(0);
    b.Enum("Loop", TSeriesAnimationLoopType, [](const TSeriesAnimation& a) { return a.LoopStyle; },
           [](TSeriesAnimation& a, std::int64_t v) { a.LoopStyle = TSeriesAnimationLoop(v); })
        .Default(salNo);
    b.Boolean("StartAtMin", [](const TSeriesAnimation& a) { return a.StartAtMin; },
              [](TSeriesAnimation& a, bool v) { a.StartAtMin = v; })
        .Default(1);
    b.Float("StartValue", [](const TSeriesAnimation& a) { return a.StartValue; },
            [](TSeriesAnimation& a, double v) { a.StartValue = v; })
        .FloatDefault(0);
}
DUZ_IMPLEMENT_CLASS(TSeriesAnimation, TCustomAnimationChart)

TSeriesAnimation::TSeriesAnimation(TComponent* AOwner) : TCustomAnimationChart(AOwner) {}
TSeriesAnimation::~TSeriesAnimation() = default;

QString TSeriesAnimation::Description() const
{
    return QStringLiteral("Animate Series Values");
}

namespace {
std::vector<double> ValuesOf(const TChartValueList* L)
{
    std::vector<double> v(std::size_t(L->Count()));
    for (int i = 0; i < L->Count(); ++i)
        v[std::size_t(i)] = L->GetValue(i);
    return v;
}

// The axis along which the animated values are measured: the vertical one for ordinary series, the
// horizontal one for series whose mandatory values are X.
TChartAxis* ValueAxis(TChartSeries* S)
{
    return S->YMandatory() ? S->GetVertAxis() : S->GetHorizAxis();
}

// The right (or top) axis of a series drawn against both.
TChartAxis* TwinAxis(TChartSeries* S)
{
    TCustomAxisPanel* chart = S->ParentChart();
    if (!chart)
        return nullptr;
    if (S->YMandatory())
        return S->VertAxis() == aBothVertAxis ? chart->RightAxis() : nullptr;
    return S->HorizAxis() == aBothHorizAxis ? chart->TopAxis() : nullptr;
}
}  // namespace

// Prepares a run in a fixed order: back up the series, freeze the legend, then call StartHook,
// which therefore sees everything in its starting state.
void TSeriesAnimation::StoreValue()
{
    FBackups.clear();
    // StoreSeries sets this for each active series. If none is active it stays null and the legend
    // isn't touched.
    FPreparedChart = nullptr;
    for (TChartSeries* s : TargetSeries())
        StoreSeries(s);
    if (auto* chart = dynamic_cast<TCustomChart*>(FPreparedChart)) {
        // The legend keeps its items while the values change.
        TLegendItems& items = chart->Legend()->Items();
        FOldLegendCustom = items.Custom();
        FLegendSaved = true;
        if (!items.Custom() && items.Count() > 0)
            items.SetCustom(true);
    }
    if (StartHook)
        StartHook(this);
}

void TSeriesAnimation::StoreSeries(TChartSeries* S)
{
    // An entry is added for inactive series too. AnimateSeries finds its backup by the series'
    // position in the target list, so skipping one would shift all that follow.
    FBackups.push_back({});
    TBackup& b = FBackups.back();
    b.Series = S;
    if (!S->Active())
        return;
    // EndAnimation restores only entries with this flag, so a series that was inactive at the
    // start is not overwritten with empty data.
    b.Prepared = true;
    b.Values = ValuesOf(S->MandatoryValueList());
    b.Others = ValuesOf(S->NotMandatoryValueList());
    // Equal limits are taken to mean that the range isn't worked out yet. A throwaway bitmap is
    // drawn first in that case, which lays the chart out, and only then is the axis frozen.
    if (TChartAxis* axis = ValueAxis(S); axis && axis->Automatic()) {
        // The axis keeps the range of the full values while they grow.
        if (axis->Maximum() == axis->Minimum() && S->ParentChart())
            delete S->ParentChart()->DuzCreateBitmap();
        b.AxisWasAutomatic = true;
        axis->SetAutomatic(false);
        // A series drawn against both axes of a pair has a second range that must stay still as
        // well.
        if (TChartAxis* twin = TwinAxis(S); twin && twin->Automatic()) {
            b.TwinWasAutomatic = true;
            twin->SetAutomatic(false);
        }
    }
    // Must come after the values are copied and the axes frozen, because it overwrites the values
    // that both depend on.
    SetInitialValues(S);
    FPreparedChart = S->ParentChart();
}

// Gives the points their starting value before the first frame. An inverted run keeps the full
// values.
void TSeriesAnimation::SetInitialValues(TChartSeries* S)
{
    if (Inverted)
        return;
    TChartValueList* list = S->MandatoryValueList();
    // The minimum is read once before the loop, as writing the values changes it.
    const double v = StartAtMin ? (S->YMandatory() ? S->MinYValue() : S->MinXValue()) : StartValue;
    for (int i = 0; i < list->Count(); ++i)
        list->SetValue(i, v);
}

// Sets the values of one series for progress t from its backup and tells whether a redraw is
// needed. Index is the position in FBackups. It works from the saved values and never from the
// current ones, so rounding doesn't build up over the frames.
bool TSeriesAnimation::AnimateSeries(TChartSeries* S, int Index, float t)
{
    if (!S->Active() || Index < 0 || Index >= int(FBackups.size()))
        return false;
    const std::vector<double>& saved = FBackups[std::size_t(Index)].Values;
    TChartValueList* list = S->MandatoryValueList();
    // The smaller count is used, as points may have been added or deleted during the run.
    const int count = std::min(list->Count(), int(saved.size()));
    // Without DrawEvery all points grow together: a saved 80 is 20 at t = 0.25.
    if (DrawEvery <= 0) {
        for (int j = 0; j < count; ++j)
            list->SetValue(j, t * saved[std::size_t(j)]);
        return true;
    }
    // Otherwise the points grow in groups, one group after the other. With 10 points and DrawEvery
    // 2 there are 5 groups; at t = 0.5 two are done, so points 0 to 3 have their full value and
    // points 4 and 5 are growing.
    const int groups = count / DrawEvery;
    const int done = int(groups * t);
    for (int j = 0; j < std::min(count, done * DrawEvery); ++j)
        list->SetValue(j, saved[std::size_t(j)]);
    // Progress of the growing group: first the part of t left after the finished groups, then
    // stretched to 0..1. In the example 0.5 - 2/5 = 0.1, and times 5 this is 0.5, so points 4 and
    // 5 stand at half their value.
    float f = done == 0 ? t : t - float(done) / float(std::max(1, groups));
    f = float(groups) * f;
    for (int j = done * DrawEvery; j < std::min(count, (done + 1) * DrawEvery); ++j)
        list->SetValue(j, f * saved[std::size_t(j)]);
    return true;
}

void TSeriesAnimation::NextFrame(float t)
{
    bool any = false;
    // With a series set the backup list has just one entry, hence index 0.
    if (Series())
        any = AnimateSeries(Series(), 0, t);
    else if (Chart()) {
        const std::vector<TChartSeries*> all = Chart()->SeriesList().Items();
        // The index assumes the chart's series still stand in the order in which they were backed
        // up. AnimateSeries comes first in the or-expression, so that it runs for every series
        // even when an earlier one has already returned true.
        for (int i = 0; i < int(all.size()); ++i)
            any = AnimateSeries(all[std::size_t(i)], i, t) || any;
    }
    if (any)
        RedrawChart(TargetChart());
    // The hook is called on each frame, also when no series changed; without an animator the frame
    // number passed is 0.
    if (StepHook)
        StepHook(this, AnimateOrNull() ? AnimateOrNull()->CurrentFrame : 0);
}

// Writes the saved values back exactly, whatever the last frame left, and makes automatic again
// only the axes that StoreSeries had switched off.
void TSeriesAnimation::RestoreSeries(TBackup& B)
{
    TChartSeries* s = B.Series;
    TChartValueList* list = s->MandatoryValueList();
    for (int j = 0; j < std::min(list->Count(), int(B.Values.size())); ++j)
        list->SetValue(j, B.Values[std::size_t(j)]);
    if (B.AxisWasAutomatic)
        if (TChartAxis* axis = ValueAxis(s))
            axis->SetAutomatic(true);
    if (B.TwinWasAutomatic)
        if (TChartAxis* twin = TwinAxis(s))
            twin->SetAutomatic(true);
    s->Repaint();
}

bool TSeriesAnimation::EndAnimation()
{
    const bool result = TCustomAnimationChart::EndAnimation();
    const std::vector<TChartSeries*> targets = TargetSeries();
    // A saved pointer is looked up among the current targets before it is used, so a series that
    // has left the chart since the start is compared but never dereferenced.
    for (TBackup& b : FBackups)
        if (b.Prepared && b.Series && std::find(targets.begin(), targets.end(), b.Series) != targets.end() &&
            b.Series->Active())
            RestoreSeries(b);
    // Comes after the values are restored, so the legend leaves its frozen items only when the
    // real values are back.
    if (auto* chart = dynamic_cast<TCustomChart*>(FPreparedChart); chart && FLegendSaved && !IsDestroying(chart))
        chart->Legend()->Items().SetCustom(FOldLegendCustom);
    FLegendSaved = false;
    RedrawChart(FPreparedChart);
    // Called last, when values, axes and legend are restored and the chart is redrawn.
    if (StopHook)
        StopHook(this);
    return result;
}

// --- random points ---------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TRandomPointsAnimation, TSeriesAnimation)

QString TRandomPointsAnimation::Description() const
{
    return DuzMsg_RandomPoints;
}

void TRandomPointsAnimation::StoreValue()
{
    // The lists must be emptied before the inherited call, because that call runs the StoreSeries
    // below, which appends to them.
    FRandomValues.clear();
    FRandomOthers.clear();
    TSeriesAnimation::StoreValue();
}

namespace {
// Makes a random start value for each point, scaled by the spread of the values and offset from
// their minimum. For values from 10 to 30, a draw of 500 gives 10 and a draw of 750 gives 10 + 4 *
// 20 * 0.25 = 30. If all values are equal the spread is 0 and the points don't move.
std::vector<double> RandomAround(const std::vector<double>& Values)
{
    if (Values.empty())
        return {};
    const auto [lo, hi] = std::minmax_element(Values.begin(), Values.end());
    const double min = *lo, range = *hi - *lo;
    std::vector<double> r(Values.size());
    for (double& v : r)
        v = min + 4 * range * (TChartSeries::RandomValue(1000) - 500) * 0.001;
    return r;
}
}  // namespace

// The inherited method goes first because it adds the backup read here. An inactive series has
// empty backups and so gets empty random lists, which keeps the three lists in step by index.
void TRandomPointsAnimation::StoreSeries(TChartSeries* S)
{
    TSeriesAnimation::StoreSeries(S);
    const TBackup& b = FBackups.back();
    FRandomValues.push_back(RandomAround(b.Values));
    FRandomOthers.push_back(RandomAround(b.Others));
}

bool TRandomPointsAnimation::AnimateSeries(TChartSeries* S, int Index, float t)
{
    // One test covers all three lists, as they grow together in StoreSeries.
    if (Index < 0 || Index >= int(FBackups.size()))
        return false;
    const TBackup& b = FBackups[std::size_t(Index)];
    const auto& rv = FRandomValues[std::size_t(Index)];
    const auto& ro = FRandomOthers[std::size_t(Index)];
    TChartValueList* m = S->MandatoryValueList();
    TChartValueList* o = S->NotMandatoryValueList();
    // Moves each point from its random place to its saved one. With a saved 10 and a random 30, t
    // = 0.75 gives 10 + 0.25 * 20 = 15, and t = 1 gives the saved value itself.
    for (int j = 0; j < std::min(m->Count(), int(rv.size())); ++j)
        m->SetValue(j, b.Values[std::size_t(j)] + (1 - t) * (rv[std::size_t(j)] - b.Values[std::size_t(j)]));
    // The other coordinate moves as well, so the points fly in from all over the chart and not
    // just along the value axis.
    for (int j = 0; j < std::min(o->Count(), int(ro.size())); ++j)
        o->SetValue(j, b.Others[std::size_t(j)] + (1 - t) * (ro[std::size_t(j)] - b.Others[std::size_t(j)]));
    return S->Active();
}

// --- 3D turn ---------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TRotate3DAnimation, TCustomAnimationChart)

TRotate3DAnimation::TRotate3DAnimation(TComponent* AOwner)
    : TCustomAnimationChart(AOwner), FBackup(std::make_unique<TView3DOptions>())
{
}
TRotate3DAnimation::~TRotate3DAnimation() = default;

QString TRotate3DAnimation::Description() const
{
    return QStringLiteral("Rotate Chart");
}

void TRotate3DAnimation::StoreValue()
{
    if (!Chart())
        return;
    // The view is saved before it is switched to 3D, otherwise EndAnimation would restore the
    // animation's own settings.
    FOld3D = Chart()->View3D();
    FBackup->Assign(Chart()->View3DOptions());
    Chart()->SetView3D(true);
    Chart()->View3DOptions()->SetOrthogonal(false);
}

void TRotate3DAnimation::NextFrame(float t)
{
    TCustomAxisPanel* chart = TargetChart();
    if (!chart)
        return;
    // Set again on each frame, so the turn goes on in 3D even if the view was changed during the
    // run.
    chart->SetView3D(true);
    chart->View3DOptions()->SetOrthogonal(false);
    // One full turn counted from the saved angle: starting at 45, t = 0.5 gives 225.
    chart->View3DOptions()->SetRotationFloat(t * 360 + FBackup->RotationFloat());
    RedrawChart(chart);
}

bool TRotate3DAnimation::EndAnimation()
{
    const bool result = TCustomAnimationChart::EndAnimation();
    if (Chart()) {
        // Only the settings that the animation changes are put back, not the whole backup, so
        // other view options changed meanwhile are kept.
        Chart()->SetView3D(FOld3D);
        Chart()->View3DOptions()->SetOrthogonal(FBackup->Orthogonal());
        Chart()->View3DOptions()->SetRotationFloat(FBackup->RotationFloat());
    }
    return result;
}

// --- progressive lines -----------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TLineAnimation, TCustomAnimationChart)

QString TLineAnimation::Description() const
{
    return DuzMsg_LineAnimation;
}

// Draws the lines up to the fraction t. It uses the set series if that is an active TCustomSeries,
// and otherwise all active ones of the chart.
void TLineAnimation::NextFrame(float t)
{
    std::vector<TCustomSeries*> lines;
    if (auto* s = dynamic_cast<TCustomSeries*>(Series()); s && s->Active())
        lines.push_back(s);
    else if (Chart())
        for (TChartSeries* c : Chart()->SeriesList().Items())
            if (auto* line = dynamic_cast<TCustomSeries*>(c); line && line->Active())
                lines.push_back(line);
    for (TCustomSeries* s : lines) {
        // DisplayLast holds the part of the line to draw, so t = 1 shows it whole.
        s->DisplayLast = t;
        if (s->DrawStyle() == dsSegments)
            s->SetDrawStyle(dsAll);
    }
    // Nothing was changed, so no repaint is asked for.
    if (lines.empty())
        return;
    if (Series())
        Series()->Repaint();
    else if (Chart())
        Chart()->Invalidate();
}

void TLineAnimation::Stop()
{
    TCustomAnimationChart::Stop();
    // A run stopped halfway would leave the lines cut off; a last frame at 1 shows them in full.
    NextFrame(1);
}

// --- bar transition --------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TSeriesTransitionAnimation, TCustomAnimationChart)

TSeriesTransitionAnimation::~TSeriesTransitionAnimation()
{
    // The bars hold callbacks that capture this, so they have to be removed before the object
    // goes. The chart reference is still set here, as the base destructor clears it later.
    Unhook();
}

QString TSeriesTransitionAnimation::Description() const
{
    return DuzMsg_SeriesTransition;
}

// Bar rectangles by series and point. Other series get an empty entry, so that the outer index
// stays equal to the index in the chart's series list, which BarBounds relies on.
TSeriesTransitionAnimation::TRects TSeriesTransitionAnimation::Remember() const
{
    TRects result;
    if (!Chart())
        return result;
    for (TChartSeries* s : Chart()->SeriesList().Items()) {
        std::vector<TRect> rects;
        if (auto* bar = dynamic_cast<TCustomBarSeries*>(s))
            for (int j = 0; j < bar->Count(); ++j)
                rects.push_back(bar->CalcBarBounds(j));
        result.push_back(std::move(rects));
    }
    return result;
}

// Clears OnBarBounds on each bar series of the chart, including a handler set by someone else.
void TSeriesTransitionAnimation::Unhook()
{
    if (!Chart() || IsDestroying(Chart()))
        return;
    for (TChartSeries* s : Chart()->SeriesList().Items())
        if (auto* bar = dynamic_cast<TCustomBarSeries*>(s))
            bar->OnBarBounds = nullptr;
}

// Call this before changing the data and After once the change is made; the bars then travel from
// the rectangles remembered here to the new ones.
void TSeriesTransitionAnimation::Before()
{
    FSource = Remember();
}

void TSeriesTransitionAnimation::After()
{
    Animate()->Play(true);
}

void TSeriesTransitionAnimation::StoreValue()
{
    if (!Chart())
        return;
    // Hooks left from an earlier run would bend the layout, and FDest must hold the bars' true
    // final places.
    Unhook();
    delete Chart()->DuzCreateBitmap();  // lays the chart out anew
    FDest = Remember();
    for (TChartSeries* s : Chart()->SeriesList().Items())
        if (auto* bar = dynamic_cast<TCustomBarSeries*>(s))
            bar->OnBarBounds = [this](TCustomBarSeries* S, int Index, TRect& R) { BarBounds(S, Index, R); };
    // At fraction 0 the second drawing, now with the hooks in place, puts the bars at their old
    // rectangles before the first frame.
    FFraction = 0;
    delete Chart()->DuzCreateBitmap();
}

// Called by a bar series while it works out a bar. It replaces R with a rectangle between the old
// and the new one.
void TSeriesTransitionAnimation::BarBounds(TCustomBarSeries* S, int Index, TRect& R) const
{
    if (!Chart())
        return;
    const int i = Chart()->SeriesList().IndexOf(S);
    // A series that was added after Before has no source entry; R is left as it is and the bar
    // shows at its normal place.
    if (i < 0 || i >= int(FSource.size()) || i >= int(FDest.size()))
        return;
    const auto& dest = FDest[std::size_t(i)];
    if (Index < 0 || Index >= int(dest.size()))
        return;
    const TRect& b = dest[std::size_t(Index)];
    const auto& source = FSource[std::size_t(i)];
    // A bar that was not there before takes its place at once.
    if (Index >= int(source.size())) {
        R = b;
        return;
    }
    const TRect& a = source[std::size_t(Index)];
    // Each edge moves by itself, so a bar can travel and change size at once. From 100 to 200 at
    // fraction 0.25 gives 125.
    auto mix = [this](int From, int To) { return From + DuzRound((To - From) * double(FFraction)); };
    R = {mix(a.Left, b.Left), mix(a.Top, b.Top), mix(a.Right, b.Right), mix(a.Bottom, b.Bottom)};
}

void TSeriesTransitionAnimation::NextFrame(float t)
{
    // The fraction is only stored here; BarBounds applies it when the chart is painted.
    FFraction = t;
    if (Chart())
        Chart()->Invalidate();
}

void TSeriesTransitionAnimation::Stop()
{
    TCustomAnimationChart::Stop();
    // Without the hooks the bars are drawn at their own bounds again, also when the run is stopped
    // early.
    Unhook();
    // The remembered rectangles serve one run only, so the next transition needs a new call of
    // Before.
    FSource.clear();
    FDest.clear();
}

}  // namespace duz
