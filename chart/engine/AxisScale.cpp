// The scale of an axis: working range, increments and value <-> pixel conversion.
#include "chart/engine/Axis.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace duz {

// The smallest positive double. CalcLabelsIncrement uses it as a floor, so that a label step is
// never zero.
const double MinAxisIncrement = 4.9406564584124654e-324;
const double MinAxisRange = 1e-10;
const double DTMinValue = -657435;
const double DTMaxValue = 2958466;
// The pixel limit, in both directions, for axes with IUseDuzMaxPixelPos set. It is a variable, so
// a change affects the next position calculated.
int DuzMaxPixelPos = 32767;

namespace {

// A range of this size or less counts as zero: the pixels-per-unit factors are then set to 0
// instead of dividing by it.
constexpr long double kRangeZero = 1e-16L;
// Date-time steps are measured in days, so a second is 1/86400.
constexpr double kOneYear = 365.0;
constexpr double kOneSecond = 1.0 / 86400.0;

// Positions beyond the 32-bit range are clamped rather than wrapped (NaN gives 0).
int ClampedRound(long double V)
{
    return DuzRound(double(V));
}

}  // namespace

// Gives the next step above Value in the series 1, 2, 5, 10 of any decade. Values outside 1 to 10
// are scaled into it by recursion: 25 becomes 10 * DuzNextStep(2.5) = 50, and 0.03 becomes 0.05. A
// value already on a step moves on, so 2 gives 5. Value must be above zero, as zero can't be
// scaled up to 1.
double DuzNextStep(double Value)
{
    // Infinity times 0.1 is still infinity, so without this return the recursion would not end.
    if (std::isinf(Value))
        return 1;
    if (Value >= 10)
        return 10 * DuzNextStep(Value * 0.1);
    if (Value < 1)
        return 0.1 * DuzNextStep(Value * 10);
    if (Value < 2)
        return 2;
    if (Value < 5)
        return 5;
    return 10;
}

// --- properties with rules -------------------------------------------------------------

void TChartAxis::Changed()
{
    if (FParentChart)
        FParentChart->Invalidate();
}

// Besides the repaint that Changed asks for, this tells the series on this axis that its limits
// moved. Use it for changes of range, and Changed for the rest.
void TChartAxis::ChangedAxisScale()
{
    if (!FParentChart)
        return;
    for (TChartSeries* s : FParentChart->SeriesList().Items())
        if (s->AssociatedToAxis(this))
            s->ChangedAxisScale(this);
    FParentChart->Invalidate();
}

void TChartAxis::SetAutomatic(bool Value)
{
    const bool before[] = {FAutomatic, FAutomaticMinimum, FAutomaticMaximum};
    FAutomatic = Value;
    const bool loading = FParentChart && (FParentChart->ComponentState() & csLoading);
    // While the chart loads, only FAutomatic is stored, so that a flag already read for one end is
    // not overwritten.
    if (!loading) {
        FAutomaticMinimum = Value;
        FAutomaticMaximum = Value;
    }
    if (before[0] != FAutomatic || before[1] != FAutomaticMinimum || before[2] != FAutomaticMaximum)
        Changed();
}

void TChartAxis::SetAutomaticMaximum(bool Value)
{
    const bool before[] = {FAutomatic, FAutomaticMaximum};
    FAutomaticMaximum = Value;
    // FAutomatic stands for both ends being automatic. Turning one end off clears it and leaves
    // the other end alone; turning one on sets it only if the other is on already.
    if (!Value)
        FAutomatic = false;
    else if (FAutomaticMinimum)
        FAutomatic = true;
    if (before[0] != FAutomatic || before[1] != FAutomaticMaximum)
        Changed();
}

void TChartAxis::SetAutomaticMinimum(bool Value)
{
    const bool before[] = {FAutomatic, FAutomaticMinimum};
    FAutomaticMinimum = Value;
    // The same rule as in SetAutomaticMaximum, seen from the other end.
    if (!Value)
        FAutomatic = false;
    else if (FAutomaticMaximum)
        FAutomatic = true;
    if (before[0] != FAutomatic || before[1] != FAutomaticMinimum)
        Changed();
}

void TChartAxis::SetMinimum(double Value)
{
    const bool loading = FParentChart && (FParentChart->ComponentState() & csLoading);
    // The check is skipped during loading because the limits arrive one at a time, and the first
    // may lie outside the old range. In other cases the order matters: to go from 0..10 to 20..30,
    // set the maximum first or call SetMinMax.
    if (!loading && Value > FMaximum)
        throw AxisException(DuzMsg_AxisMinMax);
    if (FMinimum == Value)
        return;
    FMinimum = Value;
    ChangedAxisScale();
}

void TChartAxis::SetMaximum(double Value)
{
    const bool loading = FParentChart && (FParentChart->ComponentState() & csLoading);
    // The mirror of the check in SetMinimum: to move a range down, set the minimum first.
    if (!loading && Value < FMinimum)
        throw AxisException(DuzMsg_AxisMaxMin);
    if (FMaximum == Value)
        return;
    FMaximum = Value;
    ChangedAxisScale();
}

void TChartAxis::SetIncrement(double Value)
{
    // A negative step would never reach the end of the labels loop.
    if (Value < 0 || std::isnan(Value))
        throw AxisException(DuzMsg_AxisIncrementNeg);
    if (FIncrement == Value)
        return;
    FIncrement = Value;
    Changed();
}

void TChartAxis::SetLogarithmicBase(double Value)
{
    // Base 1 has the logarithm 0, by which RoundLogPower would divide, and bases of zero or less
    // have no real logarithm.
    if (Value == 1 || Value <= 0)
        throw AxisException(DuzMsg_AxisLogBase);
    if (FLogarithmicBase == Value)
        return;
    FLogarithmicBase = Value;
    Changed();
}

void TChartAxis::SetLogarithmic(bool Value)
{
    if (Value) {
        const bool old = FLogarithmic;
        // Brings IMinimum and IMaximum up to date first, so that the test below judges the present
        // data and not the last layout. A limit of exactly zero passes it.
        AdjustMaxMin();
        if (IMinimum < 0 || IMaximum < 0) {
            FLogarithmic = old;
            throw AxisException(DuzMsg_AxisLogNotPositive);
        }
    }
    const bool changed = FLogarithmic != Value;
    FLogarithmic = Value;
    if (FMaster)
        FMaster->FLogarithmic = Value;
    SetCalcPosValue();
    if (changed)
        Changed();
}

void TChartAxis::SetInverted(bool Value)
{
    if (FMaster)
        FMaster->FInverted = Value;
    if (FInverted == Value)
        return;
    FInverted = Value;
    Changed();
}

void TChartAxis::SetHorizontal(bool Value)
{
    const bool changed = FHorizontal != Value;
    FHorizontal = Value;
    // Replaced position routines are dropped even when the direction stays the same, so a tool has
    // to install its own after this call.
    FReplacedX = nullptr;
    FReplacedY = nullptr;
    FReplacedPoint = nullptr;
    SetCalcPosValue();
    if (changed)
        Changed();
}

TAxisCalcPosValue TChartAxis::GetCalcXPosValue() const
{
    if (FReplacedX)
        return FReplacedX;
    // The function captures the axis and must not outlive it. It looks up FCalcXPos on each call,
    // so a later switch to a logarithmic scale is followed, but a replacement installed later is
    // not.
    return [this](double Value) { return (this->*FCalcXPos)(Value); };
}

TAxisCalcPosValue TChartAxis::GetCalcYPosValue() const
{
    if (FReplacedY)
        return FReplacedY;
    return [this](double Value) { return (this->*FCalcYPos)(Value); };
}

TAxisCalcPosPoint TChartAxis::GetCalcPosPoint() const
{
    if (FReplacedPoint)
        return FReplacedPoint;
    return [this](int Pixel) { return InternalCalcPosPoint(Pixel); };
}

void TChartAxis::SetVisible(bool Value)
{
    if (FVisible == Value)
        return;
    FVisible = Value;
    Changed();
}

// --- working range ---------------------------------------------------------------------

void TChartAxis::CalcMinMax(double& AMin, double& AMax)
{
    // Only automatic ends are written. A fixed end, or an axis without a chart, leaves the
    // caller's value as it came in.
    if (!FParentChart)
        return;
    // The master's working range is read here, so the master has to be adjusted before its
    // sub-axes.
    if (FMaster) {
        // A sub-axis shows its master's range unless it has one of its own.
        if (FAutomatic || FAutomaticMaximum)
            AMax = FMaster->IMaximum;
        if (FAutomatic || FAutomaticMinimum)
            AMin = FMaster->IMinimum;
        return;
    }
    // A horizontal axis asks for the extremes of the X values, a vertical one for those of the Y
    // values.
    if (FAutomatic || FAutomaticMaximum)
        AMax = FParentChart->InternalMinMax(this, false, FHorizontal);
    if (FAutomatic || FAutomaticMinimum)
        AMin = FParentChart->InternalMinMax(this, true, FHorizontal);
}

void TChartAxis::AdjustMaxMin()
{
    // Automatic ends are written into FMinimum and FMaximum themselves. Later adjustments such as
    // rounding and margins touch only the working copies IMinimum and IMaximum.
    CalcMinMax(FMinimum, FMaximum);
    IMaximum = FMaximum;
    IMinimum = FMinimum;
    if (OnCalcMaxLabel) {
        bool stop = false;
        double value = IMaximum;
        OnCalcMaxLabel(this, -1, value, stop);
        IMaximum -= value;
    }
    // CalcRoundScales needs the range worked out here, and works it out again itself if rounding
    // may have moved an end.
    InternalCalcRange();
    CalcRoundScales();
}

// Refreshes everything derived from IMinimum, IMaximum and IAxisSize. Call it after changing any
// of them, or positions are calculated with the old scale.
void TChartAxis::InternalCalcRange()
{
    // The cast comes before the subtraction, so that limits near both ends of the double range
    // don't overflow where long double is wider.
    IRange = static_cast<long double>(IMaximum) - IMinimum;
    IRangeZero = std::fabs(IRange) <= kRangeZero;
    // Pixels per unit of value: 400 pixels over a range of 50 give 8.
    IAxisSizeRange = IRangeZero ? 0 : double(IAxisSize / IRange);
    if (FLogarithmic) {
        // A limit of zero or less has no logarithm and takes 0, as if it were 1.
        ILogMin = IMinimum > 0 ? std::log(IMinimum) : 0;
        ILogMax = IMaximum > 0 ? std::log(IMaximum) : 0;
        IRangeLog = static_cast<long double>(ILogMax) - ILogMin;
        IAxisLogSizeRange = std::fabs(IRangeLog) <= kRangeZero ? 0 : double(IAxisSize / IRangeLog);
    }
    IZPos = CalcZPos();
}

void TChartAxis::CalcRoundScales()
{
    if (IAxisSize == 0 || IRangeZero)
        return;
    double increment = 0;
    bool eligible = false;
    if (MaximumRound && (FAutomatic || FAutomaticMaximum)) {
        eligible = true;
        increment = CalcIncrement();
        // Rounds outwards to whole steps: with a step of 10, a maximum of 97 becomes 100 and,
        // below, a minimum of 13 becomes 10. Only automatic ends are rounded. Both ends share one
        // step, as measuring again after the first rounding could give another.
        if (increment != 0) {
            const double q = IMaximum / increment;
            IMaximum = increment * std::ceil(q);
        }
    }
    if (MinimumRound && (FAutomatic || FAutomaticMinimum)) {
        eligible = true;
        if (increment == 0)
            increment = CalcIncrement();
        if (increment != 0) {
            const double q = IMinimum / increment;
            IMinimum = increment * std::floor(q);
        }
    }
    if (eligible)
        InternalCalcRange();
}

// --- increments ------------------------------------------------------------------------

double TChartAxis::RoundLogPower(double Value) const
{
    // The power of the base nearest to Value on the logarithmic scale: with base 10, 300 gives 100
    // (2.48 rounds to 2) and 500 gives 1000 (2.70 rounds to 3).
    return std::pow(FLogarithmicBase, DuzRound(std::log(Value) / std::log(FLogarithmicBase)));
}

int TChartAxis::InternalLabelSize(double Value, bool IsWidth)
{
    // A size of one pixel lets the label count go up to the length of the axis.
    if (LabelsGridIgnoresLabelSize)
        return 1;
    if (!FParentChart || !FParentChart->Canvas())
        return 0;
    const QString text = LabelValue(Value);
    int lines = 1;
    const int width = FParentChart->MultiLineTextWidth(text, lines);
    const int angle = FLabels->Angle();
    // When the text runs across the axis, its line height times its number of lines is what
    // counts. Slanted labels, at 45 degrees for instance, are counted at their full text width.
    const bool across = (IsWidth && (angle == 90 || angle == 270)) || (!IsWidth && (angle == 0 || angle == 180));
    if (across)
        return FParentChart->Canvas()->TextHeight(QStringLiteral("W")) * lines;
    return width;
}

int TChartAxis::LabelSizeAlong(double Value)
{
    if (!IDepthAxis || !FParentChart || !FParentChart->View3D() || !FParentChart->Canvas()
        || LabelsGridIgnoresLabelSize || IAxisSize <= 0)
        return InternalLabelSize(Value, FHorizontal);
    // The depth axis is drawn projected: its labels, upright on the screen, lie across it
    // at whatever slant the view gives it. The label's box is measured along the axis' run
    // on the screen, where that run is shortest per depth pixel (the far end under
    // perspective), and taken back into depth pixels.
    TCanvas3D* canvas = FParentChart->Canvas();
    const int x = FPosAxis, y = DepthAxisPos();
    constexpr int kSteps = 8;
    double pixelsPerUnit = -1, dx = 0, dy = 0;
    TPoint previous = canvas->Calculate3DPosition(x, y, IStartPos);
    for (int k = 1; k <= kSteps; ++k) {
        // The product is formed in 64 bits and divided last, so the pieces meet without gaps: 100
        // depth pixels are cut at 12, 25, 37 and so on.
        const int z0 = IStartPos + int((long long)(IAxisSize) * (k - 1) / kSteps);
        const int z1 = IStartPos + int((long long)(IAxisSize) * k / kSteps);
        const TPoint p = canvas->Calculate3DPosition(x, y, z1);
        const double sx = p.X - previous.X, sy = p.Y - previous.Y;
        previous = p;
        // On an axis shorter than eight pixels some pieces have no depth, and dividing by it must
        // be avoided.
        if (z1 <= z0)
            continue;
        const double length = std::hypot(sx, sy);
        const double scale = length / (z1 - z0);
        // The initial -1 means nothing measured yet. The direction is kept together with the
        // smallest scale, so both describe the same piece of the axis.
        if (pixelsPerUnit < 0 || scale < pixelsPerUnit) {
            pixelsPerUnit = scale;
            dx = length > 0 ? sx / length : 0;
            dy = length > 0 ? sy / length : 0;
        }
    }
    // An axis seen almost end-on has hardly any length on the screen, and dividing by that would
    // give enormous sizes.
    if (pixelsPerUnit < 0.01)
        return InternalLabelSize(Value, FHorizontal);
    int lines = 1;
    const double w = FParentChart->MultiLineTextWidth(LabelValue(Value), lines);
    const double h = double(canvas->TextHeight(QStringLiteral("W"))) * lines;
    // The turned box's sides, in screen directions (y grows downwards).
    const double a = FLabels->Angle() * M_PI / 180.0;
    // Projects the two sides of the label's box onto the axis' direction. For an axis running
    // straight down and unturned text this leaves just h; at 0.5 screen pixels per depth pixel, a
    // height of 12 then takes 24 depth pixels.
    const double along = std::fabs(w * (dx * std::cos(a) - dy * std::sin(a)))
                         + std::fabs(h * (dx * std::sin(a) + dy * std::cos(a)));
    return int(std::ceil(along / pixelsPerUnit));
}

double TChartAxis::CalcIncrement()
{
    double low = IMinimum;
    double high = IMaximum;
    if (RoundFirstLabel && FIncrement != 0) {
        low = std::fabs(IMinimum) <= 9.223372036854776e18 ? double(DuzRound64(IMinimum)) * FIncrement
                                                            : FIncrement * IMinimum;
        high = std::trunc(IMaximum) * FIncrement;
    }
    int maxLabelSize = 0;
    if (FIncrement == 0) {
        // The midpoint stands for the labels between the ends, which may be longer than both: for
        // 0..100 it goes from 50 through 25 to 12.5.
        double mid = low + (high - low) / 2;
        if (std::isinf(mid))
            mid = 0;
        // A whole midpoint is halved until its text carries decimals. A finite whole number
        // other than 0 is at least 1 in size, so this ends within about 1100 halvings.
        while (mid != 0 && !std::isnan(mid) && mid == std::trunc(mid))
            mid /= 2;
        for (double v : {high, low, mid})
            maxLabelSize = std::max(maxLabelSize, LabelSizeAlong(v));
    } else {
        // With a fixed step the labels next to the ends are known, so they are measured in place
        // of a midpoint.
        for (double v : {high, low, high - FIncrement, low + FIncrement})
            maxLabelSize = std::max(maxLabelSize, LabelSizeAlong(v));
    }
    double result = CalcXYIncrement(maxLabelSize);
    // Alternating labels leave room for twice as many, so the linear step is halved; a logarithmic
    // one goes down by one power.
    if (LabelsAlternate)
        result = FLogarithmic ? result / FLogarithmicBase : result * 0.5;
    return result;
}

double TChartAxis::CalcXYIncrement(int MaxLabelSize)
{
    int maxNumLabels = 1;
    if (MaxLabelSize > 0 && IAxisSize > 0) {
        // Separation is a percentage of the label size: labels of 40 pixels with 10 percent count
        // as 44, so an axis of 440 pixels has room for 10.
        if (FLabels->Separation() > 0)
            MaxLabelSize += DuzRound(FLabels->Separation() * 0.01 * MaxLabelSize);
        maxNumLabels = DuzRound(double(IAxisSize) / MaxLabelSize);
    }
    return CalcLabelsIncrement(maxNumLabels);
}

double TChartAxis::CalcLabelsIncrement(int MaxNumLabels)
{
    if (MaxNumLabels < 1)
        return IAxisDateTime ? DateTimeStep[dtOneMicroSecond] : MinAxisIncrement;
    if (IAxisDateTime)
        return CalcDateTimeIncrement(MaxNumLabels);

    double result;
    if (FIncrement > 0)
        result = FIncrement;
    else if (IRangeZero)
        result = 1;
    else {
        // Starts with a step that is just too small and lets the loop below enlarge it: a range of
        // 100 and 13 labels give about 7.14.
        const double tmp = double(std::fabs(IRange) / (MaxNumLabels + 1));
        result = FLogarithmic ? RoundLogPower(tmp) : tmp;
        // When a series on its position axis has few enough points to label each, steps below 1
        // would only put labels between them. Five points at 0..4 with room for 9 labels would
        // give 0.4, which becomes 1.
        if (IRange >= 1.1L && FParentChart) {
            for (TChartSeries* s : FParentChart->SeriesList().Items()) {
                const bool xOnAxis = s->YMandatory() ? FHorizontal : !FHorizontal;
                if (s->Active() && xOnAxis && s->AssociatedToAxis(this) && s->Count() <= MaxNumLabels) {
                    result = std::max(result, 1.0);
                    break;
                }
            }
        }
    }

    auto grow = [&] {
        if (FLogarithmic)
            result *= FLogarithmicBase;
        else if (FIncrement <= 0)
            result = DuzNextStep(result);
        else
            result *= 2;  // a desired increment only doubles
    };
    // Without separation the labels may touch or overlap, so the step is not enlarged.
    if (FLabels->Separation() != 0 && IRange != 0 && result != 0) {
        // Starts above the limit, so that a pass which can't count the labels does not end the
        // loop. In the example above, 7.14 gives 14 labels, the step grows to 10, and 10 labels
        // fit.
        long long n = MaxNumLabels + 1LL;
        do {
            const long double q = IRange / result;
            if (std::fabs(q) < 2147483647.0L) {
                n = DuzRound64(double(q));
                if (n > MaxNumLabels)
                    grow();
            } else if (FLogarithmic)
                result *= FLogarithmicBase;
            else
                result = DuzNextStep(result);  // far too many labels: even a desired increment steps
        } while (!(n <= MaxNumLabels || IRange < result || std::isinf(result)));
    }
    // A step that grew to infinity falls back to the whole range.
    return std::isinf(result) ? double(IRange) : std::max(result, MinAxisIncrement);
}

double TChartAxis::CalcDateTimeIncrement(int MaxNumLabels)
{
    const double minStep = DateTimeStep[dtOneMicroSecond];
    double result = std::max(FIncrement, minStep);
    if (result > 0 && MaxNumLabels > 0) {
        // Starting from at most a million steps keeps the loop short when a tiny step meets a long
        // range.
        if (IRange / result > 1000000)
            result = double(IRange / 1000000);
        for (;;) {
            const long long n = DuzRound64(double(IRange / result));
            if (MaxNumLabels >= n)
                break;
            // Above a year the step doubles, from a second up it follows the calendar steps, and
            // below that it uses decimal steps. With 3650 days, 4 labels and a step of 365, the
            // count goes from 10 to 5, and at 1460 days it fits.
            if (result >= kOneYear)
                result *= 2;
            else if (result >= kOneSecond)
                result = NextDateTimeStep(result);
            else
                result = DuzNextStep(result);
        }
    }
    return std::max(result, minStep);
}

bool TChartAxis::IsDateTime() const
{
    // A sub-axis has its master's series, so the question is put to the topmost axis.
    const TChartAxis* root = this;
    while (root->FMaster)
        root = root->FMaster;
    if (!FParentChart)
        return false;
    for (TChartSeries* s : FParentChart->SeriesList().Items()) {
        if (!s->Active())
            continue;
        // The first active series with values on the axis decides; later ones are not asked.
        if (TChartValueList* list = s->ValueListOfAxis(root))
            return list->DateTime();
    }
    return false;
}

bool TChartAxis::CalcIsDateTime(TDateTimeStep Step) const
{
    // The comparison relies on the steps being declared from shortest to longest. From half a
    // month up their length varies with the calendar, so a fixed number of days won't do.
    return ExactDateTime && IAxisDateTime && Step >= dtHalfMonth;
}

bool TChartAxis::IncDec(bool IsIncrement, double& Value, double AnIncrement)
{
    return DuzIncDec(IsIncrement, Value, AnIncrement);
}

bool TChartAxis::IncDec(bool IsIncrement, double& Value, double AnIncrement, TDateTimeStep Step)
{
    const double old = Value;
    DuzDateTimeIncrement(IsIncrement, Value, AnIncrement, Step);
    // False when the step left Value where it was, so a caller can tell that repeating it would
    // get nowhere.
    return Value != old;
}

// --- pixel extent and positions --------------------------------------------------------

void TChartAxis::SetPixelExtent(int StartPos, int EndPos)
{
    IStartPos = StartPos;
    IEndPos = EndPos;
    IAxisSize = IEndPos - IStartPos;
    ICenterPos = (IStartPos + IEndPos) / 2;
    // The pixels-per-unit factors depend on the size just set.
    InternalCalcRange();
}

void TChartAxis::InternalCalcPositions()
{
    if (!FParentChart) {
        // Without a chart the extent stays where SetPixelExtent put it.
        SetPixelExtent(IStartPos, IEndPos);
        return;
    }
    int origin, extent;
    if (IDepthAxis) {
        origin = 0;
        extent = FParentChart->Width3D;
    } else if (FHorizontal) {
        origin = FParentChart->ChartRect.Left;
        extent = FParentChart->ChartWidth;
    } else {
        origin = FParentChart->ChartRect.Top;
        extent = FParentChart->ChartHeight;
    }
    // StartPosition and EndPosition are percentages of the chart's extent: with the left edge at
    // 20, a width of 500 and a start of 25, the axis begins at 145.
    IStartPos = origin + DuzRound(extent * 0.01 * StartPosition);
    IEndPos = origin + DuzRound(extent * 0.01 * EndPosition);
    IAxisSize = IEndPos - IStartPos;
    ICenterPos = (IStartPos + IEndPos) / 2;
    InternalCalcRange();
}

int TChartAxis::CalcZPos() const
{
    if (!FParentChart)
        return 0;
    // A depth axis is placed by height, the others by depth, in each case as a percentage.
    const int extent = IDepthAxis ? FParentChart->ChartHeight : FParentChart->Width3D;
    return DuzRound(FZPosition * extent * 0.01);
}

void TChartAxis::SetCalcPosValue()
{
    // The depth test comes first, so a depth axis keeps its own routine whatever FLogarithmic
    // says.
    if (IDepthAxis) {
        FCalcXPos = FCalcYPos = &TChartAxis::InternalCalcDepthPosValue;
    } else if (FLogarithmic) {
        FCalcXPos = &TChartAxis::LogXPosValue;
        FCalcYPos = &TChartAxis::LogYPosValue;
    } else {
        // The unchecked variants of the original differ only beyond the 32-bit range,
        // which the checked ones clamp; both modes use the checked ones.
        FCalcXPos = &TChartAxis::XPosValueCheck;
        FCalcYPos = &TChartAxis::YPosValueCheck;
    }
}

// A value far off its axis is placed at the far reach: out of sight, yet far enough inside
// the int range that the few sums drawing makes of a position (a mark's frame, a bar's
// width) cannot leave it.
int TChartAxis::XPosValueCheck(double Value) const
{
    if (IRangeZero)
        return ICenterPos;
    // The distance from the minimum in pixels. On an axis from 100 to 500 showing 0..50, the value
    // 10 is 80 pixels away: position 180, or 420 when inverted.
    const long double d = (static_cast<long double>(Value) - IMinimum) * IAxisSizeRange;
    const long double p = FInverted ? IEndPos - d : IStartPos + d;
    if (IUseDuzMaxPixelPos) {
        if (p > DuzMaxPixelPos)
            return DuzMaxPixelPos;
        if (p < -DuzMaxPixelPos)
            return -DuzMaxPixelPos;
        return ClampedRound(p);
    }
    return WithinFarReach(FInverted ? SaturatedSub(IEndPos, ClampedRound(d)) : SaturatedAdd(IStartPos, ClampedRound(d)));
}

int TChartAxis::YPosValueCheck(double Value) const
{
    if (IRangeZero)
        return ICenterPos;
    // Screen positions grow downwards, so the minimum lies at IEndPos unless inverted: the value
    // 10 of the horizontal example falls at 420 here, and at 180 when inverted.
    const long double d = (static_cast<long double>(Value) - IMinimum) * IAxisSizeRange;
    const long double p = FInverted ? IStartPos + d : IEndPos - d;
    if (IUseDuzMaxPixelPos) {
        if (p > DuzMaxPixelPos)
            return DuzMaxPixelPos;
        if (p < -DuzMaxPixelPos)
            return -DuzMaxPixelPos;
        return ClampedRound(p);
    }
    return WithinFarReach(FInverted ? SaturatedAdd(IStartPos, ClampedRound(d)) : SaturatedSub(IEndPos, ClampedRound(d)));
}

int TChartAxis::InternalCalcDepthPosValue(double Value) const
{
    if (IRangeZero)
        return ICenterPos;
    return WithinFarReach(FInverted ? ClampedRound((static_cast<long double>(IMaximum) - Value) * IAxisSizeRange)
                                 : ClampedRound((static_cast<long double>(Value) - IMinimum) * IAxisSizeRange));
}

int TChartAxis::LogXPosValue(double Value) const
{
    if (IRangeLog == 0)
        return ICenterPos;
    // Zero and negative values have no logarithm and are put at the minimum's end of the axis.
    if (Value <= 0)
        return FInverted ? IEndPos : IStartPos;
    const double lv = std::log(Value);
    // Equal ratios take equal lengths: with 1..1000 on 0 to 300 pixels, the value 10 lies at 100,
    // or at 200 when inverted.
    return WithinFarReach(FInverted ? SaturatedAdd(IStartPos, ClampedRound((ILogMax - lv) * IAxisLogSizeRange))
                                 : SaturatedAdd(IStartPos, ClampedRound((lv - ILogMin) * IAxisLogSizeRange)));
}

int TChartAxis::LogYPosValue(double Value) const
{
    if (IRangeLog == 0)
        return ICenterPos;
    // The minimum's end is the bottom here, or the top when inverted.
    if (Value <= 0)
        return FInverted ? IStartPos : IEndPos;
    const double lv = std::log(Value);
    return WithinFarReach(FInverted ? SaturatedSub(IEndPos, ClampedRound((ILogMax - lv) * IAxisLogSizeRange))
                                 : SaturatedSub(IEndPos, ClampedRound((lv - ILogMin) * IAxisLogSizeRange)));
}

double TChartAxis::InternalCalcPosPoint(int Value) const
{
    if (FLogarithmic) {
        // At the two end pixels the exact limits are returned, free of the rounding that a
        // logarithm and its exponential bring in. This tells which limit lies at the start.
        const bool maxAtStart = (FHorizontal && FInverted) || (!FHorizontal && !FInverted);
        if (Value == IStartPos)
            return maxAtStart ? IMaximum : IMinimum;
        if (Value == IEndPos)
            return maxAtStart ? IMinimum : IMaximum;
        if (IRangeLog == 0 || IAxisSize == 0)
            return IMinimum;
        const long double t = (FInverted ? IEndPos - Value : Value - IStartPos) * IRangeLog / IAxisSize;
        return FHorizontal ? double(std::exp(ILogMin + t)) : double(std::exp(ILogMax - t));
    }
    if (IAxisSize < 1)
        return 0;
    // The inverse of the position routines. The offset is added to the minimum on a horizontal
    // axis and taken from the maximum on a vertical one: with 100 to 500 showing 0..50, pixel 180
    // across and pixel 420 down both give 10.
    const long double t = (FInverted ? IEndPos - Value : Value - IStartPos) * IRange / IAxisSize;
    return FHorizontal ? double(IMinimum + t) : double(IMaximum - t);
}

int TChartAxis::CalcSizeValue(double From, double To) const
{
    if (std::fabs(To - From) <= 0)
        return 0;
    // On a logarithmic scale a length depends on where the interval lies, so both ends are
    // converted.
    if (FLogarithmic)
        return CalcPosValue(To) - CalcPosValue(From);
    if (IRange == 0)
        return 0;
    return ClampedRound(std::fabs(static_cast<long double>(To) - From) * IAxisSizeRange);
}

void TChartAxis::SetMinMax(double AMin, double AMax)
{
    FAutomatic = FAutomaticMinimum = FAutomaticMaximum = false;
    // Limits given in the wrong order are swapped rather than refused. The fields are written
    // directly, so a range wholly outside the old one needs no particular order of calls.
    if (AMin > AMax)
        std::swap(AMin, AMax);
    if (FMinimum != AMin) {
        FMinimum = AMin;
        ChangedAxisScale();
    }
    if (FMaximum != AMax) {
        FMaximum = AMax;
        ChangedAxisScale();
    }
    // Axes that have this one as their master take over the new range.
    if (FParentChart && FParentChart->CustomAxes())
        FParentChart->CustomAxes()->ResetScales(this);
}

void TChartAxis::Scroll(double Offset, bool CheckLimits)
{
    if (CheckLimits) {
        if (Offset == 0 || !FParentChart)
            return;
        const double seriesMax = FParentChart->InternalMinMax(this, false, FHorizontal);
        const double seriesMin = FParentChart->InternalMinMax(this, true, FHorizontal);
        // The view may move only while its new end stays short of the data's: with data up to 100
        // and a maximum of 80, an offset of 10 is allowed and 20 is not.
        const bool allowed = Offset > 0 ? (seriesMax - Offset) > FMaximum : (seriesMin - Offset) < FMinimum;
        if (!allowed)
            return;
    }
    FAutomatic = FAutomaticMaximum = FAutomaticMinimum = false;
    FMaximum += Offset;
    FMinimum += Offset;
    ChangedAxisScale();
}

void TChartAxis::AdjustMaxMinRect(const TRect& Rect)
{
    // Rect holds margins in pixels, not positions; only the two along the axis are used.
    const int a = FHorizontal ? Rect.Left : Rect.Top;
    const int b = FHorizontal ? Rect.Right : Rect.Bottom;
    const int oldStart = IStartPos;
    const int oldEnd = IEndPos;
    // Margins come from the series and offsets from the file: beyond the int range the
    // positions stay at its ends instead of wrapping.
    const int start = SaturatedAdd(IStartPos, a);
    const int end = SaturatedSub(IEndPos, b);
    // Margins that leave the data no pixel (a shallow depth axis beside tall whiskers)
    // would turn the range into 0..0 whatever the data: the range stays as it is.
    if (SaturatedSub(end, start) < 1)
        return;
    // The extent is shrunk for a moment while the range stays, and the values then found at the
    // old ends become the new limits. With pixels 0 to 100, a range of 0..80 and margins of 10,
    // they are -10 and 90, so the data keeps 10 free pixels on each side. Don't refresh the range
    // before both values are read.
    IStartPos = start;
    IEndPos = end;
    IAxisSize = SaturatedSub(IEndPos, IStartPos);
    const double low = InternalCalcPosPoint(oldStart);
    const double high = InternalCalcPosPoint(oldEnd);
    // Restores the full extent. This recalculates with the old limits, so InternalCalcRange has to
    // run again once the new ones are stored.
    if (FParentChart)
        InternalCalcPositions();
    else
        SetPixelExtent(oldStart, oldEnd);
    IMaximum = high;
    IMinimum = low;
    // On a vertical or an inverted axis the start pixel may hold the larger value.
    if (IMinimum > IMaximum)
        std::swap(IMinimum, IMaximum);
    InternalCalcRange();
    // The sub-axes show the widened range, so that their labels stay in line with this
    // axis' points.
    for (int i = 0; FSubAxes && i < FSubAxes->Count(); ++i) {
        TChartAxis* sub = FSubAxes->Get(i);
        // Only the working limits are passed on; the sub-axis keeps its own FMinimum and FMaximum.
        sub->IMinimum = IMinimum;
        sub->IMaximum = IMaximum;
        sub->InternalCalcRange();
        sub->InternalCalcPositions();
    }
}

}  // namespace duz
