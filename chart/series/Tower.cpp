/*
 * Draws the points of a grid series as bars, covers, cones and other shapes standing in the
 * chart's 3D box, and finds the point under a mouse position. Towers of the same class in one
 * chart share a stacking mode and can be piled up as plain sums or as percentages. DrawAllValues
 * refreshes the grid index, picks the towers to draw and hands them to DrawCells, which visits the
 * cells in depth order and calls DoDrawCell. CalcCell turns a point into screen and depth bounds
 * for both drawing and clicking, and relies on IOffW and IOffD having been set first. Axis limits
 * come from the same stacking sums, through PointOrigin.
 */
#include "chart/series/Tower.h"
#include "chart/series/SeriesPublish.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPath.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesCompanions.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/series/SeriesHover.h"

#include <algorithm>
#include <cmath>

namespace duz {

const TEnumType TTowerStackedType{"TTowerStacked", {"tsNone", "tsStacked", "tsStacked100"}};
const TEnumType TTowerStyleType{"TTowerStyle", {"tsCube", "tsRectangle", "tsCover", "tsCylinder", "tsArrow",
                                                 "tsCone", "tsPyramid", "tsSlantCube", "tsVisual"}};

// The tower's own properties are registered first, then the helpers add the palette, grid and
// parent chart ones to the same builder, and only then does Arrange name the order of the whole
// list.
void TTowerSeries::Publish(TPublisher& p)
{
    using S = TTowerSeries;
    auto b = p.For<S>();
    b.Boolean("Dark3D", &S::Dark3D, &S::SetDark3D).Default(1);
    b.Integer("PercentDepth", &S::PercentDepth, &S::SetPercentDepth).Default(100);
    b.Float("Origin", &S::Origin, &S::SetOrigin);
    b.Enum("Stacked", TTowerStackedType, &S::Stacked, &S::SetStacked).Default(tsNone);
    b.Enum("TowerStyle", TTowerStyleType, &S::TowerStyle, &S::SetTowerStyle).Default(tsCube);
    b.Integer("Transparency", &TChartSeries::Transparency, &TChartSeries::SetTransparency).Default(0);
    b.Integer("PercentWidth", &S::PercentWidth, &S::SetPercentWidth).Default(100);
    b.Boolean("UseOrigin", &S::UseOrigin, &S::SetUseOrigin).Default(0);
    PublishPaletteProperties(b);
    PublishGridProperties(b);
    PublishParentChart(b);
    // The tower's own settings, then the series base's and the grid's, as tower files list them.
    p.Arrange({"Dark3D", "PercentDepth", "Origin", "Stacked", "TowerStyle", "Transparency", "PercentWidth",
               "UseOrigin", "Active", "ColorSource", "Cursor", "HorizAxis", "Marks", "ParentChart", "DataSource",
               "PercentFormat", "SeriesColor", "ShowInLegend", "Title", "ValueFormat", "VertAxis", "XLabelsSource",
               "Brush", "EndColor", "IrregularGrid", "MidColor", "NumXValues", "NumZValues", "LegendEvery", "Pen",
               "PaletteMin", "PaletteStep", "PaletteSteps", "PaletteStyle", "StartColor", "UseColorRange",
               "UsePalette", "UsePaletteMin", "TimesZOrder", "XValues", "YValues", "ZValues"});
}
DUZ_IMPLEMENT_CLASS(TTowerSeries, TCustom3DGridSeries)

TTowerSeries::TTowerSeries(TComponent* AOwner) : TCustom3DGridSeries(AOwner) {}

// A source of another type skips the tower fields and goes straight to the base. The fields are
// written directly, not through setters, so SetStacked does not repaint in the middle of the copy.
void TTowerSeries::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TTowerSeries*>(Source)) {
        FOrigin = s->FOrigin;
        FStacked = s->FStacked;
        FUseOrigin = s->FUseOrigin;
    }
    TCustom3DGridSeries::Assign(Source);
}

void TTowerSeries::AssignFormatting(const TChartSeries* Source)
{
    if (auto* s = dynamic_cast<const TTowerSeries*>(Source)) {
        FDark3D = s->FDark3D;
        FPercDepth = s->FPercDepth;
        FPercWidth = s->FPercWidth;
        FTowerStyle = s->FTowerStyle;
    }
    TCustom3DGridSeries::AssignFormatting(Source);
}

// The base call comes first because SetOtherTowers reads ParentChart(). A tower joining a chart
// thus imposes its own stacking mode on the towers already there; with a null chart nothing is
// passed on.
void TTowerSeries::SetParentChart(TCustomDuzPanel* Value)
{
    TCustom3DGridSeries::SetParentChart(Value);
    SetOtherTowers();
}

// Keeps the stacking mode equal across the chart's towers. The class must match exactly, so series
// of derived classes are left alone, and that match is also what makes the static_cast valid.
// FStacked is written directly so that the other towers neither pass the mode on again nor
// repaint; SetStacked repaints once for all.
void TTowerSeries::SetOtherTowers()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return;
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        TChartSeries* s = chart->Series(i);
        if (s != this && &s->ClassInfo() == &ClassInfo())
            static_cast<TTowerSeries*>(s)->FStacked = FStacked;
    }
}

void TTowerSeries::SetStacked(TTowerStacked Value)
{
    if (FStacked == Value)
        return;
    // The field must change before SetOtherTowers, which copies it to the others.
    FStacked = Value;
    SetOtherTowers();
    Repaint();
}

void TTowerSeries::SetTowerStyle(TTowerStyle Value)
{
    if (FTowerStyle != Value) {
        FTowerStyle = Value;
        Repaint();
    }
}

// --- stacking -----------------------------------------------------------------------------------

double TTowerSeries::PointOrigin(int ValueIndex, bool SumAll) const
{
    // Sums the absolute values at one index over the active towers of this class. Without SumAll
    // the sum stops before this series and gives the base of its piece; with SumAll it is the
    // total of the stack. For values 2, 3 and 5 in series order, the third tower gets 5 without
    // SumAll and 10 with it. Series that are too short or null at the index add nothing, and
    // without a chart the result is 0.
    TCustomAxisPanel* chart = ParentChart();
    double result = 0;
    if (!chart)
        return result;
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        TChartSeries* s = chart->Series(i);
        if (!SumAll && s == this)
            break;
        if (s->Active() && &s->ClassInfo() == &ClassInfo() && s->Count() > ValueIndex && !s->IsNull(ValueIndex))
            result += std::abs(s->GetOriginValue(ValueIndex));
    }
    return result;
}

bool TTowerSeries::IsFirstTower() const
{
    // True when no active tower of this class precedes this one in the chart's series order.
    // Inactive towers before it do not count, and an unstacked tower or one without a chart is its
    // own first.
    if (FStacked == tsNone)
        return true;
    TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return true;
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        TChartSeries* s = chart->Series(i);
        if (s == this)
            return true;
        if (s->Active() && &s->ClassInfo() == &ClassInfo())
            return false;
    }
    return true;
}

int TTowerSeries::CalcYPos(int ValueIndex)
{
    TChartAxis* v = GetVertAxis();
    if (FStacked == tsNone)
        return TCustom3DGridSeries::CalcYPos(ValueIndex);
    // The top of this piece is everything below it plus its own size, taken as an absolute value
    // so that negative points also build upwards.
    const double a = PointOrigin(ValueIndex, false) + std::abs(GetyValue(ValueIndex));
    if (FStacked == tsStacked)
        return v->CalcYPosValue(a);
    const double t = PointOrigin(ValueIndex, true);
    // For percentages the running sum is scaled by the total: with values 2, 3 and 5 the second
    // tower ends at (2 + 3) * 100 / 10 = 50. A total of zero would divide by zero, so the point
    // then goes to the axis end, as GetOriginPos also does, which leaves a flat piece.
    return t == 0 ? v->IEndPos : v->CalcYPosValue(a * 100 / t);
}

// The screen position of the base, the counterpart of CalcYPos, and the two must scale alike for
// the pieces to meet. With values 2, 3 and 5 in percent mode the second tower starts at 2 * 100 /
// 10 = 20, just where the first one ends.
int TTowerSeries::GetOriginPos(int ValueIndex)
{
    TChartAxis* v = GetVertAxis();
    if (FStacked == tsStacked100) {
        const double t = PointOrigin(ValueIndex, true);
        return t == 0 ? v->IEndPos : v->CalcYPosValue(PointOrigin(ValueIndex, false) * 100 / t);
    }
    if (FStacked == tsStacked && !IsFirstTower())
        return v->CalcYPosValue(PointOrigin(ValueIndex, false));
    // Reached by unstacked towers and by the first tower of a plain stack, the two cases with
    // nothing beneath them.
    return FUseOrigin ? v->CalcYPosValue(FOrigin) : v->IEndPos;
}

double TTowerSeries::MinXValue()
{
    // Half a cell of room on both sides, because a tower of 100 percent width reaches 0.5 from its
    // centre: columns 1 to 5 need the range 0.5 to 5.5. The depth limits do the same for rows.
    return XValues()->MinValue() - 0.5;
}

double TTowerSeries::MaxXValue()
{
    return XValues()->MaxValue() + 0.5;
}

double TTowerSeries::MinZValue()
{
    return ZValues()->MinValue() - 0.5;
}

double TTowerSeries::MaxZValue()
{
    return ZValues()->MaxValue() + 0.5;
}

double TTowerSeries::MaxYValue()
{
    double v = TCustom3DGridSeries::MaxYValue();
    if (FStacked == tsStacked100) {
        v = 100;
    } else if (FStacked == tsStacked) {
        // Each tower reports the highest end of its own pieces, the sum below plus its value,
        // starting from the base's maximum. PointOrigin walks the chart's series for each point,
        // so the cost grows with points times series.
        for (int i = 0; i < Count(); ++i)
            v = std::max(v, PointOrigin(i, false) + GetyValue(i));
    }
    // A used origin widens the range when it lies outside, so that the bases drawn from it stay
    // within the limits.
    return FUseOrigin ? std::max(v, FOrigin) : v;
}

double TTowerSeries::MinYValue()
{
    double v = TCustom3DGridSeries::MinYValue();
    if (FStacked == tsStacked100) {
        v = 0;
    } else if (FStacked == tsStacked) {
        for (int i = 0; i < Count(); ++i)
            v = std::min(v, PointOrigin(i, false) + GetyValue(i));
    }
    return FUseOrigin ? std::min(v, FOrigin) : v;
}

// --- drawing ------------------------------------------------------------------------------------

TTowerSeries::TCell TTowerSeries::CalcCell(int ValueIndex)
{
    TCell c;
    TChartAxis* h = GetHorizAxis();
    const double x = GetxValue(ValueIndex);
    // IOffW and IOffD are half the cell's width and depth in axis units and must be current here;
    // DoDrawCell and Clicked set them beforehand. The chart is used further down without a test,
    // so callers must have made sure there is one.
    c.R.Left = h->CalcXPosValue(x - IOffW);
    c.R.Right = h->CalcXPosValue(x + IOffW);
    c.Top = CalcYPos(ValueIndex);
    c.Base = GetOriginPos(ValueIndex);
    // R is put in order for shapes that take a plain rectangle, while Top and Base keep the
    // direction. A value below its origin may give Top 180 and Base 150; R then runs from 150 to
    // 180, and Top and Base still tell that the tower points down.
    c.R.Top = std::min(c.Top, c.Base);
    c.R.Bottom = std::max(c.Top, c.Base);
    TChartAxis* depth = ParentChart()->DepthAxis();
    const double z = GetZValue(ValueIndex);
    c.Z0 = depth->CalcPosValue(z - IOffD);
    c.Z1 = depth->CalcPosValue(z + IOffD);
    return c;
}

void TTowerSeries::DrawAllValues()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas() || Count() == 0) {
        SaveChartRect();
        return;
    }
    // The index maps columns and rows to points and must be rebuilt before GridIndex is read; the
    // other towers of a stack get the same treatment below.
    if (IDirtyGrid)
        FillGridIndex();
    TCanvas3D* canvas = chart->Canvas();
    // Stacked towers share cells, so their pieces have to be painted in one mixed order, cell by
    // cell. On a canvas with full rotation each tower draws its own cells instead.
    const bool together = FStacked != tsNone && !canvas->SupportsFullRotation();
    // A later tower of the stack leaves the drawing to the first one, or its cells would be
    // painted twice.
    if (together && !IsFirstTower()) {
        SaveChartRect();
        return;
    }
    std::vector<TTowerSeries*> towers;
    if (together) {
        for (int i = 0; i < chart->SeriesCount(); ++i) {
            auto* s = dynamic_cast<TTowerSeries*>(chart->Series(i));
            if (s && &s->ClassInfo() == &ClassInfo() && s->Active() && s->Count() > 0) {
                if (s->GridDirty())
                    s->FillGridIndex();
                towers.push_back(s);
            }
        }
    } else {
        towers.push_back(this);
    }
    // A tower drawn alone with a clear brush keeps the brush assigned below for all its cells and
    // so stays hollow. Towers drawn together must change it at each cell, since the previous cell
    // may belong to another series.
    for (TTowerSeries* t : towers)
        t->IChangeBrush = together || t->Brush()->Style() != bsClear;
    canvas->AssignVisiblePen(Pen());
    canvas->AssignBrush(Brush(), SeriesColor(), Brush()->BackColor());
    DrawCells(towers);
    SaveChartRect();
}

void TTowerSeries::DrawCells(const std::vector<TTowerSeries*>& Towers)
{
    TCanvas3D* canvas = ParentChart()->Canvas();
    for (TTowerSeries* t : Towers) {
        // Half of the percentage as a fraction: 100 gives 0.5, a full cell, and 60 gives 0.3, so
        // that column 3 covers 2.7 to 3.3.
        t->IOffW = t->FPercWidth * 0.005;
        t->IOffD = t->FPercDepth * 0.005;
    }
    // Blending starts with an empty rectangle because DoDrawCell sets the real one for each cell.
    // The blend belongs to the drawing series and is passed to the other towers through the Drawer
    // argument.
    IBlend = Transparency() != 0 ? canvas->BeginBlending(DuzZeroRect, Transparency()) : nullptr;
    const bool back = BackFaced();
    const bool forward = DrawValuesForward();
    const int nx = NumXValues(), nz = NumZValues();
    const bool xUp = forward;
    // Later cells paint over earlier ones, so the row order follows the side the box is seen from:
    // from the last row down to 1 normally, from 1 up when back faced.
    const bool zUp = back;
    for (int zi = 1; zi <= nz; ++zi) {
        const int z = zUp ? zi : nz + 1 - zi;
        for (int xi = 1; xi <= nx; ++xi) {
            const int x = xUp ? xi : nx + 1 - xi;
            if (Towers.size() == 1) {
                Towers[0]->DoDrawCell(x, z, this);
                continue;
            }
            // Stacked towers of one cell: sorted by their tops, drawn from the last pair.
            std::vector<std::pair<int, TTowerSeries*>> sorted;
            for (TTowerSeries* t : Towers) {
                // Each tower looks the cell up in its own index, as the same cell may be a
                // different point number in each series.
                const int index = t->GridIndex().At(x, z);
                if (index >= 0)  // a series without a point here takes no part in this cell
                    sorted.emplace_back(t->CalcYPos(index), t);
            }
            // The sort works on positions, through a compare and a swap callback. Tops at 120, 200
            // and 160 become 120, 160 and 200 and are drawn as 200, 160, 120, so the piece with
            // the smallest screen Y is painted last, over its neighbours.
            DuzSort(
                0, int(sorted.size()) - 1,
                [&sorted](int A, int B) {
                    const int a = sorted[std::size_t(A)].first, b = sorted[std::size_t(B)].first;
                    return a < b ? -1 : (a > b ? 1 : 0);
                },
                [&sorted](int A, int B) { std::swap(sorted[std::size_t(A)], sorted[std::size_t(B)]); });
            for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
                it->second->DoDrawCell(x, z, this);
        }
    }
    if (IBlend)
        canvas->EndBlending(IBlend);
    // The pointer is valid during one drawing only; DoDrawCell reads it through Drawer, so it must
    // not outlive EndBlending.
    IBlend = nullptr;
}

void TTowerSeries::DoDrawCell(int X, int Z, TTowerSeries* Drawer)
{
    const int index = GridIndex().At(X, Z);
    // A null point stands as any other when nulls are ignored.
    if (index < 0 || (IsNull(index) && TreatNulls() != tnIgnore))
        return;
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    const TColor c = GetValueColor(index);
    if (IChangeBrush)
        canvas->AssignBrush(Brush(), c, Brush()->BackColor());
    // Towers drawn together keep the pen the drawing series set, until a hovered tower's
    // series sets its own pen again after the hover pen.
    const bool hover = PrepareHoverPen(this, canvas, index);
    IOffW = FPercWidth * 0.005;
    IOffD = FPercDepth * 0.005;
    const TCell cell = CalcCell(index);
    const TRect& R = cell.R;
    // The sum is made in 64 bits, as two large coordinates could overflow an int. Edges 100 and
    // 121 give 110, the fraction being dropped.
    const int mid = int((std::int64_t(R.Left) + R.Right) / 2);
    TDuzBlend* blend = Drawer->IBlend;
    // The blend needs the screen area the shape will cover before anything is drawn, and DoBlend
    // follows after the shape. A cover takes only the bounds of its projected lid; the other
    // styles take the union of the front and back rectangles. A tower whose own transparency is 0
    // skips both steps, even within a blended stack.
    if (blend && Transparency() != 0) {
        if (FTowerStyle == tsCover) {
            const TPoint lid[4] = {canvas->Calculate3DPosition(R.Left, cell.Top, cell.Z0),
                                   canvas->Calculate3DPosition(R.Right, cell.Top, cell.Z0),
                                   canvas->Calculate3DPosition(R.Right, cell.Top, cell.Z1),
                                   canvas->Calculate3DPosition(R.Left, cell.Top, cell.Z1)};
            blend->SetRectangle(RectFromPolygon(lid, 4));
        } else {
            const TRect front = canvas->RectFromRectZ(R, cell.Z0), back = canvas->RectFromRectZ(R, cell.Z1);
            blend->SetRectangle(TRect{std::min(front.Left, back.Left), std::min(front.Top, back.Top),
                                      std::max(front.Right, back.Right), std::max(front.Bottom, back.Bottom)});
        }
    }
    switch (FTowerStyle) {
    case tsCube: canvas->Cube(R.Left, R.Right, R.Top, R.Bottom, cell.Z0, cell.Z1, FDark3D); break;
    case tsRectangle: canvas->RectangleWithZ(R, (cell.Z0 + cell.Z1) / 2); break;
    case tsCover: canvas->RectangleY(R.Left, cell.Top, R.Right, cell.Z0, cell.Z1); break;
    case tsCylinder: canvas->Cylinder(true, R.Left, R.Top, R.Right, R.Bottom, cell.Z0, cell.Z1, FDark3D); break;
    // Arrow, cone and pyramid get Base and Top rather than the ordered R, so they turn over when
    // the value lies below its base. The arrow is centred on the cell and as wide as R.
    case tsArrow:
        canvas->Arrow(true, TPoint{mid, cell.Base}, TPoint{mid, cell.Top}, R.Right - R.Left, (R.Right - R.Left) / 2,
                      cell.Z0, cell.Z1, 50);
        break;
    case tsCone: canvas->Cone(true, R.Left, cell.Top, R.Right, cell.Base, cell.Z0, cell.Z1, FDark3D, 0); break;
    case tsPyramid: canvas->Pyramid(true, R.Left, cell.Top, R.Right, cell.Base, cell.Z0, cell.Z1, FDark3D); break;
    // A slanted cube is a cylinder with four sides. The side count is a global shared with other
    // cylinders, so it is put back at once.
    case tsSlantCube: {
        const int sides = DuzNumCylinderSides;
        DuzNumCylinderSides = 4;
        canvas->Cylinder(true, R.Left, R.Top, R.Right, R.Bottom, cell.Z0, cell.Z1, FDark3D);
        DuzNumCylinderSides = sides;
        break;
    }
    case tsVisual: {
        // A point without a visual of its own draws nothing in this style.
        TVisualBlock* visual = HasVisuals() ? Visuals()->GetVisual(index) : nullptr;
        if (visual) {
            visual->SetBounds(R, cell.Z0, cell.Z1, chart->ChartHeight);
            visual->DrawBlock(canvas, Pen(), Brush(), chart->ChartHeight, c, Transparency());
            canvas->BeginEntity(QString::number(index), visual, nullptr);
            canvas->EndEntity();
        }
        break;
    }
    }
    if (blend && Transparency() != 0)
        blend->DoBlend(Transparency());
    if (hover)
        canvas->AssignVisiblePen(Pen());
}

void TTowerSeries::DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition)
{
    // The arrow length has to be in the position before the base draws the mark from it; a null
    // position is passed on untouched.
    if (APosition)
        Marks()->ApplyArrowLength(APosition);
    TCustom3DGridSeries::DrawMark(ValueIndex, St, APosition);
}

// --- click test -----------------------------------------------------------------------------------

bool TTowerSeries::ClickedCell(int X, int Y, int ValueIndex)
{
    // Only a point stored as "none" is left out; a colour given by the palette or by
    // OnGetColor does not decide.
    if (ValueIndex < 0 || (HasColorList() && ValueIndex < int(ColorList()->size()) &&
                           (*ColorList())[std::size_t(ValueIndex)] == clNone))
        return false;
    // The click area is the lid at the tower's top plus the front face at Z0, each projected to
    // the screen as a polygon. Other shapes, such as cones and cylinders, are tested by these two
    // faces of their box and not by their outline; a cover has only the lid.
    TCanvas3D* canvas = ParentChart()->Canvas();
    const TCell cell = CalcCell(ValueIndex);
    const TPoint at{X, Y};
    const TPoint lid[4] = {canvas->Calculate3DPosition(cell.R.Left, cell.Top, cell.Z0),
                           canvas->Calculate3DPosition(cell.R.Right, cell.Top, cell.Z0),
                           canvas->Calculate3DPosition(cell.R.Right, cell.Top, cell.Z1),
                           canvas->Calculate3DPosition(cell.R.Left, cell.Top, cell.Z1)};
    const bool inLid = PointInPolygon(at, std::vector<TPoint>(lid, lid + 4));
    if (FTowerStyle == tsCover)
        return inLid;
    const TPoint front[4] = {canvas->Calculate3DPosition(cell.R.Left, cell.Top, cell.Z0),
                             canvas->Calculate3DPosition(cell.R.Right, cell.Top, cell.Z0),
                             canvas->Calculate3DPosition(cell.R.Right, cell.Base, cell.Z0),
                             canvas->Calculate3DPosition(cell.R.Left, cell.Base, cell.Z0)};
    return inLid || PointInPolygon(at, std::vector<TPoint>(front, front + 4));
}

int TTowerSeries::Clicked(int X, int Y)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas() || Count() == 0)
        return -1;
    if (IDirtyGrid)
        FillGridIndex();
    // Set again here because ClickedCell reaches CalcCell without passing through the drawing, and
    // the percentages may have changed since the last one.
    IOffW = FPercWidth * 0.005;
    IOffD = FPercDepth * 0.005;
    const bool back = BackFaced();
    const bool forward = DrawValuesForward();
    const int nx = NumXValues(), nz = NumZValues();
    const bool xUp = back && forward;
    // Rows run against the order of DrawCells, so the row painted last is tested first and wins
    // where towers overlap. With three rows and a box not back faced, drawing goes 3, 2, 1 and
    // this loop 1, 2, 3.
    const bool zUp = !back;
    for (int zi = 1; zi <= nz; ++zi) {
        const int z = zUp ? zi : nz + 1 - zi;
        for (int xi = 1; xi <= nx; ++xi) {
            const int x = xUp ? xi : nx + 1 - xi;
            const int index = GridIndex().At(x, z);
            // An empty cell gives a negative index, which ClickedCell rejects, so no test is
            // needed here.
            if (ClickedCell(X, Y, index))
                return index;
        }
    }
    return -1;
}

// --- gallery ----------------------------------------------------------------------------------------

void TTowerSeries::PrepareForGallery()
{
    TCustom3DGridSeries::PrepareForGallery();
    IInGallery = true;
    CreateValues(5, 5);
}

QStringList TTowerSeries::SubGalleryNames()
{
    // The order must agree with SetSubGallery: the eleven names added after the palette's own
    // answer to its indexes 2 to 12.
    return TCustom3DPaletteSeries::SubGalleryNames() +
           QStringList{DuzMsg_NoBorder, DuzMsg_SingleColor, DuzMsg_Marks, DuzMsg_Hollow, DuzMsg_Rectangle,
                       DuzMsg_Cover, DuzMsg_Circle, DuzMsg_GalleryArrow, DuzMsg_Cone, DuzMsg_Pyramid, DuzMsg_Stack};
}

void TTowerSeries::SetSubGallery(TTowerSeries* Series, int Index)
{
    // Indexed by the gallery number less 6, so 6 is the rectangle, 9 the arrow and 11 the pyramid;
    // the order must follow the names above.
    static const TTowerStyle styles[] = {tsRectangle, tsCover, tsCylinder, tsArrow, tsCone, tsPyramid};
    switch (Index) {
    case 2: Series->Pen()->SetVisible(false); break;
    case 3: Series->SetUsePalette(false); break;
    case 4: Series->Marks()->SetVisible(true); break;
    case 5: Series->Brush()->SetStyle(bsClear); break;
    case 12:
        if (TCustomAxisPanel* chart = Series->ParentChart()) {
            auto* other = new TTowerSeries(Series->Owner());
            // The new tower must join the chart before the stacking is set. Joining spreads its
            // own mode to the others, and SetStacked afterwards brings both to tsStacked. Without
            // a chart this variant changes nothing.
            other->SetParentChart(chart);
            other->FillSampleValues(Series->NumXValues());
            Series->SetStacked(tsStacked);
        }
        break;
    default:
        if (Index >= 6 && Index <= 11)
            Series->SetTowerStyle(styles[Index - 6]);
        else
            TCustom3DPaletteSeries::SetSubGallery(Series, Index);
        break;
    }
}

}  // namespace duz
