// The grid series: the points of a palette series laid out as columns and rows, and the
// index from a cell to its point.
#pragma once

#include "chart/series/Palette3D.h"

#include <memory>
#include <vector>

namespace duz {

using TChartSurfaceGetY = std::function<double(TChartSeries* Sender, int X, int Z)>;

// Column and row of every point: a regular grid takes X and Z as grid coordinates
// (rounded), an irregular grid makes one column per distinct X and one row per distinct Z.
// Grid coordinates start at 1; column 0 and row 0 stay empty.
class TGridIndex {
public:
    TGridIndex() = default;
    TGridIndex(const TGridIndex& Other);
    TGridIndex& operator=(const TGridIndex& Other);
    TGridIndex(TGridIndex&&) noexcept = default;
    TGridIndex& operator=(TGridIndex&&) noexcept = default;

    void Resize(int NumX, int NumZ);  // (NumX + 1) x (NumZ + 1) empty cells
    int Columns() const { return FColumns; }
    int Rows() const { return FRows; }
    // -1 for no point, also outside the grid.
    int At(int X, int Z) const;
    void Set(int X, int Z, int ValueIndex);
    // Calls Visit(X, Z, ValueIndex) for every cell that holds a point, column by column;
    // a grid of few points is not scanned cell by cell.
    template <class F>
    void ForEachPoint(F Visit) const;

private:
    std::vector<qint64> SetCells() const;  // sorted, without repeats
    struct TFreeCells {
        void operator()(int* Cells) const;
    };
    // The point's index + 1 per cell, 0 for none. The cells come zeroed from the system: a
    // large grid of few points costs only the pages its points fall on.
    int FColumns = 0, FRows = 0;
    std::unique_ptr<int[], TFreeCells> FCells;
    std::vector<qint64> FSetCells;  // every cell ever set, in the order set
};

template <class F>
void TGridIndex::ForEachPoint(F Visit) const
{
    if (FSetCells.size() < std::size_t(FColumns) * std::size_t(FRows) / 8) {
        for (qint64 cell : SetCells()) {
            const int x = int(cell / FRows), z = int(cell % FRows);
            const int index = At(x, z);
            if (index >= 0)
                Visit(x, z, index);
        }
        return;
    }
    for (int x = 0; x < FColumns; ++x)
        for (int z = 0; z < FRows; ++z)
            if (const int index = At(x, z); index >= 0)
                Visit(x, z, index);
}

// The points of a palette series arranged as a grid of NumXValues columns by NumZValues
// rows; the grid index maps (column, row) to a point and is rebuilt after data changes.
class TCustom3DGridSeries : public TCustom3DPaletteSeries {
    DUZ_CLASS(TCustom3DGridSeries)
public:
    explicit TCustom3DGridSeries(TComponent* AOwner = nullptr);

    void Assign(const TPersistent* Source) override;
    void Clear() override;
    void NotifyValue(TValueEvent ValueEvent, int ValueIndex) override;
    void DoBeforeDrawChart() override;
    void AddValues(TChartSeries* Source) override;
    void Load(int Width, int Height, const TPixelAt& Pixel, bool Inverted) override;
    using TCustom3DSeries::Load;
    bool IsValidSeriesSource(const TChartSeries* Value) const override;
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    int NumSampleValues() const override { return FNumXValues; }

    bool IrregularGrid() const { return FIrregularGrid; }
    void SetIrregularGrid(bool Value) { SetBooleanProperty(FIrregularGrid, Value); }
    int NumXValues() const { return FNumXValues; }
    void SetNumXValues(int Value);
    int NumZValues() const { return FNumZValues; }
    void SetNumZValues(int Value);
    bool ReuseGridIndex() const { return FReuseGrid; }
    void SetReuseGridIndex(bool Value) { FReuseGrid = Value; }
    bool GridDirty() const { return IDirtyGrid; }

    // A regular grid whose span would exceed the limits below is built irregular; an
    // irregular grid beyond them raises ChartException and leaves an empty grid.
    void FillGridIndex(int StartIndex = 0);
    static constexpr int kMaxGridSide = 1 << 20;
    static constexpr qint64 kMaxGridCells = qint64(1) << 24;  // 64 MB of cell indexes
    static constexpr double kMaxGridCoordinate = 1e9;
    const TGridIndex& GridIndex() const { return FGridIndex; }
    // Takes Source's points (X, Y and Z only), grid size and grid index as they stand.
    void TakeGridOf(const TCustom3DGridSeries& Source);
    // The four corners of the cell at (X, Z) towards INextXCell / INextZCell; stops at
    // the first missing one.
    bool ExistFourGridIndex(int X, int Z);
    // Height at a grid position; raises "No value found at XZ: X Z" where no point is.
    double GetValue(int X, int Z);
    void SetValue(int X, int Z, double Y);

    bool CanCreateValues() const;
    virtual void CreateValues(int NumX, int NumZ);
    void ReCreateValues() { CreateValues(FNumXValues, FNumZValues); }
    virtual double GetXZValue(int X, int Z);

    TChartSurfaceGetY OnGetYValue;
    int XStartIndex() const { return FXStartIndex; }
    int ZStartIndex() const { return FZStartIndex; }

    int INextXCell = -1, INextZCell = -1;
    bool INoRandom = false;
    bool IInGallery = false;
    int ValueIndex0 = -1, ValueIndex1 = -1, ValueIndex2 = -1, ValueIndex3 = -1;

protected:
    bool IDirtyGrid = true;

private:
    bool RegularGridFits() const;
    void FillRegular(int StartIndex);
    void FillIrregular(int StartIndex);

    bool FIrregularGrid = false;
    int FNumXValues = 10, FNumZValues = 10;
    bool FReuseGrid = true;
    int FXStartIndex = 0, FZStartIndex = 0;
    TGridIndex FGridIndex;
};

// The grid and depth settings that the concrete grid series publish.
template <class C>
void PublishGridProperties(TPublisher::Builder<C>& b)
{
    using G = TCustom3DGridSeries;
    b.Boolean("IrregularGrid", &G::IrregularGrid, &G::SetIrregularGrid).Default(0);
    b.Integer("NumXValues", &G::NumXValues, &G::SetNumXValues).Default(10);
    b.Integer("NumZValues", &G::NumZValues, &G::SetNumZValues).Default(10);
    b.Integer("TimesZOrder", &TCustom3DSeries::TimesZOrder, &TCustom3DSeries::SetTimesZOrder).Default(3);
    b.template Object<TChartValueList>("ZValues", &TCustom3DSeries::ZValues, &TCustom3DSeries::SetZValues);
}

}  // namespace duz
