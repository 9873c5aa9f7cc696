// State of the RUN kept beside the project tables: what the class combination leaves
// behind (probability of failure, zone quantities, last value, duration text) and the
// flags that carry a RUN across the estimate table.
#pragma once
#include "core/ResultsFile.h"

#include <QString>
#include <cstdint>

struct RunState {
    double pf0 = 0;            // probability of failure accumulated during the RUN
    double Kvantil_od_2L = 0;  // probability of the evaluated combinations, left to right
    double Kvantil_od_2P = 0;  // right-to-left combinations not above the failure value
    double Hodnota = 0;        // the last value computed
    QString ZpPocSim;          // duration text of the last class combination
    std::int64_t elapsedMs = 0;
    double Suma = 0;           // product of the class counts of the enumerated variables
    bool BForm11 = false;      // next driver call resumes after the estimate table
    bool BForm11DV = false;    // the same for a divided RUN
    bool BEditTO = false;
    bool BVypZonOptDV = false;
    bool ChybaRunSpojeni = false;
    int GrafMark = 0;
    QString progressCaption;   // progress window title for the next calculation
    QString progressHeader;    // its header panel: "name = expression"          // which command the histogram window repeats to redraw
};

RunState& RunGlobals();
void ResetRunState();

// The results file's probability of failure: the RUN's.
class RunStateResult final : public IRunResult {
public:
    double pf0() const override { return RunGlobals().pf0; }
    void setPf0(double value) override { RunGlobals().pf0 = value; }
};
