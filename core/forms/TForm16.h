// Window 16, the constant parameter: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "platform/ui/Form.h"

class TEdit;
class TLabel;

class TForm16 : public TForm {
public:
    explicit TForm16(TComponent* AOwner = nullptr);
    ~TForm16() override;

    TLabel* Label1 = nullptr;
    TEdit* Edit1 = nullptr;
};

extern TForm16* Form16;
