// Window 7, the class-count change: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

class TForm7 : public TForm {
public:
    explicit TForm7(TComponent* AOwner = nullptr);
    ~TForm7() override;

    TStringGrid* StrGrPro2 = nullptr;
    TLabel* Label16 = nullptr;
    TSpinEdit* MaxIntPro = nullptr;
    TBitBtn* GrafHistInt = nullptr;  // over the selected name cell; takes the focus
    TBitBtn* Vlozit = nullptr;
    TBitBtn* Cancel = nullptr;
};

extern TForm7* Form7;
