/*
 * Builds the options page of a tower series in code and keeps it in step with the series. The
 * constructor creates the controls and wires their handlers; showing the form takes the series
 * from the form's tag, copies its values into the controls and adds the 3D grid page if it is not
 * there yet. From then on edits go straight to the series, with no apply step. Filling is raised
 * while the controls are loaded, so that their change events do not write the loaded values back.
 */
#include "chart/editors/series/TowerEditor.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/series/Grid3DEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/series/Tower.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <utility>

namespace duz {

TTowerSeriesEditor::TTowerSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("TowerSeriesEditor"));
    PageControl1 = MakeEditorPages(this, 400, 230, true);
    TabOptions = MakeSheet(this, PageControl1, "TabOptions", "Options");
    TabBorder = MakeSheet(this, PageControl1, "TabBorder", "Border");
    TabPattern = MakeSheet(this, PageControl1, "TabPattern", "Pattern");

    Label1 = MakeLabelFor(this, TabOptions, "Label1", 8, 12, "&Style:");
    // The order of the entries is the order of TTowerStyle: the handler casts the item index to
    // the enum and FormShow casts the style back to an index. Choosing "Arrow", entry 4, sets
    // TTowerStyle(4).
    CBStyle = MakeListCombo(this, TabOptions, "CBStyle", 56, 8, 110,
                            {"Cube", "Rectangle", "Cover", "Cylinder", "Arrow", "Cone", "Pyramid", "Slant Cube",
                             "Visual"});
    CBStyle->SetDropDownCount(9);
    Label1->SetFocusControl(CBStyle);
    CBDark3D = MakeCtl<::TCheckBox>(this, TabOptions, "CBDark3D", 8, 40, 110, 17, QStringLiteral("&Dark 3D"));
    CBDark3D->SetChecked(true);
    GroupBox1 = MakeCtl<::TGroupBox>(this, TabOptions, "GroupBox1", 8, 64, 160, 70, QStringLiteral("Origin:"));
    CBOrigin = MakeCtl<::TCheckBox>(this, GroupBox1, "CBOrigin", 10, 18, 130, 17, QStringLiteral("&Use Origin"));
    EOrigin = MakeCtl<::TEdit>(this, GroupBox1, "EOrigin", 10, 40, 100, 21);
    GroupBox2 = MakeCtl<::TGroupBox>(this, TabOptions, "GroupBox2", 180, 4, 200, 76, QStringLiteral("&Percent:"));
    Label2 = MakeLabelFor(this, GroupBox2, "Label2", 10, 22, "&Depth:");
    UDDepth = MakeUpDownEdit(this, GroupBox2, "Edit1", "UDDepth", 70, 18, 0, 100, Edit1);
    UDDepth->SetIncrement(5);
    Label2->SetFocusControl(Edit1);
    Label3 = MakeLabelFor(this, GroupBox2, "Label3", 10, 50, "&Width:");
    UDWidth = MakeUpDownEdit(this, GroupBox2, "Edit2", "UDWidth", 70, 46, 0, 100, Edit2);
    UDWidth->SetIncrement(5);
    Label3->SetFocusControl(Edit2);
    Label4 = MakeLabelFor(this, TabOptions, "Label4", 180, 92, "Stac&ked:");
    // The entries follow the order of TTowerStacked, as the index is cast both ways.
    CBStacked = MakeListCombo(this, TabOptions, "CBStacked", 250, 88, 120, {"None", "Stacked", "Stacked 100%"});
    Label4->SetFocusControl(CBStacked);
    CBIgnoreNulls =
        MakeCtl<::TCheckBox>(this, TabOptions, "CBIgnoreNulls", 180, 120, 130, 17, QStringLiteral("Ignore &Nulls"));
    Label5 = MakeLabelFor(this, TabOptions, "Label5", 8, 144, "&Transparency:");
    LTransp = MakeCtl<::TLabel>(this, TabOptions, "LTransp", 104, 144, 40, 13, QStringLiteral("0"));
    TBTransp = MakeCtl<::TTrackBar>(this, TabOptions, "TBTransp", 8, 160, 170, 28);
    TBTransp->SetMax(100);
    TBTransp->SetFrequency(5);
    Label5->SetFocusControl(TBTransp);
    PageControl1->SetActivePage(TabOptions);

    // Wraps an edit so that it runs only with a series bound and no loading under way. The edit is
    // copied into the returned handler, which therefore outlives this constructor. The edits
    // themselves need not test Tower again.
    const auto guarded = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (!Filling && Tower)
                apply();
        };
    };
    // Asks in addition that the form is showing, so that change events raised by the controls
    // outside a showing leave the series alone.
    const auto whileShowing = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (!Filling && Tower && FormShowing(this))
                apply();
        };
    };
    CBStyle->OnChange = guarded([this] { Tower->SetTowerStyle(TTowerStyle(CBStyle->ItemIndex())); });
    CBDark3D->OnClick = guarded([this] { Tower->SetDark3D(CBDark3D->Checked()); });
    CBOrigin->OnClick = guarded([this] { Tower->SetUseOrigin(CBOrigin->Checked()); });
    EOrigin->OnChange = guarded([this] { EOriginChange(); });
    Edit1->OnChange = whileShowing([this] { Tower->SetPercentDepth(UDDepth->Position()); });
    Edit2->OnChange = whileShowing([this] { Tower->SetPercentWidth(UDWidth->Position()); });
    CBStacked->OnChange = whileShowing([this] { Tower->SetStacked(TTowerStacked(CBStacked->ItemIndex())); });
    // The box has two states: a treatment other than tnIgnore shows as unchecked, and a click
    // writes either tnIgnore or tnDontPaint.
    CBIgnoreNulls->OnClick =
        guarded([this] { Tower->SetTreatNulls(CBIgnoreNulls->Checked() ? tnIgnore : tnDontPaint); });
    // The caption is read back from the series, not from the track bar, so it shows the value the
    // series holds after the change.
    TBTransp->OnChange = whileShowing([this] {
        Tower->SetTransparency(TBTransp->Position());
        LTransp->SetCaption(QString::number(Tower->Transparency()));
    });
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TTowerSeriesEditor::FormShow()
{
    Tower = TagObject<TTowerSeries>(this);
    if (!Tower)
        return;
    // The old value is kept and put back at the end, so a call made while Filling is already
    // raised does not lower it too early.
    const bool filling = std::exchange(Filling, true);
    CBDark3D->SetChecked(Tower->Dark3D());
    CBOrigin->SetChecked(Tower->UseOrigin());
    EOrigin->SetText(FloatToStr(Tower->Origin()));
    CBStyle->SetItemIndex(int(Tower->TowerStyle()));
    UDDepth->SetPosition(Tower->PercentDepth());
    UDWidth->SetPosition(Tower->PercentWidth());
    CBIgnoreNulls->SetChecked(Tower->TreatNulls() == tnIgnore);
    CBStacked->SetItemIndex(int(Tower->Stacked()));
    TBTransp->SetPosition(Tower->Transparency());
    LTransp->SetCaption(QString::number(Tower->Transparency()));
    Filling = filling;
    // Inserted once: later showings find Grid3DForm set. Without a parent there is nowhere to put
    // the page, and the next showing tries again.
    if (!Grid3DForm && Parent())
        Grid3DForm.Set(DuzInsertGrid3DForm(Parent(), Tower));
    // Called by hand so that a border or pattern tab that is already in front is filled for the
    // series just bound.
    PageControl1Change();
}

void TTowerSeriesEditor::EOriginChange()
{
    // The present origin is the fallback for text that gives no number, so a half-typed value
    // leaves the series as it was.
    Tower->SetOrigin(TextToRealOr(EOrigin->Text(), Tower->Origin()));
}

void TTowerSeriesEditor::PageControl1Change()
{
    if (!Tower)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    FillPenOrPatternTab(page, TabBorder, Tower->Pen(), TabPattern, Tower->Brush());
}

}  // namespace duz
