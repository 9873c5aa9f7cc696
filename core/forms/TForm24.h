// Window 24, the message after part 1 of the reliability-function calculation: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

class TForm24 : public TForm {
public:
    explicit TForm24(TComponent* AOwner = nullptr);
    ~TForm24() override;
    // The messages, the time and the two buttons follow the window's width.
    void ArrangeParts();

    TPanel* Panel3 = nullptr;
    TPanel* Panel1 = nullptr;
    TPanel* Panel2 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* LBDobaVyp = nullptr;
    TBitBtn* Graf = nullptr;
    TBitBtn* RunFunSpo = nullptr;
};

extern TForm24* Form24;
