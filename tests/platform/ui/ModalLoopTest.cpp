// Modal windows through their Qt peers (offscreen): however a modal window closes, its
// modality ends with it and the window it was opened from has the input again.
#include "platform/ui/Controls.h"
#include "platform/ui/qt/QtPeers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Records the window's modality at the moment it hides: the toolkit ends a window's
// modality only as it hides a window that is still modal.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QWidget* w) { w->installEventFilter(this); }
    bool modalWhenHidden = false;
    int hides = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Hide) {
            ++hides;
            modalWhenHidden = static_cast<QWidget*>(watched)->windowModality() != Qt::NonModal;
        }
        return false;
    }
};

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
        cancel->SetCancel(true);
        cancel->SetModalResult(mrCancel);
        ShowWithPeers(opener);
        // The dialog's window exists before its first modal showing.
        ShowWithPeers(dialog);
        dialog->Hide();
    }
    void TearDown() override
    {
        delete dialog;
        delete opener;
        UninstallQtPeers();
    }
    // Runs `closeIt` once the dialog's loop runs and returns ShowModal's result.
    int showModalClosedBy(const std::function<void()>& closeIt)
    {
        QTimer::singleShot(0, closeIt);
        return dialog->ShowModal();
    }
};

void expectNoModalWindowLeft()
{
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
    const Way ways[] = {
        {"a button with a modal result",
         [](ModalWindows& t) { qobject_cast<QAbstractButton*>(WidgetOf(t.ok))->click(); }, mrOk},
        {"a result set by code", [](ModalWindows& t) { t.dialog->SetModalResult(mrYes); }, mrYes},
        {"Escape",
         [](ModalWindows& t) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(WidgetOf(t.dialog), &escape);
         },
         mrCancel},
        {"the window manager's close", [](ModalWindows& t) { WidgetOf(t.dialog)->close(); }, mrCancel},
        {"hidden by code", [](ModalWindows& t) { t.dialog->Hide(); }, 0},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ShowWithPeers(opener);
        Screen->SetActiveForm(opener);
        QWidget* window = WidgetOf(dialog);
        HideWatcher watcher(window);
        EXPECT_EQ(showModalClosedBy([this, &way] { way.close(*this); }), way.result);
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(dialog->Modal());
        EXPECT_EQ(watcher.hides, 1);
        EXPECT_TRUE(watcher.modalWhenHidden) << "modality switched off while the window still showed";
        EXPECT_EQ(window->windowModality(), Qt::NonModal);
        expectNoModalWindowLeft();
        EXPECT_EQ(Screen->ActiveForm(), opener);
    }
}

TEST_F(ModalWindows, AModalWindowBelongsToTheWindowItWasOpenedFromWithoutStayingOnTop)
{
    opener->SetFormStyle(fsStayOnTop);
    Screen->SetActiveForm(opener);
    QWindow* transientParent = nullptr;
    bool staysOnTop = true;
    showModalClosedBy([&] {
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
    dialog = nullptr;  // the loop's code deletes it
    QTimer::singleShot(0, [doomed] { delete doomed; });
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
        toolOpener = tool->Opener();
        tool->Hide();
        dialog->SetModalResult(mrOk);
    });
    EXPECT_EQ(toolOpener, dialog);
    expectNoModalWindowLeft();
}

}  // namespace
