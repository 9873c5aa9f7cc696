#include "platform/shell/Shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <system_error>
#include <sys/wait.h>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace Shell {

namespace {
QString lastError;

// Starts the program in a session of its own and does not wait for it. posix_spawn does
// not copy our address space as fork() does: a large program (the main program holds
// megabytes of tables) starts its workers in about a millisecond each instead of tens.
// The child stays ours until it ends: a thread of its own waits for it, so that no
// finished program lingers as a zombie, and hands its wait status to `onExit` (on that
// thread). A failure leaves the reason in lastError.
bool spawnDetached(const QString& program, const QStringList& arguments, const QString& workingDir,
                   std::function<void(int status)> onExit = {})
{
    std::vector<QByteArray> encoded;
    encoded.reserve(std::size_t(arguments.size()) + 1);
    encoded.push_back(QFile::encodeName(program));
    for (const QString& a : arguments)
        encoded.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : encoded)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    const QByteArray folder = QFile::encodeName(workingDir);
    if (!workingDir.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    // A clean signal state, as a program started from the desktop gets.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const bool bare = !program.contains(QLatin1Char('/'));
    const int error = bare ? posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ)
                           : posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        lastError = QString::fromLocal8Bit(std::strerror(error));
        return false;
    }
    try {
        std::thread([pid, onExit = std::move(onExit)] {
            int status = 0;
            pid_t ended = 0;
            while ((ended = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
            }
            if (ended == pid && onExit)
                onExit(status);
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the program runs all the same and is reaped when we end.
    }
    return true;
}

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
    if (!spawnDetached(program, c.arguments, c.workingDir)) {
        lastError = QStringLiteral("cannot start ") + c.program + QStringLiteral(": ") + lastError;
        return false;
    }
    return true;
}

// Hands `onLateFailure` the reason on the main thread, when the program still runs its
// event loop.
void reportLater(const LateFailure& onLateFailure, const QString& reason)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!onLateFailure || !app)
        return;
    QMetaObject::invokeMethod(app, [onLateFailure, reason] { onLateFailure(reason); }, Qt::QueuedConnection);
}

// The freedesktop hand-over, started without waiting. xdg-open may run the application
// itself and end only with it, so its end is watched rather than waited for: an exit
// status other than 0 (3: no program for the URL, 4: the program failed) comes back as a
// late failure.
bool xdgOpen(const QString& url, const LateFailure& onLateFailure)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        lastError = QStringLiteral("xdg-open is not installed");
        return false;
    }
    return spawnDetached(opener, {url}, {}, [url, onLateFailure](int status) {
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            return;
        const QString reason = WIFEXITED(status)
                                   ? QStringLiteral("xdg-open ended with status %1: no application shows %2")
                                         .arg(WEXITSTATUS(status))
                                         .arg(url)
                                   : QStringLiteral("xdg-open did not end normally opening %1").arg(url);
        reportLater(onLateFailure, reason);
    });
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
    if (!desktopOpener()(url.toString(), c.onLateFailure)) {
        const QString why = lastError;
        lastError = QStringLiteral("no application opens ") + c.program;
        if (!why.isEmpty())
            lastError += QStringLiteral(": ") + why;
        return false;
    }
    return true;
}

// Runs a short query and waits for it: true when it ends well and answers something.
bool performQuery(const ShellCall& c)
{
    const QString program = QStandardPaths::findExecutable(c.program);
    if (program.isEmpty()) {
        lastError = QStringLiteral("not found: ") + c.program;
        return false;
    }
    QProcess process;
    process.start(program, c.arguments);
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        lastError = QStringLiteral("no answer from ") + c.program;
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
           !process.readAllStandardOutput().trimmed().isEmpty();
}

bool realHook(const ShellCall& c)
{
    switch (c.kind) {
    case ShellCall::Start:
        return performStart(c);
    case ShellCall::Query:
        return performQuery(c);
    default:
        return performOpen(c);
    }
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
    return run({ShellCall::Start, program, args, workingDir, {}});
}

bool OpenDocument(const QString& path, LateFailure onLateFailure)
{
    return run({ShellCall::OpenDocument, path, {}, {}, std::move(onLateFailure)});
}

bool OpenUrl(const QString& url, LateFailure onLateFailure)
{
    return run({ShellCall::OpenUrl, url, {}, {}, std::move(onLateFailure)});
}

bool HasDefaultApplication(const QString& mimeType)
{
    return run({ShellCall::Query, QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType}, {}, {}});
}

bool HasDefaultApplicationForExtension(const QString& extension)
{
    const QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName(QStringLiteral("x.") + extension);
    return !types.isEmpty() && HasDefaultApplication(types.first().name());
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
