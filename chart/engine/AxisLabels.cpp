// Axis labels: which values get a label, their texts and the overlap test of point labels.
#include "chart/engine/Axis.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesCompanions.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <cmath>

namespace duz {

namespace {

// ToDegree answers +INF or -INF for values past these two bounds. Anything between them fits a
// 64-bit integer, so its cast to long long is defined.
constexpr float MaxLongSingle = 2e15f;
constexpr float MinLongSingle = -2e15f;
// Highest index DrawEventLabels passes to OnGetNextAxisLabel, itself included. It ends the loop
// for a handler that keeps supplying values inside the range and never stops.
constexpr int kMaxEventLabelIndex = 2000;
// Limits the values OwnMaxLabelsWidth formats and measures when the increment is tiny compared
// with the range.
constexpr int kMaxMeasuredLabels = 5000;

}  // namespace

// --- label settings

DUZ_IMPLEMENT_CLASS(TAxisLabels, TPersistent)

TAxisLabels::~TAxisLabels() = default;

void TAxisLabels::Changed()
{
    if (IAxis && IAxis->ParentChart())
        IAxis->ParentChart()->Invalidate();
}

// With trimming off at the start, DrawSeriesLabels drops a point label that finds no room instead
// of shortening it.
void TAxisLabels::InitAutomatic(TNotifyEvent OnChange)
{
    FAutomatic = std::make_unique<TAutomaticText>(std::move(OnChange));
    FAutomatic->SetTrim(false);
}

// Fields are copied directly rather than through the setters, so nothing is validated and Changed
// is not called. IAxis is left alone: the target stays with its own axis, and with it the font,
// format and visibility that are reached through that axis. A Source of another type goes to the
// base class.
void TAxisLabels::Assign(const TPersistent* Source)
{
    const auto* l = dynamic_cast<const TAxisLabels*>(Source);
    if (!l) {
        TPersistent::Assign(Source);
        return;
    }
    Align = l->Align;
    Alternate = l->Alternate;
    FAngle = l->FAngle;
    Behind = l->Behind;
    Exponent = l->Exponent;
    GridIgnoresLabelSize = l->GridIgnoresLabelSize;
    MarginToAxis = l->MarginToAxis;
    MultiLine = l->MultiLine;
    OnAxis = l->OnAxis;
    RoundFirst = l->RoundFirst;
    FSeparation = l->FSeparation;
    Size = l->Size;
    Style = l->Style;
    Position = l->Position;
    UseImages = l->UseImages;
    // Contents are copied into the target's own object, so ownership is not shared. If either side
    // has none, the target keeps what it has.
    if (FAutomatic && l->FAutomatic)
        FAutomatic->Assign(l->FAutomatic.get());
}

// Separation is a percentage of the label size added on each side in DrawSeriesLabels; 0 turns the
// overlap test off there. A negative value throws before anything changes.
void TAxisLabels::SetSeparation(int Value)
{
    if (Value < 0)
        throw AxisException(DuzMsg_AxisLabelSep);
    if (FSeparation == Value)
        return;
    FSeparation = Value;
    Changed();
}

void TAxisLabels::SetAngle(int Value)
{
    // Full turns are dropped before the comparison, so 450 is stored as 90, and setting 360 on an
    // angle of 0 counts as no change.
    Value %= 360;
    if (FAngle == Value)
        return;
    FAngle = Value;
    Changed();
}

TAxisLabelsFormat* TAxisLabels::Format() const { return IAxis ? IAxis->LabelsFormat() : nullptr; }
TDuzFont* TAxisLabels::Font() const { return IAxis ? IAxis->LabelsFont() : nullptr; }
// The flag belongs to the axis, not to this object, so labels without an axis report false and
// SetVisible does nothing.
bool TAxisLabels::Visible() const { return IAxis && IAxis->Labels(); }
void TAxisLabels::SetVisible(bool Value)
{
    if (IAxis)
        IAxis->SetLabels(Value);
}
TDuzSelected* TAxisLabels::Selected() const { return IAxis ? IAxis->Items().Selected() : nullptr; }

void TChartAxis::SetLabels(bool Value)
{
    if (Labels() == Value)
        return;
    FItems.Format()->SetVisible(Value);
    Changed();
}

// Splits the value into whole degrees, minutes and seconds, cutting off rather than rounding. For
// 12.5078125 the rest is 0.5078125 * 3600 = 1828.125 seconds, which gives 30 minutes and 28
// seconds: 12°30'28".
QString TChartAxis::ToDegree(float Value)
{
    if (Value > MaxLongSingle)
        return QStringLiteral("+INF");
    if (Value < MinLongSingle)
        return QStringLiteral("-INF");
    const long long d = static_cast<long long>(std::trunc(Value));
    QString text = QString::number(d) + QChar(0x00B0);
    const float r = (Value - float(d)) * 3600.0f;
    const long long m = static_cast<long long>(std::trunc(r * 0.016666666666666666));
    const long long s = static_cast<long long>(std::trunc(r - float(m) * 60));
    // Minutes are written even when 0 if seconds follow, as in 10°0'28"; a whole degree stays 10°.
    if (m != 0 || s != 0) {
        text += QString::number(m) + QLatin1Char('\'');
        if (s != 0)
            text += QString::number(s) + QLatin1Char('"');
    }
    return text;
}

QString TChartAxis::ToDegree(float Value, bool IsLat)
{
    // The sign moves into the letter, so the number is formatted without it: latitude -33.5
    // becomes 33°30' S. Zero counts as N or E.
    QString text = ToDegree(std::fabs(Value));
    if (IsLat)
        return text + (Value < 0 ? QStringLiteral(" S") : QStringLiteral(" N"));
    return text + (Value < 0 ? QStringLiteral(" W") : QStringLiteral(" E"));
}

// Date and time take precedence over geographic format, and plain numbers come last. On a
// geographic axis the vertical direction is latitude and the horizontal one longitude.
QString TChartAxis::LabelValue(double Value)
{
    QString text;
    if (IAxisDateTime) {
        const QString format = DateTimeFormat.isEmpty() ? DateTimeDefaultFormat(double(IRange)) : DateTimeFormat;
        text = FormatDateTime(format, Value);
    } else if (IAxisGeo)
        text = ToDegree(float(Value), !FHorizontal);
    else
        text = FormatFloat(AxisValuesFormat, Value);
    // The text belongs to an axis value and not to a point, hence the null series and index -1.
    // Handlers must cope with both. Measuring in OwnMaxLabelsWidth also comes through here, so the
    // event is raised outside drawing too.
    if (FParentChart && FParentChart->OnGetAxisLabel)
        FParentChart->OnGetAxisLabel(this, nullptr, -1, text);
    // Done after the event, so spaces that the handler puts in become line breaks as well.
    if (LabelsMultiLine)
        text.replace(QLatin1Char(' '), DuzLineSeparator);
    return text;
}

TAxisLabelStyle TChartAxis::CalcLabelStyle()
{
    return LabelStyle == talAuto ? InternalCalcLabelStyle() : LabelStyle;
}

TAxisLabelStyle TChartAxis::InternalCalcLabelStyle()
{
    // An axis with a master takes the master's resolved style, including one set there explicitly,
    // and its own series are not asked.
    if (FMaster)
        return FMaster->CalcLabelStyle();
    TAxisLabelStyle result = talNone;
    if (!FParentChart)
        return result;
    for (TChartSeries* s : FParentChart->SeriesList().Items()) {
        if (!s->Active() || !s->AssociatedToAxis(this))
            continue;
        result = s->AxisLabelStyle(this);
        // talValue is the weakest answer: the search goes on until a series on this axis wants
        // something else. Answers of talValue, talText, talMark give talText. With no active
        // series on the axis the result stays talNone.
        if (result != talValue)
            break;
    }
    return result;
}

// Starts at the calendar step that matches the axis's own increment and climbs until the step is
// at least AIncrement long, stopping at one year. It relies on TDateTimeStep having the same order
// as the DateTimeStep table. An increment that matches no calendar step gives dtNone.
TDateTimeStep TChartAxis::CalcDateTimeStep(double AIncrement) const
{
    TDateTimeStep step = FindDateTimeStep(FIncrement);
    if (step == dtNone)
        return step;
    while (step < dtOneYear && AIncrement > DateTimeStep[std::size_t(step)])
        step = TDateTimeStep(step + 1);
    return step;
}

// --- the labels pass -------------------------------------------------------------------

void TChartAxis::AddTickAndSaveLabel(int Position, const QString& Text, double Value, bool Custom,
                                     TDuzPicture* Picture)
{
    // Callers add the tick themselves when TickOnLabelsOnly is off, so each mode records the
    // position in one place only.
    if (TickOnLabelsOnly)
        Tick.push_back(Position);
    // A custom label is already an entry of FItems. Adding it again would also lengthen the list
    // that DrawCustomLabels is looping over.
    if (!Labels() || Custom)
        return;
    int labelPos = Position;
    if (LabelsPosition != lpAtTick && FParentChart && FParentChart->Canvas()) {
        const int half = FParentChart->Canvas()->TextWidth(Text) / 2;
        // Shifts by half the text width: a text 40 wide with its tick at 100 gets position 120
        // after the tick or 80 before it.
        labelPos += LabelsPosition == lpAfterTick ? half : -half;
    }
    TAxisItem* item = FItems.InternalAdd(Value, Text, Picture);
    item->LabelPos = labelPos;
}

bool TChartAxis::InternalDrawLabel(double Value)
{
    const int p = CalcPosValue(Value);
    // With LabelsOnAxis and no gap the position is not tested at all. Otherwise it must lie
    // strictly between the ends, so a label exactly on either end is left out.
    const bool inside = (LabelsOnAxis && IGapSize < 1) || (IStartPos < p && p < IEndPos);
    if (!inside)
        return false;
    if (!TickOnLabelsOnly)
        Tick.push_back(p);
    // A grid that is always drawn needs positions even when labels are hidden. AddTickAndSaveLabel
    // then records the tick if TickOnLabelsOnly is set and returns before saving a text.
    if (Labels() || (FGrid->Visible() && FGrid->DrawAlways()))
        AddTickAndSaveLabel(p, LabelValue(Value), Value, false);
    return true;
}

// Works from the top of the range downwards: finds the first value not above the maximum, then
// steps down until the lower limit or the label budget is reached.
void TChartAxis::DrawDefaultLabels(double AIncrement, TDateTimeStep Step)
{
    if (std::fabs(IRange / AIncrement) >= DuzMaxAxisLabels)
        return;
    // Here v is still a count of increments; each branch below turns it into an axis value. With a
    // maximum of 97 and an increment of 10, RoundFirstLabel gives trunc(9.7) * 10 = 90.
    double v = IMaximum / AIncrement;
    if (IAxisDateTime && ExactDateTime && Step != dtNone && Step >= dtOneDay)
        v = DuzRoundDate(IMaximum, Step);
    else if (IMinimum == IMaximum)
        v = IMaximum;
    else if (RoundFirstLabel)
        v = std::trunc(v) * AIncrement;
    else
        v = IMaximum;

    const bool calendar = CalcIsDateTime(Step);
    auto stepDown = [&](double& value) {
        if (calendar)
            return IncDec(false, value, AIncrement, Step);
        // An increment below the value's precision leaves it where it was: the same
        // label again and again, up to the label budget.
        const double before = value;
        if (!IncDec(false, value, AIncrement) || value == before)
            return false;
        // Repeated steps leave a rounding rest where the label should be zero.
        if (std::fabs(value) < std::fabs(AIncrement) * 1e-9)
            value = 0;
        return true;
    };
    // Rounding can land above the maximum, because trunc goes towards zero: a maximum of -3 with
    // an increment of 10 starts at 0 and needs one step down to -10.
    for (int guard = 0; v > IMaximum && guard < DuzMaxAxisLabels; ++guard)
        if (!stepDown(v))
            break;

    if (IRangeZero) {
        InternalDrawLabel(v);
        return;
    }
    if (OnCalcMaxLabel) {
        bool stop = false;
        double g = v;
        OnCalcMaxLabel(this, 0, g, stop);
        double g2 = v + g;
        OnCalcMaxLabel(this, 0, g2, stop);
        v += g2;
    }
    // For a minimum of zero or more the limit lies slightly below it, so that a value which
    // rounding left just under the minimum still reaches InternalDrawLabel, where the pixel
    // position decides.
    const double limit = IMinimum < 0 ? IMinimum : (IMinimum - MinAxisIncrement) / (1 + MinAxisIncrement);
    for (int count = 0; v >= limit && count < DuzMaxAxisLabels; ++count) {
        if (OnNextLabelValue) {
            OnNextLabelValue(this, v);
            // The handler may have moved v below the limit, so it is tested again before drawing.
            // The count still ends the loop if the handler keeps raising v.
            if (v < limit)
                break;
        }
        InternalDrawLabel(v);
        if (!stepDown(v))
            break;
    }
}

void TChartAxis::DrawLogLabels()
{
    // With a base of 1 or less, repeated multiplication would never climb to the maximum.
    if (IMinimum == IMaximum || FLogarithmicBase <= 1)
        return;
    double start;
    if (IMinimum <= 0) {
        // A logarithm needs a positive minimum, so the axis's own minimum is replaced here, 0 by
        // 0.1. The range must be recalculated before any CalcPosValue call below, since it depends
        // on the old minimum.
        IMinimum = IMinimum == 0 ? 0.1 : RoundLogPower(MinAxisRange);
        start = IMinimum;
        InternalCalcRange();
    } else
        start = RoundLogPower(IMinimum);

    if (FMinorGrid->Visible()) {
        double w = start;
        // If start does not lie below the minimum, the extra tick is placed one power lower, which
        // is the minimum divided by the base: 2 for a minimum of 20 and base 10.
        if (w >= IMinimum)
            w = std::pow(FLogarithmicBase, std::log(IMinimum) / std::log(FLogarithmicBase) - 1);
        if (w < IMinimum)
            Tick.push_back(CalcPosValue(w));
    }

    bool drewAny = false;
    int count = 0;
    for (double v = start; v <= IMaximum && count < DuzMaxAxisLabels; v *= FLogarithmicBase, ++count)
        if (v >= IMinimum)
            drewAny |= InternalDrawLabel(v);
    // A narrow range may hold no power of the base. Equal steps are tried instead: from a start of
    // 10 with base 10 the step is 1, so a range of 20 to 80 is offered 20, 21, 22 and so on.
    if (!drewAny) {
        const double step = start / FLogarithmicBase;
        count = 0;
        for (double v = start; v <= IMaximum && count < DuzMaxAxisLabels; v += step, ++count)
            if (v >= IMinimum)
                InternalDrawLabel(v);
    }
    if (FMinorGrid->Visible() && start > IMaximum)
        Tick.push_back(CalcPosValue(start));
}

// Needs a parent chart with OnGetNextAxisLabel set, which DoDrawLabels checks before calling.
void TChartAxis::DrawEventLabels(double AIncrement, TDateTimeStep Step)
{
    double v = IMinimum;
    for (int i = 0; i <= kMaxEventLabelIndex; ++i) {
        // Stop is preset to true, so a handler must clear it on every call to supply a label. v
        // keeps its last value between calls, which lets the handler simply add to it.
        bool stop = true;
        FParentChart->OnGetNextAxisLabel(this, i, v, stop);
        if (stop) {
            // Without labels from the event the axis draws its own.
            if (i == 0 && FLogarithmic && FIncrement == 0)
                DrawLogLabels();
            else if (i == 0)
                DrawDefaultLabels(AIncrement, Step);
            return;
        }
        // The first value outside the range ends the whole pass instead of being skipped; 1e-7
        // allows for rounding at the ends.
        if (v < IMinimum - 1e-7 || v > IMaximum + 1e-7)
            return;
        InternalDrawLabel(v);
    }
}

// Shared by CalcHeightFactor and DrawSeriesLabels, so the measured texts are built the same way as
// the drawn ones. Text and Value are meant for use only when the result is true.
bool TChartAxis::GetAxisSeriesLabel(TAxisLabelStyle Style, TChartSeries* Series, int Index, QString& Text,
                                    double& Value)
{
    if (Index < 0 || Index >= Series->Count())
        return false;
    switch (Style) {
    case talMark: Text = Series->GetMarkLabel(Index); break;
    case talText: Text = Series->GetXLabel(Index); break;
    case talPointValue: {
        const bool mandatory = Series->MandatoryAxis() == this;
        Text = LabelValue(mandatory ? Series->MandatoryValueList()->GetValue(Index)
                                    : Series->NotMandatoryValueList()->GetValue(Index));
        break;
    }
    default: return false;
    }
    // For talPointValue this is the second call for the same label: LabelValue has already raised
    // the event with a null series and -1.
    if (FParentChart->OnGetAxisLabel)
        FParentChart->OnGetAxisLabel(this, Series, Index, Text);
    // A handler can therefore suppress a single point's label by emptying its text.
    if (Text.isEmpty())
        return false;
    // Where the label sits: the depth value if the series has a list for this depth axis, else the
    // point index for series with point labels, else the x or y value by axis direction.
    TChartValueList* depth = IDepthAxis ? Series->ValueListOfAxis(this) : nullptr;
    if (depth)
        Value = depth->GetValue(Index);
    else if (Series->HasPointLabels())
        Value = Index;
    else
        Value = FHorizontal ? Series->GetxValue(Index) : Series->GetyValue(Index);
    return true;
}

// Finds the most text lines and the tallest picture among the point labels in range. Vertical
// axes, rotated labels, custom items and value labels keep the defaults of 1 line and no picture.
void TChartAxis::CalcHeightFactor()
{
    IHeightFactor = 1;
    IMaxImageHeight = 0;
    if (!FParentChart || !FHorizontal || FLabels->Angle() != 0 || !FItems.Auto())
        return;
    const TAxisLabelStyle style = CalcLabelStyle();
    if (style != talMark && style != talText && style != talPointValue)
        return;
    for (TChartSeries* s : FParentChart->SeriesList().Items()) {
        if (!s->Active() || !s->AssociatedToAxis(this))
            continue;
        // Before the first drawing the displayed range is not known yet: every point.
        const int first = std::max(0, s->FirstVisibleIndex);
        const int last = s->LastVisibleIndex < 0 ? s->Count() - 1 : std::min(s->LastVisibleIndex, s->Count() - 1);
        for (int i = first; i <= last; ++i) {
            QString text;
            double value = 0;
            if (!GetAxisSeriesLabel(style, s, i, text, value) || value < IMinimum || value > IMaximum)
                continue;
            IHeightFactor = std::max(IHeightFactor, TCustomDuzPanel::LinesOfText(text));
            if (s->HasPictures())
                if (TDuzPicture* picture = s->Pictures()->Get(i); picture && picture->Valid())
                    IMaxImageHeight = std::max(IMaxImageHeight, picture->Graphic()->Height());
        }
    }
}

void TChartAxis::DrawSeriesLabels()
{
    if (!FParentChart)
        return;
    const TAxisLabelStyle style = CalcLabelStyle();
    std::vector<TChartSeries*> series;
    int first = -1, last = -1;
    for (TChartSeries* s : FParentChart->SeriesList().Items()) {
        if (!s->Active() || !s->AssociatedToAxis(this))
            continue;
        series.push_back(s);
        // The loop below runs over the union of the visible ranges: 3 to 10 and 0 to 6 give 0 to
        // 10. An index of -1 means no visible range and must not win as the smallest.
        if (s->FirstVisibleIndex != -1 && (first == -1 || s->FirstVisibleIndex < first))
            first = s->FirstVisibleIndex;
        last = std::max(last, s->LastVisibleIndex);
    }
    if (series.empty() || first == -1 || last < first)
        return;

    // Tells whether neighbouring labels meet along their text width: unrotated text on a
    // horizontal axis, or text turned by 90 or 270 on a vertical one. Otherwise the line count
    // times the line height is compared.
    const bool alongWidth = FHorizontal != (FLabels->Angle() == 90 || FLabels->Angle() == 270);
    int step = 1;
    if (!FParentChart->OnGetAxisLabel) {
        const int n = last - first + 1;
        const int px = FHorizontal ? FParentChart->ChartWidth : FParentChart->ChartHeight;
        // With more points than pixels, about one point per two pixels is kept: 5000 points on
        // 1000 pixels give a step of 10. A label event turns this off, so its handler is offered
        // every visible point.
        if (px >= 1 && px < n)
            step = std::max(1, DuzRound(2.0 * n / px));
    }
    TCanvas3D* canvas = FParentChart->Canvas();
    const int lineHeight = canvas ? canvas->TextHeight(QStringLiteral("W")) : 0;

    for (TChartSeries* s : series) {
        // Restarted for each series, so the overlap test compares labels of the same series only.
        // Labels of different series are matched just by identical tick position.
        bool hasPrevious = false;
        int previousPos = 0, previousHalf = 0;
        for (int index = first; index <= last; index += step) {
            if (index < s->FirstVisibleIndex || index > s->LastVisibleIndex)
                continue;
            QString text;
            double value = 0;
            if (!GetAxisSeriesLabel(style, s, index, text, value))
                continue;
            if (value < IMinimum || value > IMaximum)
                continue;
            const int p = CalcPosValue(value);
            // Must be looked up before the tick is added, or every label would find its own tick
            // and count as a duplicate.
            const bool duplicate = std::find(Tick.begin(), Tick.end(), p) != Tick.end();
            if (!TickOnLabelsOnly && !duplicate)
                Tick.push_back(p);
            if (!Labels())
                continue;
            auto sizeOf = [&](const QString& t) {
                int lines = 1;
                return alongWidth ? FParentChart->MultiLineTextWidth(t, lines)
                                  : TCustomDuzPanel::LinesOfText(t) * lineHeight;
            };
            int size = sizeOf(text);
            TDuzPicture* picture = s->HasPictures() ? s->Pictures()->Get(index) : nullptr;
            if (FLabels->Separation() == 0 || !hasPrevious) {
                if (!duplicate)
                    AddTickAndSaveLabel(p, text, value, false, picture);
                hasPrevious = true;
                // Remembered for a duplicate too, because another series already has a tick at
                // that position.
                previousPos = p;
                previousHalf = size / 2;
                continue;
            }
            // Half the label size with the separation on both sides: size 40 and separation 10
            // give (40 + 8) / 2 = 24 instead of 20.
            auto halfOf = [&](int sz) { return (sz + int(sz * 0.02 * FLabels->Separation())) / 2; };
            auto fitsAt = [&](int half) {
                // Tests both sides, as positions may rise or fall with the index. Touching is
                // allowed: after a label at 100 with half size 24, one with the same half size
                // fits at 148 but not at 147.
                return p - half >= previousPos + previousHalf || p + half <= previousPos - previousHalf;
            };
            int s2 = halfOf(size);
            bool fits = fitsAt(s2);
            // With trimming on, a label too long for its room loses characters at its end.
            if (!fits && FLabels->Automatic()->Trim()) {
                // Where line height is what counts, cutting characters helps only once a whole
                // line has gone.
                while (!fits && !text.isEmpty()) {
                    text.chop(1);
                    size = sizeOf(text);
                    s2 = halfOf(size);
                    fits = fitsAt(s2);
                }
            }
            if (!fits)
                continue;
            if (!duplicate)
                AddTickAndSaveLabel(p, text, value, false, picture);
            previousPos = p;
            previousHalf = s2;
        }
    }
}

bool TChartAxis::HasActiveSeries() const
{
    if (!FParentChart)
        return false;
    for (TChartSeries* s : FParentChart->SeriesList().Items())
        if (s->Active())
            return true;
    return false;
}

// The depth axis names the series one behind the other, one label per series slot.
void TChartAxis::DrawSeriesTitleLabels()
{
    const long long first = static_cast<long long>(std::trunc(IMinimum));
    const long long last = static_cast<long long>(std::trunc(IMaximum));
    for (long long k = first; k <= last && k - first < DuzMaxAxisLabels; ++k) {
        // The middle of the slot, counted down from the maximum: with a maximum of 3, index 0 sits
        // at 2.5 and index 1 at 1.5.
        const double value = IMaximum - double(k) - 0.5;
        const int p = CalcYPosValue(value);
        if (!TickOnLabelsOnly)
            Tick.push_back(p);
        if (!Labels())
            continue;
        QString text = FParentChart->SeriesTitleLegend(int(k), true);
        if (FParentChart->OnGetAxisLabel)
            FParentChart->OnGetAxisLabel(this, nullptr, int(k), text);
        AddTickAndSaveLabel(p, text, value, false);
    }
}

void TChartAxis::DrawCustomLabels()
{
    for (int i = 0; i < FItems.Count(); ++i) {
        TAxisItem* item = FItems[i];
        if (item->Value() < IMinimum || item->Value() > IMaximum)
            continue;
        // Stored in the user's item itself, since AddTickAndSaveLabel saves nothing for custom
        // labels.
        item->LabelPos = CalcPosValue(item->Value());
        if (!TickOnLabelsOnly)
            Tick.push_back(item->LabelPos);
        if (item->ActiveFormat()->Visible())
            AddTickAndSaveLabel(item->LabelPos, item->Text(), item->Value(), true);
    }
}

// Rebuilds Tick and, for automatic labels, FItems from scratch. Custom items belong to the user
// and must survive, so that branch returns before FItems is cleared.
void TChartAxis::DoDrawLabels()
{
    FAlternateFlag = FHorizontal;
    Tick.clear();
    if (!FItems.Auto()) {
        DrawCustomLabels();
        return;
    }
    FItems.Clear();
    const TAxisLabelStyle style = CalcLabelStyle();
    if (style == talNone && !(FGrid->Visible() && FGrid->DrawAlways()))
        return;
    // The label font has to be on the canvas first, because the drawing methods below measure
    // texts with it.
    if (FParentChart && FParentChart->Canvas())
        FParentChart->Canvas()->AssignFont(LabelsFont());
    const double increment = CalcIncrement();
    const TDateTimeStep step =
        (IAxisDateTime && ExactDateTime && FIncrement != 0) ? CalcDateTimeStep(increment) : dtNone;
    // Calendar steps from half a month to a year may go on without a positive increment;
    // everything else needs one.
    if (!((increment > 0 || (step >= dtHalfMonth && step <= dtOneYear)) && IMaximum >= IMinimum))
        return;
    switch (style) {
    case talValue:
        if (FParentChart && FParentChart->OnGetNextAxisLabel)
            DrawEventLabels(increment, step);
        else if (FLogarithmic && FIncrement == 0)
            DrawLogLabels();
        else
            DrawDefaultLabels(increment, step);
        break;
    case talText:
        // The cast relies on IDepthAxis being set only for a TChartDepthAxis.
        if (IDepthAxis && static_cast<TChartDepthAxis*>(this)->LabelsAsSeriesTitles && HasActiveSeries()) {
            DrawSeriesTitleLabels();
            break;
        }
        DrawSeriesLabels();
        break;
    case talMark:
    case talPointValue: DrawSeriesLabels(); break;
    default: break;  // talNone: a grid drawn always still gets no lines of its own
    }
}

// A replaced function takes precedence; otherwise the caller gets one that measures with
// OwnMaxLabelsWidth on the axis it is handed.
TAxisCalcLabelsWidth TChartAxis::GetCalcLabelsWidth() const
{
    if (FReplacedLabelsWidth)
        return FReplacedLabelsWidth;
    return [](TChartAxis* Sender) { return Sender->OwnMaxLabelsWidth(); };
}

int TChartAxis::OwnMaxLabelsWidth()
{
    if (!FParentChart || !FParentChart->Canvas())
        return 0;
    TCanvas3D* canvas = FParentChart->Canvas();
    int result = 0;
    if (!FItems.Auto()) {
        for (int i = 0; i < FItems.Count(); ++i) {
            TAxisItem* item = FItems[i];
            canvas->AssignFont(item->ActiveFormat()->Font());
            // An item without a text of its own is measured by its formatted value.
            const QString text = item->Text().isEmpty() ? LabelValue(item->Value()) : item->Text();
            result = std::max(result, canvas->TextWidth(text));
        }
        // Each item may have set its own font, so the axis font is put back for whatever is
        // measured next.
        canvas->AssignFont(LabelsFont());
        return result;
    }
    switch (CalcLabelStyle()) {
    case talValue:
    case talPointValue: {
        const double increment = CalcIncrement();
        double low = IMinimum, high = IMaximum;
        if (increment != 0 && ((IAxisDateTime && ExactDateTime) || RoundFirstLabel)) {
            // Measures the multiples of the increment that would be drawn, not the raw ends: 3 to
            // 97 by 10 is measured from 90 down to 0.
            low = std::trunc(IMinimum / increment) * increment;
            high = std::trunc(IMaximum / increment) * increment;
        }
        int lines = 1;
        if (increment != 0) {
            int count = 0;
            for (double v = high; v >= low && count < kMaxMeasuredLabels; v -= increment, ++count)
                result = std::max(result, FParentChart->MultiLineTextWidth(LabelValue(v), lines));
        } else {
            result = std::max(FParentChart->MultiLineTextWidth(LabelValue(high), lines),
                              FParentChart->MultiLineTextWidth(LabelValue(low), lines));
        }
        // Leaves the width of one blank as extra room beside the widest value.
        return result + canvas->TextWidth(QStringLiteral(" "));
    }
    case talMark: return FParentChart->MaxMarkWidth();
    case talText: {
        if (!FParentChart->OnGetAxisLabel)
            return FParentChart->MaxTextWidth();
        // The event may lengthen or replace any point's label.
        for (TChartSeries* s : FParentChart->SeriesList().Items())
            for (int i = 0; i < s->Count(); ++i) {
                QString text = s->GetXLabel(i);
                FParentChart->OnGetAxisLabel(this, s, i, text);
                int lines = 1;
                result = std::max(result, FParentChart->MultiLineTextWidth(text, lines));
            }
        return result;
    }
    default: return 0;
    }
}

}  // namespace duz
