/*
 * Covers the numeric gauge, which shows its value, units and text as markers, and the classic
 * gauge with its hand and dial. For the numeric gauge it follows markers through being made on
 * demand, moved between gauges, written to a stream and read back, and then checks how their
 * characters are measured and drawn. For the classic gauge it checks limits, angles, repainting,
 * hit testing and bounded drawing for extreme settings. Where a picture would not tell enough, a
 * canvas that records its calls takes the place of the chart's own and is read after drawing.
 */
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzStream.h"
#include "chart/engine/Axis.h"
#include "chart/gauges/DuzGauges.h"
#include "chart/gauges/DuzNumericGauge.h"
#include "chart/gauges/GaugeFixture.h"
#include "chart/series/LineSeries.h"
#include "chart/support/PropertyStream.h"
#include "chart/support/RecordingCanvas.h"
#include "platform/text/Format.h"

#include <QBuffer>
#include <QDataStream>

#include <gtest/gtest.h>

#include <cmath>

#include <climits>
#include <functional>
#include <limits>
#include <map>
#include <set>

namespace numeric_classic_gauge_test {
using namespace duz;
using namespace duz::charttest;

using NumericGauge = GaugeChartTest;

TEST_F(NumericGauge, ThreeMarkersAndTheirTexts)
{
    auto* g = Make<TNumericGauge>();
    ASSERT_EQ(g->Markers()->Count(), 3);
    EXPECT_EQ(g->UnitsMarker()->Text(), QStringLiteral("MHz"));
    EXPECT_EQ(g->TextMarker()->Text(), QStringLiteral("FREQ"));
    g->SetValue(1234.5);
    EXPECT_EQ(g->ValueMarker()->Text(), FormatFloat(QStringLiteral("#,##0.00#"), 1234.5));
    // A new format has to rewrite the marker's text at once, without another SetValue.
    g->SetValueFormat(QStringLiteral("0.0"));
    EXPECT_EQ(g->ValueMarker()->Text(), QStringLiteral("1234.5"));
    EXPECT_FALSE(g->ShowInLegend());
}

// Each character of a marker, letters too, is drawn on its own in the marker's face.
class FaceSpyCanvas : public TDuzCanvas3D {
public:
    // The class description is built at the first call and names TDuzCanvas3D as its parent;
    // ClassInfo returns the same object for an instance.
    static const TClassInfo& StaticClassInfo()
    {
        static const TClassInfo info{"FaceSpyCanvas", &TDuzCanvas3D::StaticClassInfo(), nullptr, nullptr};
        return info;
    }
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    using TDuzCanvas3D::TextOut;
    // Notes the font's face before passing the call on, so the drawing itself goes on as usual.
    // The using declaration keeps the other TextOut overloads of the base visible, which this
    // override would otherwise hide.
    void TextOut(int X, int Y, const QString& Text) override
    {
        Faces[Text].insert(Font()->Name());
        TDuzCanvas3D::TextOut(X, Y, Text);
    }
    std::map<QString, std::set<QString>> Faces;  // each character drawn, with its faces
};

TEST_F(NumericGauge, EveryCharacterIsDrawnInTheMarkersFace)
{
    auto* g = Make<TNumericGauge>();
    ASSERT_EQ(g->DigitalFont(), dfBar);
    g->SetValue(123.45);
    // The canvas is handed to the chart and not deleted here; the test keeps the pointer only to
    // read the record.
    auto* spy = new FaceSpyCanvas;
    chart->SetInternalCanvas(spy);
    Draw();
    const QString segments = QStringLiteral("DS-Digital");
    // The set has to hold exactly this one face: a character drawn even once in another font would
    // add a second entry.
    for (const char* c : {"1", "2", "3", "4", "5", ".", "M", "H", "z", "F", "R", "E", "Q"})
        EXPECT_EQ(spy->Faces[QString::fromLatin1(c)], std::set<QString>{segments}) << c;
    g->SetDigitalFont(dfDot);
    // Without clearing, the faces from the first drawing would still be in the sets.
    spy->Faces.clear();
    Draw();
    EXPECT_EQ(spy->Faces[QStringLiteral("M")], std::set<QString>{QStringLiteral("Elektra")});
}

TEST_F(NumericGauge, TextMarkerAppendsMarkers)
{
    auto* g = Make<TNumericGauge>();
    g->DropMarkersAfterValue();
    ASSERT_EQ(g->Markers()->Count(), 1);
    // Only the value marker is left. The text marker is the third, so asking for it has to make
    // the units marker before it as well, and the count goes from 1 to 3.
    TNumericMarker* text = g->TextMarker();
    EXPECT_EQ(g->Markers()->Count(), 3);
    EXPECT_EQ(text, g->Markers()->Items(2));
    delete text;
    EXPECT_EQ(g->Markers()->Count(), 2) << "a freed marker leaves its gauge";
}

// Writing a marker into the list stores that very marker in the slot.
TEST_F(NumericGauge, AWrittenMarkerTakesItsSlot)
{
    auto* g = Make<TNumericGauge>();
    auto* other = Make<TNumericGauge>();
    // This is the third marker of the other gauge and it goes into the second slot of g. There it
    // answers as the units marker, because the place in the list decides the role.
    TNumericMarker* moved = other->Markers()->Items(2);
    moved->SetText(QStringLiteral("kV"));
    TNumericMarker* replaced = g->Markers()->Items(1);
    g->Markers()->SetItem(1, moved);
    ASSERT_EQ(g->Markers()->Count(), 3);
    EXPECT_EQ(g->UnitsMarker(), moved);
    EXPECT_EQ(g->UnitsMarker()->Text(), QStringLiteral("kV"));
    EXPECT_EQ(g->TextMarker()->Text(), QStringLiteral("FREQ"));
    EXPECT_EQ(other->Markers()->Count(), 2) << "it left its former gauge";
    // The marker written over left the list but lives on: freeing it is the caller's.
    EXPECT_LT(g->Markers()->IndexOf(replaced), 0);
    EXPECT_EQ(replaced->Gauge(), nullptr);
    EXPECT_EQ(replaced->Text(), QStringLiteral("MHz"));
    delete moved;
    EXPECT_EQ(g->Markers()->Count(), 2) << "and leaves this one when freed";
    delete g;  // the gauge may go before the marker it let go
    delete replaced;
}

TEST_F(NumericGauge, DigitalFontRenamesMarkerFaces)
{
    auto* g = Make<TNumericGauge>();
    g->SetDigitalFont(dfDot);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(g->Markers()->Items(i)->Shape()->Font()->Name(), QStringLiteral("Elektra"));
    g->SetDigitalFont(dfCustom);
    g->ValueMarker()->Shape()->Font()->SetName(QStringLiteral("Arial"));
    // Choosing the custom font again runs the setter once more after the face has been changed by
    // hand; the chosen Arial must not be overwritten.
    g->SetDigitalFont(dfCustom);
    EXPECT_EQ(g->ValueMarker()->Shape()->Font()->Name(), QStringLiteral("Arial")) << "custom fonts stay";
}

TEST_F(NumericGauge, StoredDefaults)
{
    auto* g = Make<TNumericGauge>();
    QByteArray bytes = PropertiesOf(g);
    // The byte 0x0b is 11, the length of "ValueFormat", which precedes the name in the stream.
    // Including it finds the property by its whole name and not as the tail of a longer one.
    EXPECT_FALSE(bytes.contains("\x0bValueFormat")) << "the default format is not written";
    EXPECT_TRUE(bytes.contains("ShowInLegend")) << "False differs from the published default";
    EXPECT_TRUE(bytes.contains("InternalMarkers"));
    g->SetValueFormat(QStringLiteral("0.0"));
    g->SetShowInLegend(true);
    bytes = PropertiesOf(g);
    EXPECT_TRUE(bytes.contains("\x0bValueFormat"));
    EXPECT_FALSE(bytes.contains("ShowInLegend"));
}

QByteArray MarkerBytes(TNumericGauge* G)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    G->WriteMarkers(buffer);
    return bytes;
}

// Takes the bytes by value because QBuffer needs an array it may change; the caller's data stays
// as it is.
void ReadMarkerBytes(TNumericGauge* G, QByteArray Bytes)
{
    QBuffer buffer(&Bytes);
    buffer.open(QIODevice::ReadOnly);
    G->ReadMarkers(buffer);
}

TEST_F(NumericGauge, MarkersRoundTrip)
{
    auto* g = Make<TNumericGauge>();
    g->UnitsMarker()->SetText(QStringLiteral("kN"));
    g->TextMarker()->Shape()->Font()->SetSize(21);
    const QByteArray bytes = MarkerBytes(g);

    auto* copy = Make<TNumericGauge>();
    // The copy starts with one marker and has to end with three, not four: reading replaces what
    // the gauge holds instead of adding to it.
    copy->DropMarkersAfterValue();
    ReadMarkerBytes(copy, bytes);
    ASSERT_EQ(copy->Markers()->Count(), 3);
    EXPECT_EQ(copy->UnitsMarker()->Text(), QStringLiteral("kN"));
    EXPECT_EQ(copy->TextMarker()->Shape()->Font()->Size(), 21);
    EXPECT_EQ(copy->TextMarker()->Gauge(), copy);
    EXPECT_EQ(copy->TextMarker()->ParentPanel(), chart.get());

    // Through the series' own properties too.
    auto* viaStream = Make<TNumericGauge>();
    ReadInto(viaStream, PropertiesOf(g));
    // This gauge started with its three default markers, so a count of 3 shows that reading the
    // properties replaced them too.
    EXPECT_EQ(viaStream->Markers()->Count(), 3);
    EXPECT_EQ(viaStream->UnitsMarker()->Text(), QStringLiteral("kN"));
}

TEST_F(NumericGauge, DamagedMarkerStreamsAreRefused)
{
    auto* g = Make<TNumericGauge>();
    const QByteArray good = MarkerBytes(g);
    // The count claims five, three follow: the three are kept, then the stream's error.
    QByteArray more = good;
    // The count comes first, as a little-endian 32-bit number, so changing the first byte turns 3
    // into 5. The reader then looks for a fourth marker where the stream has ended.
    more[0] = 5;
    auto* a = Make<TNumericGauge>();
    EXPECT_THROW(ReadMarkerBytes(a, more), EReadError);
    EXPECT_EQ(a->Markers()->Count(), 3);

    // A component that is not a marker.
    QByteArray other;
    {
        QBuffer buffer(&other);
        buffer.open(QIODevice::WriteOnly);
        QDataStream out(&buffer);
        out.setByteOrder(QDataStream::LittleEndian);
        // Builds a well-formed stream by hand: a count of one, then a component. The component is
        // a line series, so it is the type that has to be refused, not the layout of the bytes.
        out << qint32(1);
        TWriter w(buffer);
        TLineSeries line;
        w.WriteComponent(&line);
    }
    auto* b = Make<TNumericGauge>();
    EXPECT_THROW(ReadMarkerBytes(b, other), EReadError);
    // The three default markers are gone although reading failed: the list is emptied before the
    // first component is accepted.
    EXPECT_EQ(b->Markers()->Count(), 0);

    auto* c = Make<TNumericGauge>();
    // One byte is too short for the four-byte count.
    EXPECT_THROW(ReadMarkerBytes(c, QByteArray("\x01", 1)), EReadError) << "a cut count";
}

// The measured width counts a digit cell per character and one dot cell for the first
// separator only; the drawing advances a dot cell for each separator.
TEST_F(NumericGauge, WidthCountsOneSeparator)
{
    auto* g = Make<TNumericGauge>();
    Draw();
    auto* shape = static_cast<TNumericShape*>(g->ValueMarker()->Shape());
    const TNumericShape::TMeasures m = shape->CalcVariables(chart.get());
    ASSERT_GT(m.DigitWidth, 0);
    // Five digits and two separators. With a digit cell of 20 and a dot cell of 8 the measured
    // width is 108, while the advances add up to 116.
    const QString text = QStringLiteral("1,234.5");
    EXPECT_EQ(shape->CalcWidth(m, text), 5 * m.DigitWidth + m.DotWidth) << "one separator measured";
    int drawn = 0;
    for (QChar c : text)
        drawn += shape->Advance(m, c);
    EXPECT_EQ(drawn, 5 * m.DigitWidth + 2 * m.DotWidth) << "both separators advance";
    g->SetDigitalFont(dfDot);
    const TNumericShape::TMeasures dot = shape->CalcVariables(chart.get());
    EXPECT_EQ(shape->CalcWidth(dot, text), 5 * dot.DigitWidth + dot.DotWidth);
    // The apostrophe takes a full digit cell in the dot font, so three characters make three cells
    // and no dot cell is added.
    EXPECT_EQ(shape->CalcWidth(dot, QStringLiteral("1'2")), 3 * dot.DigitWidth);
}

// Records each character drawn with the canvas' text alignment and place.
class AlignSpyCanvas : public TDuzCanvas3D {
public:
    static const TClassInfo& StaticClassInfo()
    {
        static const TClassInfo info{"AlignSpyCanvas", &TDuzCanvas3D::StaticClassInfo(), nullptr, nullptr};
        return info;
    }
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    using TDuzCanvas3D::TextOut;
    // The alignment is read before the call is passed on, so it is the one this character is drawn
    // with.
    void TextOut(int X, int Y, const QString& Text) override
    {
        Drawn.push_back({Text, X, TextAlign()});
        TDuzCanvas3D::TextOut(X, Y, Text);
    }
    struct Call {
        QString Text;
        int X, Align;
    };
    std::vector<Call> Drawn;
};

// A centred marker draws each character in the centred alignment at its cell's start.
TEST_F(NumericGauge, CentredMarkerDrawsEachCharacterCentredAtItsCell)
{
    auto* g = Make<TNumericGauge>();
    g->DropMarkersAfterValue();
    // The format leaves just the two characters of 88. Being the same digit, both have the same
    // shape, and one comparison of the text finds them.
    g->SetValueFormat(QStringLiteral("0"));
    g->SetValue(88);
    auto* spy = new AlignSpyCanvas;
    chart->SetInternalCanvas(spy);
    for (const auto& [alignment, expected] : {std::pair{taCenter, 6}, {taLeftJustify, 0}, {taRightJustify, 0}}) {
        g->ValueMarker()->Shape()->SetTextAlign(alignment);
        spy->Drawn.clear();
        Draw();
        std::vector<AlignSpyCanvas::Call> digits;
        // Keeps the two digits and drops other text the chart may draw.
        for (const auto& c : spy->Drawn)
            if (c.Text == QStringLiteral("8"))
                digits.push_back(c);
        ASSERT_EQ(digits.size(), 2u) << int(alignment);
        EXPECT_EQ(digits[0].Align, expected) << int(alignment);
        EXPECT_EQ(digits[1].Align, expected) << int(alignment);
        auto* shape = static_cast<TNumericShape*>(g->ValueMarker()->Shape());
        // The distance between the digits is one cell in each of the three alignments: the
        // alignment changes how a character sits at its place, not the step to the next.
        EXPECT_EQ(digits[1].X - digits[0].X, shape->CalcVariables(chart.get()).DigitWidth);
    }
}

using ClassicGauge = GaugeChartTest;

TEST_F(ClassicGauge, LimitsPullTheValue)
{
    auto* g = Make<TGaugeSeries>();
    g->SetValue(80);
    g->SetMaximum(50);
    EXPECT_EQ(g->Value(), 50);
    // The minimum now lies above the maximum of 50. The limit set last wins, and the value is
    // pulled to 60.
    g->SetMinimum(60);
    EXPECT_EQ(g->Value(), 60);
    g->Clear();
    // Reading the value of an empty series adds a point, so this getter changes the series. The
    // new point is 0 and is not pulled up to the minimum of 60.
    EXPECT_EQ(g->Value(), 0) << "an empty series reads 0 after adding a point";
    EXPECT_EQ(g->Count(), 1);
}

TEST_F(ClassicGauge, AngleOfAValueIsASinglePrecisionNumber)
{
    auto* g = Make<TGaugeSeries>();
    g->SetMaximum(7);
    // The scale covers 90 degrees, from 405 at the minimum to 495 at the maximum. Value 1 of 7
    // lies 90 / 7 = 12.857 degrees along it, at about 417.857, a number that float and double
    // round differently.
    const double exact = 360 - (90 - 1 * 90.0 / 7) + 135;
    EXPECT_EQ(g->AngleOfValue(1), double(float(exact)));
    EXPECT_NE(g->AngleOfValue(1), exact) << "not the double's digits";
    EXPECT_EQ(g->AngleOfValue(0), 405) << "the minimum: up and to the left";
    EXPECT_EQ(g->AngleOfValue(7), 495);
    g->SetMaximum(0);
    // With equal limits there is nothing to divide by, so a fixed angle is returned: 135 + 90 =
    // 225 for any value.
    EXPECT_EQ(g->AngleOfValue(3), 225) << "no range: rotation + 90";
}

namespace {
class CountingChart : public TChart {
public:
    // Counts the request and does not call the base, so a setter causes nothing here but the
    // count.
    void Invalidate() override { ++invalidated; }
    int invalidated = 0;
};
}  // namespace

// A setter repaints the chart when it changes the value, and only then.
TEST_F(ClassicGauge, SettersRepaintOnlyOnAChange)
{
    CountingChart counting;
    // The chart is given as the owner, so the gauge is not deleted here.
    auto* g = new TGaugeSeries(&counting);
    g->SetParentChart(&counting);
    // Each value has to differ from the default of its property, or the first call would change
    // nothing and its check would fail.
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"FullRepaint", [g] { g->SetFullRepaint(true); }},
        {"LabelsInside", [g] { g->SetLabelsInside(false); }},
        {"HandDistance", [g] { g->SetHandDistance(7); }},
        {"HandWidth", [g] { g->SetHandWidth(5); }},
        {"MinorTickDistance", [g] { g->SetMinorTickDistance(2); }},
        {"TotalAngle", [g] { g->SetTotalAngle(180); }},
        {"HandStyle", [g] { g->SetHandStyle(hsTriangle); }},
        {"ShapeStyle", [g] { g->SetShapeStyle(gsEllipse); }},
    };
    for (const auto& c : cases) {
        counting.invalidated = 0;
        c.change();
        // One change may ask for more than one repaint, so at least one is required. Setting the
        // same value again must ask for none.
        EXPECT_GE(counting.invalidated, 1) << c.name;
        counting.invalidated = 0;
        c.change();
        EXPECT_EQ(counting.invalidated, 0) << c.name << " set again";
    }
}

// The background gradient is stored under its own name too.
TEST_F(ClassicGauge, CircleGradientIsStoredByName)
{
    auto* g = Make<TGaugeSeries>();
    g->CircleGradient()->SetStartColor(0x123456);
    const QByteArray bytes = PropertiesOf(g);
    EXPECT_TRUE(bytes.contains("CircleGradient.StartColor"));
    auto* copy = Make<TGaugeSeries>();
    // The colour differs from the default, so finding it in the copy shows that it came through
    // the stream.
    ReadInto(copy, bytes);
    EXPECT_EQ(copy->CircleGradient()->StartColor(), TColor(0x123456));
}

// Joining a chart customises it each time; switching the series on customises a chart
// it has not customised on switching on before.
TEST_F(ClassicGauge, SwitchedOnAgainItCustomisesTheChartOnce)
{
    auto* g = Make<TGaugeSeries>();
    EXPECT_FALSE(chart->View3D());
    // View3D serves as the tell-tale: customising the chart turns it off, so switching it on by
    // hand shows whether the customising runs again.
    chart->SetView3D(true);
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_FALSE(chart->View3D()) << "customised on switching on";
    chart->SetView3D(true);
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_TRUE(chart->View3D()) << "not again in the same chart";
}

TEST_F(ClassicGauge, ClickNearTheHandHits)
{
    auto* g = Make<TGaugeSeries>();
    g->Pen()->SetWidth(2);
    g->SetValue(50);
    Draw();
    duz::TPoint from, to;
    g->CalcLinePoints(from, to);
    const duz::TPoint mid{(from.X + to.X) / 2, (from.Y + to.Y) / 2};
    // With a vertical hand a sideways step is also the distance from it, so the two clicks test
    // the tolerance directly: a pen width of 2 allows 3 pixels, which makes 3 a hit and 6 a miss.
    // A hit returns the point index 0, a miss -1.
    ASSERT_EQ(from.X, to.X) << "the middle value points straight up";
    EXPECT_EQ(g->Clicked(mid.X + 3, mid.Y), 0) << "within pen width + 1";
    EXPECT_EQ(g->Clicked(mid.X + 6, mid.Y), -1);
}

TEST_F(ClassicGauge, ValueChangeByXorLeavesThePictureAsRepainted)
{
    auto* g = Make<TGaugeSeries>();
    g->SetValue(20);
    // XOR takes away a hand that is already there, so the chart is drawn before the gauge is asked
    // whether it would use it.
    auto first = Draw();
    ASSERT_TRUE(chart->Canvas()->SupportsXORMode());
    EXPECT_TRUE(g->ShouldDoXor());
    int changes = 0;
    g->OnChange = [&](TObject*) { ++changes; };
    g->SetValue(70);
    EXPECT_EQ(changes, 1);
    g->SetFullRepaint(true);
    EXPECT_FALSE(g->ShouldDoXor());
    g->SetValue(70);
    EXPECT_EQ(changes, 1) << "an equal value does nothing";
}

TEST_F(ClassicGauge, FullCircleDrawsNoLabelAtMaximum)
{
    auto* g = Make<TGaugeSeries>();
    g->Axis()->SetIncrement(25);
    std::vector<QString> labels;
    chart->OnGetAxisLabel = [&](TChartAxis*, TChartSeries*, int, QString& Text) { labels.push_back(Text); };
    Draw();
    EXPECT_EQ(labels.size(), 5u);
    labels.clear();
    g->SetTotalAngle(360);
    Draw();
    // On a full circle the maximum falls on the place of the minimum. Of 0, 25, 50, 75 and 100 the
    // last is left out, so that two labels do not cover each other.
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels.back(), QStringLiteral("75"));
}

// Two billion minor ticks read from a file: no more are placed than can show apart on the
// dial (the count + 1 overflowed, and placing each took minutes).
TEST_F(ClassicGauge, MinorTicksByTheBillionAreBoundedByTheDial)
{
    auto* g = Make<TGaugeSeries>();
    g->Axis()->SetIncrement(25);
    g->Axis()->MinorTicks()->SetVisible(true);
    g->Axis()->MinorTickCount = INT_MAX;
    auto* canvas = new charttest::TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    chart->Draw();
    const int lines = canvas->Count(QStringLiteral("LineTo"));
    EXPECT_GT(lines, 4) << "the minor ticks are drawn";
    // Steps of 25 leave four gaps, and one line for each minor tick would be more than eight
    // billion calls. The ceiling is generous; it only has to tell a bounded count from that.
    EXPECT_LT(lines, 20000);
}

// A total angle read from a file can make many turns, or more than a double can count one
// by one: the dial's slice was brought within a turn of its start a turn at a time.
TEST_F(ClassicGauge, ATotalAngleOfManyTurnsDrawsItsSliceWithinATurn)
{
    auto* g = Make<TGaugeSeries>();
    auto* canvas = new charttest::TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    // The second total is ten full turns plus 270. Near 1e30 neighbouring doubles lie about 1.4e14
    // apart, so adding or subtracting 360 leaves the number unchanged and a loop over single turns
    // would never end.
    for (const double total : {270.0, 3600.0 + 270, 1e30, -1e30, std::numeric_limits<double>::infinity()}) {
        g->SetTotalAngle(total);
        // The log is emptied for each total, so the count below belongs to one drawing.
        canvas->ClearLog();
        chart->Draw();
        // An infinite total leaves the face no sweep: drawn as a line, not as a whole disc.
        EXPECT_EQ(canvas->Count(QStringLiteral("Pie")), std::isinf(total) ? 0 : 1) << total;
    }
}

}  // namespace numeric_classic_gauge_test
