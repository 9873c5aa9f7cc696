// Window 13, the histogram listing: its controls, owned by the window.
// The commands come with the window's own handlers.
#pragma once
#include "platform/ui/Form.h"

class TListBox;

class TForm13 : public TForm {
public:
    explicit TForm13(TComponent* AOwner = nullptr);
    ~TForm13() override;

    TListBox* ListBox1 = nullptr;
};

extern TForm13* Form13;
