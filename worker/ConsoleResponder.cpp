/*
 * Prints each message on one caption line and flushes it before a dialog can wait, then returns
 * the dialog's or the default answer.
 */
#include "worker/ConsoleResponder.h"

#include <cstdio>

namespace ormetadv {

int ConsoleResponder::message(const Dialogs::MessageRequest& r)
{
    QString text = r.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    std::fprintf(stderr, "OrmetaDV: %s: %s\n", qUtf8Printable(r.caption.simplified()), qUtf8Printable(text));
    std::fflush(stderr);
    return onScreen_ ? onScreen_->message(r) : r.defaultResult;
}

}  // namespace ormetadv
