// Boxes with text: inner margins, multi-line text with alignment, HTML-subset
// formatting, clipping and rotation, on top of the framed shape.
#pragma once

#include "chart/engine/DuzShape.h"

namespace duz {


class TDuzCustomShapeBrushPen;

// The names in TMarginUnitsType follow this order; a new unit also needs a case in Calculate.
enum TMarginUnits { maPercentFont, maPercentSize, maPixels };
extern const TEnumType TMarginUnitsType;

// Keeps two sets of numbers: the settings, in the chosen units, and ILast, the pixels last
// computed from them. Changing a setting does not touch ILast until Calculate runs again.
class TMargins : public TPersistent {
    DUZ_CLASS(TMargins)
    DUZ_PUBLISH
public:
    // The parent is asked to repaint on changes and may be null.
    explicit TMargins(TDuzCustomShapeBrushPen* AParent = nullptr);
    void Assign(const TPersistent* Source) override;

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Right() const { return FRight; }
    int Bottom() const { return FBottom; }
    void SetLeft(int Value);
    void SetTop(int Value);
    void SetRight(int Value);
    void SetBottom(int Value);
    TMarginUnits Units() const { return FUnits; }
    void SetUnits(TMarginUnits Value);
    int DefaultHoriz() const { return FDefaultHoriz; }
    int DefaultVert() const { return FDefaultVert; }
    void SetDefaultHoriz(int Value);  // also both horizontal margins
    void SetDefaultVert(int Value);   // also both vertical margins

    void Calculate(int Width, int Height, int FontSize);
    // Zeroes the pixel margins and leaves the settings alone, for boxes drawn without margins.
    void Reset() { ILast = TRect{}; }
    TRect Size() const { return ILast; }
    // Both sides together: ILast with Left 2 and Right 3 gives 5.
    int HorizSize() const { return ILast.Left + ILast.Right; }
    int VertSize() const { return ILast.Top + ILast.Bottom; }

    // Four separate distances held in a rectangle type, not an area. Meaningful after Calculate or
    // Reset.
    TRect ILast;

private:
    void Changed();
    // Not owned. In a text shape the parent owns these margins, so it outlives them.
    TDuzCustomShapeBrushPen* IParent;
    // The constructor replaces these zeros through the two default setters.
    int FLeft = 0, FTop = 0, FRight = 0, FBottom = 0;
    TMarginUnits FUnits = maPercentFont;
    int FDefaultHoriz = 0, FDefaultVert = 0;
};

// The order has to stay that of the names in TVertTextAlignType.
enum TVertTextAlign { vtaCenter, vtaTop, vtaBottom };
extern const TEnumType TVertTextAlignType;

class TCustomTextShape : public TDuzCustomShape {
    DUZ_CLASS(TCustomTextShape)
public:
    explicit TCustomTextShape(TCustomDuzPanel* AOwner = nullptr);
    ~TCustomTextShape() override;
    void Assign(const TPersistent* Source) override;

    bool ClipText() const { return FClipText; }
    void SetClipText(bool Value);
    int TextCursor = 0;  // mouse cursor over the box
    TMargins* Margins() const { return FMargins.get(); }
    void SetMargins(const TMargins* Value);
    TAlignment TextAlignment() const { return FTextAlignment; }
    void SetTextAlign(TAlignment Value);
    // Sets the alignment and its stored default at once, without a repaint; meant for constructors
    // of derived shapes.
    void InitTextAlignment(TAlignment Value);
    TAlignment DefaultTextAlignment() const { return IDefaultTextAlign; }
    TTextFormat TextFormat() const { return FTextFormat; }
    void SetTextFormat(TTextFormat Value);
    TVertTextAlign VertTextAlign() const { return FVertTextAlign; }
    void SetVertTextAlign(TVertTextAlign Value);
    QString Text() const { return FText; }
    void SetText(const QString& Value);

    // Chooses the flat font and text output whatever the depth; chart titles turn it on.
    bool IDraw2D = false;
    // Added to the x of every line. A value other than 0 also brings clipping in when ClipText is
    // on.
    int ITextOffset = 0;
    // Set by CalcBounds and used by drawing as the upper limit of lines, so it has to belong to
    // the current text.
    int INumLines = 0;

    void CalcBounds(TCustomDuzPanel* Panel) override;
    void DoDraw(TCustomDuzPanel* Panel, const std::vector<TPoint>& Points, const TRect& Rect, int AAngle,
                int Z) override;
    void DoDraw(TCustomDuzPanel* Panel, const TRect& Rect, int AAngle, int Z) override;
    int FirstChildPos() const override;
    const TClassInfo& GetChildClass() const override;
    QString GetEditorClass() const override { return QStringLiteral("TTextShapeEditor"); }

    virtual int CalcTextAlign(TCustomDuzPanel* Panel, const TRect& R, const QString& S);
    virtual TPoint CalcTextSize(TCustomDuzPanel* Panel, const QString& S, TTextFormat Format, int& NumLines);
    // Runs after FText has changed. An override has to call the inherited method, or the box is
    // not repainted.
    virtual void ChangedText();
    // Draws one line; Center is the middle of the box, used when AAngle is not 0.
    virtual void DrawString(TCustomDuzPanel* Panel, int X, int Y, int Z, const QString& S, bool Html,
                            double AAngle, const TPoint& Center);

protected:
    void PrepareFont(TCustomDuzPanel* Panel);
    void DoDrawText(TCustomDuzPanel* Panel, const TRect& R, int AAngle, int Z);
    // The box gradient marks and legends start with (right to left, grey to white), which
    // is also its stored default.
    void InitGreyGradient();

private:
    bool FClipText = true;
    // Created in the constructor body, so Margins() is null while the base class is being
    // constructed.
    std::unique_ptr<TMargins> FMargins;
    TAlignment FTextAlignment = taLeftJustify;
    // What TTextShape::Publish compares the alignment with when deciding whether to store it.
    TAlignment IDefaultTextAlign = taLeftJustify;
    TTextFormat FTextFormat = ttfNormal;
    TVertTextAlign FVertTextAlign = vtaCenter;
    QString FText;
    // Width of the widest line from the last CalcBounds; FirstChildPos places children to the
    // right of it.
    mutable int IWidestLine = 0;
};

// Switches that axis labels and marks consult when they fit text automatically.
class TAutomaticText : public TPersistent {
    DUZ_CLASS(TAutomaticText)
    DUZ_PUBLISH
public:
    // The handler may be left empty; changes are then kept without notice.
    explicit TAutomaticText(TNotifyEvent AChanged = nullptr) : IChanged(std::move(AChanged)) {}
    void Assign(const TPersistent* Source) override;
    bool Hide() const { return FFlags[0]; }
    bool Move() const { return FFlags[1]; }
    bool Resize() const { return FFlags[2]; }
    bool Rotate() const { return FFlags[3]; }
    bool Trim() const { return FFlags[4]; }
    bool Wrap() const { return FFlags[5]; }
    // The index has to be the one its getter reads; the setters share Set, which notifies on a
    // change.
    void SetHide(bool V) { Set(0, V); }
    void SetMove(bool V) { Set(1, V); }
    void SetResize(bool V) { Set(2, V); }
    void SetRotate(bool V) { Set(3, V); }
    void SetTrim(bool V) { Set(4, V); }
    void SetWrap(bool V) { Set(5, V); }

private:
    void Set(int I, bool V);
    // In the order Hide, Move, Resize, Rotate, Trim, Wrap, all on at the start.
    bool FFlags[6] = {true, true, true, true, true, true};
    TNotifyEvent IChanged;
};

}  // namespace duz
