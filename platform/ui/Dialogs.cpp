#include "platform/ui/Dialogs.h"
namespace Dialogs {
namespace { Responder* g_responder = nullptr; }
Responder* SetResponder(Responder* r) { Responder* old = g_responder; g_responder = r; return old; }
Responder* CurrentResponder() { return g_responder; }
}  // namespace Dialogs
