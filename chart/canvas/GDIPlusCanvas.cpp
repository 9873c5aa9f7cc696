// The antialiasing canvas: its graphics object, antialiasing, colours and
// transparency, pens, brushes and gradients, and the unit's registration.
#include "chart/canvas/GDIPlusCanvas.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/Filters.h"
#include "chart/canvas/View3DOptions.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdiplus/GdiPlusGraphics.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace duz {

// Names are listed in the order of the enumerators; the tables in SetAntiText and SetTextHint are
// indexed by the same order, so a change here has to be made there too.
const TEnumType TGDIPlusFontQualityType{"TGDIPlusFontQuality", {"gpfBest", "gpfDefault", "gpfClearType", "gpfNormal"}};

// The top byte of a colour counts as its own transparency and is taken off Alpha: 0x40 in the top
// byte with Alpha 255 leaves 191, and with Alpha 50 the result is clamped to 0. A system colour is
// masked to 24 bits after its lookup, so it takes nothing off.
gdiplus::ARGB GDIPColor(TColor AColor, int Alpha)
{
    // "No colour" is nothing to see, not a near-white.
    if (AColor == clNone)
        return 0;
    TColor c = AColor;
    if (DuzIsSystemColor(c))  // system colours are shown as the colour they stand for
        c = DuzColorToRGB(c) & 0xFFFFFF;
    const int top = int((unsigned(c) >> 24) & 0xFF);
    const int alpha = std::clamp(Alpha - top, 0, 255);
    return gdiplus::MakeARGB(unsigned(alpha), unsigned(GetRValue(c)), unsigned(GetGValue(c)),
                             unsigned(GetBValue(c)));
}

// Gives only the axis of the gradient. Opposite directions share a mode, and InvertedGradient
// decides which end gets the first stop.
gdiplus::LinearGradientMode GetLinearGradientDirection(TGradientDirection Direction)
{
    switch (Direction) {
    case gdLeftRight:
    case gdRightLeft: return gdiplus::LinearGradientModeHorizontal;
    case gdFromTopLeft:
    case gdDiagonalDown: return gdiplus::LinearGradientModeForwardDiagonal;
    case gdFromBottomLeft:
    case gdDiagonalUp: return gdiplus::LinearGradientModeBackwardDiagonal;
    default: return gdiplus::LinearGradientModeVertical;
    }
}

// The base angle in degrees, to which CreateLinearGradient adds the gradient's own Angle:
// gdTopBottom with an Angle of 30 is drawn at 90 + 30 = 120.
int GradientAngle(TGradientDirection Direction)
{
    switch (Direction) {
    case gdTopBottom: return 90;
    case gdBottomTop: return 270;
    case gdRightLeft: return 180;
    case gdFromTopLeft:
    case gdDiagonalUp: return 45;
    case gdFromBottomLeft:
    case gdDiagonalDown: return 135;
    default: return 0;
    }
}

bool InvertedGradient(TGradientDirection Direction)
{
    return Direction == gdBottomTop || Direction == gdRightLeft || Direction == gdFromBottomLeft ||
           Direction == gdDiagonalDown;
}

// Each edge is rounded by itself, not the size, so two rectangles sharing an edge still share it
// afterwards.
TRect RectFToRect(const TRectFloat& R)
{
    return {DuzRound(R.Left), DuzRound(R.Top), DuzRound(R.Right), DuzRound(R.Bottom)};
}

namespace {
// From edges to origin and size: 10, 20, 30, 50 becomes a 20 by 30 rectangle at 10, 20.
gdiplus::RectF toRectF(const TRectFloat& R)
{
    return {float(R.Left), float(R.Top), float(R.Right - R.Left), float(R.Bottom - R.Top)};
}
}  // namespace

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TGDIPlusCanvas, TDuzCanvas3D)

TGDIPlusCanvas::TGDIPlusCanvas()
{
    // Despite its name this is an opacity: 255 paints fully and 0 paints nothing.
    // ApplyTransparency scales it down for each nested blending.
    Transparency = 255;
    // Smoothed lines sit on pixel centres: no shift to align them.
    INoFixAlign = true;
    FSupportsAlpha = true;
    FontQuality = fqDefault;
    // A plain unbuffered canvas that follows this one's target: InitWindow points it at the buffer
    // or the destination, ShowImage at the destination, and SetCanvas at the new canvas.
    IXORCanvas = std::make_unique<TDuzCanvas3D>();
    IXORCanvas->SetUseBuffer(false);
}

TGDIPlusCanvas::~TGDIPlusCanvas()
{
    FGPPen.reset();
    for (auto& kept : ISparePens)
        kept.reset();
    FGPFont.reset();
    FGraphics.reset();
    IXORCanvas.reset();
    IPrivateFonts.reset();
}

bool TGDIPlusCanvas::Available()
{
    return gdiplus::IsStarted();
}

std::uint8_t TGDIPlusCanvas::ApplyTransparency(TDuzTransparency T) const
{
    // (100 − T) × 2.55 taken exactly: 50 % of full opacity is 127.5 → 128, and two nested
    // 50 % blendings give 64.
    return std::uint8_t(std::clamp(DuzRound((100 - T) * 255.0 * Transparency / 25500.0), 0, 255));
}

// --- graphics object

void TGDIPlusCanvas::RecreateGraphics(QPaintDevice* Device)
{
    // The callback below captures this device context as a raw pointer, so the graphics object
    // must not be used after the context has gone. InitWindow and SetCanvas therefore drop it when
    // the device differs.
    gdi::DC* dc = FBufferedDisplay && FBitmap ? FBitmap->DC() : GetHandle();
    FGraphics = std::make_unique<gdiplus::Graphics>(Device, [dc, this] {
        if (dc) {
            // The device layer's painter and those other canvases keep open on the same
            // pixels (an inner chart drawn on its host) end first.
            dc->EndPainting();
            dc->EndOtherPainters(this);
        }
    });
    // On a bitmap every other user goes through the bitmap's device context, which ends
    // the painter first: one painter serves all operations of a drawing.
    if (dc && Device && Device == dc->Device() && Device->devType() == QInternal::Image) {
        FGraphics->KeepPainter(true);
        dc->SetOtherPainter(FGraphics->PainterEnder(), this);
    }
    // A new graphics object knows nothing of the canvas settings, so smoothing, text hint and page
    // unit are sent again each time one is made.
    DoSetAntiAlias(FAnti);
    DoSetAntiAliasText();
    FGraphics->SetPageUnit(gdiplus::UnitPixel);
}

// The lists of old clips and transforms are emptied with the object, so that nothing saved for it
// is restored on its successor.
void TGDIPlusCanvas::DropGraphics()
{
    FGraphics.reset();
    IOldClipRect.clear();
    ITransform.clear();
}

// Opens the graphics object on first use, on the buffer bitmap or on the current device. The
// result is null when an unbuffered canvas has no handle, so callers have to test it.
gdiplus::Graphics* TGDIPlusCanvas::GetGraphics()
{
    if (!FGraphics) {
        if (FBufferedDisplay) {
            if (!FBitmap)
                SetBitmap(new TBitmap());
            // The format is set before the image is handed over, so the graphics object opens on
            // pixels that already have an alpha channel.
            FBitmap->SetPixelFormat(pf32bit);
            RecreateGraphics(&FBitmap->Image());
        } else if (gdi::DC* dc = GetHandle()) {
            RecreateGraphics(dc->Device());
        }
    }
    if (FGraphics && !FGPFont)
        DoChangedFont();
    return FGraphics.get();
}

TRect TGDIPlusCanvas::InitWindow(TCanvas* DestCanvas, TView3DOptions* A3DOptions, TColor ABackColor, bool Is3D,
                                 const TRect& UserRect)
{
    TRect R = UserRect;
    if (FScale != 1) {
        // The picture is drawn that much larger and shrunk into place by ShowImage.
        R.Right = DuzRound((R.Right - R.Left) * FScale);
        R.Bottom = DuzRound((R.Bottom - R.Top) * FScale);
    }
    // The base class goes first because it prepares the buffer. Only then can a graphics object
    // left from the last drawing be judged stale, dropped and opened again by GetGraphics.
    const TRect result = TDuzCanvas3D::InitWindow(DestCanvas, A3DOptions, ABackColor, Is3D, R);
    FX = FY = FZ = 0;
    // The buffer may have a new size; an unbuffered canvas may paint a new device.
    if (FBufferedDisplay || (FGraphics && GetHandle() && FGraphics->Device() != GetHandle()->Device()))
        DropGraphics();
    GetGraphics();
    if (FBufferedDisplay) {
        IXORCanvas->SetCanvas(FBitmap ? FBitmap->Canvas() : nullptr);
        // Wipes what the buffer held before; otherwise the last picture would show wherever the
        // new one paints nothing or paints with transparency.
        if (FGraphics && DuzEraseBack)
            FGraphics->Clear(duz::GDIPColor(ABackColor, 255));
    } else {
        IXORCanvas->SetCanvas(DestCanvas);
    }
    IXORCanvas->InitWindow(IXORCanvas->ReferenceCanvas(), A3DOptions, ABackColor, Is3D, R);
    // The background is filled before the transform is applied, so it covers the whole upright
    // rectangle while only the later drawing is transformed.
    if (TDuzTransform* t = Transform(); t && t->Enabled) {
        FillRect(R);
        ApplyTransform(t);
    }
    return result;
}

void TGDIPlusCanvas::ShowImage(TCanvas* DestCanvas, TCanvas* DefaultCanvas, const TRect& UserRect)
{
    if (FScale > 1 && FBufferedDisplay && FBitmap) {
        // Shrink the enlarged picture into the user rectangle of the buffer itself.
        const QImage big = FBitmap->Image().copy();
        QImage& img = FBitmap->Image();
        QPainter p(&img);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Source mode replaces the pixels, alpha included. The default mode would blend the small
        // picture over the enlarged one still lying beneath it.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QRect(UserRect.Left, UserRect.Top, UserRect.Right - UserRect.Left, UserRect.Bottom - UserRect.Top),
                    big.scaled(UserRect.Right - UserRect.Left, UserRect.Bottom - UserRect.Top, Qt::IgnoreAspectRatio,
                               Qt::SmoothTransformation));
    }
    TDuzCanvas3D::ShowImage(DestCanvas, DefaultCanvas, UserRect);
    if (FBufferedDisplay) {
        // The drawing is over: the next GetGraphics opens a new object on the buffer as it is
        // then, and whatever is drawn through IXORCanvas from here on lands on the destination
        // rather than in the buffer.
        DropGraphics();
        IXORCanvas->SetCanvas(DestCanvas);
    }
}

void TGDIPlusCanvas::SetUseBuffer(bool Value)
{
    if (Value == FBufferedDisplay)
        return;
    TDuzCanvas3D::SetUseBuffer(Value);
    // The target moves between the bitmap and the device, so an object opened on the old one is of
    // no use. A new one is opened at once only when a view and a canvas are set; otherwise
    // GetGraphics does it on demand.
    DropGraphics();
    if (F3DOptions && FCanvas)
        GetGraphics();
}

void TGDIPlusCanvas::SetCanvas(TCanvas* ACanvas)
{
    // The sprites hold nothing of the device drawn on: they stay for the next drawing
    // (a chart drawn again is drawn into a new bitmap each time).
    TDuzCanvas3D::SetCanvas(ACanvas);
    if (IXORCanvas)
        IXORCanvas->SetCanvas(ACanvas);
    // A buffered canvas goes on drawing into its own bitmap whatever the destination is, so only
    // an unbuffered one has to follow the new device.
    if (!FBufferedDisplay && FGraphics && (!GetHandle() || FGraphics->Device() != GetHandle()->Device()))
        DropGraphics();
}

// --- antialiasing

void TGDIPlusCanvas::DoSetAnti(bool Value)
{
    // HasPen comes here for each visible pen it is asked for, so the mode is sent only when it
    // really changes.
    if (!FGraphics || Value == ICachedAntialias)
        return;
    FGraphics->SetSmoothingMode(Value ? gdiplus::SmoothingModeHighQuality : gdiplus::SmoothingModeHighSpeed);
    ICachedAntialias = Value;
}

// Sets both the smoothing and the pixel offset. The switch HasPen makes for hairlines goes through
// DoSetAnti alone and leaves the offset as it was set here.
void TGDIPlusCanvas::DoSetAntiAlias(bool Value)
{
    if (!FGraphics)
        return;
    ICachedAntialias = !Value;  // so that the mode is always sent
    DoSetAnti(Value);
    FGraphics->SetPixelOffsetMode(Value ? gdiplus::PixelOffsetModeHighQuality : gdiplus::PixelOffsetModeNone);
}

void TGDIPlusCanvas::SetAntiAlias(bool Value)
{
    if (FGraphics)
        DoSetAntiAlias(Value && FAnti);
    HasPen();
}

// Smoothed with pixel centres on half coordinates, a run split at whole pixels is covered
// exactly like the unsplit run; aliased or offset lines step otherwise. A metafile keeps the
// points it is given.
bool TGDIPlusCanvas::KeepsPixelsOnStraightRuns() const
{
    if (!FGraphics || Metafiling)
        return false;
    // The answer can change with the pen, since HasPen turns smoothing off for width 0. Ask only
    // after the pen in question has been selected.
    const gdiplus::SmoothingMode sm = FGraphics->GetSmoothingMode();
    const gdiplus::PixelOffsetMode po = FGraphics->GetPixelOffsetMode();
    return (sm == gdiplus::SmoothingModeHighQuality || sm == gdiplus::SmoothingModeAntiAlias) &&
           (po == gdiplus::PixelOffsetModeHighQuality || po == gdiplus::PixelOffsetModeHalf) &&
           FGraphics->GetTransform().IsIdentity();
}

void TGDIPlusCanvas::SetAnti(bool Value)
{
    if (FAnti == Value)
        return;
    FAnti = Value;
    // Unsmoothed lines do need the shift onto the pixel grid, so the flag follows the setting.
    INoFixAlign = Value;
    if (FGraphics)
        DoSetAntiAlias(Value);
    if (F3DOptions)
        F3DOptions->Repaint();
}

// A font quality without a counterpart here reads as gpfDefault.
TGDIPlusFontQuality TGDIPlusCanvas::GetAntiText() const
{
    switch (FontQuality) {
    case fqBest: return gpfBest;
    case fqNormal: return gpfNormal;
    case fqClearType: return gpfClearType;
    default: return gpfDefault;
    }
}

void TGDIPlusCanvas::SetAntiText(TGDIPlusFontQuality Value)
{
    if (GetAntiText() == Value)
        return;
    // The reverse of GetAntiText, indexed by TGDIPlusFontQuality, so its entries must stay in the
    // order of that enumeration.
    static constexpr TFontQuality map[] = {fqBest, fqDefault, fqClearType, fqNormal};
    FontQuality = map[Value];
    if (F3DOptions)
        F3DOptions->Repaint();
    if (FGraphics)
        DoSetAntiAliasText();
}

void TGDIPlusCanvas::SetScale(float Value)
{
    if (FScale == Value)
        return;
    FScale = Value;
    if (F3DOptions)
        F3DOptions->Repaint();
}

void TGDIPlusCanvas::SetTextHint(TGDIPlusFontQuality Quality)
{
    if (!FGraphics)
        return;
    // Also indexed by TGDIPlusFontQuality. Only gpfNormal, the last entry, asks for text without
    // any smoothing.
    static constexpr gdiplus::TextRenderingHint hints[] = {
        gdiplus::TextRenderingHintAntiAlias, gdiplus::TextRenderingHintSystemDefault,
        gdiplus::TextRenderingHintClearTypeGridFit, gdiplus::TextRenderingHintSingleBitPerPixelGridFit};
    FGraphics->SetTextRenderingHint(hints[Quality]);
}

void TGDIPlusCanvas::DoSetAntiAliasText()
{
    SetTextHint(GetAntiText());
}

// --- transparency

TDuzBlend* TGDIPlusCanvas::BeginBlending(const TRect& R, TDuzTransparency T)
{
    // The current opacity is saved before it is scaled, and EndBlending brings it back, so each
    // call needs its matching end. Nested blendings multiply, because ApplyTransparency starts
    // from the value already reduced.
    PushTransp();
    Transparency = ApplyTransparency(T);
    // Colours carry the alpha: nothing to save, but callers end what they get back.
    if (ISpareBlends.empty())
        return new TDuzBlend(nullptr, R);
    // Ownership passes to the caller as a raw pointer until EndBlending takes it back, to keep it
    // for reuse or to delete it.
    TDuzBlend* blend = ISpareBlends.back().release();
    ISpareBlends.pop_back();
    blend->SetRectangle(TRect{});  // as a new one: a series may have moved it
    return blend;
}

void TGDIPlusCanvas::EndBlending(TDuzBlend* Blend)
{
    // Only blends that saved nothing are kept: those this canvas made.
    constexpr std::size_t kSpareBlends = 8;
    if (Blend && !Blend->Saved() && ISpareBlends.size() < kSpareBlends)
        ISpareBlends.emplace_back(Blend);
    else
        delete Blend;
    // Runs for a null blend too, so the saved opacity is restored whatever the caller passes.
    PopTransp();
}

// --- pens

void TGDIPlusCanvas::DoChangedPen()
{
    TDuzCanvas3D::DoChangedPen();
    // Kept aside: the pens asked for next are often the same again (each mark sets its
    // frame's and its callout's); the one let go longest ago makes room.
    if (FGPPen) {
        // Rotating over reverse iterators moves the last slot to the front: a, b, c, d becomes d,
        // a, b, c. The assignment below then frees d and puts the newest pen in its place, which
        // keeps the list ordered from newest to oldest.
        std::rotate(ISparePens.rbegin(), ISparePens.rbegin() + 1, ISparePens.rend());
        ISparePens.front() = std::move(FGPPen);
    }
}

// Returns the pen for the current settings, or null when no line is to be drawn, so callers skip
// the outline on null. The pen is owned by the canvas and stays the same until DoChangedPen puts
// it aside; the smoothing mode is set again on each call because another pen may have changed it.
gdiplus::Pen* TGDIPlusCanvas::HasPen()
{
    TDuzPen* pen = Pen();
    if (!pen->Visible() || pen->Style() == psClear)
        return nullptr;
    if (!FGPPen) {
        const gdiplus::ARGB colour = GDIPColor(pen->Color());
        const float width = float(pen->Width());
        gdiplus::DashStyle dash = gdiplus::DashStyleSolid;
        // Small dots win over whatever style the pen has.
        if (pen->SmallDots()) {
            dash = gdiplus::DashStyleDot;
        } else {
            switch (pen->Style()) {
            case psDash: dash = gdiplus::DashStyleDash; break;
            case psDot: dash = gdiplus::DashStyleDot; break;
            case psDashDot: dash = gdiplus::DashStyleDashDot; break;
            case psDashDotDot: dash = gdiplus::DashStyleDashDotDot; break;
            default: break;
            }
        }
        // A new pen's ends and joins unless the styles below say otherwise.
        gdiplus::LineCap startCap = gdiplus::LineCapFlat, endCap = gdiplus::LineCapFlat;
        gdiplus::DashCap dashCap = gdiplus::DashCapFlat;
        switch (pen->EndStyle()) {
        case esRound:
            startCap = endCap = gdiplus::LineCapRound;
            dashCap = gdiplus::DashCapRound;
            break;
        case esSquare:
            startCap = endCap = gdiplus::LineCapSquare;
            dashCap = gdiplus::DashCapTriangle;
            break;
        case esFlat: break;
        }
        gdiplus::LineJoin join = gdiplus::LineJoinMiter;
        switch (pen->JoinStyle()) {
        case jsRound: join = gdiplus::LineJoinRound; break;
        case jsBevel: join = gdiplus::LineJoinBevel; break;
        case jsMitter: join = gdiplus::LineJoinMiter; break;
        }
        for (std::unique_ptr<gdiplus::Pen>& kept : ISparePens) {
            const gdiplus::Pen* spare = kept.get();
            // A spare is used as it is, so each property set on a new pen below must be compared
            // here; one added there alone would let a wrong pen through. Pens with a brush are
            // passed over because their gradient was laid out for one particular shape.
            if (spare && !spare->GetBrush() && spare->GetColor() == colour && spare->GetWidth() == width &&
                spare->GetDashStyle() == dash && spare->GetStartCap() == startCap && spare->GetEndCap() == endCap &&
                spare->GetDashCap() == dashCap && spare->GetLineJoin() == join) {
                // The very pen a new one would be, with its Qt pen ready.
                FGPPen = std::move(kept);
                break;
            }
        }
        if (!FGPPen) {
            FGPPen = std::make_unique<gdiplus::Pen>(colour, 1.0f);
            FGPPen->SetWidth(width);
            FGPPen->SetDashStyle(dash);
            FGPPen->SetLineCap(startCap, endCap, dashCap);
            FGPPen->SetLineJoin(join);
        }
    }
    // Hairlines are never antialiased.
    DoSetAnti(pen->Width() != 0 && FAnti);
    return FGPPen.get();
}

// A line lies half outside its rectangle, so the gradient is laid over a rectangle grown by half
// the pen's width. With width 3, the rectangle 10, 10, 50, 30 grows to 8.5, 8.5, 51.5, 31.5, and
// the top then moves to 7.5 because the width is odd. Without a visible gradient the plain pen is
// returned.
gdiplus::Pen* TGDIPlusCanvas::HasPen(const TRect& R)
{
    gdiplus::Pen* p = HasPen();
    if (!p || !Pen()->IsGradientVisible())
        return p;
    const int w = Pen()->Width();
    const double half = w * 0.5;
    TRectFloat grown{R.Left - half, R.Top - half, R.Right + half, R.Bottom + half};
    if (w == 0 || (w % 2) == 1)
        grown.Top -= 1;
    p->SetBrush(GBrush(Pen()->Fill(), grown).get());
    return p;
}

gdiplus::Pen* TGDIPlusCanvas::HasPen(const TRectFloat& R)
{
    gdiplus::Pen* p = HasPen();
    if (!p || !Pen()->IsGradientVisible())
        return p;
    const double half = Pen()->Width() * 0.5;
    p->SetBrush(GBrush(Pen()->Fill(), TRectFloat{R.Left - half, R.Top - half, R.Right + half, R.Bottom + half}).get());
    return p;
}

gdiplus::Pen* TGDIPlusCanvas::HasPen(const TPoint* Points, int Count, bool FixCurve)
{
    gdiplus::Pen* p = HasPen();
    if (!p || !Pen()->IsGradientVisible())
        return p;
    const TRectFloat& target = Pen()->Fill()->Gradient()->CustomTargetRectangle;
    TRect R = RectFToRect(target);
    // A target rectangle without any extent means that none was set, and the bounds of the points
    // are used instead.
    if (R.Left == R.Right && R.Top == R.Bottom)
        R = PolygonBounds(std::vector<TPoint>(Points, Points + Count));
    // FixCurve grows the area by the whole width on each side instead of half: a pen of width 4
    // gets 4 pixels rather than 2.
    const double grow = FixCurve ? Pen()->Width() : Pen()->Width() * 0.5;
    p->SetBrush(GBrush(Pen()->Fill(), TRectFloat{R.Left - grow, R.Top - grow, R.Right + grow, R.Bottom + grow}).get());
    return p;
}

gdiplus::Pen* TGDIPlusCanvas::HasPen(const TPointFloat* Points, int Count)
{
    gdiplus::Pen* p = HasPen();
    if (!p || !Pen()->IsGradientVisible() || Count <= 0)
        return p;
    // The bounds start from the first point, not from zero, which would stretch them to the
    // origin; hence the test for an empty list above. Points 0, 0 and 10, 4 with a pen of width 2
    // give -1, -1, 11, 5.
    TRectFloat b{Points[0].X, Points[0].Y, Points[0].X, Points[0].Y};
    for (int i = 1; i < Count; ++i) {
        b.Left = std::min(b.Left, Points[i].X);
        b.Top = std::min(b.Top, Points[i].Y);
        b.Right = std::max(b.Right, Points[i].X);
        b.Bottom = std::max(b.Bottom, Points[i].Y);
    }
    const double half = Pen()->Width() * 0.5;
    p->SetBrush(GBrush(Pen()->Fill(), TRectFloat{b.Left - half, b.Top - half, b.Right + half, b.Bottom + half}).get());
    return p;
}

// --- brushes

void TGDIPlusCanvas::DoChangedBrush(TDuzBrush* ABrush)
{
    TDuzCanvas3D::DoChangedBrush(ABrush);
    if (!ABrush)
        return;
    // A solid brush with a background colour matches neither branch and leaves the background mode
    // as it was, since a solid fill has no gaps for a background to show through.
    if (ABrush->BackColor() == clNone || ABrush->Style() == bsClear) {
        FBackMode = cbmTransparent;
    } else if (ABrush->Style() != bsSolid) {
        FBackMode = cbmOpaque;
        FBackColor = ABrush->BackColor();
    }
}

// An image comes first, then a hatch, then the plain colour. An image that yields no pixels falls
// through to the other two. Alpha is an opacity from 0 to 255 and is worked into whichever brush
// is made; the caller owns the result.
std::unique_ptr<gdiplus::Brush> TGDIPlusCanvas::CreateNewBrush(TDuzBrush* ABrush, int Alpha)
{
    if (ABrush->HasImage() && ABrush->HasGraphic()) {
        TGraphic* g = ABrush->Image()->Filtered();
        QImage img = g ? g->ToImage() : QImage();
        if (!img.isNull()) {
            gdiplus::ImageAttributes attributes;
            // Texture pixels carry their own alpha, so the opacity is applied as a factor: 128
            // gives about 0.5. At 255 the attributes are left out, as there is nothing to scale.
            attributes.SetAlphaScale(Alpha / 255.0f);
            return std::make_unique<gdiplus::TextureBrush>(img, gdiplus::WrapModeTile,
                                                           Alpha == 255 ? nullptr : &attributes);
        }
    }
    const TBrushStyle style = ABrush->Style();
    if (style != bsSolid && style != bsClear) {
        gdiplus::HatchStyle hatch = gdiplus::HatchStyleDiagonalCross;
        // From hs05Percent on, the value is cast directly, so both enumerations must keep the same
        // numbers there. Below it the brush style picks the hatch, and a style not named in the
        // switch keeps the diagonal cross.
        if (ABrush->HatchStyle() >= hs05Percent) {
            hatch = gdiplus::HatchStyle(ABrush->HatchStyle());
        } else {
            switch (style) {
            case bsHorizontal: hatch = gdiplus::HatchStyleHorizontal; break;
            case bsVertical: hatch = gdiplus::HatchStyleVertical; break;
            case bsFDiagonal: hatch = gdiplus::HatchStyleForwardDiagonal; break;
            case bsBDiagonal: hatch = gdiplus::HatchStyleBackwardDiagonal; break;
            case bsCross: hatch = gdiplus::HatchStyleCross; break;
            default: break;
            }
        }
        // A background of clNone becomes fully transparent in GDIPColor, so the gaps of the hatch
        // then show what lies beneath.
        return std::make_unique<gdiplus::HatchBrush>(hatch, duz::GDIPColor(ABrush->Color(), Alpha),
                                                     duz::GDIPColor(ABrush->BackColor(), Alpha));
    }
    return std::make_unique<gdiplus::SolidBrush>(duz::GDIPColor(ABrush->Color(), Alpha));
}

std::unique_ptr<gdiplus::Brush> TGDIPlusCanvas::GBrush()
{
    return CreateNewBrush(Brush(), Transparency);
}

std::unique_ptr<gdiplus::Brush> TGDIPlusCanvas::GBrush(const TRect& R)
{
    return GBrush(Brush(), TRectFloat{double(R.Left), double(R.Top), double(R.Right), double(R.Bottom)});
}

gdiplus::ARGB TGDIPlusCanvas::GradientToColor(TDuzGradientColor* Stop) const
{
    // The stop's transparency is combined with that of the canvas: a stop at 50 % on a canvas
    // already at 128 gives 64.
    return duz::GDIPColor(Stop->Color(), ApplyTransparency(Stop->Transparency()));
}

// Needs at least one stop, since both the first and the last are read. For directions that are not
// inverted the ends are swapped: with red first and blue last, gdTopBottom gives blue in C1 and
// red in C2.
void TGDIPlusCanvas::GetGradientStartEnd(TCustomDuzGradient* G, gdiplus::ARGB& C1, gdiplus::ARGB& C2) const
{
    TDuzGradientColors* stops = G->Colors();
    const int n = stops->Count();
    const gdiplus::ARGB first = GradientToColor(stops->Item(0));
    const gdiplus::ARGB last = GradientToColor(stops->Item(n - 1));
    if (InvertedGradient(G->Direction())) {
        C1 = first;
        C2 = last;
    } else {
        C1 = last;
        C2 = first;
    }
}

// Fills the canvas's shared arrays and returns how many entries count, at most the arrays' size.
// They hold until the next call, so hand them to a brush at once. Directions that are not inverted
// are read backwards with mirrored offsets, which keeps the positions rising: stops at 0, 0.3 and
// 1 give positions 0, 0.7 and 1.
int TGDIPlusCanvas::GetColorBlend(TCustomDuzGradient* G)
{
    TDuzGradientColors* stops = G->Colors();
    const int n = std::min(stops->Count(), int(IBlendColors.size()));
    const bool inverted = InvertedGradient(G->Direction());
    for (int i = 0; i < n; ++i) {
        TDuzGradientColor* stop = stops->Item(inverted ? i : n - 1 - i);
        IBlendColors[std::size_t(i)] = GradientToColor(stop);
        IBlendPositions[std::size_t(i)] = float(inverted ? stop->Offset() : 1 - stop->Offset());
    }
    return n;
}

std::unique_ptr<gdiplus::Brush> TGDIPlusCanvas::CreateLinearGradient(TCustomDuzGradient* G, const TRectFloat& R)
{
    gdiplus::ARGB c1, c2;
    GetGradientStartEnd(G, c1, c2);
    std::unique_ptr<gdiplus::LinearGradientBrush> brush;
    if (G->Angle() != 0)
        brush = std::make_unique<gdiplus::LinearGradientBrush>(toRectF(R), c1, c2,
                                                               float(GradientAngle(G->Direction()) + G->Angle()), false);
    else
        brush = std::make_unique<gdiplus::LinearGradientBrush>(toRectF(R), c1, c2,
                                                               GetLinearGradientDirection(G->Direction()));
    // Two stops need no blend: the colours given to the constructor already run from one end to
    // the other.
    if (G->Colors()->Count() > 2) {
        const int n = GetColorBlend(G);
        brush->SetPresetBlend(IBlendColors.data(), IBlendPositions.data(), n);
    }
    return brush;
}

namespace {
std::unique_ptr<gdiplus::PathGradientBrush> pathGradient(TGDIPlusCanvas& canvas, TCustomDuzGradient* G,
                                                         const gdiplus::GraphicsPath& path)
{
    auto brush = std::make_unique<gdiplus::PathGradientBrush>(path);
    // The two directions that come here, gdFromCenter and gdRadial, are not inverted, so
    // GetColorBlend puts the last stop at position 0.
    const int n = canvas.GetColorBlend(G);
    // Position 0 is the outline: the blend runs from the last stop inwards.
    brush->SetPresetBlend(canvas.IBlendColors.data(), canvas.IBlendPositions.data(), n);
    return brush;
}
}  // namespace

std::unique_ptr<gdiplus::Brush> TGDIPlusCanvas::GBrush(TDuzBrush* ABrush, const TRectFloat& Rect)
{
    if (ABrush->Style() == bsClear || !ABrush->HasGradient())
        return CreateNewBrush(ABrush, Transparency);
    TDuzGradient* G = ABrush->Gradient();
    TRectFloat R = Rect;
    const TRectFloat& target = G->CustomTargetRectangle;
    // A target set on the gradient replaces the rectangle passed in, along with the margin the
    // HasPen overloads have added to it.
    if (target.Right - target.Left != 0 || target.Bottom - target.Top != 0)
        R = target;
    if (G->Direction() != gdFromCenter && G->Direction() != gdRadial)
        return CreateLinearGradient(
            G, TRectFloat{R.Left - 1, R.Top, R.Right, R.Bottom});  // one pixel wider on the left
    gdiplus::GraphicsPath path;
    if (G->Direction() == gdFromCenter) {
        // One pixel more to the right and below, so that the edge pixels still lie inside the
        // path; a path gradient paints nothing outside it.
        path.AddRectangle({float(R.Left), float(R.Top), float(R.Right + 1 - R.Left), float(R.Bottom + 1 - R.Top)});
    } else {
        // The ellipse has to contain the corners of the rectangle, which takes at least 1.42 times
        // its size. A quarter more on each side makes it 1.5 times: 100 by 40 becomes 150 by 60,
        // before the extra pixel around it.
        const double qw = (R.Right - R.Left) * 0.25, qh = (R.Bottom - R.Top) * 0.25;
        R = {R.Left - qw, R.Top - qh, R.Right + qw, R.Bottom + qh};
        path.AddEllipse({float(R.Left - 1), float(R.Top - 1), float(R.Right + 2 - R.Left), float(R.Bottom + 2 - R.Top)});
    }
    auto brush = pathGradient(*this, G, path);
    brush->SetCenterPoint({float((R.Left + R.Right) * 0.5 + G->RadialX()), float((R.Top + R.Bottom) * 0.5 + G->RadialY())});
    return brush;
}

std::unique_ptr<gdiplus::Brush> TGDIPlusCanvas::GBrush(TDuzBrush* ABrush, const TPointFloat* Points, int Count)
{
    const TPointFloat* pts = Points;
    int n = Count;
    // When IGradientPolygon is filled, its bounds decide how the gradient is laid out, not those
    // of the points being painted, so shapes painted one by one can share a single gradient.
    if (!IGradientPolygon.empty()) {
        pts = IGradientPolygon.data();
        n = int(IGradientPolygon.size());
    }
    if (ABrush->Style() == bsClear || !ABrush->HasGradient() || n <= 0)
        return CreateNewBrush(ABrush, Transparency);
    TDuzGradient* G = ABrush->Gradient();
    // The bounds of the polygon as a path of float points gives them, without the path.
    double left = float(pts[0].X), top = float(pts[0].Y), right = left, bottom = top;
    for (int i = 1; i < n; ++i) {
        const double x = float(pts[i].X), y = float(pts[i].Y);
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    gdiplus::RectF b{float(left), float(top), float(right - left), float(bottom - top)};
    if (G->Direction() == gdRadial || G->Direction() == gdFromCenter) {
        gdiplus::GraphicsPath shape;
        if (G->Direction() == gdRadial) {
            const float qw = float(DuzRound(0.25 * b.Width)), qh = float(DuzRound(0.25 * b.Height));
            b = {b.X - qw, b.Y - qh, b.Width + 2 * qw, b.Height + 2 * qh};
            shape.AddEllipse(b);
        } else {
            shape.AddRectangle(b);
        }
        auto brush = pathGradient(*this, G, shape);
        // The centre is moved only when an offset is set; otherwise the brush keeps the one it
        // took from its path.
        if (G->RadialX() != 0 || G->RadialY() != 0) {
            const gdiplus::PointF c = brush->GetCenterPoint();
            brush->SetCenterPoint({c.X + G->RadialX(), c.Y + G->RadialY()});
        }
        return brush;
    }
    return CreateLinearGradient(G, TRectFloat{b.X, b.Y, b.Right(), b.Bottom()});
}

void TGDIPlusCanvas::GradientFill(const TRect& Rect, TColor StartColor, TColor EndColor, TGradientDirection Direction,
                                  int Balance, int RadialX, int RadialY)
{
    // Writes into the gradient of the current brush and does not put the old values back, so later
    // fills with that brush use them as well. This happens even when there is no graphics object
    // and nothing is painted.
    TDuzGradient* G = Brush()->Gradient();
    G->SetVisible(true);
    G->SetStartColor(StartColor);
    G->SetMidColor(clNone);
    G->SetEndColor(EndColor);
    G->SetDirection(Direction);
    G->SetBalance(Balance);
    G->SetRadialX(RadialX);
    G->SetRadialY(RadialY);
    gdiplus::Graphics* g = GetGraphics();
    if (!g)
        return;
    g->FillRectangle(*GBrush(Rect), {float(Rect.Left), float(Rect.Top), float(Rect.Right - Rect.Left),
                                     float(Rect.Bottom - Rect.Top)});
}

// Stretches the whole source over the whole of Dest without keeping its proportions. Dest is not
// resized, so the caller gives it the wanted size first.
void ResizeBitmap(TBitmap* Source, TBitmap* Dest)
{
    if (!Source || !Dest)
        return;
    gdiplus::Graphics g(&Dest->Image());
    g.SetInterpolationMode(gdiplus::InterpolationModeHighQuality);
    const QImage src = Source->ToImage();
    g.DrawImage(src, {0, 0, float(Dest->Width()), float(Dest->Height())},
                {0, 0, float(src.width()), float(src.height())});
}

// --- registration

void DuzGDIPlusStartup()
{
    DuzFiltersStartup();
    auto& classes = DuzRenderClasses();
    // Added only when missing, so a second startup call does not list the canvas twice.
    if (std::find(classes.begin(), classes.end(), &TGDIPlusCanvas::StaticClassInfo()) == classes.end())
        classes.push_back(&TGDIPlusCanvas::StaticClassInfo());
    RegisterClass(TGDIPlusCanvas::StaticClassInfo());
}

// Undoes the startup in reverse: the canvas leaves the list of renderers before the filters are
// shut down.
void DuzGDIPlusShutdown()
{
    auto& classes = DuzRenderClasses();
    classes.erase(std::remove(classes.begin(), classes.end(), &TGDIPlusCanvas::StaticClassInfo()), classes.end());
    DuzFiltersShutdown();
}

}  // namespace duz
