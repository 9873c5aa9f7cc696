// The options page of the classic gauge: value and scale, angles, hand, labels, ticks,
// end point, centre, axis line and the dial's shape, border and brush; the Circled page
// is added beside it.
#pragma once

#include "chart/editors/shell/SeriesEditorPages.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TButtonPen;
class TChartAxis;
class TGaugeSeries;

class TGaugeSeriesEditor : public ::TForm {
public:
    explicit TGaugeSeriesEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    void PageChange();

    TGaugeSeries* Gauge = nullptr;
    TSeriesEditorPage tmpCircled;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabHand = nullptr;
    ::TTabSheet* TabLabels = nullptr;
    ::TTabSheet* TabTicks = nullptr;
    ::TTabSheet* TabEndPoint = nullptr;
    ::TTabSheet* TabCenter = nullptr;
    ::TTabSheet* TabAxis = nullptr;
    ::TTabSheet* TabBack = nullptr;
    ::TPageControl* PageLabels = nullptr;
    ::TTabSheet* TabLabelsFormat = nullptr;
    ::TTabSheet* TabLabelsFont = nullptr;
    ::TPageControl* PageBack = nullptr;
    ::TTabSheet* TabBackFormat = nullptr;
    ::TTabSheet* TabBackBorder = nullptr;
    ::TTabSheet* TabBackBrush = nullptr;

    ::TEdit* Edit8 = nullptr;
    ::TUpDown* UDValue = nullptr;
    ::TEdit* Edit9 = nullptr;
    ::TUpDown* UDMin = nullptr;
    ::TEdit* Edit10 = nullptr;
    ::TUpDown* UDMax = nullptr;
    ::TTrackBar* TBRot = nullptr;
    ::TLabel* LRot = nullptr;
    ::TTrackBar* TBTotal = nullptr;
    ::TLabel* LTotal = nullptr;
    ::TCheckBox* CheckBox4 = nullptr;
    ::TEdit* Edit7 = nullptr;
    ::TUpDown* UDDist = nullptr;
    ::TComboBox* CBHandStyle = nullptr;
    ::TPanel* PanelHandPen = nullptr;
    ::TCheckBox* CheckBox1 = nullptr;
    ::TEdit* Edit1 = nullptr;
    ::TCheckBox* CBInside = nullptr;
    ::TEdit* Edit11 = nullptr;
    ::TUpDown* UDIncrement = nullptr;
    TButtonPen* BTicks = nullptr;
    TButtonPen* BMinor = nullptr;
    ::TEdit* Edit2 = nullptr;
    ::TUpDown* UpDown1 = nullptr;
    ::TEdit* Edit4 = nullptr;
    ::TUpDown* UpDown3 = nullptr;
    ::TEdit* Edit3 = nullptr;
    ::TUpDown* UpDown2 = nullptr;
    ::TEdit* Edit5 = nullptr;
    ::TUpDown* UpDown4 = nullptr;
    ::TRadioGroup* RGShape = nullptr;

private:
    TChartAxis* GaugeAxis() const;
    // Handlers act only while the form shows (filling the controls writes nothing back).
    bool Acting() const;
    bool Filling = false;
};

}  // namespace duz
