// The statistics unit's registration: its functions and the histogram series in the
// gallery.
#pragma once

namespace duz {

// Start-up and shut-down of the statistics unit: the averages, change, dispersion,
// oscillator and geometric functions on the "Math", "Stats", "Financial" and "Extended"
// pages and the two histogram series on "Stats".
void RegisterDuzStatsUnit();
void UnRegisterDuzStatsUnit();

}  // namespace duz
