// Window 19, the summation table: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "core/forms/InputGrid.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

class TForm19 : public TForm {
public:
    explicit TForm19(TComponent* AOwner = nullptr);
    ~TForm19() override;

    TPanel* Panel1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;  // the variable's name
    TLabel* Label16 = nullptr;
    TLabel* MaxIntS = nullptr;  // the largest class count of the inputs
    TSpeedButton* OtevriSum = nullptr;
    TSpeedButton* SaveSuma = nullptr;
    TSpeedButton* DelRow = nullptr;
    TSpeedButton* GrafHistSuma = nullptr;
    TSpeedButton* OtevHistSuma = nullptr;
    TBitBtn* VypocetSuma = nullptr;
    TBitBtn* ExitForm19 = nullptr;
    TInputGrid* StrGrSumaProm = nullptr;
};

extern TForm19* Form19;
