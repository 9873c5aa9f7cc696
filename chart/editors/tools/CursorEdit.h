// The cursor tool's editor: style and sizes, snapping, mouse, border and axis annotation.
#pragma once

#include "chart/editors/tools/ToolSeriesEdit.h"
#include "platform/ui/ControlsFwd.h"

namespace duz {

class TCursorTool;
class TAnnotationToolEdit;

class TCursorToolEditor : public TSeriesToolEditor {
public:
    explicit TCursorToolEditor(::TComponent* AOwner = nullptr);

    // Set by FormShow from the form's tag; null before the first show and whenever the tag holds
    // no cursor tool.
    TCursorTool* CursorTool = nullptr;
    // Null until the annotation page is shown for the first time, so test it before use.
    TAnnotationToolEdit* IAnnotation = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabStyle = nullptr;
    ::TTabSheet* TabSnap = nullptr;
    ::TTabSheet* TabMouse = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabAnnotation = nullptr;
    ::TComboBox* CBStyle = nullptr;
    TNumberBox HorizSize, VertSize, Scope;  // Edit1/UDHorizSize, Edit2/UDVertSize, EScope/UDScope
    ::TComboBox* CBScopeStyle = nullptr;
    ::TCheckBox* CBFullRepaint = nullptr;
    ::TCheckBox* CBSnap = nullptr;
    ::TComboBox* CBSnapStyle = nullptr;
    ::TCheckBox* CBZ = nullptr;
    ::TCheckBox* CBFollow = nullptr;
    TNumberBox Click;  // EPixels/UDClick

    void FormShow() override;
    void CBSeriesChange() override;
    // Run this after the tool, its series or its Snap flag changes, and ScopeRule after the tool
    // or its style changes.
    void SnapRule();
    void ScopeRule();
};

}  // namespace duz
