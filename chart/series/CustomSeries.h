// The common base of the line, area and point series: points joined, filled or marked,
// with stacking, smoothing, legend symbol and hit testing.
#pragma once

#include "chart/series/CustomLineSeries.h"

#include <functional>
#include <memory>

namespace duz {

class TVisualBlock;

class TDuzBrush;
class TDuzPen;
class TDuzShadow;
class TDuzEmboss;
class TDuzGradient;
class TDuzBlend;
class TSmoothingFunction;

enum TCustomSeriesStack { cssNone, cssOverlap, cssStack, cssStack100 };
extern const TEnumType TCustomSeriesStackType;
enum TCustomSeriesDrawStyle { dsSegments, dsAll, dsCurve };
extern const TEnumType TCustomSeriesDrawStyleType;

class TCustomSeries;
using TSeriesClickPointerEvent = std::function<void(TCustomSeries* Sender, int ValueIndex, int X, int Y)>;
using TOnGetPointerStyle = std::function<TSeriesPointerStyle(TChartSeries* Sender, int ValueIndex)>;

// Points joined by a line, filled down to an origin, or marked with pointers; stacking,
// value ranges, margins, smoothing, legend symbol and hit testing. Drawing lives in
// CustomSeriesDraw.cpp.
class TCustomSeries : public TCustomLineSeries {
    DUZ_CLASS(TCustomSeries)
    DUZ_PUBLISH
public:
    explicit TCustomSeries(TComponent* AOwner = nullptr);
    ~TCustomSeries() override;

    void Assign(const TPersistent* Source) override;
    void AssignFormatting(const TChartSeries* Series) override;
    QString GetEditorClass() const override { return QStringLiteral("TCustomSeriesEditor"); }
    void SetParentChart(TCustomDuzPanel* Value) override;

    // --- settings
    TDuzBrush* AreaChartBrush() const { return FAreaBrush.get(); }
    void SetAreaChartBrush(const TDuzBrush* Value);
    TBrushStyle AreaBrush() const;
    void SetAreaBrush(TBrushStyle Value);
    TColor AreaColor() const { return FAreaColor; }
    void SetAreaColor(TColor Value) { SetColorProperty(FAreaColor, Value); }
    TDuzPen* AreaLinesPen() const { return FAreaLinesPen.get(); }
    void SetAreaLinesPen(const TDuzPen* Value);
    bool ClickableLine() const { return FClickableLine; }
    void SetClickableLine(bool Value) { SetBooleanProperty(FClickableLine, Value); }
    int ClickTolerance() const { return FClickTolerance; }
    void SetClickTolerance(int Value) { SetIntegerProperty(FClickTolerance, Value); }
    // Set without a repaint: only the next click reads them.
    void ChangeClickableLine(bool Value) { FClickableLine = Value; }
    void ChangeClickTolerance(int Value) { FClickTolerance = Value; }
    bool ColorEachLine() const { return FColorEachLine; }
    void SetColorEachLine(bool Value) { SetBooleanProperty(FColorEachLine, Value); }
    bool Dark3D() const { return FDark3D; }
    void SetDark3D(bool Value) { SetBooleanProperty(FDark3D, Value); }
    bool DrawArea() const { return FDrawArea; }
    void SetDrawArea(bool Value) { SetBooleanProperty(FDrawArea, Value); }
    bool DrawLine() const { return FDrawLine; }
    TCustomSeriesDrawStyle DrawStyle() const { return FDrawStyle; }
    void SetDrawStyle(TCustomSeriesDrawStyle Value);
    TDuzEmboss* Emboss() const { return FEmboss.get(); }
    void SetEmboss(const TDuzEmboss* Value);
    bool InflateMargins() const { return FInflateMargins; }
    void SetInflateMargins(bool Value) { SetBooleanProperty(FInflateMargins, Value); }
    bool InvertedStairs() const { return FInvertedStairs; }
    void SetInvertedStairs(bool Value) { SetBooleanProperty(FInvertedStairs, Value); }
    int LineHeight() const { return FLineHeight; }
    void SetLineHeight(int Value) { SetIntegerProperty(FLineHeight, Value); }
    TDuzPen* OutLine();  // created on first read
    bool HasOutLine() const { return FOutLine != nullptr; }
    void SetOutLine(const TDuzPen* Value);
    TSeriesPointerItems* Pointer() const { return FPointer.get(); }
    void SetPointer(const TSeriesPointer* Value);
    bool PointerBehind() const { return FPointerBehind; }
    void SetPointerBehind(bool Value) { SetBooleanProperty(FPointerBehind, Value); }
    TDuzShadow* Shadow() const { return FShadow.get(); }
    void SetShadow(const TDuzShadow* Value);
    bool Smoothed() const { return FSmoothed; }
    virtual void SetSmoothed(bool Value);
    TCustomSeriesStack Stacked() const { return FStacked; }
    void SetStacked(TCustomSeriesStack Value);
    bool Stairs() const { return FStairs; }
    void SetStairs(bool Value) { SetBooleanProperty(FStairs, Value); }
    TBrushStyle LineBrush() const;
    void SetLineBrush(TBrushStyle Value);
    virtual TDuzGradient* GetGradient() const;
    void SetGradient(const TDuzGradient* Value);

    TSeriesClickPointerEvent OnClickPointer;
    TOnGetPointerStyle OnGetPointerStyle;

    // --- points
    void Clear() override;
    void Delete(int ValueIndex) override;
    using TChartSeries::Delete;
    void SwapValueIndex(int A, int B) override;

    // --- brushes and colours
    virtual void ResetBrush();
    TColor GetAreaBrushColor(TColor AColor) const;

    // --- pointers and marks
    TSeriesPointerStyle DoGetPointerStyle(int ValueIndex) const;
    virtual void PreparePointer(int ValueIndex) {}
    void DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition) override;
    virtual int CalcMarkLength() const;

    // --- geometry and ranges
    double PointOrigin(int ValueIndex, bool SumAll) const;
    int CalcStackedPos(int ValueIndex, double Value);
    virtual int GetOriginPos(int ValueIndex);
    int CalcXPos(int ValueIndex) override;
    int CalcYPos(int ValueIndex) override;
    int CalcXPosValue(double Value) override;
    int CalcYPosValue(double Value) override;
    virtual bool SameClassOrigin(const TChartSeries* Series) const;
    virtual double CalcMinMaxValue(bool IsMin) const;
    double MaxXValue() override;
    double MinXValue() override;
    double MaxYValue() override;
    double MinYValue() override;
    void CalcHorizMargins(int& LeftMargin, int& RightMargin) override;
    void CalcVerticalMargins(int& TopMargin, int& BottomMargin) override;
    bool IsPointInChartRect(int ValueIndex) const override;
    void CalcFirstLastVisibleIndex() override;
    void CalcZOrder() override;

    // --- smoothing (before every chart drawing)
    void DoBeforeDrawChart() override;
    TCustomSeries* SmoothSource() const { return FSmoothSeries; }

    // --- legend
    void DrawLegendShape(int ValueIndex, const TRect& Rect) override;
    void LinePrepareCanvas(TCanvas3D* ACanvas, TColor AColor);

    // --- mouse
    int Clicked(int X, int Y) override;
    bool ClickedPointer(int ValueIndex, int tmpX, int tmpY, int X, int Y) override;
    bool RaiseClicked() const override;
    // After OnClick or OnDblClick, OnClickPointer for a click on the point's symbol.
    void MouseDown(int ValueIndex, bool IsPointer, TDuzMouseButton Button, TDuzShiftState Shift, int X,
                   int Y) override;
    using TCustomLineSeries::MouseDown;

    // --- drawing (CustomSeriesDraw.cpp)
    void DoBeforeParallel() override;
    void DrawAllValues() override;
    void DrawValue(int ValueIndex) override;
    void DrawHiddenValue(int ValueIndex, double Start, double End, int GapSize, TChartAxis* Axis) override;
    bool DoDrawAll(TDuzPen* APen, TColor AColor, bool DrawPointers);
    virtual void DrawPointer(int AX, int AY, TColor AColor, int ValueIndex);
    // A point of pointer style psVisual drawn with its visual block.
    void DrawVisual(const TRect& Rect, TSeriesPointer* Pointer, TVisualBlock* Visual, TColor Color);
    // Prepares the visuals' template block for this pass (bounds, depth, pen, brush).
    void DrawTemplate();
    int CalcPosLeftRight(double Value, int Index, int PrevIndex);
    float DisplayLast = 1.0f;
    // Line calls of the last pass (segments, polylines, polygons).
    int DrawCalls() const { return FDrawCalls; }

    // The largest coordinate handed to the canvas for a line.
    static int DuzMaxPixelPosLine;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

public:
    // While smoothed a chart file keeps the series as it was: its former data source or
    // its own points, and not the smoothing function.
    TComponent* StoredDataSource() const override;
    bool IsDataStored() const override;
    void WriteData(QIODevice& Stream) override;
    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;

protected:
    bool SmoothingActive() const { return FSmoothSeries && DataSource() == FSmoothSeries; }
    bool FDrawLine = false;
    void SetFixedNoLine();
    bool IsVertical() const { return YMandatory(); }
    TChartAxis* ValueAxis() const;
    TChartAxis* PositionAxis() const;
    virtual int FirstDisplayedIndex() const;
    virtual int LastDisplayedIndex() const;

private:
    void InternalCalcMargin(bool SameSide, bool Horizontal, int& A, int& B);
    void SmoothSeries();
    void FreeSmoothSeries();
    void ChangedBrush(TObject* Sender);
    // drawing helpers
    // Describes point i (after its step corner when WithStep) to the visual template.
    void AddTemplatePoint(int i, bool WithStep);
    void DrawPoint(int i, bool DrawPointers);
    void DrawPreviousPoint(int i);
    void TryDrawPointer(int i);
    void PointersPhase(int i, bool Behind);
    void DrawArea2Or3D(int i);
    void DrawLine2D(int i);
    void DrawLine3D(int i);
    void TryFixOverflowCoordinates(int i);
    void CheckMaxPixelXY(int i, int& A, int& B);
    void DrawOnePass();
    void DrawDecorations();
    TDuzBlend* BeginBlend(const TRect& R);
    void EndBlend(TDuzBlend* Blend);

    std::unique_ptr<TDuzBrush> FAreaBrush;
    TColor FAreaColor = 0x20000000;
    std::unique_ptr<TDuzPen> FAreaLinesPen;
    bool FClickableLine = true;
    int FClickTolerance = 0;
    bool FColorEachLine = true;
    bool FDark3D = true;
    bool FDrawArea = false;
    TCustomSeriesDrawStyle FDrawStyle = dsSegments;
    std::unique_ptr<TDuzEmboss> FEmboss;
    bool FInflateMargins = true;
    bool FInvertedStairs = false;
    int FLineHeight = 0;
    std::unique_ptr<TDuzPen> FOutLine;
    std::unique_ptr<TSeriesPointerItems> FPointer;
    bool FPointerBehind = false;
    std::unique_ptr<TDuzShadow> FShadow;
    bool FSmoothed = false;
    TCustomSeries* FSmoothSeries = nullptr;  // owned through this series
    TComponent* OldDataSource = nullptr;    // the data source smoothing replaced
    bool OldManualData = false;             // whether the points before smoothing were the series' own
    TCustomSeriesStack FStacked = cssNone;
    bool FStairs = false;
    bool FDirty = false;

    // state of one drawing pass
    int BottomPos = 0, OldBottomPos = 0;
    int OldX = 0, OldY = 0;
    int X = 0, Y = 0;  // the current point P
    TColor OldColor = 0;
    TColor CurColor = 0;
    double tmpDark3DRatio = 0;
    TRect IClientRect{};
    bool IDrawingAllValues = false;
    // The series describes itself to its visuals' template block in this pass.
    bool HasTemplate = false;
    bool IPassDone = false;
    // The previous point lies in a removed interval: it has no pointer of its own.
    bool IOldHidden = false;
    int FDrawCalls = 0;
    int ICurrent = 0, INeighbour = 0;
    bool ILinePenReady = false;
    TColor ILinePenColor = 0;
};

}  // namespace duz
