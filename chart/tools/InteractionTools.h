// Registration of the series interaction and analysis tools (selector, band, gantt,
// drag point, page number, transposes, extra legend, surface nearest, statistics,
// region, legend palette, Fibonacci), each unit on its own.
#pragma once

namespace duz {

void RegisterDuzInteractionTools();
void UnRegisterDuzInteractionTools();

}  // namespace duz
