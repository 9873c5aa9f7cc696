#include "chart/extra/ExtraLibrary.h"

#include "chart/series/SeriesChartFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace extra_series_defaults_test {
using namespace duz;
using namespace duz::charttest;

// A property not written because it equals its declared default is read back as the value a
// fresh object holds: the two must agree, or a chart file loses that choice. Checked for the
// series and for the option objects of their own that they publish.
void ExpectDefaultsHeld(const TObject& Object, const QString& Path)
{
    static const QStringList own{"TErrors",    "TErrors3D",       "TErrorsFormat", "TErrors3DFormat",
                                 "TSpacing",   "TMapLegend",      "TMapLegendSort", "TMapMarks",
                                 "TMapRenderOptions", "TOrgShape"};
    for (const TPropInfo& p : Object.ClassInfo().Properties()) {
        const QString name = Path + QLatin1Char('.') + p.Name;
        if (p.IsOrdinal() && p.Default && p.GetOrd && !p.IsReadOnly()) {
            EXPECT_EQ(p.GetOrd(Object), *p.Default) << name.toStdString();
        } else if (p.Kind == TPropKind::Object && p.GetObj) {
            if (const TPersistent* sub = p.GetObj(Object); sub && own.contains(sub->ClassName()))
                ExpectDefaultsHeld(*sub, name);
        }
    }
}

TEST(ExtraSeriesDefaults, FreshSeriesHoldTheirDeclaredDefaults)
{
    EnsureChartEnvironment();
    RegisterDuzExtraLibrary();
    const char* const classes[] = {
        "TMapSeries",        "TOrgSeries",          "TTreeMapSeries",     "TErrorSeries",       "TErrorBarSeries",
        "THighLowSeries",    "TErrorPointSeries",   "TErrorPoint3DSeries", "TChartShape",       "TGanttSeries",
        "TArrowSeries",      "TBubbleSeries",       "TBezierSeries",      "TPoint3DSeries",     "TBubble3DSeries",
        "TMyPointSeries",    "TBarJoinSeries",      "TBar3DSeries",       "TBigCandleSeries",   "TImageBarSeries",
        "TImagePointSeries", "TDeltaPointSeries",   "TBoxSeries",         "THorizBoxSeries",    "TPyramidSeries",
        "TFunnelSeries",     "TVolumePipeSeries",   "THighLowLineSeries", "TRenkoSeries",       "TKagiSeries",
        "TEquiVolumeSeries", "TDoubleHorizBarSeries",
    };
    for (const char* name : classes) {
        SCOPED_TRACE(name);
        const TClassInfo* cls = FindClass(QString::fromLatin1(name));
        ASSERT_NE(cls, nullptr);
        std::unique_ptr<TObject> fresh(CreateObject(*cls));
        ASSERT_NE(fresh, nullptr);
        ExpectDefaultsHeld(*fresh, QString::fromLatin1(name));
    }
}

}  // namespace extra_series_defaults_test
