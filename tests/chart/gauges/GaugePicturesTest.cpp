/*
 * Draws gauge, calendar and tag-cloud series and checks them as pictures and as gallery entries.
 * The picture tests count inked pixels, or probe single ones, in a bitmap that DrawSaved also
 * stores for a look. The gallery tests take the path from the registry: an entry or class info
 * gives an object, the object joins the chart, a variant is chosen by its index, and the result is
 * inspected or drawn. The fixture has a single chart, so tests that go through several series free
 * the previous ones first, which ends the life of pointers to them.
 */
#include "chart/canvas/DuzGradient.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/DuzShape.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/diagrams/DuzCalendar.h"
#include "chart/gauges/DuzCircularGauge.h"
#include "chart/gauges/DuzGauges.h"
#include "chart/gauges/DuzKnobGauge.h"
#include "chart/gauges/DuzLinearGauge.h"
#include "chart/gauges/DuzNumericGauge.h"
#include "chart/diagrams/DuzTagCloud.h"
#include "chart/series/Frames.h"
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
    // The rectangle is cut to the bitmap, so one that reaches past the picture is allowed and one
    // wholly outside counts 0. The mask drops the alpha byte, and each comparison adds 0 or 1.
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
        // The fixture is handed to each entry because Make belongs to it and attaches the series
        // to its chart.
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
             // Spreads the weights without repeating one: the eight words get 1, 5, 9, 2, 6, 10, 3
             // and 7, so the cloud has to cope with tags of different weight.
             for (int i = 0; i < 8; ++i)
                 g->AddTag(QString::fromLatin1(words[i]), (i * 37) % 11 + 1);
             return g;
         }},
    };
    for (const auto& c : cases) {
        // Each picture must hold one series only. Gauges left over from the round before would
        // share the layout and add their own ink to the count.
        chart->FreeAllSeries();
        TChartSeries* s = c.Make(*this);
        auto b = DrawSaved(QString::fromLatin1(c.Name));
        const duz::TRect r = chart->ChartRect;
        // The threshold is one percent of the chart area: on 400 by 300 pixels more than 1200 have
        // to differ from white.
        EXPECT_GT(Inked(*b, r), (r.Right - r.Left) * (r.Bottom - r.Top) / 100) << c.Name << " draws something";
        (void)s;
    }
}

TEST_F(GaugePictures, ClassicGaugeHandAndDial)
{
    auto* g = Make<TGaugeSeries>();
    g->Pen()->SetColor(0x0000FF);
    // With a hand 3 pixels wide the computed midpoint still hits it when halving the coordinates
    // rounds down.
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
    // Only exact matches count, so pixels blended at the edges of the digits are left out, and 50
    // is a low floor rather than an expected number.
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            digits += Pixel(*b, x, y) == g->GetPaletteColor(20);
    EXPECT_GT(digits, 50);
}

TEST_F(GaugePictures, RegisteredOnTheirPages)
{
    const QString nl = QStringLiteral("\r");
    // Page and Caption hold the addresses of the global strings. The checks below compare these
    // pointers, so an entry registered with an equal text from another string would fail.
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
        // Created without an owner, so the smart pointer is the one to free it.
        std::unique_ptr<TChartSeries> s(static_cast<TChartSeries*>(CreateObject(*e.Class, nullptr)));
        EXPECT_EQ(s->GetEditorClass(), QString::fromLatin1(e.Editor)) << e.Class->Name;
    }
    EXPECT_EQ(DuzMsg_LinearGaugeVertical, QStringLiteral("Vertical Gauge"));
    EXPECT_EQ(FindClass(u"TNumericMarker"), &TNumericMarker::StaticClassInfo()) << "streamed as a component";
    const int count = types.Count();
    RegisterDuzExtraLibrary();
    // The vertical linear gauge is the one entry that a repeated registration adds; the others
    // must not double. Only the difference is checked, because SetUp runs the same registration
    // before each test. The reference types sees the growth, as it refers to the registry itself.
    EXPECT_EQ(types.Count(), count + 1) << "a second start-up appends the vertical style again";
}

// The gallery numbers its cells by the captions' places: "Normal" comes first, so each
// variant's cell shows that variant.
TEST_F(GaugePictures, GalleryCellsShowTheirVariants)
{
    // Asks a throwaway series for its variants. The callback receives them one by one, and a
    // caption's place in the list is the index that SetSubGallery takes.
    const auto captions = [](const TClassInfo& Class) {
        std::unique_ptr<TChartSeries> s(static_cast<TChartSeries*>(CreateObject(Class, nullptr)));
        QStringList list;
        s->CreateSubGallery([&](const QString& Caption) { list << Caption; });
        return list;
    };
    const QStringList circular{DuzMsg_Normal, DuzMsg_Light, DuzMsg_Flat, DuzMsg_ThemeFacts};
    EXPECT_EQ(captions(TNumericGauge::StaticClassInfo()), QStringList({DuzMsg_Normal, DuzMsg_LEDGauge}));
    EXPECT_EQ(captions(TLinearGauge::StaticClassInfo()), QStringList({DuzMsg_Normal, DuzMsg_Vertical}));
    EXPECT_EQ(captions(TCircularGauge::StaticClassInfo()), circular);
    EXPECT_EQ(captions(TClockGauge::StaticClassInfo()), circular);
    EXPECT_EQ(captions(TKnobGauge::StaticClassInfo()), circular);

    // Gives a new series in the chart, switched to the variant with this caption. It frees the
    // previous series first, so a pointer from an earlier call is dead after the next one: each
    // result has to be examined before cell is called again. A caption that is not found gives
    // index -1 and fails the test.
    const auto cell = [&](const TClassInfo& Class, const QString& Caption) {
        chart->FreeAllSeries();
        auto* s = static_cast<TChartSeries*>(CreateObject(Class, chart.get()));
        s->SetParentChart(chart.get());
        const int index = int(captions(Class).indexOf(Caption));
        EXPECT_GE(index, 0) << Caption.toStdString();
        s->SetSubGallery(index);
        return s;
    };
    auto* led = static_cast<TNumericGauge*>(cell(TNumericGauge::StaticClassInfo(), DuzMsg_LEDGauge));
    EXPECT_EQ(led->DigitalFont(), dfDot);
    auto* plainNumeric = static_cast<TNumericGauge*>(cell(TNumericGauge::StaticClassInfo(), DuzMsg_Normal));
    EXPECT_NE(plainNumeric->DigitalFont(), dfDot);
    EXPECT_FALSE(static_cast<TLinearGauge*>(cell(TLinearGauge::StaticClassInfo(), DuzMsg_Vertical))->Horizontal());
    EXPECT_TRUE(static_cast<TLinearGauge*>(cell(TLinearGauge::StaticClassInfo(), DuzMsg_Normal))->Horizontal());
    // The clock is handled through TCircularGauge, so both classes have to pass the same checks of
    // face and frame.
    for (const TClassInfo* c : {&TCircularGauge::StaticClassInfo(), &TClockGauge::StaticClassInfo()}) {
        auto* plain = static_cast<TCircularGauge*>(cell(*c, DuzMsg_Normal));
        EXPECT_FALSE(plain->Face()->Transparent()) << c->Name;
        EXPECT_TRUE(plain->Frame()->Visible()) << c->Name;
        auto* light = static_cast<TCircularGauge*>(cell(*c, DuzMsg_Light));
        EXPECT_TRUE(light->Face()->Transparent()) << c->Name;
        EXPECT_TRUE(light->Frame()->Visible()) << c->Name;
        auto* flat = static_cast<TCircularGauge*>(cell(*c, DuzMsg_Flat));
        EXPECT_FALSE(flat->Frame()->Visible()) << c->Name;
        auto* facts = static_cast<TCircularGauge*>(cell(*c, DuzMsg_ThemeFacts));
        EXPECT_TRUE(facts->Frame()->Visible()) << c->Name;
        EXPECT_EQ(facts->Frame()->InnerBrush()->Gradient()->Direction(), gdRadial) << c->Name;
    }
}

// Every class of these pages as the gallery shows it: sample values, gallery preparation,
// each variant, a drawing and a click.
TEST_F(GaugePictures, GallerySmoke)
{
    const TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    std::set<const TClassInfo*> seen;
    for (int i = 0; i < types.Count(); ++i) {
        const TDuzSeriesType* t = types[i];
        // Pages are compared by their text here, not by address. Entries with a function class are
        // skipped, so each class is shown on its own account.
        if (t->FunctionClass || !(*t->GalleryPage == DuzMsg_GalleryGauges || *t->GalleryPage == DuzMsg_GallerySamples))
            continue;
        std::vector<QString> variants;
        {
            // The probe lives in a block of its own and is gone before the first variant is built.
            // It never joins the chart.
            std::unique_ptr<TChartSeries> probe(static_cast<TChartSeries*>(CreateObject(*t->SeriesClass, nullptr)));
            probe->CreateSubGallery([&](const QString& Caption) { variants.push_back(Caption); });
        }
        ASSERT_FALSE(variants.empty()) << t->SeriesClass->Name;
        for (int v = 0; v < int(variants.size()); ++v) {
            chart->FreeAllSeries();
            auto* s = static_cast<TChartSeries*>(CreateObject(*t->SeriesClass, chart.get()));
            ASSERT_NE(s, nullptr) << t->SeriesClass->Name;
            s->SetParentChart(chart.get());
            s->AddSampleValues(s->NumSampleValues());
            s->PrepareForGallery();
            // The entry's own style comes first and the variant of the loop second, so where both
            // set the same property the variant wins.
            if (t->SubIndex)
                s->SetSubGallery(t->SubIndex);
            s->SetSubGallery(v);
            Draw();
            const duz::TRect r = chart->ChartRect;
            // The click follows the drawing, so that the hit test works on a computed layout. Its
            // result is not checked: the point is that clicking the centre works for each variant.
            s->Clicked((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
            seen.insert(t->SeriesClass);
        }
    }
    // Guards the loop above. If the page filter matched nothing, or a class were missing from the
    // registry, the loop would pass without having tested it.
    for (const TClassInfo* c :
         {&TGaugeSeries::StaticClassInfo(), &TNumericGauge::StaticClassInfo(), &TLinearGauge::StaticClassInfo(),
          &TCircularGauge::StaticClassInfo(), &TClockGauge::StaticClassInfo(), &TKnobGauge::StaticClassInfo(),
          &TCalendarSeries::StaticClassInfo(), &TTagCloudSeries::StaticClassInfo()})
        EXPECT_TRUE(seen.count(c)) << c->Name;
}

}  // namespace gauge_pictures_test
