// The extra library's registration as a whole: the start-up and shut-down that run every
// unit's own.
#pragma once

namespace duz {

// Start-up of the extra series, gauges, maps and functions: every unit of this library
// registers its classes, in the units' order. Running it again adds nothing.
void RegisterDuzExtraLibrary();
// Shut-down: the units remove what they registered, the last unit first (the basic
// functions stay).
void UnRegisterDuzExtraLibrary();

}  // namespace duz
