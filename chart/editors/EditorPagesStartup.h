// Registration of the chart editor's pages that edit series, the chart's general
// settings, its axes, tools and animations (part of RegisterDuzEditors).
#pragma once

namespace duz {

void RegisterDuzEditorPages();
void UnRegisterDuzEditorPages();

}  // namespace duz
