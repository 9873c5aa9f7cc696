// The workbench: runs the start-up (folders, settings, journal, language, every window),
// shows the main window and runs the event loop; closing the main window runs the
// shut-down.
//   Ormeta [project-file] [--smoke-test]
// --smoke-test builds and shows everything once, then exits (0 when the main window came up).
#include "core/forms/TForm1.h"
#include "platform/ui/qt/GuardedApplication.h"
#include "platform/ui/qt/QtDialogs.h"
#include "sources/ProjectFileRebuild.h"
#include "ui/Wiring.h"
#include "platform/ui/qt/QtPeers.h"

#include <QApplication>
#include <QStyleFactory>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    TGuardedApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    bool smokeTest = false;
    QString projectFile;  // a project to open after the start-up (tools/run passes the example)
    for (const QString& arg : QApplication::arguments().mid(1)) {
        if (arg == QLatin1String("--smoke-test"))
            smokeTest = true;
        else if (!arg.startsWith(QLatin1Char('-')))
            projectFile = arg;
    }

    // The smoke test must never wait for a person: its questions are answered at once
    // (and listed on stderr), the others go to real dialogs.
    Dialogs::QtResponder interactive;
    Dialogs::ScriptedResponder unattended;
    unattended.defaultMessageAnswer = Dialogs::mrOk;
    Dialogs::ResponderGuard responderGuard(smokeTest ? static_cast<Dialogs::Responder*>(&unattended)
                                                     : &interactive);
    InstallProgram();
    if (!projectFile.isEmpty())
        OpenProjectFile(projectFile);

    int exitCode = 0;
    if (smokeTest) {
        ShowWithPeers(Form1);
        Application->ProcessMessages();
        const QWidget* window = WidgetOf(Form1);
        exitCode = window && window->isVisible() ? 0 : 1;
        for (const Dialogs::MessageRequest& m : unattended.messages())
            std::fprintf(stderr, "message: %s\n", qPrintable(m.text));
    } else {
        Application->Run();
    }
    UninstallProgram();
    return exitCode;
}
