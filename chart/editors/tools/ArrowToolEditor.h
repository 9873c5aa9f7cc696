// The editors of the arrow, axis scroll bar, combo box and repaint monitor tools.
#pragma once

#include "chart/editors/tools/AnnToolEdit.h"
#include "chart/editors/tools/AxisToolEdit.h"
#include "platform/ui/ControlsFwd.h"

namespace duz {

class TArrowTool;
class TAxisScrollBarTool;
class TComboFlat;
class TDuzCombo;
class TFormDuzShape;
class TRepaintMonitor;
class TScrollbarEditor;

// Edits an arrow's end points, size, look, pen and brush. Changes take effect at once, through
// handlers that use Tool.
class TArrowToolEditor : public TToolEditorForm {
public:
    explicit TArrowToolEditor(::TComponent* AOwner = nullptr);

    // Not owned. Null until FormShow finds the tool, and null again if a later show finds none.
    TArrowTool* Tool = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabPosition = nullptr;
    ::TTabSheet* TabSize = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabPattern = nullptr;
    TNumberBox FromX, FromY, ToX, ToY;
    ::TTrackBar* TBWidth = nullptr;
    ::TTrackBar* TBHeight = nullptr;
    ::TTrackBar* TBPercent = nullptr;
    ::TTrackBar* TBAngle = nullptr;
    ::TCheckBox* CBDraw2D = nullptr;
    ::TTrackBar* TBZ = nullptr;
    ::TTrackBar* TBTransp = nullptr;
    ::TCheckBox* CBFilled = nullptr;
    ::TCheckBox* CBRotateGradient = nullptr;

    // Must run before the controls are used, since it binds Tool; the constructor hooks it to
    // OnShow.
    void FormShow();

private:
    ::TTrackBar* AddBar(::TTabSheet* Tab, const char* Name, int Top, const QString& Caption, int Min, int Max,
                        std::function<void(int)> OnValue);
};

// Adds the scroll bar's own options and a Format page to the common axis tool editor, which
// reaches the axis through the GetAxis and SetAxis overrides.
class TAxisScrollBarEditor : public TAxisToolEditor {
public:
    explicit TAxisScrollBarEditor(::TComponent* AOwner = nullptr);

    TAxisScrollBarTool* ScrollBar = nullptr;
    // Exists from construction on, but is placed on the Format page only when that is first shown.
    TScrollbarEditor* IScrollBar = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabFormat = nullptr;
    ::TCheckBox* CBAllowResize = nullptr;
    TNumberBox Margin;  // EMargin/UDMargin

    void FormShow() override;
    TChartAxis* GetAxis() override;
    void SetAxis(TChartAxis* Axis) override;
};

// Edits a combo tool's items as lines of text, along with its selection and its shape.
class TComboToolEditor : public TToolEditorForm {
public:
    explicit TComboToolEditor(::TComponent* AOwner = nullptr);

    TDuzCombo* Tool = nullptr;
    // Null until the Format page is first shown.
    TFormDuzShape* IShape = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabItems = nullptr;
    ::TTabSheet* TabFormat = nullptr;
    ::TMemo* Items = nullptr;
    TComboFlat* ComboSelected = nullptr;
    ::TCheckBox* CBAutoHide = nullptr;

    void FormShow();
    // Sends the memo's lines to the tool, then calls RefreshSelected; does nothing during a fill.
    void ItemsChange();
    // The selectable items and the selection as the tool has them.
    void RefreshSelected();
};

// An annotation editor with an extra Monitor page and without the text tab.
class TRepaintMonitorEditor : public TAnnotationToolEdit {
public:
    explicit TRepaintMonitorEditor(::TComponent* AOwner = nullptr);

    // Found from the form's tag like the inherited Tool, but kept in the monitor's own type; null
    // until FormShow.
    TRepaintMonitor* Monitor = nullptr;
    ::TTabSheet* TabMonitor = nullptr;
    ::TTrackBar* TBInterval = nullptr;
    ::TLabel* LInterval = nullptr;
    ::TRadioGroup* RGMode = nullptr;
    ::TCheckBox* CBShowChart = nullptr;

    void FormShow() override;
};

}  // namespace duz
