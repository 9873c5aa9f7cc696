// Points with guide lines to both axes, and bars joined from one top to the next.
#pragma once

#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"

#include <memory>

namespace duz {

class TDuzPen;

class TMyPointSeries : public TPointSeries {
    DUZ_CLASS(TMyPointSeries)
    DUZ_PUBLISH
public:
    explicit TMyPointSeries(TComponent* AOwner = nullptr);
    ~TMyPointSeries() override;
    QString GetEditorClass() const override { return QStringLiteral("TLinePointEditor"); }
    void AssignFormatting(const TChartSeries* Source) override;
    // In the drawing pass each point draws its guide lines, then the point drawing follows
    // (which puts the previous point's symbol over them, and the last point's own).
    void DrawAllValues() override;
    void DrawValue(int ValueIndex) override;

    TDuzPen* LinesPen() const { return FLinesPen.get(); }
    void SetLinesPen(const TDuzPen* Value);

private:
    std::unique_ptr<TDuzPen> FLinesPen;
    bool IInPass = false;  // the chart's first call of DrawValue only starts the pass
};

class TBarJoinSeries : public TBarSeries {
    DUZ_CLASS(TBarJoinSeries)
    DUZ_PUBLISH
public:
    explicit TBarJoinSeries(TComponent* AOwner = nullptr);
    ~TBarJoinSeries() override;
    QString GetEditorClass() const override { return QStringLiteral("TBarJoinEditor"); }
    void DoBeforeDrawChart() override;
    void AssignFormatting(const TChartSeries* Source) override;
    void DrawBar(int BarIndex, int StartPos, int EndPos) override;
    void PrepareForGallery() override;
    int NumSampleValues() const override { return 3; }

    TDuzPen* JoinPen() const { return FJoinPen.get(); }
    void SetJoinPen(const TDuzPen* Value);

private:
    std::unique_ptr<TDuzPen> FJoinPen;
    bool IFirst = true;
    TRect IPrevious{0, 0, 0, 0};
};

void RegisterMyPointUnit();
void UnRegisterMyPointUnit();

}  // namespace duz
