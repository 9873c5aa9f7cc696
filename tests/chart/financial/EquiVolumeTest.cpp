#include "chart/financial/DuzEquiVolume.h"

#include "chart/canvas/DuzPen.h"
#include "chart/engine/Axis.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/Geometry.h"
#include "chart/engine/ChartValueList.h"
#include "platform/text/Format.h"
#include "chart/series/SeriesChartFixture.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/support/PropertyStream.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/support/RecordingCanvas.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

namespace equi_volume_test {
using namespace duz;
using namespace duz::charttest;

// The chart's own kind of canvas (the box widths follow its text metrics), keeping the
// rectangles and texts drawn with the pen and brush of each.
class BoxCanvas : public TGDIPlusCanvas {
public:
    std::vector<TCanvasCall> Calls;
    using TGDIPlusCanvas::RectangleWithZ;
    using TGDIPlusCanvas::TextOut;
    void RectangleWithZ(const TRect& R, int Z) override
    {
        Keep(QStringLiteral("RectangleWithZ"), {double(R.Left), double(R.Top), double(R.Right), double(R.Bottom)});
        TGDIPlusCanvas::RectangleWithZ(R, Z);
    }
    void RotateLabel(int X, int Y, const QString& St, double RotDegree, bool AllowHTML = false) override
    {
        Keep(QStringLiteral("RotateLabel"), {double(X), double(Y)}, St);
        TGDIPlusCanvas::RotateLabel(X, Y, St, RotDegree, AllowHTML);
    }
    void TextOut(int X, int Y, const QString& Text) override
    {
        Keep(QStringLiteral("TextOut"), {double(X), double(Y)}, Text);
        TGDIPlusCanvas::TextOut(X, Y, Text);
    }

private:
    void Keep(const QString& Op, std::vector<double> Args, const QString& Text = QString())
    {
        TCanvasCall c;
        c.Op = Op;
        c.Args = std::move(Args);
        c.Text = Text;
        c.PenColor = Pen()->Color();
        c.BrushColor = Brush()->Color();
        c.BrushStyle = Brush()->Style();
        Calls.push_back(std::move(c));
    }
};

class EquiVolumeTest : public SeriesChartTest {
protected:
    TEquiVolumeSeries* NewSeries()
    {
        auto* s = new TEquiVolumeSeries(chart.get());
        s->SetParentChart(chart.get());
        return s;
    }
    // The chart drawn from now on on a canvas that keeps what is drawn.
    BoxCanvas* Record()
    {
        auto* canvas = new BoxCanvas;
        chart->SetInternalCanvas(canvas);
        return canvas;
    }
    // Each period's whole box, in drawing order (left and right in Args[0] and Args[2]): white,
    // outlined in the candle pen, which the test gives a colour nothing else draws in.
    static std::vector<TCanvasCall> Boxes(const BoxCanvas& Canvas, const TEquiVolumeSeries* S)
    {
        std::vector<TCanvasCall> out;
        for (const TCanvasCall& c : Canvas.Calls)
            if (c.Op == QLatin1String("RectangleWithZ") && c.PenColor == S->CandlePen()->Color() &&
                c.BrushColor == clWhite && c.BrushStyle == bsSolid)
                out.push_back(c);
        return out;
    }
    // The date labels the series wrote under its boxes: texts that are one of its periods'.
    static std::vector<TCanvasCall> Labels(const BoxCanvas& Canvas, TEquiVolumeSeries* S)
    {
        const TChartAxis* axis = S->GetHorizAxis();
        QStringList dates;
        for (int i = 0; i < S->Count(); ++i)
            dates << FormatDateTime(DateTimeDefaultFormat(axis->Maximum() - axis->Minimum()), S->GetxValue(i));
        std::vector<TCanvasCall> out;
        for (const TCanvasCall& c : Canvas.Calls)
            if (!c.Text.isNull() && dates.contains(c.Text))
                out.push_back(c);
        return out;
    }
};

TEST_F(EquiVolumeTest, MarksShownOrHiddenComeBackThroughAChartFile)
{
    for (bool visible : {false, true}) {
        SCOPED_TRACE(visible);
        TEquiVolumeSeries* s = NewSeries();
        EXPECT_TRUE(s->Marks()->Visible()) << "shown from the start";
        s->Marks()->SetVisible(visible);
        const QByteArray bytes = PropertiesOf(s);
        TEquiVolumeSeries* copy = NewSeries();
        ReadInto(copy, bytes);
        EXPECT_EQ(copy->Marks()->Visible(), visible);
    }
}

TEST_F(EquiVolumeTest, VolumesShareTheChartWidth)
{
    BoxCanvas* canvas = Record();
    auto* s = NewSeries();
    s->CandlePen()->SetColor(0x0000FE);
    s->Add(100, 10, 12, 9, 11);
    s->Add(300, 11, 13, 10, 12);
    Draw();
    const std::vector<TCanvasCall> boxes = Boxes(*canvas, s);
    ASSERT_EQ(boxes.size(), 2u);
    const int l0 = int(boxes[0].Args[0]), r0 = int(boxes[0].Args[2]);
    const int l1 = int(boxes[1].Args[0]), r1 = int(boxes[1].Args[2]);
    const double w0 = r0 - l0 - 1, w1 = r1 - l1 - 1;
    EXPECT_NEAR(w1 / w0, 3.0, 0.05);
    EXPECT_NEAR(w0 + w1, chart->ChartRect.Right - chart->ChartRect.Left, 2.0);
    EXPECT_LE(r0, l1 + 1) << "the boxes follow each other";
}

// With gaps between the boxes, a value right of the last period lies at the end of the
// boxes' widths alone, the gaps left out: short of the chart's right edge by all the gaps.
TEST_F(EquiVolumeTest, BeyondTheLastPeriodTakesTheWidthsAlone)
{
    auto* s = NewSeries();
    s->SetPointGap(10);
    s->Add(0, 100, 10, 12, 9, 11);
    s->Add(1, 300, 11, 13, 10, 12);
    Draw();
    const TRect& r = chart->ChartRect;
    EXPECT_EQ(s->CalcXAccumulated(5), r.Right - 2 * 10);
    // Inside the periods the gaps count: the last one's centre lies after the first box,
    // both gaps and half its own box.
    const double u = (r.Right - r.Left - 20) / 400.0;
    EXPECT_EQ(s->CalcXAccumulated(1), r.Left + DuzRound(100 * u + 10 + 150 * u + 10));
}

TEST_F(EquiVolumeTest, BoxesAreOutlinedWithTheCandlePen)
{
    chart->SetView3D(false);
    BoxCanvas* canvas = Record();
    auto* s = NewSeries();
    s->Marks()->SetVisible(false);
    s->Add(100, 10, 12, 9, 11);
    s->Add(300, 11, 13, 10, 12);
    s->Pen()->SetColor(0x0000FF);
    s->CandlePen()->SetColor(0xFF0000);
    auto picture = Draw();
    const std::vector<TCanvasCall> boxes = Boxes(*canvas, s);
    ASSERT_EQ(boxes.size(), 2u);
    const int left = int(boxes[1].Args[0]);
    const int y = s->CalcYPosValue(11.5);
    // The edge may be smoothed into its neighbours: the candle pen's blue, none of the red.
    bool blue = false, red = false;
    for (int x = left - 1; x <= left + 1; ++x) {
        const TColor c = Pixel(*picture, x, y);
        blue = blue || (((c >> 16) & 0xFF) > 200 && (c & 0xFF) < 128);
        red = red || ((c & 0xFF) > 200 && ((c >> 16) & 0xFF) < 128);
    }
    EXPECT_TRUE(blue);
    EXPECT_FALSE(red);
}

TEST_F(EquiVolumeTest, NoVolumeDrawsNothing)
{
    BoxCanvas* canvas = Record();
    auto* s = NewSeries();
    s->CandlePen()->SetColor(0x0000FE);
    s->Add(0, 10, 12, 9, 11);
    s->Add(0, 11, 13, 10, 12);
    EXPECT_NO_THROW(Draw());
    EXPECT_EQ(s->TotalVolume(), 0);
    for (const TCanvasCall& c : canvas->Calls)
        EXPECT_NE(c.PenColor, TColor(0x0000FE)) << c.ToString().toStdString();
    EXPECT_EQ(s->GetCandleWidth(0), 0);
    EXPECT_EQ(s->EquiMarkText(0), QString());
}

TEST_F(EquiVolumeTest, VolumesOfBothSignsPlaceAPointAtTheFarReachOnItsSide)
{
    // The volumes nearly cancel: the width they share out is a trillion times the chart's.
    auto* s = NewSeries();
    s->Add(1e12, 10, 12, 9, 11);
    s->Add(-1e12 + 1, 11, 13, 10, 12);
    s->Add(5, 12, 14, 11, 13);
    EXPECT_NO_THROW(Draw());
    const int x = s->CalcXPos(1);
    EXPECT_GT(x, chart->ChartRect.Right) << "past the right edge, not wrapped round to the left";
    EXPECT_LE(x, DuzFarReach);
}

TEST_F(EquiVolumeTest, TheAxisAndTheLabelHandlerAreGivenBack)
{
    TChartAxis* axis = chart->BottomAxis();
    axis->SetLabelsAngle(0);
    axis->SetIncrement(2);
    const int fontSize = axis->LabelsFont()->Size();
    Draw();
    const int ownWidth = axis->MaxLabelsWidth();
    // Giving the axis back switches the grid option off, whatever it was before.
    axis->LabelsGridIgnoresLabelSize = true;
    int earlier = 0;
    chart->OnGetAxisLabel = [&](TChartAxis*, TChartSeries*, int, QString&) { ++earlier; };
    auto* s = NewSeries();
    s->FillSampleValues(6);
    ASSERT_TRUE(s->HoldsAxis());
    EXPECT_EQ(axis->LabelsAngle(), 90);
    QString text = QStringLiteral("date");
    chart->OnGetAxisLabel(axis, nullptr, 0, text);
    EXPECT_EQ(text, QStringLiteral(" ")) << "the series writes the dates itself";
    chart->OnGetAxisLabel(chart->LeftAxis(), nullptr, 0, text);
    EXPECT_EQ(earlier, 1) << "other axes keep the earlier handler";
    Draw();

    for (int round = 0; round < 2; ++round) {
        if (round == 0)
            s->SetActive(false);
        else {
            s->SetActive(true);
            ASSERT_TRUE(s->HoldsAxis());
            s->SetParentChart(nullptr);
        }
        EXPECT_FALSE(s->HoldsAxis());
        EXPECT_EQ(axis->LabelsAngle(), 0);
        EXPECT_EQ(axis->LabelsFont()->Size(), fontSize);
        EXPECT_EQ(axis->Increment(), 2);
        EXPECT_FALSE(axis->LabelsGridIgnoresLabelSize);
        axis->LabelsGridIgnoresLabelSize = true;
        EXPECT_EQ(axis->MaxLabelsWidth(), ownWidth) << "the axis measures its own labels again";
        ASSERT_TRUE(bool(chart->OnGetAxisLabel));
        earlier = 0;
        chart->OnGetAxisLabel(axis, nullptr, 0, text);
        EXPECT_EQ(earlier, 1) << round;
    }
    delete s;
}

TEST_F(EquiVolumeTest, TheAxisKeepsRoomForTheDates)
{
    BoxCanvas* recording = Record();
    auto* s = NewSeries();
    s->FillSampleValues(8);
    TChartAxis* axis = chart->BottomAxis();
    EXPECT_TRUE(axis->LabelsGridIgnoresLabelSize);
    EXPECT_EQ(axis->Increment(), 1.0) << "one day";
    auto picture = Draw();
    ASSERT_TRUE(s->XValues()->DateTime());
    TCanvas3D* canvas = chart->Canvas();
    canvas->AssignFont(axis->LabelsFont());
    const QString first = FormatDateTime(DateTimeDefaultFormat(axis->Maximum() - axis->Minimum()), s->GetxValue(0));
    const int width = canvas->TextWidth(first);
    EXPECT_EQ(axis->MaxLabelsWidth(), width) << "the width of the first date";
    // The turned dates fit between the boxes and the chart's lower edge.
    const std::vector<TCanvasCall> labels = Labels(*recording, s);
    ASSERT_FALSE(labels.empty());
    for (const TCanvasCall& l : labels)
        EXPECT_LE(l.Args[1], picture->Image().height()) << l.ToString().toStdString();
    // With numbers in X the axis measures its own labels.
    s->XValues()->SetDateTime(false);
    Draw();
    EXPECT_EQ(axis->MaxLabelsWidth(), axis->OwnMaxLabelsWidth());
    // Without points the axis measures its own labels.
    s->Clear();
    EXPECT_EQ(axis->MaxLabelsWidth(), axis->OwnMaxLabelsWidth());
}

// The volume pointer is there from the first drawing: a new series marks a period whose
// volume rose with a yellow triangle under the top of its box.
TEST_F(EquiVolumeTest, ANewSeriesMarksRisingVolumes)
{
    auto* s = NewSeries();
    s->Marks()->SetVisible(false);
    s->Add(100, 10, 12, 9, 11);
    s->Add(300, 11, 15, 10, 14);
    EXPECT_FALSE(s->HasVolumePointer());
    auto picture = Draw();
    ASSERT_TRUE(s->HasVolumePointer());
    const int x = s->CalcXPos(1);
    const int yH = s->CalcYPosValue(15);
    EXPECT_EQ(Pixel(*picture, x, yH + s->VolumePointer()->VertSize() / 2 + 4), TColor(0x00FFFF));
}

// The pointer-style event sets the series' own pointer: the volume pointer keeps its style,
// which a chart file would otherwise carry away changed.
TEST_F(EquiVolumeTest, ThePointerStyleEventLeavesTheVolumePointerAlone)
{
    auto* s = NewSeries();
    s->Add(100, 10, 12, 9, 11);
    s->Add(300, 11, 15, 10, 14);
    const TSeriesPointerStyle volumeStyle = s->VolumePointer()->Style();
    ASSERT_NE(volumeStyle, psDiamond);
    std::vector<int> asked;
    s->OnGetPointerStyle = [&](TChartSeries*, int ValueIndex) {
        asked.push_back(ValueIndex);
        return psDiamond;
    };
    Draw();
    EXPECT_EQ(asked, (std::vector<int>{0, 1}));
    EXPECT_EQ(s->Pointer()->Style(), psDiamond);
    EXPECT_EQ(s->VolumePointer()->Style(), volumeStyle);
}

// The marks keep telling the volume against the average once the axis is given back.
TEST_F(EquiVolumeTest, MarksTellTheVolumeAgainstTheAverageAfterTheAxisIsGivenBack)
{
    auto* s = NewSeries();
    s->Add(100, 10, 12, 9, 11);
    s->Add(300, 11, 15, 10, 14);
    for (bool active : {true, false}) {
        s->SetActive(active);
        EXPECT_EQ(s->GetMarkText(1), FormatFloat(QStringLiteral("0.0"), 1.5)) << active;
    }
}

// A turned date starts beside the axis and runs down from it: the whole text stands in the
// band below the axis, its first half as well as its second.
TEST_F(EquiVolumeTest, TurnedDatesStandWholeBelowTheAxis)
{
    BoxCanvas* recording = Record();
    auto* s = NewSeries();
    s->Marks()->SetVisible(false);
    s->FillSampleValues(6);
    TChartAxis* axis = chart->BottomAxis();
    auto picture = Draw();
    testsupport::savePicture(picture->Image(), QStringLiteral("equi-volume-dates"));
    const std::vector<TCanvasCall> labels = Labels(*recording, s);
    ASSERT_FALSE(labels.empty());
    TCanvas3D* canvas = chart->Canvas();
    canvas->AssignFont(axis->LabelsFont());
    const QString date = FormatDateTime(DateTimeDefaultFormat(axis->Maximum() - axis->Minimum()), s->GetxValue(0));
    const int length = canvas->TextWidth(date), h = canvas->FontHeight();
    const auto inkIn = [&](int x, int top, int bottom) {
        int ink = 0;
        for (int y = std::max(0, top); y < std::min(bottom, picture->Image().height()); ++y)
            for (int dx = -h; dx <= h; ++dx)
                if ((Pixel(*picture, x + dx, y) & 0xFF) < 0x80)
                    ++ink;
        return ink;
    };
    const int firstX = s->CalcXPos(0);
    EXPECT_EQ(labels[0].Text, date) << "the first period's date is written";
    EXPECT_GT(inkIn(firstX, axis->FPosLabels, axis->FPosLabels + length / 2), 0) << "the half by the axis";
    EXPECT_GT(inkIn(firstX, axis->FPosLabels + length / 2, axis->FPosLabels + length), 0) << "the far half";
}

TEST_F(EquiVolumeTest, MarksAndPicture)
{
    BoxCanvas* canvas = Record();
    auto* s = NewSeries();
    s->CandlePen()->SetColor(0x0000FE);
    s->FillSampleValues(8);
    s->VolumePointer()->SetVisible(true);
    EXPECT_FALSE(s->EquiMarkText(0).isEmpty());
    auto picture = Draw();
    testsupport::savePicture(picture->Image(), QStringLiteral("equi-volume"));
    const std::vector<TCanvasCall> boxes = Boxes(*canvas, s);
    EXPECT_EQ(boxes.size(), 8u);
    const std::vector<TCanvasCall> labels = Labels(*canvas, s);
    ASSERT_FALSE(labels.empty());
    for (const TCanvasCall& l : labels)
        EXPECT_GT(l.Args[1], chart->ChartRect.Bottom) << "below the boxes";
    // The first period is a white box without its coloured part.
    ASSERT_FALSE(boxes.empty());
    const int l0 = int(boxes[0].Args[0]), r0 = int(boxes[0].Args[2]);
    const int yMid = (s->CalcYPosValue(s->HighValues()->GetValue(0)) + s->CalcYPosValue(s->LowValues()->GetValue(0))) / 2;
    EXPECT_EQ(Pixel(*picture, (l0 + r0) / 2, yMid), TColor(0xFFFFFF));
}

}  // namespace equi_volume_test
