#pragma once

namespace duz {

// Start-up of the series library: the standard series in the gallery's "Standard" page
// (in gallery order) and the histogram series in "Stats". Running it again adds nothing.
void RegisterDuzStandardSeries();
void RegisterDuzHistogramSeries();
void UnRegisterDuzHistogramSeries();
void RegisterDuzSeriesLibrary();

} // namespace duz
