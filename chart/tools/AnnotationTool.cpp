// The annotation tool: a text box at one of five places or at a custom position, with
// an optional callout to a point.
#include "chart/tools/DuzTools.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/Titles.h"

namespace duz {

// Paints a text box over a finished chart, with an optional callout from the box to a point. The
// box's text, size and cursor live in FShape, and much of the tool's interface forwards to it. On
// cteAfterDraw, ChartEvent calls DoDrawText, which puts GetText into the shape, lets GetTextBounds
// measure and place it, and then draws box and callout. Mouse events go through Clicked, which
// tests against the same box; the hover index they leave in FSelected decides which pen the next
// paint uses.
const TEnumType TAnnotationPositionType{"TAnnotationPosition",
                                        {"ppLeftTop", "ppLeftBottom", "ppRightTop", "ppRightBottom", "ppCenter"}};

// --- callout --------------------------------------------------------------------------------

TAnnotationCallout::TAnnotationCallout(TChartSeries* AOwner) : TCallout(AOwner)
{
    // DoDrawText draws the callout when either it or its arrow is visible, so both start hidden
    // and a new annotation is a plain box.
    Arrow()->SetVisible(false);
    SetVisible(false);
}

void TAnnotationCallout::Publish(TPublisher& p)
{
    auto b = p.For<TAnnotationCallout>();
    // This default has to agree with the SetVisible(false) in the constructor.
    b.Boolean("Visible", &TAnnotationCallout::Visible, &TAnnotationCallout::SetVisible).Default(0);
    b.Integer("XPosition", &TAnnotationCallout::XPosition, &TAnnotationCallout::SetXPosition).Default(0);
    b.Integer("YPosition", &TAnnotationCallout::YPosition, &TAnnotationCallout::SetYPosition).Default(0);
    b.Integer("ZPosition", &TAnnotationCallout::ZPosition, &TAnnotationCallout::SetZPosition).Default(0);
}
DUZ_IMPLEMENT_CLASS_F(TAnnotationCallout, TCallout, [](TComponent*) -> TObject* { return new TAnnotationCallout(); })

void TAnnotationCallout::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TAnnotationCallout*>(Source)) {
        FX = s->FX;
        FY = s->FY;
        FZ = s->FZ;
    }
    // Reached for a source of another class too; then the three coordinates keep their values and
    // only the base decides what is copied.
    TCallout::Assign(Source);
}

void TAnnotationCallout::Changed()
{
    // A callout without a chart just keeps the new value, as there is nothing to redraw.
    if (TCustomDuzPanel* chart = ParentChart())
        chart->Invalidate();
}

void TAnnotationCallout::SetXPosition(int Value)
{
    if (DuzSetValue(FX, Value))
        Changed();
}

void TAnnotationCallout::SetYPosition(int Value)
{
    if (DuzSetValue(FY, Value))
        Changed();
}

void TAnnotationCallout::SetZPosition(int Value)
{
    if (DuzSetValue(FZ, Value))
        Changed();
}

// --- annotation ------------------------------------------------------------------------------

TAnnotationTool::TAnnotationTool(TComponent* AOwner) : TDuzCustomTool(AOwner)
{
    // Inside a constructor this call resolves to this class's CreateShape, even when a descendant
    // overrides it. The three parts must exist before a property is used, because the accessors
    // dereference them unchecked.
    FShape.reset(CreateShape());
    FCallout = std::make_unique<TAnnotationCallout>();
    FSelected = std::make_unique<TDuzSelected>(nullptr);
}

TAnnotationTool::~TAnnotationTool()
{
    // Detaches while FShape and FCallout still exist: SetParentChart uses both, and members are
    // destroyed only after this body ends.
    SetParentChart(nullptr);
}

void TAnnotationTool::Publish(TPublisher& p)
{
    auto b = p.For<TAnnotationTool>();
    b.Boolean("Active", &TAnnotationTool::Active, &TAnnotationTool::SetActive).Default(1);
    b.Boolean("AutoSize", &TAnnotationTool::AutoSize, &TAnnotationTool::SetAutoSize).Default(1);
    b.Object<TAnnotationCallout>("Callout", &TAnnotationTool::Callout, &TAnnotationTool::SetCallout);
    b.Boolean("ClipText", &TAnnotationTool::ClipText, &TAnnotationTool::SetClipText).Default(1);
    b.Integer("Cursor", &TAnnotationTool::Cursor, &TAnnotationTool::SetCursor).Default(0);
    b.Boolean("Draw3D", &TAnnotationTool::Draw3D, &TAnnotationTool::SetDraw3D).Default(0);
    // Height and Width are stored only for a box of fixed size, since an auto-sized one is
    // measured again from its text.
    b.Integer("Height", &TAnnotationTool::Height, &TAnnotationTool::SetHeight)
        .StoredBy<TAnnotationTool>([](const TAnnotationTool& t) { return !t.AutoSize(); })
        .NoDefault();
    b.Integer("Left", &TAnnotationTool::Left, &TAnnotationTool::SetLeft).NeverStored();
    b.Enum("Position", TAnnotationPositionType, &TAnnotationTool::Position, &TAnnotationTool::SetPosition)
        .Default(ppLeftTop);
    b.Enum("PositionUnits", TDuzUnitsType, &TAnnotationTool::PositionUnits, &TAnnotationTool::SetPositionUnits)
        .Default(muPixels);
    b.Object<TDuzSelected>("Selected", &TAnnotationTool::Selected, &TAnnotationTool::SetSelected);
    b.Object<TTextShape>("Shape", &TAnnotationTool::Shape, &TAnnotationTool::SetShape);
    b.String("Text", &TAnnotationTool::Text, &TAnnotationTool::SetText).NeverStored();
    b.Enum("TextAlignment", TAlignmentType, &TAnnotationTool::TextAlignment, &TAnnotationTool::SetTextAlignment)
        .Default(taLeftJustify);
    b.Integer("Top", &TAnnotationTool::Top, &TAnnotationTool::SetTop).NeverStored();
    b.Integer("Width", &TAnnotationTool::Width, &TAnnotationTool::SetWidth)
        .StoredBy<TAnnotationTool>([](const TAnnotationTool& t) { return !t.AutoSize(); })
        .NoDefault();
    b.Integer("Z", &TAnnotationTool::Z, &TAnnotationTool::SetZ).Default(0);
}
DUZ_IMPLEMENT_CLASS(TAnnotationTool, TDuzCustomTool)

TTextShape* TAnnotationTool::CreateShape()
{
    return new TTextShape(nullptr);
}

QString TAnnotationTool::Description() const
{
    return DuzMsg_AnnotationTool;
}

QString TAnnotationTool::LongDescription() const
{
    return DuzMsg_AnnotationDesc;
}

void TAnnotationTool::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TAnnotationTool*>(Source)) {
        // The parts are copied by content, so each tool keeps its own callout, selection and
        // shape.
        FCallout->Assign(s->FCallout.get());
        // Written to the field directly, because SetPosition would also reset the shape's custom
        // position and repaint.
        FPosition = s->FPosition;
        FPositionUnits = s->FPositionUnits;
        FSelected->Assign(s->FSelected.get());
        FShape->Assign(s->FShape.get());
        // The shape's copy leaves its bounds alone: a fixed box would collapse to nothing.
        if (!s->FShape->AutoSize()) {
            FShape->SetWidth(s->FShape->Width());
            FShape->SetHeight(s->FShape->Height());
        }
        FZ = s->FZ;
    }
    TDuzCustomTool::Assign(Source);
}

void TAnnotationTool::SetName(const QString& NewName)
{
    TDuzCustomTool::SetName(NewName);
    // Either flag, the tool's own or its owner's, marks loading. Outside loading the name replaces
    // the text: SetName("Note1") makes the box read "Note1". During loading the text is left
    // alone.
    const bool loading = (ComponentState() & csLoading) || (Owner() && (Owner()->ComponentState() & csLoading));
    if (!loading)
        SetText(NewName);
}

void TAnnotationTool::SetActive(bool Value)
{
    TDuzCustomTool::SetActive(Value);
    // DoDrawText checks the shape's visibility, so this is what hides the box of an inactive tool.
    FShape->SetVisible(Value);
}

void TAnnotationTool::InternalSetParent(TCustomDuzPanel* AChart)
{
    if (ComponentState() & csDestroying)
        return;
    // The qualified call goes straight to the chart element's version and passes by SetParentChart
    // of this class and of TDuzCustomTool. The shape and callout are therefore given the panel
    // here as well.
    TCustomChartElement::SetParentChart(AChart);
    FShape->SetParent(AChart);
    FCallout->SetParent(AChart);
    if (AChart)
        Repaint();
}

void TAnnotationTool::SetParentChart(TCustomDuzPanel* Value)
{
    TDuzCustomTool::SetParentChart(Value);
    FShape->SetParent(Value);
    // The callout needs the panel itself, as its Changed invalidates whatever ParentChart returns.
    // A null Value detaches it.
    FCallout->SetParent(Value);
}

void TAnnotationTool::SetParentComponent(TComponent* Value)
{
    // A private annotation read from a stream goes back to the tool that keeps it.
    if (auto* holder = dynamic_cast<IDuzChildTools*>(Value)) {
        holder->ReadChild(this);
        return;
    }
    TDuzCustomTool::SetParentComponent(Value);
}

void TAnnotationTool::Repaint()
{
    if (ParentPanel())
        ParentPanel()->Invalidate();
    else
        FShape->Repaint();
}

bool TAnnotationTool::AutoSize() const
{
    return FShape->AutoSize();
}

void TAnnotationTool::SetAutoSize(bool Value)
{
    FShape->SetAutoSize(Value);
}

void TAnnotationTool::SetCallout(const TAnnotationCallout* Value)
{
    FCallout->Assign(Value);
}

bool TAnnotationTool::ClipText() const
{
    return FShape->ClipText();
}

void TAnnotationTool::SetClipText(bool Value)
{
    FShape->SetClipText(Value);
}

int TAnnotationTool::Cursor() const
{
    // Kept in the shape. A value of 0 means that ChartMouseEvent leaves the chart's cursor alone.
    return FShape->TextCursor;
}

void TAnnotationTool::SetCursor(int Value)
{
    FShape->TextCursor = Value;
}

void TAnnotationTool::SetPosition(TAnnotationPosition Value)
{
    if (FPosition == Value)
        return;
    FPosition = Value;
    // GetTextBounds looks at the custom position first, so a preset place takes effect only once
    // that flag is off.
    FShape->SetCustomPosition(false);
    Repaint();
}

void TAnnotationTool::SetPositionUnits(TDuzUnits Value)
{
    // The units matter only for a box at a custom position; the preset places use pixels in either
    // case.
    if (DuzSetValue(FPositionUnits, Value))
        Repaint();
}

void TAnnotationTool::SetSelected(const TDuzSelected* Value)
{
    FSelected->Assign(Value);
}

void TAnnotationTool::SetShape(const TTextShape* Value)
{
    FShape->Assign(Value);
}

QString TAnnotationTool::Text() const
{
    // What a descendant shows (a page number, a repaint figure), not only what was typed.
    return const_cast<TAnnotationTool*>(this)->GetText();
}

void TAnnotationTool::SetText(const QString& Value)
{
    // In this class GetText reads the same value back. Where a descendant computes its text,
    // DoDrawText overwrites this one at the next paint.
    FShape->SetText(Value);
}

TAlignment TAnnotationTool::TextAlignment() const
{
    return FShape->TextAlignment();
}

void TAnnotationTool::SetTextAlignment(TAlignment Value)
{
    FShape->SetTextAlign(Value);
}

int TAnnotationTool::Width() const
{
    return FShape->Width();
}

void TAnnotationTool::SetWidth(int Value)
{
    if (FShape->Width() == Value)
        return;
    // Auto-size has to go off, or the next GetTextBounds would keep the measured width and lose
    // this one. Setting the width it already has returns earlier and leaves auto-size as it was.
    FShape->SetAutoSize(false);
    FShape->SetWidth(Value);
    Repaint();
}

int TAnnotationTool::Height() const
{
    return FShape->Height();
}

void TAnnotationTool::SetHeight(int Value)
{
    if (FShape->Height() == Value)
        return;
    // As in SetWidth, a height set by hand lasts only when measuring no longer replaces it.
    FShape->SetAutoSize(false);
    FShape->SetHeight(Value);
    Repaint();
}

int TAnnotationTool::Left() const
{
    return FShape->Left();
}

void TAnnotationTool::SetLeft(int Value)
{
    FShape->SetLeft(Value);
}

int TAnnotationTool::Top() const
{
    return FShape->Top();
}

void TAnnotationTool::SetTop(int Value)
{
    FShape->SetTop(Value);
}

QString TAnnotationTool::GetText()
{
    return FShape->Text();
}

// Measures the shape, then places it within ABounds. X and Y return the top left corner and R the
// whole box. A preset place is also written back to the shape, while a custom one is not.
void TAnnotationTool::GetTextBounds(TCustomDuzPanel* AChart, const TRect& ABounds, TRect& R, int& X, int& Y)
{
    // Only an auto-sized box follows its text; measuring a box of fixed size would add the
    // text's height to it again at every paint.
    const TRect kept = FShape->ShapeBounds;
    FShape->CalcBounds(AChart);
    if (!FShape->AutoSize())
        FShape->ShapeBounds = kept;
    // Both edge pixels count: a chart from 0 to 399 gives w = 400.
    const int w = ABounds.Right - ABounds.Left + 1;
    const int h = ABounds.Bottom - ABounds.Top + 1;
    if (FShape->CustomPosition()) {
        X = FShape->Left();
        Y = FShape->Top();
        // Left and Top are read as percentages of the chart: with w = 400, a Left of 50 becomes
        // 200 pixels before ABounds.Left is added.
        if (FPositionUnits == muPercent) {
            X = DuzRound(w * X * 0.01);
            Y = DuzRound(h * Y * 0.01);
        }
        X += ABounds.Left;
        Y += ABounds.Top;
        // The result is not stored in ShapeBounds, because Left and Top are the input here.
        // Written back, a Left of 50 percent would turn into 200 and be scaled again at the next
        // paint.
        R = {X, Y, X + FShape->Width(), Y + FShape->Height()};
        return;
    }
    constexpr int margin = 10;
    const int sw = FShape->Width(), sh = FShape->Height();
    switch (FPosition) {
    case ppLeftTop:
        X = ABounds.Left + margin;
        Y = ABounds.Top + margin;
        break;
    case ppLeftBottom:
        X = ABounds.Left + margin;
        Y = ABounds.Top + h - sh - margin;
        break;
    case ppRightTop:
        // With a chart from 0 to 399 and sw = 100, X = 0 + 400 - 100 - 10 = 290.
        X = ABounds.Left + w - sw - margin;
        Y = ABounds.Top + margin;
        break;
    case ppRightBottom:
        X = ABounds.Left + w - sw - margin;
        Y = ABounds.Top + h - sh - margin;
        break;
    case ppCenter:
        // The midpoint of the edges less half the box: for 0 to 399 and sw = 100, (0 + 399 - 100)
        // / 2 = 149 in integer division.
        X = (ABounds.Left + ABounds.Right - sw) / 2;
        Y = (ABounds.Top + ABounds.Bottom - sh) / 2;
        break;
    }
    // Clicked can read the placed box from here without measuring again.
    FShape->ShapeBounds = {X, Y, X + sw, Y + sh};
    R = FShape->ShapeBounds;
}

TRect TAnnotationTool::GetTextBounds(TCustomDuzPanel* AChart, int& X, int& Y)
{
    TRect R{};
    // Without a chart the result is an empty rectangle at zero, and X and Y are not written, so
    // callers should initialise them.
    if (!AChart)
        return R;
    GetTextBounds(AChart, AChart->ChartBounds(), R, X, Y);
    return R;
}

TRect TAnnotationTool::GetBoundsParent(TCustomDuzPanel* AChart)
{
    int x = 0, y = 0;
    return GetTextBounds(AChart, x, y);
}

TRect TAnnotationTool::Bounds()
{
    return GetBoundsParent(ParentPanel());
}

void TAnnotationTool::SetBounds(const TRect& Value)
{
    // Auto-size and custom position stay as they are, so the next GetTextBounds may still measure
    // an auto-sized box or move one at a preset place.
    FShape->ShapeBounds = Value;
    Repaint();
}

void TAnnotationTool::DoDrawText(TCustomDuzPanel* AChart)
{
    TCanvas3D* canvas = AChart->Canvas();
    const QString text = GetText();
    // Must come before GetTextBounds, so that an auto-sized box is measured for the text about to
    // be shown.
    FShape->SetText(text);
    int x = 0, y = 0;
    const TRect R = GetTextBounds(AChart, x, y);
    FShape->IDraw2D = !FDraw3D;
    // A flat annotation is drawn on the front plane. FrontPlaneEnd at the bottom hangs on the same
    // flag, so an early return in between would leave the pair open.
    if (!FDraw3D)
        canvas->FrontPlaneBegin();
    FShape->ITextOffset = GetXOffset();
    const bool hover = FSelected->HoverIndex() == 0 && FSelected->Hover()->Visible();
    std::unique_ptr<TDuzPen> savedPen;
    if (hover) {
        // The hover pen is lent to the shape for one Draw. The shape's own pen is saved first and
        // put back afterwards, so the highlight does not become a lasting setting.
        savedPen = std::make_unique<TDuzPen>();
        savedPen->Assign(FShape->Pen());
        FShape->Pen()->Assign(FSelected->Hover()->Pen());
    }
    // A hidden box shows nothing of itself; its callout is still drawn.
    if (FShape->Visible())
        FShape->Draw(AChart, R, FShape->Angle(), FZ);
    if (savedPen)
        FShape->Pen()->Assign(savedPen.get());
    if (FCallout->Visible() || FCallout->Arrow()->Visible()) {
        TPoint P{FCallout->XPosition(), FCallout->YPosition()};
        TPoint S;
        // The line starts at the box edge facing the point, or at the middle when the point lies
        // within the box's span. For a box from 10 to 110, a point at 300 gives 110 and one at 50
        // gives 60. Y works the same way.
        S.X = P.X > R.Right ? R.Right : P.X < R.Left ? R.Left : (R.Left + R.Right) / 2;
        S.Y = P.Y > R.Bottom ? R.Bottom : P.Y < R.Top ? R.Top : (R.Top + R.Bottom) / 2;
        // S has to be chosen from the original point first, since the shifted end is computed from
        // it.
        if (FCallout->Distance() != 0)
            P = PointAtDistance(S, P, FCallout->Distance());
        FCallout->Draw(AChart, clNone, P, P, S, FCallout->ZPosition(), false);
    }
    if (!FDraw3D)
        canvas->FrontPlaneEnd();
}

bool TAnnotationTool::Clicked(int X, int Y)
{
    // ShapeBounds holds the on-screen box only for a preset place; a custom one may be in percent
    // and relative to the chart, so Bounds works it out afresh.
    TRect R = ClipText() && !FShape->CustomPosition() ? FShape->ShapeBounds : Bounds();
    // A box drawn in 3D appears where its depth projects it, so the test uses the projected
    // rectangle.
    if (FDraw3D && ParentPanel() && ParentPanel()->Canvas())
        R = ParentPanel()->Canvas()->CalcRect3D(R, FZ);
    return PointInRect(R, X, Y);
}

void TAnnotationTool::ChartEvent(TChartToolEvent AEvent)
{
    TDuzCustomTool::ChartEvent(AEvent);
    if (AEvent == cteAfterDraw && ParentPanel()) {
        // Runs before DoDrawText fetches the text, so a handler can still change what this paint
        // shows.
        if (OnBeforeDraw)
            OnBeforeDraw(this);
        DoDrawText(ParentPanel());
        if (OnAfterDraw)
            OnAfterDraw(this);
    } else if (AEvent == cteMouseLeave) {
        IMouseOver = false;
        // -1 means no hover; the next paint then uses the shape's own pen.
        FSelected->SetHoverIndex(-1);
    }
}

void TAnnotationTool::ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X,
                                      int Y)
{
    TDuzCustomTool::ChartMouseEvent(AEvent, Button, Shift, X, Y);
    TCustomDuzPanel* chart = ParentPanel();
    if (!chart)
        return;
    if (AEvent == cmeDown) {
        if (OnClick && Clicked(X, Y))
            OnClick(this, Button, Shift, X, Y);
        // A double press can raise OnClick and then OnDblClick. The hit is tested again, after the
        // first handler has run.
        if ((Shift & ssDouble) && OnDblClick && Clicked(X, Y))
            OnDblClick(this, Button, Shift, X, Y);
    } else if (AEvent == cmeMove) {
        const bool hit = Clicked(X, Y);
        IMouseOver = hit;
        const bool hoverVisible = FSelected->Hover()->Visible();
        // Index 0 is what DoDrawText looks for; it is set only when the hover pen is enabled.
        FSelected->SetHoverIndex(hit && hoverVisible ? 0 : -1);
        if (hit && Cursor() != 0) {
            // IKeepCursor holds back just the cursor change; the mouse move is cancelled either
            // way.
            if (!IKeepCursor)
                chart->SetCursor(Cursor());
            chart->CancelMouse = true;
        }
    }
}

}  // namespace duz
