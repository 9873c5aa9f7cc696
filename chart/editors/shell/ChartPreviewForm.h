// The print preview dialog: a preview panel with the printer choice, orientation, print
// detail, margins in percent, proportional margins and printing; and the small editor of
// the preview panel's own options.
#pragma once

#include "chart/canvas/Geometry.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

#include <functional>
#include <memory>

namespace duz {

class TCustomDuzPanel;
class TDuzPanelHost;
class TDuzPreviewPanel;

// When the dialog opens with a printer, the printer is set to landscape.
extern bool DuzChangePaperOrientation;

// The page navigator the dialog shows under its left column, for charts of several pages.
class TPreviewPageNavigator {
public:
    virtual ~TPreviewPageNavigator() = default;
    virtual ::TControl* Control() = 0;
    virtual void SetPanel(TCustomDuzPanel* Panel) = 0;
    virtual int PageCount() const = 0;
    virtual void Print() = 0;
    std::function<void()> OnButtonClicked;
};
using TPreviewNavigatorClass = std::function<std::unique_ptr<TPreviewPageNavigator>(::TWinControl* Parent)>;
// Set by the chart editor's general page; none: the dialog shows no navigator.
TPreviewNavigatorClass& ChartPreviewNavigatorClass();

class TChartPreview : public ::TForm {
public:
    explicit TChartPreview(::TComponent* AOwner = nullptr);
    ~TChartPreview() override;

    TDuzPreviewPanel* PreviewPanel() const { return FPreview.get(); }
    void HideCloseButton();
    TPreviewNavigatorClass NavigatorClass;

    ::TPanel* PanelTop = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TComboBox* CBPrinters = nullptr;
    ::TButton* BSetupPrinter = nullptr;
    ::TButton* BPrint = nullptr;
    ::TPanel* PanelClose = nullptr;
    ::TButton* BClose = nullptr;
    ::TPanel* PanelLeft = nullptr;
    ::TRadioGroup* Orientation = nullptr;
    ::TGroupBox* GBDetail = nullptr;
    ::TTrackBar* Resolution = nullptr;
    ::TLabel* LabelMore = nullptr;
    ::TLabel* LabelNormal = nullptr;
    ::TPanel* PanelMargins = nullptr;
    ::TLabel* LabelMargins = nullptr;
    ::TImage* ImageDown = nullptr;
    ::TImage* ImageUp = nullptr;
    ::TCheckBox* ShowMargins = nullptr;
    ::TButton* BReset = nullptr;
    ::TGroupBox* GBMargins = nullptr;
    ::TEdit* SETopMa = nullptr;
    ::TEdit* SELeftMa = nullptr;
    ::TEdit* SEBotMa = nullptr;
    ::TEdit* SERightMa = nullptr;
    ::TUpDown* UDTopMa = nullptr;
    ::TUpDown* UDLeftMa = nullptr;
    ::TUpDown* UDBotMa = nullptr;
    ::TUpDown* UDRightMa = nullptr;
    ::TCheckBox* CBProp = nullptr;
    ::TCheckBox* CBBitmap = nullptr;
    ::TCheckBox* CBPrintPanel = nullptr;
    ::TButton* Button1 = nullptr;
    ::TPanel* PanelPreview = nullptr;

    TRect OldMargins;
    bool ChangingMargins = true;
    bool ChangingProp = false;
    TPreviewPageNavigator* Navigator() const { return FNavigator.get(); }

    // The handlers (public so that tests drive them as the user would).
    void FormShow();
    void FormClose();
    void ResetMargins();
    void ChangeMargins(bool DisableProportional, const TRect& R);
    void MarginChanged(::TUpDown* Edited);
    void SetupPrinterClick();
    void PrintersChange();
    void OrientationClick();
    void PropClick();
    void ResetClick();
    void ToggleMargins();
    bool MarginsExpanded() const;
    void PrintClick();
    void PanelEditorClick();

private:
    TCustomDuzPanel* Panel() const;
    void FillPrinters();
    void ShowOrientation();
    void SetMarginsEnabled(bool Value);
    void PlaceLeftColumn();

    std::unique_ptr<TDuzPreviewPanel> FPreview;
    std::unique_ptr<TDuzPanelHost> FHost;
    std::unique_ptr<TPreviewPageNavigator> FNavigator;
    bool FFilling = false;
};

class TFormDuzPanel;
class TPenDialog;
class TButtonColor;

// The editor of the preview panel: its own options, its panel settings and its margin pen
// (the last two pages built on their first visit).
class TFormPreviewPanelEditor : public ::TForm {
public:
    TFormPreviewPanelEditor(::TComponent* AOwner, TDuzPreviewPanel* APanel);
    ~TFormPreviewPanelEditor() override;

    void PageChange();

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabPanel = nullptr;
    ::TTabSheet* TabMargins = nullptr;
    TFormDuzPanel* PanelPage = nullptr;
    TPenDialog* MarginsPage = nullptr;
    ::TCheckBox* CBAllowMove = nullptr;
    ::TCheckBox* CBAllowResize = nullptr;
    ::TCheckBox* CBDragImage = nullptr;
    ::TCheckBox* CBAsBitmap = nullptr;
    ::TCheckBox* CBShowImage = nullptr;
    ::TRadioGroup* RGOrientation = nullptr;
    TButtonColor* BPaperColor = nullptr;
    ::TButton* Button1 = nullptr;

private:
    void FormShow();
    TDuzPreviewPanel* FPanel;
};

// Registers "TChartPreview" in the editor registry (the print page of the chart editor
// and the command bar's Print button create it by that name).
void RegisterChartPreviewForm();

}  // namespace duz
