// Window 18, the 3D chart of the reliability function: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

class TChartSlot;

class TForm18 : public TForm {
public:
    explicit TForm18(TComponent* AOwner = nullptr);
    ~TForm18() override;

    TPanel* DuzCommander1 = nullptr;  // chart command bar on Chart1, along the top
    TPanel* Panel3 = nullptr;  // holds the chart
    TChartSlot* Chart1 = nullptr;
    TPanel* Panel1 = nullptr;  // the controls at the right edge
    TBitBtn* BitBtn2 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* LabdX = nullptr;
    TEdit* EdDX = nullptr;
    TLabel* LabDY = nullptr;
    TEdit* EdDY = nullptr;
    TLabel* Label1 = nullptr;
    TCheckBox* CheBoPorucha = nullptr;
    TCheckBox* CheBoGraf_FS = nullptr;
    // Commands without a place on the window, run by the opening and the check boxes.
    TBitBtn* BVykresliGraf = nullptr;
    TBitBtn* ButPorucha = nullptr;
};

extern TForm18* Form18;
