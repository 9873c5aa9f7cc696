// Window 12, the calculation progress window: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

class TForm12 : public TForm {
public:
    explicit TForm12(TComponent* AOwner = nullptr);
    ~TForm12() override;

    TPanel* Panel1 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TStringGrid* StringGrid1 = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TStringGrid* StringGrid2 = nullptr;
    TGroupBox* GroupBox3 = nullptr;
    TBitBtn* BPrerus = nullptr;
    TProgressBar* Gauge1 = nullptr;
};

extern TForm12* Form12;
