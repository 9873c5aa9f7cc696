/*
 * Draws a disc of coloured cells in which a point's index alone decides its place: index = track +
 * sector * number of tracks. Cells must therefore be added sector by sector, with the tracks of a
 * sector in rising order. Before drawing, the palette is spanned over the values and the axis
 * steps are set to one sector and one track. Each cell then finds its colour and shape from its
 * index, and afterwards the hovered cell and the outline are drawn on top. Mouse hits are tested
 * against polygons worked out from the same index.
 */
#include "chart/polar/DuzPolarGrid.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/series/Palette3D.h"
#include "chart/series/SeriesColorPalette.h"
#include "chart/series/SeriesHover.h"
#include "chart/tools/LegendPaletteTool.h"

#include <algorithm>
#include <cmath>

namespace duz {

// The names follow the order of the enum, because Publish converts between number and style by a
// plain cast.
const TEnumType TPolarGridStyleType{"TPolarGridStyle", {"gsSquared", "gsCircled"}};

void TPolarGridSeries::Publish(TPublisher& p)
{
    using S = TPolarGridSeries;
    p.Remove(QStringLiteral("DrawStyle"));
    p.Remove(QStringLiteral("Pointer"));
    p.Remove(QStringLiteral("PointerBehind"));
    p.Remove(QStringLiteral("CloseCircle"));
    p.Remove(QStringLiteral("CircleBrush"));
    auto b = p.For<S>();
    b.Object<TChartValueList>("CellValues", &S::CellValues, &S::SetCellValues);
    // The defaults repeat the starting values of the fields and, for RotationAngle, the one set in
    // the constructor; change both together.
    b.Boolean("Centered", &S::Centered, &S::SetCentered).Default(1);
    b.Integer("NumSectors", &S::NumSectors, &S::SetNumSectors).Default(10);
    b.Integer("NumTracks", &S::NumTracks, &S::SetNumTracks).Default(10);
    b.Enum("GridStyle", TPolarGridStyleType, [](const S& s) { return int(s.GridStyle()); },
           [](S& s, int v) { s.SetGridStyle(TPolarGridStyle(v)); })
        .Default(int(gsSquared));
    b.Object<TSeriesColorPalette>("Palette", &S::Palette, &S::SetPalette);
    b.Integer("RotationAngle", &S::RotationAngle, &S::SetRotationAngle).Default(90);
}
DUZ_IMPLEMENT_CLASS(TPolarGridSeries, TCustomPolarSeries)

TPolarGridSeries::TPolarGridSeries(TComponent* AOwner)
    : TCustomPolarSeries(AOwner),
      FPalette(std::make_unique<TSeriesColorPalette>(this)),
      FValues(new TChartValueList(this, QStringLiteral("Values")))
{
    SetRotationAngle(90);
    CalcVisiblePoints = false;
    XValues()->SetName(QStringLiteral("Sectors"));
    // Sorting the points would move them to other indexes and so to other cells.
    XValues()->SetOrder(loNone);
    YValues()->SetName(QStringLiteral("Tracks"));
    Pen()->SetColor(clBlack);
    Brush()->SetStyle(bsSolid);
    Pointer()->SetVisible(false);
}

TPolarGridSeries::~TPolarGridSeries() = default;

void TPolarGridSeries::Assign(const TPersistent* Source)
{
    // The grid's own values and sizes come only from another grid; any other source is left to the
    // base. The palette is not copied here but in AssignFormatting.
    if (auto* s = dynamic_cast<const TPolarGridSeries*>(Source)) {
        FValues->Assign(s->FValues);
        FCentered = s->FCentered;
        FGridStyle = s->FGridStyle;
        FNumSectors = s->FNumSectors;
        FNumTracks = s->FNumTracks;
    }
    TCustomPolarSeries::Assign(Source);
}

void TPolarGridSeries::AssignFormatting(const TChartSeries* Source)
{
    if (auto* s = dynamic_cast<const TPolarGridSeries*>(Source))
        FPalette->Assign(s->FPalette.get());
    TCustomPolarSeries::AssignFormatting(Source);
}

bool TPolarGridSeries::IsValidSourceOf(const TChartSeries* Value) const
{
    return Value != this && dynamic_cast<const TPolarGridSeries*>(Value) != nullptr;
}

void TPolarGridSeries::SetCellValues(const TChartValueList* Value)
{
    // The contents are assigned and the list passed in is not adopted. CellValues hands out
    // FValues itself, so setting it back changes nothing.
    if (Value && Value != FValues)
        FValues->Assign(Value);
}

void TPolarGridSeries::SetGridStyle(TPolarGridStyle Value)
{
    if (FGridStyle != Value) {
        FGridStyle = Value;
        Repaint();
    }
}

void TPolarGridSeries::SetPalette(const TSeriesColorPalette* Value)
{
    if (Value)
        FPalette->Assign(Value);
}

// --- cells -----------------------------------------------------------------------------

int TPolarGridSeries::AddCell(int Sector, int Track, double Value)
{
    // AddXY takes only sector and track, so the cell value has to wait in TempValue before the
    // call. With 8 tracks, the cell at sector 2, track 3 must be added as index 19, or GetCell and
    // PositionOf will not agree with it.
    FValues->TempValue = Value;
    return AddXY(Sector, Track);
}

double TPolarGridSeries::GetCell(int Sector, int Track) const
{
    return FValues->GetValue(Track + Sector * FNumTracks);
}

void TPolarGridSeries::SetCell(int Sector, int Track, double Value)
{
    // An index outside the list is ignored. Keep Track below NumTracks: with 10 tracks, sector 0
    // and track 12 give index 12, which is the cell at sector 1, track 2.
    const int i = Track + Sector * FNumTracks;
    if (i >= 0 && i < FValues->Count())
        FValues->Value[std::size_t(i)] = Value;
}

void TPolarGridSeries::PositionOf(int ValueIndex, int& Sector, int& Track) const
{
    // Reverses the index formula: with 10 tracks, index 37 is sector 3, track 7. Tracks() is at
    // least 1, so an unset count cannot divide by zero.
    Sector = ValueIndex / Tracks();
    Track = ValueIndex % Tracks();
}

TColor TPolarGridSeries::GetCellColor(double Value) const { return FPalette->GetValueColorValue(Value); }

double TPolarGridSeries::InternalX(double Sector) const
{
    // With 10 centred sectors, sector 0 runs from -18 to 18 degrees, which puts its middle at 0;
    // not centred, it runs from 0 to 36. Passing Sector + 1 gives the far edge. Clockwise labels
    // mirror the angle.
    const double a = (FCentered ? Sector - 0.5 : Sector) * 360 / Sectors();
    return ClockWiseLabels() ? 360 - a : a;
}

QString TPolarGridSeries::GetCircleLabel(double, int Index)
{
    // Clockwise labels count down from the number of sectors, but the first stays 0: with 10
    // sectors, index 3 is labelled 7.
    return QString::number(ClockWiseLabels() && Index > 0 ? FNumSectors - Index : Index);
}

int TPolarGridSeries::CalcXPos(int ValueIndex)
{
    int sector, track, x, y;
    PositionOf(ValueIndex, sector, track);
    // The horizontal and vertical radius can differ, so CalcXPos and CalcYPos each use their own
    // and keep only the matching coordinate.
    CalcXYPosition(XRadius(), GetVertAxis(), track, InternalX(sector), x, y);
    return x;
}

int TPolarGridSeries::CalcYPos(int ValueIndex)
{
    int sector, track, x, y;
    PositionOf(ValueIndex, sector, track);
    CalcXYPosition(YRadius(), GetVertAxis(), track, InternalX(sector), x, y);
    return y;
}

std::vector<TPoint> TPolarGridSeries::CellPolygon(int ValueIndex)
{
    int sector, track;
    PositionOf(ValueIndex, sector, track);
    const double a0 = InternalX(sector), a1 = InternalX(sector + 1);
    // A track reaches half a step to either side of its number, so track 3 spans 2.5 to 3.5 on the
    // axis and neighbouring cells share an edge.
    const double ri = track - 0.5, ro = track + 0.5;
    const TChartAxis* v = GetVertAxis();
    auto at = [&](double Radius, double Angle) {
        int x, y, unused;
        CalcXYPosition(XRadius(), v, Radius, Angle, x, unused);
        CalcXYPosition(YRadius(), v, Radius, Angle, unused, y);
        return TPoint{x, y};
    };
    std::vector<TPoint> p{at(ri, a0), at(ri, a1), at(ro, a1), at(ro, a0)};
    if (ri < -0.5)
        p[2] = p[3] = {CircleXCenter(), CircleYCenter()};
    return p;
}

// --- drawing ---------------------------------------------------------------------------

void TPolarGridSeries::PreparePalette()
{
    FPalette->InitColors(SeriesColor(), FValues->MaxValue(), FValues->MinValue());
}

void TPolarGridSeries::DoBeforeDrawChart()
{
    PreparePalette();
    // One angle step per sector, such as 36 degrees for 10 sectors; a count of 0 or less gives one
    // full turn. This and the axis settings below are made before the base prepares itself.
    const double inc = FNumSectors <= 0 ? 360 : 360.0 / FNumSectors;
    SetAngleIncrement(inc);
    if (TCustomAxisPanel* chart = ParentChart()) {
        if (GetVertAxis())
            GetVertAxis()->SetIncrement(1);
        // The cells fill the disc and would cover axes drawn behind them.
        chart->SetAxisBehind(false);
    }
    TCustomPolarSeries::DoBeforeDrawChart();
}

void TPolarGridSeries::DrawCell(int ValueIndex, bool WithPen)
{
    const std::vector<TColor>* colors = ColorList();
    // A colour stored for the point wins. clDuzColor means that it has none, and also stands in
    // when the list is absent or too short.
    TColor c = colors && ValueIndex < int(colors->size()) ? (*colors)[std::size_t(ValueIndex)] : clDuzColor;
    if (c == clNone && TreatNulls() != tnIgnore)
        return;
    // A null cell drawn under tnIgnore keeps its "no colour": only its outline shows.
    if (c == clDuzColor) {
        const TCustom3DPalette& custom = FPalette->Palette();
        // The palette decides only while ColorEachPoint is off and either a colour range or a
        // custom palette with entries is in use; otherwise the series' usual point colour applies.
        if (!ColorEachPoint() && (FPalette->UseColorRange() || (FPalette->UsePalette() && !custom.empty())))
            c = GetCellColor(FValues->Value[std::size_t(ValueIndex)]);
        else
            c = GetValueColor(ValueIndex);
    }
    TCanvas3D* canvas = ParentChart()->Canvas();
    const std::vector<TPoint> poly = CellPolygon(ValueIndex);
    // Without the pen this is the hovered cell again: the hover brush in the cell's colour.
    if (WithPen)
        canvas->AssignVisiblePen(Pen());
    canvas->AssignBrush(WithPen ? Brush() : Selected()->Hover()->Brush(), c, c);
    // Stays null for an opaque cell, so EndBlending runs only after a BeginBlending. Do not return
    // between the two.
    TDuzBlend* blend = nullptr;
    if (Transparency() != 0) {
        TRect r = ParentChart()->GetRectangle();
        if (!canvas->SupportsAlpha())
            r = PolygonBounds(poly);
        blend = canvas->BeginBlending(r, Transparency());
    }
    if (FGridStyle == gsCircled) {
        int sector, track;
        PositionOf(ValueIndex, sector, track);
        // The ring's outer radius is a share of the disc and the hole a percentage of that ring.
        // With 10 tracks, track 4 reaches 0.5 of the radius and its hole is 80 percent of that,
        // 0.4, which is where track 3 ends. Track 0 has no hole.
        const double f = (track + 1.0) / Tracks();
        double start = (InternalX(sector) + RotationAngle()) * DuzPiStep;
        if (FCentered)
            start += M_PI / 180 / Sectors();
        canvas->Donut(CircleXCenter(), CircleYCenter(), DuzRound(AxisXRadius * f), DuzRound(f * AxisYRadius), start,
                      start + 2 * M_PI / Sectors(), track * 100.0 / (track + 1));
    } else if (ParentChart()->View3D()) {
        canvas->PolygonWithZ(poly, MiddleZ);
    } else {
        canvas->Polygon(poly.data(), int(poly.size()));
    }
    if (blend)
        canvas->EndBlending(blend);
}

void TPolarGridSeries::DrawValue(int ValueIndex) { DrawCell(ValueIndex, true); }

void TPolarGridSeries::DrawPolarCircle(int HalfWidth, int HalfHeight, int Z)
{
    TCanvas3D* canvas = ParentChart()->Canvas();
    if (FGridStyle == gsCircled) {
        // The circle is drawn after the cells, so a filled brush would paint over them.
        canvas->Brush()->SetStyle(bsClear);
        TCustomPolarSeries::DrawPolarCircle(HalfWidth, HalfHeight, Z);
        return;
    }
    // Straight cells: the outline follows the outer edge of the last track.
    const TChartAxis* v = GetVertAxis();
    std::vector<TPoint> outline;
    outline.reserve(std::size_t(Sectors()) + 1);
    // Goes one step past the last sector to close the line: 10 centred sectors start at -18
    // degrees and end at 342, the same direction.
    for (int s = 0; s <= Sectors(); ++s) {
        int x, y, unused;
        CalcXYPosition(AxisXRadius, v, FNumTracks - 0.5, InternalX(s), x, unused);
        CalcXYPosition(AxisYRadius, v, FNumTracks - 0.5, InternalX(s), unused, y);
        outline.push_back({x, y});
    }
    canvas->Polyline(outline, Z);
}

void TPolarGridSeries::DoAfterDrawValues()
{
    TCustomAxisPanel* chart = ParentChart();
    // The hovered cell again over its neighbours, in the hover pen and brush.
    if (chart && chart->Canvas() && HoverEnabled()) {
        const int hovered = Selected()->HoverIndex();
        // The index is checked against Count before DrawCell reads the cell's value with it.
        // PrepareHoverPen has to come first as well, since DrawCell sets no pen when WithPen is
        // false.
        if (hovered >= 0 && hovered < Count() && PrepareHoverPen(this, chart->Canvas(), hovered))
            DrawCell(hovered, false);
    }
    if (chart && chart->Canvas()) {
        // Drawn after the hovered cell, so that the cell does not hide the outline.
        chart->Canvas()->AssignVisiblePen(CirclePen());
        DrawPolarCircle(CircleWidth() / 2, CircleHeight() / 2, EndZ);
    }
    TCustomPolarSeries::DoAfterDrawValues();
}

int TPolarGridSeries::Clicked(int X, int Y)
{
    if (Count() == 0)
        return -1;
    // The cell polygons are flat screen points, so the mouse position is first converted for the
    // plane at StartZ.
    if (TCustomAxisPanel* chart = ParentChart(); chart && chart->Canvas())
        chart->Canvas()->Calculate2DPosition(X, Y, StartZ);
    // Null cells cannot be hit, and the first cell that contains the point is returned.
    for (int i = 0; i < Count(); ++i)
        if (!IsNull(i) && PointInPolygon({X, Y}, CellPolygon(i)))
            return i;
    return -1;
}

// --- legend (the palette's ranges) -----------------------------------------------------

int TPolarGridSeries::CountLegendItems() const { return FPalette->Series->CountLegendItems(); }

TColor TPolarGridSeries::LegendItemColor(int LegendIndex) const
{
    // Legend indexes count the palette's ranges, not the cells, so the legend methods all pass on
    // to the palette's own series.
    return FPalette->Series->LegendItemColor(LegendIndex);
}

QString TPolarGridSeries::LegendString(int LegendIndex, TLegendTextStyle Style) const
{
    return FPalette->Series->LegendString(LegendIndex, Style);
}

// --- gallery ---------------------------------------------------------------------------

void TPolarGridSeries::AddSampleValues(int NumValues, bool)
{
    const int n = NumValues;
    // The same number serves for both directions, so 8 gives 64 cells. The sizes are set first,
    // and the loops add the cells in index order, with the track running fastest.
    FNumSectors = FNumTracks = n;
    BeginUpdate();
    for (int s = 0; s < n; ++s)
        for (int t = 0; t < n; ++t) {
            const double cs = std::cos(s / (0.2 * n)), ct = std::cos(t / (0.2 * n));
            AddCell(s, t, 0.5 * cs * cs + ct * ct - std::cos(t / (0.5 * n)));
        }
    EndUpdate();
}

void TPolarGridSeries::PrepareForGallery()
{
    TCustomPolarSeries::PrepareForGallery();
    FillSampleValues(8);
}

void RegisterDuzPolarGridUnit()
{
    RegisterDuzSeries(TPolarGridSeries::StaticClassInfo(), &DuzMsg_PolarGridSeries, &DuzMsg_Gallery3D, 1);
    // The legend palette tool shows a polar grid's palette through this routine.
    DuzExtraPaletteEntries = [](TChartSeries* Series, std::vector<TLegendPaletteEntry>& Entries) {
        auto* grid = dynamic_cast<TPolarGridSeries*>(Series);
        // Returning false tells the caller that the series is not a grid and that no entries were
        // added.
        if (!grid)
            return false;
        // Each range is listed by its upper bound, coloured through GetCellColor, the same lookup
        // the cells use.
        for (const TGridPalette& entry : grid->Palette()->Palette())
            Entries.push_back({entry.UpToValue, grid->GetCellColor(entry.UpToValue)});
        return true;
    };
}

void UnRegisterDuzPolarGridUnit()
{
    // The routine is set for the whole program, so it is taken out along with the series class it
    // serves.
    DuzExtraPaletteEntries = nullptr;
    UnRegisterDuzSeries({&TPolarGridSeries::StaticClassInfo()});
}

}  // namespace duz
