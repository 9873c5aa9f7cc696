// The annotation tool's editor: its text box (the embedded text shape editor), its
// placement, size and callout. Other editors embed it for their private annotations.
#pragma once

#include "chart/editors/tools/ToolEditorBase.h"
#include "platform/ui/ControlsFwd.h"

namespace duz {

class TAnnotationTool;
class TTextShapeEditor;

class TAnnotationToolEdit : public TToolEditorForm {
public:
    explicit TAnnotationToolEdit(::TComponent* AOwner = nullptr);

    // An editor of the annotation embedded in Parent, its position tab shown or not.
    static TAnnotationToolEdit* InsertForm(TAnnotationTool* Annotation, ::TWinControl* Parent, bool ShowPositionTab);

    TAnnotationTool* Tool = nullptr;
    TTextShapeEditor* IShapeEditor = nullptr;
    ::TTabSheet* IMainTab = nullptr;
    bool HideTextTab = false;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabShape = nullptr;
    ::TTabSheet* TabPosition = nullptr;
    ::TTabSheet* TabSize = nullptr;
    ::TTabSheet* TabCallout = nullptr;
    ::TComboBox* CBPos = nullptr;
    ::TCheckBox* CBCustPos = nullptr;
    TNumberBox Left, Top;  // ECustLeft/UDLeft, ECustTop/UDTop
    ::TComboBox* CBUnits = nullptr;
    ::TCheckBox* CBDraw3D = nullptr;
    TNumberBox PosZ;  // EPosZ/UDZPos
    ::TCheckBox* CBAutoSize = nullptr;
    TNumberBox Width, Height;  // ECustWidth/UDWidth, ECustHeight/UDHeight
    ::TPageControl* PageCallout = nullptr;
    ::TTabSheet* TabCalloutOptions = nullptr;
    ::TTabSheet* TabCalloutBorder = nullptr;
    ::TTabSheet* TabCalloutPointer = nullptr;
    ::TEdit* EX = nullptr;
    ::TEdit* EY = nullptr;
    ::TEdit* EZ = nullptr;
    TNumberBox ArrowDist;  // EArrowDist/UDArrowDist
    ::TComboBox* CBHead = nullptr;
    TNumberBox HeadSize;  // Edit1/UDHeadSize

    virtual void FormShow();
    void RefreshControls(TAnnotationTool* ATool);
    void PageChanged(::TPageControl* Pages) override;
    void EnableCustomPosition();
    void EnableCustomSize();
};

}  // namespace duz
