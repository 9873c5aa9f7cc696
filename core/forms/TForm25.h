// Window 25, the dialog after an interrupted interval optimisation: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

class TForm25 : public TForm {
public:
    explicit TForm25(TComponent* AOwner = nullptr);
    ~TForm25() override;

    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TLabel* HodPosudkuP = nullptr;
    TEdit* EdPosudekP = nullptr;
    TEdit* EdMinP = nullptr;
    TEdit* EdMaxP = nullptr;
    TEdit* EdDP = nullptr;
    TBitBtn* IntervOptim = nullptr;
    TBitBtn* ZavriKonec = nullptr;
};

extern TForm25* Form25;
