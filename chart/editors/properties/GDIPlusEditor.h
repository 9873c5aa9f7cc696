// The options of the antialiasing canvas, edited on the canvas itself or on the component
// that switches a chart to it: activity, antialiasing, text quality, scale, buffering and
// the canvas' resolution.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TCustomDuzPanel;
class TDuzGDIPlus;
class TGDIPlusCanvas;

class TGDIPlusEditor : public ::TForm {
public:
    explicit TGDIPlusEditor(::TComponent* AOwner = nullptr);
    // Edits the component in a dialog of its own; true when closed with OK.
    static bool ModalShow(::TComponent* AOwner, TDuzGDIPlus* AGDIPlus);

    void FormShow();
    void CBAntiAliasClick();
    void CBTextQualityChange();
    void TBScaleChange();
    void CBBufferedClick();
    void CBActiveClick();

    TDuzGDIPlus* GDIPlus = nullptr;
    TGDIPlusCanvas* GDIPlusCanvas = nullptr;
    // The chart that repaints after a change of buffering (the host sets it; else the
    // component's chart).
    TCustomDuzPanel* Panel = nullptr;
    bool ICreating = true;

    ::TCheckBox* CBActive = nullptr;
    ::TCheckBox* CBAntiAlias = nullptr;
    ::TLabel* Label3 = nullptr;
    ::TComboBox* CBTextQuality = nullptr;
    ::TLabel* Label4 = nullptr;
    ::TTrackBar* TBScale = nullptr;
    ::TLabel* LScale = nullptr;
    ::TCheckBox* CBBuffered = nullptr;
    ::TGroupBox* GroupBox1 = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TLabel* Label2 = nullptr;
    ::TLabel* XDPI = nullptr;
    ::TLabel* YDPI = nullptr;
    // The dialog's own foot with "OK"; hidden while the form is embedded.
    ::TPanel* PanelButtons = nullptr;
    ::TButton* ButtonOK = nullptr;

private:
    TCustomDuzPanel* RepaintedPanel() const;
    bool Filling = false;
};

}  // namespace duz
