// Fills the area between two series, or between a series and a constant, optionally only
// where the first series lies below (or above) the second.
#pragma once

#include "chart/engine/ChartLists.h"

#include <vector>

namespace duz {

// Holds the band's settings together with the state that lasts for one drawing. The setters pass
// changes to the property helpers or ask for a repaint, and the two event overrides decide when
// DrawBandTool runs. The private helpers share FPoints, so they depend on being called in the
// order DrawBandTool uses.
class TDuzGradient;
class TDuzBlend;

// Keep the order in step with the names listed in TBandConditionType.
enum TBandCondition { bcAll, bcLower, bcHigher };
extern const TEnumType TBandConditionType;

class TSeriesBandTool : public TDuzCustomToolSeries {
    DUZ_CLASS(TSeriesBandTool)
    DUZ_PUBLISH
public:
    explicit TSeriesBandTool(TComponent* AOwner = nullptr);
    ~TSeriesBandTool() override;
    void Assign(const TPersistent* Source) override;
    void ChartEvent(TChartToolEvent AEvent) override;
    void SeriesEvent(TChartToolEvent AEvent, TChartSeries* ASeries) override;
    void SetSeries(TChartSeries* Value) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TSeriesBandToolEdit"); }

    double BoundValue() const { return FBoundValue; }
    void SetBoundValue(double Value) { SetDoubleProperty(FBoundValue, Value); }
    TBandCondition Condition() const { return FCondition; }
    void SetCondition(TBandCondition Value);
    bool DrawBehindSeries() const { return FDrawBehind; }
    void SetDrawBehindSeries(bool Value) { SetBooleanProperty(FDrawBehind, Value); }
    TDuzGradient* Gradient() const;
    void SetGradient(const TDuzGradient* Value);
    TChartSeries* Series2() const { return FSeries2; }
    virtual void SetSeries2(TChartSeries* Value);
    int Transparency() const { return FTransparency; }
    void SetTransparency(int Value) { SetIntegerProperty(FTransparency, Value); }

    virtual void DrawBandTool();

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void BeforeSeriesDraw(TChartSeries* Sender);
    void AfterSeriesDraw(TChartSeries* Sender);
    void TryToPaint(TChartSeries* Sender);
    void AddPoint(TChartSeries* S, bool Stairs, int I, bool Forward);
    bool TryAddCrossPoint(int I, bool Stairs1, bool Stairs2);
    void FillPolygon(int Z);

    // Used only while FSeries2 is null; converted to pixels by the first series.
    double FBoundValue = 0;
    TBandCondition FCondition = bcAll;
    bool FDrawBehind = true;
    // Not owned: the destructor only removes the notification.
    TChartSeries* FSeries2 = nullptr;
    // Blending is started only for values above 0.
    int FTransparency = 0;
    // Valid for one drawing; ChartEvent clears them at cteBeforeDraw while the tool is active.
    bool ISerie1Drawed = false, ISerie2Drawed = false, IPaintedBand = false;
    // Working storage for the outline, left empty when DrawBandTool finishes painting.
    std::vector<TPoint> FPoints;
};

}  // namespace duz
