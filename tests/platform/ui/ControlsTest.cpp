// Headless behaviour of the control layer: what the program logic relies on when no
// window is on screen.
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <stdexcept>
#include <gtest/gtest.h>

namespace {

// --- Components

struct Watcher : TComponent {
    // Holds the components reported as going. The pointers are good for comparing addresses, not
    // for use, since their objects are destroyed afterwards.
    std::vector<TComponent*> removed;
    using TComponent::TComponent;
    void Notification(TComponent* c, TOperation op) override
    {
        if (op == opRemove)
            removed.push_back(c);
    }
};

TEST(Component, OwnerDestroysOwnedNewestFirstAndWatchersAreTold)
{
    // Declared before the components because their destructors write into it.
    std::vector<QString> destroyed;
    struct Logged : TComponent {
        std::vector<QString>* log;
        Logged(TComponent* o, const QString& n, std::vector<QString>* l) : TComponent(o), log(l) { SetName(n); }
        // The name can still be read here, since the base part of the object is destroyed after
        // this body has run.
        ~Logged() override { log->push_back(Name()); }
    };
    // Lives on the stack and outlasts the owner, so it is still there to be told when the owner
    // takes its components down.
    Watcher watcher;
    auto* owner = new TComponent();
    new Logged(owner, "first", &destroyed);
    auto* second = new Logged(owner, "second", &destroyed);
    // Only the second component is watched, so one removal is expected below although two owned
    // components die.
    second->FreeNotification(&watcher);
    // Lookup by name ignores case.
    EXPECT_EQ(owner->FindComponent("SECOND"), second);
    delete owner;
    EXPECT_EQ(destroyed, (std::vector<QString>{"second", "first"}));
    ASSERT_EQ(watcher.removed.size(), 1u);
    EXPECT_EQ(watcher.removed[0], second);
}

TEST(Component, DeletingAnOwnedComponentLeavesTheOwnerConsistent)
{
    // Being on the stack, the owner deletes what it still owns when the test ends. Had a stayed in
    // its list after the delete below, it would be destroyed twice.
    TComponent owner;
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    delete a;
    ASSERT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), b);
}

TEST(Component, HintPartsSplitAtTheFirstBar)
{
    struct Case {
        const char* hint;
        const char* shortPart;
        const char* longPart;
    };
    // Only the first bar divides, so "a|b|c" gives "a" and "b|c". Without a bar both parts are the
    // whole text, while a leading bar leaves the short part empty.
    const Case cases[] = {
        {"Open|Opens a file", "Open", "Opens a file"},
        {"|YES - czech", "", "YES - czech"},
        {"No bar at all", "No bar at all", "No bar at all"},
        {"a|b|c", "a", "b|c"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetShortHint(c.hint), c.shortPart) << c.hint;
        EXPECT_EQ(GetLongHint(c.hint), c.longPart) << c.hint;
    }
}

// --- Lists of texts

TEST(Strings, EveryChangeNotifiesOnceAndBatchesNotifyAtTheEnd)
{
    TStringList list;
    int changes = 0;
    list.OnChange = [&](TObject*) { ++changes; };
    list.Add("a");
    list.Insert(0, "b");
    list.SetStrings(0, "b");  // same text: no change
    list.SetStrings(0, "c");
    list.Delete(1);
    list.Clear();
    list.Clear();  // already empty: no change
    // The five are Add, Insert, the change to "c", Delete and the first Clear. Setting the same
    // text and clearing an empty list add nothing.
    EXPECT_EQ(changes, 5);

    changes = 0;
    list.BeginUpdate();
    for (int i = 0; i < 5; ++i)
        list.Add(QString::number(i));
    EXPECT_EQ(changes, 0);
    // Five lines were added since BeginUpdate, and closing the batch reports them as a single
    // change.
    list.EndUpdate();
    EXPECT_EQ(changes, 1);
}

TEST(Strings, TextUsesCrLfAndSplitsAnyLineBreak)
{
    TStringList list;
    // The final line break closes the fourth line and does not start an empty fifth. Text() then
    // writes CR LF after each line, whichever break was read.
    list.SetText("one\r\ntwo\nthree\rfour\r\n");
    EXPECT_EQ(list.ToStringList(), (QStringList{"one", "two", "three", "four"}));
    EXPECT_EQ(list.Text(), "one\r\ntwo\r\nthree\r\nfour\r\n");
    // Two breaks in a row do enclose an empty line, which has to be kept.
    list.SetText("a\r\n\r\nb");
    EXPECT_EQ(list.ToStringList(), (QStringList{"a", "", "b"}));
}

TEST(Strings, BadIndexThrowsInsteadOfCorruptingMemory)
{
    TStringList list;
    list.Add("x");
    // With one line the valid index is 0. Inserting may go one past the end, but 3 lies beyond
    // that, and the count afterwards shows that the refused calls changed nothing.
    EXPECT_THROW(list.Strings(1), std::out_of_range);
    EXPECT_THROW(list.Delete(-1), std::out_of_range);
    EXPECT_THROW(list.Insert(3, "y"), std::out_of_range);
    EXPECT_EQ(list.Count(), 1);
}

TEST(Strings, IndexOfIgnoresCaseAndObjectsFollowTheirLines)
{
    TStringList list;
    // The object slot carries the plain number 7 in place of an address. It must be read back with
    // ObjectValue and not followed as a pointer.
    list.AddObject("Alpha", reinterpret_cast<TObject*>(std::intptr_t(7)));
    list.Add("beta");
    EXPECT_EQ(list.IndexOf("ALPHA"), 0);
    EXPECT_EQ(list.IndexOf("gamma"), -1);
    list.Exchange(0, 1);
    EXPECT_EQ(list.ObjectValue(1), 7);
}

TEST(Strings, SortedListKeepsOrderAndHonoursDuplicates)
{
    TStringList list;
    list.SetSorted(true);
    list.Add("pear");
    list.Add("Apple");
    list.Add("fig");
    EXPECT_EQ(list.ToStringList(), (QStringList{"Apple", "fig", "pear"}));
    list.Add("FIG");  // ignored duplicate
    EXPECT_EQ(list.Count(), 3);
    // Under this setting a duplicate throws where it was silently dropped before. "fig" still
    // counts as one, being already in the list.
    list.SetDuplicates(dupError);
    EXPECT_THROW(list.Add("fig"), std::invalid_argument);
    // In a sorted list the order decides where a line goes, so a caller may not name the position,
    // not even for a new text.
    EXPECT_THROW(list.Insert(0, "x"), std::logic_error);
}

TEST(Strings, FilesRoundTripInTheEightBitCodePage)
{
    const QString path = QDir::tempPath() + "/ormeta_strings_test.txt";
    TStringList out;
    out.Add("Proměnná");
    out.Add("Čeština");
    ASSERT_TRUE(out.SaveToFile(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    // The two words have 8 and 7 letters and each line ends in two characters, 19 in all. In UTF-8
    // the accented letters would take two bytes each and the file would be longer.
    EXPECT_EQ(bytes.size(), QString("Proměnná\r\nČeština\r\n").size());  // one byte a letter
    EXPECT_EQ(bytes.at(4), char(0xEC));                                      // "ě" in Windows-1250
    TStringList in;
    ASSERT_TRUE(in.LoadFromFile(path));
    EXPECT_EQ(in.ToStringList(), out.ToStringList());
    // Removing the file cleans up and also sets up the failing load that follows.
    QFile::remove(path);
    EXPECT_FALSE(in.LoadFromFile(path));
    EXPECT_EQ(in.Count(), 2);  // a failed load leaves the list alone
}

// --- Controls on a form

struct FormFixture : ::testing::Test {
    // Made anew for each test. It owns the controls created with it as their owner and destroys
    // them, so a test deletes one by hand just to see what the deletion does.
    TForm form;
};

TEST_F(FormFixture, AlignedChildrenShareTheClientArea)
{
    form.SetBounds(0, 0, 400, 300);
    auto* top = new TPanel(&form);
    top->SetParent(&form);
    top->SetHeight(40);
    top->SetAlign(alTop);
    auto* status = new TStatusBar(&form);
    status->SetParent(&form);
    auto* left = new TPanel(&form);
    left->SetParent(&form);
    left->SetWidth(100);
    left->SetAlign(alLeft);
    auto* client = new TPanel(&form);
    client->SetParent(&form);
    client->SetAlign(alClient);

    EXPECT_EQ(top->BoundsRect(), Bounds(0, 0, 400, 40));
    // The bar is given neither an alignment nor a height here: by itself it sits at the bottom and
    // is 19 high, so its top is 300 - 19 = 281.
    EXPECT_EQ(status->BoundsRect(), Bounds(0, 300 - 19, 400, 19));
    // Top and bottom strips are taken out first, at full width. The left panel gets the height
    // between them, 300 - 40 - 19 = 241, and the client panel what remains beside it.
    EXPECT_EQ(left->BoundsRect(), Bounds(0, 40, 100, 300 - 40 - 19));
    EXPECT_EQ(client->BoundsRect(), Bounds(100, 40, 300, 300 - 40 - 19));

    form.SetBounds(0, 0, 500, 400);  // the window grows: the client part follows
    EXPECT_EQ(client->BoundsRect(), Bounds(100, 40, 400, 400 - 40 - 19));
    // A hidden control gives its strip back, so the left panel moves up from 40 to 0.
    top->Hide();
    EXPECT_EQ(left->Top(), 0);
}

TEST_F(FormFixture, SplitterResizesItsNeighbourButNotBelowMinSize)
{
    form.SetBounds(0, 0, 400, 300);
    auto* left = new TPanel(&form);
    left->SetParent(&form);
    left->SetWidth(100);
    left->SetAlign(alLeft);
    auto* splitter = new TSplitter(&form);
    // The splitter is put at the panel's right edge, 100, before it joins the form, so that the
    // panel is the neighbour it resizes.
    splitter->SetLeft(100);
    splitter->SetParent(&form);
    splitter->SetMinSize(30);
    ASSERT_EQ(splitter->ResizedControl(), left);
    EXPECT_EQ(splitter->MoveBy(50), 50);
    EXPECT_EQ(left->Width(), 150);
    EXPECT_EQ(splitter->Left(), 150);
    // MoveBy returns the distance really moved. The panel is 150 wide and may shrink to 30, so of
    // the 500 asked for, 120 are carried out.
    EXPECT_EQ(splitter->MoveBy(-500), -120);
    EXPECT_EQ(left->Width(), 30);
    EXPECT_EQ(splitter->Left(), 30) << "the splitter stays at the panel's edge";
    EXPECT_EQ(left->Left(), 0);
}

// One long jump of the pointer: the splitter ends at the resized control's new edge on
// every side, and the control grows only while the client control keeps MinSize.
TEST_F(FormFixture, SplitterJumpsToTheNewEdgeAndLeavesTheClientItsMinSize)
{
    // The panel starts at 200 in a client area of 400 by 300. A jump of -150 shrinks a left panel
    // to 50, while on the right the same takes +150, as the panel lies on the other side of the
    // splitter. A jump of 1000 stops at 400 - 4 - 30 = 366, leaving the client panel 30.
    struct Case {
        TAlign align;
        int delta;      // the jump, towards the right or bottom positive
        int size;       // the resized control's size after it
        int splitterAt; // the splitter's left or top after it
    } cases[] = {
        {alLeft, -150, 50, 50},     {alLeft, 1000, 400 - 4 - 30, 366},
        {alRight, 150, 50, 400 - 50 - 4}, {alRight, -1000, 366, 30},
        {alTop, -150, 50, 50},      {alTop, 1000, 300 - 4 - 30, 266},
        {alBottom, 150, 50, 300 - 50 - 4}, {alBottom, -1000, 266, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "align " << int(c.align) << ", jump " << c.delta);
        TForm f;
        f.SetBounds(0, 0, 400, 300);
        // The client size is set on its own so that the sums in the table start from exactly 400
        // by 300.
        f.SetClientWidth(400);
        f.SetClientHeight(300);
        const bool horizontal = c.align == alLeft || c.align == alRight;
        auto* side = new TPanel(&f);
        side->SetParent(&f);
        // Right and bottom panels start at 400 - 200 = 200 and 300 - 200 = 100, already touching
        // the edge they are aligned to.
        side->SetBounds(c.align == alRight ? 200 : 0, c.align == alBottom ? 100 : 0, 200, 200);
        side->SetAlign(c.align);
        auto* splitter = new TSplitter(&f);
        splitter->SetAlign(c.align);
        // The 4 wide splitter lies on the panel's inner edge: at 200 after a left or top panel, at
        // 196 or 96 before a right or bottom one. It is placed before it gets its parent, so it
        // joins on the correct side.
        splitter->SetBounds(c.align == alRight ? 196 : 200, c.align == alBottom ? 96 : 200, 4, 4);
        splitter->SetParent(&f);
        auto* client = new TPanel(&f);
        client->SetParent(&f);
        client->SetAlign(alClient);
        // Lays everything out before the jump, so that the splitter measures against settled
        // sizes.
        f.AlignControls();
        ASSERT_EQ(splitter->ResizedControl(), side);
        splitter->MoveBy(c.delta);
        EXPECT_EQ(horizontal ? side->Width() : side->Height(), c.size);
        EXPECT_EQ(horizontal ? splitter->Left() : splitter->Top(), c.splitterAt);
        // The three parts must fill the area without gap or overlap: 400 - 4 - 366 = 30.
        EXPECT_EQ(horizontal ? client->Width() : client->Height(), (horizontal ? 400 : 300) - 4 - c.size);
    }
}

TEST_F(FormFixture, FocusMovesFireExitThenEnter)
{
    std::vector<QString> log;
    auto* a = new TEdit(&form);
    a->SetParent(&form);
    auto* b = new TEdit(&form);
    b->SetParent(&form);
    a->OnEnter = [&](TObject*) { log.push_back("enter a"); };
    a->OnExit = [&](TObject*) { log.push_back("exit a"); };
    b->OnEnter = [&](TObject*) { log.push_back("enter b"); };
    a->SetFocus();
    b->SetFocus();
    // The control has the focus already, so this call adds nothing to the log.
    b->SetFocus();
    EXPECT_EQ(log, (std::vector<QString>{"enter a", "exit a", "enter b"}));
    EXPECT_TRUE(b->Focused());
    delete b;  // the dead control must not stay the active one
    EXPECT_EQ(form.ActiveControl(), nullptr);
}

TEST_F(FormFixture, TypedKeysPassTheFormPreviewAndTheEditFilter)
{
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    // A numeric entry: comma becomes a point, letters are swallowed.
    edit->OnKeyPress = [](TObject*, QChar& key) {
        // The key comes by reference, so the handler can replace it. Setting it to a null
        // character swallows it.
        if (key == ',')
            key = '.';
        else if (key.isLetter())
            key = QChar();
    };
    form.SetKeyPreview(true);
    // With the preview on, the form also gets the keys typed into the edit and can drop one in the
    // same way.
    form.OnKeyPress = [](TObject*, QChar& key) {
        if (key == '#')
            key = QChar();
    };
    edit->TypeText("1,5x#2");
    EXPECT_EQ(edit->Text(), "1.52");
    // Six keys were typed, but x and # were swallowed, which leaves one change for each of "1",
    // ".", "5" and "2".
    EXPECT_EQ(changes, 4);
    EXPECT_TRUE(edit->TypeChar(QChar(VK_BACK)));
    EXPECT_EQ(edit->Text(), "1.5");

    edit->SetMaxLength(3);
    // The three characters of "1.5" already fill the limit, so the key is refused.
    EXPECT_FALSE(edit->TypeChar('9'));
    edit->SetReadOnly(true);
    // Zero lifts the limit, so the refusal below can come from the read-only state alone.
    edit->SetMaxLength(0);
    EXPECT_FALSE(edit->TypeChar('9'));
    EXPECT_EQ(edit->Text(), "1.5");
}

TEST_F(FormFixture, SettingTextFiresOnChangeOnlyOnARealChange)
{
    auto* edit = new TEdit(&form);
    auto* memo = new TMemo(&form);
    int editChanges = 0, memoChanges = 0;
    edit->OnChange = [&](TObject*) { ++editChanges; };
    memo->OnChange = [&](TObject*) { ++memoChanges; };
    edit->SetText("a");
    edit->SetText("a");
    memo->Lines()->Add("x");
    // The memo already holds the single line "x", so setting the same content counts as no change,
    // although the line came in through Lines().
    memo->SetText("x");
    EXPECT_EQ(editChanges, 1);
    EXPECT_EQ(memoChanges, 1);
    memo->SetText("x\r\ny");
    EXPECT_EQ(memo->Lines()->Count(), 2);
}

TEST_F(FormFixture, RadioButtonsOfOneParentAreExclusive)
{
    auto* groupA = new TGroupBox(&form);
    groupA->SetParent(&form);
    auto* groupB = new TGroupBox(&form);
    groupB->SetParent(&form);
    // The form owns all three buttons, but the grouping follows the parent: a1 and a2 share one
    // box, b1 sits in the other.
    auto* a1 = new TRadioButton(&form);
    a1->SetParent(groupA);
    auto* a2 = new TRadioButton(&form);
    a2->SetParent(groupA);
    auto* b1 = new TRadioButton(&form);
    b1->SetParent(groupB);
    int clicks = 0;
    a2->OnClick = [&](TObject*) { ++clicks; };

    a1->SetChecked(true);
    b1->SetChecked(true);
    a2->Click();
    EXPECT_FALSE(a1->Checked());
    EXPECT_TRUE(a2->Checked());
    EXPECT_TRUE(b1->Checked());  // another parent, another group
    a2->Click();                 // already checked: no second click
    EXPECT_EQ(clicks, 1);
}

TEST_F(FormFixture, CheckBoxStateChangesFireOnClickOnce)
{
    auto* box = new TCheckBox(&form);
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    box->SetChecked(true);
    box->SetChecked(true);
    box->Click();  // the user's click toggles
    EXPECT_FALSE(box->Checked());
    // The first SetChecked counts although it comes from the program, the repeated one does not,
    // and the user's click is the second.
    EXPECT_EQ(clicks, 2);
    box->SetAllowGrayed(true);
    // The box was unchecked, and with the third state allowed the next click leads to grayed, not
    // to checked.
    box->Click();
    EXPECT_EQ(box->State(), cbGrayed);
}

TEST_F(FormFixture, SpeedButtonsOfAGroupReleaseEachOther)
{
    auto* a = new TSpeedButton(&form);
    a->SetParent(&form);
    auto* b = new TSpeedButton(&form);
    b->SetParent(&form);
    auto* loose = new TSpeedButton(&form);
    loose->SetParent(&form);
    // Sharing an index other than zero ties the two buttons together. The third one is left
    // without a group.
    a->SetGroupIndex(1);
    b->SetGroupIndex(1);
    a->Click();
    b->Click();
    EXPECT_FALSE(a->Down());
    EXPECT_TRUE(b->Down());
    b->Click();  // no AllowAllUp: stays down
    EXPECT_TRUE(b->Down());
    loose->SetDown(true);  // no group: cannot stay down
    EXPECT_FALSE(loose->Down());
}

TEST_F(FormFixture, ComboAndListSelectionFollowTheirItems)
{
    auto* combo = new TComboBox(&form);
    combo->Items()->SetText("Histogram\r\nGroup\r\nCombination\r\n");
    int changes = 0;
    combo->OnChange = [&](TObject*) { ++changes; };
    combo->SetItemIndex(1);
    EXPECT_EQ(combo->Text(), "Group");
    EXPECT_EQ(changes, 0);  // programmatic selection fires nothing
    combo->SelectByUser(2);
    EXPECT_EQ(changes, 1);
    // The deleted item was the selected one, so the selection is dropped instead of passing to
    // another item.
    combo->Items()->Delete(2);
    EXPECT_EQ(combo->ItemIndex(), -1);
    combo->SetStyle(csDropDownList);
    // In this style setting the text selects the matching item, and case does not matter: "group"
    // finds "Group" at 1.
    combo->SetText("group");
    EXPECT_EQ(combo->ItemIndex(), 1);
    // An index past the end clears the selection and does not throw, unlike Selected(3) on the
    // list box below.
    combo->SetItemIndex(9);
    EXPECT_EQ(combo->ItemIndex(), -1);

    auto* list = new TListBox(&form);
    list->Items()->SetText("a\nb\nc");
    list->SetMultiSelect(true);
    list->ClickItem(0);
    // With Ctrl held the click adds to the selection, so items 0 and 2 are both selected.
    list->ClickItem(2, ssCtrl);
    EXPECT_EQ(list->SelCount(), 2);
    EXPECT_TRUE(list->Selected(2));
    EXPECT_THROW(list->Selected(3), std::out_of_range);
    list->Items()->Clear();
    EXPECT_EQ(list->ItemIndex(), -1);
}

TEST_F(FormFixture, OwnerDrawnListItemGetsItsRectAndColours)
{
    auto* list = new TListBox(&form);
    // The object slot stores the colour's number, not an address. The drawing handler gets it back
    // through ObjectValue.
    list->Items()->AddObject("warning", reinterpret_cast<TObject*>(std::intptr_t(clRed)));
    list->SetStyle(lbOwnerDrawFixed);
    list->OnDrawItem = [list](TObject*, TControlCanvas* canvas, int index, TRect rect, TOwnerDrawState) {
        canvas->FillRect(rect);
        canvas->Font.Color = TColor(list->Items()->ObjectValue(index));
        canvas->TextOut(rect.Left + 2, rect.Top, list->Items()->Strings(index));
    };
    // This canvas keeps a record of the drawing calls, so the test needs no screen.
    TRecordingCanvas canvas;
    list->DrawItem(&canvas, 0, list->ItemRect(0), 0);
    // Two entries, the fill and the text. Setting the font colour makes no entry of its own but is
    // recorded with the text drawn after it.
    ASSERT_EQ(canvas.ops.size(), 2u);
    EXPECT_EQ(canvas.ops[1].fontColor, clRed);
    EXPECT_EQ(canvas.ops[1].x, 2);
    EXPECT_EQ(canvas.ops[0].rect, Rect(0, 0, list->Width(), 13));
}

// A list whose items have heights of their own lays them out, and finds them, by those.
TEST_F(FormFixture, VariableHeightListItemsAreMeasuredOneByOne)
{
    auto* list = new TListBox(&form);
    list->SetBounds(0, 0, 100, 200);
    list->Items()->SetText("a\nb\nc\nd");
    list->SetStyle(lbOwnerDrawVariable);
    // The heights come out as 10, 15, 20 and 25, so the items start at 0, 10, 25 and 45 and the
    // last one ends at 70.
    list->OnMeasureItem = [](TObject*, int index, int& height) { height = 10 + 5 * index; };
    EXPECT_EQ(list->ItemHeightOf(2), 20);
    EXPECT_EQ(list->ItemRect(0), Rect(0, 0, 100, 10));
    EXPECT_EQ(list->ItemRect(2), Rect(0, 25, 100, 45));
    // Each item is tried at its first and last pixel. A bottom edge belongs to the next item, so 9
    // hits item 0 and 10 hits item 1, while 70 is past the end and gives -1.
    const struct {
        int y, item;
    } hits[] = {{0, 0}, {9, 0}, {10, 1}, {24, 1}, {25, 2}, {44, 2}, {45, 3}, {69, 3}, {70, -1}};
    for (const auto& h : hits)
        EXPECT_EQ(list->ItemAtPos(5, h.y), h.item) << h.y;
    // Scrolling to item 2 moves everything up by the 25 that items 0 and 1 take, so item 3 starts
    // at 45 - 25 = 20.
    list->SetTopIndex(2);
    EXPECT_EQ(list->ItemRect(3), Rect(0, 20, 100, 45));
    EXPECT_EQ(list->ItemAtPos(5, 0), 2);
    // A fixed owner-drawn list keeps its one height.
    list->SetStyle(lbOwnerDrawFixed);
    list->SetTopIndex(0);
    EXPECT_EQ(list->ItemHeightOf(2), list->ItemHeight());
    EXPECT_EQ(list->ItemAtPos(5, 2 * list->ItemHeight()), 2);
}

TEST_F(FormFixture, SpinEditLimitsApplyOnlyWhenTheyDiffer)
{
    auto* spin = new TSpinEdit(&form);
    int changes = 0;
    spin->OnChange = [&](TObject*) { ++changes; };
    // Both limits are still 0, and equal limits mean none, so 5000 is kept.
    spin->SetValue(5000);  // 0..0: no limits
    EXPECT_EQ(spin->Value(), 5000);
    spin->SetMinValue(64);
    spin->SetMaxValue(1024);
    spin->SetValue(5000);
    EXPECT_EQ(spin->Value(), 1024);
    spin->SetValue(3);
    EXPECT_EQ(spin->Value(), 64);
    // The value went to 5000, then 1024, then 64. Setting the limits and asking for 5000 again
    // bring one change between them.
    EXPECT_EQ(changes, 3);
}

TEST_F(FormFixture, PageControlSwitchesPagesAndUserChangeCanBeVetoed)
{
    auto* pages = new TPageControl(&form);
    pages->SetParent(&form);
    auto* one = new TTabSheet(&form);
    one->SetPageControl(pages);
    auto* two = new TTabSheet(&form);
    two->SetPageControl(pages);
    // The first page added becomes the active one without being asked for, and the second stays
    // hidden.
    EXPECT_EQ(pages->ActivePage(), one);
    EXPECT_FALSE(two->Visible());
    int changes = 0;
    pages->OnChange = [&](TObject*) { ++changes; };
    // A switch made by the program shows the page but does not fire OnChange. That is kept for the
    // user's own switches.
    pages->SetActivePageIndex(1);
    EXPECT_TRUE(two->Visible());
    EXPECT_EQ(changes, 0);
    bool allow = false;
    // The handler reads allow when it is called, so the same one first refuses the change and then
    // lets it pass.
    pages->OnChanging = [&](TObject*, bool& a) { a = allow; };
    EXPECT_FALSE(pages->SelectPageByUser(one));
    allow = true;
    EXPECT_TRUE(pages->SelectPageByUser(one));
    EXPECT_EQ(changes, 1);
    two->SetTabVisible(false);
    // A page whose tab is hidden has no position among the tabs, though PageCount still includes
    // it.
    EXPECT_EQ(two->TabIndex(), -1);
    delete one;
    EXPECT_EQ(pages->PageCount(), 1);
    EXPECT_EQ(pages->ActivePage(), nullptr);  // the remaining page has no visible tab
}

// --- Menus

TEST(Menu, RadioItemsOfOneGroupUncheckEachOther)
{
    TForm form;
    auto* menu = new TMainMenu(&form);
    auto* language = new TMenuItem(&form);
    menu->Items()->Add(language);
    auto* czech = new TMenuItem(&form);
    auto* english = new TMenuItem(&form);
    auto* journal = new TMenuItem(&form);
    for (TMenuItem* item : {czech, english})
        item->SetRadioItem(true), item->SetGroupIndex(1), language->Add(item);
    // The journal item sits in the same submenu but is neither a radio item nor in the group, so
    // checking the others must leave it checked.
    language->Add(journal);
    journal->SetChecked(true);
    czech->SetChecked(true);
    english->SetChecked(true);
    EXPECT_FALSE(czech->Checked());
    EXPECT_TRUE(english->Checked());
    EXPECT_TRUE(journal->Checked());  // not a radio item of the group

    int clicks = 0;
    // The handler checks the item it is handed as sender, and that releases the other radio item
    // of the group.
    czech->OnClick = [&](TObject* sender) {
        ++clicks;
        static_cast<TMenuItem*>(sender)->SetChecked(true);
    };
    czech->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(english->Checked());
    journal->SetAutoCheck(true);
    // With AutoCheck on, the click itself toggles the mark, from checked to unchecked here, and no
    // handler is needed.
    journal->Click();
    EXPECT_FALSE(journal->Checked());
    english->SetName("Anglictina");
    // The item is found from the main menu although it lies one level down, and the case of the
    // name is ignored.
    EXPECT_EQ(menu->FindItem("anglictina"), english);
}

TEST(Menu, DestroyingItemsInAnyOrderIsSafe)
{
    auto* form = new TForm();
    // The form owns both items, while Add makes one the parent of the other. Ownership and place
    // in the menu are separate ties.
    auto* parent = new TMenuItem(form);
    auto* child = new TMenuItem(form);
    parent->Add(child);
    // The child already has a parent and must not be listed twice.
    EXPECT_THROW(parent->Add(child), std::logic_error);
    delete parent;  // the child only loses its parent
    EXPECT_EQ(child->Parent(), nullptr);
    // The child is still owned by the form and goes with it.
    delete form;
}

// --- Forms and the application

TEST(Forms, CloseAsksQueryThenHidesAndMainFormCloseTerminates)
{
    // The application object is shared between tests, so its state is reset before and after.
    ResetApplication();
    struct Main : TForm {
        using TForm::TForm;
    };
    Main* main = nullptr;
    // The call deduces the form's type from the pointer, creates the form and stores it there. The
    // first form created becomes the main form.
    Application->CreateForm(main);
    TForm* other = nullptr;
    Application->CreateForm(other);
    EXPECT_EQ(Application->MainForm(), main);

    other->Show();
    bool canClose = false;
    // The handler looks at canClose on each query, so one flag is enough to switch between
    // refusing and allowing the close.
    other->OnCloseQuery = [&](TObject*, bool& c) { c = canClose; };
    other->Close();
    EXPECT_TRUE(other->Visible());
    canClose = true;
    other->Close();
    EXPECT_FALSE(other->Visible());

    main->Show();
    main->Close();
    EXPECT_TRUE(Application->Terminated());
    ResetApplication();
}

struct ProbeWindow : TForm {
    static ProbeWindow* global;
    static bool sawGlobal;
    explicit ProbeWindow(TComponent* owner) : TForm(owner)
    {
        // Notes whether the global pointer was already set when the event came. The event
        // therefore cannot come from the constructor, while CreateForm still has no address to
        // store.
        OnCreate = [](TObject* sender) { sawGlobal = sender == global; };
    }
};
ProbeWindow* ProbeWindow::global = nullptr;
bool ProbeWindow::sawGlobal = false;

TEST(Forms, CreateFormSetsTheGlobalBeforeOnCreate)
{
    ResetApplication();
    Application->CreateForm(ProbeWindow::global);
    EXPECT_TRUE(ProbeWindow::sawGlobal);
    ResetApplication();
    // The pointer is static and outlives the test, so it is cleared once its form is gone.
    ProbeWindow::global = nullptr;
}

TEST(Forms, ShowActivatesAndDeactivatesForms)
{
    TForm a, b;
    std::vector<QString> log;
    a.OnActivate = [&](TObject*) { log.push_back("a+"); };
    a.OnDeactivate = [&](TObject*) { log.push_back("a-"); };
    b.OnActivate = [&](TObject*) { log.push_back("b+"); };
    b.OnShow = [&](TObject*) { log.push_back("b shown"); };
    a.Show();
    b.Show();
    b.Show();  // already visible: no second OnShow
    // The new form's OnShow comes first, then the old form is deactivated, and last the new one is
    // activated.
    EXPECT_EQ(log, (std::vector<QString>{"a+", "b shown", "a-", "b+"}));
    EXPECT_TRUE(b.Active());
}

TEST(Forms, HeadlessShowModalReturnsWhatTheDriverOrButtonsChose)
{
    TForm dialog;
    auto* ok = new TButton(&dialog);
    ok->SetParent(&dialog);
    ok->SetModalResult(mrOk);
    int closes = 0;
    dialog.OnClose = [&](TObject*, TCloseAction&) { ++closes; };

    EXPECT_EQ(dialog.ShowModal(), mrCancel);  // no driver: closed at once
    // The driver is called while the dialog is open and acts as the user. Setting it returns the
    // one before, which is put back further down.
    auto previous = SetModalDriver([ok](TForm*) { ok->Click(); });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_FALSE(dialog.Visible());
    // One close for the session without a driver and one for the OK.
    EXPECT_EQ(closes, 2);

    // The driver is still installed and would click OK. Getting mrYes shows that a result set in
    // OnShow ends the session first.
    dialog.OnShow = [&](TObject*) { dialog.SetModalResult(mrYes); };
    EXPECT_EQ(dialog.ShowModal(), mrYes);
    SetModalDriver(previous);

    dialog.Show();
    // A form that is already on screen cannot be shown again as modal.
    EXPECT_THROW(dialog.ShowModal(), std::logic_error);
}

// Headless the driver stands for the person: OK ends the session only with the result its
// OnClick left; a refused OK leaves nobody to answer, so the session ends as Cancel.
TEST(Forms, HeadlessShowModalTakesTheResultOKsClickLeft)
{
    struct Row {
        const char* name;
        int okResult;
        // Takes the form as an argument because the dialog is created later, once for each row.
        std::function<void(TForm&)> onClick;
        int result;
    };
    const Row rows[] = {
        {"OnClick accepts", mrOk, [](TForm&) {}, mrOk},
        {"OnClick refuses", mrOk, [](TForm& f) { f.SetModalResult(mrNone); }, mrCancel},
        {"no modal result, OnClick decides", mrNone, [](TForm& f) { f.SetModalResult(mrOk); }, mrOk},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TForm dialog;
        auto* ok = new TButton(&dialog);
        ok->SetParent(&dialog);
        // The button's result is on the form before OnClick runs, which lets the handler take it
        // back, as in the second row. A button without a result must not wipe out the one its
        // handler sets, as in the third.
        ok->SetModalResult(row.okResult);
        ok->OnClick = [&](TObject*) { row.onClick(dialog); };
        auto previous = SetModalDriver([ok](TForm*) { ok->Click(); });
        EXPECT_EQ(dialog.ShowModal(), row.result);
        // The driver holds a pointer to this row's button, so it is replaced before the dialog and
        // the button are destroyed.
        SetModalDriver(previous);
    }
    // A click that fails leaves no result behind, and its error goes on to the caller.
    TForm dialog;
    auto* ok = new TButton(&dialog);
    ok->SetParent(&dialog);
    ok->SetModalResult(mrOk);
    ok->OnClick = [](TObject*) { throw std::runtime_error("not applied"); };
    EXPECT_THROW(ok->Click(), std::runtime_error);
    // The result was in place before the handler threw, so it has to be withdrawn again, or a
    // later check would take the failed click for an OK.
    EXPECT_EQ(dialog.ModalResult(), mrNone);
}

// A close query that throws vetoes the close and its error is shown: the OK it was closing
// with is not returned.
TEST(Forms, AThrowingCloseQueryKeepsTheModalResultFromBeingReported)
{
    // Answers message boxes in place of a person and keeps their texts. The guard makes it the
    // current responder for this scope.
    Dialogs::ScriptedResponder answers;
    answers.defaultMessageAnswer = mrOk;
    Dialogs::ResponderGuard guard(&answers);
    TForm dialog;
    auto* ok = new TButton(&dialog);
    ok->SetParent(&dialog);
    ok->SetModalResult(mrOk);
    bool fail = true;
    dialog.OnCloseQuery = [&](TObject*, bool&) {
        if (fail)
            throw std::runtime_error("'x' is not a valid floating point value");
    };
    auto previous = SetModalDriver([ok](TForm*) { ok->Click(); });
    // OK was clicked, but the close was vetoed, so the call must not report mrOk. The form is
    // hidden all the same.
    EXPECT_EQ(dialog.ShowModal(), 0);
    EXPECT_FALSE(dialog.Visible());
    ASSERT_EQ(answers.messages().size(), 1u);
    EXPECT_EQ(answers.messages()[0].text, QStringLiteral("'x' is not a valid floating point value"));
    fail = false;
    // Nothing of the failed session sticks: once the query passes, the same dialog returns OK.
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    SetModalDriver(previous);
}

TEST(Forms, ReleasedFormIsDestroyedByProcessMessages)
{
    ResetApplication();
    TForm* form = nullptr;
    Application->CreateForm(form);
    TForm* second = nullptr;
    Application->CreateForm(second);
    bool destroyed = false;
    second->OnDestroy = [&](TObject*) { destroyed = true; };
    // Asks for the form to be freed on closing, where hiding it is the usual outcome.
    second->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    second->Show();
    second->Close();
    // Close only marks the form for deletion, as its own code may still be running. The deletion
    // waits until messages are processed.
    EXPECT_FALSE(destroyed);
    Application->ProcessMessages();
    EXPECT_TRUE(destroyed);
    // The main form is left, so the freed one has also been taken off the application's list.
    EXPECT_EQ(Application->CreatedFormCount(), 1);
    ResetApplication();
}

TEST(Forms, HoveringAControlSendsTheLongHintToTheApplication)
{
    TForm form;
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetHint("Panel : Input | long text of the panel");
    auto* label = new TLabel(&form);
    label->SetParent(panel);
    QString shown;
    Application->OnHint = [&](TObject*) { shown = Application->Hint(); };
    label->MouseEntered();  // no hint of its own: its parent's
    EXPECT_EQ(shown, " long text of the panel");
    // The handler refers to a local variable, and the application outlives this test, so it must
    // be removed here.
    Application->OnHint = nullptr;
}

TEST(Forms, TheStatusHintFollowsAChangedHintOfTheHoveredControlOnly)
{
    TForm form;
    auto* hovered = new TPanel(&form);
    hovered->SetParent(&form);
    hovered->SetHint("Input | long text");
    auto* other = new TPanel(&form);
    other->SetParent(&form);
    other->SetHint("Other | other text");
    QString shown;
    Application->OnHint = [&](TObject*) { shown = Application->Hint(); };
    hovered->MouseEntered();
    EXPECT_EQ(shown, " long text");
    // A language switch rewrites every hint: the hovered one shows at once, no other does.
    other->SetHint("Jiný | jiný text");
    // The changed hint belongs to a control the pointer is not over, so the shown text stays.
    EXPECT_EQ(shown, " long text");
    hovered->SetHint("Vstup | dlouhý text");
    EXPECT_EQ(shown, " dlouhý text");
    // Gone or left, its later hints are no longer the application's.
    Application->CancelHint();
    hovered->SetHint("Input | long text");
    EXPECT_EQ(shown, "");
    other->MouseEntered();
    // Deleting the hovered control ends its tie to the application. The last text stays shown, and
    // the panel hovered earlier does not take over again.
    delete other;
    hovered->SetHint("Vstup | dlouhý text");
    EXPECT_EQ(shown, " jiný text");
    Application->OnHint = nullptr;
}

TEST(Timers, FireOnlyWhenEnabledAndHandled)
{
    TTimer timer;
    int ticks = 0;
    // Enabled but without a handler, the timer has nothing to run and reports that it did not
    // fire.
    EXPECT_FALSE(timer.Fire());
    timer.OnTimer = [&](TObject*) { ++ticks; };
    EXPECT_TRUE(timer.Fire());
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Fire());
    EXPECT_EQ(ticks, 1);
}

}  // namespace
