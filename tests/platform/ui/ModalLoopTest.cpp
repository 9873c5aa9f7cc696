// Modal windows through their Qt peers (offscreen): however a modal window closes, its
// modality ends with it and the window it was opened from has the input again; a button's
// click is handled in full before the window may close.
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/qt/QtPeers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <stdexcept>
#include <gtest/gtest.h>

namespace {

// Records the window's modality at the moment it hides: the toolkit ends a window's
// modality only as it hides a window that is still modal.
class HideWatcher : public QObject {
public:
    // The filter is installed on this one widget, and Qt drops it when the watcher is destroyed,
    // so a watcher on the stack observes only its own scope.
    explicit HideWatcher(QWidget* w) { w->installEventFilter(this); }
    bool modalWhenHidden = false;
    int hides = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Hide) {
            ++hides;
            // The cast holds because the constructor's widget is the only object this filter is
            // installed on. A second hide would overwrite the value, which is why the hides are
            // counted too.
            modalWhenHidden = static_cast<QWidget*>(watched)->windowModality() != Qt::NonModal;
        }
        // False lets the event go on to the window, so watching does not change how it hides.
        return false;
    }
};

// Each test starts with a shown opener and a hidden dialog holding an OK and a Cancel button.
// Tests reach the widgets through WidgetOf and put them through the dialog's modal loop.
struct ModalWindows : ::testing::Test {
    TForm* opener = nullptr;
    TForm* dialog = nullptr;
    TButton* ok = nullptr;
    TButton* cancel = nullptr;
    void SetUp() override
    {
        InstallQtPeers();
        opener = new TForm();
        opener->SetBounds(10, 10, 400, 300);
        opener->SetCaption("Opener");
        dialog = new TForm();
        dialog->SetBounds(50, 50, 300, 200);
        dialog->SetCaption("Dialog");
        ok = new TButton(dialog);
        ok->SetParent(dialog);
        ok->SetModalResult(mrOk);
        cancel = new TButton(dialog);
        cancel->SetParent(dialog);
        cancel->SetTop(40);
        // Escape and the window manager's close are expected to end in mrCancel through this
        // button.
        cancel->SetCancel(true);
        cancel->SetModalResult(mrCancel);
        ShowWithPeers(opener);
        // The dialog's window exists before its first modal showing.
        ShowWithPeers(dialog);
        dialog->Hide();
    }
    void TearDown() override
    {
        // The dialog is null here when a test let the loop delete it; deleting null does nothing.
        // The peers are uninstalled only after both forms are gone.
        delete dialog;
        delete opener;
        UninstallQtPeers();
    }
    // Runs `closeIt` once the dialog's loop runs and returns ShowModal's result.
    int showModalClosedBy(const std::function<void()>& closeIt)
    {
        // The timer has to be queued before ShowModal, which blocks: it fires only once an event
        // loop runs, and that is the dialog's. An action that fails to close the dialog leaves the
        // test waiting in ShowModal.
        QTimer::singleShot(0, closeIt);
        return dialog->ShowModal();
    }
};

void expectNoModalWindowLeft()
{
    // Qt tracks modality for native windows and for widgets, so both are asked.
    EXPECT_EQ(QGuiApplication::modalWindow(), nullptr) << "a closed window still blocks the others";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ModalWindows, EveryWayOfClosingEndsTheModalityWithTheWindow)
{
    struct Way {
        const char* name;
        std::function<void(ModalWindows&)> close;
        int result;
    };
    // mrYes belongs to neither button, so getting it back shows that ShowModal returns the value
    // set by code. Hiding decides nothing, hence the 0.
    const Way ways[] = {
        {"a button with a modal result",
         [](ModalWindows& t) { qobject_cast<QAbstractButton*>(WidgetOf(t.ok))->click(); }, mrOk},
        {"a result set by code", [](ModalWindows& t) { t.dialog->SetModalResult(mrYes); }, mrYes},
        {"Escape",
         [](ModalWindows& t) {
             // The event can live on the stack because sendEvent delivers it before returning.
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(WidgetOf(t.dialog), &escape);
         },
         mrCancel},
        {"the window manager's close", [](ModalWindows& t) { WidgetOf(t.dialog)->close(); }, mrCancel},
        {"hidden by code", [](ModalWindows& t) { t.dialog->Hide(); }, 0},
    };
    // All the ways run on the same dialog, so each round also shows that the previous close left
    // it fit for another modal showing.
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ShowWithPeers(opener);
        // The opener is made active again each round, so the last check of the round does not
        // depend on how the round before ended.
        Screen->SetActiveForm(opener);
        QWidget* window = WidgetOf(dialog);
        HideWatcher watcher(window);
        EXPECT_EQ(showModalClosedBy([this, &way] { way.close(*this); }), way.result);
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(dialog->Modal());
        EXPECT_EQ(watcher.hides, 1);
        // Together with the next check this fixes the order: the window is still modal as it hides
        // and non-modal once ShowModal has returned.
        EXPECT_TRUE(watcher.modalWhenHidden) << "modality switched off while the window still showed";
        EXPECT_EQ(window->windowModality(), Qt::NonModal);
        expectNoModalWindowLeft();
        EXPECT_EQ(Screen->ActiveForm(), opener);
    }
}

// Answers message boxes as a person does: the box runs its own event loop first.
struct NestedLoopResponder : Dialogs::ScriptedResponder {
    int message(const Dialogs::MessageRequest& r) override
    {
        // This loop runs while the button's OnClick is still on the stack, so events queued for
        // the dialog can be delivered in the middle of its click.
        QEventLoop box;
        QTimer::singleShot(0, &box, &QEventLoop::quit);
        box.exec();
        return ScriptedResponder::message(r);
    }
};

void press(TButton* b) { qobject_cast<QAbstractButton*>(WidgetOf(b))->click(); }

// OK pressed through its widget inside the dialog's own loop: the window closes only when
// OnClick left a result and the close query allowed; else it stays open with nothing
// decided, and only Cancel, pressed next, ends it.
TEST_F(ModalWindows, OKClosesOnlyAfterItsClickWasHandledInFull)
{
    NestedLoopResponder answers;
    answers.defaultMessageAnswer = mrOk;
    // Declared after the responder, the guard is destroyed before it and never outlives the object
    // it points to.
    Dialogs::ResponderGuard guard(&answers);
    struct Row {
        const char* name;
        int okResult;
        std::function<void(TForm*)> onClick;
        bool queryVetoesOk;
        bool staysOpen;
        std::vector<QString> logAfterOk;
        int messages;
    };
    // A throwing OnClick counts one message: the exception is reported in a box, does not leave
    // ShowModal, and the close query is not reached.
    const Row rows[] = {
        {"OnClick accepts", mrOk, [](TForm*) {}, false, false, {"click", "query"}, 0},
        {"OnClick refuses", mrOk, [](TForm* f) { f->SetModalResult(mrNone); }, false, true, {"click"}, 0},
        {"OnClick refuses after a message box",
         mrOk,
         [](TForm* f) {
             Dialogs::MessageDlg("", "Incorrect value", Dialogs::mtCustom, Dialogs::mbOKOnly, mrOk);
             f->SetModalResult(mrNone);
         },
         false, true, {"click"}, 1},
        {"OnClick throws", mrOk, [](TForm*) { throw std::runtime_error("not applied"); }, false, true, {"click"}, 1},
        {"no modal result and OnClick refuses", mrNone, [](TForm*) {}, false, true, {"click"}, 0},
        {"the close query vetoes", mrOk, [](TForm*) {}, true, true, {"click", "query"}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        answers.asked.clear();
        std::vector<QString> log;
        ok->SetModalResult(row.okResult);
        ok->OnClick = [&](TObject*) {
            log.push_back("click");
            row.onClick(dialog);
        };
        dialog->OnCloseQuery = [&](TObject*, bool& canClose) {
            log.push_back("query");
            // The veto applies to OK's result only. With mrOk the query answers false and the
            // dialog stays; Cancel then makes the result mrCancel, the answer is true and the loop
            // can end.
            canClose = !(row.queryVetoesOk && dialog->ModalResult() == mrOk);
        };
        std::vector<QString> logAfterOk;
        bool openAfterOk = false;
        int resultAfterOk = -1;
        {
            // Tied to this scope: what is still queued when the loop ends never runs.
            QObject scope;
            QTimer::singleShot(0, &scope, [&] {
                press(ok);
                // The second step is queued, not called directly, so that the dialog's loop can
                // act on OK first. If OK closed the dialog, this step goes with the scope and
                // Cancel is not pressed.
                QTimer::singleShot(0, &scope, [&] {
                    logAfterOk = log;
                    openAfterOk = dialog->Visible() && dialog->Modal();
                    resultAfterOk = dialog->ModalResult();
                    press(cancel);
                });
            });
            const int result = dialog->ShowModal();
            EXPECT_EQ(result, row.staysOpen ? mrCancel : mrOk);
            // When OK closed the dialog the second step took no copy of the log, so it is taken
            // here; openAfterOk likewise keeps its initial false.
            if (!row.staysOpen)
                logAfterOk = log;
        }
        EXPECT_EQ(openAfterOk, row.staysOpen);
        if (row.staysOpen)
            EXPECT_EQ(resultAfterOk, mrNone);
        EXPECT_EQ(logAfterOk, row.logAfterOk);
        EXPECT_EQ(int(answers.messages().size()), row.messages);
        EXPECT_FALSE(dialog->Visible());
        expectNoModalWindowLeft();
    }
    // Both handlers refer to locals of this test, so they are removed before those go out of
    // scope.
    ok->OnClick = nullptr;
    dialog->OnCloseQuery = nullptr;
}

// The close box does what Cancel does, Cancel's own handler included; without a Cancel
// button that can be pressed it closes with Cancel's result all the same.
TEST_F(ModalWindows, TheCloseBoxPressesCancel)
{
    int cancelled = 0;
    cancel->OnClick = [&](TObject*) { ++cancelled; };
    struct Row {
        const char* name;
        bool cancelEnabled;
        int clicks;
    };
    for (const Row row : {Row{"Cancel pressed", true, 1}, Row{"Cancel disabled", false, 0}}) {
        SCOPED_TRACE(row.name);
        cancelled = 0;
        cancel->SetEnabled(row.cancelEnabled);
        // With Cancel disabled its handler counts 0 clicks, yet the result must still be mrCancel.
        EXPECT_EQ(showModalClosedBy([this] { WidgetOf(dialog)->close(); }), mrCancel);
        EXPECT_EQ(cancelled, row.clicks);
        expectNoModalWindowLeft();
    }
    cancel->SetEnabled(true);
    cancel->OnClick = nullptr;
}

TEST_F(ModalWindows, AModalWindowBelongsToTheWindowItWasOpenedFromWithoutStayingOnTop)
{
    opener->SetFormStyle(fsStayOnTop);
    Screen->SetActiveForm(opener);
    QWindow* transientParent = nullptr;
    // Starts as true so that the check below fails if the closure never ran.
    bool staysOnTop = true;
    showModalClosedBy([&] {
        // Read while the loop runs, since the link to the opener is a matter of the modal showing;
        // the checks follow after the close.
        transientParent = WidgetOf(dialog)->windowHandle()->transientParent();
        staysOnTop = WidgetOf(dialog)->windowFlags() & Qt::WindowStaysOnTopHint;
        dialog->SetModalResult(mrOk);
    });
    EXPECT_EQ(dialog->Opener(), opener);
    EXPECT_EQ(transientParent, WidgetOf(opener)->windowHandle());
    EXPECT_FALSE(staysOnTop);
}

TEST_F(ModalWindows, NestedModalWindowsGiveTheInputBackOneLevelAtATime)
{
    auto* inner = new TForm(dialog);
    inner->SetCaption("Inner");
    ShowWithPeers(inner);
    inner->Hide();
    Screen->SetActiveForm(opener);
    QWindow* modalWhileInnerOpen = nullptr;
    QWindow* modalAfterInner = nullptr;
    TForm* activeAfterInner = nullptr;
    QWindow* innerParent = nullptr;
    showModalClosedBy([&] {
        // Queued before the inner ShowModal blocks, this runs in the inner loop, itself nested in
        // the dialog's loop. The lines after ShowModal then see the state with only the dialog
        // still modal.
        QTimer::singleShot(0, [&] {
            modalWhileInnerOpen = QGuiApplication::modalWindow();
            innerParent = WidgetOf(inner)->windowHandle()->transientParent();
            inner->SetModalResult(mrOk);
        });
        EXPECT_EQ(inner->ShowModal(), mrOk);
        modalAfterInner = QGuiApplication::modalWindow();
        activeAfterInner = Screen->ActiveForm();
        dialog->SetModalResult(mrOk);
    });
    EXPECT_EQ(modalWhileInnerOpen, WidgetOf(inner)->windowHandle());
    EXPECT_EQ(innerParent, WidgetOf(dialog)->windowHandle());
    EXPECT_EQ(modalAfterInner, WidgetOf(dialog)->windowHandle());
    EXPECT_EQ(activeAfterInner, dialog);
    expectNoModalWindowLeft();
    EXPECT_EQ(Screen->ActiveForm(), opener);
}

TEST_F(ModalWindows, AWindowDestroyedInItsOwnLoopEndsTheLoop)
{
    TForm* doomed = dialog;
    // Cleared beforehand so that TearDown does not delete the form a second time.
    dialog = nullptr;  // the loop's code deletes it
    QTimer::singleShot(0, [doomed] { delete doomed; });
    // The form is gone when ShowModal returns, so only the result is looked at and doomed is not
    // used again.
    EXPECT_EQ(doomed->ShowModal(), mrCancel);
    expectNoModalWindowLeft();
}

TEST_F(ModalWindows, AWindowOpenedFromAModalOneBelongsToItAndIsNotBlocked)
{
    auto* tool = new TForm(dialog);
    tool->SetCaption("Tool");
    Screen->SetActiveForm(opener);
    TForm* toolOpener = nullptr;
    showModalClosedBy([&] {
        tool->Show();
        // Taken while the tool window shows inside the dialog's loop, where the dialog and not the
        // earlier active opener must be its opener.
        toolOpener = tool->Opener();
        tool->Hide();
        dialog->SetModalResult(mrOk);
    });
    EXPECT_EQ(toolOpener, dialog);
    expectNoModalWindowLeft();
}

}  // namespace
