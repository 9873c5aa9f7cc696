/*
 * Builds a form of edit controls by hand and keeps them in step with one gantt series. The
 * constructor makes the controls and their handlers, and FormShow takes the series from the form's
 * tag and copies its state in. While Filling is set, the height, colour-each and transparency
 * handlers ignore changes, so values written by code do not go back to the series. The callout's
 * editor is made when its tab is first opened.
 */
#include "chart/editors/series/GanttSeriesEditor.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/series/PointerEditor.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/points/GanttCh.h"
#include "chart/editors/shell/SeriesEditorPages.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <utility>

namespace duz {

TGanttSeriesEditor::TGanttSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("GanttSeriesEditor"));
    PageControl1 = MakeEditorPages(this, 400, 200, true);
    TabOptions = MakeSheet(this, PageControl1, "TabOptions", "Options");
    TabCallout = MakeSheet(this, PageControl1, "TabCallout", "Callout");
    Label1 = MakeLabelFor(this, TabOptions, "Label1", 8, 12, "&Height:");
    // The call sets SEPointVertSize and returns the up-down, so the label can be linked to the
    // edit only after it.
    UDPointVertSize =
        MakeUpDownEdit(this, TabOptions, "SEPointVertSize", "UDPointVertSize", 70, 8, 1, 1000, SEPointVertSize);
    Label1->SetFocusControl(SEPointVertSize);
    BConnLines =
        MakeCtl<TButtonPen>(this, TabOptions, "BConnLines", 150, 6, 180, 25, QStringLiteral("Co&nnecting Lines..."));
    CBColorEach = MakeCtl<::TCheckBox>(this, TabOptions, "CBColorEach", 8, 44, 120, 17, QStringLiteral("Color &Each"));
    BColor = MakeCtl<TButtonColor>(this, TabOptions, "BColor", 150, 40, 90, 25, QStringLiteral("&Color..."));
    Label2 = MakeLabelFor(this, TabOptions, "Label2", 8, 78, "&Transparency:");
    TBTransp = MakeCtl<::TTrackBar>(this, TabOptions, "TBTransp", 8, 94, 170, 28);
    TBTransp->SetMax(100);
    TBTransp->SetFrequency(5);
    Label2->SetFocusControl(TBTransp);
    PageControl1->SetActivePage(TabOptions);

    SEPointVertSize->OnChange = [this](::TObject*) {
        if (!Filling && TheSeries && FormShowing(this))
            TheSeries->Pointer()->SetVertSize(UDPointVertSize->Position());
    };
    CBColorEach->OnClick = [this](::TObject*) {
        if (Filling || !TheSeries)
            return;
        TheSeries->SetColorEachPoint(CBColorEach->Checked());
        // The colour button depends on the setting just changed.
        RefreshShape();
    };
    BColor->OnClick = [this](::TObject*) {
        // One colour for the whole series rules out a colour per point.
        if (TheSeries)
            TheSeries->SetColorEachPoint(false);
    };
    TBTransp->OnChange = [this](::TObject*) {
        if (!Filling && TheSeries && FormShowing(this))
            TheSeries->SetTransparency(TBTransp->Position());
    };
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TGanttSeriesEditor::FormShow()
{
    TheSeries = TagObject<TGanttSeries>(this);
    if (!TheSeries)
        return;
    // The old value is kept and put back, so a fill inside another fill does not end the outer one
    // early.
    const bool filling = std::exchange(Filling, true);
    UDPointVertSize->SetPosition(TheSeries->Pointer()->VertSize());
    CBColorEach->SetChecked(TheSeries->ColorEachPoint());
    TBTransp->SetPosition(TheSeries->Transparency());
    BConnLines->LinkPen(TheSeries->ConnectingPen());
    LinkSeriesColor(BColor, TheSeries);
    Filling = filling;
    RefreshShape();
    // Runs once, and only when the form sits in a parent that can take the extra page; later shows
    // find PointerForm set.
    if (Parent() && !PointerForm) {
        PointerForm.Set(InsertPointerPage(Parent(), TheSeries->Pointer(), DuzMsg_GalleryGantt));
        // The bars' height already has its control on this form.
        if (auto* pointer = dynamic_cast<TSeriesPointerEditor*>(PointerForm.Form()))
            pointer->HideSizeOptions();
    }
}

void TGanttSeriesEditor::RefreshShape()
{
    // Without a series the button is disabled as well.
    BColor->SetEnabled(TheSeries && !TheSeries->ColorEachPoint());
}

void TGanttSeriesEditor::PageControl1Change()
{
    // A set ICallout means the tab is already filled, so coming back to it adds no second editor.
    if (!TheSeries || PageControl1->ActivePage() != TabCallout || ICallout)
        return;
    ICallout = TSeriesPointerEditor::InsertForm(TheSeries->Callout(), TabCallout);
}

}  // namespace duz
