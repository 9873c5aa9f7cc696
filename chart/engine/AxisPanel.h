// The chart panel with axes and series: it owns the axes, keeps the series, tools and
// animations lists, and runs the fixed drawing pipeline (background, titles and legend,
// axes ranges and rectangle, walls, axes, series, marks) into the chart rectangle.
#pragma once

#include "chart/engine/ChartLists.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/engine/SeriesHost.h"

#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

namespace duz {

class TChartAxis;
class TChartDepthAxis;
class TChartSeries;
class TDuzPicture;
class TDuzHover;
class TCustomChartLegend;

using TAxisOnGetLabel =
    std::function<void(TChartAxis* Sender, TChartSeries* Series, int ValueIndex, QString& LabelText)>;
using TAxisOnGetNextAxisLabel =
    std::function<void(TChartAxis* Sender, int LabelIndex, double& LabelValue, bool& Stop)>;
using TChartAllowScrollEvent =
    std::function<void(TChartAxis* Sender, double& AMin, double& AMax, bool& AllowScroll)>;

class TCustomAxisPanel;

// The chart's custom axes (beyond the six built-in ones), or an axis' sub-axes when the
// owner is an axis; owns them. An axis added here joins the owner's chart.
class TChartCustomAxes : public TOwnedCollection {
    DUZ_CLASS(TChartCustomAxes)
public:
    explicit TChartCustomAxes(TPersistent* AOwner = nullptr);
    ~TChartCustomAxes() override;
    // The axes a collection may hold: each costs some kilobytes, and a chart file of a
    // hundred thousand empty items took seconds and hundreds of megabytes to read. An axis
    // beyond them is refused (ChartException).
    static constexpr int kMaxAxes = 1000;
    TChartAxis* Get(int Index) const;
    // Copies Value's settings into the axis at Index.
    void Put(int Index, const TChartAxis* Value);
    // A new axis; a sub-axis takes its master's direction and side and hides its grid.
    TChartAxis* Add();
    // Every axis whose master is Axis takes Axis' range.
    void ResetScales(TChartAxis* Axis);

protected:
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
};

// Every axis of a chart, the six built-in ones first in the order bottom, top, left,
// right, depth, depth-top, then the custom axes (not owning: the chart and its custom
// axes collection own them).
class TChartAxes {
public:
    explicit TChartAxes(TCustomAxisPanel* AChart) : Chart(AChart) {}
    TChartAxes(const TChartAxes&) = delete;
    TChartAxes& operator=(const TChartAxes&) = delete;

    TCustomAxisPanel* const Chart;

    // --- the list
    using const_iterator = std::vector<TChartAxis*>::const_iterator;
    const_iterator begin() const { return FItems.begin(); }
    const_iterator end() const { return FItems.end(); }
    std::size_t size() const { return FItems.size(); }
    int Count() const { return int(FItems.size()); }
    TChartAxis* operator[](std::size_t Index) const { return FItems[Index]; }
    TChartAxis* Items(int Index) const { return FItems[std::size_t(Index)]; }
    int IndexOf(const TChartAxis* Axis) const;
    void Add(TChartAxis* Axis);
    void Remove(const TChartAxis* Axis);
    // Empties the list (the axes stay with their owners).
    void Clear()
    {
        FItems.clear();
        FMembers.clear();
    }

    // --- the chart's axes by role
    TChartAxis* Left() const;
    TChartAxis* Top() const;
    TChartAxis* Right() const;
    TChartAxis* Bottom() const;
    TChartDepthAxis* Depth() const;
    TChartDepthAxis* DepthTop() const;

    // True when every axis is automatic; setting it sets every axis.
    bool Automatic() const;
    void SetAutomatic(bool Value);
    void Reset() { SetAutomatic(true); }
    void Hide() { SetVisible(false); }
    // The chart's AxisBehind and AxisVisible.
    bool Behind() const;
    void SetBehind(bool Value);
    bool Visible() const;
    void SetVisible(bool Value);
    bool FastCalc() const { return IFastCalc; }
    // Every axis chooses its value-to-pixel routine again.
    void SetFastCalc(bool Value);
    bool IFastCalc = false;
    // The first visible axis under the point, or nullptr.
    TChartAxis* Clicked(int X, int Y) const;
    // The room an axis takes for its labels, as a tool wants it (given the labels' own).
    std::function<int(TChartAxis* Axis, int Value)> CalcPosLabels;

private:
    std::vector<TChartAxis*> FItems;
    std::unordered_set<const TChartAxis*> FMembers;  // the axes of FItems, found at once
};

// Paging: the chart shows MaxPointsPerPage points at a time (0 shows them all).
class TChartPage : public TPersistent {
    DUZ_CLASS(TChartPage)
    DUZ_PUBLISH
public:
    explicit TChartPage(TCustomAxisPanel* AOwner = nullptr) : IPanel(AOwner) {}
    void Assign(const TPersistent* Source) override;
    bool AutoScale() const { return FAutoScale; }
    void SetAutoScale(bool Value);
    bool ScaleLastPage() const { return FScaleLastPage; }
    void SetScaleLastPage(bool Value);
    int Current() const { return FCurrent; }
    void SetCurrent(int Value);  // kept within 1..Count
    // Current as read from a chart file: applied again once the series are read.
    void SetLoadedCurrent(int Value);
    int ILoadedCurrent = 0;
    int MaxPointsPerPage() const { return FMaxPointsPerPage; }
    void SetMaxPointsPerPage(int Value);
    int Count() const;
    int FirstValueIndex() const { return (FCurrent - 1) * FMaxPointsPerPage; }
    void Next();
    void Previous();
    TNotifyEvent OnPageChange;

private:
    TCustomAxisPanel* IPanel;
    bool FAutoScale = false;
    bool FScaleLastPage = true;
    int FCurrent = 1;
    int FMaxPointsPerPage = 0;
};

// The first and last point index of the current page of a series (-1 without points).
void CalcFirstLastPage(const TChartSeries* Series, const TChartPage& Page, int& First, int& Last);

class TCustomAxisPanel : public TCustomDuzPanelExtended, public TSeriesHost {
    DUZ_CLASS(TCustomAxisPanel)
    DUZ_PUBLISH
public:
    explicit TCustomAxisPanel(TComponent* AOwner = nullptr);
    ~TCustomAxisPanel() override;
    // 3D percentage, axis placement and visibility, the axes, custom axes, clipping,
    // palette, hover, pages and 3D walls, then the panel's own settings (no series).
    void Assign(const TPersistent* Source) override;

    // --- axes
    TChartAxis* LeftAxis() const { return FLeftAxis.get(); }
    TChartAxis* RightAxis() const { return FRightAxis.get(); }
    TChartAxis* TopAxis() const { return FTopAxis.get(); }
    TChartAxis* BottomAxis() const { return FBottomAxis.get(); }
    TChartDepthAxis* DepthAxis() const { return FDepthAxis.get(); }
    TChartDepthAxis* DepthTopAxis() const { return FDepthTopAxis.get(); }
    TChartCustomAxes* CustomAxes() const { return FCustomAxes.get(); }
    // Every axis, the six built-in ones first (not owning).
    TChartAxes& Axes() { return FAxes; }
    const TChartAxes& Axes() const { return FAxes; }
    bool AxisVisible() const { return FAxisVisible; }
    void SetAxisVisible(bool Value) { SetBooleanProperty(FAxisVisible, Value); }
    bool AxisBehind() const { return FAxisBehind; }
    void SetAxisBehind(bool Value) { SetBooleanProperty(FAxisBehind, Value); }
    // The axis' flag as the last axis layout set it.
    bool IsAxisVisible(const TChartAxis* Axis) const;
    bool CalcIsAxisVisible(const TChartAxis* Axis) const;

    // --- series
    TChartSeriesList& SeriesList() { return FSeriesList; }
    const TChartSeriesList& SeriesList() const { return FSeriesList; }
    int SeriesCount() const { return FSeriesList.Count(); }
    TChartSeries* Series(int Index) const { return FSeriesList.Get(Index); }
    // Series joins the chart; returned for chaining.
    TChartSeries* AddSeries(TChartSeries* Series);
    void AddSeries(const std::vector<TChartSeries*>& SeriesArray);
    // A new series of the class, owned by the chart's owner (nullptr for a class that is
    // not a series).
    TChartSeries* AddSeries(const TClassInfo& SeriesClass);
    // Every series (of the class, when one is given) leaves the chart and is freed unless
    // it is a detail series or has an owner.
    void FreeAllSeries(const TClassInfo* SeriesClass = nullptr);
    int CountActiveSeries() const;
    // The most points of an active series (0 without any).
    int GetMaxValuesCount() const;
    // The first active series (nullptr when none is).
    TChartSeries* GetASeries() const;
    TChartSeries* ActiveSeriesLegend(int ItemIndex) const;
    int MaxZOrder = 0;
    int SeriesWidth3D = 0;
    int SeriesHeight3D = 0;
    // Extremes of the active series on an axis (automatic ranges).
    double InternalMinMax(TChartAxis* Axis, bool IsMin, bool IsX) const;
    double MaxXValue(TChartAxis* Axis) const { return InternalMinMax(Axis, false, true); }
    double MinXValue(TChartAxis* Axis) const { return InternalMinMax(Axis, true, true); }
    double MaxYValue(TChartAxis* Axis) const { return InternalMinMax(Axis, false, false); }
    double MinYValue(TChartAxis* Axis) const { return InternalMinMax(Axis, true, false); }
    QString SeriesTitleLegend(int SeriesIndex, bool OnlyActive = false) const;
    TChartSeries* SeriesLegend(int ItemIndex, bool OnlyActive) const;
    TChartSeries* GetAxisSeries(const TChartAxis* Axis) const;
    bool NoActiveSeries(const TChartAxis* Axis) const;
    QString FormattedValueLegend(TChartSeries* ASeries, int ValueIndex) override { return {}; }
    virtual void DrawLegendShape(const TRect& Rect, TDuzPicture* Picture) {}
    static QString RemoveLineBreaks(const QString& S);
    int MaxTextWidth();
    int MaxMarkWidth();

    // The component that owns what the editors create for the chart (series, tools):
    // the chart's owner (none: the chart itself owns them).
    TComponent* GetDesignOwner() const { return Owner(); }

    // --- data sources of the series
    // The series' own check for another series, the source's Available answer for a
    // series source; OnValidDataSource may refuse what these accept.
    bool IsValidDataSource(TChartSeries* ASeries, TComponent* AComponent) override;
    std::function<void(TChartSeries* ASeries, TComponent* AComponent, bool& Valid)> OnValidDataSource;
    // Raises ChartException when Source depends on ASeries.
    void CheckOtherSeries(TChartSeries* ASeries, TComponent* Source) override;
    // Reloads the series' points from its source, its function or sample values.
    void CheckDatasource(TChartSeries* ASeries) override;
    void RemovedDataSource(TChartSeries* ASeries, TComponent* AComponent) override;

    // --- paging
    TChartPage& Pages() { return FPage; }
    const TChartPage& Pages() const { return FPage; }
    int NumPages() const { return FPage.Count(); }
    // The pages FromPage..ToPage (0: the first, the last) as one print job, a printer
    // page each; the page shown comes back, also when printing fails.
    void PrintPages(int FromPage = 0, int ToPage = 0);

    // --- 3D depth of the series
    int Chart3DPercent() const { return F3DPercent; }
    void Set3DPercent(int Value);
    bool ClipPoints = true;
    bool View3DWalls = true;
    // Store and repaint when the value changes.
    void SetClipPoints(bool Value) { SetBooleanProperty(ClipPoints, Value); }
    void SetView3DWalls(bool Value) { SetBooleanProperty(View3DWalls, Value); }
    // True while the panel is being destroyed (its series are leaving it).
    bool DestroyingPanel() const { return FDestroyingPanel; }
    // Threads for preparing the series before they are drawn; below 2 prepares serially.
    int ParallelThreads = 0;
    // Whether the plotting rectangle at depth Z faces away, so its wall and the axes on
    // it are drawn after the series (never on a canvas with full rotation).
    bool DrawBackWallAfter(int Z);
    // Set at every draw: a 3D view seen so that series run the other way (an orthogonal
    // angle above 90, else a rotation below 180).
    bool InvertedRotation = false;
    void CalcInvertedRotation();
    void CalcSize3DWalls();

    // --- colours
    std::vector<TColor>& ColorPalette() { return FColorPalette; }
    void SetColorPalette(const std::vector<TColor>& Value) { FColorPalette = Value; }

    // --- tools and animations
    // --- mouse hover
    // Hover highlighting of the chart's series, labels and legend (shown when visible).
    TDuzHover* Hover() const { return FHover.get(); }
    void SetHover(const TDuzHover* Value);
    // Every active series, last first, looks at the mouse; true when any claims it.
    bool CheckMouseSeries(int X, int Y);
    // The axis label under the mouse becomes its axis' hovered label; true when one is.
    bool CheckMouseAxes(int X, int Y);
    // No point stays hovered once the mouse has left; tools hear cteMouseLeave.
    void InternalDoMouseLeave() override;

    TChartTools& Tools() { return FTools; }
    TChartAnimations& Animations() { return FAnimations; }
    // Formats S like the stored theme chart's series of its class (else its themed or a
    // plain series); nothing without a theme.
    void ApplyThemeSeries(TChartSeries* S);
    // Formats a tool joining the chart like the theme chart's first tool of its class
    // (nothing without one); the tool keeps its own series or axis and its tag.
    void ApplyThemeTools(TDuzCustomTool* Tool) override;

    // --- streaming: the series a chart file stores, in list order (DontSerialize left out)
    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
    // Older files kept the paging settings on the chart: read into Pages, never written.
    void DefineProperties(TFiler& Filer) override;
    // Refills the series groups from the member indexes read and restores the page read.
    void Loaded() override;

    // --- events
    TAxisOnGetLabel OnGetAxisLabel;
    TAxisOnGetNextAxisLabel OnGetNextAxisLabel;
    TNotifyEvent OnBeforeDrawChart, OnBeforeDrawAxes, OnBeforeDrawSeries;
    TChartAllowScrollEvent OnAllowScroll;
    // After a series joined the list, and after one left it.
    std::function<void(TChartSeries* Series)> OnAddSeries, OnRemoveSeries;
    // When set, series draw each point through it instead of their own DrawValue.
    std::function<void(TChartSeries* Series, int ValueIndex)> OnDrawValue;

    // --- what a legend asks of the panel it lists (the chart fills these in)
    // A row's text as shown by the given legend (the chart's own or a tool's).
    virtual QString InternalFormattedLegend(TCustomChartLegend* Legend, int Index) { return {}; }
    // The text, symbol and box positions of a legend row, and the legend's rectangle,
    // as the chart's events may move them.
    virtual void GetLegendPos(int Index, int& X, int& Y, int& XColor) {}
    virtual void GetLegendRect(TRect& Rect) {}
    // The background of the last legend laid out, and its symbol pen (nullptr: the
    // default pen).
    TColor LegendColor = clWhite;
    TDuzPen* LegendPen = nullptr;

    // --- layout and pipeline
    virtual int CalcWallSize(const TChartAxis* Axis) const { return 0; }
    void CalcAxisRect();
    void CalcSeriesRect();
    void RecalcWidthHeight();
    // The drawing order of the series (by z-order) of the last drawing.
    const std::vector<TChartSeries*>& DrawOrder() const { return FDrawOrder; }
    // Which part of the chart is at (X, Y).
    TChartAxis* AxisClicked(int X, int Y) const;
    TChartSeries* SeriesClicked(int X, int Y, int& ValueIndex) const;

    // --- overrides of the panel's chart queries
    TCustomAxisPanel* AsAxisPanel() override { return this; }
    int SeriesIndexOf(const TCustomChartSeries* Series) const override;
    void InternalAddSeries(TCustomChartSeries* Series) override;
    void RemoveSeries(TCustomChartSeries* Series) override;
    // The series at Index leaves the list; nothing for an index out of the list.
    void RemoveSeries(int Index);
    // Tells the chart's listeners (the editor's series list, tools) as a TDuzSeriesEvent;
    // nothing while DoNotBroadcast is set.
    void BroadcastSeriesEvent(TCustomChartSeries* Series, TChartSeriesEvent Event) override;
    bool DoNotBroadcast = false;
    TColor GetDefaultColor(int Index) const override;
    TColor GetFreeSeriesColor(bool CheckBackground, TChartSeries* Series) override;
    void ColorPaletteChanged() override;
    TChartAxis* GetLeftAxis() const override { return LeftAxis(); }
    TChartAxis* GetTopAxis() const override { return TopAxis(); }
    TChartAxis* GetRightAxis() const override { return RightAxis(); }
    TChartAxis* GetBottomAxis() const override { return BottomAxis(); }
    bool IsAxisHorizontal(const TChartAxis* Axis) const override;
    bool IsDepthAxis(const TChartAxis* Axis) const override;
    bool IsAxisCalendarStep(const TChartAxis* Axis, TDateTimeStep Step) const override;
    void SplitVertAxes(int Percent) override;
    int AxisCalcSizeValue(TChartAxis* Axis, double Value) const override;
    int AxisIndexOf(const TChartAxis* Axis) const override;
    bool HasActiveSeries(const TChartAxis* Axis, bool Default) const override;
    TChartAxis* FirstUsedCustomAxis(bool Horizontal) const override;
    TChartAxis* AxisAt(int Index) const override;
    int CustomAxisIndexOf(const TChartAxis* Axis) const override;
    TChartAxis* CustomAxisAt(int Index) const override;
    TChartTools* GetTools() const override { return const_cast<TChartTools*>(&FTools); }
    TChartAnimations* GetAnimations() const override { return const_cast<TChartAnimations*>(&FAnimations); }
    // --- what the series ask of their chart
    int HostSeriesCount() const override { return SeriesCount(); }
    TChartSeries* HostSeries(int Index) const override { return Series(Index); }
    int HostSeriesWidth3D() const override { return SeriesWidth3D; }
    double HostMinMax(TChartAxis* Axis, bool IsMin, bool IsX) const override { return InternalMinMax(Axis, IsMin, IsX); }
    QString HostAxisLabel(TChartAxis* Axis, double Value) override;

protected:
    void InternalDraw(const TRect& UserRect) override;
    // Steps of the pipeline the chart fills in.
    virtual void DrawTitlesAndLegend(bool BeforeSeries) {}
    virtual void CalcWallsRect() {}
    virtual void DrawWalls() {}
    virtual bool IsFreeSeriesColor(TColor AColor, bool CheckBackground, TChartSeries* Series) const;
    void DrawAxes();
    void DrawSeries();
    // Prepares every active series that can on worker threads (ParallelThreads > 1).
    void TryParallelSeries();
    void SetSeriesZOrder();
    void ApplyMaxMinOffsets(TChartAxis* Axis, TRect& M);
    double CalcPageMinMax(TChartAxis* Axis, bool IsMin, bool IsX) const;

private:
    TChartSeriesList FSeriesList{this};
    std::unique_ptr<TDuzHover> FHover;
    TChartTools FTools{this};
    TChartAnimations FAnimations{this};
    TChartAxes FAxes{this};
    std::unique_ptr<TChartAxis> FLeftAxis, FTopAxis, FRightAxis, FBottomAxis;
    std::unique_ptr<TChartDepthAxis> FDepthAxis, FDepthTopAxis;
    std::unique_ptr<TChartCustomAxes> FCustomAxes;
    std::vector<TColor> FColorPalette;
    TChartPage FPage{this};
    int F3DPercent = 15;
    std::vector<TChartSeries*> FDrawOrder;
    bool FClipped = false;
    void ClipRegionCreate();
    void ClipRegionDone();
    void DrawMarksSeries(TChartSeries* S);
    void DrawOneSeries(TChartSeries* S);
    void DrawSeriesGroup(TChartSeries* S);
    void DrawAllSeriesValue(TChartSeries* S, int SeriesIndex, int ValueIndex);
    bool FAxisVisible = true;
    bool FAxisBehind = true;
    bool FDestroyingPanel = false;
};

}  // namespace duz
