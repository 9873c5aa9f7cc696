#include "platform/mail/Mail.h"

#include "platform/shell/Shell.h"

#include <QProcess>

#include <utility>

namespace Mail {

namespace {

const QString kXdgEmail = QStringLiteral("xdg-email");

int runXdgEmail(const MailCall& c)
{
    const QString program = Shell::FindProgram(c.program);
    if (program.isEmpty())
        return ExitNotFound;
    QProcess process;
    process.start(program, c.arguments);
    if (!process.waitForStarted())
        return ExitNotStarted;
    // xdg-email returns once the mail program has the message; no time limit, as the
    // user may be asked which mail program to use.
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit)
        return ExitNotStarted;
    return process.exitCode();
}

MailHook& hook()
{
    static MailHook h;
    return h;
}

std::function<bool()>& availableHook()
{
    static std::function<bool()> h;
    return h;
}

// Whether the desktop names a program for mailto: links, which is where xdg-email hands
// the message; without one xdg-email fails (status 3) after the user asked to send.
bool mailProgramNamed()
{
    const QString xdgMime = Shell::FindProgram(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return false;
    QProcess process;
    process.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/mailto")});
    if (!process.waitForStarted() || !process.waitForFinished(5000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return false;
    return !QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed().isEmpty();
}

}  // namespace

bool Available()
{
    if (availableHook())
        return availableHook()();
    // Looked up once: the desktop's choice of mail program does not change under a run.
    static const bool usable = !Shell::FindProgram(kXdgEmail).isEmpty() && mailProgramNamed();
    return hook() || usable;
}

int SendResultOf(int ExitStatus)
{
    switch (ExitStatus) {
    case 0:
        return Sent;
    case ExitNotFound:
        // As a mail system whose send routine is missing: nothing is sent, nothing said.
        return Cancelled;
    case 2:  // "one of the files passed on the command line did not exist"
        return AttachmentNotFound;
    case 5:  // "no permission to read one of the files passed on the command line"
        return AttachmentOpenFailure;
    default:  // 1 syntax, 3 no mail program or tool found, 4 the action failed, a crash
        return Failure;
    }
}

int SendFile(const QString& Subject, const QString& Attachment)
{
    MailCall call{kXdgEmail, {QStringLiteral("--subject"), Subject, QStringLiteral("--attach"), Attachment}};
    return SendResultOf(hook() ? hook()(call) : runXdgEmail(call));
}

MailHook SetMailHook(MailHook Hook)
{
    MailHook previous = std::move(hook());
    hook() = std::move(Hook);
    return previous;
}

MailRecorder::MailRecorder()
{
    previous_ = SetMailHook([this](const MailCall& c) {
        calls.push_back(c);
        return status;
    });
    previousAvailable_ = std::exchange(availableHook(), [this] { return available; });
}

MailRecorder::~MailRecorder()
{
    availableHook() = std::move(previousAvailable_);
    SetMailHook(std::move(previous_));
}

}  // namespace Mail
