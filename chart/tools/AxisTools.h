// The axis tools of the basic tool set: draggable colour lines and bands across an axis,
// stripes between an axis' grid lines, scroll arrows at the axis ends and scrolling an
// axis by dragging it.
#pragma once

#include "chart/canvas/DuzPen.h"
#include "chart/engine/AxisTool.h"
#include "chart/tools/DuzTools.h"

namespace duz {

class TDuzGradient;

// True when a series of Axis uses both axes of its orientation (top and bottom, or left
// and right); Other is then the opposite axis of the pair.
bool AnySeriesBothAxis(TChartAxis* Axis, TChartAxis*& Other);

// --- colour line --------------------------------------------------------------------------

enum TColorLineStyle { clCustom, clMaximum, clCenter, clMinimum };
extern const TEnumType TColorLineStyleType;

class TColorLineTool;
using TColorLineToolOnDrag = std::function<void(TColorLineTool* Sender)>;

class TColorLineTool : public TDuzCustomToolAxis, public IDuzChildTools {
    DUZ_CLASS(TColorLineTool)
    DUZ_PUBLISH
public:
    explicit TColorLineTool(TComponent* AOwner = nullptr);
    ~TColorLineTool() override;
    void Assign(const TPersistent* Source) override;
    void SetParentChart(TCustomDuzPanel* Value) override;
    void SetParentComponent(TComponent* Value) override;
    void ChartEvent(TChartToolEvent AEvent) override;
    void ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TColorLineToolEditor"); }
    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
    void ReadChild(TDuzCustomTool* Child) override;

    bool AllowDrag = true;
    // The value label (made visible on first read); nullptr frees it, another is copied.
    TAnnotationTool* Annotation();
    void SetAnnotation(const TAnnotationTool* Value);
    bool AnnotationValue() const { return FAnnotationValue; }
    void SetAnnotationValue(bool Value) { SetBooleanProperty(FAnnotationValue, Value); }
    int ClickTolerance = 3;
    bool DragRepaint() const { return FDragRepaint; }
    void SetDragRepaint(bool Value);
    bool Draw3D() const { return FDraw3D; }
    void SetDraw3D(bool Value) { SetBooleanProperty(FDraw3D, Value); }
    bool DrawBehind() const { return FDrawBehind; }
    void SetDrawBehind(bool Value) { SetBooleanProperty(FDrawBehind, Value); }
    bool NoLimitDrag = false;
    TColorLineStyle Style() const { return FStyle; }
    void SetStyle(TColorLineStyle Value);
    double Value() const { return FValue; }
    void SetValue(double Value);
    TColorLineToolOnDrag OnBeginDragLine, OnDragLine, OnEndDragLine;
    // Draw the line also when its value lies outside the axis' visible range.
    bool DrawOutside = false;

    bool Clicked(int X, int Y);
    double LimitValue(double AValue);
    double CalcValue() const;
    void DrawColorLine(bool Behind);
    void InternalDrawLine(bool Behind);
    virtual void DoEndDragLine();
    // The chart the line draws on when it belongs to a band (else its own chart).
    virtual void SetParent(TCustomDuzPanel* Value);
    TCustomDuzPanel* DrawChart() const { return IParent ? IParent : ParentPanel(); }
    bool Dragging() const { return IDragging; }
    // Lets a companion grab the line from a handle of its own (the scroll pager's markers).
    void SetDragging(bool Value) { IDragging = Value; }
    // The band's end-of-drag notification (before OnEndDragLine).
    TColorLineToolOnDrag IOnEndDragLine;

private:
    bool ShouldForceRepaint() const;
    int LinePosition() const;
    TAnnotationTool* FAnnotation = nullptr;  // owned as a component
    bool FAnnotationValue = false;
    bool FDragRepaint = false;
    bool FDraw3D = true;
    bool FDrawBehind = false;
    TColorLineStyle FStyle = clCustom;
    double FValue = 0;
    TCustomDuzPanel* IParent = nullptr;
    bool IDragging = false;
};

// --- colour band --------------------------------------------------------------------------

using TBandClickEvent =
    std::function<void(TObject* Sender, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y)>;

class TColorBandTool : public TDuzCustomToolAxis, public IDuzChildTools {
    DUZ_CLASS(TColorBandTool)
    DUZ_PUBLISH
public:
    explicit TColorBandTool(TComponent* AOwner = nullptr);
    ~TColorBandTool() override;
    void Assign(const TPersistent* Source) override;
    void SetParentChart(TCustomDuzPanel* Value) override;
    void SetAxis(TChartAxis* Value) override;
    void RestoreAxis(TChartAxis* Value) override;
    void ChartEvent(TChartToolEvent AEvent) override;
    void ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TColorBandToolEditor"); }
    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
    void ReadChild(TDuzCustomTool* Child) override;
    void Loaded() override;

    bool AllowDrag = true;
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { SetColorProperty(FColor, Value); }
    int Cursor = 0;
    bool DrawBehind() const { return FDrawBehind; }
    void SetDrawBehind(bool Value) { SetBooleanProperty(FDrawBehind, Value); }
    bool DrawBehindAxes() const { return FDrawBehindAxes; }
    void SetDrawBehindAxes(bool Value) { SetBooleanProperty(FDrawBehindAxes, Value); }
    double StartValue() const { return FStartValue; }
    void SetStartValue(double Value);
    double EndValue() const { return FEndValue; }
    void SetEndValue(double Value);
    TDuzGradient* Gradient() const;
    void SetGradient(const TDuzGradient* Value);
    bool NoLimitDrag = true;
    // The band's picture (made on first read); nullptr frees it.
    TDuzPicture* Picture();
    bool HasPicture() const { return FPicture != nullptr; }
    void SetPicture(const TDuzPicture* Value);
    bool ResizeStart() const;
    void SetResizeStart(bool Value);
    bool ResizeEnd() const;
    void SetResizeEnd(bool Value);
    int Transparency() const { return FTransparency; }
    void SetTransparency(int Value) { SetIntegerProperty(FTransparency, Value); }
    TDuzPen* StartLinePen() const;
    void SetStartLinePen(const TDuzPen* Value);
    TDuzPen* EndLinePen() const;
    void SetEndLinePen(const TDuzPen* Value);
    TBandClickEvent OnClick;
    TNotifyEvent OnDragging, OnResized, OnResizing, OnChanged;

    TColorLineTool* StartLine() const { return FStartLine; }
    TColorLineTool* EndLine() const { return FEndLine; }
    bool Clicked(int X, int Y);
    TRect BoundsRect();
    void PaintBand();
    bool Dragging() const { return IDragging; }

private:
    TColorLineTool* NewLine();
    void HookLine(TColorLineTool* Line);
    static void GiveAxis(TColorLineTool* Line, TChartAxis* Value);
    void LineDragged(TColorLineTool* Line);
    void LineDragEnded(TColorLineTool* Line);
    int BandDepth() const;
    TColor FColor = 0xFFFFFF;
    bool FDrawBehind = true;
    bool FDrawBehindAxes = false;
    double FStartValue = 0, FEndValue = 0;
    std::unique_ptr<TDuzPicture> FPicture;
    int FTransparency = 0;
    TColorLineTool* FStartLine = nullptr;  // owned
    TColorLineTool* FEndLine = nullptr;    // owned
    TCustomDuzPanel* IParent = nullptr;
    bool IDragging = false, IDragged = false;
    double IGrab = 0;
    int IChildrenRead = 0;
};

// --- grid band ----------------------------------------------------------------------------

class TGridBandBrush : public TDuzBrush {
    DUZ_CLASS(TGridBandBrush)
    DUZ_PUBLISH
public:
    explicit TGridBandBrush(TNotifyEvent OnChange = nullptr);
    void Assign(const TPersistent* Source) override;
    // BackColor (inherited): clNone takes the chart's back wall colour.
    int Transparency() const { return FTransparency; }
    void SetTransparency(int Value);

private:
    int FTransparency = 0;
};

class TGridBandTool : public TDuzCustomToolAxis {
    DUZ_CLASS(TGridBandTool)
    DUZ_PUBLISH
public:
    explicit TGridBandTool(TComponent* AOwner = nullptr);
    ~TGridBandTool() override;
    void Assign(const TPersistent* Source) override;
    void SetAxis(TChartAxis* Value) override;
    // Leaving a chart also leaves the hook on its axis (the chart frees its axes before the
    // tools it owns); joining the chart of its axis hooks it again.
    void SetParentChart(TCustomDuzPanel* Value) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TGridBandToolEdit"); }

    TGridBandBrush* Band1() const { return FBand1.get(); }
    void SetBand1(const TGridBandBrush* Value) { FBand1->Assign(Value); }
    TGridBandBrush* Band2() const { return FBand2.get(); }
    void SetBand2(const TGridBandBrush* Value) { FBand2->Assign(Value); }
    // The bands' extent across the axis in pixels; both 0: the chart rectangle.
    int DrawStart = 0, DrawEnd = 0;

    // The axis' grid hook: the stripes between the tick positions.
    void DrawGrids(TChartAxis* Axis);
    TColor BandBackColor(const TGridBandBrush* Band) const;

private:
    void RemoveHook();
    void InstallHook();
    std::unique_ptr<TGridBandBrush> FBand1, FBand2;
    TChartAxis* IHooked = nullptr;
};

// --- axis arrows --------------------------------------------------------------------------

enum TAxisArrowToolPosition { aaStart, aaEnd, aaBoth };
extern const TEnumType TAxisArrowToolPositionType;

class TAxisArrowTool;
using TAxisArrowClickEvent = std::function<void(TAxisArrowTool* Sender, bool AtStart)>;

class TAxisArrowTool : public TDuzCustomToolAxis {
    DUZ_CLASS(TAxisArrowTool)
    DUZ_PUBLISH
public:
    explicit TAxisArrowTool(TComponent* AOwner = nullptr);
    void ChartEvent(TChartToolEvent AEvent) override;
    void ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TAxisArrowToolEditor"); }

    int HeadWidth() const { return FHeadWidth; }
    void SetHeadWidth(int Value) { SetIntegerProperty(FHeadWidth, Value); }
    int Length() const { return FLength; }
    void SetLength(int Value) { SetIntegerProperty(FLength, Value); }
    TAxisArrowToolPosition Position() const { return FPosition; }
    void SetPosition(TAxisArrowToolPosition Value);
    bool ScrollInverted = false;
    int ScrollPercent = 10;
    int SizePercent() const { return FSizePercent; }
    void SetSizePercent(int Value) { SetIntegerProperty(FSizePercent, Value); }
    TAxisArrowClickEvent OnClick;

    // 0 the start arrow, 1 the end arrow, -1 none.
    int ClickedArrow(int X, int Y) const;

private:
    void DoScroll(double Offset);
    int FHeadWidth = 8;
    int FLength = 16;
    TAxisArrowToolPosition FPosition = aaBoth;
    int FSizePercent = 50;
};

// --- axis scroll --------------------------------------------------------------------------

enum TAxisScrollLimit { slNone, slMinimum, slMaximum, slBoth };
extern const TEnumType TAxisScrollLimitType;

class TAxisScrollTool : public TDuzCustomToolAxis {
    DUZ_CLASS(TAxisScrollTool)
    DUZ_PUBLISH
public:
    using TDuzCustomToolAxis::TDuzCustomToolAxis;
    void Assign(const TPersistent* Source) override;
    void ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TAxisScrollEditor"); }

    TAxisScrollLimit Limit = slNone;
    bool ScrollInverted = false;
    TChartAxis* DraggedAxis() const { return InAxis; }

private:
    void ScrollAxis(TChartAxis* AAxis, int Delta);
    TChartAxis* InAxis = nullptr;
    int OldX = 0, OldY = 0;
};

}  // namespace duz
