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

using ImageSeriesTest = ExtraSeriesTest;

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
    Draw();
    ASSERT_EQ(s->LastImages.size(), 4u);
    EXPECT_FALSE(s->LastImages[0].second) << "a picture of the pointer's size is not stretched";
}

TEST_F(ImageSeriesTest, ImagePointsDrawTheirPicture)
{
    auto* s = NewSeries<TImagePointSeries>();
    EXPECT_TRUE(s->ImageTransparent());
    EXPECT_EQ(s->Pointer()->HorizSize(), 16);
    s->Add(3);
    s->Add(5);
    Draw();
    ASSERT_EQ(s->LastImages.size(), 2u);
    EXPECT_FALSE(s->LastImages[0].second);
    s->Pointer()->SetHorizSize(30);
    Draw();
    EXPECT_TRUE(s->LastImages[0].second) << "another size stretches";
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
    Draw();
    ASSERT_EQ(given.size(), 3u);
    EXPECT_EQ(given[0], s->ImagePoint());
    EXPECT_EQ(given[2], &money);
    EXPECT_EQ(s->CurrentImage(), &money);
    ASSERT_EQ(s->LastImages.size(), 3u);
    EXPECT_FALSE(s->LastImages[0].second);
    EXPECT_TRUE(s->LastImages[2].second) << "the larger picture is stretched into the pointer";
    s->OnGetImage = nullptr;
    s->SetImagePoint(&money);  // a new point picture is current again
    EXPECT_EQ(s->CurrentImage(), s->ImagePoint());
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
        auto picture = Draw();
        ASSERT_EQ(s->LastImages.size(), 2u) << s->ClassName().toStdString();
        const auto r = s->LastImages[1].first;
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
    Draw();
    EXPECT_EQ(s->LastPictures, 1);
    // A bar 3.5 rows tall: 4 rows, the last cut by the clip.
    const int height = std::abs(s->BarBounds().Bottom - s->BarBounds().Top);
    ASSERT_GT(height, 100);
    TBitmap row;
    row.SetSize(10, height * 2 / 7);
    TPicture picture;
    picture.SetGraphic(&row);
    s->SetImage(&picture);
    s->SetImageTiled(true);
    Draw();
    EXPECT_EQ(s->LastPictures, 4);
    TPicture empty;
    s->SetImage(&empty);
    EXPECT_NO_THROW(Draw());
    EXPECT_EQ(s->LastPictures, 0) << "an empty picture draws only the bar";
}

// Which stretch each picture took: flat on a rectangle, or on a plane of the 3D space.
class StretchCanvas : public TRecordingCanvas {
public:
    std::vector<std::pair<duz::TRect, bool>> Stretches;
    void StretchDraw(const duz::TRect& Rect, TGraphic* Graphic) override
    {
        Stretches.push_back({Rect, false});
        TRecordingCanvas::StretchDraw(Rect, Graphic);
    }
    void StretchDraw(const duz::TRect& Rect, TGraphic* Graphic, double Pos, TCanvas3DPlane Plane) override
    {
        Stretches.push_back({Rect, true});
        TRecordingCanvas::StretchDraw(Rect, Graphic, Pos, Plane);
    }
};

// In a turned 3D chart the picture lies on the bar's front face; orthogonal, it fills the
// bar's projected rectangle.
TEST_F(ImageSeriesTest, ImageBarPictureLiesOnTheFrontFace)
{
    auto* canvas = new StretchCanvas;
    chart->SetInternalCanvas(canvas);
    chart->SetView3D(true);
    auto* s = NewSeries<TImageBarSeries>();
    s->Pen()->SetVisible(false);
    s->Add(50);
    for (const bool orthogonal : {false, true}) {
        chart->View3DOptions()->SetOrthogonal(orthogonal);
        Draw();
        canvas->Stretches.clear();
        auto picture = Draw();
        if (!orthogonal)
            testsupport::savePicture(picture->Image(), QStringLiteral("image-bar-turned"));
        ASSERT_EQ(s->LastPictures, 1) << orthogonal;
        const duz::TRect bar = s->BarBounds();
        const duz::TRect face{bar.Left, std::min(bar.Top, bar.Bottom), bar.Right, std::max(bar.Top, bar.Bottom)};
        const duz::TRect expected = orthogonal ? canvas->CalcRect3D(face, s->StartZ) : face;
        ASSERT_FALSE(canvas->Stretches.empty()) << orthogonal;
        const auto [r, onPlane] = canvas->Stretches.back();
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
        Draw();
        const duz::TRect bar = s->BarBounds();
        ASSERT_GT(std::abs(bar.Bottom - bar.Top), 1000000);
        EXPECT_GE(s->LastPictures, 1);
        EXPECT_LE(s->LastPictures, chart->Height() / rowHeight + 2);
    }
    // A bar in sight keeps its rows: from its bottom upward, the top one cut by the clip.
    s->Clear();
    s->Add(100);
    Draw();
    const int height = std::abs(s->BarBounds().Bottom - s->BarBounds().Top);
    EXPECT_EQ(s->LastPictures, (height + rowHeight - 1) / rowHeight);
}

TEST_F(ImageSeriesTest, BigCandleShowsItsFourPrices)
{
    auto* s = NewSeries<TBigCandleSeries>();
    s->AddCandle(1, 10, 14, 8, 12);
    s->AddCandle(2, 12, 15, 11, 13);
    s->AddCandle(3, 13, 13.5, 9, 10);
    Draw();
    ASSERT_EQ(s->LastMarks.size(), 12u);
    const auto& open = s->LastMarks[0];
    const auto& close = s->LastMarks[1];
    const auto& high = s->LastMarks[2];
    const auto& low = s->LastMarks[3];
    EXPECT_EQ(open.first, QStringLiteral("10"));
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
    candles->AddCandle(1, 10, 14, 8, 12);
    candles->AddCandle(2, 12, 15, 11, 13);
    testsupport::savePicture(Draw()->Image(), QStringLiteral("big-candle"));
    EXPECT_EQ(candles->LastMarks.size(), 8u);
}

}  // namespace image_series_test
