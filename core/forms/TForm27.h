// Window 27, the pop-up description grid: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "platform/ui/Form.h"

class TStringGrid;

class TForm27 : public TForm {
public:
    explicit TForm27(TComponent* AOwner = nullptr);
    ~TForm27() override;

    TStringGrid* StringGrid1 = nullptr;
};

extern TForm27* Form27;
