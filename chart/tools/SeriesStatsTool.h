// Reports statistics of a series' values as lines of text, and keeps track of the
// statistics series (function series fed by the tool's series).
#pragma once

#include "chart/engine/ChartLists.h"

#include <QStringList>

namespace duz {

class TDuzFunction;

class TSeriesStatsTool : public TDuzCustomToolSeries {
    DUZ_CLASS(TSeriesStatsTool)
    DUZ_PUBLISH
public:
    using TDuzCustomToolSeries::TDuzCustomToolSeries;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TSeriesStatsEditor"); }

    // Appends the report; nothing without a series.
    void Statistics(QStringList& Lines) const;
    double Mean() const;
    double StdDeviation() const;
    double Skewness() const;
    double Kurtosis() const;
    // The first function of the class that feeds on the tool's series, in series order.
    TDuzFunction* GetStatFunction(const TClassInfo& FunctionClass) const;
    void FreeStatsSeries();
    bool IsStatsSeries(const TChartSeries* S) const;

private:
    // The function of that class (found by name: some live in the extra library)
    // calculated over all points; 0 when the class is not registered.
    double CalculateByName(const char* ClassName) const;
};

}  // namespace duz
