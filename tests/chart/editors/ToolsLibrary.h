// The chart tools registered (again: registering is idempotent) for the editor tests that
// list or build tools.
#pragma once

#include "chart/tools/DuzTools.h"

namespace editortest {

inline void EnsureToolsLibrary()
{
    duz::RegisterDuzToolsLibrary();
}

}  // namespace editortest
