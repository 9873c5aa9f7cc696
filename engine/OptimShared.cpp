/*
 * Rebuilds and restores working histograms, times the run and reads class counts from the window's
 * table. Redivide and RestoreAll overwrite working rows with the saved ones, so a caller must fill
 * the copies first. Elapsed times count from the last MarkStart.
 */
#include "engine/OptimShared.h"

#include "core/Catalogue.h"
#include "core/Journal.h"
#include "core/ProjectData.h"
#include "engine/RunSeams.h"
#include "engine/OptimWindow.h"
#include "engine/Redivision.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace optim {

namespace {
std::int64_t NowMs()
{
    using namespace std::chrono;
    // The steady clock keeps elapsed times right when the system time is changed during a run.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void Redivide(int r, int B)
{
    ProjectData& p = Project();
    if (r < 1 || r > 11)
        return;
    // Starting from the saved row keeps repeated calls independent: 64 classes and then 128 are
    // both built from the full histogram.
    p.PoleHist[r] = p.PoleHistZal[r];
    p.PolePara[r] = p.PoleParaZal[r];
    const tPolePP& old = p.PoleParaZal[r];
    const int n = PocetTrid(old);
    if (B <= 1 || B >= n)
        return;
    ZmenaUseku(r, B, p.PoleHist, p.PoleHistZal, p.PolePara, p.PoleParaZal);
}

void RestoreAll()
{
    ProjectData& p = Project();
    p.PoleHist = p.PoleHistZal;
    p.PolePara = p.PoleParaZal;
}

void MarkStart() { OptimWindow().startMs = NowMs(); }
std::int64_t ElapsedMs() { return NowMs() - OptimWindow().startMs; }

QString ElapsedText() { return TimeToStr(double(ElapsedMs()) / 86400000.0); }

QString RightAlign(const QString& text, int width) { return text.rightJustified(width, QLatin1Char(' ')); }

int TableCount(int col, int r)
{
    const std::optional<long long> n = ReadPlainInteger(OptimWindow().cell(col, r));
    return n ? int(*n) : 0;
}

bool ZonalAllowed()
{
    const RunOptions opt = RunMainWindow().Options();
    return opt.assessAsRf || !opt.assessAsRfEnabled;
}

}  // namespace optim
