// A private documents tree holding the example project, and the start-up options that
// point the program at it: the UI tests start the program on it as a user would.
#pragma once
#include "core/Startup.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// Copies the example into <home>/Documents/Deriduradad/Ormeta/Examples (also making the
// results folder and the start folder); empty options when a file could not be copied.
inline std::optional<StartupOptions> ExampleHome(const QTemporaryDir& home)
{
    using namespace Qt::Literals::StringLiterals;
    const QString examples = QString::fromLocal8Bit(qgetenv("ORMETA_TEST_DATA")) + u"/../../examples/"_s;
    const QString target = home.filePath(u"Documents/Deriduradad/Ormeta/Examples/"_s);
    QDir().mkpath(target);
    QDir().mkpath(home.filePath(u"Documents/Deriduradad/Ormeta/Results"_s));
    QDir().mkpath(home.filePath(u"start"_s));
    for (const char* f : {"beam.dAN", "resistance.dis", "dead_load.dis", "live_load.dis"})
        if (!QFile::copy(examples + QString::fromLatin1(f), target + QString::fromLatin1(f)))
            return std::nullopt;
    StartupOptions options;
    options.startFolder = home.filePath(u"start"_s);
    options.documentsFolder = home.filePath(u"Documents"_s);
    options.configFile = home.filePath(u"start/Ormeta.INI"_s);
    options.showSplash = false;
    return options;
}
