// Window 29, the divided RUN: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

class TForm29 : public TForm {
public:
    explicit TForm29(TComponent* AOwner = nullptr);
    ~TForm29() override;

    TStringGrid* StringGrid1 = nullptr;
    TLabel* Label2 = nullptr;
    TSpinEdit* PocetDeleni = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TListBox* LBVysledky = nullptr;
    TListBox* LBOdDo = nullptr;
    TBitBtn* RunModelu = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TBitBtn* ExitProgram = nullptr;
};

extern TForm29* Form29;
