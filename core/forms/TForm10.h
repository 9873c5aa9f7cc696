// Window 10, the combination table: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "core/forms/InputGrid.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

class TForm10 : public TForm {
public:
    explicit TForm10(TComponent* AOwner = nullptr);
    ~TForm10() override;

    TPanel* Panel1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;  // the variable's name
    TLabel* Label16 = nullptr;
    TLabel* MaxIntK = nullptr;  // the largest class count of the inputs
    TSpeedButton* OtevriKomb = nullptr;
    TSpeedButton* SaveKomb = nullptr;
    TSpeedButton* DelRow = nullptr;
    TSpeedButton* GrafHistKomb = nullptr;
    TSpeedButton* OtevHistKomb = nullptr;
    TBitBtn* VypocetKomb = nullptr;
    TBitBtn* ExitForm8 = nullptr;
    TInputGrid* StrGrKombProm = nullptr;
};

extern TForm10* Form10;
