/*
 * Builds the form that edits a high-low series: general options plus pens and brushes for the high
 * line, the low line and the connecting lines. FormShow takes the series from the form's tag,
 * fills the options under the Filling flag and then runs the page logic. Pen and brush editors are
 * inserted only when their tab is first reached, so HighLow must be set before any page is filled.
 */
#include "chart/editors/series/HighLowEditor.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/shell/SeriesEditorPages.h"
#include "chart/statistical/ErrorBar.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/StdControls.h"

#include <utility>

namespace duz {

THighLowEditor::THighLowEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("HighLowEditor"));
    PageControl1 = MakeEditorPages(this, 400, 220);
    TabSheet1 = MakeSheet(this, PageControl1, "TabSheet1", "Options");
    TabHigh = MakeSheet(this, PageControl1, "TabHigh", "High");
    TabLow = MakeSheet(this, PageControl1, "TabLow", "Low");
    TabLines = MakeSheet(this, PageControl1, "TabLines", "Lines");
    PageHigh = MakeCtl<::TPageControl>(this, TabHigh, "PageHigh", 0, 0, 392, 190);
    PageHigh->SetAlign(alClient);
    TabHighBorder = MakeSheet(this, PageHigh, "TabHighBorder", "Border");
    TabHighPattern = MakeSheet(this, PageHigh, "TabHighPattern", "Pattern");
    PageLow = MakeCtl<::TPageControl>(this, TabLow, "PageLow", 0, 0, 392, 190);
    PageLow->SetAlign(alClient);
    TabLowBorder = MakeSheet(this, PageLow, "TabLowBorder", "Border");
    TabLowPattern = MakeSheet(this, PageLow, "TabLowPattern", "Pattern");
    // The inner pages get a definite start, so the first visit to High or Low fills its Border
    // tab.
    PageHigh->SetActivePage(TabHighBorder);
    PageLow->SetActivePage(TabLowBorder);

    CBColorEach = MakeCtl<::TCheckBox>(this, TabSheet1, "CBColorEach", 8, 10, 110, 17, QStringLiteral("Colo&r Each"));
    BColor = MakeCtl<TButtonColor>(this, TabSheet1, "BColor", 130, 6, 90, 25, QStringLiteral("&Color..."));
    Label1 = MakeLabelFor(this, TabSheet1, "Label1", 8, 44, "&Transparency:");
    LTransp = MakeCtl<::TLabel>(this, TabSheet1, "LTransp", 104, 44, 40, 13, QStringLiteral("0"));
    TBTransp = MakeCtl<::TTrackBar>(this, TabSheet1, "TBTransp", 8, 60, 170, 28);
    TBTransp->SetMax(100);
    TBTransp->SetFrequency(5);
    Label1->SetFocusControl(TBTransp);
    PageControl1->SetActivePage(TabSheet1);

    // Filling marks changes made by FormShow, which must not be written back to the series.
    CBColorEach->OnClick = [this](::TObject*) {
        if (!Filling && HighLow)
            HighLow->SetColorEachPoint(CBColorEach->Checked());
    };
    TBTransp->OnChange = [this](::TObject*) {
        // Changes that arrive before the form is on screen are ignored as well. The label shows
        // the value read back from the series, not the slider's position.
        if (Filling || !HighLow || !FormShowing(this))
            return;
        HighLow->SetTransparency(TBTransp->Position());
        LTransp->SetCaption(QString::number(HighLow->Transparency()));
    };
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    PageHigh->OnChange = [this](::TObject*) { PageHighChange(); };
    PageLow->OnChange = [this](::TObject*) { PageLowChange(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void THighLowEditor::FormShow()
{
    HighLow = TagObject<THighLowSeries>(this);
    if (!HighLow)
        return;
    const bool filling = std::exchange(Filling, true);
    CBColorEach->SetChecked(HighLow->ColorEachPoint());
    TBTransp->SetPosition(HighLow->Transparency());
    LTransp->SetCaption(QString::number(HighLow->Transparency()));
    LinkSeriesColor(BColor, HighLow);
    Filling = filling;
    // Called by hand because the form may be shown with a page other than Options already active,
    // and that page needs its editor.
    PageControl1Change();
}

void THighLowEditor::PageControl1Change()
{
    if (!HighLow)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    // FillTabOnce keeps a later visit from inserting a second editor. For High and Low the inner
    // handler is called directly, since changing the outer page does not change the inner one.
    // Options has no branch because the constructor built it fully.
    if (page == TabLines)
        FillTabOnce(TabLines, [this] { TPenDialog::InsertForm(HighLow->Pen(), TabLines); });
    else if (page == TabHigh)
        PageHighChange();
    else if (page == TabLow)
        PageLowChange();
}

void THighLowEditor::PageHighChange()
{
    if (!HighLow)
        return;
    // There are only two inner pages, so anything but Border is Pattern. The high side uses the
    // series' general Brush, while the low side has a LowBrush of its own.
    if (PageHigh->ActivePage() == TabHighBorder)
        FillTabOnce(TabHighBorder, [this] { TPenDialog::InsertForm(HighLow->HighPen(), TabHighBorder); });
    else
        FillTabOnce(TabHighPattern, [this] { TBrushDialog::AddDialog(HighLow->Brush(), TabHighPattern); });
}

void THighLowEditor::PageLowChange()
{
    if (!HighLow)
        return;
    // Mirrors PageHighChange with the low pen and brush; the two must stay in step if a page is
    // added.
    if (PageLow->ActivePage() == TabLowBorder)
        FillTabOnce(TabLowBorder, [this] { TPenDialog::InsertForm(HighLow->LowPen(), TabLowBorder); });
    else
        FillTabOnce(TabLowPattern, [this] { TBrushDialog::AddDialog(HighLow->LowBrush(), TabLowPattern); });
}

}  // namespace duz
