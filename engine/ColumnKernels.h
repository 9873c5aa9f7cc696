// Element-wise arithmetic over columns of doubles: the RUN's innermost loop evaluates its
// formulas for all classes of the last input at once with these.
//
// Every element is computed by the one IEEE operation the one-at-a-time evaluator uses
// (never fused, never reordered), so a column holds exactly the values the evaluator
// gives. The loops are built for the processor's vector unit where there is one (AVX2 on
// x86-64, chosen when the program starts) and as plain loops everywhere.
#pragma once

#include <cstddef>
#include <cstdint>

namespace columns {

enum class Operation : std::uint8_t { Add, Subtract, Multiply, Divide };

// One operand: a column of n values, or (data null) one value for every element.
struct Operand {
    const double* data;
    double scalar;
};

// out[j] := a[j] op b[j] for j < n. False when some result is not finite or (Divide) some
// divisor is zero: the caller then evaluates one element at a time, which reports the
// error where it arises. `out` may be a's column, not b's. At least one operand is a column.
bool Binary(Operation op, Operand a, Operand b, double* out, std::size_t n);

// The result class of each value: out[j] := the nearest integer of
// (values[j] - first) * inverse, plus 1, for a histogram of `classes` classes whose class 1
// is at `first` and whose inverse class width is `inverse` (a normal number, at most 2^28
// classes). False when some value lies outside classes 1..classes or so near the middle
// between two classes that the quotient by the width might round the other way; those
// elements must be found by the division. `atOrBelowZero` tells whether some value is at
// or below 0 (the values that count towards the probability of failure).
bool Classes(const double* values, std::size_t n, double first, double inverse, int classes, int* out,
             bool& atOrBelowZero);

// The probability of failure's share of each of n combinations, in rows of `width`
// (the last row may be short): combination k has the running product
// rowProducts[k / width] * probabilities[k % width], and out[k] := that product when
// values[k] < 0, half of it when values[k] == 0, else +0.
void FailureShares(const double* values, const double* rowProducts, const double* probabilities, std::size_t width,
                   std::size_t n, double* out);

}  // namespace columns
