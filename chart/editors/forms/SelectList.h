// Two lists side by side: the items available and the ordered items selected (for example
// the source series of a function); items keep their objects when they move.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TSelectListForm : public ::TForm {
public:
    explicit TSelectListForm(::TComponent* AOwner = nullptr);

    void EnableButtons();
    void Changed();
    void BRightOneClick();
    void BRightAllClick();
    void BLeftOneClick();
    void BLeftAllClick();
    void BMoveClick(int Direction);
    void FromListDblClick();
    void ToListDblClick();
    void FormShow();

    ::TLabel* LFrom = nullptr;
    ::TListBox* FromList = nullptr;
    ::TLabel* LTo = nullptr;
    ::TListBox* ToList = nullptr;
    ::TButton* BRightOne = nullptr;
    ::TButton* BRightAll = nullptr;
    ::TButton* BLeftOne = nullptr;
    ::TButton* BLeftAll = nullptr;
    ::TSpeedButton* BMoveUP = nullptr;
    ::TSpeedButton* BMoveDown = nullptr;
    ::TNotifyEvent OnChange;
};

}  // namespace duz
