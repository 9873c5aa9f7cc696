// The chart editor's "Data" page: the data grid of the chart with its navigator, the
// switches of the grid's columns and a button that copies the points as text.
#pragma once

#include "platform/ui/Form.h"

class TPanel;
class TSpeedButton;

namespace duz {

class TChartGrid;
class TChartGridNavigator;
class TCustomAxisPanel;
class TChartSeries;

class TChartDataPage : public ::TForm {
public:
    explicit TChartDataPage(::TComponent* AOwner = nullptr);
    ~TChartDataPage() override;
    // Binds the grid to the chart and shows its state on the switches (every time the
    // page is shown); the grid takes the focus when asked (not while a tree beside the
    // page has the keys).
    void Activate(TCustomAxisPanel* AChart, bool TakeFocus = true);
    // Binds the grid to one series (and its chart): the series page's "Manual" data.
    void ActivateSeries(TChartSeries* ASeries);

    TChartGrid* ChartGrid1 = nullptr;
    ::TPanel* PanelBottom = nullptr;
    TChartGridNavigator* Navigator = nullptr;
    ::TSpeedButton* SBGridText = nullptr;
    ::TSpeedButton* SBGridCol = nullptr;
    ::TSpeedButton* SBGrid3D = nullptr;
    ::TSpeedButton* SBGridX = nullptr;
    ::TSpeedButton* SBGridVisuals = nullptr;
    ::TSpeedButton* SBCopyData = nullptr;

private:
    void ShowState();
    void ShowGrid(bool TakeFocus);
};

}  // namespace duz
