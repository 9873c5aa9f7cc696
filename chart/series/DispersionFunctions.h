// The dispersion functions of a whole source or its groups: standard deviation, root
// mean square, variance, skewness and kurtosis.
#pragma once

#include "chart/engine/DuzFunction.h"

namespace duz {

// Sample (or, with Complete, population) standard deviation.
class TStdDeviationFunction : public TDuzFunction {
    DUZ_CLASS(TStdDeviationFunction)
    DUZ_PUBLISH
public:
    using TDuzFunction::TDuzFunction;
    bool Complete() const { return FComplete; }
    void SetComplete(bool Value);
    double CalculateValue(const TChartValues& AValues) override;
    QString GetEditorClass() const override { return QStringLiteral("TRMSFuncEditor"); }

private:
    bool FComplete = false;
};

// Root mean square; the sample form divides by n − 1.
class TRMSFunction : public TDuzFunction {
    DUZ_CLASS(TRMSFunction)
    DUZ_PUBLISH
public:
    using TDuzFunction::TDuzFunction;
    bool Complete() const { return FComplete; }
    void SetComplete(bool Value);
    double CalculateValue(const TChartValues& AValues) override;
    QString GetEditorClass() const override { return QStringLiteral("TRMSFuncEditor"); }

private:
    bool FComplete = false;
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
class TSkewnessFunction : public TDuzFunction {
    DUZ_CLASS(TSkewnessFunction)
    DUZ_PUBLISH
public:
    using TDuzFunction::TDuzFunction;
    bool Complete() const { return FComplete; }
    void SetComplete(bool Value);
    QString GetEditorClass() const override { return QStringLiteral("TRMSFuncEditor"); }
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
    double Calculate(TChartSeries* Source, int First, int Last) override;
    // Σ(v − mean)^Power / ((Count − 1)·sd^Power) over Series' mandatory values.
    static double Distrib(TChartSeries* Series, int Power);

private:
    bool FComplete = false;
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
