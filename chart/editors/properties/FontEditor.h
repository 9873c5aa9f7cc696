// The chart font editor ("DuzFont Editor"): name, size, style, colour with transparency,
// spacing, quality and depth, with the font's shadow, emboss, gradient, picture and
// outline on tabs of their own; embedded in the shape and text editors, or modal.
#pragma once

#include "chart/editors/forms/EditorButtons.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

#include <memory>

namespace duz {

class TDuzFont;
class TDuzShadowEditor;
class TDuzGradientEditor;
class TBackImageEditor;
class TPenDialog;

class TDuzFontEditor : public ::TForm {
public:
    explicit TDuzFontEditor(::TComponent* AOwner = nullptr);
    ~TDuzFontEditor() override;

    void RefreshControls(TDuzFont* AFont);

    TDuzFont* TheFont = nullptr;
    std::unique_ptr<TDuzFont> Backup;
    TDuzShadowEditor* FShadowEditor = nullptr;
    TDuzShadowEditor* FEmbossEditor = nullptr;
    TDuzGradientEditor* FGradientEditor = nullptr;
    TBackImageEditor* FPicEditor = nullptr;
    TPenDialog* FOutlineEditor = nullptr;

    ::TPanel* PanelButtons = nullptr;
    ::TButton* Button1 = nullptr;  // OK
    ::TButton* Button2 = nullptr;  // Cancel
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabFont = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabShadow = nullptr;
    ::TTabSheet* TabEmboss = nullptr;
    ::TTabSheet* TabGradient = nullptr;
    ::TTabSheet* TabPicture = nullptr;
    ::TTabSheet* TabOutline = nullptr;
    ::TLabel* LName = nullptr;
    TComboFlat* CBName = nullptr;
    ::TLabel* LSizeCaption = nullptr;
    ::TTrackBar* TBSize = nullptr;
    ::TLabel* LSize = nullptr;
    ::TGroupBox* GroupStyle = nullptr;
    ::TCheckBox* CBBold = nullptr;
    ::TCheckBox* CBItalic = nullptr;
    ::TCheckBox* CBUnder = nullptr;
    ::TCheckBox* CBStrike = nullptr;
    TButtonColor* BColor = nullptr;
    ::TLabel* LTransp = nullptr;
    ::TTrackBar* TBTransp = nullptr;
    ::TButton* Button3 = nullptr;  // Edit...
    ::TLabel* LInter = nullptr;
    ::TEdit* EInter = nullptr;
    ::TUpDown* UDInter = nullptr;
    ::TLabel* LQuality = nullptr;
    TComboFlat* CBQuality = nullptr;
    ::TLabel* LDepth = nullptr;
    ::TEdit* EDepth = nullptr;
    ::TUpDown* UDDepth = nullptr;

    void FormShow();
    void RefreshBasicProps();
    void CBNameChange();
    void TBSizeChange();
    void StyleClick(::TCheckBox* Box, unsigned Style);
    void TBTranspChange();
    void BColorClick();
    void Button3Click();
    void EInterChange();
    void EDepthChange();
    void CBQualityChange();
    void PageControl1Change();
    void Button2Click();

private:
    bool Filling = false;
    bool FirstShow = true;
};

// An embedded font editor on AParent (the parent frees it); bind it with RefreshControls.
TDuzFontEditor* InsertDuzFontEditor(::TWinControl* AParent);
// The modal font editor with OK and Cancel; true on OK.
bool EditDuzFontEx(::TComponent* AOwner, TDuzFont* AFont);

}  // namespace duz
