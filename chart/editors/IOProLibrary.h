// The chart storage's parts that sit on the chart editors: the picture formats' option
// forms (registered as "TBMPOptions" and "TEMFOptions" for the export dialog) and the
// series gallery's financial and XYZ templates.
#pragma once

namespace duz {

// Called once at start-up after the editors are registered; running it again changes
// nothing.
void RegisterDuzIOPro();
// Restores the gallery's own templates and removes the forms (tests).
void UnRegisterDuzIOPro();

}  // namespace duz
