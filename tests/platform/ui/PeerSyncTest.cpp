// Controls shown through their Qt peers (offscreen): state flows both ways, and user
// input fires each event exactly once.
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/qt/QtDialogs.h"
#include "platform/ui/qt/QtPeers.h"

#include <QAbstractItemModel>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEnterEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QPointer>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QTabBar>
#include <QToolButton>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

template <class W>
W* widgetOf(const TControl* c)
{
    auto* w = qobject_cast<W*>(WidgetOf(c));
    EXPECT_NE(w, nullptr) << "no widget of the expected kind";
    return w;
}

// The colour a widget shows halfway down its left edge.
QColor leftEdge(QWidget* w)
{
    return w->grab().toImage().pixelColor(0, w->height() / 2);
}

// A left click (press and release) at a point of a widget.
void clickIn(QWidget* w, QPointF at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

void typeInto(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
    }
}

struct PeerFixture : ::testing::Test {
    TForm* form = nullptr;
    void SetUp() override
    {
        InstallQtPeers();
        form = new TForm();
        form->SetBounds(10, 10, 500, 400);
        form->SetCaption("Window");
    }
    void TearDown() override
    {
        delete form;
        UninstallQtPeers();
    }
    template <class T>
    T* add(TWinControl* parent = nullptr)
    {
        auto* c = new T(form);
        c->SetParent(parent ? parent : form);
        return c;
    }
};

// An exit handler that takes the focus back (a refused entry) keeps it on screen too: the
// control the focus was leaving for does not take the toolkit's focus afterwards.
TEST_F(PeerFixture, AFocusTakenBackByAnExitHandlerStaysWithTheToolkit)
{
    auto* a = add<TEdit>();
    auto* b = add<TEdit>();
    a->SetBounds(8, 8, 100, 21);
    b->SetBounds(8, 40, 100, 21);
    ShowWithPeers(form);
    WidgetOf(form)->activateWindow();
    a->SetFocus();
    QApplication::processEvents();
    int exits = 0, entries = 0;
    a->OnExit = [a, &exits](TObject*) {
        if (++exits == 1)
            a->SetFocus();
    };
    b->OnEnter = [&entries](TObject*) { ++entries; };
    b->SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(entries, 0);  // b never had the focus
    EXPECT_TRUE(a->Focused());
    EXPECT_TRUE(WidgetOf(a)->hasFocus());
    EXPECT_FALSE(WidgetOf(b)->hasFocus());
}

TEST_F(PeerFixture, EditTextFlowsBothWaysWithOneChangePerKeyAndAClickIsAClick)
{
    auto* edit = add<TEdit>();
    edit->SetText("start");
    ShowWithPeers(form);
    auto* line = widgetOf<QLineEdit>(edit);
    EXPECT_EQ(line->text(), "start");

    edit->SetText("");
    EXPECT_EQ(line->text(), "");
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    edit->OnKeyPress = [](TObject*, QChar& key) {
        if (key == ',')
            key = '.';
        if (key == 'x')
            key = QChar();
    };
    line->setFocus();
    typeInto(line, "1,5x");
    EXPECT_EQ(edit->Text(), "1.5");
    EXPECT_EQ(line->text(), "1.5");
    EXPECT_EQ(changes, 3);

    // A click of the mouse in the line is the edit's click.
    int clicks = 0;
    edit->OnClick = [&](TObject*) { ++clicks; };
    const QPointF at(4, 4);
    clickIn(line, at);
    EXPECT_EQ(clicks, 1);

    edit->SetEnabled(false);
    EXPECT_FALSE(line->isEnabled());
    edit->SetReadOnly(true);
    EXPECT_TRUE(line->isReadOnly());
}

TEST_F(PeerFixture, GridEditsInTheViewReachTheCells)
{
    auto* grid = add<TStringGrid>();
    grid->SetOptions(grid->Options() | goEditing);
    grid->SetCells(1, 0, "Name");
    ShowWithPeers(form);
    auto* view = widgetOf<QTableView>(grid);
    QAbstractItemModel* model = view->model();
    EXPECT_EQ(model->rowCount(), 5);
    EXPECT_EQ(model->data(model->index(0, 1)).toString(), "Name");

    std::vector<QString> reported;
    grid->OnSetEditText = [&](TObject*, int c, int r, const QString& v) {
        reported.push_back(QString("%1:%2=%3").arg(c).arg(r).arg(v));
    };
    EXPECT_TRUE(model->setData(model->index(2, 3), "7.25", Qt::EditRole));
    EXPECT_EQ(grid->Cells(3, 2), "7.25");
    EXPECT_EQ(reported, (std::vector<QString>{"3:2=7.25"}));
    EXPECT_FALSE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);  // fixed row

    grid->SetCells(2, 2, "program");
    EXPECT_EQ(model->data(model->index(2, 2)).toString(), "program");
    grid->SetRowCount(12);
    EXPECT_EQ(model->rowCount(), 12);
    grid->SetColWidths(1, 120);
    EXPECT_EQ(view->columnWidth(1), 120);
}

// Keys typed into a cell as the keyboard gives them (to the widget with the focus), then
// Enter: the text is stored once and the edit ends, without the view losing track of its
// editor; a key the grid's handler changes arrives changed.
TEST_F(PeerFixture, GridTypedCellsEndWithEnterOnce)
{
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"12", "12"}, {"1,5", "1.5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* grid = add<TStringGrid>();
        grid->SetOptions(grid->Options() | goEditing);
        grid->OnKeyPress = [](TObject*, QChar& key) {
            if (key == QLatin1Char(','))
                key = QLatin1Char('.');
        };
        ShowWithPeers(form);
        grid->MoveTo(2, 3);
        grid->SetFocus();
        QApplication::processEvents();
        int stores = 0;
        grid->OnSetEditText = [&](TObject*, int, int, const QString&) { ++stores; };
        static QStringList complaints;
        complaints.clear();
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type != QtDebugMsg && type != QtInfoMsg)
                complaints << text;
        });
        const auto key = [](int k, const QString& text) {
            QWidget* keys = QApplication::focusWidget();
            ASSERT_NE(keys, nullptr);
            QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
            QCoreApplication::sendEvent(keys, &press);
            QApplication::processEvents();
        };
        for (QChar ch : QString::fromLatin1(c.typed))
            key(ch == QLatin1Char(',') ? Qt::Key_Comma : Qt::Key_0 + ch.digitValue(), QString(ch));
        EXPECT_TRUE(grid->EditorMode());
        key(Qt::Key_Return, QStringLiteral("\r"));
        qInstallMessageHandler(previous);
        EXPECT_FALSE(grid->EditorMode());
        EXPECT_EQ(grid->Cells(2, 3), QString::fromLatin1(c.stored));
        EXPECT_EQ(stores, 1);
        EXPECT_TRUE(complaints.isEmpty()) << complaints.join(QLatin1Char('\n')).toStdString();
        delete grid;
    }
}

TEST_F(PeerFixture, GridClicksAskSelectCellAndMoveTheView)
{
    auto* grid = add<TStringGrid>();
    grid->SetBounds(0, 0, 400, 200);
    ShowWithPeers(form);
    auto* view = widgetOf<QTableView>(grid);
    grid->OnSelectCell = [](TObject*, int col, int, bool& can) { can = col != 4; };
    int clicks = 0;
    grid->OnClick = [&](TObject*) { ++clicks; };

    auto clickAt = [&](int col, int row) {
        const QPoint p = view->visualRect(view->model()->index(row, col)).center();
        clickIn(view->viewport(), p);
    };
    clickAt(2, 3);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(view->currentIndex().column(), 2);
    clickAt(4, 1);  // refused
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(view->currentIndex().column(), 2);
    EXPECT_EQ(clicks, 2);

    grid->SetRow(1);  // the program moves the current cell: the view follows
    EXPECT_EQ(view->currentIndex().row(), 1);
}

// The fixed rows and columns stay where they are while the body scrolls beneath them, by
// the program, a cursor key or a scroll bar; the cell under the pointer is the one clicked.
TEST_F(PeerFixture, GridFixedRowsAndColumnsStayWhileTheBodyScrolls)
{
    auto* grid = add<TStringGrid>();
    grid->SetBounds(0, 0, 300, 200);
    grid->SetDefaultRowHeight(20);
    grid->SetColCount(30);
    grid->SetRowCount(50);
    ShowWithPeers(form);
    auto* view = widgetOf<QTableView>(grid);
    const auto rowAtTop = [&](int nth) {  // the nth row shown from the top
        return view->indexAt(QPoint(2, 2 + view->rowHeight(0) * nth)).row();
    };
    const auto shown = [&](int col, int row) {
        return view->viewport()->rect().contains(view->visualRect(view->model()->index(row, col)));
    };
    const auto clickAt = [&](int col, int row) {
        const QPoint p = view->visualRect(view->model()->index(row, col)).center();
        clickIn(view->viewport(), p);
    };

    grid->SetRow(40);
    EXPECT_GT(grid->TopRow(), 1);
    EXPECT_EQ(rowAtTop(0), 0) << "the heading row scrolled away";
    EXPECT_EQ(rowAtTop(1), grid->TopRow());
    EXPECT_TRUE(shown(1, 40));
    const int clicked = grid->TopRow() + 2;
    clickAt(1, clicked);
    EXPECT_EQ(grid->Row(), clicked);
    EXPECT_EQ(view->currentIndex().row(), clicked);

    // A cursor key above the first body row shown scrolls back by one row, not onto the heading.
    grid->SetRow(grid->TopRow());
    const int top = grid->TopRow();
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &up);
    EXPECT_EQ(grid->Row(), top - 1);
    EXPECT_EQ(grid->TopRow(), top - 1);
    EXPECT_EQ(rowAtTop(0), 0);

    // The scroll bars move TopRow/LeftCol; the fixed cells stay.
    view->verticalScrollBar()->setValue(0);
    EXPECT_EQ(grid->TopRow(), 1);
    EXPECT_EQ(rowAtTop(1), 1);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    EXPECT_EQ(rowAtTop(0), 0);
    EXPECT_TRUE(shown(1, 49)) << "the last row shows at the end of the scroll bar";
    EXPECT_EQ(rowAtTop(1), grid->TopRow());

    grid->SetCol(25);
    EXPECT_GT(grid->LeftCol(), 1);
    EXPECT_EQ(view->indexAt(QPoint(2, 2)).column(), 0) << "the fixed column scrolled away";
    EXPECT_EQ(view->indexAt(QPoint(grid->ColWidths(0) + 3, 2)).column(), grid->LeftCol());
    EXPECT_TRUE(shown(25, 0));
    view->horizontalScrollBar()->setValue(0);
    EXPECT_EQ(grid->LeftCol(), 1);
    EXPECT_EQ(view->indexAt(QPoint(grid->ColWidths(0) + 3, 2)).column(), 1);
}

TEST_F(PeerFixture, AGridWithoutFixedRowsShowsItsFirstRow)
{
    // A label-and-value grid: one fixed column, no fixed row.
    auto* grid = add<TStringGrid>();
    grid->SetBounds(0, 0, 204, 100);
    grid->SetRowCount(4);
    grid->SetColCount(2);
    grid->SetFixedCols(1);
    grid->SetFixedRows(0);
    grid->SetCells(0, 0, QStringLiteral("Number of values"));
    ShowWithPeers(form);
    auto* view = widgetOf<QTableView>(grid);
    EXPECT_FALSE(view->isRowHidden(0));
    EXPECT_EQ(view->indexAt(QPoint(2, 2)).row(), 0);
    EXPECT_EQ(grid->TopRow(), 0);
}

TEST_F(PeerFixture, AControlsHintIsDrawnInTheApplicationsHintColour)
{
    auto* button = add<TButton>();
    button->SetBounds(0, 0, 80, 24);
    button->SetHint("Save the project");
    button->SetShowHint(true);
    ShowWithPeers(form);
    const TColor before = Application->HintColor();
    Application->SetHintColor(TColor(0xFFFF80));  // $00BBGGRR
    QWidget* widget = WidgetOf(button);
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(widget, &help);
    const QColor shown = QToolTip::palette().color(QPalette::ToolTipBase);
    QToolTip::hideText();
    Application->SetHintColor(before);
    EXPECT_EQ(shown, QColor(0x80, 0xFF, 0xFF));
}

// A list that hides itself when a row is clicked (the recent-file lists do) is clicked
// once: the focus leaving the hidden grid moves no cell, and without the option of tab
// moves a tab leaves the grid instead of walking its cells.
TEST_F(PeerFixture, AGridHiddenByItsOwnClickIsClickedOnce)
{
    auto* grid = add<TStringGrid>();
    grid->SetBounds(0, 0, 400, 200);
    auto* after = add<TEdit>();
    after->SetBounds(0, 220, 100, 20);
    ShowWithPeers(form);
    QApplication::setActiveWindow(WidgetOf(form));
    auto* view = widgetOf<QTableView>(grid);
    int clicks = 0;
    grid->OnClick = [&](TObject*) {
        ++clicks;
        grid->SetVisible(false);
    };
    const QPoint p = view->visualRect(view->model()->index(2, 2)).center();
    clickIn(view->viewport(), p);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 2);

    grid->OnClick = nullptr;
    grid->SetVisible(true);
    view->setFocus();
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &tab);
    EXPECT_EQ(grid->Col(), 2) << "a tab walked the cells of a grid without tab moves";
}

// The view scrolls by itself (wheel, scroll bar, arrow keys): the list's own idea of the
// rows on screen follows, so that a press finds the row under the pointer.
TEST_F(PeerFixture, AScrolledListFindsTheRowUnderThePointer)
{
    auto* list = add<TListBox>();
    list->SetStyle(lbOwnerDrawFixed);
    list->SetItemHeight(20);
    list->SetBounds(0, 0, 200, 100);
    for (int i = 0; i < 30; ++i)
        list->Items()->Add(QStringLiteral("row %1").arg(i));
    int pressed = -1;
    TRect pressedRect;
    list->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
        pressed = list->ItemAtPos(x, y);
        pressedRect = list->ItemRect(pressed);
    };
    ShowWithPeers(form);
    auto* view = widgetOf<QListView>(list);
    const auto pressRow = [&](int row) {
        const QRect r = view->visualRect(view->model()->index(row, 0));
        ASSERT_TRUE(view->viewport()->rect().contains(r.center())) << "row " << row << " is not on screen";
        const QPoint p = r.center();
        clickIn(view->viewport(), p);
        EXPECT_EQ(pressed, row);
        EXPECT_EQ(list->ItemIndex(), row);
        EXPECT_EQ(pressedRect.Top, r.top()) << "the row's rectangle where the view shows it";
    };
    pressRow(1);
    view->scrollToBottom();  // as the scroll bar does
    EXPECT_GT(list->TopIndex(), 0);
    pressRow(28);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() - 3);
    pressRow(list->TopIndex() + 1);
    list->SetTopIndex(12);  // the program scrolls: the view follows, the rows stay where they show
    EXPECT_EQ(view->indexAt(QPoint(2, 2)).row(), 12);
    pressRow(13);
}

// The toolkit makes a double click of two quick presses close together wherever the first
// went (a tab, then the list just below it): the list hears it as the press it is, and
// only a list that took the first press as well hears a double click.
TEST_F(PeerFixture, ADoubleClickCountsOnlyOnTheWidgetOfItsFirstPress)
{
    auto* tabs = add<TTabControl>();
    tabs->SetBounds(0, 0, 200, 24);
    tabs->Tabs()->SetText("One\nTwo");
    auto* list = add<TListBox>();
    list->SetBounds(0, 26, 200, 100);
    list->Items()->SetText("a\nb\nc");
    int doubles = 0;
    list->OnDblClick = [&](TObject*) { ++doubles; };
    ShowWithPeers(form);
    auto* view = widgetOf<QListView>(list);
    QTabBar* tabBar = WidgetOf(tabs)->findChild<QTabBar*>();
    ASSERT_NE(tabBar, nullptr);
    quint64 time = 1000;
    const auto send = [&](QWidget* w, QEvent::Type type, QPoint at) {
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        e.setTimestamp(time += 100);
        QCoreApplication::sendEvent(w, &e);
    };
    const auto rowAt = [&](int row) { return view->visualRect(view->model()->index(row, 0)).center(); };
    const QPoint secondTab = tabBar->tabRect(1).center();

    // The tab, then the list: what the toolkit hands over as a double click is a press.
    send(tabBar, QEvent::MouseButtonPress, secondTab);
    send(tabBar, QEvent::MouseButtonRelease, secondTab);
    send(view->viewport(), QEvent::MouseButtonDblClick, rowAt(1));
    send(view->viewport(), QEvent::MouseButtonRelease, rowAt(1));
    EXPECT_EQ(doubles, 0) << "no double click on the list";
    EXPECT_EQ(list->ItemIndex(), 1) << "the press chose the row";

    // Both presses on the list: a double click.
    send(view->viewport(), QEvent::MouseButtonPress, rowAt(2));
    send(view->viewport(), QEvent::MouseButtonRelease, rowAt(2));
    send(view->viewport(), QEvent::MouseButtonDblClick, rowAt(2));
    send(view->viewport(), QEvent::MouseButtonRelease, rowAt(2));
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(list->ItemIndex(), 2);
}

TEST_F(PeerFixture, CheckBoxAndRadioClicksFireOnceAndStayInStep)
{
    auto* box = add<TCheckBox>();
    auto* r1 = add<TRadioButton>();
    auto* r2 = add<TRadioButton>();
    ShowWithPeers(form);
    int boxClicks = 0;
    box->OnClick = [&](TObject*) { ++boxClicks; };
    auto* qbox = widgetOf<QCheckBox>(box);
    qbox->click();
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(qbox->isChecked());
    EXPECT_EQ(boxClicks, 1);
    box->SetChecked(false);
    EXPECT_FALSE(qbox->isChecked());
    EXPECT_EQ(boxClicks, 2);

    r1->SetChecked(true);
    qobject_cast<QAbstractButton*>(WidgetOf(r2))->click();
    EXPECT_TRUE(r2->Checked());
    EXPECT_FALSE(r1->Checked());
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(WidgetOf(r1))->isChecked());
}

TEST_F(PeerFixture, CheckBoxAndRadioTakeAClickAnywhereInTheirBounds)
{
    auto* box = add<TCheckBox>();
    box->SetBounds(0, 0, 200, 17);
    box->SetCaption("Sep");
    auto* radio = add<TRadioButton>();
    radio->SetBounds(0, 30, 200, 17);
    radio->SetCaption("Model");
    ShowWithPeers(form);
    for (TControl* control : {static_cast<TControl*>(box), static_cast<TControl*>(radio)}) {
        QWidget* w = WidgetOf(control);
        const QPoint p(w->width() - 5, w->height() / 2);  // far right of the short caption
        clickIn(w, p);
    }
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(radio->Checked());
}

// Radio groups as the editors design them, some tight: every item shows whole inside the
// group's frame, below its title, apart from the others. A group with room keeps the
// style's own layout.
TEST_F(PeerFixture, RadioGroupItemsShowApartInTheSizeTheGroupWasGiven)
{
    struct Case {
        int width, height, columns;
        QStringList items;
    };
    const Case cases[] = {
        {120, 80, 1, {"&Default", "Oth&er", "Bo&th"}},
        {200, 44, 3, {"&X", "&Y", "&Both"}},
        {240, 40, 3, {"&All", "&Lower", "&Higher"}},
        {236, 40, 2, {"Focus", "Explode"}},
        {138, 66, 1, {"P&ortrait", "&Landscape"}},
    };
    std::vector<TRadioGroup*> groups;
    int top = 0;
    for (const Case& c : cases) {
        auto* group = add<TRadioGroup>();
        group->SetBounds(8, top, c.width, c.height);
        group->SetCaption("Style:");
        group->Items()->SetStringList(c.items);
        group->SetColumns(c.columns);
        groups.push_back(group);
        top += c.height + 4;
    }
    auto* roomy = add<TRadioGroup>();
    roomy->SetBounds(260, 0, 150, 200);
    roomy->SetCaption("Style:");
    roomy->Items()->SetStringList({"One", "Two", "Three"});
    ShowWithPeers(form);
    QApplication::processEvents();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        auto* box = widgetOf<QGroupBox>(groups[g]);
        const QList<QRadioButton*> buttons = box->findChildren<QRadioButton*>();
        ASSERT_EQ(buttons.size(), cases[g].items.size());
        for (int i = 0; i < buttons.size(); ++i) {
            const QRect r = buttons[i]->geometry();
            EXPECT_TRUE(box->rect().contains(r))
                << "group " << g << ", item " << i << " at " << r.y() << "+" << r.height() << " in " << box->height();
            EXPECT_GE(r.top(), box->contentsRect().top()) << "group " << g << ", item " << i << " over the title";
            const int indicator = buttons[i]->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, buttons[i]);
            EXPECT_GE(r.height(), std::max(indicator, buttons[i]->fontMetrics().height()))
                << "group " << g << ", item " << i << " shows whole";
            for (int j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(r.intersects(buttons[j]->geometry())) << "group " << g << ", items " << i << ", " << j;
        }
    }
    auto* layout = widgetOf<QGroupBox>(roomy)->layout();
    ASSERT_NE(layout, nullptr);
    QWidget window;
    auto* plain = new QGroupBox(&window);
    auto* standard = new QGridLayout(plain);
    EXPECT_EQ(layout->contentsMargins(), standard->contentsMargins()) << "a roomy group keeps the style's margins";
    EXPECT_EQ(layout->spacing(), standard->spacing());
}

TEST_F(PeerFixture, MenuActionsClickItemsAndShowTheirState)
{
    auto* menu = new TMainMenu(form);
    form->SetMenu(menu);
    auto* top = new TMenuItem(form);
    top->SetCaption("&Language");
    menu->Items()->Add(top);
    auto* czech = new TMenuItem(form);
    auto* english = new TMenuItem(form);
    for (TMenuItem* i : {czech, english})
        i->SetRadioItem(true), i->SetGroupIndex(1), top->Add(i);
    czech->SetCaption("&Czech");
    english->SetCaption("&English");
    czech->SetChecked(true);
    english->SetShortCut("Ctrl+E");
    int clicks = 0;
    english->OnClick = [&](TObject*) {
        ++clicks;
        english->SetChecked(true);
    };
    ShowWithPeers(form);
    QAction* action = ActionOf(english);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->shortcut(), QKeySequence("Ctrl+E"));
    action->trigger();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(english->Checked());
    EXPECT_FALSE(czech->Checked());
    EXPECT_TRUE(action->isChecked());
    EXPECT_FALSE(ActionOf(czech)->isChecked());
    english->SetEnabled(false);
    EXPECT_FALSE(action->isEnabled());
    EXPECT_GT(form->MenuBarHeight(), 0);
}

// A flat combo shows its frame only while the mouse is over it or it has the focus, and
// opens its list as wide as asked.
TEST_F(PeerFixture, AFlatComboShowsItsFrameOnlyWhenHoveredOrFocused)
{
    auto* combo = add<TComboBox>();
    combo->SetFlat(true);
    combo->SetDropDownWidth(300);
    combo->Items()->SetText("a\nb");
    auto* plain = add<TComboBox>();
    ShowWithPeers(form);
    auto* q = widgetOf<QComboBox>(combo);
    EXPECT_FALSE(q->hasFrame());
    EXPECT_TRUE(widgetOf<QComboBox>(plain)->hasFrame());
    // The style draws the frame of a drop-down list whatever the frame setting: the flat
    // combo at rest paints its edge over in the button face.
    const QColor face = q->palette().color(QPalette::Button);
    EXPECT_EQ(leftEdge(q), face);
    EXPECT_NE(leftEdge(widgetOf<QComboBox>(plain)), face);
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(q, &enter);
    EXPECT_TRUE(q->hasFrame()) << "hovered";
    EXPECT_NE(leftEdge(q), face) << "hovered";
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(q, &leave);
    EXPECT_FALSE(q->hasFrame());
    EXPECT_EQ(leftEdge(q), face);
    q->showPopup();
    EXPECT_GE(q->view()->minimumWidth(), 300);
    q->hidePopup();
}

// The list drops down as many rows as the combo asks for, 8 unless set.
TEST_F(PeerFixture, AComboListShowsItsDropDownCountOfRows)
{
    auto* tall = add<TComboBox>();
    tall->SetDropDownCount(12);
    auto* plain = add<TComboBox>();
    for (int i = 0; i < 15; ++i) {
        tall->Items()->Add(QString::number(i));
        plain->Items()->Add(QString::number(i));
    }
    ShowWithPeers(form);
    EXPECT_EQ(widgetOf<QComboBox>(tall)->maxVisibleItems(), 12);
    EXPECT_EQ(widgetOf<QComboBox>(plain)->maxVisibleItems(), 8);
    // The open list shows that many rows and scrolls to the rest.
    for (auto [combo, rows] : {std::pair{tall, 12}, std::pair{plain, 8}}) {
        auto* q = widgetOf<QComboBox>(combo);
        q->showPopup();
        QAbstractItemView* view = q->view();
        const int last = view->indexAt(QPoint(4, view->viewport()->height() - 2)).row();
        EXPECT_EQ(last, rows - 1) << rows;
        EXPECT_GT(view->verticalScrollBar()->maximum(), 0) << rows;
        EXPECT_TRUE(view->verticalScrollBar()->isVisible()) << rows << ": the rest of the list lies out of sight";
        q->hidePopup();
    }
}

// The row count and the flat look set after the combo is shown reach the shown control:
// an open list grows or shrinks to the new count at once, a closed one opens with it.
TEST_F(PeerFixture, ACombosRowCountAndFlatLookReachTheShownControl)
{
    auto* combo = add<TComboBox>();
    for (int i = 0; i < 20; ++i)
        combo->Items()->Add(QString::number(i));
    ShowWithPeers(form);
    auto* q = widgetOf<QComboBox>(combo);
    auto lastRowShown = [q] {
        QAbstractItemView* view = q->view();
        return view->indexAt(QPoint(4, view->viewport()->height() - 2)).row();
    };
    q->showPopup();
    ASSERT_EQ(lastRowShown(), 7);
    const struct {
        int count;
        bool open;
        int lastRow;
    } cases[] = {
        {12, true, 11},  // the open list grows
        {5, true, 4},    // and shrinks
        {15, false, 14}, // a closed list opens with the new count
    };
    for (const auto& c : cases) {
        if (!c.open)
            q->hidePopup();
        combo->SetDropDownCount(c.count);
        EXPECT_EQ(q->maxVisibleItems(), c.count);
        if (!c.open)
            q->showPopup();
        EXPECT_EQ(lastRowShown(), c.lastRow) << c.count << (c.open ? " set while open" : " set while closed");
    }
    q->hidePopup();

    // The flat look, also of a drop-down list, whose frame the style draws whatever the
    // frame setting: at rest its edge is painted over in the button face.
    for (const TComboBoxStyle style : {csDropDown, csDropDownList}) {
        combo->SetStyle(style);
        const QColor face = q->palette().color(QPalette::Button);
        EXPECT_TRUE(q->hasFrame()) << style;
        EXPECT_NE(leftEdge(q), face) << style << ": the style's frame";
        combo->SetFlat(true);
        EXPECT_FALSE(q->hasFrame()) << style << ": flat once shown";
        EXPECT_EQ(leftEdge(q), face) << style << ": the frame painted over";
        combo->SetFlat(false);
        EXPECT_TRUE(q->hasFrame()) << style << ": framed again";
        EXPECT_NE(leftEdge(q), face) << style;
    }
}

TEST_F(PeerFixture, ComboSpinAndPagesReportUserChoices)
{
    auto* combo = add<TComboBox>();
    combo->Items()->SetText("a\nb\nc");
    auto* spin = add<TSpinEdit>();
    spin->SetMinValue(1);
    spin->SetMaxValue(10);
    auto* pages = add<TPageControl>();
    auto* p1 = new TTabSheet(form);
    p1->SetPageControl(pages);
    p1->SetCaption("One");
    auto* p2 = new TTabSheet(form);
    p2->SetPageControl(pages);
    p2->SetCaption("Two");
    ShowWithPeers(form);

    int comboChanges = 0, spinChanges = 0, pageChanges = 0;
    combo->OnChange = [&](TObject*) { ++comboChanges; };
    spin->OnChange = [&](TObject*) { ++spinChanges; };
    pages->OnChange = [&](TObject*) { ++pageChanges; };

    auto* qcombo = widgetOf<QComboBox>(combo);
    EXPECT_EQ(qcombo->count(), 3);
    qcombo->setCurrentIndex(2);
    emit qcombo->activated(2);
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(comboChanges, 1);
    combo->SetItemIndex(0);
    EXPECT_EQ(qcombo->currentIndex(), 0);

    auto* qspin = widgetOf<QSpinBox>(spin);
    qspin->setValue(7);
    EXPECT_EQ(spin->Value(), 7);
    EXPECT_EQ(spinChanges, 1);
    spin->SetValue(3);
    EXPECT_EQ(qspin->value(), 3);
    EXPECT_EQ(spinChanges, 2);

    auto* tabs = widgetOf<QTabWidget>(pages);
    EXPECT_EQ(tabs->tabText(1), "Two");
    tabs->setCurrentIndex(1);
    EXPECT_EQ(pages->ActivePage(), p2);
    EXPECT_EQ(pageChanges, 1);
    pages->SetActivePage(p1);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(pageChanges, 1);
}

// The user walks a tree with the arrow keys: Right opens the current node and Down goes on
// to its first child; opening keeps the view's items, so the current node stays current.
// A node added by the program still shows.
TEST_F(PeerFixture, ATreeOpenedWithTheKeysKeepsItsCurrentNode)
{
    auto* tree = add<TTreeView>();
    tree->SetBounds(0, 0, 200, 150);
    TTreeNode* first = tree->AddChild(nullptr, "first");
    tree->AddChild(first, "first's child");
    TTreeNode* second = tree->AddChild(nullptr, "second");
    tree->AddChild(second, "second's child");
    QStringList selected;
    tree->OnChange = [&](TObject*, TTreeNode* node) { selected << (node ? node->Text() : QStringLiteral("none")); };
    int opened = 0;
    tree->OnExpanded = [&](TObject*, TTreeNode*) { ++opened; };
    ShowWithPeers(form);
    auto* view = widgetOf<QTreeWidget>(tree);
    tree->SetSelected(second);
    QTreeWidgetItem* secondItem = view->currentItem();
    ASSERT_NE(secondItem, nullptr);
    const auto key = [&](Qt::Key k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &press);
        QApplication::processEvents();
    };
    key(Qt::Key_Right);
    EXPECT_TRUE(second->Expanded());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(view->currentItem(), secondItem) << "the current item went with the opening";
    EXPECT_EQ(tree->Selected(), second);
    key(Qt::Key_Down);
    EXPECT_EQ(tree->Selected(), second->Item(0));
    EXPECT_EQ(selected, (QStringList{"second", "second's child"}));

    tree->AddChild(first, "added");
    first->SetExpanded(true);
    ASSERT_EQ(view->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(view->topLevelItem(0)->child(1)->text(0), "added");
    EXPECT_TRUE(view->topLevelItem(0)->isExpanded());
    EXPECT_EQ(view->currentItem()->text(0), "second's child");
}

// A click on a node fires the tree's OnClick, also on the node already selected, where
// the selection (and so OnChange) stays as it was.
TEST_F(PeerFixture, AClickOnATreeNodeFiresOnClickAlsoOnTheSelectedOne)
{
    auto* tree = add<TTreeView>();
    tree->SetBounds(0, 0, 200, 120);
    TTreeNode* first = tree->AddChild(nullptr, "first");
    TTreeNode* second = tree->AddChild(nullptr, "second");
    int clicks = 0, changes = 0;
    tree->OnClick = [&](TObject*) { ++clicks; };
    tree->OnChange = [&](TObject*, TTreeNode*) { ++changes; };
    ShowWithPeers(form);
    tree->SetSelected(first);
    changes = 0;
    auto* view = widgetOf<QTreeWidget>(tree);
    ASSERT_NE(view, nullptr);
    const auto clickOn = [&](int row) {
        const QPoint p = view->visualItemRect(view->topLevelItem(row)).center();
        clickIn(view->viewport(), p);
        QApplication::processEvents();
    };
    clickOn(0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(changes, 0) << "the selected node was clicked";
    EXPECT_EQ(tree->Selected(), first);
    clickOn(1);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(tree->Selected(), second);
}

TEST_F(PeerFixture, HotTrackingTreeHighlightsTheNodeUnderTheMouse)
{
    auto* tree = add<TTreeView>();
    tree->SetBounds(0, 0, 200, 120);
    for (const char* text : {"one", "two", "three"})
        tree->Add(nullptr, QString::fromLatin1(text));
    EXPECT_FALSE(tree->HotTrack());
    ShowWithPeers(form);
    auto* view = widgetOf<QTreeWidget>(tree);
    ASSERT_NE(view, nullptr);
    QWidget* viewport = view->viewport();
    const QRect second = view->visualItemRect(view->topLevelItem(1));
    const QRect third = view->visualItemRect(view->topLevelItem(2));
    ASSERT_FALSE(second.isEmpty());
    // Beyond the text, where only the item's background shows.
    const QPoint inSecond(second.right() - 4, second.center().y()), inThird(third.right() - 4, third.center().y());
    const auto hoverAt = [&](const QPoint& at, const QPoint& from) {
        QHoverEvent move(QEvent::HoverMove, at, viewport->mapToGlobal(QPointF(at)), from);
        QCoreApplication::sendEvent(viewport, &move);
        QApplication::processEvents();
        return viewport->grab().toImage();
    };
    for (const bool hot : {false, true, false}) {
        tree->SetHotTrack(hot);
        EXPECT_EQ(tree->HotTrack(), hot);
        hoverAt(QPoint(1, viewport->height() - 1), QPoint(2, viewport->height() - 1));
        const QImage picture = hoverAt(inSecond, QPoint(1, viewport->height() - 1));
        EXPECT_EQ(picture.pixelColor(inSecond) != picture.pixelColor(inThird), hot)
            << (hot ? "hot tracking on" : "hot tracking off");
    }
    EXPECT_EQ(tree->Selected(), nullptr) << "hovering selects nothing";
}

TEST_F(PeerFixture, TrackBarKeysStepByTheLineAndPageSizes)
{
    auto* track = add<TTrackBar>();
    track->SetMax(100);
    EXPECT_EQ(track->LineSize(), 1);
    track->SetLineSize(0);
    EXPECT_EQ(track->LineSize(), 1) << "a step is at least 1";
    track->SetPageSize(0);
    EXPECT_EQ(track->PageSize(), 1) << "a page is at least 1";
    ShowWithPeers(form);
    auto* slider = widgetOf<QSlider>(track);
    ASSERT_NE(slider, nullptr);
    int changes = 0;
    track->OnChange = [&](TObject*) { ++changes; };
    const auto press = [&](Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(slider, &event);
    };
    const struct {
        int lineSize, pageSize, start;
        Qt::Key key;
        int expected;
    } cases[] = {
        {1, 10, 50, Qt::Key_Right, 51},  {10, 10, 50, Qt::Key_Right, 60}, {10, 10, 50, Qt::Key_Left, 40},
        {10, 10, 95, Qt::Key_Right, 100}, {10, 10, 3, Qt::Key_Left, 0},   // kept within the range
        {1, 20, 50, Qt::Key_PageUp, 70}, {5, 5, 50, Qt::Key_PageDown, 45}, {1, 200, 50, Qt::Key_PageUp, 100},
    };
    for (const auto& c : cases) {
        track->SetLineSize(c.lineSize);
        track->SetPageSize(c.pageSize);
        EXPECT_EQ(slider->singleStep(), c.lineSize);
        EXPECT_EQ(slider->pageStep(), c.pageSize);
        track->SetPosition(c.start);
        changes = 0;
        press(c.key);
        EXPECT_EQ(track->Position(), c.expected) << "step " << c.lineSize << " from " << c.start;
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(slider->value(), c.expected);
    }
}

// A click beside the thumb pages towards it anywhere across the bar, not only on the thin
// line the style draws; a click on the thumb itself does not page.
TEST_F(PeerFixture, TrackBarClickBesideTheThumbPages)
{
    auto* track = add<TTrackBar>();
    track->SetBounds(0, 0, 270, 26);
    track->SetMin(1);
    track->SetMax(100);
    track->SetPageSize(10);
    ShowWithPeers(form);
    auto* slider = widgetOf<QSlider>(track);
    ASSERT_NE(slider, nullptr);
    const auto click = [&](QPoint at) {
        clickIn(slider, at);
    };
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = Qt::Horizontal;
    option.minimum = 1;
    option.maximum = 100;
    option.sliderPosition = option.sliderValue = 50;
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    option.subControls = QStyle::SC_All;
    const struct {
        int start, x, y, expected;
    } cases[] = {
        {50, 250, 13, 60}, {50, 250, 2, 60},   {50, 250, 23, 60},  // right of the thumb, at any height
        {50, 10, 13, 40},  {50, 10, 23, 40},   {95, 262, 13, 100},  // left of it; kept within the range
    };
    for (const auto& c : cases) {
        track->SetPosition(c.start);
        int changes = 0;
        track->OnChange = [&](TObject*) { ++changes; };
        click({c.x, c.y});
        EXPECT_EQ(track->Position(), c.expected) << "from " << c.start << " at " << c.x << "," << c.y;
        EXPECT_EQ(changes, 1);
    }
    track->SetPosition(50);
    const QRect thumb =
        slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    click(thumb.center());
    EXPECT_EQ(track->Position(), 50) << "a click on the thumb does not page";
    track->OnChange = nullptr;
}

TEST_F(PeerFixture, SheetsMovedIntoAShownPageControlKeepTheirOrder)
{
    auto* pages = add<TPageControl>();
    auto* first = new TTabSheet(form);
    first->SetPageControl(pages);
    first->SetCaption("First");
    auto* source = add<TPageControl>();
    for (const char* caption : {"A", "B", "C"}) {
        auto* sheet = new TTabSheet(form);
        sheet->SetPageControl(source);
        sheet->SetCaption(caption);
    }
    ShowWithPeers(form);
    while (source->PageCount() > 0)
        source->Pages(0)->SetPageControl(pages);
    auto* tabs = widgetOf<QTabWidget>(pages);
    ASSERT_EQ(tabs->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tabs->tabText(i), pages->Pages(i)->Caption()) << i;
    EXPECT_EQ(tabs->tabText(3), "C");
}

// A row of tabs wider than its page control, two of them not offered (the Walls page's
// shape tabs in a narrow editor): the scroll arrows bring the tabs cut off into view, and
// the program's own refreshing of the pages leaves the row where the arrows put it.
TEST_F(PeerFixture, TheScrollArrowsOfANarrowTabRowStayWhereTheyScrolled)
{
    auto* pages = add<TPageControl>();
    pages->SetBounds(0, 0, 200, 120);
    for (const char* caption : {"Options", "Format", "Border", "Pattern", "Shadow", "Emboss", "Picture", "Font",
                                "Children"}) {
        auto* sheet = new TTabSheet(form);
        sheet->SetPageControl(pages);
        sheet->SetCaption(caption);
    }
    // Tabs the page does not offer.
    pages->Pages(7)->SetTabVisible(false);
    pages->Pages(8)->SetTabVisible(false);
    pages->SetActivePage(pages->Pages(0));
    ShowWithPeers(form);
    QApplication::processEvents();
    auto* tabs = widgetOf<QTabWidget>(pages);
    ASSERT_NE(tabs, nullptr);
    QTabBar* bar = tabs->tabBar();
    QToolButton* right = nullptr;
    for (QToolButton* b : bar->findChildren<QToolButton*>())
        if (b->arrowType() == Qt::RightArrow)
            right = b;
    ASSERT_NE(right, nullptr) << "the row has scroll arrows";
    ASSERT_TRUE(right->isVisible());
    const auto firstTabLeft = [bar] {
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == "Options")
                return bar->tabRect(i).left();
        return -1000;
    };
    const int before = firstTabLeft();
    for (int i = 0; i < 3; ++i) {
        const QPointF at(8, 8);
        clickIn(right, at);
    }
    const int scrolled = firstTabLeft();
    EXPECT_LT(scrolled, before) << "the arrows scroll the row";
    pages->SetActivePage(pages->Pages(0));
    pages->Pages(2)->SetTabVisible(true);
    QApplication::processEvents();
    EXPECT_EQ(firstTabLeft(), scrolled) << "refreshing the pages keeps the row where it was";
    // The shown tabs keep the pages' order.
    QStringList shown;
    for (int i = 0; i < bar->count(); ++i)
        if (bar->isTabVisible(i))
            shown << bar->tabText(i);
    EXPECT_EQ(shown.join(' '), "Options Format Border Pattern Shadow Emboss Picture");
}

TEST_F(PeerFixture, NestedPagesAreTheSizeTheirTabsLeaveThem)
{
    auto* outer = add<TPageControl>();
    outer->SetAlign(alClient);
    auto* sheet = new TTabSheet(form);
    sheet->SetPageControl(outer);
    auto* inner = add<TPageControl>(sheet);
    inner->SetAlign(alClient);
    auto* page = new TTabSheet(form);
    page->SetPageControl(inner);
    auto* panel = add<TPanel>(page);
    panel->SetAlign(alClient);
    auto* bottom = add<TPanel>(page);
    bottom->SetAlign(alBottom);
    ShowWithPeers(form);
    QApplication::processEvents();
    for (TTabSheet* s : {sheet, page}) {
        const QWidget* w = WidgetOf(s);
        EXPECT_EQ(s->Width(), w->width());
        EXPECT_EQ(s->Height(), w->height());
        EXPECT_LT(s->Height(), s->PageControl()->Height()) << "the tabs take their room";
    }
    EXPECT_EQ(WidgetOf(panel)->height() + WidgetOf(bottom)->height(), WidgetOf(page)->height());
    EXPECT_EQ(bottom->Top() + bottom->Height(), page->Height()) << "the bottom panel shows";

    // Resizing the window keeps the pages inside their page controls.
    form->SetBounds(10, 10, 420, 300);
    QApplication::processEvents();
    EXPECT_EQ(page->Height(), WidgetOf(page)->height());
    EXPECT_LT(page->Height(), inner->Height());
}

TEST_F(PeerFixture, MemoLinesAndStatusPanelsShowTheirTexts)
{
    auto* memo = add<TMemo>();
    auto* status = add<TStatusBar>();
    status->AddPanel("12:00", 60);
    status->AddPanel("");
    ShowWithPeers(form);
    auto* text = widgetOf<QPlainTextEdit>(memo);
    memo->Lines()->Add("first");
    memo->Lines()->Add("second");
    EXPECT_EQ(text->toPlainText(), "first\nsecond");
    int changes = 0;
    memo->OnChange = [&](TObject*) { ++changes; };
    text->setPlainText("typed\nlines\nhere");
    EXPECT_EQ(memo->Lines()->Count(), 3);
    EXPECT_EQ(changes, 1);
    // The user's selection, its lines joined as the memo's text joins them.
    QTextCursor cursor = text->textCursor();
    cursor.setPosition(2);
    cursor.setPosition(8, QTextCursor::KeepAnchor);
    text->setTextCursor(cursor);
    EXPECT_EQ(memo->SelText(), "ped\r\nli");
    cursor.clearSelection();
    text->setTextCursor(cursor);
    EXPECT_EQ(memo->SelText(), "");

    status->SetPanelText(1, "Reading the project");
    const auto labels = WidgetOf(status)->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[1]->text(), "Reading the project");
}

// A flat memo shows one plain line round its text; the sunken frame comes back after.
TEST_F(PeerFixture, AFlatMemoHasAPlainLineForAFrame)
{
    auto* memo = add<TMemo>();
    ShowWithPeers(form);
    auto* text = widgetOf<QPlainTextEdit>(memo);
    EXPECT_EQ(text->frameShadow(), QFrame::Sunken);
    memo->SetFlatBorder(true);
    EXPECT_EQ(text->frameShape(), QFrame::Box);
    EXPECT_EQ(text->frameShadow(), QFrame::Plain);
    EXPECT_EQ(text->lineWidth(), 1);
    memo->SetFlatBorder(false);
    EXPECT_EQ(text->frameShadow(), QFrame::Sunken);
}

// A hint wider than the bar shows whole in a bar tall enough for two lines; a bar of one
// line keeps it in one line, its start readable.
TEST_F(PeerFixture, ALongStatusTextGoesOnInASecondLineWhereTheBarHasOne)
{
    auto* status = add<TStatusBar>();
    status->AddPanel("12:00", 60);
    status->AddPanel("");
    ShowWithPeers(form);
    QLabel* label = WidgetOf(status)->findChildren<QLabel*>().value(1);
    ASSERT_NE(label, nullptr);
    const QFontMetrics metrics(label->font());
    // About one and a half lines of the panel.
    QString text;
    while (metrics.horizontalAdvance(text) < label->width() * 3 / 2)
        text += "words of a long hint ";
    status->SetPanelText(1, text);
    for (const int height : {19, 2 * metrics.lineSpacing() + 6}) {
        SCOPED_TRACE(height);
        status->SetHeight(height);
        QApplication::processEvents();
        const bool twoLines = height > 19;
        EXPECT_EQ(label->wordWrap(), twoLines);
        if (twoLines)
            EXPECT_LE(label->heightForWidth(label->width()), label->height());
    }
}

TEST_F(PeerFixture, FormStateReachesTheWindowAndTheCloseButtonAsksTheForm)
{
    form->SetFormStyle(fsStayOnTop);
    ShowWithPeers(form);
    QWidget* window = WidgetOf(form);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Window");
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    form->SetCaption("Renamed");
    EXPECT_EQ(window->windowTitle(), "Renamed");
    form->SetEnabled(false);  // "modal by disabling the opener"
    EXPECT_FALSE(window->isEnabled());
    form->SetEnabled(true);

    bool allow = false;
    form->OnCloseQuery = [&](TObject*, bool& can) { can = allow; };
    window->close();
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(window->isVisible());
    allow = true;
    window->close();
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(PeerFixture, ControlsAddedToAShownFormGetWidgets)
{
    ShowWithPeers(form);
    auto* label = add<TLabel>();
    label->SetCaption("&Later");
    auto* text = widgetOf<QLabel>(label);
    EXPECT_EQ(text->text(), "Later");
    EXPECT_TRUE(text->isVisible());
    auto* panel = add<TPanel>();
    panel->SetAlign(alClient);
    EXPECT_EQ(WidgetOf(panel)->geometry(), QRect(0, 0, form->ClientWidth(), form->ClientHeight()));
    delete label;  // its widget goes with it
    EXPECT_EQ(WidgetOf(panel)->findChildren<QLabel*>().size(), 0);
}

// Multi-line captions of the chart library separate their lines by a carriage return.
TEST_F(PeerFixture, ALabelBreaksItsLineAtACarriageReturn)
{
    ShowWithPeers(form);
    auto* label = add<TLabel>();
    label->SetCaption("Circular: one");
    const int oneLine = label->Height();
    for (const char* caption : {"Circular\rGauge: two", "Circular\r\nGauge: two"}) {
        SCOPED_TRACE(caption);
        label->SetCaption(caption);
        EXPECT_EQ(widgetOf<QLabel>(label)->text(), "Circular\nGauge: two");
        EXPECT_GT(label->Height(), oneLine) << "sized to both lines";
        EXPECT_EQ(label->Caption(), caption) << "the caption itself is kept";
    }
}

TEST_F(PeerFixture, PagesMovedIntoAShownPageControlKeepTheirOrder)
{
    auto* dest = add<TPageControl>();
    auto* first = new TTabSheet(form);
    first->SetPageControl(dest);
    first->SetCaption("Options");
    ShowWithPeers(form);
    // Pages of a page control never shown, moved one by one (as an embedded editor's are).
    TForm source;
    auto* from = new TPageControl(&source);
    from->SetParent(&source);
    for (const char* caption : {"A", "B", "C"}) {
        auto* sheet = new TTabSheet(&source);
        sheet->SetPageControl(from);
        sheet->SetCaption(caption);
    }
    while (from->PageCount() > 0)
        from->Pages(0)->SetPageControl(dest);
    auto* tabs = widgetOf<QTabWidget>(dest);
    ASSERT_EQ(tabs->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tabs->tabText(i), (QStringList{"Options", "A", "B", "C"})[i]) << i;
}

TEST_F(PeerFixture, CustomPaintControlPaintsThroughItsCallback)
{
    auto* chart = add<TCustomPaintControl>();
    chart->SetBounds(0, 0, 50, 40);
    int paints = 0;
    chart->OnPaint = [&](TObject*, QPainter* painter) {
        ++paints;
        painter->fillRect(0, 0, 50, 40, Qt::red);
    };
    std::vector<int> downs;
    chart->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) { downs = {x, y}; };
    ShowWithPeers(form);
    const QImage image = WidgetOf(chart)->grab().toImage();
    EXPECT_GT(paints, 0);
    EXPECT_EQ(image.pixelColor(25, 20), QColor(Qt::red));

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 6), QPointF(5, 6), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(WidgetOf(chart), &press);
    EXPECT_EQ(downs, (std::vector<int>{5, 6}));
}

TEST_F(PeerFixture, ShowModalRunsALoopUntilAButtonSetsTheResult)
{
    auto* ok = add<TButton>();
    ok->SetModalResult(mrOk);
    QTimer::singleShot(0, [ok] { qobject_cast<QAbstractButton*>(WidgetOf(ok))->click(); });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_FALSE(WidgetOf(form)->isVisible());
}

// Shows the form, releases it once the loop runs and opens an error message; 300 ms later
// `atOpen` gets the open box (or nullptr) and the released window. Then waits for the
// window to go and tells whether it went.
bool ReleasedUnderAMessage(TForm*& form, const std::function<void(QMessageBox*, const QPointer<QWidget>&)>& atOpen)
{
    ShowWithPeers(form);
    TForm* released = form;
    form = nullptr;  // the application deletes it
    const QPointer<QWidget> window = WidgetOf(released);
    QTimer::singleShot(0, [&] { released->Release(); });
    QTimer::singleShot(300, [&] { atOpen(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()), window); });
    Dialogs::QtResponder real;
    Dialogs::ResponderGuard shown{&real};
    EXPECT_EQ(Dialogs::MessageDlg(QStringLiteral("Error"), QStringLiteral("A file does not exist."), Dialogs::mtError,
                                  Dialogs::TMsgDlgButtons(Dialogs::mbOK), 0),
              mrOk);
    for (int i = 0; i < 100 && !window.isNull(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return window.isNull();
}

// A window that releases itself (a splash whose time is up) while a message box of its own
// is open must wait for the box: deleting it took the box, which lives in the loop that
// shows it, and the program ended.
TEST_F(PeerFixture, AWindowReleasedUnderItsOpenMessageGoesAfterTheMessage)
{
    bool boxOpen = false, windowKeptWhileOpen = false;
    // Once the box has closed, the released window goes.
    const bool gone = ReleasedUnderAMessage(form, [&](QMessageBox* box, const QPointer<QWidget>& window) {
        boxOpen = box != nullptr;
        windowKeptWhileOpen = !window.isNull();
        if (box && !box->buttons().isEmpty())
            box->buttons().first()->click();
    });
    EXPECT_TRUE(boxOpen);
    EXPECT_TRUE(windowKeptWhileOpen);
    EXPECT_TRUE(gone);
}

// The box's closing and the next try to destroy released windows can fall in one pass of
// the event loop, before the box's own loop has returned: the window still waits, since
// the box lives on its caller's stack and would go with the window.
TEST_F(PeerFixture, AReleasedWindowWaitsUntilItsMessageLoopHasReturned)
{
    bool closed = false, keptAfterClosing = false;
    const bool gone = ReleasedUnderAMessage(form, [&](QMessageBox* box, const QPointer<QWidget>& window) {
        if (box && !box->buttons().isEmpty()) {
            box->buttons().first()->click();
            closed = !box->isVisible();
        }
        Application->DestroyReleased();
        keptAfterClosing = !window.isNull();
    });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(keptAfterClosing);
    EXPECT_TRUE(gone);
}

// Alt+letter as the user types it: the shortcut map sees it before the focused widget.
void pressAlt(char letter)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    const int key = Qt::Key_A + (letter - 'a');
    QKeyEvent press(QEvent::KeyPress, key, Qt::AltModifier, QString(QLatin1Char(letter)));
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::AltModifier, QString(QLatin1Char(letter)));
    QCoreApplication::sendEvent(target, &release);
    QApplication::processEvents();
}

// A label's accelerator moves the focus to its focus control, whichever of the two got its
// widget first; it never clicks a button, and a control that cannot take the focus keeps
// it where it was. A label without a focus control has no accelerator.
TEST_F(PeerFixture, AltAndALabelsAcceleratorFocusTheLabelsFocusControl)
{
    auto* start = add<TEdit>();
    start->SetBounds(8, 8, 100, 21);
    auto label = [&](const char* caption, int top) {
        auto* l = add<TLabel>();
        l->SetBounds(8, top, 60, 13);
        l->SetCaption(QString::fromLatin1(caption));
        return l;
    };
    TLabel* lName = label("&Name:", 40);
    TLabel* lKind = label("&Kind:", 70);
    TLabel* lGo = label("&Go to:", 100);
    TLabel* lOff = label("&Off:", 130);
    label("&Plain:", 160);
    // The focus controls come after their labels, as on most forms.
    auto* name = add<TEdit>();
    name->SetBounds(80, 40, 100, 21);
    auto* kind = add<TComboBox>();
    kind->SetBounds(80, 70, 100, 21);
    auto* go = add<TButton>();
    go->SetBounds(80, 100, 75, 25);
    auto* off = add<TEdit>();
    off->SetBounds(80, 130, 100, 21);
    off->SetEnabled(false);
    lName->SetFocusControl(name);
    lKind->SetFocusControl(kind);
    lGo->SetFocusControl(go);
    lOff->SetFocusControl(off);
    int clicks = 0;
    go->OnClick = [&clicks](TObject*) { ++clicks; };
    ShowWithPeers(form);
    WidgetOf(form)->activateWindow();

    const struct {
        char letter;
        TWinControl* focused;
        bool accelerator;  // the key is taken as one, not typed
    } cases[] = {{'n', name, true}, {'k', kind, true}, {'g', go, true}, {'o', start, true}, {'p', start, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("Alt+") + c.letter);
        start->SetText("");
        start->SetFocus();
        QApplication::processEvents();
        ASSERT_TRUE(WidgetOf(start)->hasFocus());
        pressAlt(c.letter);
        EXPECT_TRUE(WidgetOf(c.focused)->hasFocus());
        EXPECT_EQ(form->ActiveControl(), c.focused);
        if (c.accelerator)
            EXPECT_EQ(start->Text(), "");
    }
    EXPECT_EQ(clicks, 0);
}

// The link follows the label: a focus control set on a shown window, one whose widget is
// made later, and one that goes away (the label then shows its text resolved).
TEST_F(PeerFixture, ALabelsAcceleratorFollowsItsFocusControlAfterTheWindowIsShown)
{
    auto* start = add<TEdit>();
    start->SetBounds(8, 8, 100, 21);
    auto* label = add<TLabel>();
    label->SetBounds(8, 40, 60, 13);
    label->SetCaption("&Value:");
    ShowWithPeers(form);
    WidgetOf(form)->activateWindow();
    auto* text = widgetOf<QLabel>(label);
    EXPECT_EQ(text->text(), "Value:");

    auto* value = new TEdit(form);  // parented only after the window is shown
    label->SetFocusControl(value);
    value->SetBounds(80, 40, 100, 21);
    value->SetParent(form);
    EXPECT_EQ(text->buddy(), WidgetOf(value));
    start->SetFocus();
    QApplication::processEvents();
    pressAlt('v');
    EXPECT_TRUE(WidgetOf(value)->hasFocus());

    start->SetFocus();
    QApplication::processEvents();
    delete value;
    EXPECT_EQ(label->FocusControl(), nullptr);
    EXPECT_EQ(text->buddy(), nullptr);
    EXPECT_EQ(text->text(), "Value:");
    pressAlt('v');
    EXPECT_TRUE(WidgetOf(start)->hasFocus());
}

// What a label shows: the "&" before the accelerator never, "&&" as one "&", with a focus
// control or without.
TEST_F(PeerFixture, ALabelShowsItsCaptionWithoutTheAcceleratorMarker)
{
    auto* edit = add<TEdit>();
    const struct {
        const char* caption;
        bool linked;
        const char* shown;
    } cases[] = {
        {"&Series:", true, "Series:"},      {"&Series:", false, "Series:"},
        {"Save && &Quit", true, "Save & Quit"}, {"Save && Quit", false, "Save & Quit"},
        {"R&&D", true, "R&D"},              {"Plain", true, "Plain"},
    };
    std::vector<TLabel*> labels;
    for (const auto& c : cases) {
        auto* l = add<TLabel>();
        l->SetCaption(QString::fromLatin1(c.caption));
        if (c.linked)
            l->SetFocusControl(edit);
        labels.push_back(l);
    }
    ShowWithPeers(form);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(cases[i].caption);
        auto* shown = widgetOf<QLabel>(labels[i]);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->buddy() != nullptr, cases[i].linked);
        // A plain label with the expected text has the same size: nothing more, nothing less.
        QLabel reference(QString::fromLatin1(cases[i].shown));
        reference.setFont(shown->font());
        EXPECT_EQ(shown->sizeHint(), reference.sizeHint());
        if (!cases[i].linked)
            EXPECT_EQ(shown->text(), cases[i].shown);
    }
}

}  // namespace
