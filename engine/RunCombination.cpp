/*
 * Enumerates the combinations of the input histograms' classes by recursion, one level per
 * histogram, and adds each evaluated combination's probability to the result class its value falls
 * in. run() copies the project's layouts, points the slots into them, binds the evaluator, then
 * goes through passI() or hands the work to runChunks(); the zonal trend mode may add passII()
 * from the right. Both passes share E_ (current values), PP_ (running products) and the kvantil
 * sums, and call napln() at the last level. Returning false ends the whole recursion; returning
 * true only ends the current level's loop.
 */
#include "engine/RunCombination.h"

#include "core/Catalogue.h"
#include "core/Journal.h"
#include "engine/Redivision.h"
#include "engine/RunClassCombination.h"
#include "engine/RunCombinationJournal.h"
#include "engine/RunState.h"
#include "engine/RunWidening.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"

#include <cassert>

namespace runcombination {

// Copies model m's layout from its parameter row into the slot the hot loop reads. It has to run
// after each change of that row, as widenModel() does, or values would be sorted by the old
// bounds.
void ClassCombination::refreshSlot(int m)
{
    const tPolePP& para = models_->params[m];
    ResultSlot& s = slots_[std::size_t(m)];
    s.n = PocetTrid(para);
    // The classes are a row of PoleVysl: the hot loops index them without a bound.
    assert(s.n >= 0 && s.n <= MaxTridy);
    s.first = para[2];
    s.setWidth(para[5]);
    const int level = std::clamp(int(std::nearbyint(para[7])), 0, L_);
    // A model that names no variable receives the probability of the whole combination.
    s.level = level == 0 ? L_ : level;
    s.classes = models_->classes[m].data();
    // Tells code that computed class indexes ahead that they belong to the former layout.
    s.changed = true;
}

// Sets each level's loop to its full class range, then narrows level 1 to the requested part. A
// level without classes gets last 0 below first 1, so its loop does not run at all.
void ClassCombination::resetBounds()
{
    for (int c = 1; c <= kMaxLevels; ++c) {
        first_[std::size_t(c)] = 1;
        last_[std::size_t(c)] = N_[std::size_t(c)];
    }
    first_[1] = firstClass1_;
    last_[1] = std::min(N_[1], lastClass1_);
}

void ClassCombination::setUpSlots()
{
    if (modelMode_) {
        for (int m = 1; m <= M_; ++m)
            refreshSlot(m);
        return;
    }
    const tPolePP& para = groups_->params[g_];
    groupSlot_.n = PocetTrid(para);
    groupSlot_.first = para[2];
    groupSlot_.setWidth(para[5]);
    // Unlike a model's slot, level 0 stays 0 here, and recordGroup() then adds nothing to the
    // classes.
    groupSlot_.level = std::clamp(int(std::nearbyint(para[7])), 0, L_);
    groupSlot_.classes = groups_->classes[g_].data();
}

// Chooses between the model library and the formula evaluator. Only a library that cannot be used
// gives false; the main window is then enabled again, except during an optimisation, because run()
// returns without reaching closing().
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
    // A slot that a quantity of the joint histogram also writes is final only at the deeper of the
    // two levels, hence the maximum: a slot of level 2 written again at dependent level 4 counts
    // as level 4.
    if (dependentLevel_ >= 1)
        for (int k = 1; k <= std::clamp(p_.Rad2D3D, 0, 3); ++k) {
            const int target = p_.Index2D3D[k][2];
            if (target >= 1 && target <= MaxVelicin)
                levels[std::size_t(target - 1)] = std::max(levels[std::size_t(target - 1)], dependentLevel_);
        }
    // recordModel() stores the value of model m in E_[11 + m], zero-based slot 10 + m, for the
    // models after it. The last model is left out because its value is not stored.
    if (modelMode_)
        for (int m = 1; m < M_; ++m)
            levels[std::size_t(11 + m - 1)] = L_;
    evaluator_.hoist(levels, L_);
    if (setUpColumns() && setUpBlocks()) {
        // The block split: the slot of the level before the last is read as a column too.
        std::array<int, MaxVelicin> merged = levels;
        // The slots are zero-based here, so index L_ - 2 is the slot of level L_ - 1: with 5
        // levels, index 3 is level 4.
        merged[std::size_t(L_ - 2)] = L_;
        evaluator_.hoistBlock(merged, L_);
        blockRoute_ = true;
    }
    for (int v = 1; v <= L_; ++v)
        hoistedAt_[std::size_t(v)] = evaluator_.hasLevel(v);
    // Level 0 holds the parts that no loop changes; they are computed once from the starting
    // values, before the enumeration.
    if (evaluator_.hasLevel(0))
        evaluator_.evaluateLevel(0, E_.data() + 1);
}

// Splits class number i of the joint histogram into the class of each quantity and writes the
// quantities' values into their slots. The last quantity runs fastest. With n = 4 in 3D, i = 27
// gives a = 26 / 16 = 1 and b = 10 / 4 = 2, so the classes are 2, 3 and 27 - 16 - 8 = 3. In 2D, i
// = 7 gives classes 2 and 3, and the third stays 0.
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
        // A row that names no valid quantity or slot is passed over, which keeps the indexing of
        // MinMax2D3D and E_ in range.
        if (d < 1 || d > 3 || target < 1 || target > MaxVelicin)
            continue;
        E_[std::size_t(target)] = p_.MinMax2D3D[d][1] + (p_.Index2D3D[d][3] - 1) * p_.MinMax2D3D[d][4];
    }
}

// Left-to-right pass from level c; false when the calculation stopped.
bool ClassCombination::passI(int c)
{
    const int n = last_[std::size_t(c)];
    if (c == L_ - 1 && blockRoute_)
        return passLastTwoLevels();
    // When lastLevelColumns() declines, the loop below does the last level one class at a time.
    if (c == L_ && columnsRoute_ && lastLevelColumns())
        return passLastLevel();
    const double* h = hist_[c].data();
    const std::uint8_t* zone = zone_[c];
    const bool skipZone1 = !opt_.evaluateZone1;
    const double* values = value_[std::size_t(c)].data();
    const bool hoisted = hoistedAt_[std::size_t(c)];
    for (int i = first_[std::size_t(c)]; i <= n; ++i) {
        E_[c] = values[i - 1];
        const std::uint8_t z = zone[i - 1];
        // In trend mode a zone-3 class ends this level's loop, and the flag lets run() decide
        // whether classes to its right still need the second pass. Otherwise just this class is
        // left out.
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
        // PP_[c] is the product of the class probabilities of levels 1 to c: 0.2 at level 1 and
        // 0.5 at level 2 give 0.1. Level 1 starts afresh, so PP_[0] is not read.
        const double product = c == 1 ? prob : PP_[c - 1] * prob;
        PP_[c] = product;
        // A zone-1 class is settled here without descending: its running product goes to kvantil1_
        // and no combination below it is evaluated.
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
            // Added before the comparison below, so the first combination whose value exceeds
            // HodnotaPoruchy still counts in the left sum; iMez_ keeps its class as the meeting
            // point for passII().
            kvantil2L_ += product;
            if (trendMode_ && hodnota_ > p_.HodnotaPoruchy)
                return true;
            continue;
        }
        // The level's parts depend on E_[c] and on the slots fillDependent() writes, so they are
        // computed after both and before the deeper levels use them.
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
    // Mirrors passI() from the highest class downwards. poleIMez_ is 1 for the levels before the
    // last, and for the last one it lies just before the class where the left pass ended.
    const double* h = hist_[c].data();
    const std::uint8_t* zone = zone_[c];
    const int n = N_[c];
    const bool lastIsZone3 = n >= 1 && zone[n - 1] == 3;
    const double* values = value_[std::size_t(c)].data();
    for (int i = n; i >= poleIMez_[c] && i >= 1; --i) {
        E_[c] = values[i - 1];
        const std::uint8_t z = zone[i - 1];
        if (z == 3) {
            // Zone-3 classes at the right end are skipped until another zone is reached. If the
            // level does not end in zone 3, the first such class met from the right closes the
            // loop.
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
            // The combination is already in the result classes through napln(); a value above
            // HodnotaPoruchy is only kept out of the right sum.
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
    if (pacing_->tick()) [[unlikely]] {
        releaseRoute();
        zakonc();
        return true;
    }
    // The library's fault state is looked at only when the service count has moved, not at each
    // combination.
    if (pacing_->servicesDone() != checkedServices_) [[unlikely]] {
        checkedServices_ = pacing_->servicesDone();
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
    failAt(modelMode_ ? M_ : 0, false);
    return true;
}

// Evaluates the models in ascending order, because recordModel() puts each value where later
// models read it. A failure stops at once, with the models before it already recorded. hodnota_
// ends as the last model's value, which the trend passes compare with HodnotaPoruchy.
bool ClassCombination::modelValues()
{
    const double* E = E_.data() + 1;
    double value = 0;
    for (int m = 1; m <= M_; ++m) {
        value = evaluator_.evaluate(m, m, E);
        if (!evaluator_.ok()) [[unlikely]] {
            failAt(m, true);
            return true;
        }
        recordModel(m, value, pf0_);
    }
    // Several models share the fault flags: a fault that left a finite value is looked for
    // at every combination, so that the message names the model that raised it.
    if (M_ > 1 && evaluator_.libraryMode() && evaluator_.pendingFault()) [[unlikely]] {
        // The message needs a model row, so a result below 1 falls back to model 1.
        failAt(std::max(1, evaluator_.faultingModel(M_, E_.data() + 1)), true);
        return true;
    }
    hodnota_ = value;
    ++evaluated_;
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
    // An index outside 1..n means the value lies beyond the histogram: 0 or less on the left, n +
    // 1 or more on the right. The layout is widened first, and the index returned belongs to the
    // new layout.
    if (index < 1 || index > s->n) [[unlikely]] {
        index = widenModel(m, index);
        s = &slots_[std::size_t(m)];
        assert(index >= 1 && index <= s->n);
    }
    // The class receives the running product of the slot's own level, which may be shallower than
    // the last one.
    s->classes[index - 1] += PP_[std::size_t(s->level)];
    if (pfDuringRun_) {
        // A value below 0 adds the whole probability of the combination, exactly 0 adds half: pra_
        // = 0.02 adds 0.01.
        if (value < 0)
            pf0 += pra_;
        else if (value == 0)
            pf0 += pra_ / 2;
    }
}

int ClassCombination::widenModel(int m, int index)
{
    const ResultSlot& s = slots_[std::size_t(m)];
    // Computed from the old layout; refreshSlot() below overwrites the slot that s refers to.
    const ClassWidening w = WidenByClasses(index, s.n, s.first, s.width);
    ModelResults& r = *models_;
    // The state before the widening is kept, since ZmenaUsekuMod() takes both the old and the new
    // tables.
    r.classesBefore = r.classes;
    r.paramsBefore = r.params;
    r.widened = true;
    // A worker widens without the journal; the calling thread widens the sum of the
    // chunks the same way and journals it then.
    if (runner_)
        widenings_.push_back(WideningStep{m, w.count, w.lower, w.upperEnd, 0, 0});
    ZmenaUsekuMod(m, w.count, w.lower, w.upperEnd, r.classes, r.classesBefore, r.params, r.paramsBefore, !runner_);
    refreshSlot(m);
    return std::clamp(w.index, 1, std::max(1, slots_[std::size_t(m)].n));
}

bool ClassCombination::groupValue()
{
    const double* E = E_.data() + 1;
    const double value = evaluator_.evaluate(g_, M_ + p_.RowFsM + g_, E);
    if (!evaluator_.ok()) [[unlikely]] {
        failAt(0, false);
        return true;
    }
    recordGroup(value);
    ++evaluated_;
    return false;
}

// Widens the group's histogram without changing its class count, so the classes get wider. A
// worker notes value and index, not bounds, for the calling thread to repeat the step; model 0
// marks it as the group's.
int ClassCombination::widenGroup(int index, double value)
{
    GroupResults& r = *groups_;
    const int n = groupSlot_.n;
    r.widened = true;
    if (runner_)
        widenings_.push_back(WideningStep{0, n, 0, 0, value, index});
    return WidenKeepingCount(
        QStringLiteral("ResModel"), value, index, n, r.params[g_], r.classes, r.classesBefore, r.params,
        r.paramsBefore,
        [&](double lower, double upper) {
            ZmenaUsekuGrup(g_, n, lower, upper, r.classes, r.classesBefore, r.params, r.paramsBefore, !runner_);
            // recordGroup() adds through groupSlot_ right after this, so the slot has to show the
            // new layout by then.
            setUpSlots();
        },
        !runner_);
}

void ClassCombination::journalDependentClass(int i)
{
    JournalDependentClass(i);
    // Once the last class of a dependent last level is written, the listing is complete.
    if (dependentLevel_ == L_ && i == N_[L_])
        journalDependent_ = false;
}

// Ends the calculation after an interrupt. A worker only sets its flags, leaving project data and
// windows to the calling thread.
void ClassCombination::zakonc()
{
    if (runner_) {
        result_ = false;
        stop_ = true;
        return;
    }
    result_ = false;
    p_.AktRowM = M_;
    stop_ = true;
    progress_.hide();
    if (!p_.BOptimalizace)
        RunMainWindow().SetEnabled(EngineControl::MainWindow, true);
}

void ClassCombination::releaseRoute()
{
    // A worker keeps its library for the chunks still to come; the RUN releases it.
    if (!runner_)
        evaluator_.release();
}

void ClassCombination::failAt(int model, bool named)
{
    if (runner_) {
        // The sign carries `named`: model 3 is kept as 3 when it becomes the current row and as -3
        // when it does not; the group is 0.
        failedModel_ = named ? model : -model;
        failure_ = evaluator_.failure();
        result_ = false;
        errorStop_ = true;
        return;
    }
    if (named)
        p_.AktRowM = model;
    chybaKoncit(evaluator_.failure(), model);
}

QString ClassCombination::failureMessage(const EvaluationFailure& failure, int model) const
{
    const QString header = modelMode_ ? ErrorHeader(124, p_.PoleModel[model][1] + QStringLiteral(" = ") +
                                                             p_.PoleModel[model][2])
                                      : ErrorHeader(131, RunGroupText(g_));
    return failure.text(header);
}

// The dialog appears only if the evaluator has not shown the failure and the progress windows have
// not taken it over. For the group, model 0, those windows are not asked.
void ClassCombination::chybaKoncit(const EvaluationFailure& failure, int model)
{
    // Reports of the evaluator have been shown and journalled one by one as they arose.
    if (!failure.shown() && (model <= 0 || !RunProgressWindows().EvaluationError(model, failure.text(QString())))) {
        const QString text = failureMessage(failure, model);
        DefMessageDlg(TextCis(3), text, 1, Dialogs::mbOK, 1);
        failure.journal(p_.StrZaklOkno + QStringLiteral("( ResModel )  Chyba !!!!!! ") + text);
    }
    evaluator_.release();
    result_ = false;
    errorStop_ = true;
    if (!RunProgressWindows().OptimisationWindowVisible() && !p_.BOptimalizace)
        RunMainWindow().SetEnabled(EngineControl::MainWindow, true);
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
    // After a break the cell shows the processed steps instead of the duration.
    if (progress_.breakTaken())
        cell = progress_.processedStepsText() + QStringLiteral("  (break)");
    RunMainWindow().SetFileCell(1, 3, cell);
    run.ZpPocSim = cell;
    RunMainWindow().SetEnabled(EngineControl::MainWindow, true);
    progress_.hide();
}

// Moves the tables out of the engine, so the slots must not be used afterwards; it is the last
// step that touches the result.
CombinationResult ClassCombination::gathered()
{
    CombinationResult r;
    r.models = std::move(models_);
    r.groups = std::move(groups_);
    r.pf0 = pf0_;
    r.enumerated = true;
    r.Kvantil_od_1 = kvantil1_;
    r.Kvantil_od_2L = kvantil2L_;
    r.Kvantil_od_2P = kvantil2P_;
    r.Hodnota = hodnota_;
    for (int i = 1; i <= MaxVelicin; ++i)
        r.PoleE[i] = E_[std::size_t(i)];
    for (int v = 1; v <= kMaxLevels; ++v)
        r.PPravd[v] = PP_[std::size_t(v)];
    // In a chunked RUN the workers' evaluators meet the errors, so the count summed from the
    // chunks is used.
    r.BylaKalkChyba = chunked_ ? chunkErrors_ : evaluator_.errorCount();
    return r;
}

CombinationResult ClassCombination::run()
{
    // Refused before the window is disabled, so nothing has to be restored.
    if (!modelMode_ && (g_ < 1 || g_ > MaxGrup))
        return {};
    RunMainWindow().SetEnabled(EngineControl::MainWindow, false);
    p_.Preruseni = false;
    // The result starts from the layouts the limits set, its classes empty.
    if (modelMode_)
        models_ = ModelResultsOfProject();
    else
        groups_ = GroupResultsOfProject();
    pfDuringRun_ = modelMode_ && !p_.TypHistVysPurDis && opt_.failureDuringRun;
    trendMode_ = p_.BolFS;
    dependentLevel_ = (p_.Bol2D || p_.Bol3D) ? p_.MaxInd2D3D : 0;
    // Needs the result tables copied above, because the slots point into them.
    setUpSlots();
    if (!bindRoute()) {
        CombinationResult r;
        r.models = std::move(models_);
        r.groups = std::move(groups_);
        return r;
    }
    // Workers of their own evaluate the chunks of the RUN.
    const bool inChunks = chunkable();
    if (!inChunks)
        hoistFormulas();
    progress_.begin(p_.SkutPocSim, p_.BOptimalizace, p_.BVypZonOpt, RunMainWindow().FileCell(1, 3),
                    progress_.view().routeCaption);
    if (JournalOn() && p_.BVypZonOpt)
        JournalZones(L_, N_.data(), zone_.data());
    if (JournalOn() && (p_.Bol2D || p_.Bol3D)) {
        JournalDependentBlock();
        journalDependent_ = true;
    }

    // With no levels there is nothing to enumerate and the pass counts as done. The closing fault
    // check catches a library fault raised after the last service.
    const bool completed = inChunks ? runChunks() : (L_ < 1 || passI(1)) && !libraryFaultStop();
    if (JournalOn()) {
        WriteJournalLine(QString());
        Oddelovac();
    }
    if (!completed || stop_ || errorStop_) {
        progress_.hide();  // after an error stop the caller would hide it; the view goes with us
        return gathered();
    }
    if (JournalOn() && p_.BVypZonOpt)
        JournalQuantities({kvantil1_, kvantil2L_, kvantil2P_}, false);

    // Right-to-left pass of the zonal trend mode.
    if (L_ >= 1) {
        for (int v = 1; v <= kMaxLevels; ++v)
            poleIMez_[v] = 1;
        // The right pass goes down to one class before the left pass's last evaluated class: iMez_
        // = 6 gives 5, and iMez_ = 1 stays at 1.
        poleIMez_[L_] = std::max(1, iMez_ - 1);
        bool zone3Stopped = false;
        // True when some level was cut short at a zone-3 class although its last class lies in
        // another zone, which leaves classes on the right unvisited.
        for (int v = 1; v <= L_; ++v)
            if (poleZon3_[v] && !(N_[v] >= 1 && zone_[v][N_[v] - 1] == 3))
                zone3Stopped = true;
        const bool lastIsZone3 = N_[L_] >= 1 && zone_[L_][N_[L_] - 1] == 3;
        // The second pass also runs when the last level does not end in zone 3, or when the left
        // pass gathered no probability at all.
        if (p_.BVypZonOpt && p_.BolFS && N_[L_] > iMez_ - 1 &&
            (zone3Stopped || !lastIsZone3 || kvantil1_ + kvantil2L_ == 0)) {
            passII(1);
            // Only an error returns here. An interrupt in this pass goes on to closing(), and
            // `completed` then carries the false that zakonc() set.
            if (errorStop_) {
                progress_.hide();
                return gathered();
            }
        }
    }
    if (JournalOn() && p_.BVypZonOpt)
        JournalQuantities({kvantil1_, kvantil2L_, kvantil2P_}, true);
    evaluator_.release();
    CombinationResult r = gathered();
    closing();
    r.completed = result_;
    return r;
}

}  // namespace runcombination

// Runs the whole first level: MaxTridy as the last class is cut to the level's real count in
// resetBounds().
CombinationResult ResModel(const tPole& PoleH, int CelRowM, int AktRowG, int CelRowP)
{
    return ResModelPart(PoleH, CelRowM, AktRowG, CelRowP, 1, MaxTridy);
}

CombinationResult ResModelPart(const tPole& PoleH, int CelRowM, int AktRowG, int CelRowP, int firstClass, int lastClass)
{
    // About 100 kB of working tables: on the heap, not the stack.
    auto calculation = std::make_unique<runcombination::ClassCombination>(PoleH, CelRowM, AktRowG, CelRowP);
    // The range has to be set before run(), which takes the bounds as they are. Each calculation
    // object serves one run, since its sums are not reset.
    calculation->limitFirstLevel(firstClass, lastClass);
    return calculation->run();
}
