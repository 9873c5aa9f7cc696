// Handing a file to the user's mail program as the attachment of a new message, through
// the freedesktop `xdg-email`. The program waits for xdg-email's exit status; the mail
// program itself reads the attachment later, so the file must stay until the program
// ends.
//
// Every hand-over goes through one replaceable hook, so tests record instead of mailing.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace Mail {

struct MailCall {
    QString program;        // "xdg-email"
    QStringList arguments;  // --subject <subject> --attach <file>
};

// True when a message can be handed over: xdg-email is on the path and the desktop names
// a mail program for it (both looked up once), or a hook is installed.
bool Available();

// What became of a hand-over, numbered as mail programs' send results are. xdg-email
// returns as soon as the mail program has the new message: whether the user then sends
// it, cancels it or cannot log in happens later, out of its sight, so a hand-over never
// reports Cancelled (but for a missing xdg-email) or LoginFailure.
enum SendResult {
    Sent = 0,
    Cancelled = 1,
    Failure = 2,
    LoginFailure = 3,
    AttachmentNotFound = 11,
    AttachmentOpenFailure = 12,
};

// The exit status of xdg-email ran for the hook's call, or these two of our own.
constexpr int ExitNotFound = -1;    // no xdg-email on the path
constexpr int ExitNotStarted = -2;  // found, but it did not start or did not end normally

// The result of an exit status: 0 sent; 2 (file not there) and 5 (file not readable) the
// attachment's results; no xdg-email as cancelled; every other status a failure.
int SendResultOf(int ExitStatus);

// Opens a new message with the subject and the file attached; the SendResult of the
// hand-over.
int SendFile(const QString& Subject, const QString& Attachment);

// The hook that runs the hand-over and answers xdg-email's exit status (or one of the two
// above). Passing an empty function restores the real one. Returns the previous hook.
using MailHook = std::function<int(const MailCall&)>;
MailHook SetMailHook(MailHook Hook);

// Test helper: while alive, records every hand-over instead of performing it and answers
// `status` as xdg-email's exit status.
class MailRecorder {
public:
    MailRecorder();
    ~MailRecorder();
    MailRecorder(const MailRecorder&) = delete;
    MailRecorder& operator=(const MailRecorder&) = delete;

    std::vector<MailCall> calls;
    int status = 0;
    // What Available() answers meanwhile: false stands for a desktop without a mail program.
    bool available = true;

private:
    MailHook previous_;
    std::function<bool()> previousAvailable_;
};

}  // namespace Mail
