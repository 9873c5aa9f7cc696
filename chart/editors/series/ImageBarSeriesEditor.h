// The options page of image bar series: the bars' picture (browse or clear, filters and
// gallery), tiled and transparent; the bar editor, without its style choice, as the
// "Bar" page beside it.
#pragma once

#include "chart/editors/shell/SeriesEditorPages.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TImageBarSeries;

class TImageBarSeriesEditor : public ::TForm {
public:
    explicit TImageBarSeriesEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    void EnableImageControls();
    void BBrowseClick();
    void Timer1Timer();

    TImageBarSeries* ImageBarSeries = nullptr;
    TSeriesEditorPage FBarForm;

    ::TGroupBox* GroupBox1 = nullptr;
    ::TImage* Image1 = nullptr;
    ::TButton* BBrowse = nullptr;
    ::TCheckBox* CBTiled = nullptr;
    ::TCheckBox* CBTransp = nullptr;
    ::TButton* Button1 = nullptr;
    ::TButton* Button2 = nullptr;
    ::TTimer* Timer1 = nullptr;

private:
    bool Filling = false;
};

}  // namespace duz
