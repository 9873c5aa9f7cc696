#include "chart/engine/ChartRegistry.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/diagrams/DuzCalendar.h"
#include "chart/gauges/DuzCircularGauge.h"
#include "chart/gauges/DuzClockGauge.h"
#include "chart/gauges/DuzGauges.h"
#include "chart/gauges/DuzKnobGauge.h"
#include "chart/gauges/DuzLinearGauge.h"
#include "chart/gauges/DuzNumericGauge.h"
#include "chart/diagrams/DuzTagCloud.h"
#include "chart/gauges/GaugeFixture.h"
#include "platform/text/Format.h"

#include <gtest/gtest.h>

#include <set>

namespace gauge_pictures_test {
using namespace duz;
using namespace duz::charttest;

using GaugePictures = GaugeChartTest;

// Pixels of the picture that are not the white background.
int Inked(TBitmap& B, const duz::TRect& R)
{
    int n = 0;
    for (int y = std::max(R.Top, 0); y < std::min(R.Bottom, B.Image().height()); ++y)
        for (int x = std::max(R.Left, 0); x < std::min(R.Right, B.Image().width()); ++x)
            n += (B.Image().pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

TEST_F(GaugePictures, EachSeriesDrawsItself)
{
    const struct {
        const char* Name;
        std::function<TChartSeries*(GaugePictures&)> Make;
    } cases[] = {
        {"circular", [](GaugePictures& T) { auto* g = T.Make<TCircularGauge>(); g->SetValue(62); return g; }},
        {"clock", [](GaugePictures& T) { auto* g = T.Make<TClockGauge>(); g->SetTime(EncodeTime(10, 8, 30, 0)); g->TimerExpired(); return g; }},
        {"knob", [](GaugePictures& T) { auto* g = T.Make<TKnobGauge>(); g->SetValue(40); return g; }},
        {"linear", [](GaugePictures& T) { auto* g = T.Make<TLinearGauge>(); g->SetValue(55); return g; }},
        {"numeric", [](GaugePictures& T) { auto* g = T.Make<TNumericGauge>(); g->SetValue(123.45); return g; }},
        {"classic", [](GaugePictures& T) { auto* g = T.Make<TGaugeSeries>(); g->SetValue(30); return g; }},
        {"calendar", [](GaugePictures& T) { auto* g = T.Make<TCalendarSeries>(); g->SetDate(EncodeDate(2026, 12, 12)); return g; }},
        {"tagcloud", [](GaugePictures& T) {
             auto* g = T.Make<TTagCloudSeries>();
             const char* words[] = {"beam", "load", "reliability", "histogram", "steel", "snow", "wind", "RUN"};
             for (int i = 0; i < 8; ++i)
                 g->AddTag(QString::fromLatin1(words[i]), (i * 37) % 11 + 1);
             return g;
         }},
    };
    for (const auto& c : cases) {
        chart->FreeAllSeries();
        TChartSeries* s = c.Make(*this);
        auto b = DrawSaved(QString::fromLatin1(c.Name));
        const duz::TRect r = chart->ChartRect;
        EXPECT_GT(Inked(*b, r), (r.Right - r.Left) * (r.Bottom - r.Top) / 100) << c.Name << " draws something";
        (void)s;
    }
}

TEST_F(GaugePictures, ClassicGaugeHandAndDial)
{
    auto* g = Make<TGaugeSeries>();
    g->Pen()->SetColor(0x0000FF);
    g->Pen()->SetWidth(3);
    g->SetValue(50);
    auto b = DrawSaved(QStringLiteral("classic_hand"));
    duz::TPoint from, to;
    g->CalcLinePoints(from, to);
    EXPECT_EQ(Pixel(*b, (from.X + to.X) / 2, (from.Y + to.Y) / 2), TColor(0x0000FF)) << "the hand";
    g->SetValue(25);  // by XOR on the drawn picture
    duz::TPoint from2, to2;
    g->CalcLinePoints(from2, to2);
    EXPECT_NE(to2, to);
}

TEST_F(GaugePictures, NumericReadOutInItsDigits)
{
    auto* g = Make<TNumericGauge>();
    g->SetValue(88.8);
    auto b = DrawSaved(QStringLiteral("numeric_value"));
    const duz::TRect r = g->INewRect;
    // The value marker's digits in palette colour 20 on the face.
    int digits = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            digits += Pixel(*b, x, y) == g->GetPaletteColor(20);
    EXPECT_GT(digits, 50);
}

TEST_F(GaugePictures, RegisteredOnTheirPages)
{
    const QString nl = QStringLiteral("\r");
    const struct {
        const TClassInfo* Class;
        int SubIndex;
        const QString* Page;
        const QString* Caption;
        const char* Editor;
    } entries[] = {
        {&TGaugeSeries::StaticClassInfo(), 0, &DuzMsg_GalleryGauges, &DuzMsg_GalleryGauge, "TGaugeSeriesEditor"},
        {&TNumericGauge::StaticClassInfo(), 0, &DuzMsg_GalleryGauges, &DuzMsg_NumericGauge, "TNumericGaugeEditor"},
        {&TLinearGauge::StaticClassInfo(), 0, &DuzMsg_GalleryGauges, &DuzMsg_LinearGauge, "TLinearGaugeEditor"},
        {&TLinearGauge::StaticClassInfo(), 1, &DuzMsg_GalleryGauges, &DuzMsg_LinearGaugeVertical, "TLinearGaugeEditor"},
        {&TCircularGauge::StaticClassInfo(), 0, &DuzMsg_GalleryGauges, &DuzMsg_CircularGauge, "TCircularGaugeEditor"},
        {&TClockGauge::StaticClassInfo(), 0, &DuzMsg_GalleryGauges, &DuzMsg_GalleryClock, "TCircularGaugeEditor"},
        {&TKnobGauge::StaticClassInfo(), 0, &DuzMsg_GalleryGauges, &DuzMsg_KnobGauge, "TKnobGaugeEditor"},
        {&TCalendarSeries::StaticClassInfo(), 0, &DuzMsg_GallerySamples, &DuzMsg_CalendarSeries, "TCalendarSeriesEditor"},
        {&TTagCloudSeries::StaticClassInfo(), 0, &DuzMsg_GallerySamples, &DuzMsg_GalleryTagCloud, "TTagCloudEditor"},
    };
    const TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    for (const auto& e : entries) {
        const TDuzSeriesType* t = types.Find(e.Class, e.SubIndex);
        ASSERT_NE(t, nullptr) << e.Class->Name << " " << e.SubIndex;
        EXPECT_EQ(t->SubIndex, e.SubIndex) << e.Class->Name;
        EXPECT_EQ(t->GalleryPage, e.Page) << e.Class->Name;
        EXPECT_EQ(t->Description, e.Caption) << e.Class->Name;
        EXPECT_EQ(FindClass(QString::fromLatin1(e.Class->Name)), e.Class);
        std::unique_ptr<TChartSeries> s(static_cast<TChartSeries*>(CreateObject(*e.Class, nullptr)));
        EXPECT_EQ(s->GetEditorClass(), QString::fromLatin1(e.Editor)) << e.Class->Name;
    }
    EXPECT_EQ(DuzMsg_LinearGaugeVertical, QStringLiteral("Vertical Gauge"));
    EXPECT_EQ(FindClass(u"TNumericMarker"), &TNumericMarker::StaticClassInfo()) << "streamed as a component";
    const int count = types.Count();
    RegisterDuzExtraLibrary();
    EXPECT_EQ(types.Count(), count + 1) << "a second start-up appends the vertical style again";
}

// Every class of these pages as the gallery shows it: sample values, gallery preparation,
// each variant, a drawing and a click.
TEST_F(GaugePictures, GallerySmoke)
{
    const TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    std::set<const TClassInfo*> seen;
    for (int i = 0; i < types.Count(); ++i) {
        const TDuzSeriesType* t = types[i];
        if (t->FunctionClass || !(*t->GalleryPage == DuzMsg_GalleryGauges || *t->GalleryPage == DuzMsg_GallerySamples))
            continue;
        std::vector<QString> variants{QString()};
        {
            std::unique_ptr<TChartSeries> probe(static_cast<TChartSeries*>(CreateObject(*t->SeriesClass, nullptr)));
            probe->CreateSubGallery([&](const QString& Caption) { variants.push_back(Caption); });
        }
        for (int v = 0; v < int(variants.size()); ++v) {
            chart->FreeAllSeries();
            auto* s = static_cast<TChartSeries*>(CreateObject(*t->SeriesClass, chart.get()));
            ASSERT_NE(s, nullptr) << t->SeriesClass->Name;
            s->SetParentChart(chart.get());
            s->AddSampleValues(s->NumSampleValues());
            s->PrepareForGallery();
            if (t->SubIndex)
                s->SetSubGallery(t->SubIndex);
            if (v)
                s->SetSubGallery(v);
            Draw();
            const duz::TRect r = chart->ChartRect;
            s->Clicked((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
            seen.insert(t->SeriesClass);
        }
    }
    for (const TClassInfo* c :
         {&TGaugeSeries::StaticClassInfo(), &TNumericGauge::StaticClassInfo(), &TLinearGauge::StaticClassInfo(),
          &TCircularGauge::StaticClassInfo(), &TClockGauge::StaticClassInfo(), &TKnobGauge::StaticClassInfo(),
          &TCalendarSeries::StaticClassInfo(), &TTagCloudSeries::StaticClassInfo()})
        EXPECT_TRUE(seen.count(c)) << c->Name;
}

}  // namespace gauge_pictures_test
