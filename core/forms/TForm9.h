// Window 9, the colour settings: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

#include <array>

class TForm9 : public TForm {
public:
    explicit TForm9(TComponent* AOwner = nullptr);
    ~TForm9() override;

    TPanel* Panel1 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TButton* Button3 = nullptr;
    TButton* Button4 = nullptr;
    TButton* Button5 = nullptr;
    TGroupBox* GroupBox3 = nullptr;
    TButton* Button6 = nullptr;
    TButton* Button7 = nullptr;
    TButton* Button8 = nullptr;
    TButton* Button9 = nullptr;
    TButton* Button10 = nullptr;
    TButton* Button11 = nullptr;
    TButton* Button12 = nullptr;
    TButton* Button13 = nullptr;
    TGroupBox* GroupBox4 = nullptr;
    TButton* Button14 = nullptr;
    TButton* Button15 = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TButton* Button16 = nullptr;
    TButton* Button17 = nullptr;
    TGroupBox* GroupBox5 = nullptr;
    TButton* Button18 = nullptr;
    TButton* Button19 = nullptr;
    TGroupBox* GroupBox6 = nullptr;
    TButton* Button20 = nullptr;
    TButton* Button21 = nullptr;
    // The colour samples `Edit1` .. `Edit21` beside the buttons, by slot (0 .. 20).
    std::array<TEdit*, 21> Samples{};
};

extern TForm9* Form9;
