/*
 * Gives one calculation its values, either by calling the bound library's function or by
 * evaluating formulas compiled once per slot. A caller picks the route first, may then split the
 * formulas for its loops, and after evaluating checks ok() and, in library mode, pendingFault().
 * Failures stay in state_ or libraryFault_ until reset(), so one fault keeps ok() false until
 * then. failure() copies both into an EvaluationFailure, which chooses the message and journal
 * line without needing the evaluator any more.
 */
#include "engine/RunEvaluator.h"

#include "core/Catalogue.h"
#include "core/Journal.h"
#include "core/Language.h"
#include "platform/tarvolib/Tarvolib.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace {
constexpr int kFaultFlags = FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID;

// A formula nested too deep is refused before its evaluation: the caller names the model
// in its message, so the evaluator does not show it.
bool ShownWhereItArises(const Kalkulacka::Report& report)
{
    return report.kind != Kalkulacka::Text::NestedTooDeep;
}

}  // namespace

// Returned by reference, so RunHoisting() = false switches the setting for the whole process;
// RunColumns() below works the same way.
bool& RunHoisting()
{
    static bool hoisting = true;
    return hoisting;
}

bool& RunColumns()
{
    static bool columns = true;
    return columns;
}

RunEvaluator::RunEvaluator() { collectReports(nullptr); }
RunEvaluator::~RunEvaluator() { release(); }

// Slot i holds formula i and slot 0 stays empty, so model numbers index formulas_ directly. Both
// splits are dropped because their tables refer to the formulas just replaced; hoist() and
// hoistBlock() have to be called again after this.
void RunEvaluator::useEvaluator(const tPoleS& PoleFormuli, const tPoleS& PoleS, int count)
{
    libraryMode_ = false;
    const std::span<const QString> names(PoleS.data(), std::size_t(PoleS.size()));
    formulas_.clear();
    levelFormulas_.clear();
    blockFormulas_.clear();
    blockLevelFormulas_.clear();
    formulas_.resize(std::size_t(count) + 1);
    for (int i = 1; i <= count && i <= PoleFormuli.size(); ++i)
        formulas_[std::size_t(i)] = Kalkulacka::CompiledFormula(PoleFormuli[i], names);
    reset();
}

// Lists, for each level from 0 to innermost, the slots with parts there, so evaluateLevel() visits
// only those formulas. In library mode the lists stay empty.
void RunEvaluator::hoist(std::span<const int> slotLevels, int innermost)
{
    levelFormulas_.assign(std::size_t(std::max(innermost, 0)) + 1, {});
    if (libraryMode_)
        return;
    for (std::size_t slot = 0; slot < formulas_.size(); ++slot) {
        Kalkulacka::CompiledFormula& formula = formulas_[slot];
        formula.hoist(slotLevels, innermost);
        for (int level = 0; level <= innermost; ++level)
            if (formula.hasPartsAt(level))
                levelFormulas_[std::size_t(level)].push_back(int(slot));
    }
}

void RunEvaluator::hoistBlock(std::span<const int> slotLevels, int innermost)
{
    blockFormulas_.clear();
    blockLevelFormulas_.assign(std::size_t(std::max(innermost, 0)) + 1, {});
    if (libraryMode_)
        return;
    // Splitting a copy leaves the split of hoist() in formulas_ intact; evaluateLevel() computes
    // the parts of both sets.
    blockFormulas_ = formulas_;
    for (std::size_t slot = 0; slot < blockFormulas_.size(); ++slot) {
        Kalkulacka::CompiledFormula& formula = blockFormulas_[slot];
        formula.hoist(slotLevels, innermost);
        for (int level = 0; level <= innermost; ++level)
            if (formula.hasPartsAt(level))
                blockLevelFormulas_[std::size_t(level)].push_back(int(slot));
    }
}

bool RunEvaluator::useLibrary(const QString& path) { return bind(path, true); }

bool RunEvaluator::useLibraryQuietly(const QString& path) { return bind(path, false); }

void RunEvaluator::collectReports(std::vector<Kalkulacka::Report>* sink)
{
    if (!sink) {
        state_.onReport = [](const Kalkulacka::Report& report) {
            if (ShownWhereItArises(report))
                ShowEvaluatorReport(report);
        };
        return;
    }
    // The sink is kept as a bare pointer, so the vector must outlive the evaluations that report
    // to it.
    state_.onReport = [sink](const Kalkulacka::Report& report) {
        if (ShownWhereItArises(report))
            sink->push_back(report);
    };
}

bool RunEvaluator::bind(const QString& path, bool tell)
{
    release();
    // A library's start-up code may change the floating-point control word; keep ours.
    std::fenv_t environment;
    // The saved environment also holds the exception flags, so faults raised while the library
    // starts up are discarded too.
    std::fegetenv(&environment);
    DynLib::LoadError error = DynLib::LoadError::None;
    library_ = DynLib::LoadFx(path, error);
    std::fesetenv(&environment);
    if (error != DynLib::LoadError::None || !library_.IsLoaded()) {
        if (tell) {
            const QString text = error == DynLib::LoadError::ExportMissing ? TextCis(47) : TextCisF(46, {path});
            DefMessageDlg(TextCis(3), text, 1, Dialogs::mbOK, 1);
        }
        library_.Release();
        return false;
    }
    libraryMode_ = true;
    fx_ = library_.Fx();
    reset();
    return true;
}

void RunEvaluator::release()
{
    library_.Release();
    fx_ = nullptr;
}

double RunEvaluator::callFx(int fxNumber, const double* E)
{
    // release() clears fx_ but leaves libraryMode_ set, so an evaluation after it ends here with
    // fault 130 instead of a call through null.
    if (!fx_) {
        libraryFault_ = 130;
        return 0.0;
    }
    const double value = fx_(fxNumber, E, MaxVelicin - 1);
    // A fault almost always leaves a value that is not finite; the flags then tell which
    // fault it was. Reading them at every call would cost as much as the call itself, so
    // a fault that still gave a finite value is caught by pendingFault() at the next
    // service.
    if (!std::isfinite(value)) [[unlikely]] {
        const int raised = std::fetestexcept(kFaultFlags);
        // The order decides when several flags are up: 1/0 gives 125, 0/0 gives 128. A value that
        // came back without a flag is classed by itself, NaN as 128 and infinity as 126.
        libraryFault_ = (raised & FE_DIVBYZERO) ? 125
                        : (raised & FE_OVERFLOW) ? 126
                        : (raised & FE_INVALID)  ? 128
                        : std::isnan(value)      ? 128
                                                 : 126;
        std::feclearexcept(kFaultFlags);
    }
    return value;
}

// The flags are sticky and belong to the calling thread, so this has to run on the thread that
// called "Fx". Clearing them on a find keeps one fault from being reported twice.
bool RunEvaluator::pendingFault()
{
    if (!libraryMode_)
        return false;
    // Once per service: both the SSE and the x87 flags (the library's maths may use either).
    const int raised = std::fetestexcept(kFaultFlags);
    if (!raised)
        return false;
    libraryFault_ = (raised & FE_DIVBYZERO) ? 125 : (raised & FE_OVERFLOW) ? 126 : 128;
    std::feclearexcept(kFaultFlags);
    return true;
}

int RunEvaluator::faultingModel(int models, double* E)
{
    if (!libraryMode_ || !fx_)
        return 0;
    const int fault = libraryFault_;
    int found = 0;
    // A flag left from the failed combination would put the blame on model 1.
    std::feclearexcept(kFaultFlags);
    // Stops at the first model that faults again; until then values are written into the caller's
    // E, model 1 to E[11].
    for (int m = 1; m <= models && found == 0; ++m) {
        const double value = fx_(m, E, MaxVelicin - 1);
        if (std::fetestexcept(kFaultFlags) || !std::isfinite(value))
            found = m;
        else if (m < models)
            E[10 + m] = value;  // PoleE[11 + m]
    }
    std::feclearexcept(kFaultFlags);
    libraryFault_ = fault;
    return found;
}

EvaluationFailure RunEvaluator::failure() const
{
    EvaluationFailure f;
    f.libraryFault = libraryFault_;
    f.fault = state_.fault;
    f.firstReport = state_.firstReport;
    f.failed = !ok();
    return f;
}

bool EvaluationFailure::shown() const
{
    return failed && libraryFault == 0 && fault == Kalkulacka::Fault::None && firstReport &&
           ShownWhereItArises(*firstReport);
}

QString EvaluationFailure::text(const QString& header) const
{
    if (libraryFault != 0)
        return header + TextCis(libraryFault);
    // A formula refused before its evaluation has no part processed to show: its name
    // and start say which it is, as with a fault.
    if (firstReport && !ShownWhereItArises(*firstReport))
        return header + EvaluatorKindText(firstReport->kind);
    // A fault after shown reports still needs its own message.
    if (fault != Kalkulacka::Fault::None)
        return header + TextCis(Kalkulacka::faultTextNumber(fault));
    // Only reports of the shown kind are left here; their message brings its own heading, so
    // `header` goes unused.
    if (firstReport)
        return Kalkulacka::reportMessage(TextCis(Kalkulacka::Text::MathErrorHeader), EvaluatorKindText(firstReport->kind),
                                         *firstReport);
    return header + TextCis(130);
}

QString EvaluationFailure::reportJournalLine() const
{
    // A shown report gives an empty line because it was journalled or collected as it arose;
    // journal() then falls back to callerLine.
    if (libraryFault != 0 || !firstReport || ShownWhereItArises(*firstReport))
        return QString();
    return Kalkulacka::reportJournalLine(TextCis(firstReport->kind), *firstReport);
}

void EvaluationFailure::journal(const QString& callerLine) const
{
    const QString own = reportJournalLine();
    UlozJournal(own.isEmpty() ? callerLine : own);
}

void RunEvaluator::reset()
{
    state_.reset();
    libraryFault_ = 0;
    std::feclearexcept(kFaultFlags);
}

QString ErrorHeader(int textNumber, const QString& nameAndExpression, int indent)
{
    constexpr int kShown = 300;
    // A text of 350 characters shows its first 300 and "..."; one of exactly 300 is shown whole.
    // The blanks at the end indent the message that text() appends.
    const QString shown =
        nameAndExpression.size() > kShown ? nameAndExpression.left(kShown) + QStringLiteral("...") : nameAndExpression;
    return TextCis(textNumber) + kCrLf + kCrLf + shown + kCrLf + kCrLf + QString(indent, QLatin1Char(' '));
}

QString EvaluatorKindText(int kind)
{
    return kind == Kalkulacka::Text::NestedTooDeep ? Kalkulacka::nestingKindText(IsCzech()) : TextCis(kind);
}

void ShowEvaluatorReport(const Kalkulacka::Report& report)
{
    DefMessageDlg(TextCis(3),
                  Kalkulacka::reportMessage(TextCis(Kalkulacka::Text::MathErrorHeader), EvaluatorKindText(report.kind),
                                            report),
                  1, Dialogs::mbOK, 1);
    UlozJournal(Kalkulacka::reportJournalLine(TextCis(report.kind), report));
}
