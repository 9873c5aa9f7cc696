/*
 * Fits a polynomial to points by least squares. PolyFitting sums the normal equations from the
 * powers FKT supplies, GaussianFitting solves them, and CalcFitting evaluates the resulting
 * coefficients at any x. All vectors and matrices are used from index 1, and entry k belongs to
 * the power k - 1.
 */
#include "chart/analysis/DuzPoly.h"

#include "chart/canvas/DuzProCo.h"
#include "chart/engine/ChartException.h"

#include <cmath>
#include <utility>

namespace duz {

// Each power builds on the one before: X = 3 with four terms gives 1, 3, 9, 27.
void FKT(int NumTerms, TDegreeVector& Powers, long double X)
{
    Powers[1] = 1;
    for (int k = 2; k <= NumTerms; ++k)
        Powers[std::size_t(k)] = X * Powers[std::size_t(k - 1)];
}

// Coefficients 2 and 3 at X = 4 give 2 + 3 * 4 = 14.
long double CalcFitting(int NumTerms, const TDegreeVector& Answer, long double X)
{
    long double power = 1;
    long double sum = 0;
    for (int k = 1; k <= NumTerms; ++k) {
        sum += Answer[std::size_t(k)] * power;
        power *= X;
    }
    return sum;
}

// Solves by elimination with row exchanges and returns the determinant, or 0 when a pivot is below
// Tolerance. A and B are overwritten; Solution is written only after every pivot has passed.
long double GaussianFitting(int N, TDegreeMatrix& A, TDegreeVector& B, TDegreeVector& Solution, long double Tolerance)
{
    int exchanges = 0;
    for (int i = 1; i < N; ++i) {
        int pivot = i;
        // Choosing the largest entry of the column as pivot keeps the factors at most 1 in size,
        // which limits rounding errors.
        for (int k = i + 1; k <= N; ++k)
            if (std::fabs(A[std::size_t(k)][std::size_t(i)]) > std::fabs(A[std::size_t(pivot)][std::size_t(i)]))
                pivot = k;
        if (pivot != i) {
            for (int c = i; c <= N; ++c)
                std::swap(A[std::size_t(i)][std::size_t(c)], A[std::size_t(pivot)][std::size_t(c)]);
            std::swap(B[std::size_t(i)], B[std::size_t(pivot)]);
            ++exchanges;
        }
        const long double diagonal = A[std::size_t(i)][std::size_t(i)];
        // Written as a negated >= so that a NaN pivot is rejected too.
        if (!(std::fabs(diagonal) >= Tolerance))
            return 0;
        for (int r = i + 1; r <= N; ++r) {
            const long double factor = A[std::size_t(r)][std::size_t(i)] / diagonal;
            // Starts right of the pivot column, since the entries below the pivot are not read
            // again.
            for (int c = i + 1; c <= N; ++c)
                A[std::size_t(r)][std::size_t(c)] -= factor * A[std::size_t(i)][std::size_t(c)];
            B[std::size_t(r)] -= factor * B[std::size_t(i)];
        }
    }
    // The loop above ends at N - 1, so the last pivot is tested here; for N = 1 this is the only
    // test.
    if (!(std::fabs(A[std::size_t(N)][std::size_t(N)]) >= Tolerance))
        return 0;
    long double determinant = 1;
    for (int j = N; j >= 1; --j) {
        long double sum = B[std::size_t(j)];
        for (int c = j + 1; c <= N; ++c)
            sum -= A[std::size_t(j)][std::size_t(c)] * Solution[std::size_t(c)];
        Solution[std::size_t(j)] = sum / A[std::size_t(j)][std::size_t(j)];
        determinant *= A[std::size_t(j)][std::size_t(j)];
    }
    // Each row exchange flips the determinant's sign.
    return exchanges % 2 == 1 ? -determinant : determinant;
}

// X and Y must hold entries 1 .. NumPoints. With no points the matrix stays zero and the fit
// throws.
void PolyFitting(int NumPoints, int NumTerms, const TVector& X, const TVector& Y, TDegreeVector& Answer)
{
    TDegreeMatrix matrix{};
    TDegreeVector right{};
    TDegreeVector powers{};
    for (int i = 1; i <= NumPoints; ++i) {
        FKT(NumTerms, powers, X[std::size_t(i)]);
        const long double y = Y[std::size_t(i)];
        for (int j = 1; j <= NumTerms; ++j) {
            const long double pj = powers[std::size_t(j)];
            right[std::size_t(j)] += pj * y;
            // The matrix is symmetric: the upper half, mirrored below.
            for (int k = j; k <= NumTerms; ++k)
                matrix[std::size_t(j)][std::size_t(k)] += pj * powers[std::size_t(k)];
        }
    }
    for (int j = 2; j <= NumTerms; ++j)
        for (int k = 1; k < j; ++k)
            matrix[std::size_t(j)][std::size_t(k)] = matrix[std::size_t(k)][std::size_t(j)];
    // Solving into a copy leaves Answer untouched when the fit throws, and keeps its entries
    // beyond NumTerms.
    TDegreeVector solution = Answer;
    if (GaussianFitting(NumTerms, matrix, right, solution, 1e-15L) == 0)
        throw ChartException(DuzMsg_FittingError);
    Answer = solution;
}

}  // namespace duz
