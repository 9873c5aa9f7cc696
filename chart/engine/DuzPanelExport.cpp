// The panel's output other than the screen: bitmaps, metafiles, the clipboard and the
// printer. All of them draw through NonBufferDraw.
#include "chart/engine/DuzPanel.h"
#include "platform/sys/SafeSave.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/DuzPrintJob.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/gdi/GdiDC.h"
#include "platform/metafile/MetafileWriter.h"
#include "platform/sys/ScopeExit.h"

#include <algorithm>
#include <memory>

namespace duz {

// --- export ---------------------------------------------------------------------------------

TBitmap* TCustomDuzPanel::DuzCreateBitmap()
{
    // Passing FColor as the back colour is what lets the longer overload try the canvas's own
    // RenderToBitmap first.
    return DuzCreateBitmap(FColor, GetRectangle(), pfDevice, 0);
}

// The caller owns the returned bitmap and must delete it. A unique_ptr holds it until the last
// line, so an exception while drawing does not leak it.
TBitmap* TCustomDuzPanel::DuzCreateBitmap(TColor ABackColor, const TRect& Rect, int APixelFormat, int ADpi)
{
    auto bitmap = std::make_unique<TBitmap>();
    TBitmap* raw = bitmap.get();
    // RenderToBitmap is tried only when the wanted background is the panel's own colour. If it
    // returns false, or there is no canvas, the panel is drawn again through NonBufferDraw.
    if (FCanvas && ABackColor == FColor && FCanvas->RenderToBitmap(raw, Rect)) {
        bitmap->SetPixelFormat(TPixelFormat(APixelFormat));
    } else {
        TPixelFormat format = TPixelFormat(APixelFormat);
        // A canvas with full rotation gets 32 bits in place of the device format. An explicitly
        // requested format is kept.
        if (FCanvas && FCanvas->SupportsFullRotation() && format == pfDevice)
            format = pf32bit;
        bitmap->SetPixelFormat(format);
        // An empty or reversed rectangle still gives a bitmap of at least 1 by 1, while the
        // drawing target below keeps the unclamped size.
        bitmap->SetSize(std::max(1, Rect.Right - Rect.Left), std::max(1, Rect.Bottom - Rect.Top));
        // White is the one back colour that gets no explicit fill. clDuzColor stands for the
        // panel's own colour and is replaced before PanelColor resolves it.
        if (ABackColor != 0xFFFFFF) {
            const TColor fill = ABackColor == clDuzColor ? PanelColor(FColor) : PanelColor(ABackColor);
            bitmap->Image().fill(gdi::ToPixel(fill));
        }
        const TRect target{0, 0, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top};
        NonBufferDraw(bitmap->Canvas(), target);
    }
    if (ABackColor == clNone || ABackColor == TColor(0xFF000000)) {
        bitmap->SetTransparentColor(ABackColor);
        bitmap->SetTransparent(true);
    }
    // This changes only the stored resolution, not the number of pixels. For example, 96 dpi is 96
    // / 0.0254 = 3779.5, stored as 3780 dots per metre; 0 leaves the bitmap's resolution as it is.
    if (ADpi > 0) {
        const int dotsPerMeter = DuzRound(ADpi / 0.0254);
        bitmap->Image().setDotsPerMeterX(dotsPerMeter);
        bitmap->Image().setDotsPerMeterY(dotsPerMeter);
    }
    return bitmap.release();
}

QByteArray TCustomDuzPanel::DuzCreateMetafile(bool Enhanced, const TRect& Rect)
{
    const int w = std::max(1, Rect.Right - Rect.Left);
    const int h = std::max(1, Rect.Bottom - Rect.Top);
    Metafile::MetafileDevice device(w, h, Enhanced);
    {
        // The inner scope destroys the canvas and then the DC before device.data() is read, so
        // nothing is still drawing into the device when its bytes are taken.
        gdi::DC dc(&device);
        TCanvas canvas(&dc);
        DrawToMetaCanvas(&canvas, {0, 0, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top});
    }
    return device.data();
}

namespace {
// Turns a failed write into an EDuzError carrying the text from SafeSave, so callers need not
// check a result.
void saveBytes(const QString& FileName, const QByteArray& Bytes)
{
    QString error;
    if (!SafeSave::WriteBytes(FileName, Bytes, &error))
        throw EDuzError(error);
}
}  // namespace

void TCustomDuzPanel::SaveToBitmapFile(const QString& FileName)
{
    SaveToBitmapFile(FileName, GetRectangle());
}

void TCustomDuzPanel::SaveToBitmapFile(const QString& FileName, const TRect& R)
{
    // The background is white here, not FColor, so on a panel of another colour RenderToBitmap is
    // skipped and NonBufferDraw does the drawing.
    std::unique_ptr<TBitmap> bitmap(DuzCreateBitmap(0xFFFFFF, R, pfDevice, 0));
    bitmap->SaveToFile(FileName);
}

void TCustomDuzPanel::SaveToMetafile(const QString& FileName)
{
    SaveToMetafileRect(false, FileName, GetRectangle());
}

void TCustomDuzPanel::SaveToMetafileEnh(const QString& FileName)
{
    SaveToMetafileRect(true, FileName, GetRectangle());
}

void TCustomDuzPanel::SaveToMetafileRect(bool Enhanced, const QString& FileName, const TRect& R)
{
    // The metafile is complete in memory before the file is written, so an exception while drawing
    // leaves the file untouched.
    saveBytes(FileName, DuzCreateMetafile(Enhanced, R));
}

void TCustomDuzPanel::CopyToClipboardBitmap()
{
    CopyToClipboardBitmap(GetRectangle());
}

void TCustomDuzPanel::CopyToClipboardBitmap(const TRect& R)
{
    // Unlike the file export, the clipboard copy keeps the panel's own colour as background.
    std::unique_ptr<TBitmap> bitmap(DuzCreateBitmap(FColor, R, pfDevice, 0));
    Clipboard::SetImage(bitmap->Image());
}

void TCustomDuzPanel::CopyToClipboardMetafile(bool Enhanced)
{
    CopyToClipboardMetafile(Enhanced, GetRectangle());
}

void TCustomDuzPanel::CopyToClipboardMetafile(bool Enhanced, const TRect& R)
{
    // The check comes first so that no metafile is drawn when there is no clipboard to take it;
    // the call then does nothing and reports nothing.
    if (Clipboard::Available())
        Clipboard::SetData(Enhanced ? QStringLiteral("image/x-emf") : QStringLiteral("image/x-wmf"),
                           DuzCreateMetafile(Enhanced, R));
}

// --- printing -------------------------------------------------------------------------------

TRect TCustomDuzPanel::PrintMarginsRect(int PageWidth, int PageHeight) const
{
    // The margins are percentages of the page, not pixels. With a page 2000 wide and Left and
    // Right both 15, the result runs from 300 to 1700.
    return {DuzRound(PrintMargins.Left * PageWidth * 0.01), DuzRound(PrintMargins.Top * PageHeight * 0.01),
            PageWidth - DuzRound(PrintMargins.Right * PageWidth * 0.01),
            PageHeight - DuzRound(PrintMargins.Bottom * PageHeight * 0.01)};
}

// Fixes two opposite margins at 15 percent and computes the other two so that the printed area
// keeps the panel's proportions.
TRect TCustomDuzPanel::CalcProportionalMargins() const
{
    const TRect r = GetRectangle();
    const int W = r.Right - r.Left, H = r.Bottom - r.Top;
    int pageWidth, pageHeight;
    double ratio = 1;
    TDuzPrinter* printer = DuzPrinter();
    if (printer && printer->Available()) {
        pageWidth = printer->PageWidth();
        pageHeight = printer->PageHeight();
        if (printer->LogPixelsY() > 0)
            ratio = double(printer->LogPixelsX()) / printer->LogPixelsY();
    } else {
        // Without a usable printer the screen size stands in for the page, and ratio stays 1.
        const TSize s = DuzGetScreenSize();
        pageWidth = s.Width;
        pageHeight = s.Height;
    }
    // With ratio 1, a page of 1000 by 1400 and a panel of 500 by 200, the width left by the side
    // margins is 700 and the height 700 * 0.4 = 280. That leaves 1120 of 1400, or 80 percent, so
    // the top and bottom margins are 40 each.
    auto calcMargin = [ratio](double a, double b, double rr) {
        return DuzRound((b - (a - a * 30 * 0.01) * rr * ratio) * 100 / b) / 2;
    };
    // This test also protects the divisions below: past it, W is positive when H < W, and H is
    // positive otherwise.
    if (W <= 0 && H <= 0)
        return {15, 15, 15, 15};  // a panel of no size has no proportions to keep
    if (H < W) {
        const int m = calcMargin(pageWidth, pageHeight, double(H) / W);
        return {15, m, 15, m};
    }
    const int m = calcMargin(pageHeight, pageWidth, double(W) / H);
    return {m, 15, m, 15};
}

TRect TCustomDuzPanel::ChartPrintRect()
{
    // The computed margins overwrite PrintMargins, so values set by the user do not survive a
    // proportional print.
    if (PrintProportional)
        PrintMargins = CalcProportionalMargins();
    TDuzPrinter* printer = DuzPrinter();
    if (printer && printer->Available())
        return PrintMarginsRect(printer->PageWidth(), printer->PageHeight());
    const TSize s = DuzGetScreenSize();
    return PrintMarginsRect(s.Width, s.Height);
}

// R comes in as the rectangle on the page and leaves scaled to the panel's units. With a panel 500
// wide, PrintResolution 0 and R from 100 to 1100, WinWidth is 500 and R becomes 50 to 550. A
// PrintResolution of 50 halves WinWidth to 250, and so the result.
void TCustomDuzPanel::CalcMetaBounds(TRect& R, const TRect& AChartRect, int& ViewWidth, int& ViewHeight,
                                     int& WinWidth, int& WinHeight) const
{
    ViewWidth = R.Right - R.Left;
    ViewHeight = R.Bottom - R.Top;
    const int pw = AChartRect.Right - AChartRect.Left;
    const int ph = AChartRect.Bottom - AChartRect.Top;
    WinWidth = pw - DuzRound(pw * PrintResolution * 0.01);
    WinHeight = ph - DuzRound(ph * PrintResolution * 0.01);
    // An empty page rectangle would divide by zero below, so R is left unchanged.
    if (ViewWidth == 0 || ViewHeight == 0)
        return;
    R = {DuzRound(double(R.Left) * WinWidth / ViewWidth), DuzRound(double(R.Top) * WinHeight / ViewHeight),
         DuzRound(double(R.Right) * WinWidth / ViewWidth), DuzRound(double(R.Bottom) * WinHeight / ViewHeight)};
}

void TCustomDuzPanel::Print()
{
    PrintRect(ChartPrintRect());
}

void TCustomDuzPanel::PrintOrientation(TPrinterOrientation AOrientation)
{
    TDuzPrinter* printer = DuzPrinter();
    if (!printer)
        throw EDuzError(QStringLiteral("No printer is available."));
    const TPrinterOrientation old = printer->Orientation();
    printer->SetOrientation(AOrientation);
    {
        // The old orientation comes back even when Print throws, for instance because the printer
        // is not available.
        const ScopeExit restore([&] { printer->SetOrientation(old); });
        Print();
    }
}

void TCustomDuzPanel::PrintRect(const TRect& R)
{
    TDuzPrinter* printer = DuzPrinter();
    if (!printer || !printer->Available())
        throw EDuzError(QStringLiteral("No printer is available."));
    // AutoRepaint stays off during the job. The guard restores the earlier value and then
    // repaints, on success and on an exception alike.
    const bool saved = AutoRepaint;
    AutoRepaint = false;
    const ScopeExit restore([this, saved] {
        AutoRepaint = saved;
        Invalidate();
    });
    // A panel without a name leaves the printer's title as it was.
    if (!Name().isEmpty())
        printer->SetTitle(Name());
    PrintDocument(*printer, [this, &R] { PrintPartial(R); });
}

void TCustomDuzPanel::PrintPartial(const TRect& PrinterRect)
{
    TDuzPrinter* printer = DuzPrinter();
    if (!printer)
        throw EDuzError(QStringLiteral("No printer is available."));
    PrintPartialCanvas(printer->Canvas(), PrinterRect);
}

void TCustomDuzPanel::PrintPartialCanvas(TCanvas* PrintCanvas, const TRect& PrinterRect)
{
    TRect R = OrientRectangle(PrinterRect);
    // CalcMetaBounds rewrites R, so the rectangle on the printer is kept here for the event, the
    // clip and the final stretch.
    const TRect target = R;
    int viewW, viewH, winW, winH;
    CalcMetaBounds(R, GetRectangle(), viewW, viewH, winW, winH);
    // The page gets the chart drawn at its logical size and scaled onto the printer
    // rectangle (the device layer has no anisotropic mapping).
    const int w = std::max(1, R.Right - R.Left), h = std::max(1, R.Bottom - R.Top);
    TBitmap page(w, h);
    Printing = true;
    IsPrinterCanvas = true;
    // Resets both flags on every way out, including an exception from the event handler or the
    // drawing; otherwise later screen painting would still act as printing.
    struct Clear {
        TCustomDuzPanel* p;
        ~Clear()
        {
            p->Printing = false;
            p->IsPrinterCanvas = false;
        }
    } clear{this};
    // The handler runs with the printing flags already set and before the panel is drawn, so
    // changes it makes to the panel show in the output.
    if (OnBeforePrint)
        OnBeforePrint(this, PrintCanvas, target);
    DrawToMetaCanvas(page.Canvas(), {0, 0, w, h});
    if (PrintCanvas && PrintCanvas->Handle()) {
        if (CanClip())
            PrintCanvas->Handle()->IntersectClipRect(target.Left, target.Top, target.Right, target.Bottom);
        PrintCanvas->Handle()->StretchDrawImage({target.Left, target.Top, target.Right, target.Bottom}, page.Image());
        if (CanClip())
            PrintCanvas->Handle()->SelectClipRgn(nullptr);
    }
}

}  // namespace duz
