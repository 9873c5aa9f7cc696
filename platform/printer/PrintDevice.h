// A printer in paint-device terms: what the chart panels print on. The Qt print support
// implements it with the window peers (platform/ui/qt/QtPrintDevice.h); the chart library
// takes one through its factory. Header only: nothing here needs linking.
#pragma once

#include <QString>
#include <QStringList>

class QPaintDevice;

class TPrintDevice {
public:
    virtual ~TPrintDevice() = default;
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
    // Ends the page and starts the next one of the running job on the same device; false
    // when the device cannot.
    virtual bool NewPage() { return false; }
    // Finishes the job; called after every painter on the device has ended.
    virtual void EndDoc() = 0;
    // Cancels the running job (a painter may still be active on the device).
    virtual void Abort() = 0;
    virtual bool Printing() const = 0;

    // The installed printers, the one printed on (empty: none) and a way to choose one.
    virtual QStringList PrinterNames() const { return {}; }
    virtual QString PrinterName() const { return {}; }
    virtual void SetPrinterName(const QString& /*Name*/) {}
};
