/*
 * Estimates the range of the models or of one group by evaluating them at the end and middle
 * points of their variables, turns the ranges into result classes, and counts how often the last
 * model exceeds a limit. A parameter row holds the class count in [1], the lower and upper value
 * in [2] and [3], the range in [4] and the class width in [5]. ZjistiMeze fills [2] and [3], which
 * both RozvrhTrid functions read; RozvrhTridModelu also needs the counts of ZjistiPocet.
 * Evaluation works on a copy of the project's PoleE, which is written back afterwards.
 */
#include "engine/RunLimits.h"

#include "core/Catalogue.h"
#include "core/Journal.h"
#include "engine/RunSeams.h"
#include "engine/RunModelLevels.h"
#include "engine/RunEvaluator.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Three points for each of 10 variables already make 59049 combinations. The variables take slots
// 1 to 10 of E, clear of the model values that start at slot 12.
constexpr int kMaxEstimateVariables = 10;

// A result whose every estimate gave one value gets a small positive range: relative to
// the value, or absolute when the value is 0 (a relative step alone would give a zero or,
// for a negative value, a negative width).
double ConstantUpper(double lower)
{
    // A lower value of -5 gives a step of 5e-9 and an upper value just above -5. The negated test
    // below also catches NaN and a step that underflowed to 0.
    double delta = std::fabs(lower) * 1e-9;
    if (!(delta > 0) || !std::isfinite(delta))
        delta = 1e-9;
    return lower + delta;
}

// The message of a failed evaluation at an estimate point. The evaluator has shown and
// journalled its own reports; a fault or a refused formula has its one message here.
void EstimateFailure(const RunEvaluator& evaluator, const QString& header)
{
    if (evaluator.failureShown())
        return;
    CatalogueError(evaluator.failureText(header));
    // Empty for a floating-point fault, which gets its message but no journal line here.
    const QString line = evaluator.reportJournalLine();
    if (!line.isEmpty())
        UlozJournal(line);
}

}  // namespace

// A false return before the first evaluation leaves the stored ranges alone; after a failure
// midway the rows hold the extremes of the points tried so far.
bool ZjistiMeze(const tPolePara& PolePa, int CelRowM, int AktRowG, int CelRowP)
{
    ProjectData& p = Project();
    const RunOptions opt = RunMainWindow().Options();
    if (JournalOn())
        UlozJournal(p.StrZaklOkno + QStringLiteral("ZjistiMeze"));

    const bool modelMode = opt.modelMode();
    const int models = std::clamp(CelRowM, 0, MaxModelu);
    const int variables = std::clamp(CelRowP, 0, kMaxEstimateVariables);
    const int g = AktRowG;
    if (!modelMode && (g < 1 || g > MaxGrup))
        return false;

    RunEvaluator evaluator;
    if (opt.libraryMode) {
        if (!evaluator.useLibrary(p.MyNazevDLL))
            return false;
    } else {
        // Slot g is the one evaluated in group mode, so PoleFormuli must then hold the group's
        // formula at index g.
        evaluator.useEvaluator(p.PoleFormuli, p.PoleS, modelMode ? models : std::clamp(g, 1, MaxVelicin));
    }

    // The points of each variable: its first and last class values and, for interval
    // classes, 0 when the range straddles it or else the middle.
    const int k = p.TypHistVysPurDis ? 2 : 3;
    std::array<std::array<double, 3>, kMaxEstimateVariables + 1> points{};
    for (int v = 1; v <= variables; ++v) {
        const double lower = PolePa[v][2];
        const double upper = PolePa[v][3];
        // A range of 2 to 6 gets the middle 4, while -2 to 6 gets 0. For x*x over -2 to 6 the
        // point 0 finds the minimum 0, where the ends alone would give 4.
        points[v] = {lower, upper, (lower < 0 && 0 < upper) ? 0.0 : (lower + upper) / 2};
    }

    std::array<double, MaxVelicin + 1> E{};
    for (int i = 1; i <= MaxVelicin; ++i)
        E[std::size_t(i)] = p.PoleE[i];
    std::array<int, kMaxEstimateVariables + 1> at{};
    at.fill(0);
    // The first point overwrites whatever range the rows held before; later points can only widen
    // it.
    bool firstPoint = true;
    bool ok = true;
    while (ok) {
        for (int v = 1; v <= variables; ++v)
            E[std::size_t(v)] = points[v][std::size_t(at[v])];
        if (modelMode) {
            for (int m = 1; m <= models; ++m) {
                p.AktRowM = m;
                const double r = evaluator.evaluate(m, m, E.data() + 1);
                // Checking the flags after each model, not once per point, ties a fault to the
                // model named in the message.
                if (!evaluator.ok() || evaluator.pendingFault()) {
                    EstimateFailure(evaluator,
                                    ErrorHeader(124, p.PoleModel[m][1] + QStringLiteral(" = ") + p.PoleModel[m][2]));
                    ok = false;
                    break;
                }
                // Model 1 goes to slot 12, model 2 to slot 13, so a later model can use the values
                // of earlier ones at the same point.
                if (m < models)
                    E[std::size_t(11 + m)] = r;
                tPolePP& para = p.PoleParaVysl[m];
                if (firstPoint || r < para[2])
                    para[2] = r;
                if (firstPoint || r > para[3])
                    para[3] = r;
            }
        } else {
            // In the library the group functions are numbered after the models and RowFsM further
            // ones: with 3 models and RowFsM 1, group 2 is function 6.
            const double r = evaluator.evaluate(g, models + p.RowFsM + g, E.data() + 1);
            if (!evaluator.ok() || evaluator.pendingFault()) {
                EstimateFailure(evaluator, ErrorHeader(131, RunMainWindow().GroupCell(g, 1) + QLatin1Char('=') +
                                                                RunMainWindow().GroupCell(g, 2)));
                ok = false;
            } else {
                tPolePP& para = p.PoleParaB1[g];
                if (firstPoint || r < para[2])
                    para[2] = r;
                if (firstPoint || r > para[3])
                    para[3] = r;
            }
        }
        firstPoint = false;
        // Next point: the last variable varies fastest, variable 1 is outermost.
        int v = variables;
        // Counts like an odometer: with k = 3 and two variables the indices run 00, 01, 02, 10 up
        // to 22, nine points. When the carry passes variable 1, or there are no variables, v ends
        // at 0 and the loop stops.
        while (v >= 1 && ++at[v] == k) {
            at[v] = 0;
            --v;
        }
        if (v < 1)
            break;
    }
    // Done after a failure too, so PoleE then holds the values of the point that failed.
    for (int i = 1; i <= MaxVelicin; ++i)
        p.PoleE[i] = E[std::size_t(i)];
    p.BylaKalkChyba = evaluator.errorCount();
    evaluator.release();
    p.AktRowM = 1;
    return ok;
}

// Stores for each model how many variables its expression names and the row of the last one, 0
// when it names none. RozvrhTridModelu uses both to choose class counts.
void ZjistiPocet()
{
    ProjectData& p = Project();
    const int models = std::clamp(p.CelRowM, 0, MaxModelu);
    const int variables = std::clamp(p.CelRowP, 0, MaxPromennych);
    for (int m = 1; m <= models; ++m) {
        int count = 0;
        int last = 0;
        for (int v = 1; v <= variables; ++v) {
            if (NameOccurs(p.PoleProm[v][1], p.PoleModel[m][2])) {
                ++count;
                last = v;
            }
        }
        p.PocPromMod[m][1] = count;
        p.PocPromMod[m][2] = last;
    }
    // An earlier model counts as 2, so a total of 1 can only mean a single variable and no other
    // model. A model naming one variable and one earlier model gets 3.
    for (int m = 2; m <= models; ++m)
        for (int e = 1; e < m; ++e)
            if (NameOccurs(p.PoleModel[e][1], p.PoleModel[m][2]))
                p.PocPromMod[m][1] += 2;

    if (!JournalOn())
        return;
    UlozJournal(p.StrZaklOkno + QStringLiteral("Run  - Tabulka počtu proměnných ve výraze modelu"));
    const QString rule = QStringLiteral("     ") + QString(16, QLatin1Char('-'));
    WriteJournalLine(rule);
    WriteJournalLine(QStringLiteral("     | Model  Počet |"));
    WriteJournalLine(rule);
    for (int m = 1; m <= models; ++m)
        WriteJournalLine(QStringLiteral("     | ") + StrNa10(p.PoleModel[m][1]) + QString::number(p.PocPromMod[m][1]) +
                         QStringLiteral(" |"));
    WriteJournalLine(rule);
}

void RozvrhTridModelu()
{
    ProjectData& p = Project();
    const RunOptions opt = RunMainWindow().Options();
    // The lower bound of 2 makes the halving loop below end: with a limit of 0 it would go from 1
    // to 2 and back to 1 forever.
    const int maxPointClasses = std::max(2, opt.MaxIntervalu);
    const int models = std::clamp(p.CelRowM, 0, MaxModelu);
    for (int m = 1; m <= models; ++m) {
        tPolePP& para = p.PoleParaVysl[m];
        const int namedRow = p.PocPromMod[m][2];
        const int N = (namedRow >= 1 && namedRow <= 11) ? p.PoleN[namedRow] : 0;
        const double lower = para[2];
        double upper = para[3];
        // All estimates agreed, so the range is widened before the width is computed; a zero range
        // would give classes of zero width. The rules further down are skipped for such a model.
        if (lower == upper) {
            const int count = N > 101 ? 1000 : 101;
            upper = ConstantUpper(lower);
            const double range = upper - lower;
            para[1] = count;
            para[3] = upper;
            para[4] = range;
            para[5] = range / (count - 1);
            continue;
        }
        const double range = upper - lower;
        long long count = 0;
        double width = 0;
        bool widthSet = false;
        if (p.TypHistVysPurDis) {
            if (range != std::floor(range)) {
                // The values include both ends, so the width divides by one less than the count: a
                // range of 2.5 with 101 values gives 0.025.
                count = N > 101 ? 1000 : 101;
                width = range / double(count - 1);
            } else {
                long long i = (long long)range + 1;
                double w = 1;
                // Doubles the step until the values fit the limit, rounding odd counts up. For a
                // range of 100 and a limit of 30, 101 values become 51 with step 2, then 26 with
                // step 4.
                while (maxPointClasses < i) {
                    if (i % 2 == 1)
                        ++i;
                    i /= 2;
                    w *= 2;
                }
                count = i;
                width = w;
            }
            widthSet = true;
        } else {
            count = p.MaxNVysl;
        }
        // A MaxNVysl of 0 or 1 would otherwise lead to a division by zero or a single class.
        if (count <= 1)
            count = 3;
        if (p.PocPromMod[m][1] == 1)
            count = 128;
        if (!p.TypHistVysPurDis || !widthSet)
            width = range / double(count);
        para[1] = double(count);
        para[4] = range;
        para[5] = width;
    }
}

// Lays out group g with as many classes as its finest variable has. The row's ends move from the
// outer edges to the middles of the first and last class: 0 to 10 with 5 classes becomes 1 and 9
// with width 2. A second call would therefore shrink the range again, so each call needs fresh
// limits from ZjistiMeze.
void RozvrhTridGrupy(int g, int variables)
{
    ProjectData& p = Project();
    tPolePP& para = p.PoleParaB1[g];
    double lower = para[2];
    double upper = para[3];
    if (!(upper > lower))
        upper = ConstantUpper(lower);
    const double range = upper - lower;
    int count = 0;
    for (int r = 1; r <= std::clamp(variables, 0, 11); ++r)
        count = std::max(count, PocetTrid(p.PoleParaB2[r]));
    count = std::max(count, 1);
    const double width = range / count;
    para[1] = count;
    para[2] = lower + width / 2;
    para[3] = upper - width / 2;
    para[4] = range;
    para[5] = width;
}

void OpravaMinMax(const int* counts, int models)
{
    ProjectData& p = Project();
    for (int m = 1; m <= std::clamp(models, 0, MaxModelu); ++m) {
        tPolePP& para = p.PoleParaVysl[m];
        // At least 3 classes keep the divisor below from reaching zero. The extremes stay as the
        // first and last class values, so a range of 10 with 11 classes has width 1.
        const int count = std::clamp(counts[m], 3, MaxTridy);
        const double range = para[3] - para[2];
        para[1] = count;
        para[4] = range;
        para[5] = range / (count - 1);
    }
}

namespace {

// The exceedance count's recursion over class edges.
class ExceedanceCount {
public:
    // PolePa is held by reference and must outlive the object. Slots that are not varied keep the
    // project's current values.
    ExceedanceCount(const tPolePara& PolePa, int variables, int tested)
        : p_(Project()), pa_(PolePa), L_(variables), tested_(tested)
    {
        for (int i = 1; i <= MaxVelicin; ++i)
            E_[std::size_t(i)] = p_.PoleE[i];
    }

    bool run(RunEvaluator& evaluator)
    {
        evaluator_ = &evaluator;
        if (L_ >= 1)
            recurse(1);
        for (int i = 1; i <= MaxVelicin; ++i)
            p_.PoleE[i] = E_[std::size_t(i)];
        return ok_;
    }

private:
    void recurse(int v)
    {
        // The tested variable walks the lower edges of its classes; every other one takes
        // its 3 points whatever its class count, so each class sees the same points.
        const bool tested = v == tested_;
        const int n = tested ? PocetTrid(pa_[v]) : 3;
        for (int i = 1; i <= n && ok_; ++i) {
            const double lower = pa_[v][2];
            const double upper = pa_[v][3];
            const double d = pa_[v][5];
            if (!tested) {
                // The row's ends are class middles, so half a width leads to the outer edges: 1
                // and 9 with width 2 give the points 0, 10 and 5.
                E_[std::size_t(v)] = i == 1   ? lower - d / 2
                                     : i == 2 ? upper + d / 2
                                              : ((lower < 0 && 0 < upper) ? 0.0 : (lower + upper) / 2);
            } else {
                // With the same row, class 1 starts at 0, class 2 at 2 and class 5 at 8.
                E_[std::size_t(v)] = lower + (i - 1.5) * d;
                // Remembered for test(), which runs at the innermost variable and would otherwise
                // not know which class of the tested one is current.
                lastVariable_ = v;
                lastClass_ = i;
            }
            if (v == L_)
                test(i);
            else
                recurse(v + 1);
        }
    }

    void test(int point)
    {
        // Messages are handled before each point and PrerusIntOpt is read before each model, so an
        // interruption ends the whole recursion with false.
        RunProgressWindows().ProcessMessages();
        const int models = std::clamp(p_.CelRowM, 0, MaxModelu);
        for (int m = 1; m <= models; ++m) {
            if (p_.PrerusIntOpt) {
                ok_ = false;
                return;
            }
            const double r = evaluator_->evaluate(m, m, E_.data() + 1);
            if (!evaluator_->ok() || evaluator_->pendingFault()) {
                EstimateFailure(*evaluator_,
                                ErrorHeader(124, p_.PoleModel[m][1] + QStringLiteral(" = ") + p_.PoleModel[m][2], 8));
                ok_ = false;
                return;
            }
            if (m < models) {
                E_[std::size_t(11 + m)] = r;
                continue;
            }
            // Reached by the last model only; earlier ones just feed their values to it. A result
            // equal to HodnotaPoruchy does not count.
            if (r > p_.HodnotaPoruchy && lastVariable_ >= 1) {
                // Adds to what PolePluMin already holds. The counter stops at 65535 instead of
                // wrapping to 0, since a class sees 3 points for every other variable, 59049
                // combinations with 11 variables in all.
                std::uint16_t& counter = p_.PolePluMin[lastVariable_][lastClass_];
                if (counter < 0xFFFF)
                    ++counter;
                if (JournalOn())
                    UlozJournal(QStringLiteral("Proměnná: ") + p_.PoleProm[lastVariable_][1] +
                                QStringLiteral(" Interval: ") + QString::number(lastClass_) + QLatin1Char('/') +
                                QString::number(point) + QStringLiteral(" PolePluMin: ") +
                                QString::number(counter) + QStringLiteral(" x : ") + FloatToStr(r));
            }
        }
    }

    ProjectData& p_;
    const tPolePara& pa_;
    const int L_;
    const int tested_;
    RunEvaluator* evaluator_ = nullptr;
    std::array<double, MaxVelicin + 1> E_{};
    int lastVariable_ = 0;
    int lastClass_ = 0;
    bool ok_ = true;
};

}  // namespace

// Counts exceedances for the classes of one variable, `tested`, which must lie within 1 to
// CelRowP. False can mean a failed library, a bad `tested`, an evaluation failure or an
// interruption.
bool ZjistiMezeOpt(const tPolePara& PolePa, int CelRowP, int tested)
{
    ProjectData& p = Project();
    const RunOptions opt = RunMainWindow().Options();
    if (JournalOn())
        UlozJournal(p.StrZaklOkno + QStringLiteral("ZjistiMezeOpt"));
    RunEvaluator evaluator;
    if (opt.libraryMode) {
        if (!evaluator.useLibrary(p.MyNazevDLL))
            return false;
    } else {
        evaluator.useEvaluator(p.PoleFormuli, p.PoleS, std::clamp(p.CelRowM, 0, MaxModelu));
    }
    const int variables = std::clamp(CelRowP, 0, MaxPromennych + 1);
    // The evaluator's destructor releases a bound library on this return.
    if (tested < 1 || tested > variables)
        return false;
    ExceedanceCount count(PolePa, variables, tested);
    const bool ok = count.run(evaluator);
    p.BylaKalkChyba = evaluator.errorCount();
    evaluator.release();
    return ok;
}
