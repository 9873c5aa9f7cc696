// Where a program keeps its own configuration file.
#pragma once

#include <QString>
#include <QStringList>

// The file is named after the executable with the extension ".INI" (a trailing
// ".exe" is dropped first): "Ormeta" gives "Ormeta.INI". It lives in the program's
// folder when that folder (and the file, if it exists) can be written, else in the
// user's configuration folder (QStandardPaths::AppConfigLocation), which is created
// when missing; a file shipped in the program's folder is copied there first, so
// that its settings are the starting point. An empty exeName means the running
// executable.
// When neither place can take the file, the path in the program's folder is returned
// (its settings are still read) and `problem` (when given) says why the settings
// cannot be saved; otherwise `problem` is left empty.
QString ProgramIniPath(const QString& exeName, QString* problem = nullptr);

// The same rule with the program folder given explicitly.
QString ProgramIniPath(const QString& exeName, const QString& programDir, QString* problem = nullptr);
// The same rule, naming the two files that could not take the settings (the file in the
// program's folder, then the one in the user's configuration folder, empty when there is
// no such folder); `unwritable` is left empty when the settings can be saved.
QString ProgramIniPath(const QString& exeName, const QString& programDir, QStringList& unwritable);
