/*
 * Finds the converter and the viewer and starts them detached. Both starters turn stored project
 * paths into Qt's separators, let Locate settle on a program and hand it to Shell with a working
 * folder.
 */
#include "core/StartPrograms.h"

#include "core/ProjectData.h"
#include "platform/shell/Shell.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

// An executable file at `path`, also tried with the Windows-style ".exe".
QString ExistingProgram(const QString& path)
{
    if (path.isEmpty())
        return QString();
    // The name as given wins over the one with ".exe"; a folder or a file without execute
    // permission is passed over.
    for (const QString& candidate : {path, path + u".exe"_s}) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return info.absoluteFilePath();
    }
    return QString();
}

QString Locate(const QString& inStartFolder, const QString& name)
{
    QString program = ExistingProgram(inStartFolder);
    if (program.isEmpty())
        program = Shell::FindProgram(name);
    // Left to the shell to find; it reports when it cannot.
    return program.isEmpty() ? name : program;
}

QString Folder(const QString& stored) { return QDir::fromNativeSeparators(stored); }

}  // namespace

bool StartTrasnel()
{
    const ProjectData& p = Project();
    const QString start = Folder(p.HisPathNameHelp);
    // An empty start folder yields an empty path, since "/Trasnel" alone would point at the file
    // system's root.
    const QString program = Locate(start.isEmpty() ? QString() : start + u"/Trasnel"_s, u"Trasnel"_s);
    return Shell::StartDetached(program, {}, start);
}

bool StartLumenar()
{
    const ProjectData& p = Project();
    const QString start = Folder(p.HisPathNameHelp);
    const QString graphs = Folder(p.GrafTiskPathName);
    const QString program = Locate(Folder(p.NameProhlizec), u"Lumenar"_s);
    // The folder is checked on disk because the stored one may have been removed since.
    const QString folder = !graphs.isEmpty() && QFileInfo(graphs).isDir() ? graphs : start;
    return Shell::StartDetached(program, {}, folder);
}
