// The rotate tool's editor: direction, button, speed, inertia, cursor and outline pen.
#pragma once

#include "chart/editors/tools/ToolEditorBase.h"
#include "platform/ui/ControlsFwd.h"

namespace duz {

class TRotateTool;

class TRotateToolEditor : public TToolEditorForm {
public:
    explicit TRotateToolEditor(::TComponent* AOwner = nullptr);

    // Null until FormShow finds a tool in the form's Tag, and looked up again on each show.
    TRotateTool* Tool = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabCursor = nullptr;
    ::TTabSheet* TabOutline = nullptr;
    ::TCheckBox* CBInverted = nullptr;
    ::TComboBox* CBStyle = nullptr;
    ::TComboBox* CBButton = nullptr;
    TNumberBox Speed;  // ESpeed/UDSpeed
    ::TScrollBar* SBInertia = nullptr;
    ::TLabel* LabelInertia = nullptr;
    ::TComboBox* CBCursor = nullptr;
    ::TGroupBox* GroupPreview = nullptr;
    ::TImage* ImageCursor = nullptr;

    // Runs from the OnShow handler that the constructor installs.
    void FormShow();
    // Called when the form is shown and after each cursor choice; does nothing while Tool is null.
    void PreviewCursor();
};

}  // namespace duz
