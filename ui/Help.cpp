#include "ui/Help.h"

#include "core/Journal.h"
#include "core/StartPrograms.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm4.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Grid.h"

#include <QDir>
#include <QFileInfo>

namespace Help {

QString HelpFolder()
{
    const QString exe = Shell::ProgramFolder();
    for (const QString& candidate : {exe + QStringLiteral("/docs"), exe + QStringLiteral("/../docs"),
                                     exe + QStringLiteral("/../../docs")})
        if (QFileInfo::exists(candidate + QStringLiteral("/index.html")))
            return QDir::cleanPath(candidate);
    return QDir::cleanPath(exe + QStringLiteral("/docs"));
}

bool OpenHelpPage(const QString& page)
{
    // Only a plain page name: a path from elsewhere must not reach the browser as help.
    if (page.isEmpty() || page.contains(QLatin1Char('/')) || page.contains(QLatin1Char('\\')))
        return false;
    const QString path = HelpFolder() + QLatin1Char('/') + page;
    if (!QFileInfo::exists(path))
        return false;
    return Shell::OpenDocument(path);
}

bool OProgramuClick() { return OpenHelpPage(QStringLiteral("index.html")); }

void OVerziClick()
{
    UlozJournal(QStringLiteral("Help o verzi programu"));
    if (Form1) {
        Form1->StrGrReOpen->SetVisible(false);
        Form1->StrGrReOpenVysl->SetVisible(false);
        if (Form4)
            Form1->SetEnabled(false);
    }
    if (Form4)
        Form4->Show();
}

bool BTrasnelClick() { return StartTrasnel(); }
bool VolejPictureClick() { return StartLumenar(); }

bool OpenTextFile(const QString& path) { return QFileInfo::exists(path) && Shell::OpenDocument(path); }
bool OpenPdf(const QString& path) { return QFileInfo::exists(path) && Shell::OpenDocument(path); }

void InstallHelp()
{
    if (!Form4)
        return;
    Form4->OnClose = [](TObject*, TCloseAction&) {
        UlozJournal(QStringLiteral("Help o verzi    : Ukončení okna"));
        if (Form1)
            Form1->SetEnabled(true);
    };
}

}  // namespace Help
