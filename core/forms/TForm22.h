// Window 22, the optimisation progress window: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "platform/ui/Form.h"

class TBitBtn;
class TLabel;

class TForm22 : public TForm {
public:
    explicit TForm22(TComponent* AOwner = nullptr);
    ~TForm22() override;

    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;  // "Variables :"
    TLabel* Label3 = nullptr;  // the variable being treated
    TLabel* LBDobaVyp = nullptr;
    TBitBtn* BPrerus = nullptr;
};

extern TForm22* Form22;
