// Text, fonts, pictures and soft shadows of the antialiasing canvas.
#include "chart/canvas/GDIPlusCanvas.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzHtml.h"
#include "chart/canvas/DuzShadow.h"
#include "platform/gdiplus/FastPolygonFill.h"
#include "platform/gdiplus/GdiPlusGraphics.h"

#include <QIODevice>

#include <algorithm>
#include <cmath>

namespace duz {

namespace {

// The program's digit display faces: resource name and the family the program asks for.
struct PrivateFace {
    // Handed to DuzResourceStream by DoAddFonts. A face whose stream comes back null is left out
    // of the collection.
    const char* Resource;
    const char* Family;
};
// Both the name test and the loading in DoAddFonts run over this table, so a face added here is
// recognised and loaded with no other change.
constexpr PrivateFace kPrivateFaces[] = {{"VEREDARUDI", "DS-Digital"}, {"DUZLEDFONT", "Elektra"}};

// The comparison is exact and case matters: "ds-digital" does not match and is looked up like an
// ordinary family.
bool isPrivateFace(const QString& Name)
{
    for (const auto& f : kPrivateFaces)
        if (Name == QLatin1String(f.Family))
            return true;
    return false;
}

// Extra pixels the visible shadow and emboss add to the width of a text. The sign of an offset is
// dropped and the two are summed: a shadow of -3 with an emboss of 2 adds 5.
int shadowWidth(TDuzFont* F)
{
    int extra = 0;
    if (F->HasShadow() && F->Shadow()->Visible())
        extra += std::abs(F->Shadow()->HorizSize());
    if (F->HasEmboss() && F->Emboss()->Visible())
        extra += std::abs(F->Emboss()->HorizSize());
    return extra;
}

int shadowHeight(TDuzFont* F)
{
    int extra = 0;
    if (F->HasShadow() && F->Shadow()->Visible())
        extra += std::abs(F->Shadow()->VertSize());
    if (F->HasEmboss() && F->Emboss()->Visible())
        extra += std::abs(F->Emboss()->VertSize());
    return extra;
}
}  // namespace

// --- fonts

void TGDIPlusCanvas::DoAddFonts()
{
    // A new collection replaces the old one. DoChangedFont calls this once, when the first private
    // face is asked for, so charts that use ordinary fonts don't pay for the loading.
    IPrivateFonts = std::make_unique<gdiplus::PrivateFontCollection>();
    for (const auto& face : kPrivateFaces)
        if (auto stream = DuzResourceStream(QString::fromLatin1(face.Resource)))
            IPrivateFonts->AddMemoryFont(stream->readAll(), QString::fromLatin1(face.Family));
}

// Brings FGPFont and the text hint in line with Font(). The font is rebuilt just when name, size
// or style differ from IOldFont, while the hint is set on each call that has a graphics, because
// the quality can change on its own.
void TGDIPlusCanvas::DoChangedFont()
{
    TDuzCanvas3D::DoChangedFont();
    TDuzFont* font = Font();
    if (!font)
        return;
    // The floor of 0.1 keeps a zero or negative size from reaching the font constructor.
    float size = float(std::max(font->SizeFloat(), 0.1));
    // While recording, the size is scaled by the ratio of this font's resolution to that of
    // FCanvas's font: size 10 at 144 against 96 becomes 15. The scaled size is the one compared
    // and stored below, so entering or leaving a recording can rebuild the font.
    if (Metafiling && FCanvas && FCanvas->Font() && FCanvas->Font()->PixelsPerInch() > 0)
        size = float(font->PixelsPerInch() * size / FCanvas->Font()->PixelsPerInch());
    const QString name = font->Name();
    const TFontStyles style = font->Style();
    if (!FGPFont || name != IOldFont.Name || size != IOldFont.Size || style != IOldFont.Style) {
        gdiplus::FontFamily family;
        if (isPrivateFace(name)) {
            if (!IPrivateFonts)
                DoAddFonts();
            family = IPrivateFonts->Find(name);
        }
        // A private face that was not found is tried next as an ordinary family, and the generic
        // sans serif is the last resort.
        if (!family.IsValid())
            family = gdiplus::FontFamily(name);
        if (!family.IsValid())
            family = gdiplus::FontFamily::GenericSansSerif();
        int gpStyle = 0;  // the style bits map one to one
        if (style & FontStyle(fsBold))
            gpStyle |= gdiplus::FontStyleBold;
        if (style & FontStyle(fsItalic))
            gpStyle |= gdiplus::FontStyleItalic;
        if (style & FontStyle(fsUnderline))
            gpStyle |= gdiplus::FontStyleUnderline;
        if (style & FontStyle(fsStrikeOut))
            gpStyle |= gdiplus::FontStyleStrikeout;
        FGPFont = std::make_unique<gdiplus::Font>(family, size, gpStyle, gdiplus::UnitPoint);
        // Must be updated together with FGPFont: a stale record here would make the test above
        // keep the wrong font.
        IOldFont = {name, size, style};
    }
    // Without a graphics the font has still been built, which is enough for measuring. Just the
    // hint needs a drawing target.
    if (!FGraphics)
        return;
    switch (font->Quality()) {
    case fqBest: SetTextHint(gpfBest); break;
    case fqNormal: SetTextHint(gpfNormal); break;
    case fqClearType: SetTextHint(gpfClearType); break;
    case fqDefault: {
        // For the default quality the canvas-wide setting wins. If that is default too, size
        // decides: 20 and above gets gpfBest, 19 gets gpfClearType.
        const TGDIPlusFontQuality q = GetAntiText();
        SetTextHint(q != gpfDefault ? q : (size >= 20 ? gpfBest : gpfClearType));
        break;
    }
    }
}

// Builds the font on first use. The result is still null when the canvas has no Font(), so callers
// test it before measuring or drawing. The pointer belongs to the canvas and dies when
// DoChangedFont rebuilds the font.
const gdiplus::Font* TGDIPlusCanvas::GPFont()
{
    if (!FGPFont)
        DoChangedFont();
    return FGPFont.get();
}

// --- measuring

namespace {
gdiplus::RectF measure(gdiplus::Graphics* g, const gdiplus::Font& font, const QString& text, bool typographic)
{
    const gdiplus::StringFormat fmt =
        typographic ? gdiplus::StringFormat::GenericTypographic() : gdiplus::StringFormat::GenericDefault();
    if (g)
        return g->MeasureString(text, font, {0, 0}, &fmt);
    // With no drawing target the text is measured through a graphics bound to nothing, so layout
    // can be worked out before drawing starts.
    gdiplus::Graphics none(nullptr);
    return none.MeasureString(text, font, {0, 0}, &fmt);
}
}  // namespace

// Unrounded size of the text with its shadow and emboss. CalcTextRect builds on it, so the filled
// background and gradient boxes have room for both.
TPointFloat TGDIPlusCanvas::TextSize(const QString& St)
{
    const gdiplus::Font* f = GPFont();
    if (!f)
        return {};
    const gdiplus::RectF r = measure(GetGraphics(), *f, St, false);
    return {r.Width + shadowWidth(Font()), r.Height + shadowHeight(Font())};
}

int TGDIPlusCanvas::InternalTextWidth(const QString& Text, bool TypoGraphic)
{
    const gdiplus::Font* f = GPFont();
    if (!f)
        return 0;
    // The measured width is rounded before the shadow is added, as the shadow's offsets are whole
    // pixels already.
    return DuzRound(measure(GetGraphics(), *f, Text, TypoGraphic).Width) + shadowWidth(Font());
}

int TGDIPlusCanvas::TextWidth(const QString& St)
{
    return InternalTextWidth(St, false);
}

int TGDIPlusCanvas::TextHeight(const QString& St)
{
    const gdiplus::Font* f = GPFont();
    if (!f)
        return 0;
    // The added half pushes the rounding upward, so that the last row of a text is not cut: 12.3
    // becomes 12.8 and then 13, not 12.
    return DuzRound(measure(GetGraphics(), *f, St, false).Height + 0.5) + shadowHeight(Font());
}

TRect TGDIPlusCanvas::CalcTextRect(const TPointFloat& Origin, const QString& Text)
{
    const TPointFloat s = TextSize(Text);
    // The far corner is rounded after adding the size, not from two rounded parts: origin 10.4 and
    // width 20.4 give 31, where 10 + 20 would give 30.
    return {DuzRound(Origin.X), DuzRound(Origin.Y), DuzRound(Origin.X + s.X), DuzRound(Origin.Y + s.Y)};
}

// --- text output

void TGDIPlusCanvas::InternalTextOut(const TPointFloat& Origin, const QString& Text, TColor Color)
{
    // Draws one plain run of text at Origin, with no alignment or rotation. TextOut calls it for
    // the text itself and TryDrawShadow for its shadows.
    gdiplus::Graphics* g = GetGraphics();
    const gdiplus::Font* f = GPFont();
    if (!g || !f)
        return;
    // This changes the canvas's shared brush, and the colour stays changed afterwards.
    Brush()->SetColor(Color);
    TDuzBrush* b = Brush();
    // An image counts just when there is a graphic behind it. A clear brush is drawn as a solid
    // one too, since otherwise the text would vanish.
    if (!b->HasGradient() && !(b->HasImage() && b->HasGraphic()) && (b->Style() == bsSolid || b->Style() == bsClear)) {
        // The solid brush GBrush would make, on the stack: one text for every mark.
        g->DrawString(Text, *f, {float(Origin.X), float(Origin.Y)},
                      gdiplus::SolidBrush(duz::GDIPColor(b->Color(), Transparency)));
        return;
    }
    // A gradient has to be spread over the box of the text, so the box is computed for that case
    // alone.
    const auto brush = b->HasGradient() ? GBrush(CalcTextRect(Origin, Text)) : GBrush();
    g->DrawString(Text, *f, {float(Origin.X), float(Origin.Y)}, *brush);
}

// Draws the text once more, moved by the shadow's offsets and in its colour. It must run before
// the real text, which is then laid on top.
void TGDIPlusCanvas::TryDrawShadow(TDuzShadow* Shadow, int Sign, const TPointFloat& Origin, const QString& Text)
{
    // Skipped just when both offsets are zero, because the shadow would lie right under the text.
    // Offsets of 0 and 2 still draw.
    if (!Shadow || !Shadow->Visible() || std::max(std::abs(Shadow->HorizSize()), std::abs(Shadow->VertSize())) == 0)
        return;
    // With the gradient left on, InternalTextOut would paint the shadow with it instead of the
    // shadow's flat colour. TextOut assigns the font's brush afterwards.
    if (Brush()->HasGradientObject())
        Brush()->Gradient()->SetVisible(false);
    const TPointFloat at{Origin.X + Shadow->HorizSize(), Origin.Y + Shadow->VertSize()};
    InternalTextOut(at, Text, Shadow->Color());
    // The blur works on finished pixels, so it needs the canvas's own bitmap. Without one the
    // shadow stays sharp.
    if (Shadow->Smooth() && Shadow->SmoothBlur() != 0 && FBitmap) {
        // Blur where the shadow text lies (grown by the blur's reach).
        TRect r = CalcTextRect(at, Text);
        r = {r.Left - 3, r.Top - 3, r.Right + 3, r.Bottom + 3};
        TBlurFilter blur;
        blur.SetSteps(Shadow->SmoothBlur());
        blur.Region()->SetRectangle(r);
        // The qualified name calls the base class's Apply directly, bypassing virtual dispatch.
        blur.TDuzFilter::Apply(FBitmap.get());
    }
    (void)Sign;
}

void TGDIPlusCanvas::TextOut(int X, int Y, const QString& Text)
{
    TextOut(float(X), float(Y), Text);
}

// Aligns the text, sets up rotation, then paints from back to front: background, shadow, emboss,
// and last the text or its outline and fill. The brush, back mode and transform are shared with
// other drawing, hence the cleaning up at the end.
void TGDIPlusCanvas::TextOut(float X, float Y, const QString& Text)
{
    gdiplus::Graphics* g = GetGraphics();
    if (!g)
        return;
    switch (FTextAlign) {
    // X and Y come in as the anchor and become the top left corner. With a width of 40 and X at
    // 100, alignment 2 starts the text at 60 and 6 at 80; 14 also centres it but lifts it above Y
    // by its full height.
    case 2: X -= float(InternalTextWidth(Text, true)); break;
    case 6: X -= 0.5f * float(InternalTextWidth(Text, true)); break;
    case 14: {
        const TPointFloat s = TextSize(Text);
        X -= float(0.5 * s.X);
        Y -= float(s.Y);
        break;
    }
    default: break;
    }
    const TPointFloat origin{X, Y};
    std::unique_ptr<gdiplus::Matrix> saved;
    // RotateLabel turns an angle of 0 into 360, so both values must count as unrotated.
    if (ITextRotation != 0 && ITextRotation != 360) {
        gdiplus::PointF centre{X, Y};
        if (IUseTextCenter)
            centre = {float(ITextCenter.X + 1), float(ITextCenter.Y)};
        else if (FTextAlign == 6)
            centre = {X + 0.5f * float(TextWidth(Text)), Y};
        // The copy also serves as the flag for restoring the transform at the end.
        saved = std::make_unique<gdiplus::Matrix>(g->GetTransform());
        gdiplus::Matrix m = *saved;
        // Prepending makes the rotation act on the text first and the transform already in force
        // after it, so a turned text still follows its surroundings.
        m.RotateAt(float(ITextRotation), centre, gdiplus::MatrixOrderPrepend);
        g->SetTransform(m);
    }
    const TCanvasBackMode savedMode = FBackMode;
    // The background is filled while the brush still has the caller's settings; the shadows and
    // the font's brush below overwrite them.
    if (FBackMode != cbmTransparent)
        FillRect(CalcTextRect(origin, Text));
    TDuzFont* font = Font();
    if (font->HasShadow())
        TryDrawShadow(font->Shadow(), 1, origin, Text);
    if (font->HasEmboss())
        TryDrawShadow(font->Emboss(), -1, origin, Text);
    // Has to follow the shadows, which recolour the brush and switch its gradient off.
    Brush()->Assign(font->Brush());
    if (font->HasOutLine() && font->OutLine()->Visible()) {
        const gdiplus::Font* f = GPFont();
        gdiplus::GraphicsPath path;
        // The path takes its size in pixels, whereas the font was created in points, hence
        // EmPixels.
        path.AddString(Text, f->GetFamily(), f->GetStyle(), f->EmPixels(), {X, Y});
        AssignVisiblePenColor(font->OutLine(), font->OutLine()->Color());
        const gdiplus::RectF b = path.GetBounds();
        // The outline is stroked before the fill, so the fill covers its inner half and the
        // letters keep their shape. If HasPen says no, the fill goes ahead without an outline.
        if (HasPen(TRectFloat{b.X, b.Y, b.Right(), b.Bottom()}))
            g->DrawPath(*FGPPen, path);
        Brush()->SetColor(font->Color());
        auto brush = Brush()->HasGradient() ? GBrush(CalcTextRect(origin, Text)) : GBrush();
        g->FillPath(*brush, path);
    } else {
        InternalTextOut(origin, Text, font->Color());
    }
    // The font's gradient and image are taken off the canvas brush again, or the next shape would
    // be filled with them.
    if (Brush()->HasGradientObject())
        Brush()->Gradient()->SetVisible(false);
    if (Brush()->HasImage())
        Brush()->SetImage(nullptr);
    FBackMode = savedMode;
    // The transform in force before the text is kept (an entity's, for instance).
    if (saved)
        g->SetTransform(*saved);
}

void TGDIPlusCanvas::TextOut3D(int x, int y, int z, const QString& Text, bool)
{
    // Just the anchor is projected. The text itself is drawn flat and at its normal size, whatever
    // the depth.
    Calc3DPos(x, y, z);
    TextOut(x, y, Text);
}

void TGDIPlusCanvas::RotateLabel(int X, int Y, const QString& St, double RotDegree, bool AllowHTML)
{
    // A counter-clockwise angle becomes the clockwise one that RotateAt expects: 90 turns into
    // 270. The member carries it to TextOut, also through HtmlTextOut, which draws on this same
    // canvas.
    ITextRotation = 360 - RotDegree;
    if (AllowHTML)
        HtmlTextOut(this, X, Y, St);
    else
        TextOut(X, Y, St);
    // Reset because TextOut reads this member on each call, and later labels would otherwise come
    // out turned.
    ITextRotation = 0;
}

// --- pictures

void TGDIPlusCanvas::DrawImage(const QImage& Image, const TRect& Dest)
{
    gdiplus::Graphics* g = GetGraphics();
    if (!g || Image.isNull())
        return;
    const gdiplus::RectF dest{float(Dest.Left), float(Dest.Top), float(Dest.Right - Dest.Left),
                              float(Dest.Bottom - Dest.Top)};
    const gdiplus::RectF src{0, 0, float(Image.width()), float(Image.height())};
    // At 255 the image is opaque and needs no attributes. Below that its alpha is scaled: 51 draws
    // it at a fifth of its strength.
    if (Transparency >= 255) {
        g->DrawImage(Image, dest, src);
        return;
    }
    gdiplus::ImageAttributes attributes;
    attributes.SetAlphaScale(Transparency / 255.0f);
    g->DrawImage(Image, dest, src, &attributes);
}

void TGDIPlusCanvas::Draw(int X, int Y, TGraphic* Graphic)
{
    if (!Graphic || Graphic->Empty())
        return;
    // Drawn at its own size in pixels, so the destination is derived from the converted image.
    const QImage img = Graphic->ToImage();
    DrawImage(img, {X, Y, X + img.width(), Y + img.height()});
}

void TGDIPlusCanvas::StretchDraw(const TRect& Rect, TGraphic* Graphic)
{
    if (!Graphic || Graphic->Empty())
        return;
    // The loop below reads rows as QRgb, which needs 32 bits a pixel. The format without
    // premultiplied alpha also lets a pixel's colour be compared as it stands.
    QImage img = Graphic->ToImage().convertToFormat(QImage::Format_ARGB32);
    // Key colours exist for bitmaps alone; other graphics keep the alpha they came with.
    if (auto* bmp = dynamic_cast<TBitmap*>(Graphic); bmp && bmp->Transparent()) {
        // The key colour becomes fully transparent.
        TColor key = bmp->TransparentColor() & ~0x02000000;
        // With no explicit key the bottom left pixel supplies it, read before the loop starts to
        // clear pixels. The height test guards an empty image.
        if (key == clDefault && img.height() > 0)
            key = gdi::FromPixel(img.pixel(0, img.height() - 1));
        const QRgb keyPixel = gdi::ToPixel(key);
        for (int y = 0; y < img.height(); ++y) {
            // The alpha of a pixel is forced to 255 for the comparison, so that just red, green
            // and blue decide whether it matches.
            auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if ((row[x] | 0xFF000000u) == keyPixel)
                    row[x] = 0x00FFFFFFu;
        }
    }
    // DrawImage sets no mode itself, so it has to be chosen before the call. It stays in force on
    // the graphics afterwards.
    if (gdiplus::Graphics* g = GetGraphics())
        g->SetInterpolationMode(StretchDrawQuality == sqHigh ? gdiplus::InterpolationModeHighQuality
                                                             : gdiplus::InterpolationModeNearestNeighbor);
    DrawImage(img, Rect);
}

// --- soft shadows

namespace {
constexpr int kSpriteMargin = 3;     // the gradient's area and its smoothed edge reach 2 pixels out
constexpr int kMaxSpritePixels = 1 << 16;  // bigger shapes are drawn each time
constexpr int kMaxOutlineSpritePixels = 1 << 12;  // recorded with 512 strokes: marks and small boxes only

// Whether a sprite of R's size, Margin round it, may stand for drawing R through G: the
// world moves by whole pixels only, and R is not empty nor too large.
bool spriteFits(gdiplus::Graphics& G, const TRect& R, int Margin = kSpriteMargin, qint64 MaxPixels = kMaxSpritePixels)
{
    // A scaled or turned world fails on its type, a shift of 10.5 on the rounding test, and a
    // shift of 10 passes.
    const QTransform world = G.GetQtTransform();
    if (world.type() > QTransform::TxTranslate || world.dx() != std::round(world.dx()) ||
        world.dy() != std::round(world.dy()))
        return false;
    // Widened before subtracting, so that sides near the ends of the int range cannot overflow. A
    // 100 by 50 shape with margin 3 needs 107 by 57, or 6099 pixels, well under 65536.
    const qint64 w = qint64(R.Right) - R.Left, h = qint64(R.Bottom) - R.Top;
    return w > 0 && h > 0 && (w + 2 * Margin + 1) * (h + 2 * Margin + 1) <= MaxPixels;
}

}  // namespace

// The sprite of K from Sprites, drawn first when new by Draw(Graphics& Sprite, const TRect& At)
// as the shape at the sprite's own corner, Margin in: a whole-pixel move gives the same
// pixels as drawing it in place. Levels: with the pixels the drawing lays more than once.
template <class Cache, class Key, class DrawFn>
const TGDIPlusCanvas::TSprite& TGDIPlusCanvas::SpriteOf(gdiplus::Graphics& G, Cache& Sprites, const Key& K,
                                                        const TRect& R, int Margin, bool Levels, DrawFn&& Draw)
{
    // Callers run spriteFits first, so these differences are positive and small enough for int.
    const int w = R.Right - R.Left, h = R.Bottom - R.Top;
    // The sprite handed in may hold data from an earlier key, so each part is either reused after
    // a check or reset.
    return Sprites.Get(K, [&](TSprite& S) {
        const QSize size(w + 2 * Margin + 1, h + 2 * Margin + 1);
        if (S.Image.size() != size || S.Image.format() != QImage::Format_ARGB32_Premultiplied)
            S.Image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        // Copies the modes of the real target, which are part of the key, so a sprite is drawn
        // just as the shape would be in place.
        const auto draw = [&](QImage& Image) {
            gdiplus::Graphics sprite(&Image);
            sprite.SetSmoothingMode(G.GetSmoothingMode());
            sprite.SetPixelOffsetMode(G.GetPixelOffsetMode());
            sprite.SetPageUnit(gdiplus::UnitPixel);
            Draw(sprite, TRect{Margin, Margin, Margin + w, Margin + h});
        };
        if (!Levels) {
            // Runs and Levels exclude each other. The one not built here is dropped, so nothing
            // left from an earlier key can be mistaken for this image's.
            S.Levels.reset();
            // A reused image still has its old pixels, and the drawing blends over what is there.
            S.Image.fill(0);
            draw(S.Image);
            if (!S.Runs)
                S.Runs = std::make_shared<gdiplus::SpriteRuns>();
            S.Runs->Build(S.Image);
            return;
        }
        S.Runs.reset();
        if (!S.Levels)
            S.Levels = std::make_shared<gdiplus::LaidLevels>();
        // The drawing goes in as a callable because recording has to repeat it, not run it once.
        gdiplus::RecordLaidLevels(S.Image, *S.Levels, draw);
    });
}

// The shadow laid from a sprite of its shape, drawn first when new. False when this
// shadow cannot come from a sprite (a recording, a turned or scaled drawing, a large one).
bool TGDIPlusCanvas::LayCachedShadow(TDuzShadow* Shadow, const TRect& R, bool IsEllipse, int RoundSize,
                                     int DonutPercent, double StartAngle, double EndAngle)
{
    gdiplus::Graphics* g = GetGraphics();
    if (!g || Metafiling || !Shadow->Smooth() || !spriteFits(*g, R))
        return false;
    // The key must hold whatever FillShadowPath's result depends on; a new input there that is
    // missing here would bring back a wrong sprite. The position is left out on purpose, so equal
    // shapes share one sprite.
    TShadowKey key;
    key.Width = R.Right - R.Left;
    key.Height = R.Bottom - R.Top;
    key.RoundSize = RoundSize;
    key.DonutPercent = DonutPercent;
    key.IsEllipse = IsEllipse;
    key.StartAngle = StartAngle;
    key.EndAngle = EndAngle;
    // The same clamped colour SmoothShadow uses when it draws directly, so both ways give the same
    // shadow.
    key.Colour = GDIPColor(std::max<TColor>(0, Shadow->Color()));
    key.Blur = Shadow->SmoothBlur();
    key.Smoothing = g->GetSmoothingMode();
    key.PixelOffset = g->GetPixelOffsetMode();
    const TSprite& sprite =
        SpriteOf(*g, IShadowSprites, key, R, kSpriteMargin, false, [&](gdiplus::Graphics& Sprite, const TRect& At) {
            FillShadowPath(Sprite, Shadow, key.Colour, At, IsEllipse, RoundSize, {}, DonutPercent, StartAngle,
                           EndAngle);
        });
    // The shape sits a margin inside its sprite, so the sprite starts that much earlier: for a
    // left side at 100 it is laid at 97.
    g->BlendImage(sprite.Image, R.Left - kSpriteMargin, R.Top - kSpriteMargin, sprite.Runs.get());
    return true;
}

// What a frame's fill and outline sprites are both keyed on.
TGDIPlusCanvas::TFrameKey TGDIPlusCanvas::FrameKeyOf(gdiplus::Graphics& G, const TRect& R, int X, int Y,
                                                     gdiplus::ARGB Colour)
{
    TFrameKey key;
    key.Width = R.Right - R.Left;
    key.Height = R.Bottom - R.Top;
    key.RoundX = X;
    key.RoundY = Y;
    key.Colour = Colour;
    key.Smoothing = G.GetSmoothingMode();
    key.PixelOffset = G.GetPixelOffsetMode();
    return key;
}

bool TGDIPlusCanvas::LayCachedFrameFill(const TRect& R, int X, int Y)
{
    // A gradient or image brush is turned down because the key holds just one colour. On false
    // nothing has been drawn and the caller must fill the frame itself.
    gdiplus::Graphics* g = GetGraphics();
    TDuzBrush* brush = Brush();
    if (!g || Metafiling || brush->Style() != bsSolid || brush->HasGradient() || brush->HasImage() ||
        !spriteFits(*g, R))
        return false;
    const TFrameKey key = FrameKeyOf(*g, R, X, Y, GDIPColor(brush->Color()));
    // One fill of one colour: each pixel of the sprite is laid as the fill lays it.
    const TSprite& sprite =
        SpriteOf(*g, IFrameSprites, key, R, kSpriteMargin, false, [&](gdiplus::Graphics& Sprite, const TRect& At) {
            Sprite.FillPath(gdiplus::SolidBrush(key.Colour), FrameOutline(At, X, Y));
        });
    g->BlendImage(sprite.Image, R.Left - kSpriteMargin, R.Top - kSpriteMargin, sprite.Runs.get());
    return true;
}

bool TGDIPlusCanvas::LayCachedFrameOutline(const TRect& R, int X, int Y, const gdiplus::Pen& Pen)
{
    gdiplus::Graphics* g = GetGraphics();
    const float width = Pen.GetWidth();
    // Thin pens only: Qt strokes them line by line, the same at any whole-pixel place; a
    // wide stroke's outline is filled, its coverage a level off in some places once moved.
    if (!g || Metafiling || Pen.GetBrush() || !(width >= 0 && width <= 1))
        return false;
    // A stroke reaches half its width beyond the frame, so its sprite has one pixel more round it
    // than a fill's.
    const int margin = kSpriteMargin + 1;
    // Recording an outline strokes it 512 times: only small frames (marks, small boxes) are kept.
    if (!spriteFits(*g, R, margin, kMaxOutlineSpritePixels))
        return false;
    TFrameKey key = FrameKeyOf(*g, R, X, Y, Pen.GetColor());
    // Fills and outlines share IFrameSprites. Without this mark, an outline could be given the
    // fill of a frame with equal size, corners and colour.
    key.Outline = true;
    key.PenWidth = width;
    key.Dash = Pen.GetDashStyle();
    key.StartCap = Pen.GetStartCap();
    key.EndCap = Pen.GetEndCap();
    key.DashCap = Pen.GetDashCap();
    key.Join = Pen.GetLineJoin();
    // A stroke lays some pixels twice where its pieces meet: those are laid through what
    // the stroke was seen to make of each level.
    const TSprite& sprite =
        SpriteOf(*g, IFrameSprites, key, R, margin, true, [&](gdiplus::Graphics& Sprite, const TRect& At) {
            Sprite.DrawPath(Pen, FrameOutline(At, X, Y));
        });
    // LayLevels can refuse as well, and its answer is passed on so that the caller knows whether
    // the outline still has to be drawn.
    return g->LayLevels(sprite.Image, *sprite.Levels, R.Left - margin, R.Top - margin);
}

// Tries the sprite first for shapes that are neither polygons nor ellipses, and otherwise fills
// the path straight onto the canvas.
void TGDIPlusCanvas::SmoothShadow(TDuzShadow* Shadow, const TRect& R, bool IsEllipse, int RoundSize,
                                  const std::vector<TPoint>& P, int DonutPercent, double StartAngle, double EndAngle)
{
    gdiplus::Graphics* g = GetGraphics();
    if (!g || !Shadow)
        return;
    // The shadows of marks and boxes come in a few shapes, cast many times.
    if (P.empty() && !IsEllipse && LayCachedShadow(Shadow, R, IsEllipse, RoundSize, DonutPercent, StartAngle, EndAngle))
        return;
    const TColor color = std::max<TColor>(0, Shadow->Color());
    // While recording, the colour is taken at full alpha instead of through the canvas's own
    // GDIPColor.
    FillShadowPath(*g, Shadow, Metafiling ? duz::GDIPColor(color, 255) : GDIPColor(color), R, IsEllipse, RoundSize, P,
                   DonutPercent, StartAngle, EndAngle);
}

// Paints on the graphics it is given, not on the canvas's own, so that LayCachedShadow can use it
// to draw into a sprite.
void TGDIPlusCanvas::FillShadowPath(gdiplus::Graphics& G, TDuzShadow* Shadow, gdiplus::ARGB Full, const TRect& R,
                                    bool IsEllipse, int RoundSize, const std::vector<TPoint>& P, int DonutPercent,
                                    double StartAngle, double EndAngle)
{
    gdiplus::Graphics* g = &G;
    std::unique_ptr<gdiplus::GraphicsPath> path;
    // The order of the tests decides the shape: points win over the rest, and a nonzero RoundSize
    // gives a rounded rectangle even when IsEllipse is set.
    if (!P.empty()) {
        path = std::make_unique<gdiplus::GraphicsPath>();
        std::vector<gdiplus::PointF> fp;
        for (const TPoint& p : P)
            fp.push_back({float(p.X), float(p.Y)});
        path->AddPolygon(fp.data(), int(fp.size()));
    } else if (RoundSize != 0) {
        path = RoundRectPath(R, RoundSize, RoundSize);
    } else if (!IsEllipse) {
        path = RoundRectPath(R, 4, 4);  // a plain rectangle's shadow has small round corners
    } else if (DonutPercent > 0) {
        // DonutPath takes a centre, two radii and angles in radians, whereas the angles arrive
        // here in degrees.
        path = DonutPath((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2, (R.Right - R.Left) / 2,
                         (R.Bottom - R.Top) / 2, StartAngle * kPi / 180, EndAngle * kPi / 180, DonutPercent);
    } else {
        path = std::make_unique<gdiplus::GraphicsPath>();
        const gdiplus::RectF rf{float(R.Left), float(R.Top), float(R.Right - R.Left), float(R.Bottom - R.Top)};
        // A full turn is added as an ellipse, since a pie would bring radius lines from the centre
        // into the outline.
        if (EndAngle - StartAngle == 360) {
            path->AddEllipse(rf);
        } else {
            double start = 0, sweep = 0;
            FixAngles(StartAngle, EndAngle, start, sweep);
            path->AddPie(rf.X, rf.Y, rf.Width, rf.Height, float(start), float(sweep));
        }
    }
    if (!Shadow->Smooth()) {
        // A hard shadow uses its own colour and transparency; Full counts for the smooth kind
        // alone.
        g->FillPath(gdiplus::SolidBrush(duz::GDIPColor(Shadow->Color(), ApplyTransparency(Shadow->Transparency()))),
                    *path);
        return;
    }
    // Share of the way from edge to centre over which the shadow fades in: a blur of 0 gives 0.1,
    // one of 50 gives 0.2.
    const float balance = float(Shadow->SmoothBlur() * 0.002 + 0.1);
    gdiplus::PathGradientBrush brush(*path);
    const gdiplus::ARGB full = Full;
    // Position 0 is the path's edge and 1 its centre. The shadow rises from clear to full strength
    // at balance and stays flat from there. While recording, the edge has the full colour too, so
    // there is no fade.
    const gdiplus::ARGB colors[3] = {Metafiling ? full : 0x00FFFFFFu, full, full};
    const float positions[3] = {0.0f, balance, 1.0f};
    brush.SetPresetBlend(colors, positions, 3);
    g->FillPath(brush, *path);
}

}  // namespace duz
