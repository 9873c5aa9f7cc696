// What the panels need of a real printer, in paint-device terms. The chart library
// draws with QtGui only; the printer itself (Qt's print support) lives with the window
// peers and is handed in through SetDuzPrintDeviceFactory at start-up.
//
// The Qt side implements the platform's interface without depending on the chart
// libraries.
#pragma once

#include "platform/printer/PrintDevice.h"

#include <functional>
#include <memory>

namespace duz {

// The printer interface is the platform's (platform/printer/PrintDevice.h).
using TDuzPrintDevice = ::TPrintDevice;

using TDuzPrintDeviceFactory = std::function<std::unique_ptr<TDuzPrintDevice>()>;

// The factory the panels' printer is made with on first use (none: printing reports
// that no printer is available).
void SetDuzPrintDeviceFactory(TDuzPrintDeviceFactory Factory);

}  // namespace duz
