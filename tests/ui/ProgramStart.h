// The workbench started as the program starts it, in a temporary home: its data folders,
// its settings file in the start folder, optionally the example project copied into the
// examples folder. For the tests that look at the program's windows as a user meets them.
#pragma once
#include "core/Startup.h"
#include "ui/Wiring.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace uitest {

// The example project's file in the home, or "" when a file could not be copied.
inline QString CopyExampleProject(const QTemporaryDir& home)
{
    const QString examples = qEnvironmentVariable("ORMETA_TEST_DATA") + QStringLiteral("/../../examples/");
    const QString target = home.filePath(QStringLiteral("Documents/Deriduradad/Ormeta/Examples/"));
    QDir().mkpath(target);
    for (const char* f : {"beam.dAN", "resistance.dis", "dead_load.dis", "live_load.dis"})
        if (!QFile::copy(examples + QString::fromLatin1(f), target + QString::fromLatin1(f)))
            return {};
    return target + QStringLiteral("beam.dAN");
}

// Runs the program's start-up (without the splash), leaving the peers as they are.
inline void StartProgram(const QTemporaryDir& home)
{
    QDir().mkpath(home.filePath(QStringLiteral("start")));
    StartupOptions options;
    options.startFolder = home.filePath(QStringLiteral("start"));
    options.documentsFolder = home.filePath(QStringLiteral("Documents"));
    options.configFile = home.filePath(QStringLiteral("start/Ormeta.INI"));
    options.showSplash = false;
    InstallProgram(options, ProgramPeers::Headless);
}

}  // namespace uitest
