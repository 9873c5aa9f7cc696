/*
 * Shows an error box with an OK button, cutting the text to its first 1023 characters.
 */
#include "chart/engine/UserMessage.h"

#include "platform/ui/Dialogs.h"

namespace duz {


void ShowMessageUser(const QString& S)
{
    Dialogs::MessageDlg(QString(), S.left(1023), Dialogs::mtError, Dialogs::mbOK, 0);
}

}  // namespace duz
