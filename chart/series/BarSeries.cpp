#include "chart/series/BarSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/SeriesDraw.h"

#include <algorithm>

namespace duz {

namespace {
const TEnumType TMultiBarType{
    "TMultiBar", {"mbNone", "mbSide", "mbStacked", "mbStacked100", "mbSideAll", "mbSelfStack"}};
const TEnumType TBarStyleType{
    "TBarStyle",
    {"bsRectangle", "bsPyramid", "bsInvPyramid", "bsCilinder", "bsEllipse", "bsArrow", "bsRectGradient", "bsCone",
     "bsBevel", "bsSlantCube", "bsDiamond", "bsInvArrow", "bsInvCone", "bsCustom", "bsRoundRectangle"}};

int ToInt(TMultiBar M) { return int(M); }
}  // namespace

void TCustomBarSeries::Publish(TPublisher& p)
{
    auto b = p.For<TCustomBarSeries>();
    b.Boolean("AutoBarSize", &TCustomBarSeries::AutoBarSize, &TCustomBarSeries::SetAutoBarSize).Default(0);
    b.Enum("BarStyle", TBarStyleType, &TCustomBarSeries::BarStyle, &TCustomBarSeries::SetBarStyle).Default(bsRectangle);
    b.Integer("BarWidthPercent", &TCustomBarSeries::BarWidthPercent, &TCustomBarSeries::SetBarWidthPercent).Default(70);
    b.Boolean("Dark3D", &TCustomBarSeries::Dark3D, &TCustomBarSeries::SetDark3D).Default(1);
    b.Enum("MultiBar", TMultiBarType, [](const TCustomBarSeries& s) { return ToInt(s.MultiBar()); },
           [](TCustomBarSeries& s, int v) { s.SetMultiBar(TMultiBar(v)); })
        .Default(1);
    b.Integer("OffsetPercent", &TCustomBarSeries::OffsetPercent, &TCustomBarSeries::SetOffsetPercent).Default(0);
    b.Boolean("SideMargins", &TCustomBarSeries::SideMargins, &TCustomBarSeries::SetSideMargins).Default(1);
    b.Integer("StackGroup", &TCustomBarSeries::StackGroup, &TCustomBarSeries::SetStackGroup).Default(0);
    b.Boolean("UseYOrigin", &TCustomBarSeries::UseYOrigin, &TCustomBarSeries::SetUseYOrigin).Default(1);
    b.Float("YOrigin", &TCustomBarSeries::YOrigin, &TCustomBarSeries::SetYOrigin);
}
DUZ_IMPLEMENT_CLASS_F(TCustomBarSeries, TChartSeries, nullptr)
DUZ_IMPLEMENT_CLASS(TBarSeries, TCustomBarSeries)
DUZ_IMPLEMENT_CLASS(THorizBarSeries, TCustomBarSeries)

TCustomBarSeries::TCustomBarSeries(TComponent* AOwner) : TChartSeries(AOwner) {}

void TCustomBarSeries::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TCustomBarSeries*>(Source)) {
        FBarStyle = s->FBarStyle;
        FMultiBar = s->FMultiBar;
        FOrigin = s->FOrigin;
        FStackGroup = s->FStackGroup;
        FUseOrigin = s->FUseOrigin;
    }
    TChartSeries::Assign(Source);
}

void TCustomBarSeries::SetBarStyle(TBarStyle Value)
{
    if (FBarStyle != Value) {
        FBarStyle = Value;
        Repaint();
    }
}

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

void TCustomBarSeries::SetParentChart(TCustomDuzPanel* Value)
{
    TChartSeries::SetParentChart(Value);
    SetOtherBars(false);
}

// All bar series of one class in a chart share the multi-bar mode and side margins.
void TCustomBarSeries::SetOtherBars(bool SetOthers)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return;
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        auto* s = dynamic_cast<TCustomBarSeries*>(chart->Series(i));
        if (!s || !s->SameClass(this))
            continue;
        if (!SetOthers) {
            if (s != this) {
                FMultiBar = s->FMultiBar;
                FSideMargins = s->FSideMargins;
            }
            return;
        }
        s->FMultiBar = FMultiBar;
        s->FSideMargins = FSideMargins;
        s->CalcVisiblePoints = FMultiBar != TMultiBar::mbSelfStack;
    }
}

bool TCustomBarSeries::SameKind(const TChartSeries* S) const
{
    if (!S->SameClass(this))
        return false;
    return YMandatory() ? S->GetVertAxis() == GetVertAxis() : S->GetHorizAxis() == GetHorizAxis();
}

void TCustomBarSeries::DoBeforeDrawChart()
{
    TChartSeries::DoBeforeDrawChart();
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
        list.push_back({s->Active(), bar && SameKind(s), s->Count(), bar ? bar->FStackGroup : 0});
    }
    FLayout = CalcBarLayout(list, self, FMultiBar, FSideMargins, chart->Pages().MaxPointsPerPage());
}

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

int TCustomBarSeries::BarMargin() const
{
    return CalcBarMargin(IBarSize, FLayout.NumBars, FMultiBar, FSideMargins);
}

double TCustomBarSeries::PointOrigin(int ValueIndex, bool SumAll) const
{
    switch (FMultiBar) {
    case TMultiBar::mbStacked:
    case TMultiBar::mbStacked100: {
        const TCustomAxisPanel* chart = ParentChart();
        if (!chart)
            return 0;
        std::vector<TStackValue> stack;
        int upto = 0;
        for (int i = 0; i < chart->SeriesCount(); ++i) {
            TChartSeries* s = chart->Series(i);
            auto* bar = dynamic_cast<TCustomBarSeries*>(s);
            if (s == this)
                upto = i;
            const bool counts = s->Active() && s->SameClass(this) && s->Count() > ValueIndex && bar &&
                                bar->FStackGroup == FStackGroup;
            stack.push_back({counts, counts ? s->GetOriginValue(ValueIndex) : 0});
        }
        return StackedOrigin(stack, upto, MandatoryValueList()->GetValue(ValueIndex), SumAll);
    }
    case TMultiBar::mbSelfStack: {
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
    if (FMultiBar == TMultiBar::mbStacked100)
        return MandatoryValueList()->Total() < 0 ? 0 : 100;
    if (FMultiBar == TMultiBar::mbStacked || FMultiBar == TMultiBar::mbSelfStack)
        for (int i = 0; i < Count(); ++i)
            r = std::max(r, PointOrigin(i, false) + MandatoryValueList()->GetValue(i));
    if (FUseOrigin && r < FOrigin)
        r = FOrigin;
    return r;
}

double TCustomBarSeries::MinMandatoryValue(double M) const
{
    if (FMultiBar == TMultiBar::mbStacked100) {
        double r = 0;
        for (int i = 0; i < Count(); ++i) {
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

int TCustomBarSeries::AcrossPosition(int ValueIndex, int OwnPixel) const
{
    const TChartAxis* axis = YMandatory() ? GetHorizAxis() : GetVertAxis();
    int p = OwnPixel;
    if (axis && FMultiBar == TMultiBar::mbSideAll)
        p = axis->CalcPosValue(ValueIndex + FLayout.PreviousCount);
    else if (axis && FMultiBar == TMultiBar::mbSelfStack)
        p = axis->CalcPosValue(SeriesIndex());
    return BarPositionAcross(FMultiBar, p, FLayout, IBarSize, FOffsetPercent);
}

void TCustomBarSeries::DrawValue(int ValueIndex)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas() || IsNull(ValueIndex))
        return;
    if (IBarSize == 0)
        CalcBarWidth();
    FBarBounds = CalcBarBounds(ValueIndex);
    NormalBarColor = GetValueColor(ValueIndex);
    TCanvas3D* canvas = chart->Canvas();
    canvas->AssignVisiblePenColor(Pen(), Pen()->Color());
    canvas->AssignBrush(Brush(), NormalBarColor, Brush()->Color());
    TDuzBlend* blend = nullptr;
    if (Transparency() > 0)
        blend = canvas->BeginBlending(canvas->SupportsAlpha() ? TRect{0, 0, 0, 0} : FBarBounds, Transparency());
    const bool vertical = YMandatory();
    const int a = vertical ? FBarBounds.Top : FBarBounds.Left;
    const int b = vertical ? FBarBounds.Bottom : FBarBounds.Right;
    DrawBar(ValueIndex, std::min(a, b), std::max(a, b));
    if (blend)
        canvas->EndBlending(blend);
}

int TCustomBarSeries::Clicked(int X, int Y)
{
    if (FirstVisibleIndex < 0 || LastVisibleIndex < 0)
        return -1;
    for (int i = FirstVisibleIndex; i <= std::min(LastVisibleIndex, Count() - 1); ++i)
        if (PointInRect(OrientRectangle(CalcBarBounds(i)), X, Y))
            return i;
    return -1;
}

std::vector<int> TCustomBarSeries::SortDrawSeries(int SeriesIndex, int SeriesCount, int ValueIndex)
{
    if (FMultiBar != TMultiBar::mbStacked && FMultiBar != TMultiBar::mbStacked100)
        return {};
    const TCustomAxisPanel* chart = ParentChart();
    std::vector<int> pos, neg;
    for (int i = SeriesIndex; chart && i < SeriesCount && i < chart->SeriesCount(); ++i) {
        const TChartSeries* s = chart->Series(i);
        if (!s->Active() || s->Count() <= ValueIndex)
            continue;
        (s->MandatoryValueList()->GetValue(ValueIndex) >= FOrigin ? pos : neg).push_back(i);
    }
    std::reverse(neg.begin(), neg.end());
    neg.insert(neg.end(), pos.begin(), pos.end());
    return neg;
}

// One bar in its style, flat in 2D or as a solid between StartZ and EndZ in 3D.
void TCustomBarSeries::DrawStyledBar(const TRect& R, bool Vertical)
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* c = chart->Canvas();
    const bool is3D = chart->View3D();
    const int midX = (R.Left + R.Right) / 2, midY = (R.Top + R.Bottom) / 2;
    auto polygon = [&](std::vector<TPoint> P) {
        if (is3D)
            for (TPoint& p : P)
                p = c->Calculate3DPosition(p.X, p.Y, MiddleZ);
        c->Polygon(P.data(), int(P.size()));
    };
    // Tip and base of pointed shapes: towards the value end.
    const bool inverted = FBarStyle == bsInvPyramid || FBarStyle == bsInvArrow || FBarStyle == bsInvCone;
    switch (FBarStyle) {
    case bsPyramid:
    case bsInvPyramid:
    case bsCone:
    case bsInvCone:
        if (is3D && (FBarStyle == bsCone || FBarStyle == bsInvCone))
            c->Cone(Vertical, R.Left, inverted && Vertical ? R.Bottom : R.Top, R.Right,
                    inverted && Vertical ? R.Top : R.Bottom, StartZ, EndZ, FDark3D, 0);
        else if (is3D)
            c->Pyramid(Vertical, R.Left, inverted && Vertical ? R.Bottom : R.Top, R.Right,
                       inverted && Vertical ? R.Top : R.Bottom, StartZ, EndZ, FDark3D);
        else if (Vertical)
            polygon(inverted ? std::vector<TPoint>{{R.Left, R.Top}, {R.Right, R.Top}, {midX, R.Bottom}}
                             : std::vector<TPoint>{{R.Left, R.Bottom}, {midX, R.Top}, {R.Right, R.Bottom}});
        else
            polygon(inverted ? std::vector<TPoint>{{R.Right, R.Top}, {R.Right, R.Bottom}, {R.Left, midY}}
                             : std::vector<TPoint>{{R.Left, R.Top}, {R.Right, midY}, {R.Left, R.Bottom}});
        break;
    case bsCilinder:
        if (is3D)
            c->Cylinder(Vertical, R.Left, R.Top, R.Right, R.Bottom, StartZ, EndZ, FDark3D);
        else
            c->Rectangle(R);
        break;
    case bsEllipse:
        if (is3D)
            c->EllipseWithZ(R, MiddleZ);
        else
            c->Ellipse(R.Left, R.Top, R.Right, R.Bottom);
        break;
    case bsDiamond:
        if (is3D)
            c->Diamond(R, StartZ, EndZ);
        else
            polygon({{midX, R.Top}, {R.Right, midY}, {midX, R.Bottom}, {R.Left, midY}});
        break;
    case bsArrow:
    case bsInvArrow: {
        // Shaft half as wide as the bar, head a third of its length.
        if (Vertical) {
            const int head = std::max(1, (R.Bottom - R.Top) / 3);
            const int q = (R.Right - R.Left) / 4;
            if (!inverted)
                polygon({{R.Left + q, R.Bottom}, {R.Left + q, R.Top + head}, {R.Left, R.Top + head}, {midX, R.Top},
                         {R.Right, R.Top + head}, {R.Right - q, R.Top + head}, {R.Right - q, R.Bottom}});
            else
                polygon({{R.Left + q, R.Top}, {R.Left + q, R.Bottom - head}, {R.Left, R.Bottom - head},
                         {midX, R.Bottom}, {R.Right, R.Bottom - head}, {R.Right - q, R.Bottom - head},
                         {R.Right - q, R.Top}});
        } else {
            const int head = std::max(1, (R.Right - R.Left) / 3);
            const int q = (R.Bottom - R.Top) / 4;
            if (!inverted)
                polygon({{R.Left, R.Top + q}, {R.Right - head, R.Top + q}, {R.Right - head, R.Top}, {R.Right, midY},
                         {R.Right - head, R.Bottom}, {R.Right - head, R.Bottom - q}, {R.Left, R.Bottom - q}});
            else
                polygon({{R.Right, R.Top + q}, {R.Left + head, R.Top + q}, {R.Left + head, R.Top}, {R.Left, midY},
                         {R.Left + head, R.Bottom}, {R.Left + head, R.Bottom - q}, {R.Right, R.Bottom - q}});
        }
        break;
    }
    case bsRoundRectangle:
        if (is3D)
            c->RoundRectWithZ(R, 16, 16, MiddleZ);
        else
            c->RoundRect(R.Left, R.Top, R.Right, R.Bottom, 16, 16);
        break;
    default:  // rectangle, gradient, bevel, slant cube and custom bars: a box
        if (is3D)
            c->Cube(R.Left, R.Right, R.Top, R.Bottom, StartZ, EndZ, FDark3D);
        else
            c->Rectangle(R);
        break;
    }
}

// --- vertical bars

TBarSeries::TBarSeries(TComponent* AOwner) : TCustomBarSeries(AOwner) {}

int TBarSeries::CalcXPos(int ValueIndex)
{
    return AcrossPosition(ValueIndex, SeriesCalcXPos(this, ValueIndex));
}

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
    if (!StackedBarEnds(mode, o, value, mode == TMultiBar::mbStacked100 ? PointOrigin(ValueIndex, true) : 0, start,
                        end))
        return 0;
    return v->CalcYPosValue(end);
}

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
    return v->IEndPos;
}

TRect TBarSeries::CalcBarBounds(int ValueIndex)
{
    TRect R;
    R.Left = CalcXPos(ValueIndex);
    const TMultiBar mode = MultiBar();
    if (BarWidthPercent() != 100 || CustomBarSize() != 0 || mode == TMultiBar::mbSelfStack ||
        mode == TMultiBar::mbSide)
        R.Right = R.Left + IBarSize + 1;
    else {
        const int P = Pen()->Visible() ? std::max(1, Pen()->Width()) : 0;
        const TChartAxis* h = GetHorizAxis();
        if (h && h->Inverted())
            R.Right = ValueIndex > 0 ? CalcXPos(ValueIndex - 1) : R.Left + IBarSize + P;
        else
            R.Right = ValueIndex < Count() - 1 ? CalcXPos(ValueIndex + 1) + 1 - P / 2 : R.Left + IBarSize + 1 - P / 2;
    }
    R.Top = CalcYPos(ValueIndex);
    R.Bottom = GetOriginPos(ValueIndex);
    if (!Pen()->Visible()) {
        if (R.Bottom > R.Top)
            ++R.Bottom;
        else
            ++R.Top;
        ++R.Right;
    }
    return R;
}

void TBarSeries::DrawBar(int, int StartPos, int EndPos)
{
    TRect R = FBarBounds;
    R.Top = StartPos;
    R.Bottom = EndPos;
    DrawStyledBar(R, true);
}

void TBarSeries::CalcHorizMargins(int& LeftMargin, int& RightMargin)
{
    LeftMargin = RightMargin = 0;
    CalcBarWidth();
    LeftMargin += BarMargin();
    RightMargin += BarMargin();
}

// --- horizontal bars

THorizBarSeries::THorizBarSeries(TComponent* AOwner) : TCustomBarSeries(AOwner)
{
    SetHorizontal();
    XValues()->SetOrder(loNone);
    YValues()->SetOrder(loAscending);
}

int THorizBarSeries::CalcYPos(int ValueIndex)
{
    return AcrossPosition(ValueIndex, SeriesCalcYPos(this, ValueIndex));
}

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
    return h->IStartPos;
}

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
        if (v && v->Inverted())
            R.Bottom = ValueIndex < Count() - 1 ? CalcYPos(ValueIndex + 1) : R.Top + IBarSize - P;
        else
            R.Bottom = ValueIndex > 0 ? CalcYPos(ValueIndex - 1) : R.Top + IBarSize - P;
    }
    R.Right = CalcXPos(ValueIndex);
    R.Left = GetOriginPos(ValueIndex);
    if (!Pen()->Visible()) {
        if (R.Right > R.Left)
            ++R.Right;
        else {
            ++R.Left;
            --R.Right;
        }
        ++R.Bottom;
    }
    return R;
}

void THorizBarSeries::DrawBar(int, int StartPos, int EndPos)
{
    TRect R = FBarBounds;
    R.Left = StartPos;
    R.Right = EndPos;
    DrawStyledBar(R, false);
}

void THorizBarSeries::CalcVerticalMargins(int& TopMargin, int& BottomMargin)
{
    TopMargin = BottomMargin = 0;
    CalcBarWidth();
    TopMargin += BarMargin();
    BottomMargin += BarMargin();
}

} // namespace duz
