// Pacing of a long calculation: progress chunks, the time estimate, the progress window's
// texts, the message loop and the break flags.
//
// The enumeration calls tick() once per evaluation. tick() only counts; the clock is read
// every few hundred evaluations, and the message loop, the break flags (Preruseni,
// PrerusIntOpt) and the window's texts are serviced when the service interval (about
// 30 ms) has passed since the last service, so the cost per combination stays a few
// instructions.
#pragma once
#include "engine/RunPool.h"
#include "engine/RunSeams.h"

#include <QString>
#include <cstdint>
#include <functional>


struct RunPacingSettings {
    int serviceIntervalMs = 30;        // message loop and break flags at most this often
    int evaluationsPerClockRead = 256;  // the clock is read once per this many evaluations
    // A program of its own (the part worker) may chunk and ask differently; empty: the
    // main program's chunks and its question about a calculation longer than a day.
    std::function<std::int64_t(std::int64_t realSteps)> chunkCount;
    std::function<bool(const QString& estimate)> continueLongRun;  // true: go on
    // The step grid's total (row 0) and non-zero steps (row 1) at the start; empty: the
    // main program's texts.
    std::function<void(std::int64_t realSteps, const QString& maxStepsText, QString& total,
                       QString& nonZero)>
        stepTexts;
};
// Program-wide pacing (tests set the interval to 0 to service every evaluation).
RunPacingSettings& RunPacing();

// Fixed notation with 15 digits below 100,000,000, else exponent notation with 6 digits
// and 2 exponent digits: the step counts of the file-name grid and the progress window.
QString StepCountText(double steps);

class RunProgress {
public:
    // Starts a calculation of `realSteps` non-zero combinations (SkutPocSim). Outside an
    // optimisation this sets up the chunks and shows the progress window with its start
    // texts (`maxStepsText` is the file-name grid's step count, `zonal` marks the
    // estimate as a guess and suppresses the 24-hour question). `estimateLabel` false leaves
    // the estimate's label cell (2,0) as the window shows it (the reliability function).
    void begin(std::int64_t realSteps, bool optimisation, bool zonal, const QString& maxStepsText,
               const QString& routeCaption, bool estimateLabel = true);

    // Once per evaluation, before it. True when the calculation must stop: a break flag
    // was seen, or the 24-hour question was declined.
    bool tick()
    {
        if (!optimisation_ && ++cyklTime_ > dKrok_)
            chunkEnded();
        if (--untilClockRead_ <= 0)
            clockRead();
        if (chunkSignals_) [[unlikely]]
            return workerStops();
        return stop_;
    }

    // `n` ticks in a row, as n calls of tick() would do them: the number of evaluations
    // that may go ahead (n, or fewer when a tick asked to stop).
    int ticks(int n);

    // A worker of a RUN on several threads: ticks count into `chunkSignals` (worker `worker`'s
    // counter) and stop when the chunkSignals stop the chunk, which every tick looks at (a
    // break stops the worker before its next evaluation); nothing is shown or serviced.
    void beginWorker(ChunkSignals& chunkSignals, int worker);
    // A chunk starts: no stop, the count from 0.
    void beginChunk(int chunk);
    // The chunk ends: the rest of its count goes out; its evaluations.
    std::int64_t endChunk();

    // The calling thread of a RUN on several threads: `n` more evaluations done elsewhere,
    // as n ticks that read no clock; then the service when its interval has passed.
    // Both true when the calculation must stop.
    bool advance(std::int64_t n);
    bool serviceIfDue();
    // Evaluations applied so far (ticks and advance()).
    std::int64_t applied() const { return applied_; }
    // The chunks, steps and gauge as `total` ticks leave them (evaluations counted twice
    // by the workers taken back).
    void settle(std::int64_t total);

    // A break (flag or declined question) was taken.
    bool breakTaken() const { return breakTaken_; }
    // Allows another pass (the right-to-left pass starts after an earlier break is cleared).
    void clearBreak() { stop_ = false; breakTaken_ = false; }

    // End of the calculation: elapsed milliseconds since begin() and the final texts.
    std::int64_t finish();
    std::int64_t elapsedMs() const;
    // Processed-steps text of the step grid (cell (1,2)).
    const QString& processedStepsText() const { return view_.steps[1][2]; }
    const ProgressView& view() const { return view_; }
    ProgressView& view() { return view_; }

    void show();
    void hide();
    // Services now: message loop, break flags, texts.
    void service();

    // Services so far (a caller checks its own state once per service).
    std::int64_t servicesDone() const { return services_; }

    // Chunk bookkeeping, for tests.
    std::int64_t chunks() const { return ii_; }
    std::int64_t konst() const { return konst_; }
    std::int64_t dKrok() const { return dKrok_; }
    long long gaugeMax() const { return view_.gaugeMax; }
    long long gaugePosition() const { return view_.gaugePosition; }

private:
    void chunkEnded();
    void chunkEndedAt(std::uint64_t tick);
    void clockRead();
    void workerLook();
    bool workerStops()
    {
        if (!stop_ && chunkSignals_->stops(chunk_)) {
            stop_ = true;
            breakTaken_ = true;
        }
        return stop_;
    }
    void updateTexts();

    bool optimisation_ = false;
    bool zonal_ = false;
    bool stop_ = false;
    bool breakTaken_ = false;
    std::int64_t konst_ = 1;
    std::int64_t dKrok_ = 1;
    std::int64_t cyklTime_ = 0;
    std::int64_t ii_ = 0;
    double dCelk_ = 0;
    std::uint64_t zac_ = 0;
    std::uint64_t lastService_ = 0;
    std::int64_t cel_ = 0;
    std::int64_t dobaCelkem_ = 0;
    int untilClockRead_ = 1;
    std::int64_t services_ = 0;
    bool textsDirty_ = false;
    std::int64_t applied_ = 0;  // advance() only
    std::uint64_t lastAdvance_ = 0;
    // Worker mode.
    ChunkSignals* chunkSignals_ = nullptr;
    int worker_ = 0;
    int chunk_ = 0;
    int period_ = 1;
    std::int64_t published_ = 0;
    std::int64_t chunkStart_ = 0;
    ProgressView view_;
};
