// Result assessment of the charted histogram: probability of failure at the limit value,
// reliability index, reliability class of a design standard, and the quantiles at the
// standard's target probabilities.
//
// The calculation is a set of pure functions over the chart buffer; PosudekVysledku()
// runs them on the project globals and fills the assessment panel of the histogram window.
#pragma once
#include "core/ProjectData.h"

#include <QString>
#include <array>

// Design standards as the items of the window's standard combo.
enum class DesignStandard { EN1990 = 0, CSN731401 = 1 };

// One row of the design-value grid (rows top to bottom: class 1, 2, 3).
struct DesignRow {
    QString label;  // empty where the labels are hidden or come from the catalogue
    int catalogueLabel = 0;  // catalogue text of the label, 0 for a fixed label
    int catalogueHint = 0;   // catalogue text of the row's name in the quantile hints
    double targetPf = 0;
    double targetBeta = 0;
};
struct DesignValues {
    std::array<DesignRow, 3> rows;
    bool labelsVisible = true;
    bool textButtonVisible = false;
};
DesignValues DesignValuesOf(DesignStandard standard, bool ultimate);

// What the bracket search leaves behind (the output globals of the assessment).
struct FailureBracket {
    double Kvantil = 0;  // assessed probability of failure
    double ffa = 0, ffb = 0, ff0 = 0;
    double ppa = 0, ppb = 0, ppx = 0;
    double pn0 = 0;      // bracket class, the count of failure classes
    bool found = false;  // a bracket was found
    bool out = false;    // the whole histogram lies below the limit
    int n = 0;
    double x1 = 0;
    double lastFailureCentre = 0;  // centre of the bracket class (b - h/2)
};

// Chart buffer with the settings of one assessment.
struct AssessmentInput {
    const tPoleP* p = nullptr;
    const tPolePP* para = nullptr;
    double limit = 0;       // HodnotaPoruchy
    double pf0 = 0;         // probability accumulated by the RUN, 0 when none
    double kvantilOd1 = 0;  // probability of combinations counted as failing unevaluated
    bool discrete = true;   // classes are intervals (false: single points)
};

// The probability of failure at the limit, scanning from the left or from the right.
FailureBracket NajdiPoruchu(const AssessmentInput& in, bool zleva);

// Reliability class 1..3 of the first row whose target is at least pf, else 4.
int ReliabilityClass(double pf, const DesignValues& values);

// Reliability index of pf; `defined` false for pf <= 0.
double ReliabilityIndex(double pf, bool* defined = nullptr);
// Its text: the index by StrNaCarku, or the catalogue's "not defined".
QString ReliabilityIndexText(double pf);

// Quantile of the chart buffer at the cumulative probability P. A target the cumulative
// sum never reaches gives `lastFound`: the quantile the assessment found before, 0 at first.
double ZjistiKvantil(const tPoleP& p, const tPolePP& para, double P, bool pureDiscrete, double lastFound = 0);

// The whole assessment on the project globals, written into the histogram window's panel.
void PosudekVysledku(bool Zleva);
// Empties the class, quantile and pf fields of the panel.
void VymazPosudku();

// Output globals of the last assessment, read by the failure detail window.
FailureBracket& LastAssessment();
