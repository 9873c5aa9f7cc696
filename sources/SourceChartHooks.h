// Picture export of the source windows' charts. The chart library fills these hooks when
// it provides the charts; until then each one records what was asked (and the file ones
// create an empty file, so that the commands around them behave as with a real chart).
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class TControl;

struct SourceChartHooks {
    // The chart as a bitmap to the clipboard.
    std::function<bool(TControl* chart)> CopyToClipboard;
    // The chart as a bitmap or metafile file.
    std::function<bool(TControl* chart, const QString& file)> SaveBitmap;
    std::function<bool(TControl* chart, const QString& file)> SaveMetafile;
    // A bitmap file converted to a JPEG file of the given quality.
    std::function<bool(const QString& bitmapFile, const QString& jpegFile, int quality)>
        BitmapToJpeg;
};

SourceChartHooks& SourceChart();
// Back to the recording defaults, with an empty record.
void ResetSourceChartHooks();
// What the recording defaults were asked, one line each ("clipboard", "bitmap <file>",
// "metafile <file>", "jpeg <bitmap> <jpeg> <quality>").
const QStringList& SourceChartRecord();
