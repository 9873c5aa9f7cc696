// The evaluation route of one calculation (RUN, range estimate): the model library's "Fx"
// or the built-in evaluator with every formula compiled once.
//
// The evaluator shows and journals each error it reports (the root of a negative number,
// a division by zero) where it arises; the caller stops the calculation after such an
// evaluation without a message of its own. A failure the evaluator does not show (a
// floating-point fault, a fault inside "Fx", a formula refused before its evaluation) is
// remembered with the text of its one message, which the caller shows once.
#pragma once
#include "core/ProjectData.h"
#include "engine/CompiledFormula.h"
#include "platform/dynlib/DynLib.h"

#include <QString>
#include <optional>
#include <span>
#include <vector>

// Whether the RUN's built-in evaluator computes the parts of a formula that depend only on
// outer loops once per iteration of those loops (the default) or every formula whole at
// every combination. Both give the same values and reports; tests and benchmarks compare
// them.
bool& RunHoisting();
// Whether the RUN's built-in evaluator, with the formulas split, evaluates its innermost
// loops for many classes at once (the default) or one combination at a time. Both give the
// same values and reports; tests and benchmarks compare them.
bool& RunColumns();

// An evaluation's failure as it was when it stopped the calculation: what the one message
// and journal line are made of. Kept apart from the evaluator, so that the calling thread
// reports what a worker met.
struct EvaluationFailure {
    int libraryFault = 0;  // catalogue text of a fault inside "Fx" (125..130)
    Kalkulacka::Fault fault = Kalkulacka::Fault::None;
    std::optional<Kalkulacka::Report> firstReport;
    bool failed = false;

    // True when the failure consists only of reports the evaluator shows and journals
    // where they arise: the caller adds no message and no journal line.
    bool shown() const;
    // The one message; `header` names what was evaluated (texts 124/131).
    QString text(const QString& header) const;
    // The evaluator's own journal line of a report it did not show itself; empty otherwise.
    QString reportJournalLine() const;
    // Journals the failure: the evaluator's line for its report, else `callerLine`.
    void journal(const QString& callerLine) const;
};

class RunEvaluator {
public:
    RunEvaluator();
    ~RunEvaluator();
    RunEvaluator(const RunEvaluator&) = delete;
    RunEvaluator& operator=(const RunEvaluator&) = delete;

    // Built-in evaluator: compiles PoleFormuli[1..count] against the names PoleS.
    void useEvaluator(const tPoleS& PoleFormuli, const tPoleS& PoleS, int count);
    // Model library: binds `path`. On failure shows text 46 (with the path) or 47 as an
    // error and returns false with nothing bound.
    bool useLibrary(const QString& path);
    // The same without a message (a worker's private copy; the caller falls back).
    bool useLibraryQuietly(const QString& path);
    // The reports the evaluator shows where they arise go to `sink` instead (a worker's
    // evaluator: the calling thread shows them); nullptr shows them again.
    void collectReports(std::vector<Kalkulacka::Report>* sink);
    // Releases the library (harmless when none is bound); the evaluator stays usable.
    void release();

    bool libraryMode() const { return libraryMode_; }

    // Built-in evaluator: splits every formula for the loop nest (CompiledFormula::hoist).
    void hoist(std::span<const int> slotLevels, int innermost);
    // A second split of every formula for the last two loops at once: `slotLevels` as for
    // hoist() but with the slots of the loop before the innermost counted as innermost.
    void hoistBlock(std::span<const int> slotLevels, int innermost);
    // True when some formula has parts to compute in loop `level`.
    bool hasLevel(int level) const
    {
        return (level >= 0 && std::size_t(level) < levelFormulas_.size() && !levelFormulas_[std::size_t(level)].empty()) ||
               (level >= 0 && std::size_t(level) < blockLevelFormulas_.size() &&
                !blockLevelFormulas_[std::size_t(level)].empty());
    }
    // Formula `slot` for a whole innermost loop (CompiledFormula::evaluateColumns).
    bool evaluateColumns(int slot, const double* E, std::span<const double* const> columns, int count, double* out) const
    {
        return !libraryMode_ &&
               formulas_[std::size_t(slot)].evaluateColumns(std::span<const double>(E, MaxVelicin), columns, count, out);
    }
    // The same with the split of hoistBlock().
    bool evaluateBlockColumns(int slot, const double* E, std::span<const double* const> columns, int count,
                              double* out) const
    {
        return !libraryMode_ && std::size_t(slot) < blockFormulas_.size() &&
               blockFormulas_[std::size_t(slot)].evaluateColumns(std::span<const double>(E, MaxVelicin), columns, count,
                                                                 out);
    }
    // True when formula `slot` reads some slot s (0-based) with mask[s] set.
    bool readsAny(int slot, std::span<const bool> mask) const
    {
        return libraryMode_ || formulas_[std::size_t(slot)].readsAny(mask);
    }
    // Computes the parts of loop `level` of every formula: once per iteration of that loop,
    // after its values are set (E[0] is PoleE[1]).
    void evaluateLevel(int level, const double* E)
    {
        const std::span<const double> values(E, MaxVelicin);
        if (std::size_t(level) < levelFormulas_.size())
            for (const int slot : levelFormulas_[std::size_t(level)])
                formulas_[std::size_t(slot)].evaluateLevel(level, values);
        if (std::size_t(level) < blockLevelFormulas_.size())
            for (const int slot : blockLevelFormulas_[std::size_t(level)])
                blockFormulas_[std::size_t(slot)].evaluateLevel(level, values);
    }

    // Value of formula `slot` (evaluator) or of "Fx"(`fxNumber`) (library) for the 62
    // values of `E` (E[0] is PoleE[1]). After a failure ok() is false until reset().
    double evaluate(int slot, int fxNumber, const double* E)
    {
        if (libraryMode_)
            return callFx(fxNumber, E);
        return formulas_[std::size_t(slot)].evaluate(std::span<const double>(E, MaxVelicin), state_);
    }
    bool ok() const { return !state_.failed() && libraryFault_ == 0; }
    // The failure as it stands.
    EvaluationFailure failure() const;
    // True when the failure consists only of reports the evaluator has shown and
    // journalled itself: the caller adds no message and no journal line.
    bool failureShown() const { return failure().shown(); }
    // Library mode: a floating-point fault raised inside "Fx" since the last check that
    // still gave a finite value. Sets the failure (ok() false) when there was one.
    bool pendingFault();
    // Library mode, after pendingFault() found a fault at one combination of `models`
    // models: the model that raised it, found by calling "Fx" for them again one at a time
    // with the values `E` (each model's value going to its slot for the later ones); 0 when
    // none raises it again.
    int faultingModel(int models, double* E);
    // The one message of the failure; `header` names what was evaluated (texts 124/131).
    QString failureText(const QString& header) const { return failure().text(header); }
    // The evaluator's own journal line of a report it did not show itself (a formula
    // refused before its evaluation); empty otherwise.
    QString reportJournalLine() const { return failure().reportJournalLine(); }
    // Journals the failure: the evaluator's line for its report, else `callerLine`.
    void journalFailure(const QString& callerLine) const { failure().journal(callerLine); }
    void reset();
    // Errors the evaluator reported since the last reset (BylaKalkChyba).
    int errorCount() const { return state_.BylaKalkChyba; }

private:
    double callFx(int fxNumber, const double* E);
    bool bind(const QString& path, bool tell);

    bool libraryMode_ = false;
    DynLib::ModelLibrary library_;
    DynLib::TFx fx_ = nullptr;
    int libraryFault_ = 0;  // catalogue text of a fault inside "Fx" (125..130)
    std::vector<Kalkulacka::CompiledFormula> formulas_;  // index = slot
    std::vector<std::vector<int>> levelFormulas_;        // per loop level, formulas with parts there
    std::vector<Kalkulacka::CompiledFormula> blockFormulas_;  // split by hoistBlock(), or none
    std::vector<std::vector<int>> blockLevelFormulas_;
    Kalkulacka::State state_;
};

// Header of an evaluation's messages: catalogue text `textNumber` (124 for a model, 131
// for a group), two line breaks, "name = expression", two line breaks and `indent` blanks.
// A formula longer than any the edit line makes (one read from a file) shows its start.
QString ErrorHeader(int textNumber, const QString& nameAndExpression, int indent = 7);
// The catalogue text of an evaluator report's kind, or the evaluator's own text of a kind
// the catalogue lacks (a formula nested too deep).
QString EvaluatorKindText(int kind);
// Shows one evaluator report as an error dialog and writes its journal line. Every
// calculation with the built-in evaluator hands each report here as it arises.
void ShowEvaluatorReport(const Kalkulacka::Report& report);
