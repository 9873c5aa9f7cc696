// The chart control: the axis panel completed with walls, titles, legend, palette
// selection, hit testing of its parts and mouse zoom, panning and wheel.
#pragma once

#include "chart/engine/AxisPanel.h"
#include "chart/engine/Legend.h"
#include "chart/engine/Titles.h"
#include "chart/engine/Walls.h"

#include <functional>
#include <memory>
#include <vector>

namespace duz {

enum TChartClickedPartStyle {
    cpNone, cpLegend, cpAxis, cpSeries, cpTitle, cpFoot, cpChartRect, cpSeriesMarks, cpSeriesPointer, cpSubTitle,
    cpSubFoot, cpAxisTitle
};
extern const TEnumType TChartClickedPartStyleType;

// Modifier keys that must be held for a mouse press to start panning (none by default).
extern TDuzShiftState DuzScrollKeyShift;

struct TChartClickedPart {
    TChartClickedPartStyle Part = cpNone;
    int PointIndex = -1;
    TChartSeries* ASeries = nullptr;
    TChartAxis* AAxis = nullptr;
};

// The scale of one axis before the first zoom or scroll.
struct TAxisSavedScales {
    bool Auto = true, AutoMin = true, AutoMax = true;
    double Min = 0, Max = 0;
};

class TCustomChart;

using TChartClick =
    std::function<void(TCustomChart* Sender, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y)>;
using TChartClickAxis = std::function<void(TCustomChart* Sender, TChartAxis* Axis, TDuzMouseButton Button,
                                           TDuzShiftState Shift, int X, int Y)>;
using TChartClickSeries = std::function<void(TCustomChart* Sender, TChartSeries* Series, int ValueIndex,
                                             TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y)>;
using TChartClickTitle = std::function<void(TCustomChart* Sender, TChartTitle* ATitle, TDuzMouseButton Button,
                                            TDuzShiftState Shift, int X, int Y)>;
using TOnGetLegendPos = std::function<void(TCustomChart* Sender, int Index, int& X, int& Y, int& XColor)>;
using TOnGetLegendRect = std::function<void(TCustomChart* Sender, TRect& Rect)>;
using TOnGetLegendText =
    std::function<void(TCustomAxisPanel* Sender, TLegendStyle LegendStyle, int Index, QString& LegendText)>;

// Modifier keys of the mouse events (same bits as the control layer's).
enum : TDuzShiftState { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };

class TCustomChart : public TCustomAxisPanel {
    DUZ_CLASS(TCustomChart)
    DUZ_PUBLISH
    friend class TColorPalettes;  // records the palette it applies
public:
    explicit TCustomChart(TComponent* AOwner = nullptr);
    ~TCustomChart() override;
    void Assign(const TPersistent* Source) override;

    // --- walls, titles, legend
    TChartWalls* Walls() const { return FWalls.get(); }
    TChartBackWall* BackWall() const { return FWalls->Back(); }
    TChartLeftWall* LeftWall() const { return FWalls->Left(); }
    TChartBottomWall* BottomWall() const { return FWalls->Bottom(); }
    TChartRightWall* RightWall() const { return FWalls->Right(); }
    TDuzPen* Frame() const { return BackWall()->Pen(); }
    TChartTitle* Title();
    TChartTitle* SubTitle();
    TChartTitle* Foot();
    TChartTitle* SubFoot();
    bool HasTitle() const { return FTitle != nullptr; }
    // Copy Value's settings into the title; nullptr frees it (the getter makes a new one).
    void SetTitle(const TChartTitle* Value);
    void SetSubTitle(const TChartTitle* Value);
    void SetFoot(const TChartTitle* Value);
    void SetSubFoot(const TChartTitle* Value);
    TChartLegend* Legend() const { return FLegend.get(); }

    // --- colours
    TColor GetBackColor() const override;
    void SetBackColor(TColor Value);
    int ColorPaletteIndex() const { return FColorPaletteIndex; }
    void SetColorPaletteIndex(int Value);
    // "ColorPaletteIndex", "ColorPalette" (a palette of the chart's own) and the old
    // "BackColor" (read only).
    void DefineProperties(TFiler& Filer) override;
    bool IsFreeSeriesColor(TColor AColor, bool CheckBackground, TChartSeries* ASeries) const override;

    // --- legend texts
    QString FormattedLegend(int Index);
    QString InternalFormattedLegend(TCustomChartLegend* Legend, int Index) override;
    QString FormattedValueLegend(TChartSeries* ASeries, int ValueIndex) override;
    // What the editors offer as sources: nothing of the chart's own for a series; for a
    // value list, the value lists of its series' source series by name.
    virtual void FillSeriesSourceItems(TChartSeries* ASeries, const std::function<void(const QString&)>& Proc) {}
    virtual void FillValueSourceItems(TChartValueList* ValueList, const std::function<void(const QString&)>& Proc);
    void DrawLegendShape(const TRect& Rect, TDuzPicture* Picture) override;
    QString AxisTitleOrName(TChartAxis* Axis);

    // --- series and pages
    void SeriesUp(TChartSeries* ASeries);
    void SeriesDown(TChartSeries* ASeries);
    // Swaps two series in the list (and in the group that holds both); an index on a
    // series of internal use moves on to the next series that is not.
    void ExchangeSeries(int A, int B);
    // In one chart as above; series of two charts change charts.
    void ExchangeSeries(TChartSeries* S1, TChartSeries* S2);
    void NextPage() { Pages().Next(); }
    void PreviousPage() { Pages().Previous(); }
    void RemoveAllSeries();
    bool ActiveSeriesUseAxis() const;
    bool ActiveSeriesCanZoomScroll() const;

    // --- streaming
    // The series, then the tools, then the animations.
    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
    // Detaches and frees every series, frees the tools and animations, clears the axes'
    // custom labels and custom axes, and puts every setting back to that of a new chart
    // (the chart's name and bounds stay).
    void ClearChart();

    // --- hit testing
    void CalcClickedPart(const TPoint& Pos, TChartClickedPart& Part);
    TChartClickedPart CalcNeedClickedPart(const TPoint& Pos, bool OnlyWithEvents);

    // --- zoom, panning and mouse
    void ZoomRect(const TRect& Rect);
    void ZoomPercent(double PercentZoom);
    void ZoomValues(TChartAxis* Axis, double AMin, double AMax);
    void UndoZoom() override;
    void SaveScales();
    void RestoreScales();
    bool RestoredAxisScales = true;
    const std::vector<TAxisSavedScales>& SavedScales() const { return FSavedScales; }
    void MouseDown(TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    void MouseMove(TDuzShiftState Shift, int X, int Y) override;
    void MouseUp(TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    void MouseWheel(TDuzShiftState Shift, int Delta, int X, int Y, bool& Handled) override;
    // Keys go to every active tool as ckeDown, ckeUp and ckePress.
    void KeyDown(std::uint16_t& Key, TDuzShiftState Shift) override;
    void KeyUp(std::uint16_t& Key, TDuzShiftState Shift) override;
    void KeyPress(QChar& Key) override;
    // Drag and drop over the chart (the control showing it hands them on): every active
    // tool hears them as cdeOver, cdeDrop, cdeStart and cdeEnd.
    virtual void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept);
    virtual void DragDrop(TObject* Source, int X, int Y);
    virtual void DoStartDrag(TObject*& DragObject);
    virtual void DoEndDrag(TObject* Target, int X, int Y);
    // Moves the axes by the pixel distance (DX, DY) as panning does.
    void PanBy(int DX, int DY);

    // --- events
    TChartClick OnClickBackground, OnClickLegend;
    TChartClickAxis OnClickAxis;
    TChartClickSeries OnClickSeries;
    TChartClickTitle OnClickTitle;
    TOnGetLegendPos OnGetLegendPos;
    TOnGetLegendRect OnGetLegendRect;
    TOnGetLegendText OnGetLegendText;

    // --- the legend's rows and rectangle through OnGetLegendPos and OnGetLegendRect
    void GetLegendPos(int Index, int& X, int& Y, int& XColor) override;
    void GetLegendRect(TRect& Rect) override;

    // --- pipeline contributions
    int CalcWallSize(const TChartAxis* Axis) const override;
    // The side walls' order in 3D; series with walls of their own follow it.
    bool DrawRightWallAfter() { return !DrawWallFirst(ChartRect.Right); }
    bool DrawLeftWallFirst() { return DrawWallFirst(ChartRect.Left); }

protected:
    void CalcWallsRect() override;
    void DrawWalls() override;
    void DrawTitlesAndLegend(bool BeforeSeries) override;

private:
    void HoverLegendRow(int Row);
    void DrawTitles(bool CustomOnly);
    void DrawBackWall();
    // Whether the wall at X faces away (drawn before the series), and the walls and
    // axes that wait until after the series in 3D.
    bool DrawWallFirst(int X);
    void DrawWallsAfter();
    void DrawLeftWall();
    void DrawRightWall();
    void DrawBottomWall();
    void PrepareWallCanvas(TCustomChartWall* Wall);
    void DoZoom(double TopI, double TopF, double BotI, double BotF, double LefI, double LefF, double RigI,
                double RigF);
    void PushZoomHistory();

    int FColorPaletteIndex = -1;
    std::unique_ptr<TChartTitle> FTitle, FSubTitle, FFoot, FSubFoot;
    std::unique_ptr<TChartWalls> FWalls;
    std::unique_ptr<TChartLegend> FLegend;
    std::vector<TAxisSavedScales> FSavedScales;
    bool FPanningActive = false;
    int FPanX = 0, FPanY = 0;
};

class TChart : public TCustomChart {
    DUZ_CLASS(TChart)
public:
    using TCustomChart::TCustomChart;
};

}  // namespace duz
