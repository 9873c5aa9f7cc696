// Window 11, the Min and Max estimate table: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

class TForm11 : public TForm {
public:
    explicit TForm11(TComponent* AOwner = nullptr);
    ~TForm11() override;

    TPanel* Panel1 = nullptr;
    TLabel* Label1 = nullptr;
    TBitBtn* ExitProgram = nullptr;
    TStringGrid* StrGrOdhad = nullptr;
    TStringGrid* StringGrid1 = nullptr;
};

extern TForm11* Form11;
