// The added controls through their Qt peers (offscreen): arrows, scroll bars, tabs and
// check rows reach the program; embedded forms are plain child widgets; buttons show
// pictures; numbered cursors show their picture; an exception in a handler becomes an
// error box instead of crossing the event loop.
#include "platform/ui/Controls.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ScreenPoint.h"
#include "platform/ui/qt/QtPeers.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace extrapeerstest {

// Drives controls and their Qt widgets against each other, on a 400 by 300 form made anew for each
// test. A test builds controls with add, shows the form with ShowWithPeers and reaches the widgets
// through WidgetOf. Checks run both ways: events and calls on a widget must arrive in the
// control's properties and handlers, and a property set by the program must show in the widget.
// Setup and teardown bracket this by installing and removing the peers, so no test depends on what
// another one left behind.
struct Peers : ::testing::Test {
    TForm* form = nullptr;
    void SetUp() override
    {
        InstallQtPeers();
        form = new TForm();
        form->SetBounds(10, 10, 400, 300);
    }
    // The form is deleted while the peers its widgets came from are still installed. Numbered
    // cursors are registered globally and not with the form, so they need a reset of their own or
    // the next test would see them.
    void TearDown() override
    {
        delete form;
        UninstallQtPeers();
        ResetScreenCursors();
    }
    // The form is the owner in either case, and also the parent unless another is passed. A
    // control meant to sit inside a box names that box as parent, and its bounds then count from
    // the box.
    template <class T>
    T* add(TWinControl* parent = nullptr)
    {
        auto* c = new T(form);
        c->SetParent(parent ? parent : form);
        return c;
    }
};

TEST_F(Peers, TheUpDownsArrowsStepTheEdit)
{
    auto* edit = add<TEdit>();
    edit->SetBounds(10, 10, 60, 21);
    auto* ud = add<TUpDown>();
    ud->SetAssociate(edit);
    ud->SetPosition(4);
    ShowWithPeers(form);
    const QList<QToolButton*> arrows = WidgetOf(ud)->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    // The first button found steps up and the second down, so the test also relies on the order of
    // the peer's child widgets. From 4, one click gives 5, and two clicks on the other arrow give
    // 3.
    arrows[0]->click();
    EXPECT_EQ(ud->Position(), 5);
    EXPECT_EQ(edit->Text(), "5");
    arrows[1]->click();
    arrows[1]->click();
    EXPECT_EQ(ud->Position(), 3);
}

// A gauge's colour fills its done part; the rest keeps the style's colour, so an empty
// gauge does not look full. Without a colour the style's own is kept.
TEST_F(Peers, AGaugesColourFillsItsDonePartOnly)
{
    // Taken from the running application because the standard colours depend on style and
    // platform. The cast picks the overload that takes a widget; a bare nullptr would fit the one
    // taking a class name as well.
    const QPalette standard = QApplication::palette(static_cast<QWidget*>(nullptr));
    auto* coloured = add<TProgressBar>();
    coloured->SetColor(clLime);
    auto* plain = add<TProgressBar>();
    plain->SetTop(40);
    ShowWithPeers(form);
    const QPalette c = WidgetOf(coloured)->palette();
    EXPECT_EQ(c.color(QPalette::Highlight), QColor(0, 255, 0));
    EXPECT_EQ(c.color(QPalette::Window), standard.color(QPalette::Window));
    EXPECT_EQ(c.color(QPalette::Base), standard.color(QPalette::Base));
    EXPECT_EQ(WidgetOf(plain)->palette().color(QPalette::Highlight), standard.color(QPalette::Highlight));
    // A colour changed while the gauge is on screen must reach the widget it already has.
    coloured->SetColor(clRed);
    EXPECT_EQ(WidgetOf(coloured)->palette().color(QPalette::Highlight), QColor(255, 0, 0));
}

TEST_F(Peers, ScrollBarsAndTabsGoBothWays)
{
    auto* sb = add<TScrollBar>();
    sb->SetParams(10, 0, 50);
    auto* tabs = add<TTabControl>();
    tabs->SetBounds(0, 40, 300, 100);
    tabs->Tabs()->Add("One");
    tabs->Tabs()->Add("Two");
    tabs->SetTabIndex(0);
    ShowWithPeers(form);

    auto* bar = qobject_cast<QScrollBar*>(WidgetOf(sb));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->value(), 10);
    EXPECT_EQ(bar->maximum(), 50);
    int changes = 0;
    // Attached after the form is shown, so that only the change made through the widget is
    // counted. That one change must be reported once, without an echo from the control writing its
    // position back to the bar.
    sb->OnChange = [&](TObject*) { ++changes; };
    bar->setValue(30);
    EXPECT_EQ(sb->Position(), 30);
    EXPECT_EQ(changes, 1);
    sb->SetPosition(5);
    EXPECT_EQ(bar->value(), 5);

    QTabBar* tabBar = WidgetOf(tabs)->findChild<QTabBar*>();
    ASSERT_NE(tabBar, nullptr);
    EXPECT_EQ(tabBar->count(), 2);
    int tabChanges = 0;
    tabs->OnChange = [&](TObject*) { ++tabChanges; };
    tabBar->setCurrentIndex(1);
    EXPECT_EQ(tabs->TabIndex(), 1);
    EXPECT_EQ(tabChanges, 1);
    // Qt's tab bar has already moved to tab 0 when it reports the change. Refusing it therefore
    // takes two things: the control keeps index 1, and the bar is set back to it.
    tabs->OnChanging = [](TObject*, bool& allow) { allow = false; };
    tabBar->setCurrentIndex(0);
    EXPECT_EQ(tabs->TabIndex(), 1);
    EXPECT_EQ(tabBar->currentIndex(), 1) << "a vetoed change goes back";
}

// A scroll box full of painted cells (the series gallery): the wheel over a cell that does
// not use it scrolls the box by the box's step; a cell that uses the wheel keeps it.
TEST_F(Peers, TheWheelOverACellScrollsTheBoxUnlessTheCellUsesIt)
{
    auto* box = add<TScrollBox>();
    box->SetBounds(0, 0, 200, 150);
    box->SetWheelScroll(24);
    box->SetHorzScrollBarVisible(false);
    auto* cell = add<TCustomPaintControl>(box);
    // At 600 pixels in a box of 150 the cell leaves far more to scroll than the 72 pixels used
    // below, so no expected value is cut off at the end of the bar.
    cell->SetBounds(0, 0, 250, 600);
    bool cellUsesWheel = false;
    int turns = 0;
    // Both variables are captured by reference: the test can switch the cell from ignoring the
    // wheel to using it without a new handler, and the count shows that the cell is asked before
    // the box scrolls.
    cell->OnMouseWheel = [&](TObject*, TShiftState, int, int, int, bool& handled) {
        ++turns;
        handled = cellUsesWheel;
    };
    ShowWithPeers(form);
    auto* area = qobject_cast<QAbstractScrollArea*>(WidgetOf(box));
    QWidget* cellWidget = WidgetOf(cell);
    ASSERT_NE(area, nullptr);
    ASSERT_NE(cellWidget, nullptr);
    EXPECT_EQ(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(box->FrameWidth(), area->frameWidth()) << "the border the layout of the cells leaves out";
    // The delta is in eighths of a degree, where 120 is one notch of an ordinary wheel. Negative
    // values scroll down.
    const auto turn = [&](int delta) {
        QWheelEvent e(QPointF(20, 20), cellWidget->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // As from the window system: the toolkit hands only those on to the parents.
        QSpontaneKeyEvent::setSpontaneous(&e);
        // Passed to notify directly because sendEvent would clear the spontaneous mark set just
        // above.
        QApplication::instance()->notify(cellWidget, &e);
    };
    turn(-120);
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(area->verticalScrollBar()->value(), 24) << "one notch down";
    // Two notches in one event count twice: 24 + 2 * 24 = 72. One notch back then gives 48.
    turn(-240);
    EXPECT_EQ(area->verticalScrollBar()->value(), 72);
    turn(120);
    EXPECT_EQ(area->verticalScrollBar()->value(), 48);
    cellUsesWheel = true;
    turn(-120);
    EXPECT_EQ(area->verticalScrollBar()->value(), 48) << "the cell used the turn";
}

// The box's step is what one arrow key or one click on an arrow of its vertical bar moves;
// a box without one keeps the toolkit's step.
TEST_F(Peers, TheBoxsStepMovesItsBarPerArrow)
{
    // Read from a fresh scroll area because the default belongs to the toolkit; a number written
    // here could differ between versions or styles.
    const int toolkitStep = QScrollArea().verticalScrollBar()->singleStep();
    auto* plain = add<TScrollBox>();
    auto* stepped = add<TScrollBox>();
    stepped->SetVertScrollIncrement(30);
    for (TScrollBox* box : {plain, stepped}) {
        box->SetBounds(box == plain ? 0 : 200, 0, 180, 150);
        add<TPanel>(box)->SetBounds(0, 0, 100, 900);
    }
    ShowWithPeers(form);
    auto* area = qobject_cast<QAbstractScrollArea*>(WidgetOf(stepped));
    auto* plainArea = qobject_cast<QAbstractScrollArea*>(WidgetOf(plain));
    ASSERT_NE(area, nullptr);
    ASSERT_NE(plainArea, nullptr);
    QScrollBar* bar = area->verticalScrollBar();
    // The steps below reach 60 at most, so a range beyond 100 makes sure that they are not cut
    // short by the end of the bar.
    ASSERT_GT(bar->maximum(), 100);
    // The key event goes straight to the given area, so neither box needs the keyboard focus.
    const auto press = [&](QWidget* w, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    press(area, Qt::Key_Down);
    EXPECT_EQ(bar->value(), 30) << "one arrow key";
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // a click on the down arrow
    EXPECT_EQ(bar->value(), 60);
    press(area, Qt::Key_Up);
    EXPECT_EQ(bar->value(), 30);
    press(plainArea, Qt::Key_Down);
    EXPECT_EQ(plainArea->verticalScrollBar()->value(), toolkitStep);

    // A new step must reach the bar that is already on screen: from 30 one arrow now leads to 33.
    stepped->SetVertScrollIncrement(3);
    press(area, Qt::Key_Down);
    EXPECT_EQ(bar->value(), 33);
    stepped->SetVertScrollIncrement(0);
    EXPECT_EQ(stepped->VertScrollIncrement(), 0);
    EXPECT_EQ(bar->singleStep(), toolkitStep) << "no step of its own gives the toolkit's back";
    // A negative step is stored as 0, which means the box has no step of its own.
    stepped->SetVertScrollIncrement(-5);
    EXPECT_EQ(stepped->VertScrollIncrement(), 0);
}

// An owner-drawn list tells the drawing which row has the focus: the current one while the
// list has the focus, whether it is selected or not; no row once the focus is elsewhere.
TEST_F(Peers, AnOwnerDrawnListsCurrentRowIsDrawnFocusedOnlyWhileTheListHasTheFocus)
{
    auto* list = add<TListBox>();
    list->SetBounds(0, 0, 200, 120);
    list->SetStyle(lbOwnerDrawFixed);
    list->SetMultiSelect(true);
    for (const char* text : {"first", "second", "third"})
        list->Items()->Add(QString::fromLatin1(text));
    auto* other = add<TEdit>();
    other->SetBounds(0, 150, 100, 21);
    std::map<int, TOwnerDrawState> states;
    // Notes the state each row was drawn with. The map is keyed by row, so a row painted twice
    // still counts as one entry.
    list->OnDrawItem = [&](TObject*, TControlCanvas* canvas, int index, TRect rect, TOwnerDrawState state) {
        states[index] = state;
        canvas->FillRect(rect);
    };
    ShowWithPeers(form);
    // Focus is granted only in an active window, and the change may need queued events. Hence the
    // window is activated here and events are processed before the test relies on the focus.
    WidgetOf(form)->activateWindow();
    // Row 1 becomes current and is then deselected, while row 0 is selected. This pulls the two
    // notions apart: the current row must stay 1 although the selection lies elsewhere.
    list->SetItemIndex(1);
    list->SetSelected(1, false);
    list->SetSelected(0, true);
    list->SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(list->Focused());
    QWidget* viewport = qobject_cast<QListView*>(WidgetOf(list))->viewport();
    // Clearing first means that the states come from this painting alone. Grabbing the viewport
    // draws it at once, without waiting for a paint event.
    const auto paint = [&] {
        states.clear();
        viewport->grab();
    };
    paint();
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0], odSelected);
    EXPECT_EQ(states[1], odFocused) << "the current row, not selected";
    EXPECT_EQ(states[2], 0u);

    list->SetSelected(1, true);
    paint();
    EXPECT_EQ(states[1], odSelected | odFocused);

    // Moving the focus to the edit takes odFocused from row 1 but leaves its selection alone, so
    // rows 0 and 1 end up with the same state.
    other->SetFocus();
    QApplication::processEvents();
    ASSERT_FALSE(list->Focused());
    paint();
    EXPECT_EQ(states[1], odSelected);
    EXPECT_EQ(states[0], odSelected);
}

TEST_F(Peers, AClickOnARowsCheckTogglesIt)
{
    auto* list = add<TCheckListBox>();
    list->SetBounds(0, 0, 200, 120);
    list->Items()->Add("first");
    list->Items()->Add("second");
    int clicks = 0;
    list->OnClickCheck = [&](TObject*) { ++clicks; };
    ShowWithPeers(form);
    auto* view = qobject_cast<QListView*>(WidgetOf(list));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->model()->data(view->model()->index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    const QRect row = view->visualRect(view->model()->index(1, 0));
    // The point lies 8 pixels in from the row's left edge and at half its height, where it has to
    // hit the check box and not the text.
    const QPoint check(row.left() + 8, row.center().y());
    QMouseEvent press(QEvent::MouseButtonPress, check, view->viewport()->mapToGlobal(check), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // Only a press is sent, with no release after it: the press itself has to toggle the row and
    // fire the handler once.
    QCoreApplication::sendEvent(view->viewport(), &press);
    EXPECT_TRUE(list->Checked(1));
    EXPECT_EQ(clicks, 1);
    // The opposite direction: a check set by the program must appear in the view's model.
    list->SetChecked(0, true);
    EXPECT_EQ(view->model()->data(view->model()->index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

// A drag of the splitter whose pointer reached its end with the release alone (no move
// event at that place) still ends where the button was let go.
TEST_F(Peers, ASplitterDragEndsWhereTheButtonIsReleased)
{
    auto* left = add<TPanel>();
    left->SetBounds(0, 0, 100, 300);
    left->SetAlign(alLeft);
    auto* splitter = add<TSplitter>();
    // Places the splitter at the right edge of the panel whose width it is going to change.
    splitter->SetLeft(100);
    auto* client = add<TPanel>();
    client->SetAlign(alClient);
    ShowWithPeers(form);
    QWidget* bar = WidgetOf(splitter);
    ASSERT_NE(bar, nullptr);
    // Positions are relative to the bar, which itself moves during the drag. The same local point
    // therefore means another place on the screen after each step.
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, bar->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &e);
    };
    send(QEvent::MouseButtonPress, QPoint(1, 50), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(41, 50), Qt::LeftButton);
    EXPECT_EQ(left->Width(), 140);
    // Pressed at 1 and moved to 41, the bar has gone 40 to the right and now starts at 140.
    // Letting go at local 21 is 20 further on, which brings the panel to 160.
    send(QEvent::MouseButtonRelease, QPoint(1 + 160 - 140, 50), Qt::NoButton);  // bar moved by 40
    EXPECT_EQ(left->Width(), 160);
    EXPECT_EQ(splitter->Left(), 160);
    send(QEvent::MouseMove, QPoint(1 + 100, 50), Qt::NoButton);
    EXPECT_EQ(left->Width(), 160) << "after the release the pointer moves nothing";
}

TEST_F(Peers, AnEmbeddedFormIsAChildWidgetWithoutAFrame)
{
    auto* panel = add<TPanel>();
    panel->SetBounds(0, 0, 200, 150);
    auto* inner = new TForm(form);
    // The outer form owns the inner one, but the panel is its parent. The widget has to follow the
    // parent, or the inner form would open as a window of its own.
    inner->SetParent(panel);
    inner->SetBounds(4, 4, 100, 80);
    inner->Show();
    ShowWithPeers(form);
    QWidget* widget = WidgetOf(inner);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget(), WidgetOf(panel));
    EXPECT_FALSE(widget->isWindow());
    EXPECT_TRUE(widget->isVisible());
}

// An embedded form with AutoScroll in less room than it was made for shows scroll bars
// beside its controls, and they bring every control into view.
TEST_F(Peers, AnAutoScrollFormScrollsItsControlsIntoView)
{
    auto* panel = add<TPanel>();
    panel->SetBounds(0, 0, 200, 150);
    auto* inner = new TForm(form);
    inner->SetBorderStyle(bsNone);
    // The form gets its full 300 by 250 and its button before the alignment fits it into the 200
    // by 150 panel. The larger size is what the scrolled content has to keep.
    inner->SetBounds(0, 0, 300, 250);
    auto* button = new TButton(inner);
    button->SetParent(inner);
    button->SetBounds(250, 210, 40, 25);
    inner->SetAutoScroll(true);
    inner->SetAlign(alClient);
    inner->SetParent(panel);
    inner->Show();
    ShowWithPeers(form);
    QApplication::processEvents();
    auto* area = qobject_cast<QScrollArea*>(WidgetOf(inner));
    ASSERT_NE(area, nullptr);
    const int bar = inner->ScrollBarSize();
    EXPECT_EQ(bar, area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area)) << "the style's bar width";
    QScrollBar* horz = area->horizontalScrollBar();
    QScrollBar* vert = area->verticalScrollBar();
    EXPECT_TRUE(horz->isVisible());
    EXPECT_TRUE(vert->isVisible());
    // Each bar takes its width from the other direction's room. With a bar of 15, for example, the
    // viewport is 185 by 135, and both maxima are 115: 300 - 185 and 250 - 135.
    EXPECT_EQ(area->viewport()->size(), QSize(200 - bar, 150 - bar));
    EXPECT_EQ(area->widget()->size(), QSize(300, 250)) << "the content as the form was made";
    EXPECT_EQ(horz->maximum(), 300 - (200 - bar));
    EXPECT_EQ(vert->maximum(), 250 - (150 - bar));

    QWidget* buttonWidget = WidgetOf(button);
    // True only if the whole button lies in the viewport. Mapping its corner through the widgets
    // takes the current scroll offset into account, which the control's own bounds do not.
    const auto inView = [&] {
        return area->viewport()->rect().contains(
            QRect(buttonWidget->mapTo(area->viewport(), QPoint(0, 0)), buttonWidget->size()));
    };
    EXPECT_FALSE(inView());
    horz->setValue(horz->maximum());
    vert->setValue(vert->maximum());
    EXPECT_TRUE(inView()) << "scrolled to the far corner";
    EXPECT_EQ(button->BoundsRect(), Rect(250, 210, 290, 235)) << "scrolling moves no control";

    // The panel now exceeds the 300 by 250 the form was made with, so the content grows to fill it
    // instead of staying at its old size. The button keeps its place.
    panel->SetBounds(0, 0, 400, 300);
    QApplication::processEvents();
    EXPECT_FALSE(horz->isVisible()) << "in room enough no bars";
    EXPECT_FALSE(vert->isVisible());
    EXPECT_EQ(area->widget()->size(), QSize(400, 300));
    EXPECT_EQ(buttonWidget->mapTo(area, QPoint(0, 0)), QPoint(250, 210));
}

// A page embedded in a window brings its own pop-up menu: it must reach the screen, at a
// point given in screen coordinates.
TEST_F(Peers, AnEmbeddedFormsPopupMenuShowsAtTheScreenPointOfItsControl)
{
    auto* panel = add<TPanel>();
    panel->SetBounds(30, 20, 200, 150);
    auto* inner = new TForm(form);
    inner->SetParent(panel);
    inner->SetBounds(4, 4, 150, 120);
    auto* button = new TSpeedButton(inner);
    button->SetParent(inner);
    button->SetBounds(10, 12, 24, 24);
    auto* menu = new TPopupMenu(inner);
    auto* item = new TMenuItem(inner);
    item->SetCaption(QStringLiteral("One"));
    menu->Items()->Add(item);
    inner->Show();
    ShowWithPeers(form);
    ASSERT_NE(menu->Peer(), nullptr);

    // The offset 24, 24 is the button's lower right corner. The conversion has to add up the
    // offsets of button, inner form, panel and outer form, and must agree with Qt's own mapping.
    const TPoint corner = ControlToScreen(button, 24, 24);
    const QPoint expected = WidgetOf(button)->mapToGlobal(QPoint(24, 24));
    EXPECT_EQ(corner.X, expected.x());
    EXPECT_EQ(corner.Y, expected.y());
    menu->Popup(corner.X, corner.Y);
    // The QMenu is looked up among the visible top-level widgets, which proves that it is on
    // screen and not merely created. The popup call has to return while the menu is open for this
    // to work.
    QMenu* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
            shown = m;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->pos(), expected);
    shown->hide();
}

// A pop-up menu that no form made a window for (one without an owner, as a chart series
// keeps for itself) still reaches the screen when popped up.
TEST_F(Peers, APopupMenuWithoutAnOwnerFormShows)
{
    ShowWithPeers(form);
    // The menu has no owner and lives on the stack, so showing the form cannot have made a peer
    // for it. The check before the popup confirms that, and leaves the making of the window to
    // Popup itself.
    TPopupMenu menu(nullptr);
    auto* item = new TMenuItem(&menu);
    item->SetCaption(QStringLiteral("One"));
    menu.Items()->Add(item);
    ASSERT_EQ(menu.Peer(), nullptr);
    menu.Popup(40, 50);
    QMenu* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
            shown = m;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->pos(), QPoint(40, 50));
    ASSERT_EQ(shown->actions().size(), 1);
    EXPECT_EQ(shown->actions().at(0)->text(), QStringLiteral("One"));
    // Closed before the menu goes out of scope, so that no open menu outlives the control behind
    // it.
    shown->hide();
}

TEST_F(Peers, ButtonsShowTheirPicture)
{
    auto* button = add<TSpeedButton>();
    ShowWithPeers(form);
    auto* qbutton = qobject_cast<QAbstractButton*>(WidgetOf(button));
    ASSERT_NE(qbutton, nullptr);
    EXPECT_TRUE(qbutton->icon().isNull());
    auto picture = std::make_shared<QImage>(16, 16, QImage::Format_ARGB32);
    picture->fill(Qt::red);
    // Set after the form is shown, so the picture has to reach a button that already exists.
    button->SetGlyphImage(picture);
    EXPECT_FALSE(qbutton->icon().isNull());
}

// A speed button with its focus rectangle draws it dotted 3 pixels inside its edge.
TEST_F(Peers, ASpeedButtonDrawsItsFocusRectangleWhenAsked)
{
    auto* button = add<TSpeedButton>();
    // A flat button at rest has no raised frame, which leaves the sampled row free of dark pixels
    // until the focus rectangle is drawn.
    button->SetFlat(true);
    button->SetBounds(0, 0, 40, 24);
    ShowWithPeers(form);
    QWidget* widget = WidgetOf(button);
    ASSERT_NE(widget, nullptr);
    // Dark pixels along the line 3 pixels below the top edge.
    const auto darkOnRow = [widget] {
        const QImage shot = widget->grab().toImage();
        int dark = 0;
        // The rectangle's upright sides lie 3 pixels in from the left and right edges. Skipping 4
        // columns at each end leaves them out, so only dots of the horizontal line are counted.
        for (int x = 4; x < shot.width() - 4; ++x)
            dark += shot.pixelColor(x, 3).lightness() < 128;
        return dark;
    };
    EXPECT_EQ(darkOnRow(), 0);
    button->SetFocusRect(true);
    // Of the 40 columns 32 are counted, and a line with every other pixel dark gives about 16.
    // Asking for more than 5 leaves room for a different start or spacing of the dots.
    EXPECT_GT(darkOnRow(), 5) << "dotted: every other pixel";
    button->SetFocusRect(false);
    EXPECT_EQ(darkOnRow(), 0);
}

TEST_F(Peers, ANumberedCursorShowsItsPicture)
{
    auto picture = std::make_shared<const QImage>(QImage(16, 16, QImage::Format_ARGB32));
    // The last two arguments are the hot spot, which must arrive in the Qt cursor along with the
    // picture. The picture's pixels are never filled because the test looks only at shape and hot
    // spot.
    SetScreenCursorImage(2021, picture, 1, 2);
    // An alias makes a number stand for a standard cursor, so the widget gets Qt's own shape and
    // no bitmap.
    SetScreenCursorAlias(2020, crHandPoint);
    auto* panel = add<TPanel>();
    auto* other = add<TPanel>();
    panel->SetCursor(2021);
    other->SetCursor(2020);
    ShowWithPeers(form);
    EXPECT_EQ(WidgetOf(panel)->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(WidgetOf(panel)->cursor().hotSpot(), QPoint(1, 2));
    EXPECT_EQ(WidgetOf(other)->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(Peers, AnExceptionInAHandlerBecomesAnErrorBox)
{
    // Answers message boxes with mrOk and records them, so that no box waits for a user. The guard
    // is declared after the responder and is therefore destroyed first, never leaving a destroyed
    // responder in place.
    Dialogs::ScriptedResponder answers;
    answers.defaultMessageAnswer = mrOk;
    Dialogs::ResponderGuard guard(&answers);
    auto* button = add<TButton>();
    int clicks = 0;
    button->OnClick = [&](TObject*) {
        ++clicks;
        throw std::runtime_error("'12,5x' is not a valid floating point value");
    };
    ShowWithPeers(form);
    auto* qbutton = qobject_cast<QPushButton*>(WidgetOf(button));
    ASSERT_NE(qbutton, nullptr);
    // The first click shows that the exception stops before it reaches Qt, whose event loop does
    // not support exceptions passing through it. The second shows that the button still works
    // afterwards, with a box of its own.
    qbutton->click();
    qbutton->click();
    EXPECT_EQ(clicks, 2) << "the program goes on";
    const auto messages = answers.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "'12,5x' is not a valid floating point value");
    EXPECT_EQ(messages[0].type, Dialogs::mtError);
}

}  // namespace extrapeerstest
