// Contour lines of a grid laid out on a disc: columns are angles, rows are radii. A hidden
// contour series traces the levels; only the mapping to the screen is polar.
#pragma once

#include "chart/polar/DuzPolar.h"
#include "chart/series/Contour.h"
#include "chart/series/IsoSurface.h"

#include <memory>

namespace duz {

class TPolarContourSeries;
class TInnerContour;

// The filled bands of the inner contour, placed by the same polar mapping.
class TPolarIso : public TIsoSurfaceSeries {
    DUZ_CLASS(TPolarIso)
public:
    explicit TPolarIso(TInnerContour* AContour = nullptr) : IContour(AContour) {}
    TPoint CalcXYPoint(const TLevelPoint& P) const override;

private:
    TInnerContour* IContour;
};

class TInnerContour : public TContourSeries {
    DUZ_CLASS(TInnerContour)
public:
    explicit TInnerContour(TPolarContourSeries* APolar = nullptr) : IPolar(APolar) {}
    ~TInnerContour() override;
    TPoint CalcXYPoint(const TLevelPoint& P) const override;
    TPointFloat CalcXYPointFloat(const TLevelPoint& P) const override;
    TIsoSurfaceSeries* CreateIso() override;
    // The chart it draws into and repaints, without joining its series list.
    void SetChart(TCustomDuzPanel* Chart) { FParent = Chart; }
    // Prepares and draws into its chart.
    void DrawInto();

private:
    TPolarContourSeries* IPolar;
};

class TPolarContourSeries : public TPolarSeries {
    DUZ_CLASS(TPolarContourSeries)
    DUZ_PUBLISH
public:
    explicit TPolarContourSeries(TComponent* AOwner = nullptr);
    ~TPolarContourSeries() override;

    QString GetEditorClass() const override { return QStringLiteral("TPolarContourSeriesEditor"); }
    void SetParentChart(TCustomDuzPanel* Value) override;
    void AddValues(TChartSeries* Source) override;
    void DrawAllValues() override;
    void Clear() override;
    double MaxXValue() override;
    double MaxYValue() override;
    double MinXValue() override;
    double MinYValue() override;
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;

    // A grid value at column X, row Z; the polar series keeps a null point of it.
    int AddXYZ(int X, int Z, double Y);
    int AddNullXZ(int X, int Z);
    TInnerContour* Contour() const { return FContour.get(); }
    // Gives the inner contour this series' settings, as before it draws.
    void PrepareContour();

    bool AutomaticLevels() const;
    void SetAutomaticLevels(bool Value);
    TContourLevels* Levels() const;
    void SetLevels(const TContourLevels* Value);
    int NumLevels() const;
    void SetNumLevels(int Value);

private:
    std::unique_ptr<TInnerContour> FContour;
};

void RegisterDuzPolarContourUnit();
void UnRegisterDuzPolarContourUnit();

}  // namespace duz
