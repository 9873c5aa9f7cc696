/*
 * Turns the pen dialog into an embedded page for a volume series, with boxes for colour each and
 * the origin. VolumeShow binds the series, gives its pen to the inherited dialog, runs the
 * inherited FormShow and then loads the added controls. CreatingForm stays raised while they are
 * loaded, so that their handlers leave the series alone.
 */
#include "chart/editors/series/VolumeSeriesEditor.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/shell/SeriesEditorPages.h"
#include "chart/series/VolumeSeries.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

namespace duz {

TVolumeSeriesEditor::TVolumeSeriesEditor(::TComponent* AOwner) : TPenDialog(AOwner)
{
    SetName(QStringLiteral("VolumeSeriesEditor"));
    // An embedded page: no OK and Cancel.
    PanelButtons->Hide();
    SetAlign(alClient);
    CBColorEach = MakeCtl<::TCheckBox>(this, TabFormat, "CBColorEach", 10, 170, 120, 17, QStringLiteral("Color &Each"));
    CBUseOrigin = MakeCtl<::TCheckBox>(this, TabFormat, "CBUseOrigin", 140, 170, 100, 17, QStringLiteral("&Use Origin"));
    EOrigin = MakeCtl<::TEdit>(this, TabFormat, "EOrigin", 244, 168, 70, 21);
    EOrigin->SetEnabled(false);

    CBColorEach->OnClick = [this](::TObject*) {
        if (CreatingForm || !TheSeries)
            return;
        TheSeries->SetColorEachPoint(CBColorEach->Checked());
        // One colour for the whole series means nothing while each point has its own, so the
        // button follows the value the series now reports.
        BColor->SetEnabled(!TheSeries->ColorEachPoint());
    };
    CBUseOrigin->OnClick = [this](::TObject*) { CBUseOriginClick(); };
    EOrigin->OnChange = [this](::TObject*) { EOriginChange(); };
    // Takes the place of the button's handler; VolumeColorClick therefore calls the inherited
    // BColorClick itself.
    BColor->OnClick = [this](::TObject*) { VolumeColorClick(); };
    OnShow = [this](::TObject*) { VolumeShow(); };
}

void TVolumeSeriesEditor::VolumeShow()
{
    TheSeries = TagObject<TVolumeSeries>(this);
    // Must come before FormShow, so that the inherited dialog starts from the series' own pen.
    if (TheSeries)
        ThePen = TheSeries->Pen();
    FormShow();
    if (!TheSeries)
        return;
    // CreatingForm is already true when the form is made, so the handlers of the added controls do
    // nothing until the first loading with a series has ended.
    CreatingForm = true;
    CBColorEach->SetChecked(TheSeries->ColorEachPoint());
    BColor->SetEnabled(!TheSeries->ColorEachPoint());
    CBUseOrigin->SetChecked(TheSeries->UseYOrigin());
    EOrigin->SetText(FloatToStr(TheSeries->YOrigin()));
    EOrigin->SetEnabled(TheSeries->UseYOrigin());
    CreatingForm = false;
}

void TVolumeSeriesEditor::VolumeColorClick()
{
    BColorClick();
    // The lines are drawn with the pen: the series colour follows it.
    if (TheSeries && ThePen)
        TheSeries->SetSeriesColor(ThePen->Color());
}

void TVolumeSeriesEditor::CBUseOriginClick()
{
    if (CreatingForm || !TheSeries)
        return;
    TheSeries->SetUseYOrigin(CBUseOrigin->Checked());
    EOrigin->SetEnabled(CBUseOrigin->Checked());
}

void TVolumeSeriesEditor::EOriginChange()
{
    // The present origin is the fallback, so text that gives no number changes nothing.
    if (!CreatingForm && TheSeries && FormShowing(this))
        TheSeries->SetYOrigin(TextToRealOr(EOrigin->Text(), TheSeries->YOrigin()));
}

}  // namespace duz
