// Look-ups on the charted histogram: a value x to P(X <= x), and a probability p to the
// quantile. Each gives its numbers and the classes to draw in the highlight series.
#pragma once
#include "core/ProjectData.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

struct LookUpPoint {
    double value = 0;  // the class probability
    QString label;
    TColor color = 0;
};

struct LookUpSettings {
    const tPoleP* p = nullptr;
    const tPolePP* para = nullptr;
    bool discrete = true;        // interval classes (false: single points)
    bool labelsByValue = false;  // class labels by value, else by index from 0
    TColor highlight = 0;        // classes up to x or up to the quantile
    TColor rest = 0;             // the remaining classes
};

struct ValueLookUp {
    bool inRange = false;
    double classP = 0;      // probability of the class that holds x
    double cumulative = 0;  // P(X <= x)
    std::vector<LookUpPoint> points;
};

struct ProbabilityLookUp {
    bool inRange = false;   // p in (0, 1]
    bool reached = false;   // the cumulative sum reached p
    double quantile = 0;    // 0 when not reached
    std::vector<LookUpPoint> points;
};

// x to P(X <= x). `pfAtLimit`, when set, is the probability of failure of the last RUN,
// which stands for P(X <= x) when x is the limit value `limit`.
ValueLookUp EditaceXYCalc(const LookUpSettings& s, double x,
                          std::optional<double> pfAtLimit = std::nullopt, double limit = 0);
// p to the quantile.
ProbabilityLookUp EditacePCalc(const LookUpSettings& s, double p);

// The key filter of both boxes: false when the key is refused (the caller beeps);
// `key` comes back translated ("," to ".", "e" to "E"). Enter is swallowed silently.
bool LookUpKeyFilter(QChar& key, bool* beep = nullptr);

// The box text as a number: false for a text that is no number or begins with "E".
bool LookUpNumber(const QString& text, double& out);

// The window's look-ups on the chart buffer: fill the result cells of the histogram
// window and keep the highlighted classes (the highlight series). `Ind_XY_P` becomes 1 or 2.
// `pfAtLimit` stands for P(X <= x) when x equals `limit` (the failure value when unset).
void EditaceXY(double x, TColor C, std::optional<double> pfAtLimit = std::nullopt,
               std::optional<double> limit = std::nullopt);
void EditaceP(double p, TColor C);
const std::vector<LookUpPoint>& HighlightedClasses();
int LookUpKind();  // Ind_XY_P
void SetLookUpKind(int kind);

// The histogram window's two boxes: the exit (and click) handlers that read the box and run
// the look-up with the highlight series, and the key handlers; WireLookUpBoxes hooks them.
void EditXYExit();
void EditPExit();
class TForm2;
void WireLookUpBoxes(TForm2& form);
