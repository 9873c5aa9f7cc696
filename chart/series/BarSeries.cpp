#include "chart/series/BarSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzShadow.h"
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
    if (Brush()->HasGradientObject())
        Brush()->Gradient()->SetVisible(false);
}

TCustomBarSeries::~TCustomBarSeries() = default;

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
        FSelfStack->Assign(s->FSelfStack.get());
        FSideMargins = s->FSideMargins;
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
    if (auto* s = dynamic_cast<const TSelfStack*>(Source)) {
        FPosition = s->FPosition;
        FUsePosition = s->FUsePosition;
    } else {
        TPersistent::Assign(Source);
    }
}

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

TDuzPen* TCustomBarSeries::TickLines()
{
    if (!FTickLines) {
        FTickLines = std::make_unique<TDuzHiddenPen>([this](TObject* Sender) { CanvasChanged(Sender); });
        FTickLines->SetEndStyle(esFlat);
    }
    return FTickLines.get();
}

void TCustomBarSeries::SetTickLines(const TDuzPen* Value)
{
    if (Value)
        TickLines()->Assign(Value);
    else
        FTickLines.reset();
}

TBarStyle TCustomBarSeries::GetBarStyle(int ValueIndex)
{
    TBarStyle style = FBarStyle;
    if (OnGetBarStyle)
        OnGetBarStyle(this, ValueIndex, style);
    return style;
}

void TCustomBarSeries::CalcDepthPositions()
{
    TChartSeries::CalcDepthPositions();
    if (FDepthPercent != 0 && FDepthPercent != 100) {
        const int d = DuzRound((100 - FDepthPercent) * (EndZ - StartZ) * 0.005);
        StartZ += d;
        EndZ -= d;
    }
}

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
        if (Value == bsRectangle && Brush()->HasGradientObject())
            Brush()->Gradient()->SetVisible(false);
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
        p = axis->CalcPosValue(FSelfStack->UsePosition() ? FSelfStack->Position() : SeriesIndex());
    return BarPositionAcross(FMultiBar, p, FLayout, IBarSize, FOffsetPercent);
}

int TCustomBarSeries::Clicked(int X, int Y)
{
    if (FirstVisibleIndex < 0 || LastVisibleIndex < 0)
        return -1;
    for (int i = FirstVisibleIndex; i <= std::min(LastVisibleIndex, Count() - 1); ++i)
        if (InternalClicked(i, {X, Y}))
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

std::vector<int> TCustomBarSeries::SortDrawPoints(int First, int Last, bool SingleSeries)
{
    if (FMultiBar != TMultiBar::mbSelfStack)
        return {};
    std::vector<int> pos, neg;
    std::vector<char> seen(std::size_t(std::max(0, Last - First + 1)), 0);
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
        for (const TChartSeries* s : chart->SeriesList().Items())
            if (s->Active() && s->GetZOrder() == GetZOrder() && i < s->Count())
                offer(i, s->MandatoryValueList()->GetValue(i));
    }
    const TChartAxis* slot = YMandatory() ? GetHorizAxis() : GetVertAxis();
    std::vector<int> out;
    if (slot && slot->Inverted()) {
        out.assign(pos.rbegin(), pos.rend());
        out.insert(out.end(), neg.begin(), neg.end());
    } else {
        out.assign(neg.rbegin(), neg.rend());
        out.insert(out.end(), pos.begin(), pos.end());
    }
    return out;
}

void TCustomBarSeries::CalcZOrder()
{
    TCustomAxisPanel* chart = ParentChart();
    if (FMultiBar != TMultiBar::mbNone && chart && ZOrder() == -1)
        for (const TChartSeries* s : chart->SeriesList().Items()) {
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
    Brush()->Gradient()->SetDirection(gdLeftRight);
    MandatoryValueList()->SetName(QStringLiteral("Bar"));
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
    CalcBarWidth();
    TopMargin += BarMargin();
    BottomMargin += BarMargin();
}

} // namespace duz
