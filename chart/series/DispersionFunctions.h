// The dispersion functions of a whole source or its groups: standard deviation, root
// mean square, variance, skewness and kurtosis.
#pragma once

#include "chart/engine/DuzFunction.h"

namespace duz {

// A function with the Complete option (the population form rather than the sample one),
// edited by the RMS function editor; a change calculates again.
class TCompleteOptionFunction : public TDuzFunction {
public:
    using TDuzFunction::TDuzFunction;
    bool Complete() const { return FComplete; }
    void SetComplete(bool Value);
    QString GetEditorClass() const override { return QStringLiteral("TRMSFuncEditor"); }

protected:
    bool FComplete = false;
};

// Sample (or, with Complete, population) standard deviation.
class TStdDeviationFunction : public TCompleteOptionFunction {
    DUZ_CLASS(TStdDeviationFunction)
    DUZ_PUBLISH
public:
    using TCompleteOptionFunction::TCompleteOptionFunction;
    double CalculateValue(const TChartValues& AValues) override;
};

// Root mean square; the sample form divides by n − 1.
class TRMSFunction : public TCompleteOptionFunction {
    DUZ_CLASS(TRMSFunction)
    DUZ_PUBLISH
public:
    using TCompleteOptionFunction::TCompleteOptionFunction;
    double CalculateValue(const TChartValues& AValues) override;
};

// Population variance.
class TVarianceFunction : public TDuzFunction {
    DUZ_CLASS(TVarianceFunction)
    DUZ_PUBLISH
public:
    using TDuzFunction::TDuzFunction;
    double CalculateValue(const TChartValues& AValues) override;
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
};

// Skewness of the whole source (every group gets the same value). Complete is kept and
// stored but does not change the result.
class TSkewnessFunction : public TCompleteOptionFunction {
    DUZ_CLASS(TSkewnessFunction)
    DUZ_PUBLISH
public:
    using TCompleteOptionFunction::TCompleteOptionFunction;
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
    double Calculate(TChartSeries* Source, int First, int Last) override;
    // Σ(v − mean)^Power / ((Count − 1)·sd^Power) over Series' mandatory values.
    static double Distrib(TChartSeries* Series, int Power);
};

// Kurtosis of the whole source.
class TKurtosisFunction : public TSkewnessFunction {
    DUZ_CLASS(TKurtosisFunction)
    DUZ_PUBLISH
public:
    using TSkewnessFunction::TSkewnessFunction;
    double Calculate(TChartSeries* Source, int First, int Last) override;
};

}  // namespace duz
