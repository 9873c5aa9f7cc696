/*
 * Builds a form that moves items between an available list and an ordered selected list, and
 * reorders the latter. The button handlers change the lists first and then go through Changed,
 * which refreshes the buttons before it tells the owner through OnChange. Double clicks reuse the
 * single-item handlers. The constructor leaves both lists empty, so button states and focus are
 * worked out again when the form is shown.
 */
#include "chart/editors/forms/SelectList.h"

#include "chart/editors/forms/EditorForms.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

namespace duz {

TSelectListForm::TSelectListForm(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("SelectListForm"));
    SetClientWidth(360);
    SetClientHeight(200);
    SetAlign(alClient);
    LFrom = MakeCtl<::TLabel>(this, this, "LFrom", 8, 6, 120, 13, QStringLiteral("A&vailable:"));
    FromList = MakeCtl<::TListBox>(this, this, "FromList", 8, 22, 140, 170);
    LTo = MakeCtl<::TLabel>(this, this, "LTo", 196, 6, 120, 13, QStringLiteral("&Selected: "));
    ToList = MakeCtl<::TListBox>(this, this, "ToList", 196, 22, 130, 170);
    LFrom->SetFocusControl(FromList);
    LTo->SetFocusControl(ToList);
    for (::TListBox* list : {FromList, ToList}) {
        list->SetMultiSelect(true);
        list->SetShowHint(true);
        list->OnClick = [this](::TObject*) { EnableButtons(); };
    }
    FromList->OnDblClick = [this](::TObject*) { FromListDblClick(); };
    ToList->OnDblClick = [this](::TObject*) { ToListDblClick(); };
    auto button = [this](const char* name, const char* caption, int top) {
        return MakeCtl<::TButton>(this, this, name, 156, top, 32, 25, QString::fromLatin1(caption));
    };
    BRightOne = button("BRightOne", ">", 40);
    BRightAll = button("BRightAll", ">>", 70);
    BLeftOne = button("BLeftOne", "<", 110);
    BLeftAll = button("BLeftAll", "<<", 140);
    BRightOne->OnClick = [this](::TObject*) { BRightOneClick(); };
    BRightAll->OnClick = [this](::TObject*) { BRightAllClick(); };
    BLeftOne->OnClick = [this](::TObject*) { BLeftOneClick(); };
    BLeftAll->OnClick = [this](::TObject*) { BLeftAllClick(); };
    BMoveUP = MakeCtl<::TSpeedButton>(this, this, "BMoveUP", 332, 60, 22, 22);
    BMoveDown = MakeCtl<::TSpeedButton>(this, this, "BMoveDown", 332, 90, 22, 22);
    BMoveUP->SetGlyphImage(DuzArrowGlyph(true));
    BMoveDown->SetGlyphImage(DuzArrowGlyph(false));
    BMoveUP->OnClick = [this](::TObject*) { BMoveClick(-1); };
    BMoveDown->OnClick = [this](::TObject*) { BMoveClick(1); };
    OnShow = [this](::TObject*) { FormShow(); };
    // Has to come after the lists and all the buttons exist, since it reads and sets them without
    // null checks.
    EnableButtons();
}

// The four transfer buttons follow the item counts, not the selection. The arrows follow the
// current row of ToList: with 3 items, row 0 allows only down, row 2 only up, and row -1 neither.
void TSelectListForm::EnableButtons()
{
    const bool available = FromList->Items()->Count() > 0;
    const bool selected = ToList->Items()->Count() > 0;
    BRightOne->SetEnabled(available);
    BRightAll->SetEnabled(available);
    BLeftOne->SetEnabled(selected);
    BLeftAll->SetEnabled(selected);
    const int current = ToList->ItemIndex();
    BMoveUP->SetEnabled(current > 0);
    BMoveDown->SetEnabled(current >= 0 && current + 1 < ToList->Items()->Count());
}

void TSelectListForm::Changed()
{
    EnableButtons();
    if (OnChange)
        OnChange(this);
}

void TSelectListForm::BRightOneClick()
{
    MoveList(FromList, ToList);
    Changed();
    // Moving the last available item has just disabled the right-hand buttons, so the keyboard
    // focus goes to the list that still has items.
    if (FromList->Items()->Count() == 0 && ToList->CanFocus())
        ToList->SetFocus();
}

void TSelectListForm::BRightAllClick()
{
    MoveListAll(FromList->Items(), ToList->Items());
    Changed();
}

void TSelectListForm::BLeftOneClick()
{
    MoveList(ToList, FromList);
    Changed();
}

void TSelectListForm::BLeftAllClick()
{
    MoveListAll(ToList->Items(), FromList->Items());
    Changed();
}

// Direction is -1 for up and 1 for down. No current row, or a neighbour outside the list, leaves
// everything as it was and raises no OnChange.
void TSelectListForm::BMoveClick(int Direction)
{
    const int current = ToList->ItemIndex();
    const int other = current + Direction;
    if (current < 0 || other < 0 || other >= ToList->Items()->Count())
        return;
    ToList->Items()->Exchange(current, other);
    // The current row follows the moved item, so repeated clicks carry the same item on; Changed
    // then sets the arrows for its new place.
    ToList->SetItemIndex(other);
    if (ToList->CanFocus())
        ToList->SetFocus();
    Changed();
}

void TSelectListForm::FromListDblClick()
{
    BRightOneClick();
    if (ToList->Items()->Count() > 0)
        ToList->SetItemIndex(ToList->Items()->Count() - 1);
}

void TSelectListForm::ToListDblClick()
{
    BLeftOneClick();
}

void TSelectListForm::FormShow()
{
    EnableButtons();
    ::TListBox* focus = FromList->Items()->Count() > 0 ? FromList : ToList;
    if (focus->CanFocus())
        focus->SetFocus();
}

}  // namespace duz
