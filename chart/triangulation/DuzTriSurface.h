// A 3D surface through scattered points: their X and Z values are triangulated in the
// plane and each triangle is drawn at the points' heights in the palette's colours.
#pragma once

#include "chart/triangulation/DuzTriangulate.h"
#include "chart/series/Palette3D.h"

#include <array>
#include <memory>
#include <vector>

namespace duz {

class TDuzCachedObject;
class TDuzHiddenPen;

class TCustomTriSurfaceSeries : public TCustom3DPaletteSeries {
    DUZ_CLASS(TCustomTriSurfaceSeries)
public:
    explicit TCustomTriSurfaceSeries(TComponent* AOwner = nullptr);
    ~TCustomTriSurfaceSeries() override;

    void Assign(const TPersistent* Source) override;
    void CanvasChanged(TObject* Sender) override;
    QString GetEditorClass() const override { return QStringLiteral("TTriSurfaceSeriesEditor"); }
    void AssignFormatting(const TChartSeries* Source) override;
    void ChangedAxisScale(TChartAxis* Axis) override;
    void DoBeforeDrawValues() override;
    void DrawAllValues() override;
    void DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition) override;
    void NotifyValue(TValueEvent ValueEvent, int ValueIndex) override;
    // The number (from 1) of the triangle under (X, Y), the front one first; -1 for none.
    int Clicked(int X, int Y) override;
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    void PrepareForGallery() override;
    int NumSampleValues() const override { return 15; }

    // The palette variants, then "Wireframe", "No Line", "Border".
    static QStringList SubGalleryNames();
    static void SetSubGallery(TCustomTriSurfaceSeries* Series, int Index);
    DUZ_SUB_GALLERY

    int NumTriangles() const { return ITriangulator.NumTriangles; }
    const TTriangulator& Triangulator() const { return ITriangulator; }
    // The series point that a triangulation number stands for.
    int PointOf(int Number) const;
    // The screen points of a triangle's three vertices.
    TTrianglePoints3D TrianglePoints(int TriangleIndex) const;
    void CalcTriPoints(int TriangleIndex, TTrianglePoints3D& Points, std::array<TColor, 3>& Colors,
                       std::array<int, 3>& Indexes) const;
    // How often the points were triangulated (a new triangulation only after a change).
    int TriangulationCount() const { return ITriangulations; }
    // Triangle numbers in the order the sorted drawing paints them (back to front).
    const std::vector<int>& PaintOrder() const { return IOrder; }

    TDuzHiddenPen* Border() const { return FBorder.get(); }
    void SetBorder(const TDuzPen* Value);
    // The sorted drawing fills through the device context's own brush colour.
    bool FastBrush() const { return FFastBrush; }
    void SetFastBrush(bool Value);
    bool HideTriangles() const { return FHide; }
    void SetHideTriangles(bool Value) { SetBooleanProperty(FHide, Value); }

    bool CacheTriangles = true;
    bool Reuse3D = false;
    bool Normals = false;

private:
    void FreeCachedSurface();
    void Triangulate();
    void DrawSorted();

    std::unique_ptr<TDuzHiddenPen> FBorder;
    bool FFastBrush = false;
    bool FHide = true;
    bool IDirtyTriangles = true;
    bool IAdding = false;
    int ITriangulations = 0;
    TTriangulator ITriangulator;
    // What each triangulation number stands for in the last run (dropped repeats move).
    std::vector<int> INumbers;
    std::unique_ptr<TDuzCachedObject> ICachedSurface;
    // The sorted drawing: triangle numbers in paint order and their 2D corners.
    std::vector<int> IOrder;
    std::vector<TTrianglePoints> ICorners;
};

class TTriSurfaceSeries : public TCustomTriSurfaceSeries {
    DUZ_CLASS(TTriSurfaceSeries)
    DUZ_PUBLISH
public:
    using TCustomTriSurfaceSeries::TCustomTriSurfaceSeries;
};

void RegisterDuzTriSurfaceUnit();
void UnRegisterDuzTriSurfaceUnit();

}  // namespace duz
