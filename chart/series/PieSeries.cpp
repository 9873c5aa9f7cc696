#include "chart/series/PieSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/AxisPanel.h"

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
    if (ValueIndex == 0 || FCircleRect.Right == 0)
        CalcCircle();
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
