// Series that change how standard points, bars and candles look: a candle labelled with
// its four prices, bars filled with a picture, and points drawn as pictures (one for all,
// or one of three by whether the value rose, fell or stayed).
#pragma once

#include "chart/series/BarSeries.h"
#include "chart/series/CandleSeries.h"
#include "chart/series/LineSeries.h"

#include <functional>
#include <memory>

namespace duz {

class TDuzPicture;
class TPicture;

class TBigCandleSeries : public TCandleSeries {
    DUZ_CLASS(TBigCandleSeries)
    DUZ_PUBLISH
public:
    explicit TBigCandleSeries(TComponent* AOwner = nullptr);
    void DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition) override;

    int HorizGap() const { return FHorizGap; }
    void SetHorizGap(int Value) { SetIntegerProperty(FHorizGap, Value); }
    int VertGap() const { return FVertGap; }
    void SetVertGap(int Value) { SetIntegerProperty(FVertGap, Value); }

private:
    int FHorizGap = 20;
    int FVertGap = 6;
};

class TImageBarSeries : public TBarSeries {
    DUZ_CLASS(TImageBarSeries)
    DUZ_PUBLISH
public:
    explicit TImageBarSeries(TComponent* AOwner = nullptr);
    ~TImageBarSeries() override;
    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TImageBarSeriesEditor"); }
    void DrawBar(int BarIndex, int StartPos, int EndPos) override;
    void PrepareForGallery() override;

    TDuzPicture* Image() const { return FImage.get(); }
    void SetImage(const TPicture* Value);
    bool ImageTiled() const { return FImageTiled; }
    void SetImageTiled(bool Value) { SetBooleanProperty(FImageTiled, Value); }
    bool ImageTransparent() const { return FImageTransparent; }
    void SetImageTransparent(bool Value) { SetBooleanProperty(FImageTransparent, Value); }

private:
    std::unique_ptr<TDuzPicture> FImage;
    bool FImageTiled = false;
    bool FImageTransparent = false;
};

class TCustomImagePointSeries;
using TOnGetImage = std::function<void(TCustomImagePointSeries* Sender, int ValueIndex, TPicture*& Picture)>;

class TCustomImagePointSeries : public TPointSeries {
    DUZ_CLASS(TCustomImagePointSeries)
public:
    explicit TCustomImagePointSeries(TComponent* AOwner = nullptr);
    // With a picture the picture is the point, shown whether or not the pointer is.
    void DrawValue(int ValueIndex) override;
    void DrawLegendShape(int ValueIndex, const TRect& Rect) override;
    void PrepareForGallery() override;

    bool ImageTransparent() const { return FImageTransparent; }
    void SetImageTransparent(bool Value) { SetBooleanProperty(FImageTransparent, Value); }

    TOnGetImage OnGetImage;

protected:
    TPicture* ICurrent = nullptr;
    bool FImageTransparent = false;
};

class TImagePointSeries : public TCustomImagePointSeries {
    DUZ_CLASS(TImagePointSeries)
    DUZ_PUBLISH
public:
    explicit TImagePointSeries(TComponent* AOwner = nullptr);
    TImagePointSeries(TComponent* AOwner, const TPicture* Picture);
    TPicture* ImagePoint() const;
    void SetImagePoint(const TPicture* Value);
};

enum TDeltaImageStyle { disSmiles, disHands };
extern const TEnumType TDeltaImageStyleType;

class TDeltaPointSeries : public TCustomImagePointSeries {
    DUZ_CLASS(TDeltaPointSeries)
    DUZ_PUBLISH
public:
    explicit TDeltaPointSeries(TComponent* AOwner = nullptr);
    ~TDeltaPointSeries() override;
    void DrawValue(int ValueIndex) override;
    void DrawLegendShape(int ValueIndex, const TRect& Rect) override;

    // The picture of point i: equal for the first, else greater, lower or equal against
    // the previous value.
    TPicture* CalculateImage(int ValueIndex);
    TDuzPicture* EqualImage() const { return FEqual.get(); }
    TDuzPicture* GreaterImage() const { return FGreater.get(); }
    TDuzPicture* LowerImage() const { return FLower.get(); }
    void SetEqualImage(const TPicture* Value);
    void SetGreaterImage(const TPicture* Value);
    void SetLowerImage(const TPicture* Value);
    TDeltaImageStyle ImageStyle() const { return FImageStyle; }
    void SetImageStyle(TDeltaImageStyle Value);

private:
    void LoadImages();
    std::unique_ptr<TDuzPicture> FEqual, FGreater, FLower;
    TDeltaImageStyle FImageStyle = disSmiles;
};

void RegisterImageBarUnit();
void UnRegisterImageBarUnit();

}  // namespace duz
