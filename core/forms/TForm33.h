// Window 33, the table of fitted parametric distributions: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

class TChartSlot;

class TForm33 : public TForm {
public:
    explicit TForm33(TComponent* AOwner = nullptr);
    ~TForm33() override;

    TPanel* Panel1 = nullptr;
    TLabel* Label4 = nullptr;
    TComboBox* CBVyber = nullptr;
    TLabel* Label3 = nullptr;
    TComboBox* CBTypVyberu = nullptr;
    TCheckBox* ChBVymazRadkuTab = nullptr;
    TBitBtn* BKonec = nullptr;
    TStringGrid* SGCharPDZ = nullptr;
    TLabel* Label1 = nullptr;
    TStringGrid* SGCharPD = nullptr;
    TLabel* Label2 = nullptr;
    TStringGrid* SGChar = nullptr;
    TChartSlot* Chart1 = nullptr;
    TChartSlot* Chart2 = nullptr;
};

extern TForm33* Form33;
