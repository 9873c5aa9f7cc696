// The options page of map series: the map's transparency, render mode, point size, border,
// pattern, pointer, marks, legend, shadow and emboss, and shape by shape the text, code,
// Z, colour, pen, brush, transparency, vertices (a preview to drag them and a grid) and
// offset. Adds the "Grid 3D" page beside itself.
#pragma once

#include "chart/editors/shell/SeriesEditorPages.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

#include <memory>

namespace duz {

class TBrushDialog;
class TButtonColor;
class TChart;
class TChartGrid;
class TChartGridNavigator;
class TChartListBox;
class TDragPointTool;
class TDuzPanelHost;
class TDuzPolygon;
class TLineSeries;
class TMapSeries;
class TMarksTipTool;
class TPenDialog;
class TPolygonSeries;

class TMapSeriesEditor : public ::TForm {
public:
    explicit TMapSeriesEditor(::TComponent* AOwner = nullptr);
    ~TMapSeriesEditor() override;

    void FormShow();
    // The controls of the Values, Format and Points tabs follow whether the map has shapes.
    void EnableShapeTabs();
    void PageOptionsChange();
    void PageControl1Change();
    void PageControl2Change();
    // The shape list: refilled from the map, and refilled with the first selection.
    void FillShapes();
    void InitShapeList();
    // The shape of the selected list item, or none.
    TDuzPolygon* SelectedShape() const;
    void ChartListBox1Click();
    void CheckDefaultColor();
    void ETextChange();
    void ECodeChange();
    void EditZChange();
    void SBAddClick();
    void SBDeleteClick();
    void CBSortClick();
    void LParentShapeClick();
    void CBLegendStyleChange();
    // The preview's vertex Index was dragged: the shape's vertex follows.
    void ChartTool2DragPoint(int Index);

    TMapSeries* Map = nullptr;
    bool ChangingText = false;
    bool ChangingColor = false;
    // Set by whoever changed the shapes: the list is refilled on the next page change.
    bool DirtyList = false;
    // The polygon series of the shape to select first (none: the first shape).
    TPolygonSeries* InitialShape = nullptr;
    TSeriesEditorPage Grid3DForm;
    TPenDialog* IShapeBorder = nullptr;
    TBrushDialog* IShapePattern = nullptr;

    ::TPageControl* PageControl2 = nullptr;
    ::TTabSheet* TabGlobal = nullptr;
    ::TTabSheet* TabShapes = nullptr;
    ::TTabSheet* TabShadow = nullptr;
    ::TTabSheet* TabEmboss = nullptr;
    // Global
    ::TPageControl* PageOptions = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabPattern = nullptr;
    ::TTabSheet* TabPointer = nullptr;
    ::TTabSheet* TabMapMarks = nullptr;
    ::TTabSheet* TabLegend = nullptr;
    ::TLabel* LTransp = nullptr;
    ::TTrackBar* TBTransp = nullptr;
    ::TCheckBox* CBTransp = nullptr;
    ::TLabel* LRenderMode = nullptr;
    ::TComboBox* CBRenderMode = nullptr;
    ::TLabel* LPointSize = nullptr;
    ::TEdit* EPointSize = nullptr;
    ::TComboBox* CBPointUnits = nullptr;
    ::TCheckBox* CBMarksVisible = nullptr;
    ::TComboBox* CBMarksStyle = nullptr;
    ::TCheckBox* CBMarksAutoSize = nullptr;
    ::TCheckBox* CBMarksUpper = nullptr;
    ::TCheckBox* CBMarksCentroid = nullptr;
    ::TCheckBox* CBAutoTextColor = nullptr;
    ::TLabel* LLegendStyle = nullptr;
    ::TComboBox* CBLegendStyle = nullptr;
    ::TCheckBox* CBIncludeZero = nullptr;
    ::TCheckBox* CBIncludeUnnamed = nullptr;
    ::TGroupBox* GroupSort = nullptr;
    ::TRadioGroup* RGLegendSort = nullptr;
    ::TCheckBox* CBLegendSort = nullptr;
    // Shapes
    ::TPanel* PanelShapes = nullptr;
    ::TPanel* PanelShapesTop = nullptr;
    ::TLabel* LCount = nullptr;
    ::TLabel* LShapeCount = nullptr;
    TChartListBox* ChartListBox1 = nullptr;
    ::TPanel* PanelShapesButtons = nullptr;
    ::TSpeedButton* SBAdd = nullptr;
    ::TSpeedButton* SBDelete = nullptr;
    ::TCheckBox* CBSort = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabValues = nullptr;
    ::TTabSheet* TabFormat = nullptr;
    ::TTabSheet* TabData = nullptr;
    ::TTabSheet* TabShapeBorder = nullptr;
    ::TTabSheet* TabShapePattern = nullptr;
    ::TLabel* LText = nullptr;
    ::TEdit* EText = nullptr;
    ::TLabel* LCode = nullptr;
    ::TEdit* ECode = nullptr;
    ::TLabel* LZ = nullptr;
    ::TEdit* EditZ = nullptr;
    ::TLabel* LShapeIndex = nullptr;
    ::TLabel* ShapeIndex = nullptr;
    ::TLabel* LParent = nullptr;
    ::TLabel* LParentShape = nullptr;
    ::TCheckBox* CBClosed = nullptr;
    ::TCheckBox* CBVisible = nullptr;
    ::TCheckBox* CBGlobalPen = nullptr;
    ::TCheckBox* CBGlobalBrush = nullptr;
    TButtonColor* ButtonColor1 = nullptr;
    ::TCheckBox* CBDefaultColor = nullptr;
    ::TLabel* LShapeTransp = nullptr;
    ::TTrackBar* TBShapeTransp = nullptr;
    // Points
    ::TPageControl* PageControl4 = nullptr;
    ::TTabSheet* TabChartPoints = nullptr;
    ::TTabSheet* TabPoints = nullptr;
    ::TTabSheet* TabSheet1 = nullptr;
    std::unique_ptr<TChart> Chart1;
    std::unique_ptr<TDuzPanelHost> Chart1Host;
    TLineSeries* Series1 = nullptr;
    TMarksTipTool* ChartTool1 = nullptr;
    TDragPointTool* ChartTool2 = nullptr;
    TChartGrid* ChartGrid1 = nullptr;
    TChartGridNavigator* ChartGridNavigator1 = nullptr;
    ::TGroupBox* GroupOffset = nullptr;
    ::TLabel* LHorizOffset = nullptr;
    ::TTrackBar* TBHorizOffset = nullptr;
    ::TLabel* LVertOffset = nullptr;
    ::TTrackBar* TBVertOffset = nullptr;

private:
    void BuildGlobalPages();
    void BuildShapePages();
    void BuildPointPages();
    bool Filling = false;
};

}  // namespace duz
