/*
 * Edits a histogram series: the controls of the first tab write straight to the series, and the
 * other three tabs receive their pen or brush editor when they are opened. FormShow finds the
 * series and copies its values into the controls with CreatingForm set, which the two edit
 * handlers test before they write. The check box handlers test just for a series, and each also
 * updates the enabled state of the controls that depend on its box.
 */
#include "chart/editors/series/HistogramEditor.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/shell/SeriesEditorPages.h"
#include "chart/series/HistogramSeries.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <cmath>

namespace duz {

THistogramSeriesEditor::THistogramSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("HistogramSeriesEditor"));
    SetBorderStyle(::bsSizeable);
    SetClientWidth(330);
    SetClientHeight(200);
    PageControl1 = MakeCtl<::TPageControl>(this, this, "PageControl1", 0, 0, 330, 200);
    PageControl1->SetAlign(alClient);
    TabSheet1 = MakeSheet(this, PageControl1, "TabSheet1", "Options");
    TabBorder = MakeSheet(this, PageControl1, "TabBorder", "Border");
    TabLines = MakeSheet(this, PageControl1, "TabLines", "Lines");
    TabPattern = MakeSheet(this, PageControl1, "TabPattern", "Pattern");

    GroupBox1 = MakeCtl<::TGroupBox>(this, TabSheet1, "GroupBox1", 8, 6, 150, 76, QStringLiteral("Color:"));
    BAreaColor = MakeCtl<TButtonColor>(this, GroupBox1, "BAreaColor", 10, 20, 100, 25, QStringLiteral("&Color..."));
    CBColorEach = MakeCtl<::TCheckBox>(this, GroupBox1, "CBColorEach", 10, 52, 120, 17, QStringLiteral("Color &Each"));
    Label1 = MakeCtl<::TLabel>(this, TabSheet1, "Label1", 8, 96, 84, 13, QStringLiteral("&Transparency:"));
    // This call also supplies Edit1, so it has to come before the focus link and the OnChange
    // assignment that use the pointer. The same holds for EOrigin below.
    UDTransp = MakeUpDownEdit(this, TabSheet1, "Edit1", "UDTransp", 96, 92, 0, 100, Edit1);
    UDTransp->SetIncrement(5);
    Label1->SetFocusControl(Edit1);
    GroupBox3 = MakeCtl<::TGroupBox>(this, TabSheet1, "GroupBox3", 168, 6, 150, 76);
    CBUseOrigin = MakeCtl<::TCheckBox>(this, GroupBox3, "CBUseOrigin", 10, 18, 120, 17, QStringLiteral("&Use Origin"));
    Label2 = MakeCtl<::TLabel>(this, GroupBox3, "Label2", 10, 48, 44, 13, QStringLiteral("&Origin:"));
    UDOrigin = MakeUpDownEdit(this, GroupBox3, "EOrigin", "UDOrigin", 58, 44, -30000, 30000, EOrigin, 56);
    Label2->SetFocusControl(EOrigin);
    PageControl1->SetActivePage(TabSheet1);

    CBColorEach->OnClick = [this](::TObject*) { CBColorEachClick(); };
    Edit1->OnChange = [this](::TObject*) { Edit1Change(); };
    CBUseOrigin->OnClick = [this](::TObject*) { CBUseOriginClick(); };
    EOrigin->OnChange = [this](::TObject*) { EOriginChange(); };
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void THistogramSeriesEditor::FormShow()
{
    // Stops Edit1Change and EOriginChange from writing back what is only being displayed. It
    // matters most for the origin, which is shown rounded.
    CreatingForm = true;
    TheSeries = TagObject<THistogramSeries>(this);
    if (TheSeries) {
        CBColorEach->SetChecked(TheSeries->ColorEachPoint());
        UDTransp->SetPosition(TheSeries->Transparency());
        CBUseOrigin->SetChecked(TheSeries->UseYOrigin());
        // The up-down holds whole numbers, so an origin of 2.6 is shown as 3. The series keeps 2.6
        // until the user changes the box.
        UDOrigin->SetPosition(int(std::nearbyint(TheSeries->YOrigin())));
        LinkSeriesColor(BAreaColor, TheSeries);
        BAreaColor->SetEnabled(!TheSeries->ColorEachPoint());
    }
    EnableOrigin();
    CreatingForm = false;
}

// Reads the check box and not the series, so the box must be up to date before the call. The
// up-down copies the state of its edit to keep the pair alike.
void THistogramSeriesEditor::EnableOrigin()
{
    EOrigin->SetEnabled(CBUseOrigin->Checked());
    UDOrigin->SetEnabled(EOrigin->Enabled());
}

void THistogramSeriesEditor::CBColorEachClick()
{
    if (!TheSeries)
        return;
    TheSeries->SetColorEachPoint(CBColorEach->Checked());
    // Asked of the series again, so the button follows the value the series really holds. One
    // common colour is of no use while each point has its own.
    BAreaColor->SetEnabled(!TheSeries->ColorEachPoint());
}

void THistogramSeriesEditor::Edit1Change()
{
    if (FormShowing(this) && !CreatingForm && TheSeries)
        TheSeries->SetTransparency(UDTransp->Position());
}

void THistogramSeriesEditor::CBUseOriginClick()
{
    if (!TheSeries)
        return;
    TheSeries->SetUseYOrigin(CBUseOrigin->Checked());
    EnableOrigin();
}

void THistogramSeriesEditor::EOriginChange()
{
    if (FormShowing(this) && !CreatingForm && TheSeries)
        TheSeries->SetYOrigin(UDOrigin->Position());
}

void THistogramSeriesEditor::PageControl1Change()
{
    if (!TheSeries)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    // The first tab matches no branch, as its controls are made in the constructor. FillTabOnce
    // keeps a second visit from adding another editor.
    if (page == TabBorder)
        FillTabOnce(TabBorder, [this] { TPenDialog::InsertForm(TheSeries->Pen(), TabBorder); });
    else if (page == TabLines)
        FillTabOnce(TabLines, [this] { TPenDialog::InsertForm(TheSeries->LinesPen(), TabLines); });
    else if (page == TabPattern)
        FillTabOnce(TabPattern, [this] { TBrushDialog::AddDialog(TheSeries->Brush(), TabPattern); });
}

}  // namespace duz
