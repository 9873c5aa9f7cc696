// Project tasks as horizontal bars from a start to an end date on a row, each optionally
// joined to a following task by a connecting line ending in an arrow head.
#pragma once

#include "chart/series/LineSeries.h"

#include <memory>

namespace duz {

class TMarksCallout;

class TGanttSeries : public TPointSeries {
    DUZ_CLASS(TGanttSeries)
    DUZ_PUBLISH
public:
    explicit TGanttSeries(TComponent* AOwner = nullptr);
    ~TGanttSeries() override;

    QString GetEditorClass() const override { return QStringLiteral("TGanttSeriesEditor"); }
    void CalcVerticalMargins(int& TopMargin, int& BottomMargin) override;
    void AssignFormatting(const TChartSeries* Source) override;
    bool ClickedPointer(int ValueIndex, int tmpX, int tmpY, int X, int Y) override;
    void DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition) override;
    void DrawValue(int ValueIndex) override;
    int AddXY(double AXValue, double AYValue, const QString& ALabel = {}, TColor AColor = 0x20000000) override;
    using TChartSeries::AddXY;
    double MaxXValue() override;
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    void PrepareForGallery() override;
    bool IsValidSourceOf(const TChartSeries* Value) const override;

    int AddGanttColor(double AStart, double AEnd, double AY, const QString& AXLabel, TColor AColor);
    int AddGantt(double AStart, double AEnd, double AY, const QString& AXLabel = {});

    TChartValueList* GetStartValues() const { return XValues(); }
    void SetStartValues(const TChartValueList* Value);
    TChartValueList* EndValues() const { return FEndValues; }
    void SetEndValues(const TChartValueList* Value);
    TChartValueList* NextTask() const { return FNextTask; }
    void SetNextTask(const TChartValueList* Value);
    // Created on first use.
    TMarksCallout* Callout();
    // None frees the callout.
    void SetCallout(const TMarksCallout* Value);
    TDuzPen* ConnectingPen() const { return Pen(); }
    void SetConnectingPen(const TDuzPen* Value);

private:
    TChartValueList* FEndValues;  // owned by the value lists
    TChartValueList* FNextTask;
    std::unique_ptr<TMarksCallout> FCallout;
};

void RegisterGanttChUnit();

}  // namespace duz
