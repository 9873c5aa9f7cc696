// A window hidden and shown again comes back where it was left: the window system's own
// move of a window it unmaps (to where its frame was) is not taken as the window's place.
#include "platform/ui/Form.h"
#include "platform/ui/qt/QtPeers.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class WindowPlaces : public ::testing::Test {
protected:
    void SetUp() override { InstallQtPeers(); }
    void TearDown() override { UninstallQtPeers(); }
};

TEST_F(WindowPlaces, AWindowShownAgainComesBackWhereItWasLeft)
{
    struct Case {
        int left, top, width, height;
    };
    for (const Case& c : {Case{100, 120, 400, 300}, Case{0, 0, 720, 320}, Case{200, 500, 1044, 470}}) {
        SCOPED_TRACE(c.top);
        auto form = std::make_unique<TForm>();
        form->SetBounds(c.left, c.top, c.width, c.height);
        ShowWithPeers(form.get());
        QApplication::processEvents();
        form->Hide();
        QApplication::processEvents();
        // As the window system moves a window it unmaps: 20 pixels up and one to the left.
        WidgetOf(form.get())->move(c.left - 1, c.top - 20);
        QApplication::processEvents();
        EXPECT_EQ(form->Left(), c.left);
        EXPECT_EQ(form->Top(), c.top);
        form->Show();
        QApplication::processEvents();
        EXPECT_EQ(form->Left(), c.left);
        EXPECT_EQ(form->Top(), c.top);
        EXPECT_EQ(WidgetOf(form.get())->pos(), QPoint(c.left, c.top));
        form->Hide();
    }
}

// A window manager that places a window mapped again as it would place a new one (in the
// middle of its opener): the window goes back to where it was left.
TEST_F(WindowPlaces, AWindowManagersPlacementOfAWindowShownAgainIsUndone)
{
    auto form = std::make_unique<TForm>();
    form->SetBounds(102, 73, 720, 320);
    ShowWithPeers(form.get());
    QApplication::processEvents();
    form->Hide();
    QApplication::processEvents();
    form->Show();
    QApplication::processEvents();
    WidgetOf(form.get())->move(302, 423);
    QApplication::processEvents();
    EXPECT_EQ(form->Left(), 102);
    EXPECT_EQ(form->Top(), 73);
    EXPECT_EQ(WidgetOf(form.get())->pos(), QPoint(102, 73));
    form->Hide();
}

}  // namespace
