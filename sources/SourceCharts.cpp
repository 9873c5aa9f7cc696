/*
 * Gives the source windows a chart interface they can call without a null test: with no library
 * installed, the exports return false and the other calls do nothing.
 */
#include "sources/SourceCharts.h"

#include "core/Seams.h"

namespace {

class NoSourceCharts final : public ISourceCharts {
public:
    bool CopyToClipboard(TControl*) override { return false; }
    bool SaveBitmap(TControl*, const QString&) override { return false; }
    bool SaveMetafile(TControl*, const QString&) override { return false; }
    bool SaveJpeg(TControl*, const QString&, int) override { return false; }
    void ScreenCopy(TControl*) override {}
    void SetMarks(IHistogramSeries*, const SeriesMarks&) override {}
    void SetLegendTitle(TControl*, const QString&) override {}
};

}  // namespace

ISourceCharts& SourceCharts()
{
    // Static because the returned reference may name this object after the call ends.
    static NoSourceCharts none;
    return SeamOr<ISourceCharts>(none);
}
