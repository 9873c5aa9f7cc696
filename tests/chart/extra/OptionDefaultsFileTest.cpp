// Pens, pointers and marks that a series starts at values of its own: a value put back to
// the class's declared default survives a chart file, and the starting value is left out.
#include "chart/engine/ChartSeries.h"
#include "chart/extra/ExtraLibrary.h"
#include "chart/io/DuzStore.h"
#include "chart/series/SeriesChartFixture.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <memory>

namespace option_defaults_file_test {

using namespace duz;
using namespace duz::charttest;

// The saved chart and the one it is loaded into both come from here, so they share the same bounds
// and the same registration, which runs before a series class is looked up by name.
std::unique_ptr<TChart> NewChart()
{
    EnsureChartEnvironment();
    RegisterDuzExtraLibrary();
    auto chart = std::make_unique<TChart>();
    chart->SetBounds(0, 0, 400, 300);
    return chart;
}

QByteArray SaveBytes(TCustomChart* Chart, bool Text = false)
{
    // Declared before the buffer that writes into it, so the array outlives the buffer.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SaveChartToStream(Chart, buffer, true, Text);
    return bytes;
}

std::string TextOf(TCustomChart* Chart)
{
    return SaveBytes(Chart, true).toStdString();
}

// The object holding the last part of a dotted path, and that part's property.
std::pair<duz::TObject*, const TPropInfo*> Resolve(duz::TObject& Root, const QString& Path)
{
    const QStringList parts = Path.split(QLatin1Char('.'));
    duz::TObject* obj = &Root;
    // Steps through the parts before the last: Pointer.HorizSize goes one step, into Pointer, and
    // HorizSize is then looked up on that object. A path without a dot stays at Root.
    for (int i = 0; i + 1 < parts.size(); ++i) {
        const TPropInfo& p = GetPropInfo(*obj, parts[i]);
        obj = p.GetObj(*obj);
        // A null object on the way gives a null pair, so callers check the object before they
        // touch the property.
        if (!obj)
            return {nullptr, nullptr};
    }
    return {obj, &GetPropInfo(*obj, parts.back())};
}

// Returns null for an unknown class name and for a class that is not a series; the tests then stop
// at their ASSERT_NE.
TChartSeries* AddSeries(TChart& Chart, const char* ClassName)
{
    const TClassInfo* cls = FindClass(QString::fromLatin1(ClassName));
    if (!cls)
        return nullptr;
    auto* s = dynamic_cast<TChartSeries*>(CreateObject(*cls, &Chart));
    if (!s)
        return nullptr;
    s->SetName(QStringLiteral("Series1"));
    s->SetParentChart(&Chart);
    return s;
}

// How the text form begins the series' line of a property.
std::string SeriesLine(const char* Path)
{
    // The line break and the exact indent tie the match to the start of a line, so Pen.Color is
    // not found inside LinesPen.Color.
    return "\n    " + std::string(Path) + " = ";
}

struct TOptionCase {
    const char* Class;
    const char* Path;
};

// Each property here must be readable through GetOrd, carry a declared default and start at a
// different value; the first test asserts the last two.
const TOptionCase kCases[] = {
    {"TKagiSeries", "UpSwing.Color"},
    {"TKagiSeries", "DownSwing.Color"},
    {"TMyPointSeries", "LinesPen.Color"},
    {"THighLowSeries", "Pen.Color"},
    {"TBoxSeries", "Pointer.HorizSize"},
    {"TBoxSeries", "Pointer.VertSize"},
    {"TBoxSeries", "Pointer.Draw3D"},
    {"TBoxSeries", "MedianPen.Style"},
    {"TEquiVolumeSeries", "VolumePointer.HorizSize"},
    {"TEquiVolumeSeries", "VolumePointer.VertSize"},
    {"TImagePointSeries", "Pointer.HorizSize"},
    {"TImagePointSeries", "Pointer.VertSize"},
    {"TMapSeries", "Pointer.SizeUnits"},
    {"TMapSeries", "Marks.AutoPosition"},
    {"TMapSeries", "Marks.Clip"},
};

TEST(OptionDefaultsFile, ValueSetBackToTheClassDefaultIsKept)
{
    for (const TOptionCase& c : kCases) {
        SCOPED_TRACE(std::string(c.Class) + "." + c.Path);
        auto chart = NewChart();
        TChartSeries* s = AddSeries(*chart, c.Class);
        ASSERT_NE(s, nullptr);
        auto [obj, prop] = Resolve(*s, QString::fromLatin1(c.Path));
        ASSERT_NE(obj, nullptr);
        ASSERT_TRUE(prop->Default.has_value());
        const std::int64_t classDefault = *prop->Default;
        // Were the two equal, setting the default would change nothing and the round trip would
        // prove nothing.
        ASSERT_NE(prop->GetOrd(*obj), classDefault) << "the series starts at a value of its own";
        prop->SetOrd(*obj, classDefault);
        // Catches a setter that adjusts the value, which would otherwise look like a loss in the
        // file.
        ASSERT_EQ(prop->GetOrd(*obj), classDefault);
        EXPECT_NE(TextOf(chart.get()).find(SeriesLine(c.Path)), std::string::npos);

        for (const bool text : {false, true}) {
            SCOPED_TRACE(text ? "text form" : "binary form");
            auto loaded = NewChart();
            // The loaded chart gets a series of its own that begins at the starting value, so the
            // default can come back only by being in the file.
            LoadChartFromBytes(loaded.get(), SaveBytes(chart.get(), text));
            ASSERT_EQ(loaded->SeriesCount(), 1);
            auto [lobj, lprop] = Resolve(*loaded->Series(0), QString::fromLatin1(c.Path));
            ASSERT_NE(lobj, nullptr);
            EXPECT_EQ(lprop->GetOrd(*lobj), classDefault);
        }
    }
}

TEST(OptionDefaultsFile, StartingValueIsLeftOutAndStillComesBack)
{
    for (const TOptionCase& c : kCases) {
        SCOPED_TRACE(std::string(c.Class) + "." + c.Path);
        auto chart = NewChart();
        TChartSeries* s = AddSeries(*chart, c.Class);
        ASSERT_NE(s, nullptr);
        auto [obj, prop] = Resolve(*s, QString::fromLatin1(c.Path));
        ASSERT_NE(obj, nullptr);
        const std::int64_t start = prop->GetOrd(*obj);
        const std::string file = TextOf(chart.get());
        const std::string line = SeriesLine(c.Path);
        EXPECT_EQ(file.find(line), std::string::npos) << file;

        auto loaded = NewChart();
        // Text is left false, so this round trip uses the binary form; the text form above is only
        // searched.
        LoadChartFromBytes(loaded.get(), SaveBytes(chart.get()));
        ASSERT_EQ(loaded->SeriesCount(), 1);
        auto [lobj, lprop] = Resolve(*loaded->Series(0), QString::fromLatin1(c.Path));
        ASSERT_NE(lobj, nullptr);
        EXPECT_EQ(lprop->GetOrd(*lobj), start);
    }
}

}  // namespace option_defaults_file_test
