// The chart panels' printer over Qt's print support. The start-up code hands it to the
// chart library:
//   duz::SetDuzPrintDeviceFactory(&qtpeers::MakeQtPrintDevice);
#pragma once

#include "platform/printer/PrintDevice.h"

#include <memory>

class QPrinter;

namespace qtpeers {

class QtPrintDevice : public TPrintDevice {
public:
    // Over the system's default printer.
    QtPrintDevice();
    ~QtPrintDevice() override;

    bool Available() const override;
    int PageWidth() const override;
    int PageHeight() const override;
    int LogPixelsX() const override;
    int LogPixelsY() const override;
    bool Landscape() const override;
    void SetLandscape(bool Value) override;
    void SetTitle(const QString& Title) override;
    QPaintDevice* BeginDoc() override;
    bool NewPage() override;
    void EndDoc() override;
    void Abort() override;
    bool Printing() const override;
    QStringList PrinterNames() const override;
    QString PrinterName() const override;
    void SetPrinterName(const QString& Name) override;

    // The printer itself (a program may let the user set it up; tests print to PDF).
    QPrinter* Printer() const { return printer_.get(); }

private:
    std::unique_ptr<QPrinter> printer_;
    bool printing_ = false;
};

std::unique_ptr<TPrintDevice> MakeQtPrintDevice();

}  // namespace qtpeers
