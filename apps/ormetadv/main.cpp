// OrmetaDV: computes one part of a divided RUN.
//   OrmetaDV <run name> <part 1..10> <first class> <last class> <automatic 0|1>
//   OrmetaDV --smoke-test
// In automatic mode (last argument 1) it runs headless: calculation, both result files,
// exit status 0; any failure writes no result file and exits non-zero.
#include "platform/shell/Shell.h"
#include "worker/ConsoleResponder.h"
#include "worker/PartWorker.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("OrmetaDV"));
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args == QStringList{QStringLiteral("--smoke-test")})
        return 0;

    ormetadv::ConsoleResponder responder;
    const Dialogs::ResponderGuard answering(&responder);
    ormetadv::WorkerParams params;
    const ormetadv::ArgsResult parsed = ormetadv::ParseArguments(args, params);
    if (parsed != ormetadv::ArgsResult::Ok)
        return 2;
    ormetadv::SetWorkerFolders(Shell::DocumentsFolder());
    ormetadv::PartWorker worker(params);
    if (params.automatic == 1)
        return worker.RunAutomatic();
    // Interactive: compute, then save (the window's commands in the same order).
    if (!worker.VypocetCasti())
        return 1;
    return worker.UlozVysl() ? 0 : 1;
}
