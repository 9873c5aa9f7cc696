// The engine's error box for the person at the chart, shown through the dialogs seam
// (long texts cut to what the box holds).
#pragma once

#include <QString>

namespace duz {


void ShowMessageUser(const QString& S);

}  // namespace duz
