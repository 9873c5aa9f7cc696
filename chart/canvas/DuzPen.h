// The chart's drawing attributes: pens (with fill, caps, joins, small dots and
// visibility), brushes (with back colour, 53 hatch styles, picture and gradient),
// rounded-frame corners and fonts (with fractional size, fill, outline, shadow and
// emboss). Each notifies its owner's change routine, given at creation, when a value
// really changes; sub-objects are created on first use and notify the same owner.
#pragma once

#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/Graphics.h"

#include <memory>

namespace duz {


class TDuzCanvas;
class TDuzBasePath;

// The automatic colour: the element takes its colour from its owner.
constexpr TColor clDuzColor = 0x20000000;

struct TRGB {
    std::uint8_t Blue;
    std::uint8_t Green;
    std::uint8_t Red;
};
TRGB RGBValue(TColor Color);

enum TPenEndStyle { esRound, esSquare, esFlat };
enum TPenJoinStyle { jsRound, jsBevel, jsMitter };
extern const TEnumType TPenEndStyleType;
extern const TEnumType TPenJoinStyleType;

class TDuzBrush;

class TDuzPen : public TPen {
    DUZ_CLASS(TDuzPen)
    DUZ_PUBLISH
public:
    explicit TDuzPen(TNotifyEvent OnChangeEvent = nullptr);
    ~TDuzPen() override;

    void Assign(const TPersistent* Source) override;

    TPenEndStyle EndStyle() const { return FEndStyle; }
    void SetEndStyle(TPenEndStyle Value);
    void InitEndStyle(TPenEndStyle Value);  // also the stored default
    TPenJoinStyle JoinStyle() const { return FJoinStyle; }
    void SetJoinStyle(TPenJoinStyle Value);
    bool SmallDots() const { return FSmallDots; }
    void SetSmallDots(bool Value);
    int SmallSpace() const { return FSmallSpace; }
    void SetSmallSpace(int Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    TDuzBrush* Fill();  // created on first use
    bool HasFill() const { return FFill != nullptr; }
    void SetFill(const TDuzBrush* Value);

    int HalfWidth() const;
    void InitColor(TColor Value) { SetColor(Value); }
    bool IsGradientVisible() const;

    // Stored defaults (for the stored rules only).
    TPenEndStyle DefaultEnd = esRound;
    TPenJoinStyle DefaultJoin = jsRound;
    bool DefaultVisible = true;
    int DefaultWidth = 1;

private:
    TPenEndStyle FEndStyle = esRound;
    TPenJoinStyle FJoinStyle = jsRound;
    bool FSmallDots = false;
    int FSmallSpace = 0;
    bool FVisible = true;
    std::unique_ptr<TDuzBrush> FFill;
};

class TDuzHiddenPen : public TDuzPen {
    DUZ_CLASS(TDuzHiddenPen)
    DUZ_PUBLISH
public:
    explicit TDuzHiddenPen(TNotifyEvent OnChangeEvent = nullptr);
};

class TDarkGrayPen : public TDuzPen {
    DUZ_CLASS(TDarkGrayPen)
    DUZ_PUBLISH
public:
    explicit TDarkGrayPen(TNotifyEvent OnChangeEvent = nullptr);
};

class TWhitePen : public TDuzPen {
    DUZ_CLASS(TWhitePen)
    DUZ_PUBLISH
public:
    explicit TWhitePen(TNotifyEvent OnChangeEvent = nullptr);
};

enum THatchStyle {
    hsHorizontal, hsVertical, hsForwardDiagonal, hsBackwardDiagonal, hsCross, hsDiagonalCross,
    hs05Percent, hs10Percent, hs20Percent, hs25Percent, hs30Percent, hs40Percent, hs50Percent,
    hs60Percent, hs70Percent, hs75Percent, hs80Percent, hs90Percent, hsLightDownwardDiagonal,
    hsLightUpwardDiagonal, hsDarkDownwardDiagonal, hsDarkUpwardDiagonal, hsWideDownwardDiagonal,
    hsWideUpwardDiagonal, hsLightVertical, hsLightHorizontal, hsNarrowVertical, hsNarrowHorizontal,
    hsDarkVertical, hsDarkHorizontal, hsDashedDownwardDiagonal, hsDashedUpwardDiagonal,
    hsDashedHorizontal, hsDashedVertical, hsSmallConfetti, hsLargeConfetti, hsZigZag, hsWave,
    hsDiagonalBrick, hsHorizontalBrick, hsWeave, hsPlaid, hsDivot, hsDottedGrid, hsDottedDiamond,
    hsShingle, hsTrellis, hsSphere, hsSmallGrid, hsSmallCheckerBoard, hsLargeCheckerBoard,
    hsOutlinedDiamond, hsSolidDiamond
};
extern const TEnumType THatchStyleType;
// The 8 × 8 pattern of a hatch style: bit (7 − x) of row y set means foreground.
const std::uint8_t* HatchPattern(THatchStyle Style);

class TDuzBrush : public TBrush {
    DUZ_CLASS(TDuzBrush)
    DUZ_PUBLISH
public:
    explicit TDuzBrush(TNotifyEvent OnChangeEvent = nullptr);
    ~TDuzBrush() override;

    void Assign(const TPersistent* Source) override;
    void Clear();  // clear style, no picture, no gradient
    void InitColor(TColor Value);  // colour and its stored default, no event

    TColor BackColor() const { return FBackColor; }
    void SetBackColor(TColor Value);
    THatchStyle HatchStyle() const { return FHatchStyle; }
    void SetHatchStyle(THatchStyle Value);
    TDuzGradient* Gradient();  // created on first use
    void SetGradient(const TCustomDuzGradient* Value);
    TDuzPicture* Image();  // created on first use
    void SetImage(const TPicture* Value);

    bool HasImage() const { return FImage != nullptr; }
    bool HasGraphic() const;
    bool HasGradient() const;  // exists and is visible
    bool HasGradientObject() const { return FGradient != nullptr; }

    TColor DefaultColor = clDuzColor;

private:
    TColor FBackColor = clNone;
    std::unique_ptr<TDuzGradient> FGradient;
    // The gradient let go when a brush without one was taken, made new again when asked for:
    // a canvas brush goes between a mark's and a bar's brush at every mark drawn.
    std::unique_ptr<TDuzGradient> ISpareGradient;
    std::unique_ptr<TDuzPicture> FImage;
    THatchStyle FHatchStyle = hsHorizontal;
};

enum TDuzCornerStyle { cosRound, cosBevel, cosNone };
extern const TEnumType TDuzCornerStyleType;

class TDuzCorner : public TPersistent {
    DUZ_CLASS(TDuzCorner)
    DUZ_PUBLISH
public:
    explicit TDuzCorner(TNotifyEvent Changed = nullptr) : IChanged(std::move(Changed)) {}
    void Assign(const TPersistent* Source) override;
    TDuzCornerStyle Style() const { return FStyle; }
    void SetStyle(TDuzCornerStyle Value);

private:
    TDuzCornerStyle FStyle = cosRound;
    TNotifyEvent IChanged;
};

class TDuzCorners : public TPersistent {
    DUZ_CLASS(TDuzCorners)
    DUZ_PUBLISH
public:
    explicit TDuzCorners(TNotifyEvent Changed = nullptr);
    void Assign(const TPersistent* Source) override;

    TDuzCorner* LeftBottom() const { return FLeftBottom.get(); }
    TDuzCorner* LeftTop() const { return FLeftTop.get(); }
    TDuzCorner* RightBottom() const { return FRightBottom.get(); }
    TDuzCorner* RightTop() const { return FRightTop.get(); }
    void SetLeftBottom(const TDuzCorner* Value) { FLeftBottom->Assign(Value); }
    void SetLeftTop(const TDuzCorner* Value) { FLeftTop->Assign(Value); }
    void SetRightBottom(const TDuzCorner* Value) { FRightBottom->Assign(Value); }
    void SetRightTop(const TDuzCorner* Value) { FRightTop->Assign(Value); }

    // A new path (owned by the caller) outlining R with the four corners.
    TDuzBasePath* GetPath(TDuzCanvas* ACanvas, const TRect& R, int X, int Y) const;

private:
    std::unique_ptr<TDuzCorner> FLeftBottom;
    std::unique_ptr<TDuzCorner> FLeftTop;
    std::unique_ptr<TDuzCorner> FRightBottom;
    std::unique_ptr<TDuzCorner> FRightTop;
};

enum TFontQuality { fqBest, fqNormal, fqDefault, fqClearType };
extern const TEnumType TFontQualityType;

class TDuzFont : public TFont {
    DUZ_CLASS(TDuzFont)
    DUZ_PUBLISH
public:
    explicit TDuzFont(TNotifyEvent ChangedEvent = nullptr);
    ~TDuzFont() override;

    void Assign(const TPersistent* Source) override;
    void InitColor(TColor Value);
    void InitStyle(TFontStyles Value);

    TDuzBrush* Brush() const { return FBrush.get(); }
    void SetBrush(const TDuzBrush* Value) { FBrush->Assign(Value); }
    bool DefaultFont() const { return FDefault; }
    void SetDefaultFont(bool Value);
    double Depth() const { return FDepth; }
    void SetDepth(double Value);
    int InterCharSize() const { return FInterCharSize; }
    void SetInterCharSize(int Value);
    TFontQuality Quality() const { return FQuality; }
    void SetQuality(TFontQuality Value);
    double SizeFloat() const { return Size() + FSizeDecimals; }
    void SetSizeFloat(double Value);
    float SizeDecimals() const { return FSizeDecimals; }

    TDuzHiddenPen* OutLine();  // created on first use
    bool HasOutLine() const { return FOutLine != nullptr; }
    void SetOutLine(const TDuzPen* Value);
    TDuzShadow* Shadow();  // created on first use
    bool HasShadow() const { return FShadow != nullptr; }
    void SetShadow(const TDuzShadow* Value);
    TDuzEmboss* Emboss();  // created on first use
    bool HasEmboss() const { return FEmboss != nullptr; }
    void SetEmboss(const TDuzShadow* Value);
    TDuzPicture* Picture() { return FBrush->Image(); }
    TDuzGradient* Gradient() { return FBrush->Gradient(); }

    TColor IDefColor = clBlack;
    TFontStyles IDefStyle = 0;

private:
    std::unique_ptr<TDuzBrush> FBrush;
    float FSizeDecimals = 0;
    bool FDefault = false;
    double FDepth = 0;
    int FInterCharSize = 0;
    std::unique_ptr<TDuzHiddenPen> FOutLine;
    TFontQuality FQuality = fqDefault;
    std::unique_ptr<TDuzEmboss> FEmboss;
    std::unique_ptr<TDuzShadow> FShadow;
};

// The default font, set once at start-up from the message table.
QString GetDefaultFontName();
int GetDefaultFontSize();
void DuzDefaultFont();
void DuzClearDefaultFont();
// True when the user interface language is Japanese (the fonts then differ).
bool DuzIsJapanese();

// When True, styled pens of width 1 become width 0 (nothing in the system sets it).
extern bool DuzCheckPenWidth;

// Device pens from a chart pen.
void DuzSetDuzPen(TPen* Pen, TDuzPen* APen, TColor Color);
gdi::LogPen DuzCreatePenSmallDots(TColor Color, int Space);

// Darkening and brightening of a colour (the high byte is dropped).
TColor ApplyDark(TColor Color, std::uint8_t HowMuch);
TColor ApplyBright(TColor Color, std::uint8_t HowMuch);

}  // namespace duz
