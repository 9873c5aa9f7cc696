// The class combination's working state, shared by the files that carry its jobs: the
// enumeration and its evaluations (RunCombination.cpp), the loops of the last levels
// evaluated a column of classes at a time (RunCombinationColumns.cpp) and the RUN cut into
// chunks for the pool of workers (RunCombinationChunks.cpp). Only the engine's RUN
// includes it; ResModel (RunCombination.h) is the entry.
#pragma once
#include "core/ProjectData.h"
#include "engine/RunEvaluator.h"
#include "engine/RunPool.h"
#include "engine/RunProgress.h"
#include "engine/RunResult.h"
#include "engine/RunSeams.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace runcombination {

constexpr int kMaxLevels = 11;
constexpr double kIndexLimit = 1 << 30;

// Class of value `value` in a histogram whose class 1 is at `first` with width `width`:
// the nearest integer of (value - first) / width, plus 1 (ties to even).
inline int ClassIndex(double value, double first, double width)
{
    if (!(width > 0))
        return 1;
    const double q = std::clamp((value - first) / width, -kIndexLimit, kIndexLimit);
    return int(std::nearbyint(q)) + 1;
}

// Result-class index by a multiplication with the inverse class width where that provably
// gives ClassIndex's index, else by ClassIndex itself.
//
// With u = 2^-53 and y = (value - first) / width exactly, the quotient is y(1+d3) and the
// product with the rounded inverse y(1+d1)(1+d2), |di| <= u (the inverse is a normal
// number; a product below the normal range errs by at most 2^-1074 more). The two differ
// by less than 3.01u|y| + 2^-1074. When the product q has |q| < 2^29 that is below 2^-21,
// so when q is also nearer than 0.5 - 2^-20 to an integer r, the quotient is nearer than
// 0.5 to r: both round to r, and the quotient lies far inside ClassIndex's clamp. r itself
// is q rounded by adding and subtracting 1.5 * 2^52 (exact for |q| < 2^51, in the same
// rounding as nearbyint).
constexpr double kFastQuotientLimit = 0x1p29;
constexpr double kSafeDistance = 0.5 - 0x1p-20;
constexpr double kRoundShift = 0x1.8p52;

// One result histogram as the hot loop sees it; refreshed after every widening.
struct ResultSlot {
    int n = 0;
    double first = 0;
    double width = 0;
    double inverse = 0;  // 1 / width when that is a normal number, else 0 (division only)
    int level = 0;  // recursion level whose running product the classes receive
    double* classes = nullptr;  // classes[0] is class 1
    bool changed = false;  // the layout changed since indexes were last computed ahead

    void setWidth(double w)
    {
        width = w;
        const double inv = w > 0 ? 1.0 / w : 0.0;
        inverse = std::isnormal(inv) ? inv : 0.0;
    }

    int index(double value) const
    {
        if (inverse != 0) [[likely]] {
            const double q = (value - first) * inverse;
            if (std::fabs(q) < kFastQuotientLimit) [[likely]] {
                const double r = (q + kRoundShift) - kRoundShift;
                if (std::fabs(q - r) < kSafeDistance) [[likely]]
                    return int(r) + 1;
            }
        }
        return ClassIndex(value, first, width);
    }
};

// One chunk of a RUN cut for the workers: the classes of the levels before `level` fixed
// (first = last), level `level` a range, the later levels whole. `zone1Before` are the
// running products of zone-1 classes of the fixed levels that the loops sum between the
// chunk before and this one, in their order.
struct ChunkBounds {
    std::array<int, kMaxLevels + 2> first{};
    std::array<int, kMaxLevels + 2> last{};
    std::vector<double> zone1Before;
};

// A widening a worker made: what the calling thread does again to the sum of the chunks
// (a model's classes and bounds, or a group's value and class).
struct WideningStep {
    int model = 0;
    int count = 0;
    double lower = 0, upperEnd = 0;
    double value = 0;
    int index = 0;
};

// What a chunk leaves: its part of every sum, in the layouts it ended with.
struct CombinationChunk final : ChunkOutcome {
    std::vector<double> classes;        // the result rows' classes, MaxTridy per row
    std::vector<WideningStep> widenings;
    std::vector<double> classesBefore;  // the rows before the chunk's last widening
    double pf0 = 0, kvantil1 = 0, kvantil2L = 0;
    std::int64_t evaluated = 0;  // combinations evaluated to their end
    double hodnota = 0;
    std::array<double, MaxVelicin + 1> E{};
    std::array<double, kMaxLevels + 1> PP{};
    // A stop on a failure: the model (0: the group; below 0: the model, not made the
    // current row) and what the message is made of.
    int failedModel = 0;
    EvaluationFailure failure;
    std::vector<Kalkulacka::Report> reports;  // shown where they arose, in order
    int errors = 0;
};

class ClassCombination {
public:
    ClassCombination(const tPole& PoleH, int CelRowM, int AktRowG, int CelRowP)
        : ClassCombination(PoleH, CelRowM, AktRowG, CelRowP, RunMainWindow().Options())
    {
    }
    // With the main window's settings given (a worker's engine is made off the calling thread).
    ClassCombination(const tPole& PoleH, int CelRowM, int AktRowG, int CelRowP, const RunOptions& options)
        : p_(Project()), opt_(options), M_(std::clamp(CelRowM, 0, 31)), g_(AktRowG), L_(std::clamp(CelRowP, 0, 10)),
          source_(&PoleH)
    {
        modelMode_ = opt_.modelMode();
        for (int v = 1; v <= kMaxLevels; ++v) {
            std::copy(PoleH[v].begin(), PoleH[v].end(), hist_[v].begin());
            N_[v] = std::clamp(p_.PoleN[v], 0, MaxTridy);
            M0_[v] = p_.PoleM[v];
            D_[v] = p_.PoleD[v];
            zone_[v] = p_.PoleInd[v].data();
            // The class values of every level, computed once as the loops would.
            for (int i = 1; i <= N_[v]; ++i)
                value_[std::size_t(v)][std::size_t(i - 1)] = M0_[v] + (i - 1) * D_[v];
        }
        for (int i = 1; i <= MaxVelicin; ++i)
            E_[i] = p_.PoleE[i];
        resetBounds();
    }

    CombinationResult run();
    // The classes of the first level to enumerate (a part of a divided RUN).
    void limitFirstLevel(int first, int last)
    {
        firstClass1_ = std::max(1, first);
        lastClass1_ = last;
        resetBounds();
    }

    // A worker's engine for the chunks of `master`'s RUN, whose result starts in `layouts`:
    // its own tables and evaluator (the model library at `library`, or the master's);
    // `pacing` counts its evaluations. False when the library could not be loaded.
    bool prepareRunner(const ClassCombination& master, const std::vector<double>& layouts, const QString& library,
                       RunProgress* pacing);
    // The result tables a worker's engine works in: given before prepareRunner() (tables
    // of an earlier RUN, whatever they hold, or none), taken back after the RUN.
    void lendTables(std::unique_ptr<ModelResults> models, std::unique_ptr<GroupResults> groups)
    {
        models_ = std::move(models);
        groups_ = std::move(groups);
    }
    void returnTables(std::unique_ptr<ModelResults>& models, std::unique_ptr<GroupResults>& groups)
    {
        models = std::move(models_);
        groups = std::move(groups_);
    }
    std::unique_ptr<CombinationChunk> runChunk(const ChunkBounds& bounds, int index, const std::vector<double>& start);
    RunProgress& progress() { return progress_; }

private:
    void resetBounds();
    void setUpSlots();
    void refreshSlot(int m);
    bool bindRoute();
    void hoistFormulas();
    bool passI(int c);
    bool passII(int c);
    bool napln();
    bool libraryFaultStop();
    bool modelValues();
    bool groupValue();
    // `pf0`: pf0_, or the caller's copy of it.
    void recordModel(int m, double value, double& pf0);
    void recordGroup(double value);
    bool setUpColumns();
    bool setUpBlocks();
    void listLastLevel();
    bool lastLevelColumns();
    void findClasses(int count);
    bool passLastLevel();
    bool passLastTwoLevels();
    bool blockColumns(int first, int end);
    bool passBlock(int first, int end, double outer);
    void accumulate(int count, const double* rowProducts);
    // What a model's class receives at a combination.
    enum class Addend : std::uint8_t { Combination, Row, Outer };
    template <bool kOneModel, bool kFailure>
    void addToModels(int count, const double* rowProducts);
    void addInOrder(int count, const double* rowProducts);
    double productOf(int k, const double* rowProducts) const;
    int widenModel(int m, int index);
    int widenGroup(int index, double value);
    void fillDependent(int i);
    void journalDependentClass(int i);
    void zakonc();
    // A failed evaluation of model `model` (0: the group) stops the calculation; `named`:
    // the model is the current row (AktRowM) of the messages.
    void failAt(int model, bool named);
    QString failureMessage(const EvaluationFailure& failure, int model) const;
    void chybaKoncit(const EvaluationFailure& failure, int model);
    void releaseRoute();
    void closing();
    CombinationResult gathered();

    // The RUN cut into chunks (RunCombinationChunks.cpp).
    bool chunkable() const;
    // A model that reads its own slot or a later model's reads the value of the combination
    // before: such a RUN keeps its loop order.
    bool aModelReadsALaterSlot() const;
    std::vector<ChunkBounds> planChunks(std::vector<double>& trailing) const;
    std::vector<double> layouts() const;
    void setLayouts(const std::vector<double>& layouts);
    bool runChunks();
    bool addChunk(const ChunkBounds& bounds, CombinationChunk& chunk);
    void redoWidening(const WideningStep& step);
    void leftOver();

    ProjectData& p_;
    const RunOptions opt_;
    const int M_;
    const int g_;
    const int L_;
    const tPole* source_;  // the enumerated histograms (the workers' engines copy them too)
    bool modelMode_ = true;
    bool pfDuringRun_ = false;
    bool trendMode_ = false;
    int dependentLevel_ = 0;  // level of the 2D/3D joint histogram, 0 when none
    bool journalDependent_ = false;

    std::array<std::array<double, MaxTridy>, kMaxLevels + 1> hist_{};
    std::array<std::array<double, MaxTridy>, kMaxLevels + 1> value_{};  // class values per level
    std::array<int, kMaxLevels + 2> N_{};
    std::array<double, kMaxLevels + 1> M0_{};
    std::array<double, kMaxLevels + 1> D_{};
    std::array<const std::uint8_t*, kMaxLevels + 1> zone_{};
    std::array<double, MaxVelicin + 1> E_{};  // E_[k] is PoleE[k]
    std::array<double, kMaxLevels + 1> PP_{};
    std::array<int, kMaxLevels + 1> poleIMez_{};
    std::array<bool, kMaxLevels + 1> poleZon3_{};
    std::array<bool, kMaxLevels + 1> hoistedAt_{};  // the evaluator has parts to compute at the level
    // The last level's loop evaluated at once (CompiledFormula::evaluateColumns): the
    // values of its classes, the slots that read a column, each formula's values.
    bool columnsRoute_ = false;
    std::array<double, MaxTridy> lastLevelValues_{};
    std::array<const double*, MaxVelicin> columns_{};
    std::vector<double> columnValues_;  // formula f's values from f * MaxTridy
    std::vector<int> columnIndexes_;    // model m's result classes from m * MaxTridy
    bool columnIndexesInside_ = false;  // every one of them inside its histogram
    bool columnValuesFailing_ = false;  // some value at or below 0
    std::vector<double> failureShares_;  // model m's from m * MaxTridy (columns::FailureShares)
    // The last two levels at once, in blocks of rows: a row is an evaluated class of the
    // level before the last, with every evaluated class of the last level.
    bool blockRoute_ = false;
    std::vector<int> blockRows_;  // the rows' classes
    int rowsPerBlock_ = 1;
    int blockLast_ = 0;  // the last class of the loop before the last
    std::array<const double*, MaxVelicin> blockColumns_{};
    std::vector<double> blockRowValues_;  // each row's class value, once per combination of the row
    std::array<double, MaxTridy> blockRowProducts_{};  // the running product of each row of a block
    std::array<double, MaxTridy> tiledValues_{};  // the last level's values, once per row of a block
    struct LastLevel {
        int first = 1, last = 0;  // the loop's classes
        std::vector<int> classes;  // evaluated (their values in lastLevelValues_)
        std::vector<double> probabilities;
        std::vector<int> zone1;    // summed only
        std::vector<int> nonZero;  // every class of non-zero probability
    } lastLevel_;
    // The result the slots point into: the models' in model mode, the groups' otherwise.
    std::unique_ptr<ModelResults> models_;
    std::unique_ptr<GroupResults> groups_;
    std::array<ResultSlot, MaxModelu + 2> slots_{};
    ResultSlot groupSlot_;

    RunEvaluator evaluator_;
    RunProgress progress_;
    bool result_ = true;
    bool stop_ = false;       // interrupt or declined long run (BolDlCas)
    bool errorStop_ = false;  // an evaluation failed
    double pra_ = 0;
    double hodnota_ = 0;
    double pf0_ = 0;
    double kvantil1_ = 0, kvantil2L_ = 0, kvantil2P_ = 0;
    int iMez_ = 1;
    std::int64_t checkedServices_ = 0;
    int firstClass1_ = 1;
    int lastClass1_ = MaxTridy;
    // The classes each level's loop runs through: first_[c]..last_[c] (a chunk fixes some).
    std::array<int, kMaxLevels + 2> first_{};
    std::array<int, kMaxLevels + 2> last_{};

    // The RUN cut into chunks: the calling thread sums them, workers compute them.
    bool chunked_ = false;
    RunProgress* pacing_ = &progress_;  // the ticks of the evaluations
    bool runner_ = false;               // a worker's engine: no window, message or journal
    std::array<double, MaxVelicin + 1> E0_{};  // the values every chunk starts from
    std::vector<WideningStep> widenings_;
    std::vector<Kalkulacka::Report> reports_;
    std::int64_t evaluated_ = 0;
    int failedModel_ = 0;
    EvaluationFailure failure_;
    int chunkErrors_ = 0;
};

// Group mode: the group's value at the combination into its result class.
[[gnu::always_inline]] inline void ClassCombination::recordGroup(double value)
{
    hodnota_ = value;
    int index = groupSlot_.index(value);
    if (index < 1 || index > groupSlot_.n) [[unlikely]]
        index = widenGroup(index, value);
    if (groupSlot_.level != 0)
        groupSlot_.classes[index - 1] += PP_[std::size_t(groupSlot_.level)];
}

}  // namespace runcombination
