// A pager for a large series: a small overview chart in a strip along one edge of the main
// chart shows a copy of the series with a draggable, resizable colour band over the range
// the main chart shows. Moving the band scrolls the main chart; scrolling or zooming the
// main chart moves the band.
#pragma once

#include "chart/engine/ChartLists.h"
#include "chart/engine/SeriesPointer.h"

namespace duz {

class TChart;
class TChartAxis;
class TColorBandTool;
class TSubChartTool;

enum TScrollPagerAlign { saAfter, saBefore, saCustom };
extern const TEnumType TScrollPagerAlignType;

// An edge marker: remembers its pen colour while the mouse is over it.
class TScrollPagerPointer : public TSeriesPointer {
    DUZ_CLASS(TScrollPagerPointer)
public:
    using TSeriesPointer::TSeriesPointer;
    TColor FOldColor = 0;
    bool FMouseIn = false;
    bool FOldColorSaved = false;
};

class TScrollPagerTool : public TDuzCustomToolSeries {
    DUZ_CLASS(TScrollPagerTool)
    DUZ_PUBLISH
public:
    explicit TScrollPagerTool(TComponent* AOwner = nullptr);
    ~TScrollPagerTool() override;
    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TScrollPagerEditor"); }
    void SetParentChart(TCustomDuzPanel* Value) override;
    void SetActive(bool Value) override;
    void SetSeries(TChartSeries* Value) override;
    void ChartEvent(TChartToolEvent AEvent) override;
    void ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    QString Description() const override;
    QString LongDescription() const override;

    TScrollPagerAlign Align() const { return FAlign; }
    void SetAlign(TScrollPagerAlign Value);
    double DivisionRatio() const { return FDivisionRatio; }
    void SetDivisionRatio(double Value);
    bool NoLimitDrag();
    void SetNoLimitDrag(bool Value);
    TColor PointerHighlightColor() const { return FPointHLColor; }
    void SetPointerHighlightColor(TColor Value);
    TNotifyEvent OnScrolled;

    // Made on first use.
    TSubChartTool* SubChartTool();
    TChart* SubChartTChart();
    TColorBandTool* ColorBandTool();
    TScrollPagerPointer* StartLinePointer();
    TScrollPagerPointer* EndLinePointer();
    TChartSeries* SubChartSeries();

    // One more copy of ASeries in the overview (the first one makes it the paged series).
    void AddSeries(TChartSeries* ASeries);
    void RemoveSeries(TChartSeries* ASeries);
    TChartAxis* ParentNotMandatoryAxis() const;
    TChartAxis* SubChartNotMandatoryAxis();

protected:
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    bool Loading() const { return ComponentState() & csLoading; }
    bool ChartLoading() const;
    // The strip a chart file brought: a sub-chart tool of the chart tagged 1.
    bool AdoptStoredSubChart();
    void CheckPending();
    void SetupSeries(TChartSeries* ASeries);
    bool SeriesLinkExists(TChartSeries* ASeries);
    void CopySeries(TChartSeries* ASeries);
    void FreeClonedSeries();
    void ResetZoomPanning();
    void SetUpScrollPager();
    void SetUpChartLayout();
    void SetupChartRect();
    void SetUpColorBand();
    void CreateColorBand();
    void HookColorBand();
    void HookSubChart(TChart* Chart);
    void ColorBandChanged();
    void SubChartAfterDraw();
    void SubChartMouse(int Kind, int X, int Y);
    bool SeriesPointerClick(TScrollPagerPointer* Pointer, double Value, int X, int Y);
    void HighLight(TScrollPagerPointer* Pointer, double Value, int X, int Y);
    int MarkerPosition(double Value);

    TScrollPagerAlign FAlign = saAfter;
    double FDivisionRatio = 3.0;
    TColor FPointHLColor = 0x0000FF;
    TSubChartTool* FSubChartTool = nullptr;   // owned as a component
    TColorBandTool* FColorBand = nullptr;      // a tool of the overview
    TScrollPagerPointer* StoredPointer(std::unique_ptr<TScrollPagerPointer>& Pointer);
    TScrollPagerPointer* LinePointer(std::unique_ptr<TScrollPagerPointer>& Pointer);
    std::unique_ptr<TScrollPagerPointer> FStartPointer, FEndPointer;
    bool FStartPointerClicked = false;
    bool FEndPointerClicked = false;
    bool FPending = false;  // set up once the chart is read
};

}  // namespace duz
