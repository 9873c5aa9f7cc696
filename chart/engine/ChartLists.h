// The lists a chart keeps its series, axes, custom axes, tools and animations in, and
// the tool base: the contract of operations the chart calls at fixed moments of painting
// and for mouse, wheel, key and drag-and-drop input.
#pragma once

#include "chart/engine/ChartElements.h"

#include <functional>
#include <vector>

namespace duz {


class TChartSeries;
class TChartAxis;
class TSeriesGroups;
class TSeriesGroup;

class TCustomSeriesList {
public:
    explicit TCustomSeriesList(TCustomDuzPanel* AOwner = nullptr) : Owner(AOwner) {}
    virtual ~TCustomSeriesList() = default;
    int Count() const { return int(FItems.size()); }
    TChartSeries* Get(int Index) const { return FItems[std::size_t(Index)]; }
    TChartSeries* operator[](int Index) const { return Get(Index); }
    TChartSeries* First() const { return FItems.front(); }
    TChartSeries* Last() const { return FItems.back(); }
    int IndexOf(const TChartSeries* Series) const;
    int Add(TChartSeries* Series);
    void Insert(int Index, TChartSeries* Series);
    void Remove(TChartSeries* Series);
    void Delete(int Index) { FItems.erase(FItems.begin() + Index); }
    void Exchange(int A, int B) { std::swap(FItems[std::size_t(A)], FItems[std::size_t(B)]); }
    void Clear() { FItems.clear(); }
    void ClearValues();
    void FillSampleValues(int Num = 0);
    const std::vector<TChartSeries*>& Items() const { return FItems; }

    TCustomDuzPanel* Owner;

private:
    std::vector<TChartSeries*> FItems;
};

class TChartSeriesList : public TCustomSeriesList {
public:
    explicit TChartSeriesList(TCustomDuzPanel* AOwner = nullptr);
    ~TChartSeriesList() override;
    TSeriesGroups* Groups() const { return FGroups.get(); }
    void SetGroups(const TSeriesGroups* Value);
    TSeriesGroup* AddGroup(const QString& Name);
    void Assign(const TChartSeriesList& Source);
    TChartSeries* Clicked(int X, int Y, int& ValueIndex) const;
    TChartSeries* Find(const QString& Name) const;
    bool AllActive() const;
    void SetAllActive(bool Value);

private:
    std::unique_ptr<TSeriesGroups> FGroups;
};

enum TChartToolEvent { cteAfterDraw, cteBeforeDrawSeries, cteBeforeDraw, cteBeforeDrawAxes, cteAfterDrawSeries, cteMouseLeave };
enum TChartMouseEvent { cmeDown, cmeMove, cmeUp };
enum TWheelMouseEvent { wmeDown, wmeMove, wmeUp };
enum TChartDragDropEvent { cdeOver, cdeDrop, cdeStart, cdeEnd };
enum TChartKeyEvent { ckeDown, ckeUp, ckePress };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

class TDuzCustomTool : public TCustomChartElement {
    DUZ_CLASS(TDuzCustomTool)
public:
    explicit TDuzCustomTool(TComponent* AOwner = nullptr);
    ~TDuzCustomTool() override;
    void SetParentChart(TCustomDuzPanel* Value) override;

    virtual void ChartEvent(TChartToolEvent AEvent) {}
    virtual void ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) {}
    virtual void ChartDragDropEvent(TChartDragDropEvent AEvent, TObject* Source, int X, int Y, TDragState State,
                                    bool& Accept, TObject*& DragObject)
    {
    }
    virtual void ChartKeyEvent(TChartKeyEvent AEvent, std::uint16_t& Key, QChar& KeyChar, TDuzShiftState Shift) {}
    virtual void SeriesEvent(TChartToolEvent AEvent, TChartSeries* Series) {}
    virtual void WheelMouseEvent(TWheelMouseEvent AEvent, int Delta, int X, int Y) {}
    virtual QString Description() const { return {}; }
    virtual QString LongDescription() const { return {}; }
    bool SameClass(const TDuzCustomTool* Tool) const;
    // The axis a tool works on (none for tools without one): a chart that goes lets its tools
    // drop its axes, and a theme keeps each tool's own axis.
    virtual TChartAxis* OwnAxis() const { return nullptr; }
    virtual void ReleaseAxis() {}
    // Puts back an axis that Assign replaced, without moving the tool.
    virtual void RestoreAxis(TChartAxis* Value) {}

protected:
    // The chart's list this element joins (tools here, animations for animations).
    virtual class TChartTools* ChartList(TCustomDuzPanel* Chart) const;
};

// The page-number tool's class, set by the library that has one (none until then).
extern const TClassInfo* DuzPageNumToolClass;
// The anti-alias canvas's class, set by the library that has one (none until then).
extern const TClassInfo* DuzAntiAliasCanvas;

// The chart's tools (not owning: a tool leaves the list when it is destroyed).
class TChartTools {
public:
    explicit TChartTools(TCustomDuzPanel* AOwner = nullptr) : Owner(AOwner) {}
    virtual ~TChartTools() = default;
    int Count() const { return int(FItems.size()); }
    TDuzCustomTool* Get(int Index) const { return FItems[std::size_t(Index)]; }
    TDuzCustomTool* operator[](int Index) const { return Get(Index); }
    int IndexOf(const TDuzCustomTool* Tool) const;
    void InternalAdd(TDuzCustomTool* Tool);
    TDuzCustomTool* Add(TDuzCustomTool* Tool);
    TDuzCustomTool* Add(const TClassInfo& ToolClass);
    void Remove(TDuzCustomTool* Tool);
    void Clear();
    void SetActive(bool Value);
    // The two tools change places (the chart stores and calls them in list order).
    void Exchange(int A, int B) { std::swap(FItems[std::size_t(A)], FItems[std::size_t(B)]); }
    const std::vector<TDuzCustomTool*>& Items() const { return FItems; }

    // The event contract, as the chart raises it: in index order, inactive tools skipped.
    void BroadcastChartEvent(TChartToolEvent AEvent);
    void BroadcastSeriesEvent(TChartToolEvent AEvent, TChartSeries* Series);
    // Stops as soon as a tool sets the chart's CancelMouse; true when it was set.
    bool BroadcastMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y);
    bool BroadcastWheelEvent(TWheelMouseEvent AEvent, int Delta, int X, int Y);
    void BroadcastKeyEvent(TChartKeyEvent AEvent, std::uint16_t& Key, QChar& KeyChar, TDuzShiftState Shift);
    void BroadcastDragDropEvent(TChartDragDropEvent AEvent, TObject* Source, int X, int Y, TDragState State,
                                bool& Accept, TObject*& DragObject);

    TCustomDuzPanel* Owner;

private:
    std::vector<TDuzCustomTool*> FItems;
};

class TDuzCustomToolSeries : public TDuzCustomTool {
    DUZ_CLASS(TDuzCustomToolSeries)
public:
    using TDuzCustomTool::TDuzCustomTool;
    void Assign(const TPersistent* Source) override;
    TChartSeries* Series() const { return FSeries; }
    virtual void SetSeries(TChartSeries* Value);
    QString GetEditorClass() const override { return QStringLiteral("TSeriesToolEditor"); }
    TChartAxis* GetHorizAxis() const;
    TChartAxis* GetVertAxis() const;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TChartSeries* FSeries = nullptr;
};

class TDuzCustomAnimation : public TDuzCustomTool {
    DUZ_CLASS(TDuzCustomAnimation)
public:
    using TDuzCustomTool::TDuzCustomTool;
    // Leaves the chart's animation list while it is still an animation (the tool base's
    // destructor would look in the tool list).
    ~TDuzCustomAnimation() override;
    virtual void Play() = 0;
    QString Title() const;

protected:
    TChartTools* ChartList(TCustomDuzPanel* Chart) const override;
};

class TChartAnimations : public TChartTools {
public:
    using TChartTools::TChartTools;
    TDuzCustomAnimation* Get(int Index) const { return static_cast<TDuzCustomAnimation*>(TChartTools::Get(Index)); }
    TDuzCustomAnimation* AddClass(const TClassInfo& AnimationClass);
};

// The axes lists (TChartAxes, TChartCustomAxes) are declared with the axis classes:
// every operation of theirs works on axis internals.

}  // namespace duz
