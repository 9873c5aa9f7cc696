/*
 * Runs the library's series classes through what a user does with them: filling with samples,
 * drawing in 2D and 3D, clicking, and previewing in the gallery. The classes are not listed by
 * hand for the broad tests; they come from comparing the registry before and after the library's
 * start-up, so a newly registered class is picked up without a change here. The later tests use
 * fixed tables for what differs by class, such as the number of preview points, the look a preview
 * must keep, and the caption and gallery page.
 */
#include "chart/extra/ExtraLibrary.h"
#include "chart/points/ImageBar.h"
#include "chart/points/MyPoint.h"
#include "chart/triangulation/DuzTriSurface.h"

#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/series/SeriesChartFixture.h"
#include "support/Pictures.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace extra_series_smoke_test {
using namespace duz;
using namespace duz::charttest;

// The series classes this library registers: those that its start-up adds.
std::vector<const TClassInfo*> LibrarySeries()
{
    // Takes a snapshot of the series entries, leaving out those that carry a function. A class
    // with several entries appears once for each of them.
    auto seriesClasses = [] {
        std::vector<const TClassInfo*> found;
        const TDuzSeriesTypes& types = CheckDuzSeriesTypes();
        for (int i = 0; i < types.Count(); ++i)
            if (types[i]->SeriesClass && !types[i]->FunctionClass)
                found.push_back(types[i]->SeriesClass);
        return found;
    };
    // The shut-down has to come first: with the library still registered, the snapshot taken
    // before the start-up would already contain its classes and the difference would be empty. The
    // start-up that follows leaves the library registered for the caller.
    UnRegisterDuzExtraLibrary();
    const std::vector<const TClassInfo*> before = seriesClasses();
    RegisterDuzExtraLibrary();
    std::vector<const TClassInfo*> ours;
    // Units that keep their classes registered at shutdown: found by name.
    const QStringList kept{QStringLiteral("TGanttSeries"), QStringLiteral("TArrowSeries"), QStringLiteral("TBubbleSeries")};
    // A class belongs to the library if it is new since the first snapshot or is one of the kept
    // names. The Gantt series, for instance, is in both snapshots, so the difference alone would
    // miss it.
    for (const TClassInfo* c : seriesClasses())
        if (std::find(before.begin(), before.end(), c) == before.end() || kept.contains(c->ClassName()))
            ours.push_back(c);
    return ours;
}

TEST(ExtraSeriesSmoke, EveryClassFillsPreparesDrawsAndAnswersAClick)
{
    EnsureChartEnvironment();
    const std::vector<const TClassInfo*> classes = LibrarySeries();
    // Without this, an empty list would let the loops pass without testing anything.
    ASSERT_FALSE(classes.empty());
    for (const TClassInfo* c : classes) {
        for (bool is3D : {false, true}) {
            SCOPED_TRACE(c->ClassName().toStdString() + (is3D ? " 3D" : " 2D"));
            TChart chart;
            chart.SetBounds(0, 0, 400, 300);
            chart.SetView3D(is3D);
            // The cast gives null for an object that is not a series, and the next line then ends
            // the test.
            auto* s = dynamic_cast<TChartSeries*>(CreateObject(*c, &chart));
            ASSERT_NE(s, nullptr);
            s->SetParentChart(&chart);
            s->FillSampleValues();
            EXPECT_GT(s->Count(), 0);
            std::unique_ptr<TBitmap> picture;
            // The smart pointer takes over the bitmap. Drawing comes before the click, so the
            // click is tried on a chart that has been laid out.
            ASSERT_NO_THROW(picture.reset(chart.DuzCreateBitmap(clWhite, chart.GetRectangle())));
            chart.SetBufferedDisplay(false);
            const TRect r = chart.ChartRect;
            // Clicks the middle of the chart area: edges 40 and 380 would give 210.
            const int hit = s->Clicked((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
            // A miss is -1 and is accepted, since a series need not have a point in the middle.
            // What is checked is the range: with 10 points the answer must lie between -1 and 9.
            EXPECT_GE(hit, -1);
            // A triangle surface answers a triangle number (1-based), not a point index.
            if (auto* tri = dynamic_cast<TCustomTriSurfaceSeries*>(s))
                EXPECT_LE(hit, tri->NumTriangles());
            else
                EXPECT_LT(hit, s->Count());

            // The gallery's preview of the class on a chart of its own.
            TChart gallery;
            gallery.SetBounds(0, 0, 120, 90);
            // Not tested for null, because the same class has already passed the cast above.
            auto* g = dynamic_cast<TChartSeries*>(CreateObject(*c, &gallery));
            g->SetParentChart(&gallery);
            g->PrepareForGallery();
            g->GalleryChanged3D(is3D);
            ASSERT_NO_THROW(picture.reset(gallery.DuzCreateBitmap(clWhite, gallery.GetRectangle())));
        }
    }
}

// The gallery previews of the classes, side by side in one picture to look at.
TEST(ExtraSeriesSmoke, GalleryPreviewsSheet)
{
    EnsureChartEnvironment();
    const std::vector<const TClassInfo*> classes = LibrarySeries();
    const int columns = 8, w = 120, h = 90;
    // The division rounds up so that a last, partly filled row gets its space: 32 classes take 4
    // rows and 33 take 5.
    QImage sheet(columns * w, int((classes.size() + columns - 1) / columns) * h, QImage::Format_RGB32);
    // A new image has undefined contents, so cells that stay empty need the fill.
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int k = 0;
    for (const TClassInfo* c : classes) {
        TChart gallery;
        gallery.SetBounds(0, 0, w, h);
        auto* g = dynamic_cast<TChartSeries*>(CreateObject(*c, &gallery));
        g->SetParentChart(&gallery);
        g->PrepareForGallery();
        g->GalleryChanged3D(true);
        // A preview that sets up no points would give a blank cell, so it gets sample values
        // instead.
        if (g->Count() == 0)
            g->FillSampleValues();
        std::unique_ptr<TBitmap> picture(gallery.DuzCreateBitmap(clWhite, gallery.GetRectangle()));
        // Cells run left to right, then down: number 10 lands in column 2 of row 1, at 240, 90.
        painter.drawImage((k % columns) * w, (k / columns) * h, picture->Image());
        // The text position is the baseline, so 10 pixels down keeps the name inside its own cell.
        painter.drawText((k % columns) * w + 2, (k / columns) * h + 10, c->ClassName());
        ++k;
    }
    // The painter must let go of the image before it is saved.
    painter.end();
    testsupport::savePicture(sheet, QStringLiteral("gallery-sheet"));
    // Confirms that the loop got through the list; how the previews look is left to the eye.
    EXPECT_EQ(k, int(classes.size()));
}

// The previews that choose their own number of sample points.
TEST(ExtraSeriesSmoke, GalleryPreviewsTakeTheirOwnSampleCounts)
{
    EnsureChartEnvironment();
    RegisterDuzExtraLibrary();
    const struct {
        const char* Class;
        int Points;
    } cases[] = {{"TBarJoinSeries", 2}, {"TImageBarSeries", 2}, {"TBezierSeries", 3}, {"TArrowSeries", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Class);
        const TClassInfo* info = FindClass(QString::fromLatin1(c.Class));
        ASSERT_NE(info, nullptr);
        TChart gallery;
        auto* g = dynamic_cast<TChartSeries*>(CreateObject(*info, &gallery));
        ASSERT_NE(g, nullptr);
        g->SetParentChart(&gallery);
        // Seven differs from each expected count, so the check below fails if the preparation
        // leaves the earlier points in place.
        g->FillSampleValues(7);
        g->PrepareForGallery();
        EXPECT_EQ(g->Count(), c.Points);
    }
}

// Previews that fill their own points and nothing more: the series' base preparation (one
// colour per point, the bar series' gradient look) is not applied to them.
TEST(ExtraSeriesSmoke, GalleryPreviewsOfTheirOwnKeepTheSeriesLook)
{
    EnsureChartEnvironment();
    RegisterDuzExtraLibrary();
    const struct {
        const char* Class;
        int Points;
    } cases[] = {{"TImageBarSeries", 2}, {"TBarJoinSeries", 2}, {"TRenkoSeries", 5}, {"TKagiSeries", 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Class);
        const TClassInfo* info = FindClass(QString::fromLatin1(c.Class));
        ASSERT_NE(info, nullptr);
        TChart gallery;
        // Switched off first, so that finding it on later proves the image bar preview did it.
        gallery.View3DOptions()->SetOrthogonal(false);
        auto* g = dynamic_cast<TChartSeries*>(CreateObject(*info, &gallery));
        ASSERT_NE(g, nullptr);
        g->SetParentChart(&gallery);
        g->SetColorEachPoint(false);
        // Null for a series that is not a bar series; the width and style comparisons are then
        // skipped.
        auto* bar = dynamic_cast<TCustomBarSeries*>(g);
        const int widthPercent = bar ? bar->BarWidthPercent() : 0;
        const TBarStyle style = bar ? bar->BarStyle() : bsRectangle;
        g->PrepareForGallery();
        EXPECT_EQ(g->Count(), c.Points);
        EXPECT_FALSE(g->ColorEachPoint());
        if (bar) {
            EXPECT_EQ(bar->BarWidthPercent(), widthPercent);
            EXPECT_EQ(bar->BarStyle(), style);
        }
        if (dynamic_cast<TImageBarSeries*>(g))
            EXPECT_TRUE(gallery.View3DOptions()->Orthogonal());
        if (auto* join = dynamic_cast<TBarJoinSeries*>(g)) {
            // Unlike the look of the bars, the joining pen is something this preview does set.
            EXPECT_EQ(join->JoinPen()->Color(), TColor(0xFF0000));
            EXPECT_EQ(join->JoinPen()->Width(), 2);
        }
    }
}

TEST(ExtraSeriesSmoke, RegisteredOnTheirGalleryPages)
{
    EnsureChartEnvironment();
    RegisterDuzExtraLibrary();
    // Holds pointers to the text variables, so the comparison uses the texts as they are when the
    // test runs, and a changed caption needs no edit here.
    struct Case {
        const char* Class;
        QString* Name;
        QString* Page;
    };
    const Case cases[] = {
        {"TMapSeries", &DuzMsg_GalleryMap, &DuzMsg_GalleryExtended},
        {"TOrgSeries", &DuzMsg_GalleryOrgSeries, &DuzMsg_GalleryExtended},
        {"TTreeMapSeries", &DuzMsg_GalleryTreeMapSeries, &DuzMsg_GalleryExtended},
        {"TPoint3DSeries", &DuzMsg_GalleryPoint3D, &DuzMsg_Gallery3D},
        {"TBubble3DSeries", &DuzMsg_GalleryBubble3D, &DuzMsg_Gallery3D},
        {"TErrorPointSeries", &DuzMsg_GalleryPointError, &DuzMsg_GalleryStats},
        {"TErrorPoint3DSeries", &DuzMsg_GalleryPoint3DError, &DuzMsg_GalleryStats},
        {"TGanttSeries", &DuzMsg_GalleryGantt, &DuzMsg_GalleryStandard},
        {"TArrowSeries", &DuzMsg_GalleryArrow, &DuzMsg_GalleryExtended},
        {"TBubbleSeries", &DuzMsg_GalleryBubble, &DuzMsg_GalleryStandard},
        {"TBezierSeries", &DuzMsg_GalleryBezier, &DuzMsg_GalleryExtended},
        {"TMyPointSeries", &DuzMsg_GalleryLinePoint, &DuzMsg_GallerySamples},
        {"TBarJoinSeries", &DuzMsg_GalleryBarJoin, &DuzMsg_GallerySamples},
        {"TBar3DSeries", &DuzMsg_GalleryBar3D, &DuzMsg_GallerySamples},
        {"TBigCandleSeries", &DuzMsg_GalleryBigCandle, &DuzMsg_GallerySamples},
        {"TImageBarSeries", &DuzMsg_ImageBarSeries, &DuzMsg_GallerySamples},
        {"TImagePointSeries", &DuzMsg_ImagePointSeries, &DuzMsg_GallerySamples},
        {"TDeltaPointSeries", &DuzMsg_DeltaPointSeries, &DuzMsg_GallerySamples},
        {"TPyramidSeries", &DuzMsg_GalleryPyramid, &DuzMsg_GalleryExtended},
        {"TFunnelSeries", &DuzMsg_FunnelSeries, &DuzMsg_GalleryStats},
        {"TVolumePipeSeries", &DuzMsg_GalleryVolumePipe, &DuzMsg_GalleryStats},
        {"THighLowLineSeries", &DuzMsg_GalleryHighLowLine, &DuzMsg_GalleryStats},
        {"TRenkoSeries", &DuzMsg_GalleryRenko, &DuzMsg_GalleryFinancial},
        {"TKagiSeries", &DuzMsg_GalleryKagi, &DuzMsg_GalleryFinancial},
        {"TEquiVolumeSeries", &DuzMsg_EquiVolumeSeries, &DuzMsg_GalleryFinancial},
        {"TDoubleHorizBarSeries", &DuzMsg_GalleryDoubleBar, &DuzMsg_GalleryStandard},
    };
    for (const Case& c : cases) {
        const TDuzSeriesTypes& types = CheckDuzSeriesTypes();
        const TDuzSeriesType* entry = nullptr;
        // The search does not stop at a match, so for a class with several entries the last one is
        // checked.
        for (int i = 0; i < types.Count(); ++i)
            if (types[i]->SeriesClass && types[i]->SeriesClass->ClassName() == QLatin1String(c.Class))
                entry = types[i];
        ASSERT_NE(entry, nullptr) << c.Class;
        EXPECT_EQ(*entry->Description, *c.Name) << c.Class;
        EXPECT_EQ(*entry->GalleryPage, *c.Page) << c.Class;
    }
}

}  // namespace extra_series_smoke_test
