// The pen editor ("Border Editor"): visibility, colour and transparency, width, dash
// style or small dots, end and join styles and the gradient that fills the line; shown
// as a dialog of its own (from a pen button) or embedded into another editor's page.
#pragma once

#include "chart/editors/forms/EditorButtons.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

#include <memory>

namespace duz {

class TPen;
class TDuzPen;
class TChartGalleryPanel;
class TDuzGradientEditor;

class TPenDialog : public ::TForm {
public:
    explicit TPenDialog(::TComponent* AOwner = nullptr);
    ~TPenDialog() override;

    // An embedded editor of the pen on AParent, owned by the parent's owner.
    static TPenDialog* InsertForm(TPen* APen, ::TWinControl* AParent);
    // The form sizes kept in the editor settings ("<prefix>Width", "<prefix>Height").
    static void LoadSize(::TForm* AForm, const QString& Prefix);
    static void SaveSize(::TForm* AForm, const QString& Prefix);

    // Makes the dialog edit another pen (nullptr: nothing, the controls disabled).
    void RefreshPen(TPen* APen);

    TPen* ThePen = nullptr;
    std::unique_ptr<TDuzPen> BackupPen;
    bool ModifiedPen = false;
    TDuzGradientEditor* IGradient = nullptr;
    bool ISelecting = false;
    // Fired after each change the dialog makes to the pen (hosts repaint).
    ::TNotifyEvent OnChangedPen;

    ::TPanel* Panel1 = nullptr;  // everything but the buttons
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabFormat = nullptr;
    ::TTabSheet* TabStyle = nullptr;
    ::TTabSheet* TabConnections = nullptr;
    ::TTabSheet* TabGradient = nullptr;
    ::TCheckBox* CBVisible = nullptr;
    TButtonColor* BColor = nullptr;
    ::TLabel* LTransp = nullptr;
    ::TTrackBar* TBTransp = nullptr;
    ::TLabel* LWidth = nullptr;
    ::TTrackBar* TBSize = nullptr;
    ::TLabel* LSize = nullptr;
    ::TCheckBox* CBDefColor = nullptr;
    ::TComboBox* CBStyle = nullptr;
    ::TLabel* LSpace = nullptr;
    ::TEdit* ESpace = nullptr;
    ::TUpDown* UDSpace = nullptr;
    TChartGalleryPanel* Styles = nullptr;
    ::TLabel* LEndStyle = nullptr;
    ::TComboBox* CBEndStyle = nullptr;
    ::TLabel* LJoinStyle = nullptr;
    ::TComboBox* CBJoinStyle = nullptr;
    ::TPanel* PanelButtons = nullptr;
    ::TButton* BOk = nullptr;
    ::TButton* BCancel = nullptr;

    // The handlers (the tests call them as the controls do).
    void FormShow();
    void CBVisibleClick();
    void BColorClick();
    void TBTranspChange();
    void TBSizeChange();
    void CBDefColorClick();
    void CBStyleChange();
    void ESpaceChange();
    void CBEndStyleChange();
    void CBJoinStyleChange();
    void StylesChange();
    void PageControl1Change();
    void BCancelClick();

private:
    TDuzPen* ChartPen() const;
    void Modified();
    void CheckStyleEnabled();
    void SelectGalleryStyle();
    void FillStylesGallery();
    void DrawStyleItem(::TControlCanvas* Canvas, int Index, const ::TRect& Rect, ::TOwnerDrawState State);
    bool FirstShow = true;
};

TPenDialog* CreatePenDialog(::TComponent* AOwner, TPen* APen, bool HideColor = false);

// A button that shows a pen's line and opens the pen editor on it.
class TButtonPen : public TEditorButton {
public:
    explicit TButtonPen(::TComponent* AOwner = nullptr);
    void LinkPen(TDuzPen* APen);
    TDuzPen* GetPen() const;
    TPenDialog* GetEditor() { return static_cast<TPenDialog*>(Editor()); }
    bool HideColor = false;

protected:
    ::TForm* CreateEditor() override;
    bool IsLinked() const override;
    void DrawSymbol(TCanvas* Canvas) override;
};

}  // namespace duz
