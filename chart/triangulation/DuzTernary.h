// Three-part compositions (X, Y, Z as shares of a whole) as points or bubbles inside an
// equilateral triangle with its own axes, grid, ticks, labels and corner titles.
#pragma once

#include "chart/series/CustomSeries.h"
#include "chart/series/Palette3D.h"

#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace duz {

class TDuzPen;
class TSeriesPointer;
class TCustomTextShape;
class TTextShape;
class TTernarySeries;
class TChartAxis;

enum TTernaryAxisScale { tlasUnit, tlasPercent };
enum TTernaryStyle { tsPoint, tsBubble };
enum TTernaryLegendStyle { tlsValues, tlsValuesBubble, tlsValuesBubbleWeight, tlsBubble, tlsBubbleWeight, tlsWeight };
enum TTernaryMarkStyle { tmsShort, tmsLong, tmsLongLabelled };
extern const TEnumType TTernaryAxisScaleType;
extern const TEnumType TTernaryStyleType;
extern const TEnumType TTernaryLegendStyleType;
extern const TEnumType TTernaryMarkStyleType;

using TSeriesClickPointer3DEvent = std::function<void(TTernarySeries* Sender, int ValueIndex, int X, int Y)>;

class TTernarySeries : public TCustom3DPaletteSeries {
    DUZ_CLASS(TTernarySeries)
    DUZ_PUBLISH
public:
    explicit TTernarySeries(TComponent* AOwner = nullptr);
    ~TTernarySeries() override;

    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TTernarySeriesEditor"); }
    void SetParentChart(TCustomDuzPanel* Value) override;
    void CalcVerticalMargins(int& TopMargin, int& BottomMargin) override;
    void DoBeforeDrawChart() override;
    void AssignFormatting(const TChartSeries* Source) override;
    void DoBeforeDrawValues() override;
    void DrawAllValues() override;
    void DrawLegendShape(int ValueIndex, const TRect& Rect) override;
    void DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition) override;
    void DrawValue(int ValueIndex) override;
    int CountLegendItems() const override;
    QString LegendString(int LegendIndex, TLegendTextStyle Style) const override;
    TColor GetValueColor(int ValueIndex) const override;
    int CalcXPos(int ValueIndex) override;
    int CalcYPos(int ValueIndex) override;
    int Clicked(int X, int Y) override;
    void MouseDown(int ValueIndex, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    bool RaiseClicked() const override;
    bool UseAxis() const override { return false; }
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    void PrepareForGallery() override;
    int NumSampleValues() const override { return 15; }

    int AddBubbleXYZ(double AX, double AY, double AZ, double ARadius, const QString& ALabel = {},
                     TColor AColor = 0x20000000);
    int AddBubbleXYZWeight(double AX, double AY, double AZ, double ARadius, double AWeight,
                           const QString& ALabel = {}, TColor AColor = 0x20000000);
    // Scales the three to a sum of 100 (all 0 for a sum of 0); the factor is kept.
    void HomogeniseValues(double& A, double& B, double& C);
    TPoint CalcPointFromValues(double A, double B, double C);
    TPoint CalcPointFromValues(int ValueIndex);
    static TPoint GetVectorLocation(const TPoint& P, const TPoint& Q, int Percent);
    static TPoint GetSideOffset(int D);
    // The triangle of a drawing area: apex, bottom-left, bottom-right.
    static std::array<TPoint, 3> TriangleOf(const TRect& R);
    // Divisions of the grid: 10, or 100 / the bottom axis' increment when that divides 100.
    int Divisions() const;
    // The text of an axis label of Value (0..100).
    QString LabelText(double Value) const;
    // The mark text as the mark style makes it.
    QString TernaryMarkText(int ValueIndex, const QString& Text) const;
    double PercentCoeff() const { return FPercentCoeff; }
    TPoint VertexA() const { return FVertexA; }
    TPoint VertexB() const { return FVertexB; }
    TPoint VertexC() const { return FVertexC; }
    // Where each point was drawn in the last paint ((-32768, -32768) when it was not).
    const std::vector<TPoint>& PlotPoints() const { return FPlotPoints; }

    // --- settings
    TTernaryAxisScale AxisScale() const { return FAxisScale; }
    void SetAxisScale(TTernaryAxisScale Value);
    TDuzPen* LinesPen() const { return FLinesPen.get(); }
    void SetLinesPen(const TDuzPen* Value);
    TSeriesPointer* Pointer() const { return FPointer.get(); }
    void SetPointer(const TSeriesPointer* Value);
    bool RotateLabels() const { return FRotateLabels; }
    void SetRotateLabels(bool Value) { SetBooleanProperty(FRotateLabels, Value); }
    TTernaryStyle TernaryStyle() const { return FTernaryStyle; }
    void SetTernaryStyle(TTernaryStyle Value);
    TTernaryLegendStyle TernaryLegendStyle() const { return FLegendStyle; }
    void SetTernaryLegendStyle(TTernaryLegendStyle Value);
    TTernaryMarkStyle TernaryMarkStyle() const { return FMarkStyle; }
    void SetTernaryMarkStyle(TTernaryMarkStyle Value);
    TTextShape* VertexTitle() const { return FVertexTitle.get(); }
    void SetVertexTitle(const TTextShape* Value);
    const std::array<QStringList, 3>& VertexTitles() const { return FVertexTitles; }
    void SetVertexTitles(const std::vector<QStringList>& Value);
    TChartValueList* RadiusValues() const { return FRadiusValues; }
    void SetRadiusValues(const TChartValueList* Value);
    TChartValueList* WeightValues() const { return FWeightValues; }
    void SetWeightValues(const TChartValueList* Value);

    TSeriesClickPointer3DEvent OnClickPointer;
    TOnGetPointerStyle OnGetPointerStyle;

private:
    void DrawBack();
    void DrawAxes();
    void DrawGrids();
    void DrawTicks();
    void DrawLabels();
    void DrawVertexTitles();
    // The title of one side's axis (bottom, left or right), along that side.
    void DrawAxisTitle(TChartAxis* Axis);
    // Puts Shape's top-left at P (with Text, when given), lets it size itself and draws it
    // turned by Angle.
    void DrawShapeAt(TCustomTextShape* Shape, const QString* Text, const TPoint& P, int Angle);
    void WriteLabel(int X, int Y, const QString& Text, int Angle);
    QString PercentText(int ValueIndex) const;

    TTernaryAxisScale FAxisScale = tlasPercent;
    TChartValueList* FRadiusValues;
    TChartValueList* FWeightValues;
    std::unique_ptr<TDuzPen> FLinesPen;
    std::vector<TPoint> FLeftPoints, FRightPoints, FBottomPoints, FPlotPoints;
    TPoint FVertexA, FVertexB, FVertexC;
    std::unique_ptr<TSeriesPointer> FPointer;
    bool FRotateLabels = true;
    double FPercentCoeff = 1;
    TTernaryStyle FTernaryStyle = tsPoint;
    TTernaryLegendStyle FLegendStyle = tlsValues;
    TTernaryMarkStyle FMarkStyle = tmsShort;
    std::unique_ptr<TTextShape> FVertexTitle;
    std::array<QStringList, 3> FVertexTitles;
    std::array<TPoint, 3> boundingPoly{};
};

void RegisterDuzTernaryUnit();
void UnRegisterDuzTernaryUnit();

}  // namespace duz
