/*
 * Edits the line, stacking, clicking and null handling of a series, writing each change to it at
 * once. The constructor builds the pages and handlers; FormShow then takes the series from the
 * form's tag, fills the controls and hides those that suit only line series. Filling is the shared
 * guard that keeps these fills from being taken for edits. The border, pattern, shadow, emboss and
 * outline editors are added when their pages are first opened, while the pointer page goes into
 * the parent form.
 */
#include "chart/editors/series/CustomSeriesEditor.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/properties/ShadowEditor.h"
#include "chart/engine/AxisPanel.h"
#include "chart/series/LineSeries.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace duz {

TCustomSeriesEditor::TCustomSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("CustomSeriesEditor"));
    PageControl1 = MakeEditorPages(this, 400, 230);
    TabFormat = MakeSheet(this, PageControl1, "TabFormat", "Format");
    TabSheet1 = MakeSheet(this, PageControl1, "TabSheet1", "Options");
    TabBorder = MakeSheet(this, PageControl1, "TabBorder", "Border");
    TabPattern = MakeSheet(this, PageControl1, "TabPattern", "Pattern");
    TabShadow = MakeSheet(this, PageControl1, "TabShadow", "Shadow");
    TabEmboss = MakeSheet(this, PageControl1, "TabEmboss", "Emboss");
    TabOutline = MakeSheet(this, PageControl1, "TabOutline", "Outline");

    BLineColor = MakeCtl<TButtonColor>(this, TabFormat, "BLineColor", 8, 8, 100, 25, QStringLiteral("&Color..."));
    CBDefColor = MakeCtl<::TCheckBox>(this, TabFormat, "CBDefColor", 118, 12, 120, 17, QStringLiteral("Def&ault Color"));
    CBColorEach = MakeCtl<::TCheckBox>(this, TabFormat, "CBColorEach", 8, 44, 120, 17, QStringLiteral("Color &Each"));
    CBEachLine = MakeCtl<::TCheckBox>(this, TabFormat, "CBEachLine", 8, 68, 140, 17, QStringLiteral("Color Each line"));
    CBDark3D = MakeCtl<::TCheckBox>(this, TabFormat, "CBDark3D", 8, 92, 120, 17, QStringLiteral("&Dark 3D"));
    CBPointerBehind =
        MakeCtl<::TCheckBox>(this, TabFormat, "CBPointerBehind", 8, 116, 140, 17, QStringLiteral("Pointer &Behind"));
    LTransp = MakeCtl<::TLabel>(this, TabFormat, "LTransp", 190, 44, 90, 13, QStringLiteral("&Transparency:"));
    TBTransp = MakeCtl<::TTrackBar>(this, TabFormat, "TBTransp", 190, 60, 190, 28);
    TBTransp->SetMax(100);
    LTransp->SetFocusControl(TBTransp);
    LDrawStyle = MakeCtl<::TLabel>(this, TabFormat, "LDrawStyle", 190, 100, 80, 13, QStringLiteral("Draw &Style:"));
    // The entries must stay in the order of TCustomSeriesDrawStyle, because the item index is cast
    // to that type and back.
    CBDrawStyle = MakeListCombo(this, TabFormat, "CBDrawStyle", 274, 96, 106, {"Segments", "All", "Curve"});
    LDrawStyle->SetFocusControl(CBDrawStyle);

    Label1 = MakeCtl<::TLabel>(this, TabSheet1, "Label1", 8, 12, 50, 13, QStringLiteral("S&tack:"));
    // The index is cast directly to TCustomSeriesStack, so choosing "Stack" passes the value 2.
    // Adding or moving an entry without changing the enum would select the wrong mode.
    CBStack = MakeListCombo(this, TabSheet1, "CBStack", 62, 8, 110, {"None", "Overlap", "Stack", "Stack 100%"});
    Label1->SetFocusControl(CBStack);
    GBStair = MakeCtl<::TGroupBox>(this, TabSheet1, "GBStair", 8, 40, 170, 72, QStringLiteral("Line Mode:"));
    CBStairs = MakeCtl<::TCheckBox>(this, GBStair, "CBStairs", 10, 20, 74, 17, QStringLiteral("&Stairs"));
    CBInvStairs = MakeCtl<::TCheckBox>(this, GBStair, "CBInvStairs", 88, 20, 78, 17, QStringLiteral("&Inverted"));
    CBSmoothed = MakeCtl<::TCheckBox>(this, GBStair, "CBSmoothed", 10, 44, 120, 17, QStringLiteral("S&moothed"));
    LHeight = MakeCtl<::TLabel>(this, TabSheet1, "LHeight", 8, 126, 70, 13, QStringLiteral("&Height 3D:"));
    // Sets EHeight through the last argument, so the label below can be tied to it only after this
    // call.
    UDHeight = MakeUpDownEdit(this, TabSheet1, "EHeight", "UDHeight", 84, 122, 0, 100, EHeight);
    LHeight->SetFocusControl(EHeight);
    CBClick = MakeCtl<::TCheckBox>(this, TabSheet1, "CBClick", 196, 12, 120, 17, QStringLiteral("Clic&kable"));
    Label3 = MakeCtl<::TLabel>(this, TabSheet1, "Label3", 196, 42, 100, 13, QStringLiteral("Click Tolerance:"));
    UDTolerance = MakeUpDownEdit(this, TabSheet1, "ETolerance", "UDTolerance", 300, 38, 0, 100, ETolerance);
    Label2 = MakeCtl<::TLabel>(this, TabSheet1, "Label2", 196, 74, 80, 13, QStringLiteral("Treat &nulls:"));
    // Cast to TTreatNullsStyle by position, so the order matters here as well.
    CBNulls = MakeListCombo(this, TabSheet1, "CBNulls", 280, 70, 100, {"Dont Paint", "Skip", "Ignore"});
    Label2->SetFocusControl(CBNulls);

    // Takes a strip along the top of the Border page; the pen editor is put into the same page
    // later.
    PanelBorder = MakeFlatPanel(this, TabBorder, "PanelBorder", alTop, 0, 0, 392, 28);
    CBInflate = MakeCtl<::TCheckBox>(this, PanelBorder, "CBInflate", 8, 6, 150, 17, QStringLiteral("&Inflate Margins"));
    PageControl1->SetActivePage(TabFormat);

    // Runs the action only with a series present and outside a fill, so setting a control from
    // FormShow does not write back to the series.
    const auto guarded = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (!Filling && TheSeries)
                apply();
        };
    };
    // Also requires the form to be showing. It serves the draw style, height and tolerance, which
    // FormShow fills only for line series.
    const auto whileShowing = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (!Filling && TheSeries && FormShowing(this))
                apply();
        };
    };
    // Attached without a wrapper, since BLineColorClick tests for the series itself.
    BLineColor->OnClick = [this](::TObject*) { BLineColorClick(); };
    CBDefColor->OnClick = guarded([this] { CBDefColorClick(); });
    CBColorEach->OnClick = guarded([this] { TheSeries->SetColorEachPoint(CBColorEach->Checked()); });
    CBEachLine->OnClick = guarded([this] { TheSeries->SetColorEachLine(CBEachLine->Checked()); });
    CBDark3D->OnClick = guarded([this] { TheSeries->SetDark3D(CBDark3D->Checked()); });
    CBPointerBehind->OnClick = guarded([this] { TheSeries->SetPointerBehind(CBPointerBehind->Checked()); });
    TBTransp->OnChange = guarded([this] { TheSeries->SetTransparency(TBTransp->Position()); });
    CBDrawStyle->OnChange =
        whileShowing([this] { TheSeries->SetDrawStyle(TCustomSeriesDrawStyle(CBDrawStyle->ItemIndex())); });
    CBStack->OnChange = guarded([this] { TheSeries->SetStacked(TCustomSeriesStack(CBStack->ItemIndex())); });
    // Inverting applies only to stairs, so that box follows this one; FormShow sets the same
    // state.
    CBStairs->OnClick = guarded([this] {
        TheSeries->SetStairs(CBStairs->Checked());
        CBInvStairs->SetEnabled(CBStairs->Checked());
    });
    CBInvStairs->OnClick = guarded([this] { TheSeries->SetInvertedStairs(CBInvStairs->Checked()); });
    CBSmoothed->OnClick = guarded([this] { TheSeries->SetSmoothed(CBSmoothed->Checked()); });
    EHeight->OnChange = whileShowing([this] { TheSeries->SetLineHeight(UDHeight->Position()); });
    CBClick->OnClick = guarded([this] { TheSeries->ChangeClickableLine(CBClick->Checked()); });
    ETolerance->OnChange = whileShowing([this] { TheSeries->ChangeClickTolerance(UDTolerance->Position()); });
    CBNulls->OnChange = guarded([this] { TheSeries->SetTreatNulls(TTreatNullsStyle(CBNulls->ItemIndex())); });
    CBInflate->OnClick = guarded([this] { TheSeries->SetInflateMargins(CBInflate->Checked()); });
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

// True for TLineSeries and classes derived from it. A null series gives false, as the cast of a
// null pointer is null.
bool TCustomSeriesEditor::IsLine() const
{
    return dynamic_cast<TLineSeries*>(TheSeries) != nullptr;
}

// Fills the shared options first, then those of a line. Without a series in the tag it leaves the
// controls alone.
void TCustomSeriesEditor::FormShow()
{
    TheSeries = TagObject<TCustomSeries>(this);
    if (!TheSeries)
        return;
    Filling = true;
    CBColorEach->SetChecked(TheSeries->ColorEachPoint());
    CBStack->SetItemIndex(int(TheSeries->Stacked()));
    CBClick->SetChecked(TheSeries->ClickableLine());
    CBEachLine->SetChecked(TheSeries->ColorEachLine());
    TBTransp->SetPosition(TheSeries->Transparency());
    CBPointerBehind->SetChecked(TheSeries->PointerBehind());
    CBInflate->SetChecked(TheSeries->InflateMargins());
    const bool line = IsLine();
    // For other series these controls are not filled and keep whatever they held before.
    if (line) {
        CBStairs->SetChecked(TheSeries->Stairs());
        CBInvStairs->SetChecked(TheSeries->InvertedStairs());
        CBInvStairs->SetEnabled(TheSeries->Stairs());
        CBSmoothed->SetChecked(TheSeries->Smoothed());
        CBDark3D->SetChecked(TheSeries->Dark3D());
        UDHeight->SetPosition(TheSeries->LineHeight());
        CBNulls->SetItemIndex(int(TheSeries->TreatNulls()));
        UDTolerance->SetPosition(TheSeries->ClickTolerance());
        CBDrawStyle->SetItemIndex(int(TheSeries->DrawStyle()));
    }
    // The other series of the family have no line of their own to shape.
    TabPattern->SetTabVisible(line);
    TabOutline->SetTabVisible(line);
    // Hiding the group box also hides the stairs, inverted and smoothed boxes inside it.
    ShowControls(line, {GBStair, CBDark3D, LHeight, EHeight, UDHeight, CBDrawStyle, LDrawStyle});
    LinkSeriesColor(BLineColor, TheSeries);
    CheckDefColor();
    // Added once, and only when there is a parent form to hold the page; a later show finds
    // PointerForm already set.
    if (!PointerForm && Parent())
        PointerForm.Set(InsertPointerPage(Parent(), TheSeries->Pointer(), DuzMsg_GalleryPoint));
    Filling = false;
    // Sets up the page already in front, for which no change event is raised.
    PageControl1Change();
}

// An explicit colour of clDuzColor means the series takes its colour automatically. The box is
// then checked and locked, since leaving that state takes a colour picked with the button. Without
// a series it is clear and enabled.
void TCustomSeriesEditor::CheckDefColor()
{
    const bool automatic = TheSeries && TheSeries->ExplicitColor() == clDuzColor;
    // Checking the box unguarded would run CBDefColorClick and reset the colour. The old value is
    // put back afterwards because FormShow calls this during its own fill.
    const bool filling = std::exchange(Filling, true);
    CBDefColor->SetChecked(automatic);
    Filling = filling;
    CBDefColor->SetEnabled(!automatic);
}

// Clearing the box does nothing, as it names no colour to use instead. Checking it restores the
// default colour, redraws the button and locks the box, the same state CheckDefColor would show.
void TCustomSeriesEditor::CBDefColorClick()
{
    if (!CBDefColor->Checked())
        return;
    TheSeries->SetDefaultColor();
    BLineColor->RefreshSymbol();
    CBDefColor->SetEnabled(false);
}

void TCustomSeriesEditor::BLineColorClick()
{
    if (!TheSeries)
        return;
    // In 3D the brush follows the new colour again; the series' reset also brings back the
    // automatic colour, which would throw the user's choice away, so the choice is put back.
    if (TCustomAxisPanel* chart = TheSeries->ParentChart(); chart && chart->View3D()) {
        // Must be read before ResetBrush. If the series is still automatic, clDuzColor itself is
        // saved and put back, so it stays automatic.
        const TColor chosen = TheSeries->ExplicitColor();
        TheSeries->ResetBrush();
        TheSeries->SetSeriesColor(chosen);
    }
    // A real colour has replaced clDuzColor by now, or the series is still automatic; either way
    // the box is set from the series.
    CheckDefColor();
}

// Refreshes or creates what the page in front needs. Options has no branch, because FormShow has
// already filled it.
void TCustomSeriesEditor::PageControl1Change()
{
    if (!TheSeries)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    if (page == TabFormat) {
        // The colour can change while another page is in front, so the button is redrawn on each
        // return.
        BLineColor->RefreshSymbol();
    } else if (page == TabBorder) {
        // The pen editor stays alive between visits, so its colour button is redrawn in case the
        // line colour was changed elsewhere. The cast is needed to reach that button.
        if (IBorderEditor)
            if (auto* pen = dynamic_cast<TPenDialog*>(IBorderEditor))
                pen->BColor->RefreshSymbol();
        // This page holds PanelBorder from the start, so the stored pointer, and not whether the
        // page is empty, tells if the editor has been created.
        if (!IBorderEditor)
            IBorderEditor = TPenDialog::InsertForm(TheSeries->LinePen(), TabBorder);
    } else if (page == TabPattern) {
        // Built on the first visit only, as are the shadow, emboss and outline editors below, each
        // linked to its own part of the series.
        FillTabOnce(TabPattern, [this] { TBrushDialog::AddDialog(TheSeries->Brush(), TabPattern); });
    } else if (page == TabShadow) {
        FillTabOnce(TabShadow, [this] { TDuzShadowEditor::InsertForm(TheSeries->Shadow(), TabShadow); });
    } else if (page == TabEmboss) {
        FillTabOnce(TabEmboss, [this] { TDuzShadowEditor::InsertForm(TheSeries->Emboss(), TabEmboss); });
    } else if (page == TabOutline) {
        FillTabOnce(TabOutline, [this] { TPenDialog::InsertForm(TheSeries->OutLine(), TabOutline); });
    }
}

}  // namespace duz
