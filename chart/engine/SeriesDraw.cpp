/*
 * Turns the points of a series into pixels and back, chooses the index range to draw, draws those
 * points and the legend symbol, builds the legend and percent texts, and follows the mouse over
 * the series. The first and last visible index are the shared state: they are computed from the
 * chart rectangle and the axes first, and drawing and counting then rely on them, with -1 meaning
 * nothing to show. Legend drawing prepares the canvas brush and pen before it hands over to the
 * shape step. A series may have no chart or axis, so the functions fall back to a neutral result
 * in that case.
 */
#include "chart/engine/SeriesDraw.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPath.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesCompanions.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/DuzPanelExtended.h"
#include "platform/text/Format.h"

#include <QStringList>

#include <cmath>

namespace duz {

const TEnumType TLegendTextStyleType{
    "TLegendTextStyle",
    {"ltsPlain", "ltsLeftValue", "ltsRightValue", "ltsLeftPercent", "ltsRightPercent", "ltsXValue", "ltsValue",
     "ltsPercent", "ltsXAndValue", "ltsXAndPercent", "ltsXAndText", "ltsXAndValueAndText"}};

// Without a horizontal axis the result is 0, which a caller cannot tell from a real pixel 0.
int SeriesCalcXPosValue(const TChartSeries* S, double Value)
{
    const TChartAxis* axis = S->GetHorizAxis();
    return axis ? axis->CalcXPosValue(Value) : 0;
}

int SeriesCalcYPosValue(const TChartSeries* S, double Value)
{
    const TChartAxis* axis = S->GetVertAxis();
    return axis ? axis->CalcYPosValue(Value) : 0;
}

int SeriesCalcXPos(const TChartSeries* S, int ValueIndex)
{
    return SeriesCalcXPosValue(S, S->XValues()->GetValue(ValueIndex));
}

int SeriesCalcYPos(const TChartSeries* S, int ValueIndex)
{
    return SeriesCalcYPosValue(S, S->YValues()->GetValue(ValueIndex));
}

// All four edges count as inside: with Left 10 and Right 200, a point at x 200 is still in the
// rectangle.
bool SeriesIsPointInChartRect(const TChartSeries* S, int ValueIndex)
{
    const TCustomAxisPanel* chart = S->ParentChart();
    if (!chart)
        return false;
    const int x = SeriesCalcXPos(S, ValueIndex);
    const int y = SeriesCalcYPos(S, ValueIndex);
    const TRect& r = chart->ChartRect;
    return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
}

namespace {

// A pixel of the chart rectangle turned into a value of the not-mandatory axis.
double CalcMinMaxValue(const TChartSeries* S, int P1, int P2, int P3, int P4)
{
    // The caller picks the end of the axis by the order of the corners: left, top, right, bottom
    // asks for the low end, and the opposite corner first asks for the high end. An inverted axis
    // swaps the two. Both axes are used without a null check, so the caller must have made sure
    // they exist.
    if (S->YMandatory()) {
        const TChartAxis* h = S->GetHorizAxis();
        const int a = P1, c = P3;
        int s = h->Inverted() ? c : a;
        // Offsets move the edge inwards, less one pixel. On an axis that is not inverted, running
        // from 100 to 500 with offsets 20 and 10, the low end is 100 + 20 - 1 = 119 and the high
        // end 500 - 10 + 1 = 491.
        if (h->MinimumOffset != 0 || h->MaximumOffset != 0)
            s = c < a ? s - h->MaximumOffset + 1 : s + h->MinimumOffset - 1;
        return h->CalcPosPoint(s);
    }
    const TChartAxis* v = S->GetVertAxis();
    const int b = P2, d = P4;
    // Screen y grows downwards, so the low end of a vertical axis that is not inverted is the
    // bottom edge.
    int s = v->Inverted() ? b : d;
    if (v->MinimumOffset != 0 || v->MaximumOffset != 0)
        s = b > d ? s + v->MinimumOffset : s - v->MaximumOffset;
    return v->CalcPosPoint(s);
}

// The message table's "%s" placeholders filled in order.
QString FillPlaceholders(const QString& Pattern, const QStringList& Args)
{
    // A single pass over the pattern, so a "%s" inside an inserted argument is not filled again.
    // "%s of %s" with "25%" and "80" gives "25% of 80"; a placeholder without an argument becomes
    // empty and surplus arguments are dropped.
    QString result;
    int next = 0;
    for (int i = 0; i < Pattern.size(); ++i) {
        if (Pattern[i] == QLatin1Char('%') && i + 1 < Pattern.size() && Pattern[i + 1] == QLatin1Char('s')) {
            result += next < Args.size() ? Args[next] : QString();
            ++next;
            ++i;
        } else
            result += Pattern[i];
    }
    return result;
}

}  // namespace

void SeriesCalcFirstLastVisibleIndex(TChartSeries* S)
{
    // Set first, so that the early returns for an empty series and for points that all lie before
    // the window leave "nothing visible" behind.
    S->FirstVisibleIndex = S->LastVisibleIndex = -1;
    const int count = S->Count();
    if (count == 0)
        return;
    const int last = count - 1;
    const TChartValueList* n = S->NotMandatoryValueList();
    const TCustomAxisPanel* chart = S->ParentChart();
    // Points can be skipped by index only when their list is ordered; otherwise the whole series
    // is the range. This test also guards the axes that CalcMinMaxValue uses unchecked.
    if (!S->CalcVisiblePoints || n->Order() == loNone || !chart || !S->GetHorizAxis() || !S->GetVertAxis()) {
        S->FirstVisibleIndex = 0;
        S->LastVisibleIndex = last;
        return;
    }
    const TRect& r = chart->ChartRect;
    const double minV = CalcMinMaxValue(S, r.Left, r.Top, r.Right, r.Bottom);
    int first = 0;
    // With values 0, 10, 20, 30 and a window from 12 to 25, the walk stops at index 2, the first
    // value not below 12.
    if (n->GetValue(0) <= minV) {
        while (first <= last && n->GetValue(first) < minV)
            ++first;
        if (first > last)
            return;
    }
    const double maxV = CalcMinMaxValue(S, r.Right, r.Bottom, r.Left, r.Top);
    int lastVisible;
    if (n->GetValue(last) <= maxV)
        lastVisible = last;
    else {
        // Continuing with the window 12 to 25, the walk goes on to index 3, because 20 is still
        // below 25. A series that draws between its points keeps that outside point, so the
        // connection to it can be drawn; any other steps back to index 2. With only the values 0
        // and 30 the step back gives first 1 and last 0, an empty range.
        lastVisible = first;
        while (lastVisible < last && n->GetValue(lastVisible) < maxV)
            ++lastVisible;
        if (!S->DrawBetweenPoints)
            while (lastVisible > 0 && n->GetValue(lastVisible) > maxV)
                --lastVisible;
    }
    S->FirstVisibleIndex = first;
    S->LastVisibleIndex = lastVisible;
}

void SeriesDoBeforeDrawValues(TChartSeries* S)
{
    // The chart's tools are told before the series' own handler, here and after drawing alike.
    if (TCustomAxisPanel* chart = S->ParentChart())
        chart->Tools().BroadcastSeriesEvent(cteBeforeDrawSeries, S);
    if (S->BeforeDrawValues)
        S->BeforeDrawValues(S);
}

void SeriesDoAfterDrawValues(TChartSeries* S)
{
    if (TCustomAxisPanel* chart = S->ParentChart())
        chart->Tools().BroadcastSeriesEvent(cteAfterDrawSeries, S);
    if (S->AfterDrawValues)
        S->AfterDrawValues(S);
}

namespace {
// An order from SortDrawPoints takes precedence, and an empty one means plain index order.
// DrawValuesForward sets the direction in both cases, so a sorted order is walked backwards too.
template <class DrawOne>
void drawValuesInOrder(TChartSeries* S, const DrawOne& draw)
{
    const std::vector<int> order = S->SortDrawPoints(S->FirstVisibleIndex, S->LastVisibleIndex, true);
    const bool forward = S->DrawValuesForward();
    if (!order.empty()) {
        if (forward)
            for (int v : order)
                draw(v);
        else
            for (auto it = order.rbegin(); it != order.rend(); ++it)
                draw(*it);
        return;
    }
    if (forward)
        for (int v = S->FirstVisibleIndex; v <= S->LastVisibleIndex; ++v)
            draw(v);
    else
        for (int v = S->LastVisibleIndex; v >= S->FirstVisibleIndex; --v)
            draw(v);
}
}  // namespace

void SeriesDrawAllValues(TChartSeries* S)
{
    if (S->FirstVisibleIndex < 0)
        return;
    // A chart hook (axis breaks) decides point by point; without one the loop stays direct.
    TCustomAxisPanel* chart = S->ParentChart();
    // A canvas that tags what it draws gets each point as an entity named by its index,
    // with the point's visual block (none when the template cannot be copied).
    TCanvas3D* canvas = chart ? chart->Canvas() : nullptr;
    bool useIDs = canvas && canvas->SupportsID;
    if (useIDs && S->HasVisuals() && S->Visuals()->Template() && !S->Visuals()->Template()->IsCloneable)
        useIDs = false;
    // Entities are named by point index rather than by drawing position, so a point keeps its name
    // whichever way the values are walked.
    const auto framed = [&](int v, const auto& draw) {
        if (useIDs)
            canvas->BeginEntity(QString::number(v), S->HasVisuals() ? S->Visuals()->GetVisual(v) : nullptr, nullptr);
        draw(v);
        if (useIDs)
            canvas->EndEntity();
    };
    if (chart && chart->OnDrawValue) {
        // The hook is called in place of DrawValue, so a point it does not draw stays undrawn. It
        // is copied first, so a handler that replaces OnDrawValue does not change the running
        // loop.
        const auto hook = chart->OnDrawValue;
        drawValuesInOrder(S, [&](int v) { framed(v, [&](int i) { hook(S, i); }); });
        return;
    }
    drawValuesInOrder(S, [&](int v) { framed(v, [S](int i) { S->DrawValue(i); }); });
}

void SeriesDrawLegend(TChartSeries* S, int ValueIndex, const TRect& R)
{
    TCustomAxisPanel* chart = S->ParentChart();
    if (!chart || !chart->Canvas())
        return;
    // Puts AutoRepaint back on every way out, including the return for a series without colour.
    struct RepaintGuard {
        TCustomAxisPanel* chart;
        bool old;
        ~RepaintGuard() { chart->AutoRepaint = old; }
    } guard{chart, chart->AutoRepaint};
    chart->AutoRepaint = false;
    // Index -1 stands for the series as a whole; any other index is a point with its own legend
    // colour.
    const TColor color = ValueIndex == -1 ? S->SeriesColor() : S->LegendItemColor(ValueIndex);
    if (color == clNone)
        return;
    TCanvas3D* canvas = chart->Canvas();
    TDuzBrush* seriesBrush = S->Brush();
    canvas->Brush()->SetColor(color);
    TColor backColor = chart->LegendColor;
    // PrepareLegendCanvas can change both the back colour and this style, which is why the style
    // is compared with the brush's own afterwards.
    int brushStyle = seriesBrush->Style();
    canvas->AssignVisiblePenColor(S->Pen(), S->Pen()->Color());
    S->PrepareLegendCanvas(ValueIndex, backColor, brushStyle);
    // Comes after the preparation, so a legend pen wins over the series' pen.
    if (chart->LegendPen)
        canvas->AssignVisiblePen(chart->LegendPen);
    // The pen is kept to half the symbol's height: in a symbol 9 pixels high, half is 4 and a pen
    // of width 6 is narrowed to 4. The lower bound of 0 covers a rectangle whose bottom lies above
    // its top.
    const int half = (R.Bottom - R.Top) / 2;
    if (half < canvas->Pen()->Width())
        canvas->Pen()->SetWidth(std::max(0, half));
    // A default back colour is resolved in two steps: the legend's colour, then the chart's when
    // that is default as well.
    if (backColor == clDuzColor) {
        backColor = chart->LegendColor;
        if (backColor == clDuzColor)
            backColor = chart->GetBackColor();
    }
    const TBrushStyle oldStyle = seriesBrush->Style();
    // A brush that has an image with a graphic keeps its style.
    const bool changeStyle = brushStyle != int(oldStyle) &&
                             (!seriesBrush->HasImage() || seriesBrush->Image()->Graphic() == nullptr);
    if (changeStyle)
        seriesBrush->SetStyle(TBrushStyle(brushStyle));
    // The series' own brush is changed for the call, so its style must be put back. This guard is
    // declared after the repaint guard and thus runs before it, while AutoRepaint is still off.
    struct StyleGuard {
        TDuzBrush* brush;
        TBrushStyle old;
        bool active;
        ~StyleGuard()
        {
            if (active)
                brush->SetStyle(old);
        }
    } styleGuard{seriesBrush, oldStyle, changeStyle};
    // The colour is read back from the canvas, so one set by PrepareLegendCanvas is respected.
    chart->SetBrushCanvas(canvas->Brush()->Color(), seriesBrush, backColor);
    S->DrawLegendShape(ValueIndex, R);
}

void SeriesDrawLegendShape(TChartSeries* S, int ValueIndex, const TRect& R)
{
    TCustomAxisPanel* chart = S->ParentChart();
    if (!chart || !chart->Canvas())
        return;
    TCanvas3D* canvas = chart->Canvas();
    // The series as a whole shows its legend's picture, a point its own picture.
    TDuzPicture* picture = nullptr;
    if (ValueIndex == -1) {
        if (S->HasLegend() && S->Legend()->HasPicture())
            picture = S->Legend()->Picture();
    } else {
        if (S->HasPictures())
            picture = S->Pictures()->Get(ValueIndex);
        // Only a point sets its colour here; for the whole series the brush stays as the caller
        // prepared it.
        canvas->Brush()->SetColor(S->LegendItemColor(ValueIndex));
    }
    if (picture && !picture->Valid())
        picture = nullptr;
    if (S->Transparency() > 0) {
        TDuzBlend* blend = canvas->BeginBlending(R, S->Transparency());
        chart->DrawLegendShape(R, picture);
        canvas->EndBlending(blend);
        return;
    }
    chart->DrawLegendShape(R, picture);
}

TAxisLabelStyle SeriesAxisLabelStyle(const TChartSeries* S, const TChartAxis* Axis)
{
    if (S->HasZValues)
        return talValue;
    // The mandatory values run along the vertical axis when Y is mandatory and along the
    // horizontal one otherwise. Labels belong to the points, so they can only appear on the other
    // axis.
    const bool mandatoryAxis = S->YMandatory() ? !Axis->Horizontal() : Axis->Horizontal();
    if (mandatoryAxis)
        return talValue;
    if (S->HasPointLabels())
        return talPointValue;
    // One non-empty label is enough to choose text for the whole axis.
    for (int i = 0; i < S->Labels().Count(); ++i)
        if (!S->GetXLabel(i).isEmpty())
            return talText;
    return talValue;
}

QString SeriesMarkPercent(const TChartSeries* S, int ValueIndex, bool AddTotal, bool MultiLine)
{
    const double total = S->MandatoryValueList()->TotalABS();
    // The sign is dropped: a mark value of -20 with a total of 80 gives 25. A zero total gives 100
    // and avoids the division.
    const double p = total == 0 ? 100 : std::fabs(S->GetMarkValue(ValueIndex)) * 100 / total;
    QString text = FormatFloat(S->PercentFormat(), p);
    if (AddTotal) {
        const QString pattern = MultiLine ? DuzMsg_DefaultPercentOf2 : DuzMsg_DefaultPercentOf;
        text = FillPlaceholders(pattern, {text, FormatFloat(S->ValueFormat(), total)});
    }
    return text;
}

QString SeriesLegendString(const TChartSeries* S, int LegendIndex, TLegendTextStyle Style)
{
    // LegendIndex is a position in the legend; everything below needs the point index it stands
    // for.
    const int v = S->CalcLegendIndex(LegendIndex);
    const QString label = S->GetXLabel(v);
    if (Style == ltsPlain)
        return label;
    const double m = S->GetMarkValue(v);
    const TChartValueList* mandatory = S->MandatoryValueList();
    const QString value = mandatory->DateTime() ? FormatDateTime(DateTimeDefaultFormat(m), m)
                                                : FormatFloat(S->ValueFormat(), m);
    const double total = mandatory->TotalABS();
    // The sign is kept here, unlike in SeriesMarkPercent: -20 with a total of 80 gives -25.
    const QString percent = FormatFloat(S->PercentFormat(), total == 0 ? 100 : m * 100 / total);
    const TChartAxis* h = S->GetHorizAxis();
    const double xv = S->GetxValue(v);
    const QString x = h ? const_cast<TChartAxis*>(h)->LabelValue(xv) : FormatFloat(S->ValueFormat(), xv);
    const QString c(DuzColumnSeparator);
    // Leaves out the separator when the point has no label. The styles that start with the X value
    // join their parts directly and keep it.
    auto withLabel = [&](const QString& first, bool labelFirst) {
        if (labelFirst)
            return label.isEmpty() ? first : label + c + first;
        return label.isEmpty() ? first : first + c + label;
    };
    switch (Style) {
    case ltsLeftValue: return withLabel(value, false);
    case ltsRightValue: return withLabel(value, true);
    case ltsLeftPercent: return withLabel(percent, false);
    case ltsRightPercent: return withLabel(percent, true);
    case ltsXValue: return x;
    case ltsValue: return value;
    case ltsPercent: return percent;
    case ltsXAndValue: return x + c + value;
    case ltsXAndPercent: return x + c + percent;
    case ltsXAndText: return x + c + label;
    case ltsXAndValueAndText: return x + c + value + c + label;
    case ltsPlain: break;
    }
    return label;
}

// --- the series' operations on its chart and the mouse

int TChartSeries::CalcXSizeValue(double Value) const
{
    const TChartAxis* axis = GetHorizAxis();
    return axis ? axis->CalcSizeValue(Value) : 0;
}

int TChartSeries::CalcYSizeValue(double Value) const
{
    const TChartAxis* axis = GetVertAxis();
    return axis ? axis->CalcSizeValue(Value) : 0;
}

QString TChartSeries::XValueToText(double Value) const
{
    TChartAxis* axis = GetHorizAxis();
    return axis ? axis->LabelValue(Value) : FormatFloat(ValueFormat(), Value);
}

QString TChartSeries::YValueToText(double Value) const
{
    TChartAxis* axis = GetVertAxis();
    return axis ? axis->LabelValue(Value) : FormatFloat(ValueFormat(), Value);
}

int TChartSeries::GetCursorValueIndex()
{
    const TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return -1;
    const TPoint p = chart->GetCursorPos();
    // The result is a point index, or -1 when the cursor hits nothing, the same as without a
    // chart.
    return Clicked(p.X, p.Y);
}

void TChartSeries::GetCursorValues(double& X, double& Y)
{
    const TCustomAxisPanel* chart = ParentChart();
    const TPoint p = chart ? chart->GetCursorPos() : TPoint{};
    X = XScreenToValue(p.X);
    Y = YScreenToValue(p.Y);
}

int TChartSeries::VisibleCount() const
{
    if (FirstVisibleIndex == -1 || LastVisibleIndex == -1)
        return 0;
    // A range that spans the whole series counts every point without looking at its values.
    if (FirstVisibleIndex == 0 && LastVisibleIndex == Count() - 1)
        return Count();
    auto within = [](const TChartAxis* axis, double v) {
        return !axis || (v >= axis->Minimum() && v <= axis->Maximum());
    };
    int n = 0;
    if (NotMandatoryValueList()->Order() != loNone) {
        // The index range already limits an ordered list along its own axis, so only the mandatory
        // values are tested, with both axis limits included. The check against Count keeps old
        // indexes from reading past the end after points were removed.
        const TChartAxis* axis = YMandatory() ? GetVertAxis() : GetHorizAxis();
        for (int i = FirstVisibleIndex; i <= LastVisibleIndex && i < Count(); ++i)
            n += within(axis, MandatoryValueList()->GetValue(i));
        return n;
    }
    for (int i = 0; i < Count(); ++i)
        n += within(GetHorizAxis(), XValues()->GetValue(i)) && within(GetVertAxis(), YValues()->GetValue(i));
    return n;
}

double SeriesXScreenToValue(const TChartSeries* S, int ScreenPos)
{
    const TChartAxis* axis = S->GetHorizAxis();
    return axis ? axis->CalcPosPoint(ScreenPos) : 0;
}

double SeriesYScreenToValue(const TChartSeries* S, int ScreenPos)
{
    const TChartAxis* axis = S->GetVertAxis();
    return axis ? axis->CalcPosPoint(ScreenPos) : 0;
}

bool SeriesHoverEnabled(const TChartSeries* S)
{
    // A chart whose hover is missing or hidden switches it off for its series; without a chart
    // only the series' own setting counts.
    const TCustomAxisPanel* chart = S->ParentChart();
    if (chart && !(chart->Hover() && chart->Hover()->Visible()))
        return false;
    return S->HasSelected() && const_cast<TChartSeries*>(S)->Selected()->Hover()->Visible();
}

bool SeriesCheckMouse(TChartSeries* S, int X, int Y)
{
    const bool interested = S->SeriesCursor != 0 || S->OnMouseEnter || S->OnMouseLeave;
    const bool hover = S->HoverEnabled();
    // Leaves before the hit test, so a series that needs no mouse tracking costs nothing.
    // IsMouseInside keeps its value then.
    if (!interested && !hover)
        return false;
    int v = S->Clicked(X, Y);
    bool result;
    if (v == -1) {
        // A hit on a mark only supplies the index to highlight: it prevents the leave event, but
        // raises no enter event, sets no cursor and still returns false.
        if (S->HasMarks() && S->Marks()->Visible())
            v = S->Marks()->Clicked(X, Y);
        if (v == -1 && S->IsMouseInside) {
            S->IsMouseInside = false;
            if (S->OnMouseLeave)
                S->OnMouseLeave(S);
        }
        result = false;
    } else {
        // A null point that is not ignored leaves the cursor alone, yet it still counts for the
        // enter event and the highlight.
        const bool painted = S->TreatNulls() == tnIgnore || !S->IsNull(v);
        if (S->SeriesCursor != 0 && painted)
            if (TCustomAxisPanel* chart = S->ParentChart())
                chart->SetCursor(S->SeriesCursor);
        // The flag makes the enter event fire once per visit rather than on every move.
        if (!S->IsMouseInside) {
            S->IsMouseInside = true;
            if (S->OnMouseEnter)
                S->OnMouseEnter(S);
        }
        // A series that reacts only by hover highlighting returns false even when a point is hit.
        result = interested;
    }
    // A hit on a mark highlights its point.
    S->Selected()->SetHoverIndex(v);
    return result;
}

TDuzPen* SeriesTryHoverPen(TChartSeries* S, TDuzPen* APen, int ValueIndex)
{
    // Index -1 is excluded first, since it would otherwise equal a hover index of -1 and give the
    // hover pen when no point is meant.
    if (ValueIndex != -1 && S->HoverEnabled() && S->Selected()->HoverIndex() == ValueIndex)
        return S->Selected()->Hover()->Pen();
    return APen;
}

void SeriesCalcZOrder(TChartSeries* S)
{
    TCustomAxisPanel* chart = S->ParentChart();
    if (!chart)
        return;
    // A ZOrder of -1 is automatic: in 3D each such series takes the next level, so the order of
    // the calls decides the depth, while in 2D they share level 0. A fixed order only raises the
    // maximum: with the maximum at 1, a fixed 4 makes it 4 and the next automatic series gets 5.
    // The maximum is not reset here.
    if (S->ZOrder() == -1) {
        if (chart->View3D()) {
            ++chart->MaxZOrder;
            S->IZOrder = chart->MaxZOrder;
        } else {
            S->IZOrder = 0;
        }
    } else {
        chart->MaxZOrder = std::max(chart->MaxZOrder, S->ZOrder());
    }
}

bool SeriesDrawSeriesAscending(const TChartSeries* S)
{
    TCustomAxisPanel* chart = S->ParentChart();
    if (!chart)
        return true;
    bool result = !chart->DepthAxis()->Inverted();
    if (chart->View3D() && chart->Canvas() && !chart->Canvas()->SupportsFullRotation()) {
        const int rotation = chart->View3DOptions()->Rotation();
        // From 90 to 269 degrees the chart is seen from behind, so the order flips. At 180 degrees
        // with an inverted depth axis the two reversals cancel and the result is true.
        if (rotation >= 90 && rotation <= 269)
            result = !result;
    }
    return result;
}

bool SeriesDrawValuesForward(const TChartSeries* S)
{
    if (S->YMandatory()) {
        const TChartAxis* axis = S->GetHorizAxis();
        bool result = !(axis && axis->Inverted());
        // An inverted axis and an inverted rotation cancel each other. The rotation matters only
        // for points laid out horizontally; the vertical case below ignores it.
        if (const TCustomAxisPanel* chart = S->ParentChart(); chart && chart->InvertedRotation)
            result = !result;
        return result;
    }
    const TChartAxis* axis = S->GetVertAxis();
    return !(axis && axis->Inverted());
}

bool SeriesDrawSeriesForward(const TChartSeries* S)
{
    const TCustomAxisPanel* chart = S->ParentChart();
    return !(chart && chart->InvertedRotation);
}

bool SeriesMoreSameZOrder(const TChartSeries* S)
{
    const TCustomAxisPanel* chart = S->ParentChart();
    if (!chart || !chart->ApplyZOrder())
        return false;
    // Inactive series and those with Z values of their own do not count as sharing the level.
    for (const TChartSeries* s : chart->SeriesList().Items())
        if (s != S && s->Active() && !s->HasZValues && s->GetZOrder() == S->GetZOrder())
            return true;
    return false;
}

}  // namespace duz
