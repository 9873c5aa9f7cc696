/*
 * Draws each period as a box from high to low whose width is its share of the volume in view.
 * While the series is active in a chart, CustomizeAxis replaces the horizontal axis' routines with
 * its own. The axis' maximum-label event runs CalcUnitSize, which totals the visible volume and
 * gaps; GetCandleWidth and CalcXAccumulated turn those totals into pixels, so they must be up to
 * date before anything is placed. DrawAllValues then paints the boxes and writes the dates the
 * axis leaves blank. What was replaced has to be given back before the series changes chart, is
 * hidden or is destroyed.
 */
#include "chart/financial/DuzEquiVolume.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/Geometry.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <cmath>

namespace duz {

const TEnumType TBoxFillStyleType{"TBoxFillStyle", {"bfsFillToClose", "bfsOutline"}};

void TEquiVolumeSeries::Publish(TPublisher& p)
{
    using S = TEquiVolumeSeries;
    auto b = p.For<S>();
    b.Enum("BoxFillStyle", TBoxFillStyleType, &S::BoxFillStyle, &S::SetBoxFillStyle).Default(bfsFillToClose);
    // Rising periods start pale blue here: a white one must be written to come back white.
    b.Color("UpCloseColor", &TCandleSeries::UpCloseColor, &TCandleSeries::SetUpCloseColor).Default(0xFCC0C0);
    b.Integer("PointGap", &S::PointGap, &S::SetPointGap).NoDefault();
    // Reading VolumePointer() creates the object, so whether to store it is decided by a separate
    // test on the const series.
    b.Object<TSeriesPointer>("VolumePointer", [](S& s) { return s.VolumePointer(); }, &S::SetVolumePointer)
        .StoredBy<S>([](const S& s) { return s.HasVolumePointer(); });
    b.Object<TChartValueList>("VolumeValues", [](S& s) { return s.VolumeValues(); }, &S::SetVolumeValues);
}
DUZ_IMPLEMENT_CLASS(TEquiVolumeSeries, TCandleSeries)

TEquiVolumeSeries::TEquiVolumeSeries(TComponent* AOwner)
    : TCandleSeries(AOwner), FVolumeValues(new TChartValueList(this, DuzMsg_EquiVolumeVolValues))
{
    // The same value as the default declared in Publish and the colour set in GalleryChanged3D:
    // change the three together.
    SetUpCloseColor(TColor(0xFCC0C0));
    SetDownCloseColor(0x0000FF);
    TSeriesMarks* marks = Marks();
    // Shown from the start, so hidden marks are the setting a chart file keeps.
    marks->SetVisible(true);
    marks->DefaultVisible = true;
    marks->Callout()->SetLength(-17);
    marks->Arrow()->SetVisible(false);
    marks->Pen()->SetVisible(false);
    marks->SetTransparent(true);
    marks->Font()->SetSize(7);
}

// For a series that never took an axis over, IAxis is null and the call does nothing.
TEquiVolumeSeries::~TEquiVolumeSeries()
{
    // The axis and chart hold routines of this series: give them back first.
    CustomizeAxis(IChart, false);
}

// A source of another class skips the block and reaches only the inherited Assign.
void TEquiVolumeSeries::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TEquiVolumeSeries*>(Source)) {
        FBoxFillStyle = s->FBoxFillStyle;
        FPointGap = s->FPointGap;
        // Passes the source's field rather than its accessor, so a source without a pointer gives
        // null here and this series drops its own.
        SetVolumePointer(s->FVolumePointer.get());
    }
    TCandleSeries::Assign(Source);
}

void TEquiVolumeSeries::SetVolumeValues(const TChartValueList* Value)
{
    // Null leaves the present volumes as they are.
    if (Value)
        FVolumeValues->Assign(Value);
}

void TEquiVolumeSeries::SetBoxFillStyle(TBoxFillStyle Value)
{
    if (DuzSetValue(FBoxFillStyle, Value))
        Repaint();
}

TSeriesPointer* TEquiVolumeSeries::VolumePointer()
{
    // Made on first use, with the chart the series has at that moment; SetParentChart passes on
    // later changes.
    if (!FVolumePointer) {
        FVolumePointer = std::make_unique<TSeriesPointer>(this);
        FVolumePointer->SetParent(ParentChart());
        FVolumePointer->SetColor(0x00FFFF);
        FVolumePointer->SetHorizSize(6);
        FVolumePointer->SetVertSize(6);
    }
    return FVolumePointer.get();
}

void TEquiVolumeSeries::SetVolumePointer(const TSeriesPointer* Value)
{
    // Null removes the object, and the next VolumePointer() call builds a fresh one with the
    // default colour and size. Otherwise the settings are copied into this series' own pointer and
    // Value stays the caller's.
    if (!Value)
        FVolumePointer.reset();
    else
        VolumePointer()->Assign(Value);
}

int TEquiVolumeSeries::Add(double ADate, double Volume, double Open, double High, double Low, double Close)
{
    // The volume has to be in TempValue before AddCandle runs, as AddCandle itself is given only
    // the date and the four prices.
    FVolumeValues->TempValue = Volume;
    return AddCandle(ADate, Open, High, Low, Close);
}

int TEquiVolumeSeries::Add(double Volume, double Open, double High, double Low, double Close)
{
    // The current count serves as X, so periods added this way to an empty series stand at 0, 1, 2
    // and so on.
    return Add(double(Count()), Volume, Open, High, Low, Close);
}

// --- the horizontal axis ------------------------------------------------------------------------

void TEquiVolumeSeries::CustomizeAxis(TCustomAxisPanel* Chart, bool On)
{
    // A set IAxis means an axis is already taken over. A second call to take it is ignored;
    // otherwise the series would save its own routines as the former ones.
    if (On && Chart && !IAxis) {
        TChartAxis* axis = GetHorizAxis();
        if (!axis)
            return;
        // Both are kept so that giving back reaches this same axis, even if the series has since
        // been tied to another.
        IChart = Chart;
        IAxis = axis;
        // Recorded even while a file is loading, because giving back writes these three to the
        // axis whichever way it was taken.
        IOldAngle = axis->LabelsAngle();
        IOldFontSize = axis->LabelsFont()->Size();
        IOldIncrement = axis->Increment();
        // A chart being read already holds the axis as it was saved: overwriting it there
        // would lose the axis settings the file keeps.
        if (!(ComponentState() & csLoading)) {
            axis->SetLabelsAngle(90);
            axis->LabelsFont()->SetSize(6);
            axis->SetIncrement(DateTimeStep[dtOneDay]);
            axis->LabelsGridIgnoresLabelSize = true;
        }
        // Saved before the replacement: CalcXAccumulated falls back on it when there is no volume
        // to share out.
        IOldCalcX = axis->GetCalcXPosValue();
        axis->SetCalcXPosValue([this](double X) { return CalcXAccumulated(X); });
        // The axis' own labels are blank: it keeps room for the series' dates instead.
        IOldLabelsWidth = axis->GetCalcLabelsWidth();
        // AxisLabelsWidth answers -1 when it has no width to offer, and the axis' former routine
        // then measures instead.
        axis->SetCalcLabelsWidth([this, former = IOldLabelsWidth](TChartAxis* Sender) {
            const int width = AxisLabelsWidth(Sender);
            return width >= 0 ? width : former(Sender);
        });
        IOldMaxLabel = axis->OnCalcMaxLabel;
        // Totals the volume for the axis' current range each time the event is raised, before the
        // former handler gets its turn.
        axis->OnCalcMaxLabel = [this, former = IOldMaxLabel](TChartAxis* Sender, int Index, double& Value, bool& Stop) {
            CalcUnitSize(Sender->Maximum(), Sender->Minimum());
            if (former)
                former(Sender, Index, Value, Stop);
        };
        OnGetMarkText = [this](TChartSeries*, int ValueIndex, QString& Text) { Text = EquiMarkText(ValueIndex); };
        // The series writes the dates itself; the handler the chart had keeps the other labels.
        IOldGetAxisLabel = Chart->OnGetAxisLabel;
        // The chart has one handler for the labels of its axes, so only those of the taken axis
        // are blanked, and only while the series is active; the rest go to the former handler.
        Chart->OnGetAxisLabel = [this, former = IOldGetAxisLabel](TChartAxis* Sender, TChartSeries* Series, int Index,
                                                                   QString& Text) {
            if (Sender == IAxis && Active())
                Text = QStringLiteral(" ");
            else if (former)
                former(Sender, Series, Index, Text);
        };
    } else if (!On && IAxis) {
        if (IChart)
            IChart->OnGetAxisLabel = IOldGetAxisLabel;
        IAxis->SetCalcXPosValue(IOldCalcX);
        IAxis->SetCalcLabelsWidth(IOldLabelsWidth);
        IAxis->OnCalcMaxLabel = IOldMaxLabel;
        IAxis->LabelsGridIgnoresLabelSize = false;
        IAxis->SetIncrement(IOldIncrement);
        IAxis->SetLabelsAngle(IOldAngle);
        IAxis->LabelsFont()->SetSize(IOldFontSize);
        // Emptying the saved routines also releases whatever they had captured.
        IOldGetAxisLabel = nullptr;
        IOldCalcX = nullptr;
        IOldLabelsWidth = nullptr;
        IOldMaxLabel = nullptr;
        // Marks the axis as given back, which lets the next call take one over.
        IAxis = nullptr;
        IChart = nullptr;
    }
}

void TEquiVolumeSeries::SetParentChart(TCustomDuzPanel* Value)
{
    if (Value == ParentChart())
        return;
    // Must come before the inherited call, while the old chart and axis are still the ones in
    // hand. After it, GetHorizAxis answers for the new chart, and the takeover below can proceed;
    // a null chart or an inactive series takes nothing.
    CustomizeAxis(IChart, false);
    TCandleSeries::SetParentChart(Value);
    if (FVolumePointer)
        FVolumePointer->SetParent(Value);
    CustomizeAxis(ParentChart(), Active());
}

void TEquiVolumeSeries::SetActive(bool Value)
{
    if (Value == Active())
        return;
    TCandleSeries::SetActive(Value);
    // Giving back goes by IChart and IAxis and does not use the chart passed. After it, the next
    // line takes the axis again only if the series has just become active.
    CustomizeAxis(IChart ? IChart : ParentChart(), false);
    CustomizeAxis(ParentChart(), Active());
}

// Totals the volume and the gaps of the periods between Min and Max. Volumes 200, 100 and 300 all
// in view with a PointGap of 5 give a volume of 600 and a gap of 15, one gap per box. With no
// points, or a Min of -1, both stay 0 and the boxes get no width.
void TEquiVolumeSeries::CalcUnitSize(double Max, double Min)
{
    FTotalVolume = 0;
    FTotalGap = 0;
    IComputed = true;
    if (Count() == 0 || Min == -1)
        return;
    int counted = 0;
    for (int i = 0; i < Count(); ++i) {
        // With RemoveGaps the periods are placed by index, so the index is what is compared with
        // the axis range.
        const double x = RemoveGaps() ? i : GetxValue(i);
        // Stopping at the first period past Max relies on X values in ascending order.
        if (x > Max)
            break;
        if (x >= Min) {
            FTotalVolume += FVolumeValues->GetValue(i);
            ++counted;
        }
    }
    FTotalGap = counted * FPointGap;
}

double TEquiVolumeSeries::GetCandleWidth(int ValueIndex) const
{
    const TCustomAxisPanel* chart = ParentChart();
    // No volume in view has no widths to share out.
    if (!chart || !(FTotalVolume > 0))
        return 0;
    const int width = chart->ChartRect.Right - chart->ChartRect.Left;
    // The gaps are taken off first and the rest is shared by volume. In a rectangle 1215 wide with
    // totals 600 and 15, a volume of 100 gets 100 * 1200 / 600 = 200 pixels.
    return FVolumeValues->GetValue(ValueIndex) * (width - FTotalGap) / FTotalVolume;
}

// Places X at the middle of its box by adding up the boxes before it. With volumes 200, 100 and
// 300 at X 0, 1 and 2, a gap of 5 and a width of 1215, X = 1 gives 400 for the first box, 100 for
// half its own and 5 + 5 for gaps: 510 from the left edge.
int TEquiVolumeSeries::CalcXAccumulated(double X)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !(FTotalVolume > 0) || Count() == 0)
        return IOldCalcX ? IOldCalcX(X) : 0;
    const double width = chart->ChartRect.Right - chart->ChartRect.Left;
    // Pixels per unit of volume, the same scale GetCandleWidth uses; the two must agree or the
    // boxes would overlap or drift apart.
    const double u = (width - FTotalGap) / FTotalVolume;
    auto xOf = [&](int i) { return RemoveGaps() ? double(i) : GetxValue(i); };
    const double minimum = IAxis ? IAxis->Minimum() : xOf(0);
    int k = -1;
    // Finds the first period at or after the axis minimum, from which the widths are added up.
    for (int i = 0; i < Count(); ++i)
        if (xOf(i) >= minimum) {
            k = i;
            break;
        }
    const bool reached = k >= 0;
    if (!reached)
        k = std::max(0, FirstVisibleIndex);
    // Anything before that first period gets pixel 0, without the rectangle's left edge added.
    if (X < xOf(k))
        return 0;
    double sum = 0;
    int j = k;
    // The strict comparison stops on a period whose X equals the value. A value between two
    // periods stops on the later one, so 0.5 lands where 1 does.
    while (j < Count() && X > xOf(j)) {
        sum += FVolumeValues->GetValue(j) * u;
        ++j;
    }
    // Within the periods, half the reached box, the gaps before it and its own gap; a value
    // beyond the last period takes the boxes' widths alone.
    if (j < Count())
        sum += FVolumeValues->GetValue(j) * u * 0.5 + (reached ? j - k : j - 1) * FPointGap + FPointGap;
    // Volumes of both signs can share out far more than the width: such a point lies out of
    // sight at the far reach, as the axis places values far off it.
    return WithinFarReach(SaturatedAdd(chart->ChartRect.Left, DuzRound(sum)));
}

// The mark shows the volume relative to the mean size over all periods, not just the visible ones:
// with volumes 200, 100 and 300 the mean is 200 and the last reads as 1.5.
QString TEquiVolumeSeries::EquiMarkText(int ValueIndex) const
{
    double total = 0;
    for (int i = 0; i < Count(); ++i)
        total += std::abs(FVolumeValues->GetValue(i));
    const double average = Count() > 0 ? total / Count() : 0;
    // Covers an empty series and one with only zero volumes, either of which would divide by zero.
    if (average == 0)
        return {};
    return FormatFloat(QStringLiteral("0.0"), FVolumeValues->GetValue(ValueIndex) / average);
}

// --- drawing ------------------------------------------------------------------------------------

int TEquiVolumeSeries::AxisLabelsWidth(TChartAxis* Axis) const
{
    const TCustomAxisPanel* chart = ParentChart();
    // Dates only: with numbers in X the axis measures its own labels.
    if (!chart || !chart->Canvas() || Count() == 0 || !(Axis->Maximum() > Axis->Minimum()) || !XValues()->DateTime())
        return -1;
    // The font goes onto the canvas first because the text is measured with it; the first date
    // stands for the width of them all.
    chart->Canvas()->AssignFont(Axis->LabelsFont());
    return chart->Canvas()->TextWidth(DateLabel(0));
}

QString TEquiVolumeSeries::DateLabel(int ValueIndex) const
{
    if (!XValues()->DateTime())
        return FormatFloat(ValueFormat(), GetxValue(ValueIndex));
    // The visible range picks the date format; with no axis taken over, a range of 1 is assumed.
    const double range = IAxis ? IAxis->Maximum() - IAxis->Minimum() : 1;
    return FormatDateTime(DateTimeDefaultFormat(range), GetxValue(ValueIndex));
}

int TEquiVolumeSeries::CalcYPos(int ValueIndex)
{
    // The low stands for the period's vertical position, the same level DrawValue uses for one end
    // of the box.
    return CalcYPosValue(LowValues()->GetValue(ValueIndex));
}

bool TEquiVolumeSeries::IsPointInChartRect(int ValueIndex) const
{
    // The position routines are not const, so the cast is needed to call them from here.
    auto* self = const_cast<TEquiVolumeSeries*>(this);
    const TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return false;
    const int x = self->CalcXPos(ValueIndex);
    const int w = DuzRound(GetCandleWidth(ValueIndex));
    const int yH = self->CalcYPosValue(HighValues()->GetValue(ValueIndex));
    const int yL = self->CalcYPosValue(LowValues()->GetValue(ValueIndex));
    // A value far off its axis sits at the int range's end: the box stays there.
    const int left = SaturatedSub(x, w / 2);
    // The smaller and larger of the two heights are sorted out so that the test also holds on an
    // inverted axis, where the high lies below the low.
    const TRect box{left, std::min(yH, yL), SaturatedAdd(SaturatedAdd(left, w), 1), std::max(yH, yL)};
    const TRect& r = chart->ChartRect;
    // The whole box is tested, so a wide one whose middle is out of view still counts, as does one
    // that only touches an edge.
    return box.Left <= r.Right && box.Right >= r.Left && box.Top <= r.Bottom && box.Bottom >= r.Top;
}

void TEquiVolumeSeries::DrawAllValues()
{
    IComputed = false;
    // Calls the TChartSeries version directly, passing over TCandleSeries. The labels follow it
    // because they lift the clipping the boxes are drawn under.
    TChartSeries::DrawAllValues();
    DrawAxisLabels();
}

void TEquiVolumeSeries::DrawValue(int ValueIndex)
{
    if (IsNull(ValueIndex) || (IAxis && GetxValue(ValueIndex) < IAxis->Minimum()))
        return;
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    if (OnGetPointerStyle)
        Pointer()->SetStyle(OnGetPointerStyle(this, ValueIndex));
    const int x = CalcXPos(ValueIndex);
    const int yH = CalcYPosValue(HighValues()->GetValue(ValueIndex));
    const int yL = CalcYPosValue(LowValues()->GetValue(ValueIndex));
    const int yC = CalcYPosValue(CloseValues()->GetValue(ValueIndex));
    const int w = DuzRound(GetCandleWidth(ValueIndex));
    // A period without volume has no box, and no volume triangle either.
    if (w <= 0)
        return;
    const int left = x - w / 2, right = left + w + 1;
    // The first period has nothing to be compared with and counts as not falling, as does an
    // unchanged close.
    const bool falling = ValueIndex > 0 && CloseValues()->GetValue(ValueIndex - 1) > CloseValues()->GetValue(ValueIndex);
    // The boxes are outlined with the candle pen, as candles are.
    canvas->AssignBrush(Brush());
    canvas->AssignVisiblePen(CandlePen());
    if (FBoxFillStyle == bfsOutline) {
        canvas->Brush()->SetStyle(bsClear);
        canvas->Pen()->SetColor(falling ? DownCloseColor() : clBlack);
        canvas->RectangleWithZ({left, yH, right, yL}, MiddleZ);
    } else {
        // The box is painted white first, since the colour that follows covers only part of it:
        // from the high down to the close when falling, from the close down to the low otherwise.
        // The first period stays white.
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(clWhite);
        canvas->RectangleWithZ({left, yH, right, yL}, MiddleZ);
        if (ValueIndex > 0) {
            canvas->Brush()->SetColor(falling ? DownCloseColor() : UpCloseColor());
            canvas->RectangleWithZ(falling ? TRect{left, yH, right, yC} : TRect{left, yC, right, yL}, MiddleZ);
        }
    }
    TSeriesPointer* pointer = VolumePointer();
    // The triangle marks a period whose volume rose over the one before it.
    if (pointer->Visible() && ValueIndex > 0 &&
        FVolumeValues->GetValue(ValueIndex) > FVolumeValues->GetValue(ValueIndex - 1)) {
        const TColor c = pointer->Color();
        pointer->PrepareCanvas(canvas, c);
        // With a vertical size of 6 the triangle is placed 8 pixels above the low for a falling
        // period, or 7 below the high for another, which on an upright axis is just inside the
        // box.
        if (falling)
            pointer->Draw(x, yL - pointer->VertSize() - 2, c, psDownTriangle);
        else
            pointer->Draw(x, yH + pointer->VertSize() / 2 + 4, c, psTriangle);
    }
}

void TEquiVolumeSeries::DrawAxisLabels()
{
    TCustomAxisPanel* chart = ParentChart();
    TChartAxis* axis = GetHorizAxis();
    // A hidden axis has no place for labels: they would be written over the boxes.
    if (!chart || !chart->Canvas() || !axis || !axis->Visible() || !axis->Labels() || Count() == 0)
        return;
    TCanvas3D* canvas = chart->Canvas();
    canvas->UnClipRectangle();  // the labels lie below the chart rectangle
    canvas->Brush()->SetStyle(bsClear);
    canvas->SetBackMode(cbmTransparent);
    canvas->AssignFont(axis->LabelsFont());
    const bool dates = XValues()->DateTime();
    auto label = [&](int i) { return DateLabel(i); };
    int width = canvas->TextWidth(label(0)) + (dates ? 0 : 2);
    // Text turned upright takes up only its line height along the axis, so more labels fit.
    if (axis->LabelsAngle() == 90 || axis->LabelsAngle() == 270)
        width = canvas->FontHeight();
    const TRect& r = chart->ChartRect;
    // Keeps the labels between the axis line and the chart's bottom, with 5 pixels to spare at
    // either side.
    canvas->ClipRectangle({GetVertAxis()->FPosAxis - 5, axis->FPosAxis, r.Right + 5, chart->ChartBounds().Bottom});
    int previousRight = INT_MIN;
    for (int i = 0; i < Count(); ++i) {
        const int a = CalcXPos(i);
        // Drops a label that would run into the last one written or whose box has its middle
        // outside the rectangle. With a width of 20, a label at 100 sets previousRight to 109, so
        // the next must stand at 120 or beyond.
        if (a - width * 0.5 > previousRight && a >= r.Left && a <= r.Right) {
            // The axis places a turned text so that it starts beside the axis.
            const QString text = label(i);
            const int y = axis->FPosLabels;
            axis->DrawAxisLabel(a, y, 0, text, axis->LabelsAngle());
            previousRight = a - 1 + width / 2;
        }
    }
    canvas->UnClipRectangle();
}

void TEquiVolumeSeries::AddSampleValues(int NumValues, bool OnlyMandatory)
{
    // Each row holds volume, open, high, low and close, in the order Add takes them.
    static const double rows[6][5] = {{215, 15.1, 15.5, 12.3, 12.9}, {171, 12.9, 13.1, 11.5, 11.7},
                                      {121, 11.7, 12.6, 10.9, 11.9}, {415, 12.2, 14.1, 11.95, 12.95},
                                      {212, 12.95, 15.99, 12.8, 13.8}, {73, 14.1, 15.1, 12, 12}};
    const double now = ::Now();
    for (int i = 0; i < NumValues; ++i) {
        // The six rows are used once in turn; later periods pick at random from those after the
        // first.
        const double* row = rows[i <= 5 ? i : 1 + RandomValue(5)];
        // Dates run a day apart and end a day before now: three values fall at now - 3, now - 2
        // and now - 1.
        Add(now - (NumValues - i), row[0], row[1], row[2], row[3], row[4]);
    }
}

void TEquiVolumeSeries::GalleryChanged3D(bool Is3D)
{
    // The inherited call comes first so that the two colours set below are the ones that remain.
    TCandleSeries::GalleryChanged3D(Is3D);
    if (TCustomAxisPanel* chart = ParentChart()) {
        SetDownCloseColor(chart->GetDefaultColor(0));
        SetUpCloseColor(TColor(0xFCC0C0));
    }
}

void RegisterDuzEquiVolumeUnit()
{
    RegisterDuzSeries(TEquiVolumeSeries::StaticClassInfo(), &DuzMsg_EquiVolumeSeries, &DuzMsg_GalleryFinancial, 1);
}

void UnRegisterDuzEquiVolumeUnit()
{
    // Names the same class RegisterDuzEquiVolumeUnit adds; a class added there belongs in this
    // list too.
    UnRegisterDuzSeries({&TEquiVolumeSeries::StaticClassInfo()});
}

}  // namespace duz
