// Window 5, the model-library source window: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

class TForm5 : public TForm {
public:
    explicit TForm5(TComponent* AOwner = nullptr);
    ~TForm5() override;

    TPanel* Panel1 = nullptr;
    TLabel* Label1 = nullptr;
    TEdit* Edit1 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TBitBtn* Konec = nullptr;
    TBitBtn* BDelphi7 = nullptr;
    TBitBtn* ButonDelphi = nullptr;
    TListBox* ListBoxDDL = nullptr;
};

extern TForm5* Form5;
