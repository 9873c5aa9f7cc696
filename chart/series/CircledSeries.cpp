/*
 * Lays out an ellipse inside the chart rectangle for series drawn on a circle, and converts
 * between angles or axis distances and pixels. CalcCircle runs before the values are drawn: it
 * starts from the chart rectangle, leaves room for marks or takes over another series' circle,
 * evens out the proportions, and ends with radii, centre and rectangle in agreement. The drawing
 * and conversion code reads that shared state, so it depends on this step having run. While a
 * series is active it also replaces the chart's 3D options and keeps a copy to put back. The
 * derived class adds pointers and joins its points with lines, a filled polygon or a curve.
 */
#include "chart/series/CircledSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesDraw.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/engine/Walls.h"
#include "chart/series/Frames.h"
#include "chart/series/PieGeometry.h"

#include <cmath>

namespace duz {

namespace {

// Brings an angle in radians into one positive turn. fmod keeps the sign of its argument, so a
// negative remainder needs a turn added: -pi/2 becomes 3pi/2, and 5pi becomes pi.
double InTurn(double A)
{
    A = std::fmod(A, 2 * kPi);
    return A < 0 ? A + 2 * kPi : A;
}
}  // namespace

void TCircledSeries::Publish(TPublisher& p)
{
    auto b = p.For<TCircledSeries>();
    b.Boolean("Circled", &TCircledSeries::Circled, &TCircledSeries::SetCircled).Default(1);
    b.Integer("CustomXRadius", &TCircledSeries::CustomXRadius, &TCircledSeries::SetCustomXRadius).Default(0);
    b.Integer("CustomYRadius", &TCircledSeries::CustomYRadius, &TCircledSeries::SetCustomYRadius).Default(0);
    // Reading Frame creates the frame on first use, hence the const_cast. The stored test asks
    // HasFrame rather than reading the property.
    b.Object<TCircularFrame>("Frame", [](const TCircledSeries& s) { return const_cast<TCircledSeries&>(s).Frame(); },
                             &TCircledSeries::SetFrame)
        .StoredBy<TCircledSeries>([](const TCircledSeries& s) { return s.HasFrame(); });
    b.Boolean("UniqueCustomRadius", &TCircledSeries::UniqueCustomRadius, &TCircledSeries::SetUniqueCustomRadius)
        .Default(1);
    // The emboss is handed out as a TDuzShadow, the type its setter takes.
    b.Object<TDuzShadow>("Emboss", [](const TCircledSeries& s) -> TDuzShadow* { return s.Emboss(); },
                         &TCircledSeries::SetEmboss);
    b.Object<TDuzShadow>("Shadow", &TCircledSeries::Shadow, &TCircledSeries::SetShadow);
}
DUZ_IMPLEMENT_CLASS(TCircledSeries, TChartSeries)

TCircledSeries::TCircledSeries(TComponent* AOwner)
    : TChartSeries(AOwner),
      FCircleBrush(std::make_unique<TDuzBrush>([this](TObject* Sender) { CanvasChanged(Sender); })),
      FEmboss(std::make_unique<TDuzEmboss>([this](TObject* Sender) { CanvasChanged(Sender); })),
      FShadow(std::make_unique<TDuzShadow>([this](TObject* Sender) { CanvasChanged(Sender); }))
{
    XValues()->SetName(QStringLiteral("Angle"));
    CalcVisiblePoints = false;
    FCircleBrush->SetColor(clDuzColor);
    // Passing the current Visible back in keeps that flag as the object was built; the colour and
    // the size are what change here, and likewise for the shadow.
    FEmboss->InitValues(FEmboss->Visible(), 0xA0A0A0, 3);
    FShadow->InitValues(FShadow->Visible(), 0xA0A0A0, 3);
}

TCircledSeries::~TCircledSeries()
{
    // The flag must be set first. An active series would otherwise take the branch of
    // SetParentProperties that saves and customises the chart's options, instead of the one that
    // restores them.
    IDestroying = true;
    SetParentProperties(true);
}

// The inherited call comes first because SetParentProperties reads Active(): switching on
// customises the chart's 3D options, switching off gives the saved ones back.
void TCircledSeries::SetActive(bool Value)
{
    TChartSeries::SetActive(Value);
    SetParentProperties(!Active());
}

void TCircledSeries::SetParentChart(TCustomDuzPanel* Value)
{
    // Leaving a chart restores its options before the inherited call, as SetBackupProperties finds
    // the chart through ParentChart().
    if (!Value)
        SetBackupProperties();
    if (Value == ParentPanel())
        return;
    TChartSeries::SetParentChart(Value);
    if (Active() && ParentChart())
        SetParentProperties(false);
}

// False applies this series' own 3D options to the chart. True restores the chart's options, but
// only when the series is inactive or being destroyed; an active series keeps its own.
void TCircledSeries::SetParentProperties(bool EnableParentProps)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || chart->DestroyingPanel() || !chart->View3DOptions())
        return;
    // A canvas with full rotation keeps the user's 3D options, so nothing is saved or changed.
    if (chart->Canvas() && chart->Canvas()->SupportsFullRotation())
        return;
    if (!EnableParentProps || (Active() && !IDestroying)) {
        // An existing copy already holds the chart's original options. Saving again would
        // overwrite them with the customised ones, and the originals would be lost.
        if (IBack3D)
            return;
        IBack3D = std::make_unique<TView3DOptions>();
        IBack3D->Assign(chart->View3DOptions());
        InitCustom3DOptions();
    } else {
        SetBackupProperties();
    }
}

// Copies the saved options back if the chart is still alive. The copy is dropped in either case,
// which lets a later activation save a fresh one; without a copy the call does nothing.
void TCircledSeries::SetBackupProperties()
{
    if (!IBack3D)
        return;
    if (TCustomAxisPanel* chart = ParentChart(); chart && !chart->DestroyingPanel() && chart->View3DOptions())
        chart->View3DOptions()->Assign(IBack3D.get());
    IBack3D.reset();
}

// Runs Do on other circled series in the same chart. InheritsFrom is asked of this series' class,
// so a series of an ancestor class is matched while one of a derived class is not. The cast then
// leaves out ancestors that are not circled.
template <class F>
void TCircledSeries::ForEachCircled(F&& Do)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return;
    for (TChartSeries* s : chart->SeriesList().Items())
        if (s != this && ClassInfo().InheritsFrom(s->ClassInfo()))
            if (auto* c = dynamic_cast<TCircledSeries*>(s))
                Do(c);
}

void TCircledSeries::SetCircled(bool Value)
{
    SetBooleanProperty(FCircled, Value);
    // A fixed radius would undo the new shape: every such series, this one too, computes
    // its radii again (not while a stored chart sets them back).
    auto reset = [&](TCircledSeries* c) {
        c->FCircled = Value;
        if (!(c->ComponentState() & csLoading)) {
            c->FCustomXRadius = 0;
            c->FCustomYRadius = 0;
        }
    };
    reset(this);
    ForEachCircled(reset);
}

// With FUniqueCustomRadius on, the radius is shared: the other matching series get the same value
// written straight to their fields, which avoids each setter passing it on again. Zero means the
// radius is computed from the rectangle.
void TCircledSeries::SetCustomXRadius(int Value)
{
    SetIntegerProperty(FCustomXRadius, Value);
    if (FUniqueCustomRadius)
        ForEachCircled([&](TCircledSeries* c) { c->FCustomXRadius = Value; });
}

void TCircledSeries::SetCustomYRadius(int Value)
{
    SetIntegerProperty(FCustomYRadius, Value);
    if (FUniqueCustomRadius)
        ForEachCircled([&](TCircledSeries* c) { c->FCustomYRadius = Value; });
}

void TCircledSeries::SetUniqueCustomRadius(bool Value)
{
    SetBooleanProperty(FUniqueCustomRadius, Value);
    ForEachCircled([&](TCircledSeries* c) { c->FUniqueCustomRadius = Value; });
}

// Keeps the angle within one turn and its radian form in step, so the field should not be written
// alone. The remainder keeps its sign: 450 is stored as 90 (about 1.571 radians), -90 stays -90.
void TCircledSeries::SetRotationAngle(int Value)
{
    SetIntegerProperty(FRotationAngle, Value % 360);
    IRotDegree = FRotationAngle * kPi / 180;
}

void TCircledSeries::SetCircleBrush(const TDuzBrush* Value)
{
    if (Value)
        FCircleBrush->Assign(Value);
}

TColor TCircledSeries::CircleBackColor() const
{
    return FCircleBrush->Color();
}

void TCircledSeries::SetCircleBackColor(TColor Value)
{
    FCircleBrush->SetColor(Value);
}

TCustomDuzGradient* TCircledSeries::CircleGradient() const
{
    return Brush()->Gradient();
}

void TCircledSeries::SetCircleGradient(const TCustomDuzGradient* Value)
{
    if (Value)
        Brush()->Gradient()->Assign(Value);
}

void TCircledSeries::SetShadow(const TDuzShadow* Value)
{
    if (Value)
        FShadow->Assign(Value);
}

void TCircledSeries::SetEmboss(const TDuzShadow* Value)
{
    if (Value)
        FEmboss->Assign(Value);
}

// Creates the frame on first use, hidden and with three default gradients. Later calls return the
// same object, which the series owns.
TCircularFrame* TCircledSeries::Frame()
{
    if (!FFrame) {
        TCustomAxisPanel* chart = ParentChart();
        const bool oldAuto = chart ? chart->AutoRepaint : false;
        // Repainting is held off while the defaults are set, then put back to what it was.
        if (chart)
            chart->AutoRepaint = false;
        FFrame = std::make_unique<TCircularFrame>();
        FFrame->SetDefaultCircled(true);
        FFrame->SetParent(chart);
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
        if (chart)
            chart->AutoRepaint = oldAuto;
    }
    return FFrame.get();
}

// Null discards the frame; the next call to Frame() builds one with the defaults again.
void TCircledSeries::SetFrame(const TCircularFrame* Value)
{
    if (!Value)
        FFrame.reset();
    else
        Frame()->Assign(Value);
}

// Null is ignored, and a source of another kind passes only what the inherited method copies. The
// circle flag and the radii go straight to the fields, so the copy does not spread to other series
// in the chart as the setters would.
void TCircledSeries::AssignFormatting(const TChartSeries* Source)
{
    if (!Source)
        return;
    if (auto* s = dynamic_cast<const TCircledSeries*>(Source)) {
        FCircled = s->FCircled;
        // Goes through the setter so that the radian value follows the degrees.
        SetRotationAngle(s->FRotationAngle);
        FCustomXRadius = s->FCustomXRadius;
        FCustomYRadius = s->FCustomYRadius;
        FCircleBrush->Assign(s->FCircleBrush.get());
        FEmboss->Assign(s->FEmboss.get());
        FShadow->Assign(s->FShadow.get());
        // The source's frame as its Frame property gives it: made on first use.
        Frame()->Assign(const_cast<TCircledSeries*>(s)->Frame());
        FUniqueCustomRadius = s->FUniqueCustomRadius;
    }
    TChartSeries::AssignFormatting(Source);
}

// --- the circle ------------------------------------------------------------------------

void TCircledSeries::AdjustCircleRect()
{
    // Makes both sides even, so that centre and half sizes are whole pixels: Left 10 and Right 111
    // become 10 and 110, with centre 60 and radius 50. Sides below 4 pixels, inverted ones
    // included, grow to 4 from the left or top edge.
    TRect& r = FCircleRect;
    if ((r.Right - r.Left) % 2)
        --r.Right;
    if ((r.Bottom - r.Top) % 2)
        --r.Bottom;
    if (r.Right - r.Left < 4)
        r.Right = r.Left + 4;
    if (r.Bottom - r.Top < 4)
        r.Bottom = r.Top + 4;
    FCircleWidth = r.Right - r.Left;
    FCircleHeight = r.Bottom - r.Top;
    FCircleXCenter = (r.Left + r.Right) / 2;
    FCircleYCenter = (r.Top + r.Bottom) / 2;
}

// Takes each radius from its custom value, or from half the current size when that is zero, then
// rebuilds the rectangle around the centre. The centre must already be set by AdjustCircleRect.
// With centre 60 and a custom radius of 30 the rectangle runs from 30 to 90.
void TCircledSeries::CalcRadius()
{
    if (FCustomXRadius != 0) {
        FXRadius = FCustomXRadius;
        FCircleWidth = 2 * FXRadius;
    } else {
        FXRadius = FCircleWidth / 2;
    }
    if (FCustomYRadius != 0) {
        FYRadius = FCustomYRadius;
        FCircleHeight = 2 * FYRadius;
    } else {
        FYRadius = FCircleHeight / 2;
    }
    FCircleRect = {FCircleXCenter - FXRadius, FCircleYCenter - FYRadius, FCircleXCenter + FXRadius,
                   FCircleYCenter + FYRadius};
}

void TCircledSeries::SetCircleRect(const TRect& R)
{
    FCircleRect = R;
    AdjustCircleRect();
    CalcRadius();
}

// Shrinks the rectangle on all four sides to leave room for the marks outside the circle. With a
// callout of 8 and a visible pen of width 1, f is 10; a mark 15 high then takes 25 pixels from the
// top and 25 from the bottom.
void TCircledSeries::AdjustCircleMarks()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    TSeriesMarks* marks = Marks();
    int f = marks->Callout()->Length();
    if (marks->Pen()->Visible())
        f += 2 * marks->Pen()->Width();
    TCanvas3D* canvas = chart->Canvas();
    // The height of a mark of one blank, with its frame and margins (each mark is drawn
    // with its own text, so the marks' own text is free for this).
    marks->SetText(QStringLiteral(" "));
    marks->CalcBounds(chart);
    canvas->AssignFont(marks->Font());
    const int h = marks->Height() + f;
    FCircleRect.Top += h;
    FCircleRect.Bottom -= h;
    const int w = canvas->TextWidth(QStringLiteral("W")) + chart->MaxMarkWidth() + f;
    FCircleRect.Left += w;
    FCircleRect.Right -= w;
    // Centre, width and height are stale after the edges moved and are derived again here.
    AdjustCircleRect();
}

// Gives series of the same class one common circle, so that a series without marks does not draw
// larger than one that made room for them.
void TCircledSeries::CheckOtherSeriesMarks()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return;
    bool after = false;
    for (TChartSeries* s : chart->SeriesList().Items()) {
        const bool self = s == this;
        if (s->Active() && s->SameClass(this) && s->HasMarks() && s->Marks()->Visible()) {
            // The first of them gives its circle: this series itself when it comes first.
            auto* c = static_cast<TCircledSeries*>(s);
            // A series later in the list has not laid out its circle for this drawing yet, so it
            // is made to do so before its rectangle is read. An earlier one has its rectangle
            // already.
            if (after)
                c->DoBeforeDrawValues();
            SetCircleRect(c->CircleRect());
            return;
        }
        after = after || self;
    }
}

// Shrinks R along one axis until the ellipse looks round on the screen; it does not enlarge it.
// With a ratio of 1, radii 100 and 60 give dif 60, so 40 pixels go from the left and the right.
// Radii 60 and 100 lose 40 at the top and the bottom instead.
void TCircledSeries::AdjustScreenRatio(TCanvas3D* ACanvas, int AXRadius, int AYRadius, TRect& R)
{
    // The screen's pixel shape: its pixel proportions over its physical ones.
    const TSize screen = DuzGetScreenSize();
    const double pixels = screen.Height == 0 ? 1.0 : double(screen.Width) / screen.Height;
    const double d = ScreenRatio(ACanvas ? ACanvas->ReferenceCanvas() : nullptr);
    // Without a screen height, or with no physical ratio, the division is avoided: the ratio falls
    // back to 1 or to the plain pixel proportions.
    const double ratio = screen.Height == 0 ? 1.0 : d == 0 ? pixels : pixels / d;
    int dif = DuzRound(AYRadius * ratio);
    if (dif < AXRadius) {
        R.Left += AXRadius - dif;
        R.Right -= AXRadius - dif;
    } else {
        dif = DuzRound(AXRadius / ratio);
        R.Top += AYRadius - dif;
        R.Bottom -= AYRadius - dif;
    }
}

// The radii must be fresh before they are compared, and the narrowed rectangle then needs its
// centre and size derived again.
void TCircledSeries::CalcCircledRatio()
{
    CalcRadius();
    TCustomAxisPanel* chart = ParentChart();
    AdjustScreenRatio(chart ? chart->Canvas() : nullptr, FXRadius, FYRadius, FCircleRect);
    AdjustCircleRect();
}

void TCircledSeries::DoBeforeDrawValues()
{
    TChartSeries::DoBeforeDrawValues();
    CalcCircle();
}

void TCircledSeries::CalcCircle()
{
    TCustomAxisPanel* chart = ParentChart();
    // Without a chart a minimal 4 by 4 rectangle keeps the later steps working on valid sizes.
    FCircleRect = chart ? chart->ChartRect : TRect{0, 0, 4, 4};
    AdjustCircleRect();
    if (HasMarks() && Marks()->Visible() && IAdjustCircleForMarks)
        AdjustCircleMarks();
    else
        CheckOtherSeriesMarks();
    if (FCircled)
        CalcCircledRatio();
    // Runs last so that custom radii win over the round shape: custom radii 50 and 30 are first
    // levelled to 30 and 30 at a ratio of 1, and this call sets them to 50 and 30 again.
    CalcRadius();
}

// --- angles and points -----------------------------------------------------------------

void TCircledSeries::AngleToPos(double Angle, double AXRadius, double AYRadius, int& X, int& Y) const
{
    // Angles grow counterclockwise from the right-hand side, after the rotation is added. Screen y
    // grows downward, which is why the sine part is subtracted.
    const double a = IRotDegree + Angle;
    // A radius from a file can reach the int range's end: the point stays there.
    X = SaturatedAdd(FCircleXCenter, DuzRound(AXRadius * std::cos(a)));
    Y = SaturatedSub(FCircleYCenter, DuzRound(AYRadius * std::sin(a)));
}

// Same mapping without rounding to whole pixels; the results are narrowed to single precision.
void TCircledSeries::AngleToPos(double Angle, double AXRadius, double AYRadius, double& X, double& Y) const
{
    const double a = IRotDegree + Angle;
    X = float(FCircleXCenter + AXRadius * std::cos(a));
    Y = float(FCircleYCenter - AYRadius * std::sin(a));
}

// The inverse of AngleToPos. Dividing each offset by its radius undoes the ellipse before the
// angle is taken, and the rotation is subtracted last. With a rotation of 90 degrees, a point
// straight right of the centre gives 0 - pi/2, which becomes 3pi/2.
double TCircledSeries::PointToAngle(int X, int Y) const
{
    double a;
    // Straight above or below the centre needs no division by a radius; the centre itself counts
    // as above.
    if (X == FCircleXCenter)
        a = Y > FCircleYCenter ? -kPi / 2 : kPi / 2;
    else if (FXRadius == 0 || FYRadius == 0)
        a = 0;
    else
        a = std::atan2(double(FCircleYCenter - Y) / FYRadius, double(X - FCircleXCenter) / FXRadius);
    return InTurn(InTurn(a) - IRotDegree);
}

// Turns the distance from the centre into a value on the vertical axis, with the minimum at the
// centre and the maximum on the ellipse. For an axis from 0 to 100 and a horizontal radius of 50,
// a point 25 pixels to the side gives 50. A missing axis, an empty range or a zero radius gives 0.
double TCircledSeries::PointToRadius(int X, int Y) const
{
    const TChartAxis* v = GetVertAxis();
    if (!v)
        return 0;
    const double r = v->Maximum() - v->Minimum();
    if (r == 0 || FXRadius == 0 || FYRadius == 0)
        return 0;
    const double dx = r * (X - FCircleXCenter) / FXRadius;
    const double dy = r * (Y - FCircleYCenter) / FYRadius;
    return std::sqrt(dx * dx + dy * dy) + v->Minimum();
}

// --- colours, shadow and frame ---------------------------------------------------------

TColor TCircledSeries::CalcCircleBackColor() const
{
    // clDuzColor stands for no colour of its own. It is resolved in turn to white when printing,
    // to the back wall's colour if the wall is not transparent, and then to the panel's colour.
    // Without a panel it is returned as it is.
    TColor c = FCircleBrush->Color();
    const TCustomAxisPanel* panel = ParentChart();
    if (c == clDuzColor && panel) {
        if (panel->Printing)
            c = clWhite;
        else if (auto* chart = dynamic_cast<const TCustomChart*>(panel); chart && !chart->BackWall()->Transparent())
            c = chart->BackWall()->Color();
    }
    if (c == clDuzColor && panel)
        c = panel->GetBackColor();
    return c;
}

void TCircledSeries::PrepareLegendCanvas(int ValueIndex, TColor& BackColor, int& BrushStyle)
{
    BackColor = CalcCircleBackColor();
}

void TCircledSeries::DrawCircleShadow()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas() || !(FShadow->Visible() || FEmboss->Visible()))
        return;
    // The shadow is a flat ellipse, so it is left out in 3D views that are not orthogonal.
    if (chart->View3D() && !chart->View3DOptions()->Orthogonal())
        return;
    TCanvas3D* canvas = chart->Canvas();
    TRect r{FCircleXCenter - FCircleWidth / 2, FCircleYCenter - FCircleHeight / 2,
            FCircleXCenter + FCircleWidth / 2, FCircleYCenter + FCircleHeight / 2};
    // In an orthogonal 3D view the ellipse is moved to the series' back plane.
    if (chart->View3D())
        r = canvas->CalcRect3D(r, EndZ);
    if (FShadow->Visible())
        FShadow->DrawEllipse(canvas, r, 0, 0, 360);
    if (FEmboss->Visible())
        FEmboss->DrawEllipse(canvas, r, 0, 0, 360);
}

// Draws the frame in 2D only, and only if one was already made: it tests FFrame rather than
// calling Frame(), which would create it.
void TCircledSeries::DrawFrame()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!FFrame || !FFrame->Visible() || !chart || chart->View3D())
        return;
    FShadow->SetVisible(false);
    FFrame->SetParent(chart);
    FFrame->Draw(FCircleRect);
    // The circle is moved inward by the frame's width, and SetCircleRect derives centre and radii
    // again. A frame 10 wide turns a radius of 100 into 90, unless a custom radius overrides it.
    const int d = DuzRound(FFrame->CalcWidth(FCircleRect));
    SetCircleRect({FCircleRect.Left + d, FCircleRect.Top + d, FCircleRect.Right - d, FCircleRect.Bottom - d});
}

// --- TCustomCircledSeries ----------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TCustomCircledSeries, TCircledSeries)

TCustomCircledSeries::TCustomCircledSeries(TComponent* AOwner)
    : TCircledSeries(AOwner), FPointer(std::make_unique<TSeriesPointer>(this))
{
    // The series takes ownership of the new pen.
    FCirclePen.reset(CreateChartPen());
    Brush()->SetStyle(bsClear);
    Brush()->SetColor(clDuzColor);
}

TCustomCircledSeries::~TCustomCircledSeries() = default;

void TCustomCircledSeries::SetParentChart(TCustomDuzPanel* Value)
{
    TCircledSeries::SetParentChart(Value);
    FPointer->SetParent(Value);
}

void TCustomCircledSeries::SetCirclePen(const TDuzPen* Value)
{
    if (Value)
        FCirclePen->Assign(Value);
}

void TCustomCircledSeries::SetDrawStyle(TCustomSeriesDrawStyle Value)
{
    if (FDrawStyle != Value) {
        FDrawStyle = Value;
        Repaint();
    }
}

void TCustomCircledSeries::SetPointer(const TSeriesPointer* Value)
{
    if (Value)
        FPointer->Assign(Value);
}

// The derived settings are copied before the inherited ones. The brush test has to come after
// both, because it looks at the style the series ends up with.
void TCustomCircledSeries::AssignFormatting(const TChartSeries* Source)
{
    if (!Source)
        return;
    if (auto* s = dynamic_cast<const TCustomCircledSeries*>(Source)) {
        FCirclePen->Assign(s->FCirclePen.get());
        FColorEachLine = s->FColorEachLine;
        FDrawStyle = s->FDrawStyle;
        FPointer->Assign(s->FPointer.get());
        FPointerBehind = s->FPointerBehind;
    }
    TCircledSeries::AssignFormatting(Source);
    // Without a fill the lines must show.
    if (Brush()->Style() == bsClear)
        Pen()->SetVisible(true);
}

// Keeps a second pair of radii inside the circle, less half the circle pen and, if the pointer
// asks for margins, the symbol's size. A radius of 100 with a pen of width 4 and a symbol size of
// 5 leaves 93. A hidden pen takes nothing.
void TCustomCircledSeries::CalcRadius()
{
    TCircledSeries::CalcRadius();
    const int half = FCirclePen->Visible() ? FCirclePen->Width() / 2 : 0;
    const bool symbol = FPointer->Visible() && FPointer->InflateMargins();
    AxisXRadius = XRadius() - half - (symbol ? FPointer->HorizSize() : 0);
    AxisYRadius = YRadius() - half - (symbol ? FPointer->VertSize() : 0);
}

// Null points are skipped unless TreatNulls is tnIgnore, which treats them as ordinary points.
bool TCustomCircledSeries::IsPaintedPoint(int ValueIndex) const
{
    return !IsNull(ValueIndex) || TreatNulls() == tnIgnore;
}

TColor TCustomCircledSeries::CalcValueColor(int ValueIndex) const
{
    const TColor c = GetValueColor(ValueIndex);
    // clNone is kept unless nulls are ignored. In that case the point is painted and needs a real
    // colour: the series colour, or the palette colour for its index when each point has its own.
    if (c != clNone || TreatNulls() != tnIgnore)
        return c;
    if (!ColorEachPoint())
        return SeriesColor();
    const TCustomAxisPanel* chart = ParentChart();
    return chart ? chart->GetDefaultColor(ValueIndex) : duz::GetDefaultColor(ValueIndex);
}

// A handler, when set, decides the style for each point in place of the pointer's own.
TSeriesPointerStyle TCustomCircledSeries::DoGetPointerStyle(int ValueIndex) const
{
    if (OnGetPointerStyle)
        return OnGetPointerStyle(const_cast<TCustomCircledSeries*>(this), ValueIndex);
    return FPointer->Style();
}

void TCustomCircledSeries::DoDrawPointers(bool Behind)
{
    // Called once before and once after the lines; the comparison with FPointerBehind lets just
    // one of the two calls draw. A negative first index means there are no visible points. The
    // chart is not tested here, as DrawAllValues has done so.
    if (!FPointer->Visible() || FPointerBehind != Behind || FirstVisibleIndex < 0)
        return;
    TCanvas3D* canvas = ParentChart()->Canvas();
    for (int i = FirstVisibleIndex; i <= LastVisibleIndex; ++i) {
        if (!IsPaintedPoint(i))
            continue;
        TColor color = CalcValueColor(i);
        // A colour set on the pointer itself takes precedence over the point's colour.
        if (FPointer->Color() != clDuzColor)
            color = FPointer->Color();
        FPointer->PrepareCanvas(canvas, color);
        // The hover pen is assigned after PrepareCanvas so that it is the one in force when the
        // symbol is drawn.
        if (TDuzPen* hover = SeriesTryHoverPen(this, nullptr, i))
            canvas->AssignVisiblePen(hover);
        FPointer->Draw(CalcXPos(i), CalcYPos(i), color, DoGetPointerStyle(i));
    }
}

// Draws the visible points as one shape. Skipped nulls leave no gap, as their neighbours are
// joined directly. The chart and its canvas must exist, which DrawAllValues checks.
void TCustomCircledSeries::DoDrawAll()
{
    if (FirstVisibleIndex < 0)
        return;
    std::vector<TPoint> points;
    for (int i = FirstVisibleIndex; i <= LastVisibleIndex; ++i)
        if (IsPaintedPoint(i))
            points.push_back({CalcXPos(i), CalcYPos(i)});
    if (points.empty())
        return;
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    canvas->AssignVisiblePenColor(Pen(), Pen()->Color() == clDuzColor ? SeriesColor() : Pen()->Color());
    if (Brush()->Style() == bsClear)
        canvas->Brush()->SetStyle(bsClear);
    else
        canvas->AssignBrush(Brush(), Brush()->Color() == clDuzColor ? SeriesColor() : Brush()->Color());
    const int n = int(points.size());
    // The curve call takes the depth and the closing flag itself, so it serves both 2D and 3D
    // views.
    if (FDrawStyle == dsCurve) {
        canvas->Curve(points.data(), n, 0.5f, ShouldCloseCircle(), float(MiddleZ));
        return;
    }
    if (chart->View3D()) {
        // A clear brush gives lines only and any other style a filled polygon; in 3D both lie at
        // the series' middle depth.
        if (Brush()->Style() == bsClear)
            canvas->Polyline(points.data(), n, MiddleZ);
        else
            canvas->PolygonWithZ(points.data(), n, MiddleZ);
    } else if (Brush()->Style() == bsClear) {
        canvas->Polyline(points.data(), n);
    } else {
        canvas->Polygon(points.data(), n);
    }
}

void TCustomCircledSeries::DrawAllValues()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    TCanvas3D* canvas = chart->Canvas();
    // Blending needs both a transparency and a canvas with alpha support. Otherwise blend stays
    // null and the matching EndBlending is skipped.
    TDuzBlend* blend = Transparency() != 0 && canvas->SupportsAlpha()
                           ? canvas->BeginBlending({0, 0, 0, 0}, Transparency())
                           : nullptr;
    // Later drawing covers earlier drawing, so pointers meant to lie behind go before the lines
    // and the others after them.
    DoDrawPointers(true);
    // One shape has a single pen and a single plane. Lines coloured by point, separate segments
    // and 3D views that are not orthogonal therefore go to the inherited drawing instead of
    // DoDrawAll.
    const bool perPoint = (ColorEachPoint() && FColorEachLine) || FDrawStyle == dsSegments
                          || (chart->View3D() && !chart->View3DOptions()->Orthogonal());
    if (perPoint)
        TCircledSeries::DrawAllValues();
    else
        DoDrawAll();
    DoDrawPointers(false);
    if (blend)
        canvas->EndBlending(blend);
}

}  // namespace duz
