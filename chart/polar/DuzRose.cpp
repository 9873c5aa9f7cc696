/*
 * Draws three flat polar series: one labelled with compass points, an analogue clock, and a rose
 * whose points are filled petals. The compass series changes how angles are read and named and
 * leaves the drawing to its polar base. The clock has a timer that triggers repaints; a paint
 * reads the time, turns it into three angles and draws an arrow for each visible hand, while the
 * chart's axes stay hidden until the clock is switched off or moved. The rose computes a
 * four-corner outline per point, and painting and hit testing share it. Stacked roses read one
 * another's values through the chart's series list, so the order of that list decides which lies
 * inside.
 */
#include "chart/polar/DuzRose.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/series/SeriesHover.h"
#include "platform/text/Format.h"
#include "platform/ui/ExtControls.h"

#include <algorithm>
#include <cmath>

namespace duz {

// The names stand in the order of the enum values, because the published accessors cast between
// the enum and its int. Reordering one list without the other would swap the styles.
const TEnumType TClockSeriesStyleType{"TClockSeriesStyle", {"cssDecimal", "cssRoman"}};
const TEnumType TMultiRoseType{"TMultiRose", {"mrNone", "mrStacked"}};

// --- TCustom2DPolarSeries --------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TCustom2DPolarSeries, TCustomPolarSeries)

void TCustom2DPolarSeries::GalleryChanged3D(bool Is3D)
{
    // The base runs first and may act on Is3D; the chart is then set flat whatever was asked for.
    TCustomPolarSeries::GalleryChanged3D(Is3D);
    if (ParentChart())
        ParentChart()->SetView3D(false);
}

void TCustom2DPolarSeries::PrepareForGallery()
{
    // The small label font and points come after the base call, so they replace whatever the base
    // has set for them.
    TCustomPolarSeries::PrepareForGallery();
    CircleLabelsFont()->SetSize(6);
    Pointer()->SetHorizSize(2);
    Pointer()->SetVertSize(2);
}

// --- TWindRoseSeries -------------------------------------------------------------------

void TWindRoseSeries::Publish(TPublisher& p)
{
    auto b = p.For<TWindRoseSeries>();
    b.Boolean("MirrorAngles", &TWindRoseSeries::MirrorAngles, &TWindRoseSeries::SetMirrorAngles).Default(0);
    b.Boolean("MirrorLabels", &TWindRoseSeries::MirrorLabels, &TWindRoseSeries::SetMirrorLabels).Default(0);
    b.Integer("RotationAngle", &TWindRoseSeries::RotationAngle, &TWindRoseSeries::SetRotationAngle).Default(90);
    // These inherited properties are withdrawn, so the series does not publish them although the
    // polar base has them.
    for (const char* name : {"CircleBrush", "ClockWiseLabels", "LabelsMargin", "DrawStyle", "PointerBehind"})
        p.Remove(QString::fromLatin1(name));
}
DUZ_IMPLEMENT_CLASS(TWindRoseSeries, TCustom2DPolarSeries)

TWindRoseSeries::TWindRoseSeries(TComponent* AOwner) : TCustom2DPolarSeries(AOwner)
{
    AngleLabels()->SetVisible(true);
    SetRotationAngle(90);
}

void TWindRoseSeries::Assign(const TPersistent* Source)
{
    // A source of another class still gets the base part copied; the mirror flags are then left as
    // they were. They are written directly, without the repaint logic of the setters.
    if (auto* s = dynamic_cast<const TWindRoseSeries*>(Source)) {
        FMirrorAngles = s->FMirrorAngles;
        FMirrorLabels = s->FMirrorLabels;
    }
    TCustom2DPolarSeries::Assign(Source);
}

// Mirroring happens on reading: the stored angles do not change, so switching the flag back
// restores the picture. A stored 30 is read as 330, and 0 as 360. Code that reads the value list
// directly sees the unmirrored angle.
double TWindRoseSeries::GetxValue(int ValueIndex) const
{
    const double v = TCustom2DPolarSeries::GetxValue(ValueIndex);
    return FMirrorAngles ? 360 - v : v;
}

// Angles run counter-clockwise from north, so 90 is W and 270 is E. Multiples of 15 are found
// after rounding, so 44.8 also gives "NW" (45 / 15 = entry 3). The table has 25 entries because
// 360 needs its own "N" at index 24. Angles below 0 or above 360 after rounding get an empty text.
QString TWindRoseSeries::CompassLabel(double Angle)
{
    static const char* const every15[] = {"N",  "NNNW", "NNW", "NW",   "NWW", "NWWW", "W",    "SWWW", "SWW",
                                          "SW", "SSW",  "SSSW", "S",   "SSSE", "SSE", "SE",   "SEE",  "SEEE",
                                          "E",  "NEEE", "NEE",  "NE",  "NNE",  "NNNE", "N"};
    const int r = DuzRound(Angle);
    if (r >= 0 && r <= 360 && r % 15 == 0)
        return QString::fromLatin1(every15[r / 15]);
    struct Half {
        double Angle;
        const char* Text;
    };
    static const Half halves[] = {{22.5, "NNW"},  {67.5, "WNW"},  {112.5, "WSW"}, {157.5, "SSW"},
                                  {202.5, "SSE"}, {247.5, "ESE"}, {292.5, "ENE"}, {337.5, "NNE"}};
    // The half steps are compared exactly, without rounding: 22.5 matches, 22.4 gives an empty
    // text. Such values are exact in a double, and none of them rounds to a multiple of 15, so the
    // test above cannot take them first.
    for (const Half& h : halves)
        if (Angle == h.Angle)
            return QString::fromLatin1(h.Text);
    return {};
}

QString TWindRoseSeries::GetCircleLabel(double Angle, int)
{
    // Mirrors the names alone and leaves the points where they are: the label at 90 becomes that
    // of 270, "E" instead of "W". It is independent of FMirrorAngles, which moves the points.
    return CompassLabel(FMirrorLabels ? 360 - Angle : Angle);
}

void TWindRoseSeries::PrepareForGallery()
{
    TCustom2DPolarSeries::PrepareForGallery();
    // A step of 45 leaves eight directions, N, NW, W and so on, which CompassLabel finds in its
    // table.
    SetAngleIncrement(45);
}

QStringList TWindRoseSeries::SubGalleryNames()
{
    return TCustomPolarSeries::SubGalleryNames() << DuzMsg_Mirrored;
}

void TWindRoseSeries::SetSubGallery(TWindRoseSeries* Series, int Index)
{
    // The mirrored variant is the entry SubGalleryNames appends after the polar names, so 7 must
    // equal the number of those names. If the polar list grows, this index has to move with it.
    if (Index == 7)
        Series->SetMirrorAngles(true);
    else
        TCustomPolarSeries::SetSubGallery(Series, Index);
}

// --- TClockHand ------------------------------------------------------------------------

void TClockHand::Publish(TPublisher& p)
{
    auto b = p.For<TClockHand>();
    b.Integer("Arrow", &TClockHand::Arrow, &TClockHand::SetArrow).Default(50);
    b.Integer("Height", &TClockHand::Height, &TClockHand::SetHeight).Always();
    b.Integer("Size", &TClockHand::Size, &TClockHand::SetSize).Always();
    b.Boolean("Visible", &TClockHand::Visible, &TClockHand::SetVisible).Always();
    b.Integer("Width", &TClockHand::Width, &TClockHand::SetWidth).Always();
}
DUZ_IMPLEMENT_CLASS(TClockHand, TDuzCustomShapeBrushPen)

TClockHand::TClockHand(TClockSeries* ASeries) : ISeries(ASeries) {}

// The owning series is not copied, so a hand stays with the clock that created it. The fields are
// set directly and not through Change, which means the series is not involved for each of the four
// values.
void TClockHand::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TClockHand*>(Source)) {
        FArrow = s->FArrow;
        FHeight = s->FHeight;
        FSize = s->FSize;
        FWidth = s->FWidth;
    }
    TDuzCustomShapeBrushPen::Assign(Source);
}

// A hand that belongs to a clock passes the change through the series, handing over its own field
// by reference. A hand made without a series has nobody to tell and just stores the value.
void TClockHand::Change(int& Field, int Value)
{
    if (ISeries)
        ISeries->SetIntegerProperty(Field, Value);
    else
        Field = Value;
}

// --- TClockSeries ----------------------------------------------------------------------

void TClockSeries::Publish(TPublisher& p)
{
    using S = TClockSeries;
    // A clock face has no line, nulls or point colours: none of them is written for it.
    for (const char* name : {"AngleIncrement", "AngleValues", "ClockWiseLabels", "LabelsMargin", "CloseCircle",
                             "DrawStyle", "Pointer", "PointerBehind", "RadiusIncrement", "RadiusValues", "CircleBrush",
                             "ColorEachPoint", "HorizAxis", "SeriesColor", "VertAxis", "Pen", "TreatNulls"})
        p.Remove(QString::fromLatin1(name));
    auto b = p.For<S>();
    b.Object<TSeriesPointer>("Center", &S::Center, &S::SetCenter);
    b.Boolean("CustomTime", &S::CustomTime, &S::SetCustomTime).Default(0);
    b.Object<TClockHand>("Hours", &S::Hours, &S::SetHours);
    b.Object<TClockHand>("Minutes", &S::Minutes, &S::SetMinutes);
    b.Object<TClockHand>("Seconds", &S::Seconds, &S::SetSeconds);
    b.Object<TDuzPen>("PenHours", &S::PenHours, &S::SetPenHours);
    b.Object<TDuzPen>("PenMinutes", &S::PenMinutes, &S::SetPenMinutes);
    b.Object<TDuzPen>("PenSeconds", &S::PenSeconds, &S::SetPenSeconds);
    b.Integer("RotationAngle", &S::RotationAngle, &S::SetRotationAngle).Default(90);
    b.Boolean("ShowInLegend", &S::ShowInLegend, &S::SetShowInLegend).Default(0);
    b.Enum("Style", TClockSeriesStyleType, [](const S& s) { return int(s.Style()); },
           [](S& s, int v) { s.SetStyle(TClockSeriesStyle(v)); })
        .Default(int(cssRoman));
    // The time is written only when it is a custom one. Reading it back calls SetTime, which turns
    // CustomTime on, so storing a live clock's time would freeze the clock on loading.
    b.Float("Time", &S::Time, &S::SetTime).StoredBy<S>([](const S& s) { return s.CustomTime(); });
}
DUZ_IMPLEMENT_CLASS(TClockSeries, TCustom2DPolarSeries)

TClockSeries::TClockSeries(TComponent* AOwner)
    : TCustom2DPolarSeries(AOwner),
      FCenter(std::make_unique<TSeriesPointer>(this)),
      FHours(std::make_unique<TClockHand>(this)),
      FMinutes(std::make_unique<TClockHand>(this)),
      FSeconds(std::make_unique<TClockHand>(this)),
      ITimer(std::make_unique<::TTimer>())
{
    Pointer()->SetVisible(false);
    Brush()->SetStyle(bsSolid);
    AngleLabels()->SetVisible(true);
    SetRotationAngle(90);
    SetCircled(true);
    // One point keeps the series from being empty. The hands are placed from the time, not from
    // this value.
    Add(0);
    FHours->SetWidth(14);
    FHours->SetHeight(20);
    // With the formula in TryDrawHand, the sizes 30, 70 and 80 put the tips of the hour, minute
    // and second hands at 0.65, 0.85 and 0.9 of the radius.
    FHours->SetSize(30);
    FMinutes->SetWidth(10);
    FMinutes->SetHeight(16);
    FMinutes->SetSize(70);
    FSeconds->SetSize(80);
    FCenter->SetStyle(psCircle);
    ITimer->SetInterval(1000);
    ITimer->OnTimer = [this](::TObject*) { TimerExpired(); };
    UpdateTimer();
}

TClockSeries::~TClockSeries()
{
    // The handler captures this, so the timer is stopped and the handler dropped before any member
    // goes away. ResetAxes then gives the chart its axes back while the parent can still be
    // reached.
    ITimer->SetEnabled(false);
    ITimer->OnTimer = nullptr;
    ResetAxes();
}

void TClockSeries::UpdateTimer() { ITimer->SetEnabled(Active() && !FCustomTime); }

void TClockSeries::TimerExpired()
{
    // The timer is off while Repaint runs, so no further tick can arrive during that call.
    ITimer->SetEnabled(false);
    Repaint();
    ITimer->SetEnabled(Active());
}

void TClockSeries::CustomizeChart()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return;
    // The visibility of the axes is saved on the first call only. A second call would otherwise
    // record the hidden state set below, and ResetAxes could not bring the axes back.
    if (!ICustomized)
        OldAxesVisible = chart->AxisVisible();
    ICustomized = true;
    chart->SetAxisVisible(false);
    // A step of 30 degrees gives 360 / 30 = 12 marks, one for each hour, which GetCircleLabel
    // relies on.
    SetAngleIncrement(30);
}

void TClockSeries::ResetAxes()
{
    // A chart being destroyed needs its axes no more.
    if (ICustomized && ParentChart() && !(ParentChart()->ComponentState() & csDestroying))
        ParentChart()->SetAxisVisible(OldAxesVisible);
    // The flag is cleared even when nothing was restored, so the next CustomizeChart saves the
    // state of the chart it then finds.
    ICustomized = false;
}

void TClockSeries::SetActive(bool Value)
{
    TCustom2DPolarSeries::SetActive(Value);
    if (!Active())
        ResetAxes();
    else
        CustomizeChart();
    ITimer->SetEnabled(Active());
}

// The order matters. ResetAxes must run while ParentChart() still returns the old chart, and
// CustomizeChart after the base call, when it returns the new one. The hands and the centre are
// separate objects and have to be given the new parent too.
void TClockSeries::SetParentChart(TCustomDuzPanel* Value)
{
    const bool changed = Value != static_cast<TCustomDuzPanel*>(ParentChart());
    // Setting the same chart again skips the restore and hide steps, so the axes do not flip.
    if (changed)
        ResetAxes();
    TCustom2DPolarSeries::SetParentChart(Value);
    for (TClockHand* hand : {FHours.get(), FMinutes.get(), FSeconds.get()})
        hand->SetParent(Value);
    FCenter->SetParent(Value);
    if (changed && ParentChart() && Active())
        CustomizeChart();
}

void TClockSeries::AssignFormatting(const TChartSeries* Source)
{
    if (auto* clock = dynamic_cast<const TClockSeries*>(Source)) {
        FHours->Assign(clock->FHours.get());
        FMinutes->Assign(clock->FMinutes.get());
        FSeconds->Assign(clock->FSeconds.get());
        FStyle = clock->FStyle;
        FCenter->Assign(clock->FCenter.get());
    }
    TCustom2DPolarSeries::AssignFormatting(Source);
}

// A live clock stores the time just read in FTime, which is why that field is mutable. Turning
// CustomTime on without giving a time therefore holds the clock at the last time read. The handler
// works on a copy, so what it changes affects this one result and does not add up from call to
// call.
double TClockSeries::ClockTime() const
{
    if (!FCustomTime)
        FTime = Now();
    double t = FTime;
    if (OnGetTime)
        OnGetTime(const_cast<TClockSeries*>(this), t);
    return t;
}

void TClockSeries::SetCustomTime(bool Value)
{
    SetBooleanProperty(FCustomTime, Value);
    UpdateTimer();
}

void TClockSeries::SetTime(double Value)
{
    // The flag is set before UpdateTimer, which reads it to stop the ticking, and before Repaint,
    // as ClockTime would otherwise overwrite FTime with the current time.
    FCustomTime = true;
    UpdateTimer();
    FTime = Value;
    Repaint();
}

void TClockSeries::SetStyle(TClockSeriesStyle Value)
{
    if (FStyle != Value) {
        FStyle = Value;
        Repaint();
    }
}

void TClockSeries::SetCenter(const TSeriesPointer* Value) { FCenter->Assign(Value); }
void TClockSeries::SetHours(const TClockHand* Value) { FHours->Assign(Value); }
void TClockSeries::SetMinutes(const TClockHand* Value) { FMinutes->Assign(Value); }
void TClockSeries::SetSeconds(const TClockHand* Value) { FSeconds->Assign(Value); }
TDuzPen* TClockSeries::PenHours() const { return FHours->Pen(); }
void TClockSeries::SetPenHours(const TDuzPen* Value) { FHours->SetPen(Value); }
TDuzPen* TClockSeries::PenMinutes() const { return FMinutes->Pen(); }
void TClockSeries::SetPenMinutes(const TDuzPen* Value) { FMinutes->SetPen(Value); }
TDuzPen* TClockSeries::PenSeconds() const { return FSeconds->Pen(); }
void TClockSeries::SetPenSeconds(const TDuzPen* Value) { FSeconds->SetPen(Value); }

// The legend has a single item, so the index is ignored and the text is the time the clock shows,
// including any change by OnGetTime.
QString TClockSeries::LegendString(int, TLegendTextStyle) const { return TimeToStr(ClockTime()); }

QString TClockSeries::GetCircleLabel(double Angle, int)
{
    static const char* const roman[] = {"XII", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    // Angles grow counter-clockwise and hours clockwise, hence the subtraction: 270 gives (360 -
    // 270) / 30 = 3, and 0 gives 12. An angle of 360 gives 0, for which the Roman table has a
    // second "XII" in front. The clamp keeps other angles inside the 13 entries.
    const int h = DuzRound((360 - Angle) / 30);
    if (FStyle == cssRoman)
        return QString::fromLatin1(roman[std::clamp(h, 0, 12)]);
    return QString::number(h);
}

void TClockSeries::PrepareForGallery()
{
    TCustom2DPolarSeries::PrepareForGallery();
    Brush()->Gradient()->SetVisible(true);
}

// Each angle is subtracted from 360 because angles run counter-clockwise. At 3:30:15 the hours
// give 360 - 210 * 0.5 = 255, the minutes 180 and the seconds 270. The hour hand creeps with the
// minutes and the second hand with the milliseconds, while the minute hand jumps once a minute.
// Midnight gives 360 for the three of them, not 0.
void TClockSeries::HandAngles(double Time, double& Hours, double& Minutes, double& Seconds)
{
    int h, m, s, ms;
    DecodeTime(Time, h, m, s, ms);
    Hours = 360 - (h * 60 + m) * 360.0 / 720;
    Minutes = 360 - m * 360.0 / 60;
    Seconds = 360 - (ms / 1000.0 + s) * 360 / 60;
}

void TClockSeries::DoBeforeDrawValues()
{
    TCustomAxisPanel* chart = ParentChart();
    TDuzBlend* blend = nullptr;
    // This blend covers what the base call draws. DrawAllValues opens another one for the hands,
    // so each blend begins and ends within its own method.
    if (Transparency() != 0 && chart && chart->Canvas())
        blend = chart->Canvas()->BeginBlending(chart->ChartRect, Transparency());
    TCustom2DPolarSeries::DoBeforeDrawValues();
    if (blend)
        chart->Canvas()->EndBlending(blend);
}

// The tip lies between half the radius and the full radius for sizes 0 to 100: size 70 gives f =
// 1.7 and 1.7 / 2 = 0.85 of the radius. X and Y have their own radii, so the tip follows an
// ellipse when the circle is not round. The caller must have checked the chart and its canvas.
void TClockSeries::TryDrawHand(TClockHand* Hand, double Angle)
{
    if (!Hand->Visible())
        return;
    TCanvas3D* canvas = ParentChart()->Canvas();
    const double f = Hand->Size() / 100.0 + 1;
    TPoint tip;
    AngleToPos(Angle * DuzPiStep, f * XRadius() / 2, f * YRadius() / 2, tip.X, tip.Y);
    canvas->AssignBrush(Hand->Brush());
    canvas->AssignVisiblePen(Hand->Pen());
    canvas->Arrow(true, Hand->Arrow(), {CircleXCenter(), CircleYCenter()}, tip, Hand->Width(), Hand->Height());
}

void TClockSeries::DrawAllValues()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    TCanvas3D* canvas = chart->Canvas();
    TDuzBlend* blend = Transparency() != 0 ? canvas->BeginBlending(chart->ChartRect, Transparency()) : nullptr;
    double hours, minutes, seconds;
    // The time is read once per paint, so the three hands agree with one another even if a second
    // passes while drawing.
    HandAngles(ClockTime(), hours, minutes, seconds);
    TryDrawHand(FHours.get(), hours);
    TryDrawHand(FMinutes.get(), minutes);
    TryDrawHand(FSeconds.get(), seconds);
    // The optional pointer sits at the tip of the second hand, with the same length formula as
    // TryDrawHand. It is drawn even when that hand itself is hidden.
    if (Pointer()->Visible()) {
        const double f = FSeconds->Size() / 100.0 + 1;
        int x, y;
        AngleToPos(seconds * DuzPiStep, f * XRadius() / 2, f * YRadius() / 2, x, y);
        Pointer()->PrepareCanvas(canvas, Pointer()->Color());
        Pointer()->Draw(x, y, Pointer()->Color(), Pointer()->Style());
    }
    // The centre comes last so that it covers the place where the hands meet.
    if (FCenter->Visible()) {
        FCenter->PrepareCanvas(canvas, FCenter->Color());
        FCenter->Draw(CircleXCenter(), CircleYCenter(), FCenter->Color(), FCenter->Style());
    }
    if (blend)
        canvas->EndBlending(blend);
}

// --- TRoseSeries -----------------------------------------------------------------------

void TRoseSeries::Publish(TPublisher& p)
{
    p.For<TRoseSeries>()
        .Enum("MultiRose", TMultiRoseType, [](const TRoseSeries& s) { return int(s.MultiRose()); },
              [](TRoseSeries& s, int v) { s.SetMultiRose(TMultiRose(v)); })
        .Default(int(mrNone));
}
DUZ_IMPLEMENT_CLASS(TRoseSeries, TPolarSeries)

TRoseSeries::TRoseSeries(TComponent* AOwner) : TPolarSeries(AOwner) { Brush()->SetStyle(bsSolid); }

// Stacking makes sense only if the roses of a chart agree, so the value is copied to the others of
// the same class. Their field is written directly: calling their setter would walk the list again
// for each of them and repaint each time.
void TRoseSeries::SetMultiRose(TMultiRose Value)
{
    if (FMultiRose == Value)
        return;
    FMultiRose = Value;
    if (TCustomAxisPanel* chart = ParentChart())
        for (TChartSeries* s : chart->SeriesList().Items())
            if (auto* rose = dynamic_cast<TRoseSeries*>(s); rose && rose != this && SameClass(rose))
                rose->FMultiRose = Value;
    Repaint();
}

void TRoseSeries::DoBeforeDrawChart()
{
    TPolarSeries::DoBeforeDrawChart();
    // Looked up before each drawing, because series may have been moved, hidden or removed since.
    // CalcPolygon uses it to tell which rose starts at the centre; -1 means none was found.
    IFirst = -1;
    if (TCustomAxisPanel* chart = ParentChart()) {
        const auto& items = chart->SeriesList().Items();
        for (int i = 0; i < int(items.size()); ++i)
            if (items[std::size_t(i)]->Active() && SameClass(items[std::size_t(i)])) {
                IFirst = i;
                break;
            }
    }
}

// Adds the values at one index from the start of the series list up to this rose. With 3, 4 and 5
// in three roses, the third gets 7 without itself and 12 with itself: the inner and outer edge of
// its petal. Inactive roses and those too short to have the index add nothing.
double TRoseSeries::StackedValue(int ValueIndex, bool IncludeSelf) const
{
    const TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return 0;
    const auto& items = chart->SeriesList().Items();
    // Without this test a series that is not in the list would never meet itself in the loop, and
    // would get the sum of all roses.
    if (std::find(items.begin(), items.end(), this) == items.end())
        return 0;
    double sum = 0;
    for (const TChartSeries* s : items) {
        const bool self = s == this;
        if (s->Active() && SameClass(s) && ValueIndex < s->Count() && (!self || IncludeSelf))
            sum += s->YValues()->Value[std::size_t(ValueIndex)];
        if (self)
            break;
    }
    return sum;
}

// Angle and value have separate indexes because the far side of a petal lies at the next point's
// angle but keeps this point's value. Each call yields one coordinate, since X is measured with
// the horizontal axis and radius and Y with the vertical ones. IncludeSelf has no effect unless
// the roses are stacked.
int TRoseSeries::PointOrigin(int AngleIndex, int ValueIndex, bool IncludeSelf, bool IsX)
{
    const double v = FMultiRose == mrStacked ? StackedValue(ValueIndex, IncludeSelf) : GetyValue(ValueIndex);
    const double angle = GetAngleValue(AngleIndex);
    int x, y;
    if (IsX) {
        CalcXYPosition(XRadius(), GetHorizAxis(), v, angle, x, y);
        return x;
    }
    CalcXYPosition(YRadius(), GetVertAxis(), v, angle, x, y);
    return y;
}

int TRoseSeries::CalcXPos(int ValueIndex)
{
    return FMultiRose == mrNone ? TPolarSeries::CalcXPos(ValueIndex) : PointOrigin(ValueIndex, ValueIndex, true, true);
}

int TRoseSeries::CalcYPos(int ValueIndex)
{
    return FMultiRose == mrNone ? TPolarSeries::CalcYPos(ValueIndex) : PointOrigin(ValueIndex, ValueIndex, true, false);
}

bool TRoseSeries::CalcPolygon(int ValueIndex, std::array<TPoint, 4>& Points)
{
    if (Count() < 2)
        return false;
    // The last petal closes the circle by reaching to the first visible point: with 12 points,
    // index 11 goes on to index 0. The max covers a FirstVisibleIndex of -1.
    const int next = ValueIndex < Count() - 1 ? ValueIndex + 1 : std::max(0, FirstVisibleIndex);
    const TPoint a{CalcXPos(ValueIndex), CalcYPos(ValueIndex)};
    const TPoint b{PointOrigin(next, ValueIndex, true, true), PointOrigin(next, ValueIndex, true, false)};
    OldX = b.X;
    OldY = b.Y;
    // Both inner corners start at the centre, which makes the petal a triangle. A stacked rose
    // that is not the first replaces them with the top of the roses below it.
    TPoint c{CircleXCenter(), CircleYCenter()}, d = c;
    bool first = true;
    if (FMultiRose == mrStacked && ParentChart()) {
        const auto& items = ParentChart()->SeriesList().Items();
        first = IFirst < 0 || IFirst >= int(items.size()) || items[std::size_t(IFirst)] == this;
    }
    if (!first) {
        c = {PointOrigin(ValueIndex, ValueIndex, false, true), PointOrigin(ValueIndex, ValueIndex, false, false)};
        d = {PointOrigin(next, ValueIndex, false, true), PointOrigin(next, ValueIndex, false, false)};
    }
    // The corners go round the outline, out along one side and back along the other. Another order
    // would make the sides cross, and DrawValue relies on the outer corners being entries 1 and 2.
    Points = {c, a, b, d};
    return true;
}

void TRoseSeries::DrawValue(int ValueIndex)
{
    if (!IsPaintedPoint(ValueIndex))
        return;
    std::array<TPoint, 4> p;
    if (!CalcPolygon(ValueIndex, p))
        return;
    TCanvas3D* canvas = ParentChart()->Canvas();
    // The hover pen wins when PrepareHoverPen has set one; otherwise a pen left at clDuzColor
    // takes the series colour.
    if (!PrepareHoverPen(this, canvas, ValueIndex))
        canvas->AssignVisiblePenColor(Pen(), Pen()->Color() == clDuzColor ? SeriesColor() : Pen()->Color());
    canvas->AssignBrush(Brush(), CalcValueColor(ValueIndex), Brush()->Color());
    TDuzBlend* blend = nullptr;
    if (Transparency() != 0) {
        TRect r = ParentChart()->GetRectangle();
        // Without alpha support the blend is confined to the box around the centre and the two
        // outer corners, taken after the 3D projection, instead of the whole chart rectangle.
        if (!canvas->SupportsAlpha()) {
            const TPoint c = canvas->Calculate3DPosition(TPoint{CircleXCenter(), CircleYCenter()}, StartZ);
            const TPoint a = canvas->Calculate3DPosition(p[1], StartZ), b = canvas->Calculate3DPosition(p[2], StartZ);
            r = {std::min({c.X, a.X, b.X}), std::min({c.Y, a.Y, b.Y}), std::max({c.X, a.X, b.X}),
                 std::max({c.Y, a.Y, b.Y})};
        }
        blend = canvas->BeginBlending(r, Transparency());
    }
    // The petal on the screen as computed, where Clicked looks for it.
    canvas->Polygon(p.data(), int(p.size()));
    if (blend)
        canvas->EndBlending(blend);
}

// Tests the same outlines DrawValue paints, so CalcPolygon has to stay the one source of the
// petal's shape. Where petals overlap, the lowest index is returned.
int TRoseSeries::Clicked(int X, int Y)
{
    if (FirstVisibleIndex < 0)
        return -1;
    std::array<TPoint, 4> p;
    for (int i = FirstVisibleIndex; i <= LastVisibleIndex; ++i)
        if (IsPaintedPoint(i) && CalcPolygon(i, p) && PointInPolygon({X, Y}, std::vector<TPoint>(p.begin(), p.end())))
            return i;
    return -1;
}

double TRoseSeries::MaxXValue()
{
    if (FMultiRose == mrNone)
        return TPolarSeries::MaxXValue();
    double sum = 0;
    if (TCustomAxisPanel* chart = ParentChart())
        for (TChartSeries* s : chart->SeriesList().Items())
            if (s->Active() && SameClass(s))
                sum += s->TChartSeries::MaxXValue();
    return sum;
}

// The sum of the roses' own maxima is never below the tallest stack but may exceed it: values 3, 8
// and 5, 2 give 8 + 5 = 13, while the stacks reach 8 and 10. The qualified TChartSeries call is
// essential, as the virtual one would come back here for each rose without end.
double TRoseSeries::MaxYValue()
{
    if (FMultiRose == mrNone)
        return TPolarSeries::MaxYValue();
    double sum = 0;
    if (TCustomAxisPanel* chart = ParentChart())
        for (TChartSeries* s : chart->SeriesList().Items())
            if (s->Active() && SameClass(s))
                sum += s->TChartSeries::MaxYValue();
    return sum;
}

double TRoseSeries::MinXValue() { return TChartSeries::MinXValue(); }
double TRoseSeries::MinYValue() { return TChartSeries::MinYValue(); }

// --- registration ----------------------------------------------------------------------

void RegisterDuzRoseUnit()
{
    RegisterDuzSeries(TWindRoseSeries::StaticClassInfo(), &DuzMsg_GalleryWindRose, &DuzMsg_GallerySamples, 1);
    RegisterDuzSeries(TRoseSeries::StaticClassInfo(), &DuzMsg_GalleryRose, &DuzMsg_GallerySamples, 1);
    // The clock is registered as a class but, unlike the two series above, gets no gallery entry
    // here.
    RegisterClass(TClockSeries::StaticClassInfo());
}

void UnRegisterDuzRoseUnit()
{
    UnRegisterDuzSeries({&TWindRoseSeries::StaticClassInfo(), &TRoseSeries::StaticClassInfo()});
}

}  // namespace duz
