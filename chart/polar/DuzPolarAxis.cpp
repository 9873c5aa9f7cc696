// The polar grid: radial lines, ticks, angle labels (plain, rotated or bent along the
// circle), the radius rings and the four axes drawn through the centre.
#include "chart/polar/DuzPolar.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPath.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/SeriesPointer.h"
#include "platform/gdi/GdiTypes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace duz {

// Draws the background of a polar chart. DrawAxis runs the pass: spokes, ticks and angle labels
// first, then the rings, then the axes through the centre. Angles are held in degrees and
// multiplied by DuzPiStep on their way into AngleToPos, which adds the series' rotation; code that
// needs the angle as seen on the screen adds RotationAngle itself. The canvas pen, brush and font
// are shared state, so the steps set what they need before drawing. IMaxValuesCount above zero
// means a radar: one spoke per category, no minor ticks and, of the centre axes, just the right
// one.
void TCustomPolarSeries::SetPenCanvas(TDuzPen* APen)
{
    TCanvas3D* canvas = ParentChart()->Canvas();
    canvas->Brush()->SetStyle(bsClear);
    canvas->SetBackMode(cbmTransparent);
    canvas->AssignVisiblePenColor(APen, APen->Color() == clDuzColor ? TColor(0x808080) : APen->Color());
}

void TCustomPolarSeries::DrawAxis()
{
    TCustomAxisPanel* chart = ParentChart();
    if (chart->OnBeforeDrawAxes)
        chart->OnBeforeDrawAxes(chart);
    // DrawAngleLabel places inside labels from these copies, so they must be taken before
    // DrawXGrid runs.
    ICopyXRadius = AxisXRadius;
    ICopyYRadius = AxisYRadius;
    // This comes before the visibility test, so a chart with hidden axes can still show spokes and
    // angle labels but gets no rings and no centre axes.
    DrawXGrid();
    if (!chart->AxisVisible())
        return;
    DrawYGrid();

    TChartAxis* vert = GetVertAxis();
    TChartAxis* horiz = GetHorizAxis();
    const int cx = CircleXCenter(), cy = CircleYCenter();
    if (TChartAxis* right = chart->RightAxis(); right->Visible()) {
        if (IMaxValuesCount > 0)
            right->InternalSetInverted(vert->Inverted());
        right->SetLogarithmic(vert->Logarithmic());
        const int labels = cx + right->SizeTickAxis(true);
        // The right axis covers the upper vertical radius, from the rim to the centre, and takes
        // the vertical axis' limits and increment so that its numbers agree with the rings.
        right->CustomDrawMinMaxStartEnd(labels, labels + right->SizeLabels(), cx, false, vert->Minimum(),
                                        vert->Maximum(), vert->Increment(), cy - AxisYRadius, cy);
    }
    if (IMaxValuesCount > 0)
        return;
    if (TChartAxis* left = chart->LeftAxis(); left->Visible()) {
        const bool inverted = left->Inverted();
        // The left axis runs from the centre downwards, where the normal direction would put its
        // minimum at the rim. Inverting it for this one drawing puts the minimum at the centre;
        // the axis' own setting is restored below.
        left->InternalSetInverted(true);
        left->SetLogarithmic(horiz->Logarithmic());
        const int labels = cx - left->SizeTickAxis(true);
        left->CustomDrawMinMaxStartEnd(labels, labels - left->SizeLabels(), cx, false, vert->Minimum(),
                                       vert->Maximum(), vert->Increment(), cy, cy + AxisYRadius);
        left->InternalSetInverted(inverted);
    }
    if (TChartAxis* top = chart->TopAxis(); top->Visible()) {
        const bool inverted = top->Inverted();
        // The top axis lies on the left-hand radius, so it is inverted for the drawing in the same
        // way. The bottom axis covers the right-hand radius, where the minimum already falls at
        // the centre.
        top->InternalSetInverted(true);
        top->SetLogarithmic(horiz->Logarithmic());
        const int labels = cy - top->SizeTickAxis(true);
        top->CustomDrawMinMaxStartEnd(labels, labels - top->SizeLabels(), cy, false, horiz->Minimum(),
                                      horiz->Maximum(), horiz->Increment(), cx - AxisXRadius, cx);
        top->InternalSetInverted(inverted);
    }
    if (TChartAxis* bottom = chart->BottomAxis(); bottom->Visible()) {
        bottom->SetLogarithmic(horiz->Logarithmic());
        const int labels = cy + bottom->SizeTickAxis(true);
        bottom->CustomDrawMinMaxStartEnd(labels, labels + bottom->SizeLabels(), cy, false, horiz->Minimum(),
                                         horiz->Maximum(), horiz->Increment(), cx, cx + AxisXRadius);
    }
}

// Draws Count marks after each multiple of Step, SubStep degrees apart. With Step 10, Count 3 and
// SubStep 2.5 they fall at 2.5, 5 and 7.5, then at 12.5 and so on. Step must be above zero or the
// loop does not end.
void TCustomPolarSeries::DrawTicks(TDuzPen* APen, int Count, int Length, double SubStep, double Step)
{
    TCanvas3D* canvas = ParentChart()->Canvas();
    SetPenCanvas(APen);
    double rx = AxisXRadius, ry = AxisYRadius;
    if (Pointer()->Visible() && Pointer()->InflateMargins()) {
        rx += Pointer()->HorizSize();
        ry += Pointer()->VertSize();
    }
    // Length is a percentage of the radius: 4 gives 0.96, so the mark runs from 96% of the radius
    // out to the rim.
    const double f = 1 - Length / 100.0;
    for (double angle = 0; angle < 360; angle += Step)
        for (int k = 1; k <= Count; ++k) {
            const double a = (angle + SubStep * k) * DuzPiStep;
            int x0, y0, x1, y1;
            AngleToPos(a, f * rx, f * ry, x0, y0);
            AngleToPos(a, rx, ry, x1, y1);
            canvas->LineWithZ(x0, y0, x1, y1, EndZ);
        }
}

void TCustomPolarSeries::DrawXGrid()
{
    TChartAxis* horiz = GetHorizAxis();
    if (!horiz || (!horiz->Visible() && !FAngleLabels->Visible()))
        return;
    TCanvas3D* canvas = ParentChart()->Canvas();
    double rx = AxisXRadius, ry = AxisYRadius;
    if (Pointer()->Visible() && Pointer()->InflateMargins()) {
        rx += Pointer()->HorizSize();
        ry += Pointer()->VertSize();
    }
    // A step read from a file can be so fine that adding it never reaches a full turn: no
    // finer than a tenth of a degree, or one pixel of the circle where that is longer. A
    // radar's step is a turn over its categories, one spoke each however many.
    const double finest = 360.0 / std::max(3600.0, 2 * M_PI * std::max(std::abs(rx), std::abs(ry)));
    double step = horiz->Increment();
    // A step of zero would hold the loops below at the same angle for ever. The negated test sends
    // NaN to the default as well.
    if (!(step > 0))
        step = 10;
    if (IMaxValuesCount == 0)
        step = std::max(step, finest);
    if (horiz->Grid()->Visible()) {
        SetPenCanvas(horiz->Grid());
        for (double angle = 0; angle < 360; angle += step) {
            int x, y;
            AngleToPos(angle * DuzPiStep, rx, ry, x, y);
            canvas->LineWithZ(CircleXCenter(), CircleYCenter(), x, y, EndZ);
        }
    }
    // Minor ticks no closer than the finest step either, however many the file asks for.
    const int minorCount = int(std::min<double>(horiz->MinorTickCount, std::floor(std::min(step, 360.0) / finest)));
    // The count is divided into one more gap than there are marks, so that none falls on a spoke:
    // 3 marks in a step of 10 lie 2.5 apart.
    if (IMaxValuesCount == 0 && horiz->MinorTicks()->Visible() && minorCount > 0)
        DrawTicks(horiz->MinorTicks(), minorCount, horiz->MinorTickLength, step / (minorCount + 1), step);
    // With one mark per step and a sub-step equal to the step, the first tick is at one full step
    // and the last closes the circle on the spoke at 0.
    if (horiz->Ticks()->Visible())
        DrawTicks(horiz->Ticks(), 1, horiz->TickLength, step, step);
    if (!IShouldDrawLabels)
        return;
    canvas->AssignFont(FAngleLabels->Font());
    int every = 1;
    if (FAngleLabels->AntiOverlap()) {
        // The number of text lines that fit in the circle's height is compared with the number of
        // labels on half a turn. A height of 100 and a font of 20 fit 5; a step of 10 has 18
        // labels per half, so 18 / 5 = 3 and one label is drawn per 30 degrees. The lower bounds
        // keep both divisors above zero.
        const int fit = std::max(1, DuzRound(CircleHeight() / double(std::max(2, canvas->FontHeight()))));
        const int half = DuzRound(180 / step);
        every = fit < half ? std::max(1, half / fit) : 1;
    }
    int index = 0;
    for (double angle = 0; angle < 360; angle += step, ++index)
        if (index % every == 0)
            DrawAngleLabel(index, angle);
}

// Relies on the caller having put the label font on the canvas, since the font height and text
// widths are measured there.
void TCustomPolarSeries::DrawAngleLabel(int Index, double Angle)
{
    TCanvas3D* canvas = ParentChart()->Canvas();
    const int fh = canvas->FontHeight();
    if (Angle >= 360)
        Angle -= 360;
    QString text = GetCircleLabel(Angle, Index);
    if (OnGetCircleLabel)
        OnGetCircleLabel(this, Angle, Index, text);

    double rx, ry, factor;
    // The margin is a percentage of the radius and its sign gives the direction: inwards for
    // inside labels, outwards for the others. A margin of 3 at a radius of 200 moves an outside
    // label 6 pixels beyond the circle pen.
    if (FAngleLabels->Inside()) {
        rx = ICopyXRadius - canvas->TextWidth(QStringLiteral("   "));
        ry = ICopyYRadius - fh;
        factor = -FAngleLabels->Margin() / 100.0;
    } else {
        const int half = CirclePen()->HalfWidth();
        rx = XRadius() + half;
        ry = YRadius() + half;
        factor = FAngleLabels->Margin() / 100.0;
    }
    int x, y;
    AngleToPos(Angle * DuzPiStep, rx + DuzRound(rx * factor), ry + DuzRound(factor * ry), x, y);

    double s = Angle + RotationAngle();
    // Text hangs down from its anchor, so the anchor moves half a font height across the reading
    // direction to centre the text on its spoke. At angle 0 with a font of 20 it moves up 10
    // pixels.
    if (FAngleLabels->Rotated()) {
        const int sign = (s <= 90 || s >= 270) ? -1 : 1;
        x += sign * DuzRound(std::sin(s * DuzPiStep) * fh / 2.0);
        y += sign * DuzRound(fh / 2.0 * std::cos(s * DuzPiStep));
    }
    if (s >= 360)
        s -= 360;
    const bool rightHalf = s <= 90 || s >= 270;
    if (FAngleLabels->Curved()) {
        CurvedText(text, s);
        return;
    }
    if (FAngleLabels->Rotated()) {
        if (rightHalf) {
            canvas->SetTextAlign(gdi::TA_LEFT);
        } else {
            // On the left half the text is turned by a further half turn so that it is not upside
            // down, and ends at the anchor instead of starting there: 135 becomes 315.
            canvas->SetTextAlign(gdi::TA_RIGHT);
            s += 180;
        }
        canvas->RotateLabel3D(x, y, EndZ, text, s);
        return;
    }
    // The anchor is the top of the text. Beside the circle it moves up by half a line, above the
    // centre by a whole line; below the centre the text already hangs away from the circle.
    if (s == 0 || s == 180)
        y -= fh / 2;
    else if (s > 0 && s < 180)
        y -= fh;
    int align;
    // Outside labels grow away from the circle and inside ones towards the centre, which swaps
    // left and right alignment between the two.
    if (s == 90 || s == 270)
        align = gdi::TA_CENTER;
    else if (FAngleLabels->Inside())
        align = rightHalf ? gdi::TA_RIGHT : gdi::TA_LEFT;
    else
        align = rightHalf ? gdi::TA_LEFT : gdi::TA_RIGHT;
    canvas->SetTextAlign(align);
    if (!FAngleLabels->Transparent()) {
        const int w = canvas->TextWidth(text);
        const int pen = FAngleLabels->Pen()->Visible() ? FAngleLabels->Pen()->Width() / 2 : 0;
        // The box is padded by a tenth of the font height sideways and a twenty-fifth vertically,
        // plus half the border: for a font of 20 without a border, 2 and 1 pixels.
        const int o = DuzRound(fh * 0.1) + pen, v = DuzRound(fh * 0.04) + pen;
        TRect r{x - o, y - v, x + w + o, y + fh + v};
        if (align == gdi::TA_CENTER)
            r = {x - w / 2 - o, y - v, x + w / 2 + o, y + fh + v};
        else if (align == gdi::TA_RIGHT)
            r = {x - w - o, y - v, x + o, y + fh + v};
        FAngleLabels->Draw(r, 0, EndZ);
        // The box was painted on the same canvas, so font and alignment are set again for the
        // text.
        canvas->AssignFont(FAngleLabels->Font());
        canvas->SetTextAlign(align);
    }
    canvas->TextOut3D(x, y, EndZ, text);
}

// Lays the text out straight, centred above or below the circle, takes its outline as points and
// bends those around the centre. ScreenAngle already contains the rotation.
void TCustomPolarSeries::CurvedText(const QString& Text, double ScreenAngle)
{
    TCanvas3D* canvas = ParentChart()->Canvas();
    const int fh = canvas->FontHeight();
    const bool above = ScreenAngle <= 90 || ScreenAngle >= 270;
    const float x0 = float(CircleXCenter() - canvas->TextWidth(Text) * 0.5);
    const float y0 = float(above ? CircleRect().Top - fh : CircleRect().Bottom + DuzRound(fh * 0.2));
    std::unique_ptr<TDuzBasePath> path(canvas->CreatePath());
    path->TextOut(x0, y0, Text);
    std::vector<std::uint8_t> types;
    TPointFloatArray points;
    TRectFloat bounds;
    path->GetPoints(types, points, bounds);
    if (points.empty()) {
        // A canvas whose paths keep no points: the text at its place, not bent.
        int x, y;
        // The rotation is taken off again because AngleToPos adds it.
        AngleToPos((ScreenAngle - RotationAngle()) * DuzPiStep, XRadius(), YRadius(), x, y);
        canvas->SetTextAlign(gdi::TA_CENTER);
        canvas->TextOut3D(x, y - fh / 2, EndZ, Text);
        return;
    }
    // Every point turns about the centre by its distance from the text's middle; its
    // height above the centre becomes its distance from it.
    const double cx = CircleXCenter(), cy = CircleYCenter();
    // A quarter turn back: unbent text sits at the top (90 degrees) or, laid out below the
    // circle, at the bottom, and the bending turns it from there.
    const double beta = (ScreenAngle - 90) * DuzPiStep;
    for (TPointFloat& p : points) {
        // The angle is measured at the height of the text's top edge, whatever the point's own
        // height. Points with the same X thus get the same angle, and upright strokes turn into
        // radial ones.
        const double phi = std::atan2(cy - bounds.Top, p.X - cx);
        const float theta = float((phi - M_PI / 2) + beta);
        const double d = p.Y - cy;
        p = {cx + d * std::sin(theta), cy + d * std::cos(theta)};
    }
    // The points were moved but neither added nor reordered, so the original types still fit them.
    std::unique_ptr<TDuzBasePath> bent(canvas->CreatePath(points, types));
    TDuzFont* font = FAngleLabels->Font();
    canvas->AssignBrush(font->Brush(), font->Color());
    canvas->Brush()->SetStyle(bsSolid);
    // The bent letters keep the outline that straight text of this font has.
    if (font->HasOutLine() && font->OutLine()->Visible())
        canvas->AssignVisiblePenColor(font->OutLine(), font->OutLine()->Color());
    else
        canvas->Pen()->SetStyle(psClear);
    bent->Draw(canvas);
}

void TCustomPolarSeries::DrawYGrid()
{
    TChartAxis* vert = GetVertAxis();
    if (!vert || !vert->Grid()->Visible())
        return;
    const double inc = vert->CalcIncrement();
    if (inc <= 0)
        return;
    SetPenCanvas(vert->Grid());
    const double lo = vert->Minimum(), hi = vert->Maximum();
    double v = hi / inc;
    // Besides an overlong list of rings, this rejects a quotient outside the int range and,
    // through the negated test, NaN.
    if (!(std::abs(v) < 2147483647.0) || std::abs((hi - lo) / inc) >= 10000)
        return;
    // Rounding starts at a multiple of the increment: a maximum of 47 with increment 10 gives 40,
    // while without it the rings are at 47, 37, 27.
    v = vert->RoundFirstLabel ? std::trunc(v) * inc : hi;
    // Decides whether the limits get a ring. From 0 to 40 by 10 the rings are 40, 30, 20, 10 and 0
    // here, but 30, 20 and 10 in the other branch. Truncation can also start above a negative
    // maximum, as 0 for -5, and the first loop steps back below it.
    if (vert->LabelsOnAxis) {
        while (v > hi)
            v -= inc;
        while (v >= lo) {
            DrawRing(v, EndZ);
            v -= inc;
        }
    } else {
        while (v >= hi)
            v -= inc;
        while (v > lo) {
            DrawRing(v, EndZ);
            v -= inc;
        }
    }
}

}  // namespace duz
