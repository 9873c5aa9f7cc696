#include "engine/OptimShared.h"

#include "core/Catalogue.h"
#include "core/Journal.h"
#include "core/ProjectData.h"
#include "engine/RunSeams.h"
#include "engine/OptimWindow.h"
#include "engine/Redivision.h"
#include "platform/tarvolib/Tarvolib.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace optim {

namespace {
std::int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void SplitByOverlap(const tPoleP& oldClasses, int n, double first, double d, tPoleP& out, int B, double w)
{
    const tPoleP old = oldClasses;  // `out` may be the same row
    out.clear();
    n = std::clamp(n, 0, MaxTridy);
    B = std::clamp(B, 1, MaxTridy);
    if (!(w > 0) || !(d > 0) || !std::isfinite(w) || !std::isfinite(d)) {
        for (int i = 1; i <= n; ++i)
            out[1] += old[i];
        return;
    }
    const double newLower = first - w / 2;  // lower edge of new class 1
    for (int i = 1; i <= n; ++i) {
        const double mass = old[i];
        if (mass == 0)
            continue;
        const double a = first + (i - 1.5) * d;
        const double b = a + d;
        int j = std::clamp(int(std::floor((a - newLower) / w)) + 1, 1, B);
        double from = a;
        while (from < b) {
            const double edge = j == B ? b : std::min(b, newLower + j * w);
            out[j] += mass * (edge - from) / d;
            from = edge;
            ++j;
        }
    }
}

void Redivide(int r, int B)
{
    ProjectData& p = Project();
    if (r < 1 || r > 11)
        return;
    p.PoleHist[r] = p.PoleHistZal[r];
    p.PolePara[r] = p.PoleParaZal[r];
    const tPolePP& old = p.PoleParaZal[r];
    const int n = PocetTrid(old);
    if (B <= 1 || B >= n)
        return;
    // Point classes move whole; interval classes are split by overlap, since moving each
    // old class whole to the new class that holds its value squeezes a histogram towards
    // its middle when the counts are close (64 onto 63 classes shifts up to half a class).
    if (p.PoleProm[r][9] == QStringLiteral("1")) {
        ZmenaUseku(r, B, p.PoleHist, p.PoleHistZal, p.PolePara, p.PoleParaZal);
        return;
    }
    const double w = (old[3] - old[2]) / (B - 1);
    p.PolePara[r][1] = B;
    p.PolePara[r][5] = w;
    SplitByOverlap(p.PoleHistZal[r], n, old[2], old[5], p.PoleHist[r], B, w);
}

void RestoreAll()
{
    ProjectData& p = Project();
    p.PoleHist = p.PoleHistZal;
    p.PolePara = p.PoleParaZal;
}

void MarkStart() { OptimWindow().startMs = NowMs(); }
std::int64_t ElapsedMs() { return NowMs() - OptimWindow().startMs; }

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
