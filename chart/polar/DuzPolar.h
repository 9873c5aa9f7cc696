// Series that place their points on a circle by angle and radius: the polar base with its
// grid, ticks, angle labels and centre axes, and the polar, radar and polar bar series.
#pragma once

#include "chart/engine/DuzShape.h"
#include "chart/engine/ScreenToPoint.h"
#include "chart/series/CircledSeries.h"

#include <functional>

namespace duz {

class TChartAxis;
class TChartValueList;
class TCustomPolarSeries;
class TDuzFont;

using TOnGetPolarLabel = std::function<void(TCustomPolarSeries* Sender, double Angle, int Index, QString& Text)>;

// Options of the angle labels drawn around the circle.
class TPolarLabels : public TDuzShape {
    DUZ_CLASS(TPolarLabels)
    DUZ_PUBLISH
public:
    explicit TPolarLabels(TCustomPolarSeries* APolar = nullptr);
    void Assign(const TPersistent* Source) override;

    bool AntiOverlap() const { return FAntiOverlap; }
    void SetAntiOverlap(bool Value) { Change(FAntiOverlap, Value); }
    // Angles run clockwise: switching it mirrors the series' angles (v -> 360 - v).
    bool ClockWise() const { return FClockWise; }
    void SetClockWise(bool Value);
    bool Curved() const { return FCurved; }
    void SetCurved(bool Value) { Change(FCurved, Value); }
    bool Inside() const { return FInside; }
    void SetInside(bool Value) { Change(FInside, Value); }
    // Distance from the circle, percent of the radius.
    int Margin() const { return FMargin; }
    void SetMargin(int Value);
    bool Rotated() const { return FRotated; }
    void SetRotated(bool Value) { Change(FRotated, Value); }

private:
    void Change(bool& Field, bool Value);

    bool FAntiOverlap = true;
    bool FClockWise = false;
    bool FCurved = false;
    bool FInside = false;
    int FMargin = 3;
    bool FRotated = false;
    TCustomPolarSeries* IPolar;
};

// The polar geometry: (angle, radius) to the screen, the background circle, the radial
// grid and ticks, the radius rings, the angle labels, the four axes through the centre and
// the hit test. Angles are degrees counter-clockwise from three o'clock before the
// rotation; radii follow the series' vertical axis.
class TCustomPolarSeries : public TCustomCircledSeries, public IDuzScreenToPoint {
    DUZ_CLASS(TCustomPolarSeries)
    DUZ_PUBLISH
public:
    explicit TCustomPolarSeries(TComponent* AOwner = nullptr);
    ~TCustomPolarSeries() override;

    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TPolarSeriesEditor"); }
    void SetParentChart(TCustomDuzPanel* Value) override;
    void AssignFormatting(const TChartSeries* Source) override;
    void CalcHorizMargins(int& LeftMargin, int& RightMargin) override;
    void CalcVerticalMargins(int& TopMargin, int& BottomMargin) override;
    void SetSeriesColor(TColor AColor) override;

    // --- drawing
    void DoBeforeDrawValues() override;
    void DoAfterDrawValues() override;
    void DrawValue(int ValueIndex) override;
    // Nothing on a logarithmic radius scale without span: no point has a place on it.
    void DrawAllValues() override;
    bool HasRadiusScale() const;
    void DrawLegendShape(int ValueIndex, const TRect& Rect) override;
    void DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition) override;
    bool DrawValuesForward() const override { return true; }
    bool ShouldCloseCircle() const override { return FCloseCircle; }
    int CalcXPos(int ValueIndex) override;
    int CalcYPos(int ValueIndex) override;
    int Clicked(int X, int Y) override;

    // --- gallery
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    void PrepareForGallery() override;
    // "Normal", then "No Point", "No Line", "Filled", "Labels", "No Border", "No Circle".
    static QStringList SubGalleryNames();
    static void SetSubGallery(TCustomPolarSeries* Series, int Index);
    DUZ_SUB_GALLERY

    // Drag-point tools: the angle and/or the radius under (X, Y).
    void ScreenToPoint(int X, int Y, int ValueIndex, bool ChangeX, bool ChangeY) override;

    // --- operations the polar classes replace
    // One circle of the grid (a polygon of IMaxValuesCount sides on a radar).
    virtual void DrawPolarCircle(int HalfWidth, int HalfHeight, int Z);
    virtual double GetAngleValue(int ValueIndex) const;
    virtual TChartValueList* GetAngleValues() const { return XValues(); }
    virtual QString GetCircleLabel(double Angle, int Index);
    // One point's segment from the previous point.
    virtual void InternalDrawValue(int ValueIndex, int X, int Y);
    virtual void SetAngleValues(const TChartValueList* Value) { SetXValues(Value); }
    virtual void SetAngleValue(int ValueIndex, double Value);

    // --- geometry
    // Screen point of Value on Axis' scale at Angle (degrees) within Radius pixels: the
    // centre for an empty range or a value below the scale.
    void CalcXYPosition(int Radius, const TChartAxis* Axis, double Value, double Angle, int& X, int& Y) const;
    // Radius in pixels (real) of Value on Axis' scale; negative means "at the centre".
    double CalcRadiusOf(int Radius, const TChartAxis* Axis, double Value) const;
    // The radius value at a screen point: CalcRadiusOf inverted on the points' own radii
    // (the circle's less the symbols' room), so a dragged point lands under the mouse.
    double RadiusValueAt(int X, int Y) const;
    // The grid ring of the radius value Value at depth Z.
    void DrawRing(double Value, int Z);
    // Fills the ring between the radius values Min and Max with the canvas' brush.
    void DrawZone(double Min, double Max);
    // Room for the outside labels taken from the chart rectangle; false when the chart is
    // too narrow for them.
    bool ShouldDrawLabels();
    bool DrawAxesBehind() const;
    // No active series of this class before this one (it draws the background), and no
    // series of this class after it (it draws the grid).
    bool IsFirstOfClass() const;
    bool IsLastOfClass() const;

    // --- settings
    TPolarLabels* AngleLabels() const { return FAngleLabels.get(); }
    void SetAngleLabels(const TPolarLabels* Value);
    TChartValueList* AngleValues() const { return GetAngleValues(); }
    TChartValueList* RadiusValues() const { return YValues(); }
    void SetRadiusValues(const TChartValueList* Value) { SetYValues(Value); }
    bool IsRadiusValuesStored() const;
    double AngleIncrement() const;
    void SetAngleIncrement(double Value);
    double RadiusIncrement() const;
    void SetRadiusIncrement(double Value);
    bool CloseCircle() const { return FCloseCircle; }
    void SetCloseCircle(bool Value) { SetBooleanProperty(FCloseCircle, Value); }
    // Aliases of the angle labels' options (never stored).
    bool CircleLabels() const;
    void SetCircleLabels(bool Value);
    TDuzFont* CircleLabelsFont() const;
    void SetCircleLabelsFont(const TDuzFont* Value);
    bool CircleLabelsInside() const { return FAngleLabels->Inside(); }
    void SetCircleLabelsInside(bool Value) { FAngleLabels->SetInside(Value); }
    bool CircleLabelsRotated() const { return FAngleLabels->Rotated(); }
    void SetCircleLabelsRotated(bool Value) { FAngleLabels->SetRotated(Value); }
    bool ClockWiseLabels() const { return FAngleLabels->ClockWise(); }
    void SetClockWiseLabels(bool Value) { FAngleLabels->SetClockWise(Value); }
    int LabelsMargin() const { return FAngleLabels->Margin(); }
    void SetLabelsMargin(int Value) { FAngleLabels->SetMargin(Value); }

    TOnGetPolarLabel OnGetCircleLabel;

    // 0 for a round chart, the number of spokes of a radar (circles become polygons).
    int IMaxValuesCount = 0;
    bool IShouldDrawLabels = false;
    int OldX = 0, OldY = 0;

protected:
    // The centre, grid, ticks, labels and axes (the last series of the class draws them).
    void DrawAxis();
    void DrawCircle();
    void DrawXGrid();
    void DrawYGrid();
    void DrawTicks(TDuzPen* APen, int Count, int Length, double SubStep, double Step);
    void DrawAngleLabel(int Index, double Angle);
    void CurvedText(const QString& Text, double ScreenAngle);
    void SetPenCanvas(TDuzPen* APen);
    void LinePrepareCanvas(int ValueIndex);
    void TryFillTriangle(int ValueIndex, int X, int Y);
    bool ClickedSegment(int X, int Y, const TPoint& P, const TPoint& Prev) const;

private:
    friend class TPolarLabels;
    // Replaces every angle v by 360 - v.
    void ModifyData();
    void DrawPointerLegend(bool Behind, int ValueIndex, const TRect& Rect);

    std::unique_ptr<TPolarLabels> FAngleLabels;
    bool FCloseCircle = true;
    // the axis radii of the drawing pass (DrawAxis copies them)
    int ICopyXRadius = 0, ICopyYRadius = 0;
};

// Points given by an angle and a radius value, joined in angle order around the centre.
// X keeps a copy of the radius, so the horizontal axis spans the radius range too.
class TPolarSeries : public TCustomPolarSeries {
    DUZ_CLASS(TPolarSeries)
    DUZ_PUBLISH
public:
    explicit TPolarSeries(TComponent* AOwner = nullptr);

    void DoBeforeDrawValues() override;
    void DoAfterDrawValues() override;
    int AddNull(const QString& ALabel = {}) override;
    int AddNullXY(double X, double Y, const QString& ALabel = {}) override;
    int CalcXPos(int ValueIndex) override;
    int CalcYPos(int ValueIndex) override;
    int CalcYPosValue(double Value) override;
    double XScreenToValue(int ScreenPos) override;
    double YScreenToValue(int ScreenPos) override;
    bool CanZoomScroll() const override { return true; }
    double GetAngleValue(int ValueIndex) const override;
    TChartValueList* GetAngleValues() const override { return FAngleValues; }
    void SetAngleValues(const TChartValueList* Value) override;
    void SetAngleValue(int ValueIndex, double Value) override;
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    void ScreenToPoint(int X, int Y, int ValueIndex, bool ChangeX, bool ChangeY) override;

    // Adds the point (Angle, Value); with clockwise labels the angle kept is 360 - Angle.
    virtual int AddPolar(double Angle, double Value, const QString& ALabel = {}, TColor AColor = 0x20000000);

private:
    TChartValueList* FAngleValues;  // owned by the series' value lists
    bool IClipped = false;
};

// One value per category, the categories spread evenly from the top; the grid is a polygon
// with one corner per category, labelled by the points' texts.
class TRadarSeries : public TCustomPolarSeries {
    DUZ_CLASS(TRadarSeries)
    DUZ_PUBLISH
public:
    explicit TRadarSeries(TComponent* AOwner = nullptr);

    void DoBeforeDrawChart() override;
    double GetxValue(int ValueIndex) const override;
    QString GetCircleLabel(double Angle, int Index) override;
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    void PrepareForGallery() override;
    int NumSampleValues() const override { return 5; }
};

// A polar series whose points are spokes from the centre.
class TPolarBarSeries : public TPolarSeries {
    DUZ_CLASS(TPolarBarSeries)
public:
    using TPolarSeries::TPolarSeries;
    void InternalDrawValue(int ValueIndex, int X, int Y) override;
};

// No active series of S's class comes before S in its chart (S draws the background).
bool FirstActiveOfItsClass(const TChartSeries* S);

// The gallery's view of a round series' chart: nearly flat, seen from the front, without
// labels on the right and top axes.
void PrepareRoundGalleryChart(TCustomAxisPanel* chart);

void RegisterDuzPolarUnit();
void UnRegisterDuzPolarUnit();

}  // namespace duz
