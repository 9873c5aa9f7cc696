// The series list box: rows following the chart's series events, deleting, renaming,
// the active check in both styles, reordering by drag and by buttons, sections.
#include "chart/canvas/DuzConst.h"
#include "chart/editors/shell/ChartListBox.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Legend.h"
#include "chart/engine/SeriesSource.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/sys/ScopeExit.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/qt/QtPeers.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>

namespace chartlistboxtest {
using namespace duz;
using editortest::EditorsFixture;

// A row's canvas that keeps where each picture went and what it was, and draws nothing.
class TDrawnPictures : public ::TControlCanvas {
public:
    // The picture is held by shared pointer, so a check can still read its pixels after DrawRow
    // has returned and dropped its own reference.
    struct Drawn {
        int X, Y;
        std::shared_ptr<const QImage> Image;
    };
    void FillRect(const ::TRect&) override {}
    void TextOut(int, int, const QString&) override {}
    void TextRect(const ::TRect&, int, int, const QString&) override {}
    void Rectangle(const ::TRect&) override {}
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    // Text gets a fixed size, 6 per character and 13 high, so a row's layout on this canvas does
    // not depend on the fonts of the machine.
    int TextWidth(const QString& Text) override { return 6 * int(Text.size()); }
    int TextHeight(const QString&) override { return 13; }
    void Draw(int X, int Y, const std::shared_ptr<const QImage>& Image) override { Pictures.push_back({X, Y, Image}); }
    void StretchDraw(const ::TRect&, const std::shared_ptr<const QImage>&) override {}
    std::vector<Drawn> Pictures;
};

// Works without a window on screen: the checks call the list's handlers directly and read its
// state back. It starts with three series at indexes 0 to 2, named Line1, Bar1 and Line2, none of
// them given a title.
class ChartListBox : public EditorsFixture {
protected:
    void SetUp() override
    {
        EditorsFixture::SetUp();
        for (const char* name : {"Line1", "Bar1", "Line2"}) {
            // The name's prefix picks the class. One branch is cast to the base because the two
            // pointer types have no common type of their own for the conditional.
            TChartSeries* s = QByteArray(name).startsWith("Bar") ? static_cast<TChartSeries*>(new TBarSeries(&chart_))
                                                                 : new TLineSeries(&chart_);
            s->SetName(QString::fromLatin1(name));
            // Passing the chart to the constructor names an owner; this call is what puts the
            // series into the chart's list. The name is set first, so it is already there when the
            // series joins.
            s->SetParentChart(&chart_);
        }
        list_ = new TChartListBox(&form_);
        list_->SetParent(&form_);
        list_->SetBounds(0, 0, 300, 200);
        // The series are in the chart before the list is attached, so the first rows come from
        // this call and not from add events.
        list_->SetChart(&chart_);
    }
    QStringList Rows() const
    {
        QStringList rows;
        for (int i = 0; i < list_->Items()->Count(); ++i)
            rows << list_->Items()->Strings(i);
        return rows;
    }
    // A mouse press inside a row at a section.
    void PressAt(int row, int section)
    {
        // The row has to be current before the press, because a press on a row that is not current
        // leaves the check alone.
        list_->SetItemIndex(row);
        // The offsets of 3 and 5 land just inside the section and the row. The height is counted
        // from row 0, so this holds for a list that is not scrolled.
        list_->ListMouseDown(mbLeft, 0, list_->SectionLeft(section) + 3, row * list_->ItemHeight() + 5);
    }
    // Members are destroyed in reverse order, so the chart outlives the form that the list was
    // created with.
    TChart chart_;
    ::TForm form_;
    TChartListBox* list_ = nullptr;
};

// No call here refreshes the list: each change is made on the chart, and the rows are compared
// right after it. A row shows the series' title, or its name while the title is empty.
TEST_F(ChartListBox, RowsFollowAddRemoveTitleAndOrderOfTheChart)
{
    EXPECT_EQ(Rows(), (QStringList{"Line1", "Bar1", "Line2"}));
    chart_.Series(1)->SetTitle(QStringLiteral("Sales"));
    EXPECT_EQ(Rows(), (QStringList{"Line1", "Sales", "Line2"}));
    auto* added = new TLineSeries(&chart_);
    added->SetName(QStringLiteral("Line3"));
    added->SetParentChart(&chart_);
    EXPECT_EQ(Rows(), (QStringList{"Line1", "Sales", "Line2", "Line3"}));
    delete chart_.Series(0);
    EXPECT_EQ(Rows(), (QStringList{"Sales", "Line2", "Line3"}));
    // Three series are left at this point, so 0 and 2 are the ends and Line2 keeps its place in
    // the middle.
    chart_.ExchangeSeries(0, 2);
    EXPECT_EQ(Rows(), (QStringList{"Line3", "Line2", "Sales"}));
    // The row index has to lead to the same series object as the chart index, not just to the same
    // text.
    EXPECT_EQ(list_->Series(2), chart_.Series(2));
}

TEST_F(ChartListBox, DeletingSeveralAsksForTheSelectedSeries)
{
    // Added as the fourth series, at row 3, so the loop that selects rows 0 to 2 leaves it out.
    TChartSeries* kept = new TLineSeries(&chart_);
    kept->SetName(QStringLiteral("Kept"));
    kept->SetParentChart(&chart_);
    for (int i = 0; i < 3; ++i)
        list_->SetSelected(i, true);
    // One answer is queued for three series: the list asks once for the whole selection, with a
    // general text in place of a name.
    answers_.messageAnswers = {mrYes};
    EXPECT_TRUE(list_->DeleteSeries());
    ASSERT_EQ(answers_.messages().size(), 1u);
    EXPECT_EQ(answers_.messages()[0].text, QStringLiteral("Delete (Selected Series) ?"));
    EXPECT_EQ(chart_.SeriesCount(), 1);
    EXPECT_EQ(Rows(), QStringList{"Kept"});
    // The row left over was not selected before; deleting moves the selection to it.
    EXPECT_EQ(list_->SelectedSeries(), kept);
}

// With no row selected the current row becomes the selection, and is what the commands act on.
TEST_F(ChartListBox, WithNothingSelectedTheCurrentRowIsSelected)
{
    list_->ClearSelection();
    list_->SetItemIndex(1);
    list_->SetSelected(1, false);  // as a Ctrl+click on the current row leaves it
    ASSERT_EQ(list_->SelCount(), 0);
    ASSERT_EQ(list_->ItemIndex(), 1);
    // The query has a side effect: with nothing selected it selects the current row, which is why
    // SelCount goes from 0 to 1 below.
    EXPECT_TRUE(list_->AnySelected());
    EXPECT_TRUE(list_->Selected(1));
    EXPECT_EQ(list_->SelCount(), 1);

    // Clearing the selection takes the current row away as well, so there is nothing for
    // AnySelected to fall back on. The first half had to set the current row again after the same
    // call.
    list_->ClearSelection();
    EXPECT_FALSE(list_->AnySelected()) << "no current row";
    EXPECT_EQ(list_->SelCount(), 0);
}

TEST_F(ChartListBox, DeletingOneNamesItAndNoKeepsIt)
{
    list_->ClearSelection();
    list_->SetSelectedSeries(chart_.Series(1));
    // The order matters. The first case is answered No and keeps Bar1 selected for the second,
    // which deletes it. There the queued No has no effect, since with AskDelete off no question is
    // put.
    const struct {
        bool ask;
        int answer;
        bool deleted;
    } cases[] = {{true, mrNo, false}, {false, mrNo, true}};
    for (const auto& c : cases) {
        // Without this the question from the first case would still be counted in the second,
        // which expects none.
        answers_.asked.clear();
        answers_.messageAnswers = {c.answer};
        list_->AskDelete = c.ask;
        const int before = chart_.SeriesCount();
        EXPECT_EQ(list_->DeleteSeries(), c.deleted);
        EXPECT_EQ(chart_.SeriesCount(), before - (c.deleted ? 1 : 0));
        if (c.ask) {
            ASSERT_EQ(answers_.messages().size(), 1u);
            EXPECT_EQ(answers_.messages()[0].text, QStringLiteral("Delete Bar1 ?"));
        } else {
            EXPECT_TRUE(answers_.messages().empty());
        }
    }
    EXPECT_EQ(Rows(), (QStringList{"Line1", "Line2"}));
}

TEST_F(ChartListBox, RenamingSetsTheTitleAndTheComponentNameClearsIt)
{
    list_->SetItemIndex(1);
    TChartSeries* bar = chart_.Series(1);
    // The cases run on one series, each starting from the title the last one left. A dismissed
    // dialog keeps "Revenue". Typing the component's own name, or just blanks, stores an empty
    // title, and the row falls back to "Bar1".
    const struct {
        const char* typed;
        bool accepted;
        const char* title;
        const char* row;
    } cases[] = {
        {"Revenue", true, "Revenue", "Revenue"},
        {"Ignored", false, "Revenue", "Revenue"},
        {"Bar1", true, "", "Bar1"},
        {"Again", true, "Again", "Again"},
        {"   ", true, "", "Bar1"},
    };
    for (const auto& c : cases) {
        // An answer is a pair: whether the dialog was accepted, and the text typed into it.
        answers_.inputAnswers = {{c.accepted, QString::fromLatin1(c.typed)}};
        list_->RenameSeries();
        EXPECT_EQ(bar->Title(), QString::fromLatin1(c.title)) << c.typed;
        EXPECT_EQ(list_->Items()->Strings(1), QString::fromLatin1(c.row)) << c.typed;
    }
}

TEST_F(ChartListBox, WithNamesShownRenamingRenamesTheComponent)
{
    // This switch changes what a rename writes: the component's Name in place of its Title.
    list_->SetShowSeriesNames(true);
    list_->SetItemIndex(0);
    answers_.inputAnswers = {{true, QStringLiteral("First")}};
    EXPECT_TRUE(list_->RenameSeries());
    EXPECT_EQ(chart_.Series(0)->Name(), QStringLiteral("First"));
    EXPECT_EQ(list_->Items()->Strings(0), QStringLiteral("First"));
}

TEST_F(ChartListBox, TheInPlaceEditorWritesOnlyWhenKept)
{
    list_->SetItemIndex(2);
    list_->ShowEditor();
    ASSERT_NE(list_->InPlaceEditor(), nullptr);
    // The series has no title yet, so the editor opens with the text of the row, which is the
    // name.
    EXPECT_EQ(list_->InPlaceEditor()->Text(), QStringLiteral("Line2"));
    // Over the title section only: its own width, not to the list's right edge.
    EXPECT_EQ(list_->InPlaceEditor()->Left(), list_->SectionLeft(3) - 2);
    EXPECT_EQ(list_->InPlaceEditor()->Width(), list_->Sections[3].Width);
    EXPECT_EQ(list_->InPlaceEditor()->Height(), list_->ItemHeight() + 1);
    list_->InPlaceEditor()->SetText(QStringLiteral("Dropped"));
    list_->HideEditor(false);
    // Still empty, not "Line2": dropping the edit must not store the name that the editor was
    // opened with as a title.
    EXPECT_EQ(chart_.Series(2)->Title(), QString());
    list_->ShowEditor();
    list_->InPlaceEditor()->SetText(QStringLiteral("Kept"));
    list_->HideEditor(true);
    EXPECT_EQ(chart_.Series(2)->Title(), QStringLiteral("Kept"));
    EXPECT_EQ(list_->Items()->Strings(2), QStringLiteral("Kept"));
}

TEST_F(ChartListBox, TheCheckTogglesOneSeriesAndTheRadioKeepsOnlyOneActive)
{
    // Counts notifications, not series changed: two presses on the check and one on the radio make
    // 3, although the radio press also switched two other series off.
    int changed = 0;
    list_->OnChangeActive = [&](TChartListBox*, TChartSeries*) { ++changed; };
    PressAt(1, 1);
    EXPECT_FALSE(chart_.Series(1)->Active());
    EXPECT_TRUE(chart_.Series(0)->Active());
    PressAt(1, 1);
    EXPECT_TRUE(chart_.Series(1)->Active());
    // All three series are active again here, so the radio press has to switch off series 0 and 1
    // and leave series 2 on.
    list_->SetCheckStyle(cbsRadio);
    PressAt(2, 1);
    EXPECT_FALSE(chart_.Series(0)->Active());
    EXPECT_FALSE(chart_.Series(1)->Active());
    EXPECT_TRUE(chart_.Series(2)->Active());
    EXPECT_EQ(changed, 3);
    // A press on another row than the current one changes nothing.
    list_->SetItemIndex(0);
    // Calls the handler directly, as PressAt would first make row 2 current and the press would
    // then count.
    list_->ListMouseDown(mbLeft, 0, list_->SectionLeft(1) + 3, 2 * list_->ItemHeight() + 5);
    EXPECT_EQ(changed, 3);
}

// On screen, with more series than rows: after the list was scrolled, a press on the check of
// a row shown toggles that row's series, and the in-place editor opens over that row.
class ShownChartListBox : public editortest::PeersFixture {
protected:
    // The series are named after their index, Line0 to Line19, so a row number gives the name
    // expected for it.
    void SetUp() override
    {
        PeersFixture::SetUp();
        for (int i = 0; i < 20; ++i) {
            auto* s = new TLineSeries(&chart_);
            s->SetName(QStringLiteral("Line%1").arg(i));
            s->SetParentChart(&chart_);
        }
        form_.SetBounds(0, 0, 320, 220);
        list_ = new TChartListBox(&form_);
        list_->SetParent(&form_);
        list_->SetBounds(0, 0, 300, 200);
        list_->SetChart(&chart_);
        ShowWithPeers(&form_);
        // The widget is looked up after the form is shown with its peers. The cast gives null for
        // a missing widget or one of another class, and the assertion then keeps the test body
        // from running.
        view_ = qobject_cast<QListView*>(WidgetOf(list_));
        ASSERT_NE(view_, nullptr);
    }
    void TearDown() override
    {
        // The list goes first, while the chart, the form and the fixture's own set-up are still
        // there. If SetUp stopped before creating it, the pointer is null and the delete does
        // nothing.
        delete list_;
        PeersFixture::TearDown();
    }
    // A real press of the left button at a section of a row that shows.
    void PressAt(int row, int section)
    {
        // The rectangle is in viewport coordinates and takes the scroll position into account,
        // unlike a row number times the row height.
        const QRect r = view_->visualRect(view_->model()->index(row, 0));
        // A fatal assertion leaves this helper but not the test that called it, so the checks
        // after the call still run.
        ASSERT_TRUE(view_->viewport()->rect().contains(r.center())) << "row " << row << " does not show";
        const QPoint p(list_->SectionLeft(section) + 5, r.center().y());
        QMouseEvent press(QEvent::MouseButtonPress, p, view_->viewport()->mapToGlobal(p), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // A scroll area gets its mouse input through its viewport, so the events go there and not
        // to the view. Sending is synchronous: the list has handled the press when this returns.
        QCoreApplication::sendEvent(view_->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, view_->viewport()->mapToGlobal(p), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view_->viewport(), &release);
    }
    // A fast double click as the widgets hear it: the second press comes as a double click.
    void DoubleClickAt(int row, int section)
    {
        const QRect r = view_->visualRect(view_->model()->index(row, 0));
        const QPoint p(list_->SectionLeft(section) + 5, r.center().y());
        const QPoint g = view_->viewport()->mapToGlobal(p);
        // The second field is the set of buttons held after the event, so it is empty for a
        // release even though the left button caused it.
        const struct {
            QEvent::Type type;
            Qt::MouseButtons buttons;
        } sequence[] = {{QEvent::MouseButtonPress, Qt::LeftButton},
                        {QEvent::MouseButtonRelease, Qt::NoButton},
                        {QEvent::MouseButtonDblClick, Qt::LeftButton},
                        {QEvent::MouseButtonRelease, Qt::NoButton}};
        for (const auto& step : sequence) {
            QMouseEvent e(step.type, p, g, Qt::LeftButton, step.buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(view_->viewport(), &e);
        }
    }
    // Lists the names of all inactive series, so comparing with one name also proves that no other
    // series was switched off.
    QStringList Inactive() const
    {
        QStringList names;
        for (int i = 0; i < chart_.SeriesCount(); ++i)
            if (!chart_.Series(i)->Active())
                names << chart_.Series(i)->Name();
        return names;
    }
    TChart chart_;
    ::TForm form_;
    TChartListBox* list_ = nullptr;
    QListView* view_ = nullptr;
};

TEST_F(ShownChartListBox, AfterScrollingTheCheckOfARowShownTogglesItsSeries)
{
    PressAt(2, 1);  // positive control: the list as it opened
    EXPECT_EQ(Inactive(), QStringList{"Line2"});
    PressAt(2, 1);
    EXPECT_TRUE(Inactive().isEmpty());

    // Row 18 is the last but one of rows 0 to 19. If the press were taken as if the list were not
    // scrolled, some series near the top would change instead.
    view_->scrollToBottom();
    PressAt(18, 1);
    EXPECT_EQ(Inactive(), QStringList{"Line18"});
    PressAt(18, 1);
    EXPECT_TRUE(Inactive().isEmpty());
    // Steps back from the end to a position in between, where neither the first nor the last rows
    // set the offset.
    view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->value() - 4);
    // The top row may be partly cut off, so the one below it is taken. The row is looked up
    // because it depends on the row height and on the scroll unit.
    const int row = view_->indexAt(QPoint(2, 2)).row() + 1;
    PressAt(row, 1);
    EXPECT_EQ(Inactive(), QStringList{QStringLiteral("Line%1").arg(row)});
}

// Each click of a double click on the check toggles the series, so it ends as it began;
// elsewhere the double click still does its own work and the press starts no drag.
TEST_F(ShownChartListBox, ADoubleClickOnTheCheckTogglesTwice)
{
    // Makes row 3 current through its title, which leaves its check as it was.
    PressAt(3, 3);
    DoubleClickAt(3, 1);
    EXPECT_TRUE(Inactive().isEmpty());
    EXPECT_TRUE(chart_.Series(3)->Active());

    // No row has the index -1, so a double click that is not reported would show.
    int reported = -1;
    list_->OnDblClickSeries = [&](TChartListBox*, int row) { reported = row; };
    DoubleClickAt(3, 3);
    EXPECT_EQ(reported, 3);
    EXPECT_FALSE(list_->Dragging());
}

// The rows show what the chart says: a series shown or hidden from elsewhere repaints them
// (the view's own update does not reach the rows).
TEST_F(ShownChartListBox, TheRowsAreRepaintedWhenASeriesIsHiddenElsewhere)
{
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                ++paints;
            // Returning false lets the paint go on to the viewport; the filter just counts it.
            return false;
        }
    } counter;
    // Handles the paints still pending from showing the form, so that those counted later come
    // from hiding the series.
    QCoreApplication::processEvents();
    view_->viewport()->installEventFilter(&counter);
    chart_.Series(3)->SetActive(false);
    QCoreApplication::processEvents();
    view_->viewport()->removeEventFilter(&counter);
    // Qt may merge or split repaints, so the exact number is not fixed.
    EXPECT_GT(counter.paints, 0);
}

// In a focused list the current row stands out even when it is not selected: it takes the
// button face, a selected row the highlight, and the other rows keep the list's colour.
TEST_F(ShownChartListBox, AFocusedListShowsItsCurrentRowEvenUnselected)
{
    // A widget gets the focus only in an active window. The activation and the focus change may
    // need the event loop, hence the processEvents before Focused is checked.
    WidgetOf(&form_)->activateWindow();
    list_->SetFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(list_->Focused());
    list_->ClearSelection();
    // Sets up the states to tell apart: row 2 is current but not selected, row 0 is selected but
    // not current, and rows 1 and 3 are neither.
    list_->SetItemIndex(2);
    list_->SetSelected(2, false);
    list_->SetSelected(0, true);
    const QImage shot = view_->viewport()->grab().toImage();
    const auto rgb = [](TColor c) {
        // System colours are resolved to plain ones first. A TColor keeps red in its lowest byte,
        // so 0x123456 gives red 0x56, green 0x34 and blue 0x12.
        c = ColorToRGB(c);
        return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    };
    // Past the end of the titles, where only the row's background shows.
    const auto background = [&](int row) {
        const QRect r = view_->visualRect(view_->model()->index(row, 0));
        return shot.pixelColor(r.right() - 4, r.center().y());
    };
    // If the two colours were equal in the current palette, the check on row 2 could not tell the
    // current row from an ordinary one.
    ASSERT_NE(rgb(clBtnFace), rgb(list_->Color()));
    EXPECT_EQ(background(0), rgb(clHighlight));
    EXPECT_EQ(background(1), rgb(list_->Color()));
    EXPECT_EQ(background(2), rgb(clBtnFace)) << "the current row, not selected";
    EXPECT_EQ(background(3), rgb(list_->Color()));
}

TEST_F(ShownChartListBox, AfterScrollingTheInPlaceEditorCoversTheCurrentRow)
{
    view_->scrollToBottom();
    PressAt(17, 3);
    ASSERT_EQ(list_->ItemIndex(), 17);
    list_->ShowEditor();
    ASSERT_NE(list_->InPlaceEditor(), nullptr);
    // The top is compared with where the row shows now; 17 times the row height would lie far
    // below the visible part.
    EXPECT_EQ(list_->InPlaceEditor()->Top(), view_->visualRect(view_->model()->index(17, 0)).top());
    list_->InPlaceEditor()->SetText(QStringLiteral("Renamed"));
    list_->HideEditor(true);
    EXPECT_EQ(chart_.Series(17)->Title(), QStringLiteral("Renamed"));
}

TEST_F(ChartListBox, TheLegendCheckBoxStyleIsFollowed)
{
    chart_.Legend()->SetCheckBoxes(true);
    chart_.Legend()->SetCheckBoxesStyle(cbsRadio);
    EXPECT_EQ(list_->CheckStyle(), int(cbsRadio));
    // The legend's style is still radio here. With its check boxes off that style no longer
    // counts, and the list goes back to plain checks.
    chart_.Legend()->SetCheckBoxes(false);
    EXPECT_EQ(list_->CheckStyle(), int(cbsCheck));
}

TEST_F(ChartListBox, DraggingATitleOntoAnotherRowSwapsAndOntoItselfNothing)
{
    std::vector<std::pair<TChartSeries*, TChartSeries*>> swaps;
    list_->OnChangeOrder = [&](TChartListBox*, TChartSeries* a, TChartSeries* b) { swaps.emplace_back(a, b); };
    TChartSeries* line1 = chart_.Series(0);
    TChartSeries* line2 = chart_.Series(2);
    const int rowHeight = list_->ItemHeight();
    const int x = list_->SectionLeft(3) + 10;

    PressAt(0, 3);
    ASSERT_TRUE(list_->Dragging());
    EXPECT_TRUE(list_->DragOver(list_, x, 5, ::dsDragMove));
    // The drop is at height 5, inside row 0 where the drag began, so neither the order nor the
    // callback is touched.
    list_->DragDrop(list_, x, 5);
    EXPECT_TRUE(swaps.empty());
    EXPECT_EQ(chart_.Series(0), line1);

    PressAt(0, 3);
    // Lands in row 2. The two series trade places and Bar1 between them stays, where moving Line1
    // down would have shifted it.
    list_->DragDrop(list_, x, 2 * rowHeight + 5);
    ASSERT_EQ(swaps.size(), 1u);
    // The dragged series is reported first, the one it was dropped on second.
    EXPECT_EQ(swaps[0], std::make_pair(line1, line2));
    EXPECT_EQ(chart_.Series(0), line2);
    EXPECT_EQ(chart_.Series(2), line1);
    EXPECT_EQ(Rows(), (QStringList{"Line2", "Bar1", "Line1"}));
    // The current row goes along with the dragged series, from 0 to 2.
    EXPECT_EQ(list_->ItemIndex(), 2);

    // With dragging off, the press on the title starts no drag and the list also refuses to be a
    // drop target.
    list_->EnableDragSeries = false;
    PressAt(0, 3);
    EXPECT_FALSE(list_->Dragging());
    EXPECT_FALSE(list_->DragOver(list_, x, 5, ::dsDragMove));
}

TEST_F(ChartListBox, MovingUpAndDownStopsAtTheEnds)
{
    list_->SetItemIndex(0);
    // Row 0 is already at the top, so the call has to leave the order alone and not wrap round.
    list_->MoveCurrentUp();
    EXPECT_EQ(Rows(), (QStringList{"Line1", "Bar1", "Line2"}));
    list_->MoveCurrentDown();
    EXPECT_EQ(Rows(), (QStringList{"Bar1", "Line1", "Line2"}));
    EXPECT_EQ(list_->ItemIndex(), 1);
    list_->MoveCurrentDown();
    // Line1 went from row 1 to row 2 with the call before; this one runs into the end and changes
    // nothing.
    list_->MoveCurrentDown();
    EXPECT_EQ(Rows(), (QStringList{"Bar1", "Line2", "Line1"}));
    EXPECT_EQ(chart_.Series(2)->Name(), QStringLiteral("Line1"));
}

TEST_F(ChartListBox, SectionsStartAfterTheVisibleOnesBeforeThem)
{
    // The starts give the widths: 26 for section 0, 16 for section 1 and 26 for section 2.
    // Position 30 lies between 26 and 42, so it belongs to section 1.
    EXPECT_EQ(list_->SectionLeft(0), 0);
    EXPECT_EQ(list_->SectionLeft(1), 26);
    EXPECT_EQ(list_->SectionLeft(2), 42);
    EXPECT_EQ(list_->SectionLeft(3), 68);
    EXPECT_EQ(list_->SectionAt(30), 1);
    EXPECT_EQ(list_->SectionAt(290), 3) << "the title reaches the right edge";
    // A hidden section takes no room: those after it move left by 26, so position 3 now falls into
    // the check section.
    list_->SetShowSeriesIcon(false);
    EXPECT_EQ(list_->SectionLeft(1), 0);
    EXPECT_EQ(list_->SectionAt(3), 1);
    list_->SetShowSeriesColor(false);
    // With sections 0 and 2 both hidden, just the 16 of the check is left before the title: 68 -
    // 26 - 26.
    EXPECT_EQ(list_->SectionLeft(3), 16);
}

// A row's gallery icon sits at the icon section's left and the row's top.
TEST_F(ChartListBox, TheIconStartsAtTheRowsTopLeft)
{
    TDrawnPictures canvas;
    const int height = list_->ItemHeight();
    // Row 1 is used because its top is not 0; an icon placed without regard to the row's rectangle
    // would pass on row 0.
    list_->DrawRow(&canvas, 1, ::Rect(0, height, 300, 2 * height), 0);
    ASSERT_FALSE(canvas.Pictures.empty());
    EXPECT_EQ(canvas.Pictures.front().X, list_->SectionLeft(0));
    EXPECT_EQ(canvas.Pictures.front().Y, height);
}

// The colour swatch lies on the row's own background: a selected row shows no box of the
// list's colour around a point series' small symbol.
TEST_F(ChartListBox, TheSwatchLiesOnTheRowsBackground)
{
    auto* points = new TPointSeries(&chart_);
    points->SetParentChart(&chart_);
    // The series was given no name, so its row is found by the object itself.
    const int row = list_->RowOf(points);
    ASSERT_GE(row, 0);
    const int height = list_->ItemHeight();
    const struct {
        ::TOwnerDrawState state;
        TColor back;
    } cases[] = {{0, list_->Color()}, {odSelected, ::ColorToRGB(clBtnFace)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        TDrawnPictures canvas;
        list_->DrawRow(&canvas, row, ::Rect(0, 0, 300, height), c.state);
        // The swatch is told from the row's other pictures by its left edge. With the default
        // widths that is 42 - 2 + 4 = 44.
        const int swatchLeft = list_->SectionLeft(2) - 2 + 4;
        const QImage* swatch = nullptr;
        for (const auto& drawn : canvas.Pictures)
            if (drawn.X == swatchLeft)
                swatch = drawn.Image.get();
        ASSERT_NE(swatch, nullptr);
        const TColor back = ::ColorToRGB(c.back);
        // The corner pixel is outside the small symbol and so shows the background. The mask
        // removes the alpha byte, and the bytes are reordered because a TColor has red lowest
        // while QRgb has blue lowest.
        EXPECT_EQ(swatch->pixel(0, 0) & 0xFFFFFF, qRgb(back & 0xFF, (back >> 8) & 0xFF, (back >> 16) & 0xFF) & 0xFFFFFF);
    }
}

TEST_F(ChartListBox, DoubleClickOnTheColourChangesItAndOnTheTitleReportsTheRow)
{
    int reported = -1;
    list_->OnDblClickSeries = [&](TChartListBox*, int row) { reported = row; };
    answers_.colorAnswers = {{true, 0x123456}};
    // ListDblClick takes no position: the press before it decides the row and the section it acts
    // on, here section 2 for the colour and further down section 3 for the title.
    PressAt(1, 2);
    list_->ListDblClick();
    EXPECT_EQ(chart_.Series(1)->SeriesColor(), 0x123456);
    PressAt(2, 3);
    list_->ListDblClick();
    EXPECT_EQ(reported, 2);
}

// Insert adds through the gallery hook; the chart's add event lists the new series, whose
// row alone is then selected.
TEST_F(ChartListBox, InsertAddsThroughTheGalleryAndSelectsTheNewRow)
{
    const auto oldProc = DuzAddGalleryProc;
    // The hook is a global and the lambda set below holds this fixture's pointer, so the old value
    // must come back on every way out, a failed fatal assertion included.
    const ScopeExit restore([&] { DuzAddGalleryProc = oldProc; });
    DuzAddGalleryProc = [this](::TComponent*, TCustomAxisPanel* Chart, TChartSeries*) -> TChartSeries* {
        EXPECT_EQ(Chart, &chart_);
        auto* s = new TBarSeries(&chart_);
        s->SetName(QStringLiteral("Bar2"));
        s->SetParentChart(&chart_);
        return s;
    };
    // Two rows are selected beforehand, so a count of 1 after the insert proves that the old
    // selection was dropped.
    list_->SetSelected(0, true);
    list_->SetSelected(1, true);
    list_->ListKeyUp(VK_INSERT);
    EXPECT_EQ(Rows(), (QStringList{"Line1", "Bar1", "Line2", "Bar2"}));
    EXPECT_EQ(list_->ItemIndex(), 3);
    EXPECT_EQ(list_->SelCount(), 1);
    list_->AllowAddSeries = false;
    list_->ListKeyUp(VK_INSERT);
    // The hook is still installed, so the count staying at 4 shows that the key itself was
    // ignored.
    EXPECT_EQ(chart_.SeriesCount(), 4);
}

TEST_F(ChartListBox, AClearedChartEmptiesTheList)
{
    {
        // Lives just for this block, so it is destroyed while the list still shows it. The list
        // must then let go of its pointer and its rows by itself.
        TChart other;
        auto* s = new TLineSeries(&other);
        s->SetParentChart(&other);
        list_->SetChart(&other);
        // The single row also shows that attaching another chart replaces the three rows of the
        // first one.
        EXPECT_EQ(list_->Items()->Count(), 1);
    }
    EXPECT_EQ(list_->Chart(), nullptr);
    EXPECT_EQ(list_->Items()->Count(), 0);
}

}  // namespace chartlistboxtest
