/*
 * Maintains the lookup from a grid cell to the point lying on it, and fills the grid from samples,
 * a handler or pixels. Changes to the points only set IDirtyGrid; FillGridIndex does the
 * rebuilding later, before drawing or when GetValue needs a cell. It chooses a regular layout by
 * rounded coordinates or an irregular one by distinct values, and both fill the same TGridIndex.
 * Code that reads GridIndex or calls ExistFourGridIndex directly must make sure the index is up to
 * date, since neither rebuilds it.
 */
#include "chart/series/Grid3D.h"

#include "chart/engine/ChartException.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace duz {

DUZ_IMPLEMENT_CLASS(TCustom3DGridSeries, TCustom3DPaletteSeries)

namespace {

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
// The value must fit an int, which RegularGridFits ensures for a regular grid.
int RoundEven(double V) { return int(std::nearbyint(V)); }

// Sorted distinct values; grows with the data (no fixed capacity).
std::vector<double> DistinctSorted(const TChartValueList* List, int StartIndex)
{
    std::vector<double> values;
    values.reserve(std::size_t(std::max(0, List->Count() - StartIndex)) + 1);
    // The minimum of the whole list is included even if its point lies before StartIndex, so the
    // first column or row stays at the same value.
    values.push_back(List->MinValue());
    for (int i = StartIndex; i < List->Count(); ++i)
        values.push_back(List->GetValue(i));
    std::sort(values.begin(), values.end());
    // Only exactly equal values merge: 3, 1, 3, 2 becomes 1, 2, 3, but 1 and 1.0001 remain two
    // columns.
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

int PositionOf(const std::vector<double>& Sorted, double Value)
{
    // Exact comparison works here because the values looked up come from the same list the sorted
    // vector was made from.
    const auto it = std::lower_bound(Sorted.begin(), Sorted.end(), Value);
    return it != Sorted.end() && *it == Value ? int(it - Sorted.begin()) : -1;
}

}  // namespace

// --- grid index ---------------------------------------------------------------------------

void TGridIndex::TFreeCells::operator()(int* Cells) const
{
    // The cells come from calloc in Resize, so they must be released with free and not delete.
    std::free(Cells);
}

TGridIndex::TGridIndex(const TGridIndex& Other)
{
    *this = Other;
}

TGridIndex& TGridIndex::operator=(const TGridIndex& Other)
{
    if (this == &Other)
        return *this;
    // A grid without cells needs its own branch, because Resize(-1, -1) would allocate one cell
    // instead of none.
    if (!Other.FCells) {
        FCells.reset();
        FColumns = FRows = 0;
        return *this;
    }
    // Resize adds one to each size, hence the subtraction: 11 columns are passed as 10 and come
    // out as 11 again.
    Resize(Other.FColumns - 1, Other.FRows - 1);
    std::memcpy(FCells.get(), Other.FCells.get(), std::size_t(FColumns) * std::size_t(FRows) * sizeof(int));
    FSetCells = Other.FSetCells;
    return *this;
}

// Drops all earlier content; negative sizes count as 0, which still leaves one cell. The old block
// is freed before the new one is requested, so the two never take memory together.
void TGridIndex::Resize(int NumX, int NumZ)
{
    FCells.reset();
    FSetCells.clear();
    FColumns = std::max(0, NumX) + 1;
    FRows = std::max(0, NumZ) + 1;
    FCells.reset(static_cast<int*>(std::calloc(std::size_t(FColumns) * std::size_t(FRows), sizeof(int))));
    if (!FCells) {
        // With both sizes at 0, At and Set reject every position, so the object stays usable after
        // the exception.
        FColumns = FRows = 0;
        throw std::bad_alloc();
    }
}

int TGridIndex::At(int X, int Z) const
{
    if (X < 0 || Z < 0 || X >= FColumns || Z >= FRows)
        return -1;
    // Cells are stored column after column. With 4 rows, cell (2, 1) is at 2 * 4 + 1 = 9; point 7
    // is stored there as 8, and an empty 0 comes back as -1.
    return FCells[std::size_t(X) * std::size_t(FRows) + std::size_t(Z)] - 1;
}

// Positions outside the grid are ignored. If two points fall on one cell the later one wins, and
// the cell is then listed twice in FSetCells until SetCells removes the repeat.
void TGridIndex::Set(int X, int Z, int ValueIndex)
{
    if (X < 0 || Z < 0 || X >= FColumns || Z >= FRows)
        return;
    const std::size_t cell = std::size_t(X) * std::size_t(FRows) + std::size_t(Z);
    FCells[cell] = ValueIndex + 1;
    FSetCells.push_back(qint64(cell));
}

std::vector<qint64> TGridIndex::SetCells() const
{
    std::vector<qint64> cells = FSetCells;
    // Ascending cell numbers run column by column, so ForEachPoint visits points in the same order
    // as its full scan.
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}

// --- grid series --------------------------------------------------------------------------

TCustom3DGridSeries::TCustom3DGridSeries(TComponent* AOwner) : TCustom3DPaletteSeries(AOwner)
{
    // Within a constructor this call reaches this class's Clear, even for a derived series, and so
    // gives the X list its unsorted order from the start.
    Clear();
}

void TCustom3DGridSeries::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TCustom3DGridSeries*>(Source)) {
        FNumXValues = s->FNumXValues;
        FNumZValues = s->FNumZValues;
        FIrregularGrid = s->FIrregularGrid;
        // The index itself is not copied, so it has to be rebuilt from this series' own points.
        IDirtyGrid = true;
    }
    TCustom3DPaletteSeries::Assign(Source);
}

void TCustom3DGridSeries::Clear()
{
    TCustom3DPaletteSeries::Clear();
    // Grid points repeat the same X values in every row; sorting by X would break up the order in
    // which they were added.
    XValues()->SetOrder(loNone);
    IDirtyGrid = true;
}

void TCustom3DGridSeries::NotifyValue(TValueEvent ValueEvent, int ValueIndex)
{
    TCustom3DPaletteSeries::NotifyValue(ValueEvent, ValueIndex);
    IDirtyGrid = true;
}

void TCustom3DGridSeries::DoBeforeDrawChart()
{
    TCustom3DPaletteSeries::DoBeforeDrawChart();
    if (IDirtyGrid || !FReuseGrid)
        FillGridIndex();
}

void TCustom3DGridSeries::AddValues(TChartSeries* Source)
{
    if (auto* s = dynamic_cast<TCustom3DGridSeries*>(Source)) {
        FNumXValues = s->FNumXValues;
        FNumZValues = s->FNumZValues;
    }
    TCustom3DPaletteSeries::AddValues(Source);
    Repaint();
}

void TCustom3DGridSeries::FillGridIndex(int StartIndex)
{
    if (Count() == 0) {
        // The stored counts size an empty grid; counts the drawing could not afford give none.
        const bool fits = (double(FNumXValues) + 1) * (double(FNumZValues) + 1) <= double(kMaxGridCells);
        FGridIndex.Resize(fits ? FNumXValues : 0, fits ? FNumZValues : 0);
    } else if (FIrregularGrid || !RegularGridFits())
        FillIrregular(StartIndex);
    else
        FillRegular(StartIndex);
    IDirtyGrid = false;
}

bool TCustom3DGridSeries::RegularGridFits() const
{
    // A regular grid spans every integer between the smallest and the largest X (and Z):
    // two points far apart would ask for billions of cells. Such data is shown as the
    // irregular grid of its distinct values instead.
    const auto span = [](const TChartValueList* List) {
        const double lo = std::nearbyint(List->MinValue()), hi = std::nearbyint(List->MaxValue());
        // Infinity fails the size test below and so selects the irregular grid. The coordinate
        // limit also keeps the later conversion to int in range.
        if (!std::isfinite(lo) || !std::isfinite(hi) || lo < -kMaxGridCoordinate || hi > kMaxGridCoordinate)
            return std::numeric_limits<double>::infinity();
        return hi - lo + 1;
    };
    const double nx = span(XValues()), nz = span(ZValues());
    return nx <= kMaxGridSide && nz <= kMaxGridSide && (nx + 1) * (nz + 1) <= double(kMaxGridCells);
}

// Source's index must be current, as its dirty flag is not consulted. The copied index stays valid
// because the points keep their positions in the lists.
void TCustom3DGridSeries::TakeGridOf(const TCustom3DGridSeries& Source)
{
    const auto take = [](TChartValueList* To, const TChartValueList* From) {
        To->Value = From->Value;
        To->SetCount(From->Count());
        To->SetModified(true);
    };
    take(XValues(), Source.XValues());
    take(YValues(), Source.YValues());
    take(ZValues(), Source.ZValues());
    FIrregularGrid = Source.FIrregularGrid;
    FNumXValues = Source.FNumXValues;
    FNumZValues = Source.FNumZValues;
    FGridIndex = Source.FGridIndex;
    // Must come last, after the lists have been changed, so that the copied index is used rather
    // than rebuilt.
    IDirtyGrid = false;
}

void TCustom3DGridSeries::FillRegular(int StartIndex)
{
    const TChartValueList* x = XValues();
    const TChartValueList* z = ZValues();
    // Records only whether the lowest X is something other than 0; the cells filled below start at
    // column 1 in either case.
    FXStartIndex = x->MinValue() != 0 ? 1 : 0;
    FZStartIndex = z->MinValue() != 0 ? 1 : 0;
    const int x0 = RoundEven(x->MinValue());
    const int z0 = RoundEven(z->MinValue());
    const int nx = RoundEven(x->MaxValue()) - x0 + 1;
    const int nz = RoundEven(z->MaxValue()) - z0 + 1;
    // The smallest rounded X goes to column 1. For X from 5 to 8, x0 is 5 and nx is 4, so a point
    // at X = 6 lands in column 2.
    FGridIndex.Resize(nx, nz);
    for (int i = StartIndex; i < Count(); ++i) {
        // A point without a number for X or Z has no cell, as in the irregular grid.
        const double xv = x->GetValue(i), zv = z->GetValue(i);
        if (std::isfinite(xv) && std::isfinite(zv))
            FGridIndex.Set(RoundEven(xv) - x0 + 1, RoundEven(zv) - z0 + 1, i);
    }
    FNumXValues = nx;
    FNumZValues = nz;
}

void TCustom3DGridSeries::FillIrregular(int StartIndex)
{
    const std::vector<double> xs = DistinctSorted(XValues(), StartIndex);
    const std::vector<double> zs = DistinctSorted(ZValues(), StartIndex);
    // Points scattered over the plane make one column and one row each: a grid the
    // drawing could not afford is refused as a whole.
    if (xs.size() > std::size_t(kMaxGridSide) || zs.size() > std::size_t(kMaxGridSide) ||
        double(xs.size() + 1) * double(zs.size() + 1) > double(kMaxGridCells)) {
        FGridIndex.Resize(0, 0);
        FNumXValues = FNumZValues = 0;
        // Clearing the flag before throwing keeps each following draw from building and failing
        // again until the data changes or ReuseGridIndex is off.
        IDirtyGrid = false;
        throw ChartException(QStringLiteral("Grid of %1 x %2 cells is too large").arg(xs.size()).arg(zs.size()));
    }
    FGridIndex.Resize(int(xs.size()), int(zs.size()));
    for (int i = StartIndex; i < Count(); ++i) {
        const int column = PositionOf(xs, XValues()->GetValue(i));
        const int row = PositionOf(zs, ZValues()->GetValue(i));
        if (column >= 0 && row >= 0)
            FGridIndex.Set(column + 1, row + 1, i);
    }
    FNumXValues = int(xs.size());
    FNumZValues = int(zs.size());
}

// Goes round the cell's corners in order. With the default steps of -1, (3, 3) looks at (3,3),
// (2,3), (2,2) and (3,2), and anything starting in column 1 fails on the empty column 0. After
// false, the indexes beyond the missing corner are left from an earlier call and must not be used.
bool TCustom3DGridSeries::ExistFourGridIndex(int X, int Z)
{
    ValueIndex0 = FGridIndex.At(X, Z);
    if (ValueIndex0 < 0)
        return false;
    ValueIndex1 = FGridIndex.At(X + INextXCell, Z);
    if (ValueIndex1 < 0)
        return false;
    ValueIndex2 = FGridIndex.At(X + INextXCell, Z + INextZCell);
    if (ValueIndex2 < 0)
        return false;
    ValueIndex3 = FGridIndex.At(X, Z + INextZCell);
    return ValueIndex3 >= 0;
}

double TCustom3DGridSeries::GetValue(int X, int Z)
{
    if (IDirtyGrid)
        FillGridIndex();
    const int index = FGridIndex.At(X, Z);
    if (index < 0)
        throw ChartException(QStringLiteral("No value found at XZ: %1 %2").arg(X).arg(Z));
    return GetyValue(index);
}

void TCustom3DGridSeries::SetValue(int X, int Z, double Y)
{
    // While the index is out of date no cell is looked up and the point is appended; in the next
    // rebuild, the later of two points on a cell takes it.
    if (IDirtyGrid) {
        AddXYZ(X, Y, Z);
        return;
    }
    const int index = FGridIndex.At(X, Z);
    if (index < 0) {
        const int added = AddXYZ(X, Y, Z);
        FGridIndex.Set(X, Z, added);
    } else
        SetYValue(index, Y);
}

// A different count discards all points, and new ones appear only if CanCreateValues allows it.
// Set the counts before adding data of your own; setting the same value again changes nothing.
void TCustom3DGridSeries::SetNumXValues(int Value)
{
    if (FNumXValues == Value)
        return;
    FNumXValues = Value;
    Clear();
    ReCreateValues();
}

void TCustom3DGridSeries::SetNumZValues(int Value)
{
    if (FNumZValues == Value)
        return;
    FNumZValues = Value;
    Clear();
    ReCreateValues();
}

bool TCustom3DGridSeries::CanCreateValues() const
{
    return !INoRandom && (OnGetYValue || (ComponentState() & csDesigning) || IInGallery);
}

void TCustom3DGridSeries::CreateValues(int NumX, int NumZ)
{
    if (!CanCreateValues())
        return;
    FNumXValues = NumX;
    FNumZValues = NumZ;
    const int oldCapacity = DuzDefaultCapacity;
    struct Restore {
        int old;
        ~Restore() { DuzDefaultCapacity = old; }
    } restore{oldCapacity};
    // The product is taken in 64 bits and limited to the int range: 50000 x 50000 would overflow
    // an int. The capacity is a global setting, so Restore puts it back even if a handler throws.
    DuzDefaultCapacity = int(std::clamp<qint64>(qint64(NumX) * NumZ, 0, std::numeric_limits<int>::max()));
    Clear();
    BeginUpdate();
    {
        struct Closer {
            TCustom3DGridSeries* s;
            ~Closer() { s->EndUpdate(); }
        } closer{this};
        // Points are added row by row with X running fastest: with NumX = 3, the point at (2, 2)
        // is the fifth one added.
        for (int z = 1; z <= NumZ; ++z)
            for (int x = 1; x <= NumX; ++x)
                AddXYZ(x, GetXZValue(x, z), z);
    }
    // The block above has closed by now, so EndUpdate has run before the palette is created.
    CreateDefaultPalette(0);
}

double TCustom3DGridSeries::GetXZValue(int X, int Z)
{
    if (OnGetYValue)
        return OnGetYValue(this, X, Z);
    if ((ComponentState() & csDesigning) || IInGallery) {
        // Dividing by the counts gives the same surface at any grid size: the angle for X reaches
        // 5 radians at the last column, whether there are 10 or 100.
        const double cx = std::cos(X / (0.2 * FNumXValues));
        const double cz = std::cos(Z / (0.2 * FNumZValues));
        return 0.5 * cx * cx + cz * cz - std::cos(Z / (0.5 * FNumZValues));
    }
    return 0;
}

// NumValues is the length of a side, so 10 gives 100 points. The gallery flag is raised only for
// this call to let CreateValues through, though INoRandom still blocks it.
void TCustom3DGridSeries::AddSampleValues(int NumValues, bool)
{
    if (NumValues <= 0)
        return;
    const bool old = IInGallery;
    IInGallery = true;
    struct Restore {
        bool& flag;
        bool old;
        ~Restore() { flag = old; }
    } restore{IInGallery, old};
    CreateValues(NumValues, NumValues);
}

bool TCustom3DGridSeries::IsValidSeriesSource(const TChartSeries* Value) const
{
    return dynamic_cast<const TCustom3DGridSeries*>(Value) != nullptr;
}

void TCustom3DGridSeries::Load(int Width, int Height, const TPixelAt& Pixel, bool Inverted)
{
    FNumXValues = Width;
    FNumZValues = Height;
    // Brings the index up to date with the new size first, because SetValue looks up existing
    // points only while the grid is not dirty.
    FillGridIndex();
    for (int x = 0; x < Width; ++x)
        for (int z = 0; z < Height; ++z) {
            const double y = double(Pixel(x, z));
            SetValue(x, z, Inverted ? -y : y);
        }
}

}  // namespace duz
