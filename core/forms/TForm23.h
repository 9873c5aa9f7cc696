// Window 23, the distribution-function chart: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "core/forms/ChartExportMenu.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

class TChartSlot;

class TForm23 : public TForm, public ChartExportMenu {
public:
    explicit TForm23(TComponent* AOwner = nullptr);
    ~TForm23() override;
    // The designed height of the tool row (it grows for the chart command bar's own row).
    static constexpr int SpeedPanelHeight = 36;

    TPopupMenu* PopupMenu1 = nullptr;
    TPanel* SpeedPanel = nullptr;
    TPanel* Panel2 = nullptr;
    TPanel* DuzCommander1 = nullptr;
    TSpeedButton* OtevriWord = nullptr;
    TSpeedButton* UlozGraf = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TSpeedButton* Popis = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TSpinEdit* SpinEdAngle = nullptr;
    TComboBox* CBValInd = nullptr;
    TComboBox* CBMarks = nullptr;
    TBitBtn* ExitBtn = nullptr;
    TStringGrid* StringGrid2 = nullptr;
    TChartSlot* Chart1L = nullptr;
};

extern TForm23* Form23;
