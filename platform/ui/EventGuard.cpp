#include "platform/ui/EventGuard.h"

#include "platform/ui/Dialogs.h"

#include <cstdio>
#include <exception>

namespace EventGuard {

void ReportEscaped(const QString& text)
{
    // Showing the message must not throw again (no responder, or a test script that ran
    // out of answers): the text then goes to stderr.
    try {
        Dialogs::MessageDlg(QStringLiteral("Error"), text, Dialogs::mtError, Dialogs::mbOK, mrOk);
    } catch (...) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
}

bool Dispatch(const std::function<bool()>& handle)
{
    try {
        return handle();
    } catch (const std::exception& e) {
        ReportEscaped(QString::fromUtf8(e.what()));
    } catch (...) {
        ReportEscaped(QStringLiteral("Unknown error"));
    }
    return false;
}

}  // namespace EventGuard
