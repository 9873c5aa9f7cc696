// The toolkit's drawing attributes: pen, brush and font as persistent objects with a
// change event, and the code tables that turn them into device objects. The chart's
// own pens, brushes and fonts (DuzPen.h) derive from these.
#pragma once

#include "chart/canvas/Persistent.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/Color.h"

#include <QString>

#include <optional>

namespace duz {


enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle, psAlternate };
enum TPenMode {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot, pmMergeNotPen,
    pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = unsigned;  // bit n = TFontStyle n
constexpr TFontStyles FontStyle(TFontStyle s)
{
    return 1u << unsigned(s);
}
// A style number is not its bit (fsBold is 0): mixing the two must not compile.
TFontStyles operator|(TFontStyles, TFontStyle) = delete;
TFontStyles operator|(TFontStyle, TFontStyles) = delete;
TFontStyles operator&(TFontStyles, TFontStyle) = delete;
TFontStyles operator&(TFontStyle, TFontStyles) = delete;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
using TFontCharset = int;

extern const TEnumType TPenStyleType;
extern const TEnumType TPenModeType;
extern const TEnumType TBrushStyleType;
extern const TEnumType TFontStyleType;
extern const TEnumType TFontPitchType;

// The device pen styles and mix codes of the pen enumerations, in their order.
extern const unsigned PenStyles[9];
extern const int PenModes[16];

// Resolves system colours (negative values) to RGB; clNone and clDuzColor-like
// special values are returned as they are.
// A system colour code (not a colour with a transparency byte).
bool DuzIsSystemColor(TColor c);
TColor DuzColorToRGB(TColor c);

// Screen resolution used to convert font sizes in points to pixels.
constexpr int DuzScreenPixelsPerInch = 96;
int MulDiv(int a, int b, int c);  // a·b/c rounded half away from zero, as the device does

class TGraphicsObject : public TPersistent {
    DUZ_CLASS(TGraphicsObject)
public:
    TNotifyEvent OnChange;

protected:
    virtual void Changed();
};

class TPen : public TGraphicsObject {
    DUZ_CLASS(TPen)
    DUZ_PUBLISH
public:
    TPen() = default;
    void Assign(const TPersistent* Source) override;

    TColor Color() const { return FColor; }
    virtual void SetColor(TColor Value);
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode Value);
    TPenStyle Style() const { return FStyle; }
    virtual void SetStyle(TPenStyle Value);
    int Width() const { return FWidth; }
    virtual void SetWidth(int Value);

    // The device pen. A custom device pen (an extended pen built by the chart) replaces
    // the one derived from the properties until a property changes.
    gdi::LogPen LogPen() const;
    void SetLogPen(const gdi::LogPen& pen);
    bool HasCustomLogPen() const { return FCustom.has_value(); }

protected:
    void Changed() override;

private:
    TColor FColor = clBlack;
    TPenMode FMode = pmCopy;
    TPenStyle FStyle = psSolid;
    int FWidth = 1;
    std::optional<gdi::LogPen> FCustom;
};

class TBrush : public TGraphicsObject {
    DUZ_CLASS(TBrush)
    DUZ_PUBLISH
public:
    TBrush() = default;
    void Assign(const TPersistent* Source) override;

    TColor Color() const { return FColor; }
    virtual void SetColor(TColor Value);
    TBrushStyle Style() const { return FStyle; }
    virtual void SetStyle(TBrushStyle Value);

    gdi::LogBrush LogBrush() const;
    // The stock brush whose colour follows the device's brush colour (fast fills).
    void SetDCBrush(bool Value);
    bool IsDCBrush() const { return FDCBrush; }

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
    bool FDCBrush = false;
};

class TFont : public TGraphicsObject {
    DUZ_CLASS(TFont)
    DUZ_PUBLISH
public:
    TFont();
    void Assign(const TPersistent* Source) override;

    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset Value);
    TColor Color() const { return FColor; }
    virtual void SetColor(TColor Value);
    int Height() const { return FHeight; }
    void SetHeight(int Value);
    QString Name() const { return FName; }
    void SetName(const QString& Value);
    int Orientation() const { return FOrientation; }
    void SetOrientation(int Value);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch Value);
    int Size() const;  // points
    void SetSize(int Value);
    TFontStyles Style() const { return FStyle; }
    virtual void SetStyle(TFontStyles Value);
    void SetStyle(TFontStyle) = delete;  // pass FontStyle(s)
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int Value) { FPixelsPerInch = Value; }

    gdi::LogFont LogFont() const;

private:
    TFontCharset FCharset = gdi::DEFAULT_CHARSET;
    TColor FColor = clBlack;
    int FHeight = 0;
    QString FName;
    int FOrientation = 0;
    TFontPitch FPitch = fpDefault;
    TFontStyles FStyle = 0;
    int FPixelsPerInch = DuzScreenPixelsPerInch;
};

}  // namespace duz
