/*
 * Lets the user edit a box plot series: its position, whisker length, two pens and three symbols.
 * The constructor builds the controls and hooks up their events. Showing the form takes the series
 * from the form's tag and loads the fields, and from then on each valid edit goes straight to the
 * series. Filling mutes the edit handlers during loading, and Box stays null until a show finds a
 * series, so the handlers test both.
 */
#include "chart/editors/series/BoxSeriesEditor.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/statistical/DuzBoxPlot.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/StdControls.h"

#include <utility>

namespace duz {

TBoxSeriesEditor::TBoxSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("BoxSeriesEditor"));
    PageControl1 = MakeEditorPages(this, 400, 200);
    TabOptions = MakeSheet(this, PageControl1, "TabOptions", "Options");
    TabMedian = MakeSheet(this, PageControl1, "TabMedian", "Median");
    TabWhisker = MakeSheet(this, PageControl1, "TabWhisker", "Whisker");
    Label1 = MakeLabelFor(this, TabOptions, "Label1", 8, 12, "&Position:");
    EPos = MakeCtl<::TEdit>(this, TabOptions, "EPos", 80, 8, 90, 21);
    Label1->SetFocusControl(EPos);
    Label2 = MakeLabelFor(this, TabOptions, "Label2", 8, 44, "&Length:");
    ELength = MakeCtl<::TEdit>(this, TabOptions, "ELength", 80, 40, 90, 21);
    Label2->SetFocusControl(ELength);
    PageControl1->SetActivePage(TabOptions);

    EPos->OnChange = [this](::TObject*) { EPosChange(); };
    ELength->OnChange = [this](::TObject*) { ELengthChange(); };
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TBoxSeriesEditor::FormShow()
{
    Box = TagObject<TCustomBoxSeries>(this);
    if (!Box)
        return;
    // Setting the text may fire OnChange, which would write the value back by way of its text
    // form. The former flag is kept and restored, so a fill inside another fill does not unmute
    // the outer one.
    const bool filling = std::exchange(Filling, true);
    ELength->SetText(FloatToStr(Box->WhiskerLength()));
    EPos->SetText(FloatToStr(Box->Position()));
    Filling = filling;
    if (Parent()) {
        // A holder that is set means the page was already inserted, so showing the form again adds
        // no duplicate.
        if (!BoxPointerForm)
            BoxPointerForm.Set(InsertPointerPage(Parent(), Box->Pointer(), DuzMsg_Box));
        if (!ExtrPointerForm)
            ExtrPointerForm.Set(InsertPointerPage(Parent(), Box->ExtrOut(), DuzMsg_ExtrOut));
        if (!MildPointerForm)
            MildPointerForm.Set(InsertPointerPage(Parent(), Box->MildOut(), DuzMsg_MildOut));
    }
}

void TBoxSeriesEditor::ELengthChange()
{
    // Text that is no number raises the conversion error, which the toolkit reports.
    if (!Filling && Box && FormShowing(this) && !ELength->Text().isEmpty())
        Box->SetWhiskerLength(StrToFloat(ELength->Text().trimmed()));
}

void TBoxSeriesEditor::EPosChange()
{
    // An empty field is skipped, so the user can clear it before typing a new number without
    // raising an error.
    if (!Filling && Box && FormShowing(this) && !EPos->Text().isEmpty())
        Box->SetPosition(StrToFloat(EPos->Text().trimmed()));
}

void TBoxSeriesEditor::PageControl1Change()
{
    if (!Box)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    if (page == TabMedian)
        FillTabOnce(TabMedian, [this] { TPenDialog::InsertForm(Box->MedianPen(), TabMedian); });
    else if (page == TabWhisker)
        FillTabOnce(TabWhisker, [this] { TPenDialog::InsertForm(Box->WhiskerPen(), TabWhisker); });
}

}  // namespace duz
