/*
 * Edits a TAreaSeries through a set of pages built in code, with each control writing its property
 * to the series as soon as it changes. FormShow takes the series from the form's Tag, loads the
 * controls from it while CreatingForm holds the handlers back, and then lets them act. The pen and
 * brush pages are left empty at first and filled by PageControl1Change when they become active.
 * The Enable methods keep dependent controls in step with the settings they depend on, both on
 * loading and after a click.
 */
#include "chart/editors/series/AreaSeriesEditor.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/series/LineSeries.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <cmath>

namespace duz {

TAreaSeriesEditor::TAreaSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("AreaSeriesEditor"));
    PageControl1 = MakeEditorPages(this, 400, 230, true);
    TabSheet1 = MakeSheet(this, PageControl1, "TabSheet1", "Options");
    TabSheet2 = MakeSheet(this, PageControl1, "TabSheet2", "Stack");
    TabBorder = MakeSheet(this, PageControl1, "TabBorder", "Border");
    TabPattern = MakeSheet(this, PageControl1, "TabPattern", "Pattern");
    TabAreaLines = MakeSheet(this, PageControl1, "TabAreaLines", "Area Lines");
    TabTop = MakeSheet(this, PageControl1, "TabTop", "Area Top");

    GroupArea = MakeCtl<::TGroupBox>(this, TabSheet1, "GroupArea", 8, 4, 170, 110, QStringLiteral("Area:"));
    CBStairs = MakeCtl<::TCheckBox>(this, GroupArea, "CBStairs", 10, 20, 80, 17, QStringLiteral("&Stairs"));
    CBInvStairs = MakeCtl<::TCheckBox>(this, GroupArea, "CBInvStairs", 90, 20, 76, 17, QStringLiteral("Inverted"));
    CBSmoothed = MakeCtl<::TCheckBox>(this, GroupArea, "CBSmoothed", 10, 44, 150, 17, QStringLiteral("S&moothed"));
    CBDark3D = MakeCtl<::TCheckBox>(this, GroupArea, "CBDark3D", 10, 68, 150, 17, QStringLiteral("&Dark 3D"));
    Label3 = MakeCtl<::TLabel>(this, TabSheet1, "Label3", 8, 124, 90, 13, QStringLiteral("&Transparency:"));
    LTransp = MakeCtl<::TLabel>(this, TabSheet1, "LTransp", 102, 124, 40, 13, QStringLiteral("0"));
    TBTransp = MakeCtl<::TTrackBar>(this, TabSheet1, "TBTransp", 8, 140, 170, 28);
    // The track bar's top end is 100, and its position goes to SetTransparency unscaled.
    TBTransp->SetMax(100);
    Label3->SetFocusControl(TBTransp);
    GroupColor = MakeCtl<::TGroupBox>(this, TabSheet1, "GroupColor", 188, 4, 200, 76, QStringLiteral("Color:"));
    BAreaColor = MakeCtl<TButtonColor>(this, GroupColor, "BAreaColor", 10, 18, 96, 25, QStringLiteral("&Color..."));
    CBDefColor = MakeCtl<::TCheckBox>(this, GroupColor, "CBDefColor", 114, 22, 80, 17, QStringLiteral("Default"));
    CBColorEach = MakeCtl<::TCheckBox>(this, GroupColor, "CBColorEach", 10, 50, 120, 17, QStringLiteral("Color &Each"));
    Label2 = MakeCtl<::TLabel>(this, TabSheet1, "Label2", 188, 94, 80, 13, QStringLiteral("Treat &Nulls:"));
    // The handlers cast the item index straight to the enum, so the order of the items here has to
    // follow TTreatNullsStyle; the same holds for CBDrawStyle and TCustomSeriesDrawStyle.
    CBNulls = MakeListCombo(this, TabSheet1, "CBNulls", 272, 90, 116, {"Dont Paint", "Skip", "Ignore"});
    Label2->SetFocusControl(CBNulls);
    LDrawStyle = MakeCtl<::TLabel>(this, TabSheet1, "LDrawStyle", 188, 124, 80, 13, QStringLiteral("Draw &Style:"));
    CBDrawStyle = MakeListCombo(this, TabSheet1, "CBDrawStyle", 272, 120, 116, {"Segments", "All", "Curve"});
    LDrawStyle->SetFocusControl(CBDrawStyle);

    RGMultiArea = MakeCtl<::TRadioGroup>(this, TabSheet2, "RGMultiArea", 8, 4, 150, 100, QStringLiteral("&Multiple Areas:"));
    // The order must follow TMultiArea, as the index is cast to it in RGMultiAreaClick and back in
    // FormShow.
    for (const char* item : {"None", "Stacked", "Stacked 100%"})
        RGMultiArea->Items()->Add(QString::fromLatin1(item));
    CBUseOrigin = MakeCtl<::TCheckBox>(this, TabSheet2, "CBUseOrigin", 172, 12, 120, 17, QStringLiteral("&Use Origin"));
    Label1 = MakeCtl<::TLabel>(this, TabSheet2, "Label1", 172, 42, 50, 13, QStringLiteral("&Origin:"));
    // The call returns the up-down and fills EOrigin with its edit, so it has to come before
    // EOrigin is used as the label's focus control.
    UDOrigin = MakeUpDownEdit(this, TabSheet2, "EOrigin", "UDOrigin", 226, 38, -30000, 30000, EOrigin, 56);
    Label1->SetFocusControl(EOrigin);
    GroupStack = MakeCtl<::TGroupBox>(this, TabSheet2, "GroupStack", 8, 112, 150, 52, QStringLiteral("Stack &Group:"));
    UDGroup = MakeUpDownEdit(this, GroupStack, "EGroup", "UDGroup", 10, 20, 0, 100, EGroup);
    PageControl1->SetActivePage(TabSheet1);

    // Wraps a handler so that it runs only with a series and outside loading. Without the
    // CreatingForm test, filling the controls in FormShow could write half-loaded values back to
    // the series.
    const auto guarded = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (!CreatingForm && Area)
                apply();
        };
    };
    // Like guarded, but also requires the form to be showing. It serves the track bar, the draw
    // style combo and the edits, whose change events can also come from code setting their values.
    const auto whileShowing = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (!CreatingForm && Area && FormShowing(this))
                apply();
        };
    };
    // Inverted has a meaning only for stairs, so its box follows the value the series reports
    // after the change.
    CBStairs->OnClick = guarded([this] {
        Area->SetStairs(CBStairs->Checked());
        CBInvStairs->SetEnabled(Area->Stairs());
    });
    CBInvStairs->OnClick = guarded([this] { Area->SetInvertedStairs(CBInvStairs->Checked()); });
    CBSmoothed->OnClick = guarded([this] { Area->SetSmoothed(CBSmoothed->Checked()); });
    CBDark3D->OnClick = guarded([this] { Area->SetDark3D(CBDark3D->Checked()); });
    // The caption is read back from the series, so it shows the value the series holds rather than
    // the bar's position.
    TBTransp->OnChange = whileShowing([this] {
        Area->SetTransparency(TBTransp->Position());
        LTransp->SetCaption(QString::number(Area->Transparency()));
    });
    CBColorEach->OnClick = guarded([this] { CBColorEachClick(); });
    // Brings the Default box in line with the colour: ticked and disabled while the explicit
    // colour is clDuzColor, unticked and enabled once a colour of its own is set. It only reads
    // the series, so it needs no guard against loading.
    BAreaColor->OnClick = [this](::TObject*) {
        const bool automatic = Area && Area->ExplicitColor() == clDuzColor;
        CBDefColor->SetChecked(automatic);
        CBDefColor->SetEnabled(!automatic);
    };
    CBDefColor->OnClick = guarded([this] { CBDefColorClick(); });
    CBNulls->OnChange = guarded([this] { Area->SetTreatNulls(TTreatNullsStyle(CBNulls->ItemIndex())); });
    CBDrawStyle->OnChange = whileShowing([this] { Area->SetDrawStyle(TCustomSeriesDrawStyle(CBDrawStyle->ItemIndex())); });
    RGMultiArea->OnClick = guarded([this] { RGMultiAreaClick(); });
    CBUseOrigin->OnClick = guarded([this] {
        Area->SetUseYOrigin(CBUseOrigin->Checked());
        EnableOrigin();
    });
    // The value comes from the up-down, not from the edit's text, so the series gets a whole
    // number.
    EOrigin->OnChange = whileShowing([this] { Area->SetYOrigin(UDOrigin->Position()); });
    EGroup->OnChange = whileShowing([this] { Area->SetStackGroup(UDGroup->Position()); });
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TAreaSeriesEditor::FormShow()
{
    Area = TagObject<TAreaSeries>(this);
    if (!Area)
        return;
    // Set again on each show, since the form may be shown anew with another series in its Tag.
    CreatingForm = true;
    CBStairs->SetChecked(Area->Stairs());
    CBInvStairs->SetChecked(Area->InvertedStairs());
    CBInvStairs->SetEnabled(Area->Stairs());
    CBSmoothed->SetChecked(Area->Smoothed());
    CBDark3D->SetChecked(Area->Dark3D());
    TBTransp->SetPosition(Area->Transparency());
    LTransp->SetCaption(QString::number(Area->Transparency()));
    CBColorEach->SetChecked(Area->ColorEachPoint());
    CBNulls->SetItemIndex(int(Area->TreatNulls()));
    CBDrawStyle->SetItemIndex(int(Area->DrawStyle()));
    RGMultiArea->SetItemIndex(int(Area->MultiArea()));
    CBUseOrigin->SetChecked(Area->UseYOrigin());
    // The control holds whole numbers, so an origin of 12.6 shows as 13. The series keeps 12.6
    // until the user edits the field, because the handlers are held back here.
    UDOrigin->SetPosition(int(std::nearbyint(Area->YOrigin())));
    UDGroup->SetPosition(Area->StackGroup());
    // The button shows the area's own colour, or the series colour while that is automatic.
    TAreaSeries* area = Area;
    // The lambda captures the series pointer of this show, not the form's Area member, so the
    // series must live as long as the button may ask for its colour.
    BAreaColor->GetColorProc = [area] {
        return area->AreaColor() == clDuzColor ? area->SeriesColor() : area->AreaColor();
    };
    BAreaColor->LinkProperty(Area, QStringLiteral("SeriesColor"));
    BAreaColor->SetEnabled(!Area->ColorEachPoint());
    const bool automatic = Area->ExplicitColor() == clDuzColor;
    CBDefColor->SetChecked(automatic);
    CBDefColor->SetEnabled(!automatic);
    // Reads the state of CBUseOrigin, so it must follow the line that loads that box.
    EnableOrigin();
    EnableGroup();
    // The pointer page goes into the host's parent control, so it is added only when the form is
    // embedded, and just once however often the form is shown.
    if (!PointerForm && Parent())
        PointerForm.Set(InsertPointerPage(Parent(), Area->Pointer(), DuzMsg_GalleryPoint));
    // Cleared only after all controls are loaded; from here on a change in a control reaches the
    // series.
    CreatingForm = false;
    PageControl1Change();
}

void TAreaSeriesEditor::CBColorEachClick()
{
    // With a colour for each point the single area colour cannot be picked. The button is redrawn
    // only when it is enabled again.
    Area->SetColorEachPoint(CBColorEach->Checked());
    BAreaColor->SetEnabled(!Area->ColorEachPoint());
    if (BAreaColor->Enabled())
        BAreaColor->RefreshSymbol();
}

void TAreaSeriesEditor::CBDefColorClick()
{
    // Only a tick resets the colour. The unticking done by the BAreaColor handler ends here and so
    // cannot undo a colour just picked.
    if (!CBDefColor->Checked())
        return;
    Area->ResetBrush();
    BAreaColor->RefreshSymbol();
    // The box can be ticked but not unticked by hand: it stays disabled until the colour button
    // sets an explicit colour again.
    CBDefColor->SetEnabled(false);
}

void TAreaSeriesEditor::RGMultiAreaClick()
{
    Area->SetMultiArea(TMultiArea(RGMultiArea->ItemIndex()));
    EnableGroup();
}

void TAreaSeriesEditor::EnableGroup()
{
    // The stack group matters only when areas are stacked: "None" disables the edit and its
    // up-down, the two stacked choices enable them.
    const bool stacked = Area && Area->MultiArea() != maNone;
    EGroup->SetEnabled(stacked);
    UDGroup->SetEnabled(stacked);
}

void TAreaSeriesEditor::EnableOrigin()
{
    // Follows the check box rather than the series, so the box must already show the right state
    // when this is called.
    EOrigin->SetEnabled(CBUseOrigin->Checked());
    UDOrigin->SetEnabled(CBUseOrigin->Checked());
}

void TAreaSeriesEditor::PageControl1Change()
{
    if (!Area)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    // Each editor is created when its page is first needed, and FillTabOnce keeps repeated visits
    // and shows from adding a second one. Pattern and Area Top edit two different brushes,
    // AreaChartBrush and Brush, just as Border and Area Lines edit two different pens.
    if (page == TabBorder)
        FillTabOnce(TabBorder, [this] { TPenDialog::InsertForm(Area->LinePen(), TabBorder); });
    else if (page == TabPattern)
        FillTabOnce(TabPattern, [this] { TBrushDialog::AddDialog(Area->AreaChartBrush(), TabPattern); });
    else if (page == TabAreaLines)
        FillTabOnce(TabAreaLines, [this] { TPenDialog::InsertForm(Area->AreaLinesPen(), TabAreaLines); });
    else if (page == TabTop)
        FillTabOnce(TabTop, [this] { TBrushDialog::AddDialog(Area->Brush(), TabTop); });
}

}  // namespace duz
