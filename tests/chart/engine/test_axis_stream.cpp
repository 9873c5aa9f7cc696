// What a chart file keeps of an axis: its properties that differ from the defaults,
// the custom label list in its binary "Items" form, and the grid's "ZZero" flag.
#include "chart/canvas/DuzStream.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "TestSeries.h"
#include "chart/support/PropertyStream.h"

#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>

namespace duz {
namespace {

using enginetest::ChartFixture;

using charttest::PropertiesOf;
using charttest::ReadInto;

// Returns the bytes WriteItems produces for the axis' labels, without the rest of the axis'
// properties.
QByteArray ItemsOf(const TChartAxis& Axis)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Axis.WriteItems(buffer);
    return bytes;
}

// Takes the bytes by value because QBuffer needs a modifiable array to point at; callers can then
// pass a temporary, and the copy outlives the buffer.
void ReadItems(TChartAxis& Axis, QByteArray Bytes)
{
    QBuffer buffer(&Bytes);
    buffer.open(QIODevice::ReadOnly);
    Axis.ReadItems(buffer);
}

// A property name as the stream holds it: one length byte, then the characters without a
// terminator, so "Text" becomes 4 and its four letters. The single byte limits the length to 255.
QByteArray Name(const char* Text)
{
    return QByteArray(1, char(std::strlen(Text))) + QByteArray(Text);
}

TEST(AxisItemsStream, TwoItemsAreWrittenWithOnlyWhatDiffers)
{
    ChartFixture f;
    TChartAxis* axis = f.chart.BottomAxis();
    // Each item leaves one property at its default, the first its value 0 and the second its empty
    // text, so each must be written with just the other one.
    axis->Items().Add(0, QStringLiteral("a"));
    axis->Items().Add(2.5, QString());

    QByteArray expected;
    // The explicit length is needed: built from a plain C string, the array would end at the first
    // zero byte.
    expected += QByteArray("\x02\x00\x00\x00", 4);                            // count
    // The literal is split before the letter because "a" is also a hex digit and would otherwise
    // be read as part of the \x01 escape.
    expected += '\x01' + Name("Text") + QByteArray("\x06\x01" "a", 3) + '\x00';  // text only
    QByteArray value(8, '\0');
    // The double is laid down in little-endian order whatever the host's own order, so the
    // expected bytes are the same on each platform.
    qToLittleEndian(2.5, value.data());
    expected += '\x01' + Name("Value") + '\x15' + value + '\x00';  // value only
    EXPECT_EQ(ItemsOf(*axis).toHex(' '), expected.toHex(' '));
}

TEST(AxisItemsStream, ReadingMakesTheListCustomAndAnEmptyCountChangesNothing)
{
    ChartFixture source;
    TChartAxis* from = source.chart.LeftAxis();
    from->Items().Add(1, QStringLiteral("one"));
    from->Items().Add(-7.25, QStringLiteral("minus \u00e9"));  // a non-ASCII text too
    // Only the second item gets a format. Reading must bring that one back and must not create one
    // for the first, which is checked through HasFormat before any call to Format on it.
    from->Items().Get(1)->Format()->Font()->SetColor(clRed);

    ChartFixture target;
    TChartAxis* to = target.chart.LeftAxis();
    ReadItems(*to, ItemsOf(*from));
    EXPECT_FALSE(to->Items().Auto());
    ASSERT_EQ(to->Items().Count(), 2);
    EXPECT_EQ(to->Items()[0]->Value(), 1);
    EXPECT_EQ(to->Items()[0]->Text(), QStringLiteral("one"));
    EXPECT_FALSE(to->Items()[0]->HasFormat());
    EXPECT_EQ(to->Items()[1]->Value(), -7.25);
    EXPECT_EQ(to->Items()[1]->Text(), QStringLiteral("minus \u00e9"));
    ASSERT_TRUE(to->Items()[1]->HasFormat());
    EXPECT_EQ(to->Items()[1]->Format()->Font()->Color(), clRed);

    // As little-endian 32-bit integers these are 0 and -1. The list still holds the two items read
    // above, so a reader that cleared it before looking at the count would fail here.
    for (const char* count : {"\x00\x00\x00\x00", "\xff\xff\xff\xff"}) {
        ReadItems(*to, QByteArray(count, 4));
        EXPECT_EQ(to->Items().Count(), 2) << "a count below 1 leaves the list";
    }
}

TEST(AxisItemsStream, OnlyACustomListIsStored)
{
    ChartFixture f;
    TChartAxis* axis = f.chart.LeftAxis();
    // The names are joined and searched as text, so the check also catches a longer stored name
    // that contains "Items".
    EXPECT_FALSE(StoredPropertyNames(axis).join(' ').contains(QStringLiteral("Items")));
    axis->Items().Add(5, QStringLiteral("five"));
    EXPECT_TRUE(StoredPropertyNames(axis).join(' ').contains(QStringLiteral("Items")));
}

TEST(AxisGridStream, AZeroDepthOnAGridThatDefaultsTo100IsKept)
{
    ChartFixture source;
    TAxisGridPen* grid = source.chart.RightAxis()->Grid();
    // The case needs a grid whose default depth is not zero: only there does a depth of 0 differ
    // from the default and need the flag.
    ASSERT_EQ(grid->IDefaultZ, 100);
    EXPECT_FALSE(PropertiesOf(grid).contains("ZZero"));
    grid->SetZPosition(0);
    const QByteArray bytes = PropertiesOf(grid);
    EXPECT_TRUE(bytes.contains(Name("ZZero") + '\x09'));

    ChartFixture target;
    TAxisGridPen* other = target.chart.RightAxis()->Grid();
    // The target has to start at 100, otherwise finding 0 after the read would prove nothing.
    ASSERT_EQ(other->ZPosition(), 100);
    ReadInto(other, bytes);
    EXPECT_EQ(other->ZPosition(), 0);

    // A left axis grid defaults to 0: nothing to flag.
    source.chart.LeftAxis()->Grid()->SetZPosition(0);
    EXPECT_FALSE(PropertiesOf(source.chart.LeftAxis()->Grid()).contains("ZZero"));
}

TEST(AxisStream, SettingsSurviveAWriteAndARead)
{
    ChartFixture source;
    TChartAxis* a = source.chart.LeftAxis();
    a->SetLogarithmic(true);
    a->SetLogarithmicBase(2);
    a->SetAutomatic(false);
    // Both ends lie below zero, so while one has been read and the other has not, the pair can be
    // reversed: a maximum of -10 against a minimum still at 0, for example. Reading must not
    // reject or swap the ends in that state.
    a->SetMinMax(-40, -10);
    a->SetLabelsAngle(90);
    a->TickLength = 7;
    a->LabelsExponent = true;
    a->AxisValuesFormat = QStringLiteral("0.00");
    a->Grid()->SetDrawEvery(3);
    a->Title()->SetCaption(QStringLiteral("Load"));
    a->Items().Add(-20, QStringLiteral("mid"));

    ChartFixture target;
    TChartAxis* b = target.chart.LeftAxis();
    ReadInto(b, PropertiesOf(a));
    EXPECT_TRUE(b->Logarithmic());
    EXPECT_EQ(b->LogarithmicBase(), 2);
    EXPECT_FALSE(b->Automatic());
    EXPECT_EQ(b->Minimum(), -40) << "a negative range reads in either order";
    EXPECT_EQ(b->Maximum(), -10);
    EXPECT_EQ(b->LabelsAngle(), 90);
    EXPECT_EQ(b->TickLength, 7);
    EXPECT_TRUE(b->LabelsExponent);
    EXPECT_EQ(b->AxisValuesFormat, QStringLiteral("0.00"));
    EXPECT_EQ(b->Grid()->DrawEvery(), 3);
    EXPECT_EQ(b->Title()->Caption(), QStringLiteral("Load"));
    ASSERT_EQ(b->Items().Count(), 1);
    EXPECT_EQ(b->Items()[0]->Text(), QStringLiteral("mid"));
}

// A series on the axis hears of a range end read from a file, as of one set from code; an
// end read as it already was tells nothing.
TEST(AxisStream, ARangeEndReadTellsTheAxisSeries)
{
    // Counts the scale notices that concern the left axis. Notices about other axes are ignored,
    // so that the expected counts depend only on the axis being read.
    struct TScaleSeries : enginetest::TTestSeries {
        using TTestSeries::TTestSeries;
        int Told = 0;
        void ChangedAxisScale(TChartAxis* Axis) override
        {
            if (Axis == ParentChart()->LeftAxis())
                ++Told;
        }
    };
    ChartFixture source;
    source.chart.LeftAxis()->SetMinMax(-40, -10);
    const QByteArray stored = PropertiesOf(source.chart.LeftAxis());

    ChartFixture target;
    auto* s = new TScaleSeries(nullptr);
    // The series must be on the chart before the read: the override asks ParentChart() for the
    // left axis, and the axis can tell only the series that belong to it.
    target.chart.AddSeries(s);
    s->AddXY(0, 0);
    ReadInto(target.chart.LeftAxis(), stored);
    // The counter is not reset before this read, so 2 also means that adding the series and its
    // point sent no notice for the left axis.
    EXPECT_EQ(s->Told, 2) << "both ends changed";
    s->Told = 0;
    ReadInto(target.chart.LeftAxis(), stored);
    EXPECT_EQ(s->Told, 0) << "nothing changed";
}

// The axis' label settings are those of its labels object: set there, the axis shows them
// and stores them under its own Labels* names; a copy of the object takes every setting
// and the automatic-text switches but not the working values.
// An axis of the chart that shows its labels object.
struct TLabelsAxis : TChartAxis {
    using TChartAxis::TChartAxis;
    // The axis keeps ownership; the pointer is valid only as long as the axis lives.
    TAxisLabels* LabelsObject() const { return FLabels.get(); }
};

TEST(AxisLabelSettings, TheAxisLabelsAreItsLabelsObject)
{
    ChartFixture f;
    auto* axis = new TLabelsAxis(&f.chart, f.chart.CustomAxes());
    TAxisLabels* labels = axis->LabelsObject();
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(labels->Axis(), axis);
    // Each setting is given a value that the checks below can tell apart from an untouched one,
    // first through the axis' own members and later through the copy. The angle 450 also shows
    // that the labels object reduces it modulo 360, to 90.
    labels->Behind = true;
    labels->MarginToAxis = 25;
    labels->Style = talValue;
    labels->Position = lpAfterTick;
    labels->RoundFirst = false;
    labels->SetAngle(450);
    labels->SetSeparation(30);
    labels->Automatic()->SetTrim(true);
    // A working value, made non-zero only so that the copy's 0 further down shows that Assign left
    // it out.
    labels->IHeightFactor = 3;
    EXPECT_TRUE(axis->LabelsBehind);
    EXPECT_EQ(axis->LabelsMargin, 25);
    EXPECT_EQ(axis->LabelStyle, talValue);
    EXPECT_EQ(axis->LabelsPosition, lpAfterTick);
    EXPECT_FALSE(axis->RoundFirstLabel);
    EXPECT_EQ(axis->LabelsAngle(), 90);
    EXPECT_EQ(axis->LabelsSeparation(), 30);
    EXPECT_TRUE(axis->LabelsAutomatic()->Trim());
    EXPECT_EQ(labels->Format(), axis->LabelsFormat());
    // Visibility goes the other way, from the axis to its object. It is switched back on before
    // the stored names are read and the object is copied.
    axis->SetLabels(false);
    EXPECT_FALSE(labels->Visible());
    axis->SetLabels(true);
    const QString stored = StoredPropertyNames(axis).join(' ');
    for (const char* name : {"LabelsBehind", "LabelsMarginToAxis", "LabelStyle", "LabelsPosition", "RoundFirstLabel",
                             "LabelsAngle", "LabelsSeparation"})
        EXPECT_TRUE(stored.contains(QString::fromLatin1(name))) << name;

    ChartFixture g;
    auto* other = new TLabelsAxis(&g.chart, g.chart.CustomAxes());
    TAxisLabels* copy = other->LabelsObject();
    // The copy belongs to an axis of another chart. Assign takes the settings but must not take
    // the owner, or the copy would act on the source's axis; the last check on the copy covers
    // this.
    copy->Assign(labels);
    EXPECT_TRUE(copy->Behind);
    EXPECT_EQ(copy->MarginToAxis, 25);
    EXPECT_EQ(copy->Style, talValue);
    EXPECT_EQ(copy->Position, lpAfterTick);
    EXPECT_FALSE(copy->RoundFirst);
    EXPECT_EQ(copy->Angle(), 90);
    EXPECT_EQ(copy->Separation(), 30);
    EXPECT_TRUE(copy->Automatic()->Trim());
    EXPECT_EQ(copy->IHeightFactor, 0) << "working values stay";
    EXPECT_EQ(copy->Axis(), other);

    // Set after the copy, the angle still reaches the axis, and the negative sign survives the
    // reduction.
    labels->SetAngle(-90);
    EXPECT_EQ(axis->LabelsAngle(), -90);
    // The refused value must leave the old separation of 30 in place, so the check has to come
    // before the assignment.
    EXPECT_THROW(labels->SetSeparation(-1), AxisException);
    EXPECT_EQ(labels->Separation(), 30);
}

// The depth of an axis is written only where it leaves the axis' usual plane: in front
// for the near axes (a zero depth, kept as 0.01, counts as in front), at the back for
// the other-side axes; a depth axis never writes one.
TEST(AxisStream, DepthIsStoredOnlyOffTheAxisOwnPlane)
{
    ChartFixture f;
    // The cases share one chart, and some use the same axis again, so each outcome has to follow
    // from the depth just set and not from an earlier one: the right axis is unstored at 100 and
    // stored at 0.
    const struct {
        const char* axis;
        // A plain function pointer, so the lambdas below capture nothing and get the chart as an
        // argument. The depth axis is cast because its own type would give that lambda a different
        // return type.
        TChartAxis* (*get)(TChart&);
        double z;
        bool stored;
    } cases[] = {
        {"bottom at 0", [](TChart& c) { return c.BottomAxis(); }, 0, false},
        {"bottom at 0.011", [](TChart& c) { return c.BottomAxis(); }, 0.011, false},
        {"bottom at 50", [](TChart& c) { return c.BottomAxis(); }, 50, true},
        {"right at 100", [](TChart& c) { return c.RightAxis(); }, 100, false},
        {"right at 0", [](TChart& c) { return c.RightAxis(); }, 0, true},
        {"top at 40", [](TChart& c) { return c.TopAxis(); }, 40, true},
        {"depth at 50", [](TChart& c) { return static_cast<TChartAxis*>(c.DepthAxis()); }, 50, false},
    };
    for (const auto& c : cases) {
        TChartAxis* axis = c.get(f.chart);
        axis->SetZPosition(c.z);
        // This looks for the exact name in the list, not for a piece of the joined text, so a
        // longer name ending in ZPosition would not count.
        EXPECT_EQ(StoredPropertyNames(axis).contains(QStringLiteral("ZPosition")), c.stored) << c.axis;
    }
}

TEST(AxisStream, DirectionIsStoredOnlyForAxesBeyondTheChartsOwn)
{
    ChartFixture f;
    // The chart's own right axis has its direction from the start, so there is nothing to store
    // for it. An added axis has no such fixed place and would lose its direction if the file did
    // not name it.
    const QStringList standard = StoredPropertyNames(f.chart.RightAxis());
    EXPECT_FALSE(standard.join(' ').contains(QStringLiteral("OtherSide")));
    TChartAxis* extra = f.chart.CustomAxes()->Add();
    extra->SetHorizontal(true);
    extra->OtherSide = true;
    const QString custom = StoredPropertyNames(extra).join(' ');
    EXPECT_TRUE(custom.contains(QStringLiteral("Horizontal")));
    EXPECT_TRUE(custom.contains(QStringLiteral("OtherSide")));
    // A depth axis is hidden by default: that is not written.
    EXPECT_FALSE(StoredPropertyNames(f.chart.DepthAxis()).join(' ').contains(QStringLiteral("Visible")));
}

TEST(AxisStream, LabelPicturesAreOnByDefaultAndTheirSwitchIsKeptAndCopied)
{
    ChartFixture source;
    TChartAxis* a = source.chart.BottomAxis();
    EXPECT_TRUE(a->LabelsUseImages);
    EXPECT_FALSE(StoredPropertyNames(a).join(' ').contains(QStringLiteral("LabelsUseImages")));
    // Off is the value that differs from the default, so only this state is written; a file
    // without the name leaves the pictures on.
    a->LabelsUseImages = false;
    EXPECT_TRUE(StoredPropertyNames(a).join(' ').contains(QStringLiteral("LabelsUseImages")));

    ChartFixture target;
    TChartAxis* b = target.chart.BottomAxis();
    ReadInto(b, PropertiesOf(a));
    EXPECT_FALSE(b->LabelsUseImages);
    // Assign is a separate path from the stream and has to carry the switch too, here even between
    // axes of different charts and sides.
    TChartAxis* c = target.chart.TopAxis();
    c->Assign(a);
    EXPECT_FALSE(c->LabelsUseImages);
}

}  // namespace
}  // namespace duz
