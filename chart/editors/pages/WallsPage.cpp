/*
 * Builds the form that edits a chart's walls, one at a time, with a tab for each of left, right,
 * bottom and back. TheWall is the wall being edited; RefreshControls sets it from outside and
 * TabSubWallsChange sets it from the tabs, and both then call SetWallControls to load its values.
 * The handlers write changes back to TheWall, except that the size box at the top reaches all
 * walls and the visible walls box sets a chart option. While Filling is true the handlers ignore
 * changes, so loading a wall never writes to it.
 */
#include "chart/editors/pages/WallsPage.h"

#include "chart/canvas/DuzProcs.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/ShapeEditor.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Walls.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace duz {

namespace {
// Gives null for a null wall and also for a wall whose parent is not a TCustomChart, so callers
// must test the result before using it.
TCustomChart* chartOf(const TCustomChartWall* Wall)
{
    return Wall ? dynamic_cast<TCustomChart*>(Wall->ParentChart()) : nullptr;
}

::TUpDown* numberEdit(::TForm* Form, ::TWinControl* Parent, const char* EditName, const char* UpDownName, int Left,
                      int Top, ::TEdit*& Edit)
{
    // The edit is 40 wide and the up-down starts where it ends: with Left 178 the up-down is at
    // 218. The edit is returned through the reference and the up-down as the result, because
    // handlers hang on the edit while values are read from the up-down.
    Edit = MakeCtl<::TEdit>(Form, Parent, EditName, Left, Top, 40, 21);
    auto* ud = MakeCtl<::TUpDown>(Form, Parent, UpDownName, Left + 40, Top, 17, 21);
    ud->SetMax(100);
    ud->SetAssociate(Edit);
    return ud;
}
}  // namespace

TFormDuzWall::TFormDuzWall(::TComponent* AOwner, TCustomChartWall* AWall) : ::TForm(AOwner), TheWall(AWall)
{
    SetName(QStringLiteral("FormDuzWall"));
    SetAlign(alClient);
    SetClientWidth(420);
    SetClientHeight(330);
    PanelTop = MakeFlatPanel(this, this, "PanelTop", alTop, 0, 0, 420, 32);
    CBView3dWalls = MakeCtl<::TCheckBox>(this, PanelTop, "CBView3dWalls", 8, 8, 110, 17, QStringLiteral("&Visible Walls"));
    LabelAllSize = MakeCtl<::TLabel>(this, PanelTop, "LabelAllSize", 140, 10, 34, 13, QStringLiteral("Size:"));
    UDAllSize = numberEdit(this, PanelTop, "EAllSize", "UDAllSize", 178, 6, EAllSize);
    LabelAllSize->SetFocusControl(EAllSize);

    TabSubWalls = MakeCtl<::TTabControl>(this, this, "TabSubWalls", 0, 32, 420, 298);
    TabSubWalls->SetAlign(alClient);
    // The order matters: RefreshControls and TabSubWallsChange both rely on Left being 0, Right 1,
    // Bottom 2 and Back 3.
    for (const char* tab : {"Left", "Right", "Bottom", "Back"})
        TabSubWalls->Tabs()->Add(QString::fromLatin1(tab));
    TabSubWalls->SetTabIndex(0);
    PageControl1 = MakeCtl<::TPageControl>(this, TabSubWalls, "PageControl1", 4, 26, 410, 266);
    PageControl1->SetAlign(alClient);
    TabOptions = MakeSheet(this, PageControl1, "TabOptions", "Options");

    CBVisible = MakeCtl<::TCheckBox>(this, TabOptions, "CBVisible", 8, 8, 100, 17, QStringLiteral("V&isible"));
    LabelSize = MakeCtl<::TLabel>(this, TabOptions, "LabelSize", 8, 38, 40, 13, QStringLiteral("Siz&e:"));
    UDWallSize = numberEdit(this, TabOptions, "SEWallSize", "UDWallSize", 52, 34, SEWallSize);
    LabelSize->SetFocusControl(SEWallSize);
    CBDark3D = MakeCtl<::TCheckBox>(this, TabOptions, "CBDark3D", 8, 66, 100, 17, QStringLiteral("&Dark 3D"));
    CBAutoHide = MakeCtl<::TCheckBox>(this, TabOptions, "CBAutoHide", 8, 90, 100, 17, QStringLiteral("&Auto Hide"));
    GroupPosition = MakeCtl<::TGroupBox>(this, TabOptions, "GroupPosition", 150, 8, 130, 80, QStringLiteral("Position:"));
    LabelStart = MakeCtl<::TLabel>(this, GroupPosition, "LabelStart", 8, 24, 40, 13, QStringLiteral("Start:"));
    UDStart = numberEdit(this, GroupPosition, "Edit2", "UDStart", 52, 20, Edit2);
    LabelEnd = MakeCtl<::TLabel>(this, GroupPosition, "LabelEnd", 8, 52, 40, 13, QStringLiteral("End:"));
    UDEnd = numberEdit(this, GroupPosition, "Edit3", "UDEnd", 52, 48, Edit3);
    BVisual = MakeCtl<::TButton>(this, TabOptions, "BVisual", 8, 120, 75, 25, QStringLiteral("Visua&l..."));
    BVisual->SetVisible(false);

    ShapeForm = InsertDuzObjectForm(PageControl1, AWall);
    // A wall has no use here for the shape form's text and children pages, so their tabs are
    // hidden, and the options page is then made the active one.
    ShapeForm->TabText->SetTabVisible(false);
    ShapeForm->TabChildren->SetTabVisible(false);
    PageControl1->SetActivePage(TabOptions);

    TabSubWalls->OnChange = [this](::TObject*) { TabSubWallsChange(); };
    PageControl1->OnChange = [this](::TObject*) {
        if (ShapeForm)
            ShapeForm->PC1Change(PageControl1);
    };
    CBView3dWalls->OnClick = [this](::TObject*) { CBView3dWallsClick(); };
    EAllSize->OnChange = [this](::TObject*) { AllSizeChange(); };
    CBVisible->OnClick = [this](::TObject*) { CBVisibleClick(); };
    SEWallSize->OnChange = [this](::TObject*) { WallSizeChange(); };
    CBDark3D->OnClick = [this](::TObject*) { CBDark3DClick(); };
    CBAutoHide->OnClick = [this](::TObject*) { CBAutoHideClick(); };
    Edit2->OnChange = [this](::TObject*) { StartChange(); };
    Edit3->OnChange = [this](::TObject*) { EndChange(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TFormDuzWall::FormShow()
{
    if (TheWall)
        RefreshControls(TheWall);
}

// Switches the form to another wall and selects the tab that fits it. A wall that matches none of
// the first three, or has no chart, falls to the Back tab.
void TFormDuzWall::RefreshControls(TCustomChartWall* AWall)
{
    TheWall = AWall;
    TCustomChart* chart = chartOf(AWall);
    int tab = 3;
    if (chart) {
        // RightWall is asked for only once HasRight has confirmed that the chart has one.
        if (AWall == chart->LeftWall())
            tab = 0;
        else if (chart->Walls()->HasRight() && AWall == chart->RightWall())
            tab = 1;
        else if (AWall == chart->Walls()->Bottom())
            tab = 2;
    }
    TabSubWalls->SetTabIndex(tab);
    SetWallControls();
}

void TFormDuzWall::TabSubWallsChange()
{
    // The chart is found through the wall edited so far, so without a wall or a chart the tabs
    // leave TheWall as it is.
    TCustomChart* chart = chartOf(TheWall);
    if (!chart)
        return;
    switch (TabSubWalls->TabIndex()) {
    case 0:
        TheWall = chart->LeftWall();
        break;
    case 1:
        TheWall = chart->RightWall();
        break;
    case 2:
        TheWall = chart->Walls()->Bottom();
        break;
    default:
        TheWall = chart->BackWall();
        break;
    }
    SetWallControls();
}

void TFormDuzWall::SetWallControls()
{
    if (!TheWall)
        return;
    // Setting a check box or an up-down can fire its change handler, so the flag must cover all
    // the assignments below until it is cleared.
    Filling = true;
    TCustomChart* chart = chartOf(TheWall);
    if (chart)
        CBView3dWalls->SetChecked(chart->View3DWalls);
    UDWallSize->SetPosition(TheWall->Size());
    CBDark3D->SetChecked(TheWall->Dark3D());
    // Dark 3D can be changed only for a wall with thickness: size 0 disables the box, size 1
    // enables it.
    CBDark3D->SetEnabled(TheWall->Size() > 0);
    CBVisible->SetChecked(TheWall->Visible());
    CBAutoHide->SetChecked(TheWall->AutoHide());
    UDStart->SetPosition(TheWall->StartPosition());
    UDEnd->SetPosition(TheWall->EndPosition());
    SettingAllSize = true;
    // The box for all walls shows the size of the wall being edited, even if the other walls
    // differ.
    UDAllSize->SetPosition(TheWall->Size());
    SettingAllSize = false;
    // Auto hide is not offered for the bottom wall. Without a chart the wall can't be identified,
    // so the box stays visible.
    CBAutoHide->SetVisible(!chart || TheWall != chart->Walls()->Bottom());
    Filling = false;
    ShapeForm->RefreshControls(TheWall);
    // The shadow and emboss pages are shown for the back wall only. Their visibility is set before
    // PC1Change, so the shape form handles the page control with its final set of tabs.
    const bool back = chart && TheWall == chart->BackWall();
    ShapeForm->TabShadow->SetTabVisible(back);
    ShapeForm->TabEmboss->SetTabVisible(back);
    ShapeForm->PC1Change(PageControl1);
}

void TFormDuzWall::CBView3dWallsClick()
{
    if (Filling)
        return;
    if (TCustomChart* chart = chartOf(TheWall); chart && chart->View3DWalls != CBView3dWalls->Checked()) {
        // View3DWalls is a plain field that repaints nothing when assigned, so the chart is
        // invalidated by hand. The comparison above avoids a repaint when nothing has changed.
        chart->View3DWalls = CBView3dWalls->Checked();
        chart->Invalidate();
    }
}

void TFormDuzWall::AllSizeChange()
{
    if (!Showing() || SettingAllSize || Filling)
        return;
    if (TCustomChart* chart = chartOf(TheWall)) {
        // Gives every wall the same size, then reloads the page so the single wall's size and the
        // Dark 3D box follow. Entering 10 also puts 10 in the wall's own size box, and Filling
        // stops that from calling back in here.
        chart->Walls()->SetSize(UDAllSize->Position());
        SetWallControls();
    }
}

void TFormDuzWall::CBVisibleClick()
{
    if (!Filling && TheWall)
        TheWall->SetVisible(CBVisible->Checked());
}

void TFormDuzWall::WallSizeChange()
{
    // The Showing test ignores edit changes that arrive before the form is on screen.
    if (!Showing() || Filling || !TheWall)
        return;
    TheWall->SetSize(UDWallSize->Position());
    // The size may just have moved to or from 0, so the Dark 3D box is updated at once, by the
    // same rule as in SetWallControls.
    CBDark3D->SetEnabled(TheWall->Size() > 0);
}

void TFormDuzWall::CBDark3DClick()
{
    if (!Filling && TheWall)
        TheWall->SetDark3D(CBDark3D->Checked());
}

void TFormDuzWall::CBAutoHideClick()
{
    if (!Filling && TheWall)
        TheWall->SetAutoHide(CBAutoHide->Checked());
}

void TFormDuzWall::StartChange()
{
    if (Showing() && !Filling && TheWall)
        TheWall->SetStartPosition(UDStart->Position());
}

void TFormDuzWall::EndChange()
{
    if (Showing() && !Filling && TheWall)
        TheWall->SetEndPosition(UDEnd->Position());
}

}  // namespace duz
