// Help topics (help contexts) of controls, and the program's help on a topic, which F1
// asks for in any window.
#pragma once
#include <functional>

class TControl;

namespace HelpContexts {

// The help topic of a control (0: none of its own).
void Set(TControl* control, int context);
int Of(const TControl* control);
// The topic F1 asks for at a control: its own, else that of the nearest control around it
// that has one; 0 when none has.
int Effective(const TControl* control);

// Shows the help at a topic; true when help was shown. Kept by the running application:
// a reset application forgets it.
using Handler = std::function<bool(int context)>;
void SetHandler(Handler handler);
bool HasHandler();
void Forget();
// Runs the handler; false without one.
bool Show(int context);

}  // namespace HelpContexts
