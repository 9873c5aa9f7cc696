// Axis breaks: value intervals cut out of an axis. The scale skips them, a gap of GapSize
// pixels stands in their place with a band across the chart, labels, marks and points
// inside them are not drawn. The tool works through the axis', chart's and series' hooks
// and puts back what it replaced when it leaves.
#pragma once

#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/AxisTool.h"
#include "chart/tools/DuzTools.h"

namespace duz {

enum TAxisBreakStyle : std::uint8_t { tabSmallZigZag, tabZigZag, tabLine, tabNone };
extern const TEnumType TAxisBreakStyleType;

class TAxisBreaksTool;

class TAxisBreak : public TCollectionItem {
    DUZ_CLASS(TAxisBreak)
    DUZ_PUBLISH
public:
    explicit TAxisBreak(TCollection* Collection = nullptr);
    void Assign(const TPersistent* Source) override;
    TAxisBreakStyle AxisBreakStyle() const { return FStyle; }
    void SetAxisBreakStyle(TAxisBreakStyle Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    double StartValue() const { return FStartValue; }
    void SetStartValue(double Value);
    double EndValue() const { return FEndValue; }
    void SetEndValue(double Value);
    // Enabled and of non-zero length: the break takes effect.
    bool Effective() const { return FEnabled && FEndValue != FStartValue; }

private:
    void Repaint();
    TAxisBreakStyle FStyle = tabZigZag;
    bool FEnabled = true;
    double FStartValue = 0, FEndValue = 0;
};

class TAxisBreaks : public TOwnedCollection {
    DUZ_CLASS(TAxisBreaks)
public:
    explicit TAxisBreaks(TAxisBreaksTool* AOwner = nullptr);
    TAxisBreak* Add(double StartValue, double EndValue);
    TAxisBreak* Get(int Index) const { return static_cast<TAxisBreak*>(Items(Index)); }
    void Put(int Index, const TAxisBreak* Value) { Get(Index)->Assign(Value); }
    TAxisBreaksTool* ITool;

protected:
    void Update(TCollectionItem* Item) override;
};

class TAxisBreaksTool : public TDuzCustomToolAxis {
    DUZ_CLASS(TAxisBreaksTool)
    DUZ_PUBLISH
public:
    explicit TAxisBreaksTool(TComponent* AOwner = nullptr);
    ~TAxisBreaksTool() override;
    void Assign(const TPersistent* Source) override;
    void SetAxis(TChartAxis* Value) override;
    void SetParentChart(TCustomDuzPanel* Value) override;
    void ChartEvent(TChartToolEvent AEvent) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TAxisBreaksEditor"); }

    TAxisBreaks* Breaks() const { return FBreaks.get(); }
    void SetBreaks(const TAxisBreaks* Value) { FBreaks->Assign(Value); }
    int GapSize() const { return FGapSize; }
    void SetGapSize(int Value) { SetIntegerProperty(FGapSize, Value); }
    double ScaleAdjustment = 1e-7;

    // The removed length of the effective breaks wholly inside (From, To); sets the
    // axis' reserved gap.
    double TotalLength(double From, double To);
    // The pixel shift the breaks below Value cause.
    int BreakSizeUpTo(double Value) const;

    // The routines installed into the axis and the chart.
    int CalcXBreaks(double Value) const;
    int CalcYBreaks(double Value) const;
    double AdjustCalcPosPoint(int P) const;
    void CheckNextLabelValue(TChartAxis* Sender, double& Value) const;
    void ChartGetAxisLabel(TChartAxis* Sender, TChartSeries* Series, int ValueIndex, QString& LabelText) const;
    void AxisBreakDoAllowScroll(TChartAxis* Sender, double& AMin, double& AMax, bool& AllowScroll);
    // A point inside one of this tool's breaks is drawn as hidden; true when it was.
    bool DrawHidden(TChartSeries* Series, int ValueIndex);
    void GetMarkText(TChartSeries* Series, int ValueIndex, QString& MarkText) const;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    bool Working() const { return Active() && FBreaks->Count() > 0; }
    int CalcBreaks(double Value, bool Horizontal) const;
    // True when the gap follows its start pixel (towards larger pixel coordinates).
    bool GapAfterStart() const;
    void AxisDrawLine(TChartAxis* Sender);
    void DrawBreak(const TAxisBreak* Break);
    void DrawZigZag(int Position, int Amplitude);
    void DrawStraight(int Position);
    void DrawTicks(int Edge);
    void DrawPolygon();
    void HookAxis(TChartAxis* Axis);
    void UnhookAxis();
    // The axis' label range, line and label-walk events point at this tool.
    void InstallAxisEvents(TChartAxis* Axis);
    void HookSeries(TCustomAxisPanel* Chart);
    void UnhookSeries();
    // The chart's label, scroll and point hooks, shared by its axis breaks tools.
    void InstallChartHooks(TCustomAxisPanel* Chart);
    void RemoveChartHooks(TCustomAxisPanel* Chart);

    std::unique_ptr<TAxisBreaks> FBreaks;
    int FGapSize = 5;
    std::vector<TPoint> tmpPoints;
    TAxisCalcPosValue OldCalcX, OldCalcY;
    TAxisCalcPosPoint OldCalcPosPoint;
    TChartAxis* IHookedAxis = nullptr;
};

}  // namespace duz
