// Box-and-whisker plots of a list of samples: a box from the first to the third quartile,
// the median line, whiskers to the adjacent points and the outliers as symbols. The
// vertical box stands at an X position, the horizontal one lies at a Y position.
#pragma once

#include "chart/series/LineSeries.h"

#include <memory>
#include <vector>

namespace duz {

class TSeriesPointer;

// The statistics of one box.
struct TBoxStats {
    double Median = 0, Quartile1 = 0, Quartile3 = 0;
    double InnerFence1 = 0, InnerFence3 = 0, OuterFence1 = 0, OuterFence3 = 0;
    double AdjacentPoint1 = 0, AdjacentPoint3 = 0;
};
// The statistics of Samples in any order (they are sorted here); nothing for no samples.
// When no sample lies above the lower inner fence within the lower scan, AdjacentPoint1
// is the smallest sample.
TBoxStats BoxPlotStats(std::vector<double> Samples, double WhiskerLength);

class TCustomBoxSeries : public TPointSeries {
    DUZ_CLASS(TCustomBoxSeries)
    DUZ_PUBLISH
public:
    explicit TCustomBoxSeries(TComponent* AOwner = nullptr);
    ~TCustomBoxSeries() override;
    void Assign(const TPersistent* Source) override;
    void AssignFormatting(const TChartSeries* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TBoxSeriesEditor"); }
    void SetParentChart(TCustomDuzPanel* Value) override;

    double Position() const { return FPosition; }
    void SetPosition(double Value) { SetReal(FPosition, Value); }
    double WhiskerLength() const { return FWhiskerLength; }
    void SetWhiskerLength(double Value) { SetReal(FWhiskerLength, Value); }
    bool UseCustomValues() const { return FUseCustomValues; }
    void SetUseCustomValues(bool Value);
    const TBoxStats& Stats() const { return FStats; }
    // Statistics given by hand (with UseCustomValues).
    void SetStats(const TBoxStats& Value);
    TSeriesPointer* MildOut() const { return FMildOut.get(); }
    void SetMildOut(const TSeriesPointer* Value);
    TSeriesPointer* ExtrOut() const { return FExtrOut.get(); }
    void SetExtrOut(const TSeriesPointer* Value);
    TDuzPen* MedianPen() const { return FMedianPen.get(); }
    void SetMedianPen(const TDuzPen* Value);
    TDuzPen* WhiskerPen() const { return FWhiskerPen.get(); }
    void SetWhiskerPen(const TDuzPen* Value);
    bool IsVertical() const { return IVertical; }

    virtual TChartValueList* GetSampleValues() const { return MandatoryValueList(); }
    virtual void SetSampleValues(const TChartValueList* Value);
    void RecalcStats();

    void DoBeforeDrawValues() override;
    void DrawAllValues() override;
    void DrawValue(int ValueIndex) override;
    // Each sample's mark stands at the box (across it: at the pixel of Position).
    void DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition) override;
    int Clicked(int X, int Y) override;
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    void PrepareForGallery() override;

protected:
    // The box symbol: its centre and its half sizes across X and Y.
    struct TBoxSymbol {
        int X, Y, HalfX, HalfY;
    };
    TBoxSymbol BoxSymbol();
    // The box in pixels.
    TRect BoxRect();
    bool IVertical = true;
    // Range of the values across the box: the samples, the adjacent points and, with
    // custom values, the outer fences.
    double MinSampleRange(double Inherited) const;
    double MaxSampleRange(double Inherited) const;

private:
    void SetReal(double& Field, double Value);
    // The symbol a sample is drawn with: none inside the inner fences, else mild or extreme.
    TSeriesPointer* OutlierSymbol(double Value) const;
    double FPosition = 0;
    double FWhiskerLength = 1.5;
    bool FUseCustomValues = false;
    TBoxStats FStats;
    std::unique_ptr<TSeriesPointer> FMildOut, FExtrOut;
    std::unique_ptr<TDuzPen> FMedianPen, FWhiskerPen;
};

class TBoxSeries : public TCustomBoxSeries {
    DUZ_CLASS(TBoxSeries)
public:
    using TCustomBoxSeries::TCustomBoxSeries;
    double MinXValue() override { return Position(); }
    double MaxXValue() override { return Position(); }
    double MinYValue() override { return MinSampleRange(TPointSeries::MinYValue()); }
    double MaxYValue() override { return MaxSampleRange(TPointSeries::MaxYValue()); }
};

class THorizBoxSeries : public TCustomBoxSeries {
    DUZ_CLASS(THorizBoxSeries)
public:
    explicit THorizBoxSeries(TComponent* AOwner = nullptr);
    double MinYValue() override { return Position(); }
    double MaxYValue() override { return Position(); }
    double MinXValue() override { return MinSampleRange(TPointSeries::MinXValue()); }
    double MaxXValue() override { return MaxSampleRange(TPointSeries::MaxXValue()); }
};

void RegisterDuzBoxPlotUnit();
void UnRegisterDuzBoxPlotUnit();

}  // namespace duz
