/*
 * Answers page measures from one high-resolution QPrinter and runs print jobs on it; the printer
 * lives as long as the device. BeginDoc sets printing_ and hands the printer out as a paint
 * device, but the printer becomes active only once the caller opens a painter on it. NewPage and
 * the real abort need both the flag and that active state. EndDoc just clears the flag, so ending
 * the painter stays with the caller.
 */
#include "platform/ui/qt/QtPrintDevice.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace qtpeers {

QtPrintDevice::QtPrintDevice() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

// Defined here because the header only forward-declares QPrinter, and unique_ptr needs the full
// type to delete it.
QtPrintDevice::~QtPrintDevice() = default;

bool QtPrintDevice::Available() const
{
    // Printing into a file needs no printer; on paper, a queue must exist.
    if (printer_->outputFormat() == QPrinter::PdfFormat)
        return true;
    return printer_->isValid() && !QPrinterInfo::availablePrinterNames().isEmpty();
}

int QtPrintDevice::PageWidth() const
{
    // The printable area inside the margins, in device pixels: 8 inches at 600 dpi give 4800.
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).width();
}

int QtPrintDevice::PageHeight() const
{
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).height();
}

int QtPrintDevice::LogPixelsX() const
{
    return printer_->logicalDpiX();
}

int QtPrintDevice::LogPixelsY() const
{
    return printer_->logicalDpiY();
}

bool QtPrintDevice::Landscape() const
{
    return printer_->pageLayout().orientation() == QPageLayout::Landscape;
}

void QtPrintDevice::SetLandscape(bool Value)
{
    printer_->setPageOrientation(Value ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void QtPrintDevice::SetTitle(const QString& Title)
{
    printer_->setDocName(Title);
}

QPaintDevice* QtPrintDevice::BeginDoc()
{
    // The job starts with the first painter on the printer (the page canvas's).
    if (!Available())
        return nullptr;
    printing_ = true;
    return printer_.get();
}

bool QtPrintDevice::NewPage()
{
    // Only within the job, whose painter is still on the printer.
    return printing_ && printer_->printerState() == QPrinter::Active && printer_->newPage();
}

void QtPrintDevice::EndDoc()
{
    printing_ = false;
}

void QtPrintDevice::Abort()
{
    if (printing_ && printer_->printerState() == QPrinter::Active)
        printer_->abort();
    printing_ = false;
}

bool QtPrintDevice::Printing() const
{
    return printing_;
}

QStringList QtPrintDevice::PrinterNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString QtPrintDevice::PrinterName() const
{
    return printer_->outputFormat() == QPrinter::PdfFormat ? QString() : printer_->printerName();
}

void QtPrintDevice::SetPrinterName(const QString& Name)
{
    // An unknown name leaves the current printer in place; an empty one passed on would switch
    // QPrinter to PDF output.
    if (PrinterNames().contains(Name))
        printer_->setPrinterName(Name);
}

std::unique_ptr<TPrintDevice> MakeQtPrintDevice()
{
    return std::make_unique<QtPrintDevice>();
}

}  // namespace qtpeers
