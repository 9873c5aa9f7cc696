// The controls the chart editors added to the control layer, headless: up-down with its
// edit, scroll bar, tab control, check list, sorted lists, selections that follow their
// rows, drag and drop, embedded forms, pointer-sized tags and the cursor table.
#include "platform/ui/Controls.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/ExtraControls.h"

#include <QImage>
#include <gtest/gtest.h>

namespace extracontrolstest {

// The form is a member, so a test starts with an empty one. Nothing deletes the controls made by
// add; their cleanup rests on the form passed to their constructors. The aliases below reuse this
// one class under their own suite names.
struct Fixture : ::testing::Test {
    TForm form;
    // The constructor argument is the form even when another parent is given; a null parent puts
    // the control on the form itself.
    template <class T>
    T* add(TWinControl* parent = nullptr)
    {
        auto* c = new T(&form);
        c->SetParent(parent ? parent : &form);
        return c;
    }
};

using UpDown = Fixture;

TEST_F(UpDown, ThePositionLivesInTheEditAndStaysInRange)
{
    auto* edit = add<TEdit>();
    auto* ud = add<TUpDown>();
    ud->SetMin(-5);
    ud->SetMax(10);
    ud->SetAssociate(edit);
    EXPECT_EQ(edit->Text(), "0") << "the edit shows the position at once";
    // The counter is attached after SetAssociate, so the "0" written to the edit at association is
    // not counted.
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    ud->SetPosition(7);
    EXPECT_EQ(edit->Text(), "7");
    EXPECT_EQ(changes, 1);
    ud->SetPosition(7);
    EXPECT_EQ(changes, 1) << "no change, no event";
    // Setting 50 stores the clamped 10, and that stored value matters further down. The typed "3"
    // reads as 3 and "-99" as -5, but neither replaces it, so "abc" falls back to 10 and not to
    // -5.
    ud->SetPosition(50);
    EXPECT_EQ(ud->Position(), 10);
    edit->SetText("3");
    EXPECT_EQ(ud->Position(), 3) << "typed text counts";
    edit->SetText("-99");
    EXPECT_EQ(ud->Position(), -5);
    edit->SetText("abc");
    EXPECT_EQ(ud->Position(), 10) << "unreadable text: the last position set";
    EXPECT_EQ(ud->Left(), edit->Left() + edit->Width()) << "placed at the edit's right edge";
}

// The minimum is not set here, so wrapping relies on a default of 0. The position runs 3, 3
// (stopped), 0 (wrapped), 3 (wrapped back), then 1 after a step of 2.
TEST_F(UpDown, ArrowsStepWrapAndCanBeVetoed)
{
    auto* ud = add<TUpDown>();
    ud->SetMax(3);
    ud->SetPosition(3);
    std::vector<TUDBtnType> clicks;
    ud->OnClickButton = [&](TObject*, TUDBtnType b) { clicks.push_back(b); };
    ud->ClickButton(btNext);
    EXPECT_EQ(ud->Position(), 3) << "stops at the top";
    ud->SetWrap(true);
    ud->ClickButton(btNext);
    EXPECT_EQ(ud->Position(), 0);
    ud->ClickButton(btPrev);
    EXPECT_EQ(ud->Position(), 3);
    ud->SetIncrement(2);
    ud->SetWrap(false);
    ud->ClickButton(btPrev);
    EXPECT_EQ(ud->Position(), 1);
    // The click that stopped at the top is among the four: OnClickButton reports the press even
    // when the position does not move.
    EXPECT_EQ(clicks.size(), 4u);
    // From 1 a step of 2 would reach 3, which is still in range, so the veto alone holds the
    // position.
    ud->OnChanging = [](TObject*, bool& allow) { allow = false; };
    ud->ClickButton(btNext);
    EXPECT_EQ(ud->Position(), 1);
    // The veto is taken off first, so that the unchanged position is down to the disabled state.
    ud->OnChanging = nullptr;
    ud->SetEnabled(false);
    ud->ClickButton(btNext);
    EXPECT_EQ(ud->Position(), 1);
}

TEST_F(UpDown, AFreedEditIsForgotten)
{
    auto* edit = add<TEdit>();
    auto* ud = add<TUpDown>();
    ud->SetAssociate(edit);
    // The up-down must drop its pointer when the edit dies. Otherwise the SetPosition below would
    // write its text into freed memory; without an edit, the up-down holds the position itself.
    delete edit;
    EXPECT_EQ(ud->Associate(), nullptr);
    ud->SetPosition(4);
    EXPECT_EQ(ud->Position(), 4);
}

using ScrollBar = Fixture;

TEST_F(ScrollBar, PositionsStayInRangeAndRealChangesFire)
{
    auto* sb = add<TScrollBar>();
    int changes = 0;
    sb->OnChange = [&](TObject*) { ++changes; };
    // Position, minimum and maximum change in one call, and that counts as a single event.
    sb->SetParams(20, -10, 30);
    EXPECT_EQ(sb->Position(), 20);
    EXPECT_EQ(changes, 1);
    // 99 is clamped to 30, which differs from 20 and fires. Setting 30 again compares equal to the
    // stored value, so the count stops at 2.
    sb->SetPosition(99);
    EXPECT_EQ(sb->Position(), 30);
    sb->SetPosition(30);
    EXPECT_EQ(changes, 2);
    sb->SetMax(5);
    EXPECT_EQ(sb->Position(), 5) << "a smaller range pulls the position in";
}

using TabControl = Fixture;

// There are two ways in: SetTabIndex is for code and stays silent, while SelectTabByUser asks
// OnChanging, fires OnChange and returns whether the change was allowed.
TEST_F(TabControl, UserChangesFireAndCanBeVetoedCodeChangesDoNot)
{
    auto* tabs = add<TTabControl>();
    tabs->SetBounds(0, 0, 200, 100);
    tabs->Tabs()->Add("One");
    tabs->Tabs()->Add("Two");
    tabs->Tabs()->Add("Three");
    int changes = 0;
    tabs->OnChange = [&](TObject*) { ++changes; };
    tabs->SetTabIndex(1);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(tabs->SelectTabByUser(2));
    EXPECT_EQ(tabs->TabIndex(), 2);
    EXPECT_EQ(changes, 1);
    tabs->OnChanging = [](TObject*, bool& allow) { allow = false; };
    EXPECT_FALSE(tabs->SelectTabByUser(0));
    EXPECT_EQ(tabs->TabIndex(), 2);
    EXPECT_EQ(changes, 1);
    // The refusing OnChanging handler is still attached, yet the index falls from 2 to -1, so a
    // veto does not hold back the reset that follows from losing the tabs.
    tabs->Tabs()->Clear();
    EXPECT_EQ(tabs->TabIndex(), -1) << "no tabs, no index";
    // This is checked with the tabs cleared: the room for the tab row is kept even when the row is
    // empty.
    EXPECT_GT(tabs->ClientRect().Top, 0) << "the client area starts below the tabs";
}

using CheckList = Fixture;

TEST_F(CheckList, ClicksCycleThroughGreyOnlyWhenAllowedAndSkipDisabledRows)
{
    auto* list = add<TCheckListBox>();
    for (const char* s : {"a", "b", "c"})
        list->Items()->Add(s);
    int clicks = 0;
    list->OnClickCheck = [&](TObject*) { ++clicks; };
    list->ToggleByUser(0);
    EXPECT_TRUE(list->Checked(0));
    list->ToggleByUser(0);
    EXPECT_FALSE(list->Checked(0));
    // With grey allowed the cycle has three steps. Starting unchecked, two clicks reach grey and a
    // third returns to unchecked, which brings the event count from 2 to 5.
    list->SetAllowGrayed(true);
    list->ToggleByUser(0);
    list->ToggleByUser(0);
    EXPECT_EQ(list->State(0), cbGrayed);
    list->ToggleByUser(0);
    EXPECT_EQ(list->State(0), cbUnchecked);
    EXPECT_EQ(clicks, 5);
    list->SetItemEnabled(1, false);
    list->ToggleByUser(1);
    EXPECT_EQ(list->State(1), cbUnchecked);
    EXPECT_EQ(clicks, 5);
    list->SetChecked(2, true);
    EXPECT_EQ(clicks, 5) << "setting by code fires nothing";
    // Before the deletion row 1 is disabled and row 2 is checked. Afterwards they are rows 0 and
    // 1, so both the check state and the enabled flag have to move with the text.
    list->Items()->Delete(0);
    EXPECT_TRUE(list->Checked(1)) << "states follow their rows";
    EXPECT_FALSE(list->ItemEnabled(0));
}

using Lists = Fixture;

TEST_F(Lists, SortedListsAndCombosReallySort)
{
    auto* list = add<TListBox>();
    auto* combo = add<TComboBox>();
    for (TStrings* items : {list->Items(), combo->Items()}) {
        items->Add("pear");
        items->Add("Apple");
        items->Add("fig");
    }
    // The rows are already there when sorting is switched on, so the setter has to reorder them
    // and not just affect later additions.
    list->SetSorted(true);
    combo->SetSorted(true);
    for (TStrings* items : {list->Items(), combo->Items()}) {
        ASSERT_EQ(items->Count(), 3);
        EXPECT_EQ(items->Strings(0), "Apple");
        EXPECT_EQ(items->Strings(2), "pear");
        // Add returns the place the row was sorted into, not the end: Apple, banana, fig, pear
        // gives 1.
        EXPECT_EQ(items->Add("banana"), 1);
    }
    // A sorted list chooses the place itself, so an insertion at a given index is refused with an
    // exception.
    EXPECT_THROW(list->Items()->Insert(0, "zzz"), std::exception);
}

TEST_F(Lists, SelectionsFollowTheirRows)
{
    auto* list = add<TListBox>();
    list->SetMultiSelect(true);
    for (const char* s : {"a", "b", "c", "d"})
        list->Items()->Add(s);
    list->SetSelected(1, true);
    list->SetSelected(3, true);
    EXPECT_EQ(list->SelCount(), 2);
    // Selected are b and d, at 1 and 3. Deleting a moves them to 0 and 2. The exchange then gives
    // c, b, d, so the selection of b is found at 1.
    list->Items()->Delete(0);
    EXPECT_TRUE(list->Selected(0));
    EXPECT_TRUE(list->Selected(2));
    EXPECT_FALSE(list->Selected(1));
    list->Items()->Exchange(0, 1);
    EXPECT_TRUE(list->Selected(1));
    list->ClearSelection();
    EXPECT_EQ(list->SelCount(), 0);
    list->SetBounds(0, 0, 100, 100);
    list->SetItemHeight(20);
    // Three rows of 20 pixels are left, covering y 0 to 59. 45 / 20 gives row 2, while 90 is
    // inside the control but below the last row, and a negative x is outside it.
    EXPECT_EQ(list->ItemAtPos(5, 45), 2);
    EXPECT_EQ(list->ItemAtPos(5, 90), -1);
    EXPECT_EQ(list->ItemAtPos(-1, 5), -1);
}

using DragDrop = Fixture;

TEST_F(DragDrop, ADropReachesATargetThatAcceptsAndEndsTheDrag)
{
    auto* source = add<TListBox>();
    auto* target = add<TListBox>();
    auto* refusing = add<TPanel>();
    std::vector<std::pair<TObject*, int>> ends;
    // Each end of a drag is recorded with the target it reached, null for none, and the x passed
    // on.
    source->OnEndDrag = [&](TObject*, TObject* to, int x, int) { ends.emplace_back(to, x); };
    int drops = 0;
    target->OnDragOver = [&](TObject*, TObject* from, int, int, TDragState, bool& accept) { accept = from == source; };
    target->OnDragDrop = [&](TObject*, TObject* from, int x, int) {
        EXPECT_EQ(from, source);
        EXPECT_EQ(x, 7);
        ++drops;
    };

    // The drag source is held for the whole control class, not per control, so a drag that is not
    // ended would still be there for whatever runs next.
    source->BeginDrag();
    EXPECT_TRUE(source->Dragging());
    EXPECT_EQ(TControl::DragSource(), source);
    EXPECT_FALSE(refusing->DragOver(source, 1, 1, dsDragMove)) << "no handler refuses";
    EXPECT_TRUE(target->DragOver(source, 7, 3, dsDragMove));
    // DragOver only asks whether the target accepts. DragDrop delivers and also ends the drag on
    // the source, so no EndDrag call follows.
    target->DragDrop(source, 7, 3);
    EXPECT_EQ(drops, 1);
    EXPECT_FALSE(source->Dragging());
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].first, target);

    source->BeginDrag();
    // A cancelled drag still fires OnEndDrag, with a null target, and clears the shared source.
    source->EndDrag(false);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[1].first, nullptr) << "dropped nowhere";
    EXPECT_EQ(TControl::DragSource(), nullptr);
}

TEST(EmbeddedForms, AFormOnAPanelShowsWithItsParentAndIsNeverTheActiveForm)
{
    TForm host;
    auto* panel = new TPanel(&host);
    panel->SetParent(&host);
    auto* inner = new TForm(&host);
    std::vector<QString> log;
    host.OnShow = [&](TObject*) { log.push_back("host shown"); };
    inner->OnShow = [&](TObject*) { log.push_back("inner shown"); };
    inner->OnHide = [&](TObject*) { log.push_back("inner hidden"); };
    inner->SetParent(panel);
    // Show on a form inside a hidden host only records the wish. OnShow waits until the host
    // appears, and comes after the host's own.
    inner->Show();
    EXPECT_TRUE(inner->Embedded());
    EXPECT_TRUE(log.empty()) << "not showing while its host is hidden";
    host.Show();
    EXPECT_EQ(log, (std::vector<QString>{"host shown", "inner shown"}));
    EXPECT_NE(Screen->ActiveForm(), inner);
    // Hiding or showing any parent in between counts for the inner form too, though its own Show
    // or Hide is not called again.
    panel->Hide();
    EXPECT_EQ(log.back(), "inner hidden");
    panel->Show();
    EXPECT_EQ(log.back(), "inner shown");
}

TEST(EmbeddedForms, ScalingMovesAndSizesChildrenAndFonts)
{
    TForm form;
    form.SetPixelsPerInch(96);
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    edit->SetBounds(10, 20, 100, 21);
    const int fontSize = edit->Font().Size;
    // Positions and sizes are multiplied by 3 / 2: 10 to 15, 20 to 30, 100 to 150. The height of
    // 21 would give 31.5 and is not asserted.
    form.ScaleBy(3, 2);
    EXPECT_EQ(edit->Left(), 15);
    EXPECT_EQ(edit->Top(), 30);
    EXPECT_EQ(edit->Width(), 150);
    EXPECT_EQ(edit->Font().Size, fontSize * 3 / 2);
}

// A form with AutoScroll, aligned in less room than it was made for, lays its controls out
// in its designed client size and shows bars; in more room it fills the room. A bar that
// shows takes room from the other side.
TEST(EmbeddedForms, AnAutoScrollFormKeepsItsDesignedSizeInLessRoom)
{
    struct Case {
        int roomWidth, roomHeight, bar;
        bool horz, vert;
        int contentWidth, contentHeight;
    };
    // The designed size is 300 x 250. At 200 x 300 the bottom bar leaves 300 - 15 = 285 of height,
    // enough for 250, so no side bar follows. At 310 x 240 the side bar leaves 310 - 15 = 295 of
    // width, less than 300, so the bottom bar is needed as well.
    const Case cases[] = {
        {200, 150, 0, true, true, 300, 250},   // smaller both ways
        {400, 400, 0, false, false, 400, 400}, // larger: fills the room
        {200, 300, 15, true, false, 300, 285}, // only narrower: the bar at the bottom
        {310, 240, 15, true, true, 300, 250},  // the side bar makes it narrower than designed
        {320, 300, 15, false, false, 320, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.roomWidth << " x " << c.roomHeight << ", bars " << c.bar);
        TForm host;
        host.SetBounds(0, 0, 600, 600);
        auto* panel = new TPanel(&host);
        panel->SetParent(&host);
        panel->SetBounds(0, 0, c.roomWidth, c.roomHeight);
        auto* inner = new TForm(&host);
        inner->SetBorderStyle(bsNone);
        inner->SetBounds(0, 0, 300, 250);
        auto* bottom = new TPanel(inner);
        bottom->SetParent(inner);
        bottom->SetBounds(0, 0, 300, 30);
        bottom->SetAlign(alBottom);
        auto* rest = new TPanel(inner);
        rest->SetParent(inner);
        rest->SetAlign(alClient);
        auto* button = new TButton(inner);
        button->SetParent(rest);
        // In the smallest room this button lies wholly outside the visible 200 x 150, but inside
        // the 300 x 220 that rest gets in the designed layout.
        button->SetBounds(250, 180, 40, 25);
        inner->SetScrollBarSize(c.bar);
        // The form still has its 300 x 250 bounds when AutoScroll goes on. Alignment resizes it
        // only afterwards, and the expected content sizes depend on that order.
        inner->SetAutoScroll(true);
        inner->SetAlign(alClient);
        inner->SetParent(panel);
        inner->Show();
        EXPECT_EQ(inner->Width(), c.roomWidth) << "the form takes the room it is given";
        EXPECT_EQ(inner->Height(), c.roomHeight);
        EXPECT_EQ(inner->HorzScrollBarShown(), c.horz);
        EXPECT_EQ(inner->VertScrollBarShown(), c.vert);
        EXPECT_EQ(inner->ContentRect(), Rect(0, 0, c.contentWidth, c.contentHeight));
        EXPECT_EQ(bottom->Top(), c.contentHeight - 30) << "aligned in the content, not in the room";
        EXPECT_EQ(rest->Width(), c.contentWidth);
        EXPECT_EQ(rest->Height(), c.contentHeight - 30);
        EXPECT_EQ(button->BoundsRect(), Rect(250, 180, 290, 205)) << "the control keeps its place";
    }
}

TEST(EmbeddedForms, WithoutAutoScrollTheContentIsTheClientAndWithItScaledAndReachingFarControls)
{
    TForm host;
    host.SetBounds(0, 0, 600, 600);
    auto* panel = new TPanel(&host);
    panel->SetParent(&host);
    panel->SetBounds(0, 0, 200, 150);
    auto* inner = new TForm(&host);
    inner->SetBorderStyle(bsNone);
    inner->SetBounds(0, 0, 300, 250);
    inner->SetAlign(alClient);
    inner->SetParent(panel);
    inner->Show();
    EXPECT_EQ(inner->ContentRect(), Rect(0, 0, 200, 150));
    EXPECT_FALSE(inner->HorzScrollBarShown());
    EXPECT_FALSE(inner->VertScrollBarShown());

    // Alignment has shrunk the form to 200 x 150, so it is released and given its designed bounds
    // again before AutoScroll goes on.
    inner->SetAlign(alNone);
    inner->SetBounds(0, 0, 300, 250);
    inner->SetAutoScroll(true);
    inner->SetAlign(alClient);
    inner->Show();
    // The scroll ranges scale with the controls: 300 x 250 becomes 450 x 375, while the room stays
    // 200 x 150.
    inner->ScaleBy(3, 2);
    EXPECT_EQ(inner->HorzScrollRange(), 450);
    EXPECT_EQ(inner->VertScrollRange(), 375);
    EXPECT_EQ(inner->ContentRect(), Rect(0, 0, 450, 375));
    // A control placed beyond the designed size is scrolled to as well.
    auto* far = new TButton(inner);
    far->SetParent(inner);
    // The right edge is 600 + 50 = 650, beyond 450, so the content widens. The bottom edge at 35
    // is within 375 and leaves the height alone. Added after ScaleBy, the button is not scaled.
    far->SetBounds(600, 10, 50, 25);
    EXPECT_EQ(inner->ContentRect(), Rect(0, 0, 650, 375));
    EXPECT_TRUE(inner->HorzScrollBarShown());
}

TEST(Tags, HoldAPointer)
{
    TComponent c;
    int target = 0;
    // The tag has to be as wide as a pointer; in a 32-bit integer a 64-bit address would lose its
    // upper half.
    c.SetTag(reinterpret_cast<std::intptr_t>(&target));
    EXPECT_EQ(reinterpret_cast<int*>(c.Tag()), &target);
}

// The cursor table outlives a single test, so it is reset after each one to keep numbers such as
// 2020 from leaking into the next.
struct CursorTable : ::testing::Test {
    void TearDown() override { ResetScreenCursors(); }
};

TEST_F(CursorTable, StandardNamesAndNumberedCursors)
{
    QString ident;
    EXPECT_TRUE(CursorToIdent(crHandPoint, ident));
    EXPECT_EQ(ident, "crHandPoint");
    TCursor cursor = crDefault;
    // Names are matched without regard to case.
    EXPECT_TRUE(IdentToCursor("crhourglass", cursor));
    EXPECT_EQ(cursor, crHourGlass);
    EXPECT_FALSE(IdentToCursor("crNothing", cursor));
    // A failed lookup also clears the output, which still held "crHandPoint" from the first call.
    EXPECT_FALSE(CursorToIdent(2020, ident));
    EXPECT_TRUE(ident.isEmpty());

    EXPECT_TRUE(ScreenCursorAssigned(crArrow));
    EXPECT_FALSE(ScreenCursorAssigned(2020));
    SetScreenCursorAlias(2020, crHandPoint);
    auto image = std::make_shared<const QImage>(8, 8, QImage::Format_ARGB32);
    SetScreenCursorImage(2021, image, 2, 3);
    EXPECT_TRUE(ScreenCursorAssigned(2020));
    ASSERT_NE(ScreenCursor(2021), nullptr);
    EXPECT_EQ(ScreenCursor(2021)->hotY, 3);
    EXPECT_EQ(ScreenCursor(2020)->alias, crHandPoint);
    // A standard cursor counts as assigned but has no table entry, so callers must expect null
    // here even when ScreenCursorAssigned is true.
    EXPECT_EQ(ScreenCursor(crArrow), nullptr);
    // TearDown resets the table once more, so a reset of an already empty table has to be
    // harmless.
    ResetScreenCursors();
    EXPECT_FALSE(ScreenCursorAssigned(2021));
}

}  // namespace extracontrolstest
