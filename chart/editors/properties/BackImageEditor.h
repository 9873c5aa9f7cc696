// The picture editor: loads or clears a chart picture, sets its transparency, shows its
// size, kind and stored size, and for a chart's back image its mode, bounds and drawing
// quality; with the filters editor and the brush editor's textures on tabs of its own.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TDuzPicture;
class TBackImage;
class TFiltersEditor;
class TBrushDialog;

class TBackImageEditor : public ::TForm {
public:
    explicit TBackImageEditor(::TComponent* AOwner = nullptr);
    ~TBackImageEditor() override;

    static TBackImageEditor* InsertForm(::TWinControl* AParent, TDuzPicture* APicture);
    void RefreshControls(TDuzPicture* APicture);

    TDuzPicture* Image = nullptr;
    TFiltersEditor* IFilters = nullptr;
    TBrushDialog* ITextures = nullptr;

    ::TPanel* PanelButtons = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabFilters = nullptr;
    ::TTabSheet* TabGallery = nullptr;
    ::TTabSheet* TabBounds = nullptr;
    ::TImage* Image1 = nullptr;
    ::TBevel* Bevel1 = nullptr;
    ::TLabel* LabelSize = nullptr;
    ::TLabel* LabelExt = nullptr;
    ::TLabel* LabelFileSize = nullptr;
    ::TButton* BBrowse = nullptr;
    ::TCheckBox* CBTransp = nullptr;
    ::TLabel* LQuality = nullptr;
    ::TComboBox* CBQuality = nullptr;
    ::TRadioGroup* RGBitmap = nullptr;
    ::TGroupBox* GBPosition = nullptr;
    ::TEdit* ELeft = nullptr;
    ::TUpDown* UDLeft = nullptr;
    ::TEdit* ETop = nullptr;
    ::TUpDown* UDTop = nullptr;
    ::TEdit* ERight = nullptr;
    ::TUpDown* UDRight = nullptr;
    ::TEdit* EBottom = nullptr;
    ::TUpDown* UDBottom = nullptr;

    void FormShow();
    void EnableImageControls();
    void SetBrowseCaption();
    void BBrowseClick();
    void CBTranspClick();
    void RGBitmapClick();
    // One bound edit changed: its own side of the back image takes the up-down's value.
    void PositionChange(::TUpDown* UpDown, void (TBackImage::*Set)(int));
    void CBQualityChange();
    void PageControl1Change();
    void TextureChanged();

private:
    TBackImage* BackImage() const;
    bool Filling = false;
};

}  // namespace duz
