// Picks one part of a chart with the mouse, shows it with four handles, drags movable
// boxes (legend, titles, annotations) and resizes the chart from its bottom-right corner.
#pragma once

#include "chart/engine/Chart.h"
#include "chart/tools/DuzTools.h"

namespace duz {

// Keeps the current selection in several separate fields: Part describes what was clicked, while
// an annotation, a wall and a shape have pointers of their own. Chart events, mouse events and
// DuzEvent arrive through the overridden handlers, beside private helpers for guessing the click,
// dragging, resizing and drawing handles. Separate flag pairs for dragging and for resizing carry
// state from one event to the next.
class TChartWall;
class TDuzCustomShapePosition;

class TSelectorTool : public TDuzCustomTool, public IDuzEventListener {
    DUZ_CLASS(TSelectorTool)
    DUZ_PUBLISH
public:
    explicit TSelectorTool(TComponent* AOwner = nullptr);
    ~TSelectorTool() override;
    void SetParentChart(TCustomDuzPanel* Value) override;
    void ChartEvent(TChartToolEvent AEvent) override;
    void ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    void DuzEvent(TDuzEvent* Event) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TSelectorToolEditor"); }

    bool AllowDrag() const { return FAllowDrag; }
    // A plain assignment, unlike SetHandleSize, which passes its field to SetIntegerProperty.
    void SetAllowDrag(bool Value) { FAllowDrag = Value; }
    bool AllowResizeChart() const { return FAllowResizeChart; }
    void SetAllowResizeChart(bool Value) { FAllowResizeChart = Value; }
    int Cursor() const { return FCursor; }
    // The field has 16 bits, so Value must lie in -32768..32767 for Cursor() to return it
    // unchanged.
    void SetCursor(int Value) { FCursor = std::int16_t(Value); }
    int HandleSize() const { return FHandleSize; }
    void SetHandleSize(int Value) { SetIntegerProperty(FHandleSize, Value); }
    TNotifyEvent OnDragged, OnDragging, OnResized, OnResizing, OnSelected;

    TAnnotationTool* Annotation() const { return FAnnotation; }
    void SetAnnotation(TAnnotationTool* Value);
    TDuzCustomShapePosition* DraggingShape() const { return FShape; }
    bool DrawHandles = true;
    TPersistent* Selection() const;
    // Read straight from Part, so there is no second series pointer to keep in step with it.
    TChartSeries* Series() const { return Part.ASeries; }
    void SetSeries(TChartSeries* Value);
    TChartWall* Wall() const { return FWall; }
    void SetWall(TChartWall* Value);
    // Public and writable: code that assigns Part directly changes what Series() returns without
    // passing through SetSeries.
    TChartClickedPart Part;

    void ClearSelection();
    void StopDragging();
    bool ClickedCorner(int X, int Y) const;
    TChartTitle* SelectedTitle() const;
    virtual void DoSelected();

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void EmptySelection();

private:
    TCustomChart* Chart() const;
    bool IsDestroying() const { return ComponentState() & csDestroying; }
    TAnnotationTool* CalcClickedAnnotation(int X, int Y) const;
    void GuessClick(int X, int Y);
    void GuessCursor(int X, int Y);
    void DoDragShape(int X, int Y);
    void DoResizeChart(int X, int Y);
    void DrawHandle(int X, int Y);
    void DrawCornerHandles(const TRect& R);
    void DoDrawHandles();
    void DrawSeriesHandles(bool Marks);

    bool FAllowDrag = true;
    // Starts false while FAllowDrag starts true, so a caller has to opt in through
    // SetAllowResizeChart.
    bool FAllowResizeChart = false;
    std::int16_t FCursor = -21;
    int FHandleSize = 3;
    TAnnotationTool* FAnnotation = nullptr;
    // Starts null, so DraggingShape() returns null until a shape is set.
    TDuzCustomShapePosition* FShape = nullptr;
    TChartWall* FWall = nullptr;
    bool IDragging = false, IDragged = false;
    TPoint IDif{};
    bool IResizingChart = false, IResized = false;
    TCustomDuzPanel* IListening = nullptr;
};

}  // namespace duz
