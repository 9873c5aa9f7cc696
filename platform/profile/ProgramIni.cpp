/*
 * Settles on one path for a program's settings and prepares that place. The overload that fills a
 * QStringList decides: it tries the program's folder, then the user's configuration folder, and
 * may create that folder and copy a file into it, so a call can change the disk. The other two end
 * up in it, one turning its list of refused paths into a message, the other supplying the running
 * program's folder.
 */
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
    // Only this ending is cut, other dots stay: "Tool.exe" gives "Tool.INI", "tool-1.2" gives
    // "tool-1.2.INI".
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name + QLatin1String(".INI");
}

}  // namespace

QString ProgramIniPath(const QString& exeName, const QString& programDir, QStringList& unwritable)
{
    unwritable.clear();
    const QString name = iniFileName(exeName);
    const QString inProgramDir = QDir(programDir).filePath(name);
    const bool fileThere = QFileInfo::exists(inProgramDir);
    // The folder must be writable even when the file already is, because a save makes a temporary
    // file there and renames it.
    if (QFileInfo(programDir).isDir() && writable(programDir) && (!fileThere || writable(inProgramDir)))
        return inProgramDir;

    const QString configDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    const QString inConfigDir = configDir.isEmpty() ? QString() : QDir(configDir).filePath(name);
    // The order matters: mkpath() creates a missing folder before writable() tests it, and an
    // empty configDir stops the chain first.
    const bool configUsable = !configDir.isEmpty() && QDir().mkpath(configDir) && writable(configDir) &&
                              (!QFileInfo::exists(inConfigDir) || writable(inConfigDir));
    if (!configUsable) {
        // Either no entry or exactly these two, in this order: the overload below reads them by
        // index.
        unwritable = {inProgramDir, inConfigDir};
        // The user's settings are read where they are, even when they cannot be saved.
        return !inConfigDir.isEmpty() && QFileInfo::exists(inConfigDir) ? inConfigDir : inProgramDir;
    }
    // Settings shipped beside a program installed read-only are the starting point.
    if (fileThere && !QFileInfo::exists(inConfigDir) && QFile::copy(inProgramDir, inConfigDir))
        QFile::setPermissions(inConfigDir, QFile::ReadOwner | QFile::WriteOwner);
    return inConfigDir;
}

QString ProgramIniPath(const QString& exeName, const QString& programDir, QString* problem)
{
    QStringList unwritable;
    const QString path = ProgramIniPath(exeName, programDir, unwritable);
    if (problem) {
        problem->clear();
        if (!unwritable.isEmpty())
            *problem = QStringLiteral("The settings cannot be saved: neither of these files can be written.\n%1\n%2\n"
                                      "Settings changed now last until the program ends.")
                           .arg(QDir::toNativeSeparators(unwritable[0]),
                                unwritable[1].isEmpty() ? QStringLiteral("a configuration folder of the user")
                                                        : QDir::toNativeSeparators(unwritable[1]));
    }
    return path;
}

QString ProgramIniPath(const QString& exeName, QString* problem)
{
    return ProgramIniPath(exeName, QCoreApplication::applicationDirPath(), problem);
}
