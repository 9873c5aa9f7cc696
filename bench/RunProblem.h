// The problems of the RUN benchmarks, prepared as the RUN driver prepares a project before
// the class combination:
// - four input histograms R, A, E, B of 64 classes (16.7 million combinations) and models
//   over them; the same problem can be given more or fewer classes over the same ranges;
// - six inputs T, R, A, G, Q, W of 16 classes (16.7 million combinations) for the margin
//   T*R*A-(G+Q+W): a lognormal model factor and strength, a normal area and permanent
//   load, a Gumbel imposed load and a Weibull wind load;
// - the same with a lognormal section factor K and a Gumbel snow load S, eight inputs of
//   10 classes (100 million combinations).
#pragma once
#include <QString>
#include <QStringList>

namespace testsupport {
class RunWindowsRecorder;
}

namespace runbench {

// The RUN's windows of the benchmarks: headless, the options set by the preparation.
testsupport::RunWindowsRecorder& RunWindows();

constexpr int kClasses = 64;
// The bending problem's model, and three more over the same variables.
QStringList OneModel();
QStringList FourModels();
double Combinations(int classes = kClasses);

// A fresh project with the four inputs of `classes` classes each and the models
// "Z1 = ...", limits and class layouts set; the evaluator or the model library at
// `library` evaluates them.
bool PrepareRun(const QStringList& formulas, bool libraryMode, const QString& library = {}, int classes = kClasses);

// The six-variable problem: its model and its inputs at `classes` classes each (class
// probabilities from the distributions' own distribution functions over the class widths).
constexpr int kSixClasses = 16;
QStringList SixVariableModel();
double SixVariableCombinations(int classes = kSixClasses);
bool PrepareSixVariableRun(int classes = kSixClasses);

// The eight-variable problem: the six-variable margin with a section factor K and a snow
// load S, "T*R*A*K-(G+Q+W+S)", its inputs at `classes` classes each.
constexpr int kEightClasses = 10;
QStringList EightVariableModel();
double EightVariableCombinations(int classes = kEightClasses);
bool PrepareEightVariableRun(int classes = kEightClasses);

// Parameter row of input v: `classes` class values from `first` by `width`, and the
// total frequency.
void SetInputLayout(int v, int classes, double first, double width, double total);

// The model library the program writes for `formulas`, built by Free Pascal once per
// process; empty with `why` set when it cannot be built.
QString ModelLibrary(const QStringList& formulas, QString& why);

}  // namespace runbench
