#include "platform/mail/Mail.h"

#include "platform/shell/Shell.h"

#include <QProcess>

namespace Mail {

namespace {

const QString kXdgEmail = QStringLiteral("xdg-email");

int runXdgEmail(const MailCall& c)
{
    const QString program = Shell::FindProgram(c.program);
    if (program.isEmpty())
        return -1;
    QProcess process;
    process.start(program, c.arguments);
    if (!process.waitForStarted())
        return -1;
    // xdg-email returns once the mail program has the message; no time limit, as the
    // user may be asked which mail program to use.
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

MailHook& hook()
{
    static MailHook h;
    return h;
}

}  // namespace

bool Available()
{
    static const bool found = !Shell::FindProgram(kXdgEmail).isEmpty();
    return hook() || found;
}

int SendFile(const QString& Subject, const QString& Attachment)
{
    MailCall call{kXdgEmail, {QStringLiteral("--subject"), Subject, QStringLiteral("--attach"), Attachment}};
    return hook() ? hook()(call) : runXdgEmail(call);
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
}

MailRecorder::~MailRecorder()
{
    SetMailHook(std::move(previous_));
}

}  // namespace Mail
