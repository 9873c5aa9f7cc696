// The series library's registration as a whole: the standard series and every unit of
// the library in the gallery.
#pragma once

namespace duz {

// Start-up of the series library: the standard series in the gallery's "Standard" page
// (in gallery order), the price series and financial functions, the statistics functions
// with the histogram series in "Stats", and the smoothing function in "Extended".
// Running it again adds nothing.
void RegisterDuzStandardSeries();
void RegisterDuzSeriesLibrary();

} // namespace duz
