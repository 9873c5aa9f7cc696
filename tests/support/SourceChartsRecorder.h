// The source windows' charts as a test sees them: every request recorded as a line
// ("clipboard", "bitmap <file>", "metafile <file>", "jpeg <file> <quality>", "screen copy",
// "marks <style> <angle> <0|1> <format>", "legend <title>"). The file exports write an
// empty file, so that the commands around them behave as with a real chart.
#pragma once
#include "sources/SourceCharts.h"

#include <QFile>
#include <QStringList>

namespace testsupport {

class SourceChartsRecorder final : public ISourceCharts {
public:
    QStringList record;

    bool CopyToClipboard(TControl*) override
    {
        record << QStringLiteral("clipboard");
        return true;
    }
    bool SaveBitmap(TControl*, const QString& file) override
    {
        record << QStringLiteral("bitmap ") + file;
        return touch(file);
    }
    bool SaveMetafile(TControl*, const QString& file) override
    {
        record << QStringLiteral("metafile ") + file;
        return touch(file);
    }
    bool SaveJpeg(TControl*, const QString& file, int quality) override
    {
        record << QStringLiteral("jpeg %1 %2").arg(file).arg(quality);
        return touch(file);
    }
    void ScreenCopy(TControl*) override { record << QStringLiteral("screen copy"); }
    void SetMarks(IHistogramSeries*, const SeriesMarks& m) override
    {
        record << QStringLiteral("marks %1 %2 %3 %4").arg(m.style).arg(m.angle).arg(m.visible ? 1 : 0).arg(m.valueFormat);
    }
    void SetLegendTitle(TControl*, const QString& title) override { record << QStringLiteral("legend ") + title; }

private:
    static bool touch(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
};

}  // namespace testsupport
