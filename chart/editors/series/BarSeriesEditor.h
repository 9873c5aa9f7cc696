// The options page of bar series: colour, cylinder sides, cone, the bar style with its
// gallery of previews, sizes, marks, the border and round corners, and the pattern, tick
// line, shadow and emboss tabs. It adds the Stack page beside itself.
#pragma once

#include "chart/editors/shell/SeriesEditorPages.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TCustomBarSeries;
class TButtonColor;
class TChartGalleryPanel;

class TBarSeriesEditor : public ::TForm {
public:
    explicit TBarSeriesEditor(::TComponent* AOwner = nullptr);
    ~TBarSeriesEditor() override;

    void FormShow();
    void CBBarStyleChange();
    void CBRoundClick();
    void TBConeChange();
    void cbMarksOnBarClick();
    void CBDefColorClick();
    void BBarColorClick();
    void CBColorEachClick();
    void PageControl1Change();
    // The Visual tab's editor changed the series' visual block: the bar style follows.
    void ChangedVisual();
    void PageControl2Change();
    void BarGalleryChange();
    void CheckControls();
    void RefreshShape();
    void CheckDefColor();
    void AddStackBarEditor();
    // The style previews, made on the first visit of the Style tab.
    void FillStyleGallery();

    TCustomBarSeries* Bar = nullptr;
    bool CreatingForm = true;
    bool ISelecting = false;
    TSeriesEditorPage FStackEditor;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabSheet1 = nullptr;
    ::TTabSheet* TabStyle = nullptr;
    ::TTabSheet* TabSheet2 = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabBrush = nullptr;
    ::TTabSheet* TabTicks = nullptr;
    ::TTabSheet* TabShadow = nullptr;
    ::TTabSheet* TabEmboss = nullptr;
    ::TTabSheet* TabVisual = nullptr;
    // Options
    ::TGroupBox* GroupBox2 = nullptr;
    TButtonColor* BBarColor = nullptr;
    ::TCheckBox* CBDefColor = nullptr;
    ::TCheckBox* CBColorEach = nullptr;
    ::TLabel* LTransp = nullptr;
    ::TTrackBar* TBTransp = nullptr;
    ::TGroupBox* GroupBox4 = nullptr;
    ::TTrackBar* TBSides = nullptr;
    ::TCheckBox* CBDarkBar = nullptr;
    ::TTrackBar* TBCone = nullptr;
    ::TCheckBox* CBRelative = nullptr;
    // Style
    ::TLabel* LStyle = nullptr;
    ::TComboBox* CBBarStyle = nullptr;
    TChartGalleryPanel* BarGallery = nullptr;
    // Size
    ::TLabel* Label1 = nullptr;
    ::TEdit* SEBarwidth = nullptr;
    ::TUpDown* UDBarWidth = nullptr;
    ::TLabel* Label3 = nullptr;
    ::TEdit* SEBarOffset = nullptr;
    ::TUpDown* UDBarOffset = nullptr;
    ::TLabel* Label2 = nullptr;
    ::TEdit* Edit1 = nullptr;
    ::TUpDown* UDDepth = nullptr;
    ::TCheckBox* CBBarSideMargins = nullptr;
    ::TCheckBox* CBMarksAutoPosition = nullptr;
    ::TGroupBox* GroupBox1 = nullptr;
    ::TCheckBox* cbMarksOnBar = nullptr;
    ::TLabel* Llocation = nullptr;
    ::TComboBox* cbLocation = nullptr;
    // Border
    ::TPageControl* PageControl2 = nullptr;
    ::TTabSheet* TabBorderOptions = nullptr;
    ::TTabSheet* TabBorderFormat = nullptr;
    ::TLabel* LBevel = nullptr;
    ::TEdit* EBevel = nullptr;
    ::TUpDown* UDBevel = nullptr;
    ::TLabel* Label4 = nullptr;
    ::TEdit* Edit2 = nullptr;
    ::TUpDown* UDDarkPen = nullptr;
    ::TGroupBox* GroupBox3 = nullptr;
    ::TCheckBox* CBRound = nullptr;
    ::TLabel* Label5 = nullptr;
    ::TEdit* ERoundSize = nullptr;
    ::TUpDown* UDRoundSize = nullptr;
    ::TLabel* Label6 = nullptr;
    ::TComboBox* cbBarRound = nullptr;
};

}  // namespace duz
