// Window 31, the splash window: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

class TForm31 : public TForm {
public:
    explicit TForm31(TComponent* AOwner = nullptr);
    ~TForm31() override;

    TPanel* Panel1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* Label7 = nullptr;
    TLabel* Label9 = nullptr;
    TLabel* Label10 = nullptr;
    TImage* Image1 = nullptr;
    TTimer* Timer1 = nullptr;
};

extern TForm31* Form31;
