// The options page of the line family: colour, colour each point or line, 3D, stacking,
// stairs, smoothing, the clickable line, nulls and draw style, and the border, pattern,
// shadow, emboss and outline tabs. It adds the pointer page beside itself.
#pragma once

#include "chart/editors/shell/SeriesEditorPages.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TCustomSeries;
class TButtonColor;

class TCustomSeriesEditor : public ::TForm {
public:
    explicit TCustomSeriesEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    void CheckDefColor();
    void CBDefColorClick();
    void BLineColorClick();
    void PageControl1Change();
    // Whether the series is a line series (the full set of controls).
    bool IsLine() const;

    TCustomSeries* TheSeries = nullptr;
    TSeriesEditorPage PointerForm;
    ::TForm* IBorderEditor = nullptr;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabFormat = nullptr;
    ::TTabSheet* TabSheet1 = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabPattern = nullptr;
    ::TTabSheet* TabShadow = nullptr;
    ::TTabSheet* TabEmboss = nullptr;
    ::TTabSheet* TabOutline = nullptr;
    // Format
    TButtonColor* BLineColor = nullptr;
    ::TCheckBox* CBDefColor = nullptr;
    ::TCheckBox* CBColorEach = nullptr;
    ::TCheckBox* CBEachLine = nullptr;
    ::TCheckBox* CBDark3D = nullptr;
    ::TCheckBox* CBPointerBehind = nullptr;
    ::TLabel* LTransp = nullptr;
    ::TTrackBar* TBTransp = nullptr;
    ::TLabel* LDrawStyle = nullptr;
    ::TComboBox* CBDrawStyle = nullptr;
    // Options
    ::TLabel* Label1 = nullptr;
    ::TComboBox* CBStack = nullptr;
    ::TGroupBox* GBStair = nullptr;
    ::TCheckBox* CBStairs = nullptr;
    ::TCheckBox* CBInvStairs = nullptr;
    ::TCheckBox* CBSmoothed = nullptr;
    ::TLabel* LHeight = nullptr;
    ::TEdit* EHeight = nullptr;
    ::TUpDown* UDHeight = nullptr;
    ::TCheckBox* CBClick = nullptr;
    ::TLabel* Label3 = nullptr;
    ::TEdit* ETolerance = nullptr;
    ::TUpDown* UDTolerance = nullptr;
    ::TLabel* Label2 = nullptr;
    ::TComboBox* CBNulls = nullptr;
    // Border
    ::TPanel* PanelBorder = nullptr;
    ::TCheckBox* CBInflate = nullptr;

private:
    bool Filling = false;
};

}  // namespace duz
