// The editors of the 3D, financial and extra series, by the class names their series
// return (registered with the other series editors).
#pragma once

#include "chart/editors/forms/EditorRegistry.h"

#include <utility>
#include <vector>

namespace duz {

std::vector<std::pair<const char*, TEditorFormFactory>> MoreSeriesEditorTable();

}  // namespace duz
