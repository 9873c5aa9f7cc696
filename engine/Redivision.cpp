#include "engine/Redivision.h"

#include "core/Journal.h"
#include "platform/tarvolib/Tarvolib.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// "     A: ( n=...; min=...; ... )": one side of the journal record of a re-division.
QString JournalSide(const char* label, int n, const tPolePP& para)
{
    return QStringLiteral("     %1: ( n=%2; min=%3; max=%4; rozsah=%5; d=%6)")
        .arg(QLatin1String(label))
        .arg(n)
        .arg(StrNaCarku(para[2]).trimmed(), StrNaCarku(para[3]).trimmed(), StrNaCarku(para[4]).trimmed(),
             StrNaCarku(para[5]).trimmed());
}

void JournalChange(const char* routine, int oldCount, const tPolePP& oldPara, int newCount, const tPolePP& newPara)
{
    if (!JournalOn())
        return;
    UlozJournal(Project().StrZaklOkno + QLatin1Char(' ') + QLatin1String(routine) + QStringLiteral(" (A->B): "));
    Oddelovac1();
    WriteJournalLine(JournalSide("A", oldCount, oldPara));
    WriteJournalLine(JournalSide("B", newCount, newPara));
    Oddelovac1();
}

int ClampCount(int B) { return std::clamp(B, 1, MaxTridy); }

// Row r to divide: its class count n, its parameters before, the class count asked for
// within the table's limits.
struct Division {
    int n;
    tPolePP old;
    int count;
};

// What the re-divisions of row r into B classes do before dividing: one class asked for
// copies the tables as they are; more classes than the row has keep its histogram and
// store its own count. The division to make otherwise.
std::optional<Division> divisionOf(int r, int B, tPole& outHist, const tPole& inHist, tPolePara& outPara,
                                   const tPolePara& inPara)
{
    if (B == 1) {
        outPara = inPara;
        outHist = inHist;
        return std::nullopt;
    }
    const int n = PocetTrid(inPara[r]);
    if (B > n) {
        outPara[r][1] = n;
        outHist = inHist;
        return std::nullopt;
    }
    return Division{n, inPara[r], ClampCount(B)};
}

}  // namespace

ClassStart ClassValueStart(double first, double width) { return {first, width / 2}; }

void RozdelTridy(std::span<const double> old, double oldWidth, ClassStart oldStart, std::span<double> out,
                 double newWidth, ClassStart newStart)
{
    std::fill(out.begin(), out.end(), 0.0);
    if (out.empty())
        return;
    const std::size_t last = out.size() - 1;
    if (!(newWidth > 0) || !std::isfinite(newWidth)) {
        for (const double c : old)
            out[0] += c;
        return;
    }
    // The old lower edge above the new one.
    const double apart = oldStart.value - newStart.value;
    const double offset = apart - (oldStart.below - newStart.below);
    // Edges of equal classes coincide in exact terms; computed they may not (0.1 three
    // times is past 0.3), nor do bounds rounded to the last bit of a large value. The
    // tolerance is no wider than that rounding, so that fine classes of large values keep
    // their places.
    constexpr double eps = std::numeric_limits<double>::epsilon();
    const double tie = newWidth * 1e-6 + 2 * eps * std::fabs(apart) +
                       eps / 2 * std::max(std::fabs(oldStart.value), std::fabs(newStart.value));
    std::size_t k = 0;
    double h = newWidth;  // upper edge of new class k + 1
    for (std::size_t i = 0; i < old.size(); ++i) {
        const double g = offset + double(i + 1) * oldWidth;  // upper edge of old class i + 1
        // Old classes not wider than the new ones step at most once; a wider one may pass
        // several new edges.
        while (g > h + tie && k < last) {
            ++k;
            h = double(k + 1) * newWidth;
        }
        out[k] += old[i];
    }
}

void RozdelTridy(const tPoleP& in, int n, double oldWidth, ClassStart oldStart, tPoleP& out, int B,
                 double newWidth, ClassStart newStart)
{
    const tPoleP old = in;  // `out` may be the same row
    out.clear();
    RozdelTridy(std::span<const double>(old.data(), std::size_t(std::clamp(n, 0, MaxTridy))), oldWidth, oldStart,
                std::span<double>(out.data(), std::size_t(ClampCount(B))), newWidth, newStart);
}

void ZmenaUseku(int r, int B, tPole& outHist, const tPole& inHist, tPolePara& outPara, const tPolePara& inPara)
{
    const std::optional<Division> division = divisionOf(r, B, outHist, inHist, outPara, inPara);
    if (!division)
        return;
    const auto& [n, old, count] = *division;
    const double w = (old[3] - old[2]) / (count - 1);
    outPara[r][1] = count;
    outPara[r][5] = w;
    // Class 1 keeps its value while the classes widen: the new lower edge lies half the
    // growth of the width below the old one.
    RozdelTridy(inHist[r], n, old[5], ClassValueStart(old[2], old[5]), outHist[r], count, w,
                ClassValueStart(old[2], w));
}

void ZmenaUsekuInOpt(int r, int B, tPole& outHist, const tPole& inHist, tPolePara& outPara, const tPolePara& inPara)
{
    const std::optional<Division> division = divisionOf(r, B, outHist, inHist, outPara, inPara);
    if (!division)
        return;
    const auto& [n, old, count] = *division;
    const double d = old[5];
    const double w = old[4] / (count - 1);
    tPolePP& para = outPara[r];
    para[1] = count;
    para[2] = old[2] - (d - w) / 2;
    para[3] = old[3] + (d - w) / 2;
    para[5] = w;
    para[4] = para[3] - para[2] + w;
    // The new classes start at the old lower edge of class 1.
    const ClassStart lower = ClassValueStart(old[2], d);
    RozdelTridy(inHist[r], n, d, lower, outHist[r], count, w, lower);
    JournalChange("ZmenaUsekuInOpt", n, old, count, para);
}

void ZmenaUsekuGrup(int r, int B, double newMin, double newMax, tPole& outHist, const tPole& inHist,
                    tPolePara& outPara, const tPolePara& inPara, bool journal)
{
    if (B <= 1) {
        outPara = inPara;
        outHist = inHist;
        return;
    }
    const tPolePP old = inPara[r];
    const int n = PocetTrid(old);
    B = ClampCount(B);
    const double w = (newMax - newMin) / (B - 1);
    tPolePP& para = outPara[r];
    para[1] = B;
    // newMin and newMax are the first and last class values: the bounds move to the
    // value that fell outside, and the other bound stays where it was.
    para[2] = newMin;
    para[3] = newMax;
    para[4] = newMax - newMin + w;
    para[5] = w;
    RozdelTridy(inHist[r], n, old[5], ClassValueStart(old[2], old[5]), outHist[r], B, w, ClassValueStart(newMin, w));
    if (journal)
        JournalChange("ZmenaUsekuGrup", n, old, B, para);
}

void ZmenaUsekuMod(int r, int B, double newMin, double newMax, tPoleMod& outHist, const tPoleMod& inHist,
                   tPoleParaMod& outPara, const tPoleParaMod& inPara, bool journal)
{
    if (B == 1) {
        outPara = inPara;
        outHist = inHist;
        return;
    }
    const tPolePP old = inPara[r];
    const int n = PocetTrid(old);
    if (n == 1) {
        outPara[r][1] = 1;
        outHist = inHist;
        return;
    }
    B = ClampCount(B);
    const double w = (newMax - newMin) / B;
    tPolePP& para = outPara[r];
    para[1] = B;
    para[2] = newMin;
    // The upper value stays one class beyond the last class, as in the RUN's own layout
    // (range = upper - lower = count x width), so rows of parts of a divided RUN that
    // widened compare and join with the rows that did not.
    para[3] = newMax;
    para[4] = newMax - newMin;
    para[5] = w;
    RozdelTridy(inHist[r], n, old[5], ClassValueStart(old[2], old[5]), outHist[r], B, w, ClassValueStart(newMin, w));
    if (journal)
        JournalChange("ZmenaUsekuMod", n, old, B, para);
}
