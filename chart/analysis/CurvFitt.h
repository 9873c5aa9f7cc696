// Trend lines, correlation and polynomial curve fitting over one source series.
#pragma once

#include "chart/engine/DuzFunction.h"
#include "chart/analysis/DuzPoly.h"

namespace duz {

enum TTrendStyle { tsNormal, tsLogarithmic, tsExponential };

// Least-squares lines over the points of a period (or of the whole source): the sums of
// the points, and the line y = m x + b (or the curve y = m e^(b x)) drawn as a segment
// between the ends of the period.
class TCustomTrendFunction : public TDuzFunction {
    DUZ_CLASS(TCustomTrendFunction)
public:
    explicit TCustomTrendFunction(TComponent* AOwner = nullptr);

    // False with fewer than two points in range (M and B untouched).
    bool CalculateTrend(double& M, double& B, TChartSeries* Source, int FirstIndex, int LastIndex);
    // The correlation coefficient of the range; 1 with fewer than two points or without
    // variance.
    double Coefficient(TChartSeries* Source, int FirstIndex, int LastIndex);

    void CalculatePeriod(TChartSeries* Source, double A, int FirstIndex, int LastIndex) override;
    void CalculateAllPoints(TChartSeries* Source, TChartValueList* NotMandatorySource) override;
    double Calculate(TChartSeries* Source, int First, int Last) override { return 0; }
    double CalculateMany(const std::vector<TComponent*>& SourceSeriesList, int ValueIndex) override { return 0; }

    TTrendStyle IStyle = tsNormal;
    int ICount = 0;
    double SumX = 0, SumY = 0, SumXY = 0, SumX2 = 0, SumY2 = 0;

protected:
    // Fills the sums over First .. Last (-1: all points); false with fewer than two.
    bool CalculateValues(TChartSeries* Source, int First, int Last);
    // The line (or curve) at X.
    double TrendValue(double M, double B, double X) const;
};

class TTrendFunction : public TCustomTrendFunction {
    DUZ_CLASS(TTrendFunction)
public:
    using TCustomTrendFunction::TCustomTrendFunction;
};

// A Y of 0 or below adds 0 to the logarithms' sums.
class TExpTrendFunction : public TCustomTrendFunction {
    DUZ_CLASS(TExpTrendFunction)
public:
    explicit TExpTrendFunction(TComponent* AOwner = nullptr);
};

class TCorrelationFunction : public TCustomTrendFunction {
    DUZ_CLASS(TCorrelationFunction)
public:
    using TCustomTrendFunction::TCustomTrendFunction;
    void CalculatePeriod(TChartSeries* Source, double A, int FirstIndex, int LastIndex) override;
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
    double Calculate(TChartSeries* Source, int First, int Last) override;
};

enum TTypeFitting { cfPolynomial };
extern const TEnumType TTypeFittingType;

// A polynomial fitted to the source's points FirstCalcPoint .. LastCalcPoint and drawn at
// its points FirstPoint .. LastPoint, with Factor curve points per interval.
class TCustomFittingFunction : public TDuzFunction {
    DUZ_CLASS(TCustomFittingFunction)
    DUZ_PUBLISH
public:
    explicit TCustomFittingFunction(TComponent* AOwner = nullptr);

    int PolyDegree() const { return FPolyDegree; }
    // 1 .. 20; anything else raises ChartException and keeps the old degree.
    void SetPolyDegree(int Value);
    TTypeFitting TypeFitting() const { return FTypeFitting; }
    void SetTypeFitting(TTypeFitting Value);
    int FirstCalcPoint() const { return FFirstCalcPoint; }
    void SetFirstCalcPoint(int Value);
    int LastCalcPoint() const { return FLastCalcPoint; }
    void SetLastCalcPoint(int Value);
    int FirstPoint() const { return FFirstPoint; }
    void SetFirstPoint(int Value);
    int LastPoint() const { return FLastPoint; }
    void SetLastPoint(int Value);
    int Factor() const { return FFactor; }
    void SetFactor(int Value);

    // Coefficient Index (1 .. PolyDegree) of the last fit; others raise ChartException.
    long double AnswerVector(int Index) const;
    // The last fit's polynomial at X, in the source's units.
    double GetCurveYValue(TChartSeries* Source, double X);

    void AddPoints(TChartSeries* Source) override;
    virtual void AddFittedPoints(TChartSeries* Source);

protected:
    TDegreeVector IAnswerVector{};
    double IMinYValue = 0;

private:
    int FPolyDegree = 5;
    TTypeFitting FTypeFitting = cfPolynomial;
    int FFirstCalcPoint = -1;
    int FLastCalcPoint = -1;
    int FFirstPoint = -1;
    int FLastPoint = -1;
    int FFactor = 1;
};

class TCurveFittingFunction : public TCustomFittingFunction {
    DUZ_CLASS(TCurveFittingFunction)
public:
    using TCustomFittingFunction::TCustomFittingFunction;
    QString GetEditorClass() const override { return QStringLiteral("TCurveFittingEditor"); }
};

// Start-up and shut-down of the four functions on the gallery page "Extended".
void RegisterCurvFittUnit();
void UnRegisterCurvFittUnit();

}  // namespace duz
