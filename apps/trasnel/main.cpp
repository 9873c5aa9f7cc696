// Trasnel: converts results files of the older text encoding into the current one. It
// takes no command line; the main program starts it from its start folder.
//   Trasnel [--smoke-test]
// --smoke-test builds and shows the window once, then exits (0 when it came up).
#include "converter/TrasnelForm.h"
#include "platform/ui/qt/GuardedApplication.h"
#include "platform/ui/qt/QtDialogs.h"
#include "platform/ui/qt/QtPeers.h"

#include <QApplication>
#include <QStyleFactory>
#include <QWidget>

int main(int argc, char** argv)
{
    TGuardedApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setApplicationName(QStringLiteral("Trasnel"));
    const bool smokeTest = QApplication::arguments().contains(QStringLiteral("--smoke-test"));

    Dialogs::QtResponder responder;
    const Dialogs::ResponderGuard answering(&responder);
    InstallQtPeers();

    trasnel::StartTrasnel();
    int exitCode = 0;
    if (smokeTest) {
        ShowWithPeers(trasnel::Form1);
        Application->ProcessMessages();
        const QWidget* window = WidgetOf(trasnel::Form1);
        exitCode = window && window->isVisible() ? 0 : 1;
    } else {
        Application->Run();
    }
    // The window goes while the Qt application still exists.
    ResetApplication();
    trasnel::Form1 = nullptr;
    return exitCode;
}
