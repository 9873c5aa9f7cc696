// The workbench started as the program starts it, in a temporary home: its data folders,
// its settings file in the start folder, optionally the example project copied into the
// examples folder. For the tests that look at the program's windows as a user meets them.
#pragma once
#include "core/ProjectData.h"
#include "core/Startup.h"
#include "core/forms/Forms.h"
#include "core/forms/TForm1.h"
#include "platform/ui/Form.h"
#include "platform/ui/qt/QtPeers.h"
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

// Over a fresh application and project, the program started with its windows shown through
// the Qt peers on a 1280×1024 screen (it refuses screens below 1024 pixels; the offscreen
// one is smaller).
inline void StartProgramOnScreen(const QTemporaryDir& home)
{
    ResetApplication();
    ResetProjectData();
    InstallQtPeers();
    Screen->SetMetrics(1280, 1024, 96);
    StartProgram(home);
}

// A fresh application and project with the main window and the other windows created as
// at start-up, nothing installed on them.
inline void CreateMainWindows()
{
    ResetApplication();
    ResetProjectData();
    Application->CreateForm(Form1);
    CreateForms(Application);
}

}  // namespace uitest
