// What the panels need of a real printer, in paint-device terms. The chart library
// draws with QtGui only; the printer itself (Qt's print support) lives with the window
// peers and is handed in through SetDuzPrintDeviceFactory at start-up.
//
// This header holds no code that needs linking: the Qt side implements the interface
// without depending on the chart libraries.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QPaintDevice;

namespace duz {

class TDuzPrintDevice {
public:
    virtual ~TDuzPrintDevice() = default;
    // False when there is no printer to print on.
    virtual bool Available() const = 0;
    // Printable area of a page in device pixels, and the device resolution.
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
    virtual int LogPixelsX() const = 0;
    virtual int LogPixelsY() const = 0;
    virtual bool Landscape() const = 0;
    virtual void SetLandscape(bool Value) = 0;
    virtual void SetTitle(const QString& Title) = 0;
    // Starts a job; the device to paint the first page on (its origin is the printable
    // area's corner), or nullptr when the job could not be started.
    virtual QPaintDevice* BeginDoc() = 0;
    // Finishes the job; called after every painter on the device has ended.
    virtual void EndDoc() = 0;
    // Cancels the running job (a painter may still be active on the device).
    virtual void Abort() = 0;
    virtual bool Printing() const = 0;
};

using TDuzPrintDeviceFactory = std::function<std::unique_ptr<TDuzPrintDevice>()>;

// The factory the panels' printer is made with on first use (none: printing reports
// that no printer is available).
void SetDuzPrintDeviceFactory(TDuzPrintDeviceFactory Factory);

}  // namespace duz
