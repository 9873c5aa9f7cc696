// Lumenar: the picture viewer. It takes no command line; the main program starts it
// with the graphs folder as the current folder.
#include "platform/profile/ProgramIni.h"
#include "platform/ui/qt/GuardedApplication.h"
#include "platform/ui/qt/QtDialogs.h"
#include "viewer/MainForm.h"
#include "apps/lumenar/PictureOpenDialog.h"

#include <QApplication>

#include <cstring>

int main(int argc, char** argv)
{
    TGuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumenar"));
    Dialogs::QtResponder qtDialogs;
    PictureDialogResponder dialogs(&qtDialogs);
    const Dialogs::ResponderGuard answering(&dialogs);

    TMainForm form(ProgramIniPath(QString()));
    // A start-up check for scripts: the frame is built, nothing is shown or written.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--smoke-test") == 0)
            return 0;
    form.show();
    return QApplication::exec();
}
