// The pie series: points as slices, the "Other" slice of the smallest ones, exploded
// slices and the bevel ring.
#pragma once

#include "chart/canvas/Canvas3D.h"
#include "chart/series/CircledSeries.h"
#include "chart/series/PieGeometry.h"
#include "chart/series/PieMarks.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace duz {

class TChartLegend;
class TPieSeries;

enum class TMultiPie { mpAutomatic, mpDisabled, mpConcentric };

// One integer per point (explode distances, slice heights); reads beyond the list give 0.
class TSliceValueList {
public:
    explicit TSliceValueList(TPieSeries* AOwner) : OwnerSeries(AOwner) {}
    int Get(int Index) const
    {
        return Index >= 0 && Index < int(FItems.size()) ? FItems[std::size_t(Index)] : 0;
    }
    // Pads with zeros up to Index; repaints the owner when the value changes.
    void Put(int Index, int Value);
    void Assign(const TSliceValueList& Source) { FItems = Source.FItems; }
    int Count() const { return int(FItems.size()); }
    bool Empty() const { return FItems.empty(); }
    void Clear() { FItems.clear(); }
    void Delete(int Index);
    void Swap(int A, int B, int PadTo);
    TPieSeries* const OwnerSeries;

private:
    std::vector<int> FItems;
};

// The grouping of the smallest slices into one "Other" slice, with its own legend.
class TPieOtherSlice : public TPersistent {
    DUZ_CLASS(TPieOtherSlice)
    DUZ_PUBLISH
public:
    explicit TPieOtherSlice(TPieSeries* AOwner = nullptr);
    ~TPieOtherSlice() override;
    void Assign(const TPersistent* Source) override;
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TPieOtherStyle Style() const { return FStyle; }
    void SetStyle(TPieOtherStyle Value);
    QString Text() const { return FText; }
    void SetText(const QString& Value);
    double Value() const { return FValue; }
    void SetValue(double Value);
    // An extra legend listing the grouped points; made hidden on first use.
    TChartLegend* Legend();
    bool HasLegend() const { return FLegend != nullptr; }
    void SetLegend(const TChartLegend* Value);

private:
    TPieSeries* FOwner;
    TColor FColor = 0x20000000;
    std::unique_ptr<TChartLegend> FLegend;
    TPieOtherStyle FStyle = TPieOtherStyle::poNone;
    QString FText;
    double FValue = 0;
};

// The bevel ring on the edge of the slices.
class TPieBevel : public TPersistent {
    DUZ_CLASS(TPieBevel)
    DUZ_PUBLISH
public:
    explicit TPieBevel(TPieSeries* ASeries = nullptr) : ISeries(ASeries) {}
    void Assign(const TPersistent* Source) override;
    int Bright() const { return FBright; }
    void SetBright(int Value);
    int Percent() const { return FPercent; }
    void SetPercent(int Value);
    bool UseBorder() const { return FUseBorder; }
    void SetUseBorder(bool Value);

private:
    void Changed();
    TPieSeries* ISeries;
    int FBright = 32;
    int FPercent = 0;
    bool FUseBorder = true;
};

// Points as the slices of a pie; the smallest may be gathered into one "Other" slice.
class TPieSeries : public TCircledSeries {
    DUZ_CLASS(TPieSeries)
    DUZ_PUBLISH
public:
    explicit TPieSeries(TComponent* AOwner = nullptr);
    ~TPieSeries() override;

    QString GetEditorClass() const override { return QStringLiteral("TPieSeriesEditor"); }
    void AssignFormatting(const TChartSeries* Source) override;

    // --- settings
    int AngleSize() const { return FAngleSize; }
    void SetAngleSize(int Value) { SetIntegerProperty(FAngleSize, Value); }
    int ExplodeBiggest() const { return FExplodeBiggest; }
    void SetExplodeBiggest(int Value);
    TSliceValueList& ExplodedSliceList() { return FExplodedSlice; }
    int ExplodedSlice(int Index) const { return FExplodedSlice.Get(Index); }
    void SetExplodedSlice(int Index, int Value) { FExplodedSlice.Put(Index, Value); }
    TSliceValueList& SliceHeightList() { return FSliceHeights; }
    int SliceHeight(int Index) const { return FSliceHeights.Get(Index); }
    void SetSliceHeight(int Index, int Value) { FSliceHeights.Put(Index, Value); }
    int DonutPercent() const { return FDonutPercent; }
    void SetDonutPercent(int Value) { SetIntegerProperty(FDonutPercent, Value); }
    TMultiPie MultiPie() const { return FMultiPie; }
    void SetMultiPie(TMultiPie Value);
    TPieBevel* Bevel() const { return FBevel.get(); }
    void SetBevel(const TPieBevel* Value);
    int BevelPercent() const { return FBevel->Percent(); }
    void SetBevelPercent(int Value) { FBevel->SetPercent(Value); }
    bool Dark3D() const { return FDark3D; }
    void SetDark3D(bool Value) { SetBooleanProperty(FDark3D, Value); }
    int DarkPen() const { return FDarkPen; }
    void SetDarkPen(int Value) { SetIntegerProperty(FDarkPen, Value); }
    TEdgeStyle EdgeStyle() const { return FEdgeStyle; }
    void SetEdgeStyle(TEdgeStyle Value);
    int GradientBright() const { return FGradientBright; }
    void SetGradientBright(int Value);
    bool UsePatterns() const { return FUsePatterns; }
    void SetUsePatterns(bool Value) { SetBooleanProperty(FUsePatterns, Value); }
    TCustomDuzGradient* Gradient() const { return CircleGradient(); }

    // The "Other" slice options.
    TPieOtherSlice* OtherSlice() const { return FOtherSlice.get(); }
    void SetOtherSlice(const TPieOtherSlice* Value);
    TPieOtherStyle OtherStyle() const { return FOtherSlice->Style(); }
    void SetOtherStyle(TPieOtherStyle Value) { FOtherSlice->SetStyle(Value); }
    double OtherValue() const { return FOtherSlice->Value(); }
    void SetOtherValue(double Value) { FOtherSlice->SetValue(Value); }
    QString OtherText() const { return FOtherSlice->Text(); }
    void SetOtherText(const QString& Value) { FOtherSlice->SetText(Value); }
    TColor OtherColor() const { return FOtherSlice->Color(); }
    void SetOtherColor(TColor Value) { FOtherSlice->SetColor(Value); }

    bool IsGrouped(int ValueIndex) const { return XValues()->GetValue(ValueIndex) == -1; }
    int OtherIndex() const;
    const TPieAngle& Angle(int ValueIndex);
    // The painting order of the slices in the last 3D pass (back to front).
    const std::vector<int>& SortedSlices() const { return ISortedSlice; }

    // Mark options and placement of the marks around (or inside) their slices.
    TPieMarks* PieMarks() const { return FPieMarks.get(); }
    void SetPieMarks(const TPieMarks* Value);
    void DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition) override;
    void DrawMarks() override;

    // --- drawing
    void DoBeforeDrawChart() override;
    void DoBeforeDrawValues() override;
    void DoAfterDrawValues() override;
    void DrawAllValues() override;
    void DrawValue(int ValueIndex) override;
    virtual void DrawPie(int ValueIndex);
    void CalcZOrder() override { IZOrder = -1; }
    bool MoreSameZOrder() const override { return false; }
    void CalcFirstLastVisibleIndex() override;
    int Clicked(int X, int Y) override;
    // The slice under the point (-1 for none), with the slices where their explosion puts
    // them or where they would be without it.
    int CalcClickedPie(int X, int Y, bool Exploded);
    void Clear() override;
    void ClearLists() override;
    using TCircledSeries::Delete;
    void Delete(int ValueIndex) override;
    void SwapValueIndex(int A, int B) override;
    void PrepareLegendCanvas(int ValueIndex, TColor& BackColor, int& BrushStyle) override;
    // A slice's symbol shows the pie's gradient in the slice's colours.
    void DrawLegendShape(int ValueIndex, const TRect& Rect) override;

    // Legend rows: the points not grouped into "Other"; while the other-slice legend is
    // drawn, the grouped points.
    int CountLegendItems() const override;
    int LegendToValueIndex(int LegendIndex) const override;
    int CalcLegendIndex(int Index) const override { return LegendToValueIndex(Index); }

    // The explode distance of a slice in this pass and where it moves the slice.
    void CalcExplodedRadius(int ValueIndex, int& RX, int& RY) const;
    void CalcExplodedOffset(int ValueIndex, int& DX, int& DY);

    // Switches the chart's 3D view on or off and turns the pie to face the viewer.
    void GalleryChanged3D(bool Is3D) override;

    // --- gallery
    int NumSampleValues() const override { return 8; }
    // Values 1..1000 labelled with the sample things in turn.
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    void PrepareForGallery() override;
    static QStringList SubGalleryNames();
    static void SetSubGallery(TPieSeries* Series, int Index);

    // --- the pie keeps the axes as they are
    double MaxXValue() override;
    double MinXValue() override;
    double MaxYValue() override;
    double MinYValue() override;
    int CalcXPos(int ValueIndex) override;
    void CalcSelectionPos(int ValueIndex, int& X, int& Y) override;
    void CheckOrder() override;
    // The "Other" point is never stored.
    void WriteData(QIODevice& Stream) override;
    // The other-slice legend and the frame go with the series to its new chart.
    void SetParentChart(TCustomDuzPanel* Value) override;

protected:
    void CheckOtherSeriesMarks() override {}
    void InitCustom3DOptions() override;

private:
    void RemoveOtherSlice();
    void DisableRotation();
    void CheckAngles();
    void CalcAngles();
    void CalcExplodeBiggest();
    int CalcMaxExplodedIndex() const;
    void DrawPieShadow();
    void CalcSortedSlices();
    void PrepareConcentric();
    TRect GuessRectangle();
    int SliceEndZ(int ValueIndex) const;
    TColor SliceColor(int ValueIndex) const;
    // A slice is solid, or hatched by its index with patterns on or on a monochrome chart.
    TBrushStyle SliceBrushStyle(int ValueIndex) const;
    void PreparePiePen(int ValueIndex);
    void SetGradientColors(TCustomDuzGradient* G, TColor SliceColor) const;
    std::vector<TPoint> SlicePolygon(int ValueIndex, bool Exploded);
    void DrawOtherLegend();

    int FAngleSize = 360;
    std::unique_ptr<TPieBevel> FBevel;
    bool FDark3D = true;
    int FDarkPen = 0;
    int FDonutPercent = 0;
    TEdgeStyle FEdgeStyle = edNone;
    TSliceValueList FExplodedSlice{this};
    int FExplodeBiggest = 0;
    int FGradientBright = 0;
    TMultiPie FMultiPie = TMultiPie::mpAutomatic;
    std::unique_ptr<TPieOtherSlice> FOtherSlice;
    std::unique_ptr<TPieMarks> FPieMarks;
    TSliceValueList FSliceHeights{this};
    bool FUsePatterns = false;
    bool FAutoMarkPointer = false;
    std::vector<int> ISortedSlice;
    TRect IOldChartRect{0, 0, 0, 0};
    int IOldDonut = 0;
    bool IHideSides = false;
    std::vector<TPieAngle> FAngles;
    bool IsExploded = false;
    bool IDrawingOtherLegend = false;
    bool IDestroyingPie = false;
};

}  // namespace duz
