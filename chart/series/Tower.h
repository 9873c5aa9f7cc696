// The tower series: one solid per grid cell rising from a base to the point's height; tower
// series of one chart can stand side by side, stacked, or stacked to 100 %.
#pragma once

#include "chart/series/Grid3D.h"

#include <vector>

namespace duz {

// Declares a grid series that shows each cell as a solid. The plain settings go through the base
// class's property setters, which get the field and the new value, while stacking ties the tower
// series of a chart together: SetStacked applies to them all and PointOrigin sums the ones below.
// The geometry of one cell is returned as a TCell, and DrawCells takes a list of tower series
// rather than working on this one alone.
class TDuzBlend;

// The enums here are unscoped, so their names land directly in namespace duz and must not clash
// with each other or with other names there.
enum TTowerStacked { tsNone, tsStacked, tsStacked100 };
extern const TEnumType TTowerStackedType;
enum TTowerStyle { tsCube, tsRectangle, tsCover, tsCylinder, tsArrow, tsCone, tsPyramid, tsSlantCube, tsVisual };
extern const TEnumType TTowerStyleType;

class TTowerSeries : public TCustom3DGridSeries {
    DUZ_CLASS(TTowerSeries)
    DUZ_PUBLISH
public:
    explicit TTowerSeries(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    void AssignFormatting(const TChartSeries* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TTowerSeriesEditor"); }
    void SetParentChart(TCustomDuzPanel* Value) override;

    bool Dark3D() const { return FDark3D; }
    void SetDark3D(bool Value) { SetBooleanProperty(FDark3D, Value); }
    double Origin() const { return FOrigin; }
    // Stores the value only and leaves UseOrigin as it is, so a caller who wants a custom origin
    // sets both.
    void SetOrigin(double Value) { SetDoubleProperty(FOrigin, Value); }
    int PercentDepth() const { return FPercDepth; }
    void SetPercentDepth(int Value) { SetIntegerProperty(FPercDepth, Value); }
    int PercentWidth() const { return FPercWidth; }
    void SetPercentWidth(int Value) { SetIntegerProperty(FPercWidth, Value); }
    TTowerStacked Stacked() const { return FStacked; }
    // Every tower series of the chart takes the same stacking.
    void SetStacked(TTowerStacked Value);
    TTowerStyle TowerStyle() const { return FTowerStyle; }
    void SetTowerStyle(TTowerStyle Value);
    bool UseOrigin() const { return FUseOrigin; }
    void SetUseOrigin(bool Value) { SetBooleanProperty(FUseOrigin, Value); }

    // The running sum of the tower series below this one (all of them with SumAll).
    double PointOrigin(int ValueIndex, bool SumAll) const;
    int CalcYPos(int ValueIndex) override;
    int GetOriginPos(int ValueIndex);
    bool IsFirstTower() const;

    double MinXValue() override;
    double MaxXValue() override;
    double MinYValue() override;
    double MaxYValue() override;
    double MinZValue() override;
    double MaxZValue() override;
    int Clicked(int X, int Y) override;
    void DrawAllValues() override;
    void DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition) override;

    void PrepareForGallery() override;
    static QStringList SubGalleryNames();
    static void SetSubGallery(TTowerSeries* Series, int Index);
    DUZ_SUB_GALLERY

private:
    // Whole-number geometry of one cell, returned by value from CalcCell. The zero defaults make a
    // fresh TCell flat instead of undefined.
    struct TCell {
        TRect R;
        int Top = 0, Base = 0, Z0 = 0, Z1 = 0;
    };
    TCell CalcCell(int ValueIndex);
    void SetOtherTowers();
    void DrawCells(const std::vector<TTowerSeries*>& Towers);
    void DoDrawCell(int X, int Z, TTowerSeries* Drawer);
    bool ClickedCell(int X, int Y, int ValueIndex);

    bool FDark3D = true;
    double FOrigin = 0;
    int FPercDepth = 100;
    int FPercWidth = 100;
    TTowerStacked FStacked = tsNone;
    TTowerStyle FTowerStyle = tsCube;
    // Off at first, so a new series keeps FOrigin at 0 with the switch unset.
    bool FUseOrigin = false;
    double IOffW = 0.5, IOffD = 0.5;
    TDuzBlend* IBlend = nullptr;
    bool IChangeBrush = false;
};

}  // namespace duz
