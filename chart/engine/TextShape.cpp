/*
 * Measures a text, sizes a framed box around it and draws it line by line, flat or in 3D, turned
 * or straight. CalcBounds does the measuring and leaves the line count, the widest line and the
 * pixel margins in the shape; drawing and FirstChildPos read them, so a box has to be measured
 * after a change before it is drawn. Drawing lets the base shape paint first, then DoDrawText
 * picks an anchor through CalcTextAlign and hands the lines to DrawString. The margins and the
 * automatic-text switches are separate stored objects that report changes to their owner.
 */
#include "chart/engine/TextShape.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "platform/gdi/GdiTypes.h"

#include <cmath>

namespace duz {


const TEnumType TMarginUnitsType{"TMarginUnits", {"maPercentFont", "maPercentSize", "maPixels"}};
const TEnumType TVertTextAlignType{"TVertTextAlign", {"vtaCenter", "vtaTop", "vtaBottom"}};

// --- TMargins -----------------------------------------------------------------------------

TMargins::TMargins(TDuzCustomShapeBrushPen* AParent) : IParent(AParent)
{
    // These write the fields directly and never reach Changed, so a parent that is still being
    // constructed is not asked to repaint.
    SetDefaultHoriz(10);
    SetDefaultVert(5);
}

void TMargins::Publish(TPublisher& p)
{
    // A margin is written when it differs from the default of its own direction: with defaults 10
    // and 5, a Left of 10 is left out and a Top of 10 is written. The predicates capture the
    // lambdas by copy, so they do not depend on this call's locals.
    auto b = p.For<TMargins>();
    auto horiz = [](const TMargins& m, int v) { return v != m.DefaultHoriz(); };
    auto vert = [](const TMargins& m, int v) { return v != m.DefaultVert(); };
    b.Integer("Left", &TMargins::Left, &TMargins::SetLeft)
        .StoredBy<TMargins>([horiz](const TMargins& m) { return horiz(m, m.Left()); }).NoDefault();
    b.Integer("Top", &TMargins::Top, &TMargins::SetTop)
        .StoredBy<TMargins>([vert](const TMargins& m) { return vert(m, m.Top()); }).NoDefault();
    b.Integer("Right", &TMargins::Right, &TMargins::SetRight)
        .StoredBy<TMargins>([horiz](const TMargins& m) { return horiz(m, m.Right()); }).NoDefault();
    b.Integer("Bottom", &TMargins::Bottom, &TMargins::SetBottom)
        .StoredBy<TMargins>([vert](const TMargins& m) { return vert(m, m.Bottom()); }).NoDefault();
    b.Enum("Units", TMarginUnitsType, &TMargins::Units, &TMargins::SetUnits).Default(maPercentFont);
}
DUZ_IMPLEMENT_CLASS(TMargins, TPersistent)

void TMargins::Changed()
{
    // Margins created without a parent have nothing to repaint.
    if (IParent)
        IParent->Repaint();
}

void TMargins::SetLeft(int Value)
{
    if (DuzSetValue(FLeft, Value))
        Changed();
}
void TMargins::SetTop(int Value)
{
    if (DuzSetValue(FTop, Value))
        Changed();
}
void TMargins::SetRight(int Value)
{
    if (DuzSetValue(FRight, Value))
        Changed();
}
void TMargins::SetBottom(int Value)
{
    if (DuzSetValue(FBottom, Value))
        Changed();
}
void TMargins::SetUnits(TMarginUnits Value)
{
    if (DuzSetValue(FUnits, Value))
        Changed();
}

void TMargins::SetDefaultHoriz(int Value)
{
    // Moves the default and both margins together, so neither counts as changed when stored. It
    // overwrites margins set earlier and does not repaint.
    FDefaultHoriz = Value;
    FLeft = FRight = Value;
}

void TMargins::SetDefaultVert(int Value)
{
    FDefaultVert = Value;
    FTop = FBottom = Value;
}

void TMargins::Assign(const TPersistent* Source)
{
    auto* s = dynamic_cast<const TMargins*>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    // The five settings are copied without a repaint. The defaults and ILast stay the target's
    // own, so whether a copied margin is stored depends on the target's defaults, and the pixel
    // margins wait for the next Calculate.
    FLeft = s->FLeft;
    FTop = s->FTop;
    FRight = s->FRight;
    FBottom = s->FBottom;
    FUnits = s->FUnits;
}

void TMargins::Calculate(int Width, int Height, int FontSize)
{
    // Turns the settings into pixel margins in ILast, which layout and drawing read in place of
    // the settings.
    switch (FUnits) {
    case maPercentFont: {
        // Percent of FontSize for all four sides: with FontSize 20 the factor is 0.2, so the
        // default margins 10 and 5 become 2 and 1 pixels.
        const float f = float(FontSize * 0.01);
        ILast = {DuzRound(FLeft * f), DuzRound(FTop * f), DuzRound(FRight * f), DuzRound(FBottom * f)};
        break;
    }
    case maPercentSize: {
        // Horizontal margins follow the width and vertical ones the height: in a 200 by 40 box,
        // Left 10 gives 20 pixels and Top 5 gives 2.
        const float fw = float(Width * 0.01), fh = float(Height * 0.01);
        ILast = {DuzRound(FLeft * fw), DuzRound(FTop * fh), DuzRound(FRight * fw), DuzRound(FBottom * fh)};
        break;
    }
    case maPixels:
        ILast = {FLeft, FTop, FRight, FBottom};
        break;
    }
}

// --- TCustomTextShape ---------------------------------------------------------------------

TCustomTextShape::TCustomTextShape(TCustomDuzPanel* AOwner) : TDuzCustomShape(AOwner)
{
    FMargins = std::make_unique<TMargins>(this);
}

TCustomTextShape::~TCustomTextShape() = default;

DUZ_IMPLEMENT_CLASS(TCustomTextShape, TDuzCustomShape)

void TCustomTextShape::Assign(const TPersistent* Source)
{
    // Fields are written directly, so no setter repaints on the way. ChangedText does not run for
    // the copied FText either, which is why TChartTitle::Assign carries its lines over itself.
    // IDefaultTextAlign is not copied.
    if (auto* s = dynamic_cast<const TCustomTextShape*>(Source)) {
        FClipText = s->FClipText;
        TextCursor = s->TextCursor;
        FMargins->Assign(s->FMargins.get());
        FText = s->FText;
        FTextAlignment = s->FTextAlignment;
        FTextFormat = s->FTextFormat;
        FVertTextAlign = s->FVertTextAlign;
    }
    TDuzCustomShape::Assign(Source);
}

void TCustomTextShape::SetText(const QString& Value)
{
    // An equal text stops here, so ChangedText, which TStringsShape uses to rebuild its lines,
    // runs for real changes alone.
    if (FText == Value)
        return;
    FText = Value;
    ChangedText();
}

void TCustomTextShape::ChangedText()
{
    Repaint();
}

void TCustomTextShape::SetClipText(bool Value)
{
    if (DuzSetValue(FClipText, Value))
        Repaint();
}
void TCustomTextShape::SetTextFormat(TTextFormat Value)
{
    if (DuzSetValue(FTextFormat, Value))
        Repaint();
}
void TCustomTextShape::SetTextAlign(TAlignment Value)
{
    if (DuzSetValue(FTextAlignment, Value))
        Repaint();
}
void TCustomTextShape::SetVertTextAlign(TVertTextAlign Value)
{
    if (DuzSetValue(FVertTextAlign, Value))
        Repaint();
}

void TCustomTextShape::InitGreyGradient()
{
    TDuzGradient* g = Gradient();
    g->InitDirection(gdRightLeft);
    g->SetStartColor(0xC0C0C0);
    g->SetEndColor(0xFFFFFF);
    // The stored defaults repeat the two colours set above; change both pairs together, or a fresh
    // gradient would no longer match its default.
    g->IDefStart = 0xC0C0C0;
    g->IDefEnd = 0xFFFFFF;
}

void TCustomTextShape::InitTextAlignment(TAlignment Value)
{
    // Value and default move together, so Publish sees no difference and stores nothing until the
    // alignment is changed later. No repaint is asked for.
    FTextAlignment = Value;
    IDefaultTextAlign = Value;
}

void TCustomTextShape::SetMargins(const TMargins* Value)
{
    // Copies the values; the margins object itself stays the one this shape owns.
    FMargins->Assign(Value);
}

const TClassInfo& TCustomTextShape::GetChildClass() const
{
    return TCustomTextShape::StaticClassInfo();
}

TPoint TCustomTextShape::CalcTextSize(TCustomDuzPanel* Panel, const QString& S, TTextFormat Format, int& NumLines)
{
    // CalcBounds takes X as the widest line, Y as the height of the whole text and NumLines as the
    // number of lines to draw, so an override has to keep the three consistent.
    return Panel->MultiLineTextSize(S, Format, NumLines);
}

void TCustomTextShape::PrepareFont(TCustomDuzPanel* Panel)
{
    // Called before measuring and again before drawing, so that both work with the same font.
    if (IDraw2D)
        Panel->TryAssignFont(Font());
    else
        Panel->PrepareFont3D(Font());
}

int TCustomTextShape::FirstChildPos() const
{
    // Builds on the last CalcBounds. With a base position of 0, a visible pen of width 2, a top
    // margin of 3 and two lines of 16 pixels, a child below the text starts at 0 + 1 + 3 + 32 =
    // 36.
    int pos = TDuzCustomShape::FirstChildPos();
    if (Pen()->Visible() && !Transparent())
        pos += Pen()->Width() / 2;
    if (ChildLayout() == slLeftRight)
        return pos + IWidestLine + FMargins->ILast.Left;
    TCustomDuzPanel* panel = ParentChart();
    // Without a chart or canvas the line height counts as 0, and just the pen and margin move the
    // child.
    const int h = panel && panel->Canvas() ? panel->Canvas()->TextHeight(QStringLiteral("W")) : 0;
    return pos + FMargins->ILast.Top + h * INumLines;
}

void TCustomTextShape::CalcBounds(TCustomDuzPanel* Panel)
{
    TDuzCustomShape::CalcBounds(Panel);
    // Cleared before the exit for empty text, so that DoDrawText finds no lines left from an
    // earlier text.
    INumLines = 0;
    if (FText.isEmpty())
        return;
    PrepareFont(Panel);
    int lines = 0;
    const TPoint size = CalcTextSize(Panel, FText, FTextFormat, lines);
    INumLines = lines;
    IWidestLine = size.X;
    int W = size.X, H = size.Y;
    // Taken before the outline is added, so margins in percent of the font do not grow with the
    // pen.
    const int textHeight = H;
    if (AutoSize() && !Transparent() && Pen()->Visible()) {
        W += Pen()->Width() + 1;
        H += Pen()->Width() + 1;
    }
    // A transparent box gets no margins, and ILast is zeroed so that drawing does not use old
    // ones.
    if (Transparent())
        FMargins->Reset();
    else
        FMargins->Calculate(W, H, textHeight);
    // For a text of 100 by 20, no visible pen and default margins, ILast is 2, 1, 2, 1: W becomes
    // 108, and in the top-to-bottom layout the box grows by 20 + 2 = 22 in height.
    W += 2 * FMargins->HorizSize();
    // Along the layout direction the text adds to the size the base class left; across it the box
    // is widened just when it is too small.
    if (ChildLayout() == slTopBottom) {
        if (Width() < W)
            ShapeBounds.Right = ShapeBounds.Left + W;
        ShapeBounds.Bottom += H + FMargins->VertSize();
    } else {
        if (Height() < H)
            ShapeBounds.Bottom = ShapeBounds.Top + H;
        ShapeBounds.Right += W + FMargins->HorizSize();
    }
}

void TCustomTextShape::DoDraw(TCustomDuzPanel* Panel, const std::vector<TPoint>& Points, const TRect& Rect,
                              int AAngle, int Z)
{
    // The base shape draws first, so the text ends up above it.
    TDuzCustomShape::DoDraw(Panel, Points, Rect, AAngle, Z);
    DoDrawText(Panel, Rect, AAngle, Z);
}

void TCustomTextShape::DoDraw(TCustomDuzPanel* Panel, const TRect& Rect, int AAngle, int Z)
{
    TDuzCustomShape::DoDraw(Panel, Rect, AAngle, Z);
    DoDrawText(Panel, Rect, AAngle, Z);
}

int TCustomTextShape::CalcTextAlign(TCustomDuzPanel* Panel, const TRect& R, const QString&)
{
    TCanvas3D* canvas = Panel->Canvas();
    // The canvas alignment and the returned x belong together: with R from 10 to 110 and side
    // margins of 2, left gives 12, centre 60 and right 108. An override that changes one has to
    // change the other.
    switch (FTextAlignment) {
    case taLeftJustify:
        canvas->SetTextAlign(gdi::TA_LEFT);
        return R.Left + FMargins->ILast.Left;
    case taCenter:
        canvas->SetTextAlign(gdi::TA_CENTER);
        return (R.Left + R.Right) / 2;
    case taRightJustify:
        canvas->SetTextAlign(gdi::TA_RIGHT);
        return R.Right - FMargins->ILast.Right;
    }
    return R.Left;
}

void TCustomTextShape::DoDrawText(TCustomDuzPanel* Panel, const TRect& R, int AAngle, int Z)
{
    TCanvas3D* canvas = Panel->Canvas();
    canvas->SetBackMode(cbmTransparent);
    PrepareFont(Panel);
    QString text = FText;
    // TStringsShape joins its lines with CR LF; the line feeds are dropped so that they are not
    // drawn as characters.
    text.remove(QChar(10));
    if (text.isEmpty())
        text = QStringLiteral(" ");
    int y = R.Top + FMargins->ILast.Top;
    if (Pen()->Visible() && !Transparent())
        y += Pen()->Width() / 2 + 1;
    // One anchor serves all lines, as the canvas aligns every line to it.
    const int x = CalcTextAlign(Panel, R, text) + ITextOffset;
    const TPoint center{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    // An auto-sized box without an offset is not clipped, as it was sized to its text. A fixed box
    // is clipped when unturned, and a text shifted by ITextOffset is clipped in either case.
    const bool clip = FClipText && (ITextOffset != 0 || (!AutoSize() && AAngle == 0));
    if (clip)
        canvas->ClipRectangle(R);
    // Ends the clipping when the function is left, also by an exception, so the clip cannot stay
    // on the canvas.
    struct Unclip {
        TCanvas3D* c;
        bool on;
        ~Unclip()
        {
            if (on)
                c->UnClipRectangle();
        }
    } unclip{canvas, clip};
    // With Z at 0, DrawString takes its flat branch on such a canvas.
    if (!canvas->SupportsFullRotation())
        Z = 0;
    // The lines the last measuring found: an empty text has none.
    const int count = INumLines;
    const int lineHeight = canvas->TextHeight(QStringLiteral("W"));
    // The lines between separators, taken one by one: a text of one line (a mark) is
    // drawn as it is, with no list made of it.
    qsizetype from = 0;
    // With | as the separator, "ab|c" gives "ab" from 0 to 2, then "c" from 3 to 4; from is then
    // 5, past the size of 4, and the loop ends. Equality is allowed so that an empty line after a
    // final separator is still counted.
    for (int i = 0; i < count && from <= text.size(); ++i) {
        qsizetype to = text.indexOf(DuzLineSeparator, from);
        if (to < 0)
            to = text.size();
        const QString line = from == 0 && to == text.size() ? text : text.mid(from, to - from);
        from = to + 1;
        // An empty line draws nothing but still moves y down below.
        if (!line.isEmpty())
            DrawString(Panel, x, y, Z, line, FTextFormat == ttfHtml, AAngle, center);
        // A single line has no successor, so its height is not measured. HTML lines may differ in
        // height and are measured one by one; plain lines use the common height.
        if (count > 1) {
            if (FTextFormat == ttfHtml) {
                int n = 0;
                y += Panel->MultiLineTextSize(line, ttfHtml, n).Y;
            } else {
                y += lineHeight;
            }
        }
    }
}

void TCustomTextShape::DrawString(TCustomDuzPanel* Panel, int X, int Y, int Z, const QString& S, bool Html,
                                  double AAngle, const TPoint& Center)
{
    TCanvas3D* canvas = Panel->Canvas();
    // Flat output applies to shapes marked 2D, and to depth 0 on a canvas that cannot rotate
    // fully.
    const bool flat = IDraw2D || (Z == 0 && !canvas->SupportsFullRotation());
    if (AAngle == 0) {
        if (flat)
            canvas->TextOut(X, Y, S, Html);
        else
            canvas->TextOut3D(X, Y, Z, S, Html);
        return;
    }
    // Turned lines revolve around the centre of the box rather than their own anchors, so several
    // lines turn as one block. The centre is passed through canvas state, and the flag is cleared
    // afterwards so that later labels do not turn around this box.
    canvas->ITextCenter = Center;
    canvas->IUseTextCenter = true;
    if (flat)
        canvas->RotateLabel(X, Y, S, AAngle, Html);
    else
        canvas->RotateLabel3D(X, Y, Z, S, AAngle, Html);
    canvas->IUseTextCenter = false;
}

// --- TAutomaticText -----------------------------------------------------------------------

void TAutomaticText::Publish(TPublisher& p)
{
    // Every default is 1 to match the initial values of FFlags; change them together.
    auto b = p.For<TAutomaticText>();
    b.Boolean("Hide", &TAutomaticText::Hide, &TAutomaticText::SetHide).Default(1);
    b.Boolean("Move", &TAutomaticText::Move, &TAutomaticText::SetMove).Default(1);
    b.Boolean("Resize", &TAutomaticText::Resize, &TAutomaticText::SetResize).Default(1);
    b.Boolean("Rotate", &TAutomaticText::Rotate, &TAutomaticText::SetRotate).Default(1);
    b.Boolean("Trim", &TAutomaticText::Trim, &TAutomaticText::SetTrim).Default(1);
    b.Boolean("Wrap", &TAutomaticText::Wrap, &TAutomaticText::SetWrap).Default(1);
}
DUZ_IMPLEMENT_CLASS(TAutomaticText, TPersistent)

void TAutomaticText::Set(int I, bool V)
{
    // Setting the same value again does not notify the owner.
    if (FFlags[I] == V)
        return;
    FFlags[I] = V;
    if (IChanged)
        IChanged(this);
}

void TAutomaticText::Assign(const TPersistent* Source)
{
    auto* s = dynamic_cast<const TAutomaticText*>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    // Copies the flags without calling IChanged, so the caller has to refresh what depends on
    // them. The bound has to equal the size of FFlags.
    for (int i = 0; i < 6; ++i)
        FFlags[i] = s->FFlags[i];
}

}  // namespace duz
