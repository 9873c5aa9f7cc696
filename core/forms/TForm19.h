// Window 19, the summation table: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "platform/ui/Form.h"

class TBitBtn;
class TEdit;
class TLabel;
class TPanel;
class TSpeedButton;
class TSpinEdit;
class TStringGrid;

class TForm19 : public TForm {
public:
    explicit TForm19(TComponent* AOwner = nullptr);
    ~TForm19() override;

    TPanel* Panel1 = nullptr;
    TLabel* Label1 = nullptr;
    TEdit* EdNazev = nullptr;
    TLabel* Label16 = nullptr;
    TSpinEdit* MaxIntervalu = nullptr;
    TSpeedButton* OtevriSum = nullptr;
    TSpeedButton* SaveSuma = nullptr;
    TSpeedButton* DelRow = nullptr;
    TSpeedButton* GrafHistSuma = nullptr;
    TSpeedButton* OtevHistSuma = nullptr;
    TBitBtn* VypocetSuma = nullptr;
    TBitBtn* ExitForm19 = nullptr;
    TStringGrid* StrGrSumaProm = nullptr;
};

extern TForm19* Form19;
