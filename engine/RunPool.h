// The RUN on every core: a calculation cut into a fixed list of chunks (fixed by the
// calculation, never by the number of workers), computed by a pool of worker threads and
// added up on the calling thread in chunk order, so that the sum is the same bit for bit
// for any number of workers.
//
// A chunk's result depends on the result layouts it starts from (a value outside them
// widens them on the spot). A worker starts a chunk from the layouts the chunk before it
// left, when that is known, else from the layouts added up so far; the calling thread adds
// a chunk only when it started from the layouts the chunks before it left, and has it
// computed again otherwise. Each chunk is so computed from the same start whoever computes
// it and whenever.
//
// Only the calling thread touches windows, the journal and the project's flags: it serves
// the message loop and the break, and adds the chunks whose adding shows or journals
// something; a chunk that is only numbers is added by the worker that finds it next in
// order, so that the sum keeps up with the workers without the calling thread waking for
// every chunk. The workers count their evaluations and look at the stop flag.
#pragma once
#include <QString>

#include <atomic>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The number of workers of a RUN: the setting when it is above 0, else the processor's cores.
int RunWorkerCount();
// 0 (the default): as above; tests and benchmarks set a number.
int& RunWorkersSetting();
// A model library may keep state: each worker gets its own copy of the library file,
// loaded apart (true, the default), or a RUN with a library runs on one worker (false).
bool& RunLibraryCopies();
// The evaluations a chunk aims at (tests make chunks small to have many of them).
std::int64_t& RunChunkEvaluations();
// Whether a RUN is cut into chunks (the default) or goes in one loop on the calling
// thread, as the trend mode and the dependent histograms always do; tests and benchmarks
// compare the two.
bool& RunChunked();
// The four settings above as the program starts.
void ResetRunPoolSettings();

// What the workers of one calculation share with the calling thread.
class ChunkSignals {
public:
    explicit ChunkSignals(int workers);
    // Set by the calling thread: every worker stops at its next look.
    void requestStop() { stop_.store(true, std::memory_order_relaxed); }
    bool stopRequested() const { return stop_.load(std::memory_order_relaxed); }
    // A chunk that failed: the chunks after it need not be finished.
    void failedAt(int chunk);
    int failedChunk() const { return failed_.load(std::memory_order_relaxed); }
    // True when a worker computing `chunk` is to stop.
    bool stops(int chunk) const { return stopRequested() || chunk > failedChunk(); }
    // Evaluations of worker w (each worker writes only its own counter).
    void count(int w, std::int64_t evaluations)
    {
        counters_[std::size_t(w)].value.fetch_add(evaluations, std::memory_order_relaxed);
    }
    std::int64_t evaluations() const;

private:
    struct alignas(64) Counter {
        std::atomic<std::int64_t> value{0};
    };
    std::atomic<bool> stop_{false};
    std::atomic<int> failed_{INT_MAX};
    std::vector<Counter> counters_;
};

// What a chunk gives back; the calculation derives its own.
struct ChunkOutcome {
    virtual ~ChunkOutcome() = default;
    enum class End { Completed, Stopped, Failed };
    End end = End::Completed;
    std::vector<double> startLayout;  // the layouts the chunk started from
    std::vector<double> endLayout;    // and those it left
    std::int64_t evaluations = 0;
};

struct ChunkCalculation {
    int chunks = 0;
    std::vector<double> layout;  // the layouts before the first chunk
    // On a worker (or the calling thread with one worker): chunk `index` from `start`.
    std::function<std::unique_ptr<ChunkOutcome>(int worker, int index, const std::vector<double>& start)> compute;
    // In chunk order, each chunk once, with the layouts it started from equal to those the
    // chunks before it left; never two at once. False ends the calculation (the chunk
    // stopped or failed).
    std::function<bool(int index, ChunkOutcome& outcome)> add;
    // Whether `add` of this outcome may run on a worker (it touches no window, journal or
    // flag of the project); none when unset: every chunk is added on the calling thread.
    std::function<bool(const ChunkOutcome& outcome)> addsOnWorker;
    // On each worker's own thread before its first chunk and after its last (one worker:
    // on the calling thread), when set: what a worker needs of its own is made there, while
    // the others already compute. An exception from `begin` ends the calculation.
    std::function<void(int worker)> begin;
    std::function<void(int worker)> end;
    // On the calling thread between the chunks, with the evaluations counted so far: the
    // message loop, the progress, the break. True stops the calculation.
    std::function<bool(std::int64_t evaluations)> serve;
    int serviceIntervalMs = 30;
    // How far the workers may go beyond the chunk added last: far enough that a calling
    // thread kept waiting by a busy machine does not hold them up (0: a few per worker).
    int lookahead = 0;
};

// Runs `calculation` with `workers` threads (1: every chunk on the calling thread, which
// then serves only what the chunks' own pacing serves). Returns when every worker is done;
// the chunks added are in order from the first.
void RunChunks(ChunkCalculation& calculation, ChunkSignals& chunkSignals, int workers);

// Calls each(0) .. each(count - 1) on threads of their own and returns when all are done
// (what every worker prepares for itself, at once).
void RunInParallel(int count, const std::function<void(int)>& each);

// Private copies of a model library, one per worker, in a folder of their own that goes
// with this object (the libraries loaded from them must be released first).
class LibraryCopies {
public:
    // Empty paths when a copy could not be made.
    LibraryCopies(const QString& library, int count);
    ~LibraryCopies();
    LibraryCopies(const LibraryCopies&) = delete;
    LibraryCopies& operator=(const LibraryCopies&) = delete;
    const std::vector<QString>& paths() const { return paths_; }
    QString folder() const;

private:
    struct Folder;
    std::unique_ptr<Folder> folder_;
    std::vector<QString> paths_;
};
