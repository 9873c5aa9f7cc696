// A window's title-bar buttons and border as its form asks for them: the chosen buttons
// reach the window manager through the window's hints, and a single-line border keeps the
// window at the size the program gives it.
#include "platform/ui/Form.h"
#include "platform/ui/qt/QtPeers.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Shows forms with various borders and icons and reads the result from the flags and size limits
// of their Qt windows. Each test makes its own form on the stack, so the form is gone before
// TearDown removes the peers. Settings are tried both before the window exists and while it is
// visible.
class TitleBar : public ::testing::Test {
protected:
    void SetUp() override { InstallQtPeers(); }
    void TearDown() override { UninstallQtPeers(); }
};

TEST_F(TitleBar, ChosenButtonsBecomeTheWindowsHints)
{
    // Each row pairs a border and its icons with the expected hints. Without biSystemMenu no
    // button is left, even if maximise is asked for, and a dialog drops maximise as well.
    const struct {
        const char* what;
        TFormBorderStyle border;
        TBorderIcons icons;
        bool customized, menu, close, minimise, maximise;
    } cases[] = {
        {"the usual buttons", bsSizeable, biSystemMenu | biMinimize | biMaximize, false, true, true, true, true},
        {"system menu and maximise", bsSizeable, biSystemMenu | biMaximize, true, true, true, false, true},
        {"system menu only", bsSingle, biSystemMenu, true, true, true, false, false},
        {"no buttons", bsSizeable, 0, true, false, false, false, false},
        {"maximise without system menu", bsSizeable, biMaximize, true, false, false, false, false},
        {"dialog", bsDialog, biSystemMenu | biMaximize, true, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TForm form;
        form.SetBounds(20, 20, 300, 200);
        form.SetBorderStyle(c.border);
        form.SetBorderIcons(c.icons);
        ShowWithPeers(&form);
        QWidget* w = WidgetOf(&form);
        ASSERT_NE(w, nullptr);
        const Qt::WindowFlags f = w->windowFlags();
        EXPECT_EQ(bool(f & Qt::CustomizeWindowHint), c.customized);
        // The usual set leaves the choice of buttons to the toolkit's defaults, so there are no
        // single hints to compare.
        if (!c.customized)
            continue;
        EXPECT_TRUE(f & Qt::WindowTitleHint);
        EXPECT_EQ(bool(f & Qt::WindowSystemMenuHint), c.menu);
        EXPECT_EQ(bool(f & Qt::WindowCloseButtonHint), c.close);
        EXPECT_EQ(bool(f & Qt::WindowMinimizeButtonHint), c.minimise);
        EXPECT_EQ(bool(f & Qt::WindowMaximizeButtonHint), c.maximise);
    }
}

TEST_F(TitleBar, ButtonsChangedOnAShownWindowAndBack)
{
    TForm form;
    form.SetBounds(20, 20, 300, 200);
    ShowWithPeers(&form);
    QWidget* w = WidgetOf(&form);
    ASSERT_NE(w, nullptr);
    // Qt hides a visible widget when its window flags change, so the peer has to show it again.
    form.SetBorderIcons(biSystemMenu);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->windowFlags() & Qt::CustomizeWindowHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    form.SetBorderIcons(biSystemMenu | biMinimize | biMaximize);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->windowFlags() & Qt::CustomizeWindowHint);
}

// The user cannot resize a window with a single-line border; the program still can.
TEST_F(TitleBar, ASingleBorderFixesTheSizeTheProgramGives)
{
    TForm form;
    form.SetBorderStyle(bsSingle);
    form.SetBounds(20, 20, 550, 250);
    ShowWithPeers(&form);
    QWidget* w = WidgetOf(&form);
    ASSERT_NE(w, nullptr);
    // Equal minimum and maximum sizes are what keep the user from resizing.
    EXPECT_EQ(w->minimumSize(), QSize(550, 250));
    EXPECT_EQ(w->maximumSize(), QSize(550, 250));
    // The limits must move along with the program's size. Under the old ones, 500 by 300 would be
    // held at 550 by 250.
    form.SetBounds(20, 20, 500, 300);
    EXPECT_EQ(w->size(), QSize(500, 300));
    EXPECT_EQ(w->minimumSize(), QSize(500, 300));
    EXPECT_EQ(w->maximumSize(), QSize(500, 300));

    // A sizeable border has to lift both limits again, or the window would stay fixed.
    form.SetBorderStyle(bsSizeable);
    EXPECT_LT(w->minimumSize().width(), 500);
    EXPECT_GT(w->maximumSize().width(), 500);
}

}  // namespace
