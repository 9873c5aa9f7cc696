// Window 3, the histogram description table: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

class TForm3 : public TForm {
public:
    explicit TForm3(TComponent* AOwner = nullptr);
    ~TForm3() override;

    TPanel* Panel1 = nullptr;  // the toolbar
    TSpeedButton* KontTisk = nullptr;
    TBitBtn* ExitBtn = nullptr;
    TStringGrid* StringGrid1 = nullptr;
};

extern TForm3* Form3;
