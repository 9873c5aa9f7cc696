/*
 * Loads a polar series into the form's controls and writes each change straight back to it; there
 * is no separate apply step. The constructor builds the pages and handlers, and FormShow then
 * takes the series from the Tag, fills the controls and adds the Circled and Point pages. Filling
 * is the shared guard: while it is true, the handlers that write to the series do nothing. Pen,
 * brush and label format editors are made when their tab is first opened. Derived editors set
 * their own OnShow and call FormShow before using Polar.
 */
#include "chart/editors/series/PolarSeriesEditor.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/series/CircledSeriesEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/properties/ShapeEditor.h"
#include "chart/polar/DuzPolar.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <utility>

namespace duz {

TPolarSeriesEditor::TPolarSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("PolarSeriesEditor"));
    PageControl1 = MakeEditorPages(this, 420, 230);
    TabOptions = MakeSheet(this, PageControl1, "TabOptions", "Options");
    TabPen = MakeSheet(this, PageControl1, "TabPen", "Pen");
    TabSheet2 = MakeSheet(this, PageControl1, "TabSheet2", "Labels");
    TabPattern = MakeSheet(this, PageControl1, "TabPattern", "Pattern");
    TabBack = MakeSheet(this, PageControl1, "TabBack", "Background");
    TabBorder = MakeSheet(this, PageControl1, "TabBorder", "Border");

    // Options
    Label1 = MakeLabelFor(this, TabOptions, "Label1", 8, 12, "Angle &Increment:");
    SEAngleInc = MakeCtl<::TEdit>(this, TabOptions, "SEAngleInc", 120, 8, 70, 21);
    Label1->SetFocusControl(SEAngleInc);
    Label2 = MakeLabelFor(this, TabOptions, "Label2", 8, 40, "&Radius Increment:");
    SERadiusInc = MakeCtl<::TEdit>(this, TabOptions, "SERadiusInc", 120, 36, 70, 21);
    Label2->SetFocusControl(SERadiusInc);
    CBClose = MakeCtl<::TCheckBox>(this, TabOptions, "CBClose", 8, 66, 130, 17, QStringLiteral("C&lose Circle"));
    BColor = MakeCtl<TButtonColor>(this, TabOptions, "BColor", 210, 6, 90, 25, QStringLiteral("Color..."));
    CBDefColor = MakeCtl<::TCheckBox>(this, TabOptions, "CBDefColor", 310, 10, 90, 17, QStringLiteral("&Default"));
    CBColorEach = MakeCtl<::TCheckBox>(this, TabOptions, "CBColorEach", 210, 38, 150, 17, QStringLiteral("Color &Each"));
    CBEachLine =
        MakeCtl<::TCheckBox>(this, TabOptions, "CBEachLine", 226, 60, 150, 17, QStringLiteral("Color Each &Line"));
    Label3 = MakeLabelFor(this, TabOptions, "Label3", 8, 94, "&Transparency:");
    LTransp = MakeCtl<::TLabel>(this, TabOptions, "LTransp", 104, 94, 50, 13, QStringLiteral("0 %"));
    TBTransp = MakeCtl<::TTrackBar>(this, TabOptions, "TBTransp", 8, 110, 180, 28);
    // The slider position is used directly as the transparency percentage.
    TBTransp->SetMax(100);
    TBTransp->SetFrequency(5);
    TBTransp->SetPageSize(5);
    Label3->SetFocusControl(TBTransp);
    Label4 = MakeLabelFor(this, TabOptions, "Label4", 210, 94, "Treat &nulls:");
    // The item index is cast to the enum and back, so the order of these entries must follow
    // TTreatNullsStyle. The draw style list has the same tie: "Curve" is index 2 and becomes
    // TCustomSeriesDrawStyle(2).
    CBNulls = MakeListCombo(this, TabOptions, "CBNulls", 300, 90, 100, {"Dont Paint", "Skip", "Ignore"});
    Label4->SetFocusControl(CBNulls);
    CBPointerBehind =
        MakeCtl<::TCheckBox>(this, TabOptions, "CBPointerBehind", 210, 122, 150, 17, QStringLiteral("Pointer &Behind"));
    LDrawStyle = MakeLabelFor(this, TabOptions, "LDrawStyle", 8, 152, "Draw &Style:");
    CBDrawStyle = MakeListCombo(this, TabOptions, "CBDrawStyle", 96, 148, 100, {"Segments", "All", "Curve"});
    LDrawStyle->SetFocusControl(CBDrawStyle);

    // Labels
    PageLabels = MakeCtl<::TPageControl>(this, TabSheet2, "PageLabels", 0, 0, 412, 200);
    PageLabels->SetAlign(alClient);
    TabLabelsOptions = MakeSheet(this, PageLabels, "TabLabelsOptions", "Options");
    TabLabelsFormat = MakeSheet(this, PageLabels, "TabLabelsFormat", "Format");
    CBAngleLabels =
        MakeCtl<::TCheckBox>(this, TabLabelsOptions, "CBAngleLabels", 8, 10, 120, 17, QStringLiteral("&Visible"));
    CBLabelsRot = MakeCtl<::TCheckBox>(this, TabLabelsOptions, "CBLabelsRot", 24, 32, 120, 17, QStringLiteral("R&otated"));
    CBClockWise = MakeCtl<::TCheckBox>(this, TabLabelsOptions, "CBClockWise", 24, 54, 120, 17, QStringLiteral("ClockWise"));
    CBInside = MakeCtl<::TCheckBox>(this, TabLabelsOptions, "CBInside", 8, 80, 120, 17, QStringLiteral("I&nside"));
    CBAntiOverlap =
        MakeCtl<::TCheckBox>(this, TabLabelsOptions, "CBAntiOverlap", 8, 102, 130, 17, QStringLiteral("&Anti-overlap"));
    Label5 = MakeLabelFor(this, TabLabelsOptions, "Label5", 8, 132, "&Margin %:");
    UDMargin = MakeUpDownEdit(this, TabLabelsOptions, "EMargin", "UDMargin", 80, 128, -200, 200, EMargin);
    Label5->SetFocusControl(EMargin);
    PageLabels->SetActivePage(TabLabelsOptions);
    PageControl1->SetActivePage(TabOptions);

    // Wraps an action so that it runs only for a user's change to a loaded series. The action is
    // captured by copy, since the handler outlives this constructor.
    const auto bound = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (!Filling && Polar)
                apply();
        };
    };
    // As bound, but the form must also be showing, so text or position changes made while the
    // controls are being set up do not reach the series.
    const auto whileShowing = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (!Filling && Polar && FormShowing(this))
                apply();
        };
    };
    // Text that cannot be read as a number falls back to the series' present value. With an
    // increment of 30, a half-typed "-" sets 30 again.
    SEAngleInc->OnChange = whileShowing(
        [this] { Polar->SetAngleIncrement(TextToRealOr(SEAngleInc->Text(), Polar->AngleIncrement())); });
    SERadiusInc->OnChange = whileShowing(
        [this] { Polar->SetRadiusIncrement(TextToRealOr(SERadiusInc->Text(), Polar->RadiusIncrement())); });
    CBClose->OnClick = bound([this] { Polar->SetCloseCircle(CBClose->Checked()); });
    // Writes no colour itself; it re-reads the series so that the Default box matches it.
    BColor->OnClick = [this](::TObject*) { CheckDefColor(); };
    // Only ticking acts. Once ticked the box is disabled, and it is CheckDefColor that unticks and
    // enables it when the series has an explicit colour.
    CBDefColor->OnClick = bound([this] {
        if (!CBDefColor->Checked())
            return;
        Polar->SetDefaultColor();
        // The colour changed without going through the button, so its symbol has to be refreshed
        // here.
        BColor->RefreshSymbol();
        CBDefColor->SetEnabled(false);
    });
    CBColorEach->OnClick = bound([this] {
        Polar->SetColorEachPoint(CBColorEach->Checked());
        // Colouring each line is offered only while each point has its own colour; FormShow
        // applies the same rule on loading.
        CBEachLine->SetEnabled(CBColorEach->Checked());
    });
    CBEachLine->OnClick = bound([this] { Polar->SetColorEachLine(CBEachLine->Checked()); });
    TBTransp->OnChange = bound([this] {
        Polar->SetTransparency(TBTransp->Position());
        // The caption is read back from the series rather than from the slider, so it shows the
        // value the series holds.
        LTransp->SetCaption(QStringLiteral("%1 %").arg(Polar->Transparency()));
    });
    CBNulls->OnChange = bound([this] { Polar->SetTreatNulls(TTreatNullsStyle(CBNulls->ItemIndex())); });
    CBPointerBehind->OnClick = bound([this] { Polar->SetPointerBehind(CBPointerBehind->Checked()); });
    CBDrawStyle->OnChange =
        whileShowing([this] { Polar->SetDrawStyle(TCustomSeriesDrawStyle(CBDrawStyle->ItemIndex())); });
    CBAngleLabels->OnClick = bound([this] {
        Polar->AngleLabels()->SetVisible(CBAngleLabels->Checked());
        EnableLabels();
    });
    CBLabelsRot->OnClick = bound([this] { Polar->AngleLabels()->SetRotated(CBLabelsRot->Checked()); });
    CBClockWise->OnClick = bound([this] { Polar->AngleLabels()->SetClockWise(CBClockWise->Checked()); });
    CBInside->OnClick = bound([this] { Polar->AngleLabels()->SetInside(CBInside->Checked()); });
    CBAntiOverlap->OnClick = bound([this] { Polar->AngleLabels()->SetAntiOverlap(CBAntiOverlap->Checked()); });
    EMargin->OnChange = whileShowing([this] { Polar->AngleLabels()->SetMargin(UDMargin->Position()); });
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    // Both page controls share one handler, because the label format page depends on the active
    // page of each.
    PageLabels->OnChange = [this](::TObject*) { PageControl1Change(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

// FormShow gets its series through this virtual method, so a derived editor can supply it in
// another way.
TCustomPolarSeries* TPolarSeriesEditor::CreatePolar()
{
    return TagObject<TCustomPolarSeries>(this);
}

void TPolarSeriesEditor::FormShow()
{
    Polar = CreatePolar();
    if (!Polar)
        return;
    // Setting a control can fire its change handler, so Filling stays true until all values are
    // loaded. The old value is restored instead of false, which keeps an outer fill guarded when
    // calls nest.
    const bool filling = std::exchange(Filling, true);
    SEAngleInc->SetText(FloatToStr(Polar->AngleIncrement()));
    SERadiusInc->SetText(FloatToStr(Polar->RadiusIncrement()));
    CBClose->SetChecked(Polar->CloseCircle());
    CBColorEach->SetChecked(Polar->ColorEachPoint());
    CBEachLine->SetChecked(Polar->ColorEachLine());
    CBEachLine->SetEnabled(Polar->ColorEachPoint());
    TBTransp->SetPosition(Polar->Transparency());
    LTransp->SetCaption(QStringLiteral("%1 %").arg(Polar->Transparency()));
    CBNulls->SetItemIndex(int(Polar->TreatNulls()));
    CBPointerBehind->SetChecked(Polar->PointerBehind());
    CBDrawStyle->SetItemIndex(int(Polar->DrawStyle()));
    TPolarLabels* labels = Polar->AngleLabels();
    CBAngleLabels->SetChecked(labels->Visible());
    CBLabelsRot->SetChecked(labels->Rotated());
    CBClockWise->SetChecked(labels->ClockWise());
    CBInside->SetChecked(labels->Inside());
    CBAntiOverlap->SetChecked(labels->AntiOverlap());
    UDMargin->SetPosition(labels->Margin());
    LinkSeriesColor(BColor, Polar);
    Filling = filling;
    CheckDefColor();
    // Reads the Visible check box, not the series, so it must come after that box has been loaded.
    EnableLabels();
    // Both extra pages need the parent, and each holder is tested so that showing the form again
    // does not add a second page.
    if (Parent() && !FCircledForm)
        FCircledForm.Set(TCircledSeriesEditor::CreateForm(this, Polar));
    if (Parent() && !PointerForm)
        PointerForm.Set(InsertPointerPage(Parent(), Polar->Pointer(), DuzMsg_GalleryPoint));
    // The page already active may get no change event, so its content is made here.
    PageControl1Change();
}

// Brings the Default box in line with the series. clDuzColor as the explicit colour means that
// none has been chosen: the box is then ticked and disabled. With any other colour it is unticked
// and enabled, ready to restore the default.
void TPolarSeriesEditor::CheckDefColor()
{
    if (!Polar)
        return;
    const bool automatic = Polar->ExplicitColor() == clDuzColor;
    // Guards the tick below, which would otherwise run the box's handler and call SetDefaultColor.
    const bool filling = std::exchange(Filling, true);
    CBDefColor->SetChecked(automatic);
    Filling = filling;
    CBDefColor->SetEnabled(!automatic);
}

// Rotation and direction matter only for visible labels, so these two boxes follow the Visible
// box. The inside, overlap and margin controls are left as they are.
void TPolarSeriesEditor::EnableLabels()
{
    CBLabelsRot->SetEnabled(CBAngleLabels->Checked());
    CBClockWise->SetEnabled(CBAngleLabels->Checked());
}

// Fills the active tab on its first visit with an editor bound to the matching pen, brush or
// labels of the series. The Options page has no branch because the constructor builds its
// controls.
void TPolarSeriesEditor::PageControl1Change()
{
    if (!Polar)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    if (page == TabPen)
        FillTabOnce(TabPen, [this] { TPenDialog::InsertForm(Polar->Pen(), TabPen); });
    else if (page == TabPattern)
        FillTabOnce(TabPattern, [this] { TBrushDialog::AddDialog(Polar->Brush(), TabPattern); });
    else if (page == TabBack)
        FillTabOnce(TabBack, [this] { TBrushDialog::AddDialog(Polar->CircleBrush(), TabBack); });
    else if (page == TabBorder)
        FillTabOnce(TabBorder, [this] { TPenDialog::InsertForm(Polar->CirclePen(), TabBorder); });
    else if (page == TabSheet2 && PageLabels->ActivePage() == TabLabelsFormat)
        FillTabOnce(TabLabelsFormat,
                    [this] { TFormDuzShape::CreateForm(this, Polar->AngleLabels(), TabLabelsFormat); });
}

}  // namespace duz
