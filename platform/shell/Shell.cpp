#include "platform/shell/Shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <utility>

namespace Shell {

namespace {
QString lastError;

bool performStart(const ShellCall& c)
{
    if (c.program.isEmpty()) {
        lastError = QStringLiteral("no program given");
        return false;
    }
    if (!c.workingDir.isEmpty() && !QFileInfo(c.workingDir).isDir()) {
        lastError = QStringLiteral("the folder does not exist: ") + c.workingDir;
        return false;
    }
    // Like the desktop's own starter, a bare name is looked for beside our executable
    // before PATH (the programs start their sibling programs by name).
    QString program = c.program;
    if (!program.contains(QLatin1Char('/'))) {
        const QString found = FindProgram(program);
        if (!found.isEmpty())
            program = found;
    }
    QProcess p;
    p.setProgram(program);
    p.setArguments(c.arguments);
    if (!c.workingDir.isEmpty())
        p.setWorkingDirectory(c.workingDir);
    if (!p.startDetached()) {
        lastError = QStringLiteral("cannot start ") + c.program + QStringLiteral(": ") + p.errorString();
        return false;
    }
    return true;
}

// Without a toolkit: the freedesktop hand-over, started without waiting.
bool xdgOpen(const QString& url)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    return !opener.isEmpty() && QProcess::startDetached(opener, {url});
}

DesktopOpener& desktopOpener()
{
    static DesktopOpener opener = xdgOpen;
    return opener;
}

bool performOpen(const ShellCall& c)
{
    const QUrl url = c.kind == ShellCall::OpenDocument
                         ? QUrl::fromLocalFile(QFileInfo(c.program).absoluteFilePath())
                         : QUrl::fromUserInput(c.program);
    if (c.kind == ShellCall::OpenDocument && !QFileInfo::exists(c.program)) {
        lastError = QStringLiteral("the file does not exist: ") + c.program;
        return false;
    }
    if (!url.isValid()) {
        lastError = QStringLiteral("not a valid address: ") + c.program;
        return false;
    }
    if (!desktopOpener()(url.toString())) {
        lastError = QStringLiteral("no application opens ") + c.program;
        return false;
    }
    return true;
}

bool realHook(const ShellCall& c)
{
    return c.kind == ShellCall::Start ? performStart(c) : performOpen(c);
}

ShellHook& hook()
{
    static ShellHook h = realHook;
    return h;
}

bool run(ShellCall c)
{
    lastError.clear();
    const bool ok = hook()(c);
    if (ok)
        lastError.clear();
    else if (lastError.isEmpty())
        lastError = QStringLiteral("cannot start or open ") + c.program;
    return ok;
}
}  // namespace

bool StartDetached(const QString& program, const QStringList& args, const QString& workingDir)
{
    return run({ShellCall::Start, program, args, workingDir});
}

bool OpenDocument(const QString& path)
{
    return run({ShellCall::OpenDocument, path, {}, {}});
}

bool OpenUrl(const QString& url)
{
    return run({ShellCall::OpenUrl, url, {}, {}});
}

DesktopOpener SetDesktopOpener(DesktopOpener opener)
{
    DesktopOpener old = std::move(desktopOpener());
    desktopOpener() = opener ? std::move(opener) : DesktopOpener(xdgOpen);
    return old;
}

QString LastError()
{
    return lastError;
}

ShellHook SetShellHook(ShellHook h)
{
    ShellHook previous = std::exchange(hook(), h ? std::move(h) : ShellHook(realHook));
    return previous;
}

ShellRecorder::ShellRecorder()
{
    previous_ = SetShellHook([this](const ShellCall& c) {
        calls.push_back(c);
        return result;
    });
}

ShellRecorder::~ShellRecorder()
{
    SetShellHook(std::move(previous_));
}

// ---------------------------------------------------------------- folders
QString DocumentsFolder()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/Documents");
    return QDir::cleanPath(dir);
}

QString ProgramFolder()
{
    if (QCoreApplication::instance())
        return QDir::cleanPath(QCoreApplication::applicationDirPath());
    // Without an application object (early start-up, some tools): ask the kernel.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    return QDir::cleanPath(QFileInfo(self.symLinkTarget()).absolutePath());
}

QString FindProgram(const QString& name)
{
    if (name.isEmpty())
        return {};
    QStringList candidates{name};
    if (name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
        candidates << name.left(name.size() - 4);

    const QFileInfo given(name);
    if (given.isAbsolute())
        return given.isExecutable() && given.isFile() ? given.absoluteFilePath() : QString();

    const QString here = ProgramFolder();
    for (const QString& c : candidates) {
        const QFileInfo f(here + QLatin1Char('/') + c);
        if (f.isFile() && f.isExecutable())
            return f.absoluteFilePath();
    }
    for (const QString& c : candidates) {
        const QString onPath = QStandardPaths::findExecutable(c);
        if (!onPath.isEmpty())
            return onPath;
    }
    return {};
}

}  // namespace Shell
