// The colour grid series: a grid of cells coloured by height, drawn as one stretched bitmap
// (one pixel per cell) or cell by cell, with grid lines, a frame and a choice of 3D plane.
#pragma once

#include "chart/canvas/Canvas3D.h"
#include "chart/series/Grid3D.h"

#include <memory>

namespace duz {

class TBitmap;
class TDuzHiddenPen;
class TDuzPen;
class TGraphic;

class TColorGridSeries : public TCustom3DGridSeries {
    DUZ_CLASS(TColorGridSeries)
    DUZ_PUBLISH
public:
    explicit TColorGridSeries(TComponent* AOwner = nullptr);
    ~TColorGridSeries() override;

    void Assign(const TPersistent* Source) override;
    void AssignFormatting(const TChartSeries* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TColorGridEditor"); }

    bool CenteredPoints() const { return FCentered; }
    void SetCenteredPoints(bool Value) { SetBooleanProperty(FCentered, Value); }
    TCanvas3DPlane DrawPlane3D() const { return FPlane3D; }
    void SetDrawPlane3D(TCanvas3DPlane Value);
    int DrawPosition() const { return FPosition; }
    void SetDrawPosition(int Value) { SetIntegerProperty(FPosition, Value); }
    TDuzPen* Frame() const;
    void SetFrame(const TDuzPen* Value);
    bool SmoothBitmap() const { return FSmoothBitmap; }
    void SetSmoothBitmap(bool Value) { SetBooleanProperty(FSmoothBitmap, Value); }
    int XGridEvery() const { return FXGridEvery; }
    void SetXGridEvery(int Value) { SetIntegerProperty(FXGridEvery, Value); }
    int ZGridEvery() const { return FZGridEvery; }
    void SetZGridEvery(int Value) { SetIntegerProperty(FZGridEvery, Value); }
    TBitmap* Bitmap() const { return FBitmap.get(); }

    // Loads a picture as the grid: one centred point per pixel, row 1 at the bottom.
    void SetBitmap(const TGraphic* Picture);

    double MinXValue() override;
    double MaxXValue() override;
    double MinYValue() override { return MinZValue(); }
    double MaxYValue() override { return MaxZValue(); }
    double MinZValue() override;
    double MaxZValue() override;
    int CalcXPos(int ValueIndex) override;
    int CalcYPos(int ValueIndex) override;
    TRect CellBounds(int ValueIndex);
    TRect CellBounds(int X, int Z);
    int Clicked(int X, int Y) override;
    void NotifyValue(TValueEvent ValueEvent, int ValueIndex) override;
    void ChangedColors() override;
    void DrawAllValues() override;
    void DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition) override;
    void GalleryChanged3D(bool Is3D) override;

    // Gallery variants: the palette's, then "No Grid", "Bottom Axis", "Left Axis".
    void PrepareForGallery() override;
    static QStringList SubGalleryNames();
    static void SetSubGallery(TColorGridSeries* Series, int Index);
    DUZ_SUB_GALLERY

private:
    double CalcMinValue(double X) const { return FCentered ? X - 0.5 : X; }
    double CalcMaxValue(double X) const;
    double XStep();
    double ZStep();
    TRect VisibleCells();
    TRect CalcDestRectangle(const TRect& R);
    int CalcDrawPos();
    int CalcGridIndex(int Line, bool Row) const;
    void DrawUsingBitmap(const TRect& R);
    void FillBitmap(const TRect& R, int Columns, int Rows);
    void DrawCellByCell();
    void DrawGrid(const TRect& D);
    void DrawFrame(const TRect& D);
    void DoCreateBitmap(int W, int H);

    std::unique_ptr<TBitmap> FBitmap;
    bool FCentered = false;
    TCanvas3DPlane FPlane3D = cpZ;
    std::unique_ptr<TDuzHiddenPen> FFrame;
    int FPosition = 0;
    bool FSmoothBitmap = false;
    int FXGridEvery = 1, FZGridEvery = 1;
    bool FXRegularSteps = false, FZRegularSteps = false;
    double FXRegularStep = -1, FZRegularStep = -1;
    bool IDirtyBitmap = true;
    TRect IOldBounds{0, 0, 0, 0};
    int IOldFlip = 0;  // the axes' inversion the bitmap was filled for
};

}  // namespace duz
