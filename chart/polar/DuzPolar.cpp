// The polar, radar and polar bar series and their registration.
#include "chart/polar/DuzPolar.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"

#include <algorithm>
#include <cmath>

namespace duz {

namespace {

constexpr double kPolarDegPerRad = 57.29577951308232;

}  // namespace

// --- TPolarSeries ----------------------------------------------------------------------

void TPolarSeries::Publish(TPublisher&) {}
DUZ_IMPLEMENT_CLASS(TPolarSeries, TCustomPolarSeries)

TPolarSeries::TPolarSeries(TComponent* AOwner)
    : TCustomPolarSeries(AOwner), FAngleValues(new TChartValueList(this, QStringLiteral("AngleValues")))
{
    // Points are kept in angle order; X only repeats the radius, so sorting by it would join them
    // in the wrong sequence.
    FAngleValues->SetOrder(loAscending);
    XValues()->SetOrder(loNone);
}

int TPolarSeries::AddPolar(double Angle, double Value, const QString& ALabel, TColor AColor)
{
    const double angle = AngleLabels()->ClockWise() ? 360 - Angle : Angle;
    // AddXY takes no angle, so it is handed over in TempValue before the point is made. With
    // clockwise labels an Angle of 90 is kept as 270.
    FAngleValues->TempValue = angle;
    const int index = AddXY(Value, Value, ALabel, AColor);
    if (index >= 0)
        FAngleValues->Value[std::size_t(index)] = angle;
    return index;
}

int TPolarSeries::AddNull(const QString& ALabel)
{
    const int index = AddPolar(0, 0, ALabel);
    if (index >= 0)
        SetNull(index);
    return index;
}

int TPolarSeries::AddNullXY(double X, double Y, const QString& ALabel)
{
    // X is taken as the angle and Y as the radius; the point is added with both and then marked
    // null.
    const int index = AddPolar(X, Y, ALabel);
    if (index >= 0)
        SetNull(index);
    return index;
}

double TPolarSeries::GetAngleValue(int ValueIndex) const { return FAngleValues->GetValue(ValueIndex); }

void TPolarSeries::SetAngleValues(const TChartValueList* Value)
{
    if (Value && Value != FAngleValues)
        FAngleValues->Assign(Value);
}

void TPolarSeries::SetAngleValue(int ValueIndex, double Value)
{
    // Stored as given, without the 360 - Angle mirroring that AddPolar does.
    FAngleValues->SetValue(ValueIndex, Value);
    Repaint();
}

int TPolarSeries::CalcXPos(int ValueIndex)
{
    int x, y;
    // The radius comes from the Y value for both coordinates; here only x is kept, measured with
    // the horizontal radius and axis.
    CalcXYPosition(AxisXRadius, GetHorizAxis(), GetyValue(ValueIndex), GetAngleValue(ValueIndex), x, y);
    return x;
}

int TPolarSeries::CalcYPos(int ValueIndex)
{
    int x, y;
    CalcXYPosition(AxisYRadius, GetVertAxis(), GetyValue(ValueIndex), GetAngleValue(ValueIndex), x, y);
    return y;
}

int TPolarSeries::CalcYPosValue(double Value)
{
    const TChartAxis* v = GetVertAxis();
    // Mirrors the value within the axis range before the base converts it: on a scale from 20 to
    // 100, 30 is passed on as 90. YScreenToValue mirrors its result in the same way, so change
    // both together.
    return TCustomPolarSeries::CalcYPosValue(v ? v->Maximum() + v->Minimum() - Value : Value);
}

double TPolarSeries::XScreenToValue(int ScreenPos)
{
    return std::abs(TCustomPolarSeries::XScreenToValue(ScreenPos));
}

double TPolarSeries::YScreenToValue(int ScreenPos)
{
    const TChartAxis* v = GetVertAxis();
    const double base = TCustomPolarSeries::YScreenToValue(ScreenPos);
    return std::abs(v ? v->Maximum() + v->Minimum() - base : base);
}

void TPolarSeries::DoBeforeDrawValues()
{
    TCustomPolarSeries::DoBeforeDrawValues();
    TCustomAxisPanel* chart = ParentChart();
    // Remembered so that DoAfterDrawValues removes a clip only if one was set here, even if
    // ClipPoints changes meanwhile.
    IClipped = chart && chart->Canvas() && chart->ClipPoints;
    if (!IClipped)
        return;
    TCanvas3D* canvas = chart->Canvas();
    TRect r = CircleRect();
    r = {r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
    if (chart->View3D())
        r = canvas->CalcRect3D(r, chart->Width3D);
    canvas->ClipEllipse(r);
}

void TPolarSeries::DoAfterDrawValues()
{
    // The clip goes before the base's closing step, so that what the base draws there is not cut
    // to the circle.
    if (IClipped && ParentChart() && ParentChart()->Canvas())
        ParentChart()->Canvas()->UnClipRectangle();
    IClipped = false;
    TCustomPolarSeries::DoAfterDrawValues();
}

void TPolarSeries::ScreenToPoint(int X, int Y, int ValueIndex, bool ChangeX, bool ChangeY)
{
    if (ValueIndex < 0 || ValueIndex >= Count())
        return;
    if (ChangeX)
        FAngleValues->SetValue(ValueIndex, PointToAngle(X, Y) * kPolarDegPerRad);
    // X repeats the radius, so both lists have to be written together.
    if (ChangeY) {
        const double r = RadiusValueAt(X, Y);
        XValues()->SetValue(ValueIndex, r);
        YValues()->SetValue(ValueIndex, r);
    }
    Repaint();
}

void TPolarSeries::AddSampleValues(int NumValues, bool)
{
    // Counting from 1 puts four points at 90, 180, 270 and 360 degrees.
    for (int i = 1; i <= NumValues; ++i)
        AddPolar(360.0 / NumValues * i, RandomValue(1000) + 1);
}

// --- TRadarSeries ----------------------------------------------------------------------

void TRadarSeries::Publish(TPublisher& p)
{
    // Increment and rotation are set before every paint; the angles follow the points.
    for (const char* name : {"AngleIncrement", "AngleValues", "CircleBrush", "CircleLabelsInside", "ClockWiseLabels",
                             "RotationAngle"})
        p.Remove(QString::fromLatin1(name));
}
DUZ_IMPLEMENT_CLASS(TRadarSeries, TCustomPolarSeries)

TRadarSeries::TRadarSeries(TComponent* AOwner) : TCustomPolarSeries(AOwner) {}

void TRadarSeries::DoBeforeDrawChart()
{
    TCustomPolarSeries::DoBeforeDrawChart();
    SetRotationAngle(90);
    // Takes the largest count among the chart's active series, so that they share one set of
    // spokes: with 5 and 8 points there are 8, 45 degrees apart. With no points the increment is
    // left alone, which avoids dividing by zero.
    IMaxValuesCount = 0;
    if (TCustomAxisPanel* chart = ParentChart())
        for (const TChartSeries* s : chart->SeriesList().Items())
            if (s->Active())
                IMaxValuesCount = std::max(IMaxValuesCount, s->Count());
    if (IMaxValuesCount > 0)
        SetAngleIncrement(360.0 / IMaxValuesCount);
}

double TRadarSeries::GetxValue(int ValueIndex) const
{
    // The angle follows from the index, not from the stored X. With 5 points and 5 spokes, index 1
    // lies at 72 degrees, or with clockwise labels at 3 * 72 = 216. Before any points are counted
    // the result is 0.
    const int j = ClockWiseLabels() ? Count() - ValueIndex - 1 : ValueIndex;
    return IMaxValuesCount <= 0 ? 0 : 360.0 / IMaxValuesCount * j;
}

QString TRadarSeries::GetCircleLabel(double, int Index)
{
    // Uses the same reversal as GetxValue, so a label stays with its point. A point without text
    // shows its index, counted from 0.
    const int j = ClockWiseLabels() ? Count() - Index - 1 : Index;
    const QString label = j >= 0 && j < Count() ? Labels().GetLabel(j) : QString();
    return label.isEmpty() ? QString::number(j) : label;
}

void TRadarSeries::AddSampleValues(int NumValues, bool)
{
    const QString* names[] = {&DuzMsg_PieSample1, &DuzMsg_PieSample2, &DuzMsg_PieSample3, &DuzMsg_PieSample4,
                              &DuzMsg_PieSample5};
    // The five names repeat, so a sixth value gets the first one again.
    for (int k = 0; k < NumValues; ++k)
        Add(RandomValue(1000), *names[k % 5]);
}

void TRadarSeries::PrepareForGallery()
{
    TCustomPolarSeries::PrepareForGallery();
    FillSampleValues(NumSampleValues());
}

// --- TPolarBarSeries -------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TPolarBarSeries, TPolarSeries)

void TPolarBarSeries::InternalDrawValue(int ValueIndex, int X, int Y)
{
    if (!IsPaintedPoint(ValueIndex))
        return;
    LinePrepareCanvas(ValueIndex);
    // Starts at the centre rather than at the previous point, so each spoke depends on its own
    // point alone.
    ParentChart()->Canvas()->LineWithZ(CircleXCenter(), CircleYCenter(), X, Y, StartZ);
}

// --- registration ----------------------------------------------------------------------

void RegisterDuzPolarUnit()
{
    RegisterDuzSeries(TPolarSeries::StaticClassInfo(), &DuzMsg_GalleryPolar, &DuzMsg_GalleryExtended, 2);
    RegisterDuzSeries(TRadarSeries::StaticClassInfo(), &DuzMsg_GalleryRadar, &DuzMsg_GalleryExtended, 2);
    RegisterDuzSeries(TPolarBarSeries::StaticClassInfo(), &DuzMsg_GalleryPolarBar, &DuzMsg_GalleryExtended, 2);
}

void UnRegisterDuzPolarUnit()
{
    // Has to name the same classes as the registration above.
    UnRegisterDuzSeries({&TPolarSeries::StaticClassInfo(), &TRadarSeries::StaticClassInfo(),
                         &TPolarBarSeries::StaticClassInfo()});
}

}  // namespace duz
