// Window 30, the notice about the help viewer: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "platform/ui/Form.h"

class TCheckBox;
class TLabel;

class TForm30 : public TForm {
public:
    explicit TForm30(TComponent* AOwner = nullptr);
    ~TForm30() override;

    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
};

extern TForm30* Form30;
