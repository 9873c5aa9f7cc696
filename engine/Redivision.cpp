#include "engine/Redivision.h"

#include "core/Journal.h"
#include "platform/tarvolib/Tarvolib.h"

#include <algorithm>
#include <cmath>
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

void RozdelTridy(const tPoleP& oldClasses, int n, double oldFirst, double oldWidth, tPoleP& out, int B,
                 double newFirst, double newWidth)
{
    const tPoleP old = oldClasses;  // `out` may be the same row
    out.clear();
    n = std::clamp(n, 0, MaxTridy);
    B = ClampCount(B);
    const bool usableWidth = newWidth > 0 && std::isfinite(newWidth);
    const double newLowerEdge = newFirst - newWidth / 2;
    for (int i = 1; i <= n; ++i) {
        int j = 1;
        if (usableWidth) {
            // The old class's value on the common axis decides its new class; counting
            // from each histogram's own lower end would shift probability when the ends
            // differ.
            const double value = oldFirst + (i - 1) * oldWidth;
            const double position = std::floor((value - newLowerEdge) / newWidth);
            j = position < 0 ? 1 : position >= B ? B : int(position) + 1;
        }
        out[j] += old[i];
    }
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
    RozdelTridy(inHist[r], n, old[2], old[5], outHist[r], count, outPara[r][2], w);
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
    RozdelTridy(inHist[r], n, old[2], d, outHist[r], count, para[2], w);
    JournalChange("ZmenaUsekuInOpt", n, old, count, para);
}

void ZmenaUsekuGrup(int r, int B, double newMin, double newMax, tPole& outHist, const tPole& inHist,
                    tPolePara& outPara, const tPolePara& inPara)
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
    RozdelTridy(inHist[r], n, old[2], old[5], outHist[r], B, newMin, w);
    JournalChange("ZmenaUsekuGrup", n, old, B, para);
}

void ZmenaUsekuMod(int r, int B, double newMin, double newMax, tPoleMod& outHist, const tPoleMod& inHist,
                   tPoleParaMod& outPara, const tPoleParaMod& inPara)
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
    RozdelTridy(inHist[r], n, old[2], old[5], outHist[r], B, newMin, w);
    JournalChange("ZmenaUsekuMod", n, old, B, para);
}
