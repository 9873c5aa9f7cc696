// The editors of the nearest point and marks tip tools.
#pragma once

#include "chart/editors/tools/ToolSeriesEdit.h"
#include "platform/ui/ControlsFwd.h"

namespace duz {

class TNearestTool;
class TMarksTipTool;

class TNearestToolEdit : public TSeriesToolEditor {
public:
    explicit TNearestToolEdit(::TComponent* AOwner = nullptr);

    // Null until FormShow finds a tool in the form's Tag, and looked up again on each show. The
    // callbacks read this member, so they follow the tool of the latest show.
    TNearestTool* Nearest = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabLine = nullptr;
    ::TTabSheet* TabPattern = nullptr;
    ::TComboBox* CBStyle = nullptr;
    // The constructor limits Size to 0 to 200 and Distance to 0 to 10000.
    TNumberBox Size, Distance;  // Edit1/UDSize, Edit2/UDDistance
    ::TCheckBox* CBFull = nullptr;
    ::TCheckBox* CBShowHint = nullptr;
    ::TComboBox* CBHintStyle = nullptr;

    void FormShow() override;
};

class TMarksTipToolEdit : public TSeriesToolEditor {
public:
    explicit TMarksTipToolEdit(::TComponent* AOwner = nullptr);

    // Set by FormShow from the form's Tag; while it is null, CreatingForm stays true.
    TMarksTipTool* MarksTool = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabFormat = nullptr;
    ::TComboBox* CBMarkStyle = nullptr;
    ::TRadioGroup* RGMouseAction = nullptr;
    // Both are in milliseconds, limited to 0 to 32000, so 32 seconds at most.
    TNumberBox Delay, HideDelay;  // EDelay/UDDelay, Edit1/UDHideDelay
    ::TCheckBox* CBSystem = nullptr;

    void FormShow() override;
};

}  // namespace duz
