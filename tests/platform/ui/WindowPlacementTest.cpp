// Windows on the screen: a stored or program-given place that does not fit the screen's
// available area, frame included, is moved and when needed shrunk; one that fits is kept.
#include "platform/ui/Controls.h"
#include "platform/ui/qt/QtPeers.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cctype>
#include <gtest/gtest.h>
#include <string>

namespace {

// The frame openbox draws (left, top, right, bottom), and none without a window manager.
constexpr TFrameMargins kOpenbox{1, 20, 1, 5};
constexpr TFrameMargins kNoFrame{};

const TRect kScreen1280 = Bounds(0, 0, 1280, 1024);
const TRect kScreen1024 = Bounds(0, 0, 1024, 768);
const TRect kPanelBelow = Bounds(0, 0, 1280, 984);   // a 40-pixel panel at the bottom
const TRect kPanelAbove = Bounds(0, 30, 1024, 738);  // a 30-pixel panel at the top
const TRect kPanelLeft = Bounds(64, 0, 1216, 1024);  // a 64-pixel dock at the left

struct PlacementCase {
    const char* what;
    TRect stored;  // frame corner and the window's own size
    TFrameMargins frame;
    TRect area;
    TRect expected;
};

class StoredPlaces : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(StoredPlaces, EndInsideTheAvailableAreaFrameIncluded)
{
    const PlacementCase& c = GetParam();
    const TRect placed = FitWindowIntoArea(c.stored, c.frame, c.area);
    EXPECT_EQ(placed.Left, c.expected.Left) << c.what;
    EXPECT_EQ(placed.Top, c.expected.Top) << c.what;
    EXPECT_EQ(placed.Width(), c.expected.Width()) << c.what;
    EXPECT_EQ(placed.Height(), c.expected.Height()) << c.what;
    // Whatever was stored, the whole frame is inside.
    EXPECT_GE(placed.Left, c.area.Left) << c.what;
    EXPECT_GE(placed.Top, c.area.Top) << c.what;
    EXPECT_LE(placed.Right + c.frame.Left + c.frame.Right, c.area.Right) << c.what;
    EXPECT_LE(placed.Bottom + c.frame.Top + c.frame.Bottom, c.area.Bottom) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, StoredPlaces,
    ::testing::Values(
        PlacementCase{"fits: kept", Bounds(100, 100, 720, 320), kOpenbox, kScreen1280, Bounds(100, 100, 720, 320)},
        PlacementCase{"frame exactly at the edges: kept", Bounds(0, 0, 1278, 999), kOpenbox, kScreen1280,
                      Bounds(0, 0, 1278, 999)},
        PlacementCase{"estimate table stored at the bottom: its frame comes up", Bounds(560, 704, 720, 320),
                      kOpenbox, kScreen1280, Bounds(558, 679, 720, 320)},
        PlacementCase{"the same without a window manager fits", Bounds(560, 704, 720, 320), kNoFrame, kScreen1280,
                      Bounds(560, 704, 720, 320)},
        PlacementCase{"histogram window grown by its assessment panel", Bounds(234, 529, 1044, 610), kOpenbox,
                      kScreen1280, Bounds(234, 389, 1044, 610)},
        PlacementCase{"histogram window wider than a 1024 screen: narrower", Bounds(0, 298, 1044, 470), kOpenbox,
                      kScreen1024, Bounds(0, 273, 1022, 470)},
        PlacementCase{"taller than the screen: lower, at the top", Bounds(0, 200, 820, 800), kOpenbox, kScreen1024,
                      Bounds(0, 0, 820, 743)},
        PlacementCase{"larger both ways: the whole area", Bounds(300, 300, 1400, 1100), kOpenbox, kScreen1280,
                      Bounds(0, 0, 1278, 999)},
        PlacementCase{"stored on a larger screen", Bounds(1500, 900, 400, 300), kOpenbox, kScreen1024,
                      Bounds(622, 443, 400, 300)},
        PlacementCase{"left of and above the screen", Bounds(-50, -30, 400, 300), kOpenbox, kScreen1024,
                      Bounds(0, 0, 400, 300)},
        PlacementCase{"over the panel at the bottom", Bounds(0, 600, 805, 600), kOpenbox, kPanelBelow,
                      Bounds(0, 359, 805, 600)},
        PlacementCase{"under the panel at the top", Bounds(10, 0, 590, 425), kOpenbox, kPanelAbove,
                      Bounds(10, 30, 590, 425)},
        PlacementCase{"as tall as the screen under a panel at the top", Bounds(0, 0, 1000, 768), kOpenbox,
                      kPanelAbove, Bounds(0, 30, 1000, 713)},
        PlacementCase{"under the dock at the left", Bounds(0, 0, 590, 425), kOpenbox, kPanelLeft,
                      Bounds(64, 0, 590, 425)},
        PlacementCase{"wider than the room beside the dock", Bounds(0, 0, 1280, 600), kOpenbox, kPanelLeft,
                      Bounds(64, 0, 1214, 600)}));

// The screen of the offscreen platform, less the frame of the windows on it.
QRect availableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

struct PlacedWindows : ::testing::Test {
    TForm* form = nullptr;
    void SetUp() override
    {
        InstallQtPeers();
        form = new TForm();
        form->SetCaption("Placed");
    }
    void TearDown() override
    {
        delete form;
        UninstallQtPeers();
    }
    // The window's frame, as the peer counts it, lies inside the screen's available area.
    void expectInside(const char* when) const
    {
        const TFrameMargins& m = form->FrameMargins();
        const QRect area = availableArea();
        EXPECT_GE(form->Left(), area.left()) << when;
        EXPECT_GE(form->Top(), area.top()) << when;
        EXPECT_LE(form->Left() + form->Width() + m.Left + m.Right, area.right() + 1) << when;
        EXPECT_LE(form->Top() + form->Height() + m.Top + m.Bottom, area.bottom() + 1) << when;
        QWidget* w = WidgetOf(form);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->size(), QSize(form->Width(), form->Height())) << when;
    }
};

TEST_F(PlacedWindows, AStoredPlaceBelowTheScreenMovesUpWhenTheWindowOpens)
{
    const QRect area = availableArea();
    form->SetBounds(area.right() - 100, area.bottom() - 50, 300, 200);
    ShowWithPeers(form);
    expectInside("shown");
    EXPECT_EQ(form->Width(), 300);
    EXPECT_EQ(form->Height(), 200);
}

TEST_F(PlacedWindows, AStoredPlaceThatFitsIsKept)
{
    form->SetBounds(40, 60, 300, 200);
    ShowWithPeers(form);
    EXPECT_EQ(form->Left(), 40);
    EXPECT_EQ(form->Top(), 60);
    EXPECT_EQ(form->Width(), 300);
    EXPECT_EQ(form->Height(), 200);
}

TEST_F(PlacedWindows, AShownWindowTheProgramGrowsOrMovesStaysInside)
{
    const QRect area = availableArea();
    form->SetBounds(0, area.bottom() - 300, 300, 200);
    ShowWithPeers(form);
    expectInside("shown");
    // A panel opens below the window's contents: the window grows by 140 pixels.
    form->SetBounds(form->Left(), form->Top(), form->Width(), form->Height() + 140);
    expectInside("grown");
    EXPECT_EQ(form->Height(), 340);
    form->SetLeft(area.right());
    expectInside("moved right");
}

// A window hidden and placed again while hidden (as every window is put back to its
// default place before results are read) shows at exactly that place, however often.
TEST_F(PlacedWindows, APlaceGivenWhileHiddenIsWhereTheWindowShowsAgain)
{
    form->SetBounds(200, 150, 300, 200);
    ShowWithPeers(form);
    QWidget* w = WidgetOf(form);
    ASSERT_NE(w, nullptr);
    const QPoint places[] = {{0, 0}, {40, 60}, {0, 0}};
    for (const QPoint& place : places) {
        SCOPED_TRACE(place.y());
        form->Hide();
        QApplication::processEvents();
        form->SetBounds(place.x(), place.y(), 310, 210);
        form->Show();
        QApplication::processEvents();
        EXPECT_EQ(QPoint(form->Left(), form->Top()), place);
        EXPECT_EQ(w->frameGeometry().topLeft(), place);
        EXPECT_EQ(w->size(), QSize(310, 210));
    }
}

// A window manager busy with a window just shown may carry out a request the program made
// before a later one (the size before the program widened it, the place taken as the
// window's own, a title bar higher): the window keeps what the program gave it last.
TEST_F(PlacedWindows, AWindowJustShownKeepsThePlaceAndSizeTheProgramGaveItLast)
{
    form->SetBounds(200, 150, 300, 200);
    ShowWithPeers(form);
    QApplication::processEvents();
    form->Hide();
    QApplication::processEvents();
    form->Show();
    QApplication::processEvents();
    // Widened as it shows, as the chart editor is by its tree.
    form->SetBounds(200, 150, 450, 200);
    QWidget* w = WidgetOf(form);
    ASSERT_NE(w, nullptr);
    w->resize(300, 200);
    QApplication::processEvents();
    EXPECT_EQ(form->Width(), 450);
    EXPECT_EQ(w->size(), QSize(450, 200));
    w->move(199, 130);
    QApplication::processEvents();
    EXPECT_EQ(QPoint(form->Left(), form->Top()), QPoint(200, 150));
    EXPECT_EQ(w->frameGeometry().topLeft(), QPoint(200, 150));
    EXPECT_EQ(w->size(), QSize(450, 200));
    // The program's own later change is kept as well.
    form->SetBounds(180, 140, 460, 210);
    QApplication::processEvents();
    EXPECT_EQ(w->frameGeometry().topLeft(), QPoint(180, 140));
    EXPECT_EQ(w->size(), QSize(460, 210));
    EXPECT_EQ(QPoint(form->Left(), form->Top()), QPoint(180, 140));
}

// A dialog centred on its owner opens over the window the owner is or lies in (a page
// embedded in an editor counts as the editor), not over the main window.
TEST_F(PlacedWindows, ADialogCentredOnItsOwnerOpensOverTheOwnersWindow)
{
    form->SetBounds(100, 80, 400, 300);
    ShowWithPeers(form);
    ASSERT_EQ(QPoint(form->Left(), form->Top()), QPoint(100, 80));
    auto* page = new TForm(form);
    page->SetParent(form);
    for (TComponent* owner : {static_cast<TComponent*>(form), static_cast<TComponent*>(page)}) {
        SCOPED_TRACE(owner == form ? "owned by the window" : "owned by a page inside it");
        TForm dialog(owner);
        dialog.SetBounds(0, 0, 200, 100);
        dialog.SetPosition(poOwnerFormCenter);
        ShowWithPeers(&dialog);
        const TFrameMargins& m = dialog.FrameMargins();
        const int centreX = dialog.Left() + (dialog.Width() + m.Left + m.Right) / 2;
        const int centreY = dialog.Top() + (dialog.Height() + m.Top + m.Bottom) / 2;
        EXPECT_NEAR(centreX, 100 + 400 / 2, 3);
        EXPECT_NEAR(centreY, 80 + 300 / 2, 3);
        dialog.Hide();
    }
}

TEST_F(PlacedWindows, AMinimumSizeLargerThanTheScreenGivesWay)
{
    const QRect area = availableArea();
    form->SetConstraints({area.width() + 200, 100, 0, 0});
    form->SetBounds(0, 0, area.width() + 200, 300);
    ShowWithPeers(form);
    expectInside("shown");
    EXPECT_LT(form->Width(), area.width() + 200);
    // The program sets the designed size again: the screen still has the last word.
    form->SetBounds(0, 0, area.width() + 300, 300);
    expectInside("sized again");
    EXPECT_TRUE(form->FillsScreenWidth());
    EXPECT_FALSE(form->FillsScreenHeight());
}

// Counts the times a window hides: setting a window's flags hides it and shows it anew,
// which a window manager busy with the window may leave unmapped.
class HideCounter : public QObject {
public:
    explicit HideCounter(QWidget* w) { w->installEventFilter(this); }
    int hides = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide)
            ++hides;
        return false;
    }
};

struct StyleCase {
    const char* what;
    TFormBorderStyle border;
    TFormStyle style;
};

class ShownWindows : public ::testing::TestWithParam<StyleCase> {
protected:
    void SetUp() override { InstallQtPeers(); }
    void TearDown() override { UninstallQtPeers(); }
};

TEST_P(ShownWindows, KeepShowingWhileTheProgramResizesAndLimitsThem)
{
    const StyleCase& c = GetParam();
    TForm form;
    form.SetBorderStyle(c.border);
    form.SetFormStyle(c.style);
    form.SetBounds(20, 20, 400, 300);
    ShowWithPeers(&form);
    QWidget* w = WidgetOf(&form);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    const HideCounter counter(w);
    // As the histogram window does when its assessment panel opens: new limits, new size.
    form.SetConstraints({300, 200, 0, 0});
    form.SetBounds(form.Left(), form.Top(), 420, 440);
    form.SetConstraints({300, 250, 0, 600});
    form.SetBorderStyle(c.border);
    form.SetFormStyle(c.style);
    form.SetBorderIcons(form.BorderIcons());
    EXPECT_EQ(counter.hides, 0) << c.what;
    EXPECT_TRUE(w->isVisible()) << c.what;
    EXPECT_EQ(w->size(), QSize(420, 440)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Styles, ShownWindows,
    ::testing::Values(StyleCase{"sizeable", bsSizeable, fsNormal}, StyleCase{"stay on top", bsSizeable, fsStayOnTop},
                      StyleCase{"dialog", bsDialog, fsNormal}, StyleCase{"tool window", bsToolWindow, fsNormal},
                      StyleCase{"no border", bsNone, fsNormal}),
    [](const ::testing::TestParamInfo<StyleCase>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p)))
                name += *p;
        return name;
    });

TEST(ShownWindowStyle, StayingOnTopChangesOnTheShownWindow)
{
    InstallQtPeers();
    {
        TForm form;
        form.SetBounds(20, 20, 300, 200);
        ShowWithPeers(&form);
        QWidget* w = WidgetOf(&form);
        ASSERT_NE(w, nullptr);
        const HideCounter counter(w);
        form.SetFormStyle(fsStayOnTop);
        EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
        ASSERT_NE(w->windowHandle(), nullptr);
        EXPECT_TRUE(w->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
        form.SetFormStyle(fsNormal);
        EXPECT_FALSE(w->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_FALSE(w->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(counter.hides, 0);
        EXPECT_TRUE(w->isVisible());
        // A new kind of window needs the window anew: it shows again, with the new kind.
        form.SetBorderStyle(bsDialog);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    }
    UninstallQtPeers();
}

TEST(FrameCounted, AWindowFillsTheScreenWhenItsFrameDoes)
{
    TForm form;
    Screen->SetMetrics(1024, 768, 96);
    Screen->SetWorkAreaRect(Rect(0, 0, 1024, 768));
    form.SetBounds(0, 0, 1022, 743);
    EXPECT_FALSE(form.FillsScreenWidth());
    EXPECT_FALSE(form.FillsScreenHeight());
    form.SetFrameMargins(kOpenbox);
    EXPECT_TRUE(form.FillsScreenWidth());
    EXPECT_TRUE(form.FillsScreenHeight());
    form.SetBounds(0, 0, 1000, 700);
    EXPECT_FALSE(form.FillsScreenWidth());
    EXPECT_FALSE(form.FillsScreenHeight());
}

}  // namespace
