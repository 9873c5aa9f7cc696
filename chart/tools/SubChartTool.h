// Whole charts inside one host chart: each inner chart is painted onto the host after the
// host has drawn itself, receives the host's mouse, keys and drag and drop where it lies,
// and can be moved and resized with the mouse. The inner charts are stored with the host.
#pragma once

#include "chart/engine/Chart.h"
#include "chart/engine/ChartLists.h"

#include <functional>
#include <memory>
#include <vector>

namespace duz {

class TSubChart;
class TSubChartTool;

// The chart of one sub-chart: no window of its own, no titles or legend, the host showing
// through its panel.
class TInnerChart : public TChart {
    DUZ_CLASS(TInnerChart)
    DUZ_PUBLISH
public:
    explicit TInnerChart(TComponent* AOwner = nullptr);
    ~TInnerChart() override;
    // Repaints the host through the owning tool (the chart itself has no window).
    void Invalidate() override;
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    // A sub-chart tool: this chart's item joins the tool; a chart of no item goes to the
    // tool's first item without a chart (else a new item).
    void SetParentComponent(TComponent* Value) override;
    // The chart's own, then a repaint of the host.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    using TChart::SetBounds;
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    TRect BoundsRect() const { return {Left(), Top(), Left() + Width(), Top() + Height()}; }

    TSubChart* IParent = nullptr;

private:
    bool FVisible = true;
};

using TSubChartEvent = std::function<void(TSubChartTool* Sender, TSubChart* Item)>;

class TSubChart : public TCollectionItem {
    DUZ_CLASS(TSubChart)
    DUZ_PUBLISH
public:
    explicit TSubChart(TCollection* Collection = nullptr);
    ~TSubChart() override;
    void Assign(const TPersistent* Source) override;
    // "InnerChart": the inner chart as a nested component stream.
    void DefineProperties(TFiler& Filer) override;

    bool AllowDrag = false;
    bool AllowResize = false;
    // The inner chart (made on first use).
    TInnerChart* Chart();
    bool HasChart() const { return FChart != nullptr; }
    // Copies Value into the inner chart.
    void SetChart(TCustomChart* Value);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int Value);
    void SetTop(int Value);
    void SetWidth(int Value);
    void SetHeight(int Value);
    TRect Bounds();
    TNotifyEvent OnDragging, OnDragged, OnResizing, OnResized;

    bool Clicked(int X, int Y);
    // -1 none, 0 left, 1 top, 2 right, 3 bottom, 4 left-top, 5 left-bottom, 6 right-top,
    // 7 right-bottom.
    int ClickedEdge(int X, int Y);

    TSubChartTool* Tool() const { return ITool; }
    bool Dragging() const { return IDragging; }
    bool Resizing() const { return IResizing; }

private:
    friend class TChartCollection;
    friend class TSubChartTool;
    friend class TInnerChart;
    void SetTool(TSubChartTool* Tool);
    // Makes Chart this item's chart (freeing any other it held).
    void Adopt(TInnerChart* Chart);
    void ReadInnerChart(QIODevice& Stream);
    void WriteInnerChart(QIODevice& Stream);
    void Dispose(TInnerChart* Chart);

    TInnerChart* FChart = nullptr;
    TSubChartTool* ITool = nullptr;
    TRect ITempRect{50, 50, 200, 150};
    int IEdge = -1;
    bool IResizing = false;
    bool IDragging = false;
    TPoint IOffset;
};

class TChartCollection : public TOwnedCollection {
    DUZ_CLASS(TChartCollection)
public:
    explicit TChartCollection(TPersistent* AOwner);
    TSubChart* Items(int Index) const { return static_cast<TSubChart*>(TCollection::Items(Index)); }
    TSubChart* operator[](int Index) const { return Items(Index); }
    void SetItems(int Index, const TSubChart* Value) { Items(Index)->Assign(Value); }
    TSubChart* Last() const { return Count() ? Items(Count() - 1) : nullptr; }
    // A new item whose chart is named Name and, on a themed host, wears the host's theme.
    TCustomChart* AddChart(const QString& Name = {});
    // A new item holding a copy of Chart with its series and tools.
    TSubChart* Clone(TCustomChart* Chart);

protected:
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override;

private:
    TSubChartTool* Tool() const;
};

class TSubChartTool : public TDuzCustomTool {
    DUZ_CLASS(TSubChartTool)
    DUZ_PUBLISH
public:
    explicit TSubChartTool(TComponent* AOwner = nullptr);
    ~TSubChartTool() override;
    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TSubChartEditor"); }
    void SetParentChart(TCustomDuzPanel* Value) override;
    void ChartEvent(TChartToolEvent AEvent) override;
    void ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    void ChartDragDropEvent(TChartDragDropEvent AEvent, TObject* Source, int X, int Y, TDragState State, bool& Accept,
                            TObject*& DragObject) override;
    void ChartKeyEvent(TChartKeyEvent AEvent, std::uint16_t& Key, QChar& KeyChar, TDuzShiftState Shift) override;
    QString Description() const override;
    QString LongDescription() const override;

    TChartCollection* Charts() const { return FCharts.get(); }
    void SetCharts(const TChartCollection* Value);
    int Cursor() const;
    void SetCursor(int Value);
    TSubChartEvent OnAdded, OnDeleting;

    // Arranges the inner charts in a grid of Columns (below 1: about the square root).
    void GridLayout(int Columns = 0);
    // Inner charts whose freeing waits for the end of loading.
    int PostponedCount() const { return int(IToDestroy.size()); }
    bool Destroying() const { return IDestroying; }

protected:
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TSubChart;
    void FreePostponed();
    std::unique_ptr<TChartCollection> FCharts;
    std::vector<std::unique_ptr<TInnerChart>> IToDestroy;
    bool IDestroying = false;
};

}  // namespace duz
