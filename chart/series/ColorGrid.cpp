/*
 * Draws a grid of points as coloured cells on the horizontal and vertical axes, with optional grid
 * lines and an outer frame. A drawing pass brings the grid index up to date, works out which cells
 * the axes show and where they fall on screen, then paints them by one of two routes. A regular
 * grid normally becomes a bitmap of one pixel per cell that is stretched into place; uneven,
 * oversized or sparse grids are painted cell by cell. The bitmap is kept between passes and filled
 * again when values, colours, visible bounds or axis directions change. The click test repeats the
 * same geometry backwards and, for irregular grids, uses the steps measured while drawing.
 */
#include "chart/series/ColorGrid.h"
#include "chart/series/SeriesPublish.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesMarks.h"
#include "platform/sys/ScopeExit.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <optional>

namespace duz {

namespace {
const TEnumType TCanvas3DPlaneType{"TCanvas3DPlane", {"cpX", "cpY", "cpZ"}};

// Pixels (4 MB) beyond which a bitmap mostly of empty cells is not made.
constexpr qint64 kMaxSparseBitmap = qint64(1) << 20;

// Cell numbers and sizes from values a file may set anywhere in the double range: the
// sums are taken in double and clamped to the int range.
int ClampedSum(double a, double b)
{
    return DuzRound(a + b);
}
}  // namespace

void TColorGridSeries::Publish(TPublisher& p)
{
    using S = TColorGridSeries;
    auto b = p.For<S>();
    b.Boolean("CenteredPoints", &S::CenteredPoints, &S::SetCenteredPoints).Default(0);
    b.Enum("DrawPlane3D", TCanvas3DPlaneType, &S::DrawPlane3D, &S::SetDrawPlane3D).Default(cpZ);
    b.Integer("DrawPosition", &S::DrawPosition, &S::SetDrawPosition).Default(0);
    b.Object<TDuzPen>("Frame", [](S& s) { return s.Frame(); }, &S::SetFrame);
    b.Boolean("SmoothBitmap", &S::SmoothBitmap, &S::SetSmoothBitmap).Default(0);
    b.Integer("XGridEvery", &S::XGridEvery, &S::SetXGridEvery).Default(1);
    b.Integer("ZGridEvery", &S::ZGridEvery, &S::SetZGridEvery).Default(1);
    // These groups are added before Arrange runs, because its list mixes the names set directly
    // above with others that no line here spells out.
    PublishPaletteProperties(b);
    PublishGridProperties(b);
    PublishParentChart(b);
    // The grid's own settings stand among the series base's, as grid files list them.
    p.Arrange({"Active", "CenteredPoints", "ColorSource", "Cursor", "DrawPlane3D", "DrawPosition", "Frame",
               "HorizAxis", "Marks", "ParentChart", "DataSource", "PercentFormat", "SeriesColor", "ShowInLegend",
               "SmoothBitmap", "Title", "Transparency", "ValueFormat", "VertAxis", "XGridEvery", "XLabelsSource",
               "ZGridEvery", "Brush", "EndColor", "IrregularGrid", "MidColor", "NumXValues", "NumZValues",
               "LegendEvery", "Pen", "PaletteMin", "PaletteStep", "PaletteSteps", "PaletteStyle", "StartColor",
               "UseColorRange", "UsePalette", "UsePaletteMin", "TimesZOrder", "XValues", "YValues", "ZValues"});
}
DUZ_IMPLEMENT_CLASS(TColorGridSeries, TCustom3DGridSeries)

TColorGridSeries::TColorGridSeries(TComponent* AOwner)
    : TCustom3DGridSeries(AOwner), FFrame(std::make_unique<TDuzHiddenPen>(ChangeHandler()))
{
    // The bitmap starts out dirty so that the first drawing pass fills it. The empty one made next
    // keeps FBitmap from being null, which DrawUsingBitmap and SetBitmap rely on when they use it
    // unchecked.
    IDirtyBitmap = true;
    DoCreateBitmap(0, 0);
    Marks()->Callout()->SetLength(0);
}

TColorGridSeries::~TColorGridSeries()
{
    FFrame.reset();
    FBitmap.reset();
}

// Replaces the bitmap and frees the old one. A zero or negative side leaves the new one without a
// size, which DrawUsingBitmap later detects through Empty. White is the transparent colour because
// FillBitmap paints cells without a colour in white.
void TColorGridSeries::DoCreateBitmap(int W, int H)
{
    FBitmap = std::make_unique<TBitmap>();
    if (W > 0 && H > 0)
        FBitmap->SetSize(W, H);
    FBitmap->SetPixelFormat(pf24bit);
    FBitmap->SetTransparentColor(0xFFFFFF);
}

void TColorGridSeries::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TColorGridSeries*>(Source)) {
        FPlane3D = s->FPlane3D;
        FPosition = s->FPosition;
    }
    TCustom3DGridSeries::Assign(Source);
}

void TColorGridSeries::AssignFormatting(const TChartSeries* Source)
{
    if (auto* s = dynamic_cast<const TColorGridSeries*>(Source)) {
        FCentered = s->FCentered;
        FSmoothBitmap = s->FSmoothBitmap;
        FFrame->Assign(s->FFrame.get());
    }
    TCustom3DGridSeries::AssignFormatting(Source);
}

// Changing the plane repaints but does not mark the bitmap dirty: the pixels are the same on all
// three planes, and the plane matters just when they are stretched into place.
void TColorGridSeries::SetDrawPlane3D(TCanvas3DPlane Value)
{
    if (FPlane3D != Value) {
        FPlane3D = Value;
        Repaint();
    }
}

TDuzPen* TColorGridSeries::Frame() const
{
    return FFrame.get();
}

void TColorGridSeries::SetFrame(const TDuzPen* Value)
{
    // A null pen leaves the present frame as it is.
    if (Value)
        FFrame->Assign(Value);
}

void TColorGridSeries::NotifyValue(TValueEvent ValueEvent, int ValueIndex)
{
    TCustom3DGridSeries::NotifyValue(ValueEvent, ValueIndex);
    // Any value event, whatever its kind, makes the kept pixels stale; the refill waits for the
    // next drawing, so a run of many changes costs one refill.
    IDirtyBitmap = true;
}

void TColorGridSeries::ChangedColors()
{
    TCustom3DGridSeries::ChangedColors();
    IDirtyBitmap = true;
}

// --- extents ------------------------------------------------------------------------------------

double TColorGridSeries::CalcMaxValue(double X) const
{
    // Far edge of the cell at X. On a regular grid a cell is one unit wide: X = 3 ends at 3.5 when
    // centred, else at 4. For an irregular grid the callers have already added a step, so a
    // largest value of 10 with step 2 arrives as 12 and gives 11.5 or 12.
    if (IrregularGrid())
        return FCentered ? X - 0.5 : X;
    return FCentered ? X + 0.5 : X + 1;
}

// Measures the column step from the points at NumXValues - 1 and NumXValues - 2, so five columns
// are read at points 4 and 3. It also stores the result in FXRegularStep and notes in
// FXRegularSteps that it was really measured; Clicked depends on both.
double TColorGridSeries::XStep()
{
    double step = 0;
    if (NumXValues() >= 2) {
        // Too few points to read the columns' step from: it steps by 1, as the rows do.
        if (Count() >= NumXValues()) {
            step = std::abs(GetxValue(NumXValues() - 1) - GetxValue(NumXValues() - 2));
            FXRegularSteps = true;
        } else {
            step = 1;
        }
    } else if (NumXValues() == 1 && Count() > 0) {
        step = GetxValue(0);
    }
    // A zero, negative or tiny step, as equal neighbours would give, becomes 1, so the last column
    // keeps a visible width.
    if (step < MinAxisIncrement)
        step = 1;
    FXRegularStep = step;
    return step;
}

double TColorGridSeries::ZStep()
{
    double step = 0;
    if (Count() > 0) {
        // The rows' step is read at points NumZValues and 2 x NumZValues; a series that has
        // fewer points steps by 1.
        if (NumZValues() >= 2) {
            // The test is strict because point 2 x NumZValues is read: with 10 rows the points 10
            // and 20 are used, which takes at least 21 points.
            if (2 * NumZValues() < Count()) {
                step = std::abs(GetZValue(NumZValues()) - GetZValue(2 * NumZValues()));
                FZRegularSteps = true;
            } else {
                step = 1;
            }
        } else if (NumZValues() == 1) {
            step = GetZValue(0);
        }
    }
    if (step < MinAxisIncrement)
        step = 1;
    FZRegularStep = step;
    return step;
}

double TColorGridSeries::MinXValue()
{
    return CalcMinValue(XValues()->MinValue());
}

double TColorGridSeries::MinZValue()
{
    return CalcMinValue(ZValues()->MinValue());
}

double TColorGridSeries::MaxXValue()
{
    // On an irregular grid this call also refreshes FXRegularStep through XStep, so asking for the
    // maximum has a side effect. MaxZValue does the same for the rows.
    if (!IrregularGrid())
        return CalcMaxValue(XValues()->MaxValue());
    return CalcMaxValue(XValues()->MaxValue() + XStep());
}

double TColorGridSeries::MaxZValue()
{
    if (!IrregularGrid())
        return CalcMaxValue(ZValues()->MaxValue());
    return CalcMaxValue(ZValues()->MaxValue() + ZStep());
}

int TColorGridSeries::CalcXPos(int ValueIndex)
{
    int x = TCustom3DGridSeries::CalcXPos(ValueIndex);
    // When cells are not centred their value marks the left edge, so half a unit is added to reach
    // the middle of the cell.
    if (!FCentered && GetHorizAxis())
        x += GetHorizAxis()->CalcSizeValue(0.5);
    return x;
}

int TColorGridSeries::CalcYPos(int ValueIndex)
{
    TChartAxis* v = GetVertAxis();
    if (!v)
        return 0;
    // The vertical place comes from the Z value, since rows run along the vertical axis; the Y
    // value serves as the cell's content. Half a unit is subtracted below because screen positions
    // shrink as values grow.
    int y = v->CalcPosValue(GetZValue(ValueIndex));
    if (!FCentered)
        y -= v->CalcSizeValue(0.5);
    return y;
}

// --- cells --------------------------------------------------------------------------------------

TRect TColorGridSeries::CellBounds(int ValueIndex)
{
    return CellBounds(DuzRound(GetxValue(ValueIndex)), DuzRound(GetZValue(ValueIndex)));
}

// Pixel rectangle of the cell at 1-based grid column X and row Z, or an empty one when an axis is
// missing or the cell holds no point. A cell ends where its neighbour begins, which is what lets
// columns and rows differ in size.
TRect TColorGridSeries::CellBounds(int X, int Z)
{
    TChartAxis* h = GetHorizAxis();
    TChartAxis* v = GetVertAxis();
    TRect r{0, 0, 0, 0};
    if (!h || !v)
        return r;
    // The index must be current before it is read, as changed values may have moved points to
    // other cells.
    if (IDirtyGrid)
        FillGridIndex();
    const TGridIndex& g = GridIndex();
    const int here = g.At(X, Z);
    if (here < 0)
        return r;
    // An empty neighbour: the one on the other side gives the width, else one axis unit.
    auto xPos = [&](int i) { return h->CalcXPosValue(CalcMinValue(GetxValue(i))); };
    auto zPos = [&](int i) { return v->CalcPosValue(CalcMinValue(GetZValue(i))); };
    r.Left = xPos(here);
    const int right = X < NumXValues() ? g.At(X + 1, Z) : -1;
    if (right >= 0) {
        r.Right = xPos(right);
    } else if (NumXValues() == 1) {
        r.Right = h->CalcXPosValue(CalcMinValue(XValues()->MaxValue() + 1));
    } else {
        // The last column has no right neighbour, so it repeats the width of the one before: with
        // left edges at 20 and 30 pixels, the cell at 30 ends at 40, or 41 when centred.
        const int before = g.At(X - 1, Z);
        // Cells of values far off their axes lie at the int range's ends: the sums saturate.
        const int width = before >= 0 ? SaturatedSub(r.Left, xPos(before)) : h->CalcSizeValue(1);
        r.Right = SaturatedAdd(SaturatedAdd(r.Left, X == 1 && before < 0 ? h->CalcSizeValue(1) : width), FCentered ? 1 : 0);
    }
    // Top is the edge at the row's own value and Bottom the edge towards the next row. On an axis
    // that is not inverted the next row lies higher on screen, so Top can be the larger number and
    // the height below can be negative.
    r.Top = zPos(here);
    const int below = Z < NumZValues() ? g.At(X, Z + 1) : -1;
    if (below >= 0) {
        r.Bottom = zPos(below);
    } else if (NumZValues() == 1) {
        r.Bottom = v->CalcPosValue(CalcMinValue(ZValues()->MaxValue() + 1));
    } else {
        const int before = g.At(X, Z - 1);
        const int height = before >= 0 ? SaturatedSub(r.Top, zPos(before)) : SaturatedSub(0, v->CalcSizeValue(1));
        r.Bottom = SaturatedAdd(r.Top, height);
    }
    return r;
}

// --- drawing ------------------------------------------------------------------------------------

TRect TColorGridSeries::VisibleCells()
{
    // The measured steps are forgotten at the start of a pass. XStep and ZStep set them again if
    // this pass needs them, so Clicked does not use steps from older data.
    FXRegularStep = FZRegularStep = -1;
    FXRegularSteps = FZRegularSteps = false;
    TChartAxis* h = GetHorizAxis();
    TChartAxis* v = GetVertAxis();
    // Truncating the axis ends would cut off a partly visible cell at the high end, so that end
    // gets one more. An axis showing 2.3 to 7.6 gives 2 and 8. The high end is at the start
    // position when the horizontal axis is inverted, and at the top when the vertical one is not.
    double left = std::trunc(h->CalcPosPoint(h->IStartPos));
    double right = std::trunc(h->CalcPosPoint(h->IEndPos));
    (h->Inverted() ? left : right) += 1;
    double top = std::trunc(v->CalcPosPoint(v->IStartPos));
    double bottom = std::trunc(v->CalcPosPoint(v->IEndPos));
    (v->Inverted() ? bottom : top) += 1;
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    // Subtracting the grid's rounded start turns axis values into cell numbers: with a grid
    // starting at 1, the range 2 to 8 becomes 1 to 7. The limits below then keep the range from
    // running past the last column and row.
    const double dx = std::nearbyint(MinXValue());
    const double dz = std::nearbyint(MinZValue());
    TRect r;
    r.Left = ClampedSum(left, -dx);
    r.Right = ClampedSum(right, -dx);
    r.Top = ClampedSum(top, -dz);
    r.Bottom = ClampedSum(bottom, -dz);
    if (XStartIndex() != 0)
        r.Left = std::max(r.Left, 1);
    if (ZStartIndex() != 0)
        r.Top = std::max(r.Top, 1);
    r.Right = std::min(r.Right, NumXValues());
    r.Bottom = std::min(r.Bottom, NumZValues());
    return r;
}

// Screen rectangle of the cells in R. With a nonzero start index the edges follow R, held inside
// the grid's own extent; with a zero one R is ignored on that axis and the whole grid is measured.
// The edges come back in axis direction, so Left can exceed Right and Top can exceed Bottom.
TRect TColorGridSeries::CalcDestRectangle(const TRect& R)
{
    TChartAxis* h = GetHorizAxis();
    TChartAxis* v = GetVertAxis();
    TRect d;
    if (XStartIndex() != 0) {
        d.Left = h->CalcXPosValue(std::max(CalcMinValue(R.Left), MinXValue()));
        d.Right = h->CalcXPosValue(std::min(CalcMaxValue(R.Right), MaxXValue()));
    } else {
        d.Left = h->CalcXPosValue(MinXValue());
        double span = h->Maximum() - h->Minimum();
        // Equal axis limits would otherwise divide by zero.
        if (span == 0)
            span = 1;
        // Pixels per axis unit times the grid's extent: 400 pixels over a span of 10 make a grid 5
        // units wide 200 pixels wide. An inverted axis grows to the left, hence the sign in the
        // next line; the vertical axis has the signs the other way round.
        const double w = h->IAxisSize / span * (MaxXValue() - MinXValue());
        d.Right = WithinFarReach(ClampedSum(d.Left, h->Inverted() ? -w : w));
    }
    if (ZStartIndex() != 0) {
        d.Top = v->CalcPosValue(std::max(CalcMinValue(R.Top), MinZValue()));
        d.Bottom = v->CalcPosValue(std::min(CalcMaxValue(R.Bottom), MaxZValue()));
    } else {
        d.Top = v->CalcPosValue(MinZValue());
        double span = v->Maximum() - v->Minimum();
        if (span == 0)
            span = 1;
        const double w = v->IAxisSize / span * (MaxZValue() - MinZValue());
        d.Bottom = WithinFarReach(ClampedSum(d.Top, v->Inverted() ? w : -w));
    }
    return d;
}

// Place of the picture along the direction its plane faces: half way along the horizontal or
// vertical axis, or the series' middle depth, plus the user's offset. An axis from 50 to 250 with
// an offset of 10 gives 160. The axis concerned must not be null.
int TColorGridSeries::CalcDrawPos()
{
    switch (FPlane3D) {
    case cpX: return FPosition + (GetHorizAxis()->IStartPos + GetHorizAxis()->IEndPos) / 2;
    case cpY: return FPosition + (GetVertAxis()->IStartPos + GetVertAxis()->IEndPos) / 2;
    default: return FPosition + MiddleZ;
    }
}

void TColorGridSeries::DrawAllValues()
{
    TCustomAxisPanel* chart = ParentChart();
    // The helpers called below use the canvas and both axes without testing them, so this check
    // has to come first.
    if (Count() == 0 || !chart || !chart->Canvas() || !GetHorizAxis() || !GetVertAxis()) {
        SaveChartRect();
        return;
    }
    if (IDirtyGrid)
        FillGridIndex();
    TCanvas3D* canvas = chart->Canvas();
    const TRect cells = VisibleCells();
    const TRect dest = CalcDestRectangle(cells);
    TDuzBlend* blend = nullptr;
    // Blending opens before the cells and closes after the frame, so grid lines and frame are as
    // transparent as the cells. A canvas without alpha support is given the screen area concerned,
    // projected when the chart is in 3D.
    if (Transparency() != 0) {
        TRect r = DuzZeroRect;
        if (!canvas->SupportsAlpha()) {
            r = dest;
            if (chart->View3D())
                r = canvas->IsOrthogonal() ? canvas->CalcRect3D(dest, MiddleZ) : canvas->RectFromRectZ(dest, MiddleZ);
        }
        blend = canvas->BeginBlending(r, Transparency());
    }
    // A stretched bitmap gives its columns equal widths and its rows equal heights, so an
    // irregular grid cannot be shown that way.
    if (canvas->IsNoBMPGrid() || IrregularGrid())
        DrawCellByCell();
    else
        DrawUsingBitmap(cells);
    // Lines and frame come after the cells, which would otherwise cover them.
    if (Pen()->Visible())
        DrawGrid(dest);
    if (FFrame->Visible())
        DrawFrame(dest);
    if (blend)
        canvas->EndBlending(blend);
    SaveChartRect();
}

// Writes one pixel per cell into a bitmap that already measures Columns by Rows. R holds cell
// numbers, not axis values, so it must arrive before DrawUsingBitmap shifts it.
void TColorGridSeries::FillBitmap(const TRect& R, int Columns, int Rows)
{
    QImage& image = FBitmap->Image();
    const int firstColumn = XStartIndex() != 0 ? R.Left : 1;
    const int firstRow = ZStartIndex() != 0 ? R.Top : 1;
    bool transparent = false;
    const TGridIndex& g = GridIndex();
    // The picture is stretched with its top edge up and its left edge left: the grid's
    // first row goes at the bottom and its first column at the left, unless the axis runs
    // the other way.
    const bool leftToRight = !GetHorizAxis()->Inverted();
    const bool bottomUp = !GetVertAxis()->Inverted();
    for (int k = 0; k < Rows; ++k) {
        const int row = firstRow + k;
        if (row < 0)
            break;
        for (int j = 0; j < Columns; ++j) {
            const int column = firstColumn + j;
            if (column < 0)
                break;
            const int index = g.At(column, row);
            TColor c = index >= 0 ? GetValueColor(index) : clNone;
            // A cell without a point and a point coloured clNone are treated alike: both become
            // white, and one of them is enough to turn transparency on for the bitmap.
            if (c == clNone) {
                c = 0xFFFFFF;
                transparent = true;
            }
            // In a 4 by 3 bitmap the first cell lands at pixel (0, 2), or at (3, 2) when the
            // horizontal axis is inverted. TColor keeps red in its lowest byte, so 0x0000FF
            // becomes qRgb(255, 0, 0).
            image.setPixel(leftToRight ? j : Columns - 1 - j, bottomUp ? Rows - 1 - k : k,
                           qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        }
    }
    FBitmap->SetTransparent(transparent);
}

void TColorGridSeries::DrawUsingBitmap(const TRect& R0)
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    TRect R = R0;
    int rows = DuzRound(std::fabs(double(R.Bottom) - R.Top + 1));
    const int columns = XStartIndex() != 0 ? DuzRound(std::fabs(double(R.Right) - R.Left + 1))
                                           : DuzRound(std::ceil(MaxXValue()));
    if (ZStartIndex() == 0)
        rows = DuzRound(std::ceil(MaxZValue()));
    // Counted from 1 rather than from the grid's first value, the bitmap can be far larger
    // than the grid (gigabytes for values near a billion): beyond the grid's own bounds the
    // cells are drawn one by one instead.
    // A large bitmap of few points (a handful of values spread far apart) is mostly empty
    // cells: those are drawn one by one too, without making and stretching megapixels.
    const qint64 pixels = qint64(columns) * rows;
    // For example, 2000 x 1000 cells are above the limit of 1048576 pixels: with 100000 points the
    // grid counts as sparse, with 600000 it does not, since four times that exceeds the pixels.
    // The product is taken in 64 bits so that it cannot overflow before the test.
    const bool sparse = pixels > kMaxSparseBitmap && pixels > 4 * qint64(Count());
    if (columns > kMaxGridSide || rows > kMaxGridSide || pixels > kMaxGridCells || sparse) {
        // Leaving here does not touch the record of the kept bitmap, so that record still
        // describes the pixels FBitmap holds.
        DrawCellByCell();
        return;
    }
    const bool same = R.Left == IOldBounds.Left && R.Top == IOldBounds.Top && R.Right == IOldBounds.Right &&
                      R.Bottom == IOldBounds.Bottom;
    // A bitmap filled for the other direction of an axis is filled again.
    const int flip = (GetHorizAxis()->Inverted() ? 1 : 0) | (GetVertAxis()->Inverted() ? 2 : 0);
    const bool refill = IDirtyBitmap || !same || flip != IOldFlip;
    if (refill)
        DoCreateBitmap(columns, rows);
    // No columns or no rows leave nothing to stretch. The bitmap stays marked as it was, and a
    // later pass tries again.
    if (FBitmap->Empty())
        return;
    if (Brush()->Style() == bsClear) {
        FBitmap->SetTransparent(true);
    } else if (refill) {
        FillBitmap(R, columns, rows);
    }
    // Turns cell numbers back into axis values for CalcDestRectangle: with a grid starting at 5
    // the shift is 4 and cell 1 becomes 5. A centred start of 4.5 rounds up first and gives the
    // same shift. This must follow FillBitmap, which needs the cell numbers.
    if (MinXValue() > 1) {
        const double d = std::ceil(MinXValue()) - 1;
        R.Left = ClampedSum(R.Left, d);
        R.Right = ClampedSum(R.Right, d);
    }
    if (MinZValue() > 1) {
        const double d = std::ceil(MinZValue()) - 1;
        R.Top = ClampedSum(R.Top, d);
        R.Bottom = ClampedSum(R.Bottom, d);
    }
    // The bitmap was filled in the axes' directions, so the picture goes into the
    // destination with its top edge up.
    TRect dest = CalcDestRectangle(R);
    // FillBitmap has already mirrored the pixels for inverted axes; leaving the edges reversed as
    // well would mirror the picture a second time.
    if (dest.Left > dest.Right)
        std::swap(dest.Left, dest.Right);
    if (dest.Top > dest.Bottom)
        std::swap(dest.Top, dest.Bottom);
    canvas->StretchDrawQuality = FSmoothBitmap ? sqHigh : sqLow;
    if (!chart->View3D() || (canvas->IsOrthogonal() && FPlane3D == cpZ)) {
        if (chart->View3D())
            dest = canvas->CalcRect3D(dest, MiddleZ + FPosition);
        canvas->StretchDraw(dest, FBitmap.get());
    } else {
        TChartAxis* depth = chart->DepthAxis();
        // On these two planes the picture extends into the depth, so one pair of edges is replaced
        // by the depth positions of the Z range, and CalcDrawPos supplies the place on the axis
        // that was given up.
        if (FPlane3D == cpX) {
            dest.Left = depth->CalcPosValue(MinZValue());
            dest.Right = depth->CalcPosValue(MaxZValue());
        } else if (FPlane3D == cpY) {
            dest.Top = depth->CalcPosValue(MaxZValue());
            dest.Bottom = depth->CalcPosValue(MinZValue());
        }
        canvas->StretchDraw(dest, FBitmap.get(), CalcDrawPos(), FPlane3D);
    }
    // The quality setting belongs to the shared canvas, so it is put back to high for whatever is
    // drawn next.
    canvas->StretchDrawQuality = sqHigh;
    IDirtyBitmap = false;
    // The unshifted bounds are stored, because the next pass compares them before its own shift.
    // Storing R would force a refill each time for a grid that starts above 1.
    IOldBounds = R0;
    IOldFlip = flip;
}

// Visits the points in the index instead of the cells of the whole range, so the cost follows the
// number of points however far apart they lie. Cells have no outline here; DrawGrid adds the
// lines.
void TColorGridSeries::DrawCellByCell()
{
    TCanvas3D* canvas = ParentChart()->Canvas();
    canvas->Pen()->SetStyle(psClear);
    canvas->Brush()->SetStyle(bsSolid);
    // Smoothed edges of touching cells would blend with the background and show as thin seams.
    canvas->SetAntiAlias(false);
    // The cells do not overlap: the order they are drawn in does not show.
    GridIndex().ForEachPoint([&](int x, int z, int index) {
        if (x < 1 || z < 1 || x > NumXValues() || z > NumZValues())
            return;
        const TColor c = GetValueColor(index);
        if (c == clNone)
            return;
        canvas->Brush()->SetColor(c);
        canvas->RectangleWithZ(CellBounds(x, z), MiddleZ);
    });
    canvas->SetAntiAlias(true);
}

// Finds a point from which the value of a grid line can be read. For row 3 it tries column 1 of
// that row, then the cell at (3, 3), and falls back to point 0, so the result can always be used
// as an index while the series has points.
int TColorGridSeries::CalcGridIndex(int Line, bool Row) const
{
    const TGridIndex& g = GridIndex();
    if (Line < 0 || Line >= g.Columns())
        return 0;
    int index = Row ? g.At(1, Line) : g.At(Line, 1);
    if (index < 0 && Line < g.Rows())
        index = g.At(Line, Line);
    return index < 0 ? 0 : index;
}

void TColorGridSeries::DrawGrid(const TRect& D)
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    canvas->SetBackMode(cbmTransparent);
    canvas->AssignVisiblePen(Pen());
    // A centred cell begins half a unit before its value, so the line of column 3 is drawn at 2.5.
    const double off = FCentered ? 0.5 : 0;
    const bool is3D = chart->View3D();
    const int p = CalcDrawPos();
    TChartAxis* depth = chart->DepthAxis();
    const int z0 = is3D ? depth->CalcPosValue(MinZValue()) : 0;
    const int z1 = is3D ? depth->CalcPosValue(MaxZValue()) : 0;
    // Lines that fall on the pixels of the line before are not drawn again: a grid of
    // columns far narrower than a pixel would otherwise cost one stroke per column.
    std::optional<int> last;
    const auto repeats = [&last](int position) {
        const bool same = last == position;
        last = position;
        return same;
    };
    // The spacing is raised to at least 1, as zero or less would keep the loop from ending. A
    // spacing of 3 draws rows 1, 4 and 7.
    for (int row = 1; row <= NumZValues(); row += std::max(1, FZGridEvery)) {
        const double v = GetZValue(CalcGridIndex(row, true)) - off;
        const int y = GetVertAxis()->CalcPosValue(v);
        // The position compared is the one the line is really drawn at: when the picture lies on
        // the cpY plane, rows are spread along the depth axis and share one height.
        if (repeats(is3D && FPlane3D == cpY ? depth->CalcPosValue(v) : y))
            continue;
        if (!is3D)
            canvas->DoHorizLine(D.Left, D.Right, y);
        else if (FPlane3D == cpZ)
            canvas->HorizLine3D(D.Left, D.Right, y, p);
        else if (FPlane3D == cpY)
            canvas->HorizLine3D(D.Left, D.Right, p, depth->CalcPosValue(v));
        else
            canvas->ZLine3D(p, y, z0, z1);
    }
    // Without this reset the first column line could be skipped for matching the pixel of the last
    // row line, although the two run in different directions.
    last.reset();
    for (int column = 1; column <= NumXValues(); column += std::max(1, FXGridEvery)) {
        const double v = GetxValue(CalcGridIndex(column, false)) - off;
        const int x = GetHorizAxis()->CalcXPosValue(v);
        if (repeats(is3D && FPlane3D == cpX ? depth->CalcPosValue(v) : x))
            continue;
        if (!is3D)
            canvas->DoVertLine(x, D.Top, D.Bottom);
        else if (FPlane3D == cpZ)
            canvas->VertLine3D(x, D.Top, D.Bottom, p);
        else if (FPlane3D == cpX)
            canvas->VertLine3D(p, D.Top, D.Bottom, depth->CalcPosValue(v));
        else
            canvas->ZLine3D(x, p, z0, z1);
    }
}

void TColorGridSeries::DrawFrame(const TRect& D)
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    // A clear brush keeps the rectangle from painting over the cells it surrounds.
    canvas->Brush()->SetStyle(bsClear);
    canvas->SetBackMode(cbmTransparent);
    canvas->AssignVisiblePen(FFrame.get());
    if (!chart->View3D()) {
        canvas->Rectangle(D.Left, D.Top, D.Right, D.Bottom);
        return;
    }
    const int p = CalcDrawPos();
    TChartAxis* depth = chart->DepthAxis();
    const int z0 = depth->CalcPosValue(MinZValue());
    const int z1 = depth->CalcPosValue(MaxZValue());
    switch (FPlane3D) {
    case cpZ: canvas->RectangleWithZ(D, p); break;
    case cpX: canvas->RectangleZ(p, D.Top, D.Bottom, z0, z1); break;
    case cpY: canvas->RectangleY(D.Left, p, D.Right, z0, z1); break;
    }
}

void TColorGridSeries::DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition)
{
    if (!APosition)
        return;
    // Centres the mark on its cell. A regular grid that is not centred needs half a unit to get
    // from the cell's edge to its middle; otherwise the mark is centred on the value itself. The
    // base draws the mark, so the position has to be set first.
    const double d = FCentered || IrregularGrid() ? 0 : 0.5;
    if (TChartAxis* h = GetHorizAxis())
        APosition->LeftTop.X = h->CalcXPosValue(GetxValue(ValueIndex) + d) - APosition->Width / 2;
    if (TChartAxis* v = GetVertAxis())
        APosition->LeftTop.Y = v->CalcPosValue(GetZValue(ValueIndex) + d) - APosition->Height / 2;
    TCustom3DGridSeries::DrawMark(ValueIndex, St, APosition);
}

// --- click test ---------------------------------------------------------------------------------

int TColorGridSeries::Clicked(int X, int Y)
{
    if (Count() == 0 || !GetHorizAxis() || !GetVertAxis())
        return -1;
    if (IDirtyGrid)
        FillGridIndex();
    const TGridIndex& g = GridIndex();
    if (g.Columns() == 0)
        return -1;
    TChartAxis* h = GetHorizAxis();
    TChartAxis* v = GetVertAxis();
    if (!IrregularGrid()) {
        const double x = h->CalcPosPoint(X), z = v->CalcPosPoint(Y);
        const double half = FCentered ? 0.5 : 0;
        // Distance from the grid's first edge in cells. With a smallest X of 1 and cells not
        // centred, a click at 3.7 gives 2.7, which truncates to 2 and becomes column 3 in the
        // 1-based index.
        const double rz = z + half - ZValues()->MinValue();
        const double rx = x + half - XValues()->MinValue();
        // Written as a negated test so that a NaN, which fails both comparisons, is rejected too.
        if (!(rz >= 0 && rx >= 0))
            return -1;
        const int row = DuzRound(std::trunc(rz)), column = DuzRound(std::trunc(rx));
        if (row >= NumZValues() || column >= NumXValues())
            return -1;
        return g.At(column + 1, row + 1);
    }
    const double e = FCentered ? 0.5 : 0;
    const int zEvery = std::max(1, FZGridEvery), xEvery = std::max(1, FXGridEvery);
    int foundRow = -1;
    int previous = v->IEndPos;
    // Looks for the pair of neighbouring edges that encloses the pixel, so the loop runs one step
    // past the rows to include the far edge of the last. With a spacing of 1, a hit at f = 1 lies
    // between the edges of rows 1 and 2 and so means row 1. The smaller and larger pixel are
    // sorted out because the axis may run either way.
    for (int f = 0; f <= NumZValues() / zEvery; ++f) {
        const int row = f * zEvery + 1;
        double boundary;
        if (row < g.Columns())
            boundary = GetZValue(CalcGridIndex(row, true)) - e;
        else if (FZRegularSteps && g.At(1, row - 1) >= 0)
            boundary = GetZValue(g.At(1, row - 1)) + FZRegularStep - e;
        else
            boundary = 0;
        const int pixel = v->CalcPosValue(boundary);
        if (Y >= std::min(pixel, previous) && Y <= std::max(pixel, previous)) {
            foundRow = f;
            break;
        }
        previous = pixel;
    }
    if (foundRow < 0)
        return -1;
    previous = 0;
    for (int i = 0; i <= NumXValues() / xEvery; ++i) {
        const int column = i * xEvery + 1;
        double boundary;
        if (column < g.Columns())
            boundary = GetxValue(CalcGridIndex(column, false)) - e;
        else if (FXRegularSteps && g.At(column - 1, 1) >= 0)
            boundary = GetxValue(g.At(column - 1, 1)) + FXRegularStep - e;
        else
            boundary = 0;
        const int pixel = h->CalcXPosValue(boundary);
        if (X >= std::min(pixel, previous) && X <= std::max(pixel, previous))
            return g.At(i, foundRow);
        previous = pixel;
    }
    return -1;
}

// --- pictures and gallery -------------------------------------------------------------------------

void TColorGridSeries::SetBitmap(const TGraphic* Picture)
{
    // Nothing is cleared when there is no picture, so the present points survive.
    if (!Picture)
        return;
    const QImage image = Picture->ToImage().convertToFormat(QImage::Format_RGB32);
    FBitmap->SetImage(image);
    FBitmap->SetPixelFormat(pf24bit);
    // The many changes below are grouped into one update, and the scope guard closes it even if
    // adding a point throws.
    BeginUpdate();
    const ScopeExit endUpdate([this] { EndUpdate(); });
    Clear();
    SetCenteredPoints(true);
    SetNumXValues(image.width());
    SetNumZValues(image.height());
    for (int i = 0; i < image.width(); ++i)
        for (int j = 0; j < image.height(); ++j) {
            const QRgb p = image.pixel(i, image.height() - 1 - j);
            const TColor c = TColor(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
            AddXYZ(i + 1, double(c), j + 1, QString(), c);
        }
}

void TColorGridSeries::GalleryChanged3D(bool Is3D)
{
    TCustom3DGridSeries::GalleryChanged3D(Is3D);
    if (TCustomAxisPanel* chart = ParentChart()) {
        chart->SetView3D(Is3D);
        chart->ClipPoints = true;
    }
}

void TColorGridSeries::PrepareForGallery()
{
    TCustom3DGridSeries::PrepareForGallery();
    IInGallery = true;
    CreateValues(8, 4);
}

QStringList TColorGridSeries::SubGalleryNames()
{
    // The three names are appended to the parent's list, and SetSubGallery handles them as 2, 3
    // and 4. That numbering holds as long as the parent supplies exactly two names; adding one
    // there means renumbering the cases.
    return TCustom3DPaletteSeries::SubGalleryNames() + QStringList{DuzMsg_NoGrid, DuzMsg_BottomAxis, DuzMsg_LeftAxis};
}

void TColorGridSeries::SetSubGallery(TColorGridSeries* Series, int Index)
{
    switch (Index) {
    case 2: Series->Pen()->SetVisible(false); break;
    case 3: Series->SetDrawPlane3D(cpY); break;
    case 4: Series->SetDrawPlane3D(cpX); break;
    default: TCustom3DPaletteSeries::SetSubGallery(Series, Index); break;
    }
}

}  // namespace duz
