/*
 * Paints frames made of three nested brush bands, either as rectangles or as ellipses and arcs.
 * The two frame classes share the bands and CalcWidth, which turns a percentage into pixels, but
 * size the bands differently: TFramedBorder uses the Size of each brush, TCircularFrame its own
 * array of three percentages. Both Draw methods need a parent chart with a canvas, return silently
 * without one, and work from the outer band inwards on a local copy of the rectangle. Later fills
 * cover earlier ones, so the order of the bands matters.
 */
#include "chart/series/Frames.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPath.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/DuzStream.h"
#include "chart/canvas/Geometry.h"
#include "chart/engine/DuzPanel.h"

#include <algorithm>
#include <cmath>

namespace duz {

void TFrameBrush::Publish(TPublisher& p)
{
    auto b = p.For<TFrameBrush>();
    b.Float("Size", [](const TFrameBrush& f) { return double(f.Size()); },
            [](TFrameBrush& f, double v) { f.SetSize(float(v)); }, TFloatKind::Single)
        .StoredBy<TFrameBrush>([](const TFrameBrush& f) { return f.Size() != f.DefaultSize(); });
}
DUZ_IMPLEMENT_CLASS(TFrameBrush, TDuzBrush)

void TFrameBrush::Assign(const TPersistent* Source)
{
    // A plain brush as source leaves the size alone. The default size is not copied either, so
    // whether Size is stored still depends on this band's own default.
    if (auto* f = dynamic_cast<const TFrameBrush*>(Source))
        FSize = f->FSize;
    TDuzBrush::Assign(Source);
}

void TFrameBrush::SetSize(float Value)
{
    if (FSize != Value) {
        FSize = Value;
        Changed();
    }
}

// --- framed border ----------------------------------------------------------------------

void TFramedBorder::Publish(TPublisher& p)
{
    // The bands are drawn without an outline: a frame has no pen to store. Files written
    // before may hold one, so it is still read. Its visibility comes among its own settings.
    for (TPropInfo& info : p.Props())
        if (info.Name == u"Pen")
            info.Stored = [](const TObject&) { return false; };
    // Removed so that the entry added further down, between Shadow and Width, is the only one of
    // that name.
    p.Remove(u"Visible");
    auto b = p.For<TFramedBorder>();
    // Compared with a default held by each frame, because SetDefaultCircled can change it; a fixed
    // default would store the wrong frames.
    b.Boolean("Circled", &TFramedBorder::Circled, &TFramedBorder::SetCircled)
        .StoredBy<TFramedBorder>([](const TFramedBorder& f) { return f.Circled() != f.DefaultCircled; });
    // The getter returns the derived class while the property is declared with its base, so a
    // lambda converts the pointer. The three brushes below need the same.
    b.Object<TDuzShadow>("Emboss", [](const TFramedBorder& f) -> TDuzShadow* { return f.Emboss(); },
                         &TFramedBorder::SetEmboss);
    b.Object<TDuzBrush>("InnerBrush", [](const TFramedBorder& f) -> TDuzBrush* { return f.InnerBrush(); },
                        &TFramedBorder::SetInner);
    b.Object<TDuzBrush>("MiddleBrush", [](const TFramedBorder& f) -> TDuzBrush* { return f.MiddleBrush(); },
                        &TFramedBorder::SetMiddle);
    b.Object<TDuzBrush>("OuterBrush", [](const TFramedBorder& f) -> TDuzBrush* { return f.OuterBrush(); },
                        &TFramedBorder::SetOuter);
    b.Object<TDuzShadow>("Shadow", &TFramedBorder::Shadow, &TFramedBorder::SetShadow);
    b.Boolean("Visible", &TFramedBorder::Visible, &TFramedBorder::SetVisible)
        .StoredBy<TFramedBorder>([](const TFramedBorder& f) { return f.Visible() != f.DefaultVisible; })
        .NoDefault();
    // Must stay equal to the initial value of FWidth, or an untouched frame would not match its
    // published default.
    b.Integer("Width", &TFramedBorder::Width, &TFramedBorder::SetWidth).Default(10);
}
DUZ_IMPLEMENT_CLASS(TFramedBorder, TDuzCustomShapeBrushPen)

namespace {
std::unique_ptr<TFrameBrush> MakeBand(const TNotifyEvent& OnChange, float Size, TColor Back)
{
    auto band = std::make_unique<TFrameBrush>(OnChange);
    // InitSize records the size as the default too and, unlike SetSize, raises no change
    // notification while the frame is being built.
    band->InitSize(Size);
    band->SetBackColor(Back);
    band->Gradient()->SetEndColor(Back);
    return band;
}
}  // namespace

TFramedBorder::TFramedBorder()
{
    // One handler serves the shadow, the emboss and the three bands, so a change in any of them
    // reaches this frame.
    const TNotifyEvent onChange = ChangeHandler();
    FEmboss = std::make_unique<TDuzEmboss>(onChange);
    FShadow = std::make_unique<TDuzShadow>(onChange);
    FInner = MakeBand(onChange, 70, 0x0000FF);
    FMiddle = MakeBand(onChange, 10, 0x00FFFF);
    FOuter = MakeBand(onChange, 20, 0x008000);
}

TFramedBorder::~TFramedBorder() = default;

// Copies the contents of the bands and effects into the existing objects, so pointers handed out
// by the getters stay valid. INoBrush and DefaultCircled keep their own values.
void TFramedBorder::Assign(const TPersistent* Source)
{
    if (auto* f = dynamic_cast<const TFramedBorder*>(Source)) {
        FCircled = f->FCircled;
        FInner->Assign(f->FInner.get());
        FMiddle->Assign(f->FMiddle.get());
        FOuter->Assign(f->FOuter.get());
        FEmboss->Assign(f->FEmboss.get());
        FShadow->Assign(f->FShadow.get());
        FWidth = f->FWidth;
    }
    TDuzCustomShapeBrushPen::Assign(Source);
}

void TFramedBorder::DefineProperties(TFiler& Filer)
{
    TDuzCustomShapeBrushPen::DefineProperties(Filer);
    // The reader has to consume the old value, or the properties after it would be read from the
    // wrong place.
    Filer.DefineProperty(QStringLiteral("ParentSeries"), [](TReader& R) { R.SkipValue(); }, nullptr, false);
}

void TFramedBorder::SetCircled(bool Value)
{
    if (FCircled != Value) {
        FCircled = Value;
        Repaint();
    }
}

void TFramedBorder::SetWidth(int Value)
{
    if (FWidth != Value) {
        FWidth = Value;
        Repaint();
    }
}

// Copies the settings, so the caller keeps its object; null is ignored. The shadow and brush
// setters below follow the same rule.
void TFramedBorder::SetEmboss(const TDuzShadow* Value)
{
    if (Value)
        FEmboss->Assign(Value);
}

void TFramedBorder::SetShadow(const TDuzShadow* Value)
{
    if (Value)
        FShadow->Assign(Value);
}

void TFramedBorder::SetInner(const TDuzBrush* Value)
{
    if (Value)
        FInner->Assign(Value);
}

void TFramedBorder::SetMiddle(const TDuzBrush* Value)
{
    if (Value)
        FMiddle->Assign(Value);
}

void TFramedBorder::SetOuter(const TDuzBrush* Value)
{
    if (Value)
        FOuter->Assign(Value);
}

float TFramedBorder::CalcWidth(const TRect& R) const
{
    // A rectangle of 200 by 100 with a Width of 10 gives 100 * 10 * 0.01 = 10 pixels.
    return float(std::min(R.Right - R.Left, R.Bottom - R.Top) * FWidth * 0.01);
}

void TFramedBorder::DrawBrush(TDuzBrush* Band, const TRect& R)
{
    TCanvas3D* canvas = ParentChart()->Canvas();
    // The brush's own colour is the back colour too: a pattern band fills as one colour.
    canvas->AssignBrush(Band, Band->Color());
    if (FCircled)
        canvas->EllipseWithZ(R, 0);
    else
        canvas->Rectangle(R, 0);
}

void TFramedBorder::Draw(const TRect& Rect)
{
    TCustomDuzPanel* panel = ParentChart();
    if (!panel || !panel->Canvas())
        return;
    TCanvas3D* canvas = panel->Canvas();
    TRect R = Rect;
    float w = CalcWidth(R);
    // Shadow and emboss come first and use the full rectangle, so the bands paint over them. The
    // cast gives both list entries one type, which the braced list needs.
    for (TDuzShadow* deco : {FShadow.get(), static_cast<TDuzShadow*>(FEmboss.get())}) {
        if (!deco->ShouldDraw())
            continue;
        if (FCircled)
            deco->DrawEllipse(canvas, R, 0, 0, 360);
        else
            deco->Draw(canvas, R, 0, 0);
    }
    canvas->Pen()->SetStyle(psClear);
    auto band = [&](TFrameBrush* B) {
        const int d = DuzRound(w * B->Size() * 0.01);
        if (d != 0)
            R = {R.Left + d, R.Top + d, R.Right - d, R.Bottom - d};
        // A clear band paints nothing but has already taken its share of the rectangle, so the
        // bands inside it keep their place.
        if (B->Style() != bsClear)
            DrawBrush(B, R);
    };
    band(FOuter.get());
    // The middle and inner bands are measured on what the outer one left: 200 by 100 with Width 10
    // loses 2 pixels per side, and w becomes 96 * 0.1 = 9.6.
    w = CalcWidth(R);
    band(FMiddle.get());
    band(FInner.get());
    if (!INoBrush)
        DrawBrush(Brush(), R);
}

// --- circular frame ---------------------------------------------------------------------

void TCircularFrame::Publish(TPublisher& p)
{
    auto b = p.For<TCircularFrame>();
    b.Integer("RotationAngle", &TCircularFrame::RotationAngle, &TCircularFrame::SetRotationAngle).Default(0);
    b.Integer("TotalAngle", &TCircularFrame::TotalAngle, &TCircularFrame::SetTotalAngle).Default(360);
}
DUZ_IMPLEMENT_CLASS(TCircularFrame, TFramedBorder)

TCircularFrame::TCircularFrame()
{
    INoBrush = true;
    // Each gradient runs from the band's colour through white and back. The end colour was set by
    // MakeBand in the base constructor, which has already run.
    for (TFrameBrush* band : {FInner.get(), FMiddle.get(), FOuter.get()}) {
        TDuzGradient* g = band->Gradient();
        g->SetVisible(true);
        g->SetMidColor(0xFFFFFF);
        g->SetStartColor(g->EndColor());
    }
}

void TCircularFrame::Assign(const TPersistent* Source)
{
    if (auto* f = dynamic_cast<const TCircularFrame*>(Source)) {
        FRotationAngle = f->FRotationAngle;
        FTotalAngle = f->FTotalAngle;
    }
    TFramedBorder::Assign(Source);
}

void TCircularFrame::SetRotationAngle(int Value)
{
    if (FRotationAngle != Value) {
        FRotationAngle = Value;
        Repaint();
    }
}

void TCircularFrame::SetTotalAngle(int Value)
{
    if (FTotalAngle != Value) {
        FTotalAngle = Value;
        Repaint();
    }
}

// Rescales the public array in place, so drawing can change the stored widths. The sum is taken
// before the loop, which keeps one factor for all three: 30, 60, 30 sum to 120 and become 25, 50,
// 25.
void TCircularFrame::RationaliseValues()
{
    const double sum = FrameElementWidths[0] + FrameElementWidths[1] + FrameElementWidths[2];
    // All zero would divide by zero: nothing to scale then.
    if (sum != 100 && sum != 0)
        for (double& v : FrameElementWidths)
            v *= 100.0 / sum;
}

void TCircularFrame::DrawFullBrush(TFrameBrush* Band, const TRect& R)
{
    if (Band->Style() == bsClear)
        return;
    TCanvas3D* canvas = ParentChart()->Canvas();
    canvas->AssignBrush(Band, Band->BackColor(), Band->Color());
    canvas->Pen()->SetStyle(psClear);
    // The angles have no effect on a rectangular frame.
    if (!FCircled) {
        canvas->Rectangle(R, 0);
        return;
    }
    if (FTotalAngle == 360) {
        canvas->EllipseWithZ(R, 0);
        return;
    }
    std::unique_ptr<TDuzBasePath> path(canvas->CreatePath());
    if (!path)
        return;
    // The arc begins 135 degrees beyond the rotation angle: rotation 0 with a total of 270 runs
    // from 135 to 405.
    const float start = float(FRotationAngle + 135);
    path->ArcTo(float(R.Left), float(R.Top), float(R.Right - R.Left), float(R.Bottom - R.Top), start,
                float(FTotalAngle));
    // Arcs below 180 degrees also get a line from the arc's end point to the centre before the
    // path is closed; wider ones are closed without it.
    if (FTotalAngle < 180) {
        const TPointFloat p = canvas->PointFromCircle(R, FRotationAngle + FTotalAngle + 135);
        path->MoveTo(float(p.X), float(p.Y));
        path->LineTo(float(R.Left + R.Right) / 2, float(R.Top + R.Bottom) / 2);
    }
    path->Close();
    path->Draw(canvas);
}

void TCircularFrame::Draw(const TRect& Rect)
{
    TCustomDuzPanel* panel = ParentChart();
    if (!panel || !panel->Canvas())
        return;
    TRect R = Rect;
    // Measured once, so all three percentages refer to the same width, unlike in the base Draw.
    const float w = CalcWidth(R);
    RationaliseValues();
    const std::array<double, 3>& widths = FrameElementWidths;
    auto reduce = [&](double Percent) {
        const int d = DuzRound(Percent * 0.01 * w);
        R = {R.Left + d, R.Top + d, R.Right - d, R.Bottom - d};
    };
    // Each band fills all of R, and the next covers all but a ring. For 200 by 200 with Width 10,
    // w is 20: the default 15 percent leaves 3 pixels of the outer band and 60 percent leaves 12
    // of the middle one. The array runs from inner to outer, hence the falling indexes.
    DrawFullBrush(FOuter.get(), R);
    reduce(widths[2]);
    DrawFullBrush(FMiddle.get(), R);
    reduce(widths[1]);
    DrawFullBrush(FInner.get(), R);
    reduce(widths[0]);
}

}  // namespace duz
