// The General page of the chart editor: the mouse buttons and wheel, zoom and scroll
// options, the chart's cursor, the fonts of all chart objects at once, the colour palette
// and the hover highlight.
#pragma once

#include "chart/canvas/Graphics.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

#include <memory>
#include <vector>

namespace duz {

class TCustomChart;
class TDuzFont;
class TDuzFontEditor;
class TMouseCursorEdit;

class TFormDuzGeneral : public ::TForm {
public:
    TFormDuzGeneral(::TComponent* AOwner, TCustomChart* AChart);
    ~TFormDuzGeneral() override;

    // (text, object) pairs of the chart's objects; with WithFonts only those with a font.
    static void GetChartObjects(TCustomChart* Chart, ::TStrings* List, bool WithFonts);
    // The font a list entry edits, or nullptr.
    static TDuzFont* SelectedFont(duz::TObject* Object);

    void FormShow();
    void CheckMouseButton(::TComboBox* Combo);
    void WheelClick(::TRadioButton* Button);
    void CBInvWheelClick();
    void EnableZoomControls();
    void PageChange();
    void ZoomPageChange();
    void FillFonts();
    void LBFontsClick();
    void FontChanged();
    void RemoveFontHook();
    void CBAllFontsClick();
    void CBZoomTextChange();
    // Palette
    std::vector<TColor>& CurrentPalette();
    void FillPalette();
    void FillColors();
    void CheckCustomPalette();
    void FlagCustomPalette();
    void PaletteChanged();
    void EnablePaletteButtons();
    void LBPaletteClick();
    void CBCustomClick();
    void AddColorClick();
    void DeleteColorClick();
    void EditColorClick();
    void MoveColor(int Delta);
    void SwapColors(int From, int To);
    void AdjustColors();
    void SavePalette(const QString& FileName);
    // Makes the palette custom and replaces its colours line by line; a line that is not an
    // integer raises the conversion error, keeping the colours read before it.
    void LoadPalette(const QString& FileName);
    void SBLoadClick();
    void SBSaveClick();

    TCustomChart* TheChart = nullptr;
    bool Changing = true;
    TDuzFont* IFont = nullptr;
    std::unique_ptr<TDuzFont> IBackup;
    std::function<void(duz::TObject*)> OldChange;
    TDuzFontEditor* IFontEditor = nullptr;
    TMouseCursorEdit* ICursorEdit = nullptr;
    std::vector<TColor> ISaved;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabMouse = nullptr;
    ::TTabSheet* TabZoom = nullptr;
    ::TTabSheet* TabScroll = nullptr;
    ::TTabSheet* TabCursor = nullptr;
    ::TTabSheet* TabFonts = nullptr;
    ::TTabSheet* TabPalette = nullptr;
    ::TTabSheet* TabHover = nullptr;
    ::TComboBox* CBLeftButton = nullptr;
    ::TComboBox* CBMidButton = nullptr;
    ::TComboBox* CBRightButton = nullptr;
    ::TGroupBox* GBWheel = nullptr;
    ::TRadioButton* RBWheelNone = nullptr;
    ::TRadioButton* RGWheelScroll = nullptr;
    ::TRadioButton* RGWheelData = nullptr;
    ::TRadioButton* RGWheelChart = nullptr;
    ::TCheckBox* CBInvWheel = nullptr;
    ::TPageControl* PageZoom = nullptr;
    ::TTabSheet* TabZoomOptions = nullptr;
    ::TTabSheet* TabZoomBorder = nullptr;
    ::TTabSheet* TabZoomPattern = nullptr;
    ::TCheckBox* CBAllowZoom = nullptr;
    ::TCheckBox* CBAnimatedZoom = nullptr;
    ::TEdit* SEAniZoomSteps = nullptr;
    ::TUpDown* UDAniZoomSteps = nullptr;
    ::TEdit* EMinPix = nullptr;
    ::TUpDown* UDMinPix = nullptr;
    ::TComboBox* CBDir = nullptr;
    ::TComboBox* CBZoomMouse = nullptr;
    ::TCheckBox* CBUpLeft = nullptr;
    ::TCheckBox* CBHistory = nullptr;
    ::TCheckBox* CBZoomAspect = nullptr;
    ::TCheckBox* CBFullRepaint = nullptr;
    ::TRadioGroup* RGPanning = nullptr;
    ::TComboBox* CBScrollMouse = nullptr;
    ::TCheckBox* CBInsideBounds = nullptr;
    ::TCheckBox* CBAllFonts = nullptr;
    ::TComboBox* CBZoomText = nullptr;
    ::TEdit* ETextSize = nullptr;
    ::TUpDown* UDTextSize = nullptr;
    ::TListBox* LBFonts = nullptr;
    ::TPanel* PanelFont = nullptr;
    ::TListBox* LBPalette = nullptr;
    ::TCheckBox* CBCustom = nullptr;
    ::TListBox* LBColors = nullptr;
    ::TSpeedButton* SBAddColor = nullptr;
    ::TSpeedButton* SBDeleteColor = nullptr;
    ::TSpeedButton* SBEditColor = nullptr;
    ::TSpeedButton* BMoveUP = nullptr;
    ::TSpeedButton* BMoveDown = nullptr;
    ::TSpeedButton* SBLoad = nullptr;
    ::TSpeedButton* SBSave = nullptr;
    ::TGroupBox* GBColors = nullptr;
    ::TScrollBar* SBLum = nullptr;
    ::TScrollBar* SBHue = nullptr;
    ::TScrollBar* SBSat = nullptr;
    ::TLabel* LColor = nullptr;
    ::TCheckBox* CBHover = nullptr;

private:
    void MakeMouseAndZoom();
    void MakeFontsAndPalette();
    bool FAdjusting = false;
};

}  // namespace duz
