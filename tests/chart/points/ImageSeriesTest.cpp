#include "chart/points/ImageBar.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/extra/ExtraSeriesFixture.h"
#include "support/Pictures.h"
#include "chart/support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <functional>

namespace image_series_test {
using namespace duz;
using namespace duz::charttest;

// A recording canvas that also logs the pictures drawn: at their own size or stretched,
// flat or on a plane of the 3D space (only the outermost call of a nested one).
class PictureCanvas : public TRecordingCanvas {
public:
    struct Shown {
        duz::TRect Rect;
        bool Stretched;
        bool OnPlane;
    };
    std::vector<Shown> Pictures;
    void Draw(int X, int Y, TGraphic* Graphic) override
    {
        Log({{X, Y, X + Graphic->Width(), Y + Graphic->Height()}, false, false},
            [&] { TRecordingCanvas::Draw(X, Y, Graphic); });
    }
    void StretchDraw(const duz::TRect& Rect, TGraphic* Graphic) override
    {
        Log({Rect, true, false}, [&] { TRecordingCanvas::StretchDraw(Rect, Graphic); });
    }
    void StretchDraw(const duz::TRect& Rect, TGraphic* Graphic, double Pos, TCanvas3DPlane Plane) override
    {
        Log({Rect, true, true}, [&] { TRecordingCanvas::StretchDraw(Rect, Graphic, Pos, Plane); });
    }

private:
    void Log(const Shown& S, const std::function<void()>& Draw)
    {
        if (depth_ == 0)
            Pictures.push_back(S);
        ++depth_;
        Draw();
        --depth_;
    }
    int depth_ = 0;
};

class ImageSeriesTest : public ExtraSeriesTest {
protected:
    void SetUp() override
    {
        ExtraSeriesTest::SetUp();
        canvas = new PictureCanvas;
        chart->SetInternalCanvas(canvas);
    }
    // Draws the chart and returns the pictures of that drawing.
    std::vector<PictureCanvas::Shown> Shown()
    {
        canvas->Pictures.clear();
        canvas->ClearLog();
        Draw();
        return canvas->Pictures;
    }
    // The texts drawn at the last drawing that are among the given ones, with their places.
    std::vector<std::pair<QString, duz::TPoint>> Texts(const QStringList& Among) const
    {
        std::vector<std::pair<QString, duz::TPoint>> out;
        for (const TCanvasCall& c : canvas->Calls)
            if (c.Op.startsWith(QLatin1String("TextOut")) && Among.contains(c.Text))
                out.push_back({c.Text, {int(c.Args[0]), int(c.Args[1])}});
        return out;
    }
    PictureCanvas* canvas = nullptr;
};

TEST_F(ImageSeriesTest, OurPicturesHaveTheirSizes)
{
    struct Case {
        const char* Name;
        int Width, Height;
    };
    for (const Case& c : {Case{"DuzMoney", 142, 227}, {"DuzDefaultImage", 16, 16}, {"DuzEqualSmile", 16, 16},
                          {"DuzGreaterSmile", 16, 16}, {"DuzLowerSmile", 16, 16}, {"DuzEqualHand", 16, 16},
                          {"DuzGreaterHand", 16, 16}, {"DuzLowerHand", 16, 16}}) {
        TPicture picture;
        ASSERT_TRUE(DuzLoadBitmap(&picture, QString::fromLatin1(c.Name))) << c.Name;
        EXPECT_EQ(picture.Width(), c.Width) << c.Name;
        EXPECT_EQ(picture.Height(), c.Height) << c.Name;
        testsupport::savePicture(picture.Bitmap()->Image(), QString::fromLatin1(c.Name));
    }
    TPicture none;
    EXPECT_FALSE(DuzLoadBitmap(&none, QStringLiteral("DuzNoSuchPicture")));
}

TEST_F(ImageSeriesTest, DeltaPointsCompareWithThePreviousValue)
{
    auto* s = NewSeries<TDeltaPointSeries>();
    for (double v : {5, 7, 7, 3})
        s->Add(v);
    TPicture* expected[] = {s->EqualImage(), s->GreaterImage(), s->EqualImage(), s->LowerImage()};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(s->CalculateImage(i), expected[i]) << i;
    s->SetImageStyle(disHands);
    EXPECT_EQ(s->GreaterImage()->Width(), 16);
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_FALSE(shown[0].Stretched) << "a picture of the pointer's size is not stretched";
}

TEST_F(ImageSeriesTest, ImagePointsDrawTheirPicture)
{
    auto* s = NewSeries<TImagePointSeries>();
    EXPECT_TRUE(s->ImageTransparent());
    EXPECT_EQ(s->Pointer()->HorizSize(), 16);
    s->Add(3);
    s->Add(5);
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FALSE(shown[0].Stretched);
    s->Pointer()->SetHorizSize(30);
    EXPECT_TRUE(Shown().at(0).Stretched) << "another size stretches";
}

// A picture handed out by the handler becomes the current one: the later points and the
// legend start from it.
TEST_F(ImageSeriesTest, TheHandlersPictureBecomesCurrent)
{
    auto* s = NewSeries<TImagePointSeries>();
    TPicture money;
    ASSERT_TRUE(DuzLoadBitmap(&money, QStringLiteral("DuzMoney")));
    std::vector<TPicture*> given;
    s->OnGetImage = [&](TCustomImagePointSeries*, int ValueIndex, TPicture*& Picture) {
        given.push_back(Picture);
        if (ValueIndex == 1)
            Picture = &money;
    };
    for (double v : {3, 4, 5})
        s->Add(v);
    const auto shown = Shown();
    ASSERT_EQ(given.size(), 3u);
    EXPECT_EQ(given[0], s->ImagePoint());
    EXPECT_EQ(given[2], &money);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_FALSE(shown[0].Stretched);
    EXPECT_TRUE(shown[2].Stretched) << "the larger picture is stretched into the pointer";
    given.clear();
    Draw();
    ASSERT_FALSE(given.empty());
    EXPECT_EQ(given[0], &money) << "the next drawing starts from it";
    s->SetImagePoint(&money);  // a new point picture is current again
    given.clear();
    Draw();
    ASSERT_FALSE(given.empty());
    EXPECT_EQ(given[0], s->ImagePoint());
}

// The legend symbol is the current picture stretched into its place; with an empty picture
// the place stays empty while the points fall back to the standard pointer.
TEST_F(ImageSeriesTest, TheLegendShowsThePictureOnly)
{
    auto* s = NewSeries<TImagePointSeries>();
    s->Add(3);
    Draw();
    const duz::TRect place{10, 10, 30, 24};
    canvas->Pictures.clear();
    canvas->ClearLog();
    s->DrawLegendShape(0, place);
    ASSERT_EQ(canvas->Pictures.size(), 1u);
    EXPECT_TRUE(canvas->Pictures[0].Stretched);
    EXPECT_EQ(canvas->Pictures[0].Rect, place);

    TPicture empty;
    s->SetImagePoint(&empty);
    EXPECT_TRUE(Shown().empty()) << "the points are drawn as the standard pointer";
    canvas->ClearLog();
    s->DrawLegendShape(0, place);
    EXPECT_TRUE(canvas->Calls.empty()) << (canvas->Calls.empty() ? std::string() : canvas->Calls[0].ToString().toStdString());
}

// The picture is the point: hiding the pointer leaves the pictures; a null point has none.
TEST_F(ImageSeriesTest, PicturesShowWithTheirPointerHidden)
{
    const std::function<TCustomImagePointSeries*()> kinds[] = {
        [this] { return static_cast<TCustomImagePointSeries*>(NewSeries<TImagePointSeries>()); },
        [this] { return static_cast<TCustomImagePointSeries*>(NewSeries<TDeltaPointSeries>()); }};
    for (const auto& make : kinds) {
        TCustomImagePointSeries* s = make();
        s->Add(3);
        s->AddNull();
        s->Add(5);
        s->Pointer()->SetVisible(false);
        const auto shown = Shown();
        ASSERT_EQ(shown.size(), 2u) << s->ClassName().toStdString();
        const auto r = shown[1].Rect;
        EXPECT_EQ(r.Left, s->CalcXPos(2) - s->Pointer()->HorizSize() / 2);
        delete s;
    }
}

TEST_F(ImageSeriesTest, ImageBarsTileOrStretch)
{
    auto* s = NewSeries<TImageBarSeries>();
    s->Pen()->SetVisible(false);
    s->Add(100);
    chart->LeftAxis()->SetAutomatic(false);
    chart->LeftAxis()->SetMinimum(0);
    chart->LeftAxis()->SetMaximum(100);
    EXPECT_EQ(Shown().size(), 1u);
    // A bar 3.5 rows tall: 4 rows, the last cut by the clip.
    const int height = std::abs(s->BarBounds().Bottom - s->BarBounds().Top);
    ASSERT_GT(height, 100);
    TBitmap row;
    row.SetSize(10, height * 2 / 7);
    TPicture picture;
    picture.SetGraphic(&row);
    s->SetImage(&picture);
    s->SetImageTiled(true);
    EXPECT_EQ(Shown().size(), 4u);
    TPicture empty;
    s->SetImage(&empty);
    EXPECT_TRUE(Shown().empty()) << "an empty picture draws only the bar";
}

// In a turned 3D chart the picture lies on the bar's front face; orthogonal, it fills the
// bar's projected rectangle.
TEST_F(ImageSeriesTest, ImageBarPictureLiesOnTheFrontFace)
{
    chart->SetView3D(true);
    auto* s = NewSeries<TImageBarSeries>();
    s->Pen()->SetVisible(false);
    s->Add(50);
    for (const bool orthogonal : {false, true}) {
        chart->View3DOptions()->SetOrthogonal(orthogonal);
        Draw();
        const auto shown = Shown();
        if (!orthogonal)
            testsupport::savePicture(Draw()->Image(), QStringLiteral("image-bar-turned"));
        ASSERT_EQ(shown.size(), 1u) << orthogonal;
        const duz::TRect bar = s->BarBounds();
        const duz::TRect face{bar.Left, std::min(bar.Top, bar.Bottom), bar.Right, std::max(bar.Top, bar.Bottom)};
        const duz::TRect expected = orthogonal ? canvas->CalcRect3D(face, s->StartZ) : face;
        const auto [r, stretched, onPlane] = shown[0];
        EXPECT_TRUE(stretched);
        EXPECT_EQ(onPlane, !orthogonal);
        EXPECT_EQ(r.Left, expected.Left) << orthogonal;
        EXPECT_EQ(r.Top, expected.Top) << orthogonal;
        EXPECT_EQ(r.Right, expected.Right) << orthogonal;
        EXPECT_EQ(r.Bottom, expected.Bottom) << orthogonal;
    }
}

// A chart file's bar far off its axis reaches the far end of the pixel range: tiled, it was
// drawn as a million rows of the picture, all but a few clipped away (seconds a drawing, and
// a picture one pixel high stopped the program). Only the rows that reach into the panel are
// drawn, where they were before.
TEST_F(ImageSeriesTest, TiledImageBarsFarOffTheirAxisDrawOnlyTheRowsInSight)
{
    auto* s = NewSeries<TImageBarSeries>();
    s->Pen()->SetVisible(false);
    s->SetImageTiled(true);
    chart->LeftAxis()->SetAutomatic(false);
    chart->LeftAxis()->SetMinimum(0);
    chart->LeftAxis()->SetMaximum(100);
    const int rowHeight = s->Image()->Height();
    struct Case {
        const char* Name;
        double Value;
    };
    for (const Case& c : {Case{"far above", 1e300}, {"far below", -1e300}}) {
        SCOPED_TRACE(c.Name);
        s->Clear();
        s->Add(c.Value);
        const auto rows = Shown().size();
        const duz::TRect bar = s->BarBounds();
        ASSERT_GT(std::abs(bar.Bottom - bar.Top), 1000000);
        EXPECT_GE(rows, 1u);
        EXPECT_LE(rows, std::size_t(chart->Height() / rowHeight + 2));
    }
    // A bar in sight keeps its rows: from its bottom upward, the top one cut by the clip.
    s->Clear();
    s->Add(100);
    const auto rows = Shown().size();
    const int height = std::abs(s->BarBounds().Bottom - s->BarBounds().Top);
    EXPECT_EQ(rows, std::size_t((height + rowHeight - 1) / rowHeight));
}

TEST_F(ImageSeriesTest, BigCandleShowsItsFourPrices)
{
    // Prices no axis label shows, so that the texts drawn tell the marks.
    auto* s = NewSeries<TBigCandleSeries>();
    s->AddCandle(1, 10.125, 14.125, 8.125, 12.125);
    s->AddCandle(2, 12.375, 15.375, 11.375, 13.375);
    s->AddCandle(3, 13.625, 13.875, 9.625, 10.625);
    Draw();
    const QStringList prices = {"10.125", "14.125", "8.125", "12.125", "12.375", "15.375", "11.375", "13.375",
                                "13.625", "13.875", "9.625", "10.625"};
    const auto marks = Texts(prices);
    ASSERT_EQ(marks.size(), 12u);
    const auto& open = marks[0];
    const auto& close = marks[1];
    const auto& high = marks[2];
    const auto& low = marks[3];
    EXPECT_EQ(open.first, QStringLiteral("10.125"));
    EXPECT_EQ(close.first, QStringLiteral("12.125"));
    EXPECT_EQ(high.first, QStringLiteral("14.125"));
    EXPECT_EQ(low.first, QStringLiteral("8.125"));
    EXPECT_LT(open.second.X, close.second.X) << "open left, close right";
    EXPECT_EQ(high.second.X, close.second.X);
    EXPECT_LT(high.second.Y, close.second.Y);
    EXPECT_GT(low.second.Y, close.second.Y);
}

TEST_F(ImageSeriesTest, Pictures)
{
    auto* bars = NewSeries<TImageBarSeries>();
    bars->Add(40);
    bars->Add(70);
    bars->SetImageTiled(true);
    auto* delta = NewSeries<TDeltaPointSeries>();
    for (double v : {20, 30, 30, 10, 50})
        delta->Add(v);
    testsupport::savePicture(Draw()->Image(), QStringLiteral("image-bar-delta"));
    chart->FreeAllSeries();
    auto* candles = NewSeries<TBigCandleSeries>();
    candles->AddCandle(1, 10.125, 14.125, 8.125, 12.125);
    candles->AddCandle(2, 12.375, 15.375, 11.375, 13.375);
    testsupport::savePicture(Draw()->Image(), QStringLiteral("big-candle"));
    EXPECT_EQ(Texts({"10.125", "14.125", "8.125", "12.125", "12.375", "15.375", "11.375", "13.375"}).size(), 8u);
}

}  // namespace image_series_test
