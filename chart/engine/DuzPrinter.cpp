// The panels' printer: the one a program or test sets, or one over the print device
// the start-up code provides.
#include "chart/engine/DuzPanel.h"
#include "chart/engine/DuzPrintDevice.h"
#include "chart/engine/DuzPrintJob.h"

#include "chart/canvas/Canvas.h"
#include "platform/gdi/GdiDC.h"

namespace duz {

namespace {
// Built on the first call rather than at load time, so a setter called from another file's static
// initialisation still finds the slot.
std::unique_ptr<TDuzPrinter>& printerSlot()
{
    static std::unique_ptr<TDuzPrinter> printer;
    return printer;
}

TDuzPrintDeviceFactory& factorySlot()
{
    static TDuzPrintDeviceFactory factory;
    return factory;
}
}  // namespace

// Nothing is stored when there is no factory or the factory returns null, so the next call tries
// again. The slot keeps ownership of the returned printer.
TDuzPrinter* DuzPrinter()
{
    auto& slot = printerSlot();
    if (!slot && factorySlot())
        if (auto device = factorySlot()())
            slot = std::make_unique<TDuzDevicePrinter>(std::move(device));
    return slot.get();
}

void PrintDocument(TDuzPrinter& Printer, const std::function<void()>& Pages)
{
    try {
        Printer.BeginDoc();
        Pages();
        Printer.EndDoc();
    } catch (...) {
        // TDuzDevicePrinter's Abort clears its page, so Printing() is then false and EndDoc is
        // skipped. EndDoc serves a printer whose Abort leaves the job open.
        Printer.Abort();
        if (Printer.Printing())
            Printer.EndDoc();
        throw;
    }
}

// Destroys the printer held before, so pointers taken from DuzPrinter() go dead. Null empties the
// slot, and the next DuzPrinter() turns to the factory.
void SetDuzPrinter(std::unique_ptr<TDuzPrinter> Printer)
{
    printerSlot() = std::move(Printer);
}

// A printer that already exists stays in use; the new factory counts once the slot is empty.
void SetDuzPrintDeviceFactory(TDuzPrintDeviceFactory Factory)
{
    factorySlot() = std::move(Factory);
}

// --- TDuzDevicePrinter

struct TDuzDevicePrinter::Page {
    explicit Page(QPaintDevice* device) : dc(device), canvas(&dc) {}
    // dc must stay declared before canvas: members are built in this order, and the canvas is
    // given the address of dc.
    gdi::DC dc;
    TCanvas canvas;
};

TDuzDevicePrinter::TDuzDevicePrinter(std::unique_ptr<TDuzPrintDevice> Device) : FDevice(std::move(Device)) {}

// A job still open is dropped, not finished.
TDuzDevicePrinter::~TDuzDevicePrinter()
{
    if (FPage)
        Abort();
}

bool TDuzDevicePrinter::Available() const
{
    // A printer that cannot tell its page size is no use for laying out a page.
    return FDevice && FDevice->Available() && FDevice->PageWidth() > 0 && FDevice->PageHeight() > 0;
}

QStringList TDuzDevicePrinter::Printers() const
{
    return FDevice ? FDevice->PrinterNames() : QStringList();
}

int TDuzDevicePrinter::PrinterIndex() const
{
    return FDevice ? int(FDevice->PrinterNames().indexOf(FDevice->PrinterName())) : -1;
}

void TDuzDevicePrinter::SetPrinterIndex(int Index)
{
    // Without a device the list is empty, so no index passes the test and FDevice is not touched.
    const QStringList names = Printers();
    if (Index >= 0 && Index < names.size())
        FDevice->SetPrinterName(names[Index]);
}

int TDuzDevicePrinter::PageWidth() const
{
    return FDevice ? FDevice->PageWidth() : 0;
}

int TDuzDevicePrinter::PageHeight() const
{
    return FDevice ? FDevice->PageHeight() : 0;
}

int TDuzDevicePrinter::LogPixelsX() const
{
    return FDevice ? FDevice->LogPixelsX() : 0;
}

int TDuzDevicePrinter::LogPixelsY() const
{
    return FDevice ? FDevice->LogPixelsY() : 0;
}

TPrinterOrientation TDuzDevicePrinter::Orientation() const
{
    return FDevice && FDevice->Landscape() ? poLandscape : poPortrait;
}

void TDuzDevicePrinter::SetOrientation(TPrinterOrientation Value)
{
    if (FDevice)
        FDevice->SetLandscape(Value == poLandscape);
}

void TDuzDevicePrinter::SetTitle(const QString& Title)
{
    if (FDevice)
        FDevice->SetTitle(Title);
}

void TDuzDevicePrinter::BeginDoc()
{
    if (FPage)
        throw EDuzError(QStringLiteral("Printing in progress"));
    QPaintDevice* device = FDevice ? FDevice->BeginDoc() : nullptr;
    // A job that did not start must not look like a printed page.
    if (!device)
        throw EDuzError(QStringLiteral("The print job could not be started."));
    // A non-null FPage is what marks a job as running; Printing, NewPage and EndDoc go by it.
    FPage = std::make_unique<Page>(device);
}

void TDuzDevicePrinter::ReleasePage()
{
    // The page's painter ends before the device finishes or drops the job.
    if (FPage)
        FPage->dc.Flush();
    FPage.reset();
}

void TDuzDevicePrinter::NewPage()
{
    if (!FPage)
        throw EDuzError(QStringLiteral("Printing not in progress"));
    // The same Page carries on, so a canvas pointer stays good from one page to the next.
    if (!FDevice->NewPage())
        throw EDuzError(QStringLiteral("The printer cannot start a new page."));
}

void TDuzDevicePrinter::EndDoc()
{
    if (!FPage)
        return;
    ReleasePage();
    FDevice->EndDoc();
}

void TDuzDevicePrinter::Abort()
{
    if (FDevice && FPage)
        FDevice->Abort();
    ReleasePage();
}

bool TDuzDevicePrinter::Printing() const
{
    return FPage != nullptr;
}

// Null outside a job. The canvas is part of the page, so the pointer dies with EndDoc or Abort.
TCanvas* TDuzDevicePrinter::Canvas()
{
    return FPage ? &FPage->canvas : nullptr;
}

}  // namespace duz
