// Functions: a series computed from other series. The function belongs to the series it
// fills (its parent series, streamed as that series' child) and is fed from the parent's
// data sources: all points at once, groups by period (a count of points or an X range,
// in calendar steps on date-time axes), several sources by index or by common X, or a
// moving window. Concrete functions usually override only CalculateValue.
#pragma once

#include "chart/canvas/Persistent.h"
#include "chart/engine/ChartValueList.h"

#include <QString>

#include <vector>

namespace duz {

class TChartSeries;
class TCustomAxisPanel;

enum TFunctionPeriodStyle { psNumPoints, psRange };
extern const TEnumType TFunctionPeriodStyleType;
enum TFunctionPeriodAlign { paFirst, paCenter, paLast };
extern const TEnumType TFunctionPeriodAlignType;

class TDuzFunction : public TComponent {
    DUZ_CLASS(TDuzFunction)
    DUZ_PUBLISH
public:
    // Empty X ranges one calculation may add (each a 0 result) before it stops: a range
    // period far below the gaps between the points would otherwise fill them by billions.
    // Real charts stay well below it (a histogram's 256 classes summed by a hundredth of
    // their width make some 25,600 ranges). Each is a point of the function's series, so
    // the budget also bounds what a few bytes of file can make a chart hold and draw.
    static constexpr int kMaxEmptyRanges = 100000;

    explicit TDuzFunction(TComponent* AOwner = nullptr);
    ~TDuzFunction() override;
    void Assign(const TPersistent* Source) override;

    bool CalcByValue() const { return FCalcByValue; }
    void SetCalcByValue(bool Value);
    bool IncludeNulls() const { return FIncludeNulls; }
    void SetIncludeNulls(bool Value);
    double Period() const { return FPeriod; }
    // A negative period raises ChartException and keeps the old one.
    void SetPeriod(double Value);
    void InternalSetPeriod(double Value) { FPeriod = Value; }
    TFunctionPeriodStyle PeriodStyle() const { return FPeriodStyle; }
    void SetPeriodStyle(TFunctionPeriodStyle Value);
    TFunctionPeriodAlign PeriodAlign() const { return FPeriodAlign; }
    void SetPeriodAlign(TFunctionPeriodAlign Value);

    TChartSeries* ParentSeries() const { return FParent; }
    // The series takes this function (SetFunction); nothing when unchanged.
    void SetParentSeries(TChartSeries* Value);
    // Called by the series when it lets go of this function.
    void InternalSetParentSeries(TChartSeries* Value) { FParent = Value; }

    bool CanUsePeriod = true;
    bool NoSourceRequired = false;
    bool SingleSource = false;
    bool HideSourceList = false;
    bool IUpdating = false;

    void BeginUpdate() { IUpdating = true; }
    void EndUpdate();
    // Refills the parent series from its sources (unless updating).
    void ReCalculate();

    virtual void CalculatePeriod(TChartSeries* Source, double A, int FirstIndex, int LastIndex);
    virtual void AddValue(double AValue, TChartValues& AValues, int AIndex);
    virtual double CalculateValue(const TChartValues& AValues);
    virtual void CalculateAllPoints(TChartSeries* Source, TChartValueList* NotMandatorySource);
    virtual void CalculateByPeriod(TChartSeries* Source, TChartValueList* NotMandatorySource);
    virtual void DoCalculation(TChartSeries* Source, TChartValueList* NotMandatorySource);
    // The series class the gallery makes as the preview's source (none: the default).
    virtual const TClassInfo* GallerySource() const { return nullptr; }
    virtual QString GetEditorClass() const { return QStringLiteral("TDuzFunctionEditor"); }
    virtual void PrepareForGallery(TCustomAxisPanel* Chart);
    // One value over the points First..Last of Source (-1: all points).
    virtual double Calculate(TChartSeries* Source, int First, int Last);
    virtual double CalculateMany(const std::vector<TComponent*>& SourceSeriesList, int ValueIndex);
    virtual double CalculateManyByValue(const std::vector<TComponent*>& SourceSeriesList, double Value);
    virtual void Clear() {}
    virtual bool IsValidSource(TChartSeries* Series) const { return true; }
    // Computes the parent series' points from Source (nothing while updating).
    virtual void AddPoints(TChartSeries* Source);

    TChartValueList* ValueList(TChartSeries* Series) const;
    void AddFunctionXY(bool YMandatorySource, double X, double Y);
    // The parent series on the right axis; the left axis takes the top 70 %.
    void SplitAxes();

    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;
    bool HasParent() const override { return true; }

private:
    void CalculateByIndex(TChartSeries* Source);
    void CalculateByValue();
    double AlignedX(double Start, double End) const;

    bool FCalcByValue = false;
    bool FIncludeNulls = true;
    double FPeriod = 0;
    TFunctionPeriodStyle FPeriodStyle = psNumPoints;
    TFunctionPeriodAlign FPeriodAlign = paCenter;
    TChartSeries* FParent = nullptr;
};

// A window of Period points moving over the source: one result per point from the
// Period-th on.
class TDuzMovingFunction : public TDuzFunction {
    DUZ_CLASS(TDuzMovingFunction)
    DUZ_PUBLISH
public:
    explicit TDuzMovingFunction(TComponent* AOwner = nullptr);
    void DoCalculation(TChartSeries* Source, TChartValueList* NotMandatorySource) override;
};

// Groups and windows of a point count: round(Period) half to even, at least one point.
int FunctionPointCount(double Period);

}  // namespace duz
