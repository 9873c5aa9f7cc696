// The editors of the page number, drag point, selector, series band, gantt and pie tools.
#pragma once

#include "chart/editors/tools/AnnToolEdit.h"
#include "chart/editors/tools/ToolSeriesEdit.h"
#include "platform/ui/ControlsFwd.h"

namespace duz {

// Only pointers to these classes appear below, so forward declarations are enough; a source file
// that calls into them needs their full definitions.
class TButtonColor;
class TButtonPen;
class TDragPointTool;
class TGanttTool;
class TPageNumTool;
class TPieTool;
class TSelectorTool;
class TSeriesBandTool;

class TPageNumToolEdit : public TAnnotationToolEdit {
public:
    explicit TPageNumToolEdit(::TComponent* AOwner = nullptr);

    // Starts null. It is a plain pointer that the implicit destructor leaves alone, so the editor
    // does not free the tool and must not use the pointer once the tool is gone.
    TPageNumTool* PageTool = nullptr;
    ::TTabSheet* TagPaging = nullptr;
    ::TCheckBox* CBButtons = nullptr;
    TNumberBox ButtonWidth;  // EWidth/UDButtonWidth
    ::TPageControl* PageControl4 = nullptr;
    ::TTabSheet* TabEnabled = nullptr;
    ::TTabSheet* TabDisabled = nullptr;
    ::TTabSheet* TabButtonBorder = nullptr;

    void FormShow() override;
};

class TDragPointToolEdit : public TSeriesToolEditor {
public:
    explicit TDragPointToolEdit(::TComponent* AOwner = nullptr);

    TDragPointTool* DragTool = nullptr;
    ::TRadioGroup* RGStyle = nullptr;
    ::TComboBox* CBCursor = nullptr;
    ::TSpeedButton* SpeedButton1 = nullptr;

    void FormShow() override;
    // Replaces the base handler for a change of series, so the base's own handling takes place
    // only if the override calls it.
    void CBSeriesChange() override;

private:
    void EnableCursor();
};

class TSelectorToolEditor : public TToolEditorForm {
public:
    explicit TSelectorToolEditor(::TComponent* AOwner = nullptr);

    TSelectorTool* Selector = nullptr;
    TButtonPen* ButtonPen1 = nullptr;
    TButtonColor* ButtonColor1 = nullptr;
    // Held by value, so the full type has to be visible here, unlike the controls, which are only
    // pointed to.
    TNumberBox Size;  // Edit1/UDSize
    ::TCheckBox* CBAllowDrag = nullptr;
    ::TCheckBox* CBResizeChart = nullptr;
    ::TComboBox* CBCursor = nullptr;

    // Not marked override, unlike FormShow in the classes derived from TSeriesToolEditor, where
    // the keyword makes the compiler check that a virtual method of a base is replaced.
    void FormShow();
};

class TSeriesBandToolEdit : public TSeriesToolEditor {
public:
    explicit TSeriesBandToolEdit(::TComponent* AOwner = nullptr);

    TSeriesBandTool* SeriesBand = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabFormat = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabPattern = nullptr;
    // Comes in addition to the CBSeries combo inherited from TSeriesToolEditor.
    TComboFlat* CBSeries2 = nullptr;
    ::TCheckBox* CBDrawBehindSeries = nullptr;
    ::TRadioGroup* RGCondition = nullptr;
    ::TEdit* EBound = nullptr;
    TSlider Transp;  // TBTransp/LTransp

    void FormShow() override;
};

class TGanttToolEditor : public TSeriesToolEditor {
public:
    explicit TGanttToolEditor(::TComponent* AOwner = nullptr);

    TGanttTool* GanttTool = nullptr;
    TNumberBox MinPixels;  // Edit1/UpDown1
    ::TCheckBox* CBAllowDrag = nullptr;
    ::TCheckBox* CBAllowResize = nullptr;
    ::TComboBox* CBCursorDrag = nullptr;
    ::TComboBox* CBCursorResize = nullptr;

    void FormShow() override;
};

class TPieToolEditor : public TToolEditorForm {
public:
    explicit TPieToolEditor(::TComponent* AOwner = nullptr);

    TPieTool* Tool = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TLabel* Label1 = nullptr;
    // The class does not derive from TSeriesToolEditor, so that base's series handling is not
    // available and the combo is a member of its own.
    TComboFlat* CBPieSeries = nullptr;
    ::TRadioGroup* RGStyle = nullptr;

    void FormShow();
};

}  // namespace duz
