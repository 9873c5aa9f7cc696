// The symbol a point series draws at each point (sixteen styles), its hit test and the
// room it needs from the axes; the callout line from a point to a label; and the
// callout of series marks.
#pragma once

#include "chart/engine/DuzShape.h"

#include <memory>

namespace duz {


class TChartSeries;
class TDuzShadow;
class TDuzEmboss;
class TDuzPicture;
class TWhitePen;
class TCanvas3D;
class TSeriesMarkPosition;

enum TSeriesPointerStyle {
    // Values run by position, from 0 for psRectangle to 15 for psArrow, so a style inserted in the
    // middle would renumber those after it.
    psRectangle, psCircle, psTriangle, psDownTriangle, psCross, psDiagCross, psStar, psDiamond, psSmallDot,
    psNothing, psLeftTriangle, psRightTriangle, psHexagon, psVisual, psDonut, psArrow
};
extern const TEnumType TSeriesPointerStyleType;
enum TPointerSizeUnits { suPixels, suAxis };
extern const TEnumType TPointerSizeUnitsType;

// Holds the settings of the symbol together with the methods that measure, draw and hit-test it.
// The emboss, picture and shadow are owned through unique_ptr, while the series is a plain pointer
// that this class does not hold through an owning type.
class TSeriesPointer : public TDuzCustomShapeBrushPen {
    DUZ_CLASS(TSeriesPointer)
    DUZ_PUBLISH
public:
    explicit TSeriesPointer(TChartSeries* AOwner = nullptr);
    // Defined out of line because the unique_ptr members hold types that are forward-declared
    // above, and destroying them needs their full definitions.
    ~TSeriesPointer() override;
    void Assign(const TPersistent* Source) override;

    bool Dark3D() const { return FDark3D; }
    void SetDark3D(bool Value);
    int DarkPen() const { return FDarkPen; }
    void SetDarkPen(int Value);
    int Depth() const { return FDepth; }
    void SetDepth(int Value);
    bool Draw3D() const { return FDraw3D; }
    void SetDraw3D(bool Value);
    TDuzEmboss* Emboss();  // created on first use
    // Tells whether an emboss exists without creating one, which a call to Emboss() would do.
    // HasPicture and HasShadow serve the same purpose for their parts.
    bool HasEmboss() const { return FEmboss != nullptr; }
    void SetEmboss(const TDuzShadow* Value);
    bool FullGradient() const { return FFullGradient; }
    void SetFullGradient(bool Value);
    // Separate from FFullGradient, although both start false: writing one leaves the other as it
    // was.
    bool DefaultFullGradient = false;
    int HorizSize() const { return FHorizSize; }
    void SetHorizSize(int Value);
    int VertSize() const { return FVertSize; }
    void SetVertSize(int Value);
    // Stores the width and does nothing else, so a caller that needs any further effect of a size
    // change must use SetHorizSize.
    void ChangeHorizSize(int Value) { FHorizSize = Value; }
    void ChangeVertSize(int Value) { FVertSize = Value; }
    // The larger of the two sizes, so 4 by 7 gives 7. It cannot tell a square symbol from an
    // oblong one.
    int Size() const { return std::max(FHorizSize, FVertSize); }
    void SetSize(int Value);
    float SizeFloat() const { return FSizeFloat; }
    // Only the float is stored: FHorizSize and FVertSize keep their pixel values until other code
    // changes them.
    void SetSizeFloat(float Value) { FSizeFloat = Value; }
    TPointerSizeUnits SizeUnits() const { return FSizeUnits; }
    void SetSizeUnits(TPointerSizeUnits Value) { FSizeUnits = Value; }
    bool InflateMargins() const { return FInflateMargins; }
    void SetInflateMargins(bool Value);
    TDuzPicture* Picture();  // created on first use
    bool HasPicture() const { return FPicture != nullptr; }
    void SetPicture(const TDuzPicture* Value);
    TDuzShadow* Shadow();  // created on first use
    bool HasShadow() const { return FShadow != nullptr; }
    void SetShadow(const TDuzShadow* Value);
    TSeriesPointerStyle Style() const { return FStyle; }
    void SetStyle(TSeriesPointerStyle Value);
    int Transparency() const { return FTransparency; }
    void SetTransparency(int Value);
    TColor Color() const;
    void SetColor(TColor Value);
    TDuzGradient* Gradient();
    bool AllowChangeSize = true;
    int Z = 0;
    TChartSeries* ParentSeries() const { return FSeries; }

    int GetStartZ() const;
    int GetMiddleZ() const;
    int GetEndZ() const;
    void CalcHorizMargins(int& LeftMargin, int& RightMargin) const;
    void CalcVerticalMargins(int& TopMargin, int& BottomMargin) const;
    // Hands the size back through H and V. Being const, it leaves the stored FHorizSize and
    // FVertSize alone.
    void CalcSize(int& H, int& V) const;
    void Prepare();
    void PrepareCanvas(TCanvas3D* ACanvas, TColor ColorValue);
    void Draw(const TPoint& P) { Draw(P.X, P.Y); }
    void Draw(int X, int Y);
    void Draw(int px, int py, TColor ColorValue, TSeriesPointerStyle AStyle);
    // Canvas, 3D flag, size, colour and style all come in as arguments, so a caller can ask for a
    // symbol that differs from the stored settings.
    void DrawPointer(TCanvas3D* ACanvas, bool Is3D, int px, int py, int h, int v, TColor ColorValue,
                     TSeriesPointerStyle AStyle);
    // The style to test is passed in, so a point drawn with a style other than FStyle must be
    // tested with that same style.
    bool Clicked(TSeriesPointerStyle AStyle, const TPoint& P, int X, int Y) const;

private:
    void DrawShadowEmboss(TCanvas3D* ACanvas, TDuzShadow* AShadow, int px, int py, int h, int v, int z0,
                          TSeriesPointerStyle AStyle);

    // Has no initializer, unlike the fields below, so every constructor must set it. It may be
    // null, since the constructor's owner defaults to nullptr.
    TChartSeries* FSeries;
    bool FDark3D = true;
    int FDarkPen = 0;
    int FDepth = 0;
    bool FDraw3D = true;
    std::unique_ptr<TDuzEmboss> FEmboss;
    bool FFullGradient = false;
    int FHorizSize = 4;
    int FVertSize = 4;
    bool FInflateMargins = true;
    std::unique_ptr<TDuzPicture> FPicture;
    std::unique_ptr<TDuzShadow> FShadow;
    float FSizeFloat = 0;
    TPointerSizeUnits FSizeUnits = suPixels;
    TSeriesPointerStyle FStyle = psRectangle;
    int FTransparency = 0;
};

enum TArrowHeadStyle { ahNone, ahLine, ahSolid };
extern const TEnumType TArrowHeadStyleType;

// When set, an arrow whose colour equals the point's or the chart's is drawn black (white
// on a black chart) so that it stays visible.
extern bool DuzCheckMarkArrowColor;

// Adds an arrow pen, a head and a distance to the pointer settings, so one object describes both
// the symbol and the line to it.
class TCallout : public TSeriesPointer {
    DUZ_CLASS(TCallout)
    DUZ_PUBLISH
public:
    explicit TCallout(TChartSeries* AOwner = nullptr);
    ~TCallout() override;
    void Assign(const TPersistent* Source) override;

    // The callout keeps ownership of the pen, so callers may change it but must not delete it.
    TWhitePen* Arrow() const { return FArrow.get(); }
    void SetArrow(const TDuzPen* Value);
    TArrowHeadStyle ArrowHead() const { return FArrowHead; }
    void SetArrowHead(TArrowHeadStyle Value);
    int ArrowHeadSize() const { return FArrowHeadSize; }
    void SetArrowHeadSize(int Value);
    int Distance() const { return FDistance; }
    void SetDistance(int Value);

    // AMid must be passed even when HasMid is false. Declaring Draw here hides the inherited
    // overloads, which is why the using line below brings them back.
    void Draw(TColor AColor, const TPoint& AFrom, const TPoint& AMid, const TPoint& ATo, int Z, bool HasMid);
    void Draw(TCustomDuzPanel* APanel, TColor AColor, const TPoint& AFrom, const TPoint& AMid, const TPoint& ATo,
              int Z, bool HasMid);
    using TSeriesPointer::Draw;

private:
    std::unique_ptr<TWhitePen> FArrow;
    TArrowHeadStyle FArrowHead = ahNone;
    int FArrowHeadSize = 8;
    int FDistance = 0;
};

class TMarksCallout : public TCallout {
    DUZ_CLASS(TMarksCallout)
    DUZ_PUBLISH
public:
    explicit TMarksCallout(TChartSeries* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    int Length() const { return FLength; }
    void SetLength(int Value);
    // Kept apart from FLength, though both start at 8: changing this default does not move the
    // current length.
    int DefaultLength = 8;
    // Lifts a mark above its point by Distance + Length.
    void ApplyArrowLength(TSeriesMarkPosition* APosition) const;

private:
    // Added to Distance when a mark is lifted: a Distance of 3 with a Length of 8 raises it by 11.
    int FLength = 8;
};

}  // namespace duz
