#include "platform/profile/ProgramIni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace {

bool writable(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

QString iniFileName(const QString& exeName)
{
    QString name = exeName.isEmpty() ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                     : QFileInfo(exeName).fileName();
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name + QLatin1String(".INI");
}

}  // namespace

QString ProgramIniPath(const QString& exeName, const QString& programDir)
{
    const QString name = iniFileName(exeName);
    const QString inProgramDir = QDir(programDir).filePath(name);
    const bool fileThere = QFileInfo::exists(inProgramDir);
    if (QFileInfo(programDir).isDir() && writable(programDir) && (!fileThere || writable(inProgramDir)))
        return inProgramDir;

    const QString configDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (configDir.isEmpty() || !QDir().mkpath(configDir))
        return inProgramDir;
    const QString inConfigDir = QDir(configDir).filePath(name);
    // Settings shipped beside a program installed read-only are the starting point.
    if (fileThere && !QFileInfo::exists(inConfigDir) && QFile::copy(inProgramDir, inConfigDir))
        QFile::setPermissions(inConfigDir, QFile::ReadOwner | QFile::WriteOwner);
    return inConfigDir;
}

QString ProgramIniPath(const QString& exeName)
{
    return ProgramIniPath(exeName, QCoreApplication::applicationDirPath());
}
