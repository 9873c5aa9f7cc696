// Fixture of the optimisation tests: the RUN fixture plus a clean optimisation window
// and hooks, and normal histograms sampled from the closed form.
#pragma once
#include "engine/OptimWindow.h"
#include "engine/Optimisation.h"
#include "engine/OptimisationDisplay.h"
#include "support/OptimisationRecorder.h"
#include "engine/RunState.h"

#include "test_run_support.h"

#include <cmath>

namespace optimtest {

inline double Phi(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

// Variable v: a normal histogram of n classes whose class values span mean +- span*sigma;
// class probabilities from the distribution function, normalised to 1.
inline void SetNormal(int v, const QString& name, double mean, double sigma, int n, double span = 4)
{
    const double first = mean - span * sigma;
    const double width = 2 * span * sigma / (n - 1);
    std::vector<double> probs(std::size_t(n), 0.0);
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const double x = first + i * width;
        probs[std::size_t(i)] = Phi((x + width / 2 - mean) / sigma) - Phi((x - width / 2 - mean) / sigma);
        sum += probs[std::size_t(i)];
    }
    for (double& q : probs)
        q /= sum;
    runtest::SetVariable(v, name, first, width, probs, 1);
}

class OptimTest : public runtest::RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        ResetOptimWindow();
        optimisation.reset();
        Project().NeniChybaDat = true;
        dialogs.defaultMessageAnswer = 6;
    }

    // The last model is a reliability margin: failure is a value below 0.
    void MarginMode()
    {
        runWindows.options.assessAsRfEnabled = true;
        runWindows.options.assessAsRf = true;
    }

    // The optimisation's windows, recorded.
    testsupport::OptimisationRecorder optimisation;
};

}  // namespace optimtest
