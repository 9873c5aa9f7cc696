// The options pages of the proportional-figure series: the pyramid (size, colours,
// transparency, pen and brush), the volume pipe (cone, gradient, brush, transparency and
// pens) and the funnel (pens, brush, the three comparison colours and the limit).
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TButtonColor;
class TButtonPen;
class TFunnelSeries;
class TPyramidSeries;
class TVolumePipeSeries;

// Page editor for one pyramid series. The constructor makes the controls, but they show real
// settings only after FormShow has run with a series attached.
class TPyramidSeriesEditor : public ::TForm {
public:
    explicit TPyramidSeriesEditor(::TComponent* AOwner = nullptr);
    void FormShow();
    // Brings the Default box in line with the series' explicit colour; called from FormShow and
    // from a click on BColor.
    void CheckDefColor();
    void PageControl1Change();

    // Null until FormShow finds a series. The editor doesn't delete it, and the handlers test it
    // before use.
    TPyramidSeries* Pyramid = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabPattern = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TEdit* Edit1 = nullptr;
    ::TUpDown* UDSize = nullptr;
    ::TCheckBox* CBColorEach = nullptr;
    TButtonColor* BColor = nullptr;
    ::TCheckBox* CBDefColor = nullptr;
    ::TLabel* Label2 = nullptr;
    ::TTrackBar* TBTransp = nullptr;

private:
    // True while the controls are being loaded; handlers that write to the series then return
    // early.
    bool Filling = false;
};

// Differs from the pyramid editor in its fourth page, which edits a second pen, and in reading the
// cone percent from typed text.
class TVolumePipeSeriesEditor : public ::TForm {
public:
    explicit TVolumePipeSeriesEditor(::TComponent* AOwner = nullptr);
    void FormShow();
    void Edit2Change();
    void PageControl1Change();

    TVolumePipeSeries* VolumePipe = nullptr;
    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabLines = nullptr;
    ::TTabSheet* TabPattern = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TEdit* Edit2 = nullptr;
    ::TUpDown* UpDown1 = nullptr;
    ::TCheckBox* CheckGradient = nullptr;
    ::TLabel* Label2 = nullptr;
    ::TComboBox* CBDirection = nullptr;
    ::TCheckBox* CheckBox1 = nullptr;
    ::TLabel* Label3 = nullptr;
    ::TTrackBar* TBTransp = nullptr;
    ::TLabel* LTransp = nullptr;

private:
    bool Filling = false;
};

// A single form without pages: pens, brush and colours are reached through buttons, and the limit
// alone has an edit.
class TFunnelSeriesEditor : public ::TForm {
public:
    explicit TFunnelSeriesEditor(::TComponent* AOwner = nullptr);
    void FormShow();

    TFunnelSeries* Funnel = nullptr;
    TButtonPen* ButtonPen1 = nullptr;
    TButtonPen* ButtonPen2 = nullptr;
    ::TButton* Button1 = nullptr;
    TButtonColor* AboveColor = nullptr;
    TButtonColor* WithinColor = nullptr;
    TButtonColor* BelowColor = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TEdit* Edit1 = nullptr;
    ::TUpDown* DifLimit = nullptr;

private:
    bool Filling = false;
};

}  // namespace duz
