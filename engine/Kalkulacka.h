// Kalkulacka: the built-in formula evaluator.
//
// A recursive-descent interpreter that reads a prepared expression text afresh at every
// call, looks names up in the names table PoleS and takes their values from PoleE. It is a
// function over explicit inputs: the tables and an error State are passed in, so a test or
// a benchmark can call it without the project's global tables.
//
// How the RUN calls it (the project keeps one State as its evaluator error state):
//
//     Kalkulacka::Tables tables{PoleS, PoleE};          // spans over slots 1..62
//     kalkState.reset();                                 // BylaKalkChyba := 0
//     Hodnota = Kalkulacka::zpracuj_vyraz(PoleFormuli[m], tables, kalkState);
//     if (kalkState.fault != Kalkulacka::Fault::None) ...  // texts 125/126/128, stop
//     if (kalkState.BylaKalkChyba > 0) ...               // value invalid, stop
//
// A fault is not a report: it does not count in BylaKalkChyba, so a caller that only
// looks at the counter must ask failed() instead, or it would go on with a NaN.
//
// The hot loop uses CompiledFormula (engine/CompiledFormula.h) instead, which gives the
// same values, reports and counter effects.
#pragma once

#include <QString>
#include <QStringView>

#include <cmath>
#include <functional>
#include <optional>
#include <span>

namespace Kalkulacka {

// Size of the names and values tables.
inline constexpr int kSlotCount = 62;

// The deepest nesting of parentheses a formula may have. The evaluator and the compiled
// form descend once per level; a project file can hold a formula far longer than the edit
// line's 255 characters (at most 127 levels), and one nested some 30,000 deep overflowed
// the stack. A deeper formula is refused before any descent.
inline constexpr int kMaxNesting = 1000;

// Catalogue numbers of the texts the evaluator reports.
namespace Text {
inline constexpr int MathErrorHeader = 360;  // dialog text, filled with kind, formula, processed part
inline constexpr int DivisionByZero = 125;
inline constexpr int Overflow = 126;
inline constexpr int InvalidOperation = 128;
inline constexpr int ForbiddenPower = 361;
inline constexpr int SqrtOfNegative = 362;
inline constexpr int MissingOpenParen = 363;
inline constexpr int MissingCloseParen = 364;
inline constexpr int TanUndefined = 365;
inline constexpr int CotUndefined = 366;
inline constexpr int TanhUndefined = 367;
inline constexpr int CothUndefined = 368;
inline constexpr int LogOfNonPositive = 369;
inline constexpr int ArcsinUndefined = 370;
inline constexpr int ArccosUndefined = 371;
inline constexpr int ArccoshUndefined = 372;
inline constexpr int ArctanhUndefined = 373;
inline constexpr int ArccothUndefined = 374;
// Not in the catalogue: nestingKindText() gives its text.
inline constexpr int NestedTooDeep = -1;
}  // namespace Text

// The kind text of Text::NestedTooDeep in the program's language.
QString nestingKindText(bool czech);
// 0 when the formula nests its parentheses at most kMaxNesting deep; else the 1-based
// position of the first "(" beyond that depth. Counts in one pass, without descending.
int nestedTooDeepAt(QStringView text);

// A floating-point fault outside power. It stops the evaluation at the faulting operation
// (no later part of the text is evaluated or reported) and is left for the caller, who
// reports it with its own header and the catalogue text of faultTextNumber().
enum class Fault { None, DivisionByZero, Overflow, Invalid };
int faultTextNumber(Fault fault);  // 125, 126, 128; 0 for None

// One error the evaluator reported. `text` is the text of the evaluation in which the
// error arose (for a group or function argument the inner text) with its terminating
// blank; `position` is the 1-based current position in it.
struct Report {
    int kind = 0;  // catalogue text number of the kind of error
    QString text;
    int position = 0;

    // The characters of the text from the first up to and including the position.
    QString processed() const { return text.left(position); }
};

// The evaluator's error state, shared by every evaluation of a calculation.
struct State {
    // Errors reported since the caller last reset the state.
    int BylaKalkChyba = 0;
    // The first report since the last reset, so that a caller that stops on the counter
    // can show one message for a whole calculation.
    std::optional<Report> firstReport;
    // Set (and kept until reset) when an evaluation stopped on a floating-point fault.
    Fault fault = Fault::None;
    // Called for every report after it was counted; the program wires it to the error
    // dialog (reportMessage) and the journal (reportJournalLine). Empty: count only.
    std::function<void(const Report&)> onReport;

    // True when the value of an evaluation since the last reset cannot be used: an error
    // was reported or a fault stopped it. Callers that stop on errors ask this.
    bool failed() const { return BylaKalkChyba > 0 || fault != Fault::None; }

    // Clears the counter, the first report and the fault; keeps the hook.
    void reset();
};

// The tables the formula reads: PoleS[i] is the name whose value is PoleE[i] (index 0 is
// slot 1). Empty names never match. PoleE must be at least as long as PoleS.
struct Tables {
    std::span<const QString> PoleS;
    std::span<const double> PoleE;
};

// Evaluates one prepared expression (power written power(a)(b), names beginning with E/e
// written with a leading U+00A7). Errors are reported to `state` and replaced by their
// values; on a floating-point fault outside power the result is NaN and `state.fault` is set.
double zpracuj_vyraz(const QString& text, const Tables& tables, State& state);

// Dialog text of a report: `text360` (catalogue text 360) with its three "%s" filled by
// `kindText` (catalogue text of report.kind), the formula and the processed part, followed
// by the position.
QString reportMessage(const QString& text360, const QString& kindText, const Report& report);
// Journal text of a report (the caller appends it as a journal line).
QString reportJournalLine(const QString& kindText, const Report& report);

// Building blocks shared by the recursive evaluator and the compiled form, so that both
// routes compute every value with the very same operations.
namespace detail {

enum class Function : unsigned char {
    Sin, Cos, Tan, Cot, Sinh, Cosh, Tanh, Coth,
    Arcsin, Arccos, Arctan, Arccot, Arcsinh, Arccosh, Arctanh, Arccoth,
    Ln, Log10, Exp, Sqrt, Sqr, Abs, Poz, Neg, Nul, Power, Pi,
};

// The built-in function of that name (case-sensitive), if any.
std::optional<Function> functionByName(QStringView name);

// Result of a built-in function: its value, the kind of error reported (0: none) and a
// fault that stops the evaluation.
struct Outcome {
    double value = 0.0;
    int kind = 0;
    Fault fault = Fault::None;
};

// One-argument functions (everything except Power and Pi).
Outcome applyFunction(Function function, double x);
// power(a)(b); its faults are reported (kinds 125, 126, 361) with value 0, never propagated.
Outcome applyPower(double a, double b);

// Number at the 1-based position of `text` (positions past its end read as a blank):
// optional "-", digits, a fraction after "." or ",", an exponent after "E"/"e".
struct NumberRead {
    double value = 0.0;
    int next = 0;  // position after the number
    Fault fault = Fault::None;
};
NumberRead readNumber(QStringView text, int position);

inline bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
inline bool isNameStart(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'\u00A7';
}
inline bool isNameChar(QChar c) { return isNameStart(c) || isDigit(c) || c == u'_' || c == u'^'; }

// The fault an arithmetic operation on a and b raised when it gave r: what the FPU's
// overflow and invalid-operation flags would say. Only worth asking when r is not finite.
inline Fault arithmeticFault(double a, double b, double r)
{
    if (std::isnan(r))
        return (std::isnan(a) || std::isnan(b)) ? Fault::None : Fault::Invalid;
    if (std::isinf(r))
        return (std::isinf(a) || std::isinf(b)) ? Fault::None : Fault::Overflow;
    return Fault::None;
}

// Counts a report in the state and passes it to the hook.
void report(State& state, Report&& report);

}  // namespace detail
}  // namespace Kalkulacka
