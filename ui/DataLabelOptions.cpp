/*
 * Carries the data-label choices of a chart window from the configuration into its controls, and
 * from the controls onto the series at each redraw. Nothing is stored here: the handlers keep
 * copies of the control pointers, so the controls must live as long as the handlers do.
 */
#include "ui/DataLabelOptions.h"

#include "core/Config.h"
#include "core/ConfigCommands.h"
#include "platform/profile/IniFile.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"
#include "sources/SourceCharts.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

void ReadDataLabelOptions(const DataLabelControls& c, TIniFile* ini, const QString& form, TColor chartColour)
{
    if (ini) {
        c.marks->SetItemIndex(ini->ReadInteger(ConfigSection::Setting, u"CBMarks.ItemIndex - "_s + form, 2));
        c.angle->SetValue(ini->ReadInteger(ConfigSection::Setting, u"SpinEdAngle.Value - "_s + form, 90));
    } else {
        c.marks->SetItemIndex(2);
        c.angle->SetValue(90);
    }
    c.angle->SetMinValue(0);
    c.angle->SetMaxValue(360);
    c.angle->SetIncrement(15);
    c.marks->SetColor(chartColour);
    c.angle->SetColor(chartColour);
}

// The choice is noted in lastStyle even when there is no series. With lastStyle at 2, an item
// index of -1 keeps style 2, and index 0 changes it to 0.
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
    // The axis mode is switched before the redraw, so that the new labels follow it. Any item but
    // 1, no selection included, means the index.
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
