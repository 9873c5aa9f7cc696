// The gradient editor ("Gradient Editor"): visibility, direction, start, middle and end
// colours, further colour stops with their transparency, balance, radial offset, angle,
// and the second gradient blended over the first; a dialog or an embedded page. The
// button that shows a gradient swatch and opens the editor for its gradient.
#pragma once

#include "chart/editors/forms/EditorButtons.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

#include <memory>

namespace duz {

class TCustomDuzGradient;
class TDuzGradient;
class TChartGalleryPanel;
class TButtonGradient;

class TDuzGradientEditor : public ::TForm {
public:
    explicit TDuzGradientEditor(::TComponent* AOwner = nullptr);
    // For embedding: bound to the gradient, without the OK and Cancel buttons.
    TDuzGradientEditor(::TComponent* AOwner, bool OnlyStart, TCustomDuzGradient* AGradient);
    ~TDuzGradientEditor() override;

    static TDuzGradientEditor* InsertForm(TCustomDuzGradient* AGradient, ::TWinControl* AParent);
    // Applies preset Index (0-17) to the gradient; other indexes do nothing.
    static void DefaultGradient(TCustomDuzGradient* Gradient, bool IsRectGradient, int Index);
    static bool IsRectGradient(int Direction);

    virtual void RefreshControls();
    virtual void SetPreview();
    virtual void RefreshGradient(TCustomDuzGradient* AGradient);
    void CheckFull(bool IsOnlyStart);

    TCustomDuzGradient* TheGradient = nullptr;
    std::unique_ptr<TDuzGradient> Backup;
    bool IOnlyStart = false;
    bool SettingProps = false;
    bool IModified = false;
    int IDragging = -1;
    ::TNotifyEvent OnChangedGradient;

    ::TPanel* Panel1 = nullptr;
    ::TCheckBox* CBVisible = nullptr;
    ::TLabel* LDirection = nullptr;
    TComboFlat* CBDirection = nullptr;
    ::TPanel* PanelButtons = nullptr;
    ::TButton* BOk = nullptr;
    ::TButton* BCancel = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabGallery = nullptr;
    ::TTabSheet* TabColors = nullptr;
    ::TTabSheet* TabSheet2 = nullptr;
    ::TTabSheet* TabDirections = nullptr;
    ::TTabSheet* TabSheet5 = nullptr;
    TChartGalleryPanel* Gallery = nullptr;
    TButtonColor* BStart = nullptr;
    TButtonColor* BMid = nullptr;
    TButtonColor* BEnd = nullptr;
    ::TButton* BSwap = nullptr;
    ::TCheckBox* CBMid = nullptr;
    ::TCheckBox* CBSameAsEnd = nullptr;
    ::TCustomPaintControl* Draw3D1 = nullptr;
    TButtonColor* BColor = nullptr;
    ::TLabel* LTransp = nullptr;
    ::TTrackBar* TrackTransp = nullptr;
    ::TLabel* LColorTransp = nullptr;
    ::TSpeedButton* BDeleteColor = nullptr;
    ::TLabel* LBalance = nullptr;
    ::TTrackBar* TBBalance = nullptr;
    ::TLabel* LabelBalance = nullptr;
    ::TGroupBox* GroupRadial = nullptr;
    ::TLabel* LHoriz = nullptr;
    ::TTrackBar* TrackBar1 = nullptr;
    ::TLabel* LRadialX = nullptr;
    ::TLabel* LVert = nullptr;
    ::TTrackBar* TrackBar2 = nullptr;
    ::TLabel* LRadialY = nullptr;
    ::TLabel* LAngle = nullptr;
    ::TEdit* EAngle = nullptr;
    ::TUpDown* UDAngle = nullptr;
    ::TTrackBar* TBAngle = nullptr;
    TChartGalleryPanel* Directions = nullptr;
    ::TCheckBox* CBSubVisible = nullptr;
    TButtonGradient* BSubEdit = nullptr;
    ::TLabel* LSubTransp = nullptr;
    ::TScrollBar* SBTransp = nullptr;

    // The handlers (the tests call them as the controls do).
    void FormShow();
    void CBVisibleClick();
    void CBDirectionChange();
    void DirectionsChange();
    void BSwapClick();
    void CBMidClick();
    void BMidClick();
    void BStartEndClick();
    void CBSameAsEndClick();
    void TBBalanceChange();
    void TrackBar1Change();
    void TrackBar2Change();
    void UDAngleClick();
    void TBAngleChange();
    void CBSubVisibleClick();
    void SBTranspChange();
    void GalleryChange();
    void PageControl1Change();
    void BCancelClick();
    // The colour stops on the strip.
    ::TRect StripRect() const;
    ::TRect MarkerRect(int Index) const;
    int PointInColor(int X, int Y) const;
    void CheckButtonColor(int Index);
    void StripMouseDown(int X, int Y);
    void StripMouseMove(int X, int Y);
    void StripMouseUp(int X, int Y);
    void BColorClick();
    void TrackTranspChange();
    void BDeleteColorClick();

private:
    void Init();
    void SetModified();
    void CheckVisible();
    void CheckDirection();
    void SelectDirection();
    void FillDirections();
    void FillGallery();
    void PaintStrip(QPainter* Painter);
    bool InStrip(int X, int Y) const;
    bool FirstShow = true;
    // A press that began on the strip, not on the box around it.
    bool FStripPressed = false;
};

// Creates the editor as a dialog for the gradient.
TDuzGradientEditor* CreateGradientEditor(::TComponent* AOwner, TCustomDuzGradient* AGradient, bool OnlyStart = false,
                                         bool HideVisible = false);
// The modal gradient editor; true when closed with OK.
bool EditDuzGradient(::TComponent* AOwner, TCustomDuzGradient* AGradient, bool OnlyStart = false,
                     bool HideVisible = false);

class TButtonGradient : public TEditorButton {
public:
    explicit TButtonGradient(::TComponent* AOwner = nullptr);
    void LinkGradient(TCustomDuzGradient* AGradient);
    TCustomDuzGradient* Gradient() const;
    TDuzGradientEditor* GetEditor() { return static_cast<TDuzGradientEditor*>(Editor()); }
    bool OnlyStart = false;

protected:
    ::TForm* CreateEditor() override;
    bool IsLinked() const override;
    void DrawSymbol(TCanvas* Canvas) override;
};

}  // namespace duz
