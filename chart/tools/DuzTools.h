// The basic chart tools: cursors, annotations and their descendants (rectangle, repaint
// monitor, combo box), user-drawn lines, nearest-point and mark tips, draggable marks,
// a background picture, series clipping, mouse rotation and full screen.
//
// Every tool follows the same conventions: setters store and repaint only on a change,
// a tool hears the chart only while Active, and tools that follow the mouse erase and
// redraw with an XOR pen (on the window picture, shown with the panel's ShowScreen)
// unless a full repaint is asked for or the canvas has no XOR mode.
#pragma once

#include "chart/engine/ChartLists.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/engine/Titles.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// TTimer and TForm are declared here, outside duz, which is why the tools write ::TTimer and
// ::TForm. Declared inside the namespace, the same names would stand for different, unrelated
// classes.
class TTimer;
class TForm;

namespace duz {

// A tool that holds a class known here by name alone in a unique_ptr needs its destructor defined
// in the source file, where that class is complete. Removing such a destructor declaration as
// redundant can break every file that includes this header.
class TChartSeries;
class TCustomAxisPanel;
class TCustomChart;
class TChart;
class TChartAxis;
class TTextShape;
class TDuzSelected;
class TDuzFont;
class TDuzPicture;
class TBitmap;
class TAnnotationTool;
class TMarksTipTool;

// --- unit-level routines ----------------------------------------------------------------

// The series' visible index range (first clamped to 0, last to Count - 1); false when the
// series is empty or the range does not fit in it.
bool DuzGetFirstLastSeries(const TChartSeries* Series, int& AMin, int& AMax);
// An annotation owned by AOwner with no frame visibility, no shadow and centred text,
// attached to AChart (when given) with the chart's automatic repaint held off.
TAnnotationTool* CreateAnnotation(TComponent* AOwner, TCustomDuzPanel* AChart);
// The annotation exists, is active and its shape is visible.
bool IsVisible(const TAnnotationTool* Annotation);
// The component exists and is neither being loaded nor inherited.
bool ShouldFreeChild(const TComponent* Child);

using TMarksTipGetText = std::function<void(TMarksTipTool* Sender, QString& Text)>;
// Shows the mark text of a point as a hint: the application's hint window (no Tool, or
// a tool with SystemHints) or the tool's drawn tip box.
void InternalShowHint(TChartSeries* Series, int ValueIndex, TSeriesMarksStyle Style, TDuzFont* Font, TColor Color,
                      TMarksTipTool* Tool, const TMarksTipGetText& OnGetText, const TPoint& P);
void InternalCancelHint(TCustomDuzPanel* Chart);

// A private annotation read from a stream in place of Current (freed when it may be):
// Holder owns it from now on and it is attached to Chart. Returns the one to keep.
TAnnotationTool* AdoptChildAnnotation(TComponent* Holder, TAnnotationTool* Current, TDuzCustomTool* Child,
                                      TCustomDuzPanel* Chart);

// A tool that keeps private child tools (stored as its children in the property stream).
class IDuzChildTools {
public:
    // The interface is a second base beside the tool's own class hierarchy, so deleting through it
    // needs this virtual destructor to reach the whole object.
    virtual ~IDuzChildTools() = default;
    // A child read from a stream: it replaces the one the constructor made.
    virtual void ReadChild(TDuzCustomTool* Child) = 0;
};

// Registers the tools of this library (start-up) and removes them again.
void RegisterDuzToolsLibrary();
void UnRegisterDuzToolsLibrary();

// --- annotation --------------------------------------------------------------------------

enum TAnnotationPosition { ppLeftTop, ppLeftBottom, ppRightTop, ppRightBottom, ppCenter };
extern const TEnumType TAnnotationPositionType;

// A callout with a position of its own in three whole numbers. Each annotation keeps one in
// FCallout.
class TAnnotationCallout : public TCallout {
    DUZ_CLASS(TAnnotationCallout)
    DUZ_PUBLISH
public:
    explicit TAnnotationCallout(TChartSeries* AOwner = nullptr);
    // TCallout knows nothing of FX, FY and FZ, so a field added to this class has to be copied in
    // this override or it is lost when an annotation is assigned.
    void Assign(const TPersistent* Source) override;
    int XPosition() const { return FX; }
    int YPosition() const { return FY; }
    int ZPosition() const { return FZ; }
    void SetXPosition(int Value);
    void SetYPosition(int Value);
    void SetZPosition(int Value);

private:
    void Changed();
    int FX = 0, FY = 0, FZ = 0;
};

using TAnnotationClick = std::function<void(TAnnotationTool* Sender, TDuzMouseButton Button, TDuzShiftState Shift,
                                            int X, int Y)>;

// A text box on a chart, built from three owned parts: the shape, the callout and the selected
// look. Descendants change what it shows through the virtual hooks further down, mainly GetText
// for another text and DoDrawText for another kind of content.
class TAnnotationTool : public TDuzCustomTool {
    DUZ_CLASS(TAnnotationTool)
    DUZ_PUBLISH
public:
    // Virtual calls made in this constructor stop at this class, so a descendant that overrides
    // CreateShape has to call RecreateShape in its own constructor. Without that it keeps the
    // plain shape.
    explicit TAnnotationTool(TComponent* AOwner = nullptr);
    ~TAnnotationTool() override;
    void Assign(const TPersistent* Source) override;
    void SetName(const QString& NewName) override;
    void SetActive(bool Value) override;
    // This is the ordinary way onto a chart. A private annotation kept by another tool uses
    // InternalSetParent instead, so that it does not show up as a tool in its own right.
    void SetParentChart(TCustomDuzPanel* Value) override;
    void SetParentComponent(TComponent* Value) override;
    void ChartEvent(TChartToolEvent AEvent) override;
    void ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TAnnotationToolEdit"); }

    // This class has no field for the automatic size, nor for the clipping, cursor, text,
    // alignment, width, height, left and top below. Those values live elsewhere, so a new one of
    // this kind should not get a second copy here that could drift from the first.
    bool AutoSize() const;
    void SetAutoSize(bool Value);
    TAnnotationCallout* Callout() const { return FCallout.get(); }
    // The source is const and the tool keeps its own object in a unique_ptr, so Value stays the
    // caller's to free. The same holds for SetSelected and SetShape, and for the pen, picture and
    // format setters of the other tools.
    void SetCallout(const TAnnotationCallout* Value);
    bool ClipText() const;
    void SetClipText(bool Value);
    int Cursor() const;
    void SetCursor(int Value);
    bool Draw3D() const { return FDraw3D; }
    // The helper receives the field itself, so it can compare the old value with the new one.
    // Writing FDraw3D directly would leave the old picture on the screen until something else
    // repaints.
    void SetDraw3D(bool Value) { SetBooleanProperty(FDraw3D, Value); }
    TAnnotationPosition Position() const { return FPosition; }
    void SetPosition(TAnnotationPosition Value);
    TDuzUnits PositionUnits() const { return FPositionUnits; }
    void SetPositionUnits(TDuzUnits Value);
    TDuzSelected* Selected() const { return FSelected.get(); }
    void SetSelected(const TDuzSelected* Value);
    TTextShape* Shape() const { return FShape.get(); }
    void SetShape(const TTextShape* Value);
    QString Text() const;
    void SetText(const QString& Value);
    TAlignment TextAlignment() const;
    void SetTextAlignment(TAlignment Value);
    int Width() const;
    void SetWidth(int Value);
    int Height() const;
    void SetHeight(int Value);
    int Left() const;
    void SetLeft(int Value);
    int Top() const;
    void SetTop(int Value);
    int Z() const { return FZ; }
    void SetZ(int Value) { SetIntegerProperty(FZ, Value); }
    TNotifyEvent OnAfterDraw, OnBeforeDraw;
    TAnnotationClick OnClick, OnDblClick;

    // The box rectangle on the tool's chart; setting it moves the shape.
    TRect Bounds();
    void SetBounds(const TRect& Value);
    // Takes the chart as an argument where Bounds relies on the tool's own, so the box can be
    // worked out for a chart the caller names.
    TRect GetBoundsParent(TCustomDuzPanel* AChart);
    bool Clicked(int X, int Y);
    // Attaches the tool, its shape and its callout to a chart without joining its list.
    void InternalSetParent(TCustomDuzPanel* AChart);
    void Repaint();

    // --- hooks for descendants
    virtual TTextShape* CreateShape();
    // The drawing step that TDuzCombo and TCustomLegendTool replace, the one to paint its list and
    // the other to paint a grid in the box.
    virtual void DoDrawText(TCustomDuzPanel* AChart);
    virtual int GetXOffset() { return 0; }
    // Virtual, while Text() is not. TRepaintMonitor overrides it to supply its figures, so code
    // that draws or measures the box must ask GetText, or it sees the stored text instead of the
    // one shown.
    virtual QString GetText();
    // ABounds is the input; R, X and Y are handed back by reference, so the caller's earlier
    // values in them do not survive the call.
    virtual void GetTextBounds(TCustomDuzPanel* AChart, const TRect& ABounds, TRect& R, int& X, int& Y);
    // Shares its name with the virtual version above. A descendant that overrides the
    // five-argument one hides this shorter one from calls on its own type, unless it adds a using
    // declaration.
    TRect GetTextBounds(TCustomDuzPanel* AChart, int& X, int& Y);

protected:
    bool IKeepCursor = false;  // the mouse move leaves the chart cursor alone
    bool IMouseOver = false;   // the last mouse move was over the box (also without hover look)
    // A descendant's own shape class: the constructor could only make the base one.
    void RecreateShape() { FShape.reset(CreateShape()); }

private:
    // RecreateShape replaces the whole object, so a pointer obtained from Shape() before a
    // descendant's constructor has finished may no longer be valid.
    std::unique_ptr<TTextShape> FShape;
    std::unique_ptr<TAnnotationCallout> FCallout;
    std::unique_ptr<TDuzSelected> FSelected;
    bool FDraw3D = false;
    TAnnotationPosition FPosition = ppLeftTop;
    TDuzUnits FPositionUnits = muPixels;
    int FZ = 0;
};

// --- rectangle and repaint monitor ---------------------------------------------------------

class TRectangleTool : public TAnnotationTool {
    DUZ_CLASS(TRectangleTool)
    DUZ_PUBLISH
public:
    explicit TRectangleTool(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    void ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    QString Description() const override;
    QString LongDescription() const override;

    bool AllowDrag() const { return FAllowDrag; }
    // A plain store with no repaint, because the permission changes nothing that is drawn. The
    // same goes for SetAllowResize.
    void SetAllowDrag(bool Value) { FAllowDrag = Value; }
    bool AllowResize() const { return FAllowResize; }
    void SetAllowResize(bool Value) { FAllowResize = Value; }
    bool Dragging() const { return FDragging; }
    // -1 none, else 0 left, 1 top, 2 right, 3 bottom, 4 left-top, 5 left-bottom,
    // 6 right-top, 7 right-bottom.
    int ClickedEdge(int X, int Y);
    // The chart area under the box (the caller owns the bitmap).
    TBitmap* Bitmap(bool ChartOnly = false);
    TNotifyEvent OnDragging, OnDragged, OnResizing, OnResized;

private:
    // Both permissions start on and descendants inherit that, so a box that must stay in place has
    // to switch them off itself.
    bool FAllowDrag = true;
    bool FAllowResize = true;
    bool FDragging = false;
    // Uses the codes of ClickedEdge, where 4 to 7 each name two sides. A test for the left side
    // must accept 0, 4 and 5, for the top 1, 4 and 6, for the right 2, 6 and 7, and for the bottom
    // 3, 5 and 7. For example, 7 changes the right and the bottom together.
    int FEdge = -1;
    int FOffsetX = 0, FOffsetY = 0;
};

enum TRepaintMonitorMode { rmFrames, rmMsec, rmMemory, rmTotalMemory };
extern const TEnumType TRepaintMonitorModeType;

// A movable box that shows a measured figure in place of a fixed text. ChartEvent lets it follow
// what the chart does, and GetText hands the figure to the inherited drawing.
class TRepaintMonitor : public TRectangleTool {
    DUZ_CLASS(TRepaintMonitor)
    DUZ_PUBLISH
public:
    explicit TRepaintMonitor(TComponent* AOwner = nullptr);
    ~TRepaintMonitor() override;
    void ChartEvent(TChartToolEvent AEvent) override;
    QString GetText() override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TRepaintMonitorEditor"); }

    int Interval() const { return FInterval; }
    // Stores the number and nothing more, so a new interval takes effect the next time the field
    // is read.
    void SetInterval(int Value) { FInterval = Value; }
    TRepaintMonitorMode Mode() const { return FMode; }
    void SetMode(TRepaintMonitorMode Value);
    // Being const, this cannot create the mini chart. Use it to learn whether the chart is shown,
    // since calling Chart() just to look would bring one into being.
    bool ShowChart() const;
    void SetShowChart(bool Value);
    // The mini chart of the recent figures (created on first use).
    TChart* Chart();

private:
    void CalcText(double& Value);
    int FInterval = 1000;
    TRepaintMonitorMode FMode = rmFrames;
    int FTotalFrames = 0, FFrames = 0, FLastSecondFrames = 0, FMsec = 0;
    float FLastPaint = 0, FSecondStart = 0, FLastUpdate = 0;
    // Kept in 64 bits because a memory size in bytes can pass 2,147,483,647, the largest value a
    // 32-bit int holds.
    std::int64_t FMemoryAtStart = 0;
    QString FText;
    // Null until Chart() is first called. Code that merely wants to draw or update an existing
    // mini chart should test this pointer, as a program that never shows the chart then never pays
    // for it.
    std::unique_ptr<TChart> FChart;
    bool FMiniVisible = false;
    std::unique_ptr<TBitmap> FBitmap;
};

// --- combo box --------------------------------------------------------------------------

class TDuzCombo : public TAnnotationTool {
    DUZ_CLASS(TDuzCombo)
    DUZ_PUBLISH
public:
    explicit TDuzCombo(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    void ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    // Key and KeyChar come by reference, so what this method leaves in them is what the caller
    // goes on with.
    void ChartKeyEvent(TChartKeyEvent AEvent, std::uint16_t& Key, QChar& KeyChar, TDuzShiftState Shift) override;
    void DoDrawText(TCustomDuzPanel* AChart) override;
    QString Description() const override { return QStringLiteral("ComboBox"); }
    QString LongDescription() const override { return QStringLiteral("ComboBox"); }
    QString GetEditorClass() const override { return QStringLiteral("TComboToolEditor"); }

    bool AutoHide() const { return FAutoHide; }
    void SetAutoHide(bool Value) { SetBooleanProperty(FAutoHide, Value); }
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);
    // The reference is const, so callers change the items through SetItems. That gives the combo
    // the chance to bring the row height, the list width and the selection back in line with the
    // new texts.
    const QStringList& Items() const { return FItems; }
    void SetItems(const QStringList& Value);
    int Count() const { return int(FItems.size()); }
    bool Expanded() const { return FExpanded; }
    void Expand();
    void Collapse();
    int ClickedItem(int X, int Y);
    int ItemHeight();
    int FirstVisible() const { return FFirstVisible; }
    TNotifyEvent OnChange;

private:
    void ItemsChanged();
    void RecalcHeight();
    void RecalcWidth();
    bool HiddenLook() const;
    bool FAutoHide = false;
    // Index 0 is a real item, so -1 stands for none, here and in FMouseItem and FLastHover. Check
    // for a negative value before indexing FItems with one of them.
    int FItemIndex = -1;
    QStringList FItems;
    bool FExpanded = false;
    int FRowHeight = 16;
    int FListWidth = 0;
    int FFirstVisible = 0;
    int FMouseItem = -1;
    int FLastHover = -1;
};

// --- cursor -----------------------------------------------------------------------------

enum TCursorToolStyle { cssHorizontal, cssVertical, cssBoth, cssScope, cssScopeOnly };
enum TScopeCursorStyle { scsRectangle, scsCircle, scsDiamond, scsEmpty, scsCamera };
enum TSnapStyle { ssDefault, ssHorizontal, ssVertical };
// ccBoth is a value of its own for the place where the two lines cross. Code that asks whether the
// horizontal line is held must accept ccHorizontal and ccBoth, and likewise for the vertical one,
// or a grab at the crossing moves nothing.
enum TCursorClicked { ccNone, ccHorizontal, ccVertical, ccBoth };
extern const TEnumType TCursorToolStyleType;
extern const TEnumType TScopeCursorStyleType;
extern const TEnumType TSnapStyleType;

class TCursorTool;
using TCursorToolChangeEvent = std::function<void(TCursorTool* Sender, int x, int y, double XValue, double YValue,
                                                  TChartSeries* Series, int ValueIndex)>;
using TCursorToolGetAxisRect = std::function<void(TCursorTool* Sender, TRect& Rect)>;

// Crossing lines or a scope mark, with the position kept in two forms: axis values in FXValue and
// FYValue, pixels in IXPos and IYPos. Mouse input goes from pixels to values through
// CalcValuePositions; a value set by the program, or a changed axis scale, needs
// CalcScreenPositions for the other direction. A change to one form without the other makes the
// reported value differ from the line on the screen.
class TCursorTool : public TDuzCustomToolSeries, public IDuzChildTools {
    DUZ_CLASS(TCursorTool)
    DUZ_PUBLISH
public:
    explicit TCursorTool(TComponent* AOwner = nullptr);
    ~TCursorTool() override;
    void Assign(const TPersistent* Source) override;
    void SetParentChart(TCustomDuzPanel* Value) override;
    void ChartEvent(TChartToolEvent AEvent) override;
    void ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    void SetSeries(TChartSeries* Value) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TCursorToolEditor"); }
    // One half of storing the axis annotation: this offers it to the writer, and ReadChild takes
    // back the one that was read. Another private child tool would need support in both, or it
    // would vanish on reloading.
    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
    void ReadChild(TDuzCustomTool* Child) override;

    // The axis annotation (created on first read); nullptr frees it, any other is copied.
    TAnnotationTool* AxisAnnotation();
    // Ask this before AxisAnnotation() when just looking, because that getter creates the
    // annotation, which would then be drawn and stored with the cursor.
    bool HasAxisAnnotation() const { return FAxisAnnotation != nullptr; }
    void SetAxisAnnotation(const TAnnotationTool* Value);
    // A plain field, since a change matters from the next mouse test on and alters nothing on the
    // screen. With 3, a vertical line at pixel 100 can be taken hold of at 98 or 102.
    int ClickTolerance = 3;
    bool FollowMouse = false;
    bool FullRepaint() const { return FFullRepaint; }
    void SetFullRepaint(bool Value) { SetBooleanProperty(FFullRepaint, Value); }
    int HorizSize() const { return FHorizSize; }
    void SetHorizSize(int Value) { SetIntegerProperty(FHorizSize, Value); }
    int VertSize() const { return FVertSize; }
    void SetVertSize(int Value) { SetIntegerProperty(FVertSize, Value); }
    int ScopeSize() const { return FScopeSize; }
    void SetScopeSize(int Value) { SetIntegerProperty(FScopeSize, Value); }
    TScopeCursorStyle ScopeStyle() const { return FScopeStyle; }
    void SetScopeStyle(TScopeCursorStyle Value);
    bool Snap = false;
    TSnapStyle SnapStyle = ssDefault;
    TCursorToolStyle Style() const { return FStyle; }
    void SetStyle(TCursorToolStyle Value);
    bool UseSeriesZ() const { return FUseSeriesZ; }
    void SetUseSeriesZ(bool Value) { SetBooleanProperty(FUseSeriesZ, Value); }
    bool UseChartRect() const { return FUseChartRect; }
    void SetUseChartRect(bool Value) { SetBooleanProperty(FUseChartRect, Value); }
    double XValue() const { return FXValue; }
    void SetXValue(double Value);
    double YValue() const { return FYValue; }
    void SetYValue(double Value);
    double CustomZ = 0;
    TCursorToolChangeEvent OnChange, OnSnapChange;
    // The handler gets the rectangle by reference, so it can replace the area that GetAxisRect
    // would otherwise use.
    TCursorToolGetAxisRect OnGetAxisRect;

    TCursorClicked Clicked(int X, int Y);
    // Gives two results: the point's index as the return value and its distance through
    // Difference. The style is an argument, so the search need not follow the tool's own Style.
    int NearestPoint(TCursorToolStyle AStyle, double& Difference);
    int SnapToPoint();
    // With an XOR pen the same drawing both shows and erases: a pixel 5A combined with FF becomes
    // A5, and combined with FF again is back to 5A. So erase at the old position before IXPos or
    // IYPos changes, then draw at the new one; an unpaired call leaves a trace.
    void RedrawCursor();
    virtual void Changed(int ValueIndex);
    TPoint ScreenPoint() const { return {IXPos, IYPos}; }
    TCursorClicked DraggingPart() const { return IDragging; }
    TChartAxis* HorizAxis() const;
    TChartAxis* VertAxis() const;
    TRect GetAxisRect();
    // FFullRepaint alone does not decide this, as the canvas may have no XOR mode. Ask here before
    // erasing and redrawing by hand.
    bool ShouldForceRepaint();

private:
    void CalcScreenPositions();
    void CalcValuePositions(int X, int Y);
    // Changes X and Y in place. A caller that still needs the raw mouse position has to keep a
    // copy first.
    void ConvertMouse(int& X, int& Y);
    TRect MouseRectangle(const TRect& R, int X, int Y, bool Restrict) const;
    int CursorZ();
    // A raw pointer because the component ownership already frees it. Holding it in a unique_ptr
    // as well would destroy it twice.
    TAnnotationTool* FAxisAnnotation = nullptr;  // owned as a component
    bool FFullRepaint = false;
    int FHorizSize = 0, FVertSize = 0, FScopeSize = 4;
    TScopeCursorStyle FScopeStyle = scsRectangle;
    TCursorToolStyle FStyle = cssBoth;
    bool FUseSeriesZ = false, FUseChartRect = false;
    double FXValue = 0, FYValue = 0;
    // Zero is an ordinary axis value, so the initial 0 in FXValue and FYValue cannot itself say
    // that no position has been set yet. These separate flags can.
    bool IXValid = false, IYValid = false, IAxisValid = false;
    TCursorClicked IDragging = ccNone;
    // -1 matches no point index, so the first snap differs from it even when it lands on point 0.
    int IOldSnap = -1;
    int IXPos = 0, IYPos = 0;
};

// --- draw line --------------------------------------------------------------------------

enum TDrawLineStyle { dlLine, dlHorizParallel, dlVertParallel, dlRectangle, dlEllipse };
enum TDrawLineHandle { chNone, chStart, chEnd, chSeries };
extern const TEnumType TDrawLineStyleType;

class TDrawLineTool;

// One drawn line, stored in axis values so that it keeps its place on the data when the chart is
// zoomed or resized. It reaches its tool through the collection that holds it.
class TDrawLine : public TCollectionItem {
    DUZ_CLASS(TDrawLine)
    DUZ_PUBLISH
public:
    explicit TDrawLine(TCollection* Collection = nullptr);
    // A line with its coordinates: fires the tool's OnNewLine with the line as Sender.
    TDrawLine(TCollection* Collection, double X0, double Y0, double X1, double Y1);
    // The tool may still have this line as its selection, so LineDestroyed has to be reached while
    // Parent() can still find the tool, before the base class takes the line out of its
    // collection.
    ~TDrawLine() override;
    void Assign(const TPersistent* Source) override;

    TDuzPen* Pen();  // created on first read as a copy of the tool's pen
    // False means the line still follows the tool's pen. Ask this first when just drawing, because
    // Pen() makes a private copy that later changes to the tool's pen no longer reach.
    bool HasPen() const { return FPen != nullptr; }
    void SetPen(const TDuzPen* Value);
    TDrawLineStyle Style() const { return FStyle; }
    void SetStyle(TDrawLineStyle Value);
    float X0() const { return FX0; }
    float Y0() const { return FY0; }
    float X1() const { return FX1; }
    float Y1() const { return FY1; }
    void SetX0(float V) { SetCoord(FX0, V); }
    void SetY0(float V) { SetCoord(FY0, V); }
    void SetX1(float V) { SetCoord(FX1, V); }
    void SetY1(float V) { SetCoord(FY1, V); }
    // A line may be made without a collection and then has no tool, so test the result before
    // using it.
    TDrawLineTool* Parent() const;

    bool Clicked(int X, int Y, int Tolerance, TDrawLineHandle Handle);
    TRect StartHandle();
    TRect EndHandle();
    void DrawHandles();

private:
    // The four coordinate setters all pass their field through here, so the comparison with the
    // old value and the notice to the tool are kept in one place.
    void SetCoord(float& F, float V);
    void Changed();
    std::unique_ptr<TDuzPen> FPen;
    TDrawLineStyle FStyle = dlLine;
    // Single precision, though lines are made from doubles: 16777217 is stored as 16777216. Do not
    // compare a stored coordinate for equality with the double it came from.
    float FX0 = 0, FY0 = 0, FX1 = 0, FY1 = 0;
};

class TDrawLines : public TOwnedCollection {
    DUZ_CLASS(TDrawLines)
public:
    explicit TDrawLines(TDrawLineTool* AOwner = nullptr);
    // The cast is unchecked and is right because this collection holds TDrawLine items and nothing
    // else.
    TDrawLine* Get(int Index) const { return static_cast<TDrawLine*>(Items(Index)); }
    // Copies the contents into the line already at Index. The object stays the same one, so a
    // selection that points to it remains valid.
    void Put(int Index, const TDrawLine* Value) { Get(Index)->Assign(Value); }
    TDrawLine* AddLine(double X0, double Y0, double X1, double Y1);
    TDrawLine* Last() const { return Count() ? Get(Count() - 1) : nullptr; }
    TDrawLineTool* Tool() const;
};

using TDrawLineSelecting = std::function<void(TDrawLineTool* Sender, TDrawLine* Line, bool& AllowSelect)>;

// Lets the user draw, select and drag lines. While a gesture runs, its line is held as pixels in
// FromPoint and ToPoint, with IDrawing and IHandle telling a new line from a dragged part; the
// result becomes axis values in a TDrawLine within FLines.
class TDrawLineTool : public TDuzCustomToolSeries {
    DUZ_CLASS(TDrawLineTool)
    DUZ_PUBLISH
public:
    explicit TDrawLineTool(TComponent* AOwner = nullptr);
    ~TDrawLineTool() override;
    void Assign(const TPersistent* Source) override;
    void ChartEvent(TChartToolEvent AEvent) override;
    void ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TDrawLineEdit"); }

    TDuzMouseButton Button = dmbLeft;
    int ClickTolerance = 0;
    bool EnableDraw = true;
    bool EnableSelect() const { return FEnableSelect; }
    void SetEnableSelect(bool Value);
    bool FullRepaint() const { return FFullRepaint; }
    void SetFullRepaint(bool Value) { SetBooleanProperty(FFullRepaint, Value); }
    TDrawLines* Lines() const { return FLines.get(); }
    // Copies the lines into the tool's own collection, so the caller keeps Value and later changes
    // to it do not show here.
    void SetLines(const TDrawLines* Value) { FLines->Assign(Value); }
    bool SelectNewLines = true;
    // Used for lines drawn from now on. Each existing line has its own style and is not touched by
    // a change here.
    TDrawLineStyle Style = dlLine;
    TDrawLine* Selected() const { return FSelected; }
    void SetSelected(TDrawLine* Value);
    TNotifyEvent OnDraggedLine, OnDragLine, OnNewLine, OnSelect;
    TDrawLineSelecting OnSelecting;

    // Goes from axis values to pixels, and ScreenPoint goes back. The trip is not exact: on an
    // axis that shows 1000 units over 500 pixels, one pixel is 2 units, so 301 comes back as a
    // neighbour such as 300 or 302.
    TPoint AxisPoint(double X, double Y) const;
    void ScreenPoint(const TPoint& P, double& X, double& Y) const;
    TDrawLine* Clicked(int X, int Y);
    TDrawLine* InternalClicked(int X, int Y, int Tolerance, TDrawLineHandle Handle);
    void DeleteSelected();
    virtual void ClipDrawingRegion();
    void RedrawLine(TDrawLine* Line);
    void DrawLine(const TPoint& FromPoint, const TPoint& ToPoint, TDrawLineStyle AStyle);
    bool ShouldForceRepaint();
    TDrawLineHandle DraggedPart() const { return IHandle; }
    bool Drawing() const { return IDrawing; }
    // A line being destroyed: the selection forgets it.
    void LineDestroyed(TDrawLine* Line);

private:
    void EraseOrRepaint();
    std::unique_ptr<TDrawLines> FLines;
    bool FEnableSelect = true;
    bool FFullRepaint = false;
    // Points to a line that FLines owns, so it is never deleted through this pointer.
    // LineDestroyed must clear it when that line goes.
    TDrawLine* FSelected = nullptr;
    bool IDrawing = false, IMoved = false;
    TDrawLineHandle IHandle = chNone;
    TPoint IPoint{}, FromPoint{}, ToPoint{};
    // FLines takes its lines down with the tool, and each of them reports to LineDestroyed on the
    // way. The flag marks that stage, when there is no selection left worth keeping up to date.
    bool IDestroying = false;
};

// --- nearest point and marks tip ---------------------------------------------------------

enum TNearestToolStyle { hsNone, hsCircle, hsRectangle, hsDiamond, hsSeries };
extern const TEnumType TNearestToolStyleType;

class TNearestTool : public TDuzCustomToolSeries {
    DUZ_CLASS(TNearestTool)
    DUZ_PUBLISH
public:
    explicit TNearestTool(TComponent* AOwner = nullptr);
    ~TNearestTool() override;
    void Assign(const TPersistent* Source) override;
    void ChartEvent(TChartToolEvent AEvent) override;
    void ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TNearestToolEdit"); }

    int Distance = 0;
    // There is no separate field for this; the answer has to come from FLinePen, so assigning
    // another pen can change it too.
    bool DrawLine() const;
    void SetDrawLine(bool Value);
    // Starts true, unlike in the cursor and the line drawing tool, so by default each move
    // repaints the chart instead of using the XOR pen.
    bool FullRepaint = true;
    bool Hint = false;
    TSeriesMarksStyle HintStyle = smsLabelValue;
    TDuzPen* LinePen() const { return FLinePen.get(); }
    void SetLinePen(const TDuzPen* Value);
    int Size() const { return FSize; }
    void SetSize(int Value) { SetIntegerProperty(FSize, Value); }
    TNearestToolStyle Style() const { return FStyle; }
    void SetStyle(TNearestToolStyle Value);
    TNotifyEvent OnChange;
    TMarksTipGetText OnGetHint;

    // An index into the series' points, with -1 for none. Check it before reading a value, as the
    // index can also outlive a point that was deleted.
    int Point = -1;
    TPoint MousePos() const { return IMouse; }
    // Static, so other code can look for a point without having a tool. Null points are passed
    // over unless IncludeNulls is true.
    static int GetNearestPoint(TChartSeries* Series, int X, int Y, int MaxDistance = 0, bool IncludeNulls = false);
    void PaintHint();

private:
    bool ShouldForceRepaint();
    std::unique_ptr<TDuzPen> FLinePen;
    int FSize = 20;
    TNearestToolStyle FStyle = hsCircle;
    TPoint IMouse{};
};

enum TMarkToolMouseAction { mtmMove, mtmClick };
extern const TEnumType TMarkToolMouseActionType;

class TMarksTipTool : public TDuzCustomToolSeries {
    DUZ_CLASS(TMarksTipTool)
    DUZ_PUBLISH
public:
    explicit TMarksTipTool(TComponent* AOwner = nullptr);
    ~TMarksTipTool() override;
    void Assign(const TPersistent* Source) override;
    // The base class knows nothing of a running timer or a tip on the screen, so switching the
    // tool off has to deal with both here; otherwise a tip could still appear afterwards.
    void SetActive(bool Value) override;
    void ChartEvent(TChartToolEvent AEvent) override;
    void ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TMarksTipToolEdit"); }

    // The tool has no font field of its own. The font belongs to the box in FFormat, so replacing
    // the format replaces the font as well.
    TDuzFont* Font() const;
    void SetFont(const TDuzFont* Value);
    TTextShape* Format() const { return FFormat.get(); }
    void SetFormat(const TTextShape* Value);
    int HideDelay() const;
    void SetHideDelay(int Value);
    TMarkToolMouseAction MouseAction() const { return FMouseAction; }
    void SetMouseAction(TMarkToolMouseAction Value);
    int MouseDelay() const;
    void SetMouseDelay(int Value);
    TSeriesMarksStyle Style = smsLabelOrValue;
    bool SystemHints = true;
    TNotifyEvent OnCancelHint;
    TMarksTipGetText OnGetText;

    void HideHint();
    // The chart the tips belong to: the series' chart, else the tool's.
    TCustomDuzPanel* TipChart() const;
    ::TTimer* Timer() const { return FTimer.get(); }

private:
    void StartTimer();
    std::unique_ptr<TTextShape> FFormat;
    TMarkToolMouseAction FMouseAction = mtmMove;
    int FHideDelay = 2500;
    int FMouseDelay = 500;
    // Being the last member, the timer is destroyed first, while FFormat still exists. Keep that
    // order, so that no tick can find a tool whose tip box is already gone.
    std::unique_ptr<::TTimer> FTimer;
};

// --- drag marks, chart image, clip series -------------------------------------------------

class TDragMarksTool;
using TDragMarkEvent = std::function<void(TDragMarksTool* Sender, int Index, TDuzMouseButton Button,
                                          TDuzShiftState Shift, int X, int Y)>;

class TDragMarksTool : public TDuzCustomToolSeries {
    DUZ_CLASS(TDragMarksTool)
    DUZ_PUBLISH
public:
    using TDuzCustomToolSeries::TDuzCustomToolSeries;
    void ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TDragMarksToolEditor"); }
    TDragMarkEvent OnDraggedMark, OnDraggingMark;

private:
    // -1 while no mark is held. It has meaning together with ISeries, since the same index exists
    // in several series.
    int IIndex = -1;
    TChartSeries* ISeries = nullptr;
    // The last mouse position, so that each move shifts the mark by the difference: from 120 to
    // 127 is 7 pixels. It must be brought up to date after every move, or the next one would add
    // those 7 again.
    int IOldX = 0, IOldY = 0;
};

class TChartImageTool : public TDuzCustomToolSeries {
    DUZ_CLASS(TChartImageTool)
    DUZ_PUBLISH
public:
    explicit TChartImageTool(TComponent* AOwner = nullptr);
    ~TChartImageTool() override;
    void Assign(const TPersistent* Source) override;
    void ChartEvent(TChartToolEvent AEvent) override;
    void SetSeries(TChartSeries* Value) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TChartImageToolEditor"); }
    TDuzPicture* Picture() const { return FPicture.get(); }
    void SetPicture(const TDuzPicture* Value);
    // Where the picture goes on the current drawing.
    TRect ImageRect();

private:
    std::unique_ptr<TDuzPicture> FPicture;
};

class TClipSeriesTool : public TDuzCustomToolSeries {
    DUZ_CLASS(TClipSeriesTool)
    DUZ_PUBLISH
public:
    using TDuzCustomToolSeries::TDuzCustomToolSeries;
    // Works on the events around one series rather than the whole chart. A clip region set before
    // the series is drawn has to be removed after it, or everything drawn later would be cut off
    // as well.
    void SeriesEvent(TChartToolEvent AEvent, TChartSeries* ASeries) override;
    QString Description() const override;
    QString LongDescription() const override;
};

// --- rotate and full screen ------------------------------------------------------------------

enum TRotateToolStyles { rsAll, rsRotation, rsElevation };
extern const TEnumType TRotateToolStylesType;

// Turns the chart in 3D with the mouse. The steps in IDifX and IDifY outlast the drag, so that the
// timer can carry the turn on after the button is released when Inertia asks for it.
class TRotateTool : public TDuzCustomTool {
    DUZ_CLASS(TRotateTool)
    DUZ_PUBLISH
public:
    explicit TRotateTool(TComponent* AOwner = nullptr);
    ~TRotateTool() override;
    void Assign(const TPersistent* Source) override;
    void ChartEvent(TChartToolEvent AEvent) override;
    void ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TRotateToolEditor"); }

    TDuzMouseButton Button = dmbLeft;
    int Cursor = -21;
    int Inertia = 0;
    bool Inverted = false;
    int Speed = 50;
    TRotateToolStyles Style = rsAll;
    TNotifyEvent OnRotate;

    // Elevation comes before rotation, here and in DoRotation. Both are doubles, so swapped
    // arguments compile without a warning and turn the chart the wrong way.
    void Rotate(double ElevationDegrees, double RotationDegrees);
    static double RotationChange(bool FullRotation, double Change, double Angle);
    static double ElevationChange(bool FullRotation, double Change, double Angle);
    static double CorrectAngle(double Angle);
    void DoRotation(double AElevationChange, double ARotationChange);
    double StepX() const { return IDifX; }
    double StepY() const { return IDifY; }
    bool Dragging() const { return IDragging; }
    ::TTimer* Timer() const { return FTimer.get(); }

private:
    void DrawCube();
    void TimerTick();
    // ISavedRepaint and ISavedCursor hold chart settings that a drag changes for its own duration.
    // Every way out of a drag has to put them back, or the chart keeps the drag cursor or stops
    // repainting by itself.
    bool IDragging = false, IFirstMove = false, ISavedRepaint = true;
    int IOldX = 0, IOldY = 0;
    double IDifX = 0, IDifY = 0;
    int ISavedCursor = 0;
    std::unique_ptr<::TTimer> FTimer;
};

// Active is the switch: turning it on moves the chart to a window that covers the screen, and
// turning it off puts it back from the FOld fields.
class TFullScreenTool : public TDuzCustomTool {
    DUZ_CLASS(TFullScreenTool)
    DUZ_PUBLISH
public:
    explicit TFullScreenTool(TComponent* AOwner = nullptr);
    ~TFullScreenTool() override;
    void SetActive(bool Value) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return {}; }

    std::uint16_t ReleaseKey = 27;
    TNotifyEvent OnReset;
    static TRect ScreenDesktopRect();
    // The borderless window while full screen: the chart's window, tagged with its tool.
    ::TForm* FullScreenForm() const;

private:
    void EnterFullScreen();
    void RemoveFullScreen();
    // A void pointer loses the type, so cast it back to exactly the TWinControl pointer that was
    // stored. A cast to a derived or sibling class could give a wrong address.
    void* FOldParent = nullptr;  // the control's previous window (TWinControl)
    int FOldAlign = 0;
    // Has to be taken together with the parent and the alignment before the control moves. Once it
    // fills the screen, its current bounds are no longer the ones to return to.
    TRect FOldBounds{};
    bool FFreeForm = true;
};

}  // namespace duz
