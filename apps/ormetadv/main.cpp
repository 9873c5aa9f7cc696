// OrmetaDV: computes one part of a divided RUN.
//   OrmetaDV <run name> <part 1..10> <first class> <last class> <automatic 0|1>
//   OrmetaDV --smoke-test
// In automatic mode (last argument 1) its window shows the progress while it calculates
// and writes both result files, then it ends with exit status 0; any failure writes no
// result file and exits non-zero. Its messages go to the error output and, where a person
// can see the window, are shown as dialogs too. Without a display it runs without its
// window. Otherwise (no arguments, or an interactive part) the window waits for the
// user's commands.
#include "platform/shell/Shell.h"
#include "platform/ui/Form.h"
#include "platform/ui/qt/GuardedApplication.h"
#include "platform/ui/qt/QtDialogs.h"
#include "platform/ui/qt/QtPeers.h"
#include "worker/ConsoleResponder.h"
#include "worker/PartWorker.h"
#include "worker/WorkerForm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <QStyleFactory>

#include <memory>

namespace {

// The settings follow the rule of the other programs: beside the program where that
// folder can be written, else in the user's configuration folder.
ormetadv::TFormDV* NewWorkerWindow()
{
    const ormetadv::WorkerIni ini = ormetadv::WorkerIniFile(QCoreApplication::applicationFilePath());
    return new ormetadv::TFormDV(QCoreApplication::arguments().mid(1), ini.file, Application, ini.unwritable);
}

bool AutomaticMode(int argc, char** argv)
{
    return argc == 6 && QByteArray(argv[5]).trimmed() == "1";
}

bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

int RunAutomatic(int argc, char** argv)
{
    // Without a display (a worker started from a script) nobody could see the window:
    // it is kept without its widgets, and the toolkit's windowing is not started at all.
    const bool windowed = HasDisplay();
    std::unique_ptr<QCoreApplication> app;
    if (windowed) {
        app = std::make_unique<QApplication>(argc, argv);
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        UseDesignFontSize();
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("OrmetaDV"));
    // The messages go to the error output; a person who can see the window also sees them
    // and answers (an off-screen platform shows nobody anything: the default answers).
    const QString platform = windowed ? QGuiApplication::platformName() : QString();
    const bool seen = windowed && platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
    std::unique_ptr<Dialogs::QtResponder> onScreen;
    if (seen)
        onScreen = std::make_unique<Dialogs::QtResponder>();
    ormetadv::ConsoleResponder responder(onScreen.get());
    const Dialogs::ResponderGuard answering(&responder);
    if (windowed)
        InstallQtPeers();
    Application->Initialize();
    Application->SetTitle(QStringLiteral("OrmetaDV"));
    ormetadv::SetWorkerFolders(Shell::DocumentsFolder());
    auto* form = NewWorkerWindow();
    // Nothing has used the tables of this new process.
    form->worker()->SetTablesFresh();
    Application->SetMainForm(form);
    if (windowed)
        ShowWithPeers(form);
    else
        form->Show();
    Application->ProcessMessages();
    const int code = form->RunAutomatic();
    ResetApplication();
    return code;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && QByteArray(argv[1]) == "--smoke-test")
        return 0;
    if (AutomaticMode(argc, argv))
        return RunAutomatic(argc, argv);

    TGuardedApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setApplicationName(QStringLiteral("OrmetaDV"));
    Dialogs::QtResponder responder;
    const Dialogs::ResponderGuard answering(&responder);
    InstallQtPeers();
    Application->Initialize();
    Application->SetTitle(QStringLiteral("OrmetaDV"));
    ormetadv::SetWorkerFolders(Shell::DocumentsFolder());
    auto* form = NewWorkerWindow();
    Application->SetMainForm(form);
    ShowWithPeers(form);
    Application->Run();
    ResetApplication();
    return 0;
}
