// Text on the device canvas: fonts per call, shadow and emboss steps, outline,
// gradient and picture fills through device paths, rotated labels.
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/Canvas.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzHtml.h"
#include "platform/gdi/GdiDC.h"

#include <QRegion>

#include <cmath>

namespace duz {


// Handed to GDI unchanged as the font quality for fqBest and fqClearType, so assigning it affects
// the texts drawn with those two settings.
std::uint8_t DuzFontAntiAlias = 4;

// The font's own setting decides first, and only fqDefault falls back to the canvas-wide
// FontQuality. The two levels do not map alike: fqClearType on the font gives DuzFontAntiAlias, on
// the canvas it gives CLEARTYPE_QUALITY.
int TDuzCanvas3D::QualityOf(TFontQuality Quality) const
{
    switch (Quality) {
    case fqBest:
    case fqClearType:
        return DuzFontAntiAlias;
    case fqNormal:
        return gdi::NONANTIALIASED_QUALITY;
    case fqDefault:
        switch (FontQuality) {
        case fqBest: return gdi::ANTIALIASED_QUALITY;
        case fqNormal: return gdi::NONANTIALIASED_QUALITY;
        case fqDefault: return gdi::DEFAULT_QUALITY;
        case fqClearType: return gdi::CLEARTYPE_QUALITY;
        }
    }
    return gdi::DEFAULT_QUALITY;
}

gdi::LogFont TDuzCanvas3D::CurrentLogFont(int Size) const
{
    gdi::LogFont lf = FCanvas ? FCanvas->Font()->LogFont() : Font()->LogFont();
    const int ppi = FCanvas ? FCanvas->Font()->PixelsPerInch() : DuzScreenPixelsPerInch;
    // GDI reads a negative height as the character height without internal leading. Size 10 at 96
    // pixels per inch gives MulDiv(10, 96, 72) = 13, so Height becomes -13.
    lf.Height = -MulDiv(Size, ppi, 72);
    lf.Quality = QualityOf(Font()->Quality());
    return lf;
}

void TDuzCanvas3D::TextOut(int X, int Y, const QString& Text)
{
    gdi::DC* dc = GetHandle();
    if (!dc)
        return;
    // The font is selected for this one call only; the former one goes back afterwards so that
    // later drawing on the DC is not affected.
    const gdi::LogFont previous = dc->SelectFont(CurrentLogFont(Font()->Size()));
    DirectTextOut(X, Y, Text);
    dc->SelectFont(previous);
}

TRect TDuzCanvas3D::RectText(int X, int Y, const QString& Text)
{
    const TPointFloat size = TextSize(Text);
    const int w = DuzRound(size.X);
    const int h = DuzRound(size.Y);
    // The bottom bit is masked off so that only the horizontal alignment picks the case. With w =
    // 50 and X = 100 the box runs from 50 to 100 for right, 75 to 125 for centre and 100 to 150
    // for left.
    switch (GetTextAlign() & ~int(gdi::TA_BOTTOM)) {
    case gdi::TA_RIGHT: return {X - w, Y, X, Y + h};
    case gdi::TA_CENTER: return {X - w / 2, Y, X + w / 2, Y + h};
    default: return {X, Y, X + w, Y + h};
    }
}

// Draws one displaced copy of the text and may move X and Y for whatever is drawn next. A positive
// size moves the copy, a negative one moves the text instead. With X = 100 and Sign 1, size 3 puts
// the copy at 103 and leaves the text at 100; size -3 keeps the copy at 100 and moves the text to
// 103. Sign -1 mirrors both.
void TDuzCanvas3D::ShadowStep(int& X, int& Y, const QString& Text, TDuzShadow* Shadow, int Sign)
{
    if (!Shadow || !Shadow->Visible() || (Shadow->HorizSize() == 0 && Shadow->VertSize() == 0))
        return;
    gdi::DC* dc = GetHandle();
    int sx = X;
    int sy = Y;
    const int h = Shadow->HorizSize();
    if (h < 0)
        X -= h * Sign;
    else
        sx = X + h * Sign;
    const int v = Shadow->VertSize();
    if (v < 0)
        Y -= v * Sign;
    else
        sy = Y + v * Sign;

    TDuzBlend* blend = nullptr;
    if (Shadow->Transparency() > 0)
        blend = BeginBlending(SupportsAlpha() ? DuzZeroRect : RectText(sx, sy, Text), Shadow->Transparency());
    dc->SetTextColor(DuzColorToRGB(Shadow->Color()));
    dc->TextOut(sx, sy, Text);

    // The blur works on pixels, so it needs FBitmap. TextOut placed the copy relative to sx by the
    // alignment, so its left edge is worked out first and the area is then cut to the bitmap.
    if (Shadow->Smooth() && FBitmap) {
        const int align = GetTextAlign() & ~int(gdi::TA_BOTTOM);
        const TSize size = dc->GetTextExtent(Text);
        int left = sx;
        if (align == gdi::TA_RIGHT)
            left -= size.Width;
        else if (align == gdi::TA_CENTER)
            left -= size.Width / 2;
        TBlurFilter blur;
        blur.SetSteps(std::max(1, Shadow->SmoothBlur()));
        const TRect area{std::max(0, left - 1), std::max(0, sy), std::min(FBitmap->Width() - 1, left + size.Width),
                         std::min(FBitmap->Height() - 1, sy + size.Height - 1)};
        blur.Apply(FBitmap.get(), area);
        dc = GetHandle();
        dc->SetTextAlign(unsigned(GetTextAlign()));
        dc->SetBkMode(gdi::TRANSPARENT);
    }
    if (Shadow->Transparency() > 0)
        EndBlending(blend);
}

void TDuzCanvas3D::DirectTextOut(int X, int Y, const QString& Text)
{
    gdi::DC* dc = GetHandle();
    if (!dc)
        return;
    TDuzFont* font = Font();
    // Shadow first, then emboss, then the text on top. X and Y go in by reference, so a negative
    // size in one step shifts the steps after it.
    if (font->HasShadow())
        ShadowStep(X, Y, Text, font->Shadow(), 1);
    if (font->HasEmboss())
        ShadowStep(X, Y, Text, font->Emboss(), -1);
    dc->SetTextColor(DuzColorToRGB(font->Color()));

    const bool outline = font->HasOutLine() && font->OutLine()->Visible();
    const bool gradient = font->Brush()->HasGradient();
    const bool picture = font->Brush()->HasGraphic();
    if (!outline && !gradient && !picture) {
        dc->TextOut(X, Y, Text);
        return;
    }

    if (outline)
        AssignVisiblePenColor(font->OutLine(), font->OutLine()->Color());
    else
        Pen()->SetStyle(psClear);
    Brush()->SetColor(font->Color());
    Brush()->SetStyle(bsSolid);
    // In opaque mode GDI would record the background box of the text in the path as well.
    dc->SetBkMode(gdi::TRANSPARENT);

    // GDI uses a path up when it is stroked, filled or selected as clip, so it is recorded afresh
    // whenever a second step needs it.
    auto recordPath = [&] {
        dc->BeginPath();
        dc->TextOut(X, Y, Text);
        dc->EndPath();
    };
    // The fills clip to the text; the clip that was there before comes back after.
    QRegion savedClip;
    // The result is 1 only when a clip region is set. Otherwise restoring passes null, which
    // removes the clip altogether.
    const bool hadClip = dc->GetClipRgn(savedClip) == 1;
    auto restoreClip = [&] { dc->SelectClipRgn(hadClip ? &savedClip : nullptr); };

    recordPath();
    bool outlinePending = outline;
    if (gradient) {
        if (outline && font->OutLine()->IsGradientVisible()) {
            // Widening replaces the letters by the area their pen strokes would cover, so the
            // gradient lands on the outline only and no stroke is due afterwards.
            dc->WidenPath();
            outlinePending = false;
        }
        dc->SelectClipPath(gdi::RGN_AND);
        font->Brush()->Gradient()->Draw(this, RectText(X, Y, Text));
        restoreClip();
        if (outlinePending) {
            recordPath();
            // The clear brush keeps the fill part of StrokeAndFillPath from covering the gradient
            // just drawn.
            Brush()->SetStyle(bsClear);
        }
    } else if (picture) {
        dc->SelectClipPath(gdi::RGN_AND);
        FCanvas->StretchDraw(RectText(X, Y, Text), font->Brush()->Image()->Filtered());
        restoreClip();
        if (outline) {
            recordPath();
            Brush()->SetStyle(bsClear);
        }
    }
    if (!outlinePending)
        return;
    if (font->Color() == clNone) {
        dc->StrokePath();
        return;
    }
    dc->StrokeAndFillPath();
    const int w = font->OutLine()->Width() / 2;
    dc->TextOut(X + w, Y + w, Text);
}

// Projects the point to the screen first. Plain text goes to DirectTextOut and not TextOut, so
// CurrentLogFont is not applied here.
void TDuzCanvas3D::TextOut3D(int x, int y, int z, const QString& Text, bool AllowHTML)
{
    const TPoint p = Calculate3DPosition(x, y, z);
    if (AllowHTML) {
        HtmlTextOut(this, p.X, p.Y, Text);
        return;
    }
    DirectTextOut(p.X, p.Y, Text);
}

void TDuzCanvas3D::RotateLabel(int X, int Y, const QString& St, double RotDegree, bool AllowHTML)
{
    RotDegree = DuzWithinTurn(RotDegree);
    // Only text without any turn can be drawn as HTML; past this branch AllowHTML has no effect.
    if (RotDegree == 0 && CharacterAngle == 0) {
        if (AllowHTML)
            HtmlTextOut(this, X, Y, St);
        else
            TextOut(X, Y, St);
        return;
    }
    gdi::DC* dc = GetHandle();
    if (!dc)
        return;
    gdi::LogFont lf = FCanvas->Font()->LogFont();
    // GDI counts font angles in tenths of a degree, so 45 degrees become 450.
    lf.Escapement = DuzRound(RotDegree * 10);
    if (CharacterAngle != 0)
        lf.Orientation = DuzRound(CharacterAngle * 10);
    lf.OutPrecision = gdi::OUT_TT_ONLY_PRECIS;
    lf.Quality = QualityOf(Font()->Quality());
    // GDI lets Orientation differ from Escapement only in the advanced graphics mode.
    if (CharacterAngle != 0)
        dc->SetGraphicsMode(gdi::GM_ADVANCED);
    const gdi::LogFont previous = dc->SelectFont(lf);
    // Turns the start point about ITextCenter in the same sense as the escapement,
    // counter-clockwise on a canvas whose Y grows downwards. At 90 degrees a point 10 to the right
    // of the centre (dx = 10, dy = 0) ends 10 above it. Centred text needs no horizontal offset,
    // so its dx is 0.
    if (IUseTextCenter) {
        const double rad = RotDegree * DuzPiStep;
        const double dx = GetTextAlign() == int(gdi::TA_CENTER) ? 0 : X - ITextCenter.X;
        const double dy = Y - ITextCenter.Y;
        X = DuzRound(std::cos(rad) * dx + std::sin(rad) * dy + ITextCenter.X);
        Y = DuzRound(-std::sin(rad) * dx + std::cos(rad) * dy + ITextCenter.Y);
    }
    DirectTextOut(X, Y, St);
    dc->SelectFont(previous);
}

void TDuzCanvas3D::RotateLabel3D(int x, int y, int z, const QString& St, double RotDegree, bool AllowHTML)
{
    const TPoint p = Calculate3DPosition(x, y, z);
    RotateLabel(p.X, p.Y, St, RotDegree, AllowHTML);
}

}  // namespace duz
