// The elementary analysis functions: arithmetic over several series (add, subtract,
// multiply, divide), high, low, average, median and mode of the values of a period or of
// a point index, y = f(x) from a callback, a subset of X and the Pareto percentages.
#pragma once

#include "chart/engine/DuzFunction.h"

#include <functional>

namespace duz {

// The reductions over collected values; 0 for no values.
double AddReduce(const TChartValues& V);
double SubtractReduce(const TChartValues& V);
double MultiplyReduce(const TChartValues& V);
// Divides by every later value that is not 0.
double DivideReduce(const TChartValues& V);
double HighReduce(const TChartValues& V);
double LowReduce(const TChartValues& V);
double AverageReduce(const TChartValues& V);
// The median: the middle of the sorted values, the mean of the middle two for an even
// count; 0 for none.
double MedianReduce(const TChartValues& Values);
// The most frequent value, the smallest one on ties.
double ModeReduce(const TChartValues& Values);
// Stores Value at Index keeping V[0 .. Index] ascending; equal values keep arrival order.
void InsertSorted(TChartValues& V, int Index, double Value);

class TAddDuzFunction : public TDuzFunction {
    DUZ_CLASS(TAddDuzFunction)
public:
    using TDuzFunction::TDuzFunction;
    double CalculateValue(const TChartValues& AValues) override { return AddReduce(AValues); }
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
};

// The common base of subtract, multiply and divide.
class TManySeriesDuzFunction : public TDuzFunction {
    DUZ_CLASS(TManySeriesDuzFunction)
public:
    using TDuzFunction::TDuzFunction;
};

class TSubtractDuzFunction : public TManySeriesDuzFunction {
    DUZ_CLASS(TSubtractDuzFunction)
public:
    using TManySeriesDuzFunction::TManySeriesDuzFunction;
    double CalculateValue(const TChartValues& AValues) override { return SubtractReduce(AValues); }
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
};

class TMultiplyDuzFunction : public TManySeriesDuzFunction {
    DUZ_CLASS(TMultiplyDuzFunction)
public:
    using TManySeriesDuzFunction::TManySeriesDuzFunction;
    double CalculateValue(const TChartValues& AValues) override { return MultiplyReduce(AValues); }
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
};

class TDivideDuzFunction : public TManySeriesDuzFunction {
    DUZ_CLASS(TDivideDuzFunction)
public:
    using TManySeriesDuzFunction::TManySeriesDuzFunction;
    double CalculateValue(const TChartValues& AValues) override { return DivideReduce(AValues); }
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
};

// High, low and average take the source list's cached statistics for the whole series
// when nulls count.
class THighDuzFunction : public TDuzFunction {
    DUZ_CLASS(THighDuzFunction)
public:
    using TDuzFunction::TDuzFunction;
    double CalculateValue(const TChartValues& AValues) override { return HighReduce(AValues); }
    double Calculate(TChartSeries* Source, int First, int Last) override;
};

class TLowDuzFunction : public TDuzFunction {
    DUZ_CLASS(TLowDuzFunction)
public:
    using TDuzFunction::TDuzFunction;
    double CalculateValue(const TChartValues& AValues) override { return LowReduce(AValues); }
    double Calculate(TChartSeries* Source, int First, int Last) override;
};

class TAverageDuzFunction : public TDuzFunction {
    DUZ_CLASS(TAverageDuzFunction)
public:
    using TDuzFunction::TDuzFunction;
    double CalculateValue(const TChartValues& AValues) override { return AverageReduce(AValues); }
    QString GetEditorClass() const override { return QStringLiteral("TAverageFuncEditor"); }
    double Calculate(TChartSeries* Source, int First, int Last) override;
};

class TCustomDuzFunction;
using TCalculateEvent = std::function<void(TCustomDuzFunction* Sender, double X, double& Y)>;

// y = f(x): NumPoints points from StartX on, Period apart, each y from OnCalculate. Needs
// no source series.
class TCustomDuzFunction : public TDuzFunction {
    DUZ_CLASS(TCustomDuzFunction)
    DUZ_PUBLISH
public:
    explicit TCustomDuzFunction(TComponent* AOwner = nullptr);
    // Plain fields: changing them does not recalculate.
    int NumPoints = 100;
    double StartX = 0;
    TCalculateEvent OnCalculate;
    // The point being made (-1 outside a calculation) and its x.
    int ValueIndex = -1;
    double X() const { return FX; }

    void AddPoints(TChartSeries* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TCustomFunctionEditor"); }
    void PrepareForGallery(TCustomAxisPanel* Chart) override;

private:
    double FX = 0;
};

// Collects the values of a period sorted ascending.
class TCustomSortedFunction : public TDuzFunction {
    DUZ_CLASS(TCustomSortedFunction)
public:
    using TDuzFunction::TDuzFunction;
    void AddValue(double AValue, TChartValues& AValues, int AIndex) override { InsertSorted(AValues, AIndex, AValue); }
    // One sort of all the values instead of an insertion each: the same values in the
    // same order, without the quadratic cost on long series.
    double Calculate(TChartSeries* Source, int First, int Last) override;
};

class TMedianDuzFunction : public TCustomSortedFunction {
    DUZ_CLASS(TMedianDuzFunction)
public:
    using TCustomSortedFunction::TCustomSortedFunction;
    double CalculateValue(const TChartValues& AValues) override { return MedianReduce(AValues); }
};

class TModeDuzFunction : public TCustomSortedFunction {
    DUZ_CLASS(TModeDuzFunction)
public:
    using TCustomSortedFunction::TCustomSortedFunction;
    double CalculateValue(const TChartValues& AValues) override { return ModeReduce(AValues); }
};

// The source points whose X lies in StartValue .. EndValue (both included).
class TSubsetDuzFunction : public TDuzFunction {
    DUZ_CLASS(TSubsetDuzFunction)
    DUZ_PUBLISH
public:
    explicit TSubsetDuzFunction(TComponent* AOwner = nullptr);
    double StartValue() const { return FStartValue; }
    void SetStartValue(double Value);
    double EndValue() const { return FEndValue; }
    void SetEndValue(double Value);

    void AddPoints(TChartSeries* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TSubsetFuncEditor"); }
    void PrepareForGallery(TCustomAxisPanel* Chart) override;

private:
    double FStartValue = 0;
    double FEndValue = 0;
};

// Per point, the cumulative share in percent of the absolute values up to that point.
class TParetoDuzFunction : public TDuzFunction {
    DUZ_CLASS(TParetoDuzFunction)
    DUZ_PUBLISH
public:
    explicit TParetoDuzFunction(TComponent* AOwner = nullptr);
    double Calculate(TChartSeries* Source, int First, int Last) override;
    void AddPoints(TChartSeries* Source) override;
    void PrepareForGallery(TCustomAxisPanel* Chart) override;

private:
    // Within one refill, the running sum of the last call: point after point then costs
    // one addition instead of a sum from the start.
    bool FRefilling = false;
    const TChartValueList* FSumList = nullptr;
    int FSumThrough = -1;
    double FSum = 0;
};

// Start-up of the basic functions on the gallery page "Standard"; they stay registered.
void RegisterDuzFunciUnit();

}  // namespace duz
