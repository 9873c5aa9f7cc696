// One axis of a chart: its scale (automatic or fixed range, 1-2-5, logarithmic and
// calendar increments, value <-> pixel conversion), its labels (which values get one,
// their texts, overlap tests) and its drawing (line, ticks, grids, title).
#pragma once

#include "chart/canvas/DuzPen.h"
#include "chart/canvas/Persistent.h"
#include "chart/engine/ChartException.h"
#include "chart/engine/TextShape.h"

#include <QString>

class QIODevice;

#include <functional>
#include <memory>
#include <vector>

namespace duz {

class TCustomAxisPanel;
class TChartSeries;
class TDuzPicture;

class AxisException : public ChartException {
public:
    using ChartException::ChartException;
};

enum TAxisLabelStyle : int { talAuto, talNone, talValue, talMark, talText, talPointValue };
extern const TEnumType TAxisLabelStyleType;
enum TAxisLabelAlign { alDefault, alOpposite, alCenter };
enum TAxisLabelsPosition { lpAtTick, lpBeforeTick, lpAfterTick, lpCenter };
enum TPenLineMode { lmLine, lmCylinder, lmRectangle };
enum TAxisTitlePosition { tpStart, tpCenter, tpEnd };

// The smallest positive double: the floor of every automatic non-date increment.
extern const double MinAxisIncrement;
extern const double MinAxisRange;
extern const double DTMinValue;
extern const double DTMaxValue;
extern int DuzMaxPixelPos;
constexpr int DuzAxisClickGap = 3;
// Safety bound on the labels of one axis: a tiny increment over a wide range stops here.
constexpr int DuzMaxAxisLabels = 10000;

// The next of the steps 1, 2, 5, 10, 20, 50 ... above Value.
double DuzNextStep(double Value);
// True when the two rectangles share at least one pixel.
bool DuzRectIntersects(const TRect& R1, const TRect& R2);
bool DuzRectIntersects(const TRect& R1, const TRect& R2, TRect& Intersection);
// Splits a label at its first "E" (either case) into the digits before and the exponent
// after it; false when the text has none.
bool DuzSplitExponent(const QString& Text, QString& Base, QString& Exponent);

class TChartAxisPen : public TDuzPen {
    DUZ_CLASS(TChartAxisPen)
public:
    explicit TChartAxisPen(TNotifyEvent OnChange = nullptr);
    TPenLineMode LineMode() const { return FLineMode; }
    void SetLineMode(TPenLineMode Value);

private:
    TPenLineMode FLineMode = lmLine;
};

class TTicks : public TDarkGrayPen {
    DUZ_CLASS(TTicks)
public:
    using TDarkGrayPen::TDarkGrayPen;
};

class TAxisGridPen : public TDuzPen {
    DUZ_CLASS(TAxisGridPen)
    DUZ_PUBLISH
public:
    explicit TAxisGridPen(TNotifyEvent OnChange = nullptr);
    void Assign(const TPersistent* Source) override;
    bool Centered() const { return FCentered; }
    void SetCentered(bool Value);
    bool DrawAlways() const { return FDrawAlways; }
    void SetDrawAlways(bool Value);
    int DrawEvery() const { return FDrawEvery; }
    void SetDrawEvery(int Value);
    double ZPosition() const { return FZ; }
    void SetZPosition(double Value);
    double IDefaultZ = 0;
    // "ZZero": a depth of 0 on a grid whose default depth is not 0.
    void DefineProperties(TFiler& Filer) override;

private:
    void Notify();
    bool FCentered = false;
    bool FDrawAlways = false;
    int FDrawEvery = 1;
    double FZ = 0;
};

class TAxisLabelsFormat : public TCustomTextShape {
    DUZ_CLASS(TAxisLabelsFormat)
public:
    using TCustomTextShape::TCustomTextShape;
};

class TAxisItems;

class TAxisItem : public TPersistent {
    DUZ_CLASS(TAxisItem)
    DUZ_PUBLISH
public:
    explicit TAxisItem(TAxisItems* AOwner = nullptr) : IAxisItems(AOwner) {}
    ~TAxisItem() override;
    double Value() const { return FValue; }
    void SetValue(double V);
    QString Text() const { return FText; }
    void SetText(const QString& V);
    bool HasFormat() const { return FFormat != nullptr; }
    TAxisLabelsFormat* Format();  // created on first read
    void SetFormat(const TAxisLabelsFormat* Value);  // nullptr frees
    TAxisLabelsFormat* ActiveFormat();
    int LabelPos = 0;
    TDuzPicture* Picture = nullptr;  // not owned
    void Repaint();

private:
    TAxisItems* IAxisItems;
    double FValue = 0;
    QString FText;
    std::unique_ptr<TAxisLabelsFormat> FFormat;
};

class TChartAxis;
class TChartCustomAxes;
class TDuzSelected;

// The box behind an axis' labels and ticks.
class TAxisBackShape : public TDuzShape {
    DUZ_CLASS(TAxisBackShape)
public:
    explicit TAxisBackShape(TCustomDuzPanel* AOwner = nullptr);
};

class TAxisItems {
public:
    explicit TAxisItems(TChartAxis* AAxis);
    ~TAxisItems();
    int Count() const { return int(FItems.size()); }
    TAxisItem* Get(int Index) const { return FItems[std::size_t(Index)].get(); }
    TAxisItem* operator[](int Index) const { return Get(Index); }
    // Adds a label of the application's own: the list stops being automatic.
    TAxisItem* Add(double Value, const QString& Text = {});
    TAxisItem* InternalAdd(double Value, const QString& Text, TDuzPicture* Picture = nullptr);
    void Delete(int Index);
    void Clear();
    void CopyFrom(const TAxisItems& Source);
    bool Auto() const { return FAuto; }
    void SetAuto(bool Value);
    TAxisLabelsFormat* Format() const { return FFormat.get(); }
    TChartAxis* Axis() const { return IAxis; }
    // Selection and hover look of the labels, made on first use.
    TDuzSelected* Selected();
    bool HasSelected() const { return FSelected != nullptr; }
    // Screen rectangles of the item labels of the last drawing (for mouse tools).
    void InitCalcRect();
    TRect RectOf(int Index);
    // The item whose label rectangle holds the point, or -1.
    int Clicked(int X, int Y);
    bool IDrawAll = false;

private:
    friend class TAxisItem;
    // An item freed by other code leaves the list itself.
    void Extract(TAxisItem* Item);
    std::unique_ptr<TDuzSelected> NewSelected() const;
    TChartAxis* IAxis;
    // Set while the list frees its own items, which then do not leave it again.
    bool IRemoving = false;
    bool FAuto = true;
    std::unique_ptr<TAxisLabelsFormat> FFormat;
    std::vector<std::unique_ptr<TAxisItem>> FItems;
    std::unique_ptr<TDuzSelected> FSelected;
    int IHeight = 0;
    TRect IRect{0, 0, 0, 0};
};

class TChartAxisTitle : public TCustomTextShape {
    DUZ_CLASS(TChartAxisTitle)
    DUZ_PUBLISH
public:
    explicit TChartAxisTitle(TCustomDuzPanel* AOwner = nullptr);
    TAxisTitlePosition Position = tpCenter;
    int DefaultAngle = 0;
    int Angle() const { return FAngle; }
    void SetAngle(int Value);
    QString Caption() const;  // the first line of the text
    void SetCaption(const QString& Value) { SetText(Value); }
    void Assign(const TPersistent* Source) override;
    // The point lies on the title's box as last drawn (a shown title with a caption).
    bool Clicked(int X, int Y) const;

private:
    int FAngle = 0;
};

using TAxisDrawLabelEvent =
    std::function<void(TChartAxis* Sender, int& X, int& Y, int& Z, QString& Text, bool& DrawLabel)>;
using TChartAxisLabelValue = std::function<void(TChartAxis* Sender, double& Value)>;
using TAxisOnGetNextLabel =
    std::function<void(TChartAxis* Sender, int LabelIndex, double& LabelValue, bool& Stop)>;
// Replaceable value -> pixel and pixel -> value routines: a tool reads the current one,
// installs its own (which may call the one it read) and puts the old one back later.
using TAxisCalcPosValue = std::function<int(double Value)>;
using TAxisCalcPosPoint = std::function<double(int Pixel)>;
// Replaceable label-width query: a series that writes an axis' labels itself says how wide
// they are, so that the axis keeps room for them.
using TAxisCalcLabelsWidth = std::function<int(TChartAxis* Sender)>;

extern const TEnumType TAxisLabelAlignType;
extern const TEnumType TAxisLabelsPositionType;

// The label settings of one axis; the axis' Labels* properties read and write them. The
// labels' format, font, visibility and selection look live in the axis' item list.
class TAxisLabels : public TPersistent {
    DUZ_CLASS(TAxisLabels)
    DUZ_PUBLISH
public:
    explicit TAxisLabels(TChartAxis* AAxis = nullptr) : IAxis(AAxis) {}
    ~TAxisLabels() override;
    void Assign(const TPersistent* Source) override;
    TChartAxis* Axis() const { return IAxis; }

    TAxisLabelAlign Align = alDefault;
    bool Alternate = false;
    int Angle() const { return FAngle; }
    void SetAngle(int Value);  // kept modulo 360; repaints on a change
    bool Behind = false;
    bool Exponent = false;
    bool GridIgnoresLabelSize = false;
    int MarginToAxis = 10;  // percent of the height of "W"
    bool MultiLine = false;
    bool OnAxis = true;
    bool RoundFirst = true;
    int Separation() const { return FSeparation; }
    void SetSeparation(int Value);
    int Size = 0;
    TAxisLabelStyle Style = talAuto;
    TAxisLabelsPosition Position = lpAtTick;
    // Labels taken from series points show the point's picture beside them.
    bool UseImages = true;
    // The switches of the labels' automatic fitting; trimming starts off.
    TAutomaticText* Automatic() const { return FAutomatic.get(); }
    void InitAutomatic(TNotifyEvent OnChange);
    TDuzFont* Font() const;
    TAxisLabelsFormat* Format() const;
    bool Visible() const;
    void SetVisible(bool Value);
    TDuzSelected* Selected() const;

    // working values
    int IHeightFactor = 0;  // most text lines among the labels
    int IMaxImageHeight = 0;

    void Changed();

private:
    TChartAxis* IAxis;
    int FAngle = 0;
    int FSeparation = 10;
    std::unique_ptr<TAutomaticText> FAutomatic;
};

class TChartAxis : public TCollectionItem {
    DUZ_CLASS(TChartAxis)
    DUZ_PUBLISH

protected:
    // Made first: the Labels* members below are its settings.
    std::unique_ptr<TAxisLabels> FLabels = std::make_unique<TAxisLabels>(this);

public:
    // An axis of Chart; nullptr Collection for the chart's six built-in axes.
    explicit TChartAxis(TCustomAxisPanel* AChart = nullptr, TCollection* ACollection = nullptr);
    ~TChartAxis() override;
    void Assign(const TPersistent* Source) override;

    TCustomAxisPanel* ParentChart() const { return FParentChart; }
    TChartAxis* Master() const { return FMaster; }
    void SetMaster(TChartAxis* Value) { FMaster = Value; }
    // Joins a chart (as a custom axis) or a master axis (as its sub-axis) after being
    // made without one.
    void InternalAttach(TCustomAxisPanel* AChart, TChartAxis* AMaster);

    // --- scale properties
    bool Automatic() const { return FAutomatic; }
    void SetAutomatic(bool Value);
    bool AutomaticMaximum() const { return FAutomaticMaximum; }
    void SetAutomaticMaximum(bool Value);
    bool AutomaticMinimum() const { return FAutomaticMinimum; }
    void SetAutomaticMinimum(bool Value);
    double Minimum() const { return FMinimum; }
    void SetMinimum(double Value);
    double Maximum() const { return FMaximum; }
    void SetMaximum(double Value);
    double Increment() const { return FIncrement; }
    void SetIncrement(double Value);
    bool Logarithmic() const { return FLogarithmic; }
    void SetLogarithmic(bool Value);
    double LogarithmicBase() const { return FLogarithmicBase; }
    void SetLogarithmicBase(double Value);
    bool MaximumRound = false;
    bool MinimumRound = false;
    int MaximumOffset = 0;
    int MinimumOffset = 0;
    bool Inverted() const { return FInverted; }
    virtual void SetInverted(bool Value);
    void InternalSetInverted(bool Value) { FInverted = Value; }
    bool ExactDateTime = true;
    bool Horizontal() const { return FHorizontal; }
    void SetHorizontal(bool Value);
    bool OtherSide = false;
    double StartPosition = 0;
    double EndPosition = 100;
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    void Hide() { SetVisible(false); }

    // --- label properties
    bool Labels() const { return FItems.Format()->Visible(); }
    void SetLabels(bool Value);
    TAxisLabelStyle& LabelStyle = FLabels->Style;
    TAxisLabelAlign& LabelsAlign = FLabels->Align;
    bool& LabelsAlternate = FLabels->Alternate;
    int LabelsAngle() const { return FLabels->Angle(); }
    void SetLabelsAngle(int Value) { FLabels->SetAngle(Value); }
    bool& LabelsBehind = FLabels->Behind;
    bool& LabelsExponent = FLabels->Exponent;
    TDuzFont* LabelsFont() const { return FItems.Format()->Font(); }
    TAxisLabelsFormat* LabelsFormat() const { return FItems.Format(); }
    bool& LabelsGridIgnoresLabelSize = FLabels->GridIgnoresLabelSize;
    bool& LabelsMultiLine = FLabels->MultiLine;
    bool& LabelsOnAxis = FLabels->OnAxis;
    int LabelsSeparation() const { return FLabels->Separation(); }
    void SetLabelsSeparation(int Value) { FLabels->SetSeparation(Value); }
    int& LabelsSize = FLabels->Size;
    bool& LabelsUseImages = FLabels->UseImages;
    int& LabelsMargin = FLabels->MarginToAxis;
    TAxisLabelsPosition& LabelsPosition = FLabels->Position;
    bool& RoundFirstLabel = FLabels->RoundFirst;
    QString AxisValuesFormat;
    QString DateTimeFormat;
    bool IAxisGeo = false;
    TAxisDrawLabelEvent OnDrawLabel;
    TChartAxisLabelValue OnNextLabelValue;
    TAxisOnGetNextLabel OnCalcMaxLabel;
    TAxisItems& Items() { return FItems; }
    // The switches of the labels' automatic fitting; trimming starts off.
    TAutomaticText* LabelsAutomatic() const { return FLabels->Automatic(); }

    // --- drawing properties
    TChartAxisPen* AxisPen() const { return FAxisPen.get(); }
    TTicks* Ticks() const { return FTicks.get(); }
    TTicks* TicksInner() const { return FTicksInner.get(); }
    TTicks* MinorTicks() const { return FMinorTicks.get(); }
    TAxisGridPen* Grid() const { return FGrid.get(); }
    TDuzHiddenPen* MinorGrid() const { return FMinorGrid.get(); }
    int TickLength = 4;
    int TickInnerLength = 0;
    int MinorTickLength = 2;
    int MinorTickCount = 3;
    bool TickOnLabelsOnly = true;
    int TitleSize = 0;
    double PositionPercent = 0;
    TDuzUnits PositionUnits = muPercent;
    double ZPosition() const { return FZPosition; }
    void SetZPosition(double Value) { FZPosition = Value == 0 ? 0.01 : Value; }
    // The depth the chart gave the axis (stored only when different).
    // The canvas entity the axis draws in ("Bottom", "Left" ... for the built-in axes;
    // empty: the class name).
    QString IAxisID;
    double IDefaultZ = 0;
    // Range ends read from a chart file: taken as they come, the other end follows later.
    void LoadRangeEnd(bool IsMaximum, double Value);
    // "Items": the custom label list, when the list is not automatic.
    void DefineProperties(TFiler& Filer) override;
    void WriteItems(QIODevice& Stream) const;
    void ReadItems(QIODevice& Stream);
    TChartAxisTitle* Title();  // created on first read
    bool HasTitle() const { return FTitle != nullptr; }
    TNotifyEvent OnDrawAxis;
    // Called while the axis draws its grid, before the grid lines.
    TNotifyEvent OnDrawGrids;

    // Grid lines end at the partner's range instead of the chart rectangle.
    TChartAxis* PartnerAxis() const { return FPartnerAxis; }
    void SetPartnerAxis(TChartAxis* Value);
    bool UsePartnerAxis() const { return FUsePartnerAxis; }
    void SetUsePartnerAxis(bool Value);
    // The box behind the labels and ticks, made hidden on first use.
    TAxisBackShape* Shape();
    bool HasShape() const { return FShape != nullptr; }
    void SetShape(const TAxisBackShape* Value);
    // Extra axes drawn along this one, outside it; made on first use.
    TChartCustomAxes* SubAxes();
    bool HasSubAxes() const;
    void SetSubAxes(const TChartCustomAxes* Value);
    // The sub-axes take this axis' direction, side and (when automatic) range.
    void AdjustSubAxes();
    // Set by tools for one drawing: no grid on the back wall, no grid along the depth.
    bool IHideBackGrid = false;
    bool IHideSideGrid = false;

    // The axis drawn somewhere else (labels, title and line at the given positions),
    // optionally over another range; the stored layout and range stay as they were.
    void CustomDraw(int APosLabels, int APosTitle, int APosAxis, bool GridVisible);
    void CustomDrawStartEnd(int APosLabels, int APosTitle, int APosAxis, bool GridVisible, int AStartPos, int AEndPos);
    void CustomDrawMinMax(int APosLabels, int APosTitle, int APosAxis, bool GridVisible, double AMinimum,
                          double AMaximum, double AIncrement);
    void CustomDrawMinMaxStartEnd(int APosLabels, int APosTitle, int APosAxis, bool GridVisible, double AMinimum,
                                  double AMaximum, double AIncrement, int AStartPos, int AEndPos);

    // --- working state
    // Whether the axis is shown, as the last axis layout found it (its sub-axes take
    // their master's).
    bool IsVisible = false;
    bool IDepthAxis = false;
    bool IAxisDateTime = false;
    double IMinimum = 0, IMaximum = 0;
    long double IRange = 0;
    bool IRangeZero = true;
    double IAxisSizeRange = 0;
    double ILogMin = 0, ILogMax = 0;
    long double IRangeLog = 0;
    double IAxisLogSizeRange = 0;
    int IStartPos = 0, IEndPos = 0, IAxisSize = 0, ICenterPos = 0, IZPos = 0;
    bool IUseDuzMaxPixelPos = false;
    int IGapSize = 0;
    int IWallSize = 0;
    int IExtraSpace = 0;
    int FPosAxis = 0, FPosLabels = 0, FPosTitle = 0;
    int& IHeightFactor = FLabels->IHeightFactor;  // most text lines among the labels of a flat horizontal axis
    int& IMaxImageHeight = FLabels->IMaxImageHeight;
    // Recomputes the two above from the series labels in range.
    void CalcHeightFactor();
    std::vector<int> Tick;  // major tick positions of the last drawing

    // --- scale
    void AdjustMaxMin();
    void CalcMinMax(double& AMin, double& AMax);
    void InternalCalcRange();
    void CalcRoundScales();
    double CalcIncrement();
    double CalcXYIncrement(int MaxLabelSize);
    double CalcLabelsIncrement(int MaxNumLabels);
    double CalcDateTimeIncrement(int MaxNumLabels);
    double RoundLogPower(double Value) const;
    int LabelWidth(double Value) { return InternalLabelSize(Value, true); }
    int LabelHeight(double Value) { return InternalLabelSize(Value, false); }
    void InternalCalcPositions();
    void RecalcSizeCenter() { InternalCalcPositions(); }
    // Position along the axis (pixels) of the given extent, for axes without a chart.
    void SetPixelExtent(int StartPos, int EndPos);

    int CalcXPosValue(double Value) const { return FReplacedX ? FReplacedX(Value) : (this->*FCalcXPos)(Value); }
    int CalcYPosValue(double Value) const { return FReplacedY ? FReplacedY(Value) : (this->*FCalcYPos)(Value); }
    int CalcPosValue(double Value) const { return FHorizontal ? CalcXPosValue(Value) : CalcYPosValue(Value); }
    double CalcPosPoint(int Value) const
    {
        return FReplacedPoint ? FReplacedPoint(Value) : InternalCalcPosPoint(Value);
    }
    // The routines in use (the axis' own when none is installed); installing an empty
    // one, or SetHorizontal, puts the axis' own back.
    TAxisCalcPosValue GetCalcXPosValue() const;
    TAxisCalcPosValue GetCalcYPosValue() const;
    TAxisCalcPosPoint GetCalcPosPoint() const;
    void SetCalcXPosValue(TAxisCalcPosValue Value) { FReplacedX = std::move(Value); }
    void SetCalcYPosValue(TAxisCalcPosValue Value) { FReplacedY = std::move(Value); }
    void SetCalcPosPoint(TAxisCalcPosPoint Value) { FReplacedPoint = std::move(Value); }
    int CalcSizeValue(double Value) const { return CalcSizeValue(0, Value); }
    int CalcSizeValue(double From, double To) const;
    void SetMinMax(double AMin, double AMax);
    void Scroll(double Offset, bool CheckLimits = false);
    void AdjustMaxMinRect(const TRect& Rect);
    static bool IncDec(bool IsIncrement, double& Value, double AnIncrement);
    static bool IncDec(bool IsIncrement, double& Value, double AnIncrement, TDateTimeStep Step);
    bool IsDateTime() const;
    bool CalcIsDateTime(TDateTimeStep Step) const;
    void SetCalcPosValue();

    // --- labels
    virtual QString LabelValue(double Value);
    TAxisLabelStyle CalcLabelStyle();
    static QString ToDegree(float Value);
    static QString ToDegree(float Value, bool IsLat);
    TDateTimeStep CalcDateTimeStep(double AIncrement) const;
    // The widest label, through the installed query when there is one.
    int MaxLabelsWidth() { return FReplacedLabelsWidth ? FReplacedLabelsWidth(this) : OwnMaxLabelsWidth(); }
    // The axis' own measurement of its widest label.
    int OwnMaxLabelsWidth();
    // The query in use (the axis' own when none is installed); installing an empty one puts
    // the axis' own back.
    TAxisCalcLabelsWidth GetCalcLabelsWidth() const;
    void SetCalcLabelsWidth(TAxisCalcLabelsWidth Value) { FReplacedLabelsWidth = std::move(Value); }
    // The labels pass: fills Tick and, while automatic, the item list (no drawing).
    void DoDrawLabels();

    // --- geometry and drawing
    void CalcRect(TRect& Rect, bool InflateChartRectangle);
    void Draw(bool CalcPosAxis);
    int SizeTickAxis(bool IncludeTicks) const;
    int SizeLabels();
    int InternalCalcSize(TCustomTextShape* Shape, int Angle, const QString& Text, int Size);
    int InflateAxisPos(int Value, int Amount) const;
    void InflateAxisRect(TRect& Rect, int Amount) const;
    int GetRectangleEdge(const TRect& Rect) const;
    int ApplyPosition(int Position, const TRect& Rect) const;
    int CalcZPos() const;
    // A depth axis: the screen row it runs along (on the floor at its depth position)
    // and the alignment of its labels.
    int DepthAxisPos() const;
    int DepthAxisAlign() const;
    TRect AxisRect() const;
    bool Clicked(int X, int Y) const;
    void DrawGrids(int NumTicks);
    void DrawGridLine(int Position);
    void DrawLineSegment(int StartPos, int EndPos);
    void DrawTitle(int X, int Y);
    // Format: the label's text shape (the labels format when none).
    void DrawAxisLabel(int X, int Y, int Z, const QString& Text, int Angle, TDuzPicture* Picture = nullptr,
                       TCustomTextShape* Format = nullptr);
    // An opaque Format draws its box turned with the text; a base and exponent are written
    // upright at the box.
    void DrawTurnedLabel(int X, int Y, int Z, const QString& Text, int Angle, int W, int Lines,
                         TCustomTextShape* Format = nullptr, const QString* Base = nullptr,
                         const QString* Exponent = nullptr);
    // The bounds of the back box behind the labels and ticks.
    TRect ShapeRect();
    // The picture of a label beside its box: under it on a bottom axis, above it on a top
    // axis, left or right of it on a left or right axis.
    void DrawLabelPicture(const TRect& Box, int Z, TDuzPicture* Picture);
    // The room the labels' pictures take across the axis: the tallest picture of a label
    // on a horizontal axis, the widest series picture on a vertical one.
    int LabelsImageSize();
    int MaxImageWidth();
    void DrawExponentLabel(int X, int Y, int Z, const QString& Base, const QString& Exponent, int Align);
    std::vector<int> MinorTickPositions() const;

protected:
    virtual TAxisLabelStyle InternalCalcLabelStyle();
    TCustomAxisPanel* FParentChart;
    TChartAxis* FMaster = nullptr;

private:
    using TCalcPos = int (TChartAxis::*)(double) const;
    int XPosValueCheck(double Value) const;
    int YPosValueCheck(double Value) const;
    int LogXPosValue(double Value) const;
    int LogYPosValue(double Value) const;
    int InternalCalcDepthPosValue(double Value) const;
    double InternalCalcPosPoint(int Value) const;
    int InternalLabelSize(double Value, bool IsWidth);
    // A title as Title() makes it on first read.
    std::unique_ptr<TChartAxisTitle> NewTitle() const;
    // The room a label takes along the axis, in the axis' own pixels.
    int LabelSizeAlong(double Value);
    bool IsLeftAxis() const { return !FHorizontal && !OtherSide; }
    void Changed();
    void ChangedAxisScale();

    // the labels pass
    void DrawDefaultLabels(double AIncrement, TDateTimeStep Step);
    void DrawLogLabels();
    void DrawEventLabels(double AIncrement, TDateTimeStep Step);
    void DrawSeriesLabels();
    // The label of a series point for the given style, and the value it stands at; false
    // when the point has none.
    bool GetAxisSeriesLabel(TAxisLabelStyle Style, TChartSeries* Series, int Index, QString& Text, double& Value);
    void DrawSeriesTitleLabels();
    bool HasActiveSeries() const;
    void DrawCustomLabels();
    bool InternalDrawLabel(double Value);
    void AddTickAndSaveLabel(int Position, const QString& Text, double Value, bool Custom,
                             TDuzPicture* Picture = nullptr);
    void DrawTicksAndGrids();
    void DrawTick(int Position, int Offset, int Length);
    void DrawLabelsOnTop();

    TCalcPos FCalcXPos = nullptr;
    TCalcPos FCalcYPos = nullptr;
    TAxisCalcPosValue FReplacedX, FReplacedY;
    TAxisCalcPosPoint FReplacedPoint;
    TAxisCalcLabelsWidth FReplacedLabelsWidth;
    bool FAutomatic = true, FAutomaticMaximum = true, FAutomaticMinimum = true;
    double FMinimum = 0, FMaximum = 0, FIncrement = 0;
    bool FLogarithmic = false;
    double FLogarithmicBase = 10;
    bool FInverted = false;
    bool FHorizontal = false;
    bool FVisible = true;
    double FZPosition = 0;
    bool FAlternateFlag = false;
    TAxisItems FItems;
    std::unique_ptr<TChartAxisPen> FAxisPen;
    std::unique_ptr<TTicks> FTicks, FTicksInner, FMinorTicks;
    std::unique_ptr<TAxisGridPen> FGrid;
    std::unique_ptr<TDuzHiddenPen> FMinorGrid;
    std::unique_ptr<TChartAxisTitle> FTitle;
    TChartAxis* FPartnerAxis = nullptr;
    bool FUsePartnerAxis = false;
    std::unique_ptr<TAxisBackShape> FShape;
    std::unique_ptr<TChartCustomAxes> FSubAxes;
    void DrawShape();
    void TakeMasterLayout(TChartAxis* Sub) const;
    // A new axis of a chart with a theme takes the format of the theme's first visible
    // axis of its direction.
    void ApplyTheme();
    // The visible sub-axes, each given this axis' direction, side and scale kind.
    std::vector<TChartAxis*> VisibleSubAxes() const;
};

class TChartDepthAxis : public TChartAxis {
    DUZ_CLASS(TChartDepthAxis)
public:
    explicit TChartDepthAxis(TCustomAxisPanel* AChart = nullptr, TCollection* ACollection = nullptr);
    bool LabelsAsSeriesTitles = true;
    void SetInverted(bool Value) override;
    TChartDepthAxis* OtherDepthAxis = nullptr;

protected:
    TAxisLabelStyle InternalCalcLabelStyle() override;
};

}  // namespace duz
