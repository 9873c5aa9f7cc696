/*
 * Builds the form that edits one of a chart's four titles and keeps its controls in step with the
 * chosen title. The combo at the top picks the title, TheTitle points to it, and SetTitleControls
 * loads its values into the position page and the embedded shape editor. The position handlers
 * write each change straight back to TheTitle. They share the CreatingForm flag, which starts true
 * and is cleared at the end of FormShow, so loading values into the controls does not count as
 * user input.
 */
#include "chart/editors/pages/TitlesPage.h"

#include "chart/canvas/DuzProcs.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/ShapeEditor.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Titles.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace duz {

TFormDuzTitle::TFormDuzTitle(::TComponent* AOwner, TChartTitle* ATitle, TCustomChart* AChart)
    : ::TForm(AOwner), TheChart(AChart), TheTitle(ATitle)
{
    SetName(QStringLiteral("FormDuzTitle"));
    SetBorderStyle(::bsNone);
    SetAlign(alClient);
    SetClientWidth(420);
    SetClientHeight(330);
    PanelTop = MakeFlatPanel(this, this, "PanelTop", alTop, 0, 0, 420, 32);
    CBTitles = MakeListCombo(this, PanelTop, "CBTitles", 8, 6, 120, {"Title", "SubTitle", "SubFoot", "Foot"});
    PageControl1 = MakeCtl<::TPageControl>(this, this, "PageControl1", 0, 32, 420, 298);
    PageControl1->SetAlign(alClient);
    TabPosition = MakeSheet(this, PageControl1, "TabPosition", "Position");

    CBCustPos = MakeCtl<::TCheckBox>(this, TabPosition, "CBCustPos", 8, 10, 90, 17, QStringLiteral("&Custom:"));
    // Builds one label, edit and up-down row and stores the three controls in the members passed
    // by reference. The label sits 4 below the row's top and the up-down touches the edit's right
    // edge: for top 34 the label is at 38, and the up-down at 156, which is 108 + 48.
    auto numberRow = [this](int top, const char* labelName, const char* caption, const char* editName,
                            const char* udName, ::TLabel*& label, ::TEdit*& edit, ::TUpDown*& ud) {
        label = MakeCtl<::TLabel>(this, TabPosition, labelName, 24, top + 4, 80, 13, QString::fromLatin1(caption));
        edit = MakeCtl<::TEdit>(this, TabPosition, editName, 108, top, 48, 21);
        ud = MakeCtl<::TUpDown>(this, TabPosition, udName, 156, top, 17, 21);
        ud->SetAssociate(edit);
        label->SetFocusControl(edit);
    };
    numberRow(34, "LabelLeft", "L&eft:", "ECustLeft", "UDLeft", LabelLeft, ECustLeft, UDLeft);
    numberRow(62, "LabelTop", "T&op:", "ECustTop", "UDTop", LabelTop, ECustTop, UDTop);
    numberRow(100, "LabelMargin", "&Vert. Margin:", "EMargin", "UDMargin", LabelMargin, EMargin, UDMargin);
    // The margin row is not part of the indented custom position group, so its label moves from 24
    // out to 8.
    LabelMargin->SetLeft(8);
    for (::TUpDown* ud : {UDLeft, UDTop}) {
        ud->SetMin(-1000);
        ud->SetMax(1000);
        ud->SetIncrement(5);
    }
    UDMargin->SetMin(-500);
    UDMargin->SetMax(500);
    CBAdjust = MakeCtl<::TCheckBox>(this, TabPosition, "CBAdjust", 8, 134, 120, 17, QStringLiteral("&Adjust Frame"));
    // Translated before the text pages arrive: they hold the title's own text.
    DuzTranslateControl(this);

    // The text-shape editor's pages follow the position page.
    IDuzObject = new TTextShapeEditor(nullptr);
    IDuzObject->SetBorderStyle(::bsNone);
    IDuzObject->SetParent(PageControl1);
    IDuzObject->SetAlign(alClient);
    IDuzObject->RefreshShape(ATitle);
    // Moving a page takes it out of the editor's own page control, so the next one becomes page 0
    // and the count falls until the loop ends. An index that counted upwards would skip pages.
    while (IDuzObject->PageControl1->PageCount() > 0)
        IDuzObject->PageControl1->Pages(0)->SetPageControl(PageControl1);
    // Only the emptied shell is hidden. The editor object has to stay alive, because the moved
    // pages, MemoText and the refresh calls still depend on it.
    IDuzObject->SetVisible(false);
    // The page opens on the title's text.
    PageControl1->SetActivePage(IDuzObject->TabText);

    CBTitles->OnChange = [this](::TObject*) { CBTitlesChange(); };
    CBCustPos->OnClick = [this](::TObject*) { CBCustPosClick(); };
    ECustLeft->OnChange = [this](::TObject*) { ECustLeftChange(); };
    ECustTop->OnChange = [this](::TObject*) { ECustTopChange(); };
    EMargin->OnChange = [this](::TObject*) { EMarginChange(); };
    CBAdjust->OnClick = [this](::TObject*) { CBAdjustClick(); };
    // The pages now live in this form's page control, so that control is handed to the editor
    // instead of its own.
    PageControl1->OnChange = [this](::TObject*) { IDuzObject->PageControl1Change(PageControl1); };
    OnShow = [this](::TObject*) { FormShow(); };
}

TFormDuzTitle::~TFormDuzTitle()
{
    // A host may have taken the tab control into its own window; it goes with this form.
    if (PageControl1)
        PageControl1->SetParent(this);
}

::TMemo* TFormDuzTitle::MemoText() const
{
    return IDuzObject->MemoText;
}

void TFormDuzTitle::FormShow()
{
    if (TheTitle) {
        // Foot is the fallback: a title that matches none of the other three, or a form without a
        // chart, shows index 3.
        int index = 3;
        if (TheChart && TheTitle == TheChart->Title())
            index = 0;
        else if (TheChart && TheTitle == TheChart->SubTitle())
            index = 1;
        else if (TheChart && TheTitle == TheChart->SubFoot())
            index = 2;
        CBTitles->SetItemIndex(index);
        SetTitleControls();
    }
    CreatingForm = false;
}

void TFormDuzTitle::SetTitleControls()
{
    if (!TheTitle)
        return;
    // The old flag is put back rather than simply cleared. During the first show it must remain
    // true until FormShow ends; on a later title switch it returns to false.
    const bool creating = CreatingForm;
    CreatingForm = true;
    CBAdjust->SetChecked(TheTitle->AdjustFrame());
    CBCustPos->SetChecked(TheTitle->CustomPosition());
    UDLeft->SetPosition(TheTitle->Left());
    UDTop->SetPosition(TheTitle->Top());
    UDMargin->SetPosition(TheTitle->VertMargin());
    CreatingForm = creating;
    EnableCustomPosition();
    IDuzObject->RefreshShape(TheTitle);
}

// Left and Top can be edited only with a custom position, and the vertical margin only without
// one. The flag is saved and restored here as well, since CBCustPosClick calls this directly.
void TFormDuzTitle::EnableCustomPosition()
{
    const bool creating = CreatingForm;
    CreatingForm = true;
    const bool custom = TheTitle && TheTitle->CustomPosition();
    for (::TControl* c : std::initializer_list<::TControl*>{ECustLeft, UDLeft, ECustTop, UDTop})
        c->SetEnabled(custom);
    // Loads the coordinates the title holds now, so editing starts from its present place.
    if (custom) {
        UDLeft->SetPosition(TheTitle->Left());
        UDTop->SetPosition(TheTitle->Top());
    }
    for (::TControl* c : std::initializer_list<::TControl*>{EMargin, UDMargin})
        c->SetEnabled(!custom);
    CreatingForm = creating;
}

void TFormDuzTitle::CBTitlesChange()
{
    if (!TheChart)
        return;
    // The cases follow the order in which the combo was filled: Title, SubTitle, SubFoot, Foot.
    switch (CBTitles->ItemIndex()) {
    case 0:
        TheTitle = TheChart->Title();
        break;
    case 1:
        TheTitle = TheChart->SubTitle();
        break;
    case 2:
        TheTitle = TheChart->SubFoot();
        break;
    default:
        TheTitle = TheChart->Foot();
        break;
    }
    SetTitleControls();
}

void TFormDuzTitle::CBCustPosClick()
{
    if (CreatingForm || !TheTitle)
        return;
    // Must come before EnableCustomPosition, which reads the new state back from the title and not
    // from the check box.
    TheTitle->SetCustomPosition(CBCustPos->Checked());
    EnableCustomPosition();
}

void TFormDuzTitle::ECustLeftChange()
{
    // The value comes from the up-down tied to the edit, not from parsing the text. A value equal
    // to the title's own is not written again.
    if (!CreatingForm && TheTitle && TheTitle->CustomPosition() && UDLeft->Position() != TheTitle->Left())
        TheTitle->SetLeft(UDLeft->Position());
}

void TFormDuzTitle::ECustTopChange()
{
    if (!CreatingForm && TheTitle && TheTitle->CustomPosition() && UDTop->Position() != TheTitle->Top())
        TheTitle->SetTop(UDTop->Position());
}

void TFormDuzTitle::EMarginChange()
{
    if (Showing() && !CreatingForm && TheTitle)
        TheTitle->SetVertMargin(UDMargin->Position());
}

void TFormDuzTitle::CBAdjustClick()
{
    if (!CreatingForm && TheTitle)
        TheTitle->SetAdjustFrame(CBAdjust->Checked());
}

}  // namespace duz
