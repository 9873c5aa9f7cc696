// The class combination on every core: the combinations cut into a fixed list of chunks of
// the outer levels, each chunk computed by a worker's engine of its own and added to the
// RUN's sums in chunk order (RunPool). The chunks depend on the calculation only, so the
// sums are the same for any number of workers; they differ from one loop over everything
// only in the order of the additions.
//
// A worker widens its chunk's result on the spot as the loop does; the calling thread
// widens the sum the same way, with the journal, before it adds the chunk (the chunk
// started from the sum's layouts, RunPool sees to that).
#include "engine/Redivision.h"
#include "engine/RunClassCombination.h"
#include "engine/RunWidening.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <new>

namespace runcombination {

namespace {
// Each chunk costs a fixed amount beyond its loops (its tables zeroed, handed over and
// added, a lock): a few dozen per worker keep the workers evenly busy, where hundreds of
// short ones let that cost and the lock's traffic grow with the workers.
constexpr int kMaxChunks = 128;

// The memory of a worker's engine, kept by its thread from RUN to RUN: the engines are
// large, a RUN may be short, and fresh memory costs a page fault per page.
struct EngineMemory {
    alignas(ClassCombination) std::byte engine[sizeof(ClassCombination)];
    bool inUse = false;
    std::unique_ptr<ModelResults> models;
    std::unique_ptr<GroupResults> groups;
};
thread_local std::unique_ptr<EngineMemory> tEngineMemory;

// Ends a worker's engine: in its thread's memory (its tables kept there), or on the heap.
struct EngineEnd {
    EngineMemory* memory = nullptr;
    void operator()(ClassCombination* engine) const
    {
        if (!memory) {
            delete engine;
            return;
        }
        engine->returnTables(memory->models, memory->groups);
        engine->~ClassCombination();
        memory->inUse = false;
    }
};
using Engine = std::unique_ptr<ClassCombination, EngineEnd>;

template <class... Args>
Engine MakeEngine(Args&&... args)
{
    if (!tEngineMemory)
        tEngineMemory = std::make_unique<EngineMemory>();
    EngineMemory* memory = tEngineMemory.get();
    if (memory->inUse)  // a RUN within a RUN (from the message loop)
        return Engine(new ClassCombination(std::forward<Args>(args)...), EngineEnd{});
    Engine engine(new (memory->engine) ClassCombination(std::forward<Args>(args)...), EngineEnd{memory});
    memory->inUse = true;
    engine->lendTables(std::move(memory->models), std::move(memory->groups));
    return engine;
}

}  // namespace

// The loops leave values behind that a chunk cannot know (the trend mode's stops, the
// dependent histograms' slots and journal), and a model that reads its own slot or a later
// model's reads the value of the combination before: those RUNs go in one loop.
bool ClassCombination::chunkable() const
{
    if (!RunChunked() || L_ < 1 || trendMode_ || dependentLevel_ != 0)
        return false;
    return !(modelMode_ && !opt_.libraryMode && aModelReadsALaterSlot());
}

bool ClassCombination::aModelReadsALaterSlot() const
{
    for (int m = 1; m <= M_; ++m) {
        std::array<bool, MaxVelicin> later{};
        for (int k = m; k < M_; ++k)
            later[std::size_t(11 + k - 1)] = true;
        if (evaluator_.readsAny(m, later))
            return true;
    }
    return false;
}

// The chunks: enough of them for the combinations (RunChunkEvaluations() each, at most
// kMaxChunks), over the fewest outer levels that give as many. The classes of the levels
// before the chunked one are fixed per chunk; the chunked level is cut between classes the
// loops descend from, into pieces of about as many of them.
std::vector<ChunkBounds> ClassCombination::planChunks(std::vector<double>& trailing) const
{
    const bool skipZone1 = !opt_.evaluateZone1;
    const auto descends = [&](int c, int i) {
        const std::uint8_t z = zone_[std::size_t(c)][i - 1];
        return z != 3 && hist_[std::size_t(c)][std::size_t(i - 1)] != 0 && !(z == 1 && skipZone1);
    };
    std::array<std::int64_t, kMaxLevels + 1> live{};
    double total = 1;
    for (int c = 1; c <= L_; ++c) {
        for (int i = first_[std::size_t(c)]; i <= last_[std::size_t(c)]; ++i)
            live[std::size_t(c)] += descends(c, i) ? 1 : 0;
        total *= double(live[std::size_t(c)]);
    }
    const double perChunk = double(std::max<std::int64_t>(1, RunChunkEvaluations()));
    const int wanted = int(std::clamp(std::ceil(total / perChunk), 1.0, double(kMaxChunks)));
    const int lastChunked = std::max(1, L_ - 2);
    int level = 1;
    double outer = double(live[1]);
    while (level < lastChunked && outer < wanted) {
        ++level;
        outer *= double(live[std::size_t(level)]);
    }
    double prefixes = 1;
    for (int c = 1; c < level; ++c)
        prefixes *= double(live[std::size_t(c)]);
    const int pieces = int(std::clamp(std::ceil(wanted / std::max(1.0, prefixes)), 1.0,
                                      double(std::max<std::int64_t>(1, live[std::size_t(level)]))));

    std::vector<ChunkBounds> plan;
    std::vector<double> pending;  // zone-1 sums of the fixed levels not yet given to a chunk
    ChunkBounds bounds;
    bounds.first = first_;
    bounds.last = last_;
    // Level c of the fixed levels with the running product `before` of the levels above,
    // as the left-to-right pass walks it.
    const auto walk = [&](const auto& self, int c, double before) -> void {
        if (c == level) {
            std::vector<int> classes;
            for (int i = first_[std::size_t(c)]; i <= last_[std::size_t(c)]; ++i)
                if (descends(c, i))
                    classes.push_back(i);
            const int count = std::max(1, std::min(pieces, int(classes.size())));
            for (int k = 0; k < count; ++k) {
                const std::size_t from = std::size_t(k) * classes.size() / std::size_t(count);
                const std::size_t to = std::size_t(k + 1) * classes.size() / std::size_t(count);
                bounds.first[std::size_t(c)] = k == 0 ? first_[std::size_t(c)] : classes[from];
                bounds.last[std::size_t(c)] = k + 1 == count ? last_[std::size_t(c)] : classes[to] - 1;
                bounds.zone1Before = std::move(pending);
                pending.clear();
                plan.push_back(bounds);
            }
            return;
        }
        const double* h = hist_[std::size_t(c)].data();
        const std::uint8_t* zone = zone_[std::size_t(c)];
        for (int i = first_[std::size_t(c)]; i <= last_[std::size_t(c)]; ++i) {
            const std::uint8_t z = zone[i - 1];
            const double prob = h[i - 1];
            if (z == 3 || prob == 0)
                continue;
            const double product = c == 1 ? prob : before * prob;
            if (z == 1 && skipZone1) {
                pending.push_back(product);
                continue;
            }
            bounds.first[std::size_t(c)] = i;
            bounds.last[std::size_t(c)] = i;
            self(self, c + 1, product);
        }
        bounds.first[std::size_t(c)] = first_[std::size_t(c)];
        bounds.last[std::size_t(c)] = last_[std::size_t(c)];
    };
    walk(walk, 1, 1.0);
    trailing = std::move(pending);
    return plan;
}

std::vector<double> ClassCombination::layouts() const
{
    std::vector<double> out;
    const auto add = [&](const tPolePP& para) {
        for (int e = 1; e <= HistParaCount; ++e)
            out.push_back(para[e]);
    };
    if (modelMode_)
        for (int m = 1; m <= M_; ++m)
            add(models_->params[m]);
    else
        add(groups_->params[g_]);
    return out;
}

void ClassCombination::setLayouts(const std::vector<double>& layouts)
{
    std::size_t k = 0;
    const auto set = [&](tPolePP& para) {
        for (int e = 1; e <= HistParaCount; ++e)
            para[e] = layouts[k++];
    };
    if (modelMode_)
        for (int m = 1; m <= M_; ++m)
            set(models_->params[m]);
    else
        set(groups_->params[g_]);
    setUpSlots();
}

bool ClassCombination::prepareRunner(const ClassCombination& master, const std::vector<double>& layouts,
                                     const QString& library, RunProgress* pacing)
{
    runner_ = true;
    firstClass1_ = master.firstClass1_;
    lastClass1_ = master.lastClass1_;
    resetBounds();
    pfDuringRun_ = master.pfDuringRun_;
    trendMode_ = false;
    dependentLevel_ = 0;
    // Each chunk sets the layouts of its rows and starts them empty.
    if (modelMode_ && !models_)
        models_ = std::make_unique<ModelResults>();
    if (!modelMode_ && !groups_)
        groups_ = std::make_unique<GroupResults>();
    setLayouts(layouts);
    if (opt_.libraryMode) {
        if (!evaluator_.useLibraryQuietly(library))
            return false;
    } else {
        const int count = modelMode_ ? M_ : std::max(g_, 1);
        evaluator_.useEvaluator(p_.PoleFormuli, p_.PoleS, std::clamp(count, 0, MaxVelicin));
    }
    evaluator_.collectReports(&reports_);
    hoistFormulas();
    E0_ = E_;
    pacing_ = pacing ? pacing : &progress_;
    return true;
}

std::unique_ptr<CombinationChunk> ClassCombination::runChunk(const ChunkBounds& bounds, int index,
                                                             const std::vector<double>& start)
{
    first_ = bounds.first;
    last_ = bounds.last;
    // A chunk of a RUN of one or two levels bounds the loops the columns and blocks list.
    if (L_ <= 2) {
        if (columnsRoute_)
            listLastLevel();
        if (blockRoute_)
            setUpBlocks();
    }
    const auto rows = [&](auto each) {
        if (modelMode_)
            for (int m = 1; m <= M_; ++m)
                each(models_->classes[m], models_->classesBefore[m]);
        else
            each(groups_->classes[g_], groups_->classesBefore[g_]);
    };
    rows([](tPoleP& classes, tPoleP&) { std::fill(classes.data(), classes.data() + MaxTridy, 0.0); });
    if (modelMode_)
        models_->widened = false;
    else
        groups_->widened = false;
    setLayouts(start);

    E_ = E0_;
    PP_ = {};
    pf0_ = kvantil1_ = kvantil2L_ = kvantil2P_ = 0;
    hodnota_ = 0;
    evaluated_ = 0;
    result_ = true;
    stop_ = false;
    errorStop_ = false;
    widenings_.clear();
    reports_.clear();
    failedModel_ = 0;
    failure_ = EvaluationFailure{};
    evaluator_.reset();
    const bool pooled = pacing_ == &progress_;
    if (pooled)
        progress_.beginChunk(index);
    checkedServices_ = pacing_->servicesDone();

    const bool completed = passI(1) && !libraryFaultStop();

    auto out = std::make_unique<CombinationChunk>();
    out->evaluations = pooled ? progress_.endChunk() : 0;
    out->end = errorStop_                          ? ChunkOutcome::End::Failed
               : (!completed || stop_ || !result_) ? ChunkOutcome::End::Stopped
                                                   : ChunkOutcome::End::Completed;
    const int rowCount = modelMode_ ? M_ : 1;
    out->classes.reserve(std::size_t(rowCount) * MaxTridy);
    rows([&](tPoleP& classes, tPoleP&) { out->classes.insert(out->classes.end(), classes.data(), classes.data() + MaxTridy); });
    if (!widenings_.empty()) {
        out->classesBefore.reserve(std::size_t(rowCount) * MaxTridy);
        rows([&](tPoleP&, tPoleP& before) {
            out->classesBefore.insert(out->classesBefore.end(), before.data(), before.data() + MaxTridy);
        });
    }
    out->endLayout = layouts();
    out->widenings = std::move(widenings_);
    widenings_.clear();
    out->pf0 = pf0_;
    out->kvantil1 = kvantil1_;
    out->kvantil2L = kvantil2L_;
    out->evaluated = evaluated_;
    out->hodnota = hodnota_;
    out->E = E_;
    out->PP = PP_;
    out->failedModel = failedModel_;
    out->failure = failure_;
    out->reports = std::move(reports_);
    reports_.clear();
    out->errors = evaluator_.errorCount();
    return out;
}

// The widening a worker made, made again to the sum of the chunks: the same re-division
// of the same layouts, with its journal lines.
void ClassCombination::redoWidening(const WideningStep& step)
{
    if (modelMode_) {
        ModelResults& r = *models_;
        r.classesBefore = r.classes;
        r.paramsBefore = r.params;
        r.widened = true;
        ZmenaUsekuMod(step.model, step.count, step.lower, step.upperEnd, r.classes, r.classesBefore, r.params,
                      r.paramsBefore);
        refreshSlot(step.model);
        return;
    }
    GroupResults& r = *groups_;
    r.widened = true;
    const int n = step.count;
    WidenKeepingCount(QStringLiteral("ResModel"), step.value, step.index, n, r.params[g_], r.classes, r.classesBefore,
                      r.params, r.paramsBefore, [&](double lower, double upper) {
                          ZmenaUsekuGrup(g_, n, lower, upper, r.classes, r.classesBefore, r.params, r.paramsBefore);
                      });
    setUpSlots();
}

bool ClassCombination::addChunk(const ChunkBounds& bounds, CombinationChunk& chunk)
{
    for (const double s : bounds.zone1Before)
        kvantil1_ += s;
    const auto rows = [&](auto each) {
        if (modelMode_)
            for (int m = 1; m <= M_; ++m)
                each(std::size_t(m - 1), models_->classes[m], models_->classesBefore[m]);
        else
            each(std::size_t(0), groups_->classes[g_], groups_->classesBefore[g_]);
    };
    if (!chunk.widenings.empty()) {
        for (const WideningStep& step : chunk.widenings)
            redoWidening(step);
        // The state before the last widening holds the chunk's classes of that moment too.
        rows([&](std::size_t k, tPoleP&, tPoleP& before) {
            const double* part = chunk.classesBefore.data() + k * MaxTridy;
            double* sum = before.data();
            for (int i = 0; i < MaxTridy; ++i)
                sum[i] += part[i];
        });
    }
    assert(layouts() == chunk.endLayout);
    rows([&](std::size_t k, tPoleP& classes, tPoleP&) {
        const double* part = chunk.classes.data() + k * MaxTridy;
        double* sum = classes.data();
        for (int i = 0; i < MaxTridy; ++i)
            sum[i] += part[i];
    });
    pf0_ += chunk.pf0;
    kvantil1_ += chunk.kvantil1;
    kvantil2L_ += chunk.kvantil2L;
    chunkErrors_ += chunk.errors;
    if (chunk.evaluated > 0) {
        hodnota_ = chunk.hodnota;
        for (int m = 1; m < M_; ++m)
            E_[std::size_t(11 + m)] = chunk.E[std::size_t(11 + m)];
    }
    if (chunk.end == ChunkOutcome::End::Completed)
        return true;

    // Where the loops stopped: the values and running products of that combination; the
    // models not evaluated there keep those of the combination before.
    for (int c = 1; c <= L_; ++c) {
        E_[std::size_t(c)] = chunk.E[std::size_t(c)];
        PP_[std::size_t(c)] = chunk.PP[std::size_t(c)];
    }
    if (chunk.end == ChunkOutcome::End::Stopped) {
        zakonc();
        return false;
    }
    const int model = std::abs(chunk.failedModel);
    for (int k = 1; k < std::min(model, M_); ++k)
        E_[std::size_t(11 + k)] = chunk.E[std::size_t(11 + k)];
    for (const Kalkulacka::Report& report : chunk.reports)
        ShowEvaluatorReport(report);
    if (modelMode_ && chunk.failedModel > 0)
        p_.AktRowM = model;
    chybaKoncit(chunk.failure, modelMode_ ? model : 0);
    return false;
}

// The values and running products the loops leave when they have run to their end: each
// level's loop ends at its last class; the levels below were last entered from the last
// class the loop above descended from.
void ClassCombination::leftOver()
{
    const bool skipZone1 = !opt_.evaluateZone1;
    double above = 1;  // the running product of the class the level above last descended from
    for (int c = 1; c <= L_; ++c) {
        const int first = first_[std::size_t(c)];
        const int last = last_[std::size_t(c)];
        if (first > last)
            return;
        E_[std::size_t(c)] = value_[std::size_t(c)][std::size_t(last - 1)];
        const double* h = hist_[std::size_t(c)].data();
        const std::uint8_t* zone = zone_[std::size_t(c)];
        int set = 0;
        int descended = 0;
        for (int i = last; i >= first && descended == 0; --i) {
            if (zone[i - 1] == 3 || h[i - 1] == 0)
                continue;
            if (set == 0)
                set = i;
            if (!(zone[i - 1] == 1 && skipZone1))
                descended = i;
        }
        if (set != 0)
            PP_[std::size_t(c)] = c == 1 ? h[set - 1] : above * h[set - 1];
        if (descended == 0)
            return;
        above = c == 1 ? h[descended - 1] : above * h[descended - 1];
    }
}

bool ClassCombination::runChunks()
{
    std::vector<double> trailing;
    const std::vector<ChunkBounds> plan = planChunks(trailing);
    int workers = std::clamp(RunWorkerCount(), 1, std::max(1, int(plan.size())));
    std::unique_ptr<LibraryCopies> copies;
    if (opt_.libraryMode && workers > 1) {
        if (RunLibraryCopies())
            copies = std::make_unique<LibraryCopies>(p_.MyNazevDLL, workers);
        else
            workers = 1;
    }
    ChunkSignals chunkSignals(workers);
    // The layouts before the first chunk (workers may start while the sum is widened).
    const std::vector<double> initial = layouts();
    std::vector<Engine> runners(static_cast<std::size_t>(workers));
    // Worker w's engine, made on its own thread: it only reads the project's tables, and
    // its own are large. False when its library could not be loaded.
    const auto prepare = [&](int w, int count) {
        Engine runner = MakeEngine(*source_, M_, g_, L_, opt_);
        RunProgress* pacing = &progress_;
        if (count > 1) {
            runner->progress().beginWorker(chunkSignals, w);
            pacing = &runner->progress();
        }
        const QString library = copies ? copies->paths()[std::size_t(w)] : p_.MyNazevDLL;
        const bool ready = runner->prepareRunner(*this, initial, library, pacing);
        runners[std::size_t(w)] = std::move(runner);
        return ready;
    };
    const auto prepareAll = [&](int count) {
        runners.clear();
        runners.resize(std::size_t(count));
        std::vector<char> ready(std::size_t(count), 0);
        RunInParallel(count, [&](int w) { ready[std::size_t(w)] = prepare(w, count) ? 1 : 0; });
        return std::all_of(ready.begin(), ready.end(), [](char r) { return r != 0; });
    };
    // A library copy may fail to load, and then the RUN goes on one worker with the
    // library's own file: those engines are made before the first chunk. The evaluator's
    // cannot fail: each worker makes its own as it starts and computes at once.
    const bool madeByWorkers = !opt_.libraryMode;
    if (!madeByWorkers && !prepareAll(workers)) {
        workers = 1;
        copies.reset();
        if (!prepareAll(1)) {
            chybaKoncit(EvaluationFailure{130, Kalkulacka::Fault::None, std::nullopt, true}, modelMode_ ? M_ : 0);
            return false;
        }
    }

    ChunkCalculation calc;
    calc.chunks = int(plan.size());
    calc.layout = initial;
    calc.serviceIntervalMs = RunPacing().serviceIntervalMs;
    // Chunks waiting to be added hold their classes: up to 64 MB of them.
    const std::int64_t chunkBytes = std::int64_t(modelMode_ ? std::max(M_, 1) : 1) * MaxTridy * 8;
    calc.lookahead = int(std::clamp<std::int64_t>((64 << 20) / chunkBytes, 1, calc.chunks));
    int added = 0;
    std::int64_t evaluations = 0;
    calc.compute = [&](int w, int index, const std::vector<double>& start) -> std::unique_ptr<ChunkOutcome> {
        return runners[std::size_t(w)]->runChunk(plan[std::size_t(index)], index, start);
    };
    calc.add = [&](int index, ChunkOutcome& outcome) {
        auto& chunk = static_cast<CombinationChunk&>(outcome);
        evaluations += chunk.evaluations;
        added = index + 1;
        return addChunk(plan[std::size_t(index)], chunk);
    };
    // A chunk that only adds numbers is added by the worker that finds it next in order.
    calc.addsOnWorker = [](const ChunkOutcome& outcome) {
        const auto& chunk = static_cast<const CombinationChunk&>(outcome);
        return chunk.end == ChunkOutcome::End::Completed && chunk.widenings.empty() && chunk.reports.empty();
    };
    if (madeByWorkers)
        calc.begin = [&](int w) { prepare(w, workers); };
    // An engine ends on the thread whose memory it has.
    calc.end = [&](int w) { runners[std::size_t(w)].reset(); };
    calc.serve = [&](std::int64_t done) {
        if (done > progress_.applied())
            progress_.advance(done - progress_.applied());
        return progress_.serviceIfDue();
    };
    chunked_ = true;
    RunChunks(calc, chunkSignals, workers);
    // Library engines made for workers that never started (a RUN within a RUN goes on the
    // calling thread alone).
    if (std::any_of(runners.begin(), runners.end(), [](const Engine& e) { return e != nullptr; }))
        RunInParallel(int(runners.size()), [&](int w) { runners[std::size_t(w)].reset(); });
    runners.clear();
    copies.reset();


    if (added == calc.chunks && result_ && !stop_ && !errorStop_) {
        for (const double s : trailing)
            kvantil1_ += s;
        leftOver();
        if (workers > 1)
            progress_.settle(evaluations);
        return true;
    }
    if (!stop_ && !errorStop_)
        zakonc();  // a break between two chunks
    return false;
}

}  // namespace runcombination
