// Guarded numeric functions for the parametric densities and the raw-data statistics:
// gamma function, exponential, logarithms, powers and sign. Where the bare operation
// would overflow, hit a pole or leave its domain, a function returns a fixed default
// and records the kind of failure in gErrCode, so that a density far out in its tail
// still yields a usable number.
//
// Arithmetic inside the functions runs in long double (x86 extended precision on the
// hosts we build for); stored intermediate values are rounded to double.
#pragma once

namespace special {

// Failure codes of gErrCode.
enum : int {
    kErrNone = 0,
    kErrDomain = -1,       // argument outside the function's domain
    kErrSingularity = -2,  // a pole
    kErrOverflow = -3,
    kErrUnderflow = -4,
};

// Kind of the last failure. Gamma, Expo, Log and Log10 reset it to 0 when they start;
// PowerTests, IntPower and Power change it only on a failure.
extern int gErrCode;

// 1.797693134862315E308: four steps below the largest double.
inline constexpr double MaxNum = 1.797693134862315E308;

inline constexpr int PolDegreeMax = 9;
using PolCoefs = double[PolDegreeMax + 1];

void SetErrCode(int code);
double DefaultVal(int code, double value);

// Horner's scheme from coef[0] (the highest power) to coef[n].
double PolEvl(double x, const PolCoefs& coef, int n);

// Sign of Gamma(x): 1 for x > 0; otherwise 1 when the integer part of |x| is odd, -1
// when it is even (so -1 for x = 0).
int SgnGamma(double x);
// Stirling's series for x > 13.
double Stirling(double x);
// z / (x * kernel) for the reduced argument |x| <= 0.03125.
double GamSmall(double x, double z);

// Gamma(x). Poles (0 and the negative integers) give SgnGamma(x) * MaxNum with
// kErrSingularity; x above MaxGam gives MaxNum with kErrOverflow. A non-integral x
// below -MaxGam is left to the floating-point unit: the result is 0 and FE_OVERFLOW is
// raised, for the caller to test with fetestexcept.
double Gamma(double x);

// -1 when x < 0, else 1 (also for 0).
int Sgn(double x);

// e^x; below MinLog 0 (kErrUnderflow), above the double range MaxNum (kErrOverflow).
double Expo(double x);
// ln x; x = 0 gives -MaxNum (kErrSingularity), x < 0 gives -MaxNum (kErrDomain).
double Log(double x);
// log10 x with the guards of Log.
double Log10(double x);

// The special cases of x^y; true when it has set r.
bool PowerTests(double x, double y, double& r);
// x^n by repeated squaring.
double IntPower(double x, int n);
// x^y; a negative base with a non-integral exponent gives 0 (kErrDomain).
double Power(double x, double y);

}  // namespace special
