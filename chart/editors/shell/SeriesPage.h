// The series page of the chart editor: one series at a time, chosen in a combo, with the
// series' own editor on the Format tab, then General (cursor, depth, formats, axes,
// sorting, legend, hover), Marks and Data Source. EditSeriesDialog shows it alone.
#pragma once

#include "chart/engine/DuzPanel.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

#include <functional>
#include <memory>

namespace duz {

class TChartSeries;
class TChartValueList;
class TCustomAxisPanel;
class TChartListBox;
class TChartGrid;
class TButtonColor;
class TFormDuzShape;
class TMarginsEditor;
class TBackImageEditor;
class TChartGalleryPanel;
class TCustomChart;
class TCustomTextShape;
class TSeriesMarks;
struct TEditorFormClass;

class TFormDuzSeries : public ::TForm, public IDuzEventListener {
public:
    explicit TFormDuzSeries(::TComponent* AOwner = nullptr);
    ~TFormDuzSeries() override;

    // --- the page
    void SetCBSeries();
    void CBSeriesChange();
    void ChangeSeriesForms(const QString& TabCaption);
    void DestroySeriesForms();
    void PageSeriesChange();
    void PageSeriesChanging(bool& Allow);
    bool CheckCanClose();
    bool CanModifySeries() const;
    // A new tab of the series page for an editor that adds its own pages, or the editor
    // alone when Parent does not belong to a series page.
    static ::TForm* InsertSeriesForm(::TWinControl* Parent, const QString& EditorClass, duz::TObject* Edited,
                                     const QString& Caption, int Position);
    static void AddToTab(::TForm* Form, ::TTabSheet* Sheet, duz::TObject* Edited);
    // The editor form class the series names, or nullptr.
    static const TEditorFormClass* SeriesEditorForm(const TChartSeries* Series);

    // --- General tab
    void FillGeneral();
    // The list that "Z DateTime" shows: the depth axis' list, else the depth-top axis'.
    TChartValueList* ZValueList() const;
    void FillAxes();
    void SortChange();
    void DepthChange();
    void CBDepthClick();
    void AxisComboChange(bool Horizontal);
    void LegendTabShow();
    void HoverTabShow();
    // The tabs' own editors let go of the objects of a series that goes away.
    void ForgetSeriesObjects();

    // --- Data Source tab
    void SetTabDataSource();
    void CBDataSourcestyleChange();
    void CreateDataSourceForm();
    // The detail grid and total of the data grid's current row (the "Manual" data of a
    // series with detail series).
    void ShowDetailRow();
    bool DestroyDataSourceForm();
    void DetachSource();
    void ESamplesChange();
    void BApplyRandomClick();
    void BClearRandomClick();
    void BApplySourceClick();

    // --- Marks tab
    static void FillMarksStyle(::TStrings* Items);
    static TFormDuzShape* MarkSymbolsForm(::TComponent* AOwner, duz::TObject* Symbol, ::TWinControl* Parent);
    void SetTabSeriesMarks();
    void FillMarksTail();
    void EnableMultiLine();
    void PageControlMarksChange();
    void FillMarksChildren();
    void LBChildrenClick();
    void CheckMarksFormat();
    void BAddChildClick();
    void BDeleteChildClick();
    void RGMarkStyleClick();
    void CreateMarksGallery();
    void MarksGalleryChoose();
    TSeriesMarks* Marks() const;
    // The selected child mark's shape, or nullptr for the "Default" row.
    TCustomTextShape* SelectedChildMark() const;

    void DuzEvent(TDuzEvent* Event) override;

    TChartSeries* TheSeries = nullptr;
    TCustomAxisPanel* TheChart = nullptr;
    TChartSeries* LastSeries = nullptr;
    TChartListBox* TheListBox = nullptr;
    bool ShowTabDataSource = true;
    bool ShowTabGeneral = true;
    bool ShowTabMarks = true;
    bool IsDssGraph = false;
    bool CreatingForm = true;
    bool ChangingPage = false;
    bool IChangingMarks = false;
    ::TForm* DataSourceStyle = nullptr;
    TBackImageEditor* ILegend = nullptr;
    TFormDuzShape* IHover = nullptr;
    ::TForm* IMarksObject = nullptr;
    TFormDuzShape* IMarksSymbol = nullptr;
    TMarginsEditor* IMarksMargins = nullptr;
    std::function<void(TFormDuzSeries* Page, TDuzEvent* Event)> OnDuzEvent;

    // Called with (page, chart) when the page shows and has a series.
    static std::function<void(TFormDuzSeries*, TCustomAxisPanel*)> InternalOnCreateEditSeries;

    ::TPanel* PanelTop = nullptr;
    ::TImage* ImageSeries = nullptr;
    ::TLabel* LabelSeriesClass = nullptr;
    ::TComboBox* CBSeries = nullptr;
    // The colour swatch: the series' legend symbol; a click chooses the series colour.
    ::TCustomPaintControl* PaintBox1 = nullptr;
    ::TPageControl* PageSeries = nullptr;
    ::TTabSheet* TheTabSheet = nullptr;
    ::TTabSheet* TabGeneral = nullptr;
    ::TTabSheet* TabMarks = nullptr;
    ::TTabSheet* TabDataSource = nullptr;
    ::TCheckBox* CBPersistent = nullptr;
    ::TTimer* Timer1 = nullptr;

    // General
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabLegend = nullptr;
    ::TTabSheet* TabHover = nullptr;
    ::TComboBox* CBCursor = nullptr;
    ::TButton* SpeedButton1 = nullptr;
    ::TLabel* LabelDepth = nullptr;
    ::TEdit* EDepth = nullptr;
    ::TUpDown* UDDepth = nullptr;
    ::TCheckBox* CBDepth = nullptr;
    ::TComboBox* CBFormat = nullptr;
    ::TButton* Button1 = nullptr;
    ::TEdit* EPercentFormat = nullptr;
    ::TButton* Button2 = nullptr;
    ::TGroupBox* GBHorizAxis = nullptr;
    ::TComboBox* CBHorizAxis = nullptr;
    ::TCheckBox* CBXDateTime = nullptr;
    ::TGroupBox* GBVertAxis = nullptr;
    ::TComboBox* CBVertAxis = nullptr;
    ::TCheckBox* CBYDateTime = nullptr;
    ::TCheckBox* CBZDateTime = nullptr;
    ::TCheckBox* CBShowInEditor = nullptr;
    ::TComboBox* CBSortBy = nullptr;
    ::TComboBox* CBSortOrder = nullptr;
    ::TCheckBox* CBCaseSensitive = nullptr;
    ::TButton* BVisual = nullptr;
    ::TCheckBox* CBShowInLegend = nullptr;
    ::TEdit* ELegendText = nullptr;

    // Data Source
    ::TPanel* PanTop = nullptr;
    ::TComboBox* CBDataSourcestyle = nullptr;
    ::TButton* NewDataButton = nullptr;
    ::TButton* EditDataButton = nullptr;
    ::TButton* DeleteDataButton = nullptr;
    ::TComboBox* CBAggregate = nullptr;
    ::TPanel* PanelGrid = nullptr;
    ::TForm* ChartGrid1 = nullptr;
    // The pop-up menu of the data grid, the chart editor's own (its colour and row commands).
    ::TPopupMenu* PopupData = nullptr;
    ::TPanel* PanelRandomSource = nullptr;
    ::TEdit* ESamples = nullptr;
    ::TCheckBox* CBSamplesDefault = nullptr;
    ::TButton* BApplyRandom = nullptr;
    ::TButton* Button3 = nullptr;
    ::TPanel* PanelSeriesSource = nullptr;
    ::TComboBox* CBSeriesSource = nullptr;
    ::TButton* BApplySource = nullptr;
    ::TButton* BClearSource = nullptr;
    ::TPanel* PanelDetail = nullptr;
    ::TLabel* LabelDetail = nullptr;
    ::TLabel* LabelDetailTotal = nullptr;
    // The detail series of the data grid's current point.
    TChartGrid* DetailGrid = nullptr;

    // Marks
    ::TPageControl* PageControlMarks = nullptr;
    ::TTabSheet* TabSheet1 = nullptr;
    ::TTabSheet* TabMarksText = nullptr;
    ::TTabSheet* TabSymbol = nullptr;
    ::TTabSheet* TabSheet2 = nullptr;
    ::TTabSheet* TabTail = nullptr;
    ::TTabSheet* TabMargins = nullptr;
    ::TTabSheet* TabMarksGallery = nullptr;
    ::TCheckBox* CBMarksVisible = nullptr;
    ::TCheckBox* CBMarkClip = nullptr;
    ::TEdit* EMarksEvery = nullptr;
    ::TUpDown* UDEvery = nullptr;
    ::TCheckBox* CBMultiLine = nullptr;
    ::TCheckBox* CBAllVisible = nullptr;
    ::TCheckBox* CBFontSeriesColor = nullptr;
    ::TCheckBox* CBAutoPos = nullptr;
    ::TCheckBox* CBOnTop = nullptr;
    ::TTrackBar* TBAngle = nullptr;
    ::TLabel* LAngle = nullptr;
    ::TCheckBox* CBSoftClip = nullptr;
    ::TCheckBox* CBSeriesTransp = nullptr;
    ::TCheckBox* CBTransparent = nullptr;
    ::TListBox* LBChildren = nullptr;
    ::TSpeedButton* BAdd = nullptr;
    ::TSpeedButton* BDelete = nullptr;
    ::TComboBox* CBLayout = nullptr;
    ::TPageControl* PageMarksItems = nullptr;
    ::TTabSheet* TabMarksOptions = nullptr;
    ::TTabSheet* TabMarksFormat = nullptr;
    ::TComboBox* RGMarkStyle = nullptr;
    ::TCheckBox* CBMarkChildVisible = nullptr;
    ::TComboBox* CBTextAlign = nullptr;
    ::TPageControl* PageArrows = nullptr;
    ::TTabSheet* TabArrowOptions = nullptr;
    ::TTabSheet* TabArrowBorder = nullptr;
    ::TTabSheet* TabArrowPointer = nullptr;
    ::TEdit* SEArrowLength = nullptr;
    ::TUpDown* UDArrowsLength = nullptr;
    ::TEdit* EArrowDist = nullptr;
    ::TUpDown* UDArrowDist = nullptr;
    ::TComboBox* CBHead = nullptr;
    ::TEdit* Edit1 = nullptr;
    ::TUpDown* UDHeadSize = nullptr;
    ::TCheckBox* CBTailVisible = nullptr;
    ::TEdit* ETailHeight = nullptr;
    ::TUpDown* UDTailHeight = nullptr;
    ::TEdit* ETailWidth = nullptr;
    ::TUpDown* UDTailWidth = nullptr;
    ::TEdit* ETailMargin = nullptr;
    ::TUpDown* UDTailMargin = nullptr;
    ::TGroupBox* GBTailAlign = nullptr;
    ::TCheckBox* CBAlign = nullptr;
    ::TLabel* LTailEdge = nullptr;
    ::TComboBox* CBTailEdge = nullptr;
    ::TLabel* LTailAlign = nullptr;
    ::TComboBox* CBTailAlign = nullptr;
    TChartGalleryPanel* MarksGallery = nullptr;
    // The hidden chart of mark style templates.
    std::unique_ptr<TCustomChart> ChartMarks;

private:
    void MakeTop();
    void MakeGeneral();
    void MakeDataSource();
    void MakeMarks();
    void MakeMarkTemplates();
    void HideSeriesPage();
    void RepaintSwatch();
    void PaintSwatch(QPainter* Painter);
    void ListenTo(TCustomAxisPanel* Chart);
    class Watcher;
    std::unique_ptr<Watcher> FWatcher;
    bool FMarksGalleryBuilt = false;
    bool FArrowsBuilt = false;
    int FDataSourceItem = -1;
};

// The series page as a dialog of its own for one series.
void EditSeriesDialog(::TComponent* AOwner, TChartSeries* ASeries);

}  // namespace duz
