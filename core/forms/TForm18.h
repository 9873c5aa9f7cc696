// Window 18, the 3D chart of the reliability function: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "platform/ui/Form.h"

class TBitBtn;
class TChartSlot;
class TCheckBox;
class TEdit;
class TLabel;
class TPanel;

class TForm18 : public TForm {
public:
    explicit TForm18(TComponent* AOwner = nullptr);
    ~TForm18() override;

    TPanel* Panel1 = nullptr;
    TLabel* Label1 = nullptr;
    TCheckBox* CheBoGraf_FS = nullptr;
    TCheckBox* CheBoPorucha = nullptr;
    TEdit* EdDX = nullptr;
    TEdit* EdDY = nullptr;
    TBitBtn* BitBtn2 = nullptr;
    TBitBtn* BVykresliGraf = nullptr;
    TBitBtn* ButPorucha = nullptr;
    TChartSlot* Chart1 = nullptr;
};

extern TForm18* Form18;
