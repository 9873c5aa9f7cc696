// Window 17, the failure progress chart of the interval optimisation: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "core/forms/ChartExportMenu.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

class TChartSlot;

class TForm17 : public TForm, public ChartExportMenu {
public:
    explicit TForm17(TComponent* AOwner = nullptr);
    ~TForm17() override;

    static constexpr int SpeedPanelHeight = 47;

    TPopupMenu* PopupMenu1 = nullptr;
    TPanel* SpeedPanel = nullptr;
    TPanel* DuzCommander1 = nullptr;
    TSpeedButton* OtevriWord = nullptr;
    TSpeedButton* UlozGraf = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TComboBox* CBValInd = nullptr;
    TBitBtn* ExitBtn = nullptr;
    TStringGrid* StringGrid2 = nullptr;  // the failure probabilities as a table
    TChartSlot* Chart2 = nullptr;
};

extern TForm17* Form17;
