#include "engine/ColumnKernels.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <limits>

// One build of each kernel per instruction set, the best chosen when the program starts.
// AVX2 alone, without FMA: the kernels must not contract a product and a sum.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(__SANITIZE_ADDRESS__)
#define ORMETA_COLUMN_CLONES [[gnu::target_clones("avx2", "default")]]
#else
#define ORMETA_COLUMN_CLONES
#endif

// The loops write each element after reading the operands of that element only, so an
// output column equal to an operand column does not stop the vector loop.
#if defined(__clang__)
#define ORMETA_ELEMENTWISE _Pragma("clang loop vectorize(assume_safety)")
#elif defined(__GNUC__)
#define ORMETA_ELEMENTWISE _Pragma("GCC ivdep")
#else
#define ORMETA_ELEMENTWISE
#endif

namespace columns {
namespace {

constexpr double kLargest = std::numeric_limits<double>::max();

// 1 when r is infinite or not a number (compares and masks, so that the loops vectorise).
inline std::uint64_t notFinite(double r) { return std::fabs(r) <= kLargest ? 0 : 1; }

template <typename Op>
inline bool Loop(Operand a, Operand b, double* out, std::size_t n, Op op)
{
    std::uint64_t bad = 0;
    if (!a.data) {
        const double x = a.scalar;
        const double* const y = b.data;
        ORMETA_ELEMENTWISE
        for (std::size_t j = 0; j < n; ++j) {
            const double r = op(x, y[j]);
            out[j] = r;
            bad |= notFinite(r);
        }
    } else if (!b.data) {
        const double* const x = a.data;
        const double y = b.scalar;
        ORMETA_ELEMENTWISE
        for (std::size_t j = 0; j < n; ++j) {
            const double r = op(x[j], y);
            out[j] = r;
            bad |= notFinite(r);
        }
    } else {
        const double* const x = a.data;
        const double* const y = b.data;
        ORMETA_ELEMENTWISE
        for (std::size_t j = 0; j < n; ++j) {
            const double r = op(x[j], y[j]);
            out[j] = r;
            bad |= notFinite(r);
        }
    }
    return bad == 0;
}

inline bool NoZero(Operand d, std::size_t n)
{
    if (!d.data)
        return d.scalar != 0.0;
    std::uint64_t zero = 0;
    for (std::size_t j = 0; j < n; ++j)
        zero |= d.data[j] == 0.0 ? 1 : 0;
    return zero == 0;
}

}  // namespace

ORMETA_COLUMN_CLONES bool Binary(Operation op, Operand a, Operand b, double* out, std::size_t n)
{
    assert(a.data || b.data);
    switch (op) {
    case Operation::Add: return Loop(a, b, out, n, [](double x, double y) { return x + y; });
    case Operation::Subtract: return Loop(a, b, out, n, [](double x, double y) { return x - y; });
    case Operation::Multiply: return Loop(a, b, out, n, [](double x, double y) { return x * y; });
    case Operation::Divide:
        return NoZero(b, n) && Loop(a, b, out, n, [](double x, double y) { return x / y; });
    }
    return false;
}

// The index rule of the RUN's result classes (ResultSlot::index) for a whole column: q is
// the product with the inverse width, r its nearest integer (ties to even, by adding and
// subtracting 1.5 * 2^52; exact for |q| < 2^51); r + 1 is the class when q lies nearer than
// 0.5 - 2^-20 to r. An r within [0, classes - 1] then also keeps |q| below 2^29, where the
// product with the inverse gives the quotient's class.
ORMETA_COLUMN_CLONES bool Classes(const double* values, std::size_t n, double first, double inverse, int classes,
                                  int* out, bool& atOrBelowZero)
{
    constexpr double kSafeDistance = 0.5 - 0x1p-20;
    constexpr double kRoundShift = 0x1.8p52;
    // What keeps the quotient's class exact below 2^29 (see above).
    assert(classes >= 0 && classes <= (1 << 28) && std::isnormal(inverse));
    const double last = double(classes) - 1;
    // Flags as wide as the values, so that they stay in the values' vector lanes.
    std::uint64_t bad = 0;
    std::uint64_t failing = 0;
    for (std::size_t j = 0; j < n; ++j) {
        const double q = (values[j] - first) * inverse;
        const double r = (q + kRoundShift) - kRoundShift;
        // r within [0, last], so that the conversion is defined whatever q is (not a
        // number included); an r outside makes the element bad anyway.
        const double low = r > 0.0 ? r : 0.0;
        const double bounded = low < last ? low : last;
        out[j] = std::int32_t(bounded) + 1;
        const bool good = (bounded == r) & (std::fabs(q - r) < kSafeDistance);
        bad |= good ? 0 : 1;
        failing |= values[j] <= 0.0 ? 1 : 0;
    }
    atOrBelowZero = failing != 0;
    return bad == 0;
}

ORMETA_COLUMN_CLONES void FailureShares(const double* values, const double* rowProducts, const double* probabilities,
                                        std::size_t width, std::size_t n, double* out)
{
    assert(width > 0 || n == 0);
    for (std::size_t first = 0, r = 0; first < n; first += width, ++r) {
        const double row = rowProducts[r];
        const std::size_t length = std::min(width, n - first);
        const double* const v = values + first;
        double* __restrict const share = out + first;
        for (std::size_t j = 0; j < length; ++j) {
            const double product = row * probabilities[j];
            const double half = product * 0.5;  // product / 2 exactly
            // Picked by masks (below 0 and at 0 exclude each other), so that the loop vectorises.
            const std::uint64_t below = std::uint64_t(0) - std::uint64_t(v[j] < 0.0);
            const std::uint64_t at = std::uint64_t(0) - std::uint64_t(v[j] == 0.0);
            share[j] = std::bit_cast<double>((std::bit_cast<std::uint64_t>(product) & below) |
                                             (std::bit_cast<std::uint64_t>(half) & at));
        }
    }
}

}  // namespace columns
