/*
 * Shows a 3D point series' settings and writes each change straight back to it. The constructor
 * builds the controls and their handlers, but the series is not known until FormShow reads it from
 * the form's tag. FormShow loads the controls with Filling raised, so that their change events do
 * not write to the series. The pen editors are made when their tab is first opened, and the
 * pointer and palette pages are added to the parent once.
 */
#include "chart/editors/series/Point3DSeriesEditor.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/series/Grid3DEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/points/DuzPoin3.h"
#include "chart/editors/shell/SeriesEditorPages.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <cmath>
#include <utility>

namespace duz {

TPoint3DSeriesEditor::TPoint3DSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("Point3DSeriesEditor"));
    PageControl1 = MakeEditorPages(this, 400, 200);
    TabOptions = MakeSheet(this, PageControl1, "TabOptions", "Options");
    TabLine = MakeSheet(this, PageControl1, "TabLine", "Line");
    TabBaseLine = MakeSheet(this, PageControl1, "TabBaseLine", "Base Line");
    Label1 = MakeLabelFor(this, TabOptions, "Label1", 8, 12, "Depth:");
    UDPointDepth = MakeUpDownEdit(this, TabOptions, "SEPointDepth", "UDPointDepth", 80, 8, 0, 100, SEPointDepth);
    Label1->SetFocusControl(SEPointDepth);
    CBColorEach = MakeCtl<::TCheckBox>(this, TabOptions, "CBColorEach", 8, 42, 120, 17, QStringLiteral("Color &Each"));
    BColor = MakeCtl<TButtonColor>(this, TabOptions, "BColor", 140, 38, 90, 25, QStringLiteral("&Color..."));
    Label2 = MakeLabelFor(this, TabOptions, "Label2", 8, 76, "&Transparency:");
    TBTransp = MakeCtl<::TTrackBar>(this, TabOptions, "TBTransp", 8, 92, 170, 28);
    TBTransp->SetMax(100);
    TBTransp->SetFrequency(10);
    Label2->SetFocusControl(TBTransp);
    PageControl1->SetActivePage(TabOptions);

    // The edit's text also changes when code moves the up-down, so the depth is written just for a
    // shown form that is not being loaded.
    SEPointDepth->OnChange = [this](::TObject*) {
        if (!Filling && TheSeries && FormShowing(this))
            TheSeries->SetDepthSize(UDPointDepth->Position());
    };
    CBColorEach->OnClick = [this](::TObject*) {
        if (Filling || !TheSeries)
            return;
        TheSeries->SetColorEachPoint(CBColorEach->Checked());
        BColor->SetEnabled(!CBColorEach->Checked());
    };
    BColor->OnClick = [this](::TObject*) {
        if (TheSeries)
            TheSeries->SetColorEachPoint(false);
    };
    TBTransp->OnChange = [this](::TObject*) {
        if (!Filling && TheSeries)
            TheSeries->SetTransparency(TBTransp->Position());
    };
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TPoint3DSeriesEditor::FormShow()
{
    TheSeries = TagObject<TPoint3DSeries>(this);
    if (!TheSeries)
        return;
    // The old value is kept and put back, so a nested call cannot lower the flag too early.
    const bool filling = std::exchange(Filling, true);
    // The up-down holds whole numbers: a depth of 12.6 is shown as 13. Filling keeps that rounded
    // number from replacing the exact depth in the series.
    UDPointDepth->SetPosition(int(std::nearbyint(TheSeries->DepthSize())));
    CBColorEach->SetChecked(TheSeries->ColorEachPoint());
    TBTransp->SetPosition(TheSeries->Transparency());
    LinkSeriesColor(BColor, TheSeries);
    BColor->SetEnabled(!TheSeries->ColorEachPoint());
    Filling = filling;
    // The pointer page goes into this form's parent, so it needs one, and the second test stops a
    // new page from being added at each show.
    if (Parent() && !PointerForm)
        PointerForm.Set(InsertPointerPage(Parent(), TheSeries->Pointer(), DuzMsg_GalleryPoint));
    // With no palette page yet the cast gives null and the page is inserted; on later shows the
    // existing page is pointed at the present series instead.
    if (auto* palette = dynamic_cast<TGrid3DSeriesEditor*>(Grid3DForm.Form()))
        palette->RefreshControls(TheSeries);
    else if (Parent())
        Grid3DForm.Set(DuzInsertGrid3DForm(Parent(), TheSeries));
}

void TPoint3DSeriesEditor::PageControl1Change()
{
    if (!TheSeries)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    // The lambda reads the pen when the tab is filled, not when the form is built, so the series
    // must be set by then.
    if (page == TabLine)
        FillTabOnce(TabLine, [this] { TPenDialog::InsertForm(TheSeries->LinePen(), TabLine); });
    else if (page == TabBaseLine)
        FillTabOnce(TabBaseLine, [this] { TPenDialog::InsertForm(TheSeries->BaseLine(), TabBaseLine); });
}

}  // namespace duz
