// A financial series whose boxes run from each period's low to its high and whose widths
// follow the traded volumes: while active it maps the horizontal axis by accumulated
// volume and writes the axis' date labels itself.
#pragma once

#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/series/CandleSeries.h"

#include <memory>

namespace duz {

class TSeriesPointer;

enum TBoxFillStyle { bfsFillToClose, bfsOutline };
extern const TEnumType TBoxFillStyleType;

class TEquiVolumeSeries : public TCandleSeries {
    DUZ_CLASS(TEquiVolumeSeries)
    DUZ_PUBLISH
public:
    explicit TEquiVolumeSeries(TComponent* AOwner = nullptr);
    ~TEquiVolumeSeries() override;

    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TEquiVolumeEditor"); }
    void SetActive(bool Value) override;
    void SetParentChart(TCustomDuzPanel* Value) override;
    void DrawAllValues() override;
    void DrawValue(int ValueIndex) override;
    bool IsPointInChartRect(int ValueIndex) const override;
    int CalcYPos(int ValueIndex) override;
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    void GalleryChanged3D(bool Is3D) override;

    int Add(double ADate, double Volume, double Open, double High, double Low, double Close);
    // The point's X is the number of points so far.
    int Add(double Volume, double Open, double High, double Low, double Close);
    using TChartSeries::Add;

    TChartValueList* VolumeValues() const { return FVolumeValues; }
    void SetVolumeValues(const TChartValueList* Value);
    TBoxFillStyle BoxFillStyle() const { return FBoxFillStyle; }
    void SetBoxFillStyle(TBoxFillStyle Value);
    int PointGap() const { return FPointGap; }
    void SetPointGap(int Value) { SetIntegerProperty(FPointGap, Value); }
    // Created on first use.
    TSeriesPointer* VolumePointer();
    bool HasVolumePointer() const { return FVolumePointer != nullptr; }
    // None frees it.
    void SetVolumePointer(const TSeriesPointer* Value);

    // The volumes of the points within Min..Max and the gaps between them.
    void CalcUnitSize(double Max, double Min);
    double TotalVolume() const { return FTotalVolume; }
    // The width of point i's box in pixels; 0 while there is no volume.
    double GetCandleWidth(int ValueIndex) const;
    // The axis' value-to-pixel routine while the series holds the axis.
    int CalcXAccumulated(double X);
    // The width of the series' own date labels (the first point's); -1 without points,
    // without a positive axis range or with numbers in X.
    int AxisLabelsWidth(TChartAxis* Axis) const;
    // A point's volume against the average volume, "0.0"; empty for an average of 0.
    QString EquiMarkText(int ValueIndex) const;
    // The series holds its horizontal axis.
    bool HoldsAxis() const { return IAxis != nullptr; }

private:
    void CustomizeAxis(TCustomAxisPanel* Chart, bool On);
    void DrawAxisLabels();
    QString DateLabel(int ValueIndex) const;

    TChartValueList* FVolumeValues;  // owned by the value lists
    TBoxFillStyle FBoxFillStyle = bfsFillToClose;
    int FPointGap = 0;
    std::unique_ptr<TSeriesPointer> FVolumePointer;
    double FTotalVolume = 0;
    int FTotalGap = 0;
    bool IComputed = false;
    // What the series took over and gives back.
    TCustomAxisPanel* IChart = nullptr;
    TChartAxis* IAxis = nullptr;
    int IOldAngle = 0, IOldFontSize = 0;
    double IOldIncrement = 0;
    TAxisCalcPosValue IOldCalcX;
    TAxisCalcLabelsWidth IOldLabelsWidth;
    TAxisOnGetNextLabel IOldMaxLabel;
    TAxisOnGetLabel IOldGetAxisLabel;
};

void RegisterDuzEquiVolumeUnit();
void UnRegisterDuzEquiVolumeUnit();

}  // namespace duz
