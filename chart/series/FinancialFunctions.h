// The base of the functions computed from price series, the volume-reading ones among them
// (on-balance volume), the parabolic SAR, and the registration of the price series unit.
#pragma once

#include "chart/engine/DuzFunction.h"

#include <vector>

namespace duz {

class TCustomChartSeries;

// Base of the functions computed from price series: only price series are sources, and
// the gallery shows them over a candle series.
class TFinancialFunction : public TDuzFunction {
    DUZ_CLASS(TFinancialFunction)
    DUZ_PUBLISH
public:
    using TDuzFunction::TDuzFunction;
    const TClassInfo* GallerySource() const override;
    bool IsValidSource(TChartSeries* Series) const override;
    // An auxiliary series of a function: not in the legend, not stored, not in the editor.
    static void HideSeries(TCustomChartSeries* ASeries);
};

// A price function that also reads the volumes of a series of its own choice, and forgets
// that series when it goes.
class TVolumeSourceFunction : public TFinancialFunction {
    DUZ_CLASS(TVolumeSourceFunction)
    DUZ_PUBLISH
public:
    using TFinancialFunction::TFinancialFunction;
    ~TVolumeSourceFunction() override;
    TChartSeries* Volume() const { return FVolume; }
    void SetVolume(TChartSeries* Value);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // In the gallery: `volume` (the sample volumes) becomes the function's volume series and
    // `line` shows the function of `source`.
    void LinkGallerySeries(TChartSeries* volume, TChartSeries* line, TChartSeries* source);

private:
    TChartSeries* FVolume = nullptr;  // not owned
};

// On-balance volume: a running sum of a volume series, added on periods that close above
// their open and taken off on the others.
class TOBVFunction : public TVolumeSourceFunction {
    DUZ_CLASS(TOBVFunction)
    DUZ_PUBLISH
public:
    explicit TOBVFunction(TComponent* AOwner = nullptr);
    QString GetEditorClass() const override { return QStringLiteral("TOBVFuncEditor"); }
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
    void AddPoints(TChartSeries* Source) override;
};

// Parabolic stop-and-reverse.
class TSARFunction : public TFinancialFunction {
    DUZ_CLASS(TSARFunction)
    DUZ_PUBLISH
public:
    explicit TSARFunction(TComponent* AOwner = nullptr);
    double AccelerationFactor() const { return FAF; }
    void SetAccelerationFactor(double Value);
    double MaxStep() const { return FMS; }
    void SetMaxStep(double Value);
    QString GetEditorClass() const override { return QStringLiteral("TSARFuncEditor"); }
    void AddPoints(TChartSeries* Source) override;
    std::vector<double> CalculateSAR(int Count, double FirstClose, const std::vector<double>& Highs,
                                     const std::vector<double>& Lows) const;

private:
    double FAF = 0.02;
    double FMS = 0.2;
};

// Start-up and shut-down of the price series unit: OBV, SAR and the point and figure series
// on the "Financial" page.
void RegisterDuzOHLCUnit();
void UnRegisterDuzOHLCUnit();

}  // namespace duz
