// The theme selector: picks one of the registered themes or a user's theme file for a
// chart, previews it (alone or all side by side), changes the palette, the fonts and the
// colours, and saves the chart's look as a theme file. A dialog of its own or the
// "Themes" page of the chart editor.
#pragma once

#include "chart/canvas/Graphics.h"
#include "platform/ui/Form.h"

#include <memory>
#include <vector>

struct TRect;
class TButton;
class TControlCanvas;
class TLabel;
class TListBox;
class TMenuItem;
class TPageControl;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class TTabSheet;
class TTrackBar;
class TTreeNode;
class TTreeView;

namespace duz {

class TChart;
class TChartEditForm;
class TChartGrid;
class TChartSeries;
class TChartGalleryPanel;
class TCustomAxisPanel;
class TCustomChart;
class TDraw3D;
class TDuzPanelHost;
struct TClassInfo;

class TChartThemeSelector : public ::TForm {
public:
    explicit TChartThemeSelector(::TComponent* AOwner = nullptr, TCustomChart* AChart = nullptr);
    ~TChartThemeSelector() override;

    // The embedded form of the chart editor: no "Cancel", "&Apply" in place of "OK".
    static TChartThemeSelector* CreateEditor(::TComponent* AOwner, TCustomChart* AChart);

    TCustomChart* Chart = nullptr;
    // The theme class of the selected node; none for groups, "Current" and theme files.
    const TClassInfo* SelectedTheme() const;
    // Runs a node's theme (class or file) on the chart.
    void ApplyNode(::TTreeNode* Node, TCustomChart* AChart);

    // The user's actions (the controls' events call them).
    void LBThemesClick();
    void BOKClick();
    void BSaveAsClick();
    void LBPaletteClick();
    // The colour of palette entry Row was changed in the grid.
    void GridColorChanged(int Row, TColor Color);
    void LBFontsClick();
    void FontSizeStep(double Delta);
    void LBColorsClick();
    // A double click at x of the list's item: the colour dialog for that colour box.
    void EditSchemeColor(int Item, int X);
    void ScaleClick();
    void View3DClick();
    void GallerySelect();
    // The page's contents are made when a page shows.
    void PageShown(::TTabSheet* Page);
    // The colour box rectangles of a list item of that width and height.
    static ::TRect SchemeBox(const ::TRect& Item, int Count, int Index);
    // The current colours (first entry of the colours list).
    const std::vector<TColor>& CurrentColors() const { return FCurrentColors; }
    // The scheme the colours list shows at entry Index (0: the current colours).
    std::vector<TColor>* SchemeOf(int Index);

    ::TPageControl* PageThemes = nullptr;
    ::TTabSheet* TabThemes = nullptr;
    ::TTreeView* LBThemes = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabGallery = nullptr;
    ::TTabSheet* TabPreview = nullptr;
    ::TTabSheet* TabPalette = nullptr;
    ::TTabSheet* TabFonts = nullptr;
    ::TTabSheet* TabColors = nullptr;
    TChart* PreviewChart = nullptr;
    TDraw3D* ScaledChart = nullptr;
    TChartGalleryPanel* ChartGalleryPanel1 = nullptr;
    ::TListBox* LBPalette = nullptr;
    TChartGrid* ChartGrid1 = nullptr;
    // One point per palette colour (value: its index), shown by the grid.
    std::unique_ptr<TChartSeries> PaletteSeries;
    ::TListBox* LBFonts = nullptr;
    ::TSpeedButton* SBFontUp = nullptr;
    ::TSpeedButton* SBFontDown = nullptr;
    ::TListBox* LBColors = nullptr;
    ::TTrackBar* TBOffset = nullptr;
    ::TPanel* PanelBottom = nullptr;
    ::TSpeedButton* SpeedView = nullptr;
    ::TPopupMenu* PopupView = nullptr;
    ::TMenuItem* View3D1 = nullptr;
    ::TMenuItem* Scale1 = nullptr;
    ::TButton* BSaveAs = nullptr;
    ::TButton* BOK = nullptr;
    ::TButton* Button2 = nullptr;

    ::TTreeNode* NodeCurrent = nullptr;
    ::TTreeNode* NodeStandard = nullptr;
    ::TTreeNode* NodeCustom = nullptr;

private:
    void FillTree();
    void FormCloseQuery(bool& CanClose);
    bool IsCurrent(const ::TTreeNode* Node) const { return Node && Node == NodeCurrent; }
    bool IsGroup(const ::TTreeNode* Node) const;
    void ApplyScale();
    void RepaintPreview();
    void FillGallery();
    void FillPaletteGrid();
    void FillFonts();
    void FillColors();
    void ApplyScheme();
    void SelectGalleryChart(int ImageIndex);
    void DrawScheme(::TControlCanvas* Canvas, int Index, const ::TRect& Rect);
    std::unique_ptr<TDuzPanelHost> FPreviewHost;
    std::unique_ptr<TDuzPanelHost> FScaledHost;
    std::vector<TColor> FCurrentColors;
    bool FFillingFonts = false;
    bool FFillingColors = false;
    bool FSelectingGallery = false;
    bool FPaletteFilled = false;
    int FMouseX = 0;
};

// Shows the selector for the chart as a dialog; the chosen theme class after "OK", else
// none.
const TClassInfo* ChartThemeSelector(TCustomChart* Chart);
// The chart editor's hook: adds the "Themes" page and embeds the selector when it shows.
void DuzThemeShowEditor(TChartEditForm* Owner, TCustomAxisPanel* Panel, ::TTabSheet* Sheet,
                        ::TPageControl* PageControl);
// Installs the selector as the chart library's theme-selector hook and the editor's page
// hook (start-up), and removes both again.
void RegisterThemeEditor();
void UnRegisterThemeEditor();

}  // namespace duz
