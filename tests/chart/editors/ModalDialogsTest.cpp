// The chart library's modal dialogs in their own modal loop (offscreen windows), pressed
// and typed into through their widgets: bad input keeps a dialog open with what was typed,
// OK closes only once its handler has applied, and Cancel, Escape and the close box leave
// what was there.
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/ToolsLibrary.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/pages/AxisPage.h"
#include "chart/editors/animations/AnimationsPage.h"
#include "chart/editors/functions/FinancialFuncEditors.h"
#include "chart/editors/pages/AxisRangeDialogs.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/properties/FiltersEditor.h"
#include "chart/editors/properties/FontEditor.h"
#include "chart/editors/properties/FormatEditor.h"
#include "chart/editors/properties/GradientEditor.h"
#include "chart/editors/properties/MouseCursor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/properties/StringsEditor.h"
#include "chart/editors/shell/ChartEditForm.h"
#include "chart/editors/shell/ChartPreview.h"
#include "chart/editors/shell/ChartPreviewForm.h"
#include "chart/editors/shell/EditChart.h"
#include "chart/editors/shell/FunctionEditors.h"
#include "chart/editors/shell/Gallery.h"
#include "chart/editors/shell/SeriesPage.h"
#include "chart/editors/shell/ThemeSelector.h"
#include "chart/editors/shell/ToolsPage.h"
#include "chart/editors/sources/TextSourceEditor.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/DuzException.h"
#include "chart/engine/Titles.h"
#include "chart/io/SeriesFileSource.h"
#include "chart/series/AverageFunctions.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/ChartThemes.h"
#include "chart/tools/DuzTools.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace modaldialogstest {
using namespace duz;

// Gives the tests a chart with one line series and the means to act inside a blocking dialog. A
// test hands Run the call that opens the dialog and a list of steps; a step finds the dialog with
// Showing and works it with Press, Type, Key or CloseBox, which all go through the Qt widgets.
// Messages raised on the way are answered and recorded by answers_ of the base fixture, and are
// checked after Run has returned.
class ModalDialogs : public editortest::PeersFixture {
protected:
    void SetUp() override
    {
        // The base goes first: it sets up the chart environment, registers the editors and
        // installs the peers that give the forms their widgets.
        PeersFixture::SetUp();
        chart_ = new TChart(&owner_);
        chart_->SetName(QStringLiteral("Chart1"));
        series_ = new TLineSeries(&owner_);
        series_->SetName(QStringLiteral("Series1"));
        series_->SetParentChart(chart_);
        // Six sample points, so the functions and editors have data to work on.
        series_->FillSampleValues(6);
        // A message with no scripted answer gets OK, so an error told inside a step does not wait
        // for a person.
        answers_.defaultMessageAnswer = mrOk;
    }
    void TearDown() override
    {
        // Undoes the registration made in the base SetUp, in reverse order: the editors go before
        // the peers are uninstalled.
        UnRegisterDuzEditors();
        PeersFixture::TearDown();
    }

    // The modal dialog of class T that shows now.
    template <class T>
    static T* Showing()
    {
        // Counts down, so of several matches the one latest in the screen's list is returned. The
        // cast also accepts derived classes, so asking for TForm finds a modal dialog of whatever
        // class. Forms that are hidden, or shown without being modal, such as a host page, are
        // passed over.
        for (int i = Screen->FormCount() - 1; i >= 0; --i)
            if (auto* f = dynamic_cast<T*>(Screen->Forms(i)); f && f->Modal() && f->Visible())
                return f;
        // Null means no such dialog is up. The steps use this to tell that a dialog has closed.
        return nullptr;
    }
    // Runs `open`, which shows a modal dialog, and the steps inside the dialog's loop, each
    // once the one before has been handled. Steps still due when the dialog has closed never
    // run; returns how many ran.
    static int Run(const std::function<void()>& open, const std::vector<std::function<void()>>& steps)
    {
        // Counts steps that were started. A test compares it with the number of steps to prove
        // that the dialog outlived the first one.
        int ran = 0;
        // Context object of the timers. When Run returns it is destroyed, and a step still pending
        // is dropped with it; otherwise that step could fire in a later event loop and use
        // references to locals that are gone.
        QObject scope;
        // Held in a std::function so that it can name itself: the timer's lambda calls it again
        // for the next index. The index is captured by value, since the parameter is gone when the
        // timer fires.
        std::function<void(std::size_t)> post = [&](std::size_t i) {
            if (i < steps.size())
                QTimer::singleShot(0, &scope, [&, i] {
                    // Counted before the step runs, so a step that closes the dialog or stops at
                    // an assertion is included.
                    ++ran;
                    // A failed ASSERT in a step returns from that step's lambda and no further.
                    // The next step is still posted, and the code after Run still executes.
                    steps[i]();
                    // Posted after the step has returned, not together with the others. A step
                    // that runs an event loop of its own therefore cannot have the next one fire
                    // in the middle of it.
                    post(i + 1);
                });
        };
        // Must come before open(), which blocks until the dialog closes. The zero timer fires once
        // the dialog's own loop is running. If open() returns without running a loop, no step runs
        // and the result is 0.
        post(0);
        open();
        return ran;
    }

    // For controls whose widget is a QAbstractButton, check boxes included. click() does nothing
    // on a disabled button, so the button has to be enabled for the press to count.
    static void Press(::TControl* c) { qobject_cast<QAbstractButton*>(WidgetOf(c))->click(); }
    // Typed over the edit's whole text.
    static void Type(::TEdit* e, const QString& text)
    {
        // Everything is selected first, so the typed text replaces the old content instead of
        // being added to it.
        auto* line = qobject_cast<QLineEdit*>(WidgetOf(e));
        line->selectAll();
        // One key press carries the whole string as its text, and the line edit inserts it as user
        // input. Setting the text directly would skip the signal Qt keeps for edits made by a
        // user.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QCoreApplication::sendEvent(line, &key);
    }
    static void Key(::TForm* f, int key)
    {
        // Goes to the form's own widget, not to the control with the focus, so what Return or
        // Escape does is decided by the form. sendEvent delivers at once: the key has been handled
        // when this returns.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(WidgetOf(f), &press);
    }
    // close() sends a close event that the window may refuse, so the dialog can still be open
    // afterwards.
    static void CloseBox(::TForm* f) { WidgetOf(f)->close(); }

    // The ways to leave a dialog without OK, used by the tests that pick one per row or loop over
    // all three.
    enum Leave { ByCancel, ByEscape, ByCloseBox };
    // The button matters for ByCancel alone; the other two act on the form.
    static void LeaveBy(Leave how, ::TForm* f, ::TButton* cancel)
    {
        switch (how) {
        case ByCancel: Press(cancel); break;
        case ByEscape: Key(f, Qt::Key_Escape); break;
        case ByCloseBox: CloseBox(f); break;
        }
    }

    // Owner of the chart, the series and the functions the tests create, which is why they are
    // held as plain pointers and not deleted by hand.
    duz::TComponent owner_{nullptr};
    TChart* chart_ = nullptr;
    TLineSeries* series_ = nullptr;
};

// The limit and increment dialogs, opened by their "Change..." buttons: bad text is told
// and stays in the open dialog; leaving it then changes nothing; good text is taken.
TEST_F(ModalDialogs, TheAxisRangeDialogsKeepBadInputOpenAndLeaveTheValueOnCancel)
{
    ::TForm host;
    host.SetBounds(120, 90, 640, 480);
    auto* page = new TFormDuzAxis(&host, chart_->LeftAxis());
    AddFormTo(page, &host);
    host.Show();
    // Gives the function editor a period to change, which is the last row of the table below.
    auto* function = new TMomentumFunction(&owner_);
    function->SetParentSeries(series_);
    function->SetPeriod(4);
    TDuzFunctionEditor period(nullptr);
    period.SetTag(ObjectToTag(function));
    period.Show();
    period.CBStyle->SelectByUser(2);  // "Every range": the period is changed in the dialog
    // Read after the style has been selected, so it is the text the cancelled dialog has to leave
    // in place.
    const QString periodText = period.ENum->Text();

    TChartAxis* axis = chart_->LeftAxis();
    // Known start values: the rows check that -5, 50 and 5 survive the cancelled dialogs.
    axis->SetMinMax(-5, 50);
    axis->SetIncrement(5);
    // The two dialog classes name their controls differently. This gives the loop one view of
    // both; a null form means that the dialog is not showing.
    struct Dialog {
        ::TForm* form;
        ::TEdit* edit;
        ::TButton* ok;
        ::TButton* cancel;
    };
    // Called afresh in each step and never kept between steps, because the dialog may have closed
    // since.
    const auto limit = [] {
        auto* d = Showing<TAxisMaxMin>();
        return d ? Dialog{d, d->EMaximum, d->BitBtn1, d->BitBtn2} : Dialog{};
    };
    // Also serves the function period row, whose button opens the same dialog class as the axis
    // increment.
    const auto increment = [] {
        auto* d = Showing<TAxisIncrement>();
        return d ? Dialog{d, d->ECustom, d->BOk, d->BCancel} : Dialog{};
    };
    // One case: which button opens the dialog, what is typed, how it is confirmed, how it is left,
    // and the check that nothing was changed.
    struct Row {
        const char* name;
        ::TButton* opener;
        std::function<Dialog()> dialog;
        QString typed;
        // True confirms with Return sent to the form, false with a click on the OK button. Both
        // routes have to be held back by the bad text.
        bool byEnter;
        Leave leave;
        std::function<bool()> unchanged;
    };
    // Two of the texts start like a number, "1e999x" and "1x2", so reading just the leading digits
    // and ignoring the rest would be caught.
    const Row rows[] = {
        {"minimum, OK", page->BAxisMin, limit, QStringLiteral("abc"), false, ByCancel,
         [&] { return axis->Minimum() == -5; }},
        {"maximum, Enter", page->BAxisMax, limit, QStringLiteral("1e999x"), true, ByEscape,
         [&] { return axis->Maximum() == 50; }},
        {"increment, Enter", page->BIncre, increment, QStringLiteral("1x2"), true, ByCloseBox,
         [&] { return axis->Increment() == 5; }},
        {"function period, OK", period.BChange, increment, QStringLiteral("abc"), false, ByCloseBox,
         [&] { return period.ENum->Text() == periodText; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Emptied per row, so the count of exactly one message below belongs to this row.
        answers_.asked.clear();
        bool openAfterOk = false;
        QString keptText;
        const int ran = Run([&] { Press(row.opener); },
                            {[&] {
                                 // The dialog was opened by the press and is found here for the
                                 // first time; without it the step stops before touching null
                                 // controls.
                                 const Dialog d = row.dialog();
                                 ASSERT_NE(d.form, nullptr);
                                 Type(d.edit, row.typed);
                                 if (row.byEnter)
                                     Key(d.form, Qt::Key_Return);
                                 else
                                     Press(d.ok);
                             },
                             [&] {
                                 // Looked up again: after an OK that wrongly closed the dialog
                                 // this comes back empty, and the step returns before using its
                                 // controls.
                                 const Dialog d = row.dialog();
                                 openAfterOk = d.form != nullptr;
                                 if (!d.form)
                                     return;
                                 // Taken while the dialog is still up, before the next line closes
                                 // it.
                                 keptText = d.edit->Text();
                                 LeaveBy(row.leave, d.form, d.cancel);
                             }});
        // Two steps ran, so the loop was still going after the OK. Had the first step ended it,
        // the second would have been dropped with the timer.
        EXPECT_EQ(ran, 2);
        EXPECT_TRUE(openAfterOk) << "the error keeps the dialog open";
        EXPECT_EQ(keptText, row.typed);
        ASSERT_EQ(answers_.messages().size(), 1u);
        EXPECT_TRUE(answers_.messages()[0].text.startsWith(QStringLiteral("Incorrect value. Reason: ")))
            << qPrintable(answers_.messages()[0].text);
        // The chosen way out really closed the dialog, and no second one of its class is left
        // behind.
        EXPECT_EQ(row.dialog().form, nullptr);
        EXPECT_TRUE(row.unchanged());
    }
    // The list was emptied at the start of each row, so this is the message of the last row, the
    // function period, where "abc" was typed.
    EXPECT_EQ(answers_.messages().front().text,
              QStringLiteral("Incorrect value. Reason: 'abc' is not a valid floating point value"));

    // Good text closes the dialog and is taken. The limit dialog opens where it was designed:
    // the page does not move it over the editor, as the increment dialog is.
    const TAxisMaxMin designed(nullptr);
    // Filled inside the step, since the position has to be read while the dialog shows. It is
    // compared with a second form that is never shown and so keeps its designed place.
    QPoint placed;
    Run([&] { Press(page->BAxisMin); }, {[&] {
            auto* d = Showing<TAxisMaxMin>();
            ASSERT_NE(d, nullptr);
            placed = QPoint(d->Left(), d->Top());
            // The dialog has one edit for both limits. Opened from the minimum button, the 7 typed
            // into EMaximum arrives as the axis minimum.
            Type(d->EMaximum, QStringLiteral("7"));
            Press(d->BitBtn1);
        }});
    EXPECT_EQ(axis->Minimum(), 7);
    EXPECT_FALSE(axis->AutomaticMinimum());
    EXPECT_EQ(placed, QPoint(designed.Left(), designed.Top()));
}

// The property editors change their object live: OK keeps the change, and Escape and the
// close box both give back what was there, as Cancel does.
TEST_F(ModalDialogs, ThePropertyEditorsRestoreOnEscapeAndOnTheCloseBox)
{
    TDuzPen pen;
    TDuzBrush brush;
    TDuzGradient gradient;
    TDuzFont font;
    // Gives four unlike editors one shape: how to open, how to find the form, one change to make,
    // and one number read from the edited object that the change must alter.
    struct Editor {
        const char* name;
        // Returns a modal result. The editors that answer with a bool are mapped to mrOk or
        // mrCancel, so the loop compares all four alike.
        std::function<int()> open;
        std::function<::TForm*()> showing;
        std::function<void(::TForm*)> change;
        std::function<int()> state;
    };
    // The edited objects are captured by reference and stand alone, without a chart. The changes
    // are clicks on check boxes, so a second run moves the value again.
    const Editor editors[] = {
        {"pen",
         [&] {
             std::unique_ptr<TPenDialog> d(CreatePenDialog(nullptr, &pen));
             return d->ShowModal();
         },
         [] { return Showing<TPenDialog>(); },
         [](::TForm* f) { Press(static_cast<TPenDialog*>(f)->CBVisible); }, [&] { return int(pen.Visible()); }},
        {"brush", [&] { return EditChartBrush(nullptr, &brush) ? mrOk : mrCancel; },
         [] { return Showing<TBrushDialog>(); },
         [](::TForm* f) { Press(static_cast<TBrushDialog*>(f)->CBClear); }, [&] { return int(brush.Style()); }},
        {"gradient", [&] { return EditDuzGradient(nullptr, &gradient) ? mrOk : mrCancel; },
         [] { return Showing<TDuzGradientEditor>(); },
         [](::TForm* f) { Press(static_cast<TDuzGradientEditor*>(f)->CBVisible); },
         [&] { return int(gradient.Visible()); }},
        {"font", [&] { return EditDuzFontEx(nullptr, &font) ? mrOk : mrCancel; },
         [] { return Showing<TDuzFontEditor>(); },
         [](::TForm* f) { Press(static_cast<TDuzFontEditor*>(f)->CBBold); }, [&] { return int(font.Style()); }},
    };
    // For each way out, the modal result expected and whether the change stays. OK is reached by
    // the Return key here, not by a click.
    const struct {
        const char* name;
        std::function<void(::TForm*)> close;
        int result;
        bool kept;
    } ways[] = {
        {"OK", [](::TForm* f) { Key(f, Qt::Key_Return); }, mrOk, true},
        {"Escape", [](::TForm* f) { Key(f, Qt::Key_Escape); }, mrCancel, false},
        {"close box", [](::TForm* f) { CloseBox(f); }, mrCancel, false},
    };
    for (const Editor& e : editors)
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(e.name) + " closed by " + way.name);
            // Read anew for each run, because the OK run leaves its change behind. If the pen goes
            // from 1 to 0 and OK keeps it, the Escape run starts at 0, sees 1 while open, and must
            // come back to 0.
            const int before = e.state();
            int during = before;
            // A value that is neither of the expected results, so an editor that never reported
            // one is noticed.
            int result = -1;
            Run([&] { result = e.open(); }, {[&] {
                    ::TForm* f = e.showing();
                    ASSERT_NE(f, nullptr);
                    e.change(f);
                    // Read before the form is closed: this is what proves that the edit is live
                    // and not written on OK.
                    during = e.state();
                    way.close(f);
                }});
            EXPECT_NE(during, before) << "the change reached the object at once";
            EXPECT_EQ(result, way.result);
            EXPECT_EQ(e.state(), way.kept ? during : before);
        }
}

// OK applies the chosen theme and closes without asking; closing while a theme waits
// asks first, and "Cancel" to that keeps the dialog open.
TEST_F(ModalDialogs, TheThemeSelectorAppliesOnOKAndAsksOnlyWhenClosedWithAThemeWaiting)
{
    editortest::EnsureToolsLibrary();
    // Finds the theme by the class info stored in the list item, not by its caption. If no item
    // matches, nothing is selected.
    const auto choose = [](TChartThemeSelector* f) {
        for (int i = 0; i < f->NodeStandard->Count(); ++i)
            if (f->NodeStandard->Item(i)->Data() == &TSpeedTheme::StaticClassInfo())
                f->LBThemes->SetSelected(f->NodeStandard->Item(i));
    };
    // The visible title is the marker for this test: applying the theme hides it, so its
    // visibility tells whether the theme was applied.
    chart_->Title()->SetVisible(true);
    const TClassInfo* chosen = nullptr;
    Run([&] { chosen = ChartThemeSelector(chart_); }, {[&] {
            auto* f = Showing<TChartThemeSelector>();
            ASSERT_NE(f, nullptr);
            choose(f);
            Press(f->BOK);
        }});
    EXPECT_EQ(chosen, &TSpeedTheme::StaticClassInfo());
    EXPECT_FALSE(chart_->Title()->Visible()) << "applied";
    // OK had already applied the choice, so closing raised no question.
    EXPECT_TRUE(answers_.asked.empty()) << "nothing left to ask about";

    // The first half hid the title. It is shown again so that the same marker works for the second
    // half.
    chart_->Title()->SetVisible(true);
    // Used in order: the first close is answered with Cancel, which keeps the dialog open, the
    // second with No, which lets it close.
    answers_.messageAnswers = {mrCancel, mrNo};
    bool openAfterCancel = false;
    const int ran = Run([&] { chosen = ChartThemeSelector(chart_); },
                        {[&] {
                             auto* f = Showing<TChartThemeSelector>();
                             ASSERT_NE(f, nullptr);
                             choose(f);
                             CloseBox(f);
                         },
                         [&] {
                             // Runs only if the first close was turned down. The second close asks
                             // again and gets the No.
                             openAfterCancel = Showing<TChartThemeSelector>() != nullptr;
                             if (openAfterCancel)
                                 CloseBox(Showing<TChartThemeSelector>());
                         }});
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(openAfterCancel);
    // The variable still held the theme from the first half, so the null comes from this second
    // call.
    EXPECT_EQ(chosen, nullptr);
    EXPECT_TRUE(chart_->Title()->Visible()) << "\"No\" closes without applying";
    // One question per close: the one that was cancelled and the one answered with No.
    ASSERT_EQ(answers_.messages().size(), 2u);
    EXPECT_EQ(answers_.messages()[0].text, QStringLiteral("Apply Changes ?"));
}

// The text source editor as a window of its own: an OK whose apply failed keeps the window
// open; once the column is put right OK applies and closes.
TEST_F(ModalDialogs, TheTextSourceEditorStaysOpenWhenItsOKCouldNotApply)
{
    RegisterSeriesFileSources();
    std::unique_ptr<TSeriesTextEditor> form(new TSeriesTextEditor(nullptr));
    // The series to edit is passed through the form's tag. The tools and animations pages in a
    // later test get their chart the same way.
    form->SetTag(ObjectToTag(series_));
    int result = -1;
    bool openAfterOk = false;
    const int ran = Run([&] { result = form->ShowModal(); },
                        {[&] {
                             // Two rows of three columns. The grid cell then says which column
                             // holds the values, and "x" is no column number, so this OK cannot
                             // apply.
                             form->MemoText->Lines()->SetText(QStringLiteral("a,5,7\r\nb,6,9"));
                             ASSERT_TRUE(form->StringGrid1->EditCell(1, 3, QStringLiteral("x")));
                             Press(form->Button1);
                         },
                         [&] {
                             // The test owns the form, so it can be asked directly, without a
                             // search through the screen's forms.
                             openAfterOk = form->Visible() && form->Modal();
                             // Column 3 holds 7 and 9, counting from 1. This leaves out the second
                             // column with 5 and 6.
                             ASSERT_TRUE(form->StringGrid1->EditCell(1, 3, QStringLiteral("3")));
                             Press(form->Button1);
                         }});
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(openAfterOk);
    // One message in all: the second OK went through without a complaint.
    ASSERT_EQ(answers_.messages().size(), 1u);
    EXPECT_TRUE(answers_.messages()[0].text.contains(QStringLiteral("'x'")));
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(series_->DataSource(), form->Source());
    ASSERT_EQ(series_->Count(), 2);
    // Index 1 is the row "b,6,9", and its third column gives 9. A wrong column would give 6.
    EXPECT_EQ(series_->YValues()->GetValue(1), 9);
}

// Every other modal dialog of the chart library, left each way there is: its OK button, Enter,
// its Cancel button, Escape and the close box. A change made first (through the dialog's
// controls) reaches the caller only by OK; a dialog with no Cancel button stays open on
// Escape; a dialog without OK keeps what was chosen when it is closed.
TEST_F(ModalDialogs, EveryDialogGivesItsChoiceOnlyOnOKAndLeavesItOtherwise)
{
    RegisterSeriesFileSources();
    editortest::EnsureToolsLibrary();
    // Every form matches the cast, so this is whatever modal dialog is up. The rows then cast it
    // to the class they know they opened.
    const auto top = [] { return Showing<::TForm>(); };
    // The same as Type, for a memo, whose widget is a QPlainTextEdit and not a line edit.
    const auto memo = [](::TMemo* m, const QString& text) {
        auto* edit = qobject_cast<QPlainTextEdit*>(WidgetOf(m));
        edit->selectAll();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QCoreApplication::sendEvent(edit, &key);
    };
    auto* average = new TExpAverageFunction(&owner_);
    average->SetParentSeries(series_);
    TDuzPicture picture;
    // The filter rows need a picture that has a graphic, so one of the built-in textures is
    // loaded.
    GetInternalTexture(1, &picture);
    TDuzPicture texture;
    const std::runtime_error failure("failed");
    // Stands in for the download hook while the dialogs run: it writes nothing and returns 0. The
    // hook is global, so it is cleared at the end of the test.
    DuzDownloadURLProc = [](const QString&, QIODevice&, const TDuzProgress&, bool) -> int { return 0; };

    // Ways out, in this order; a row's outcome per way: nullptr when the dialog has no such
    // way, "open" when the dialog stays open, "=" for what its change step said OK gives.
    enum Way { ByOK, ByEnter, ByCancelButton, ByEscapeKey, ByTheCloseBox, Ways };
    // Indexed by Way, so the order must match the enum; the same holds for the outcome array of
    // each row.
    const char* const wayNames[Ways] = {"OK", "Enter", "Cancel", "Escape", "close box"};
    // Each dialog hands its result back differently, so open() turns it into a string that can be
    // compared with the outcome table.
    struct Row {
        const char* name;
        std::function<QString()> open;
        std::function<QString(::TForm*)> change;  // returns what OK is to give, when "="
        std::function<::TButton*(::TForm*)> ok, cancel;
        const char* outcome[Ways];
    };
    // For a missing button. It is not called, because a row using it has nullptr as the outcome of
    // that way and the loop skips it.
    const auto none = [](::TForm*) -> ::TButton* { return nullptr; };
    const auto nothing = [](::TForm*) { return QString(); };
    // The mouse-cursor row points into these bytes, so they are kept in a named variable that
    // lives as long as the table.
    const QByteArray crossCursor = QByteArray::number(int(crCross));
    const Row rows[] = {
        {"format editor",
         [] {
             // Starts from "0.0". Ticking the thousands box makes it "#,##0.0", which must come
             // back by OK or Enter alone.
             QString result;
             TFormatEditor::Change(nullptr, QStringLiteral("0.0"), result, true);
             return result;
         },
         [](::TForm* f) {
             Press(static_cast<TFormatEditor*>(f)->CBThousands);
             return QString();
         },
         [](::TForm* f) { return static_cast<TFormatEditor*>(f)->Button1; },
         [](::TForm* f) { return static_cast<TFormatEditor*>(f)->Button2; },
         {"#,##0.0", "#,##0.0", "0.0", "0.0", "0.0"}},
        {"text editor (Cancel is its default button)",
         [] {
             // The text goes in and out through the same variable. The result reads "1 two" after
             // OK and "0 one" when left otherwise; Enter is among the latter because it triggers
             // the default button, Cancel.
             QString text = QStringLiteral("one");
             const bool ok = DuzEditStrings(nullptr, text, false);
             return QString::number(ok) + QLatin1Char(' ') + text;
         },
         [&](::TForm* f) {
             memo(static_cast<TStringsEditor*>(f)->Memo1, QStringLiteral("two"));
             return QString();
         },
         [](::TForm* f) { return static_cast<TStringsEditor*>(f)->Button1; },
         [](::TForm* f) { return static_cast<TStringsEditor*>(f)->Button2; },
         {"1 two", "0 one", "0 one", "0 one", "0 one"}},
        {"mouse-cursor picker (no OK, no Cancel)",
         [] { return QString::number(TMouseCursorEdit::Choose(nullptr, crDefault)); },
         [](::TForm* f) {
             // With no OK to press, the picked cursor is given back on the close box. Escape finds
             // no Cancel button to trigger, so the dialog stays.
             auto* combo = static_cast<TMouseCursorEdit*>(f)->CBCursor;
             combo->SelectByUser(combo->Items()->IndexOf(QStringLiteral("Cross")));
             return QString();
         },
         none, none, {nullptr, nullptr, nullptr, "open", crossCursor.constData()}},
        {"filter gallery",
         [&] {
             // Null means that nothing was chosen and is written as "none".
             const TClassInfo* chosen = TFilterGallery::Choose(nullptr, picture.Graphic());
             return chosen ? QString::fromLatin1(chosen->Name) : QStringLiteral("none");
         },
         [](::TForm* f) {
             auto* g = static_cast<TFilterGallery*>(f);
             TChartGalleryPanel* panel = g->Panels.at(0);
             panel->SelectChart(panel->GetChart(0));
             // The expected name is read from the chart just selected, so the row does not depend
             // on which filter the gallery lists first.
             return QString::fromLatin1(panel->GetChart(0)->BackImage()->Filters()->Item(0)->ClassInfo().Name);
         },
         [](::TForm* f) { return static_cast<TFilterGallery*>(f)->BOK; },
         [](::TForm* f) { return static_cast<TFilterGallery*>(f)->BCancel; }, {"=", "=", "none", "none", "none"}},
        {"filters editor (OK only)", [&] { return QString::number(ShowFiltersEditor(nullptr, &picture)); }, nothing,
         [](::TForm* f) { return static_cast<TFiltersEditor*>(f)->BOK; }, none, {"1", "1", nullptr, "open", "0"}},
        {"series gallery",
         [&] {
             // Counted as a difference, because series added by earlier runs stay in the chart. OK
             // and Enter each add one more.
             const int before = chart_->SeriesCount();
             int sub = 0;
             CreateNewSeriesGallery(nullptr, nullptr, chart_, true, false, sub);
             return QString::number(chart_->SeriesCount() - before);
         },
         [](::TForm* f) {
             TChartGalleryPanel* panel = static_cast<TDuzGallery*>(f)->ChartGalleryPanel1;
             panel->SelectChart(panel->GetChart(0));
             return QString();
         },
         [](::TForm* f) { return static_cast<TDuzGallery*>(f)->BOK; },
         [](::TForm* f) { return static_cast<TDuzGallery*>(f)->BCancel; }, {"1", "1", "0", "0", "0"}},
        {"function gallery",
         [] {
             const TClassInfo* chosen = GetChartGalleryFunction(nullptr);
             return chosen ? QString::fromLatin1(chosen->Name) : QStringLiteral("none");
         },
         [](::TForm* f) {
             // The tab opens on the average only: without it the first function is chosen.
             auto* gallery = static_cast<TDuzGallery*>(f);
             if (gallery->LBFuncs->ItemIndex() < 0 && gallery->LBFuncs->Items()->Count() > 0) {
                 gallery->LBFuncs->SetItemIndex(0);
                 gallery->LBFuncsClick();
             }
             // Asked for after the selection is settled, so the name returned is the one OK should
             // give.
             TDuzSeriesType* type = gallery->CurrentFunctionType();
             return type && type->FunctionClass ? QString::fromLatin1(type->FunctionClass->Name) : QString();
         },
         [](::TForm* f) { return static_cast<TDuzGallery*>(f)->BOK; },
         [](::TForm* f) { return static_cast<TDuzGallery*>(f)->BCancel; }, {"=", "=", "none", "none", "none"}},
        {"tools gallery",
         [&] {
             // Emptied first, so the count afterwards is 1 when the gallery added a tool and 0
             // when it did not.
             chart_->Tools().Clear();
             TFormDuzTools page(nullptr);
             page.SetTag(ObjectToTag(chart_));
             page.Show();
             // The gallery is opened from the page's Add button. The page itself is shown without
             // being modal, so the step finds the gallery and not the page.
             Press(page.BAdd);
             return QString::number(chart_->Tools().Count());
         },
         nothing, [](::TForm* f) { return static_cast<TDuzToolsGallery*>(f)->BOk; },
         [](::TForm* f) { return static_cast<TDuzToolsGallery*>(f)->BCan; }, {"1", "1", "0", "0", "0"}},
        {"animations gallery",
         [&] {
             // As for the tools: start from none, so the count can be read as added or not.
             chart_->Animations().Clear();
             TFormDuzAnimations page(nullptr);
             page.SetTag(ObjectToTag(chart_));
             page.Show();
             Press(page.BAdd);
             return QString::number(chart_->Animations().Count());
         },
         nothing, [](::TForm* f) { return static_cast<TDuzAnimationsGallery*>(f)->BOk; },
         [](::TForm* f) { return static_cast<TDuzAnimationsGallery*>(f)->BCan; }, {"1", "1", "0", "0", "0"}},
        {"animations dialog", [&] { return QString::number(TFormDuzAnimations::Edit(nullptr, chart_)); }, nothing,
         [](::TForm* f) { return static_cast<TFormDuzAnimations*>(f)->BOK; },
         [](::TForm* f) { return static_cast<TFormDuzAnimations*>(f)->BCancel; }, {"1", "1", "0", "0", "0"}},
        // Its options are written whenever it closes; Cancel is its default button.
        {"function options dialog",
         [&] {
             // Set back before each run, since each way out writes 0.25. Without this, later runs
             // would pass even if nothing was written.
             average->SetWeight(0.5);
             const bool ok = TDuzFuncEditor::EditFunction(nullptr, average);
             return QString::number(ok) + QLatin1Char(' ') + QString::number(average->Weight());
         },
         [](::TForm* f) {
             Type(static_cast<TExpAveFuncEditor*>(f)->Edit1, QStringLiteral("0.25"));
             return QString();
         },
         [](::TForm* f) { return static_cast<TBaseFunctionEditor*>(f)->Button1; },
         [](::TForm* f) { return static_cast<TBaseFunctionEditor*>(f)->Button2; },
         {"1 0.25", "0 0.25", "0 0.25", "0 0.25", "0 0.25"}},
        {"texture picker",
         [&] {
             // Emptied before each run, so a texture left from the OK run cannot pass for a choice
             // made in a later one.
             texture.SetGraphic(nullptr);
             const bool ok = TBrushDialog::ImageGallery(nullptr, &texture);
             return QString::number(ok) + (texture.Graphic() ? QStringLiteral(" texture") : QStringLiteral(" none"));
         },
         [](::TForm* f) {
             auto* d = static_cast<TBrushDialog*>(f);
             d->TextureGallery->SelectChart(d->TextureGallery->GetChart(1));
             return QString();
         },
         [](::TForm* f) { return static_cast<TBrushDialog*>(f)->Button2; },
         [](::TForm* f) { return static_cast<TBrushDialog*>(f)->Button3; },
         {"1 texture", "1 texture", "0 none", "0 none", "0 none"}},
        {"chart editor (Close only)",
         [&] {
             // Gives no result to compare, so "closed" just records that the call came back.
             EditChart(nullptr, chart_);
             return QStringLiteral("closed");
         },
         nothing, none, [](::TForm* f) { return static_cast<TChartEditForm*>(f)->BClose; },
         {nullptr, "closed", "closed", "closed", "closed"}},
        {"print preview (Close only)",
         [&] {
             ChartPreview(nullptr, chart_);
             return QStringLiteral("closed");
         },
         nothing, none, [](::TForm* f) { return static_cast<TChartPreview*>(f)->BClose; },
         {nullptr, "closed", "closed", "closed", "closed"}},
        {"series editor (no buttons)",
         [&] {
             EditSeriesDialog(nullptr, series_);
             return QStringLiteral("closed");
         },
         nothing, none, none, {nullptr, nullptr, nullptr, "open", "closed"}},
        {"tool editor (no buttons)",
         [&] {
             // A new tool for each run, owned by the fixture's owner and placed on the chart.
             auto* cursor = new TCursorTool(&owner_);
             cursor->SetParentChart(chart_);
             ::TForm opener;  // as the paging page and the tools gallery open it
             EditTool(&opener, cursor);
             return QStringLiteral("closed");
         },
         nothing, none, none, {nullptr, nullptr, nullptr, "open", "closed"}},
        {"error report (Close only)",
         [&] {
             TDuzExceptionForm::Send(QStringLiteral("DRAW"), failure);
             return QStringLiteral("closed");
         },
         nothing, none, [](::TForm* f) { return static_cast<TDuzExceptionForm*>(f)->Button2; },
         {nullptr, nullptr, "closed", "closed", "closed"}},
    };
    for (const Row& row : rows)
        for (int way = 0; way < Ways; ++way) {
            // A null outcome means that the dialog has no such way out, and the combination is
            // skipped.
            const char* expected = row.outcome[way];
            if (!expected)
                continue;
            SCOPED_TRACE(std::string(row.name) + " left by " + wayNames[way]);
            QString got;
            QString chosen;
            // Set inside the step and asserted after Run, because a failed assertion in the step
            // ends the step and not the test.
            bool shown = false;
            bool stillOpen = false;
            Run([&] { got = row.open(); },
                {[&] {
                     ::TForm* f = top();
                     ASSERT_NE(f, nullptr);
                     shown = true;
                     // The change is made before leaving, whichever way is tested, so a cancelled
                     // run has something to discard. The name it returns is used when the outcome
                     // is "=".
                     chosen = row.change(f);
                     switch (Way(way)) {
                     case ByOK: Press(row.ok(f)); break;
                     case ByEnter: Key(f, Qt::Key_Return); break;
                     case ByCancelButton: Press(row.cancel(f)); break;
                     case ByEscapeKey: Key(f, Qt::Key_Escape); break;
                     case ByTheCloseBox: CloseBox(f); break;
                     // The enum's count, never reached by the loop; it is listed so that the
                     // switch names all values.
                     case Ways: break;
                     }
                 },
                 [&] {
                     // Reached when the dialog is still up after the way tested. It is then closed
                     // by its close box, so that open() returns and the run can end.
                     stillOpen = top() != nullptr;
                     if (stillOpen)
                         CloseBox(top());
                 }});
            ASSERT_TRUE(shown);
            // Wrapped in QByteArray to compare the characters and not the pointers. For "open" the
            // result is not looked at, because it comes from the close box used afterwards.
            if (QByteArray(expected) == "open") {
                EXPECT_TRUE(stillOpen);
                continue;
            }
            EXPECT_FALSE(stillOpen);
            // "=" takes the name the change step returned; otherwise the table's text is expected.
            // The tools gallery left by Escape, for instance, must give "0".
            EXPECT_EQ(got, QByteArray(expected) == "=" ? chosen : QString::fromUtf8(expected));
        }
    DuzDownloadURLProc = nullptr;
}

// The function options dialog writes its options as it closes: a weight that is no number
// is told and keeps the dialog open with the text typed; put right, OK writes it.
TEST_F(ModalDialogs, TheFunctionOptionsDialogStaysOpenOnAnOptionThatIsNoNumber)
{
    auto* average = new TExpAverageFunction(&owner_);
    average->SetParentSeries(series_);
    // The value to be found unchanged while the dialog is held open by the bad text.
    average->SetWeight(0.5);
    bool result = false;
    bool openAfterOk = false;
    QString kept;
    double weightMeanwhile = 0;
    const int ran = Run([&] { result = TDuzFuncEditor::EditFunction(nullptr, average); },
                        {[&] {
                             auto* d = Showing<TExpAveFuncEditor>();
                             ASSERT_NE(d, nullptr);
                             Type(d->Edit1, QStringLiteral("heavy"));
                             Press(d->Button1);
                         },
                         [&] {
                             auto* d = Showing<TExpAveFuncEditor>();
                             openAfterOk = d != nullptr;
                             // Read between the two OKs: the refused text must not have reached
                             // the function, so this is still 0.5.
                             weightMeanwhile = average->Weight();
                             if (!d)
                                 return;
                             kept = d->Edit1->Text();
                             // Replaces "heavy" in the same dialog, so the second OK has a number
                             // to write and can close.
                             Type(d->Edit1, QStringLiteral("0.25"));
                             Press(d->Button1);
                         }});
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(kept, QStringLiteral("heavy"));
    EXPECT_EQ(weightMeanwhile, 0.5);
    // Told once, for "heavy"; the second OK raised nothing.
    ASSERT_EQ(answers_.messages().size(), 1u);
    EXPECT_TRUE(answers_.messages()[0].text.contains(QStringLiteral("'heavy'"))) << qPrintable(answers_.messages()[0].text);
    EXPECT_TRUE(result);
    EXPECT_EQ(average->Weight(), 0.25);

    // Leaving without OK is never held up by what could not be written: told, and closed
    // with the weight as it was.
    for (const Leave how : {ByCancel, ByEscape, ByCloseBox}) {
        SCOPED_TRACE(how);
        // Cleared for each way out, so the single message counted below is from this one.
        answers_.asked.clear();
        // Preset to the opposite of what is expected, so the false checked below has to come from
        // the call.
        result = true;
        bool stillOpen = false;
        Run([&] { result = TDuzFuncEditor::EditFunction(nullptr, average); },
            {[&] {
                 auto* d = Showing<TExpAveFuncEditor>();
                 ASSERT_NE(d, nullptr);
                 Type(d->Edit1, QStringLiteral("heavy"));
                 LeaveBy(how, d, d->Button2);
             },
             [&] {
                 // Runs only if the dialog was held open after all. It then puts in a valid weight
                 // and cancels, so the loop can end and the check on stillOpen can report it.
                 auto* d = Showing<TExpAveFuncEditor>();
                 stillOpen = d != nullptr;
                 if (!d)
                     return;
                 Type(d->Edit1, QStringLiteral("0.25"));
                 Press(d->Button2);
             }});
        EXPECT_FALSE(stillOpen);
        EXPECT_FALSE(result);
        EXPECT_EQ(answers_.messages().size(), 1u);
        // The weight set by the OK in the first half; "heavy" left no trace.
        EXPECT_EQ(average->Weight(), 0.25);
    }
}

}  // namespace modaldialogstest
