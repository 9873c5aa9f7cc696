// Window 8, the group variables table: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

class TForm8 : public TForm {
public:
    explicit TForm8(TComponent* AOwner = nullptr);
    ~TForm8() override;

    TPanel* Panel1 = nullptr;
    TLabel* JmenoProGrupy = nullptr;
    TLabel* NazGrupy = nullptr;
    TBitBtn* GrafHistGrupy = nullptr;
    TBitBtn* OtevHistGrupy = nullptr;
    TBitBtn* ExitForm8 = nullptr;
    TComboBox* CBTypPromGrupy = nullptr;
    TStringGrid* StrGrGrupyProm = nullptr;
};

extern TForm8* Form8;
