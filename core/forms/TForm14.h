// Window 14, the configuration-file view: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "platform/ui/Form.h"

class TStringGrid;

class TForm14 : public TForm {
public:
    explicit TForm14(TComponent* AOwner = nullptr);
    ~TForm14() override;

    TStringGrid* ValueListEditor1 = nullptr;
};

extern TForm14* Form14;
