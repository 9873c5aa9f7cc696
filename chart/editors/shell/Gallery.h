// The series gallery dialog ("RadUvudo Gallery"): the kind of series to add or the new
// kind of a series, a function with a live demonstration, or a whole chart template; its
// alternative list style with the variants of the selected class; and the templates.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

#include <functional>
#include <memory>

namespace duz {

class TChart;
class TChartSeries;
class TComponent;
class TCustomAxisPanel;
class TCustomChart;
class TChartGalleryPanel;
class TGalleryChart;
class TChartListBox;
class TDuzPanelHost;
class TDuzFunction;
class TDuzSeriesType;
struct TClassInfo;

// Fills a gallery panel with ready-made chart templates.
class TDuzTemplate {
public:
    TDuzTemplate(::TComponent* AOwner, TChartGalleryPanel* ATemplates) : Owner(AOwner), Templates(ATemplates) {}
    virtual ~TDuzTemplate() = default;
    // A new cell with the title, added to the templates panel.
    TGalleryChart* NewTemplate(const QString& Title);
    virtual void Add();
    // The owner of a template's function: the owner's own (a gallery's), else the cell.
    duz::TComponent* FunctionOwner(TGalleryChart* Cell) const;
    // A series of the cell computed by a function of the class, owned as above.
    TChartSeries* NewFunctionSeries(TGalleryChart* Cell, const TClassInfo& SeriesClass,
                                    const TClassInfo& FunctionClass) const;

    ::TComponent* Owner;
    TChartGalleryPanel* Templates;
};
// The template class the gallery makes (another library may add templates).
extern std::function<std::unique_ptr<TDuzTemplate>(::TComponent* Owner, TChartGalleryPanel* Templates)>
    DuzTemplateClass;

// What the gallery hands back.
struct TGalleryChoice {
    const TClassInfo* SeriesClass = nullptr;
    const TClassInfo* FunctionClass = nullptr;
    bool View3D = true;
    int SubIndex = 0;
    int PaletteIndex = -1;
};

class TDuzGallery : public ::TForm {
public:
    explicit TDuzGallery(::TComponent* AOwner = nullptr);
    ~TDuzGallery() override;

    static TDuzGallery* AddFunctionGallery(::TComponent* AOwner, TCustomChart* AChart,
                                           std::function<void()> OnSelected);
    void HideFunctions();
    void HideButtons();
    bool GetSeriesClass(TGalleryChoice& Choice);

    void FormShow();
    void TabTypesChange();
    void TabPagesChange();
    void SwitchAlternate();
    void FillPageList();
    void ListSelected();
    void SearchChange();
    void ApplyPalette();
    void CB3DClick();
    void CBSmoothClick();
    void LBFuncsClick();
    void TBDataChange();
    void AddFunctionDemo(TDuzSeriesType* AType);
    // The function of the demonstration chart, or none.
    TDuzFunction* DemoFunction() const;
    // Fills a source series of the demonstration with Count values.
    void AddSampleData(TChartSeries* Series, int Count) const;
    void LoadTemplateChart(TGalleryChart* Template, TCustomChart* Target);
    TDuzSeriesType* CurrentFunctionType() const;

    bool IHideFunctions = false;
    bool InFunctions = false;
    bool OnlyFunctions = false;
    bool AlternateStyle = false;
    TChartSeries* IOldSeries = nullptr;
    TCustomChart* ITargetChart = nullptr;
    TCustomChart* IFunctionChart = nullptr;
    std::function<void()> FSelectedFunction;
    int IGalleryWidth = 0;
    int IGalleryHeight = 0;
    const TClassInfo* OldClass = nullptr;

    ::TPanel* P1 = nullptr;
    ::TCheckBox* CB3D = nullptr;
    ::TCheckBox* CBSmooth = nullptr;
    ::TComboBox* CBPalette = nullptr;
    ::TEdit* ESearch = nullptr;
    ::TButton* BOK = nullptr;
    ::TButton* BCancel = nullptr;
    ::TPageControl* TabTypes = nullptr;
    ::TTabSheet* TabSeries = nullptr;
    ::TTabSheet* TabFunctions = nullptr;
    ::TTabSheet* TabTemplates = nullptr;
    ::TTabControl* TabPages = nullptr;
    TChartGalleryPanel* ChartGalleryPanel1 = nullptr;
    ::TPanel* PanelFuncTop = nullptr;
    ::TComboBox* CBFuncPage = nullptr;
    ::TTrackBar* TBData = nullptr;
    ::TEdit* EPeriod = nullptr;
    ::TComboBox* CBPeriod = nullptr;
    ::TListBox* LBFuncs = nullptr;
    std::unique_ptr<TChart> ChartFunctions;
    TChartGalleryPanel* Templates = nullptr;
    ::TPanel* TopPanel = nullptr;
    ::TSpeedButton* SpeedButton1 = nullptr;
    ::TComboBox* CBPage = nullptr;
    TChartListBox* ChartListBox1 = nullptr;
    std::unique_ptr<TChart> IChart;
    TChartGalleryPanel* ChartSubGallery = nullptr;
    ::TSplitter* Splitter1 = nullptr;
    // Owns, for the dialog, the functions of the templates' series.
    std::unique_ptr<duz::TComponent> TemplatesOwner;

private:
    void FillFunctionPages();
    void FillFunctions();
    void FillSeriesPages();
    std::unique_ptr<TDuzPanelHost> FunctionsHost;
    std::unique_ptr<TDuzFunction> IDemoFunction;
    std::unique_ptr<TDuzSeriesType> tmpType;
    bool SearchLabelled = false;
    bool ISettingPeriod = false;
    bool SeriesFilled = false;
    bool FunctionsFilled = false;
    bool AltFilled = false;
};

bool GetChartGalleryClass(::TComponent* AOwner, TChartSeries* ASeries, bool ShowFunctions, TGalleryChoice& Choice,
                          bool CheckSeries, int Width, int Height, TCustomAxisPanel* AChart);
// A new series of the chosen kind in the chart (none when cancelled or a template was
// chosen). With an old series functions are hidden and its own class creates nothing.
TChartSeries* CreateNewSeriesGallery(::TComponent* AOwner, TChartSeries* OldSeries, TCustomAxisPanel* AChart,
                                     bool ShowFunctions, bool CheckSeries, int& SubIndex, int Width = 0,
                                     int Height = 0, bool* Chosen = nullptr);
// Replaces the series by one of the kind chosen; false when the dialog was cancelled (the
// series' own kind chosen is true, with the series kept).
bool ChangeSeriesTypeGallery(::TComponent* AOwner, TChartSeries*& ASeries);
// The function class chosen on the Functions tab alone, or none.
const TClassInfo* GetChartGalleryFunction(::TComponent* AOwner);
// Installs the series list's gallery hooks; removing puts them back empty.
void InstallGalleryHooks();
void RemoveGalleryHooks();

}  // namespace duz
