// Least-squares polynomials: the normal equations of the points, solved by Gaussian
// elimination with partial pivoting, all in extended precision. Vectors are used from
// index 1, as the coefficients are numbered.
#pragma once

#include <array>
#include <vector>

namespace duz {

constexpr int MaxPolyDegree = 20;  // coefficients of the polynomial at most

using TVector = std::vector<long double>;
using TDegreeVector = std::array<long double, MaxPolyDegree + 1>;
using TDegreeMatrix = std::array<TDegreeVector, MaxPolyDegree + 1>;

// Coefficients Answer[1 .. NumTerms] of the polynomial with NumTerms terms (x^0 ..
// x^(NumTerms-1)) closest to the points (X[i], Y[i]), i = 1 .. NumPoints. A singular
// system raises ChartException with "Cannot process fitting" and leaves Answer alone.
void PolyFitting(int NumPoints, int NumTerms, const TVector& X, const TVector& Y, TDegreeVector& Answer);
// Sum of Answer[k] x^(k-1), k = 1 .. NumTerms.
long double CalcFitting(int NumTerms, const TDegreeVector& Answer, long double X);
// Powers[k] = x^(k-1), k = 1 .. NumTerms, each from the one before.
void FKT(int NumTerms, TDegreeVector& Powers, long double X);
// Solves A Solution = B (rows and columns 1 .. N; A and B are worked on) and returns the
// determinant, or 0 without a solution when a pivot is smaller than Tolerance.
long double GaussianFitting(int N, TDegreeMatrix& A, TDegreeVector& B, TDegreeVector& Solution, long double Tolerance);

}  // namespace duz
