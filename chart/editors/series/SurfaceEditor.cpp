/*
 * Builds a tabbed form whose controls write straight into a surface series. FormShow takes the
 * series from the form's tag, loads the controls while Filling is raised so that their handlers
 * stay quiet, and inserts or refreshes a companion Grid 3D form under the same parent. The pen and
 * brush tabs start empty; PageControl1Change puts an editor into the one being looked at, and
 * FormShow calls it once for the page that is already active.
 */
#include "chart/editors/series/SurfaceEditor.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/series/Grid3DEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/series/Surface.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

namespace duz {

TSurfaceSeriesEditor::TSurfaceSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("SurfaceSeriesEditor"));
    PageControl1 = MakeEditorPages(this, 400, 220, true);
    TabOptions = MakeSheet(this, PageControl1, "TabOptions", "Options");
    TabBorder = MakeSheet(this, PageControl1, "TabBorder", "Border");
    TabPattern = MakeSheet(this, PageControl1, "TabPattern", "Pattern");
    TabSides = MakeSheet(this, PageControl1, "TabSides", "Sides");
    PageSides = MakeCtl<::TPageControl>(this, TabSides, "PageSides", 0, 0, 392, 190);
    PageSides->SetAlign(alClient);
    TabSideBorder = MakeSheet(this, PageSides, "TabSideBorder", "Border");
    TabSidePattern = MakeSheet(this, PageSides, "TabSidePattern", "Pattern");

    RadioGroup1 = MakeCtl<::TRadioGroup>(this, TabOptions, "RadioGroup1", 8, 4, 150, 96, QStringLiteral("&Drawing Mode:"));
    for (const char* item : {"Solid", "WireFrame", "DotFrame"})
        RadioGroup1->Items()->Add(QString::fromLatin1(item));
    CBSmooth = MakeCtl<::TCheckBox>(this, TabOptions, "CBSmooth", 176, 10, 150, 17, QStringLiteral("&Smooth palette"));
    CBFastBrush = MakeCtl<::TCheckBox>(this, TabOptions, "CBFastBrush", 176, 34, 150, 17, QStringLiteral("&Fast Brush"));
    CBHideCells = MakeCtl<::TCheckBox>(this, TabOptions, "CBHideCells", 176, 58, 150, 17, QStringLiteral("&Hide Cells"));
    Label1 = MakeCtl<::TLabel>(this, TabOptions, "Label1", 8, 112, 90, 13, QStringLiteral("&Transparency:"));
    LTransp = MakeCtl<::TLabel>(this, TabOptions, "LTransp", 102, 112, 40, 13, QStringLiteral("0"));
    TBTransp = MakeCtl<::TTrackBar>(this, TabOptions, "TBTransp", 8, 128, 170, 28);
    TBTransp->SetMax(100);
    TBTransp->SetFrequency(5);
    Label1->SetFocusControl(TBTransp);
    PageControl1->SetActivePage(TabOptions);
    PageSides->SetActivePage(TabSideBorder);

    // Wraps an action so that it runs only with a series present and outside loading, which lets
    // the actions below use Surface without a null test. The action is captured by value because
    // the returned handler outlives this constructor.
    const auto guarded = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (!Filling && Surface)
                apply();
        };
    };
    RadioGroup1->OnClick = guarded([this] { RadioGroup1Click(); });
    CBSmooth->OnClick = guarded([this] { Surface->SetSmoothPalette(CBSmooth->Checked()); });
    CBFastBrush->OnClick = guarded([this] { Surface->SetFastBrush(CBFastBrush->Checked()); });
    CBHideCells->OnClick = guarded([this] {
        Surface->SetHideCells(CBHideCells->Checked());
        Surface->Repaint();
    });
    TBTransp->OnChange = guarded([this] {
        // A second gate besides Filling: a position change that arrives while the form isn't
        // showing doesn't reach the series.
        if (!FormShowing(this))
            return;
        Surface->SetTransparency(TBTransp->Position());
        // The caption is read back from the series and not from the track bar, so it shows the
        // value the series really holds.
        LTransp->SetCaption(QString::number(Surface->Transparency()));
    });
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    PageSides->OnChange = [this](::TObject*) { PageControl1Change(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TSurfaceSeriesEditor::FormShow()
{
    // With no series in the tag Surface is null, and the handlers that would change a series then
    // do nothing.
    Surface = TagObject<TSurfaceSeries>(this);
    if (!Surface)
        return;
    Filling = true;
    // Wire frame is tested first, so it wins if both flags are set. Wire frame gives 1, dot frame
    // alone gives 2, and neither gives 0, solid.
    RadioGroup1->SetItemIndex(Surface->WireFrame() ? 1 : Surface->DotFrame() ? 2 : 0);
    CBSmooth->SetChecked(Surface->SmoothPalette());
    CBFastBrush->SetChecked(Surface->FastBrush());
    CBHideCells->SetChecked(Surface->HideCells());
    TBTransp->SetPosition(Surface->Transparency());
    LTransp->SetCaption(QString::number(Surface->Transparency()));
    // On the first show there is no inserted form, the cast gives null and one is created if this
    // form has a parent. Later shows refresh that form with the current series instead of adding
    // another.
    if (auto* palette = dynamic_cast<TGrid3DSeriesEditor*>(Grid3DForm.Form()))
        palette->RefreshControls(Surface);
    else if (Parent())
        Grid3DForm.Set(DuzInsertGrid3DForm(Parent(), Surface));
    Filling = false;
    PageControl1Change();
}

// Reached through the guarded handler, which has already checked Surface; a direct call needs a
// series to be set first.
void TSurfaceSeriesEditor::RadioGroup1Click()
{
    if (!FormShowing(this))
        return;
    switch (RadioGroup1->ItemIndex()) {
    case 0:
        // Solid has no flag of its own: it is the state with both frames off, which is also how
        // FormShow recognises it.
        Surface->SetDotFrame(false);
        Surface->SetWireFrame(false);
        break;
    case 1:
        Surface->SetWireFrame(true);
        break;
    case 2:
        Surface->SetDotFrame(true);
        break;
    default:
        break;
    }
}

// Shared by the outer and the inner page control, so it works out the visible page from both and
// not from the sender.
void TSurfaceSeriesEditor::PageControl1Change()
{
    if (!Surface)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    FillPenOrPatternTab(page, TabBorder, Surface->Pen(), TabPattern, Surface->Brush());
    // The Sides tab holds its own pages, so both levels are checked and an inner page is filled
    // only when it is in view. FillTabOnce matters because this method runs on each show and page
    // change, and a plain insert would add another editor every time.
    if (page == TabSides && PageSides->ActivePage() == TabSideBorder)
        FillTabOnce(TabSideBorder, [this] { TPenDialog::InsertForm(Surface->SideLines(), TabSideBorder); });
    else if (page == TabSides && PageSides->ActivePage() == TabSidePattern)
        FillTabOnce(TabSidePattern, [this] { TBrushDialog::AddDialog(Surface->SideBrush(), TabSidePattern); });
}

}  // namespace duz
