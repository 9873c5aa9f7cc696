// The chart editor's Animations page and the animations gallery, driven headless.
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/animations/AnimationEditors.h"
#include "chart/editors/animations/AnimationsPage.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/ToolEditorFixture.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartLists.h"
#include "chart/engine/DuzAnimate.h"
#include "chart/engine/PropertyAnimations.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/ChartAnimations.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ModalResults.h"
#include "platform/ui/StdControls.h"

#include <QImage>

#include <algorithm>

namespace animationspagetest {
using namespace duz;

// The tests put groups on the fixture's chart, open the page on it, and then work the page's
// controls or call its click methods. Questions the page asks are answered from answers_, and
// modal forms are worked by a function given to DriveModal. Both have to be set up before the call
// that opens the dialog.
class AnimationsPage : public editortest::ToolPageFixture {
protected:
    TDuzAnimationTool* AddGroup(const char* Name) { return AddTool<TDuzAnimationTool>(Name); }
    std::unique_ptr<TFormDuzAnimations> Open() { return OpenPage<TFormDuzAnimations>(); }
    // The description of the first registered animation kind.
    static QString FirstKindDescription(QString* ClassName = nullptr)
    {
        // An empty list gives an empty name here, no class is then found, and the result is an
        // empty description instead of a crash. Callers check for that where it matters.
        const QString name = DuzAnimationClasses().value(0);
        if (ClassName)
            *ClassName = name;
        const TClassInfo* cls = FindClass(name);
        // The factory is called with no owner, so the unique_ptr is what frees the probe.
        std::unique_ptr<duz::TObject> probe(cls && cls->Factory ? cls->Factory(nullptr) : nullptr);
        auto* animation = dynamic_cast<TDuzAnimation*>(probe.get());
        return animation ? animation->Description() : QString();
    }
};

TEST_F(AnimationsPage, ListsTheGroupsAndShowsTheFirstPlayer)
{
    TDuzAnimationTool* first = AddGroup("Intro");
    // The settings are made on the group before the page opens, since the page reads them as it
    // shows the group.
    first->AutoPlay = true;
    first->Animate()->Loop = true;
    AddGroup("Outro");
    auto page = Open();
    ASSERT_EQ(page->LBAnims->Items()->Count(), 2);
    EXPECT_EQ(page->LBAnims->Items()->Strings(0), QStringLiteral("Intro"));
    EXPECT_EQ(page->LBAnims->ItemIndex(), 0);
    EXPECT_TRUE(page->PanelEditor->Visible());
    EXPECT_EQ(page->IAnimate, first->Animate());
    EXPECT_TRUE(page->CBAutoPlay->Checked());
    EXPECT_TRUE(page->CBLoop->Checked());
    EXPECT_EQ(page->CBSpeed->Text(), QStringLiteral("1x"));
    // Nothing is playing yet, so Play is the one player button that can be pressed.
    EXPECT_TRUE(page->SBPlay->Enabled());
    EXPECT_FALSE(page->SBPause->Enabled());
    EXPECT_FALSE(page->SBStop->Enabled());
    EXPECT_FALSE(page->SBFrame->Enabled());
    EXPECT_FALSE(page->PanelButtons->Visible()) << "OK and Cancel only in dialog mode";

    // The box was ticked from the group's true, so one click clears it and must write false back.
    page->CBAutoPlay->Click();
    EXPECT_FALSE(first->AutoPlay);
    page->CBSpeed->SetItemIndex(page->CBSpeed->Items()->IndexOf(QStringLiteral("2x")));
    // Setting the row from code is not a user's choice, so the test calls the handler itself. The
    // speed bar below needs no such call: setting its position is enough to change the player.
    page->CBSpeed->OnChange(page->CBSpeed);
    EXPECT_DOUBLE_EQ(first->Animate()->SpeedFactor, 2.0);
    page->TBFramesPerSecond->SetPosition(30);
    EXPECT_EQ(first->Animate()->Speed(), 30);
    EXPECT_EQ(page->LFramesPerSecond->Caption(), QStringLiteral("30"));
}

// The add and delete buttons of groups and of animations are pictures named by their hints.
TEST_F(AnimationsPage, TheAddAndDeleteButtonsArePicturesNamedByTheirHints)
{
    // No group is added, so the pictures and hints have to be there on an empty page too.
    auto page = Open();
    const struct {
        ::TSpeedButton* button;
        const char* hint;
    } cases[] = {{page->BAdd, "Add Animation Group"},
                 {page->BDelete, "Delete"},
                 {page->SBAddItem, "Add Animation"},
                 {page->BDeleteItem, "Delete"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button->Name().toStdString());
        EXPECT_TRUE(c.button->Caption().isEmpty());
        EXPECT_EQ(c.button->Hint(), QString::fromLatin1(c.hint));
        // An ASSERT, because the next line reads through the pointer.
        ASSERT_NE(c.button->GlyphImage(), nullptr);
        EXPECT_FALSE(c.button->GlyphImage()->isNull());
    }
    // These two buttons keep a text caption and are therefore not among the cases above.
    EXPECT_EQ(page->BRename->Caption(), QStringLiteral("..."));
    EXPECT_EQ(page->SBFrame->Caption(), QStringLiteral(">>"));
}

// Made for one group (the chart editor opened on it), the page lists all the groups of
// that group's chart and shows the group.
TEST_F(AnimationsPage, MadeForAGroupListsItsChartsGroupsAndShowsIt)
{
    AddGroup("Intro");
    TDuzAnimationTool* outro = AddGroup("Outro");
    auto page = std::make_unique<TFormDuzAnimations>(nullptr);
    // The tag holds the group instead of the chart, so the page has to find the chart through the
    // group before it can list both groups.
    page->SetTag(ObjectToTag(outro));
    page->Show();
    EXPECT_EQ(page->LBAnims->Items()->Count(), 2);
    // Outro was added second and is at row 1, so the page has not just chosen the first row.
    EXPECT_EQ(page->LBAnims->ItemIndex(), 1);
    EXPECT_EQ(page->IAnimate, outro->Animate());
}

TEST_F(AnimationsPage, TheSpeedBarWidensForAFastPlayerAndAnUnlistedFactorSelectsNothing)
{
    struct Case {
        int Speed;
        double Factor;
        int Max;
        int Frequency;
        int FactorRow;
    };
    // The expected maximum is 120 doubled until the speed fits: 60 stays at 120, 121 needs 240,
    // and 300 passes 240 and needs 480. The tick frequency is a twelfth of it: 10, 20 and 40. A
    // factor of 0.3 is not in the list and leaves row -1, while 1.0 and 0.5 are rows 3 and 2.
    for (const Case& c : {Case{60, 1.0, 120, 10, 3}, Case{300, 0.3, 480, 40, -1}, Case{121, 0.5, 240, 20, 2}}) {
        SCOPED_TRACE(c.Speed);
        TDuzAnimate player(nullptr);
        player.SetSpeed(c.Speed);
        player.SpeedFactor = c.Factor;
        // A new page for each case, because a bar once widened doesn't shrink again and the case
        // of 300 would spoil the one after it. The player is declared first and so outlives the
        // page that shows it.
        TFormDuzAnimations page(nullptr);
        page.RefreshAnimate(&player);
        EXPECT_EQ(page.TBFramesPerSecond->Max(), c.Max);
        EXPECT_EQ(page.TBFramesPerSecond->Frequency(), c.Frequency);
        EXPECT_EQ(page.TBFramesPerSecond->Position(), c.Speed);
        EXPECT_EQ(page.CBSpeed->ItemIndex(), c.FactorRow);
    }

    // A widened bar stays wide for the next, slower player.
    TDuzAnimate fast(nullptr), slow(nullptr);
    fast.SetSpeed(300);
    slow.SetSpeed(60);
    TFormDuzAnimations page(nullptr);
    // The order counts: the fast player widens the bar to 480, and the slow one then finds it wide
    // and moves just the position to 60.
    page.RefreshAnimate(&fast);
    page.RefreshAnimate(&slow);
    EXPECT_EQ(page.TBFramesPerSecond->Max(), 480);
    EXPECT_EQ(page.TBFramesPerSecond->Frequency(), 40);
    EXPECT_EQ(page.TBFramesPerSecond->Position(), 60);
}

TEST_F(AnimationsPage, WithoutGroupsTheEditorPanelIsHidden)
{
    auto page = Open();
    EXPECT_EQ(page->LBAnims->ItemIndex(), -1);
    EXPECT_FALSE(page->PanelEditor->Visible());
    EXPECT_FALSE(page->BDelete->Enabled());
    EXPECT_FALSE(page->BRename->Enabled());
}

TEST_F(AnimationsPage, DeletingTheOnlyGroupLeavesNoSelection)
{
    AddGroup("Only");
    auto page = Open();
    // Deleting asks for confirmation, so the answer is queued before the click.
    answers_.messageAnswers.push_back(mrYes);
    page->BDeleteClick();
    EXPECT_EQ(chart_->Animations().Count(), 0);
    EXPECT_EQ(page->LBAnims->Items()->Count(), 0);
    EXPECT_EQ(page->LBAnims->ItemIndex(), -1);
    EXPECT_FALSE(page->PanelEditor->Visible());
    // The player belonged to the deleted group, so the page must let go of its pointer as well as
    // empty its list.
    EXPECT_EQ(page->IAnimate, nullptr);
}

TEST_F(AnimationsPage, RenameAsksForTheNameAndCancelChangesNothing)
{
    TDuzAnimationTool* group = AddGroup("Intro");
    auto page = Open();
    // The refused answer carries a text of its own, which shows that the page goes by the answer
    // and not by whether a text came back.
    answers_.inputAnswers.push_back({false, QStringLiteral("Ignored")});
    page->BRenameClick();
    EXPECT_EQ(group->Name(), QStringLiteral("Intro"));
    answers_.inputAnswers.push_back({true, QStringLiteral("Opening")});
    page->BRenameClick();
    EXPECT_EQ(group->Name(), QStringLiteral("Opening"));
    EXPECT_EQ(page->LBAnims->Items()->Strings(0), QStringLiteral("Opening"));
    ASSERT_EQ(answers_.asked.size(), 2u);
    EXPECT_EQ(answers_.asked[0].input.caption, DuzMsg_ChangeAnimationName);
    // The first question must offer the group's current name as the value to edit.
    EXPECT_EQ(answers_.asked[0].input.value, QStringLiteral("Intro"));
}

TEST_F(AnimationsPage, AnimationsAreAddedFromThePopupAndShownWithTheCommonEditor)
{
    TDuzAnimationTool* group = AddGroup("Intro");
    auto page = Open();
    ::TPopupMenu* kinds = page->AnimationKinds();
    ASSERT_GT(kinds->Items()->Count(), 0);
    // The menu keeps the order in which the kinds are registered, so its first entry is the first
    // registered class.
    EXPECT_EQ(kinds->Items()->Items(0)->Caption(), FirstKindDescription());
    kinds->Items()->Items(0)->Click();
    ASSERT_EQ(group->Animations().Count(), 1);
    TDuzAnimation* animation = group->Animations().Get(0);
    EXPECT_EQ(animation->Owner(), chart_) << "owned by the group's chart";
    // The first kind need not be a chart animation, so the chart is checked when it is one.
    if (auto* chartAnimation = dynamic_cast<TCustomAnimationChart*>(animation))
        EXPECT_EQ(chartAnimation->Chart(), chart_);
    EXPECT_EQ(page->LBItems->ItemIndex(), 0);
    ASSERT_NE(page->IAnimEditor, nullptr);
    EXPECT_EQ(page->IAnimEditor->Animation, animation);
    // A kind with an options editor of its own opens on the options page, and one without opens on
    // the common animation page.
    EXPECT_EQ(page->PageControl2->ActivePage(),
              page->OptionsEditor() ? page->TabOptions : page->TabAnimation);

    answers_.messageAnswers.push_back(mrYes);
    page->BDeleteItemClick();
    EXPECT_EQ(group->Animations().Count(), 0);
    EXPECT_EQ(page->LBItems->Items()->Count(), 0);
    // With the last animation gone there is nothing left to delete, so the button is turned off.
    EXPECT_FALSE(page->BDeleteItem->Enabled());
}

// Every kind added from the pop-up works on the group's chart: a chart animation as its
// chart, any other as its tag object; one made elsewhere without a tag object gets the
// group's chart when it is shown.
TEST_F(AnimationsPage, AnimationsWorkOnTheGroupsChart)
{
    TDuzAnimationTool* group = AddGroup("Intro");
    auto page = Open();
    ::TPopupMenu* kinds = page->AnimationKinds();
    for (int i = 0; i < kinds->Items()->Count(); ++i) {
        kinds->Items()->Items(i)->Click();
        // The animations pile up in the group from round to round, and the last one is the one
        // this click added.
        TDuzAnimation* animation = group->Animations().Get(group->Animations().Count() - 1);
        SCOPED_TRACE(animation->ClassName().toStdString());
        // The chart is held in one place only: a chart animation has it as its chart and leaves
        // TagObject null, and any other kind has it as TagObject.
        if (auto* chartAnimation = dynamic_cast<TCustomAnimationChart*>(animation)) {
            EXPECT_EQ(chartAnimation->Chart(), chart_);
            EXPECT_EQ(animation->TagObject, nullptr);
        } else {
            EXPECT_EQ(animation->TagObject, chart_);
        }
    }
    // This animation doesn't come from the pop-up, so it has no tag object and the page doesn't
    // list it. The test attaches it to the group's player, adds the row by hand, selects it and
    // runs the click handler, which must then fill in the chart.
    auto* made = new TNumberAnimation(chart_);
    made->SetAnimate(group->Animate());
    page->LBItems->Items()->Add(made->EditorName());
    page->LBItems->SetItemIndex(page->LBItems->Items()->Count() - 1);
    page->LBItemsClick();
    EXPECT_EQ(made->TagObject, chart_);
}

// The kinds pop up at the add button's lower right corner, as a point of the screen: the
// button lies on its bar, in the animations list beside the groups and below the player.
TEST_F(AnimationsPage, TheKindsPopUpAtTheAddButtonsLowerRightCorner)
{
    AddGroup("Intro");
    auto page = Open();
    // The page is moved off the screen's origin, so a point left in the form's own coordinates
    // wouldn't match.
    page->SetBounds(200, 100, 520, 330);
    page->SBAddItem->Click();
    // The corner starts out relative to the button's parent. Adding the position of each parent in
    // turn, up to and including the form, makes it a point of the screen.
    int x = page->SBAddItem->Left() + page->SBAddItem->Width();
    int y = page->SBAddItem->Top() + page->SBAddItem->Height();
    for (::TControl* c = page->SBAddItem->Parent(); c; c = c->Parent()) {
        x += c->Left();
        y += c->Top();
    }
    // These two checks guard the sum itself: a point that left out the panels between button and
    // form would fall short of the groups on the left and the player above.
    EXPECT_GT(x, 200 + page->PanelGroups->Width());
    EXPECT_GT(y, 100 + page->PanelPlayer->Height());
    EXPECT_EQ(page->PopupMenu1->PopupPoint(), (::TPoint{x, y}));
}

TEST_F(AnimationsPage, ChoosingAKindInTheGalleryMakesAGroupWithOneSuchAnimation)
{
    QString kind;
    const QString description = FirstKindDescription(&kind);
    ASSERT_FALSE(description.isEmpty());
    auto page = Open();
    // BAddClick doesn't return until the gallery is closed, so the steps that choose a kind and
    // press OK are handed over beforehand.
    DriveModal([description](TForm* Form) {
        auto* gallery = dynamic_cast<TDuzAnimationsGallery*>(Form);
        ASSERT_NE(gallery, nullptr);
        EXPECT_EQ(gallery->TabControl1->Tabs()->Count(), 0) << "no tabs";
        const int row = gallery->LBTool->Items()->IndexOf(description);
        ASSERT_GE(row, 0);
        gallery->LBTool->ClickItem(row);
        gallery->BOk->Click();
    });
    page->BAddClick();
    ASSERT_EQ(chart_->Animations().Count(), 1);
    auto* group = dynamic_cast<TDuzAnimationTool*>(chart_->Animations().Get(0));
    ASSERT_NE(group, nullptr);
    // The user is asked for no name, so the group gets a generated one.
    EXPECT_EQ(group->Name(), QStringLiteral("ChartAnimation1"));
    ASSERT_EQ(group->Animations().Count(), 1);
    // The class name is compared as well, since the description was just the means of finding the
    // row.
    EXPECT_EQ(QString::fromLatin1(group->Animations().Get(0)->ClassInfo().Name), kind);
    EXPECT_EQ(page->LBAnims->ItemIndex(), 0);
    EXPECT_TRUE(page->PanelEditor->Visible());
}

TEST_F(AnimationsPage, TheGalleryNamesTheKindsAndTheOlderToolsByTheirDescriptions)
{
    TDuzAnimationsGallery gallery(nullptr);
    // Cleared before the form is shown, so the gallery runs without the hook.
    gallery.TheGalleryHook = nullptr;
    gallery.Show();
    // This points at the gallery's own list, so later lookups see its current rows.
    const TStrings* lines = gallery.LBTool->Items();
    for (const char* kind : {"Random Points", "Progressive Lines"})
        EXPECT_GE(lines->IndexOf(QString::fromLatin1(kind)), 0) << kind;
    // IndexOf gives a negative row for a text that isn't in the list.
    EXPECT_LT(lines->IndexOf(QStringLiteral("Line")), 0) << "the line animation's old name";

    // The older one-animation tools show their long descriptions under the list.
    struct Older {
        const char* Line;
        const char* Sentence;
    };
    for (const Older& o : {Older{"Expand", "Expands a chart object by a given size."},
                           Older{"Series Animation", "Animate Series points"}}) {
        const int row = lines->IndexOf(QString::fromLatin1(o.Line));
        ASSERT_GE(row, 0) << o.Line;
        gallery.LBTool->ClickItem(row);
        EXPECT_EQ(gallery.MemoDesc->Text(), QString::fromLatin1(o.Sentence));
    }

    // Choosing "Progressive Lines" makes a group that holds a line animation.
    gallery.LBTool->ClickItem(lines->IndexOf(QStringLiteral("Progressive Lines")));
    // The group is made straight from the gallery's current row, without a modal dialog, and goes
    // into the chart's list of animations.
    TDuzAnimationTool* group = gallery.AddNewAnimation(&chart_->Animations());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->Animations().Count(), 1);
    EXPECT_NE(dynamic_cast<TLineAnimation*>(group->Animations().Get(0)), nullptr);
}

TEST_F(AnimationsPage, DialogModeShowsOnePlayerWithOkAndCancel)
{
    TDuzAnimate player(nullptr);
    player.SetSpeed(30);
    // Set by the function that works the dialog. Without the check at the end, a dialog that never
    // ran that function would leave its expectations untested unnoticed.
    bool checked = false;
    // The dialog passes through the translation as it shows.
    std::vector<::TControl*> translated;
    const auto hook = DuzTranslateFormHook;
    DuzTranslateFormHook = [&translated](::TControl* Control, const std::vector<::TControl*>&) {
        translated.push_back(Control);
    };
    // Puts the hook back on each way out of the test, a failed ASSERT included. It is declared
    // after the vector and so is destroyed before it, which means the hook that refers to the
    // vector is gone by the time the vector is.
    struct Restore {
        decltype(DuzTranslateFormHook) hook;
        ~Restore() { DuzTranslateFormHook = hook; }
    } restore{hook};
    DriveModal([&](TForm* Form) {
        auto* page = dynamic_cast<TFormDuzAnimations*>(Form);
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->PanelGroups->Visible());
        EXPECT_TRUE(page->PanelButtons->Visible());
        EXPECT_EQ(page->IAnimate, &player);
        EXPECT_EQ(page->TBFramesPerSecond->Position(), 30);
        // The page itself, not merely some control on it, must be among those passed to the
        // translation.
        EXPECT_NE(std::find(translated.begin(), translated.end(), page), translated.end());
        EXPECT_TRUE(page->PanelEditor->Visible());
        checked = true;
        page->BOK->Click();
    });
    // Edit gives true because the dialog was closed with OK.
    EXPECT_TRUE(TFormDuzAnimations::Edit(nullptr, &player));
    EXPECT_TRUE(checked);
}

}  // namespace animationspagetest
