// The "Grid 3D" page shared by the editors of the palette-coloured 3D series: one colour,
// a colour range or a palette of value steps (style, steps, minimum, step, legend density,
// named and file palettes, inversion, the entries), and for grid series the grid size,
// the irregular flag, the depth factor and values loaded from a picture.
#pragma once

#include "chart/editors/shell/PanelLink.h"
#include "chart/editors/shell/SeriesEditorPages.h"
#include "chart/engine/DuzPanel.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

#include <memory>

namespace duz {

class TChartSeries;
class TCustom3DPaletteSeries;
class TCustom3DGridSeries;
class TButtonColor;
class TChartGrid;

// Adds the palette editor as the "Grid 3D" page of the series editor that holds AParent.
::TForm* DuzInsertGrid3DForm(::TWinControl* AParent, TCustom3DPaletteSeries* AnObject);

// Listens to the series' chart: a change of the series colour made elsewhere shows on
// its colour button.
class TGrid3DSeriesEditor : public ::TForm, public IDuzEventListener {
public:
    explicit TGrid3DSeriesEditor(::TComponent* AOwner = nullptr);
    ~TGrid3DSeriesEditor() override;

    // Fills the series' palette from the registered colour palette AIndex.
    static void ApplyPalette(TCustom3DPaletteSeries* ASeries, int AIndex);
    // Binds a series and refills every control.
    void RefreshControls(TCustom3DPaletteSeries* ASeries);
    void UpdatePalette();
    void SetCustomPalette();
    void CheckMidColor();
    void CheckAutoStep();
    void SetAlphaTrackBars();
    // The range colours through the gradient editor (only its gallery when GalleryOnly);
    // true on OK.
    bool EditGradientColors(TColor& Start, TColor& Mid, TColor& End, bool GalleryOnly);

    void Timer1Timer();
    void ColorPageChange();
    void CBPalStyleChange();
    void PaletteStepsChange();
    void CBUseMinClick();
    void EPaletteMinChange();
    void EPaletteStepChange();
    void CBAutoStepClick();
    void LegendEveryChange();
    void CBPalettesChange();
    void InvertClick();
    void SBLoadClick();
    void SBSaveClick();
    void SBNewClick();
    // A colour chosen for the palette entry of grid row Row (1 = the first entry).
    void GridColorChanged(int Row, TColor Color);
    void SwapClick();
    void GalleryClick();
    void AlphaChange(int Which);
    void CheckBox1Click();
    void CBColorEachClick();
    void BRemoveClick();
    void GridSizeChange();
    void DepthChange();
    void CBIrregClick();
    void BLoadClick();

    TCustom3DPaletteSeries* Grid3D = nullptr;
    std::unique_ptr<TChartSeries> PaletteSeries;
    bool Creating = true;

    ::TPageControl* PageControl2 = nullptr;
    ::TTabSheet* TabColors = nullptr;
    ::TTabSheet* TabGrid = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabSingle = nullptr;
    ::TTabSheet* TabRange = nullptr;
    ::TTabSheet* TabPalette = nullptr;
    ::TPanel* PanelSteps = nullptr;
    // Single
    TButtonColor* BColor = nullptr;
    ::TCheckBox* CBColorEach = nullptr;
    ::TGroupBox* GroupCustom = nullptr;
    ::TButton* BRemove = nullptr;
    // Range
    TButtonColor* BFromColor = nullptr;
    TButtonColor* BMidColor = nullptr;
    TButtonColor* BToColor = nullptr;
    ::TTrackBar* TBStart = nullptr;
    ::TTrackBar* TBMid = nullptr;
    ::TTrackBar* TBEnd = nullptr;
    ::TCheckBox* CheckBox1 = nullptr;
    ::TButton* Button1 = nullptr;
    ::TButton* Button2 = nullptr;
    // Palette
    ::TLabel* LPalStyle = nullptr;
    ::TComboBox* CBPalStyle = nullptr;
    ::TLabel* LPalettes = nullptr;
    ::TComboBox* CBPalettes = nullptr;
    ::TSpeedButton* SBLoad = nullptr;
    ::TSpeedButton* SBSave = nullptr;
    ::TSpeedButton* SBNew = nullptr;
    ::TButton* Button4 = nullptr;
    TChartGrid* ChartGrid1 = nullptr;
    // Steps
    ::TLabel* LIntervals = nullptr;
    ::TEdit* SEPalette = nullptr;
    ::TUpDown* UDPalette = nullptr;
    ::TLabel* LMinimum = nullptr;
    ::TCheckBox* CBUseMin = nullptr;
    ::TEdit* EPaletteMin = nullptr;
    ::TLabel* LStep = nullptr;
    ::TEdit* EPaletteStep = nullptr;
    ::TCheckBox* CBAutoStep = nullptr;
    ::TLabel* LLegendEvery = nullptr;
    ::TEdit* ELegendEvery = nullptr;
    ::TUpDown* UDLegendEvery = nullptr;
    // Grid
    ::TGroupBox* GroupSize = nullptr;
    ::TEdit* SEXGrid = nullptr;
    ::TUpDown* UDXGrid = nullptr;
    ::TEdit* SEZGrid = nullptr;
    ::TUpDown* UDZGrid = nullptr;
    ::TLabel* LDepth = nullptr;
    ::TEdit* EDepth = nullptr;
    ::TUpDown* UDDepth = nullptr;
    ::TCheckBox* CBIrreg = nullptr;
    ::TButton* BLoad = nullptr;
    ::TTimer* Timer1 = nullptr;

    void DuzEvent(TDuzEvent* Event) override;

private:
    TCustom3DGridSeries* GridSeries() const;
    void RefreshGridSize();
    void FillGrid();
    ::TPopupMenu* GridMenu = nullptr;
    TPanelLink FChartLink{this, nullptr};
};

}  // namespace duz
