// The start of the chart storage and export library: the legacy chart classes, the data
// export classes, the picture formats (metafile, then bitmap) with the HTML texts'
// picture hook, and the chart picture for ".duz" files.
#pragma once

namespace duz {

void RegisterDuzIOLibrary();
void UnRegisterDuzIOLibrary();

}  // namespace duz
