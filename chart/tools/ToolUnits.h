// Registration of the tools that live in units of their own (clustering, decorative
// tools, sub-charts, video): one registry call per unit, as each unit starts.
#pragma once

namespace duz {

void RegisterDuzToolUnits();
void UnRegisterDuzToolUnits();

}  // namespace duz
