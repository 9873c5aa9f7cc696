// The navigator button bar: layout of the visible buttons, hints, keys, the repeat of a
// held button and the panel reference.
#include "chart/canvas/DuzConst.h"
#include "chart/editors/shell/DuzNavigator.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/engine/Draw3D.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Form.h"

#include <memory>
#include <vector>
#include <stdexcept>

namespace navigatortest {
using namespace duz;
using editortest::EditorsFixture;

// Counts the clicks and fails on request.
class CountingNavigator : public TCustomDuzNavigator {
public:
    int clicks = 0;
    int enables = 0;
    bool fail = false;
    void EnableButtons() override { ++enables; }

protected:
    void DoBtnClick(TDuzNavigateBtn) override
    {
        ++clicks;
        if (fail)
            throw std::runtime_error("no more rows");
    }
};

class Navigator : public EditorsFixture {
protected:
    // Made after the chart library's texts are loaded.
    void SetUp() override
    {
        EditorsFixture::SetUp();
        navigator = std::make_unique<CountingNavigator>();
    }
    void ShowOnly(std::initializer_list<TDuzNavigateBtn> Shown)
    {
        for (int i = 0; i < kDuzNavButtons; ++i)
            navigator->Buttons(TDuzNavigateBtn(i))->SetVisible(false);
        for (TDuzNavigateBtn b : Shown)
            navigator->Buttons(b)->SetVisible(true);
        navigator->Relayout();
    }
    std::unique_ptr<CountingNavigator> navigator;
};

TEST_F(Navigator, StartsWithFourDisabledButtonsAndItsHints)
{
    EXPECT_EQ(navigator->Width(), 240);  // 241 cut to four buttons of 60
    EXPECT_EQ(navigator->ButtonWidth(), 60);
    for (int i = 0; i < kDuzNavButtons; ++i) {
        TDuzNavButton* b = navigator->Buttons(TDuzNavigateBtn(i));
        EXPECT_EQ(b->Visible(), i < nbInsert) << i;
        EXPECT_FALSE(b->Enabled()) << i;
        EXPECT_TRUE(b->GlyphImage()) << i;
    }
    EXPECT_EQ(navigator->Buttons(nbFirst)->Hint(), DuzMsg_First);
    navigator->SetHints({QString(), QStringLiteral("Back")});
    EXPECT_EQ(navigator->Buttons(nbFirst)->Hint(), DuzMsg_First);
    EXPECT_EQ(navigator->Buttons(nbPrior)->Hint(), QStringLiteral("Back"));
    EXPECT_EQ(navigator->Buttons(nbCancel)->Hint(), DuzMsg_Cancel);
}

TEST_F(Navigator, LaysOutTheVisibleButtons)
{
    // an aligned navigator hands its two spare pixels to two of the three buttons
    ShowOnly({nbFirst, nbNext, nbLast});
    navigator->SetAlign(alTop);
    navigator->SetBounds(0, 0, 62, 25);
    EXPECT_EQ(navigator->Width(), 62);
    EXPECT_EQ(navigator->ButtonWidth(), 20);
    int wide = 0, right = 0;
    for (TDuzNavigateBtn b : {nbFirst, nbNext, nbLast}) {
        EXPECT_EQ(navigator->Buttons(b)->Left(), right);
        right += navigator->Buttons(b)->Width();
        wide += navigator->Buttons(b)->Width() == 21;
    }
    EXPECT_EQ(wide, 2);
    EXPECT_EQ(right, 62);
    EXPECT_GT(navigator->Buttons(nbPrior)->Left(), 62);  // hidden buttons are parked outside

    // an unaligned one with four buttons shrinks to whole buttons; never below 20 each
    navigator->SetAlign(alNone);
    ShowOnly({nbFirst, nbPrior, nbNext, nbLast});
    navigator->SetWidth(85);
    EXPECT_EQ(navigator->Width(), 84);
    navigator->SetBounds(0, 0, 30, 10);
    EXPECT_EQ(navigator->Width(), 80);
    EXPECT_EQ(navigator->Height(), 18);
}

TEST_F(Navigator, KeysMoveTheFocusAndSpaceClicks)
{
    for (int i = 0; i < kDuzNavButtons; ++i)
        navigator->Buttons(TDuzNavigateBtn(i))->SetEnabled(true);
    EXPECT_EQ(navigator->FocusedButton(), nbFirst);
    navigator->NavKeyDown(VK_LEFT);
    EXPECT_EQ(navigator->FocusedButton(), nbFirst);  // stops at the end
    navigator->NavKeyDown(VK_RIGHT);
    navigator->NavKeyDown(VK_RIGHT);
    navigator->NavKeyDown(VK_RIGHT);
    navigator->NavKeyDown(VK_RIGHT);
    EXPECT_EQ(navigator->FocusedButton(), nbLast);  // Insert and the rest are hidden
    int clicked = -1;
    navigator->OnButtonClicked = [&clicked](TCustomDuzNavigator*, TDuzNavigateBtn b) { clicked = b; };
    const int enables = navigator->enables;
    navigator->NavKeyDown(VK_SPACE);
    EXPECT_EQ(clicked, nbLast);
    EXPECT_EQ(navigator->enables, enables + 1);
    navigator->Buttons(nbLast)->SetEnabled(false);
    navigator->NavKeyDown(VK_SPACE);
    EXPECT_EQ(navigator->clicks, 1);
}

// The focused button shows its focus rectangle only while the navigator has the focus.
TEST_F(Navigator, TheFocusedButtonShowsTheFocusWhileTheNavigatorHasIt)
{
    ::TForm form(nullptr);
    auto* other = new ::TPanel(&form);
    other->SetParent(&form);
    auto* bar = new CountingNavigator;
    bar->SetParent(&form);
    const auto shown = [bar] {
        std::vector<int> on;
        for (int i = 0; i < kDuzNavButtons; ++i)
            if (bar->Buttons(TDuzNavigateBtn(i))->FocusRect())
                on.push_back(i);
        return on;
    };
    EXPECT_TRUE(shown().empty());
    bar->SetFocus();
    EXPECT_EQ(shown(), std::vector<int>{nbFirst});
    bar->NavKeyDown(VK_RIGHT);
    EXPECT_EQ(shown(), std::vector<int>{nbPrior});
    bar->Buttons(nbLast)->Press();
    bar->Buttons(nbLast)->Release();
    EXPECT_EQ(shown(), std::vector<int>{nbLast}) << "a press moves the focus";
    other->SetFocus();
    EXPECT_TRUE(shown().empty());
    delete bar;
}

TEST_F(Navigator, AHeldButtonStepsAtOnceThenAfter400AndEvery100Milliseconds)
{
    TDuzNavButton* next = navigator->Buttons(nbNext);
    next->SetEnabled(true);
    next->MouseDown(mbLeft, 0, 5, 5);
    EXPECT_EQ(navigator->FocusedButton(), nbNext);
    EXPECT_EQ(navigator->clicks, 1);
    EXPECT_TRUE(next->RepeatTimer()->Enabled());
    EXPECT_EQ(next->RepeatTimer()->Interval(), TDuzNavButton::InitRepeatPause);
    next->RepeatTimer()->Fire();
    EXPECT_EQ(navigator->clicks, 2);
    EXPECT_EQ(next->RepeatTimer()->Interval(), TDuzNavButton::RepeatPause);
    next->RepeatTimer()->Fire();
    EXPECT_EQ(navigator->clicks, 3);
    next->MouseUp(mbLeft, 0, 5, 5);
    next->Click();  // the toolkit's click on release steps no further
    EXPECT_FALSE(next->RepeatTimer()->Enabled());
    EXPECT_FALSE(next->RepeatTimer()->Fire());
    EXPECT_EQ(navigator->clicks, 3);
    next->Click();  // a later click (a key) counts again
    EXPECT_EQ(navigator->clicks, 4);

    // released outside the button: the toolkit reports no click, so none is swallowed
    next->MouseDown(mbLeft, 0, 5, 5);
    next->MouseUp(mbLeft, 0, -3, 5);
    next->Click();
    EXPECT_EQ(navigator->clicks, 6);

    // an error of a repeated click stops the repeat and is passed on
    navigator->fail = false;
    next->MouseDown(mbLeft, 0, 5, 5);
    navigator->fail = true;
    EXPECT_THROW(next->RepeatTimer()->Fire(), std::runtime_error);
    EXPECT_FALSE(next->RepeatTimer()->Enabled());
    // and a first click that fails starts no repeat
    next->MouseUp(mbLeft, 0, 50, 50);
    EXPECT_THROW(next->MouseDown(mbLeft, 0, 5, 5), std::runtime_error);
    EXPECT_FALSE(next->RepeatTimer()->Enabled());
}

TEST_F(Navigator, ForgetsAPanelThatGoesAway)
{
    auto panel = std::make_unique<TDraw3D>();
    navigator->SetPanel(panel.get());
    EXPECT_EQ(panel->ListenerCount(), 1);
    const int enables = navigator->enables;
    panel.reset();
    EXPECT_EQ(navigator->Panel(), nullptr);
    EXPECT_GT(navigator->enables, enables);
}

}  // namespace navigatortest
