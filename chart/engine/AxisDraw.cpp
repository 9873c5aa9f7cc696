// The axis drawing: the space it takes from the chart rectangle, axis line, ticks, grids,
// labels, title and back shape, and where its labels lie for clicks.
#include "chart/engine/Axis.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesCompanions.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <cmath>

namespace duz {

namespace {

// Text alignment flags of the canvas.
constexpr int kAlignLeft = 0;
// The flags are bits: centre (6) contains the bit of right (2). Code that picks an alignment masks
// with kAlignCenter and compares the whole result; testing the right bit alone would also match
// centred text.
constexpr int kAlignRight = 2;
constexpr int kAlignCenter = 6;
constexpr int kAlignBottom = 8;
constexpr TColor kGridAutoColor = 8421504;  // gray, for a grid of automatic colour

}  // namespace

bool DuzRectIntersects(const TRect& R1, const TRect& R2, TRect& Intersection)
{
    Intersection = {std::max(R1.Left, R2.Left), std::max(R1.Top, R2.Top), std::min(R1.Right, R2.Right),
                    std::min(R1.Bottom, R2.Bottom)};
    if (Intersection.Left < Intersection.Right && Intersection.Top < Intersection.Bottom)
        return true;
    Intersection = {};
    return false;
}

bool DuzRectIntersects(const TRect& R1, const TRect& R2)
{
    TRect unused;
    return DuzRectIntersects(R1, R2, unused);
}

// --- geometry --------------------------------------------------------------------------

int TChartAxis::GetRectangleEdge(const TRect& Rect) const
{
    // OtherSide means the top for a horizontal axis and the right for a vertical one; without it
    // the axis sits at the bottom or at the left. The rest of the drawing takes its directions
    // from this pair of flags.
    if (FHorizontal)
        return OtherSide ? Rect.Top : Rect.Bottom;
    return OtherSide ? Rect.Right : Rect.Left;
}

// A positive PositionPercent moves the position into the rectangle from whichever edge the axis is
// on. A bottom axis at 25 percent of a rectangle 200 high gets offset 50, negated once because it
// is horizontal, so it goes 50 up. A top axis is negated twice and goes down, a right axis once
// and goes left.
int TChartAxis::ApplyPosition(int Position, const TRect& Rect) const
{
    if (PositionPercent == 0)
        return Position;
    int offset;
    if (PositionUnits == muPercent) {
        // The shift runs across the axis, so the percentage is taken of the height for a
        // horizontal axis and of the width for a vertical one.
        const int extent = FHorizontal ? Rect.Bottom - Rect.Top : Rect.Right - Rect.Left;
        offset = DuzRound(0.01 * PositionPercent * extent);
    } else
        offset = DuzRound(PositionPercent);
    if (OtherSide)
        offset = -offset;
    if (FHorizontal)
        offset = -offset;
    return Position + offset;
}

// Moves a coordinate outwards, away from the chart: up for a top axis, left for a left one,
// otherwise down or right. This is the opposite direction to InflateAxisRect, which moves the
// chart's edge inwards.
int TChartAxis::InflateAxisPos(int Value, int Amount) const
{
    const bool topOrLeft = FHorizontal ? OtherSide : !OtherSide;
    return topOrLeft ? Value - Amount : Value + Amount;
}

// Despite its name this shrinks Rect on the axis' side by Amount, to make room outside it. The
// clamps keep one pixel of width or height when Amount is larger than the rectangle.
void TChartAxis::InflateAxisRect(TRect& Rect, int Amount) const
{
    if (FHorizontal) {
        if (OtherSide)
            Rect.Top = std::min(Rect.Bottom - 1, Rect.Top + Amount);
        else
            Rect.Bottom = std::max(Rect.Top + 1, Rect.Bottom - Amount);
    } else if (OtherSide)
        Rect.Right = std::max(Rect.Left + 1, Rect.Right - Amount);
    else
        Rect.Left = std::min(Rect.Right - 1, Rect.Left + Amount);
}

// Depth of the band taken by line and ticks. Minor ticks are not added but compared with the sum:
// a pen of width 2, ticks of 4 and minor ticks of 2 give max(3 + 4, 2) = 7.
int TChartAxis::SizeTickAxis(bool IncludeTicks) const
{
    int result = FAxisPen->Visible() ? FAxisPen->Width() + 1 : 0;
    if (IncludeTicks && FTicks->Visible())
        result += TickLength;
    if (FMinorTicks->Visible())
        result = std::max(result, MinorTickLength);
    return result;
}

// Room a text needs across the axis. A Size other than 0 is taken as it is; otherwise the text is
// measured in the shape's font, which stays assigned to the canvas afterwards. Without a chart or
// canvas the result is 0.
int TChartAxis::InternalCalcSize(TCustomTextShape* Shape, int Angle, const QString& Text, int Size)
{
    if (Size != 0)
        return Size;
    if (!FParentChart || !FParentChart->Canvas())
        return 0;
    TCanvas3D* canvas = FParentChart->Canvas();
    canvas->AssignFont(Shape->Font());
    const int h = canvas->TextHeight(QStringLiteral("W"));
    // Text that runs along the axis needs one line's height across it: 0 or 180 degrees on a
    // horizontal axis, 90 or 270 on a vertical one.
    const bool along = (FHorizontal && Angle % 180 == 0) || (!FHorizontal && (Angle == 90 || Angle == 270));
    int result;
    if (along)
        result = h;
    else {
        int lines = 1;
        // An empty Text stands for the labels as a whole, as SizeLabels passes it, and takes the
        // widest label.
        const int width = Text.isEmpty() ? MaxLabelsWidth() : FParentChart->MultiLineTextWidth(Text, lines);
        const double radians = Angle * M_PI / 180.0;
        // The width is projected across the axis. With a line height of 12 and a width of 40, a
        // label at 90 degrees on a horizontal axis needs 12 + 1 * 40 = 52; at 0 degrees on a
        // vertical axis it needs the full 40.
        result = FHorizontal ? h + DuzRound(std::fabs(std::sin(radians)) * width)
                             : DuzRound(width * std::fabs(std::cos(radians)));
    }
    // A boxed label or title needs room for the labels' frame and shadow too.
    if (!Shape->Transparent()) {
        TCustomTextShape* format = LabelsFormat();
        if (format->Pen()->Visible())
            result += 2 * format->Pen()->Width();
        if (format->Shadow()->ShouldDraw())
            result += format->Shadow()->Size();
    }
    return result;
}

int TChartAxis::SizeLabels()
{
    // Zero means the factor is not known yet. CalcRect resets it to zero so that it is worked out
    // again for the current labels.
    if (IHeightFactor == 0)
        CalcHeightFactor();
    int size = InternalCalcSize(LabelsFormat(), FLabels->Angle(), QString(), LabelsSize) * IHeightFactor;
    // Alternating labels lie in two rows or columns, so the band is twice as deep.
    if (LabelsAlternate)
        size *= 2;
    return size;
}

// With InflateChartRectangle it peels bands off Rect from the outside in: extra space, title,
// labels, then walls, ticks and line. The axis' own FPosAxis is not set in that mode; it is read
// from the edge that remains, by the parent axis for a sub-axis or by Draw. Without the flag Rect
// is kept by this axis' own part, and the three positions are stacked outwards from its edge.
void TChartAxis::CalcRect(TRect& Rect, bool InflateChartRectangle)
{
    // Sub-axes take the outer bands; each line lies where the next band begins.
    for (TChartAxis* sub : VisibleSubAxes()) {
        // A sub-axis shrinks the same Rect before its parent does, so its line position must be
        // read straight after its own call, before the next band moves the edge.
        sub->CalcRect(Rect, true);
        sub->FPosAxis = ApplyPosition(GetRectangleEdge(Rect), Rect);
    }
    IAxisDateTime = IsDateTime();
    if (!InflateChartRectangle) {
        FPosAxis = ApplyPosition(GetRectangleEdge(Rect), Rect);
        FPosLabels = InflateAxisPos(FPosAxis, SizeTickAxis(true));
        FPosTitle = InflateAxisPos(FPosLabels, SizeLabels());
        return;
    }
    if (IExtraSpace > 0)
        InflateAxisRect(Rect, IExtraSpace);
    // The title of a depth axis takes no room from the rectangle; it just starts at the edge as it
    // stands now.
    if (IDepthAxis)
        FPosTitle = OtherSide ? Rect.Right : Rect.Left;
    else if (FTitle && FTitle->Visible() && !FTitle->Caption().isEmpty()) {
        const int size = InternalCalcSize(FTitle.get(), FTitle->Angle(), FTitle->Caption(), TitleSize);
        InflateAxisRect(Rect, size);
        // The edge is read after the title's band has been cut, so FPosTitle is the inner border
        // of that band.
        FPosTitle = GetRectangleEdge(Rect);
    }
    if (Labels()) {
        // Forces SizeLabels to compute the factor anew instead of using the one from the previous
        // layout.
        IHeightFactor = 0;
        int size = SizeLabels();
        if (LabelsUseImages)
            size += LabelsImageSize();
        // Tools drawn beside the axis (the data table) take their room with the labels'.
        if (FParentChart && FParentChart->Axes().CalcPosLabels)
            size = FParentChart->Axes().CalcPosLabels(this, size);
        int margin = 0;
        if (FParentChart && FParentChart->Canvas()) {
            FParentChart->Canvas()->AssignFont(LabelsFont());
            margin = DuzRound(FParentChart->Canvas()->TextHeight(QStringLiteral("W")) * LabelsMargin * 0.01);
        }
        // On a left axis with Rect.Left 0, a size of 30 and a margin of 3, the edge moves to 30
        // and FPosLabels becomes 27. The labels end there, and the ticks and the line take the
        // room cut next.
        InflateAxisRect(Rect, size);
        FPosLabels = InflateAxisPos(GetRectangleEdge(Rect), margin);
    }
    // Major ticks are counted just when the labels stand at the ticks; for the other label
    // positions SizeTickAxis leaves their length out.
    const int wall = (FParentChart ? FParentChart->CalcWallSize(this) : 0) + SizeTickAxis(LabelsPosition == lpAtTick);
    if (wall > 0)
        InflateAxisRect(Rect, wall);
    // Title and labels follow the shift that the axis line gets from PositionPercent. This has to
    // wait until Rect has its final size, as a percentage is taken of its extent.
    FPosTitle = ApplyPosition(FPosTitle, Rect);
    FPosLabels = ApplyPosition(FPosLabels, Rect);
}

// The clickable band runs from the axis line to FPosLabels, plus a gap beyond the line. Without
// labels it has no thickness and is the line alone. The start and end are sorted because the
// result must have Left <= Right and Top <= Bottom.
TRect TChartAxis::AxisRect() const
{
    const int a = std::min(IStartPos, IEndPos);
    const int b = std::max(IStartPos, IEndPos);
    int c = FPosAxis, d = FPosAxis;
    if (Labels()) {
        c = std::min(FPosLabels, FPosAxis);
        d = std::max(FPosLabels, FPosAxis);
        // widened on the side of the axis line
        if (FPosAxis >= FPosLabels)
            d += DuzAxisClickGap;
        else
            c -= DuzAxisClickGap;
    }
    return FHorizontal ? TRect{a, c, b, d} : TRect{c, a, d, b};
}

bool TChartAxis::Clicked(int X, int Y) const
{
    // A hidden axis keeps its old positions, so it has to be ruled out before the rectangle is
    // tested.
    if (FParentChart && !FParentChart->IsAxisVisible(this))
        return false;
    TRect r = AxisRect();
    // In 3D the flat band is projected at the depth of the axis, at Width3D for an axis on the
    // other side and at 0 otherwise, and then put in order, since a projection can swap its edges.
    if (FParentChart && FParentChart->View3D() && FParentChart->Canvas())
        r = OrientRectangle(FParentChart->Canvas()->CalcRect3D(r, OtherSide ? FParentChart->Width3D : 0));
    // The borders count as inside on the four sides, so the band without thickness of an axis
    // without labels can still be hit.
    return X >= r.Left && X <= r.Right && Y >= r.Top && Y <= r.Bottom;
}

// --- drawing ---------------------------------------------------------------------------

int TChartAxis::DepthAxisPos() const
{
    // The common height of ticks, labels and title of a depth axis, measured up from the bottom on
    // the other side and down from the top otherwise. The three drawing methods use it so that
    // they stay in line.
    const TRect& r = FParentChart->ChartRect;
    return OtherSide ? r.Bottom - CalcZPos() : r.Top + CalcZPos();
}

// Text beside a depth axis grows away from the chart: it starts at X on the other side and ends at
// X otherwise.
int TChartAxis::DepthAxisAlign() const { return OtherSide ? kAlignLeft : kAlignRight; }

// Draws the axis line between two positions, which are pixels along the axis or, for a depth axis,
// depths. It reads IWallSize, which DrawTicksAndGrids sets beforehand, and draws with the pen and
// brush that method has prepared.
void TChartAxis::DrawLineSegment(int StartPos, int EndPos)
{
    TCanvas3D* canvas = FParentChart->Canvas();
    // Half the pen plus the wall, by which a bottom, left or right line is pushed outwards so that
    // it runs outside the wall rather than over it. A top line stays at FPosAxis.
    const int w = FAxisPen->Width() / 2 + IWallSize;
    if (IDepthAxis) {
        // Along the depth, on the floor's edge (top edge when not on the other side).
        if (!FParentChart->View3D())
            return;
        const TRect& r = FParentChart->ChartRect;
        const int y = OtherSide ? r.Bottom + FParentChart->CalcWallSize(FParentChart->BottomAxis()) - IZPos
                                : r.Top - IZPos;
        canvas->ZLine3D(FPosAxis, y, StartPos, EndPos);
        return;
    }
    // In 3D the line may be a cylinder or a box around it, as thick as the pen each way.
    const TPenLineMode mode = FParentChart->View3D() ? FAxisPen->LineMode() : lmLine;
    const int pw = FAxisPen->Width();
    if (FHorizontal) {
        int x0 = StartPos, x1 = EndPos, y = FPosAxis;
        // A bottom line is made longer at both ends by the thickness of the side walls, so that it
        // reaches their outer corners.
        if (!OtherSide) {
            x0 -= FParentChart->CalcWallSize(FParentChart->LeftAxis());
            x1 += FParentChart->CalcWallSize(FParentChart->RightAxis());
            y += w;
        }
        if (mode == lmCylinder) {
            canvas->Cylinder(false, x0, y - pw, x1, y + pw, IZPos - pw, IZPos + pw, true);
            // The brush is shared by the drawing that follows, which would be shaded too if the
            // gradient stayed on.
            canvas->Brush()->Gradient()->SetVisible(false);  // the cylinder's shading
        }
        else if (mode == lmRectangle)
            canvas->Cube(x0, x1, y - pw, y + pw, IZPos - pw, IZPos + pw, true);
        else
            canvas->HorizLine3D(x0, x1, y, IZPos);
        return;
    }
    const int x = OtherSide ? FPosAxis + w : FPosAxis - w;
    // A vertical line reaches down past the bottom wall, to meet the bottom axis at the corner.
    const int y1 = EndPos + FParentChart->CalcWallSize(FParentChart->BottomAxis());
    if (mode == lmCylinder) {
        canvas->Cylinder(true, x - pw, StartPos, x + pw, y1, IZPos - pw, IZPos + pw, true);
        canvas->Brush()->Gradient()->SetVisible(false);
    }
    else if (mode == lmRectangle)
        canvas->Cube(x - pw, x + pw, StartPos, y1, IZPos - pw, IZPos + pw, true);
    else
        canvas->VertLine3D(x, StartPos, y1, IZPos);
}

// Offset is the gap from the line and Length the reach, both counted outwards. Inner ticks pass
// both as negative numbers and come out on the chart's side by the same formulas. On a bottom axis
// at 200 with a pen of 1 and no wall, (1, 4) draws 201 to 205 and (-1, -4) draws 199 to 195.
void TChartAxis::DrawTick(int Position, int Offset, int Length)
{
    TCanvas3D* canvas = FParentChart->Canvas();
    // Bottom, left and right ticks start beyond the wall, like the line itself; top and depth axis
    // ticks use the plain Offset.
    const int d = Offset + IWallSize;
    if (IDepthAxis) {
        const int y = DepthAxisPos();
        if (OtherSide)
            canvas->HorizLine3D(FPosAxis + Offset, FPosAxis + Offset + Length, y, Position);
        else
            canvas->HorizLine3D(FPosAxis - Offset, FPosAxis - Offset - Length, y, Position);
        return;
    }
    if (FHorizontal) {
        if (OtherSide)
            canvas->VertLine3D(Position, FPosAxis - Offset, FPosAxis - Offset - Length, IZPos);
        else {
            const int p = FPosAxis + d + FAxisPen->Width() - 1;
            canvas->VertLine3D(Position, p, p + Length, IZPos);
        }
        return;
    }
    if (OtherSide)
        canvas->HorizLine3D(FPosAxis + d, FPosAxis + d + Length, Position, IZPos);
    else {
        const int p = FPosAxis - d - FAxisPen->Width() + 1;
        canvas->HorizLine3D(p, p - Length, Position, IZPos);
    }
}

void TChartAxis::DrawGridLine(int Position)
{
    // Both ends are left out, so a grid line is not drawn over the frame or the neighbouring axis.
    // The test needs IStartPos below IEndPos.
    if (!(IStartPos < Position && Position < IEndPos))
        return;
    TCanvas3D* canvas = FParentChart->Canvas();
    const TRect& r = FParentChart->ChartRect;
    if (IDepthAxis) {
        // At the depth of the position: up the left wall and across the floor.
        const TRect& r = FParentChart->ChartRect;
        canvas->VertLine3D(r.Left, r.Top, r.Bottom, Position);
        canvas->HorizLine3D(r.Left, r.Right, r.Bottom, Position);
        return;
    }
    if (FParentChart->View3D()) {
        // In 3D the lines cross the whole chart rectangle, on the back wall or in front.
        const int from = FHorizontal ? r.Top : r.Left;
        const int to = FHorizontal ? r.Bottom : r.Right;
        const int w = FParentChart->Width3D;
        if (FParentChart->AxisBehind()) {
            // The line on the back wall, at full depth. The part on the side wall follows and is
            // hidden by a flag of its own.
            if (!IHideBackGrid) {
                if (FHorizontal)
                    canvas->VertLine3D(Position, from, to, w);
                else
                    canvas->HorizLine3D(from, to, Position, w);
            }
            // ZPosition says, in percent of the depth, where the side line begins. With Width3D 40
            // a ZPosition of 50 draws from 20 to 40; at 100 start and end coincide and the line is
            // skipped.
            const int z0 = DuzRound(w * FGrid->ZPosition() * 0.01);
            if (!IHideSideGrid && z0 != w) {
                if (FHorizontal)
                    canvas->ZLine3D(Position, FPosAxis, z0, w);
                else
                    canvas->ZLine3D(FPosAxis, Position, z0, w);
            }
        } else if (FHorizontal) {
            canvas->VertLine3D(Position, from, to, 0);
        } else {
            canvas->HorizLine3D(from, to, Position, 0);
        }
        return;
    }
    // The first pixel inside the rectangle, so that the line does not cover the frame.
    int from = FHorizontal ? r.Top + 1 : r.Left + 1;
    int to = FHorizontal ? r.Bottom : r.Right;
    // With a partner axis the line covers just the stretch between the partner's maximum and
    // minimum, which keeps the grid inside its own panel when several axes share the chart
    // rectangle. An inverted partner has these ends the other way round.
    if (FUsePartnerAxis && FPartnerAxis) {
        from = FPartnerAxis->CalcPosValue(FPartnerAxis->Maximum());
        to = FPartnerAxis->CalcPosValue(FPartnerAxis->Minimum());
        if (FPartnerAxis->Inverted())
            std::swap(from, to);
    }
    if (FHorizontal)
        canvas->VertLine3D(Position, from, to, 0);
    else
        canvas->HorizLine3D(from, to, Position, 0);
}

void TChartAxis::DrawGrids(int NumTicks)
{
    // Stripes between the grid lines (grid band tools) go under the lines, also when
    // the lines themselves are hidden.
    if (OnDrawGrids)
        OnDrawGrids(this);
    // NumTicks is used as an index limit for Tick without a further check, so it must not exceed
    // the size of Tick.
    if (!FGrid->Visible() || NumTicks <= 0)
        return;
    TCanvas3D* canvas = FParentChart->Canvas();
    canvas->BeginEntity(QStringLiteral("Grid"), nullptr, nullptr);
    canvas->SetBackMode(cbmTransparent);
    canvas->Brush()->SetStyle(bsClear);
    canvas->AssignVisiblePenColor(FGrid.get(), FGrid->Color() == clDuzColor ? kGridAutoColor : FGrid->Color());
    // DrawEvery is a divisor below; the lower limit of 1 prevents a division by zero.
    const int every = std::max(1, FGrid->DrawEvery());
    // Centred lines lie halfway between neighbours, so n ticks give at most n - 1 lines: ticks at
    // 10, 30 and 50 give lines at 20 and 40. The loop starts at 1 because each step looks back at
    // the tick before.
    if (FGrid->Centered()) {
        for (int i = 1; i < NumTicks; ++i)
            if (i % every == 0)
                DrawGridLine(DuzRound((Tick[std::size_t(i)] + Tick[std::size_t(i - 1)]) * 0.5));
    } else {
        for (int i = 0; i < NumTicks; ++i)
            if (i % every == 0)
                DrawGridLine(Tick[std::size_t(i)]);
    }
    canvas->EndEntity();
}

// Positions of the minor ticks in pixels, shared by the minor ticks and the minor grid. They are
// not sorted, and are empty when there is no tick or MinorTickCount is below 1.
std::vector<int> TChartAxis::MinorTickPositions() const
{
    std::vector<int> result;
    const int n = int(Tick.size());
    // The count is stored in chart files: more minor ticks between two labels than the
    // axis has pixels would only draw over each other (and two thousand million of them
    // took minutes and gigabytes).
    const std::int64_t pixels = std::abs(std::int64_t(IEndPos) - IStartPos);
    // The lower limit of 1 applies to the pixel count and not to MinorTickCount: a count of 0
    // stays 0 and ends the method below.
    const int count = int(std::min<std::int64_t>(MinorTickCount, std::max<std::int64_t>(1, pixels)));
    if (n < 1 || count < 1)
        return result;
    // The one filter for the candidates: the loops below may run past the axis, and what falls on
    // or outside its ends is dropped here.
    auto add = [&](int p) {
        if (IStartPos < p && p < IEndPos)
            result.push_back(p);
    };
    if (!FLogarithmic) {
        // A linear axis needs two ticks to know its spacing. A logarithmic one can do with a
        // single tick, as the base gives the next value.
        if (n < 2)
            return result;
        // Beyond the first and the last tick there is no neighbour, so the spacing of the first
        // pair is carried on there. Ticks at 50 and 100 with 4 minor ones give 10 pixels: 40, 30,
        // 20, 10 before the first and 110 to 140 after the last. The signed difference serves
        // ticks listed in either direction.
        const double outer = double(Tick[1] - Tick[0]) / (count + 1);
        for (int j = 1; j <= count; ++j) {
            add(Tick[0] - DuzRound(j * outer));
            add(Tick[std::size_t(n - 1)] + DuzRound(j * outer));
        }
        for (int i = 1; i < n; ++i) {
            // Each gap has its own step, since rounding can make the gaps differ by a pixel.
            // Between 50 and 100 with 4 minor ticks this adds 90, 80, 70 and 60.
            const double step = double(Tick[std::size_t(i)] - Tick[std::size_t(i - 1)]) / (count + 1);
            for (int j = 1; j <= count; ++j)
                add(Tick[std::size_t(i)] - DuzRound(j * step));
        }
        return result;
    }
    // The values at which a decade begins. For rising ticks at about 1, 10 and 100 in base 10 the
    // list is 10, 1, 100: the last divided by the base stands for the tick before it, which the
    // loop therefore leaves out.
    std::vector<double> starts{CalcPosPoint(Tick[std::size_t(n - 1)]) / FLogarithmicBase};
    for (int i = 0; i <= n - 3; ++i)
        starts.push_back(CalcPosPoint(Tick[std::size_t(i)]));
    starts.push_back(CalcPosPoint(Tick[std::size_t(n - 1)]));
    std::vector<double> handled;
    for (double v : starts) {
        // The divided value can equal one taken from a tick; the same decade must not be added
        // twice.
        if (std::find(handled.begin(), handled.end(), v) != handled.end())
            continue;
        handled.push_back(v);
        // The steps are equal in value, and CalcPosValue crowds them towards the end of the
        // decade. From 1 in base 10 with 8 minor ticks the step is (10 - 1) / 9 = 1, giving the
        // values 2 to 9.
        const double step = (v * FLogarithmicBase - v) / (count + 1);
        for (int j = 1; j <= count; ++j) {
            // v is the loop's copy, so counting it up changes neither starts nor the value kept in
            // handled.
            v += step;
            if (IMinimum <= v && v <= IMaximum)
                add(CalcPosValue(v));
        }
    }
    return result;
}

// Draws from the line outwards and then inwards: line, ticks, grid, inner ticks, minor ticks,
// minor grid. What comes later lies on top, so inner ticks stay visible over the grid lines.
void TChartAxis::DrawTicksAndGrids()
{
    TCanvas3D* canvas = FParentChart->Canvas();
    canvas->Brush()->SetStyle(bsClear);
    canvas->SetBackMode(cbmTransparent);
    // DrawLineSegment and DrawTick read this field, so it has to be set before either is called.
    IWallSize = FParentChart->CalcWallSize(this);
    if (FAxisPen->Visible()) {
        canvas->AssignVisiblePenColor(FAxisPen.get(), FAxisPen->Color());
        // A solid cylinder or box in the pen's colour; a flat chart keeps the line's pen.
        if (FAxisPen->LineMode() != lmLine && FParentChart->View3D()) {
            // The faces of a cylinder or box are filled by the brush; the pen would add outlines
            // around them.
            canvas->Pen()->SetStyle(psClear);
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(FAxisPen->Color());
        }
        // A handler replaces the line, it does not add to it. It runs with the pen and brush
        // already set for the axis.
        if (OnDrawAxis)
            OnDrawAxis(this);
        else
            DrawLineSegment(IStartPos, IEndPos);
    }
    const int numTicks = int(Tick.size());
    if (TickLength != 0 && FTicks->Visible()) {
        canvas->BeginEntity(QStringLiteral("Ticks"), nullptr, nullptr);
        canvas->AssignVisiblePenColor(FTicks.get(), FTicks->Color());
        for (int t : Tick)
            DrawTick(t, 1, TickLength);
        canvas->EndEntity();
    }
    DrawGrids(numTicks);
    // Inner ticks go through DrawTick with offset and length negated, which turns them towards the
    // chart.
    if (TickInnerLength != 0 && FTicksInner->Visible()) {
        canvas->BeginEntity(QStringLiteral("InnerTicks"), nullptr, nullptr);
        canvas->AssignVisiblePenColor(FTicksInner.get(), FTicksInner->Color());
        for (int t : Tick)
            DrawTick(t, -1, -TickInnerLength);
        canvas->EndEntity();
    }
    if (numTicks > 0 && MinorTickLength != 0 && FMinorTicks->Visible()) {
        canvas->BeginEntity(QStringLiteral("MinorTicks"), nullptr, nullptr);
        canvas->AssignVisiblePenColor(FMinorTicks.get(), FMinorTicks->Color());
        for (int p : MinorTickPositions())
            DrawTick(p, 1, MinorTickLength);
        canvas->EndEntity();
    }
    if (numTicks > 0 && FMinorGrid->Visible()) {
        canvas->AssignVisiblePenColor(FMinorGrid.get(), FMinorGrid->Color());
        for (int p : MinorTickPositions())
            DrawGridLine(p);
    }
    canvas->SetBackMode(cbmOpaque);
}

// Places and writes one label, or the title in perspective. It measures the text, shifts and
// aligns it by the kind of axis, lets OnDrawLabel change it, builds the box, and then writes it by
// one of several routes: raised exponent, turned on a depth axis, turned, HTML or plain lines. The
// caller must have assigned the label's font already, as the measuring uses the canvas' current
// one.
void TChartAxis::DrawAxisLabel(int X, int Y, int Z, const QString& Text, int Angle, TDuzPicture* Picture,
                               TCustomTextShape* Format)
{
    TCanvas3D* canvas = FParentChart->Canvas();
    // Brings the angle into 0 to 359, so that -90 becomes 270 and 360 counts as flat in the
    // comparisons with 0 below.
    while (Angle < 0)
        Angle += 360;
    Angle %= 360;
    const int h = canvas->TextHeight(QStringLiteral("W"));
    QString text = Text;
    if (!Format)
        Format = LabelsFormat();
    // HTML text counts the lines it renders (its line breaks are tags), measured whole.
    const bool html = Format->TextFormat() == ttfHtml;
    int htmlWidth = 0;
    int lines = 1;
    // Kept as a lambda because it runs a second time when the handler has changed the text. HTML
    // of 45 pixels height with a line height of 15 counts as 3 lines.
    const auto measureLines = [&] {
        lines = std::max(1, TCustomDuzPanel::LinesOfText(text));
        if (html) {
            int parts = 0;
            const TPoint size = FParentChart->MultiLineTextSize(text, ttfHtml, parts);
            htmlWidth = size.X;
            if (h > 0)
                lines = std::max(1, DuzRound(double(size.Y) / h));
        }
    };
    measureLines();
    int align;
    if (IDepthAxis)
        align = DepthAxisAlign();
    else if (FHorizontal)
        align = kAlignCenter | (OtherSide ? kAlignBottom : 0);
    else if (LabelsAlign == alCenter) {
        // centred in the labels band
        align = kAlignCenter;
        X += OtherSide ? SizeLabels() / 2 : -(SizeLabels() / 2);
    } else if (LabelsAlign == alOpposite) {
        // Labels are lined up at the far side of the band: on a left axis X moves out by the whole
        // band and the text runs from there towards the axis.
        align = OtherSide ? kAlignRight : kAlignLeft;
        X += OtherSide ? SizeLabels() : -SizeLabels();
    } else
        align = OtherSide ? kAlignLeft : kAlignRight;
    if (OnDrawLabel) {
        // The handler is told where the label is placed: X where its box is aligned, Y one
        // line above the box's top (above its bottom on a top axis), Z its depth. It may
        // change the text (measured again, so that the box still fits it), hide the label
        // or give another depth; the box stays where the axis placed it.
        int placedY = FHorizontal ? Y - h : Y - DuzRound(h * 0.5 * (lines + 1));
        if (!FHorizontal && !IDepthAxis)
            placedY -= h / 2;
        int x = X, y = placedY, z = Z;
        bool draw = true;
        const QString given = text;
        OnDrawLabel(this, x, y, z, text, draw);
        if (!draw)
            return;
        Z = z;
        if (text != given)
            measureLines();
    }
    // Centres the text on the tick: two lines of 16 go up by 16. DrawTurnedLabel takes this shift
    // back, so the two must be changed together.
    if (!FHorizontal && !IDepthAxis)
        Y -= DuzRound(h * 0.5 * lines);

    // The unrotated box of the text.
    int widest = htmlWidth;
    if (!html)
        for (int i = 0; i < lines; ++i)
            widest = std::max(widest, canvas->TextWidth(text.section(DuzLineSeparator, i, i)));
    const int textHeight = h * lines;
    QString base, exponent;
    // A turned label with an exponent is written upright at its box. A label of several
    // lines keeps them: the exponent's small text would hold the line breaks.
    const bool raised = LabelsExponent && lines == 1 && DuzSplitExponent(text, base, exponent);
    // With raised exponents on, every label box of the axis leaves room for them: a tenth
    // of the whole text's width back on a horizontal axis, and lower by part of its height
    // (a turned label on a horizontal axis takes its height from its turn instead).
    int exponentDx = 0;
    if (LabelsExponent) {
        // A text 50 wide moves 5 to the left. For a turned label X is left alone here and the
        // shift is handed to DrawTurnedLabel in the call.
        exponentDx = FHorizontal ? DuzRound(widest * 0.1) : 0;
        if (Angle == 0)
            X -= exponentDx;
        // For one line of 16 pixels the label goes 8 lower on a horizontal axis and 2 lower on a
        // vertical one.
        if (Angle == 0 || !FHorizontal)
            Y += DuzRound(textHeight * (FHorizontal ? 0.5 : 0.125));
    }
    // An opaque box holds its margins (and a frame, when it sizes itself) around the text.
    const bool opaque = !Format->Transparent() && Angle == 0 && Format->Text().isEmpty();
    int boxWidth = widest, boxHeight = textHeight;
    TMargins* margins = Format->Margins();
    if (opaque) {
        if (Format->AutoSize() && Format->Pen()->Visible()) {
            boxWidth += Format->Pen()->Width() + 1;
            boxHeight += Format->Pen()->Width() + 1;
        }
        // Must run before the margins are read: the sizes just below and ILast further down are
        // taken after this call.
        margins->Calculate(boxWidth, boxHeight, textHeight);
        boxWidth += 2 * margins->HorizSize();
        boxHeight += margins->VertSize();
    }
    int left = X;
    if ((align & kAlignCenter) == kAlignCenter)
        left -= boxWidth / 2;
    else if ((align & kAlignCenter) == kAlignRight)
        left -= boxWidth;
    const int top = (align & kAlignBottom) ? Y - textHeight : Y;
    const TRect box{left, top, left + boxWidth, top + boxHeight};

    // Over an opaque back box only the labels that touch it are drawn.
    if (!FParentChart->View3D() && FShape && FShape->Visible() && !FShape->Transparent()
        && !DuzRectIntersects(box, ShapeRect()))
        return;

    if (LabelsUseImages && Picture && Picture->Valid())
        DrawLabelPicture(box, Z, Picture);
    // The font, the brush and the back mode are set again after the box is drawn, since the text
    // is written with them.
    if (opaque) {
        Format->Draw(FParentChart, box, 0, Z);
        canvas->AssignFont(Format->Font());
        canvas->Brush()->SetStyle(bsClear);
        canvas->SetBackMode(cbmTransparent);
    }
    // Flat plain text is written by its box: aligned as the box aligns its text, below its
    // top margin (an opaque box's margins and frame; a transparent box has none).
    if (Angle == 0 && !html) {
        const TRect inner = opaque ? margins->ILast : TRect{};
        // The box's top already accounts for a top axis, where the text stands above Y. The
        // alignments set below therefore carry no bottom flag; keeping it would lift the text a
        // second time.
        Y = box.Top + inner.Top;
        if (opaque && Format->Pen()->Visible())
            Y += Format->Pen()->Width() / 2 + 1;
        switch (Format->TextAlignment()) {
        case taLeftJustify:
            align = kAlignLeft;
            X = box.Left + inner.Left;
            break;
        case taRightJustify:
            align = kAlignRight;
            X = box.Right - inner.Right;
            break;
        case taCenter:
            align = kAlignCenter;
            X = (box.Left + box.Right) / 2;
            break;
        }
    }
    // On a depth axis the exponent form wins over the angle, so such a label is written upright
    // even when it is turned.
    if (raised && (Angle == 0 || IDepthAxis)) {
        DrawExponentLabel(X, Y, Z, base, exponent, align);
        return;
    }
    canvas->SetTextAlign(align);
    // A turned label on a depth axis shows its first line only.
    if (Angle != 0 && IDepthAxis) {
        canvas->RotateLabel3D(X, Y, Z, text.section(DuzLineSeparator, 0, 0), Angle);
        return;
    }
    if (Angle != 0) {
        // X is reduced here because the flat path above is the one that applies exponentDx itself.
        // Base and exponent are passed just when the label is to be written raised.
        DrawTurnedLabel(X - exponentDx, Y, Z, text, Angle, widest, lines, Format, raised ? &base : nullptr,
                        raised ? &exponent : nullptr);
        return;
    }
    if (html) {
        canvas->TextOut3D(X, Y, Z, text, true);
        return;
    }
    for (int i = 0; i < lines; ++i)
        canvas->TextOut3D(X, Y + i * h, Z, text.section(DuzLineSeparator, i, i), false);
}

// A turned label: its unturned box is placed so that, turned about its centre, the text
// starts beside the axis (at the tick on a horizontal axis, centred on it on a vertical
// one), then the text is drawn turned about that centre.
void TChartAxis::DrawTurnedLabel(int X, int Y, int Z, const QString& Text, int Angle, int W, int Lines,
                                 TCustomTextShape* Format, const QString* Base, const QString* Exponent)
{
    TCanvas3D* canvas = FParentChart->Canvas();
    const int h = canvas->TextHeight(QStringLiteral("W"));
    int H = h * Lines;
    // An opaque box holds its margins (and a frame, when it sizes itself), as a flat one.
    const bool opaque = Format && !Format->Transparent() && Format->Text().isEmpty();
    int textTop = 0;
    if (opaque) {
        const int textHeight = H;
        if (Format->AutoSize() && Format->Pen()->Visible()) {
            W += Format->Pen()->Width() + 1;
            H += Format->Pen()->Width() + 1;
        }
        TMargins* margins = Format->Margins();
        margins->Calculate(W, H, textHeight);
        W += 2 * margins->HorizSize();
        H += margins->VertSize();
        // How far the text lies below the box's top: the margin and, with a frame, half its pen
        // plus one pixel, as for a flat label.
        textTop = margins->ILast.Top + (Format->Pen()->Visible() ? Format->Pen()->Width() / 2 + 1 : 0);
    }
    const double sine = std::fabs(std::sin(Angle * M_PI / 180.0));
    // Y as the flat box takes it: one line up on a horizontal axis, centred on a vertical one
    // (it came here already lifted by half the text on a vertical axis).
    int y = FHorizontal ? Y - h : Y + DuzRound(h * 0.5 * Lines) - h / 2 - DuzRound(h * 0.5 * (Lines + 1));
    // Adds back the line that y was lifted by. On a vertical axis with one line of 16 at tick 100,
    // Y arrives as 92, y becomes 92 + 8 - 8 - 16 = 76 and top 92, so the box is centred on 100. A
    // horizontal axis gets another top below.
    int left, top = h + y;
    if (FHorizontal)
        left = X - W / 2;  // centred
    else if (LabelsAlign == alCenter)
        left = X - W / 2;
    else
        left = (OtherSide != (LabelsAlign == alOpposite)) ? X : X - W;
    double half = W * 0.5;
    if (OtherSide)
        half -= H * 0.25;
    // The turned text reaches half its width, times the sine, above and below its centre, so the
    // box has to move that far from the axis. On a bottom axis at 90 degrees with W 40 and H 16, s
    // is 20 + 16 = 36 and top lands at Y + 20; the text then covers Y + 8 to Y + 48.
    double s = sine * half;
    if (OtherSide)
        s = -s;
    if (FHorizontal && Lines == 1)
        s += H;
    if (FHorizontal) {
        top = DuzRound(s) + y;
        // The sideways counterpart: a slanted label has its end, not its middle, near the tick. At
        // 45 degrees with W 40 the shift is 0.707 * 20, about 14 pixels, to the left on a bottom
        // axis; upright text hardly moves.
        double c = LabelsAlign == alCenter ? sine * (H + half) : std::cos(Angle * M_PI / 180.0) * half;
        if ((OtherSide && Angle > 180) || (!OtherSide && Angle < 180))
            c = -c;
        left += DuzRound(c);
    } else {
        // The box is centred one text height away from X, which suits upright text. On a left axis
        // with W 40 and H 16 it spans X - 36 to X + 4, so its centre is X - 16 and text at 90
        // degrees covers X - 24 to X - 8.
        left = OtherSide ? X - DuzRound(W * 0.5) + H : X - DuzRound(W * 0.5) - H;
    }
    TRect box{left, top, left + W, top + H};
    // The flat box is kept for the exponent form, which is written with a depth and projected by
    // the canvas. Passing the moved box there would project it twice.
    const TRect flatBox = box;
    if (FParentChart->View3D()) {
        // Only the corner is projected; the box keeps its size, so the label does not shrink with
        // the depth.
        const TPoint p = canvas->Calculate3DPosition(box.Left, box.Top, Z);
        OffsetRect(box, p.X - box.Left, p.Y - box.Top);
    }
    if (opaque) {
        Format->Draw(FParentChart, box, Angle, Z);
        canvas->AssignFont(Format->Font());
        canvas->Brush()->SetStyle(bsClear);
        canvas->SetBackMode(cbmTransparent);
    }
    // Base and exponent are written upright, as the box centres its text.
    if (Base && Exponent) {
        DrawExponentLabel((flatBox.Left + flatBox.Right) / 2, flatBox.Top + textTop, Z, *Base, *Exponent,
                          kAlignCenter);
        return;
    }
    const TPoint centre{(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2};
    canvas->SetTextAlign(kAlignCenter);
    // The canvas turns the lines about this common centre, which keeps several lines together as
    // one block. The switch must be off again afterwards, or text turned later would use this
    // label's centre.
    canvas->ITextCenter = centre;
    canvas->IUseTextCenter = true;
    for (int i = 0; i < Lines; ++i)
        canvas->RotateLabel(centre.X, box.Top + textTop + i * h, Text.section(DuzLineSeparator, i, i), Angle);
    canvas->IUseTextCenter = false;
}

// Puts the picture on the outer side of the label's box: below it on a bottom axis, above it on a
// top one, left or right of it on a vertical axis. LabelsImageSize reserves the room for it in
// CalcRect.
void TChartAxis::DrawLabelPicture(const TRect& Box, int Z, TDuzPicture* Picture)
{
    TGraphic* graphic = Picture->Filtered();
    if (!graphic)
        return;
    const int w = graphic->Width(), h = graphic->Height();
    int left, top;
    if (FHorizontal) {
        left = (Box.Left + Box.Right) / 2 - w / 2;
        top = OtherSide ? Box.Top - h : Box.Bottom;
    } else {
        left = OtherSide ? Box.Right : Box.Left - w;
        top = (Box.Top + Box.Bottom) / 2 - h / 2;
    }
    TRect r{left, top, left + w, top + h};
    TCanvas3D* canvas = FParentChart->Canvas();
    if (FParentChart->View3D()) {
        // The corner follows the projection while the picture keeps its size in pixels.
        const TPoint p = canvas->Calculate3DPosition(left, top, Z);
        r = TRect{p.X, p.Y, p.X + w, p.Y + h};
    }
    canvas->StretchDraw(r, graphic);
}

int TChartAxis::MaxImageWidth()
{
    int result = 0;
    if (!FParentChart)
        return result;
    for (TChartSeries* s : FParentChart->SeriesList().Items()) {
        // On a vertical axis this keeps the series whose YMandatory is false, those that have
        // their point labels along the vertical side.
        if (!s->Active() || !s->HasPictures() || s->YMandatory() != FHorizontal || !s->AssociatedToAxis(this))
            continue;
        // The widest of the series' pictures counts, whether its point is in view or not.
        for (int i = 0; i < s->Pictures()->Count(); ++i)
            if (TDuzPicture* picture = s->Pictures()->Get(i); picture && picture->Valid())
                result = std::max(result, picture->Graphic()->Width());
    }
    return result;
}

int TChartAxis::LabelsImageSize()
{
    // Room across the axis: picture widths for a vertical axis, heights for a horizontal one.
    if (!FHorizontal)
        return MaxImageWidth();
    // Only labels taken from series points carry pictures.
    const TAxisLabelStyle style = CalcLabelStyle();
    if (!FParentChart || !FItems.Auto() || (style != talText && style != talMark && style != talPointValue))
        return 0;
    int result = 0;
    for (TChartSeries* s : FParentChart->SeriesList().Items()) {
        if (!s->Active() || !s->HasPictures() || !s->AssociatedToAxis(this))
            continue;
        const int first = std::max(0, s->FirstVisibleIndex);
        // A negative LastVisibleIndex means no range is known, so the points are gone through up
        // to the last. The limits also guard against indices left over from a series that has
        // since become shorter.
        const int last = s->LastVisibleIndex < 0 ? s->Count() - 1 : std::min(s->LastVisibleIndex, s->Count() - 1);
        for (int i = first; i <= last; ++i) {
            TDuzPicture* picture = s->Pictures()->Get(i);
            if (!picture || !picture->Valid())
                continue;
            // With point labels the axis counts points, so the index is the position on it;
            // otherwise the x value is. Points out of the axis' range take no room.
            const double value = s->HasPointLabels() ? i : s->GetxValue(i);
            if (value >= IMinimum && value <= IMaximum)
                result = std::max(result, picture->Graphic()->Height());
        }
    }
    return result;
}

// Splits at the first letter E of either case: "1.5e+3" gives "1.5" and "+3". Without one it
// returns false and leaves Base and Exponent as they were.
bool DuzSplitExponent(const QString& Text, QString& Base, QString& Exponent)
{
    const int e = Text.toUpper().indexOf(QLatin1Char('E'));
    if (e < 0)
        return false;
    Base = Text.left(e);
    Exponent = Text.mid(e + 1);
    return true;
}

void TChartAxis::DrawExponentLabel(int X, int Y, int Z, const QString& Base, const QString& Exponent, int Align)
{
    // (X, Y) is where the label's box writes its text, aligned as Align says: the base
    // there in the label font, the exponent at three quarters of it, 1 pixel after the
    // base and raised by half a line less 2 pixels.
    TCanvas3D* canvas = FParentChart->Canvas();
    const int h = canvas->TextHeight(QStringLiteral("W"));
    const int baseWidth = canvas->TextWidth(Base);
    TDuzFont labelFont;
    labelFont.Assign(canvas->Font());
    // The size read from the canvas font is divided by the zoom before it goes to AssignFontSize.
    // At FontZoom 200 a font of 16 asks for 16 * 0.75 / 2 = 6 for the exponent.
    const double zoom = canvas->IZoomText && canvas->FontZoom != 100 ? canvas->FontZoom * 0.01 : 1.0;
    TDuzFont small;
    small.Assign(&labelFont);
    // Where the base ends depends on its alignment: right-aligned it ends at X, centred half its
    // width further, left-aligned its whole width further. The exponent starts one pixel after
    // that.
    int after = X + 1;
    if ((Align & kAlignCenter) == kAlignCenter)
        after += baseWidth / 2;
    else if ((Align & kAlignCenter) == kAlignLeft)
        after += baseWidth;
    // The mask drops the bottom flag, as Y is the top of the text here.
    canvas->SetTextAlign(Align & kAlignCenter);
    canvas->TextOut3D(X, Y, Z, Base, false);
    canvas->AssignFontSize(&small, labelFont.SizeFloat() * 0.75 / zoom);
    canvas->SetTextAlign(kAlignLeft);
    canvas->TextOut3D(after, Y - (h / 2 - 2), Z, Exponent, false);
    // Puts the label font back, so that the next text and its measuring do not use the small one.
    canvas->AssignFontSize(&labelFont, labelFont.SizeFloat() / zoom);
}

// Draws the listed labels, either before or after ticks and grids as LabelsBehind says. For each
// item it picks the format, text and position and leaves the placing to DrawAxisLabel.
void TChartAxis::DrawLabelsOnTop()
{
    TCanvas3D* canvas = FParentChart->Canvas();
    canvas->BeginEntity(QStringLiteral("Labels"), nullptr, nullptr);
    canvas->AssignFont(LabelsFont());
    canvas->Brush()->SetStyle(bsClear);
    canvas->SetBackMode(cbmTransparent);
    const bool custom = !FItems.Auto();
    // The hovered label is drawn in the hover look (its box too) at the labels' size; a
    // copy of the look, as changing the hover's own font would repaint the chart.
    const bool hoverShown = FParentChart->Hover()->Visible() && FItems.HasSelected()
                            && FItems.Selected()->Hover()->Visible();
    // -1 matches no index in the loop, so no label gets the hover look then.
    const int hovered = hoverShown ? FItems.Selected()->HoverIndex() : -1;
    std::unique_ptr<TDuzHover> hoverLook;
    if (hovered >= 0) {
        hoverLook = std::make_unique<TDuzHover>(nullptr);
        hoverLook->Assign(FItems.Selected()->Hover());
        hoverLook->Font()->SetSizeFloat(LabelsFont()->SizeFloat());
    }
    for (int i = 0; i < FItems.Count(); ++i) {
        TAxisItem* item = FItems[i];
        // Items outside the axis range are skipped unless IDrawAll is set. The skip comes before
        // the alternation below, so labels that are not drawn do not disturb the pattern.
        const bool inRange = (item->Value() >= IMinimum && item->Value() <= IMaximum) || FItems.IDrawAll;
        if (!inRange || !item->ActiveFormat()->Visible())
            continue;
        TCustomTextShape* format = item->ActiveFormat();
        if (i == hovered)
            format = hoverLook.get();
        canvas->AssignFont(format->Font());
        // A custom item without a text shows its value in the axis' own format; an automatic item
        // shows its text as listed.
        const QString text = custom && item->Text().isEmpty() ? LabelValue(item->Value()) : item->Text();
        // Custom labels drawn behind the ticks take the before/after-tick shift there, as the
        // automatic ones took it when they were listed.
        int pos = item->LabelPos;
        if (custom && LabelsBehind && LabelsPosition != lpAtTick) {
            const int half = canvas->TextWidth(text) / 2;
            pos += LabelsPosition == lpAfterTick ? half : -half;
        }
        int cross = FPosLabels;
        if (LabelsAlternate) {
            if (!FAlternateFlag) {
                // The shift goes outwards on each side: a bottom label goes one line down, a top
                // one up. For a vertical axis the distance is negative, so the same formula moves
                // a left label to the left and a right one to the right. SizeLabels has doubled
                // the band for this.
                const int d = FHorizontal ? canvas->TextHeight(QStringLiteral("W")) : -MaxLabelsWidth();
                cross = OtherSide ? FPosLabels - d : FPosLabels + d;
            }
            FAlternateFlag = !FAlternateFlag;
        }
        if (IDepthAxis) {
            // Along the depth on the floor: the label at the item's depth, beside the
            // axis, not stacked up the vertical axis' labels.
            const TView3DOptions* view = FParentChart->View3DOptions();
            int z = pos;
            if (view && (view->Rotation() == 360 || view->Orthogonal()))
                z += canvas->TextHeight(QStringLiteral("W")) / 2;
            const int x = OtherSide ? FPosLabels : FPosLabels - canvas->TextWidth(QStringLiteral("W")) / 2 - 2;
            DrawAxisLabel(x, DepthAxisPos(), z, text, FLabels->Angle(), item->Picture, format);
        } else if (FHorizontal) {
            DrawAxisLabel(pos, cross, IZPos, text, FLabels->Angle(), item->Picture, format);
        } else {
            DrawAxisLabel(cross, pos, IZPos, text, FLabels->Angle(), item->Picture, format);
        }
    }
    canvas->EndEntity();
}

// Draws the title by one of three routes: turned at half depth for a depth axis, as a shape of its
// own in a flat or orthogonal chart, and as an axis label in perspective. (X, Y) is the point on
// the axis' side that the title is placed against.
void TChartAxis::DrawTitle(int X, int Y)
{
    TCanvas3D* canvas = FParentChart->Canvas();
    canvas->BeginEntity(QStringLiteral("Title"), nullptr, nullptr);
    canvas->AssignFont(FTitle->Font());
    canvas->SetBackMode(cbmTransparent);
    const int angle = FTitle->Angle();
    const TView3DOptions* view = FParentChart->View3DOptions();
    if (IDepthAxis) {
        canvas->SetTextAlign(DepthAxisAlign());
        canvas->RotateLabel3D(X, Y, FParentChart->Width3D / 2, FTitle->Caption(), angle,
                              FTitle->TextFormat() == ttfHtml);
    } else if (!FParentChart->View3D() || (view && view->Orthogonal())) {
        // The title box measures itself and is placed beside the axis, then drawn turned
        // about its centre.
        FTitle->CalcBounds(FParentChart);
        const int w = FTitle->Width(), h = FTitle->Height();
        const TDuzShadow* shadow = FTitle->Shadow();
        const int shadowHeight = shadow->Visible() ? shadow->VertSize() : 0;
        TPoint p;
        if (FHorizontal) {
            p = {X - w / 2, Y};
            if (angle == 90)
                p.Y += OtherSide ? -h : h;
            // Above a top axis the box hangs upwards from Y, so its height and its shadow are
            // taken off.
            if (OtherSide)
                p.Y -= h + shadowHeight;
        } else {
            const int half = h / 2;
            const int off = OtherSide ? half : -half - shadowHeight;
            // Accounts for how much a turned box reaches sideways. For a title of 80 by 16 at 90
            // degrees on a left axis without shadow, s is 1 and p.X is X - 40 - 8, so the centre
            // is X - 8 and the turned title ends at X. At 0 degrees s is 2 and the box lies wholly
            // left of X.
            const double sine = std::fabs(std::sin(angle * M_PI / 180.0));
            const double s = OtherSide ? sine : 2 - sine;
            p = {X - DuzRound(w * s * 0.5) + off, Y - half};
        }
        if (FParentChart->View3D())
            p = canvas->Calculate3DPosition(p.X, p.Y, IZPos);
        FTitle->MoveTo(p);
        FTitle->Draw(FParentChart, FTitle->ShapeBounds, angle, 0);
    } else {
        // In perspective the title is drawn as a label of the axis, without exponents.
        const bool exponent = LabelsExponent;
        LabelsExponent = false;
        // The destructor puts LabelsExponent back even if drawing the title throws, for instance
        // from the OnDrawLabel handler that DrawAxisLabel calls.
        struct Restore {
            TChartAxis* Axis;
            bool Exponent;
            ~Restore() { Axis->LabelsExponent = Exponent; }
        } restore{this, exponent};
        DrawAxisLabel(X, Y, IZPos, FTitle->Caption(), angle, nullptr, FTitle.get());
    }
    canvas->EndEntity();
}

// Draws the axis from back to front: shape, title, labels or ticks as LabelsBehind orders them,
// then the sub-axes. With CalcPosAxis false FPosAxis is kept as set, which sub-axes and the
// CustomDraw methods rely on.
void TChartAxis::Draw(bool CalcPosAxis)
{
    if (!FParentChart || !FParentChart->Canvas())
        return;
    TCanvas3D* canvas = FParentChart->Canvas();
    canvas->BeginEntity(IAxisID.isEmpty() ? ClassName() : IAxisID, nullptr, nullptr);
    IAxisDateTime = FMaster ? FMaster->IAxisDateTime : IsDateTime();
    if (CalcPosAxis)
        FPosAxis = ApplyPosition(GetRectangleEdge(FParentChart->ChartRect), FParentChart->ChartRect);
    if (FShape && FShape->Visible())
        DrawShape();
    if (FTitle && FTitle->Visible() && !FTitle->Caption().isEmpty()) {
        int position = ICenterPos;
        if (FTitle->Position != tpCenter) {
            canvas->AssignFont(FTitle->Font());
            const int half = canvas->TextWidth(FTitle->Caption()) / 2;
            // Tells whether the axis starts at IEndPos. An upright vertical axis starts at the
            // bottom, so tpStart gives IEndPos - half there; a horizontal axis does so only when
            // inverted.
            const bool swap = FHorizontal ? FInverted : !FInverted;
            const bool atStart = (FTitle->Position == tpStart) != swap;
            position = atStart ? IStartPos + half : IEndPos - half;
        }
        if (IDepthAxis)
            DrawTitle(FPosTitle, DepthAxisPos());
        else if (FHorizontal)
            DrawTitle(position, FPosTitle);
        else
            DrawTitle(FPosTitle, position);
    }
    // Runs ahead of the ticks and of both places where labels are drawn, and also when the labels
    // are hidden, as ticks and grids are drawn then too.
    DoDrawLabels();
    if (Labels() && LabelsBehind)
        DrawLabelsOnTop();
    DrawTicksAndGrids();
    if (Labels() && !LabelsBehind)
        DrawLabelsOnTop();
    for (TChartAxis* sub : VisibleSubAxes()) {
        // A sub-axis spans the same pixels as its parent but has its own scale, so its range is
        // computed after the new ends are in place. Its FPosAxis comes from CalcRect, hence
        // Draw(false).
        sub->IStartPos = IStartPos;
        sub->IEndPos = IEndPos;
        sub->IAxisSize = IEndPos - IStartPos;
        sub->ICenterPos = (IStartPos + IEndPos) / 2;
        sub->InternalCalcRange();
        sub->Draw(false);
    }
    canvas->EndEntity();
}

// --- back shape and drawing at given positions -----------------------------------------

TRect TChartAxis::ShapeRect()
{
    int t = SizeLabels() + 3;
    if (TAxisLabelsFormat* f = LabelsFormat())
        t += FHorizontal ? f->Margins()->Top() + f->Margins()->Bottom() : f->Margins()->Left() + f->Margins()->Right();
    if (LabelsPosition == lpAtTick)
        t = std::max(SizeTickAxis(true) - 2, t);
    else
        t += SizeTickAxis(true);
    // The depth is counted outwards from the axis line, and the sign turns it to the other side.
    // That leaves the edges of the rectangle reversed, which OrientRectangle puts right before it
    // is returned.
    if (OtherSide)
        t = -t;
    TRect r = FHorizontal ? TRect{IStartPos, FPosAxis, IEndPos, FPosAxis + t}
                          : TRect{FPosAxis - t, IStartPos, FPosAxis, IEndPos};
    return OrientRectangle(r);
}

void TChartAxis::DrawShape()
{
    // FShape must exist; Draw tests it before calling.
    FShape->Draw(FParentChart, ShapeRect(), 0, IZPos);
}

// Draws the axis once at the given positions and pixel range, with the grid shown or hidden as
// asked. Afterwards the grid's visibility and handler are put back and InternalCalcPositions runs
// again, also when drawing throws.
void TChartAxis::CustomDrawStartEnd(int APosLabels, int APosTitle, int APosAxis, bool GridVisible, int AStartPos,
                                    int AEndPos)
{
    FPosLabels = APosLabels;
    FPosTitle = APosTitle;
    FPosAxis = APosAxis;
    IStartPos = AStartPos;
    IEndPos = AEndPos;
    IAxisSize = IEndPos - IStartPos;
    ICenterPos = (IStartPos + IEndPos) / 2;
    // Depends on IAxisSize, so it comes after the new start and end are stored.
    InternalCalcRange();
    const bool oldVisible = FGrid->Visible();
    // The grid's change handler is taken off while its visibility is switched, so the temporary
    // change is not announced as a real one. It is given back after the visibility is restored,
    // for the same reason.
    TNotifyEvent handler = std::exchange(FGrid->OnChange, nullptr);
    FGrid->SetVisible(GridVisible);
    struct Restore {
        TAxisGridPen* Grid;
        bool Visible;
        // A reference to the local handler, which is declared before the guard and so is still
        // alive when the destructor moves it back.
        TNotifyEvent& Handler;
        TChartAxis* Axis;
        ~Restore()
        {
            Grid->SetVisible(Visible);
            Grid->OnChange = std::move(Handler);
            Axis->InternalCalcPositions();
        }
    } restore{FGrid.get(), oldVisible, handler, this};
    Draw(false);
}

void TChartAxis::CustomDraw(int APosLabels, int APosTitle, int APosAxis, bool GridVisible)
{
    // Brings IStartPos and IEndPos up to date before they are passed on as the range to draw.
    InternalCalcPositions();
    CustomDrawStartEnd(APosLabels, APosTitle, APosAxis, GridVisible, IStartPos, IEndPos);
}

// Draws with a scale of its own as well. The guard inside CustomDrawStartEnd finishes first, while
// the temporary scale still holds; then kept restores the scale and computes the range again from
// it.
void TChartAxis::CustomDrawMinMaxStartEnd(int APosLabels, int APosTitle, int APosAxis, bool GridVisible,
                                          double AMinimum, double AMaximum, double AIncrement, int AStartPos,
                                          int AEndPos)
{
    struct Kept {
        // The fields are filled in order by the brace list below, so the two must keep the same
        // sequence.
        TChartAxis* Axis;
        bool Automatic, AutoMin, AutoMax;
        double Minimum, Maximum, Increment, IMin, IMax;
        ~Kept()
        {
            Axis->FAutomatic = Automatic;
            Axis->FAutomaticMinimum = AutoMin;
            Axis->FAutomaticMaximum = AutoMax;
            Axis->FMinimum = Minimum;
            Axis->FMaximum = Maximum;
            Axis->FIncrement = Increment;
            Axis->IMinimum = IMin;
            Axis->IMaximum = IMax;
            Axis->InternalCalcRange();
        }
    } kept{this, FAutomatic, FAutomaticMinimum, FAutomaticMaximum, FMinimum, FMaximum, FIncrement, IMinimum, IMaximum};
    // The automatic flags go off so that the given minimum and maximum are not replaced by
    // computed ones. The values are written straight into the fields, both the set scale and the
    // working one.
    FAutomatic = FAutomaticMinimum = FAutomaticMaximum = false;
    FMinimum = IMinimum = AMinimum;
    FMaximum = IMaximum = AMaximum;
    FIncrement = AIncrement;
    InternalCalcRange();
    CustomDrawStartEnd(APosLabels, APosTitle, APosAxis, GridVisible, AStartPos, AEndPos);
}

void TChartAxis::CustomDrawMinMax(int APosLabels, int APosTitle, int APosAxis, bool GridVisible, double AMinimum,
                                  double AMaximum, double AIncrement)
{
    // The start and end passed below are the ones this call computes, so it has to come first.
    InternalCalcPositions();
    CustomDrawMinMaxStartEnd(APosLabels, APosTitle, APosAxis, GridVisible, AMinimum, AMaximum, AIncrement, IStartPos,
                             IEndPos);
}

// --- label rectangles ------------------------------------------------------------------

std::unique_ptr<TDuzSelected> TAxisItems::NewSelected() const
{
    TCustomAxisPanel* chart = IAxis ? IAxis->ParentChart() : nullptr;
    // A hover change repaints the chart; the hover look is the labels' own, in bold.
    std::unique_ptr<TDuzSelected> selected(TDuzSelected::CreateChart(chart, chart));
    TDuzHover* hover = selected->Hover();
    hover->SetParent(chart);
    hover->Assign(FFormat.get());
    // Bold is added after Assign, which would otherwise overwrite it with the labels' own style.
    hover->Font()->SetStyle(hover->Font()->Style() | FontStyle(fsBold));
    return selected;
}

TDuzSelected* TAxisItems::Selected()
{
    // Created on first use and owned by FSelected; callers get a borrowed pointer. DrawLabelsOnTop
    // asks HasSelected first, so that merely painting does not create one.
    if (!FSelected)
        FSelected = NewSelected();
    return FSelected.get();
}

// Prepares what the label rectangles have in common: the line height, and the edges across the
// axis in IRect. It also assigns the labels' font, with which RectOf measures its text. IHeight
// stays 0 without a chart or canvas.
void TAxisItems::InitCalcRect()
{
    TCustomAxisPanel* chart = IAxis ? IAxis->ParentChart() : nullptr;
    IHeight = 0;
    if (!chart || !chart->Canvas())
        return;
    chart->Canvas()->AssignFont(FFormat->Font());
    IHeight = chart->Canvas()->TextHeight(QStringLiteral("W"));
    const int p = IAxis->FPosLabels;
    if (IAxis->Horizontal())
        IRect = IAxis->OtherSide ? TRect{0, p - IHeight, 0, p} : TRect{0, p, 0, p + IHeight};
    else
        IRect = IAxis->OtherSide ? TRect{p, 0, p, 0} : TRect{p, 0, p, 0};
}

TRect TAxisItems::RectOf(int Index)
{
    TCustomAxisPanel* chart = IAxis ? IAxis->ParentChart() : nullptr;
    // Prepares only when nothing has been prepared yet, so a caller that needs current positions
    // runs InitCalcRect first, as Clicked does.
    if (IHeight == 0)
        InitCalcRect();
    TAxisItem* item = Get(Index);
    QString text = item->Text();
    if (text.isEmpty())
        text = IAxis->LabelValue(item->Value());
    const int w = chart && chart->Canvas() ? chart->Canvas()->TextWidth(text) : 0;
    TRect r = IRect;
    if (IAxis->Horizontal()) {
        // The label is centred on its position: at 100 with a text 40 wide it covers 80 to 120.
        r.Left = item->LabelPos - w / 2;
        r.Right = r.Left + w;
    } else {
        r.Top = item->LabelPos - IHeight / 2;
        r.Bottom = r.Top + IHeight;
        if (IAxis->OtherSide)
            r.Right = r.Left + w;
        else
            r.Left = r.Right - w;
    }
    if (chart && chart->View3D() && chart->Canvas()) {
        // The projected corner moves the rectangle as a whole and leaves its size unchanged.
        const TPoint p = chart->Canvas()->Calculate3DPosition(r.Left, r.Top, IAxis->IZPos);
        OffsetRect(r, p.X - r.Left, p.Y - r.Top);
    }
    return r;
}

// Index of the label under the point, or -1. Where labels overlap the lowest index wins. The
// common part is prepared anew on each call, as the axis may have moved since the last one.
int TAxisItems::Clicked(int X, int Y)
{
    InitCalcRect();
    for (int i = 0; i < Count(); ++i)
        if (PointInRect(RectOf(i), X, Y))
            return i;
    return -1;
}

}  // namespace duz
