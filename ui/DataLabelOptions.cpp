#include "ui/DataLabelOptions.h"

#include "core/ConfigCommands.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"
#include "sources/SourceCharts.h"

#include <utility>

void ApplyDataLabels(const DataLabelControls& c, IHistogramSeries* series, int& lastStyle)
{
    if (c.marks->ItemIndex() >= 0)
        lastStyle = c.marks->ItemIndex();
    if (!series)
        return;
    SeriesMarks marks;
    marks.style = lastStyle;
    marks.angle = c.angle->Value();
    marks.visible = c.shown->Checked();
    marks.valueFormat = QStringLiteral("#.### E-");
    SourceCharts().SetMarks(series, marks);
}

void WireDataLabelOptions(const DataLabelControls& c, std::function<void()> redraw)
{
    c.shown->OnClick = [redraw](TObject*) { redraw(); };
    c.marks->OnChange = [c, redraw](TObject*) {
        if (c.shown->Checked())
            redraw();
    };
    c.valInd->OnChange = [c, redraw](TObject*) {
        if (c.valInd->ItemIndex() == 1)
            NonIndexClick();
        else
            index1Click();
        redraw();
    };
    c.angle->OnChange = [c](TObject*) { c.shown->SetChecked(false); };
}

void UntickQuietly(TCheckBox* box)
{
    const TNotifyEvent handler = std::exchange(box->OnClick, TNotifyEvent());
    box->SetChecked(false);
    box->OnClick = handler;
}
