#pragma once

namespace duz {

// Start-up and shut-down of the statistics unit: the averages, change and dispersion
// functions on the "Math" and "Stats" pages and the two histogram series on "Stats".
void RegisterDuzStatsUnit();
void UnRegisterDuzStatsUnit();

}  // namespace duz
