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
    void start(int count, std::function<void(int)> job)
    {
        std::unique_lock lock(mutex_);
        while (int(threads_.size()) < count) {
            const int k = int(threads_.size());
            threads_.emplace_back([this, k] { loop(k); });
        }
        job_ = std::move(job);
        count_ = count;
        pending_ = count;
        thrown_ = nullptr;
        ++generation_;
        wake_.notify_all();
    }

    // A calculation runs on them now (a second one, started from the message loop, goes
    // on the calling thread alone).
    bool busy()
    {
        std::lock_guard lock(mutex_);
        return pending_ != 0;
    }

    void wait()
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return pending_ == 0; });
        job_ = nullptr;
        if (thrown_)
            std::rethrow_exception(std::exchange(thrown_, nullptr));
    }

    ~WorkerThreads()
    {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }

private:
    WorkerThreads() = default;

    void loop(int k)
    {
        std::uint64_t seen = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return quit_ || (generation_ != seen && k < count_); });
            if (quit_)
                return;
            seen = generation_;
            const std::function<void(int)>& job = job_;
            lock.unlock();
            std::exception_ptr thrown;
            try {
                job(k);
            } catch (...) {
                thrown = std::current_exception();
            }
            lock.lock();
            if (thrown && !thrown_)
                thrown_ = thrown;
            if (--pending_ == 0)
                done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<std::thread> threads_;
    std::function<void(int)> job_;
    int count_ = 0;
    int pending_ = 0;
    std::uint64_t generation_ = 0;
    bool quit_ = false;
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

    void work(int w)
    {
        // The workers compute in the caller's floating-point environment, from clear flags.
        std::fesetenv(&environment_);
        std::feclearexcept(FE_ALL_EXCEPT);
        std::unique_lock lock(mutex_);
        for (;;) {
            Job job;
            workAvailable_.wait(lock, [&] { return finish_ || take(job); });
            if (job.chunk < 0)
                return;
            ++busy_;
            lock.unlock();
            std::unique_ptr<ChunkOutcome> outcome;
            try {
                outcome = calc_.compute(w, job.chunk, job.start);
            } catch (...) {
                // Thrown again on the calling thread once every worker is done.
                chunkSignals_.requestStop();
                outcome = std::make_unique<ChunkOutcome>();
                outcome->end = ChunkOutcome::End::Stopped;
                std::lock_guard guard(mutex_);
                if (!exception_)
                    exception_ = std::current_exception();
            }
            outcome->startLayout = std::move(job.start);
            if (outcome->end == ChunkOutcome::End::Failed)
                chunkSignals_.failedAt(job.chunk);
            lock.lock();
            --busy_;
            if (outcome->end == ChunkOutcome::End::Completed) {
                if (job.confirmed)
                    confirmedEnd_[job.chunk] = outcome->endLayout;
                leftBy_[job.chunk] = outcome->endLayout;
            }
            done_[job.chunk] = std::move(outcome);
            resultReady_.notify_one();
            workAvailable_.notify_all();  // a confirmed end may let another worker start right
        }
    }

    // Under the lock: adds the chunks that are ready, in order. False when the calculation ended.
    bool addReady(std::unique_lock<std::mutex>& lock, bool stopping)
    {
        for (;;) {
            if (nextMerge_ >= calc_.chunks)
                return false;
            auto it = done_.find(nextMerge_);
            if (it == done_.end())
                return true;
            std::unique_ptr<ChunkOutcome> outcome = std::move(it->second);
            done_.erase(it);
            if (!SameLayout(outcome->startLayout, merged_)) {
                stale_ += outcome->evaluations;
                if (stopping)
                    return false;
                redo_.push_back(nextMerge_);
                workAvailable_.notify_all();
                return true;
            }
            lock.unlock();
            const bool goOn = calc_.add(nextMerge_, *outcome);
            lock.lock();
            merged_ = std::move(outcome->endLayout);
            confirmedEnd_.erase(nextMerge_ - 1);
            leftBy_.erase(leftBy_.begin(), leftBy_.upper_bound(nextMerge_));
            confirmedEnd_[nextMerge_] = merged_;
            ++nextMerge_;
            workAvailable_.notify_all();
            if (!goOn) {
                chunkSignals_.requestStop();
                return false;
            }
        }
    }

    void conduct()
    {
        const auto interval = std::chrono::milliseconds(std::max(1, calc_.serviceIntervalMs));
        std::unique_lock lock(mutex_);
        for (;;) {
            if (!addReady(lock, false))
                break;
            lock.unlock();
            const bool stop = calc_.serve(chunkSignals_.evaluations() - stale_);
            lock.lock();
            if (stop) {
                chunkSignals_.requestStop();
                // What was computed before the break is added; nothing more is started.
                resultReady_.wait(lock, [&] { return busy_ == 0; });
                addReady(lock, true);
                break;
            }
            resultReady_.wait_for(lock, interval, [&] { return done_.count(nextMerge_) != 0; });
        }
        // The workers still busy stop at their next look.
        chunkSignals_.requestStop();
        resultReady_.wait(lock, [&] { return busy_ == 0; });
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
    bool finish_ = false;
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
