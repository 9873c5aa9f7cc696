// The Paging page of the chart editor: points per page, the last page's scale, axis
// scaling per page, the legend of the current page and the page-number tool; and the bar
// of first, previous, next and last page buttons bound to a chart.
#pragma once

#include "chart/editors/shell/DuzNavigator.h"

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/ExtControls.h"
#include "chart/engine/DuzPanel.h"
#include "platform/ui/Form.h"

#include <memory>

#include <functional>

namespace duz {

class TCustomAxisPanel;
class TDuzCustomTool;

// Opens the editor of a tool (the tools page installs it).
extern std::function<void(::TComponent* Owner, TDuzCustomTool* Tool)> DuzEditToolProc;

// The first four buttons of the navigator bar.
using TDuzNavigateButton = TDuzNavigateBtn;

class TChartPageNavigator : public ::TPanel, public IDuzEventListener {
public:
    explicit TChartPageNavigator(::TComponent* AOwner = nullptr);
    ~TChartPageNavigator() override;
    // Another page shown or the data changed: the buttons follow.
    void DuzEvent(TDuzEvent* Event) override;
    // Binds an axis panel (anything else binds nothing).
    void SetPanel(TCustomAxisPanel* APanel);
    TCustomAxisPanel* Panel() const { return FPanel; }
    int PageCount() const;
    void BtnClick(TDuzNavigateButton Button);
    void EnableButtons();
    // One page: printed. More: the print dialog offers the range of pages (all chosen at
    // first) and the confirmed range is printed.
    void Print();

    ::TSpeedButton* Buttons[4] = {};
    ::TNotifyEvent OnButtonClicked;

private:
    TCustomAxisPanel* FPanel = nullptr;
    class Watcher;
    std::unique_ptr<Watcher> FWatcher;
};

// Prints the chart's pages From..To, one print job each; the page shown stays.
void PrintChartPages(TCustomAxisPanel* Chart, int From, int To);

// Makes the page navigator the print preview's (RemovePreviewPageNavigator undoes it).
void InstallPreviewPageNavigator();
void RemovePreviewPageNavigator();

class TFormDuzPage : public ::TForm {
public:
    TFormDuzPage(::TComponent* AOwner, TCustomAxisPanel* AChart);
    void FormShow();
    void SetNoPages();
    void ShowPageNumber();
    // The chart's first page-number tool; made when Create is set and there is none.
    TDuzCustomTool* PageNumTool(bool Create);
    void RefreshEditButton();
    void PointsPerPageChange();
    void CBNoPagesClick();
    void CBPageNumClick();
    void BEditToolClick();

    ::TLabel* LabelPoints = nullptr;
    ::TEdit* SEPointsPerPage = nullptr;
    ::TUpDown* UDPointsPerPage = nullptr;
    ::TCheckBox* CBNoPages = nullptr;
    ::TCheckBox* CBScaleLast = nullptr;
    ::TCheckBox* CBAutoScale = nullptr;
    ::TCheckBox* CBPageLegend = nullptr;
    ::TCheckBox* CBPageNum = nullptr;
    ::TButton* BEditTool = nullptr;
    TChartPageNavigator* ChartPageNavigator1 = nullptr;
    ::TLabel* LabelPages = nullptr;

private:
    TCustomAxisPanel* Chart() const { return ChartPageNavigator1->Panel(); }
    bool Filling = false;
};

}  // namespace duz
