// The one reset of the program's global state that every test starts from.
#pragma once

namespace testsupport {

// Destroys every window the application owns and returns the project data, the hook
// tables, the RUN state, the language, the number format, the configuration file, the
// journal, the printer and the windows' module state to what they are when the program
// starts, and takes back what tests put in the seams and procedure variables. The test
// entry points call it before every test; the reach matches the layers the suite links
// (see tests/CMakeLists.txt), so a platform suite resets only the platform layers.
void ResetGlobalState();

// The reset after the last test, before the process ends: the same, but the project's
// tables (megabytes) are left to the process's end instead of being built afresh.
void ReleaseGlobalState();

// Where the chart library is linked, the reset seeds its random generator with this.
inline constexpr unsigned kChartRandomSeed = 20260519u;

}  // namespace testsupport
