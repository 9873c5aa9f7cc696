// The chart editor's "Data", "Export" and "Print" pages: the forms registered under the
// names the editor asks for (the print preview is also the command bar's Print dialog).
#pragma once

namespace duz {

void RegisterDuzDataPages();
void UnRegisterDuzDataPages();

}  // namespace duz
