/*
 * Turns the chart in a chart place into a bitmap, metafile or JPEG and puts it on the clipboard or
 * into a file, and copies windows and screens to the clipboard. The chart exports start with
 * chartFor, which finds the chart and brings its texts up to date; the file exports then build the
 * complete picture in memory and end in writeFile. The wiring functions at the end connect menu
 * items and a save button to srcwin::ExportChart.
 */
#include "ui/PictureExport.h"
#include "platform/sys/SafeSave.h"

#include "chart/canvas/Bitmap.h"
#include "chart/engine/Chart.h"
#include "core/Catalogue.h"
#include "core/Journal.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/TForm1.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/qt/QtPeers.h"
#include "ui/ChartBridge.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

void showFailure(const QString& text)
{
    DefMessageDlg(TextCis(3), text, Dialogs::mtError, Dialogs::mbOK, 1);
}

// Written next to the old file and renamed over it only when complete.
bool writeFile(const QString& file, const QByteArray& bytes)
{
    QString error;
    if (SafeSave::WriteBytes(file, bytes, &error))
        return true;
    showFailure(error);
    return false;
}

// Changed texts are synchronised before the chart is returned, so a picture shows the titles as
// they are now, even when the chart was not redrawn since they were set.
duz::TChart* chartFor(TControl* control)
{
    auto* slot = dynamic_cast<TChartSlot*>(control);
    duz::TChart* chart = ChartIn(slot);
    if (chart)
        SyncChangedChartTexts(slot);
    return chart;
}

// The chart as the file exports draw it: on white, at its own size.
std::unique_ptr<duz::TBitmap> chartBitmap(duz::TChart* chart)
{
    return std::unique_ptr<duz::TBitmap>(chart->DuzCreateBitmap(0xFFFFFF, chart->GetRectangle()));
}

// A device-independent bitmap of 24 bits, as the toolkit writes a screen bitmap; the
// chart library's writer, which every bitmap export shares.
QByteArray bitmapBytes(const QImage& image)
{
    return duz::DuzBitmapFileBytes(image, duz::pf24bit);
}

// Returns false so that a caller can report the missing chart and leave in one statement.
bool noChart()
{
    showFailure(u"There is no chart to save."_s);
    return false;
}

}  // namespace

QImage ChartPicture(TControl* control)
{
    duz::TChart* chart = chartFor(control);
    if (!chart)
        return {};
    // The temporary bitmap is destroyed at the end of this statement; copy() gives the result
    // pixels of its own.
    return chartBitmap(chart)->Image().copy();
}

bool CopyChartToClipboard(TControl* control)
{
    duz::TChart* chart = chartFor(control);
    if (!chart)
        return noChart();
    // An unavailable clipboard gives false without a message, unlike a missing chart.
    if (!Clipboard::Available())
        return false;
    chart->CopyToClipboardBitmap();
    return true;
}

bool SaveChartBitmap(TControl* control, const QString& file)
{
    duz::TChart* chart = chartFor(control);
    if (!chart)
        return noChart();
    return writeFile(file, bitmapBytes(chartBitmap(chart)->Image()));
}

bool SaveChartMetafile(TControl* control, const QString& file)
{
    duz::TChart* chart = chartFor(control);
    if (!chart)
        return noChart();
    // The ending alone decides the format, in either case of letters: "graph.EMF" is written as
    // enhanced, "graph.wmf" as placeable.
    const bool enhanced = file.endsWith(u".emf"_s, Qt::CaseInsensitive);
    QByteArray bytes;
    try {
        bytes = chart->DuzCreateMetafile(enhanced, chart->GetRectangle());
    } catch (const duz::EDuzError& e) {
        showFailure(e.Message());
        return false;
    }
    return writeFile(file, bytes);
}

bool SaveChartJpeg(TControl* control, const QString& file, int quality)
{
    duz::TChart* chart = chartFor(control);
    if (!chart)
        return noChart();
    const QByteArray bytes = duz::EncodeJpeg(chartBitmap(chart)->Image(), quality);
    // An empty array is how a failed encoding shows itself; stopping here keeps an empty file from
    // replacing an existing picture.
    if (bytes.isEmpty()) {
        showFailure(u"Cannot encode the chart as JPEG."_s);
        return false;
    }
    return writeFile(file, bytes);
}

// Reads and encodes completely in memory before writing, so an unreadable bitmap or a failed
// encoding leaves any existing JPEG file untouched. The source bitmap is not removed.
bool ConvertBitmapToJpeg(const QString& bitmapFile, const QString& jpegFile, int quality)
{
    const QImage image(bitmapFile);
    if (image.isNull()) {
        showFailure(u"Cannot read the bitmap \"%1\"."_s.arg(bitmapFile));
        return false;
    }
    const QByteArray bytes = duz::EncodeJpeg(image, quality);
    if (bytes.isEmpty()) {
        showFailure(u"Cannot encode \"%1\" as JPEG."_s.arg(bitmapFile));
        return false;
    }
    return writeFile(jpegFile, bytes);
}

bool CopyWindowToClipboard(TControl* control)
{
    QWidget* widget = WidgetOf(control);
    if (!widget)
        return false;
    return Clipboard::SetImage(widget->window()->grab().toImage());
}

bool CopyScreenToClipboard(TControl* control)
{
    QWidget* widget = WidgetOf(control);
    QScreen* screen = widget ? widget->window()->screen() : QGuiApplication::primaryScreen();
    // A missing screen and a platform that refuses the grab both end as a null pixmap, so one test
    // covers them. When the control has no widget either, the window copy that follows returns
    // false.
    const QPixmap shot = screen ? screen->grabWindow(0) : QPixmap();
    if (shot.isNull())
        return CopyWindowToClipboard(control);
    return Clipboard::SetImage(shot.toImage());
}

void ScreenCopy(TControl* sender)
{
    UlozJournal(u"Graf Histogramu : Kopie obrazovky"_s);
    CopyScreenToClipboard(sender);
}

QString ProposedPictureName(int fallbackText, bool resultsFileToo)
{
    auto cut = [](const QString& name) { return name.left(std::max<qsizetype>(0, name.indexOf(u'.'))); };
    TStringGrid* files = Form1 ? Form1->StringGrid3 : nullptr;
    // Column 1 of the main window's file grid holds the project in row 0 and the results file in
    // row 1. A project "beam.v2.prj" proposes "beam"; the results file is looked at just when the
    // project cell is empty.
    const QString project = files ? files->Cells(1, 0) : QString();
    if (!project.isEmpty())
        return cut(project);
    const QString results = files && resultsFileToo ? files->Cells(1, 1) : QString();
    if (!results.isEmpty())
        return cut(results);
    return TextCis(fallbackText);
}

void WirePictureTargets(const srcwin::ExportItems& targets)
{
    for (TMenuItem* item : {targets.Schranka, targets.Bitmapa, targets.Metafile, targets.JPGFile}) {
        if (!item)
            continue;
        // Ticks the clipboard item and unticks the others, whatever was ticked before, so the
        // toggling starts from exactly one tick.
        item->SetChecked(item == targets.Schranka);
        item->OnClick = [targets, item](TObject*) { srcwin::ToggleExportItem(targets, item); };
    }
}

void SaveChartPicture(const ChartPictureCommand& command)
{
    if (!command.journalLine.isEmpty())
        UlozJournal(command.journalLine);
    srcwin::ExportChart(command.chart, command.targets, {command.proposedName, command.overwriteCaption});
}

void WireChartPictureCommands(TControl* saveButton, const ChartPictureWiring& wiring)
{
    const srcwin::ExportItems targets = wiring.targets;
    // The items are wired before the button is tested, so the target menu works even without a
    // save button.
    for (TMenuItem* item : {targets.Schranka, targets.Bitmapa, targets.Metafile, targets.JPGFile})
        if (item)
            item->OnClick = [targets, item](TObject*) { srcwin::ToggleExportItem(targets, item); };
    if (!saveButton)
        return;
    // The wiring is captured by value because the caller's structure may be gone by the time of a
    // click. The chart and the menu items in it remain plain pointers and must outlive the
    // button's handler.
    saveButton->OnClick = [wiring](TObject*) {
        ChartPictureCommand c;
        c.chart = wiring.chart;
        c.targets = wiring.targets;
        c.journalLine = wiring.journalLine;
        c.proposedName = ProposedPictureName(wiring.fallbackText, wiring.resultsFileToo);
        c.overwriteCaption = wiring.overwriteCaption;
        SaveChartPicture(c);
    };
}
