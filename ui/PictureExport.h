// Pictures of charts and windows: a chart place (TChartSlot) as a bitmap on the clipboard,
// as a bitmap, metafile or JPEG file, and the screen copy of a window. The chart windows'
// save-picture command runs through srcwin::ExportChart (sources/SourceCommon.h), which
// reaches these through the source windows' chart seam (sources/SourceCharts.h).
//
// Each save returns false after showing the failure in an error message; nothing is
// written in place of an existing file unless the new one was written whole.
#pragma once

#include "sources/SourceCommon.h"

#include <QString>

class QImage;
class TControl;

// The chart shown in a chart place as the bitmap exports draw it (white outside the
// chart's own colours); a null image when the control is no chart place.
QImage ChartPicture(TControl* chart);

bool CopyChartToClipboard(TControl* chart);
bool SaveChartBitmap(TControl* chart, const QString& file);
// A placeable Windows metafile; an enhanced one when the file name ends in ".emf".
bool SaveChartMetafile(TControl* chart, const QString& file);
// JPEG of the given quality (1..100), encoded in memory.
bool SaveChartJpeg(TControl* chart, const QString& file, int quality);
bool ConvertBitmapToJpeg(const QString& bitmapFile, const QString& jpegFile, int quality);

// The window that holds `control` as a picture on the clipboard (false while the window
// is not on screen).
bool CopyWindowToClipboard(TControl* control);
// The whole screen that shows `control`'s window (the first screen when it is shown
// nowhere) as a picture on the clipboard, as the Print Screen key puts it there; the
// window alone where the platform gives no picture of the screen.
bool CopyScreenToClipboard(TControl* control);
// The screen-copy command of the chart windows: the journal line
// "Graf Histogramu : Kopie obrazovky", then the screen to the clipboard.
void ScreenCopy(TControl* sender);

// The name proposed for a chart picture: the project file of the main window cut before
// its first ".", else (when `resultsFileToo`) the results file cut the same way, else the
// catalogue text `fallbackText`.
QString ProposedPictureName(int fallbackText, bool resultsFileToo);

// The target menu of a save-picture button: the clipboard item ticked, and each item's
// click toggling it so that exactly one stays ticked (srcwin::ToggleExportItem).
void WirePictureTargets(const srcwin::ExportItems& targets);

// The save-picture command of a chart window: journal line, then the export by the
// ticked target with the proposed name and overwrite-question caption.
struct ChartPictureCommand {
    TControl* chart = nullptr;
    srcwin::ExportItems targets{};
    QString journalLine;
    QString proposedName;
    int overwriteCaption = 1;
};
void SaveChartPicture(const ChartPictureCommand& command);

// Wires a chart window's picture commands: each target item toggles so that exactly one
// stays ticked (the ticks are left as they are), and `saveButton` runs SaveChartPicture
// with the name proposed at the time of the click.
struct ChartPictureWiring {
    TControl* chart = nullptr;
    srcwin::ExportItems targets{};
    QString journalLine;
    int fallbackText = 200;  // ProposedPictureName's catalogue text
    bool resultsFileToo = false;
    int overwriteCaption = 1;
};
void WireChartPictureCommands(TControl* saveButton, const ChartPictureWiring& wiring);
