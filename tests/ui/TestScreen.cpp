// The program's windows are laid out for real screens; the offscreen platform's own screen
// (800x600) is smaller than any of them and would make every larger window shrink to fit.
// The window suites run on a 1280x1024 screen instead.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

struct LargeTestScreen {
    QString path;
    LargeTestScreen()
    {
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        if (!platform.isEmpty() && platform != "offscreen")
            return;  // a person's own display, or a screen already chosen
        path = QDir::tempPath() + QStringLiteral("/ormeta-test-screen-%1.json").arg(QCoreApplication::applicationPid());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return;
        f.write(R"({"screens": [{"name": "Test", "x": 0, "y": 0, "width": 1280, "height": 1024,)"
                R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        f.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
    }
    ~LargeTestScreen()
    {
        if (!path.isEmpty())
            QFile::remove(path);
    }
};

const LargeTestScreen largeTestScreen;

}  // namespace
