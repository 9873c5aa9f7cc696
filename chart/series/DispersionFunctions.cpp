/*
 * Reduces a group of values, or a whole source series, to one number describing its spread or
 * shape. Standard deviation, root mean square and variance work on the value array handed to
 * CalculateValue, while skewness and kurtosis override Calculate and read the series directly.
 * These two share Distrib, which takes its deviation from a temporary TStdDeviationFunction.
 */
#include "chart/series/DispersionFunctions.h"

#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"

#include <cmath>

namespace duz {

void TStdDeviationFunction::Publish(TPublisher& p)
{
    p.For<TStdDeviationFunction>()
        .Boolean("Complete", &TStdDeviationFunction::Complete, &TStdDeviationFunction::SetComplete)
        .Default(0);
}
void TRMSFunction::Publish(TPublisher& p)
{
    p.For<TRMSFunction>().Boolean("Complete", &TRMSFunction::Complete, &TRMSFunction::SetComplete).Default(0);
}
void TVarianceFunction::Publish(TPublisher&) {}
void TSkewnessFunction::Publish(TPublisher& p)
{
    p.For<TSkewnessFunction>()
        .Boolean("Complete", &TSkewnessFunction::Complete, &TSkewnessFunction::SetComplete)
        .Default(0);
}
void TKurtosisFunction::Publish(TPublisher&) {}
DUZ_IMPLEMENT_CLASS(TStdDeviationFunction, TDuzFunction)
DUZ_IMPLEMENT_CLASS(TRMSFunction, TDuzFunction)
DUZ_IMPLEMENT_CLASS(TVarianceFunction, TDuzFunction)
DUZ_IMPLEMENT_CLASS(TSkewnessFunction, TDuzFunction)
DUZ_IMPLEMENT_CLASS(TKurtosisFunction, TSkewnessFunction)

namespace {

void SumsOf(const TChartValues& AValues, double& S, double& Q)
{
    S = Q = 0;
    for (double v : AValues) {
        S += v;
        Q += v * v;
    }
}

// Puts the function's series on the right axis after the common gallery preparation.
void ToRightAxis(TDuzFunction* F)
{
    if (TChartSeries* s = F->ParentSeries())
        s->SetVertAxis(aRightAxis);
}

}  // namespace

void TCompleteOptionFunction::SetComplete(bool Value)
{
    if (FComplete != Value) {
        FComplete = Value;
        ReCalculate();
    }
}

// Works from the sum and the sum of squares in one pass. For 2, 4, 4, 6 these are 16 and 72, so
// the numerator is 4·72 − 16² = 32; divided by 12 the sample result is about 1.63, divided by 16
// the Complete one about 1.41.
double TStdDeviationFunction::CalculateValue(const TChartValues& AValues)
{
    const double n = double(AValues.size());
    if (n <= 1)
        return 0;
    double s = 0, q = 0;
    SumsOf(AValues, s, q);
    const double d = FComplete ? n * n : n * (n - 1);
    const double variance = (n * q - s * s) / d;
    // Rounding can leave a tiny negative variance for nearly equal values, which sqrt would turn
    // into NaN.
    return variance <= 0 ? 0 : std::sqrt(variance);
}

double TRMSFunction::CalculateValue(const TChartValues& AValues)
{
    const double n = double(AValues.size());
    // A single value gives 0 in both forms, even though only the sample form would divide by zero.
    if (n < 2)
        return 0;
    double s = 0, q = 0;
    SumsOf(AValues, s, q);
    return std::sqrt(q / (FComplete ? n : n - 1));
}

double TVarianceFunction::CalculateValue(const TChartValues& AValues)
{
    const double n = double(AValues.size());
    if (n == 0)
        return 0;
    // The mean has to be known before the squared distances are summed, hence two passes: 2, 4, 4,
    // 6 has mean 4 and gives 8 / 4 = 2.
    double mean = 0;
    for (double v : AValues)
        mean += v;
    mean /= n;
    double sum = 0;
    for (double v : AValues)
        sum += (v - mean) * (v - mean);
    return sum / n;
}

void TVarianceFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    TDuzFunction::PrepareForGallery(Chart);
    ToRightAxis(this);
}

void TSkewnessFunction::PrepareForGallery(TCustomAxisPanel* Chart)
{
    TDuzFunction::PrepareForGallery(Chart);
    ToRightAxis(this);
}

double TSkewnessFunction::Distrib(TChartSeries* Series, int Power)
{
    if (!Series)
        return 0;
    // Complete is off in this fresh object, so the sample deviation is used whatever the calling
    // function's own option says.
    TStdDeviationFunction deviation;
    const double sd = deviation.Calculate(Series, -1, -1);
    const int n = Series->Count();
    const double denominator = (n - 1) * std::pow(sd, Power);
    // Equal values (deviation 0) or a single point would divide by zero and give 0 instead.
    if (denominator == 0)
        return 0;
    const TChartValueList* values = Series->MandatoryValueList();
    const double mean = values->Count() == 0 ? 0 : values->Total() / values->Count();
    double numerator = 0;
    for (int i = 0; i < n; ++i)
        numerator += std::pow(values->GetValue(i) - mean, Power);
    return numerator / denominator;
}

double TSkewnessFunction::Calculate(TChartSeries* Source, int, int)
{
    return Distrib(Source, 3);
}

// The fourth power drops the sign of the distances. For 0, 0, 3 the result is 18 / (2·9) = 1; no 3
// is subtracted, so this is not excess kurtosis.
double TKurtosisFunction::Calculate(TChartSeries* Source, int, int)
{
    return Distrib(Source, 4);
}

}  // namespace duz
