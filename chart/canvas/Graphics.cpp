/*
 * Holds the state of pens, brushes and fonts and turns it into device descriptions on request.
 * Property setters return early when nothing would change; otherwise they store the value and call
 * Changed, which raises OnChange. LogPen, LogBrush and LogFont build a fresh description from the
 * current fields at each call, so there is no cached device object to invalidate. The enumeration
 * tables serve the published properties, and their order has to follow the enumerations in the
 * header.
 */
#include "chart/canvas/Graphics.h"

#include <cmath>
#include <cstdlib>

namespace duz {


// Names stand in enumerator order, so a new TPenStyle value needs its name at the same position
// here and its device code at the same position in PenStyles.
const TEnumType TPenStyleType{"TPenStyle",
                              {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear",
                               "psInsideFrame", "psUserStyle", "psAlternate"}};
const TEnumType TPenModeType{"TPenMode",
                             {"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot",
                              "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge",
                              "pmMask", "pmNotMask", "pmXor", "pmNotXor"}};
const TEnumType TBrushStyleType{"TBrushStyle",
                                {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal",
                                 "bsBDiagonal", "bsCross", "bsDiagCross"}};
const TEnumType TFontStyleType{"TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};
const TEnumType TFontPitchType{"TFontPitch", {"fpDefault", "fpVariable", "fpFixed"}};

// LogPen indexes this table directly with the style, without a range check, so order and length
// must match TPenStyle.
const unsigned PenStyles[9] = {gdi::PS_SOLID,       gdi::PS_DASH, gdi::PS_DOT,
                               gdi::PS_DASHDOT,     gdi::PS_DASHDOTDOT, gdi::PS_NULL,
                               gdi::PS_INSIDEFRAME, gdi::PS_USERSTYLE,  gdi::PS_ALTERNATE};
const int PenModes[16] = {gdi::R2_BLACK,       gdi::R2_WHITE,       gdi::R2_NOP,         gdi::R2_NOT,
                          gdi::R2_COPYPEN,     gdi::R2_NOTCOPYPEN,  gdi::R2_MERGEPENNOT, gdi::R2_MASKPENNOT,
                          gdi::R2_MERGENOTPEN, gdi::R2_MASKNOTPEN,  gdi::R2_MERGEPEN,    gdi::R2_NOTMERGEPEN,
                          gdi::R2_MASKPEN,     gdi::R2_NOTMASKPEN,  gdi::R2_XORPEN,      gdi::R2_NOTXORPEN};

bool DuzIsSystemColor(TColor c)
{
    // The system colour codes (clSystemColor + a small index) are negative; so is any
    // colour whose transparency byte (ColorFrom) is 128 or more, and that one keeps its RGB.
    constexpr unsigned lastSystemColorIndex = 30;
    // The upper three bytes must equal those of clSystemColor and the low byte must lie in 0 to
    // 30. Testing the sign alone would also catch colours with a high transparency byte.
    return (unsigned(c) & 0xFFFFFF00u) == unsigned(clSystemColor) && (unsigned(c) & 0xFFu) <= lastSystemColorIndex;
}

TColor DuzColorToRGB(TColor c)
{
    if (DuzIsSystemColor(c))
        return ColorToRGB(c);
    // Anything else passes through unchanged, its top byte included.
    return c;
}

int MulDiv(int a, int b, int c)
{
    // A zero divisor yields -1 instead of a division fault.
    if (c == 0)
        return -1;
    // The product is formed in 64 bits, since two ints can overflow 32.
    const long long num = (long long)a * b;
    const long long half = std::llabs(c) / 2;
    // Magnitudes are divided after adding half the divisor, and the sign is put back afterwards,
    // because integer division truncates towards zero. For 8·96/72 this is (768 + 36) / 72 = 11;
    // for -5·1/2 it is -((5 + 1) / 2) = -3.
    const long long q = (num >= 0) == (c > 0) ? (std::llabs(num) + half) / std::llabs(c)
                                              : -((std::llabs(num) + half) / std::llabs(c));
    return int(q);
}

DUZ_IMPLEMENT_CLASS(TGraphicsObject, TPersistent)

void TGraphicsObject::Changed()
{
    if (OnChange)
        OnChange(this);
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TPen, TGraphicsObject)

void TPen::Publish(TPublisher& p)
{
    auto b = p.For<TPen>();
    b.Color("Color", &TPen::Color, &TPen::SetColor).Default(clBlack);
    b.Enum("Mode", TPenModeType, &TPen::Mode, &TPen::SetMode).Default(pmCopy);
    b.Enum("Style", TPenStyleType, &TPen::Style, &TPen::SetStyle).Default(psSolid);
    b.Integer("Width", &TPen::Width, &TPen::SetWidth).Default(1);
}

// Copies the fields directly rather than through the setters: listeners get one notification
// instead of several, and the custom device pen survives, which the setters would drop. OnChange
// stays the target's own. A source that is not a TPen, null included, goes to the base class.
void TPen::Assign(const TPersistent* Source)
{
    if (const auto* pen = dynamic_cast<const TPen*>(Source)) {
        FColor = pen->FColor;
        FMode = pen->FMode;
        FStyle = pen->FStyle;
        FWidth = pen->FWidth;
        FCustom = pen->FCustom;
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

void TPen::Changed()
{
    TGraphicsObject::Changed();
}

void TPen::SetColor(TColor Value)
{
    // With a custom device pen in place even an equal value counts as a change, because setting it
    // returns the pen to its properties.
    if (FColor == Value && !FCustom)
        return;
    FColor = Value;
    FCustom.reset();
    Changed();
}

void TPen::SetMode(TPenMode Value)
{
    // The mode is not part of the description LogPen builds, so a custom device pen is left in
    // place here.
    if (FMode == Value)
        return;
    FMode = Value;
    Changed();
}

void TPen::SetStyle(TPenStyle Value)
{
    if (FStyle == Value && !FCustom)
        return;
    FStyle = Value;
    FCustom.reset();
    Changed();
}

void TPen::SetWidth(int Value)
{
    if (FWidth == Value && !FCustom)
        return;
    FWidth = Value;
    FCustom.reset();
    Changed();
}

gdi::LogPen TPen::LogPen() const
{
    if (FCustom)
        return *FCustom;
    gdi::LogPen lp;
    lp.Style = PenStyles[FStyle];
    lp.Width = FWidth;
    lp.Color = DuzColorToRGB(FColor);
    return lp;
}

void TPen::SetLogPen(const gdi::LogPen& pen)
{
    // The properties keep their values and merely stop deciding the device pen. There is no
    // comparison with the previous pen, so every call notifies.
    FCustom = pen;
    Changed();
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TBrush, TGraphicsObject)

void TBrush::Publish(TPublisher& p)
{
    auto b = p.For<TBrush>();
    b.Color("Color", &TBrush::Color, &TBrush::SetColor).Default(clWhite);
    b.Enum("Style", TBrushStyleType, &TBrush::Style, &TBrush::SetStyle).Default(bsSolid);
}

void TBrush::Assign(const TPersistent* Source)
{
    if (const auto* brush = dynamic_cast<const TBrush*>(Source)) {
        FColor = brush->FColor;
        FStyle = brush->FStyle;
        // The flag is not taken from the source: after an assignment the brush uses its own copied
        // colour.
        FDCBrush = false;
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

void TBrush::SetColor(TColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    // The toolkit turns a clear brush solid when it is given a colour.
    if (FStyle == bsClear)
        FStyle = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle Value)
{
    if (FStyle == Value)
        return;
    FStyle = Value;
    Changed();
}

void TBrush::SetDCBrush(bool Value)
{
    if (FDCBrush == Value)
        return;
    FDCBrush = Value;
    Changed();
}

gdi::LogBrush TBrush::LogBrush() const
{
    gdi::LogBrush lb;
    lb.Color = DuzColorToRGB(FColor);
    lb.DCBrush = FDCBrush;
    switch (FStyle) {
    case bsSolid:
        lb.Style = gdi::BS_SOLID;
        break;
    case bsClear:
        lb.Style = gdi::BS_NULL;
        break;
    default:
        lb.Style = gdi::BS_HATCHED;
        // Hatch codes count from 0 at bsHorizontal, so bsCross (6) gives 6 - 2 = 4. This relies on
        // the hatched styles being last in TBrushStyle and in the device's order.
        lb.Hatch = int(FStyle) - int(bsHorizontal);
        break;
    }
    return lb;
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TFont, TGraphicsObject)

void TFont::Publish(TPublisher& p)
{
    auto b = p.For<TFont>();
    b.Integer("Charset", &TFont::Charset, &TFont::SetCharset).Default(gdi::DEFAULT_CHARSET);
    b.Color("Color", &TFont::Color, &TFont::SetColor);
    b.Integer("Height", &TFont::Height, &TFont::SetHeight);
    b.String("Name", &TFont::Name, &TFont::SetName);
    b.Integer("Orientation", &TFont::Orientation, &TFont::SetOrientation).Default(0);
    b.Enum("Pitch", TFontPitchType, &TFont::Pitch, &TFont::SetPitch).Default(fpDefault);
    // Size is computed from Height, so storing Height is enough.
    b.Integer("Size", &TFont::Size, &TFont::SetSize).NeverStored();
    // The cast picks the overload taking a set; the deleted one taking a single TFontStyle would
    // otherwise make the member's address ambiguous.
    b.Set("Style", TFontStyleType, &TFont::Style, static_cast<void (TFont::*)(TFontStyles)>(&TFont::SetStyle)).Default(0);
}

// 8 points at 96 pixels per inch give a height of -11.
TFont::TFont() : FHeight(-MulDiv(8, DuzScreenPixelsPerInch, 72)), FName(QStringLiteral("Tahoma")) {}

// The target keeps its own resolution and recomputes the height from the source's points. A height
// of -11 at 96 pixels per inch is 8 points, which becomes -21 on a font at 192.
void TFont::Assign(const TPersistent* Source)
{
    if (const auto* font = dynamic_cast<const TFont*>(Source)) {
        FCharset = font->FCharset;
        FColor = font->FColor;
        // Sizes travel in points, so a font of another resolution keeps its size.
        FHeight = -MulDiv(font->Size(), FPixelsPerInch, 72);
        FName = font->FName;
        FOrientation = font->FOrientation;
        FPitch = font->FPitch;
        FStyle = font->FStyle;
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

void TFont::SetCharset(TFontCharset Value)
{
    if (FCharset == Value)
        return;
    FCharset = Value;
    Changed();
}

void TFont::SetColor(TColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    Changed();
}

void TFont::SetHeight(int Value)
{
    if (FHeight == Value)
        return;
    FHeight = Value;
    Changed();
}

void TFont::SetName(const QString& Value)
{
    // An empty name is ignored and the previous face stays.
    if (FName == Value || Value.isEmpty())
        return;
    FName = Value;
    Changed();
}

void TFont::SetOrientation(int Value)
{
    if (FOrientation == Value)
        return;
    FOrientation = Value;
    Changed();
}

void TFont::SetPitch(TFontPitch Value)
{
    if (FPitch == Value)
        return;
    FPitch = Value;
    Changed();
}

int TFont::Size() const
{
    // Inverse of SetSize, rounded to whole points: -11 at 96 pixels per inch gives (792 + 48) / 96
    // = 8. A positive height therefore reads as a negative size.
    return -MulDiv(FHeight, 72, FPixelsPerInch);
}

void TFont::SetSize(int Value)
{
    // Points become a negative height, and SetHeight does the comparison and the notification.
    SetHeight(-MulDiv(Value, FPixelsPerInch, 72));
}

void TFont::SetStyle(TFontStyles Value)
{
    if (FStyle == Value)
        return;
    FStyle = Value;
    Changed();
}

gdi::LogFont TFont::LogFont() const
{
    gdi::LogFont lf;
    lf.Height = FHeight;
    // Both angles get the same value, so the characters turn together with their baseline.
    lf.Escapement = FOrientation;
    lf.Orientation = FOrientation;
    // Styles are tested through FontStyle because FStyle holds bits: fsBold is number 0 but bit 1.
    lf.Weight = (FStyle & FontStyle(fsBold)) ? gdi::FW_BOLD : gdi::FW_NORMAL;
    lf.Italic = FStyle & FontStyle(fsItalic);
    lf.Underline = FStyle & FontStyle(fsUnderline);
    lf.StrikeOut = FStyle & FontStyle(fsStrikeOut);
    lf.CharSet = FCharset;
    lf.FaceName = FName;
    return lf;
}

}  // namespace duz
