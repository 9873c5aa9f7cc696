// Shapes: the framed boxes every chart element is drawn as (titles, legend, marks,
// walls, annotations): brush, frame, colour, bevel, rounded corners, shadow, emboss,
// gradient, picture, transparency, rotation, a callout pointer and child shapes.
#pragma once

#include "chart/canvas/Geometry.h"
#include "chart/canvas/Persistent.h"
#include "chart/engine/DuzPanel.h"
#include "platform/ui/Color.h"

#include <memory>

namespace duz {


// Forward declarations are enough here because these types are held only through pointers and
// unique_ptr. Destroying a unique_ptr needs the full type, so the destructors below are declared
// here and must be defined where the full types are known; an inline or defaulted one would not
// compile.
class TDuzBrush;
class TDuzPen;
class TDuzFont;
class TDuzShadow;
class TDuzEmboss;
class TDuzCorners;
class TDuzGradient;
class TDuzTransform;
class TDuzBasePath;
class TDuzCanvas;
class TBackImage;
class TDuzCustomShape;

// Brush and pen that repaint the owning panel when they change.
class TDuzCustomShapeBrushPen : public TPersistent {
    DUZ_CLASS(TDuzCustomShapeBrushPen)
    DUZ_PUBLISH
public:
    TDuzCustomShapeBrushPen();
    ~TDuzCustomShapeBrushPen() override;
    void Assign(const TPersistent* Source) override;

    // Made on first use, of the class GetBrushClass gives.
    TDuzBrush* Brush() const;
    void SetBrush(const TDuzBrush* Value);
    TDuzPen* Pen() const { return FPen.get(); }
    void SetPen(const TDuzPen* Value);
    // Frame and Pen are two names for one object: a change made through either shows in both.
    TDuzPen* Frame() const { return Pen(); }
    void SetFrame(const TDuzPen* Value) { SetPen(Value); }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool DefaultVisible = true;
    TCustomDuzPanel* ParentChart() const { return FParent; }
    TDuzTransform* Transform() const { return FTransform.get(); }
    // Ownership passes in with the argument, so the caller needs std::move. Don't keep a pointer
    // from Transform() across this call.
    void SetTransform(std::unique_ptr<TDuzTransform> Value);

    virtual void SetParent(TCustomDuzPanel* Value) { FParent = Value; }
    virtual void Repaint();
    // Sender is ignored: whichever attribute reports a change, the answer is the same virtual
    // Repaint, so a subclass that overrides Repaint also catches these notifications.
    void CanvasChanged(TObject* Sender) { Repaint(); }

protected:
    // The class of the brush; a holder needing a brush with other settings answers its own.
    virtual const TClassInfo& GetBrushClass() const;
    // The notification handed to owned attributes.
    TNotifyEvent ChangeHandler();
    // Protected, so a subclass can choose its starting visibility without going through
    // SetVisible.
    bool FVisible = true;

private:
    // Not owned. It stays null until SetParent is called, so code using ParentChart() must allow
    // for a shape without a panel.
    TCustomDuzPanel* FParent = nullptr;
    // Mutable because Brush() is const yet makes the brush on first use; reading the brush of a
    // const shape can therefore change the shape.
    mutable std::unique_ptr<TDuzBrush> FBrush;
    std::unique_ptr<TDuzPen> FPen;
    std::unique_ptr<TDuzTransform> FTransform;
};

enum TShapeCalloutSide { csNone, csLeft, csTop, csRight, csBottom };
extern const TEnumType TShapeCalloutSideType;

// The speech-bubble pointer of a shape.
class TShapeCallout : public TPersistent {
    DUZ_CLASS(TShapeCallout)
    DUZ_PUBLISH
public:
    // The owner is a plain back pointer, null for a callout made on its own. The shape owns the
    // callout through FCallout, never the other way round.
    explicit TShapeCallout(TDuzCustomShape* AOwner = nullptr) : IOwner(AOwner) {}
    void Assign(const TPersistent* Source) override;

    // A plain field without a setter, so writing it notifies nobody; a caller that wants the
    // change on screen must ask for a repaint.
    int PointPosition = 50;
    int Position() const { return FPosition; }
    void SetPosition(int Value);
    TShapeCalloutSide Side() const { return FSide; }
    void SetSide(TShapeCalloutSide Value);
    int Size() const { return FSize; }
    void SetSize(int Value);
    int Width() const { return FWidth; }
    void SetWidth(int Value);

    // The outline of R with the pointer, clockwise, on a new path of the canvas.
    TDuzBasePath* GetPath(TDuzCanvas* Canvas, const TRect& R, int Corner) const;
    // The same outline as path commands, for tests and other canvases: each entry is
    // an arc (x, y, w, h, start, sweep), a move or a line.
    struct PathOp {
        // K decides how A is read, so test it before touching the numbers.
        enum Kind { Move, Line, Arc, Close } K;
        // Six slots because an arc fills them all; a move or a line needs only a point.
        double A[6];
    };
    std::vector<PathOp> PathOps(const TRect& R, int Corner) const;

private:
    void Changed();
    TDuzCustomShape* IOwner;
    int FPosition = 50;
    TShapeCalloutSide FSide = csNone;
    int FSize = 25;
    int FWidth = 20;
};

class TDuzShapes;

// One child shape.
class TDuzShapeItem : public TCollectionItem {
    DUZ_CLASS(TDuzShapeItem)
    DUZ_PUBLISH
public:
    explicit TDuzShapeItem(TCollection* Collection = nullptr);
    ~TDuzShapeItem() override;
    void Assign(const TPersistent* Source) override;
    TDuzCustomShape* Shape() const { return FShape.get(); }
    void SetShape(const TDuzCustomShape* Value);
    TDuzCustomShape* OwnerShape() const;
    // A new child of the collection's shape class, with the owner's panel, transparent.
    void MakeShape();

private:
    std::unique_ptr<TDuzCustomShape> FShape;
};

class TDuzShapes : public TOwnedCollection {
    DUZ_CLASS(TDuzShapes)
public:
    explicit TDuzShapes(TDuzCustomShape* AOwner);
    // The cast is unchecked, here and in Add, so this collection must hold nothing but
    // TDuzShapeItem objects. Index is passed on to TCollection as it is.
    TDuzShapeItem* Items(int Index) const { return static_cast<TDuzShapeItem*>(TCollection::Items(Index)); }
    TDuzShapeItem* Add() { return static_cast<TDuzShapeItem*>(TCollection::Add()); }
    // Set this before adding items: a shape already made keeps its class, and writing the field
    // triggers nothing.
    const TClassInfo* IShapeClass = nullptr;
    TDuzCustomShape* OwnerShape() const;

protected:
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
};

enum TDuzShapeLayout { slTopBottom, slLeftRight };
extern const TEnumType TDuzShapeLayoutType;
enum TChartObjectShapeStyle { fosRectangle, fosRoundRectangle, fosEllipse };
extern const TEnumType TChartObjectShapeStyleType;

// Holds the settings of a box and draws it, with its children, on a panel. Callout, corners,
// emboss and picture are optional parts made on demand, so a plain shape does not carry them.
// Drawing comes in two forms, by rectangle alone or with outline points, each with its own virtual
// DoDraw.
class TDuzCustomShape : public TDuzCustomShapeBrushPen {
    DUZ_CLASS(TDuzCustomShape)
    DUZ_PUBLISH
public:
    explicit TDuzCustomShape(TCustomDuzPanel* AOwner = nullptr);
    ~TDuzCustomShape() override;

    void Assign(const TPersistent* Source) override;
    void DefineProperties(TFiler& Filer) override;
    // FParent is private to the base class and the base SetParent is its only writer, so an
    // override has to call it or ParentChart() keeps the old panel.
    void SetParent(TCustomDuzPanel* Value) override;

    // --- settings
    int Angle() const { return FAngle; }
    void SetAngle(int Value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TBevelCut Bevel() const { return FBevel; }
    void SetBevel(TBevelCut Value);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int Value);
    // Merely looking creates the callout: testing ShapeCallout()->Side() on a plain shape leaves
    // one behind, and HasShapeCallout() is true from then on. Ask HasShapeCallout() first when
    // only inspecting. Corners, Emboss and Picture follow the same pattern.
    TShapeCallout* ShapeCallout();  // created on first use
    bool HasShapeCallout() const { return FCallout != nullptr; }
    void SetShapeCallout(const TShapeCallout* Value);  // nullptr frees
    TDuzShapes* Children() const { return FChildren.get(); }
    void SetChildren(const TDuzShapes* Value);
    TDuzShapeLayout ChildLayout() const { return FChildLayout; }
    void SetChildLayout(TDuzShapeLayout Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TDuzCorners* Corners();  // created on first use
    bool HasCorners() const { return FCorners != nullptr; }
    void SetCorners(const TDuzCorners* Value);
    TDuzFont* Font() const { return FFont.get(); }
    void SetFont(const TDuzFont* Value);
    int RoundSize() const { return FRoundSize; }
    void SetRoundSize(int Value);
    TChartObjectShapeStyle ShapeStyle() const { return FShapeStyle; }
    void SetShapeStyle(TChartObjectShapeStyle Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    void InitTransparent(bool Value);
    bool DefaultTransparent = false;
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TDuzEmboss* Emboss();  // created on first use
    bool HasEmboss() const { return FEmboss != nullptr; }
    void SetEmboss(const TDuzShadow* Value);
    TBackImage* Picture();  // created on first use
    bool HasPicture() const { return FPicture != nullptr; }
    void SetPicture(const TBackImage* Value);
    TDuzShadow* Shadow() const { return FShadow.get(); }
    void SetShadow(const TDuzShadow* Value);
    int Transparency() const { return FTransparency; }
    void SetTransparency(int Value);
    // No field of this class holds a gradient, so the pointer belongs to another object and must
    // not be deleted by the caller.
    TDuzGradient* Gradient();
    bool DrawIn3D = false;
    TColor ShadowColor() const;
    void SetShadowColor(TColor Value);
    int ShadowSize() const;
    void SetShadowSize(int Value);

    // Width and Height are worked out from these edges on each call: Left 10 and Right 110 give
    // 100. Nothing here orders the edges, so Right below Left gives a negative width. Writing the
    // field does not repaint.
    TRect ShapeBounds;
    int Width() const { return ShapeBounds.Right - ShapeBounds.Left; }
    int Height() const { return ShapeBounds.Bottom - ShapeBounds.Top; }
    // Left stays put and Right moves: with Left 10, SetWidth(50) puts Right at 60. Set Left first,
    // since moving it to 20 afterwards shrinks the width to 40. SetHeight treats Top and Bottom
    // alike.
    void SetWidth(int Value) { ShapeBounds.Right = ShapeBounds.Left + Value; }
    void SetHeight(int Value) { ShapeBounds.Bottom = ShapeBounds.Top + Value; }

    // --- drawing
    void Draw();
    void Draw(const TRect& Rect, int AAngle, int AZ);
    // Naming the panel lets a shape be drawn on one other than its ParentChart().
    void Draw(TCustomDuzPanel* Panel, const TRect& Rect, int AAngle, int AZ);
    void Draw(const TRect& Rect, const std::vector<TPoint>& Points, int AAngle, int AZ);
    void Draw(TCustomDuzPanel* Panel, const TRect& Rect, const std::vector<TPoint>& Points, int AAngle, int AZ);
    void MoveTo(int X, int Y);
    void MoveTo(const TPoint& P) { MoveTo(P.X, P.Y); }
    bool ClickedShape(const TPoint& P, const TRect& Rect) const;
    // Tests against the stored bounds, so the answer is only as current as ShapeBounds; pass a
    // rectangle to the other form to test a different place.
    bool ClickedShape(const TPoint& P) const { return ClickedShape(P, ShapeBounds); }

    virtual void CalcBounds(TCustomDuzPanel* Panel);
    // A subclass that overrides just one DoDraw hides the other from calls made through the
    // subclass type, unless it adds a using declaration. Calls through this class still reach
    // both.
    virtual void DoDraw(TCustomDuzPanel* Panel, const std::vector<TPoint>& Points, const TRect& Rect, int AAngle,
                        int Z);
    virtual void DoDraw(TCustomDuzPanel* Panel, const TRect& Rect, int AAngle, int Z);
    virtual int FirstChildPos() const;
    virtual const TClassInfo& GetChildClass() const;
    virtual QString GetEditorClass() const { return QStringLiteral("TFormDuzShape"); }
    // As with the other virtual methods here, a call made while this class's constructor runs gets
    // this version, not a subclass's override.
    virtual void InitShadow(TDuzShadow* AShadow);
    virtual void InitEmboss(TDuzEmboss* AEmboss);

protected:
    // One routine takes both forms of drawing; IsRect tells it whether the outline is Rect or
    // Points. DrawPictureBack uses the same flag.
    void InternalDraw(TCustomDuzPanel* Panel, const std::vector<TPoint>& Points, const TRect& Rect, bool IsRect,
                      int AAngle, int Z);
    void DrawChildren(TCustomDuzPanel* Panel, const TRect& Rect, int AAngle, int Z);
    // Shadow and emboss both arrive as a TDuzShadow, so IsEmboss has to say which one is being
    // drawn.
    void DrawShadowEmboss(TCustomDuzPanel* Panel, TDuzShadow* AShadow, bool IsEmboss, const TRect& Rect,
                          int AAngle, int Z);
    void DrawPictureBack(TCustomDuzPanel* Panel, const std::vector<TPoint>& Points, const TRect& Rect, bool IsRect,
                         int Z);

private:
    int FAngle = 0;
    bool FAutoSize = true;
    TBevelCut FBevel = bvNone;
    int FBevelWidth = 2;
    std::unique_ptr<TShapeCallout> FCallout;
    std::unique_ptr<TDuzShapes> FChildren;
    TDuzShapeLayout FChildLayout = slTopBottom;
    // White: all three channels are 255, so the byte order of red and blue makes no difference.
    TColor FColor = 0xFFFFFF;
    std::unique_ptr<TDuzCorners> FCorners;
    std::unique_ptr<TDuzFont> FFont;
    int FRoundSize = 16;
    TChartObjectShapeStyle FShapeStyle = fosRectangle;
    bool FTransparent = false;
    TAlignment FAlignment = taLeftJustify;
    std::unique_ptr<TDuzEmboss> FEmboss;
    std::unique_ptr<TBackImage> FPicture;
    std::unique_ptr<TDuzShadow> FShadow;
    // A degree, kept apart from the on/off switch FTransparent.
    int FTransparency = 0;
};

// Adds only its own class entry; all behaviour and the constructor come from the base.
class TDuzShape : public TDuzCustomShape {
    DUZ_CLASS(TDuzShape)
public:
    using TDuzCustomShape::TDuzCustomShape;
};

// The four corners (left-top, right-top, right-bottom, left-bottom) rotated by Angle
// degrees about the rectangle's centre.
void RectToFourPoints(const TRect& R, double Angle, TFourPoints& P);

}  // namespace duz
