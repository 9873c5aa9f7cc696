#include "chart/extra/ExtraLibrary.h"
#include "chart/extra/DuzTriSurface.h"

#include "chart/canvas/DuzProCo.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/series/SeriesChartFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace extra_series_smoke_test {
using namespace duz;
using namespace duz::charttest;

// The series classes this library registers: those that its start-up adds.
std::vector<const TClassInfo*> LibrarySeries()
{
    auto seriesClasses = [] {
        std::vector<const TClassInfo*> found;
        const TDuzSeriesTypes& types = CheckDuzSeriesTypes();
        for (int i = 0; i < types.Count(); ++i)
            if (types[i]->SeriesClass && !types[i]->FunctionClass)
                found.push_back(types[i]->SeriesClass);
        return found;
    };
    UnRegisterDuzExtraLibrary();
    const std::vector<const TClassInfo*> before = seriesClasses();
    RegisterDuzExtraLibrary();
    std::vector<const TClassInfo*> ours;
    // Units that keep their classes registered at shutdown: found by name.
    const QStringList kept{QStringLiteral("TGanttSeries"), QStringLiteral("TArrowSeries"), QStringLiteral("TBubbleSeries")};
    for (const TClassInfo* c : seriesClasses())
        if (std::find(before.begin(), before.end(), c) == before.end() || kept.contains(c->ClassName()))
            ours.push_back(c);
    return ours;
}

TEST(ExtraSeriesSmoke, EveryClassFillsPreparesDrawsAndAnswersAClick)
{
    EnsureChartEnvironment();
    const std::vector<const TClassInfo*> classes = LibrarySeries();
    ASSERT_FALSE(classes.empty());
    for (const TClassInfo* c : classes) {
        for (bool is3D : {false, true}) {
            SCOPED_TRACE(c->ClassName().toStdString() + (is3D ? " 3D" : " 2D"));
            TChart chart;
            chart.SetBounds(0, 0, 400, 300);
            chart.SetView3D(is3D);
            auto* s = dynamic_cast<TChartSeries*>(CreateObject(*c, &chart));
            ASSERT_NE(s, nullptr);
            s->SetParentChart(&chart);
            s->FillSampleValues();
            EXPECT_GT(s->Count(), 0);
            std::unique_ptr<TBitmap> picture;
            ASSERT_NO_THROW(picture.reset(chart.DuzCreateBitmap(clWhite, chart.GetRectangle())));
            chart.SetBufferedDisplay(false);
            const TRect r = chart.ChartRect;
            const int hit = s->Clicked((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
            EXPECT_GE(hit, -1);
            // A triangle surface answers a triangle number (1-based), not a point index.
            if (auto* tri = dynamic_cast<TCustomTriSurfaceSeries*>(s))
                EXPECT_LE(hit, tri->NumTriangles());
            else
                EXPECT_LT(hit, s->Count());

            // The gallery's preview of the class on a chart of its own.
            TChart gallery;
            gallery.SetBounds(0, 0, 120, 90);
            auto* g = dynamic_cast<TChartSeries*>(CreateObject(*c, &gallery));
            g->SetParentChart(&gallery);
            g->PrepareForGallery();
            g->GalleryChanged3D(is3D);
            ASSERT_NO_THROW(picture.reset(gallery.DuzCreateBitmap(clWhite, gallery.GetRectangle())));
        }
    }
}

TEST(ExtraSeriesSmoke, RegisteredOnTheExtendedPage)
{
    EnsureChartEnvironment();
    RegisterDuzExtraLibrary();
    struct Case {
        const char* Class;
        QString* Name;
    };
    for (const Case& c : {Case{"TMapSeries", &DuzMsg_GalleryMap}, {"TOrgSeries", &DuzMsg_GalleryOrgSeries},
                          {"TTreeMapSeries", &DuzMsg_GalleryTreeMapSeries}}) {
        const TDuzSeriesTypes& types = CheckDuzSeriesTypes();
        const TDuzSeriesType* entry = nullptr;
        for (int i = 0; i < types.Count(); ++i)
            if (types[i]->SeriesClass && types[i]->SeriesClass->ClassName() == QLatin1String(c.Class))
                entry = types[i];
        ASSERT_NE(entry, nullptr) << c.Class;
        EXPECT_EQ(*entry->Description, *c.Name);
        EXPECT_EQ(*entry->GalleryPage, DuzMsg_GalleryExtended);
    }
}

}  // namespace extra_series_smoke_test
