// The RUN command and the RUN driver: the checks of the project, the confirmation, the
// preparation of the evaluator and enumeration tables, the limits and class layout, the
// class combination and the completion; the group calculation's branch.
#pragma once
#include <cstdint>
#include <limits>

// The main window's RUN command.
void RunModeluClick();

// The RUN driver (`Velmor.Vypocet`): called by the command, by the estimate table's
// continue button and by the optimisation.
void Vypocet();

// True when every named variable row has a histogram and every group's result is up to
// date; otherwise shows text 49 or 50 and returns false.
bool ExistujiHistogramy();

// The product of a step count and a factor, held at kStepCountLimit instead of overflowing.
// A count at the limit is more steps than any RUN can do: the RUN is refused.
constexpr std::int64_t kStepCountLimit = std::numeric_limits<std::int64_t>::max();
std::int64_t StepProduct(std::int64_t count, std::int64_t factor);

// Counts of the model branch's variable scan (for the file-name grid and the journal).
struct StepCounts {
    double Suma = 1;             // product of the class counts
    long long SkutPocSim = 1;    // product of the counts of non-zero classes
};
// The variable scan of the model branch: PoleM, PoleD, PoleN, PoleNN of rows
// 1..CelRowP and TypHistVysPurDis. False (nothing changed) when a variable has no
// classes: the RUN is refused instead of going on with fewer variables.
bool PripravPromenne(StepCounts& counts);
