/*
 * Shows a series' circled shape, rotation and radii in tabs and writes changes straight to the
 * series, with no apply step. The constructor builds the controls and handlers before there is a
 * series; FormShow then takes the series from the form's tag and loads its values. CreatingForm is
 * true from construction until the first FormShow ends, and again during later loads, so that
 * filling a control is not taken for a user's edit. A custom radius of 0 means automatic, which is
 * why the Auto boxes and the radius edits update one another.
 */
#include "chart/editors/series/CircledSeriesEditor.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/shell/SeriesEditorPages.h"
#include "chart/editors/properties/ShadowEditor.h"
#include "chart/engine/AxisPanel.h"
#include "chart/series/CircledSeries.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace duz {

TCircledSeriesEditor::TCircledSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("CircledSeriesEditor"));
    PageControl1 = MakeEditorPages(this, 380, 220);
    TabOptions = MakeSheet(this, PageControl1, "TabOptions", "Options");
    TabRadius = MakeSheet(this, PageControl1, "TabRadius", "Radius");
    TabShadow = MakeSheet(this, PageControl1, "TabShadow", "Shadow");
    TabEmboss = MakeSheet(this, PageControl1, "TabEmboss", "Emboss");

    CBCircled = MakeCtl<::TCheckBox>(this, TabOptions, "CBCircled", 8, 10, 120, 17, QStringLiteral("&Circled"));
    CB3D = MakeCtl<::TCheckBox>(this, TabOptions, "CB3D", 8, 34, 140, 17, QStringLiteral("&3 Dimensions"));
    Label1 = MakeCtl<::TLabel>(this, TabOptions, "Label1", 8, 66, 64, 13, QStringLiteral("&Rotation:"));
    LRotation = MakeCtl<::TLabel>(this, TabOptions, "LRotation", 76, 66, 40, 13, QStringLiteral("0"));
    TBRotation = MakeCtl<::TTrackBar>(this, TabOptions, "TBRotation", 8, 82, 200, 28);
    TBRotation->SetMax(360);
    TBRotation->SetPageSize(5);
    Label1->SetFocusControl(TBRotation);

    Label4 = MakeCtl<::TLabel>(this, TabRadius, "Label4", 8, 14, 70, 13, QStringLiteral("&Horizontal:"));
    // MakeUpDownEdit also fills in Edit2, so the label's focus link and the OnChange handler below
    // can be set only after this call.
    UDX = MakeUpDownEdit(this, TabRadius, "Edit2", "UDX", 84, 10, 0, 2000, Edit2, 48);
    UDX->SetIncrement(5);
    Label4->SetFocusControl(Edit2);
    CBAutoXR = MakeCtl<::TCheckBox>(this, TabRadius, "CBAutoXR", 160, 12, 70, 17, QStringLiteral("&Auto"));
    Label5 = MakeCtl<::TLabel>(this, TabRadius, "Label5", 8, 44, 70, 13, QStringLiteral("&Vertical:"));
    UDY = MakeUpDownEdit(this, TabRadius, "Edit3", "UDY", 84, 40, 0, 2000, Edit3, 48);
    UDY->SetIncrement(5);
    Label5->SetFocusControl(Edit3);
    CBAutoYR = MakeCtl<::TCheckBox>(this, TabRadius, "CBAutoYR", 160, 42, 70, 17, QStringLiteral("A&uto"));
    CBUniqueRadius =
        MakeCtl<::TCheckBox>(this, TabRadius, "CBUniqueRadius", 8, 76, 170, 17, QStringLiteral("Same for all Series"));
    PageControl1->SetActivePage(TabOptions);

    CBCircled->OnClick = [this](::TObject*) {
        if (!CreatingForm && Circled)
            Circled->SetCircled(CBCircled->Checked());
    };
    // This changes the view of the whole chart, not just of this series, and a series without a
    // chart has nothing to switch.
    CB3D->OnClick = [this](::TObject*) {
        if (!CreatingForm && Circled && Circled->ParentChart())
            Circled->ParentChart()->SetView3D(CB3D->Checked());
    };
    // The caption is read back from the series instead of the bar, so it shows the angle the
    // series holds after the set.
    TBRotation->OnChange = [this](::TObject*) {
        if (!Circled || !FormShowing(this))
            return;
        Circled->SetRotationAngle(TBRotation->Position());
        LRotation->SetCaption(QString::number(Circled->RotationAngle()));
    };
    Edit2->OnChange = [this](::TObject*) { RadiusChange(true); };
    Edit3->OnChange = [this](::TObject*) { RadiusChange(false); };
    CBAutoXR->OnClick = [this](::TObject*) { AutoRadiusClick(true); };
    CBAutoYR->OnClick = [this](::TObject*) { AutoRadiusClick(false); };
    CBUniqueRadius->OnClick = [this](::TObject*) {
        if (Circled && FormShowing(this) && !CreatingForm)
            Circled->SetUniqueCustomRadius(CBUniqueRadius->Checked());
    };
    OnShow = [this](::TObject*) { FormShow(); };
}

// The factory gets only the owner and ignores its object argument, because the editor picks up its
// series later, in FormShow. The cast gives null if the page is null or of another class.
TCircledSeriesEditor* TCircledSeriesEditor::CreateForm(::TForm* AForm, TCircledSeries* ACircled)
{
    ::TForm* page = InsertSeriesEditorPage(
        AForm->Parent(),
        [](::TComponent* Owner, duz::TObject*) -> ::TForm* { return new TCircledSeriesEditor(Owner); }, ACircled,
        DuzMsg_GalleryCircled);
    return dynamic_cast<TCircledSeriesEditor*>(page);
}

void TCircledSeriesEditor::FormShow()
{
    // The form can be shown more than once, so the flag is raised again here; without it, loading
    // the boxes could run their click handlers and write to the series.
    CreatingForm = true;
    Circled = TagObject<TCircledSeries>(this);
    if (Circled) {
        CBCircled->SetChecked(Circled->Circled());
        // Without a parent chart the 3D box is disabled and keeps its last check mark, since there
        // is no view to read.
        TCustomAxisPanel* chart = Circled->ParentChart();
        CB3D->SetEnabled(chart != nullptr);
        if (chart)
            CB3D->SetChecked(chart->View3D());
        TBRotation->SetPosition(Circled->RotationAngle());
        LRotation->SetCaption(QString::number(Circled->RotationAngle()));
        UDX->SetPosition(Circled->CustomXRadius());
        UDY->SetPosition(Circled->CustomYRadius());
        // The Auto state is not stored but derived from the radius: a horizontal radius of 0 with
        // a vertical one of 120 checks only the horizontal box.
        CBAutoXR->SetChecked(Circled->CustomXRadius() == 0);
        CBAutoYR->SetChecked(Circled->CustomYRadius() == 0);
        CBUniqueRadius->SetChecked(Circled->UniqueCustomRadius());
        FillTabOnce(TabShadow, [this] { TDuzShadowEditor::InsertForm(Circled->Shadow(), TabShadow); });
        FillTabOnce(TabEmboss, [this] { TDuzShadowEditor::InsertForm(Circled->Emboss(), TabEmboss); });
    }
    CreatingForm = false;
}

void TCircledSeriesEditor::RadiusChange(bool Horizontal)
{
    if (!Circled || !FormShowing(this) || CreatingForm)
        return;
    const int radius = (Horizontal ? UDX : UDY)->Position();
    if (Horizontal)
        Circled->SetCustomXRadius(radius);
    else
        Circled->SetCustomYRadius(radius);
    // Checking the Auto box from code may fire its click handler; the flag makes AutoRadiusClick
    // return at once. Resetting to false is right because the guard above has already returned if
    // the flag was true.
    CreatingForm = true;
    (Horizontal ? CBAutoXR : CBAutoYR)->SetChecked(radius == 0);
    CreatingForm = false;
}

void TCircledSeriesEditor::AutoRadiusClick(bool Horizontal)
{
    if (CreatingForm || !Circled)
        return;
    // Clearing an Auto box writes nothing: the series keeps radius 0 until a radius is entered,
    // and that edit then sets the box through RadiusChange.
    if (!(Horizontal ? CBAutoXR : CBAutoYR)->Checked())
        return;
    (Horizontal ? UDX : UDY)->SetPosition(0);
    // The radius is also set directly, because the edit raises no useful change if it already
    // shows 0, and RadiusChange ignores changes while the form is not showing.
    if (Horizontal)
        Circled->SetCustomXRadius(0);
    else
        Circled->SetCustomYRadius(0);
}

}  // namespace duz
