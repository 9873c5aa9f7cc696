// Histogram and data-series statistics against cases worked out by hand.
#include "platform/tarvolib/Tarvolib.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Turns a result text back into a number so that it can be compared. A text that is no number
// records a failure and yields -999999, so the calling test carries on; ASSERT cannot be used here
// because it needs a void function.
double number(const QString& text)
{
    const auto v = ReadPlainNumber(text);
    EXPECT_TRUE(v.has_value()) << "not a number text: [" << text.toStdString() << "]";
    return v.value_or(-999999);
}

// Classes 0, 1, 2 with probabilities 0.5, 0.3, 0.2:
// mean 0.7; deviations -0.7, 0.3, 1.3;
// m2 = 0.5*0.49 + 0.3*0.09 + 0.2*1.69 = 0.61
// m3 = 0.5*(-0.343) + 0.3*0.027 + 0.2*2.197 = 0.276   -> g1 = 0.276 / 0.61^1.5 = 0.5793154
// m4 = 0.5*0.2401 + 0.3*0.0081 + 0.2*2.8561 = 0.6937 -> g2 = 0.6937 / 0.3721 - 3 = -1.1357162
// mean absolute deviation = 0.5*0.7 + 0.3*0.3 + 0.2*1.3 = 0.7
struct Skewed : ::testing::Test {
    // Cells after the first three are zero-filled; n tells the routines how many classes count.
    std::array<double, 1024> X{0.5, 0.3, 0.2};
    const double min = 0, max = 2;
    const int n = 3;
};

TEST_F(Skewed, MomentsMatchTheHandComputation)
{
    // The mean comes first because the variance, deviation, skewness and kurtosis calls take it as
    // an argument.
    const double mean = PrumerX(X, min, max, n);
    EXPECT_NEAR(mean, 0.7, 1e-12);
    EXPECT_NEAR(RozptylX(X, min, max, mean, n), 0.61, 1e-12);
    EXPECT_NEAR(StrHodX(X, min, max, mean, n), 0.7, 1e-12);
    EXPECT_NEAR(Skewness(X, min, max, mean, 100, n), 0.5793154, 1e-6);
    EXPECT_NEAR(Kurtosis(X, min, max, mean, 100, n), -1.1357162, 1e-6);
}

TEST_F(Skewed, FrequenciesGiveTheSameFiguresAsProbabilities)
{
    // The routines divide by the sum of the table: (50 * 0 + 30 * 1 + 20 * 2) / 100 = 0.7, the
    // same as with probabilities.
    std::array<double, 1024> F{50, 30, 20};
    const double mean = PrumerX(F, min, max, n);
    EXPECT_NEAR(mean, 0.7, 1e-12);
    EXPECT_NEAR(RozptylX(F, min, max, mean, n), 0.61, 1e-12);
    EXPECT_NEAR(Skewness(F, min, max, mean, 100, n), Skewness(X, min, max, mean, 1, n), 1e-12);
}

// min and max are the middles of the outer classes, so the width is (2 - 0) / (3 - 1) = 1. The
// first class therefore spans -0.5 to 0.5, and the median is its middle for points but its upper
// edge for intervals.
TEST_F(Skewed, MedianOfPointAndIntervalClasses)
{
    // Points: the cumulative probability reaches one half at class 1 exactly.
    EXPECT_DOUBLE_EQ(number(VypMedian(false, X, min, max, n)), 0.0);
    // Intervals of width 1: the half is reached at the upper edge of class 1.
    EXPECT_DOUBLE_EQ(number(VypMedian(true, X, min, max, n)), 0.5);
    EXPECT_DOUBLE_EQ(number(VypMode(X, min, max, n)), 0.0);
}

TEST(HistogramStatistics, SymmetricHistogramHasNoSkewAndFlatKurtosis)
{
    // Values 1, 2, 3 with 1/4, 1/2, 1/4: m2 = 0.5, m4 = 0.5 -> g2 = 0.5 / 0.25 - 3 = -1.
    const std::vector<double> X{0.25, 0.5, 0.25};
    const double mean = PrumerX(X, 1, 3, 3);
    EXPECT_DOUBLE_EQ(mean, 2.0);
    EXPECT_DOUBLE_EQ(RozptylX(X, 1, 3, mean, 3), 0.5);
    // An absolute tolerance is needed because a comparison relative to zero would allow
    // practically no rounding error.
    EXPECT_NEAR(Skewness(X, 1, 3, mean, 1, 3), 0.0, 1e-15);
    EXPECT_NEAR(Kurtosis(X, 1, 3, mean, 1, 3), -1.0, 1e-12);
}

TEST(HistogramStatistics, MedianIsInterpolatedInsideItsClass)
{
    // Values 10, 20, 30 (width 10), probabilities 0.1, 0.6, 0.3: the half lies 0.4/0.6 of
    // the way through class 2, whose lower edge is 15 -> 15 + 10 * 2/3.
    const std::vector<double> X{0.1, 0.6, 0.3};
    // The lower edge is the middle 20 less half the width; 0.5 - 0.1 = 0.4 of the probability is
    // still to be found there, which gives 21.6667. The tolerance allows for the digits lost in
    // the result text.
    EXPECT_NEAR(number(VypMedian(true, X, 10, 30, 3)), 15 + 20.0 / 3, 1e-5);
    // Without intervals nothing is interpolated: the running sum goes from 0.1 to 0.7 at the
    // second class, so its value 20 is the answer.
    EXPECT_DOUBLE_EQ(number(VypMedian(false, X, 10, 30, 3)), 20.0);
    EXPECT_DOUBLE_EQ(number(VypMode(X, 10, 30, 3)), 20.0);
}

TEST(HistogramStatistics, ModeTieGoesToTheFirstClass)
{
    const std::vector<double> X{0.4, 0.4, 0.2};
    // Classes 5 and 6 both hold 0.4, and the lower one wins.
    EXPECT_DOUBLE_EQ(number(VypMode(X, 5, 7, 3)), 5.0);
}

TEST(HistogramStatistics, SingleClassSitsAtMin)
{
    const std::vector<double> X{1.0};
    // With one class the width (max - min) / (n - 1) would be 0 / 0, so the position has to come
    // from min alone.
    EXPECT_DOUBLE_EQ(PrumerX(X, 4, 4, 1), 4.0);
    EXPECT_DOUBLE_EQ(RozptylX(X, 4, 4, 4, 1), 0.0);
    EXPECT_DOUBLE_EQ(Skewness(X, 4, 4, 4, 1, 1), 0.0);  // no spread: no skew, no NaN
    EXPECT_DOUBLE_EQ(number(VypMedian(true, X, 4, 4, 1)), 4.0);
}

TEST(HistogramStatistics, EmptyHistogramIsHarmless)
{
    const std::array<double, 1024> X{};
    // The probabilities sum to zero, so there is nothing to divide by; figures come back as 0 and
    // texts as the undefined mark.
    EXPECT_EQ(PrumerX(X, 0, 1, 10), 0.0);
    EXPECT_EQ(Kurtosis(X, 0, 1, 0, 0, 10), 0.0);
    EXPECT_EQ(VypMedian(true, X, 0, 1, 10), UndefinedText());
    EXPECT_EQ(VypMode(X, 0, 1, 10), UndefinedText());
    // The mark must not read as a number, or an undefined result could pass for a value.
    EXPECT_FALSE(ReadPlainNumber(UndefinedText()).has_value());
}

TEST(HistogramStatistics, CountBeyondTheTableIsClamped)
{
    // A count read from a bad file must not read past the table.
    const std::vector<double> X{0.25, 0.5, 0.25};
    // The clamped count must also set the class width. With 3 classes it is 2 / 2 = 1 and the mean
    // is 2, while 5000 would shrink it to 2 / 4999.
    EXPECT_DOUBLE_EQ(PrumerX(X, 1, 3, 5000), 2.0);
    EXPECT_DOUBLE_EQ(RozptylX(X, 1, 3, 2, 5000), 0.5);
    // A negative count is handled like an empty table.
    EXPECT_EQ(PrumerX(X, 1, 3, -4), 0.0);
}

TEST(HistogramStatistics, CoefficientOfVariationInPercent)
{
    EXPECT_DOUBLE_EQ(KoefVariX(4, 1), 25.0);
    // The sign of the mean is dropped, so the percentage is not negative. A zero mean gives 0
    // here, whereas KoefVariY returns the undefined mark for it.
    EXPECT_DOUBLE_EQ(KoefVariX(-4, 1), 25.0);
    EXPECT_DOUBLE_EQ(KoefVariX(0, 1), 0.0);
}

// Data 2, 4, 4, 4, 5, 5, 7, 9 against x = 1..8:
// mean y 5; sample variance 32 / 7; covariance with x (mean 4.5) 34 / 7;
// sample variance of x 42 / 7 = 6.
struct SmallData : ::testing::Test {
    std::array<double, 1024> Y{2, 4, 4, 4, 5, 5, 7, 9};
    const int n = 8;
    // The deviations of y are -3, -1, -1, -1, 0, 0, 2, 4, whose squares add up to 32; the divisor
    // is n - 1 = 7.
    const double varY = 32.0 / 7, covXY = 34.0 / 7, varX = 6.0;
};

TEST_F(SmallData, MeanVarianceAndCovariance)
{
    EXPECT_DOUBLE_EQ(PrumerY(Y, n), 5.0);
    EXPECT_NEAR(RozptylY(Y, 5.0, n), varY, 1e-12);
    // The x values are not passed as a table but follow from the range: 1 to 8 in 8 points is a
    // step of 1.
    EXPECT_NEAR(PrumerXY(Y, 1, 8, 4.5, 5.0, n), covXY, 1e-12);
}

TEST_F(SmallData, CorrelationRegressionAndVariationTexts)
{
    const double sx = std::sqrt(varX), sy = std::sqrt(varY);
    EXPECT_NEAR(number(KoefKorel(sx, sy, covXY)), covXY / (sx * sy), 1e-6);  // 0.9274260
    // Covariance over variance of x: (34 / 7) / 6 = 34 / 42. The next line divides by the variance
    // of y instead, 34 / 32.
    EXPECT_NEAR(number(KoefRegreseX(sx, varX, covXY)), 0.8095238, 1e-6);
    EXPECT_NEAR(number(KoefRegreseY(sy, varY, covXY)), 1.0625, 1e-6);
    EXPECT_NEAR(number(KoefVariY(varY, 5.0)), 100 * sy / 5, 1e-5);  // 42.76179
}

TEST(DataStatistics, UndefinedCoefficientsSaySo)
{
    struct Case {
        const char* what;
        QString text;
    };
    // These divide by a zero spread or mean, or need the root of a negative variance.
    const Case cases[] = {
        {"correlation without spread", KoefKorel(0, 2, 1)},
        {"regression on a constant x", KoefRegreseX(0, 0, 1)},
        {"regression on a constant y", KoefRegreseY(0, 0, 1)},
        {"variation of a zero mean", KoefVariY(1, 0)},
        {"variation of a negative variance", KoefVariY(-1, 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, UndefinedText()) << c.what;
}

TEST(DataStatistics, TooFewValuesGiveZero)
{
    const std::vector<double> one{3};
    EXPECT_DOUBLE_EQ(PrumerY(one, 1), 3.0);
    // One value leaves a divisor of n - 1 = 0, so the sample variance and covariance are defined
    // as 0.
    EXPECT_EQ(RozptylY(one, 3, 1), 0.0);
    EXPECT_EQ(PrumerXY(one, 0, 0, 0, 3, 1), 0.0);
    EXPECT_EQ(PrumerY(one, 0), 0.0);
}

TEST(Closeness, CoefficientOfDetermination)
{
    // Reference 0.25, 0.5, 0.25 (mean 1/3): spread 2/144 + 1/36 = 1/24;
    // fit 0.2, 0.5, 0.3: residual 0.0025 + 0 + 0.0025 = 0.005 -> 1 - 0.005 * 24 = 0.88.
    const std::vector<double> ref{0.25, 0.5, 0.25};
    const std::vector<double> fit{0.2, 0.5, 0.3};
    const double meanY = PrumerY(ref, 3);
    // This is the spread 1/24 divided by n - 1 = 2, so 1/48.
    const double varY = RozptylY(ref, meanY, 3);
    EXPECT_NEAR(VypocetCharTesnosti(3, fit, ref, meanY, varY, 0), 0.88, 1e-12);
    EXPECT_DOUBLE_EQ(VypocetCharTesnosti(3, ref, ref, meanY, varY, 0), 1.0);
}

TEST(Closeness, FlatReferenceOrBadFitIsNotAccepted)
{
    const std::vector<double> flat{0.25, 0.25, 0.25, 0.25};
    const std::vector<double> fit{0.1, 0.4, 0.4, 0.1};
    // A flat reference has no spread to divide by; 0 marks the fit as not accepted.
    EXPECT_EQ(VypocetCharTesnosti(4, fit, flat, 0.25, 0, 0), 0.0);
    const std::vector<double> ref{0.1, 0.4, 0.4, 0.1};
    const std::vector<double> opposite{0.4, 0.1, 0.1, 0.4};
    const double m = PrumerY(ref, 4);
    // The residual is 4 * 0.09 = 0.36 against a spread of 4 * 0.0225 = 0.09, so the formula gives
    // 1 - 4 = -3. The upper bound holds whether that is returned as it is or raised to zero.
    EXPECT_LT(VypocetCharTesnosti(4, opposite, ref, m, RozptylY(ref, m, 4), 0), 0.0001);
}

}  // namespace
