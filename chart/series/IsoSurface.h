// The iso-surface: a surface whose cells are cut into bands by the palette's level values,
// with level lines over the bands and side walls banded in the same colours. In a 2D chart
// the vertical axis shows Z and the bands form a filled contour map.
#pragma once

#include "chart/series/Surface.h"

#include <memory>
#include <vector>

namespace duz {

class TDuzHiddenPen;
class TIsoSurfaceSeries;
class TLevelDifs;
struct TLevelPoint;
struct TLevelPoint3D;

// The side walls of an iso-surface: banded in the level colours, lines along the bands.
class TSurfaceSides : public TPersistent {
    DUZ_CLASS(TSurfaceSides)
    DUZ_PUBLISH
public:
    explicit TSurfaceSides(TIsoSurfaceSeries* Series = nullptr);
    ~TSurfaceSides() override;
    void Assign(const TPersistent* Source) override;

    // The owning series' side brush.
    TDuzBrush* Brush() const;
    void SetBrush(const TDuzBrush* Value);
    bool Levels() const { return FLevels; }
    void SetLevels(bool Value);
    TDuzPen* Pen() const;
    void SetPen(const TDuzPen* Value);

    TIsoSurfaceSeries* ISeries;

private:
    bool FLevels = true;
    std::unique_ptr<TDuzHiddenPen> FPen;
};

class TIsoSurfaceSeries : public TSurfaceSeries {
    DUZ_CLASS(TIsoSurfaceSeries)
    DUZ_PUBLISH
public:
    explicit TIsoSurfaceSeries(TComponent* AOwner = nullptr);
    ~TIsoSurfaceSeries() override;

    void Assign(const TPersistent* Source) override;
    void AssignFormatting(const TChartSeries* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TIsoSurfaceEditor"); }

    TDuzPen* BandPen() const { return FBandPen.get(); }
    void SetBandPen(const TDuzPen* Value);
    TSurfaceSides* Sides() const { return FSides.get(); }
    void SetSides(const TSurfaceSides* Value);
    bool UseYPosition() const { return FUseY; }
    void SetUseYPosition(bool Value) { SetBooleanProperty(FUseY, Value); }
    double YPosition() const { return FYPosition; }
    void SetYPosition(double Value) { SetDoubleProperty(FYPosition, Value); }

    // Screen point of a level point: X of its X, vertical of its second coordinate.
    virtual TPoint CalcXYPoint(const TLevelPoint& P) const;

    double MinYValue() override;
    double MaxYValue() override;
    void DrawAllValues() override;
    void DrawCell(int X, int Z) override;
    // The surface's preview, with fast axes and brush and without band lines.
    void PrepareForGallery() override;

    // Draws as a hidden helper of another series: the chart is its parent while it draws,
    // but it is not in the chart's series list.
    void DrawHidden(TCustomDuzPanel* Chart);

protected:
    void PrepareCalcPos() override;
    bool ShouldDrawFast() const override { return false; }
    bool ShouldDrawSides() const override;
    void DrawSidePortion(TFourPoints& P, int Z0, int Z1) override;

private:
    bool Is3D() const;
    void PrepareBrush(TColor Color);
    void PrepareLevel(int Index);
    void FillCellLevels(bool In3D);
    void FillSegment2D(const std::vector<TLevelPoint3D>& Polygon);
    void FillSegment3D(const std::vector<TLevelPoint3D>& Polygon);
    void DrawLines();
    void DrawSegmentLine(const TLevelPoint& P1, const TLevelPoint& P2);
    int LevelPos(double Value) const;

    std::unique_ptr<TDuzPen> FBandPen;
    std::unique_ptr<TSurfaceSides> FSides;
    bool FUseY = false;
    double FYPosition = 0;

    // Valid during one drawing.
    bool HasImage = false;
    bool ITransp = false;
    int PaletteLength = 0;
    std::vector<TPoint> IPoints2D;
    std::vector<TPoint3D> IPoints3D;
    int ICalcYPos = 0;
    bool INoFixAlign = false;
    bool IIs3D = false;
    std::unique_ptr<TLevelDifs> IDifs;
    double ILevelValue = 0;
};

}  // namespace duz
