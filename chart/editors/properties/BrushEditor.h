// The brush editor ("Pattern Editor"): a solid colour with transparency, a hatch style
// or one of the built-in 16 x 16 patterns, a gradient, one of the built-in textures or a
// picture from a file; a dialog or an embedded page. With it the small routines the
// other editors share: choosing and loading a picture, the font dialog, the textures.
#pragma once

#include "chart/editors/forms/EditorButtons.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

#include <QStringList>

#include <functional>
#include <memory>

class QImage;

namespace duz {

class TBitmap;
class TDuzBrush;
class TDuzPicture;
class TFont;
class TPicture;
class TChartGalleryPanel;
class TDuzGradientEditor;

// The names of the hatches and patterns (0-17) and of the textures (18-28).
extern const QStringList BrushNames;

// The built-in pattern bitmap Number (1-12, "DuzBrush<n>"), 16 x 16, white transparent;
// nullptr when it cannot be read.
std::unique_ptr<TBitmap> DuzPatternBitmap(int Number);
// The built-in texture of an index (0-9; any other index gives the last, "Me").
void GetInternalTexture(int Index, TPicture* Picture);

// The open-picture dialog; the chosen file, or empty when cancelled.
QString DuzGetPictureFileName(::TComponent* AOwner);
// Clears a picture that holds something; else asks for a file and loads it.
void DuzLoadClearImage(::TComponent* AOwner, TDuzPicture* APicture);
// The platform's font dialog for a chart font; true on OK.
bool EditDuzFont(::TComponent* AOwner, TFont* AFont);

class TBrushDialog : public ::TForm {
public:
    explicit TBrushDialog(::TComponent* AOwner = nullptr);
    ~TBrushDialog() override;

    // An embedded editor of the brush on AParent, owned by the parent's owner.
    static TBrushDialog* AddDialog(TDuzBrush* ABrush, ::TWinControl* AParent);
    // The texture picker: on OK the chosen texture goes into AImage; true on OK.
    static bool ImageGallery(::TComponent* AOwner, TDuzPicture* AImage);
    // Whether the brush shows a hatch (a hatch style, or one of the pattern bitmaps).
    static bool IsHatch(TDuzBrush* ABrush);

    void RefreshBrush(TDuzBrush* ABrush);

    TDuzBrush* TheBrush = nullptr;
    std::unique_ptr<TDuzBrush> BackupBrush;
    TDuzGradientEditor* FGradientEditor = nullptr;
    // Told the brush's back colour after the states are refreshed, Back and Swap.
    std::function<void(TColor)> FLinkedColor;

    ::TPanel* PanelOk = nullptr;
    ::TButton* Button2 = nullptr;  // OK
    ::TButton* Button3 = nullptr;  // Cancel
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabSolid = nullptr;
    ::TTabSheet* TabHatch = nullptr;
    ::TTabSheet* TabGradient = nullptr;
    ::TTabSheet* TabTexture = nullptr;
    ::TTabSheet* TabCustom = nullptr;
    TButtonColor* BColor = nullptr;
    ::TCheckBox* CBDefColor = nullptr;
    ::TCheckBox* CBClear = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TTrackBar* TBTransp = nullptr;
    ::TLabel* LTransp = nullptr;
    TButtonColor* BColor2 = nullptr;
    TButtonColor* BBackColor = nullptr;
    ::TCheckBox* CBTransp = nullptr;
    ::TButton* Button4 = nullptr;  // Swap
    TChartGalleryPanel* HatchGallery = nullptr;
    TChartGalleryPanel* TextureGallery = nullptr;
    ::TButton* Button1 = nullptr;  // Browse / Clear
    ::TImage* Image1 = nullptr;
    ::TLabel* LImage = nullptr;

    // The handlers (the tests call them as the controls do).
    void FormShow();
    void PageControl1Change();
    void BColorClick();
    void CBDefColorClick();
    void CBClearClick();
    void TBTranspChange();
    void BBackColorClick();
    void CBTranspClick();
    void Button4Click();
    void HatchGalleryChange();
    void TextureGalleryChange();
    void Button1Click();
    void Button3Click();
    void CheckImageButton();
    void RedrawShape();
    void PrepareDefColor();

private:
    void FillHatchGallery();
    void FillTextureGallery();
    void RecolorHatches();
    bool Refreshing = false;
};

// The modal brush editor; true when closed with OK.
bool EditChartBrush(::TComponent* AOwner, TDuzBrush* ABrush);

}  // namespace duz
