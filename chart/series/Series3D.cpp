/*
 * Adds a depth value to the points of a chart series and ties it to the chart's depth axis. Points
 * enter singly, from nested vectors or from the pixels of a picture, and all of these routes end
 * in the virtual AddXYZ. For drawing, DoBeforeParallel arms a flag, the first DrawValue then
 * paints the whole series through DrawAllValues, and a counter swallows the remaining visits of
 * that pass. The chart rectangle and depth range saved while drawing let AxisRectChanged tell
 * whether the geometry has moved since.
 */
#include "chart/series/Series3D.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/Chart.h"
#include "chart/engine/SeriesMarks.h"

#include <QImage>

namespace duz {

DUZ_IMPLEMENT_CLASS(TCustom3DSeries, TChartSeries)

TCustom3DSeries::TCustom3DSeries(TComponent* AOwner) : TChartSeries(AOwner)
{
    HasZValues = true;
    CalcVisiblePoints = false;
    FZValues = new TChartValueList(this, QStringLiteral("Z"));
    // Points keep the order in which they are added; AddArray and Load repeat the same X for a
    // whole run of Z values.
    XValues()->SetOrder(loNone);
}

TCustom3DSeries::~TCustom3DSeries() = default;

// Depths and FTimesZOrder are copied only from another 3D series; for other sources just the base
// assignment runs.
void TCustom3DSeries::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TCustom3DSeries*>(Source)) {
        SetZValues(s->FZValues);
        FTimesZOrder = s->FTimesZOrder;
    }
    TChartSeries::Assign(Source);
}

void TCustom3DSeries::SetZValues(const TChartValueList* Value)
{
    if (Value && Value != FZValues)
        FZValues->Assign(Value);
}

int TCustom3DSeries::AddXYZ(double AX, double AY, double AZ)
{
    // Goes through the virtual overload, so a derived class that overrides it sees these points as
    // well.
    return AddXYZ(AX, AY, AZ, QString(), clDuzColor);
}

int TCustom3DSeries::AddXYZ(double AX, double AY, double AZ, const QString& ALabel, TColor AColor)
{
    // AddXY has no parameter for the depth, so it is left in TempValue for the point about to be
    // added. It must be set before the call.
    FZValues->TempValue = AZ;
    return AddXY(AX, AY, ALabel, AColor);
}

void TCustom3DSeries::AddArray(const std::vector<std::vector<double>>& Values)
{
    BeginUpdate();
    // The destructor ends the update on every way out, including an exception thrown while adding,
    // so the BeginUpdate above stays balanced.
    struct Closer {
        TCustom3DSeries* s;
        ~Closer() { s->EndUpdate(); }
    } closer{this};
    // The indices become the coordinates: entry 5 of row 2 is added at X = 2, Z = 5. Existing
    // points are kept, unlike when loading a picture.
    for (std::size_t x = 0; x < Values.size(); ++x)
        for (std::size_t z = 0; z < Values[x].size(); ++z)
            AddXYZ(double(x), Values[x][z], double(z));
}

void TCustom3DSeries::Load(const QImage& Image, bool Inverted)
{
    // Fixes the layout at three bytes per pixel in the order red, green, blue, which the pointer
    // arithmetic below relies on.
    const QImage rgb = Image.convertToFormat(QImage::Format_RGB888);
    BeginUpdate();
    struct Closer {
        TCustom3DSeries* s;
        ~Closer() { s->EndUpdate(); }
    } closer{this};
    Clear();
    // The callback holds rgb by reference, so an override of this overload must not keep it beyond
    // the call.
    Load(rgb.width(), rgb.height(),
         [&rgb](int X, int Z) {
             // Each row is fetched by its own scanline because QImage pads rows, so they need not
             // be width * 3 bytes apart. Red goes in the lowest byte: a pixel of 1, 2, 3 becomes 1
             // + 512 + 196608 = 197121.
             const uchar* p = rgb.constScanLine(Z) + 3 * X;
             return TColor(p[0] | (p[1] << 8) | (p[2] << 16));
         },
         Inverted);
}

void TCustom3DSeries::Load(int Width, int Height, const TPixelAt& Pixel, bool Inverted)
{
    for (int x = 0; x < Width; ++x)
        for (int z = 0; z < Height; ++z) {
            const double y = double(Pixel(x, z));
            AddXYZ(x, Inverted ? -y : y, z);
        }
}

double TCustom3DSeries::MinZValue() { return FZValues->MinValue(); }

double TCustom3DSeries::MaxZValue() { return FZValues->MaxValue(); }

int TCustom3DSeries::CalcZPos(int ValueIndex) const
{
    const TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return 0;
    return chart->DepthAxis()->CalcYPosValue(FZValues->GetValue(ValueIndex));
}

bool TCustom3DSeries::BackFaced() const
{
    const TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return false;
    const int rotation = chart->View3DOptions()->Rotation();
    const bool behind = rotation > 90 && rotation < 270;
    // Two reversals cancel out. At rotation 180 a normal depth axis gives true and an inverted one
    // false; exactly 90 or 270 does not count as behind.
    return chart->DepthAxis()->Inverted() != behind;
}

bool TCustom3DSeries::AxisRectChanged() const
{
    const TCustomAxisPanel* chart = ParentChart();
    const TRect r = chart ? chart->ChartRect : TRect{0, 0, 0, 0};
    return StartZ != IOldStartZ || EndZ != IOldEndZ || r.Left != IOldChartRect.Left ||
           r.Top != IOldChartRect.Top || r.Right != IOldChartRect.Right || r.Bottom != IOldChartRect.Bottom;
}

void TCustom3DSeries::SaveChartRect()
{
    // Without a chart the old rectangle is kept, while the depth range is still recorded.
    if (const TCustomAxisPanel* chart = ParentChart())
        IOldChartRect = chart->ChartRect;
    IOldStartZ = StartZ;
    IOldEndZ = EndZ;
}

void TCustom3DSeries::CalcZOrder()
{
    TChartSeries::CalcZOrder();
    // Overwrites MaxZOrder rather than adding to it, so it has to follow the base call.
    if (TCustomAxisPanel* chart = ParentChart())
        chart->MaxZOrder = FTimesZOrder;
}

void TCustom3DSeries::DoBeforeParallel()
{
    IPassPending = true;
    IPassVisitsLeft = 0;
}

void TCustom3DSeries::DrawValue(int ValueIndex)
{
    if (IPassPending) {
        IPassPending = false;
        // The current visit is already used up, so one less than the number of visible points
        // remains. For indices 0 to 9 the first visit draws everything and nine more are skipped;
        // a later call outside the pass reaches DrawSingleValue.
        IPassVisitsLeft = LastVisibleIndex - FirstVisibleIndex;
        DrawAllValues();
        return;
    }
    if (IPassVisitsLeft > 0) {
        --IPassVisitsLeft;
        return;
    }
    DrawSingleValue(ValueIndex);
}

// An override that does not call this leaves AxisRectChanged comparing against an older drawing,
// unless it calls SaveChartRect itself.
void TCustom3DSeries::DrawAllValues() { SaveChartRect(); }

void TCustom3DSeries::PrepareLegendCanvas(int ValueIndex, TColor& BackColor, int& BrushStyle)
{
    TChartSeries::PrepareLegendCanvas(ValueIndex, BackColor, BrushStyle);
    auto* chart = dynamic_cast<TCustomChart*>(ParentChart());
    // Drops the outline, after the base has set up the canvas, so that adjoining symbols of a
    // continuous legend are not separated by lines.
    if (chart && chart->Legend()->Symbol()->Continuous() && chart->Canvas())
        chart->Canvas()->Pen()->SetStyle(psClear);
}

void TCustom3DSeries::DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition)
{
    // Has to be set before the base draws the mark. An index of -1 names no point, so the position
    // is then left as it was.
    if (ValueIndex != -1 && ParentChart())
        Marks()->ZPosition = CalcZPos(ValueIndex);
    TChartSeries::DrawMark(ValueIndex, St, APosition);
}

TChartValueList* TCustom3DSeries::ValueListOfAxis(const TChartAxis* Axis) const
{
    if (Axis && Axis->IDepthAxis)
        return FZValues;
    return TChartSeries::ValueListOfAxis(Axis);
}

// Must agree with ValueListOfAxis, which supplies the depths for the same axes.
bool TCustom3DSeries::AssociatedToAxis(const TChartAxis* Axis) const
{
    return (Axis && Axis->IDepthAxis) || TChartSeries::AssociatedToAxis(Axis);
}

bool TCustom3DSeries::IsValidSourceOf(const TChartSeries* Value) const
{
    return dynamic_cast<const TCustom3DSeries*>(Value) != nullptr;
}

}  // namespace duz
