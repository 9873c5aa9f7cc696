/*
 * Builds the option pages of one series type and keeps them tied to it. The constructor creates
 * the controls and wraps their handlers in a common guard; FormShow then fetches the series, loads
 * the first two pages with Filling raised, and adds a separate circled editor if the form has a
 * parent. The other four pages hold inserted pointer, pen and brush editors, requested when
 * PageControl1Change finds their page active. Edits go directly to the series, with no apply step.
 */
#include "chart/editors/series/SmithEditor.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/series/CircledSeriesEditor.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/FontEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/series/PointerEditor.h"
#include "chart/polar/DuzSmith.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/StdControls.h"

#include <utility>

namespace duz {

TSmithSeriesEdit::TSmithSeriesEdit(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("SmithSeriesEdit"));
    PageControl1 = MakeEditorPages(this, 420, 230);
    TabSheet1 = MakeSheet(this, PageControl1, "TabSheet1", "Smith");
    TabOptions = MakeSheet(this, PageControl1, "TabOptions", "Options");
    TabPointer = MakeSheet(this, PageControl1, "TabPointer", "Point");
    TabBorder = MakeSheet(this, PageControl1, "TabBorder", "Border");
    TabBack = MakeSheet(this, PageControl1, "TabBack", "Background");
    TabCircle = MakeSheet(this, PageControl1, "TabCircle", "Circle");

    // Smith
    CBC = MakeCtl<::TCheckBox>(this, TabSheet1, "CBC", 8, 12, 100, 17, QStringLiteral("&C Labels"));
    BCPen = MakeCtl<TButtonPen>(this, TabSheet1, "BCPen", 112, 8, 90, 25, QStringLiteral("C &Pen..."));
    BCFont = MakeCtl<::TButton>(this, TabSheet1, "BCFont", 210, 8, 80, 25, QStringLiteral("&Font..."));
    CBR = MakeCtl<::TCheckBox>(this, TabSheet1, "CBR", 8, 44, 100, 17, QStringLiteral("&R Labels"));
    BRPen = MakeCtl<TButtonPen>(this, TabSheet1, "BRPen", 112, 40, 90, 25, QStringLiteral("R P&en..."));
    BRFont = MakeCtl<::TButton>(this, TabSheet1, "BRFont", 210, 40, 80, 25, QStringLiteral("Fo&nt..."));
    Label1 = MakeLabelFor(this, TabSheet1, "Label1", 8, 80, "&Imag. Symbol:");
    EImag = MakeCtl<::TEdit>(this, TabSheet1, "EImag", 112, 76, 60, 21);
    Label1->SetFocusControl(EImag);
    CBColorEach = MakeCtl<::TCheckBox>(this, TabSheet1, "CBColorEach", 8, 110, 130, 17, QStringLiteral("C&olor Each"));
    CBEachLine =
        MakeCtl<::TCheckBox>(this, TabSheet1, "CBEachLine", 24, 132, 150, 17, QStringLiteral("Color Each &Line"));

    // Options
    Label2 = MakeLabelFor(this, TabOptions, "Label2", 8, 12, "&Transparency:");
    LTransp = MakeCtl<::TLabel>(this, TabOptions, "LTransp", 104, 12, 40, 13, QStringLiteral("0"));
    TBTransp = MakeCtl<::TTrackBar>(this, TabOptions, "TBTransp", 8, 28, 180, 28);
    TBTransp->SetMax(100);
    TBTransp->SetFrequency(5);
    Label2->SetFocusControl(TBTransp);
    Label3 = MakeLabelFor(this, TabOptions, "Label3", 210, 12, "Treat &nulls:");
    CBNulls = MakeListCombo(this, TabOptions, "CBNulls", 300, 8, 100, {"Dont Paint", "Skip", "Ignore"});
    Label3->SetFocusControl(CBNulls);
    CBPointerBehind =
        MakeCtl<::TCheckBox>(this, TabOptions, "CBPointerBehind", 210, 40, 150, 17, QStringLiteral("Pointer &Behind"));
    LDrawStyle = MakeLabelFor(this, TabOptions, "LDrawStyle", 8, 76, "Draw &Style:");
    CBDrawStyle = MakeListCombo(this, TabOptions, "CBDrawStyle", 96, 72, 100, {"Segments", "All", "Curve"});
    LDrawStyle->SetFocusControl(CBDrawStyle);
    PageControl1->SetActivePage(TabSheet1);

    // Wraps an action in the test that the control handlers share: do nothing while FormShow loads
    // the controls or when no series is attached. The returned lambda keeps its own copy of apply,
    // so it stays valid after the constructor has ended, and it checks Filling and Smith at the
    // time of the event, not now.
    const auto bound = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (!Filling && Smith)
                apply();
        };
    };
    CBC->OnClick = bound([this] { Smith->SetCLabels(CBC->Checked()); });
    CBR->OnClick = bound([this] { Smith->SetRLabels(CBR->Checked()); });
    BCFont->OnClick = bound([this] { EditDuzFontEx(this, Smith->CLabelsFont()); });
    BRFont->OnClick = bound([this] { EditDuzFontEx(this, Smith->RLabelsFont()); });
    EImag->OnChange = bound([this] { Smith->SetImagSymbol(EImag->Text()); });
    CBColorEach->OnClick = bound([this] {
        Smith->SetColorEachPoint(CBColorEach->Checked());
        // Colouring each line is offered only along with colouring each point. The box is merely
        // disabled here; its check mark isn't changed.
        CBEachLine->SetEnabled(CBColorEach->Checked());
    });
    CBEachLine->OnClick = bound([this] { Smith->SetColorEachLine(CBEachLine->Checked()); });
    TBTransp->OnChange = bound([this] {
        Smith->SetTransparency(TBTransp->Position());
        // Shows the value the series holds after the call, not the raw position.
        LTransp->SetCaption(QString::number(Smith->Transparency()));
    });
    // The index is cast to the enum, so the order of the list entries matters: Skip, at index 1,
    // sets TTreatNullsStyle(1). FormShow goes the other way with int(). CBDrawStyle follows the
    // same rule.
    CBNulls->OnChange = bound([this] { Smith->SetTreatNulls(TTreatNullsStyle(CBNulls->ItemIndex())); });
    CBPointerBehind->OnClick = bound([this] { Smith->SetPointerBehind(CBPointerBehind->Checked()); });
    CBDrawStyle->OnChange = bound([this] {
        // A further condition on top of bound: the style isn't written while the form is off
        // screen.
        if (FormShowing(this))
            Smith->SetDrawStyle(TCustomSeriesDrawStyle(CBDrawStyle->ItemIndex()));
    });
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TSmithSeriesEdit::FormShow()
{
    Smith = TagObject<TSmithSeries>(this);
    if (!Smith)
        return;
    // Guards the control loading up to the restore below. Putting the old value back keeps an
    // outer guard in place if fills are nested.
    const bool filling = std::exchange(Filling, true);
    CBC->SetChecked(Smith->CLabels());
    CBR->SetChecked(Smith->RLabels());
    BCPen->LinkPen(Smith->CCirclePen());
    BRPen->LinkPen(Smith->RCirclePen());
    EImag->SetText(Smith->ImagSymbol());
    CBColorEach->SetChecked(Smith->ColorEachPoint());
    CBEachLine->SetChecked(Smith->ColorEachLine());
    CBEachLine->SetEnabled(Smith->ColorEachPoint());
    TBTransp->SetPosition(Smith->Transparency());
    LTransp->SetCaption(QString::number(Smith->Transparency()));
    CBNulls->SetItemIndex(int(Smith->TreatNulls()));
    CBPointerBehind->SetChecked(Smith->PointerBehind());
    CBDrawStyle->SetItemIndex(int(Smith->DrawStyle()));
    Filling = filling;
    // An editor without a parent gets no extra page, and the CircledForm test keeps a repeated
    // show from making a second one.
    if (Parent() && !CircledForm)
        CircledForm.Set(TCircledSeriesEditor::CreateForm(this, Smith));
    // No change event comes for a page that's already active, so it's checked here. On the first
    // show that is normally TabSheet1, which matches no branch.
    PageControl1Change();
}

// The two pens must not be mixed up: Pen goes to the Border page and CirclePen to the Circle page.
// The first two pages match no branch, as the constructor has built their controls.
void TSmithSeriesEdit::PageControl1Change()
{
    if (!Smith)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    if (page == TabPointer)
        FillTabOnce(TabPointer, [this] { TSeriesPointerEditor::InsertForm(Smith->Pointer(), TabPointer); });
    else if (page == TabBack)
        FillTabOnce(TabBack, [this] { TBrushDialog::AddDialog(Smith->CircleBrush(), TabBack); });
    else if (page == TabBorder)
        FillTabOnce(TabBorder, [this] { TPenDialog::InsertForm(Smith->Pen(), TabBorder); });
    else if (page == TabCircle)
        FillTabOnce(TabCircle, [this] { TPenDialog::InsertForm(Smith->CirclePen(), TabCircle); });
}

}  // namespace duz
