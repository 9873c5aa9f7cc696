// The column kernels against the one-at-a-time arithmetic they stand for: every element
// bit for bit, a refusal wherever one element would fault, and result classes that are
// the division's wherever the kernel answers. Lengths cover the vector loops' bodies and
// remainders.
#include "engine/ColumnKernels.h"

#include "KalkulackaCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

using columns::Operand;
using columns::Operation;

// The 31 leaves a remainder after blocks of 2, 4, 8 or 16 elements, while 16 and 256 leave none.
constexpr std::size_t kLengths[] = {1, 2, 3, 4, 5, 7, 8, 9, 16, 17, 31, 256, 1024};

// The reference: one plain double operation per element, with no check, so that an overflow or a
// zero divisor shows in the result.
double Apply(Operation op, double a, double b)
{
    switch (op) {
    case Operation::Add: return a + b;
    case Operation::Subtract: return a - b;
    case Operation::Multiply: return a * b;
    case Operation::Divide: return a / b;
    }
    return 0;
}

// Values with the awkward ends of the doubles among ordinary ones.
std::vector<double> Column(std::mt19937& rng, std::size_t n, bool awkward)
{
    // Both zeros, two subnormals and values near the ends of the range: 1e300 * 1e300 overflows,
    // 1e-300 * 1e-300 underflows to 0.
    static const double special[] = {0.0, -0.0, 4.9e-324, -2.2e-308, 1e-300, 1e300, -1.7e308, 3.0, -0.5};
    std::uniform_real_distribution<double> ordinary(-50, 50);
    std::vector<double> column(n);
    for (double& x : column)
        x = awkward && rng() % 4 == 0 ? special[rng() % std::size(special)] : ordinary(rng);
    return column;
}

// The kernel must answer exactly when every scalar result is finite and no divisor is 0. Refusing
// a good column fails the test as much as answering a bad one.
TEST(ColumnKernels, BinaryGivesTheScalarResultsOrRefuses)
{
    std::mt19937 rng(4711u);
    for (const Operation op : {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide})
        for (const std::size_t n : kLengths)
            for (int shape = 0; shape < 3; ++shape)  // column op column, scalar op column, column op scalar
                for (const bool awkward : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "op " << int(op) << " n " << n << " shape " << shape
                                                    << (awkward ? " awkward" : ""));
                    const std::vector<double> a = Column(rng, n, awkward);
                    const std::vector<double> b = Column(rng, n, awkward);
                    // A null data pointer makes the operand a scalar. Shape 1 takes a[0] for every
                    // element on the left, shape 2 takes b[0] on the right.
                    const Operand left = shape == 1 ? Operand{nullptr, a[0]} : Operand{a.data(), 0.0};
                    const Operand right = shape == 2 ? Operand{nullptr, b[0]} : Operand{b.data(), 0.0};
                    // Filled with 99 so that an element the kernel leaves unwritten shows in the
                    // comparison.
                    std::vector<double> out(n, 99.0);
                    const bool answered = columns::Binary(op, left, right, out.data(), n);
                    bool clean = true;
                    for (std::size_t j = 0; j < n; ++j) {
                        const double x = left.data ? left.data[j] : left.scalar;
                        const double y = right.data ? right.data[j] : right.scalar;
                        const double r = Apply(op, x, y);
                        // An underflow to 0 or to a subnormal is finite and must still be
                        // answered.
                        clean &= std::isfinite(r) && !(op == Operation::Divide && y == 0);
                        if (answered) {
                            ASSERT_TRUE(kalkcases::sameBits(r, out[j])) << "element " << j << ": " << out[j] << ", scalar " << r;
                        }
                    }
                    EXPECT_EQ(answered, clean);
                }
}

// The output is the left column itself, so a kernel that wrote an element before it had read it
// would spoil its own input.
TEST(ColumnKernels, BinaryWritesOverItsLeftColumn)
{
    for (const std::size_t n : kLengths) {
        std::vector<double> a(n), b(n), expected(n);
        for (std::size_t j = 0; j < n; ++j) {
            a[j] = 0.1 * double(j) - 3;
            b[j] = 1.0 / (double(j) + 1.5);
            // Worked out before the call, which overwrites a.
            expected[j] = a[j] / b[j];
        }
        ASSERT_TRUE(columns::Binary(Operation::Divide, {a.data(), 0.0}, {b.data(), 0.0}, a.data(), n));
        for (std::size_t j = 0; j < n; ++j)
            ASSERT_TRUE(kalkcases::sameBits(expected[j], a[j])) << "n " << n << " element " << j;
    }
}

TEST(ColumnKernels, BinaryRefusesAZeroDivisorAnywhere)
{
    // The first, middle and last places put the zero in a vector loop's body as well as in its
    // remainder. At length 1 all three are the same element.
    for (const std::size_t n : kLengths)
        for (const std::size_t at : {std::size_t(0), n / 2, n - 1}) {
            std::vector<double> a(n, 1.0), b(n, 2.0), out(n);
            // Negative zero equals 0 but has its sign bit set, so a test for all bits zero would
            // miss it.
            b[at] = -0.0;
            EXPECT_FALSE(columns::Binary(Operation::Divide, {a.data(), 0.0}, {b.data(), 0.0}, out.data(), n))
                << "n " << n << " at " << at;
            // The same refusal for a zero given as the scalar divisor.
            EXPECT_FALSE(columns::Binary(Operation::Divide, {a.data(), 0.0}, {nullptr, 0.0}, out.data(), n));
        }
}

// The class the RUN's rule gives by the division: nearest((v - first) / width) + 1, ties
// to even.
int DividedClass(double value, double first, double width) { return int(std::nearbyint((value - first) / width)) + 1; }

// Any answered column must match DividedClass in every element. A refusal is allowed even when all
// values lie inside, but it is required when one lies outside.
TEST(ColumnKernels, ClassesAreTheDivisionsWhereverTheKernelAnswers)
{
    struct Layout {
        double first, width;
        int classes;
    } const layouts[] = {{-5, 0.75, 20}, {0.1, 0.1, 256}, {2.8, 0.0157, 256}, {-1e-3, 3e-7, 1024}, {1e6, 1e3, 3}};
    std::mt19937 rng(2024u);
    int answered = 0;
    for (const Layout& l : layouts)
        for (const std::size_t n : kLengths) {
            // Class values, the middles between classes (as near as a double gets), points
            // just beside them, and values outside the histogram.
            std::vector<double> values(n);
            for (double& v : values) {
                // Runs from -2 to classes + 1, while the classes stand at 0 to classes - 1. With
                // 20 classes, 19 is the last inside and 20 and 21 lie beyond.
                const int i = int(rng() % std::uint32_t(l.classes + 4)) - 2;
                // At most two steps of 2 to the power -40 of a class width, close enough to a
                // middle to make the rounding delicate.
                const double beside = std::ldexp(double(int(rng() % 5) - 2), -40) * l.width;
                // About a quarter are moved half a class on to a middle, and two thirds get the
                // small offset.
                v = l.first + (i + (rng() % 4 == 0 ? 0.5 : 0.0)) * l.width + (rng() % 3 ? beside : 0.0);
            }
            // Classes count from 1, so -7 cannot pass for an answer.
            std::vector<int> out(n, -7);
            bool failing = false;
            // The kernel is given the inverse width, DividedClass the width itself; their rounding
            // is what may differ.
            const bool inside =
                columns::Classes(values.data(), n, l.first, 1.0 / l.width, l.classes, out.data(), failing);
            bool anyAtOrBelowZero = false;
            bool allInside = true;
            for (std::size_t j = 0; j < n; ++j) {
                const int expected = DividedClass(values[j], l.first, l.width);
                anyAtOrBelowZero |= values[j] <= 0;
                allInside &= expected >= 1 && expected <= l.classes;
                if (inside) {
                    ASSERT_EQ(out[j], expected) << "value " << values[j] << " first " << l.first << " width " << l.width;
                }
            }
            // Checked for refused columns too: the flag must be right whatever the kernel returns.
            EXPECT_EQ(failing, anyAtOrBelowZero);
            if (!allInside) {
                EXPECT_FALSE(inside);
            }
            answered += inside ? 1 : 0;
        }
    // Not every column may be refused, or nothing above would be checked.
    EXPECT_GT(answered, 0);
}

TEST(ColumnKernels, ClassesNextToTheMiddleBetweenTwoClassesAreTheDivisions)
{
    // Next to a middle the product with the rounded inverse width and the quotient may
    // round to different classes: the kernel must give the quotient's or refuse.
    int differ = 0;
    for (const double width : {0.1, 0.3, 0.7, 0.0157, 3e-7})
        for (int i = 0; i < 200; ++i) {
            // With width 0.1 and i = 2 this is near 0.35, where the quotient is about 2.5. A tie
            // goes to the even 2 and class 3, a value just above to class 4.
            const double middle = 0.1 + (i + 0.5) * width;
            // Up to four neighbouring doubles on each side of the middle, and the middle itself.
            for (int k = -4; k <= 4; ++k) {
                double v = middle;
                for (int step = 0; step < std::abs(k); ++step)
                    v = std::nextafter(v, k > 0 ? 1e300 : -1e300);
                const int divided = DividedClass(v, 0.1, width);
                // Counts where the plain product with the inverse goes to another class, to show
                // that these values do test something.
                differ += int(std::nearbyint((v - 0.1) * (1.0 / width))) + 1 != divided ? 1 : 0;
                int out = 0;
                bool failing = false;
                // The quotients stay near 200 at most, well inside 1024 classes, so a refusal here
                // is not due to the histogram's ends.
                if (columns::Classes(&v, 1, 0.1, 1.0 / width, 1024, &out, failing)) {
                    ASSERT_EQ(out, divided) << "width " << width << " value " << v;
                }
            }
        }
    // The product does round the other way for some of them.
    EXPECT_GT(differ, 0);
}

TEST(ColumnKernels, ClassesRefuseValuesOutsideTheHistogramAndTellValuesAtOrBelowZero)
{
    const double values[] = {-0.4, 0.0, 0.49, 9.4, 9.6, 1e300, -1e300};
    int out[std::size(values)];
    // Not set back between the calls: after 0.0 has made it true, 0.49 must make it false again,
    // so the kernel has to assign it on every call.
    bool failing = false;
    // Classes 1..10 at 0, 1, ..., 9: each value alone.
    const bool expected[] = {true, true, true, true, false, false, false};
    // -0.4 rounds to 0 and is still class 1, 9.4 is class 10, and 9.6 would be class 11.
    for (std::size_t j = 0; j < std::size(values); ++j) {
        EXPECT_EQ(columns::Classes(&values[j], 1, 0.0, 1.0, 10, out, failing), expected[j]) << values[j];
        EXPECT_EQ(failing, values[j] <= 0) << values[j];
        // The reference is asked only for values inside, because converting 1e300 to int is
        // undefined.
        if (expected[j]) {
            EXPECT_EQ(out[0], DividedClass(values[j], 0.0, 1.0));
        }
    }
}

TEST(ColumnKernels, FailureSharesAreTheProductBelowZeroAndHalfOfItAtZero)
{
    std::mt19937 rng(31u);
    // The smallest subnormals stand right beside zero: -4.9e-324 must give the full product and
    // 4.9e-324 nothing, while both zeros give half.
    const double values[] = {-2.0, -4.9e-324, -0.0, 0.0, 4.9e-324, 3.0};
    for (const std::size_t width : {std::size_t(1), std::size_t(3), std::size_t(8), std::size_t(16)})
        for (const std::size_t n : kLengths) {
            if (n > 256)
                continue;
            // One row factor serves `width` elements, rounded up: 7 elements at width 3 need 3
            // rows.
            std::vector<double> v(n), probabilities(width), rows((n + width - 1) / width), shares(n, 99.0);
            for (double& x : v)
                x = values[rng() % std::size(values)];
            // At most ten significant bits here and in the rows, so the products and their halves
            // are exact and the order of the steps cannot change a bit.
            for (double& p : probabilities)
                p = std::ldexp(double(1 + rng() % 1000), -int(rng() % 40));
            for (double& r : rows)
                r = double(1 + rng() % 1000) / 1024;
            columns::FailureShares(v.data(), rows.data(), probabilities.data(), width, n, shares.data());
            for (std::size_t k = 0; k < n; ++k) {
                // At width 3 the element 7 takes row 2 and probability 1.
                const double product = rows[k / width] * probabilities[k % width];
                const double expected = v[k] < 0 ? product : v[k] == 0 ? product / 2 : 0.0;
                ASSERT_TRUE(kalkcases::sameBits(expected, shares[k]))
                    << "width " << width << " n " << n << " k " << k << " value " << v[k];
            }
        }
}

}  // namespace
