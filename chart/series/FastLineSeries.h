// The fast line series: very many points drawn as one thin line, skipping the points that
// add no pixel.
#pragma once

#include "chart/series/CustomLineSeries.h"

#include <vector>

namespace duz {

enum TDrawAllPointsStyle { daFirst, daMinMax };
enum TFastLineDrawStyle { flSegments, flAll };

// Very many points as one thin line: points on the pixel already reached are skipped
// (or reduced to the column's extremes) and, in the fastest setting, one polyline.
class TFastLineSeries : public TCustomLineSeries {
    DUZ_CLASS(TFastLineSeries)
    DUZ_PUBLISH
public:
    explicit TFastLineSeries(TComponent* AOwner = nullptr);

    void Assign(const TPersistent* Source) override;
    void AssignFormatting(const TChartSeries* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TFastLineSeriesEditor"); }
    // The line pen and the series colour follow each other.
    void SetSeriesColor(TColor AColor) override;
    void SetPen(const TDuzPen* Value) override;
    void PrepareLegendCanvas(int ValueIndex, TColor& BackColor, int& BrushStyle) override;
    void DrawLegendShape(int ValueIndex, const TRect& Rect) override;
    void DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition) override;

    // Gallery variants: 1 marks, 2 dotted line, 3 stairs.
    static QStringList SubGalleryNames();
    static void SetSubGallery(TFastLineSeries* Series, int Index);
    DUZ_SUB_GALLERY

    bool AutoRepaint() const { return FAutoRepaint; }
    void SetAutoRepaint(bool Value) { SetBooleanProperty(FAutoRepaint, Value); }
    int ClickTolerance() const { return FClickTolerance; }
    void SetClickTolerance(int Value) { SetIntegerProperty(FClickTolerance, Value); }
    TDrawAllPointsStyle DrawAllPointsStyle() const { return FDAPStyle; }
    void SetDrawAllPointsStyle(TDrawAllPointsStyle Value);
    bool DrawAllPoints() const { return FDrawAll; }
    void SetDrawAllPoints(bool Value) { SetBooleanProperty(FDrawAll, Value); }
    TFastLineDrawStyle DrawStyle() const { return FDrawStyle; }
    void SetDrawStyle(TFastLineDrawStyle Value);
    bool FastPen() const { return FFastPen; }
    void SetFastPen(bool Value) { SetBooleanProperty(FFastPen, Value); }
    // Kept and copied for stored charts; nulls follow TreatNulls.
    bool IgnoreNulls() const { return FIgnoreNulls; }
    void SetIgnoreNulls(bool Value) { SetBooleanProperty(FIgnoreNulls, Value); }
    bool Stairs() const { return FStairs; }
    void SetStairs(bool Value) { SetBooleanProperty(FStairs, Value); }
    bool InvertedStairs() const { return FInvertedStairs; }
    void SetInvertedStairs(bool Value) { SetBooleanProperty(FInvertedStairs, Value); }

    // The X (or Y) pixels of the prepared polyline are kept from the previous pass.
    bool ReuseXValues = false;
    bool ReuseYValues = false;
    // The polyline is drawn without the inner points of its straight horizontal and vertical
    // runs where the canvas keeps the pixels so (fewer points for the serial draw).
    bool MergeStraightRuns = true;

    bool ShouldDrawAsPolyline() const;
    // Drawn with the canvas' fast (aliased) lines.
    bool UseFastLine() const;
    bool CanBeforeParallel() const override { return ShouldDrawAsPolyline(); }
    void CalcFirstLastVisibleIndex() override;
    void CalcHorizMargins(int& LeftMargin, int& RightMargin) override;
    void CalcVerticalMargins(int& TopMargin, int& BottomMargin) override;
    void DoBeforeParallel() override;
    void DrawAllValues() override;
    void DrawValue(int ValueIndex) override;
    void NotifyNewValue(TChartSeries* Sender, int ValueIndex) override;
    int Clicked(int X, int Y) override;
    int CalcXPos(int ValueIndex) override;
    int CalcYPos(int ValueIndex) override;

    // Line calls of the last pass (one per segment, or one polyline).
    int LineCalls() const { return FLineCalls; }
    const std::vector<TPoint>& PreparedPoints() const { return IPoints; }
    // The polyline of the last pass as handed to the canvas.
    int DrawnPoints() const { return FDrawnPoints; }

private:
    int X(int i) const;
    int Y(int i) const;
    void PrepareCanvas();
    void DrawTo(int X, int Y);
    void DoDrawPoint(int i, int PX, int PY);
    void FlushColumn();
    bool CanMergeRuns() const;
    void MergeRuns();
    bool IsNewPixelPosition(int PX, int PY) const;
    bool ShouldDrawPoint(int i, int& PX, int& PY);
    void MoveTo(int X, int Y);

    bool FAutoRepaint = true;
    int FClickTolerance = 0;
    TDrawAllPointsStyle FDAPStyle = daFirst;
    bool FDrawAll = true;
    TFastLineDrawStyle FDrawStyle = flSegments;
    bool FFastPen = false;
    bool FIgnoreNulls = true;
    bool FInvertedStairs = false;
    bool FStairs = false;
    int OldX = 0, OldY = 0;
    int IMin = 0, IMax = 0;
    bool ISameX = false;
    std::vector<TPoint> IPoints;
    std::vector<TPoint> IRuns;  // IPoints without inner points of straight runs
    bool IRunsReady = false;
    int FDrawnPoints = 0;
    bool IDrawingAllValues = false;
    bool IPassDone = false;
    bool IFastLinePass = false;  // the canvas' fast line mode is on for the pass
    int FLineCalls = 0;
};

} // namespace duz
