// The shapes of a map series: a polygon per value (its vertices in a small series of their
// own), the collection that keeps the shapes in step with the map's values, and named
// groups of shapes. The polygon's label, colour and Z are those of the map's value of the
// same index.
#pragma once

#include "chart/canvas/Geometry.h"
#include "chart/engine/ChartSeries.h"

#include <memory>
#include <vector>

namespace duz {

class TBackImage;
class TCanvas3D;
class TDuzBrush;
class TDuzGradient;
class TDuzPen;
class TDuzPolygon;
class TFloatXY;
class TMapSeries;

// The vertices of one polygon: X the first coordinate (the longitude on a globe), Y the
// second. It lives outside any chart; its Tag holds the polygon.
class TPolygonSeries : public TChartSeries {
    DUZ_CLASS(TPolygonSeries)
public:
    explicit TPolygonSeries(TComponent* AOwner = nullptr);

    TDuzPolygon* Polygon() const { return reinterpret_cast<TDuzPolygon*>(Tag()); }

    void CanvasChanged(TObject* Sender) override;
    // Active is the polygon's visibility.
    void SetActive(bool Value) override;
    void DrawLegendShape(int ValueIndex, const TRect& Rect) override;
    void NotifyValue(TValueEvent ValueEvent, int ValueIndex) override;
    void PrepareLegendCanvas(int ValueIndex, TColor& BackColor, int& BrushStyle) override;
    // Also the map's colour of the polygon's value (the series has no chart to tell).
    void SetSeriesColor(TColor AColor) override;
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override {}

    bool IDestroying = false;

private:
    TMapSeries* Map() const;
};

class TDuzPolygon : public TCollectionItem {
    DUZ_CLASS(TDuzPolygon)
    DUZ_PUBLISH
public:
    explicit TDuzPolygon(TCollection* Collection = nullptr);
    // Deletes the map's value of this index unless the map let the polygon go first.
    ~TDuzPolygon() override;

    void Assign(const TPersistent* Source) override;
    // "Data": the vertices, written only when the map's points are its own (ManualData).
    void DefineProperties(TFiler& Filer) override;
    QString GetDisplayName() const override;

    // --- vertices
    int AddXY(double X, double Y);
    int AddXY(const TPointFloat& Point) { return AddXY(Point.X, Point.Y); }
    TPolygonSeries* Points() const { return FPoints.get(); }
    int Count() const;
    // The vertex values as single-precision points.
    std::vector<TPointFloat> PointValues() const;
    // The vertex value bounds displaced by the map's and the polygon's offsets.
    TRectFloat ValueBounds() const;
    void OffsetValues(float X, float Y);
    // Scales about the centre of the vertex value bounds.
    void Resize(float X, float Y);
    // Scales about (CX, CY): every vertex v becomes factor * v + c - c * factor.
    void ScaleAbout(double CX, double CY, float X, float Y);
    // Forgets every screen cache and the map's value bounds, then repaints the map.
    void DataChanged();

    // --- hierarchy
    TMapSeries* ParentSeries = nullptr;  // fixed when the map's collection takes the polygon
    TDuzPolygon* ParentShape = nullptr;  // not stored
    // With a parent: the parent, then every shape of that parent (this one too); without
    // one: every shape whose parent this polygon is.
    std::vector<TDuzPolygon*> Siblings() const;

    // --- published settings
    TDuzBrush* Brush() const;
    void SetBrush(const TDuzBrush* Value);
    bool Closed() const { return FClosed; }
    void SetClosed(bool Value);
    QString Code() const { return FCode; }
    void SetCode(const QString& Value);
    // The map's stored colour of this value (automatic when it has none).
    TColor Color() const;
    void SetColor(TColor Value);
    TDuzGradient* Gradient();  // created on first read
    bool HasGradient() const { return FGradient != nullptr; }
    // Assigning none frees the gradient.
    void SetGradient(const TDuzGradient* Value);
    TFloatXY* Offset() const { return FOffset.get(); }
    void SetOffset(const TFloatXY* Value);
    bool ParentBrush() const { return FParentBrush; }
    void SetParentBrush(bool Value);
    bool ParentPen() const { return FParentPen; }
    void SetParentPen(bool Value);
    TDuzPen* Pen() const;
    void SetPen(const TDuzPen* Value);
    TBackImage* Picture() const;
    void SetPicture(const TBackImage* Value);
    float Size() const { return FSize; }
    void SetSize(float Value) { FSize = Value; }
    QString Text() const;
    void SetText(const QString& Value);
    int Transparency() const { return FTransparency; }
    void SetTransparency(int Value);
    // The effective brush (the map's with ParentBrush) is clear.
    bool Transparent() const;
    void SetTransparent(bool Value);
    double Z() const;
    void SetZ(double Value);

    // --- screen side (projection, caches, hit test and drawing live with the map's drawing)
    const std::vector<TPoint>& GetPoints();
    TRect Bounds();
    TPointFloat Centroid();
    bool Visible();
    bool Clicked(int ValueIndex, int X, int Y);
    void Draw(TCanvas3D* Canvas, int ValueIndex, bool CheckHover);
    int ZNear = 0, ZFar = 0;
    // Pixel bounds, centroid and visibility (what a new axis scale or offset changes).
    void ForgetBounds();
    void ForgetPoints() { IPointsDone = false; }

private:
    friend class TMapSeries;
    void Repaint();
    int ValueIndex() const;
    TDuzBrush* EffectiveBrush() const;
    void Format(TCanvas3D* Canvas, int ValueIndex, bool CheckHover);

    bool FClosed = true;
    QString FCode;
    std::unique_ptr<TDuzGradient> FGradient;
    std::unique_ptr<TFloatXY> FOffset;
    bool FParentBrush = true;
    bool FParentPen = true;
    std::unique_ptr<TPolygonSeries> FPoints;
    float FSize = 0;
    int FTransparency = 0;

    std::vector<TPoint> IPoints;
    bool IPointsDone = false;
    TRect IBounds{0, 0, 0, 0};
    bool IBoundsDone = false;
    TPointFloat ICentroid;
    bool ICentroidDone = false;
    bool IVisible = false;
    bool IVisibleDone = false;
};

// The map's shapes; owner the map. Item i belongs to the map's value i.
class TDuzPolygonList : public TOwnedCollection {
    DUZ_CLASS(TDuzPolygonList)
public:
    explicit TDuzPolygonList(TMapSeries* AOwner = nullptr);

    TDuzPolygon* Polygon(int Index) const;
    TDuzPolygon* operator[](int Index) const { return Polygon(Index); }
    TDuzPolygon* Add() { return static_cast<TDuzPolygon*>(TCollection::Add()); }
    TMapSeries* Map() const { return IMap; }
    // First polygon whose Code (or Text) matches ignoring letter case; nullptr when none.
    TDuzPolygon* GetByCode(const QString& ACode) const;
    TDuzPolygon* GetByName(const QString& AName) const;
    // Swaps the two polygons and the map's colour, label and Z of their indexes.
    void Exchange(int Index1, int Index2);
    // Frees Count polygons at Index (each one deletes its value).
    void Delete(int Index, int Count);
    using TCollection::Delete;
    // Swaps two positions only (the values have been swapped already).
    void ExchangeItems(int Index1, int Index2);

protected:
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override;

private:
    TMapSeries* IMap;
};

// A named set of a map's shapes (not owned, not stored).
class TDuzPolygonGroup {
public:
    explicit TDuzPolygonGroup(TMapSeries* AMap) : FMap(AMap) {}

    QString Code() const { return FCode; }
    void SetCode(const QString& Value);
    QString Text() const { return FText; }
    void SetText(const QString& Value);
    TMapSeries* Map() const { return FMap; }
    std::vector<TDuzPolygon*> Shapes;

    int Count() const { return int(Shapes.size()); }
    // At least one shape is active; writing switches every shape.
    bool Visible() const;
    void SetVisible(bool Value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // The first shape's colour (clNone for an empty group); writing colours every shape.
    TColor Color() const;
    void SetColor(TColor Value);
    // AShape (or its parent shape) is one of the shapes, or the parent of one.
    bool HasShape(const TDuzPolygon* AShape) const;

    void Add(TMapSeries* AMap);
    void Add(TDuzPolygon* AShape) { Shapes.push_back(AShape); }
    void Add(const std::vector<int>& Indexes);
    void Add(int AFrom, int ATo);
    void Add(const TDuzPolygonList* AShapes, int AFrom, int ATo);

    void Offset(float X, float Y);
    // Scales every shape about the centre of their joint vertex bounds.
    void Resize(float X, float Y);

private:
    void Repaint();
    QString FCode, FText;
    TMapSeries* FMap;
};

class TDuzPolygonGroups {
public:
    explicit TDuzPolygonGroups(TMapSeries* AMap) : IMap(AMap) {}

    int Count() const { return int(FItems.size()); }
    // An index out of range raises the list index error (EDuzError).
    TDuzPolygonGroup* Get(int Index) const;
    TDuzPolygonGroup* operator[](int Index) const { return Get(Index); }
    void Put(int Index, std::unique_ptr<TDuzPolygonGroup> Group);
    TDuzPolygonGroup* Add(const QString& AName, const QString& ACode, const std::vector<TDuzPolygon*>& AShapes = {});
    void Clear() { FItems.clear(); }
    // Exact matches (letter case counts); -1 / nullptr when none.
    int IndexOfCode(const QString& ACode) const;
    TDuzPolygonGroup* GetByCode(const QString& ACode) const;
    TDuzPolygonGroup* GetByName(const QString& AName) const;
    int IndexWithShape(const TDuzPolygon* AShape) const;

    TMapSeries* IMap;

private:
    std::vector<std::unique_ptr<TDuzPolygonGroup>> FItems;
};

// The bounds of a set of float points, single precision as the shapes keep them.
TRectFloat FloatPointsBounds(const std::vector<TPointFloat>& Points);

}  // namespace duz
