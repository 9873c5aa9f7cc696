// Window 34, the choice of the statistically dependent component: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

class TForm34 : public TForm {
public:
    explicit TForm34(TComponent* AOwner = nullptr);
    ~TForm34() override;

    TLabel* Label1 = nullptr;
    TComboBox* CBZavPar = nullptr;
    TBitBtn* ZavriKonec = nullptr;  // confirms the choice
};

extern TForm34* Form34;
