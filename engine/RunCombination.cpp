#include "engine/RunCombination.h"

#include "core/Catalogue.h"
#include "core/Journal.h"
#include "engine/ColumnKernels.h"
#include "engine/RunSeams.h"
#include "engine/Redivision.h"
#include "engine/RunEvaluator.h"
#include "engine/RunProgress.h"
#include "engine/RunState.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <memory>

bool NameOccurs(const QString& name, const QString& expression)
{
    return !name.isEmpty() && expression.contains(name);
}

void ZjistiPctPromMod()
{
    ProjectData& p = Project();
    const int models = std::clamp(p.CelRowM, 0, MaxModelu);
    const int variables = std::clamp(p.CelRowP, 0, MaxPromennych);
    for (int m = 1; m <= models; ++m)
        p.PoleParaVysl[m][7] = 0;
    int level = 1;
    for (int m = 1; m <= models; ++m) {
        const int first = level;
        for (int j = first; j <= variables; ++j)
            if (NameOccurs(p.PoleProm[j][1], p.PoleModel[m][2]))
                ++level;
        p.PoleParaVysl[m][7] = level - 1;
    }
    int largest = 0;
    for (int m = 1; m <= models; ++m) {
        int count = 0;
        for (int j = 1; j <= variables; ++j)
            count += NameOccurs(p.PoleProm[j][1], p.PoleModel[m][2]) ? 1 : 0;
        largest = std::max(largest, count);
    }
    p.MaxProm = std::max(p.MaxProm, largest);

    if (!JournalOn())
        return;
    UlozJournal(p.StrZaklOkno + QStringLiteral("Aritm.výraz modelu vyhodnocovat při řešení v cyklu proměnných"));
    WriteJournalLine(QStringLiteral("     MaxProm : ") + QString::number(largest));
    Oddelovac1();
    WriteJournalLine(QStringLiteral("     | Model  Čís.cyklu  Aritmetický_výraz"));
    Oddelovac1();
    for (int m = 1; m <= models; ++m)
        WriteJournalLine(QStringLiteral("     | ") + StrNa10(p.PoleModel[m][1]) +
                         StrNa5(p.PoleParaVysl[m][7]) + QStringLiteral("      ") + p.PoleModel[m][2]);
    Oddelovac1();
}

namespace {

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

class ClassCombination {
public:
    ClassCombination(const tPole& PoleH, int CelRowM, int AktRowG, int CelRowP)
        : p_(Project()), opt_(RunMainWindow().Options()), M_(std::clamp(CelRowM, 0, 31)), g_(AktRowG), L_(std::clamp(CelRowP, 0, 10))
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
    }

    bool run();
    // The classes of the first level to enumerate (a part of a divided RUN).
    void limitFirstLevel(int first, int last)
    {
        firstClass1_ = std::max(1, first);
        lastClass1_ = last;
    }

private:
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
    template <bool kOneModel, bool kFailure>
    void addToModels(int count, const double* rowProducts);
    void addInOrder(int count, const double* rowProducts);
    double productOf(int k, const double* rowProducts) const;
    int widenModel(int m, int index);
    int widenGroup(int index, double value);
    void fillDependent(int i);
    void journalDependentClass(int i);
    void journalDependentBlock();
    void zakonc();
    void chybaKoncit(const QString& text, int model = 0);
    void closing();
    void journalZones();

    ProjectData& p_;
    const RunOptions opt_;
    const int M_;
    const int g_;
    const int L_;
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
};

void ClassCombination::refreshSlot(int m)
{
    const tPolePP& para = p_.PoleParaVysl[m];
    ResultSlot& s = slots_[std::size_t(m)];
    s.n = PocetTrid(para);
    // The classes are a row of PoleVysl: the hot loops index them without a bound.
    assert(s.n >= 0 && s.n <= MaxTridy);
    s.first = para[2];
    s.setWidth(para[5]);
    const int level = std::clamp(int(std::nearbyint(para[7])), 0, L_);
    // A model that names no variable receives the probability of the whole combination.
    s.level = level == 0 ? L_ : level;
    s.classes = p_.PoleVysl[m].data();
    s.changed = true;
}

void ClassCombination::setUpSlots()
{
    if (modelMode_) {
        for (int m = 1; m <= M_; ++m)
            refreshSlot(m);
        return;
    }
    const tPolePP& para = p_.PoleParaB1[g_];
    groupSlot_.n = PocetTrid(para);
    groupSlot_.first = para[2];
    groupSlot_.setWidth(para[5]);
    groupSlot_.level = std::clamp(int(std::nearbyint(para[7])), 0, L_);
    groupSlot_.classes = p_.PoleVyslB1[g_].data();
}

bool ClassCombination::bindRoute()
{
    if (opt_.libraryMode) {
        progress_.view().routeCaption = QStringLiteral(" DLL ");
        if (!evaluator_.useLibrary(p_.MyNazevDLL)) {
            if (!p_.BOptimalizace)
                RunMainWindow().SetEnabled(EngineControl::MainWindow, true);
            return false;
        }
        return true;
    }
    progress_.view().routeCaption = TextCis(132);
    const int count = modelMode_ ? M_ : std::max(g_, 1);
    evaluator_.useEvaluator(p_.PoleFormuli, p_.PoleS, std::clamp(count, 0, MaxVelicin));
    return true;
}

// The loop level that sets each slot of the value table: level v sets slot v, the level of
// a dependent histogram the slots of its quantities, the innermost level the values of the
// models; no loop sets the others.
void ClassCombination::hoistFormulas()
{
    if (opt_.libraryMode || !RunHoisting() || L_ < 1)
        return;
    std::array<int, MaxVelicin> levels{};
    for (int v = 1; v <= L_; ++v)
        levels[std::size_t(v - 1)] = v;
    if (dependentLevel_ >= 1)
        for (int k = 1; k <= std::clamp(p_.Rad2D3D, 0, 3); ++k) {
            const int target = p_.Index2D3D[k][2];
            if (target >= 1 && target <= MaxVelicin)
                levels[std::size_t(target - 1)] = std::max(levels[std::size_t(target - 1)], dependentLevel_);
        }
    if (modelMode_)
        for (int m = 1; m < M_; ++m)
            levels[std::size_t(11 + m - 1)] = L_;
    evaluator_.hoist(levels, L_);
    if (setUpColumns() && setUpBlocks()) {
        // The block split: the slot of the level before the last is read as a column too.
        std::array<int, MaxVelicin> merged = levels;
        merged[std::size_t(L_ - 2)] = L_;
        evaluator_.hoistBlock(merged, L_);
        blockRoute_ = true;
    }
    for (int v = 1; v <= L_; ++v)
        hoistedAt_[std::size_t(v)] = evaluator_.hasLevel(v);
    if (evaluator_.hasLevel(0))
        evaluator_.evaluateLevel(0, E_.data() + 1);
}

// The last level at once: not in the trend mode (its stop depends on each value), not when
// the last level is a dependent histogram (it sets further slots per class), and not for a
// model that reads the slot of itself or a later model (it would read the value of an
// earlier combination).
bool ClassCombination::setUpColumns()
{
    if (!RunColumns() || trendMode_ || dependentLevel_ == L_)
        return false;
    columns_.fill(nullptr);
    columns_[std::size_t(L_ - 1)] = lastLevelValues_.data();
    const int formulas = modelMode_ ? M_ : 1;
    columnValues_.assign(std::size_t(formulas + 1) * MaxTridy, 0.0);
    columnIndexes_.assign(std::size_t(formulas + 1) * MaxTridy, 0);
    failureShares_.assign(std::size_t(formulas + 1) * MaxTridy, 0.0);
    if (modelMode_) {
        for (int m = 1; m <= M_; ++m) {
            std::array<bool, MaxVelicin> later{};
            for (int k = m; k < M_; ++k)
                later[std::size_t(11 + k - 1)] = true;
            if (evaluator_.readsAny(m, later))
                return false;
        }
        for (int m = 1; m < M_; ++m)
            columns_[std::size_t(11 + m - 1)] = columnValues_.data() + std::size_t(m) * MaxTridy;
    }
    listLastLevel();
    columnsRoute_ = true;
    return true;
}

// The last two levels at once, for models without 2D/3D histograms when neither level has
// classes of zone 1 that are only summed (their sums interleave with the rows), and when a
// block holds at least two rows.
bool ClassCombination::setUpBlocks()
{
    constexpr int kBlockSize = 256;  // combinations per block: the columns stay in the first-level cache
    const int c = L_ - 1;
    const int width = int(lastLevel_.classes.size());
    if (!modelMode_ || c < 1 || dependentLevel_ != 0 || width == 0 || !lastLevel_.zone1.empty())
        return false;
    rowsPerBlock_ = kBlockSize / width;
    if (rowsPerBlock_ < 2)
        return false;
    const int first = c == 1 ? firstClass1_ : 1;
    blockLast_ = c == 1 ? std::min(N_[1], lastClass1_) : N_[c];
    const double* h = hist_[std::size_t(c)].data();
    const std::uint8_t* zone = zone_[std::size_t(c)];
    blockRows_.clear();
    for (int i = first; i <= blockLast_; ++i) {
        if (zone[i - 1] == 3 || h[i - 1] == 0)
            continue;
        if (zone[i - 1] == 1 && !opt_.evaluateZone1)
            return false;
        blockRows_.push_back(i);
    }
    for (int r = 0; r < rowsPerBlock_; ++r)
        std::copy_n(lastLevelValues_.data(), width, tiledValues_.data() + std::size_t(r * width));
    const double* values = value_[std::size_t(c)].data();
    blockRowValues_.clear();
    for (const int i : blockRows_)
        blockRowValues_.insert(blockRowValues_.end(), std::size_t(width), values[i - 1]);
    blockColumns_ = columns_;
    blockColumns_[std::size_t(L_ - 1)] = tiledValues_.data();
    return true;
}

// The classes of the last level's loop: those it evaluates (their values and
// probabilities), those of zone 1 it only sums, and those of non-zero probability. The
// histograms and zones do not change during a RUN, so this holds for every pass of it.
void ClassCombination::listLastLevel()
{
    const int c = L_;
    const int first = c == 1 ? firstClass1_ : 1;
    const int last = c == 1 ? std::min(N_[1], lastClass1_) : N_[c];
    const double* values = value_[std::size_t(c)].data();
    const double* h = hist_[std::size_t(c)].data();
    const std::uint8_t* zone = zone_[std::size_t(c)];
    const bool skipZone1 = !opt_.evaluateZone1;
    lastLevel_ = LastLevel{};
    lastLevel_.first = first;
    lastLevel_.last = last;
    for (int i = first; i <= last; ++i) {
        const std::uint8_t z = zone[i - 1];
        if (z == 3 || h[i - 1] == 0)
            continue;
        lastLevel_.nonZero.push_back(i);
        if (z == 1 && skipZone1) {
            lastLevel_.zone1.push_back(i);
            continue;
        }
        lastLevel_.classes.push_back(i);
        lastLevelValues_[lastLevel_.classes.size() - 1] = values[i - 1];
        lastLevel_.probabilities.push_back(h[i - 1]);
    }
}

// Evaluates every formula for the classes the last level's loop evaluates; false when that
// is not clean (the loop then goes one combination at a time and meets each report where
// the whole formula meets it).
[[gnu::noinline]] bool ClassCombination::lastLevelColumns()
{
    const int count = int(lastLevel_.classes.size());
    if (count == 0)
        return true;
    const double* E = E_.data() + 1;
    if (!modelMode_)
        return evaluator_.evaluateColumns(g_, E, columns_, count, columnValues_.data());
    for (int m = 1; m <= M_; ++m)
        if (!evaluator_.evaluateColumns(m, E, columns_, count, columnValues_.data() + std::size_t(m) * MaxTridy))
            return false;
    findClasses(count);
    return true;
}

// The result classes of the first `count` values of every model in the present layouts;
// a widening on the way makes the loop compute the rest of that model's classes again.
void ClassCombination::findClasses(int count)
{
    columnIndexesInside_ = true;
    columnValuesFailing_ = false;
    for (int m = 1; m <= M_; ++m) {
        ResultSlot& slot = slots_[std::size_t(m)];
        slot.changed = false;
        const double* v = columnValues_.data() + std::size_t(m) * MaxTridy;
        int* index = columnIndexes_.data() + std::size_t(m) * MaxTridy;
        bool failing = false;
        const bool inside =
            slot.inverse != 0 && columns::Classes(v, std::size_t(count), slot.first, slot.inverse, slot.n, index, failing);
        columnValuesFailing_ |= failing;
        if (inside) [[likely]]
            continue;
        columnIndexesInside_ = false;
        columnValuesFailing_ = true;  // not looked at: the pass checks each value
        for (int j = 0; j < count; ++j)
            index[j] = slot.index(v[j]);
    }
}

// The last level's loop of the left-to-right pass with the values lastLevelColumns() gave:
// the progress ticks first (a break ends the loop at its class), the sum of zone 1, then
// the evaluated combinations (accumulate()). Every sum gets the same additions in the same
// order as in the one-at-a-time loop, and the loop leaves the same values behind.
[[gnu::noinline]] bool ClassCombination::passLastLevel()
{
    const int c = L_;
    const LastLevel& level = lastLevel_;
    const int count = int(level.classes.size());
    // The running product of each combination: 1 * x is x, so the first level needs no case.
    const double outer = c == 1 ? 1.0 : PP_[std::size_t(c - 1)];
    const int done = progress_.ticks(count);
    const bool interrupted = done < count;
    // The last class the loop reached: where it stopped, or its end.
    const int reached = interrupted ? level.classes[std::size_t(done)] : level.last;

    const double* h = hist_[std::size_t(c)].data();
    for (const int i : level.zone1) {
        if (i > reached)
            break;
        kvantil1_ += c == 1 ? h[i - 1] : outer * h[i - 1];
    }
    if (done > 0)
        iMez_ = level.classes[std::size_t(done - 1)];

    if (!modelMode_) {
        const double* const column = columnValues_.data();
        for (int k = 0; k < done; ++k) {
            const double product = outer * level.probabilities[std::size_t(k)];
            kvantil2L_ += product;
            PP_[c] = product;
            recordGroup(column[k]);
        }
    } else {
        accumulate(done, &outer);
    }

    // What the loop leaves behind: the value of the last class reached and the running
    // product of the last class of non-zero probability before it.
    if (level.first <= level.last)
        E_[c] = value_[std::size_t(c)][std::size_t(reached - 1)];
    for (auto i = level.nonZero.rbegin(); i != level.nonZero.rend(); ++i)
        if (*i <= reached) {
            PP_[c] = c == 1 ? h[*i - 1] : outer * h[*i - 1];
            break;
        }
    if (!interrupted)
        return true;
    evaluator_.release();
    zakonc();
    return false;
}

// The loops of the last two levels, a block of rows of the level before the last at a
// time. A block whose evaluation is not clean goes one row at a time, as the loop does,
// which meets each report at its combination.
bool ClassCombination::passLastTwoLevels()
{
    const int c = L_ - 1;
    const double outer = c == 1 ? 1.0 : PP_[std::size_t(c - 1)];
    const double* h = hist_[std::size_t(c)].data();
    const double* values = value_[std::size_t(c)].data();
    const int rows = int(blockRows_.size());
    for (int first = 0; first < rows; first += rowsPerBlock_) {
        const int end = std::min(rows, first + rowsPerBlock_);
        if (blockColumns(first, end)) [[likely]] {
            if (!passBlock(first, end, outer))
                return false;
            continue;
        }
        for (int r = first; r < end; ++r) {
            const int i = blockRows_[std::size_t(r)];
            E_[c] = values[i - 1];
            PP_[c] = outer * h[i - 1];
            if (hoistedAt_[std::size_t(c)])
                evaluator_.evaluateLevel(c, E_.data() + 1);
            if (!passI(L_))
                return false;
        }
    }
    // The loop ends at its last class, whatever its probability.
    if (blockLast_ >= (c == 1 ? firstClass1_ : 1))
        E_[c] = values[blockLast_ - 1];
    return true;
}

// Every formula for the combinations of rows first..end-1 of the block; false when that
// is not clean.
[[gnu::noinline]] bool ClassCombination::blockColumns(int first, int end)
{
    const int width = int(lastLevel_.classes.size());
    const int count = (end - first) * width;
    blockColumns_[std::size_t(L_ - 2)] = blockRowValues_.data() + std::size_t(first * width);
    const double* E = E_.data() + 1;
    for (int m = 1; m <= M_; ++m)
        if (!evaluator_.evaluateBlockColumns(m, E, blockColumns_, count,
                                             columnValues_.data() + std::size_t(m) * MaxTridy))
            return false;
    findClasses(count);
    return true;
}

// The combinations of rows first..end-1 of the block with the values blockColumns() gave:
// the progress ticks first (a break ends the loops at its combination), then the sums
// (accumulate()), then what the loops leave behind.
[[gnu::noinline]] bool ClassCombination::passBlock(int first, int end, double outer)
{
    const int c = L_ - 1;
    const int width = int(lastLevel_.classes.size());
    const int count = (end - first) * width;
    const double* h = hist_[std::size_t(c)].data();
    double* const rowProducts = blockRowProducts_.data();
    for (int r = first; r < end; ++r)
        rowProducts[r - first] = outer * h[blockRows_[std::size_t(r)] - 1];
    const int done = progress_.ticks(count);
    accumulate(done, rowProducts);
    if (done > 0)
        iMez_ = lastLevel_.classes[std::size_t((done - 1) % width)];
    if (done < count) {
        // Stopped before combination `done`: its row and class are set, nothing is added.
        E_[c] = value_[std::size_t(c)][std::size_t(blockRows_[std::size_t(first + done / width)] - 1)];
        PP_[c] = rowProducts[done / width];
        E_[L_] = lastLevelValues_[std::size_t(done % width)];
        PP_[L_] = productOf(done, rowProducts);
        evaluator_.release();
        zakonc();
        return false;
    }
    E_[c] = value_[std::size_t(c)][std::size_t(blockRows_[std::size_t(end - 1)] - 1)];
    PP_[c] = rowProducts[end - first - 1];
    E_[L_] = value_[std::size_t(L_)][std::size_t(lastLevel_.last - 1)];
    PP_[L_] = productOf(count - 1, rowProducts);
    return true;
}

// The running product of evaluated combination k: that of its row times the probability
// of its class of the last level.
inline double ClassCombination::productOf(int k, const double* rowProducts) const
{
    const int width = int(lastLevel_.classes.size());
    return rowProducts[k / width] * lastLevel_.probabilities[std::size_t(k % width)];
}

// Adds the first `count` evaluated combinations (each model's values and classes in
// columnValues_ and columnIndexes_) to the sum of the evaluated combinations, to each
// model's class and to the probability of failure, as the one-at-a-time loop adds them:
// every sum in the order of the combinations, the models in their order. The
// combinations are rows of the last level's evaluated classes; row r's running product
// is rowProducts[r]. A model receives the running product of its level: the
// combination's, the row's, or that of an outer level.
void ClassCombination::accumulate(int count, const double* rowProducts)
{
    if (count <= 0)
        return;
    // Only values at or below 0 add to the probability of failure.
    const bool failing = pfDuringRun_ && columnValuesFailing_;
    if (!columnIndexesInside_) [[unlikely]]
        addInOrder(count, rowProducts);
    else if (M_ == 1)
        failing ? addToModels<true, true>(count, rowProducts) : addToModels<true, false>(count, rowProducts);
    else
        failing ? addToModels<false, true>(count, rowProducts) : addToModels<false, false>(count, rowProducts);
    const double* const column = columnValues_.data();
    for (int m = 1; m < M_; ++m)
        E_[std::size_t(11 + m)] = column[std::size_t(m) * MaxTridy + std::size_t(count - 1)];
    hodnota_ = column[std::size_t(M_) * MaxTridy + std::size_t(count - 1)];
}

namespace {

// What a model's class receives at a combination.
enum class Addend : std::uint8_t { Combination, Row, Outer };

}  // namespace

// Every class found ahead and inside its histogram: one pass without checks.
template <bool kOneModel, bool kFailure>
[[gnu::noinline]] void ClassCombination::addToModels(int count, const double* rowProducts)
{
    struct Model {
        double* classes;
        const int* indexes;
        const double* shares;  // of the probability of failure
        Addend addend;
        double outer;
    };
    std::array<Model, MaxModelu + 1> models;
    for (int m = 1; m <= M_; ++m) {
        const ResultSlot& s = slots_[std::size_t(m)];
        const Addend addend = s.level == L_ ? Addend::Combination : s.level == L_ - 1 ? Addend::Row : Addend::Outer;
        double* const shares = failureShares_.data() + std::size_t(m) * MaxTridy;
        if constexpr (kFailure)
            columns::FailureShares(columnValues_.data() + std::size_t(m) * MaxTridy, rowProducts,
                                   lastLevel_.probabilities.data(), lastLevel_.classes.size(), std::size_t(count), shares);
        models[std::size_t(m - 1)] = {s.classes, columnIndexes_.data() + std::size_t(m) * MaxTridy, shares, addend,
                                      PP_[std::size_t(s.level)]};
    }
    const double* const probabilities = lastLevel_.probabilities.data();
    const int width = int(lastLevel_.classes.size());
    double kvantil = kvantil2L_;
    double pf0 = pf0_;
    // Row by row: each(k, product, row) for combination k, with its running product and its row's.
    const auto rows = [&](auto each) {
        for (int k = 0, r = 0; k < count; ++r) {
            const double row = rowProducts[r];
            const int end = std::min(count, k + width);
            for (int j = 0; k < end; ++j, ++k)
                each(k, row * probabilities[j], row);
        }
    };
    if constexpr (kOneModel) {
        const Model model = models[0];
        const auto failure = [&](int k, double) {
            if constexpr (kFailure)
                pf0 += model.shares[k];
        };
        switch (model.addend) {
        case Addend::Combination:
            rows([&](int k, double product, double) {
                kvantil += product;
                model.classes[model.indexes[k] - 1] += product;
                failure(k, product);
            });
            break;
        case Addend::Row:
            rows([&](int k, double product, double row) {
                kvantil += product;
                model.classes[model.indexes[k] - 1] += row;
                failure(k, product);
            });
            break;
        case Addend::Outer:
            rows([&](int k, double product, double) {
                kvantil += product;
                model.classes[model.indexes[k] - 1] += model.outer;
                failure(k, product);
            });
            break;
        }
    } else {
        const int modelCount = M_;
        rows([&](int k, double product, double row) {
            kvantil += product;
            for (int m = 0; m < modelCount; ++m) {
                const Model& model = models[std::size_t(m)];
                const double add = model.addend == Addend::Combination ? product
                                   : model.addend == Addend::Row       ? row
                                                                       : model.outer;
                model.classes[model.indexes[k] - 1] += add;
                if constexpr (kFailure)
                    pf0 += model.shares[k];
            }
        });
    }
    kvantil2L_ = kvantil;
    pf0_ = pf0;
}

// Some class outside its histogram: in the order of the combinations, widening on the way.
[[gnu::noinline]] void ClassCombination::addInOrder(int count, const double* rowProducts)
{
    const int width = int(lastLevel_.classes.size());
    for (int k = 0; k < count; ++k) {
        const double row = rowProducts[k / width];
        const double product = productOf(k, rowProducts);
        kvantil2L_ += product;
        for (int m = 1; m <= M_; ++m) {
            ResultSlot* s = &slots_[std::size_t(m)];
            int index = columnIndexes_[std::size_t(m) * MaxTridy + std::size_t(k)];
            if (s->changed || index < 1 || index > s->n) {
                index = s->index(columnValues_[std::size_t(m) * MaxTridy + std::size_t(k)]);
                if (index < 1 || index > s->n) {
                    index = widenModel(m, index);
                    s = &slots_[std::size_t(m)];
                    assert(index >= 1 && index <= s->n);
                }
            }
            const double addend = s->level == L_ ? product : s->level == L_ - 1 ? row : PP_[std::size_t(s->level)];
            s->classes[index - 1] += addend;
            if (pfDuringRun_) {
                const double value = columnValues_[std::size_t(m) * MaxTridy + std::size_t(k)];
                if (value < 0)
                    pf0_ += product;
                else if (value == 0)
                    pf0_ += product / 2;
            }
        }
    }
}

void ClassCombination::fillDependent(int i)
{
    const int n = std::max(1, p_.nx2D3D);
    const int n2 = n * n;
    std::array<int, 4> cls{};
    if (p_.Bol3D) {
        const int a = (i - 1) / n2;
        const int b = ((i - 1) - a * n2) / n;
        cls = {0, a + 1, b + 1, i - a * n2 - b * n};
    } else {
        const int a = (i - 1) / n;
        cls = {0, a + 1, i - a * n, 0};
    }
    for (int d = 1; d <= 3; ++d)
        p_.Index2D3D[d][3] = std::uint8_t(std::clamp(cls[std::size_t(d)], 0, 255));
    if (journalDependent_)
        journalDependentClass(i);
    for (int k = 1; k <= std::clamp(p_.Rad2D3D, 0, 3); ++k) {
        const int d = p_.Index2D3D[k][1];
        const int target = p_.Index2D3D[k][2];
        if (d < 1 || d > 3 || target < 1 || target > MaxVelicin)
            continue;
        E_[std::size_t(target)] = p_.MinMax2D3D[d][1] + (p_.Index2D3D[d][3] - 1) * p_.MinMax2D3D[d][4];
    }
}

// Left-to-right pass from level c; false when the calculation stopped.
bool ClassCombination::passI(int c)
{
    const int n = c == 1 ? std::min(N_[1], lastClass1_) : N_[c];
    if (c == L_ - 1 && blockRoute_)
        return passLastTwoLevels();
    if (c == L_ && columnsRoute_ && lastLevelColumns())
        return passLastLevel();
    const double* h = hist_[c].data();
    const std::uint8_t* zone = zone_[c];
    const bool skipZone1 = !opt_.evaluateZone1;
    const double* values = value_[std::size_t(c)].data();
    const bool hoisted = hoistedAt_[std::size_t(c)];
    for (int i = c == 1 ? firstClass1_ : 1; i <= n; ++i) {
        E_[c] = values[i - 1];
        const std::uint8_t z = zone[i - 1];
        if (z == 3) [[unlikely]] {
            if (trendMode_) {
                poleZon3_[c] = true;
                return true;
            }
            continue;
        }
        const double prob = h[i - 1];
        if (prob == 0)
            continue;
        const double product = c == 1 ? prob : PP_[c - 1] * prob;
        PP_[c] = product;
        if (z == 1 && skipZone1) [[unlikely]] {
            kvantil1_ += product;
            continue;
        }
        if (c == dependentLevel_) [[unlikely]]
            fillDependent(i);
        if (c == L_) {
            pra_ = product;
            if (napln())
                return false;
            iMez_ = i;
            kvantil2L_ += product;
            if (trendMode_ && hodnota_ > p_.HodnotaPoruchy)
                return true;
            continue;
        }
        if (hoisted)
            evaluator_.evaluateLevel(c, E_.data() + 1);
        if (!passI(c + 1))
            return false;
    }
    return true;
}

// Right-to-left pass of the zonal trend mode.
bool ClassCombination::passII(int c)
{
    const double* h = hist_[c].data();
    const std::uint8_t* zone = zone_[c];
    const int n = N_[c];
    const bool lastIsZone3 = n >= 1 && zone[n - 1] == 3;
    const double* values = value_[std::size_t(c)].data();
    for (int i = n; i >= poleIMez_[c] && i >= 1; --i) {
        E_[c] = values[i - 1];
        const std::uint8_t z = zone[i - 1];
        if (z == 3) {
            if (lastIsZone3)
                continue;
            return true;
        }
        const double prob = h[i - 1];
        if (prob == 0)
            continue;
        const double product = c == 1 ? prob : PP_[c - 1] * prob;
        PP_[c] = product;
        if (z == 1 && !opt_.evaluateZone1) {
            kvantil1_ += product;
            continue;
        }
        if (c == dependentLevel_)
            fillDependent(i);
        if (c == L_) {
            pra_ = product;
            if (napln())
                return false;
            if (hodnota_ > p_.HodnotaPoruchy)
                continue;
            kvantil2P_ += product;
            continue;
        }
        if (hoistedAt_[std::size_t(c)])
            evaluator_.evaluateLevel(c, E_.data() + 1);
        if (!passII(c + 1))
            return false;
    }
    return true;
}

// Evaluation and accumulation at one combination; true when the calculation must stop.
bool ClassCombination::napln()
{
    if (progress_.tick()) [[unlikely]] {
        evaluator_.release();
        zakonc();
        return true;
    }
    if (progress_.servicesDone() != checkedServices_) [[unlikely]] {
        checkedServices_ = progress_.servicesDone();
        if (libraryFaultStop())
            return true;
    }
    return modelMode_ ? modelValues() : groupValue();
}

// A fault inside "Fx" that still gave finite values is seen at the next service.
bool ClassCombination::libraryFaultStop()
{
    if (!evaluator_.pendingFault())
        return false;
    const QString header = modelMode_
        ? ErrorHeader(124, p_.PoleModel[M_][1] + QStringLiteral(" = ") +
                               p_.PoleModel[M_][2])
        : ErrorHeader(131, RunGroupText(g_));
    chybaKoncit(evaluator_.failureText(header), modelMode_ ? M_ : 0);
    return true;
}

bool ClassCombination::modelValues()
{
    const double* E = E_.data() + 1;
    double value = 0;
    for (int m = 1; m <= M_; ++m) {
        value = evaluator_.evaluate(m, m, E);
        if (!evaluator_.ok()) [[unlikely]] {
            p_.AktRowM = m;
            chybaKoncit(evaluator_.failureText(
                            ErrorHeader(124, p_.PoleModel[m][1] + QStringLiteral(" = ") + p_.PoleModel[m][2])),
                        m);
            return true;
        }
        recordModel(m, value, pf0_);
    }
    hodnota_ = value;
    return false;
}

// Model m's value at the combination: its slot for later models, its result class, the
// probability of failure.
[[gnu::always_inline]] inline void ClassCombination::recordModel(int m, double value, double& pf0)
{
    if (m < M_)
        E_[std::size_t(11 + m)] = value;
    ResultSlot* s = &slots_[std::size_t(m)];
    int index = s->index(value);
    if (index < 1 || index > s->n) [[unlikely]] {
        index = widenModel(m, index);
        s = &slots_[std::size_t(m)];
        assert(index >= 1 && index <= s->n);
    }
    s->classes[index - 1] += PP_[std::size_t(s->level)];
    if (pfDuringRun_) {
        if (value < 0)
            pf0 += pra_;
        else if (value == 0)
            pf0 += pra_ / 2;
    }
}

int ClassCombination::widenModel(int m, int index)
{
    const ResultSlot s = slots_[std::size_t(m)];
    // Both ends are taken from class 1 and the width, so a widening keeps the class width
    // (until the 1024 classes are reached) whatever convention element 3 follows.
    double lower = s.first;
    double upperEnd = s.first + s.n * s.width;
    int count = 0;
    if (index < 1) {
        lower = s.first - (1 - index) * s.width;
        count = std::min(s.n + 1 - index, MaxTridy);
        index = 1;
    } else {
        upperEnd = s.first + index * s.width;
        count = std::min(index, MaxTridy);
        index = count;
    }
    p_.PoleVyslZal = p_.PoleVysl;
    p_.PoleParaVyslZal = p_.PoleParaVysl;
    ZmenaUsekuMod(m, count, lower, upperEnd, p_.PoleVysl, p_.PoleVyslZal, p_.PoleParaVysl, p_.PoleParaVyslZal);
    refreshSlot(m);
    return std::clamp(index, 1, std::max(1, slots_[std::size_t(m)].n));
}

bool ClassCombination::groupValue()
{
    const double* E = E_.data() + 1;
    const double value = evaluator_.evaluate(g_, M_ + p_.RowFsM + g_, E);
    if (!evaluator_.ok()) [[unlikely]] {
        chybaKoncit(evaluator_.failureText(ErrorHeader(131, RunGroupText(g_))));
        return true;
    }
    recordGroup(value);
    return false;
}

[[gnu::always_inline]] inline void ClassCombination::recordGroup(double value)
{
    hodnota_ = value;
    int index = groupSlot_.index(value);
    if (index < 1 || index > groupSlot_.n) [[unlikely]]
        index = widenGroup(index, value);
    if (groupSlot_.level != 0)
        groupSlot_.classes[index - 1] += PP_[std::size_t(groupSlot_.level)];
}

int ClassCombination::widenGroup(int index, double value)
{
    const tPolePP para = p_.PoleParaB1[g_];
    const int n = groupSlot_.n;
    if (JournalOn())
        UlozJournal(p_.StrZaklOkno + QStringLiteral("( ResModel ) f(x) ") + FloatToStr(value) +
                    QStringLiteral(" mimo <Min=") + FloatToStr(para[2]) + QStringLiteral(",Max=") +
                    FloatToStr(para[3]) + QStringLiteral("> !"));
    double lower = para[2];
    double upper = para[3];
    if (index < 1) {
        index = 1;
        lower = value;
    } else {
        index = std::max(n, 1);
        upper = value;
    }
    p_.PoleVyslB1Zal = p_.PoleVyslB1;
    p_.PoleParaB1Zal = p_.PoleParaB1;
    if (n > 1) {
        ZmenaUsekuGrup(g_, n, lower, upper, p_.PoleVyslB1, p_.PoleVyslB1Zal, p_.PoleParaB1, p_.PoleParaB1Zal);
        setUpSlots();
    }
    return index;
}

void ClassCombination::journalDependentClass(int i)
{
    const int dimensions = p_.Bol3D ? 3 : 2;
    if (i == 1) {
        WriteJournalLine(p_.Bol3D ? QStringLiteral("       SZP  [1]   [2]   [3]") : QStringLiteral("       SZP  [1]   [2]"));
        WriteJournalLine(QString());
    }
    QString line = QStringLiteral("\t");
    for (int d = 1; d <= dimensions; ++d)
        line += StrNaInt1(p_.Index2D3D[d][3]);
    WriteJournalLine(line);
    // Once the last class of a dependent last level is written, the listing is complete.
    if (dependentLevel_ == L_ && i == N_[L_])
        journalDependent_ = false;
}

void ClassCombination::journalDependentBlock()
{
    UlozJournal(QStringLiteral("Vypocet_I : Parametry stat.záv.parametrů "));
    Oddelovac1();
    WriteJournalLine(QString());
    WriteJournalLine(QStringLiteral("       SZP  i-SZP i-Para"));
    WriteJournalLine(QString());
    const int rows = p_.Bol3D ? 3 : 2;
    auto initial = [&](int d) { return d >= 1 && d <= 3 ? p_.str2D3D[d].left(1) : QString(); };
    for (int k = 1; k <= rows; ++k) {
        const int d = p_.Index2D3D[k][1];
        WriteJournalLine(QStringLiteral("\t") + initial(d) + QStringLiteral("     ") + QString::number(d) +
                         QStringLiteral("     ") + QString::number(p_.Index2D3D[k][2]));
    }
    WriteJournalLine(QString());
    WriteJournalLine(QStringLiteral("       SZP     Min           Max           Rozsah        DInt"));
    WriteJournalLine(QString());
    for (int d = 1; d <= rows; ++d) {
        QString line = QStringLiteral("\t") + initial(d);
        for (int e = 1; e <= 4; ++e)
            line += QStringLiteral("  ") + StrNaCarku1(p_.MinMax2D3D[d][e]);
        WriteJournalLine(line);
    }
    WriteJournalLine(QString());
}

void ClassCombination::zakonc()
{
    result_ = false;
    p_.AktRowM = M_;
    stop_ = true;
    progress_.hide();
    if (!p_.BOptimalizace)
        RunMainWindow().SetEnabled(EngineControl::MainWindow, true);
}

void ClassCombination::chybaKoncit(const QString& text, int model)
{
    if (model <= 0 || !RunProgressWindows().EvaluationError(model, evaluator_.failureText(QString()))) {
        DefMessageDlg(TextCis(3), text, 1, Dialogs::mbOK, 1);
        if (JournalOn())
            UlozJournal(p_.StrZaklOkno + QStringLiteral("( ResModel )  Chyba !!!!!! ") + text);
    }
    evaluator_.release();
    result_ = false;
    errorStop_ = true;
    if (!RunProgressWindows().OptimisationWindowVisible() && !p_.BOptimalizace)
        RunMainWindow().SetEnabled(EngineControl::MainWindow, true);
}

void ClassCombination::journalZones()
{
    UlozJournal(p_.StrZaklOkno + QStringLiteral("Run  - Tabulka čísel zón v intervalech histogramů proměnných"));
    Oddelovac1();
    WriteJournalLine(QStringLiteral("     Proměnná      (int)    (Zóna)*počet , ..... "));
    Oddelovac1();
    for (int v = 1; v <= L_; ++v) {
        QString line = QStringLiteral("     ") + p_.PoleProm[v][1];
        while (line.size() < 5 + 11)
            line += QLatin1Char(' ');
        line += QStringLiteral("   (") + QString::number(N_[v]) + QStringLiteral(")  \t");
        QStringList runs;
        for (int i = 1; i <= N_[v];) {
            const int z = zone_[v][i - 1];
            int length = 0;
            while (i <= N_[v] && zone_[v][i - 1] == z) {
                ++length;
                ++i;
            }
            runs << QStringLiteral("(%1) * %2").arg(z).arg(length);
        }
        WriteJournalLine(line + runs.join(QStringLiteral(", ")) + QLatin1Char(' '));
    }
    Oddelovac();
}

void ClassCombination::closing()
{
    const std::int64_t elapsed = progress_.finish();
    RunState& run = RunGlobals();
    run.elapsedMs = elapsed;
    if (!p_.BOptimalizace) {
        progress_.view().time[1][2] = TimeToStr(Now());
        progress_.view().time[3][1] = DobaTime(elapsed);
        RunProgressWindows().AddProtocolLine(QString(), 255);
        RunProgressWindows().AddProtocolLine(TextCis(135) + DobaTime(elapsed), 255);
    }
    RunMainWindow().SetFileCell(0, 3, TextCis(137));
    QString cell = QStringLiteral("RUN : ") + DobaTime(elapsed) + QLatin1Char(' ') + TextCis(136) +
                   progress_.processedStepsText();
    if (progress_.breakTaken())
        cell = progress_.processedStepsText() + QStringLiteral("  (break)");
    RunMainWindow().SetFileCell(1, 3, cell);
    run.ZpPocSim = cell;
    RunMainWindow().SetEnabled(EngineControl::MainWindow, true);
    progress_.hide();
}

bool ClassCombination::run()
{
    if (!modelMode_ && (g_ < 1 || g_ > MaxGrup))
        return false;
    RunMainWindow().SetEnabled(EngineControl::MainWindow, false);
    p_.Preruseni = false;
    RunState& run = RunGlobals();
    run.pf0 = 0;
    pfDuringRun_ = modelMode_ && !p_.TypHistVysPurDis && opt_.failureDuringRun;
    trendMode_ = p_.BolFS;
    dependentLevel_ = (p_.Bol2D || p_.Bol3D) ? p_.MaxInd2D3D : 0;
    setUpSlots();
    if (!bindRoute())
        return false;
    hoistFormulas();
    progress_.begin(p_.SkutPocSim, p_.BOptimalizace, p_.BVypZonOpt, RunMainWindow().FileCell(1, 3),
                    progress_.view().routeCaption);
    if (JournalOn() && p_.BVypZonOpt)
        journalZones();
    if (JournalOn() && (p_.Bol2D || p_.Bol3D)) {
        journalDependentBlock();
        journalDependent_ = true;
    }

    p_.Kvantil_od_1 = 0;
    const bool completed = (L_ < 1 || passI(1)) && !libraryFaultStop();
    if (JournalOn()) {
        WriteJournalLine(QString());
        Oddelovac();
    }
    auto leaveBehind = [&] {
        run.pf0 = pf0_;
        run.Kvantil_od_2L = kvantil2L_;
        run.Kvantil_od_2P = kvantil2P_;
        run.Hodnota = hodnota_;
        p_.Kvantil_od_1 = kvantil1_;
        for (int i = 1; i <= MaxVelicin; ++i)
            p_.PoleE[i] = E_[std::size_t(i)];
        for (int v = 1; v <= kMaxLevels; ++v)
            p_.PPravd[v] = PP_[std::size_t(v)];
        p_.BylaKalkChyba = evaluator_.errorCount();
    };
    if (!completed || stop_ || errorStop_) {
        leaveBehind();
        progress_.hide();  // after an error stop the caller would hide it; the view goes with us
        return false;
    }
    if (JournalOn() && p_.BVypZonOpt) {
        UlozJournal(p_.StrZaklOkno + QStringLiteral("Run  - Velikost Kvantilu (směr  ------->  zleva doprava)"));
        Oddelovac1();
        WriteJournalLine(QStringLiteral("     Kvantil_od_1  :    ") + FloatToStr(kvantil1_));
        WriteJournalLine(QStringLiteral("     Kvantil_od_2L :    ") + FloatToStr(kvantil2L_));
        Oddelovac();
    }

    // Right-to-left pass of the zonal trend mode.
    if (L_ >= 1) {
        for (int v = 1; v <= kMaxLevels; ++v)
            poleIMez_[v] = 1;
        poleIMez_[L_] = std::max(1, iMez_ - 1);
        bool zone3Stopped = false;
        for (int v = 1; v <= L_; ++v)
            if (poleZon3_[v] && !(N_[v] >= 1 && zone_[v][N_[v] - 1] == 3))
                zone3Stopped = true;
        const bool lastIsZone3 = N_[L_] >= 1 && zone_[L_][N_[L_] - 1] == 3;
        if (p_.BVypZonOpt && p_.BolFS && N_[L_] > iMez_ - 1 &&
            (zone3Stopped || !lastIsZone3 || kvantil1_ + kvantil2L_ == 0)) {
            passII(1);
            if (errorStop_) {
                leaveBehind();
                progress_.hide();
                return false;
            }
        }
    }
    if (JournalOn() && p_.BVypZonOpt) {
        UlozJournal(p_.StrZaklOkno + QStringLiteral("Run  - Velikost Kvantilu (směr  <-------  zprava doleva)"));
        Oddelovac1();
        WriteJournalLine(QStringLiteral("     Kvantil_od_1  :    ") + FloatToStr(kvantil1_));
        WriteJournalLine(QStringLiteral("     Kvantil_od_2L :    ") + FloatToStr(kvantil2L_));
        WriteJournalLine(QStringLiteral("     Kvantil_od_2P :    ") + FloatToStr(kvantil2P_));
        WriteJournalLine(QStringLiteral("     Celkem        :    ") + FloatToStr(kvantil1_ + kvantil2L_ + kvantil2P_));
        WriteJournalLine(QStringLiteral("     HodnotaPoruchy:    ") + FloatToStr(p_.HodnotaPoruchy));
        Oddelovac();
    }
    evaluator_.release();
    leaveBehind();
    closing();
    return result_;
}

}  // namespace

bool ResModel(const tPole& PoleH, int CelRowM, int AktRowG, int CelRowP)
{
    return ResModelPart(PoleH, CelRowM, AktRowG, CelRowP, 1, MaxTridy);
}

bool ResModelPart(const tPole& PoleH, int CelRowM, int AktRowG, int CelRowP, int firstClass, int lastClass)
{
    // About 100 kB of working tables: on the heap, not the stack.
    auto calculation = std::make_unique<ClassCombination>(PoleH, CelRowM, AktRowG, CelRowP);
    calculation->limitFirstLevel(firstClass, lastClass);
    return calculation->run();
}
