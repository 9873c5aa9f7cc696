/*
 * Holds one replaceable set of chart functions, shared by the callers of SourceChart(). The
 * defaults draw nothing: they append a line to a common record and, for files, create an empty
 * one. A reset puts the defaults back and empties that record.
 */
#include "sources/SourceChartHooks.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace {

QStringList& record()
{
    static QStringList r;
    return r;
}

// Truncates a file that already exists, so its old contents are lost; false means it could not be
// opened for writing.
bool touch(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

// SaveJpeg is left empty: calling it would throw std::bad_function_call, so test it before the
// call.
SourceChartHooks defaults()
{
    SourceChartHooks h;
    h.CopyToClipboard = [](TControl*) {
        record() << u"clipboard"_s;
        return true;
    };
    h.SaveBitmap = [](TControl*, const QString& file) {
        record() << u"bitmap "_s + file;
        return touch(file);
    };
    h.SaveMetafile = [](TControl*, const QString& file) {
        record() << u"metafile "_s + file;
        return touch(file);
    };
    h.BitmapToJpeg = [](const QString& bmp, const QString& jpg, int quality) {
        record() << u"jpeg %1 %2 %3"_s.arg(bmp, jpg).arg(quality);
        return touch(jpg);
    };
    h.ScreenCopy = [](TControl*) { record() << u"screen copy"_s; };
    h.SetMarks = [](IHistogramSeries*, const SeriesMarks& m) {
        record() << u"marks %1 %2 %3 %4"_s.arg(m.style).arg(m.angle).arg(m.visible ? 1 : 0).arg(
            m.valueFormat);
    };
    h.SetLegendTitle = [](TControl*, const QString& title) { record() << u"legend "_s + title; };
    return h;
}

}  // namespace

SourceChartHooks& SourceChart()
{
    static SourceChartHooks hooks = defaults();
    return hooks;
}

void ResetSourceChartHooks()
{
    SourceChart() = defaults();
    record().clear();
}

const QStringList& SourceChartRecord() { return record(); }
