// Smooth lines for a chart: the tool installs its own antialiasing canvas as the chart's
// drawing canvas and switches its smoothing; it can also run image filters over every
// finished picture. The canvas is also a render class any chart can choose.
#pragma once

#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/engine/ChartLists.h"

#include <memory>

namespace duz {

class TAntiAliasTool;
class TFilterItems;

enum TAntiAlias { aaYes, aaNo };

class TAntiAliasCanvas : public TGDIPlusCanvas {
    DUZ_CLASS(TAntiAliasCanvas)
public:
    TAntiAliasCanvas() = default;
    ~TAntiAliasCanvas() override;
    // The canvas' smoothing itself, so that whoever switches it (a theme, say) is seen.
    TAntiAlias AntiAliasState() const { return AntiAlias() ? aaYes : aaNo; }
    void SetAntiAliasState(TAntiAlias Value);
    QString Description() const override;
    QString EditorClass() const override { return QStringLiteral("TAntiAliasEditor"); }
    TAntiAliasTool* Tool = nullptr;  // the tool that made it, while it holds it
};

class TAntiAliasTool : public TDuzCustomTool {
    DUZ_CLASS(TAntiAliasTool)
    DUZ_PUBLISH
public:
    explicit TAntiAliasTool(TComponent* AOwner = nullptr);
    ~TAntiAliasTool() override;
    void DefineProperties(TFiler& Filer) override;
    QString GetEditorClass() const override { return QStringLiteral("TAntiAliasEditor"); }
    void SetActive(bool Value) override;
    void SetParentChart(TCustomDuzPanel* Value) override;
    void ChartEvent(TChartToolEvent AEvent) override;
    QString Description() const override;
    QString LongDescription() const override;

    bool AntiAlias() const;
    void SetAntiAlias(bool Value);
    TFilterItems* Filters() const { return FFilters.get(); }
    TAntiAliasCanvas* Canvas() const { return FCanvas; }
    // The chart canvas' back buffer, when it has one.
    TBitmap* Bitmap() const;
    // The canvas going away: the tool forgets it.
    void CanvasDestroyed() { FCanvas = nullptr; }

private:
    void CheckInstall();
    std::unique_ptr<TFilterItems> FFilters;
    TAntiAliasCanvas* FCanvas = nullptr;  // owned here until the chart takes it
};

void RegisterAntiAliasUnit();
void UnRegisterAntiAliasUnit();

}  // namespace duz
