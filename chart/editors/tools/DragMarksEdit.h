// The editors of the drag marks, draw line and chart image tools.
#pragma once

#include "chart/editors/tools/ToolSeriesEdit.h"
#include "platform/ui/ControlsFwd.h"

namespace duz {

class TChartImageTool;
class TDrawLineTool;

class TDragMarksToolEditor : public TSeriesToolEditor {
public:
    explicit TDragMarksToolEditor(::TComponent* AOwner = nullptr);
    ::TButton* Button1 = nullptr;
    void FormShow() override;
    // The stored mark positions of the chosen series, or of every series for "(all)".
    void Button1Click();
};

class TDrawLineEdit : public TSeriesToolEditor {
public:
    explicit TDrawLineEdit(::TComponent* AOwner = nullptr);

    TDrawLineTool* Draw = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TComboBox* CBButton = nullptr;
    ::TCheckBox* CBEnable = nullptr;
    ::TCheckBox* CBSelect = nullptr;
    ::TCheckBox* CBSelectNew = nullptr;
    TNumberBox Click;  // EPixels/UDClick
    ::TComboBox* CBStyle = nullptr;
    ::TCheckBox* CBFullRepaint = nullptr;

    void FormShow() override;
};

class TChartImageToolEditor : public TSeriesToolEditor {
public:
    explicit TChartImageToolEditor(::TComponent* AOwner = nullptr);

    TChartImageTool* Image = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabImage = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TButton* Button1 = nullptr;
    ::TImage* Image1 = nullptr;
    ::TButton* BSave = nullptr;
    ::TButton* Button2 = nullptr;

    void FormShow() override;
    // "Clear" with a picture, "Browse..." without; the preview and the save button follow.
    void RefreshPicture();
    void Button1Click();
    void BSaveClick();
    void Button2Click();
};

}  // namespace duz
