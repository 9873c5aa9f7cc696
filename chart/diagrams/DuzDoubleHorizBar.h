// Two horizontal bar series back to back around one category axis, as a population
// pyramid: the series itself is the right side; the left side is a horizontal bar series
// in a sub-chart placed in the host chart's left margin.
#pragma once

#include "chart/series/BarSeries.h"

namespace duz {

class TCustomChart;
class TSubChartTool;

class TDoubleHorizBarSeries : public THorizBarSeries {
    DUZ_CLASS(TDoubleHorizBarSeries)
    DUZ_PUBLISH
public:
    explicit TDoubleHorizBarSeries(TComponent* AOwner = nullptr);
    ~TDoubleHorizBarSeries() override;
    QString GetEditorClass() const override { return QStringLiteral("TDoubleHorizBarEditor"); }
    void SetActive(bool Value) override;
    void SetParentChart(TCustomDuzPanel* Value) override;
    void DoBeforeDrawChart() override;
    void AssignFormatting(const TChartSeries* Source) override;
    void BeforeCalcAxis() override;
    void SetColorEachPoint(bool Value) override;
    void Clear() override;
    using THorizBarSeries::Delete;
    void Delete(int ValueIndex) override;
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    void GalleryChanged3D(bool Is3D) override;
    void PrepareForGallery() override;

    using THorizBarSeries::Add;
    // ARight on this side, ALeft on the other, both with the text and colour.
    int Add(double ALeft, double ARight, const QString& AText, TColor AColor = 0x20000000);
    // The left side (made on first use, or found in the chart's sub-charts).
    THorizBarSeries* LeftSeries();
    THorizBarSeries* RightSeries() { return this; }
    TCustomChart* LeftChart();
    TSubChartTool* SubChartTool() const { return FTool; }

    bool InvertedHoriz() const;
    void SetInvertedHoriz(bool Value);
    bool InvertedVert() const;
    void SetInvertedVert(bool Value);
    int SplitSize() const { return FSplitSize; }
    void SetSplitSize(int Value);

protected:
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    // The chart's first hidden sub-chart tool holding a sub-chart that no other double bar
    // holds, with the first series of its first sub-chart: the sides of a series read from
    // a chart file.
    bool FindStoredSides();
    // FindStoredSides once after the series was read, when Loaded found nothing yet.
    void FindStoredSidesOnce();
    void AdjustAxes();
    void DoReposition();
    void Assign3D();
    int FSplitSize = 50;
    TSubChartTool* FTool = nullptr;           // owned (whoever's component it is)
    THorizBarSeries* FLeftSeries = nullptr;   // owned
    bool IFindStoredSides = false;
};

void RegisterDuzDoubleHorizBarUnit();
void UnRegisterDuzDoubleHorizBarUnit();

}  // namespace duz
