// The shadow editor ("Shadow editor"): visibility, colour and its lightness, transparency,
// the two sizes, smoothing with blur, clipping and direction of a drop shadow or an
// emboss. Nearly always embedded in another editor; changes apply at once.
#pragma once

#include "chart/editors/forms/EditorButtons.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

#include <cstdint>

namespace duz {

class TDuzShadow;

class TDuzShadowEditor : public ::TForm {
public:
    explicit TDuzShadowEditor(::TComponent* AOwner = nullptr);

    static TDuzShadowEditor* InsertForm(TDuzShadow* AShadow, ::TWinControl* AParent);
    void RefreshControls(TDuzShadow* AShadow);

    TDuzShadow* Shadow = nullptr;
    bool CreatingForm = true;
    bool IChanging = false;
    std::uint16_t H = 0, L = 0, S = 0;

    ::TPanel* PanelButtons = nullptr;
    ::TButton* ButtonOK = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabFormat = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TCheckBox* CBVisible = nullptr;
    TButtonColor* BShadowColor = nullptr;
    ::TTrackBar* TBColor = nullptr;
    ::TLabel* LTransp = nullptr;
    ::TTrackBar* TBTransp = nullptr;
    ::TGroupBox* GroupSize = nullptr;
    ::TLabel* LHoriz = nullptr;
    ::TEdit* Edit1 = nullptr;
    ::TUpDown* UDShadowSize = nullptr;
    ::TLabel* LVert = nullptr;
    ::TEdit* EVertSize = nullptr;
    ::TUpDown* UDShaVert = nullptr;
    ::TTrackBar* TBSize = nullptr;
    ::TCheckBox* CBSmooth = nullptr;
    ::TLabel* Label2 = nullptr;
    ::TTrackBar* TBBlur = nullptr;
    ::TLabel* LBlur = nullptr;
    ::TCheckBox* CBClip = nullptr;
    ::TLabel* Label3 = nullptr;
    TComboFlat* CBDirection = nullptr;

    void FormShow();
    bool CanChange() const { return !CreatingForm && Shadow; }
    void SetTrackBarSize();
    void Edit1Change();
    void EVertSizeChange();
    void TBSizeChange();
    void TBColorChange();
    void BShadowColorClick();
    void TBTranspChange();
    void TBBlurChange();
    void CBDirectionChange();
    void CBVisibleClick();
    void CBSmoothClick();
    void CBClipClick();
};

}  // namespace duz
