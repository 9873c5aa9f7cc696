#include "core/ProjectData.h"

#include <cmath>
#include <memory>
#include <new>
#include <type_traits>
#include <string>

namespace tables_detail {
void ThrowIndexOutOfRange(int index, int low, int high)
{
    throw std::out_of_range("table index " + std::to_string(index) + " outside " +
                            std::to_string(low) + ".." + std::to_string(high));
}
}  // namespace tables_detail

void TPole3D::SetLength(int rows, int cols)
{
    if (rows < 0 || cols < 0)
        throw std::out_of_range("negative size of the reliability-function surface");
    rows_ = rows;
    cols_ = cols;
    values_.assign(std::size_t(rows) * std::size_t(cols), 0.0f);
}

std::size_t TPole3D::index(int i, int j) const
{
    if (i < 0 || i >= rows_)
        tables_detail::ThrowIndexOutOfRange(i, 0, rows_ - 1);
    if (j < 0 || j >= cols_)
        tables_detail::ThrowIndexOutOfRange(j, 0, cols_ - 1);
    return std::size_t(i) * std::size_t(cols_) + std::size_t(j);
}

namespace {
// Megabytes of tables: kept on the heap, never moved, so references stay valid.
std::unique_ptr<ProjectData>& projectInstance()
{
    static std::unique_ptr<ProjectData> instance = std::make_unique<ProjectData>();
    return instance;
}
std::unique_ptr<PrvotniDataState>& rawDataInstance()
{
    static std::unique_ptr<PrvotniDataState> instance = std::make_unique<PrvotniDataState>();
    return instance;
}
}  // namespace

ProjectData& Project() { return *projectInstance(); }

PrvotniDataState& PrvotniDataVars() { return *rawDataInstance(); }

namespace {
// Destroys the object and builds a fresh one at the same address: no allocation (a new
// heap block of megabytes is mapped and faulted in page by page), no stack temporary, and
// every reference callers hold stays valid (no member is const or a reference).
template <class T>
void RebuildInPlace(T& object)
{
    static_assert(std::is_nothrow_default_constructible_v<T>);
    object.~T();
    ::new (static_cast<void*>(std::addressof(object))) T();
}
}  // namespace

void ResetProjectData(ProjectData& data) { RebuildInPlace(data); }

void ResetProjectData()
{
    RebuildInPlace(Project());
    RebuildInPlace(PrvotniDataVars());
}

int PocetTrid(const tPolePP& para)
{
    const double n = para[1];
    if (!(n > 0))  // also NaN
        return 0;
    if (n >= MaxTridy)
        return MaxTridy;
    return int(std::nearbyint(n));
}
