// The gallery panel: a grid of small live charts, one per registered series type of a
// gallery page (or per given class, or whatever charts a caller adds), from which the
// user picks one with the mouse or the keys. The series gallery, the pen, brush and
// gradient editors and the filters gallery all show their choices in one.
#pragma once

#include "chart/engine/Chart.h"
#include "platform/ui/ExtControls.h"

#include <memory>
#include <vector>

namespace duz {

class TChartGalleryPanel;
class TDuzPanelHost;
class TDuzSeriesType;

// The gallery's background colour (white unless a program changes it).
extern TColor clDuzGallery;

// One cell of a gallery panel.
class TGalleryChart : public TCustomChart {
    DUZ_CLASS(TGalleryChart)
public:
    explicit TGalleryChart(TComponent* AOwner = nullptr);
    ~TGalleryChart() override;

    TDuzSeriesType* SeriesType = nullptr;
    bool DisabledSeries = false;
    bool CanSetFocus = true;
    bool ICreatingBitmap = false;
    bool IMouseInside = false;
    bool Smooth() const { return FSmooth; }
    void SetSmooth(bool Value);
    // The panel the cell sits in (set when it is added to one).
    TChartGalleryPanel* Gallery = nullptr;
    // Drawing of the cell's maker over the chart (after the gallery's own).
    TNotifyEvent OnCellDrawn;

    // The selection look (gradient back, bold title, raised bevel) and back.
    void Focus(bool Is3D);
    void UnFocus(bool Is3D);
    bool IsFocused() const;
    // 5 pixels (percent) of margin in 2D, 4 in 3D.
    void SetMargins();
    // Title size from the cell width, lowered while the title is wider than half of it.
    void SetTitleFontSize(int Extra);
    // The cell's series for its SeriesType.
    void CreateSeriesType(TChartGalleryPanel* Panel);
    // The sub-gallery arrow of a focused cell.
    TRect ArrowRect() const;
    // What is drawn over the chart (smoothing, arrow, grey look of a disabled cell,
    // the frame while the mouse is inside).
    void AfterDraw();

    void KeyDown(std::uint16_t& Key, TDuzShiftState Shift) override;
    void MouseUp(TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    void MouseMove(TDuzShiftState Shift, int X, int Y) override;
    void DblClick() override;
    void InternalDoMouseLeave() override;

private:
    void DrawSmoothChart();
    void DrawSubGalleryArrow();
    bool FSmooth = false;
};

// The cells of a panel, owned here.
class TChartList {
public:
    explicit TChartList(TChartGalleryPanel* AGallery);
    ~TChartList();
    int Count() const { return int(FItems.size()); }
    TGalleryChart* Get(int Index) const { return FItems[std::size_t(Index)].chart.get(); }
    int IndexOf(const TGalleryChart* Chart) const;
    // Takes the cell and shows it on the panel.
    void Add(std::unique_ptr<TGalleryChart> Chart);
    // Frees every cell (the panel's IRemoving is set meanwhile).
    void FreeAll();
    TDuzPanelHost* HostOf(const TGalleryChart* Chart) const;

    TChartGalleryPanel* const IGallery;

private:
    struct Cell {
        Cell();
        Cell(Cell&&) noexcept;
        Cell& operator=(Cell&&) noexcept;
        ~Cell();
        std::unique_ptr<TGalleryChart> chart;
        std::unique_ptr<TDuzPanelHost> host;
    };
    std::vector<Cell> FItems;
};

class TChartGalleryPanel : public ::TScrollBox {
public:
    explicit TChartGalleryPanel(::TComponent* AOwner = nullptr);
    ~TChartGalleryPanel() override;

    int NumCols() const { return FNumCols; }
    void SetNumCols(int Value);
    int NumRows() const { return FNumRows; }
    void SetNumRows(int Value);
    double AspectRatio() const { return FAspectRatio; }
    void SetAspectRatio(double Value);
    bool View3D() const { return FView3D; }
    void SetView3D(bool Value);
    bool Smooth() const { return FSmooth; }
    void SetSmooth(bool Value);
    // Gives every cell the look of a theme class, then makes its series gallery samples again.
    void UseTheme(const TClassInfo* Theme);
    bool DisplaySub = false;
    bool FocusRotation = true;

    TChartList& Charts() { return FCharts; }
    int ChartCount() const { return FCharts.Count(); }
    TGalleryChart* GetChart(int Index) const { return FCharts.Get(Index); }
    TGalleryChart* SelectedChart() const { return ISelectedChart; }
    TChartSeries* SelectedSeries = nullptr;
    bool CheckSeries = false;
    bool FunctionsVisible = false;
    bool CanSetFocus = true;
    // The canvas class of the cells (by name; empty: the cells' own).
    QString CanvasClass;
    bool ICreating = false;
    bool IRemoving = false;
    bool IResizing = false;
    bool ISubGallery = false;

    // A cell for a registered type, added to the panel.
    TGalleryChart* CreateChart(TDuzSeriesType* AType);
    // One cell per registered type of the page (functions when FunctionsVisible).
    void CreateGalleryPage(const QString& PageName);
    // One cell per class that has a registered type, in the given order.
    void CreateChartList(const std::vector<const TClassInfo*>& Classes);
    // A sub-gallery cell of the series class in tmpType: variant Index with its caption.
    TGalleryChart* CreateSubChart(const QString& Caption, int Index, TDuzSeriesType* AType);
    // Finishes a cell made by a caller: takes it, routes its events and gives it the
    // panel's 3D view and canvas.
    TGalleryChart* FinishAdd(std::unique_ptr<TGalleryChart> Chart, bool Disabled);
    void FreeAllCharts();
    void ResizeCharts();
    virtual void SelectChart(TGalleryChart* Chart);
    void SelectSeries(TChartSeries* ASeries);
    const TClassInfo* SelectedSeriesClass() const;
    bool GetSeriesClass(const TClassInfo*& SeriesClass, const TClassInfo*& FunctionClass, int& SubIndex) const;
    void ShowSelectedChart();
    void FindSelectedChart();
    // Arrow keys move the selection, Enter chooses it, Alt+Down opens the sub-gallery.
    void GalleryKeyDown(std::uint16_t& Key, TDuzShiftState Shift);
    // Layout of the last ResizeCharts.
    int ColWidth() const { return FColWidth; }
    int RowHeight() const { return FRowHeight; }

    static bool DefaultSmooth();
    static void SaveSmooth(bool Value);
    static int DefaultMode();
    static void SaveMode(int Value);

    ::TNotifyEvent OnChangeChart;
    ::TNotifyEvent OnSelectedChart;
    ::TNotifyEvent OnShowSubGallery;
    ::TNotifyEvent OnSubSelected;

private:
    bool ValidSeries(const TDuzSeriesType* AType, const QString& APage) const;
    void ChartsChanged();
    TChartList FCharts{this};
    TGalleryChart* ISelectedChart = nullptr;
    int FNumCols = 4;
    int FNumRows = 0;
    double FAspectRatio = 1.0;
    bool FView3D = true;
    bool FSmooth = false;
    bool FOldSmooth = false;
    int FColWidth = 0;
    int FRowHeight = 0;
};

}  // namespace duz
