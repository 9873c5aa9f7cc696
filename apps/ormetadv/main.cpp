// OrmetaDV: computes one part of a divided RUN.
//   OrmetaDV <run name> <part 1..10> <first class> <last class> <automatic 0|1>
//   OrmetaDV --smoke-test
// In automatic mode (last argument 1) it runs headless: calculation, both result files,
// exit status 0; any failure writes no result file and exits non-zero. Otherwise (no
// arguments, or an interactive part) it opens its window.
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
#include <QFileInfo>
#include <QStringList>
#include <QStyleFactory>

namespace {

bool AutomaticMode(int argc, char** argv)
{
    return argc == 6 && QByteArray(argv[5]).trimmed() == "1";
}

int RunAutomatic(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("OrmetaDV"));
    ormetadv::ConsoleResponder responder;
    const Dialogs::ResponderGuard answering(&responder);
    ormetadv::WorkerParams params;
    if (ormetadv::ParseArguments(QCoreApplication::arguments().mid(1), params) != ormetadv::ArgsResult::Ok)
        return 2;
    ormetadv::SetWorkerFolders(Shell::DocumentsFolder());
    ormetadv::PartWorker worker(params);
    return worker.RunAutomatic();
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
    const QString ini = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath() + QStringLiteral("/OrmetaDV.INI");
    auto* form = new ormetadv::TFormDV(QCoreApplication::arguments().mid(1), ini, Application);
    Application->SetMainForm(form);
    ShowWithPeers(form);
    Application->Run();
    ResetApplication();
    return 0;
}
