// The money flow functions: the close location value and the Chaikin money flow, with
// the hidden series they are shown through.
#pragma once

#include "chart/series/FinancialFunctions.h"
#include "chart/series/FunctionAuxiliary.h"

namespace duz {

class TAreaSeries;
class TDuzPen;
class THistogramSeries;
class TVolumeSeries;

// Close location value: where each close lies between its low (−1) and high (+1),
// optionally weighted by the period's volume and accumulated.
class TCLVFunction : public TVolumeSourceFunction {
    DUZ_CLASS(TCLVFunction)
    DUZ_PUBLISH
public:
    explicit TCLVFunction(TComponent* AOwner = nullptr);
    QString GetEditorClass() const override { return QStringLiteral("TCLVFuncEditor"); }
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
    void AddPoints(TChartSeries* Source) override;

    bool Accumulate() const { return FAccumulate; }
    void SetAccumulate(bool Value);

    // ((C − L) − (H − C)) / (H − L); 1 when high equals low.
    static double CloseLocation(double High, double Low, double Close);

private:
    bool FAccumulate = true;
};

enum TCMFStyle { cmfLine, cmfArea, cmfVolume, cmfHistogram };
extern const TEnumType TCMFStyleType;

// Chaikin money flow: the volume-weighted close location summed over a window and divided
// by the window's volume, shown as a line (the function's series) or through one of its
// hidden area, volume and histogram series.
class TMoneyFlowFunction : public TCLVFunction {
    DUZ_CLASS(TMoneyFlowFunction)
    DUZ_PUBLISH
public:
    explicit TMoneyFlowFunction(TComponent* AOwner = nullptr);
    QString GetEditorClass() const override { return QStringLiteral("TMoneyFlowFuncEditor"); }
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
    void Clear() override;
    void AddPoints(TChartSeries* Source) override;

    TCMFStyle CMFStyle() const { return FCMFStyle; }
    void SetCMFStyle(TCMFStyle Value);
    TColor DownColor() const { return FDownColor; }
    void SetDownColor(TColor Value);
    TColor UpColor() const { return FUpColor; }
    void SetUpColor(TColor Value);
    TDuzPen* AreaPen() const;
    void SetAreaPen(const TDuzPen* Value);
    TDuzPen* HistogramPen() const;
    void SetHistogramPen(const TDuzPen* Value);
    TVolumeSeries* VolumeLines() const { return IVolume; }
    TAreaSeries* Area() const { return IArea; }
    THistogramSeries* Histogram() const { return IHistogram; }

private:
    // Series becomes a copy of the result, each point in the up or down colour.
    void AddPointsTo(TChartSeries* Series);

    TCMFStyle FCMFStyle = cmfLine;
    TColor FDownColor = 0x0000FF;
    TColor FUpColor = 0x008000;
    TAuxiliarySeries FAux{this};
    TVolumeSeries* IVolume;
    TAreaSeries* IArea;
    THistogramSeries* IHistogram;
};

}  // namespace duz
