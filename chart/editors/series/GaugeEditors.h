// The editors of the newer gauges, one chain as the gauges are: the numeric gauge's
// (value, palette, digital font, markers, frame, face), the linear gauge's (scale, axis,
// ticks, hand, value ranges), the circular gauge's (angles, labels, hands, centre, end
// point, face brush, circular frame, clock options) and the knob's.
#pragma once

#include "chart/editors/shell/ToolsPage.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TCircularGauge;
class TCustomGauge;
class TCustomGaugeMinMax;
class TFormDuzAxis;
class TKnobGauge;
class TNumericGauge;
class TNumericMarkers;
class TSeriesPointer;
class TSeriesPointerEditor;

// The numeric gauge's markers as a tools list: new markers read "Marker". The list is
// narrow, so that a marker's editor fits beside it on the series page.
class TMarkersEditor : public TFormDuzTools {
public:
    explicit TMarkersEditor(::TComponent* AOwner = nullptr);
    TNumericMarkers* Markers = nullptr;
    TDuzCustomTool* CloneTool(TDuzCustomTool* Tool) override;
    TDuzCustomTool* GetNewTool() override;
};

class TNumericGaugeEditor : public ::TForm {
public:
    explicit TNumericGaugeEditor(::TComponent* AOwner = nullptr);

    virtual void FormShow();
    // Fills the tab that became visible (sub-editors are made on first visit).
    virtual void PageChange();
    void CBPaletteChange();

    TCustomGauge* Gauge = nullptr;
    TMarkersEditor* Tools = nullptr;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TPageControl* PageOptions = nullptr;
    ::TTabSheet* TabValue = nullptr;
    ::TTabSheet* TabMarkers = nullptr;
    ::TTabSheet* TabFrame = nullptr;
    ::TTabSheet* TabFace = nullptr;
    ::TLabel* LabelValue = nullptr;
    ::TEdit* EValue = nullptr;
    ::TSpeedButton* SpeedButton1 = nullptr;
    ::TSpeedButton* SpeedButton2 = nullptr;
    ::TLabel* LabelPalette = nullptr;
    ::TComboBox* CBPalette = nullptr;
    ::TPanel* PanelDigitalFont = nullptr;
    ::TRadioGroup* RGFont = nullptr;

protected:
    bool Filling = false;
    // Handlers act only while the form shows, so filling the controls writes nothing.
    bool Acting() const;
    void ShowValue();
};

class TLinearGaugeEditor : public TNumericGaugeEditor {
public:
    explicit TLinearGaugeEditor(::TComponent* AOwner = nullptr);
    ~TLinearGaugeEditor() override;

    void FormShow() override;
    void PageChange() override;
    void LBRangesClick();
    void SBAddRangeClick();
    void BDeleteRangeClick();

    TCustomGaugeMinMax* MinMax() const;
    TSeriesPointerEditor* IRangeEditor = nullptr;
    TFormDuzAxis* IAxisEditor = nullptr;

    ::TPanel* PanelAxisTitle = nullptr;
    ::TEdit* EAxisTitle = nullptr;
    ::TCheckBox* CBUseColorPalette = nullptr;
    ::TTabSheet* TabArea = nullptr;
    ::TTabSheet* TabMax = nullptr;
    ::TTabSheet* TabHand = nullptr;
    ::TTabSheet* TabAxis = nullptr;
    ::TPageControl* PageAxis = nullptr;
    ::TTabSheet* TabScale = nullptr;
    ::TTabSheet* TabLabels = nullptr;
    ::TTabSheet* TabTitle = nullptr;
    ::TTabSheet* TabAxisPen = nullptr;
    ::TTabSheet* TabTicks = nullptr;
    ::TTabSheet* TabMinor = nullptr;
    ::TTabSheet* TabRanges = nullptr;
    ::TEdit* EMax = nullptr;
    ::TEdit* EMin = nullptr;
    ::TEdit* EIncr = nullptr;
    ::TEdit* EFormat = nullptr;
    ::TCheckBox* CBLabels = nullptr;
    ::TPanel* PanelLabelsFont = nullptr;
    ::TEdit* ETicks = nullptr;
    ::TUpDown* UDTicks = nullptr;
    ::TEdit* ETicksDist = nullptr;
    ::TUpDown* UDTicksDist = nullptr;
    ::TPanel* PanelTicks = nullptr;
    ::TEdit* EMinor = nullptr;
    ::TUpDown* UDMinorCount = nullptr;
    ::TEdit* EMinLength = nullptr;
    ::TUpDown* UDMinorSize = nullptr;
    ::TPanel* PanelMinor = nullptr;
    ::TListBox* LBRanges = nullptr;
    ::TSpeedButton* SBAddRange = nullptr;
    ::TSpeedButton* BDeleteRange = nullptr;
    ::TPanel* PanelRangeValues = nullptr;
    ::TEdit* EStartRange = nullptr;
    ::TUpDown* UDStartRange = nullptr;
    ::TEdit* EEndRange = nullptr;
    ::TUpDown* UDEndRange = nullptr;
    ::TCheckBox* CBSpiralled = nullptr;
    ::TEdit* ERangePos = nullptr;
    ::TUpDown* UDRangePos = nullptr;
    ::TPanel* PanelRange = nullptr;

protected:
    // Frees the previous item's pointer editor and embeds one for Pointer in Panel, on
    // the page the previous one had open (kept in KeptPage, also across a deletion).
    static TSeriesPointerEditor* SwapPointerEditor(TSeriesPointerEditor*& Editor, int& KeptPage,
                                                   TSeriesPointer* Pointer, ::TPanel* Panel);
    // Frees a range's or hand's pointer editor, keeping the page it had open.
    static void FreePointerEditor(TSeriesPointerEditor*& Editor, int& KeptPage);

private:
    int KeptRangePage = -1;
};

class TCircularGaugeEditor : public TLinearGaugeEditor {
public:
    explicit TCircularGaugeEditor(::TComponent* AOwner = nullptr);

    void FormShow() override;
    void PageChange() override;
    void LBHandsClick();
    void BAddHandClick();
    void BDeleteHandClick();

    TCircularGauge* Circular() const;
    TSeriesPointerEditor* IHandEditor = nullptr;

    ::TPanel* PanelCircular = nullptr;
    ::TEdit* Edit4 = nullptr;
    ::TUpDown* UDRotAngle = nullptr;
    ::TEdit* ETotalAngle = nullptr;
    ::TUpDown* UDTotalAngle = nullptr;
    ::TCheckBox* CBCircled = nullptr;
    ::TCheckBox* CBRotateLabels = nullptr;
    ::TCheckBox* CBLabelsInside = nullptr;
    ::TPanel* PanelClock = nullptr;
    ::TComboBox* ComboClock = nullptr;
    ::TCheckBox* CBSnap = nullptr;
    ::TTabSheet* TabHands = nullptr;
    ::TListBox* LBHands = nullptr;
    ::TSpeedButton* BAddHand = nullptr;
    ::TSpeedButton* BDeleteHand = nullptr;
    ::TPanel* PanelHandValues = nullptr;
    ::TEdit* EHandValue = nullptr;
    ::TEdit* EHandDistance = nullptr;
    ::TUpDown* UDHandDistance = nullptr;
    ::TEdit* EHandOffset = nullptr;
    ::TUpDown* UDHandOffset = nullptr;
    ::TComboBox* CBHandStyle = nullptr;
    ::TPanel* PanelHands = nullptr;
    ::TTabSheet* TabCenter = nullptr;
    ::TTabSheet* TabEndPoint = nullptr;
    ::TTabSheet* TabFace2 = nullptr;
    ::TTabSheet* TabCircularFrame = nullptr;
    ::TEdit* EDisplayRotationAngle = nullptr;
    ::TUpDown* UDDisplayRotationAngle = nullptr;
    ::TEdit* EDisplayTotalAngle = nullptr;
    ::TUpDown* UDDisplayTotalAngle = nullptr;

private:
    int KeptHandPage = -1;
};

class TKnobGaugeEditor : public TCircularGaugeEditor {
public:
    explicit TKnobGaugeEditor(::TComponent* AOwner = nullptr);

    void FormShow() override;
    void PageChange() override;

    TKnobGauge* Knob() const;

    ::TTabSheet* TabKnob = nullptr;
    ::TPageControl* PageKnob = nullptr;
    ::TTabSheet* TabGeneral = nullptr;
    ::TTabSheet* TabHighlight = nullptr;
    ::TCheckBox* CBAxisInside = nullptr;
    ::TCheckBox* CBActiveCenter = nullptr;
};

}  // namespace duz
