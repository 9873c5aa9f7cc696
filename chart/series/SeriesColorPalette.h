// Value colouring by the palette rules for series that are no palette series themselves:
// a hidden palette series in a private chart computes the colours.
#pragma once

#include "chart/engine/Chart.h"
#include "chart/series/Palette3D.h"

#include <memory>

namespace duz {

class TChartSeries;

// A chart that never paints: a repaint request repaints the series it is linked to.
class TSpecialChart : public TCustomChart {
    DUZ_CLASS(TSpecialChart)
public:
    explicit TSpecialChart(TComponent* AOwner = nullptr) : TCustomChart(AOwner) {}
    void Invalidate() override;
    TChartSeries* ILink = nullptr;
};

// A palette series with no behaviour of its own (its palette settings published, so that
// the palette editor can edit them).
class TPaletteSeries : public TCustom3DPaletteSeries {
    DUZ_CLASS(TPaletteSeries)
    DUZ_PUBLISH
public:
    using TCustom3DPaletteSeries::TCustom3DPaletteSeries;
};

class TSeriesColorPalette : public TPersistent {
    DUZ_CLASS(TSeriesColorPalette)
    DUZ_PUBLISH
public:
    explicit TSeriesColorPalette(TChartSeries* AOwner = nullptr);
    ~TSeriesColorPalette() override;
    void Assign(const TPersistent* Source) override;

    // Spans the hidden series over A..B (either order) in AColor and prepares its palette.
    void InitColors(TColor AColor, double A, double B);
    TColor GetValueColorValue(double Value) const { return Series->GetValueColorValue(Value); }

    TColor EndColor() const { return Series->EndColor(); }
    void SetEndColor(TColor Value) { Series->SetEndColor(Value); }
    TColor MidColor() const { return Series->MidColor(); }
    void SetMidColor(TColor Value) { Series->SetMidColor(Value); }
    int LegendEvery() const { return Series->LegendEvery(); }
    void SetLegendEvery(int Value) { Series->SetLegendEvery(Value); }
    double PaletteMin() const { return Series->PaletteMin(); }
    void SetPaletteMin(double Value) { Series->SetPaletteMin(Value); }
    double PaletteStep() const { return Series->PaletteStep(); }
    void SetPaletteStep(double Value) { Series->SetPaletteStep(Value); }
    int PaletteSteps() const { return Series->PaletteSteps(); }
    void SetPaletteSteps(int Value) { Series->SetPaletteSteps(Value); }
    TDuzPaletteStyle PaletteStyle() const { return Series->PaletteStyle(); }
    void SetPaletteStyle(TDuzPaletteStyle Value) { Series->SetPaletteStyle(Value); }
    TColor StartColor() const { return Series->StartColor(); }
    void SetStartColor(TColor Value) { Series->SetStartColor(Value); }
    bool UseColorRange() const { return Series->UseColorRange(); }
    void SetUseColorRange(bool Value) { Series->SetUseColorRange(Value); }
    bool UsePalette() const { return Series->UsePalette(); }
    void SetUsePalette(bool Value) { Series->SetUsePalette(Value); }
    bool UsePaletteMin() const { return Series->UsePaletteMin(); }
    void SetUsePaletteMin(bool Value) { Series->SetUsePaletteMin(Value); }
    const TCustom3DPalette& Palette() const { return Series->Palette(); }
    void SetPalette(const TCustom3DPalette& Value) { Series->SetPalette(Value); }

    std::unique_ptr<TSpecialChart> IChart;
    std::unique_ptr<TPaletteSeries> Series;
};

}  // namespace duz
