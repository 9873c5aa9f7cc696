// The surface series: a grid of heights drawn as cells in the chart's 3D box, the depth
// sort of its cells, and the registration of the 3D series.
#pragma once

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/series/Grid3D.h"

#include <memory>
#include <vector>

namespace duz {

class TDuzBlend;
class TDuzBrush;
class TDuzPen;
class TCanvas3D;
class TDuzCachedObject;
class TChartAxis;

// The loops over columns and rows: from Init while not equal to End, in steps of Inc.
struct TCellsOrientation {
    int InitX = 0, EndX = 0, IncX = 0;
    int InitZ = 0, EndZ = 0, IncZ = 0;
};

// One cell of the depth sort.
struct TCellParam {
    double Z = 0;
    int X = 0, Y = 0;
    bool Valid = false;
};

// The order in which hidden cells are drawn: Cells sorted by Z, descending for
// Direction +1, ascending for -1 (cells that are not valid compare equal to all).
void SortSurfaceCells(std::vector<TCellParam>& Cells, int Direction);

// A grid series drawn as a surface in the chart's 3D box: every cell with four corners
// is a quadrilateral coloured by the height of one corner, or by the mean height of the
// four (SmoothPalette), or all with the series brush.
class TSurfaceSeries : public TCustom3DGridSeries {
    DUZ_CLASS(TSurfaceSeries)
    DUZ_PUBLISH
public:
    explicit TSurfaceSeries(TComponent* AOwner = nullptr);
    ~TSurfaceSeries() override;

    void Assign(const TPersistent* Source) override;
    void AssignFormatting(const TChartSeries* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TSurfaceSeriesEditor"); }

    bool DotFrame() const { return FDotFrame; }
    void SetDotFrame(bool Value);
    bool WireFrame() const { return FWireFrame; }
    void SetWireFrame(bool Value);
    bool FastBrush() const { return FFastBrush; }
    void SetFastBrush(bool Value) { SetBooleanProperty(FFastBrush, Value); }
    bool HideCells() const { return FHideCells; }
    void SetHideCells(bool Value) { SetBooleanProperty(FHideCells, Value); }
    bool SmoothPalette() const { return FSmoothPalette; }
    void SetSmoothPalette(bool Value) { SetBooleanProperty(FSmoothPalette, Value); }
    bool WaterFall() const { return FWaterFall; }
    void SetWaterFall(bool Value) { SetBooleanProperty(FWaterFall, Value); }
    TDuzBrush* SideBrush() const { return FSideBrush.get(); }
    void SetSideBrush(const TDuzBrush* Value);
    TDuzPen* SideLines() const { return FSideLines.get(); }
    void SetSideLines(const TDuzPen* Value);
    TDuzPen* WaterLines() const { return FWaterLines.get(); }
    void SetWaterLines(const TDuzPen* Value);

    // Passed to canvases that draw whole surfaces themselves (full rotation).
    bool Normals() const { return FNormals; }
    void SetNormals(bool Value) { FNormals = Value; }
    bool Reuse3D() const { return FReuse3D; }
    void SetReuse3D(bool Value) { FReuse3D = Value; }
    // The grid segment between columns X-1 and X of row Z for such a canvas.
    void FastCalcPoints(int X, int Z, bool WithColors, TSurfaceVertex& Vertex) const;

    // Screen position of a point (horizontal of X, vertical of the captured heights).
    TPoint CalcPointPos(int ValueIndex) const;
    // The cell loops for the current view; also sets INextXCell and INextZCell.
    TCellsOrientation CellsOrientation();
    // The order of the cells as the unsorted drawing visits them (column, row); cells
    // without a point of their own are left out, as they draw nothing.
    std::vector<std::pair<int, int>> UnsortedCellOrder();
    // The cells of the hidden-cell drawing in its order: those with a point of their own,
    // sorted by depth; only the valid ones, with four corners, are drawn.
    std::vector<TCellParam> SortedCellOrder();
    virtual void DrawCell(int X, int Z);
    // The colour the cell (X, Z) takes; clNone leaves it out. Needs the four corners.
    TColor CellColor();

    // Gallery variants: the palette's, then "Wireframe", "Dot Frame", "Sides", "No Border".
    static QStringList SubGalleryNames();
    static void SetSubGallery(TSurfaceSeries* Series, int Index);
    DUZ_SUB_GALLERY

    void DrawAllValues() override;
    int Clicked(int X, int Y) override;
    int ClickedCell(int X, int Y);
    bool MoreSameZOrder() const override { return false; }
    // A canvas's cached surface goes stale with the data, the axes, the formatting and
    // the chart rectangle; it is dropped then and built again at the next drawing.
    void NotifyValue(TValueEvent ValueEvent, int ValueIndex) override;
    void ChangedAxisScale(TChartAxis* Axis) override;
    void CanvasChanged(TObject* Sender) override;
    void DoBeforeDrawValues() override;
    bool HasCachedSurface() const { return FCached != nullptr; }
    // Palette, then gallery mode and a 10 x 10 sample grid.
    void PrepareForGallery() override;

protected:
    void DrawSingleValue(int ValueIndex) override;
    // Captures the axes and the value arrays that CalcPointPos converts.
    virtual void PrepareCalcPos();
    virtual bool ShouldDrawSides() const;
    // One wall piece: P0 and P3 its top corners, P1 and P2 its bottom ones.
    virtual void DrawSidePortion(TFourPoints& P, int Z0, int Z1);
    virtual bool ShouldDrawFast() const;
    void FastDraw();
    bool FourGridIndex(int X, int Z);
    TFourPoints PointsTo2D(int Z0, int Z1);
    void DrawTheCell(int Z0);

    // Valid during one drawing.
    TFourPoints Points{};
    bool IsFastBrush = false;  // cell colours go straight to the device's brush
    gdi::DC* CanvasDC = nullptr;
    TDuzBlend* IBlender = nullptr;
    TCanvas3D* ICanvas = nullptr;
    const TChartAxis* ICalcX = nullptr;
    const TChartAxis* ICalcY = nullptr;
    const std::vector<double>* IXValue = nullptr;
    const std::vector<double>* IYValue = nullptr;

private:
    void PrepareCanvas(TCanvas3D* Canvas);
    // The hovered point marked by an 8 x 8 shape of the hover style at its depth.
    void DrawHover();
    bool InRangeRotation(bool& Back) const;
    bool PerspectiveCorrection() const;
    void DrawSorted();
    void DrawUnsorted();
    void DrawSides(bool Back);
    void DrawDots(int Z0);
    void DrawBlended(const TPoint* P, int Count);

    bool FDotFrame = false;
    bool FFastBrush = false;
    bool FHideCells = true;
    std::unique_ptr<TDuzBrush> FSideBrush;
    std::unique_ptr<TDuzPen> FSideLines;
    bool FSmoothPalette = false;
    bool FWaterFall = false;
    std::unique_ptr<TDuzPen> FWaterLines;
    bool FWireFrame = false;
    bool FNormals = false;
    bool FReuse3D = false;
    std::unique_ptr<TDuzCachedObject> FCached;

    bool FSameBrush = false;
};

}  // namespace duz
