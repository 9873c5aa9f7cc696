// The map series: a palette series whose every value is one shape (a polygon, a polyline or
// a single point in axis units). A value's Z picks the shape's colour through the palette
// or the colour range; its label names the shape. Shapes are drawn flat through the axes or
// on an orthographic globe (rm3D).
#pragma once

#include "chart/maps/DuzMapPolygons.h"
#include "chart/series/Palette3D.h"

#include <array>
#include <memory>
#include <vector>

namespace duz {

class TChartAxis;
class TDuzEmboss;
class TDuzShadow;
class TPointXYFloat;
class TSeriesPointer;

enum TMapRenderMode { rmDefault, rm2D, rm3D };
extern const TEnumType TMapRenderModeType;
enum TMapMarksText { mtLabel, mtCode, mtBoth };
extern const TEnumType TMapMarksTextType;
enum TMapLegendStyle { lsPalette, lsTexts, lsGroups };
extern const TEnumType TMapLegendStyleType;
enum TMapLegendSortBy { mlsText, mlsValue, mlsNone };
extern const TEnumType TMapLegendSortByType;

// A settings object of a map: its setters repaint the map.
class TMapPersistent : public TPersistent {
    DUZ_CLASS(TMapPersistent)
public:
    explicit TMapPersistent(TMapSeries* AMap = nullptr) : IMap(AMap) {}
    TMapSeries* Map() const { return IMap; }

protected:
    // Drops the legend item list, then repaints.
    void Changed();
    void Repaint();
    TMapSeries* IMap;
};

class TMapLegendSort : public TMapPersistent {
    DUZ_CLASS(TMapLegendSort)
    DUZ_PUBLISH
public:
    using TMapPersistent::TMapPersistent;
    void Assign(const TPersistent* Source) override;
    TMapLegendSortBy By() const { return FBy; }
    void SetBy(TMapLegendSortBy Value);
    bool Inverted() const { return FInverted; }
    void SetInverted(bool Value);

private:
    TMapLegendSortBy FBy = mlsText;
    bool FInverted = false;
};

class TMapLegend : public TMapPersistent {
    DUZ_CLASS(TMapLegend)
    DUZ_PUBLISH
public:
    explicit TMapLegend(TMapSeries* AMap = nullptr);
    ~TMapLegend() override;
    void Assign(const TPersistent* Source) override;

    bool IncludeUnNamed() const { return FIncludeUnNamed; }
    void SetIncludeUnNamed(bool Value);
    bool IncludeZero() const { return FIncludeZero; }
    void SetIncludeZero(bool Value);
    TMapLegendSort* Sort() const { return FSort.get(); }
    void SetSort(const TMapLegendSort* Value);
    TMapLegendStyle Style() const { return FStyle; }
    void SetStyle(TMapLegendStyle Value);
    bool VisibleOnly() const { return FVisibleOnly; }
    void SetVisibleOnly(bool Value);

private:
    bool FIncludeUnNamed = false;
    bool FIncludeZero = false;
    std::unique_ptr<TMapLegendSort> FSort;
    TMapLegendStyle FStyle = lsPalette;
    bool FVisibleOnly = false;
};

class TMapMarks : public TMapPersistent {
    DUZ_CLASS(TMapMarks)
    DUZ_PUBLISH
public:
    using TMapPersistent::TMapPersistent;
    void Assign(const TPersistent* Source) override;

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    bool AutoTextColor() const { return FAutoTextColor; }
    void SetAutoTextColor(bool Value);
    bool Centroid() const { return FCentroid; }
    void SetCentroid(bool Value);
    TMapMarksText TextStyle() const { return FTextStyle; }
    void SetTextStyle(TMapMarksText Value);
    bool Uppercase() const { return FUppercase; }
    void SetUppercase(bool Value);

private:
    void Set(bool& Field, bool Value);
    bool FAutoSize = true;
    bool FAutoTextColor = true;
    bool FCentroid = true;
    TMapMarksText FTextStyle = mtLabel;
    bool FUppercase = false;
};

// x' = 360/pi and y' = 180/pi at the globe's limb: the globe's half width and half height
// in axis units.
constexpr double kGlobeXRadius = 114.59155902616465;
constexpr double kGlobeYRadius = 57.29577951308232;
// The globe is drawn into the fixed axis range -1..1 of rm3D: its half width becomes 1.
constexpr double kGlobeAxisScale = 1 / kGlobeXRadius;

// The sine and cosine of (k - 3600) / 10 degrees, k = 0 .. 7199, in single precision:
// built once, on first use, for the whole program.
struct TMapSinCos {
    float Sin, Cos;
};
const std::array<TMapSinCos, 7200>& MapSineTable();
// The entry of an angle given in tenths of a degree, wrapped into the table as a longitude is
// (a latitude beyond +-360 degrees would otherwise read outside it).
const TMapSinCos& MapSineEntry(int Tenths);

// The result of projecting one point on the globe: x' and y' in axis units, z >= 0 in front.
struct TSphericalPoint {
    double X = 0, Y = 0, Z = 0;
};

// The globe's settings: its disc brush, the meridian and parallel pens, and the longitude
// (X) and latitude (Y) that face the viewer.
class TMapRenderOptions : public TMapPersistent {
    DUZ_CLASS(TMapRenderOptions)
    DUZ_PUBLISH
public:
    explicit TMapRenderOptions(TMapSeries* AMap = nullptr);
    ~TMapRenderOptions() override;
    void Assign(const TPersistent* Source) override;

    TDuzBrush* Brush() const { return FBrush.get(); }
    void SetBrush(const TDuzBrush* Value);
    TDuzPen* Meridians() const { return FMeridians.get(); }
    void SetMeridians(const TDuzPen* Value);
    TDuzPen* Parallels() const { return FParallels.get(); }
    void SetParallels(const TDuzPen* Value);
    TPointXYFloat* Rotation() const { return FRotation.get(); }
    void SetRotation(const TPointXYFloat* Value);

    // Takes the rotation and the series' current axes.
    void Prepare();
    // Globe projection of a longitude and latitude in degrees.
    TSphericalPoint CalcSpherical(double Lon, double Lat) const;
    // Screen point of a globe point, displaced by the current shape's offsets.
    TPoint CalcPoint(double Lon, double Lat, double& Z) const;
    // The same without offsets, for the grid lines.
    TPointFloat CalcPoint(double Lon, double Lat) const;
    // Screen point of a flat point, displaced by the offsets.
    TPoint CalcPoint2D(double X, double Y) const;
    // The globe disc and its meridians and parallels.
    void DrawSphere(TCanvas3D* Canvas);

    // The offsets of the shape being projected (the map's plus the shape's).
    float IOffsetX = 0, IOffsetY = 0;

private:
    std::unique_ptr<TDuzBrush> FBrush;
    std::unique_ptr<TDuzPen> FMeridians;
    std::unique_ptr<TDuzPen> FParallels;
    std::unique_ptr<TPointXYFloat> FRotation;
    int ICenterLon = 0;  // tenths of a degree
    float ICosLat = 1, ISinLat = 0;
    TChartAxis* IHoriz = nullptr;
    TChartAxis* IVert = nullptr;
};

class TMapSeries : public TCustom3DPaletteSeries {
    DUZ_CLASS(TMapSeries)
    DUZ_PUBLISH
public:
    explicit TMapSeries(TComponent* AOwner = nullptr);
    ~TMapSeries() override;

    void Assign(const TPersistent* Source) override;
    void AssignFormatting(const TChartSeries* Source) override;
    // The series' own points are stored only with CanSaveData.
    void DefineProperties(TFiler& Filer) override;
    QString GetEditorClass() const override { return QStringLiteral("TMapSeriesEditor"); }
    void SetParentChart(TCustomDuzPanel* Value) override;

    // --- shapes
    TDuzPolygonList* Shapes() const { return FShapes.get(); }
    void SetShapes(const TDuzPolygonList* Value);
    TDuzPolygon* Polygon(int Index) const { return FShapes->Polygon(Index); }
    TDuzPolygon* GetPolygon(int Index) const { return Polygon(Index); }
    TDuzPolygonGroups* Groups() const { return FGroups.get(); }

    // --- values: every add creates a shape (not while reading a stream)
    int AddXY(double AXValue, double AYValue, const QString& ALabel = {}, TColor AColor = clDuzColor) override;
    void Delete(int ValueIndex) override;
    void Delete(int Start, int Quantity, bool RemoveGap = false) override;
    void Clear() override;
    void SwapValueIndex(int A, int B) override;
    // Deletes value i only (the polygon being freed asked for it).
    void DeleteValueOfShape(int ValueIndex);
    // Adds values until every shape has one (a refused add stops).
    void EnsureValueCount();

    // --- published settings
    TDuzEmboss* Emboss() const { return FEmboss.get(); }
    void SetEmboss(const TDuzShadow* Value);
    TMapLegend* MapLegend() const { return FMapLegend.get(); }
    void SetMapLegend(const TMapLegend* Value);
    TMapMarks* MapMarks() const { return FMapMarks.get(); }
    void SetMapMarks(const TMapMarks* Value);
    TFloatXY* Offset() const { return FOffset.get(); }
    void SetOffset(const TFloatXY* Value);
    TSeriesPointer* Pointer();  // created on first read
    bool HasPointer() const { return FPointer != nullptr; }
    // None frees the pointer.
    void SetPointer(const TSeriesPointer* Value);
    float PointSize() const;
    void SetPointSize(float Value);
    TMapRenderMode RenderMode() const { return FRender; }
    void SetRenderMode(TMapRenderMode Value);
    TMapRenderOptions* RenderOptions() const { return FRenderOptions.get(); }
    void SetRenderOptions(const TMapRenderOptions* Value);
    TDuzShadow* Shadow() const { return FShadow.get(); }
    void SetShadow(const TDuzShadow* Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);

    bool ILoading = false;
    bool CanSaveData = false;
    int MinSize = 0;  // pixels; 0 = no minimum

    // --- bounds
    double MinXValue() override;
    double MaxXValue() override;
    double MinYValue() override;
    double MaxYValue() override;
    TRectFloat ValueBounds();
    void ForgetValueBounds() { IBoundsDone = false; }
    void GetPaletteBounds(double& Min, double& Range) const override;
    // The value's colour by its Z (the palette or the colour range) or its own colour.
    TColor GetValueColor(int ValueIndex) const override;
    void CalcHorizMargins(int& LeftMargin, int& RightMargin) override;
    void CalcVerticalMargins(int& TopMargin, int& BottomMargin) override;

    // --- legend
    void DoBeforeDrawChart() override;
    int CountLegendItems() const override;
    int CalcLegendIndex(int Index) const override;
    QString LegendString(int LegendIndex, TLegendTextStyle Style) const override;
    TColor LegendItemColor(int LegendIndex) const override;
    int LegendToValueIndex(int LegendIndex) const override;
    int ValueIndexToLegend(int ValueIndex) const override;
    // Forgets the legend item list (rebuilt when the legend next counts its items).
    void DropLegendItems() { ILegendItems.clear(); }
    const std::vector<int>& LegendItems() const;

    QString GetMarkLabel(int ValueIndex) const override;

    // --- gallery
    int NumSampleValues() const override { return 12; }
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    void GalleryChanged3D(bool Is3D) override;
    // "Normal", "Color Range", "Colors".
    static QStringList SubGalleryNames();
    static void SetSubGallery(TMapSeries* Series, int Index);
    DUZ_SUB_GALLERY

    // --- drawing, hit test and marks
    bool IsVisible();
    void DoBeforeDrawValues() override;
    void ChangedAxisScale(TChartAxis* Axis) override;
    void DrawAllValues() override;
    void DrawValue(int ValueIndex) override;
    int Clicked(int X, int Y) override;
    bool CanDrawMark(int ValueIndex) const override;
    void DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition) override;
    void CalcSelectionPos(int ValueIndex, int& X, int& Y) override;
    double CalcPointSize();
    // The marks font size that fits a mark of MarkWidth pixels into a shape ShapeWidth wide.
    double MarkFontSize(double ShapeWidth, int MarkWidth) const;
    // The pixel depth a shape is drawn at.
    int ShapeDepth(int ValueIndex) const;
    // Every shape forgets its pixel bounds, centroid and visibility.
    void ForgetShapeBounds();

    // The 12 sample shapes, A to L.
    static const std::vector<std::vector<TPoint>>& SampleShapes();

private:
    friend class TDuzPolygon;
    friend class TDuzPolygonList;
    bool IsLoading() const;
    TColor StoredColorOf(int ValueIndex) const;
    void BuildLegendItems() const;
    void DrawShadowPass(TDuzShadow* AShadow);
    void AddSampleShape(int Index);

    std::unique_ptr<TDuzEmboss> FEmboss;
    std::unique_ptr<TDuzPolygonGroups> FGroups;
    std::unique_ptr<TMapLegend> FMapLegend;
    std::unique_ptr<TMapMarks> FMapMarks;
    std::unique_ptr<TFloatXY> FOffset;
    std::unique_ptr<TSeriesPointer> FPointer;
    TMapRenderMode FRender = rmDefault;
    std::unique_ptr<TMapRenderOptions> FRenderOptions;
    std::unique_ptr<TDuzShadow> FShadow;
    std::unique_ptr<TDuzPolygonList> FShapes;
    bool FTransparent = false;

    mutable std::vector<int> ILegendItems;
    bool IBoundsDone = false;
    TRectFloat IBounds;
    bool IAdding = false;
    bool IDestroyingMap = false;
    // While the shapes are drawn the palette bounds are taken once, not per shape.
    bool IPaletteBoundsHeld = false;
    double IPaletteMin = 0, IPaletteRange = 0;
};

// Start-up and shut-down of the map series on the gallery page "Extended".
void RegisterDuzMapSeriesUnit();
void UnRegisterDuzMapSeriesUnit();

}  // namespace duz
