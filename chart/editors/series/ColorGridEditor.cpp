/*
 * Edits a colour grid series through tabs whose controls write straight to it. The constructor
 * only builds and wires the controls; FormShow finds the series by the form's tag, loads its
 * values with Creating raised, and adds a second page next to this one. The pen editors are
 * created when their tab is first needed, by PageControl1Change. A picture loaded with the button
 * becomes the series' bitmap and also updates a button on that second page.
 */
#include "chart/editors/series/ColorGridEditor.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/series/Grid3DEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/engine/SeriesSource.h"
#include "chart/series/ColorGrid.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace duz {

TColorGridEditor::TColorGridEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("ColorGridEditor"));
    PageControl1 = MakeEditorPages(this, 400, 220);
    TabFormat = MakeSheet(this, PageControl1, "TabFormat", "Format");
    TabGrid = MakeSheet(this, PageControl1, "TabGrid", "Grid");
    TabPosition = MakeSheet(this, PageControl1, "TabPosition", "Position");
    TabFrame = MakeSheet(this, PageControl1, "TabFrame", "Frame");

    CBSmooth = MakeCtl<::TCheckBox>(this, TabFormat, "CBSmooth", 8, 10, 150, 17, QStringLiteral("Sm&ooth"));
    Label3 = MakeLabelFor(this, TabFormat, "Label3", 8, 40, "&Transparency:");
    UDTransp = MakeUpDownEdit(this, TabFormat, "Edit3", "UDTransp", 104, 36, 0, 100, Edit3);
    UDTransp->SetIncrement(5);
    Label3->SetFocusControl(Edit3);
    Button2 = MakeCtl<::TButton>(this, TabFormat, "Button2", 8, 72, 90, 25, QStringLiteral("&Load..."));

    // The panel must stay the only control placed directly on this tab: PageControl1Change takes a
    // count of exactly one to mean that the pen editor is still to be added. Further controls
    // belong inside the panel.
    PanelGrid = MakeFlatPanel(this, TabGrid, "PanelGrid", alTop, 0, 0, 392, 56);
    GroupBox1 = MakeCtl<::TGroupBox>(this, PanelGrid, "GroupBox1", 8, 2, 250, 50, QStringLiteral("Every:"));
    Label2 = MakeLabelFor(this, GroupBox1, "Label2", 10, 22, "&X:");
    UDX = MakeUpDownEdit(this, GroupBox1, "Edit2", "UDX", 30, 18, 1, 100, Edit2);
    Label2->SetFocusControl(Edit2);
    Label1 = MakeLabelFor(this, GroupBox1, "Label1", 120, 22, "&Z:");
    UDZ = MakeUpDownEdit(this, GroupBox1, "Edit1", "UDZ", 140, 18, 1, 100, Edit1);
    Label1->SetFocusControl(Edit1);

    Label4 = MakeLabelFor(this, TabPosition, "Label4", 8, 12, "&Position:");
    UDPosition = MakeUpDownEdit(this, TabPosition, "Edit4", "UDPosition", 80, 8, -10000, 10000, Edit4, 60);
    Label4->SetFocusControl(Edit4);
    Label5 = MakeLabelFor(this, TabPosition, "Label5", 8, 44, "Pl&ane:");
    // The item order has to match TCanvas3DPlane, because the index is cast to that type when
    // edited and back from it in FormShow.
    CBPlane = MakeListCombo(this, TabPosition, "CBPlane", 80, 40, 60, {"X", "Y", "Z"});
    CBPlane->SetItemIndex(2);
    Label5->SetFocusControl(CBPlane);
    CBCentered = MakeCtl<::TCheckBox>(this, TabPosition, "CBCentered", 8, 76, 150, 17, QStringLiteral("&Centered"));
    PageControl1->SetActivePage(TabFormat);

    // Wraps an action into an event handler that does nothing during loading or without a series.
    // ColorGrid is read when the event fires, as it is still null while the constructor runs.
    const auto guarded = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (!Creating && ColorGrid)
                apply();
        };
    };
    // Adds to the checks above that the form is showing, so changes to the transparency and
    // position edits before then do not reach the series.
    const auto whileShowing = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (!Creating && ColorGrid && FormShowing(this))
                apply();
        };
    };
    CBSmooth->OnClick = guarded([this] { ColorGrid->SetSmoothBitmap(CBSmooth->Checked()); });
    CBCentered->OnClick = guarded([this] { ColorGrid->SetCenteredPoints(CBCentered->Checked()); });
    Edit2->OnChange = guarded([this] { ColorGrid->SetXGridEvery(UDX->Position()); });
    Edit1->OnChange = guarded([this] { ColorGrid->SetZGridEvery(UDZ->Position()); });
    Edit3->OnChange = whileShowing([this] { ColorGrid->SetTransparency(UDTransp->Position()); });
    Edit4->OnChange = whileShowing([this] { ColorGrid->SetDrawPosition(UDPosition->Position()); });
    CBPlane->OnChange = guarded([this] { ColorGrid->SetDrawPlane3D(TCanvas3DPlane(CBPlane->ItemIndex())); });
    Button2->OnClick = [this](::TObject*) { Button2Click(); };
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TColorGridEditor::FormShow()
{
    ColorGrid = TagObject<TColorGridSeries>(this);
    // Without a series the controls keep their contents, and on a first show Creating stays true,
    // so the guarded handlers remain idle.
    if (!ColorGrid)
        return;
    Creating = true;
    CBCentered->SetChecked(ColorGrid->CenteredPoints());
    UDX->SetPosition(ColorGrid->XGridEvery());
    UDZ->SetPosition(ColorGrid->ZGridEvery());
    CBSmooth->SetChecked(ColorGrid->SmoothBitmap());
    UDTransp->SetPosition(ColorGrid->Transparency());
    CBPlane->SetItemIndex(int(ColorGrid->DrawPlane3D()));
    UDPosition->SetPosition(ColorGrid->DrawPosition());
    Creating = false;
    // FormShow can run again, so the page is added only if it is not there yet, and only once this
    // form has a parent to insert it into.
    if (!Grid3DForm && Parent())
        Grid3DForm.Set(DuzInsertGrid3DForm(Parent(), ColorGrid));
    // The active tab may already be Grid or Frame when the form is shown, with no tab change to
    // trigger the filling.
    PageControl1Change();
}

void TColorGridEditor::Button2Click()
{
    if (!ColorGrid)
        return;
    const QString file = DuzGetPictureFileName(this);
    // An empty name means no file was chosen, and the series keeps its bitmap.
    if (file.isEmpty())
        return;
    TPicture picture;
    // A failed load is reported and ends the method before SetBitmap, leaving the series as it
    // was. Only EDuzError is handled here; other exceptions pass to the caller.
    try {
        picture.LoadFromFile(file);
    } catch (const EDuzError& e) {
        Dialogs::MessageDlg(QString(), e.Message(), Dialogs::mtError, Dialogs::mbOKOnly, 0);
        return;
    }
    ColorGrid->SetBitmap(picture.Graphic());
    // The cast gives null when the second page has not been created. Otherwise its remove button
    // is brought in line with whether the series has colours after the load.
    if (auto* palette = dynamic_cast<TGrid3DSeriesEditor*>(Grid3DForm.Form()))
        palette->BRemove->SetEnabled(HasColors(ColorGrid));
}

// Runs on tab changes and at the end of FormShow, so it must stand repeated calls. On the Grid tab
// the inserted editor raises the control count from 1 to 2, which stops a second insertion.
void TColorGridEditor::PageControl1Change()
{
    if (!ColorGrid)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    // The grid tab holds its "Every" panel already: the pen editor goes below it.
    if (page == TabGrid && TabGrid->ControlCount() == 1)
        TPenDialog::InsertForm(ColorGrid->Pen(), TabGrid);
    else if (page == TabFrame)
        FillTabOnce(TabFrame, [this] { TPenDialog::InsertForm(ColorGrid->Frame(), TabFrame); });
}

}  // namespace duz
