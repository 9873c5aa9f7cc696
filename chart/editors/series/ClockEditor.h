// The options pages of clock series: the polar editor without radius increment, closing,
// colour each and nulls, with the radius pen, a custom time, Roman labels, the three
// hands (size, width, height, arrow, border and brush) and the centre knob.
#pragma once

#include "chart/editors/series/PolarSeriesEditor.h"

class TDateTimePicker;
class TTabControl;

namespace duz {

class TButtonPen;
class TClockHand;
class TClockSeries;

class TClockEditor : public TPolarSeriesEditor {
public:
    explicit TClockEditor(::TComponent* AOwner = nullptr);

    void ClockShow();
    // The hand of the chosen tab (hours, minutes or seconds).
    TClockHand* CurrentHand() const;
    // The hand's values into the controls, and the hand's pen and brush into their editors.
    void RefreshHand();
    void CheckCustomTime();
    void ClockPageChange();

    TClockSeries* Clock() const;

    TButtonPen* BRadius = nullptr;
    ::TCheckBox* CBCustom = nullptr;
    ::TDateTimePicker* DateTimePicker1 = nullptr;
    ::TCheckBox* CBRoman = nullptr;
    ::TTabSheet* TabHands = nullptr;
    ::TTabControl* TabControl1 = nullptr;
    ::TPageControl* PageHand = nullptr;
    ::TTabSheet* TabHandOptions = nullptr;
    ::TTabSheet* TabHandBorder = nullptr;
    ::TTabSheet* TabHandBrush = nullptr;
    ::TCheckBox* CBHandVisible = nullptr;
    ::TLabel* LSize = nullptr;
    ::TTrackBar* TBSize = nullptr;
    ::TLabel* LabelSize = nullptr;
    ::TLabel* LWidth = nullptr;
    ::TTrackBar* TBWidth = nullptr;
    ::TLabel* LabelWidth = nullptr;
    ::TLabel* LHeight = nullptr;
    ::TTrackBar* TBHeight = nullptr;
    ::TLabel* LabelHeight = nullptr;
    ::TLabel* LArrow = nullptr;
    ::TTrackBar* TBArrow = nullptr;
    ::TLabel* LabelArrow = nullptr;
    ::TTabSheet* TabCenter = nullptr;
};

}  // namespace duz
