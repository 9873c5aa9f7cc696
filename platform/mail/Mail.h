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

// Opens a new message with the subject and the file attached. Returns xdg-email's exit
// status: 0 when the mail program took the message; -1 when it could not be started.
int SendFile(const QString& Subject, const QString& Attachment);

// The hook that runs the hand-over and answers its exit status. Passing an empty function
// restores the real one. Returns the previous hook.
using MailHook = std::function<int(const MailCall&)>;
MailHook SetMailHook(MailHook Hook);

// Test helper: while alive, records every hand-over instead of performing it and answers
// `status`.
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
