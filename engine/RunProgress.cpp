/*
 * Paces a long calculation in one of two modes. In the calling thread, ticks are counted into
 * chunks, a finished chunk renews the time estimate and marks the texts stale, and a service at
 * intervals runs the message loop, reads the break flags and sends the texts out. In a worker,
 * ticks only go to the shared ChunkSignals, which also say when to stop. The first mode starts
 * with begin() and ends with finish(); the second needs beginWorker(), then beginChunk() and
 * endChunk() around its chunks. Both record a stop in stop_, which tick() and advance() return.
 */
#include "engine/RunProgress.h"

#include "core/Catalogue.h"
#include "core/ProjectData.h"
#include "engine/RunPool.h"
#include "engine/RunState.h"
#include "platform/sys/Tick.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <climits>

namespace {
// Largest signed 32-bit value: the gauge's maximum is capped here, and its position wraps to 0 on
// reaching it.
constexpr long long kGaugeLimit = 2147483647;
constexpr std::int64_t kDayMs = 86400000;

QString TimeSeparator() { return QString(FormatSettings().TimeSeparator); }
}  // namespace

RunPacingSettings& RunPacing()
{
    // Callers change the settings through this reference; a running calculation uses a new service
    // interval from its next clock read.
    static RunPacingSettings settings;
    return settings;
}

QString StepCountText(double steps)
{
    if (steps < 100000000.0)
        return FloatToStrF(steps, ffFixed, 15, 0);
    return FloatToStrF(steps, ffExponent, 6, 2);
}

void RunProgress::begin(std::int64_t realSteps, bool optimisation, bool zonal, const QString& maxStepsText,
                        const QString& routeCaption, bool estimateLabel)
{
    optimisation_ = optimisation;
    zonal_ = zonal;
    stop_ = false;
    breakTaken_ = false;
    cyklTime_ = 0;
    ii_ = 0;
    dCelk_ = 0;
    dobaCelkem_ = 0;
    cel_ = 0;
    zac_ = GetTickCount64();
    lastService_ = zac_;
    lastAdvance_ = zac_;
    applied_ = 0;
    untilClockRead_ = std::max(1, RunPacing().evaluationsPerClockRead);
    view_.routeCaption = routeCaption;
    view_.caption = RunGlobals().progressCaption;
    view_.header = RunGlobals().progressHeader;

    const std::int64_t S = realSteps;
    // 50,000 steps give 50 chunks and a dKrok_ of 1000. A chunk ends on the tick that exceeds
    // dKrok_, so it spans 1001 ticks, and 49 chunks end in such a run.
    std::int64_t konst = RunPacing().chunkCount ? RunPacing().chunkCount(S)
                         : S < 101                ? S
                         : S < 10000              ? S / 100
                         : S > 10000000000LL      ? S / 10000
                                                  : S / 1000;
    // At least one chunk, so that the division below also holds for 0 steps.
    konst_ = std::max<std::int64_t>(1, konst);
    dKrok_ = S / konst_;
    if (optimisation_)
        return;

    const QString now = TimeToStr(Now());
    if (estimateLabel)
        view_.time[2][0] = TextCis(133) + (zonal_ ? TextCis(134) : QString());
    view_.time[1][1] = now;
    view_.time[1][2] = now;
    const QString sep = TimeSeparator();
    view_.time[3][1] = QStringLiteral("00") + sep + QStringLiteral("00") + sep + QStringLiteral("00");
    view_.time[3][0].clear();
    view_.time[3][2].clear();
    view_.steps[1][2].clear();
    if (RunPacing().stepTexts) {
        RunPacing().stepTexts(S, maxStepsText, view_.steps[1][0], view_.steps[1][1]);
    } else {
        view_.steps[1][0] = maxStepsText;
        // An unreadable or zero step count shows 0 percent instead of dividing by zero; 2,500
        // steps of 10,000 show 25.
        const double maxSteps = ReadPlainNumber(maxStepsText).value_or(0.0);
        const double percent = maxSteps > 0 ? double(S) * 100.0 / maxSteps : 0.0;
        view_.steps[1][1] = StepCountText(double(S)) + QStringLiteral("  (") +
                            FloatToStrF(percent, ffNumber, 5, 2) + QStringLiteral("%)");
    }
    view_.gaugeMax = 100;
    view_.gaugePosition = 0;
    show();
}

void RunProgress::show()
{
    view_.visible = true;
    RunProgressWindows().ProgressChanged(view_);
}

void RunProgress::hide()
{
    if (!view_.visible)
        return;
    view_.visible = false;
    RunProgressWindows().ProgressChanged(view_);
}

// Jumps over ticks that can only count and leaves the one that ends a chunk or exhausts the
// countdown to tick(). With untilClockRead_ 256, dKrok_ 100 and cyklTime_ 40 it skips 60, and the
// next tick ends the chunk.
int RunProgress::ticks(int n)
{
    if (chunkSignals_ && workerStops())
        return 0;
    int done = 0;
    while (done < n) {
        // Ticks that only count: no chunk ends and the clock is not read.
        std::int64_t quiet = std::int64_t(untilClockRead_) - 1;
        if (!optimisation_)
            quiet = std::min(quiet, dKrok_ - cyklTime_);
        quiet = std::clamp<std::int64_t>(quiet, 0, n - done);
        untilClockRead_ -= int(quiet);
        if (!optimisation_)
            cyklTime_ += quiet;
        done += int(quiet);
        if (done == n)
            break;
        // The tick that asks to stop is left out of the result, because its evaluation must not go
        // ahead.
        if (tick())
            return done;
        ++done;
    }
    return done;
}

void RunProgress::chunkEnded() { chunkEndedAt(GetTickCount64()); }

// The end time is a parameter because advance() also reports chunks that ended before the present
// moment.
void RunProgress::chunkEndedAt(std::uint64_t tick)
{
    cyklTime_ = 0;
    ++ii_;
    dCelk_ += double(dKrok_);
    cel_ = std::int64_t(tick - zac_);
    // An estimate of 0 means there is none yet, so the question about a long run belongs to the
    // first one. With 1000 chunks and 90,000 ms for the first, the estimate is 90,000,000 ms, more
    // than a day, and the question is asked unless zonal_ is set.
    if (dobaCelkem_ == 0) {
        view_.gaugeMax = std::min<long long>(konst_, kGaugeLimit);
        dobaCelkem_ = konst_ * cel_;
        if (dobaCelkem_ > kDayMs && !zonal_) {
            const bool goOn = RunPacing().continueLongRun
                                  ? RunPacing().continueLongRun(view_.time[3][0])
                                  : DefMessageDlg(TextCis(2), TextCisF(48, {view_.time[3][0]}), 2, Dialogs::mbYesNo, 6) == 6;
            if (!goOn) {
                stop_ = true;
                breakTaken_ = true;
                return;
            }
        }
    }
    if (++view_.gaugePosition >= kGaugeLimit)
        view_.gaugePosition = 0;
    // Average time per finished chunk times all chunks: 4 of 50 done after 2000 ms give 25,000 ms.
    // Multiplying first keeps the integer division from losing precision.
    dobaCelkem_ = konst_ * cel_ / ii_;
    textsDirty_ = true;
}

void RunProgress::clockRead()
{
    if (chunkSignals_) {
        workerLook();
        return;
    }
    untilClockRead_ = std::max(1, RunPacing().evaluationsPerClockRead);
    // A negative interval counts as 0; converted to unsigned it would become huge and no service
    // would ever be due.
    const std::uint64_t now = GetTickCount64();
    if (now - lastService_ >= std::uint64_t(std::max(0, RunPacing().serviceIntervalMs)))
        service();
}

// Must run before beginChunk(), which loads the countdown from the period_ set here.
void RunProgress::beginWorker(ChunkSignals& chunkSignals, int worker)
{
    optimisation_ = true;  // no chunk of the progress window ends here
    chunkSignals_ = &chunkSignals;
    worker_ = worker;
    // The workers publish their counts rarely (their counters live on lines of their own);
    // the stop is looked at by every tick.
    period_ = 1024;
    published_ = 0;
}

void RunProgress::beginChunk(int chunk)
{
    chunk_ = chunk;
    stop_ = false;
    breakTaken_ = false;
    untilClockRead_ = period_;  // the same looks for a chunk whoever computes it
    chunkStart_ = published_;
}

// Whole periods have already gone out through workerLook(), so only the remainder is sent. After
// 2500 ticks two looks have published 2048, and 452 follow here.
std::int64_t RunProgress::endChunk()
{
    const std::int64_t rest = period_ - untilClockRead_;
    if (rest > 0 && chunkSignals_)
        chunkSignals_->count(worker_, rest);
    published_ += rest;
    untilClockRead_ = period_;
    return published_ - chunkStart_;
}

void RunProgress::workerLook()
{
    const std::int64_t done = period_ - untilClockRead_;
    chunkSignals_->count(worker_, done);
    published_ += done;
    untilClockRead_ = period_;
    ++services_;
    if (chunkSignals_->stops(chunk_)) {
        stop_ = true;
        breakTaken_ = true;
    }
}

bool RunProgress::advance(std::int64_t n)
{
    // The chunks that end in these n evaluations end at times spread evenly since the last
    // advance: the estimate after the first one is that of the rate, not of the wait for
    // the first count.
    const std::uint64_t now = GetTickCount64();
    // Keeps the unsigned difference now - since from wrapping below zero.
    const std::uint64_t since = std::min(lastAdvance_, now);
    const std::int64_t total = n;
    std::int64_t done = 0;
    lastAdvance_ = now;
    while (n > 0 && !stop_) {
        if (optimisation_) {
            applied_ += n;
            break;
        }
        // Ticks until the next chunk ends.
        const std::int64_t need = dKrok_ + 1 - cyklTime_;
        if (n < need) {
            cyklTime_ += n;
            applied_ += n;
            break;
        }
        n -= need;
        applied_ += need;
        done += need;
        // With dKrok_ 100, a fresh chunk and 303 evaluations in 300 ms, three chunks end, at 100,
        // 200 and 300 ms. A declined long run sets stop_ here, and the remaining evaluations are
        // not applied.
        chunkEndedAt(since + std::uint64_t(double(now - since) * double(done) / double(total)));
    }
    return stop_;
}

bool RunProgress::serviceIfDue()
{
    const std::uint64_t now = GetTickCount64();
    if (now - lastService_ >= std::uint64_t(std::max(0, RunPacing().serviceIntervalMs)))
        service();
    return stop_;
}

void RunProgress::settle(std::int64_t total)
{
    if (total == applied_)
        return;
    applied_ = total;
    if (optimisation_)
        return;
    // A chunk takes dKrok_ + 1 ticks, as in tick(). With dKrok_ 100, a total of 250 leaves 2
    // finished chunks, 48 ticks in the open one and 200 processed steps.
    const std::int64_t per = dKrok_ + 1;
    ii_ = total / per;
    cyklTime_ = total % per;
    dCelk_ = double(ii_) * double(dKrok_);
    view_.gaugePosition = ii_ % kGaugeLimit;
    if (ii_ > 0) {
        // The elapsed time stays that of the last chunk end seen; only the number of chunks it is
        // divided by changes.
        if (dobaCelkem_ != 0)
            dobaCelkem_ = konst_ * cel_ / ii_;
        textsDirty_ = true;
        return;
    }
    // No chunk ends in that many ticks: the window keeps its texts of the start, whatever
    // the evaluations counted twice showed meanwhile.
    textsDirty_ = false;
    // Back to no estimate, so the next chunk to end counts as the first again.
    dobaCelkem_ = 0;
    cel_ = 0;
    view_.gaugeMax = 100;
    const QString sep = TimeSeparator();
    view_.time[3][1] = QStringLiteral("00") + sep + QStringLiteral("00") + sep + QStringLiteral("00");
    view_.time[3][0].clear();
    view_.time[3][2].clear();
    view_.steps[1][2].clear();
    RunProgressWindows().ProgressChanged(view_);
}

void RunProgress::service()
{
    lastService_ = GetTickCount64();
    ++services_;
    // Messages go first, so a break flag set by a handler during this pass is seen at once.
    RunProgressWindows().ProcessMessages();
    ProjectData& p = Project();
    if (p.Preruseni || p.PrerusIntOpt) {
        stop_ = true;
        breakTaken_ = true;
    }
    // The texts change only when a chunk has ended or been settled, so other services leave the
    // window alone.
    if (!optimisation_ && textsDirty_)
        updateTexts();
}

// Elapsed, total and remaining time all date from the last chunk end; an estimate of 25,000 ms
// with 2,000 elapsed leaves 23,000.
void RunProgress::updateTexts()
{
    textsDirty_ = false;
    const QString now = TimeToStr(Now());
    view_.time[3][0] = DobaTime(dobaCelkem_);
    view_.steps[1][2] = StepCountText(dCelk_);
    view_.time[1][2] = now;
    view_.time[3][1] = DobaTime(cel_);
    view_.time[3][2] = DobaTime(dobaCelkem_ - cel_);
    RunMainWindow().SetStatus(0, now);
    RunProgressWindows().ProgressChanged(view_);
}

std::int64_t RunProgress::elapsedMs() const { return std::int64_t(GetTickCount64() - zac_); }

std::int64_t RunProgress::finish()
{
    // Read before the last texts are written, so that updating the window does not add to the
    // result.
    const std::int64_t elapsed = elapsedMs();
    if (!optimisation_ && textsDirty_)
        updateTexts();
    return elapsed;
}
