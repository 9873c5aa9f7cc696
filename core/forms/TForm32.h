// Window 32, the waiting notice: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "platform/ui/Form.h"

class TButton;

class TForm32 : public TForm {
public:
    explicit TForm32(TComponent* AOwner = nullptr);
    ~TForm32() override;

    TButton* Zprava = nullptr;
};

extern TForm32* Form32;
