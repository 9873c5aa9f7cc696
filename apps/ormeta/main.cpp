// The workbench: runs the start-up (folders, settings, journal, language, every window),
// shows the main window and runs the event loop; closing the main window runs the
// shut-down.
//   Ormeta [project-file] [--smoke-test]
// --smoke-test builds and shows everything once, then exits: 0 when the main window came up
// and the help pages were found (their folder is printed), 1 otherwise.
#include "core/ProjectFile.h"
#include "core/forms/TForm1.h"
#include "platform/ui/qt/GuardedApplication.h"
#include "platform/ui/qt/QtDialogs.h"
#include "ui/Help.h"
#include "ui/Wiring.h"
#include "platform/ui/qt/QtPeers.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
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
    // A project named on the command line opens as File > Open opens the chosen file.
    if (!projectFile.isEmpty())
        OpenProjektSoubor(projectFile);

    int exitCode = 0;
    if (smokeTest) {
        ShowWithPeers(Form1);
        Application->ProcessMessages();
        const QWidget* window = WidgetOf(Form1);
        exitCode = window && window->isVisible() ? 0 : 1;
        const QString help = Help::HelpFolder() + QStringLiteral("/index.html");
        const QString contents = Help::HelpContentsFile();
        if (QFileInfo::exists(help) && !contents.isEmpty()) {
            std::printf("help: %s\n", qPrintable(QDir::toNativeSeparators(contents)));
        } else {
            std::fprintf(stderr, "help not found: %s\n",
                         qPrintable(QDir::toNativeSeparators(contents.isEmpty() ? QStringLiteral("Ormeta.htm") : help)));
            exitCode = 1;
        }
        for (const Dialogs::MessageRequest& m : unattended.messages())
            std::fprintf(stderr, "message: %s\n", qPrintable(m.text));
    } else {
        Application->Run();
    }
    UninstallProgram();
    return exitCode;
}
