/*
 * Draws the points of a series as touching bars, upright or lying. Layout() copies the axes, the
 * visible range and the pixel functions into one kept THistogramLayout; DrawValue asks it for the
 * plan of a bar and paints fill, outline and dividing line, and Clicked searches the same
 * geometry. Each bar starts at the edge the layout remembers from the bar before, so bars have to
 * be requested in the order DrawValuesForward gives. CalcFirstLastVisibleIndex has to run before
 * drawing or clicking, as Layout() takes the indices as they stand.
 */
#include "chart/series/HistogramSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/SeriesDraw.h"
#include "chart/series/SeriesPublish.h"

#include <QStringList>

namespace duz {

void THistogramSeries::Publish(TPublisher& p)
{
    auto b = p.For<THistogramSeries>();
    b.Object<TDuzPen>("LinePen", &TCustomLineSeries::LinePen, &TCustomLineSeries::SetLinePen);
    b.Object<TDuzPen>("LinesPen", &THistogramSeries::LinesPen, &THistogramSeries::SetLinesPen);
    b.Boolean("UseYOrigin", &THistogramSeries::UseYOrigin, &THistogramSeries::SetUseYOrigin).Default(0);
    b.Float("YOrigin", &THistogramSeries::YOrigin, &THistogramSeries::SetYOrigin);
    PublishParentChart(b);
    // The series base's properties stand among the histogram's own, as its files list them.
    p.Arrange({"Active", "ColorEachPoint", "ColorSource", "Cursor", "HorizAxis", "LinePen", "Marks", "ParentChart",
               "DataSource", "PercentFormat", "SeriesColor", "ShowInLegend", "Title", "ValueFormat", "VertAxis",
               "XLabelsSource", "Brush", "LinesPen", "Pen", "Transparency", "XValues", "UseYOrigin", "YValues",
               "YOrigin"});
}
DUZ_IMPLEMENT_CLASS(THistogramSeries, TCustomLineSeries)
DUZ_IMPLEMENT_CLASS(THorizHistogramSeries, THistogramSeries)

THistogramSeries::THistogramSeries(TComponent* AOwner)
    : TCustomLineSeries(AOwner),
      FLinesPen(std::make_unique<TDuzHiddenPen>([this](TObject* Sender) { CanvasChanged(Sender); }))
{
}

// Defined here because the header only forward-declares TDuzPen, and unique_ptr needs the complete
// type to delete the pen.
THistogramSeries::~THistogramSeries() = default;

void THistogramSeries::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const THistogramSeries*>(Source)) {
        FOrigin = s->FOrigin;
        FUseOrigin = s->FUseOrigin;
    }
    TChartSeries::Assign(Source);
}

void THistogramSeries::AssignFormatting(const TChartSeries* Source)
{
    if (!Source)
        return;
    if (auto* s = dynamic_cast<const THistogramSeries*>(Source)) {
        SetPen(s->Pen());
        SetLinesPen(s->LinesPen());
        SetBrush(s->Brush());
    }
    TCustomLineSeries::AssignFormatting(Source);
}

void THistogramSeries::SetLinesPen(const TDuzPen* Value)
{
    if (Value)
        FLinesPen->Assign(Value);
}

int THistogramSeries::CalcXPos(int ValueIndex) { return SeriesCalcXPos(this, ValueIndex); }
int THistogramSeries::CalcYPos(int ValueIndex) { return SeriesCalcYPos(this, ValueIndex); }
int THistogramSeries::CalcXPosValue(double Value) { return SeriesCalcXPosValue(this, Value); }
int THistogramSeries::CalcYPosValue(double Value) { return SeriesCalcYPosValue(this, Value); }

int THistogramSeries::VisiblePoints() const
{
    TCustomAxisPanel* chart = ParentChart();
    const int perPage = chart ? chart->Pages().MaxPointsPerPage() : 0;
    // Without a chart or without paging (0 points per page) the whole series counts as one page.
    return perPage != 0 ? perPage : Count();
}

bool THistogramSeries::DrawValuesForward() const
{
    // The class axis decides the order: horizontal for upright bars, vertical for lying ones. A
    // missing axis counts as not inverted, so drawing goes forward.
    const TChartAxis* axis = YMandatory() ? GetHorizAxis() : GetVertAxis();
    return !(axis && axis->Inverted());
}

void THistogramSeries::InternalCalcHoriz(const TChartAxis* Axis, int& A, int& B) const
{
    // Adds the half slot to both margins and the pen's width to B alone: a half slot of 10 and a
    // visible pen of 2 add 10 to A and 12 to B.
    const int h = Axis ? HistogramHalfSlot(Axis->IAxisSize, VisiblePoints()) : 0;
    A += h;
    B += h;
    if (Pen()->Visible())
        B += Pen()->Width();
}

void THistogramSeries::CalcHorizMargins(int& LeftMargin, int& RightMargin)
{
    LeftMargin = RightMargin = 0;
    if (YMandatory())
        InternalCalcHoriz(GetHorizAxis(), LeftMargin, RightMargin);
    else if (Pen()->Visible())
        RightMargin += Pen()->Width();
}

void THistogramSeries::CalcVerticalMargins(int& TopMargin, int& BottomMargin)
{
    TopMargin = BottomMargin = 0;
    // Lying bars have their classes on the vertical axis; upright ones only need room for the
    // outline at the top.
    if (!YMandatory())
        InternalCalcHoriz(GetVertAxis(), TopMargin, BottomMargin);
    else if (Pen()->Visible())
        TopMargin += Pen()->Width();
}

void THistogramSeries::CalcFirstLastVisibleIndex()
{
    // The bars of the points just outside the axis range reach half a slot into it.
    // Widened here only: the drawing and the click tests share this one range.
    SeriesCalcFirstLastVisibleIndex(this);
    HistogramWidenVisible(FirstVisibleIndex, LastVisibleIndex, Count());
}

int THistogramSeries::GetOriginPos(int) const
{
    const TChartAxis* v = GetVertAxis();
    if (!v)
        return 0;
    return FUseOrigin ? v->CalcPosValue(FOrigin) : v->IEndPos;
}

THistogramLayout& THistogramSeries::Layout()
{
    // The layout is refilled on each call but IPrevious is left alone, which carries the last
    // bar's edge over to the next call. The two lambdas capture this, so the layout must not
    // outlive the series.
    THistogramLayout& L = FLayout;
    L.Horizontal = !YMandatory();
    L.Forward = DrawValuesForward();
    L.FirstVisible = FirstVisibleIndex;
    L.LastVisible = LastVisibleIndex;
    L.Count = Count();
    L.VisiblePoints = VisiblePoints();
    const TChartAxis* h = GetHorizAxis();
    const TChartAxis* v = GetVertAxis();
    L.VertInverted = v && v->Inverted();
    L.HorizInverted = h && h->Inverted();
    const TChartAxis* classAxis = L.Horizontal ? v : h;
    int slot = classAxis ? HistogramHalfSlot(classAxis->IAxisSize, std::max(1, L.VisiblePoints)) : 0;
    // Pixels run the other way on an inverted axis, so the half width turns negative.
    if (classAxis && classAxis->Inverted())
        slot = -slot;
    L.SlotHalf = slot;
    if (!L.Horizontal) {
        // The Y origin counts only for upright bars on an axis that is not inverted; an inverted
        // one starts them at IStartPos.
        L.BasePos = !v ? 0 : (v->Inverted() ? v->IStartPos : GetOriginPos(0));
        L.ClassPos = [this](int i) { return CalcXPos(i); };
        L.ValuePos = [this](int i) { return CalcYPos(i); };
    } else {
        L.BasePos = !h ? 0 : (h->Inverted() ? h->IEndPos : h->IStartPos);
        L.ClassPos = [this](int i) { return CalcYPos(i); };
        L.ValuePos = [this](int i) { return CalcXPos(i); };
    }
    return L;
}

TRect THistogramSeries::CalcRect(int ValueIndex)
{
    return Layout().CalcRect(ValueIndex);
}

void THistogramSeries::DrawValue(int ValueIndex)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    TCanvas3D* canvas = chart->Canvas();
    const bool is3D = chart->View3D();
    THistogramLayout& L = Layout();
    TDuzPen* outline = SeriesTryHoverPen(this, Pen(), ValueIndex);
    TDuzPen* divider = SeriesTryHoverPen(this, FLinesPen.get(), ValueIndex);
    const THistogramBarPlan plan =
        L.PlanBar(ValueIndex, outline->Visible(), Pen()->Width(), divider->Visible(), Pen()->Visible());

    // The fill gets no pen, or the rectangle would be framed on all sides; the step outline
    // follows as separate lines.
    canvas->Pen()->SetStyle(psClear);
    if (Brush()->Style() != bsClear) {
        canvas->AssignBrush(Brush(), GetValueColor(ValueIndex), Brush()->Color());
        TDuzBlend* blend = nullptr;
        if (Transparency() > 0) {
            TRect r{0, 0, 0, 0};
            // Without alpha support the blend is given the screen area of the bar, in 3D the
            // projected one; otherwise the rectangle stays empty.
            if (!canvas->SupportsAlpha())
                r = is3D ? canvas->CalcRect3D(plan.Grown, MiddleZ) : plan.Grown;
            blend = canvas->BeginBlending(r, Transparency());
        }
        if (is3D)
            canvas->RectangleWithZ(plan.Fill3D, MiddleZ);
        else
            canvas->Rectangle(plan.Fill);
        // The blend ends before the lines are drawn, so it covers the fill and not the outline or
        // divider.
        if (blend)
            canvas->EndBlending(blend);
    }

    auto line = [&](const THistogramLine& l) {
        if (l.Vertical) {
            if (is3D)
                canvas->VertLine3D(l.X0, l.Y0, l.Y1, MiddleZ);
            else
                canvas->DoVertLine(l.X0, l.Y0, l.Y1);
        } else {
            if (is3D)
                canvas->HorizLine3D(l.X0, l.X1, l.Y0, MiddleZ);
            else
                canvas->DoHorizLine(l.X0, l.X1, l.Y0);
        }
    };
    if (!plan.Outline.empty()) {
        canvas->AssignVisiblePen(outline);
        for (const THistogramLine& l : plan.Outline)
            line(l);
    }
    if (plan.HasDivider) {
        canvas->AssignVisiblePen(divider);
        line(plan.Divider);
    }
}

int THistogramSeries::Clicked(int X, int Y)
{
    if (FirstVisibleIndex == -1 || LastVisibleIndex == -1)
        return -1;
    // The bars lie in the plane at MiddleZ, so the pixel is brought into that plane before it is
    // compared with the flat bar geometry.
    if (TCustomAxisPanel* chart = ParentChart())
        if (chart->Canvas())
            chart->Canvas()->Calculate2DPosition(X, Y, MiddleZ);
    return Layout().Clicked(X, Y);
}

QStringList THistogramSeries::SubGalleryNames()
{
    return {DuzMsg_Normal, DuzMsg_Hollow, DuzMsg_NoBorder, DuzMsg_Lines, DuzMsg_Transparency};
}

void THistogramSeries::SetSubGallery(THistogramSeries* Series, int Index)
{
    // Indices follow the order of SubGalleryNames; 0, the normal look, falls to default and
    // changes nothing.
    switch (Index) {
    case 1: Series->Brush()->SetStyle(bsClear); break;
    case 2: Series->Pen()->Hide(); break;
    case 3: Series->LinesPen()->Show(); break;
    case 4: Series->SetTransparency(30); break;
    default: break;
    }
}

THorizHistogramSeries::THorizHistogramSeries(TComponent* AOwner) : THistogramSeries(AOwner)
{
    SetHorizontal();
    // Classes lie along the vertical axis here, so the points are ordered by Y, while the X
    // values, the bar lengths, set no order.
    XValues()->SetOrder(loNone);
    YValues()->SetOrder(loAscending);
}

} // namespace duz
