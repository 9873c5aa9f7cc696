// The options page of donut series: the hole's size, with the pie editor as the "Donut"
// page beside it.
#pragma once

#include "chart/editors/shell/SeriesEditorPages.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TDonutSeries;

class TDonutSeriesEditor : public ::TForm {
public:
    explicit TDonutSeriesEditor(::TComponent* AOwner = nullptr);

    void FormShow();

    TDonutSeries* Donut = nullptr;
    TSeriesEditorPage FPieForm;

    ::TLabel* Label1 = nullptr;
    ::TEdit* EDonut = nullptr;
    ::TUpDown* UDDonut = nullptr;

private:
    bool Filling = false;
};

}  // namespace duz
