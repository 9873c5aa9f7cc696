#include "engine/RunPool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cfenv>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>

int& RunWorkersSetting()
{
    static int workers = 0;
    return workers;
}

int RunWorkerCount()
{
    if (RunWorkersSetting() > 0)
        return RunWorkersSetting();
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

bool& RunLibraryCopies()
{
    static bool copies = true;
    return copies;
}

bool& RunChunked()
{
    static bool chunked = true;
    return chunked;
}

namespace {
constexpr std::int64_t kChunkEvaluations = 16384;
}

std::int64_t& RunChunkEvaluations()
{
    static std::int64_t evaluations = kChunkEvaluations;
    return evaluations;
}

void ResetRunPoolSettings()
{
    RunWorkersSetting() = 0;
    RunLibraryCopies() = true;
    RunChunked() = true;
    RunChunkEvaluations() = kChunkEvaluations;
}

ChunkSignals::ChunkSignals(int workers) : counters_(std::size_t(std::max(1, workers))) {}

void ChunkSignals::failedAt(int chunk)
{
    int seen = failed_.load(std::memory_order_relaxed);
    while (chunk < seen && !failed_.compare_exchange_weak(seen, chunk, std::memory_order_relaxed)) {
    }
}

std::int64_t ChunkSignals::evaluations() const
{
    std::int64_t sum = 0;
    for (const Counter& c : counters_)
        sum += c.value.load(std::memory_order_relaxed);
    return sum;
}

namespace {

// Threads kept from RUN to RUN: a RUN starts without creating threads, and each thread
// keeps the memory of its engine (thread_local caches of the engines) warm.
class WorkerThreads {
public:
    static WorkerThreads& instance()
    {
        static WorkerThreads threads;
        return threads;
    }

    // job(k) for k = 0..count-1, thread k running job k; wait() returns when all are done.
    // Each thread is woken on its own word: woken together on one lock, they would start
    // one after the other, each as the one before it let go of the lock.
    void start(int count, std::function<void(int)> job)
    {
        while (int(threads_.size()) < count) {
            const int k = int(threads_.size());
            signals_.push_back(std::make_unique<Signal>());
            Signal* signal = signals_.back().get();
            threads_.emplace_back([this, signal, k] { loop(*signal, k); });
        }
        job_ = std::move(job);
        {
            std::lock_guard lock(mutex_);
            thrown_ = nullptr;
        }
        pending_.store(count, std::memory_order_relaxed);
        for (int k = 0; k < count; ++k) {
            std::atomic<std::uint32_t>& go = signals_[std::size_t(k)]->go;
            go.fetch_add(1, std::memory_order_release);
            go.notify_one();
        }
    }

    // A calculation runs on them now (a second one, started from the message loop, goes
    // on the calling thread alone).
    bool busy() const { return pending_.load(std::memory_order_acquire) != 0; }

    void wait()
    {
        for (int left = pending_.load(std::memory_order_acquire); left != 0;
             left = pending_.load(std::memory_order_acquire))
            pending_.wait(left, std::memory_order_acquire);
        job_ = nullptr;
        std::exception_ptr thrown;
        {
            std::lock_guard lock(mutex_);
            thrown = std::exchange(thrown_, nullptr);
        }
        if (thrown)
            std::rethrow_exception(thrown);
    }

    ~WorkerThreads()
    {
        quit_.store(true, std::memory_order_relaxed);
        for (const std::unique_ptr<Signal>& signal : signals_) {
            signal->go.fetch_add(1, std::memory_order_release);
            signal->go.notify_one();
        }
        for (std::thread& t : threads_)
            t.join();
    }

private:
    struct Signal {
        std::atomic<std::uint32_t> go{0};
    };

    WorkerThreads() = default;

    void loop(Signal& signal, int k)
    {
        std::uint32_t seen = 0;
        for (;;) {
            signal.go.wait(seen, std::memory_order_acquire);
            seen = signal.go.load(std::memory_order_acquire);
            if (quit_.load(std::memory_order_relaxed))
                return;
            try {
                job_(k);
            } catch (...) {
                std::lock_guard lock(mutex_);
                if (!thrown_)
                    thrown_ = std::current_exception();
            }
            if (pending_.fetch_sub(1, std::memory_order_acq_rel) == 1)
                pending_.notify_all();
        }
    }

    std::vector<std::thread> threads_;
    std::vector<std::unique_ptr<Signal>> signals_;
    std::function<void(int)> job_;
    std::atomic<int> pending_{0};
    std::atomic<bool> quit_{false};
    std::mutex mutex_;
    std::exception_ptr thrown_;
};

bool SameLayout(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// Every chunk on the calling thread, one after the other: each starts from the layouts the
// one before it left, so none is computed twice (a library that counts its calls sees them
// in the order of the combinations).
void RunInline(ChunkCalculation& calc)
{
    struct End {
        ChunkCalculation& calc;
        ~End()
        {
            if (calc.end)
                calc.end(0);
        }
    } end{calc};
    if (calc.begin)
        calc.begin(0);
    std::vector<double> layout = calc.layout;
    for (int c = 0; c < calc.chunks; ++c) {
        std::unique_ptr<ChunkOutcome> outcome = calc.compute(0, c, layout);
        outcome->startLayout = layout;
        if (!calc.add(c, *outcome))
            return;
        layout = outcome->endLayout;
    }
}

class Pool {
public:
    Pool(ChunkCalculation& calc, ChunkSignals& chunkSignals, int workers)
        : calc_(calc), chunkSignals_(chunkSignals), workers_(workers), merged_(calc.layout)
    {
        std::fegetenv(&environment_);
        maxAhead_ = std::max(4 * workers + 4, calc.lookahead);
    }

    void run()
    {
        WorkerThreads& threads = WorkerThreads::instance();
        threads.start(workers_, [this](int w) { work(w); });
        std::exception_ptr thrown;
        try {
            conduct();
        } catch (...) {
            thrown = std::current_exception();
            chunkSignals_.requestStop();
        }
        {
            std::lock_guard lock(mutex_);
            finish_ = true;
        }
        workAvailable_.notify_all();
        threads.wait();
        if (thrown)
            std::rethrow_exception(thrown);
        if (exception_)
            std::rethrow_exception(exception_);
    }

private:
    struct Job {
        int chunk = -1;
        std::vector<double> start;
        bool confirmed = false;  // `start` is what the chunks before it left
    };

    bool freshAvailable() const
    {
        return nextFresh_ < calc_.chunks && nextFresh_ <= chunkSignals_.failedChunk() &&
               nextFresh_ < nextMerge_ + maxAhead_ && !chunkSignals_.stopRequested();
    }

    // Under the lock: the next job, or none when the worker is to end.
    bool take(Job& job)
    {
        if (!redo_.empty() && !chunkSignals_.stopRequested()) {
            job.chunk = redo_.front();
            redo_.pop_front();
            job.start = merged_;  // the chunk is the next to add: the layouts are its own
            job.confirmed = true;
            return true;
        }
        if (!freshAvailable())
            return false;
        job.chunk = nextFresh_++;
        if (job.chunk == nextMerge_) {
            job.start = merged_;
            job.confirmed = true;
        } else if (auto before = confirmedEnd_.find(job.chunk - 1); before != confirmedEnd_.end()) {
            job.start = before->second;
            job.confirmed = true;
        } else {
            // A guess, checked when the chunk is added: the layouts the nearest chunk before
            // it left, whose own start may have been a guess too.
            auto nearest = leftBy_.lower_bound(job.chunk);
            job.start = nearest != leftBy_.begin() ? std::prev(nearest)->second : merged_;
            job.confirmed = false;
        }
        return true;
    }

    // Under the lock: no job can come to a worker that waits now. One worker waits on for
    // chunks to compute again (their starts were wrong) until the calculation ends; the
    // others end at once, without being woken for it at the end.
    bool idleForGood() const
    {
        const bool stopped = chunkSignals_.stopRequested();
        const bool noFresh = nextFresh_ >= calc_.chunks || nextFresh_ > chunkSignals_.failedChunk() || stopped;
        return noFresh && (redo_.empty() || stopped) &&
               (waitingOn_ > 1 || stopped || ended_ || nextMerge_ >= calc_.chunks);
    }

    // Under the lock: what the calling thread waits for has come (the next chunk to add
    // is its to add, the calculation ended, or every worker is idle after a stop).
    bool callerWanted() const
    {
        if (ended_ || nextMerge_ >= calc_.chunks)
            return true;
        if (adding_)
            return false;
        if (chunkSignals_.stopRequested())
            return busy_ == 0;
        return done_.count(nextMerge_) != 0;
    }

    // Under the lock: an exception on a worker ends the calculation; thrown again on the
    // calling thread once every worker is done.
    void fail(std::exception_ptr thrown)
    {
        chunkSignals_.requestStop();
        if (!exception_)
            exception_ = thrown;
        resultReady_.notify_one();
    }

    void work(int w)
    {
        // The workers compute in the caller's floating-point environment, from clear flags.
        std::fesetenv(&environment_);
        std::feclearexcept(FE_ALL_EXCEPT);
        // A worker's own start or end that throws ends the calculation.
        const auto guarded = [&](const std::function<void(int)>& step) {
            if (!step)
                return true;
            try {
                step(w);
                return true;
            } catch (...) {
                std::lock_guard lock(mutex_);
                fail(std::current_exception());
                return false;
            }
        };
        if (guarded(calc_.begin))
            computeChunks(w);
        guarded(calc_.end);
    }

    void computeChunks(int w)
    {
        std::unique_lock lock(mutex_);
        ++waitingOn_;
        for (;;) {
            Job job;
            workAvailable_.wait(lock, [&] { return finish_ || take(job) || idleForGood(); });
            if (job.chunk < 0) {
                --waitingOn_;
                return;
            }
            ++busy_;
            lock.unlock();
            std::unique_ptr<ChunkOutcome> outcome;
            std::exception_ptr thrown;
            try {
                outcome = calc_.compute(w, job.chunk, job.start);
            } catch (...) {
                thrown = std::current_exception();
                outcome = std::make_unique<ChunkOutcome>();
                outcome->end = ChunkOutcome::End::Stopped;
            }
            outcome->startLayout = std::move(job.start);
            if (outcome->end == ChunkOutcome::End::Failed)
                chunkSignals_.failedAt(job.chunk);
            lock.lock();
            if (thrown)
                fail(thrown);
            --busy_;
            if (outcome->end == ChunkOutcome::End::Completed) {
                if (job.confirmed)
                    confirmedEnd_[job.chunk] = outcome->endLayout;
                leftBy_[job.chunk] = outcome->endLayout;
            }
            done_[job.chunk] = std::move(outcome);
            if (calc_.addsOnWorker) {
                try {
                    addReady(lock, true, false);
                } catch (...) {
                    fail(std::current_exception());
                }
            }
            if (callerWanted())
                resultReady_.notify_one();
        }
    }

    // Under the lock: adds the chunks that are ready, in order, unless another thread is
    // adding (it adds them then); `onWorker`: only those that may be added there. False
    // when the calculation ended.
    bool addReady(std::unique_lock<std::mutex>& lock, bool onWorker, bool stopping)
    {
        while (!adding_) {
            if (ended_ || nextMerge_ >= calc_.chunks)
                return false;
            auto it = done_.find(nextMerge_);
            if (it == done_.end())
                return true;
            if (!SameLayout(it->second->startLayout, merged_)) {
                const bool over = stopping || chunkSignals_.stopRequested();
                if (over && onWorker)
                    return true;  // the calling thread ends the calculation
                stale_ += it->second->evaluations;
                done_.erase(it);
                if (over) {
                    ended_ = true;
                    return false;
                }
                redo_.push_back(nextMerge_);
                workAvailable_.notify_all();
                return true;
            }
            if (onWorker && !calc_.addsOnWorker(*it->second))
                return true;
            std::unique_ptr<ChunkOutcome> outcome = std::move(it->second);
            done_.erase(it);
            adding_ = true;
            lock.unlock();
            bool goOn = false;
            std::vector<double> left;
            try {
                goOn = calc_.add(nextMerge_, *outcome);
                left = std::move(outcome->endLayout);
                outcome.reset();
            } catch (...) {
                lock.lock();
                adding_ = false;
                ended_ = true;
                chunkSignals_.requestStop();
                throw;
            }
            lock.lock();
            adding_ = false;
            merged_ = std::move(left);
            confirmedEnd_.erase(nextMerge_ - 1);
            leftBy_.erase(leftBy_.begin(), leftBy_.upper_bound(nextMerge_));
            confirmedEnd_[nextMerge_] = merged_;
            ++nextMerge_;
            // The chunk the workers were held back from, so far ahead of the sum.
            if (nextFresh_ < calc_.chunks && nextFresh_ + 1 == nextMerge_ + maxAhead_)
                workAvailable_.notify_one();
            if (!goOn) {
                ended_ = true;
                chunkSignals_.requestStop();
                return false;
            }
        }
        return true;
    }

    // Under the lock, once stopped: what was computed before the stop is added; nothing more
    // is started.
    void addComputed(std::unique_lock<std::mutex>& lock)
    {
        resultReady_.wait(lock, [&] { return busy_ == 0 && !adding_; });
        addReady(lock, false, true);
    }

    void conduct()
    {
        // The calling thread is not woken by the chunks the workers add: it looks twice an
        // interval, so that a service falls due at most half an interval late.
        const auto interval = std::chrono::milliseconds(std::max(1, calc_.serviceIntervalMs / 2));
        std::unique_lock lock(mutex_);
        for (;;) {
            if (chunkSignals_.stopRequested() && !ended_) {
                addComputed(lock);  // a worker failed
                break;
            }
            if (!addReady(lock, false, false))
                break;
            const std::int64_t evaluations = chunkSignals_.evaluations() - stale_;
            lock.unlock();
            const bool stop = calc_.serve(evaluations);
            lock.lock();
            if (stop) {
                chunkSignals_.requestStop();
                addComputed(lock);
                break;
            }
            resultReady_.wait_for(lock, interval, [&] { return callerWanted(); });
        }
        // The workers still busy stop at their next look.
        chunkSignals_.requestStop();
        resultReady_.wait(lock, [&] { return busy_ == 0 && !adding_; });
    }

    ChunkCalculation& calc_;
    ChunkSignals& chunkSignals_;
    const int workers_;
    int maxAhead_ = 8;
    std::fenv_t environment_{};

    std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable resultReady_;
    int nextFresh_ = 0;
    int nextMerge_ = 0;
    int busy_ = 0;
    int waitingOn_ = 0;  // workers that may still take a job
    bool finish_ = false;
    bool adding_ = false;  // a thread adds chunk nextMerge_
    bool ended_ = false;   // no chunk is to be added any more
    std::int64_t stale_ = 0;  // evaluations of chunks computed from a wrong start
    std::exception_ptr exception_;
    std::deque<int> redo_;
    std::map<int, std::unique_ptr<ChunkOutcome>> done_;
    std::map<int, std::vector<double>> confirmedEnd_;
    std::map<int, std::vector<double>> leftBy_;  // the layouts each chunk computed left
    std::vector<double> merged_;
};

}  // namespace

void RunChunks(ChunkCalculation& calculation, ChunkSignals& chunkSignals, int workers)
{
    workers = std::clamp(workers, 1, std::max(1, calculation.chunks));
    if (calculation.chunks <= 0)
        return;
    if (workers == 1 || WorkerThreads::instance().busy()) {
        RunInline(calculation);
        return;
    }
    Pool(calculation, chunkSignals, workers).run();
}

void RunInParallel(int count, const std::function<void(int)>& each)
{
    WorkerThreads& threads = WorkerThreads::instance();
    if (count <= 1 || threads.busy()) {
        for (int k = 0; k < count; ++k)
            each(k);
        return;
    }
    threads.start(count, each);
    threads.wait();
}

// ---------------------------------------------------------------- library copies
struct LibraryCopies::Folder {
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/ormeta-run-XXXXXX")};
};

LibraryCopies::LibraryCopies(const QString& library, int count) : folder_(std::make_unique<Folder>())
{
    paths_.assign(std::size_t(std::max(0, count)), QString());
    if (!folder_->dir.isValid())
        return;
    const QString name = QFileInfo(library).fileName();
    for (int k = 0; k < count; ++k) {
        // Each copy in a folder of its own keeps the library's file name.
        const QString sub = folder_->dir.filePath(QString::number(k));
        if (!QDir().mkpath(sub))
            continue;
        const QString path = sub + QLatin1Char('/') + name;
        if (QFile::copy(library, path))
            paths_[std::size_t(k)] = path;
    }
}

LibraryCopies::~LibraryCopies() = default;

QString LibraryCopies::folder() const { return folder_->dir.path(); }
