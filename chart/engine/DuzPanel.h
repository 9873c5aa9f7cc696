// The chart panel: the control every chart is drawn on. It owns the chart canvas (chosen
// by class name), the 3D view options, margins, bevels, border, shadow and emboss, and
// turns every kind of output (screen, bitmap, metafile, clipboard, printer) into one call
// of the virtual InternalDraw, which the chart classes override.
//
// The panel is a chart component; on screen it is hosted by a paint control of the
// control layer (see PanelHost.h), whose Qt peer hands paint, mouse and resize events on.
#pragma once

#include "chart/canvas/Geometry.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/Persistent.h"
#include "chart/engine/DuzPrintDevice.h"
#include "platform/ui/Color.h"

#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QPainter;

namespace duz {

class TCanvas;
class TCanvas3D;
class TBitmap;
class TDuzFont;
class TDuzBrush;
class TDuzPen;
class TDuzHiddenPen;
class TDuzShadow;
class TDuzEmboss;
class TDuzPicture;
class TFilterItems;
class TView3DOptions;
class TDuzPanning;
class TDuzPanelHost;

// Declared by the chart classes built on this panel (reached only through pointers).
class TChartAxis;
class TCustomAxisPanel;
class TCustomChartSeries;
class TChartSeries;
class TDuzCustomTool;
class TChartTools;
class TChartAnimations;

// An editor window that shows a chart registers itself as the chart's designer.
class TDuzCustomDesigner {
public:
    virtual ~TDuzCustomDesigner() = default;
    virtual void Refresh() {}
    virtual void Repaint() {}
};

// Input types of the panel (same values as the control layer's).
using TDuzShiftState = unsigned;
enum TDuzMouseButton { dmbLeft, dmbRight, dmbMiddle };
// The mouse buttons as the chart and its tools publish them ("mbLeft", "mbRight", "mbMiddle").
extern const TEnumType TMouseButtonType;

enum TDuzUnits { muPercent, muPixels };
extern const TEnumType TDuzUnitsType;
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
extern const TEnumType TBevelCutType;
enum TTextFormat { ttfNormal, ttfHtml };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
extern const TEnumType TAlignmentType;
extern const TEnumType TTextFormatType;
enum TPrinterOrientation { poPortrait, poLandscape };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

// What the chart tells its listeners about series (sent by the axis panel).
enum TChartSeriesEvent {
    seAdd, seRemove, seChangeTitle, seChangeColor, seSwap, seChangeActive, seDataChanged, seAfterRemove
};

class TCustomDuzPanel;

// A bevel of the given cut inside R (R shrinks by it).
void DrawBevel(TCanvas3D* Canvas, TBevelCut Bevel, TRect& R, int Width, int Round);

// Events broadcast to the panel's listeners (tools, editors, navigators).
class TDuzEvent : public TObject {
    DUZ_CLASS(TDuzEvent)
public:
    TCustomDuzPanel* Sender = nullptr;
};
enum TDuzMouseEventKind { meDown, meUp, meMove };
class TDuzMouseEvent : public TDuzEvent {
    DUZ_CLASS(TDuzMouseEvent)
public:
    TDuzMouseEventKind Event = meDown;
    TDuzMouseButton Button = dmbLeft;
    TDuzShiftState Shift = 0;
    int X = 0;
    int Y = 0;
};
class TDuzView3DEvent : public TDuzEvent {
    DUZ_CLASS(TDuzView3DEvent)
};
class TMouseLeaveEvent : public TDuzEvent {
    DUZ_CLASS(TMouseLeaveEvent)
};
// A series was added, removed, swapped (Series is none then), renamed, recoloured,
// switched on or off, or its data changed.
class TDuzSeriesEvent : public TDuzEvent {
    DUZ_CLASS(TDuzSeriesEvent)
public:
    TCustomChartSeries* Series = nullptr;
    TChartSeriesEvent Event = seAdd;
};
// The legend's check boxes were switched on or off or changed their style.
class TDuzLegendEvent : public TDuzEvent {
    DUZ_CLASS(TDuzLegendEvent)
};

class IDuzEventListener {
public:
    virtual ~IDuzEventListener() = default;
    virtual void DuzEvent(TDuzEvent* Event) = 0;
};

using TDuzPrintEvent = std::function<void(TCustomDuzPanel* Sender, TCanvas* Canvas, const TRect& R)>;

// Printing is done through this seam (the Qt printer by default; tests may replace it).
class TDuzPrinter {
public:
    virtual ~TDuzPrinter() = default;
    virtual bool Available() const = 0;
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
    virtual int LogPixelsX() const = 0;
    virtual int LogPixelsY() const = 0;
    virtual TPrinterOrientation Orientation() const = 0;
    virtual void SetOrientation(TPrinterOrientation Value) = 0;
    virtual void SetTitle(const QString& Title) = 0;
    virtual void BeginDoc() = 0;
    // The next page of the running job (several chart pages in one document).
    virtual void NewPage() = 0;
    virtual void EndDoc() = 0;
    virtual void Abort() = 0;
    virtual bool Printing() const = 0;
    virtual TCanvas* Canvas() = 0;  // the page canvas while printing
    // The installed printers and the current one (-1: none).
    virtual QStringList Printers() const { return {}; }
    virtual int PrinterIndex() const { return -1; }
    virtual void SetPrinterIndex(int /*Index*/) {}
};
// The printer the panels print on: the one set, else one made on first use over the
// print device factory (DuzPrintDevice.h); nullptr when there is neither.
TDuzPrinter* DuzPrinter();
void SetDuzPrinter(std::unique_ptr<TDuzPrinter> Printer);


// A printer over a print device: the page canvas is a device context on the device's
// page, alive from BeginDoc to EndDoc or Abort.
class TDuzDevicePrinter : public TDuzPrinter {
public:
    explicit TDuzDevicePrinter(std::unique_ptr<TDuzPrintDevice> Device);
    ~TDuzDevicePrinter() override;
    bool Available() const override;
    int PageWidth() const override;
    int PageHeight() const override;
    int LogPixelsX() const override;
    int LogPixelsY() const override;
    TPrinterOrientation Orientation() const override;
    void SetOrientation(TPrinterOrientation Value) override;
    void SetTitle(const QString& Title) override;
    // Raises EDuzError when the job cannot be started.
    void BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    void Abort() override;
    bool Printing() const override;
    TCanvas* Canvas() override;
    QStringList Printers() const override;
    int PrinterIndex() const override;
    void SetPrinterIndex(int Index) override;
    TDuzPrintDevice* Device() const { return FDevice.get(); }

private:
    void ReleasePage();
    std::unique_ptr<TDuzPrintDevice> FDevice;
    struct Page;
    std::unique_ptr<Page> FPage;
};

// The panel's unit-level switches (DuzDefaultCanvas, DuzEraseBack, DuzClipWhenPrinting,
// DuzClipWhenMetafiling, PrintDuzPanel, DuzLineSeparator) live with the shared routines.

class TCustomDuzPanel : public TComponent {
    DUZ_CLASS(TCustomDuzPanel)
    DUZ_PUBLISH
public:
    explicit TCustomDuzPanel(TComponent* AOwner = nullptr);
    ~TCustomDuzPanel() override;

    void Assign(const TPersistent* Source) override;
    void DefineProperties(TFiler& Filer) override;

    // --- the control's own state (as the window toolkit keeps it)
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    TRect GetClientRect() const { return {0, 0, FWidth, FHeight}; }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool Value) { FParentColor = Value; }
    TColor ParentWindowColor = clNone;  // colour of the window the panel sits on, if any
    // The colour of the window the panel sits on; clNone without one.
    TColor WindowColor() const;
    // While a panel without colour (clNone) is drawn for its window: the colour it erases
    // to, which the window picture then leaves out so that the window behind shows there.
    // clNone otherwise.
    TColor IScreenKey = clNone;
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut Value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut Value);
    // Bevel and border widths are not negative: a negative one would widen the chart
    // rectangle far past the panel (a file may ask for -2^31).
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int Value);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int Value);
    int Cursor() const { return FCursor; }
    // Also shown on the control of a hosted panel.
    void SetCursor(int Value);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value) { FTabStop = Value; }
    // The paint control that shows the panel on screen, if any (PanelHost.h).
    TDuzPanelHost* Host() const { return FHost; }
    // A new window prepares the canvas's 3D options again at its first draw.
    void SetHost(TDuzPanelHost* Value);
    bool HasParent() const override { return FHost != nullptr; }

    // --- published settings
    bool ApplyZOrder() const { return FApplyZOrder; }
    void SetApplyZOrder(bool Value) { FApplyZOrder = Value; }
    bool AutoRepaint = true;
    TDuzHiddenPen* Border() const { return FBorder.get(); }
    void SetBorder(const TDuzPen* Value);
    int BorderRound() const { return FBorderRound; }
    // A rounded panel in a window takes the window's colour for its corners.
    void SetControlRounded();
    void SetBorderRound(int Value);
    TFormBorderStyle BorderStyle() const;
    void SetBorderStyle(TFormBorderStyle Value);
    bool BufferedDisplay() const;
    void SetBufferedDisplay(bool Value);
    bool Monochrome() const;
    void SetMonochrome(bool Value);
    TDuzEmboss* Emboss() const { return FEmboss.get(); }
    void SetEmboss(const TDuzShadow* Value);
    TDuzShadow* Shadow() const { return FShadow.get(); }
    void SetShadow(const TDuzShadow* Value);
    TDuzPanning* Panning() const { return FPanning.get(); }
    void SetPanning(const TDuzPanning* Value);
    TView3DOptions* View3DOptions() const { return FView3DOptions.get(); }
    TView3DOptions* Aspect() const { return View3DOptions(); }
    void SetView3DOptions(const TView3DOptions* Value);
    bool View3D() const { return FView3D; }
    void SetView3D(bool Value);
    int GetMargin(int Index) const { return FMargins[Index]; }
    void SetMargin(int Index, int Value);
    int MarginLeft() const { return FMargins[0]; }
    int MarginTop() const { return FMargins[1]; }
    int MarginRight() const { return FMargins[2]; }
    int MarginBottom() const { return FMargins[3]; }
    void SetMarginLeft(int Value) { SetMargin(0, Value); }
    void SetMarginTop(int Value) { SetMargin(1, Value); }
    void SetMarginRight(int Value) { SetMargin(2, Value); }
    void SetMarginBottom(int Value) { SetMargin(3, Value); }
    TDuzUnits MarginUnits() const { return FMarginUnits; }
    void SetMarginUnits(TDuzUnits Value);
    bool PrintProportional = true;
    int PrintResolution = 0;
    TRect PrintMargins{15, 15, 15, 15};
    TDuzPrintEvent OnBeforePrint;
    int OriginalCursor = 0;
    bool CancelMouse = false;
    // The chart of the last applied theme (owned): series added later take its format.
    std::unique_ptr<TCustomDuzPanel> Theme;
    QString DefaultCanvasName() const { return IDefaultCanvas; }

    // --- layout of the current drawing
    TRect ChartBounds() const { return FChartBounds; }
    TRect ChartRect;
    int ChartWidth = 0;
    int ChartHeight = 0;
    int ChartXCenter = 0;
    int ChartYCenter = 0;
    int Width3D = 0;
    int Height3D = 0;
    bool CustomChartRect() const { return FCustomChartRect; }
    void SetCustomChartRect(bool Value);
    void SetChartRect(const TRect& R);
    void ApplyMargins();
    void ReCalcWidthHeight();
    int BorderSize() const;
    int FixBorderWidth(TRect& R) const;
    TPoint InitialSize;

    // --- canvas
    TCanvas3D* Canvas() const { return FCanvas; }
    TCanvas* ToolkitCanvas() const { return FToolkitCanvas; }
    void SetToolkitCanvas(TCanvas* Value) { FToolkitCanvas = Value; }
    void CreateDefaultCanvas();
    void SetInternalCanvas(TCanvas3D* NewCanvas);  // takes ownership
    // Puts Value in place of the canvas for a while and returns the one it replaced
    // (nothing is freed or copied; the caller puts the old one back).
    TCanvas3D* SwapCanvas(TCanvas3D* Value) { return std::exchange(FCanvas, Value); }
    // Uses a canvas owned elsewhere (not freed by the panel).
    void SetEmbeddedCanvas(TCanvas3D* ACanvas);
    bool CanClip() const;
    bool IsScreenHighColor() const;
    void SetBrushCanvas(TColor AColor, TDuzBrush* ABrush, TColor ABackColor);
    static TColor PanelColor(TColor AColor);
    TPoint GetCursorPos() const;
    void PrepareFont3D(TDuzFont* AFont);
    void TryAssignFont(TDuzFont* AFont);
    TPoint MultiLineTextSize(const QString& S, TTextFormat TextFormat, int& NumLines);
    int MultiLineTextWidth(const QString& S, int& NumLines, TTextFormat TextFormat = ttfNormal);
    static int LinesOfText(const QString& S);
    TDuzFont* DefaultFont();
    void SetDefaultFont(const TDuzFont* Value);
    TFilterItems* Filters();
    bool Printing = false;
    bool IsPrinterCanvas = false;
    bool DontShowImage = false;

    // --- drawing
    virtual TColor GetBackColor() const;
    virtual TCustomDuzPanel* GetEditablePanel() { return this; }
    virtual void CanvasChanged(TObject* Sender);
    virtual void Draw(TCanvas* UserCanvas, const TRect& UserRect);
    virtual TRect GetRectangle() const;
    void Draw();
    virtual void Invalidate();
    void Repaint() { Invalidate(); }
    // Draws the chart on the window picture at once and shows it, so that what is drawn
    // over it right after (a tool's outline) stays on the window.
    void RepaintNow();
    // The window's paint request (the host calls it with a painter on the widget).
    void Paint(QPainter* Painter);
    // Shows the window picture as it stands, without copying the back buffer over it and
    // without drawing the chart: tools that drew on the window between paints (XOR
    // cursors and outlines) ask for it. Invalidate stays the full repaint.
    void ShowScreen();
    // The window picture the last paint showed (nothing before the first paint).
    TBitmap* ScreenBitmap() const { return FScreen.get(); }
    void NonBufferDraw(TCanvas* ACanvas, const TRect& R);
    void DrawToMetaCanvas(TCanvas* ACanvas, const TRect& Rect);
    virtual void DrawPanelBevels(const TRect& Rect);

    // --- export (the caller owns what is returned)
    TBitmap* DuzCreateBitmap();
    TBitmap* DuzCreateBitmap(TColor ABackColor, const TRect& Rect, int APixelFormat = 0, int ADpi = 0);
    // The panel's drawing as EMF (Enhanced) or placeable WMF bytes of Rect's size.
    QByteArray DuzCreateMetafile(bool Enhanced, const TRect& Rect);
    void SaveToBitmapFile(const QString& FileName);
    void SaveToBitmapFile(const QString& FileName, const TRect& R);
    void SaveToMetafile(const QString& FileName);
    void SaveToMetafileEnh(const QString& FileName);
    void SaveToMetafileRect(bool Enhanced, const QString& FileName, const TRect& R);
    void CopyToClipboardBitmap();
    void CopyToClipboardBitmap(const TRect& R);
    void CopyToClipboardMetafile(bool Enhanced);
    void CopyToClipboardMetafile(bool Enhanced, const TRect& R);

    // --- printing
    void Print();
    void PrintPortrait() { PrintOrientation(poPortrait); }
    void PrintLandscape() { PrintOrientation(poLandscape); }
    void PrintOrientation(TPrinterOrientation AOrientation);
    void PrintRect(const TRect& R);
    void PrintPartial(const TRect& PrinterRect);
    void PrintPartialCanvas(TCanvas* PrintCanvas, const TRect& PrinterRect);
    TRect ChartPrintRect();
    TRect CalcProportionalMargins() const;
    TRect PrintMarginsRect(int PageWidth, int PageHeight) const;
    void CalcMetaBounds(TRect& R, const TRect& AChartRect, int& ViewWidth, int& ViewHeight, int& WinWidth,
                        int& WinHeight) const;

    // --- listeners and input
    void AddListener(IDuzEventListener* Listener);
    void RemoveListener(IDuzEventListener* Listener);
    int ListenerCount() const { return int(FListeners.size()); }
    TDuzEvent* BroadcastDuzEvent(TDuzEvent* Event);
    void BroadcastMouseEvent(TDuzMouseEventKind Kind, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y);
    template <class E>
    void BroadcastDuzEventClass()
    {
        if (FListeners.empty())
            return;
        E event;
        BroadcastDuzEvent(&event);
    }
    virtual void MouseDown(TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y);
    virtual void MouseUp(TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y);
    virtual void MouseMove(TDuzShiftState Shift, int X, int Y);
    virtual void MouseWheel(TDuzShiftState Shift, int Delta, int X, int Y, bool& Handled) {}
    virtual void DblClick();
    virtual void InternalDoMouseLeave();
    virtual void Resize();
    void ChangeScale(int M, int D);
    // The system colours changed: the picture is drawn again.
    virtual void CMSysColorChange() { Invalidate(); }
    // Keys of the control that shows the panel (virtual-key codes, as the toolkit).
    virtual void KeyDown(std::uint16_t& Key, TDuzShiftState Shift) {}
    virtual void KeyUp(std::uint16_t& Key, TDuzShiftState Shift) {}
    virtual void KeyPress(QChar& Key) {}
    // The control's hint (kept here while the panel has no control).
    QString Hint() const;
    void SetHint(const QString& Value);
    bool ShowHint() const;
    void SetShowHint(bool Value);
    std::function<void(TObject*, TDuzMouseButton, TDuzShiftState, int, int)> OnMouseDown, OnMouseUp;
    std::function<void(TObject*, TDuzShiftState, int, int)> OnMouseMove;
    TNotifyEvent OnDblClick, OnResize;

    // --- setters shared with the chart classes: store, repaint only on a change
    void SetBooleanProperty(bool& Variable, bool Value);
    void SetColorProperty(TColor& Variable, TColor Value);
    void SetDoubleProperty(double& Variable, double Value);
    void SetIntegerProperty(int& Variable, int Value);
    void SetStringProperty(QString& Variable, const QString& Value);

    // --- what the chart classes answer for their series, tools and axes. The panel has
    // none of them; the axis panel overrides these.
    virtual TCustomAxisPanel* AsAxisPanel() { return nullptr; }
    virtual int SeriesIndexOf(const TCustomChartSeries* Series) const { return -1; }
    virtual void InternalAddSeries(TCustomChartSeries* Series) {}
    virtual void RemoveSeries(TCustomChartSeries* Series) {}
    virtual void BroadcastSeriesEvent(TCustomChartSeries* Series, TChartSeriesEvent Event) {}
    virtual TColor GetFreeSeriesColor(bool CheckBackground, TChartSeries* Series);
    virtual TColor GetDefaultColor(int Index) const;
    virtual void ColorPaletteChanged() {}
    virtual TDuzCustomDesigner* Designer() const { return nullptr; }
    virtual TChartAxis* GetLeftAxis() const { return nullptr; }
    virtual TChartAxis* GetTopAxis() const { return nullptr; }
    virtual TChartAxis* GetRightAxis() const { return nullptr; }
    virtual TChartAxis* GetBottomAxis() const { return nullptr; }
    virtual bool IsAxisHorizontal(const TChartAxis* Axis) const { return false; }
    virtual bool IsDepthAxis(const TChartAxis* Axis) const { return false; }
    // Whether Axis steps through dates by the calendar for Step (months and more).
    virtual bool IsAxisCalendarStep(const TChartAxis* Axis, TDateTimeStep Step) const { return false; }
    // The left axis takes the top Percent of the height, the right axis the rest.
    virtual void SplitVertAxes(int Percent) {}
    virtual int AxisCalcSizeValue(TChartAxis* Axis, double Value) const { return int(Value); }
    virtual int AxisIndexOf(const TChartAxis* Axis) const { return -1; }
    // Whether an active series uses the axis; Default when no series is active.
    virtual bool HasActiveSeries(const TChartAxis* Axis, bool Default) const { return false; }
    // The first custom axis of the direction that an active series uses, if any.
    virtual TChartAxis* FirstUsedCustomAxis(bool Horizontal) const { return nullptr; }
    virtual TChartAxis* AxisAt(int Index) const { return nullptr; }
    // A custom axis's place among the chart's custom axes (-1 for any other axis), and back.
    virtual int CustomAxisIndexOf(const TChartAxis* Axis) const { return -1; }
    virtual TChartAxis* CustomAxisAt(int Index) const { return nullptr; }
    virtual TChartTools* GetTools() const { return nullptr; }
    virtual TChartAnimations* GetAnimations() const { return nullptr; }
    virtual void ApplyThemeTools(TDuzCustomTool* Tool) {}
    virtual bool HoverEnabled() const { return false; }

    // Drawing failures at design time are reported once; the flag tells it was.
    bool DrawFailureShown() const { return FDrawFailureShown; }

protected:
    // The chart drawing of the descendants, into ChartBounds.
    virtual void InternalDraw(const TRect& UserRect) {}
    void Loaded() override;
    // A bitmap or picture assigned from the panel gets the panel's picture.
    void AssignTo(TPersistent* Dest) const override;

    bool IsEmbedded = false;
    QString IDefaultCanvas;

private:
    // The key colour a panel without colour is erased to (clNone for a coloured one).
    TColor ScreenKey() const;
    // Draws the chart on the window picture (made anew when its size or key changed).
    void DrawScreen(TColor Key);

    int FLeft = 0, FTop = 0, FWidth = 400, FHeight = 250;
    TColor FColor = clBtnFace;
    bool FParentColor = false;
    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    int FCursor = 0;
    bool FTabStop = true;
    TDuzPanelHost* FHost = nullptr;

    bool FApplyZOrder = true;
    std::unique_ptr<TDuzHiddenPen> FBorder;
    int FBorderRound = 0;
    std::unique_ptr<TDuzEmboss> FEmboss;
    std::unique_ptr<TDuzShadow> FShadow;
    std::unique_ptr<TDuzPanning> FPanning;
    std::unique_ptr<TView3DOptions> FView3DOptions;
    bool FView3D = true;
    int FMargins[4] = {3, 4, 3, 4};
    TDuzUnits FMarginUnits = muPercent;
    TRect FChartBounds;
    bool FCustomChartRect = false;
    TRect ICustomRect;
    TCanvas3D* FCanvas = nullptr;
    TCanvas* FToolkitCanvas = nullptr;
    std::unique_ptr<TDuzFont> FDefaultFont;
    std::unique_ptr<TDuzPicture> FGlobalPicture;
    std::unique_ptr<TBitmap> FScreen;  // what the window shows
    TColor FScreenKey = clNone;        // the IScreenKey FScreen was drawn with
    bool FShowScreenOnly = false;      // the next paint shows FScreen as it stands
    QString FHint;
    bool FShowHint = false;
    std::vector<IDuzEventListener*> FListeners;
    bool FDrawFailureShown = false;
    bool IRounding = false;
    bool FDestroying = false;
};

}  // namespace duz
