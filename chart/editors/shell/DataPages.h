// The chart editor's "Data", "Export" and "Print" pages: the forms registered under the
// names the editor asks for (the print preview is also the command bar's Print dialog).
#pragma once

class TTabSheet;

namespace duz {

class TCustomAxisPanel;

void RegisterDuzDataPages();
void UnRegisterDuzDataPages();
// The editor shows the Data or Export page again: the page reloads from the chart (the
// Export page also hides its "Native" tab when asked); the data grid takes the focus when
// asked.
void ActivateDataPage(::TTabSheet* Sheet, TCustomAxisPanel* Chart, bool HideNative, bool TakeFocus);

}  // namespace duz
