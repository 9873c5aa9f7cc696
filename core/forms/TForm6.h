// Window 6, the steel-profile tables: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

class TForm6 : public TForm {
public:
    explicit TForm6(TComponent* AOwner = nullptr);
    ~TForm6() override;

    TPanel* Panel1 = nullptr;
    TLabel* Label3 = nullptr;
    TComboBox* CBProfil = nullptr;
    TLabel* Label1 = nullptr;
    TComboBox* CBJednotky = nullptr;
    TPanel* Panel2 = nullptr;
    TLabel* LabVyb = nullptr;  // the chosen value, in Panel2
    TBitBtn* Vlozit = nullptr;
    TBitBtn* Cancel = nullptr;
    TStringGrid* StrGrProf = nullptr;
};

extern TForm6* Form6;
