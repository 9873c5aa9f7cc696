// The contour series: level lines of a grid of heights, traced cell by cell, kept in data
// units per level and converted to pixels at every drawing.
#pragma once

#include "chart/canvas/Persistent.h"
#include "chart/series/Grid3D.h"
#include "chart/series/SmoothPoints.h"

#include <functional>
#include <memory>
#include <vector>

namespace duz {

class TContourSeries;
class TIsoSurfaceSeries;
class TDuzPen;
class TDuzHiddenPen;
class TSeriesPointer;
class TSeriesMarkPosition;
class TChartAxis;

// A point of a level line in data units: X is an X value, Y a Z value of the grid.
struct TLevelPoint {
    double X = 0;
    double Y = 0;
};
// The same with its height (a Y value) as Z.
struct TLevelPoint3D {
    double X = 0;
    double Y = 0;
    double Z = 0;
};
using TLevelPoints = std::vector<TLevelPoint>;

// One polyline of a level, its points in path order.
struct TLevelSegment {
    int Count = 0;
    TLevelPoints Points;
};
using TLevelSegments = std::vector<TLevelSegment>;

using TLevelLineCallback = std::function<void(const TLevelPoint& P1, const TLevelPoint& P2)>;
using TLevelFillCallback = std::function<void(const std::vector<TLevelPoint3D>& Polygon)>;

// Where a level cuts one grid cell: the cell is split into four triangles round its centre
// and each triangle gives at most one straight piece (the CONREC method).
class TLevelDifs {
public:
    // AMin and AMax are the values of the first and the last level of the run.
    TLevelDifs(double AMin, double AMax, const TCustom3DGridSeries* ASeries);

    // Loads the cell of the points A (X, Z), B (X + 1, Z), C (X + 1, Z + 1), D (X, Z + 1);
    // false when no level of the run can cross it.
    bool Prepare(int A, int B, int C, int D, bool Only2D);
    void Loop(double Level, const TLevelLineCallback& Callback);
    // The part of the cell whose height lies in [Low, High], as convex polygons.
    void LoopFill(double Low, double High, const TLevelFillCallback& Callback);

    double DifY[5] = {};
    TLevelPoint Cell[5];
    TLevelPoint3D Cell3D[5];
    double MinLevel, MaxLevel;
    double DiffMin = 0, DiffMax = 0;
    double tmp1 = 0, tmp2 = 0, tmp3 = 0, tmp4 = 0;
    int SignHeights[5] = {};
    int SignZero = 0;

private:
    // The piece of triangle M (corner M, centre, next corner) for the level of the last
    // Loop; false when the level forms no line there.
    bool Triangle(int M, TLevelPoint& P1, TLevelPoint& P2) const;

    const std::vector<double>& IX;
    const std::vector<double>& IY;
    const std::vector<double>& IZ;
};

class TContourLevel : public TCollectionItem {
    DUZ_CLASS(TContourLevel)
    DUZ_PUBLISH
public:
    explicit TContourLevel(TCollection* Collection = nullptr);
    ~TContourLevel() override;
    void Assign(const TPersistent* Source) override;

    TContourSeries* Series() const { return ISeries; }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TDuzPen* Pen();  // the level's own pen, created on first use
    void SetPen(const TDuzPen* Value);
    bool DefaultPen() const { return !FPen; }
    bool IsPenStored() const { return !DefaultPen(); }
    QString Text() const { return FText; }
    void SetText(const QString& Value);
    double UpToValue() const { return FUpTo; }
    void SetUpToValue(double Value);

    TDuzPen* InternalPen() const;
    TColor InternalColor() const;

    // Traced lines.
    const TLevelSegments& Segments() const { return FSegments; }
    int SegmentCount() const { return FSegmentCount; }
    void AddSegment(const TLevelPoint& P1, const TLevelPoint& P2);
    void DeleteSegment(int Index);
    void ClearSegments();
    std::vector<TPoint> GetSegmentPoints(int SegmentIndex) const;
    std::vector<TPointFloat> GetSegmentPointsFloat(int SegmentIndex) const;

    bool Clicked(int X, int Y, int& PointIndex, int& SegmentIndex) const;
    bool ClickedSegment(int X, int Y, int& PointIndex, int SegmentIndex) const;

private:
    friend class TContourSeries;
    friend class TContourLevels;
    void CheckAuto();

    TColor FColor = 0;
    std::unique_ptr<TDuzPen> FPen;
    QString FText;
    double FUpTo = 0;
    int FSegmentCount = 0;
    TLevelSegments FSegments;
    TContourSeries* ISeries = nullptr;
};

class TContourLevels : public TOwnedCollection {
    DUZ_CLASS(TContourLevels)
public:
    explicit TContourLevels(TContourSeries* AOwner = nullptr);

    TContourLevel* Get(int Index) const;  // throws on a bad index
    TContourLevel* operator[](int Index) const { return Get(Index); }
    void Put(int Index, const TContourLevel* Level);
    TContourLevel* AddLevel(TColor Color, double Value);
    TContourLevel* Last() const;
    TContourSeries* Contour() const { return ISeries; }
    int Clicked(int X, int Y, int& PointIndex, int& SegmentIndex) const;

protected:
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override;

private:
    TContourSeries* ISeries;
};

// How marks label the level lines.
class TContourMarks : public TPersistent {
    DUZ_CLASS(TContourMarks)
    DUZ_PUBLISH
public:
    explicit TContourMarks(TContourSeries* AContour = nullptr);
    void Assign(const TPersistent* Source) override;

    bool AntiOverlap() const { return FAntiOverlap; }
    void SetAntiOverlap(bool Value);
    bool AtSegments() const { return FAtSegments; }
    void SetAtSegments(bool Value);
    bool ColorLevel() const { return FColorLevel; }
    void SetColorLevel(bool Value);
    int Density() const { return FDensity; }
    void SetDensity(int Value);  // at least 1
    int Margin() const { return FMargin; }
    void SetMargin(int Value);
    bool Visible() const;
    void SetVisible(bool Value);

    TContourSeries* IContour;

private:
    bool FAntiOverlap = false;
    bool FAtSegments = true;
    bool FColorLevel = false;
    int FDensity = 4;
    int FMargin = 0;
};

using TOnBeforeDrawLevelEvent = std::function<void(TContourSeries* Sender, int LevelIndex)>;
using TOnGetLevelEvent = std::function<void(TContourSeries* Sender, int LevelIndex, double& Value, TColor& Color)>;

class TContourSeries : public TCustom3DGridSeries {
    DUZ_CLASS(TContourSeries)
    DUZ_PUBLISH
public:
    explicit TContourSeries(TComponent* AOwner = nullptr);
    ~TContourSeries() override;

    void Assign(const TPersistent* Source) override;
    void AssignFormatting(const TChartSeries* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TContourSeriesEditor"); }
    void SetParentChart(TCustomDuzPanel* Value) override;

    // --- settings
    bool AutomaticLevels() const { return FAutomaticLevels; }
    void SetAutomaticLevels(bool Value);
    TDuzPen* CellPen();  // created hidden on first read
    bool HasCellPen() const { return FCellPen != nullptr; }
    void SetCellPen(const TDuzPen* Value);
    TContourMarks* ContourMarks() const { return FContourMarks.get(); }
    void SetContourMarks(const TContourMarks* Value);
    bool Filled() const;
    void SetFilled(bool Value);
    TDuzPen* Frame() const;
    void SetFrame(const TDuzPen* Value);
    bool LegendLines() const { return FLegendLines; }
    void SetLegendLines(bool Value) { SetBooleanProperty(FLegendLines, Value); }
    TContourLevels* Levels() const { return FLevels.get(); }
    void SetLevels(const TContourLevels* Value);
    bool IsLevelsStored() const { return !FAutomaticLevels; }
    TColor LinesColor() const { return FLinesColor; }
    void SetLinesColor(TColor Value) { SetColorProperty(FLinesColor, Value); }
    int NumLevels() const;
    void SetNumLevels(int Value);
    TSeriesPointer* Pointer() const { return FPointer.get(); }
    void SetPointer(const TSeriesPointer* Value);
    TSmoothPoints* Smoothing() const { return FSmoothing.get(); }
    void SetSmoothing(const TSmoothPoints* Value);
    double YPosition() const { return FYPosition; }
    void SetYPosition(double Value);
    bool YPositionLevel() const { return FYPositionLevel; }
    void SetYPositionLevel(bool Value) { SetBooleanProperty(FYPositionLevel, Value); }

    TOnBeforeDrawLevelEvent OnBeforeDrawLevel;
    TOnGetLevelEvent OnGetLevel;

    // --- levels
    void ClearAutoLevels();
    void TryCreateLevels();
    void CreateAutoLevels();
    bool SegmentsDirty() const { return IDirtySegments; }
    bool IsModifyingLevels() const { return IModifyingLevels; }

    // --- tracing
    // Traces the first RunCount levels (all when negative) through every cell.
    void CalculateLevels(int RunCount = -1);
    // Traces the levels again when the data or the levels changed since the last tracing,
    // as drawing does first, so that the segments can be known before any drawing.
    void UpdateSegments();
    void AddSegmentLine(const TLevelPoint& P1, const TLevelPoint& P2);

    // The hidden series that paints the filled bands (never in the chart's series list);
    // created at the first filled drawing.
    virtual TIsoSurfaceSeries* CreateIso();
    TIsoSurfaceSeries* FillSeries() const { return IFillSeries.get(); }

    // --- geometry
    TChartAxis* GetZAxis() const;
    virtual TPoint CalcXYPoint(const TLevelPoint& P) const;
    virtual TPointFloat CalcXYPointFloat(const TLevelPoint& P) const;

    // --- series overrides
    void DoBeforeDrawChart() override;
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    void SetPalette(const TCustom3DPalette& Value) override;
    void GetPaletteBounds(double& Min, double& Range) const override;
    void NotifyValue(TValueEvent ValueEvent, int ValueIndex) override;
    void NotifyColorChange(int ValueIndex) override;
    void ChangedColors() override { IDirtySegments = true; }
    double MinYValue() override;
    double MaxYValue() override;
    int Clicked(int X, int Y) override;
    double GetMarkValue(int ValueIndex) const override;

    int CountLegendItems() const override;
    int CalcLegendIndex(int Item) const override;
    int LegendToValueIndex(int LegendIndex) const override { return CalcLegendIndex(LegendIndex); }
    int ValueIndexToLegend(int ValueIndex) const override { return CalcLegendIndex(ValueIndex); }
    TColor LegendItemColor(int LegendIndex) const override;
    QString LegendString(int Item, TLegendTextStyle Style) const override;
    void DrawLegendShape(int ValueIndex, const TRect& Rect) override;

    static QStringList SubGalleryNames();
    static void SetSubGallery(TContourSeries* Series, int Index);
    DUZ_SUB_GALLERY

    void DrawAllValues() override;
    void DrawMarks() override;
    void DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition) override;

    // The level being traced.
    TContourLevel* TheLevel = nullptr;

private:
    friend class TContourLevel;
    friend class TContourLevels;
    struct TTempLevel;
    struct TDrawState;

    void DoInsert(int SegmentIndex, bool AtStart, const TLevelPoint& E);
    void CheckOtherSegments(int SegmentIndex, bool AtStart, const TLevelPoint& E);
    int PrepareLevels(std::vector<TTempLevel>& Levels);
    void DrawLevelLines(std::vector<TTempLevel>& Levels, int RunCount, TDrawState& S);
    void FillLevels(const std::vector<TTempLevel>& Levels);
    void DrawSingleLevelWithMarks(const std::vector<TPointFloat>& P, TDrawState& S, TDuzPen* Pen, TColor LineColor);
    void DrawLevelMark(TDrawState& S, TColor AColor, TDuzPen* Pen, TColor LineColor, double Angle, double Y,
                       double X);
    void DrawSingleMark(TDrawState& S, TColor AColor, double Value);
    void DrawPointers(const std::vector<TPointFloat>& P, TDrawState& S, TColor AColor, TColor LineColor);
    void DrawPolyline3D(const std::vector<TPointFloat>& P, int YPos);
    void DrawFrame(int YPos);

    bool FAutomaticLevels = true;
    std::unique_ptr<TDuzPen> FCellPen;
    std::unique_ptr<TContourMarks> FContourMarks;
    std::unique_ptr<TDuzHiddenPen> FFrame;
    bool FLegendLines = false;
    std::unique_ptr<TContourLevels> FLevels;
    TColor FLinesColor = 0;
    int FNumLevels = 10;
    std::unique_ptr<TSeriesPointer> FPointer;
    std::unique_ptr<TSmoothPoints> FSmoothing;
    double FYPosition = 0;
    bool FYPositionLevel = false;
    bool IDirtySegments = true;
    bool IModifyingLevels = false;
    std::unique_ptr<TIsoSurfaceSeries> IFillSeries;
};

}  // namespace duz
