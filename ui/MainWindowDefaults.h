// The main window's reset to the default values (button Defaul, menu DefaultHodnoty1):
// window sizes, menu options, language, journal, panel widths, colours, chart marks
// options, the profile unit, the optimisation defaults and the separators. The values
// reach the configuration file when it is next written.
#pragma once

namespace MainWindow {

// Asks first (catalogue text 78); anything but Yes changes nothing.
void DefaulClick();

}  // namespace MainWindow
