// Window 10, the combination table: its controls, owned by the window.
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

class TForm10 : public TForm {
public:
    explicit TForm10(TComponent* AOwner = nullptr);
    ~TForm10() override;

    TPanel* Panel1 = nullptr;
    TLabel* Label1 = nullptr;
    TEdit* EdNazev = nullptr;
    TLabel* Label16 = nullptr;
    TSpinEdit* MaxIntervalu = nullptr;
    TSpeedButton* OtevriKomb = nullptr;
    TSpeedButton* SaveKomb = nullptr;
    TSpeedButton* DelRow = nullptr;
    TSpeedButton* GrafHistKomb = nullptr;
    TSpeedButton* OtevHistKomb = nullptr;
    TBitBtn* VypocetKomb = nullptr;
    TBitBtn* ExitForm8 = nullptr;
    TStringGrid* StrGrKombProm = nullptr;
};

extern TForm10* Form10;
