/*
 * Draws each point as a 3D segment with optional arrow heads. The start point lives in the
 * inherited X, Y and Z lists and the end point in three lists of this class at the same index.
 * AddVector parks the end values in those lists before the base adds the point. DrawAllValues sets
 * up blending around the pass, DrawValue converts both ends to axis positions and draws the line,
 * and DrawArrow adds the heads with their own pens.
 */
#include "chart/series/Vector3D.h"
#include "chart/series/SeriesPublish.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartValueList.h"

#include <algorithm>
#include <cmath>

namespace duz {

void TVector3DSeries::Publish(TPublisher& p)
{
    using S = TVector3DSeries;
    auto b = p.For<S>();
    // The default of 4 for both arrow sizes equals the initial value of FArrowHeight and
    // FArrowWidth; change them together.
    b.Integer("ArrowHeight", &S::ArrowHeight, &S::SetArrowHeight).Default(4);
    b.Integer("ArrowWidth", &S::ArrowWidth, &S::SetArrowWidth).Default(4);
    b.Object<TDuzPen>("EndArrow", [](S& s) { return s.EndArrow(); }, &S::SetEndArrow);
    b.Object<TChartValueList>("EndXValues", &S::EndXValues, &S::SetEndXValues);
    b.Object<TChartValueList>("EndYValues", &S::EndYValues, &S::SetEndYValues);
    b.Object<TChartValueList>("EndZValues", &S::EndZValues, &S::SetEndZValues);
    b.Object<TDuzPen>("StartArrow", [](S& s) { return s.StartArrow(); }, &S::SetStartArrow);
    PublishPaletteProperties(b);
    b.Integer("TimesZOrder", &TCustom3DSeries::TimesZOrder, &TCustom3DSeries::SetTimesZOrder).Default(3);
    b.Object<TChartValueList>("ZValues", &TCustom3DSeries::ZValues, &TCustom3DSeries::SetZValues);
    PublishParentChart(b);
    p.Arrange({"ArrowHeight", "ArrowWidth", "EndArrow", "EndXValues", "EndYValues", "EndZValues", "StartArrow",
               "Active", "ColorSource", "Cursor", "HorizAxis", "Marks", "ParentChart", "DataSource",
               "PercentFormat", "SeriesColor", "ShowInLegend", "Title", "Transparency", "ValueFormat", "VertAxis",
               "XLabelsSource", "Brush", "EndColor", "MidColor", "LegendEvery", "Pen", "PaletteMin", "PaletteStep",
               "PaletteSteps", "PaletteStyle", "StartColor", "UseColorRange", "UsePalette", "UsePaletteMin",
               "TimesZOrder", "XValues", "YValues", "ZValues"});
}
DUZ_IMPLEMENT_CLASS(TVector3DSeries, TCustom3DPaletteSeries)

TVector3DSeries::TVector3DSeries(TComponent* AOwner)
    : TCustom3DPaletteSeries(AOwner),
      FStartArrow(std::make_unique<TDuzHiddenPen>(ChangeHandler())),
      FEndArrow(CreateChartPen()),
      FEndXValues(new TChartValueList(this, DuzMsg_ValuesArrowEndX)),
      FEndYValues(new TChartValueList(this, DuzMsg_ValuesArrowEndY)),
      FEndZValues(new TChartValueList(this, DuzMsg_ValuesVectorEndZ))
{
    CalcVisiblePoints = false;
    XValues()->SetDateTime(false);
    // On the arrow pens clDuzColor is a marker, not a colour to paint with: DrawArrow replaces it
    // with the colour of the point. Giving a pen any other colour fixes the head to that colour.
    FStartArrow->SetColor(clDuzColor);
    FEndArrow->SetColor(clDuzColor);
}

void TVector3DSeries::SetEndXValues(const TChartValueList* Value)
{
    // A null list and the series' own list are both ignored, so assigning the property to itself
    // neither copies nor repaints. The values are copied into the existing list, which keeps
    // pointers handed out by EndXValues valid.
    if (Value && Value != FEndXValues) {
        FEndXValues->Assign(Value);
        Repaint();
    }
}

void TVector3DSeries::SetEndYValues(const TChartValueList* Value)
{
    if (Value && Value != FEndYValues) {
        FEndYValues->Assign(Value);
        Repaint();
    }
}

void TVector3DSeries::SetEndZValues(const TChartValueList* Value)
{
    if (Value && Value != FEndZValues) {
        FEndZValues->Assign(Value);
        Repaint();
    }
}

TVector3DSeries::~TVector3DSeries()
{
    // The pens can only be destroyed where TDuzPen is a complete type, which is why the destructor
    // is defined here and not in the header, where the class is just forward declared.
    FStartArrow.reset();
    FEndArrow.reset();
}

void TVector3DSeries::AssignFormatting(const TChartSeries* Source)
{
    // The arrow settings are copied only from another vector series; the base call below runs for
    // every source, so other series types still pass on the formatting they share. The end point
    // lists are data and are not copied here.
    if (auto* s = dynamic_cast<const TVector3DSeries*>(Source)) {
        FArrowHeight = s->FArrowHeight;
        FArrowWidth = s->FArrowWidth;
        FStartArrow->Assign(s->FStartArrow.get());
        FEndArrow->Assign(s->FEndArrow.get());
    }
    TCustom3DPaletteSeries::AssignFormatting(Source);
}

void TVector3DSeries::SetStartArrow(const TDuzPen* Value)
{
    // Null leaves the pen as it is. The settings are copied, so the caller keeps its own pen.
    if (Value)
        FStartArrow->Assign(Value);
}

void TVector3DSeries::SetEndArrow(const TDuzPen* Value)
{
    if (Value)
        FEndArrow->Assign(Value);
}

int TVector3DSeries::AddVector(double X0, double Y0, double Z0, double X1, double Y1, double Z1, const QString& ALabel,
                               TColor AColor)
{
    // The end values must be in TempValue before AddXYZ runs, because its arguments carry only the
    // start point. Setting them afterwards would leave the new point with the end values of an
    // earlier call.
    FEndXValues->TempValue = X1;
    FEndYValues->TempValue = Y1;
    FEndZValues->TempValue = Z1;
    return AddXYZ(X0, Y0, Z0, ALabel, AColor);
}

// The extents take in the end points, so vectors pointing out of the start points' range
// still fit the axes.
double TVector3DSeries::MinXValue() { return std::min(TCustom3DPaletteSeries::MinXValue(), FEndXValues->MinValue()); }

double TVector3DSeries::MaxXValue() { return std::max(TCustom3DPaletteSeries::MaxXValue(), FEndXValues->MaxValue()); }

double TVector3DSeries::MinYValue() { return std::min(TCustom3DPaletteSeries::MinYValue(), FEndYValues->MinValue()); }

double TVector3DSeries::MaxYValue() { return std::max(TCustom3DPaletteSeries::MaxYValue(), FEndYValues->MaxValue()); }

double TVector3DSeries::MinZValue() { return std::min(TCustom3DPaletteSeries::MinZValue(), FEndZValues->MinValue()); }

double TVector3DSeries::MaxZValue() { return std::max(TCustom3DPaletteSeries::MaxZValue(), FEndZValues->MaxValue()); }

bool TVector3DSeries::IsValidSourceOf(const TChartSeries* Value) const
{
    // A null Value also gives false, since dynamic_cast of a null pointer yields null.
    return dynamic_cast<const TVector3DSeries*>(Value) != nullptr;
}

void TVector3DSeries::AddSampleValues(int NumValues, bool)
{
    const int n = NumValues;
    const double r = 0.6 * n;
    // The constant is 8 pi, so the samples make four full turns whatever their number: with n =
    // 250 the step is about 0.1005 radians. With n = 0 the step is infinite but unused, as the
    // loop does not run.
    const double step = 25.132741228718345 / n;
    for (int k = 0; k < n; ++k) {
        const double t = k * step;
        const double s = std::sin(t), c = std::cos(t);
        // At k = 0 the sine is 0 and the cosine 1, so start and end are both (0, 0, 1) and the
        // first vector has no length. Later ones grow, as the end's Y offset is scaled by r and
        // its Z by k + 1.
        AddVector(k + s, k, c, k + 2 * s, k + r * s * c, c * (k + 1));
    }
}

void TVector3DSeries::DrawAllValues()
{
    TCustomAxisPanel* chart = ParentChart();
    TDuzBlend* blend = nullptr;
    // blend stays null without a chart, a canvas or any transparency. The test on it after the
    // pass therefore also guards the canvas, and each BeginBlending is matched by one EndBlending.
    if (chart && chart->Canvas() && Transparency() != 0)
        blend = chart->Canvas()->BeginBlending(DuzZeroRect, Transparency());
    TChartSeries::DrawAllValues();
    if (blend)
        chart->Canvas()->EndBlending(blend);
    SaveChartRect();
}

void TVector3DSeries::DrawValue(int ValueIndex)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    TCanvas3D* canvas = chart->Canvas();
    canvas->SetBackMode(cbmTransparent);
    const TColor c = GetValueColor(ValueIndex);
    // The pen is set again for every point, because the arrow heads of the previous point may have
    // left their own pen on the canvas.
    canvas->AssignVisiblePenColor(Pen(), c);
    const int x0 = CalcXPos(ValueIndex), y0 = CalcYPos(ValueIndex), z0 = CalcZPos(ValueIndex);
    const std::size_t i = std::size_t(ValueIndex);
    // The end point is converted by the same axes as the start, but from its raw values, since the
    // CalcXPos family takes a point index and reads the start lists.
    const int x1 = GetHorizAxis()->CalcXPosValue(FEndXValues->Value[i]);
    const int y1 = GetVertAxis()->CalcYPosValue(FEndYValues->Value[i]);
    const int z1 = chart->DepthAxis()->CalcPosValue(FEndZValues->Value[i]);
    canvas->MoveTo3D(x0, y0, z0);
    canvas->LineTo3D(x1, y1, z1);
    // Without a visible head the projection and the trigonometry below are not needed.
    if (!FStartArrow->Visible() && !FEndArrow->Visible())
        return;
    // The angle is taken from the projected points, so it follows the line as seen on the canvas
    // after rotation. The Y difference is reversed because canvas Y grows downwards: from (10, 50)
    // to (40, 20) both differences are 30 and the angle is 45 degrees. Two ends at the same spot
    // give atan2(0, 0), which is 0, so the head points right.
    const TPoint p0 = canvas->Calculate3DPosition(x0, y0, z0);
    const TPoint p1 = canvas->Calculate3DPosition(x1, y1, z1);
    const double a = std::atan2(double(p0.Y - p1.Y), double(p1.X - p0.X));
    const double s = std::sin(a), co = std::cos(a);
    // Both heads get the same sine and cosine, so the start head also points along the vector and
    // its strokes lie behind the start point, outside the segment.
    if (FStartArrow->Visible())
        DrawArrow(FStartArrow.get(), x0, y0, z0, s, co, c);
    if (FEndArrow->Visible())
        DrawArrow(FEndArrow.get(), x1, y1, z1, s, co, c);
}

// Draws an open head as two strokes meeting at the tip (X, Y). Each outer end lies FArrowWidth
// back along the vector and FArrowHeight to one side. For a vector pointing right (S = 0, C = 1),
// a tip at (100, 50) and both sizes 4, the strokes run from (96, 46) to the tip and on to (96,
// 54). The caller must have checked the chart and canvas.
void TVector3DSeries::DrawArrow(TDuzPen* APen, double X, double Y, int Z, double S, double C, TColor PointColor)
{
    TCanvas3D* canvas = ParentChart()->Canvas();
    canvas->AssignVisiblePenColor(APen, APen->Color() == clDuzColor ? PointColor : APen->Color());
    const double w = FArrowWidth, h = FArrowHeight;
    canvas->MoveTo3D(float(X - w * C - h * S), float(Y + w * S - h * C), float(Z));
    canvas->LineTo3D(float(X), float(Y), float(Z));
    canvas->LineTo3D(float(X + std::nearbyint(h * S - w * C)), float(Y + std::nearbyint(w * S + h * C)), float(Z));
}

}  // namespace duz
