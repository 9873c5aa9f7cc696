// A two-dimensional light over the chart: everything is darkened in proportion to its
// distance from a light point, evenly (linear) or increasingly (spotlight). The darkening
// is a picture filter that also works in any filter list; the tool applies it to the
// chart's picture at a chosen drawing stage.
#pragma once

#include "chart/canvas/DuzFilter.h"
#include "chart/engine/ChartLists.h"

#include <memory>

namespace duz {

enum TLightStyle { lsLinear, lsSpotLight };
extern const TEnumType TLightStyleType;
enum TLightDrawStyle { ldsAfterChart, ldsBeforeChart, ldsAfterSeries, ldsBeforeSeries, ldsBeforeAxes };
extern const TEnumType TLightDrawStyleType;

class TLightFilter : public TDuzFilter {
    DUZ_CLASS(TLightFilter)
    DUZ_PUBLISH
public:
    TLightFilter() = default;
    using TDuzFilter::Apply;
    void Apply(TBitmap* Bitmap, const TRect& R) override;
    void Assign(const TPersistent* Source) override;
    void CreateEditor(IFormCreator* Creator, TNotifyEvent AChanged) override;
    QString Description() const override;

    int Factor() const { return FFactor; }
    void SetFactor(int Value) { FFactor = Value; }
    int Left() const { return FLeft; }
    void SetLeft(int Value) { FLeft = Value; }
    TLightStyle Style() const { return FStyle; }
    void SetStyle(TLightStyle Value) { FStyle = Value; }
    int Top() const { return FTop; }
    void SetTop(int Value) { FTop = Value; }

private:
    // How much a pixel at distance D from the light loses per channel on a W x H picture.
    int Darkening(int W, int H, double D) const;

    int FFactor = 10;
    int FLeft = -1;
    TLightStyle FStyle = lsLinear;
    int FTop = -1;
};

class TLightTool : public TDuzCustomTool {
    DUZ_CLASS(TLightTool)
    DUZ_PUBLISH
public:
    explicit TLightTool(TComponent* AOwner = nullptr);
    ~TLightTool() override;
    void SetParentChart(TCustomDuzPanel* Value) override;
    void ChartEvent(TChartToolEvent AEvent) override;
    void ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TLightToolEditor"); }

    TLightDrawStyle DrawStyle() const { return FDrawStyle; }
    void SetDrawStyle(TLightDrawStyle Value);
    int Factor() const { return FFilter->Factor(); }
    void SetFactor(int Value);
    bool FollowMouse() const { return FMouse; }
    void SetFollowMouse(bool Value) { FMouse = Value; }
    int Left() const { return FFilter->Left(); }
    void SetLeft(int Value);
    TLightStyle Style() const { return FFilter->Style(); }
    void SetStyle(TLightStyle Value);
    int Top() const { return FFilter->Top(); }
    void SetTop(int Value);

    void Iluminate();

private:
    TLightDrawStyle FDrawStyle = ldsAfterChart;
    std::unique_ptr<TLightFilter> FFilter;
    bool FMouse = false;
    std::unique_ptr<TBitmap> Buffer;
    bool InsideLighting = false;
};

}  // namespace duz
