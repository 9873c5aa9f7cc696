#include "chart/series/PieSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/AxisPanel.h"
#include "chart/series/Frames.h"
#include "chart/canvas/DuzGradient.h"

#include <algorithm>
#include <cmath>

namespace duz {

namespace {
constexpr double Pi = 3.14159265358979323846;
}

void TPieSeries::Publish(TPublisher& p)
{
    auto b = p.For<TPieSeries>();
    b.Integer("AngleSize", &TPieSeries::AngleSize, &TPieSeries::SetAngleSize).Default(360);
    b.Boolean("Circled", &TPieSeries::Circled, &TPieSeries::SetCircled).Default(1);
    b.Integer("ExplodeBiggest", &TPieSeries::ExplodeBiggest, &TPieSeries::SetExplodeBiggest).Default(0);
    b.Integer("RotationAngle", &TPieSeries::RotationAngle, &TPieSeries::SetRotationAngle).Default(0);
}
DUZ_IMPLEMENT_CLASS(TPieSeries, TChartSeries)

TPieSeries::TPieSeries(TComponent* AOwner) : TChartSeries(AOwner)
{
    CalcVisiblePoints = false;
    SetColorEachPoint(true);
}

void TPieSeries::SetRotationAngle(int Value)
{
    SetIntegerProperty(FRotationAngle, Value % 360);
}

void TPieSeries::SetOtherStyle(TPieOtherStyle Value)
{
    if (FOtherStyle != Value) {
        FOtherStyle = Value;
        Repaint();
    }
}

int TPieSeries::ExplodedSlice(int Index) const
{
    return Index >= 0 && Index < int(FExploded.size()) ? FExploded[std::size_t(Index)] : 0;
}

void TPieSeries::SetExplodedSlice(int Index, int Value)
{
    if (Index < 0)
        return;
    if (Index >= int(FExploded.size()))
        FExploded.resize(std::size_t(Index + 1), 0);
    if (FExploded[std::size_t(Index)] != Value) {
        FExploded[std::size_t(Index)] = Value;
        Repaint();
    }
}

int TPieSeries::OtherIndex() const
{
    for (int i = 0; i < Count(); ++i)
        if (XValues()->GetValue(i) == PieOtherX)
            return i;
    return -1;
}

void TPieSeries::Clear()
{
    TChartSeries::Clear();
    FAngles.clear();
}

void TPieSeries::DoBeforeDrawChart()
{
    TChartSeries::DoBeforeDrawChart();
    // The "Other" point lives for one drawing pass only.
    const int other = OtherIndex();
    if (other >= 0)
        Delete(other);
    FAngles.clear();
    for (int i = 0; i < Count(); ++i)
        XValues()->SetValue(i, i);
    std::vector<double> values(static_cast<std::size_t>(Count()));
    for (int i = 0; i < Count(); ++i)
        values[std::size_t(i)] = YValues()->GetValue(i);
    std::vector<bool> grouped;
    double sum = 0;
    if (GroupOtherSlice(values, FOtherStyle, FOtherValue, grouped, sum)) {
        for (int i = 0; i < int(grouped.size()); ++i)
            if (grouped[std::size_t(i)])
                XValues()->SetValue(i, -1);
        AddXY(PieOtherX, sum, FOtherText.isEmpty() ? QStringLiteral("Other") : FOtherText, FOtherColor);
    }
}

void TPieSeries::CheckAngles()
{
    if (!FAngles.empty() && int(FAngles.size()) == Count())
        return;
    std::vector<double> values(static_cast<std::size_t>(Count()));
    std::vector<bool> grouped(static_cast<std::size_t>(Count()));
    double total = 0;
    for (int i = 0; i < Count(); ++i) {
        values[std::size_t(i)] = YValues()->GetValue(i);
        grouped[std::size_t(i)] = IsGrouped(i);
        if (!grouped[std::size_t(i)])
            total += std::abs(values[std::size_t(i)]);
    }
    FAngles = CalcPieAngles(values, grouped, 0, Count() - 1, total, FAngleSize);
    FBiggest = FExplodeBiggest > 0 ? PieBiggestIndex(values) : -1;
}

const TPieAngle& TPieSeries::Angle(int ValueIndex)
{
    CheckAngles();
    return FAngles[std::size_t(ValueIndex)];
}

void TPieSeries::CalcCircle()
{
    TCustomAxisPanel* chart = ParentChart();
    TRect r = chart ? chart->ChartRect : TRect{0, 0, 4, 4};
    auto adjust = [&] {
        if ((r.Right - r.Left) % 2)
            --r.Right;
        if ((r.Bottom - r.Top) % 2)
            --r.Bottom;
        if (r.Right - r.Left < 4)
            r.Right = r.Left + 4;
        if (r.Bottom - r.Top < 4)
            r.Bottom = r.Top + 4;
    };
    adjust();
    if (FCircled) {
        const int w = r.Right - r.Left, h = r.Bottom - r.Top;
        if (w > h) {
            r.Left += (w - h) / 2;
            r.Right -= (w - h) / 2;
        } else {
            r.Top += (h - w) / 2;
            r.Bottom -= (h - w) / 2;
        }
        adjust();
    }
    FXCenter = (r.Left + r.Right) / 2;
    FYCenter = (r.Top + r.Bottom) / 2;
    FXRadius = (r.Right - r.Left) / 2;
    FYRadius = (r.Bottom - r.Top) / 2;
    // Room for the most exploded slice.
    int e = 0;
    for (int i = 0; i < Count(); ++i)
        e = std::max(e, i == FBiggest ? FExplodeBiggest : ExplodedSlice(i));
    if (e > 0) {
        FXRadius = DuzRound(FXRadius / (1 + e * 0.01));
        FYRadius = DuzRound(FYRadius / (1 + e * 0.01));
    }
    FCircleRect = {FXCenter - FXRadius, FYCenter - FYRadius, FXCenter + FXRadius, FYCenter + FYRadius};
}

void TPieSeries::DrawValue(int ValueIndex)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    CheckAngles();
    if (ValueIndex == 0 || FCircleRect.Right == 0) {
        CalcCircle();
        DrawFrame();
    }
    if (FXRadius * 2 < 5 || FYRadius * 2 < 5 || IsGrouped(ValueIndex))
        return;
    TCanvas3D* canvas = chart->Canvas();
    const TColor color = GetValueColor(ValueIndex);
    if (color == clNone)
        canvas->Brush()->SetStyle(bsClear);
    else
        canvas->AssignBrush(Brush(), color, Brush()->Color());
    canvas->AssignVisiblePenColor(Pen(), Pen()->Color());
    const TPieAngle& a = FAngles[std::size_t(ValueIndex)];
    const double rot = FRotationAngle * Pi / 180;
    int dx = 0, dy = 0;
    const int explode = ValueIndex == FBiggest ? FExplodeBiggest : ExplodedSlice(ValueIndex);
    PieExplodedOffset(FXRadius, FYRadius, explode, a.MidAngle, rot, dx, dy);
    TDuzBlend* blend = nullptr;
    if (Transparency() > 0)
        blend = canvas->BeginBlending(canvas->SupportsAlpha() ? TRect{0, 0, 0, 0} : FCircleRect, Transparency());
    if (chart->View3D()) {
        canvas->Pie3D(FXCenter + dx, FYCenter - dy, FXRadius, FYRadius, StartZ, EndZ, a.StartAngle + rot,
                      a.EndAngle + rot, true, explode > 0 || FAngleSize != 360);
    } else {
        TRect r = FCircleRect;
        OffsetRect(r, dx, -dy);
        if (a.EndAngle > a.StartAngle)
            canvas->Pie(r, (a.StartAngle + rot) * 180 / Pi, (a.EndAngle + rot) * 180 / Pi);
    }
    if (blend)
        canvas->EndBlending(blend);
}

std::vector<TPoint> TPieSeries::SlicePolygon(int ValueIndex)
{
    const TPieAngle& a = FAngles[std::size_t(ValueIndex)];
    const double rot = FRotationAngle * Pi / 180;
    int dx = 0, dy = 0;
    const int explode = ValueIndex == FBiggest ? FExplodeBiggest : ExplodedSlice(ValueIndex);
    PieExplodedOffset(FXRadius, FYRadius, explode, a.MidAngle, rot, dx, dy);
    std::vector<TPoint> P;
    P.push_back({FXCenter + dx, FYCenter - dy});
    for (int k = 0; k < 32; ++k) {
        const double t = a.StartAngle + (a.EndAngle - a.StartAngle) * k / 31 + rot;
        P.push_back({FXCenter + dx + DuzRound(FXRadius * std::cos(t)), FYCenter - dy - DuzRound(FYRadius * std::sin(t))});
    }
    return P;
}

int TPieSeries::Clicked(int X, int Y)
{
    if (Count() == 0)
        return -1;
    CheckAngles();
    if (FCircleRect.Right == 0)
        CalcCircle();
    for (int i = 0; i < Count(); ++i) {
        if (IsGrouped(i))
            continue;
        const std::vector<TPoint> P = SlicePolygon(i);
        if (PointInPolygon(TPoint{X, Y}, P))
            return i;
    }
    return -1;
}

} // namespace duz

namespace duz {

TPieSeries::~TPieSeries() = default;

TCircularFrame* TPieSeries::Frame()
{
    if (!FFrame) {
        FFrame = std::make_unique<TCircularFrame>();
        FFrame->SetDefaultCircled(true);
        FFrame->SetParent(ParentChart());
        FFrame->SetWidth(4);
        FFrame->SetVisible(false);
        FFrame->DefaultVisible = false;
        auto colours = [](TFrameBrush* B, TColor Start, TColor Mid, TColor End) {
            B->Gradient()->SetStartColor(Start);
            B->Gradient()->SetMidColor(Mid);
            B->Gradient()->SetEndColor(End);
        };
        colours(FFrame->OuterBrush(), 0xC0C0C0, 0xFFFFFF, 0x404040);
        colours(FFrame->MiddleBrush(), 0x808080, 0xFFFFFF, 0x828282);
        colours(FFrame->InnerBrush(), 0x404040, 0xFFFFFF, 0x808080);
    }
    return FFrame.get();
}

void TPieSeries::SetFrame(const TCircularFrame* Value)
{
    if (!Value)
        FFrame.reset();
    else
        Frame()->Assign(Value);
}

void TPieSeries::DrawFrame()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!FFrame || !FFrame->Visible() || !chart || chart->View3D())
        return;
    FFrame->SetParent(chart);
    FFrame->Draw(FCircleRect);
    const int d = DuzRound(FFrame->CalcWidth(FCircleRect));
    FXRadius = std::max(0, FXRadius - d);
    FYRadius = std::max(0, FYRadius - d);
    FCircleRect = {FXCenter - FXRadius, FYCenter - FYRadius, FXCenter + FXRadius, FYCenter + FYRadius};
}

void TPieSeries::DrawMarks()
{
    TSeriesMarks* marks = Marks();
    TMarksTail* tail = marks->HasTail() ? marks->Tail() : nullptr;
    std::unique_ptr<TMarksTail> kept;
    if (tail && tail->AutoAlign()) {
        kept = std::make_unique<TMarksTail>(this);
        kept->Assign(tail);
        FAutoMarkPointer = true;
    }
    TChartSeries::DrawMarks();
    FAutoMarkPointer = false;
    if (kept)
        tail->Assign(kept.get());
}

void TPieSeries::DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition)
{
    if (!APosition || ValueIndex < 0 || ValueIndex >= Count() || IsGrouped(ValueIndex))
        return;
    if (YValues()->GetValue(ValueIndex) == 0 && !FPieMarks.EmptySlice)
        return;
    CheckAngles();
    const int explode = ValueIndex == FBiggest ? FExplodeBiggest : ExplodedSlice(ValueIndex);
    TPieMarkGeometry g;
    g.CX = FXCenter;
    g.CY = FYCenter;
    g.Rotation = FRotationAngle * Pi / 180;
    PieExplodedRadius(FXRadius, FYRadius, explode, g.RX, g.RY);
    g.MidAngle = FAngles[std::size_t(ValueIndex)].MidAngle;
    if (Count() == 1 && g.MidAngle == Pi)
        g.MidAngle = 0;
    TSeriesMarks* marks = Marks();
    TCustomAxisPanel* chart = ParentChart();
    const bool fullRotation = chart && chart->Canvas() && chart->Canvas()->SupportsFullRotation();
    marks->ZPosition = fullRotation ? 0 : EndZ;
    TMarksCallout* callout = marks->Callout();
    g.Length = callout->Length();
    g.Distance = callout->Distance();
    const bool arrowVisible = marks->Arrow()->Visible();
    const int oldAngle = marks->MarksAngle();
    const bool oldAuto = marks->AutoPosition();
    if (FPieMarks.InsideSlice)
        marks->Arrow()->SetVisible(false);
    PlacePieMark(g, FPieMarks, *APosition);
    if (!FPieMarks.InsideSlice && marks->AutoPosition() && ValueIndex > FirstVisibleIndex)
        if (TSeriesMarkPosition* prev = marks->Positions().Get(ValueIndex - 1)) {
            const int dy = PieMarkOverlapShift(APosition->Bounds(), prev->Bounds(), FYCenter);
            if (dy != 0)
                APosition->Offset({0, dy});
        }
    if (FAutoMarkPointer && marks->HasTail() && marks->Tail()->Visible()) {
        TMarksTail* tail = marks->Tail();
        TTailAlign align = ttaNear;
        tail->Edge = PieMarkQuadrant(g.MidAngle, FRotationAngle, align);
        if (tail->CustomPoint()) {
            TPoint p = PieTailEnd(APosition->ArrowFrom.X, APosition->ArrowFrom.Y, tail->Margin(), align, tail->Edge);
            if (chart && chart->Canvas())
                p = chart->Canvas()->Calculate3DPosition(p.X, p.Y, marks->ZPosition);
            tail->SetCustomPointPos(p);
        }
        tail->SetAlign(align);
    }
    if (FPieMarks.Rotated) {
        marks->SetMarksAngle(PieRotatedMarkAngle(g.MidAngle, FRotationAngle));
        marks->SetAutoPosition(false);
    }
    TChartSeries::DrawMark(ValueIndex, St, APosition);
    marks->SetMarksAngle(oldAngle);
    marks->SetAutoPosition(oldAuto);
    if (FPieMarks.InsideSlice)
        marks->Arrow()->SetVisible(arrowVisible);
}

}  // namespace duz
