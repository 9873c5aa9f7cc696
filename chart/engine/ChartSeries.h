// The base class of every data series: point values in value lists kept in step on
// insertion and deletion, colours, labels and pictures per point, the axes the series
// is drawn against, and the notification of linked series and of the chart.
#pragma once

#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesHost.h"
#include "chart/engine/SeriesParts.h"

#include <functional>
#include <memory>
#include <vector>

namespace duz {


class TSeriesMarks;
class TVisualsList;
class TSeriesDetail;
class TDuzPictureList;
class TDataSourcesList;
class TSeriesMarkPosition;
class TDuzSelected;
class TChartAxis;
class TDuzFunction;
class TDuzTransform;
class TChartSeries;
enum TAxisLabelStyle : int;
enum TLegendTextStyle : int;
enum TSeriesMarksStyle : int;
class TCustomTextShape;
class TCustomChartLegend;

enum THorizAxis { aTopAxis, aBottomAxis, aBothHorizAxis, aCustomHorizAxis };
extern const TEnumType THorizAxisType;
enum TVertAxis { aLeftAxis, aRightAxis, aBothVertAxis, aCustomVertAxis };
extern const TEnumType TVertAxisType;
enum TTreatNullsStyle { tnDontPaint, tnSkip, tnIgnore };
extern const TEnumType TTreatNullsStyleType;
enum TSeriesRecalcOption : unsigned { rOnDelete = 1, rOnModify = 2, rOnInsert = 4, rOnClear = 8 };
using TSeriesRecalcOptions = unsigned;

using TSeriesOnBeforeAdd = std::function<bool(TChartSeries* Sender)>;
using TSeriesOnAfterAdd = std::function<void(TChartSeries* Sender, int ValueIndex)>;
using TSeriesClick = std::function<void(TChartSeries* Sender, int ValueIndex, TDuzMouseButton Button,
                                        TDuzShiftState Shift, int X, int Y)>;
using TSeriesOnGetMarkText = std::function<void(TChartSeries* Sender, int ValueIndex, QString& MarkText)>;
using TSeriesNotify = std::function<void(TChartSeries* Sender)>;

// Where sample values start and how they spread.
struct TSeriesRandomBounds {
    double tmpX = 0, StepX = 0, tmpY = 0, MinY = 0, DifY = 0;
};
// Sample values are made outside design mode too.
extern bool DuzRandomAtRunTime;
// Adds one caption of a gallery variant (CreateSubGallery).
using TSubGalleryAdd = std::function<void(const QString& Caption)>;

// In a series class that lists its gallery variants in a static SubGalleryNames() and
// applies them in a static SetSubGallery(Series, Index): the virtual entry points (put
// it in a public section).
#define DUZ_SUB_GALLERY                                                                   \
    void CreateSubGallery(const ::duz::TSubGalleryAdd& AddSubChart) const override        \
    {                                                                                     \
        for (const QString& caption : SubGalleryNames())                                  \
            AddSubChart(caption);                                                         \
    }                                                                                     \
    void SetSubGallery(int Index) override { SetSubGallery(this, Index); }

// Palette indexes of the gallery previews' first and other series.
constexpr int clDuzGallery1 = 0;
constexpr int clDuzGallery2 = 3;

class TChartSeries : public TCustomChartSeries {
    DUZ_CLASS(TChartSeries)
    DUZ_PUBLISH
public:
    explicit TChartSeries(TComponent* AOwner = nullptr);
    ~TChartSeries() override;

    void Assign(const TPersistent* Source) override;
    void DefineProperties(TFiler& Filer) override;
    void SetParentChart(TCustomDuzPanel* Value) override;
    // The chart that holds the series, as the series see it (nullptr without one).
    TSeriesHost* Host() const { return SeriesHostOf(ParentChart()); }
    void Added() override;
    void Removed() override;

    // --- value lists
    TChartValueList* XValues() const { return FX; }
    TChartValueList* YValues() const { return FY; }
    void SetXValues(const TChartValueList* List);
    void SetYValues(const TChartValueList* List);
    TChartValueLists& ValuesList() { return FValuesList; }
    TChartValueList* MandatoryValueList() const { return FMandatory; }
    TChartValueList* NotMandatoryValueList() const { return FNotMandatory; }
    // The one of X and Y that holds the values: differs from MandatoryValueList only where a
    // series takes its values from a further list (a weight, a Z). Stored points and data
    // exports keep this pair, so neither X nor Y is lost.
    TChartValueList* PairedValueList() const { return FMandatory == FX ? FX : FY; }
    bool YMandatory() const { return FYMandatory; }
    void SetHorizontal();
    TChartValueList* GetYValueList(const QString& AListName) const;
    void ReplaceList(TChartValueList* OldList, TChartValueList* NewList);
    int Count() const { return FX->Count(); }

    // --- adding points (each returns the index used, or -1 when refused)
    virtual int AddXY(double AXValue, double AYValue, const QString& ALabel = {}, TColor AColor = 0x20000000);
    virtual int Add(double AValue, const QString& ALabel = {}, TColor AColor = 0x20000000);
    int AddX(double AXValue, const QString& ALabel = {}, TColor AColor = 0x20000000);
    int AddY(double AYValue, const QString& ALabel = {}, TColor AColor = 0x20000000);
    virtual int AddNull(const QString& ALabel = {});
    int AddNull(double Value);
    virtual int AddNullXY(double X, double Y, const QString& ALabel = {});
    int AddArray(const std::vector<double>& Values);
    int AddArray(const std::vector<int>& Values);
    int AddArray(const std::vector<double>& XValues, const std::vector<double>& YValues);
    int Add(const std::vector<double>& ADetail, const QString& ALabel, TColor AColor = 0x20000000);

    // --- deleting
    virtual void Delete(int ValueIndex);
    virtual void Delete(int Start, int Quantity, bool RemoveGap = false);
    virtual void Clear();
    virtual void ClearLists();

    // --- reading and writing points
    virtual double GetxValue(int ValueIndex) const { return FX->GetValue(ValueIndex); }
    virtual double GetyValue(int ValueIndex) const { return FY->GetValue(ValueIndex); }
    void SetXValue(int Index, double Value);
    void SetYValue(int Index, double Value);
    QString GetXLabel(int Index) const { return FLabels.GetLabel(Index); }
    void SetXLabel(int Index, const QString& Value) { FLabels.SetLabel(Index, Value); }
    TLabelsList& Labels() { return FLabels; }
    const TLabelsList& Labels() const { return FLabels; }
    virtual TColor GetValueColor(int ValueIndex) const;
    void SetValueColor(int ValueIndex, TColor AColor);
    bool HasColorList() const { return FColors != nullptr; }
    const std::vector<TColor>* ColorList() const { return FColors.get(); }
    bool IsNull(int ValueIndex) const;
    void SetNull(int ValueIndex, bool Null = true);
    void SetMarkText(int Index, const QString& Value) { SetXLabel(Index, Value); }
    virtual QString GetMarkLabel(int ValueIndex) const { return GetXLabel(ValueIndex); }
    virtual double GetMarkValue(int ValueIndex) const;
    virtual double GetOriginValue(int ValueIndex) const { return GetMarkValue(ValueIndex); }
    virtual double MaxXValue();
    virtual double MinXValue();
    virtual double MaxYValue();
    virtual double MinYValue();
    virtual double MaxZValue() { return GetZOrder(); }
    virtual double MinZValue() { return GetZOrder(); }

    // --- colours
    TColor SeriesColor() const { return FColor == 0x20000000 ? ISeriesColor : FColor; }
    TColor Color() const { return SeriesColor(); }
    TColor ExplicitColor() const { return FColor; }
    virtual void SetSeriesColor(TColor AColor);
    void ChangeInternalColor(TColor AColor);
    void SetDefaultColor();
    bool ColorEachPoint() const { return FColorEachPoint; }
    virtual void SetColorEachPoint(bool Value);
    void ColorRange(TChartValueList* AValueList, double FromValue, double ToValue, TColor AColor);
    virtual void NotifyColorChange(int ValueIndex) { Repaint(); }
    void NotifyColorChanged();
    QString ColorSource, XLabelsSource;

    // --- axes
    THorizAxis HorizAxis() const { return FHorizAxis; }
    void SetHorizAxis(THorizAxis Value);
    TVertAxis VertAxis() const { return FVertAxis; }
    void SetVertAxis(TVertAxis Value);
    TChartAxis* CustomHorizAxis() const { return FCustomHorizAxis; }
    void SetCustomHorizAxis(TChartAxis* Value);
    TChartAxis* CustomVertAxis() const { return FCustomVertAxis; }
    void SetCustomVertAxis(TChartAxis* Value);
    TChartAxis* GetHorizAxis() const { return FGetHorizAxis; }
    TChartAxis* GetVertAxis() const { return FGetVertAxis; }
    // The axis of the mandatory values: the vertical one for a YMandatory series.
    TChartAxis* MandatoryAxis() const { return FYMandatory ? FGetVertAxis : FGetHorizAxis; }
    void RecalcGetAxis();
    virtual bool AssociatedToAxis(const TChartAxis* Axis) const;
    virtual TChartValueList* ValueListOfAxis(const TChartAxis* Axis) const;
    virtual bool UseAxis() const { return true; }
    virtual bool CanZoomScroll() const { return UseAxis(); }
    // The chart's zoom turns its rectangle into values through this series' own
    // XScreenToValue and YScreenToValue (series whose scales are not the axes').
    bool FZoomSeries = false;

    // --- depth and order
    int ZOrder() const { return FZOrder; }
    void SetZOrder(int Value);
    int GetZOrder() const { return FZOrder == -1 ? IZOrder : FZOrder; }
    int IZOrder = 0;
    int Depth() const { return FDepth; }
    void SetDepth(int Value);
    int StartZ = 0, MiddleZ = 0, EndZ = 0;

    // The legend that formats this series' values in place of the chart's (not owned).
    TCustomChartLegend* ILegend = nullptr;

    // --- formats and drawing settings
    QString ValueFormat() const { return FValueFormat; }
    virtual void SetValueFormat(const QString& Value);
    QString PercentFormat() const { return FPercentFormat; }
    void SetPercentFormat(const QString& Value);
    int Transparency() const { return FTransparency; }
    virtual void SetTransparency(int Value);
    TTreatNullsStyle TreatNulls() const { return FTreatNulls; }
    void SetTreatNulls(TTreatNullsStyle Value);
    int SeriesCursor = 0;
    TSeriesRecalcOptions RecalcOptions = rOnDelete | rOnModify | rOnInsert | rOnClear;
    double DefaultNull = 0;
    int FirstVisibleIndex = -1, LastVisibleIndex = -1;
    bool ManualData = false;
    bool DontSaveData = false, ForceSaveData = false;
    int INumSampleValues = 0;
    TChartSeries* ParentSeries = nullptr;
    bool CalcVisiblePoints = true, AllowSinglePoint = true, IUseSeriesColor = true, IUseNotMandatory = true;
    bool DrawBetweenPoints = false, HasZValues = false, IHideWhenVisible = false, INoAxisMinMax = false;
    bool IsMouseInside = false;
    // The series kind needs its pen to be seen at all (always, or in 2D).
    bool IMandatoryPen = false, IMandatoryPen2D = false;
    TChartListOrder ILabelOrder = loNone;

    // --- lazily created parts
    TSeriesMarks* Marks();
    bool HasMarks() const { return FMarks != nullptr; }
    void SetMarks(const TSeriesMarks* Value);
    TDuzSelected* Selected();
    bool HasSelected() const { return FSelected != nullptr; }
    TDuzPictureList* Pictures();
    bool HasPictures() const { return FPictures != nullptr; }
    TVisualsList* Visuals();
    bool HasVisuals() const { return FVisuals != nullptr; }
    TSeriesDetail* Detail();
    bool HasDetail() const { return FDetail != nullptr; }
    TDataSourcesList* DataSources();
    bool HasDataSources() const { return FDataSources != nullptr; }
    TComponent* DataSource() const;
    // What a chart file names as the data source and whether it keeps the points: a series
    // that feeds itself through a hidden copy stores what it had before.
    virtual TComponent* StoredDataSource() const { return DataSource(); }
    std::vector<TChartSeries*>& LinkedSeries();
    TDuzFunction* FunctionType() const { return FFunction; }
    TDuzTransform* SeriesTransform() const { return FTransform.get(); }
    TDuzTransform* Transform();  // made on first use (animations move the series with it)

    // --- linking (the copying algorithms live with the data-source code)
    void AddLinkedSeries(TChartSeries* Series);
    void RemoveLinkedSeries(TChartSeries* Series);
    void RemoveAllLinkedSeries();
    void RemoveDataSource(TComponent* Value);
    // Refused sources raise ChartException; -1 when Value is none or already a source.
    int InternalSetDataSource(TComponent* Value, bool ClearOthers = true);
    // The checks of InternalSetDataSource alone: raises ChartException for a source this
    // series may not take (itself, a series depending on it, one the chart refuses).
    void CheckNewDataSource(TComponent* Value);
    void SetDataSource(TComponent* Value);
    int InternalAddDataSource(TComponent* Value);
    void InternalRemoveDataSource(TComponent* Value);
    // Reloads the points from the source, the function or sample values (not while updating).
    virtual void CheckDataSource();
    // What CheckDataSource does without a chart, and the chart's CheckDatasource by default.
    void ReloadPoints();
    // Raises ChartException when Source depends on this series (a circle of sources).
    void CheckSourceCircle(TComponent* Source);
    // Frees the old function; the new one fills this series from now on.
    virtual void SetFunction(TDuzFunction* AFunction);
    // The function is going away on its own.
    void ForgetFunction() { FFunction = nullptr; }
    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;

    // --- copying
    void AssignFormat(const TChartSeries* Source);
    virtual void AssignFormatting(const TChartSeries* Source);
    void AssignValues(TChartSeries* Source) { AddValues(Source); }

    // --- sample values (galleries, and charts being designed)
    TSeriesRandomBounds RandomBounds(int NumValues);
    // A random integer 0 .. Limit - 1 of the library's generator (0 for Limit <= 0).
    static int RandomValue(int Limit);
    // Sample values fill a series without data at run time too, or while designing.
    bool CanAddRandomPoints() const;
    // The gallery's small preview: four sample points, small hidden marks.
    virtual void PrepareForGallery();
    // The captions of the class's gallery variants, the base class's first ("Normal"
    // first of all), and the application of variant Index to this series (0: as made).
    virtual void CreateSubGallery(const TSubGalleryAdd& AddSubChart) const;
    virtual void SetSubGallery(int Index) {}

    // --- the stored points: the "Data" and "Detail" binary values
    virtual bool IsDataStored() const { return ForceSaveData || (ManualData && !DontSaveData); }
    // Both series write the same "Data" bytes.
    bool SameData(TChartSeries* Ancestor);
    virtual void WriteData(QIODevice& Stream);
    // Replaces the points; a value that does not fit its layout exactly raises EReadError
    // and leaves the series as it was.
    virtual void ReadData(QIODevice& Stream);
    // One "Data" block from Bytes at Pos, which moves past it (older chart files keep the
    // blocks one after the other behind the component stream).
    // With WholeValue the block must end where Bytes end.
    void ReadDataBlock(const QByteArray& Bytes, qint64& Pos, bool WholeValue = false);
    virtual void WriteDetail(QIODevice& Stream);
    virtual void ReadDetail(QIODevice& Stream);

    // --- update batching and notification
    void BeginUpdate() { ++IUpdating; }
    void EndUpdate();
    // Leaves one update level without the refresh the outermost EndUpdate sends.
    void EndUpdateSilently();
    bool IsUpdating() const { return IUpdating > 0; }
    void RefreshSeries();
    virtual void NotifyNewValue(TChartSeries* Sender, int ValueIndex);
    virtual void NotifyValue(TValueEvent ValueEvent, int ValueIndex);

    // --- ordering
    virtual void SwapValueIndex(int A, int B);
    virtual void CheckOrder();
    void SortByLabels(TChartListOrder Order = loAscending);
    int CompareLabelIndex(int A, int B) const;

    // --- operations the series classes override (drawing is the chart's part)
    virtual int AddChartValue(TChartSeries* Source, int ValueIndex);
    virtual void AddedValue(TChartSeries* Source, int ValueIndex);
    virtual void AddValues(TChartSeries* Source);
    virtual void DeletedValue(TChartSeries* Source, int ValueIndex) { Delete(ValueIndex); }
    virtual void BeforeCalcAxis() {}
    // Automatic z-order: the next depth row of a 3D chart (0 in 2D); an explicit one only
    // raises the chart's highest row.
    virtual void CalcZOrder();
    // Depth slot of this draw: StartZ, EndZ, MiddleZ and the marks' depth.
    virtual void CalcDepthPositions();
    virtual int CalcLegendIndex(int Index) const { return Index; }
    virtual void CalcSelectionPos(int ValueIndex, int& X, int& Y) { X = CalcXPos(ValueIndex); Y = CalcYPos(ValueIndex); }
    virtual bool CanBeforeParallel() const { return false; }
    // Null points get no mark; soft-clipped marks only for points inside the chart.
    virtual bool CanDrawMark(int ValueIndex) const;
    virtual void ChangedAxisScale(TChartAxis* Axis) {}
    // The mouse moved to (X, Y): hover index, cursor and the enter/leave events; true
    // when the series is interested and a point is under the mouse.
    virtual bool CheckMouse(int X, int Y);
    // Hover highlighting applies: the chart's and the series' hover are visible.
    bool HoverEnabled() const;
    virtual bool ClickedPointer(int ValueIndex, int tmpX, int tmpY, int X, int Y) { return false; }
    // Tools hear cteAfterDrawSeries / cteBeforeDrawSeries, then the series' event.
    virtual void DoAfterDrawValues();
    virtual void DoBeforeDrawValues();
    virtual void DoBeforeParallel() {}
    // The visible points through DrawValue in the drawing direction.
    virtual void DrawAllValues();
    virtual void DrawLegendShape(int ValueIndex, const TRect& Rect);
    // One mark at its computed position (skipped when it cannot be moved off an overlap).
    virtual void DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition);
    // The marks of the visible points, every CalcEvery-th one.
    virtual void DrawMarks();
    // The text a point's mark shows: its custom item text, or the marks' style.
    virtual QString GetMarkText(int ValueIndex);
    virtual QString GetMarkTextStyle(bool MultiLine, int ValueIndex, TSeriesMarksStyle Style);
    // Sizes Position for Text in Shape and anchors it above (X, Y).
    void CalculateMarkPosition(TCustomTextShape* Shape, const QString& Text, int X, int Y,
                               TSeriesMarkPosition& Position);
    virtual QString LegendString(int LegendIndex, TLegendTextStyle Style) const;
    virtual void DrawValue(int ValueIndex) {}
    // A point inside an interval removed from Axis (Start..End, shown as a GapSize-pixel
    // gap): nothing is drawn here; line series draw their line up to the gap.
    virtual void DrawHiddenValue(int ValueIndex, double Start, double End, int GapSize, TChartAxis* Axis) {}
    // Series are drawn first to last: not while the depth axis is inverted, turned
    // around in 3D seen from the back (rotation 90..269) on a canvas without full rotation.
    virtual bool DrawSeriesAscending() const;
    virtual bool HasPointLabels() const { return false; }
    virtual bool InvertedLegend() const { return false; }
    virtual bool IsPointInChartRect(int ValueIndex) const { return true; }
    // How far a mark overlapping R2 must move: along the value direction only.
    virtual TPoint MarkOverlap(int ValueIndex, const TRect& R1, const TRect& R2) const;
    // Another active series without z values shares this z-order (ApplyZOrder on).
    virtual bool MoreSameZOrder() const;
    virtual void PrepareLegendCanvas(int ValueIndex, TColor& BackColor, int& BrushStyle) {}
    virtual std::vector<int> SortDrawPoints(int First, int Last, bool Flag) { return {}; }
    virtual std::vector<int> SortDrawSeries(int SeriesIndex, int SeriesCount, int ValueIndex) { return {}; }
    virtual bool RaiseClicked() const { return bool(OnClick) || bool(OnDblClick); }
    // The chart's call when the mouse went down on point ValueIndex; IsPointer: on the
    // point's symbol, for series whose symbols have an event of their own.
    virtual void MouseDown(int ValueIndex, bool IsPointer, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y)
    {
        MouseDown(ValueIndex, Button, Shift, X, Y);
    }
    // OnDblClick for a double click (ssDouble in Shift), else OnClick.
    virtual void MouseDown(int ValueIndex, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y)
    {
        constexpr TDuzShiftState doubleClick = 64;  // ssDouble
        if (Shift & doubleClick) {
            if (OnDblClick)
                OnDblClick(this, ValueIndex, Button, Shift, X, Y);
        } else if (OnClick)
            OnClick(this, ValueIndex, Button, Shift, X, Y);
    }
    virtual int ValueIndexToLegend(int ValueIndex) const { return ValueIndex; }
    virtual int CountLegendItems() const { return Count(); }
    virtual int LegendToValueIndex(int LegendIndex) const { return LegendIndex; }
    virtual TColor LegendItemColor(int LegendIndex) const { return GetValueColor(LegendIndex); }
    // Pixel positions through the series' own axes (0 without axes).
    virtual int CalcXPos(int ValueIndex);
    virtual int CalcYPos(int ValueIndex);
    virtual int CalcXPosValue(double Value);
    virtual int CalcYPosValue(double Value);
    virtual double XScreenToValue(int ScreenPos);
    virtual double YScreenToValue(int ScreenPos);
    // A length along the axis in pixels (0 without axes).
    int CalcXSizeValue(double Value) const;
    int CalcYSizeValue(double Value) const;
    // A value as the axis labels it.
    QString XValueToText(double Value) const;
    QString YValueToText(double Value) const;
    // The point under the mouse (-1: none), and the mouse position as values.
    int GetCursorValueIndex();
    void GetCursorValues(double& X, double& Y);
    // The points of the visible range that lie within the axes' current ranges.
    int VisibleCount() const;
    virtual void CalcFirstLastVisibleIndex();
    // The label style this series asks of one of its axes.
    virtual TAxisLabelStyle AxisLabelStyle(const TChartAxis* Axis) const;
    virtual int Clicked(int X, int Y) { return -1; }
    // Points are drawn first to last unless the axis along them is inverted (the
    // horizontal one turned around again by the chart's inverted rotation).
    virtual bool DrawValuesForward() const;
    virtual bool DrawSeriesForward(int ValueIndex) const;
    virtual void DrawLegend(int ValueIndex, const TRect& Rect);
    virtual void FillSampleValues(int NumValues = 0);
    virtual void AddSampleValues(int NumValues, bool OnlyMandatory = false);
    virtual int NumSampleValues() const { return 25; }
    virtual bool IsValidSourceOf(const TChartSeries* Value) const { return Value != this; }
    // Whether Value can feed this series. Not the function's IsValidSource: several
    // functions compute from any series although that answers for price series only.
    virtual bool IsValidSeriesSource(const TChartSeries* Value) const { return true; }

    // --- events
    TSeriesOnBeforeAdd OnBeforeAdd;
    TSeriesOnAfterAdd OnAfterAdd;
    TSeriesNotify OnClearValues;
    TSeriesNotify BeforeDrawValues, AfterDrawValues;
    TSeriesClick OnClick, OnDblClick;
    TSeriesOnGetMarkText OnGetMarkText;
    TSeriesNotify OnMouseEnter, OnMouseLeave;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Loaded() override;
    // Marks, percentages, functions and sorting read this list; it must be one of the series'.
    void SetMandatoryValueList(TChartValueList* List) { FMandatory = List; }
    int IUpdating = 0;

private:
    TChartValueLists FValuesList;
    TChartValueList* FX = nullptr;
    TChartValueList* FY = nullptr;
    TChartValueList* FMandatory = nullptr;
    TChartValueList* FNotMandatory = nullptr;
    bool FYMandatory = true;
    TLabelsList FLabels{this};
    std::unique_ptr<std::vector<TColor>> FColors;
    std::unique_ptr<TDuzPictureList, TSeriesPartFree> FPictures;
    std::unique_ptr<TVisualsList, TSeriesPartFree> FVisuals;
    std::unique_ptr<TSeriesDetail, TSeriesPartFree> FDetail;
    std::unique_ptr<TSeriesMarks, TSeriesPartFree> FMarks;
    std::unique_ptr<TDuzSelected> FSelected;
    std::unique_ptr<TDataSourcesList, TSeriesPartFree> FDataSources;
    std::unique_ptr<std::vector<TChartSeries*>> FLinkedSeries;
    QStringList FTempDataSources;
    TDuzFunction* FFunction = nullptr;  // not owned
    std::unique_ptr<TDuzTransform> FTransform;
    TColor FColor = 0x20000000;
    TColor ISeriesColor = 0x20000000;
    bool FColorEachPoint = false;
    THorizAxis FHorizAxis = aBottomAxis;
    TVertAxis FVertAxis = aLeftAxis;
    TChartAxis* FCustomHorizAxis = nullptr;
    TChartAxis* FCustomVertAxis = nullptr;
    TChartAxis* FGetHorizAxis = nullptr;
    TChartAxis* FGetVertAxis = nullptr;
    int FZOrder = -1;
    int FDepth = -1;
    QString FValueFormat;
    QString FPercentFormat;
    int FTransparency = 0;
    TTreatNullsStyle FTreatNulls = tnDontPaint;
    bool FDestroying = false;
    // The data-source list by position (-1: not a source) and without Value.
    int IndexOfSource(const TComponent* Value) const;
    void RemoveSource(TComponent* Value);
};

// Publishes what the series classes publish (the theme template of series classes
// a theme chart does not hold).
class TThemedSeries : public TChartSeries {
    DUZ_CLASS(TThemedSeries)
public:
    using TChartSeries::TChartSeries;
};

}  // namespace duz
