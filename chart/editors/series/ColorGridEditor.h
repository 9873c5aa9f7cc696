// The options page of colour grid series: smoothing, transparency and a picture as the
// cells' colours; the grid lines every so many cells with their pen; the 3D plane and
// position; the frame pen. It adds the "Grid 3D" page beside itself.
#pragma once

#include "chart/editors/shell/SeriesEditorPages.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TColorGridSeries;

class TColorGridEditor : public ::TForm {
public:
    explicit TColorGridEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    void Button2Click();
    void PageControl1Change();

    TColorGridSeries* ColorGrid = nullptr;
    TSeriesEditorPage Grid3DForm;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabFormat = nullptr;
    ::TTabSheet* TabGrid = nullptr;
    ::TTabSheet* TabPosition = nullptr;
    ::TTabSheet* TabFrame = nullptr;
    // Format
    ::TCheckBox* CBSmooth = nullptr;
    ::TLabel* Label3 = nullptr;
    ::TEdit* Edit3 = nullptr;
    ::TUpDown* UDTransp = nullptr;
    ::TButton* Button2 = nullptr;
    // Grid: the "Every" group on a panel, the pen editor below it
    ::TPanel* PanelGrid = nullptr;
    ::TGroupBox* GroupBox1 = nullptr;
    ::TLabel* Label2 = nullptr;
    ::TEdit* Edit2 = nullptr;
    ::TUpDown* UDX = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TEdit* Edit1 = nullptr;
    ::TUpDown* UDZ = nullptr;
    // Position
    ::TLabel* Label4 = nullptr;
    ::TEdit* Edit4 = nullptr;
    ::TUpDown* UDPosition = nullptr;
    ::TLabel* Label5 = nullptr;
    ::TComboBox* CBPlane = nullptr;
    ::TCheckBox* CBCentered = nullptr;

private:
    bool Creating = true;
};

}  // namespace duz
