// Each series finds its own editor by the name it returns, and the editors go again when
// the library's registrations are removed.
#include "chart/editors/SeriesEditorHost.h"
#include "chart/series/BarSeries.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/HistogramSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/Surface.h"

#include <functional>
#include <memory>

namespace serieseditorsregistrytest {
using namespace duz;

using SeriesEditorsRegistry = editortest::SeriesEditorsFixture;

// Makes one series of each listed type and follows its editor name through the registry to a
// created form. It then removes the registrations, checks that two known names are gone, and
// registers again. The loop has to come before the removal, since it needs the editors to be
// registered.
TEST_F(SeriesEditorsRegistry, EverySeriesOfTheProgramsWindowsHasItsEditor)
{
    const std::vector<std::function<TChartSeries*()>> makers = {
        [] { return new THistogramSeries; }, [] { return new TBarSeries; },      [] { return new THorizBarSeries; },
        [] { return new TLineSeries; },      [] { return new TAreaSeries; },     [] { return new TFastLineSeries; },
        [] { return new TPieSeries; },       [] { return new TSurfaceSeries; },
    };
    for (const auto& make : makers) {
        std::unique_ptr<TChartSeries> series(make());
        const QString name = series->GetEditorClass();
        EXPECT_NE(DuzGetFormClass(name), nullptr) << name.toStdString();
        // Declared after the series, so the form is destroyed first, while the series its Tag
        // refers to still exists.
        std::unique_ptr<TForm> form(DuzCreateEditorForm(name, nullptr, series.get()));
        EXPECT_NE(form, nullptr) << name.toStdString();
        // The check above does not stop the test, so a null form is read as tag 0 here instead of
        // being dereferenced.
        EXPECT_EQ(form ? form->Tag() : 0, ObjectToTag(series.get())) << name.toStdString();
    }
    UnRegisterDuzEditors();
    EXPECT_EQ(DuzGetFormClass(QStringLiteral("THistogramSeriesEditor")), nullptr);
    EXPECT_EQ(DuzGetFormClass(QStringLiteral("TGrid3DSeriesEditor")), nullptr);
    // Registering again must bring the editors back, so that removal can be undone within the same
    // run.
    RegisterDuzEditors();
    EXPECT_NE(DuzGetFormClass(QStringLiteral("THistogramSeriesEditor")), nullptr);
}

}  // namespace serieseditorsregistrytest
