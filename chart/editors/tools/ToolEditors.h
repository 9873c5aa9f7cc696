// The editor forms of the chart tools, registered by the class names the tools give.
#pragma once

namespace duz {

void RegisterDuzToolEditors();
void UnRegisterDuzToolEditors();

}  // namespace duz
