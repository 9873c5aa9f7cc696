// Window 21, the description table: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

class TForm21 : public TForm {
public:
    explicit TForm21(TComponent* AOwner = nullptr);
    ~TForm21() override;

    TPanel* Panel1 = nullptr;  // the toolbar
    TSpeedButton* KontTisk = nullptr;
    TBitBtn* ExitBtn = nullptr;
    TStringGrid* StringGrid1 = nullptr;
};

extern TForm21* Form21;
