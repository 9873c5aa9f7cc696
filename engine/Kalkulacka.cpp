#include "engine/Kalkulacka.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

namespace Kalkulacka {

int faultTextNumber(Fault fault)
{
    switch (fault) {
    case Fault::None: return 0;
    case Fault::DivisionByZero: return Text::DivisionByZero;
    case Fault::Overflow: return Text::Overflow;
    case Fault::Invalid: return Text::InvalidOperation;
    }
    return 0;
}

void State::reset()
{
    BylaKalkChyba = 0;
    firstReport.reset();
    fault = Fault::None;
}

namespace {

// Fills the "%s" placeholders of a catalogue text in order.
QString fillPlaceholders(const QString& pattern, std::initializer_list<QString> values)
{
    QString out;
    out.reserve(pattern.size() + 64);
    auto value = values.begin();
    // One pass over the pattern only, so a "%s" that happens to stand inside an inserted formula
    // is not filled in turn. Placeholders left over when the values run out stay as they are.
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'%' && i + 1 < pattern.size() && pattern[i + 1] == u's'
            && value != values.end()) {
            out += *value++;
            ++i;
            continue;
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace

QString reportMessage(const QString& text360, const QString& kindText, const Report& report)
{
    return fillPlaceholders(text360, {kindText, report.text, report.processed()})
           + QString::number(report.position);
}

QString nestingKindText(bool czech)
{
    return czech ? QStringLiteral("Závorky vnořeny hlouběji než %1 úrovní !").arg(kMaxNesting)
                 : QStringLiteral("Parentheses nested deeper than %1 levels !").arg(kMaxNesting);
}

// Exactly kMaxNesting open parentheses pass; with the limit of 1000, a text of 1001 "(" returns
// 1001, the 1-based place of the last one. A "(" that is never closed counts too, although the
// evaluator would report it instead of descending into it.
int nestedTooDeepAt(QStringView text)
{
    // A ")" with no "(" open ends the evaluation that meets it, so it never lowers the
    // depth below 0; the count is then at least the depth of every group entered.
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'(') {
            if (++depth > kMaxNesting)
                return int(i) + 1;
        } else if (text[i] == u')' && depth > 0) {
            --depth;
        }
    }
    return 0;
}

QString reportJournalLine(const QString& kindText, const Report& report)
{
    return QStringLiteral("Kalkulačka      : Chyba !!!!! ") + kindText + QStringLiteral(" ve výrazu ")
           + report.text + QStringLiteral(" na pozici ") + QString::number(report.position);
}

namespace detail {

namespace {

constexpr double kQuietNaN = std::numeric_limits<double>::quiet_NaN();

struct NamedFunction {
    QStringView name;
    Function function;
};

// Names are compared whole, so the order is free and "sin" cannot catch "sinh". Keep the array
// size equal to the number of entries: a size too large would add entries with an empty name and
// the first enumerator.
constexpr std::array<NamedFunction, 27> kFunctions{{
    {u"sin", Function::Sin},         {u"cos", Function::Cos},
    {u"tan", Function::Tan},         {u"cot", Function::Cot},
    {u"sinh", Function::Sinh},       {u"cosh", Function::Cosh},
    {u"tanh", Function::Tanh},       {u"coth", Function::Coth},
    {u"arcsin", Function::Arcsin},   {u"arccos", Function::Arccos},
    {u"arctan", Function::Arctan},   {u"arccot", Function::Arccot},
    {u"arcsinh", Function::Arcsinh}, {u"arccosh", Function::Arccosh},
    {u"arctanh", Function::Arctanh}, {u"arccoth", Function::Arccoth},
    {u"ln", Function::Ln},           {u"log10", Function::Log10},
    {u"exp", Function::Exp},         {u"sqrt", Function::Sqrt},
    {u"sqr", Function::Sqr},         {u"abs", Function::Abs},
    {u"poz", Function::Poz},         {u"neg", Function::Neg},
    {u"nul", Function::Nul},         {u"power", Function::Power},
    {u"pi", Function::Pi},
}};

// A function value with the fault its computation raised, if any.
Outcome checked(double x, double r)
{
    if (std::isfinite(r))
        return {r};
    // The argument stands for both operands, so a NaN that comes from a NaN, or an infinity from
    // an infinity, passes through without a fault. A finite argument has no such excuse: exp(1000)
    // exceeds the double range and gives Overflow.
    const Fault fault = arithmeticFault(x, x, r);
    if (fault != Fault::None)
        return {kQuietNaN, 0, fault};
    return {r};
}

// The value 1 takes the place of the undefined result and the caller reports the kind: sqrt(-4)+2
// counts one report and yields 3.
Outcome domainError(int kind) { return {1.0, kind}; }

// a to the power b in extended precision, rounded to double at the end.
struct PowerCore {
    double value = 0.0;
    Fault fault = Fault::None;
};

PowerCore toDouble(long double r, bool operandsFinite)
{
    // The extended result may be finite and still too large for a double, so infinity is tested
    // again after the conversion.
    const double d = static_cast<double>(r);
    if (std::isinf(d) && operandsFinite)
        return {kQuietNaN, Fault::Overflow};
    return {d};
}

PowerCore powerCore(double a, double b)
{
    const bool operandsFinite = std::isfinite(a) && std::isfinite(b);
    // Whole exponents are multiplied out, which is what allows a negative base: (-2)^3 gives -8.
    // The bound keeps the conversion to 32 bits defined; larger, infinite and NaN exponents take
    // the logarithm route below.
    if (b == std::trunc(b) && std::fabs(b) <= 2147483647.0) {
        // Repeated squaring; the base is squared only while bits remain, so that a
        // square that is never used cannot overflow.
        auto n = static_cast<std::uint32_t>(std::fabs(b));
        long double base = a;
        long double result = 1.0L;
        // Each set bit of the exponent multiplies in the current square. For 2^10 the bits are
        // 1010: the base runs 2, 4, 16, 256 and the result becomes 4, then 4*256 = 1024. An
        // exponent of 0 skips the loop and gives 1, for base 0 too.
        while (n != 0) {
            if (n & 1u) {
                result *= base;
                if (std::isinf(result) && operandsFinite)
                    return {kQuietNaN, Fault::Overflow};
            }
            n >>= 1;
            if (n != 0) {
                base *= base;
                if (std::isinf(base) && operandsFinite)
                    return {kQuietNaN, Fault::Overflow};
            }
        }
        // The loop used the absolute exponent, so a negative one needs the reciprocal: 2^-2
        // becomes 1/4. A zero result, as from 0^-1, must be caught before the division.
        if (b < 0) {
            if (result == 0.0L)
                return {kQuietNaN, Fault::DivisionByZero};
            result = 1.0L / result;
        }
        return toDouble(result, operandsFinite);
    }
    if (a == 0.0)
        return {0.0};
    // Uses a^b = 2^(b*log2 a). The logarithm of a negative base is NaN, which the next test turns
    // into Invalid, so a negative base with a fractional exponent is refused.
    const long double r = std::exp2(static_cast<long double>(b) * std::log2(static_cast<long double>(a)));
    if (std::isnan(r) && !std::isnan(a) && !std::isnan(b))
        return {kQuietNaN, Fault::Invalid};
    if (std::isinf(r) && operandsFinite)
        return {kQuietNaN, Fault::Overflow};
    return toDouble(r, operandsFinite);
}

}  // namespace

std::optional<Function> functionByName(QStringView name)
{
    for (const NamedFunction& entry : kFunctions) {
        if (entry.name == name)
            return entry.function;
    }
    return std::nullopt;
}

Outcome applyFunction(Function function, double x)
{
    // Transcendental functions are computed in extended precision and rounded once to
    // double, which keeps them within the last bit; a result beyond the double range is
    // an overflow.
    const long double xl = x;
    const auto rounded = [x](long double r) { return checked(x, static_cast<double>(r)); };
    switch (function) {
    case Function::Sin: return rounded(std::sin(xl));
    case Function::Cos: return rounded(std::cos(xl));
    case Function::Tan:
        if (std::cos(xl) == 0.0L)
            return domainError(Text::TanUndefined);
        return rounded(std::tan(xl));
    case Function::Cot:
        if (std::sin(xl) == 0.0L)
            return domainError(Text::CotUndefined);
        return rounded(1.0L / std::tan(xl));
    case Function::Sinh: return rounded(std::sinh(xl));
    case Function::Cosh: return rounded(std::cosh(xl));
    case Function::Tanh:
        if (std::cosh(xl) == 0.0L)
            return domainError(Text::TanhUndefined);
        return rounded(std::tanh(xl));
    case Function::Coth:
        if (std::sinh(xl) == 0.0L)
            return domainError(Text::CothUndefined);
        return rounded(1.0L / std::tanh(xl));
    case Function::Arcsin:
        if (x < -1.0 || x > 1.0)
            return domainError(Text::ArcsinUndefined);
        return rounded(std::asin(xl));
    case Function::Arccos:
        if (x < -1.0 || x > 1.0)
            return domainError(Text::ArccosUndefined);
        return rounded(std::acos(xl));
    case Function::Arctan: return rounded(std::atan(xl));
    case Function::Arccot:
        // Zero is handled apart because 1/x would be infinite with the sign of the zero; this way
        // -0 gives pi/2 as well. For other arguments the result has the sign of x: arccot(-1) is
        // -pi/4, not 3*pi/4.
        if (x == 0.0)
            return {std::numbers::pi / 2};
        return rounded(std::atan(1.0L / xl));
    case Function::Arcsinh: return rounded(std::asinh(xl));
    case Function::Arccosh:
        if (x < 1.0)
            return domainError(Text::ArccoshUndefined);
        return rounded(std::acosh(xl));
    case Function::Arctanh:
        if (x <= -1.0 || x >= 1.0)
            return domainError(Text::ArctanhUndefined);
        return rounded(std::atanh(xl));
    case Function::Arccoth:
        // Past this test 1/x lies strictly between -1 and 1, where atanh is defined.
        if (x >= -1.0 && x <= 1.0)
            return domainError(Text::ArccothUndefined);
        return rounded(std::atanh(1.0L / xl));
    case Function::Ln:
        if (x <= 0.0)
            return domainError(Text::LogOfNonPositive);
        return rounded(std::log(xl));
    case Function::Log10:
        if (x <= 0.0)
            return domainError(Text::LogOfNonPositive);
        return rounded(std::log10(xl));
    case Function::Exp: return rounded(std::exp(xl));
    // Single operations stay in double: rounding twice could miss the nearest double.
    case Function::Sqrt:
        if (x < 0.0)
            return domainError(Text::SqrtOfNegative);
        return checked(x, std::sqrt(x));
    case Function::Sqr: return checked(x, x * x);
    case Function::Abs: return {std::fabs(x)};
    case Function::Poz: return {x > 0.0 ? 1.0 : 0.0};
    case Function::Neg: return {x < 0.0 ? 1.0 : 0.0};
    case Function::Nul: return {x == 0.0 ? 1.0 : 0.0};
    case Function::Pi: return {std::numbers::pi};
    // zpracuj_fci sends power to applyPower before it gets here. Without asserts a stray call ends
    // in the 0 below.
    case Function::Power: break;
    }
    Q_ASSERT_X(false, "applyFunction", "power takes two arguments: applyPower");
    return {0.0};
}

Outcome applyPower(double a, double b)
{
    // The core's fault becomes an ordinary report kind and its NaN is dropped for 0, so a failed
    // power does not stop the formula: power(10)(400)+1 reports 126 and gives 1. readNumber uses
    // the same core but passes the fault on, so the constant 1E400 does stop it.
    const PowerCore core = powerCore(a, b);
    switch (core.fault) {
    case Fault::None: return {core.value};
    case Fault::DivisionByZero: return {0.0, Text::DivisionByZero};
    case Fault::Overflow: return {0.0, Text::Overflow};
    case Fault::Invalid: return {0.0, Text::ForbiddenPower};
    }
    return {0.0, Text::ForbiddenPower};
}

NumberRead readNumber(QStringView text, int position)
{
    // The blank past the end is neither digit, sign, point nor exponent letter, so every loop
    // below stops there without a length test. Positions must be at least 1.
    const auto at = [text](int p) { return p <= text.size() ? text[p - 1] : QChar(u' '); };
    const auto fail = [](int p, Fault fault) { return NumberRead{kQuietNaN, p, fault}; };

    // A number's exponent is a number of its own, with an exponent of its own, and so on:
    // the chain is read left to right and folded from its end, so that a formula of a
    // thousand "1E" in a row reads without descending once per exponent.
    struct Mantissa {
        double value;
        bool negative;
    };
    std::vector<Mantissa> chain;
    for (;;) {
        bool negative = false;
        // zpracuj_konstantu calls this only on a digit, so in the evaluator a minus is met here
        // only in front of an exponent.
        if (at(position) == u'-') {
            negative = true;
            ++position;
        }
        double value = 0.0;
        while (isDigit(at(position))) {
            // A digit string too long for a double is caught at the digit that would overflow it,
            // before infinity can enter the value.
            const double shifted = value * 10.0;
            if (!std::isfinite(shifted))
                return fail(position, arithmeticFault(value, 10.0, shifted));
            value = shifted + (at(position).unicode() - u'0');
            ++position;
        }
        if (at(position) == u'.' || at(position) == u',') {
            ++position;
            // Each digit adds its share: 1.25 is 1 + 2*0.1 + 5*0.01. No digits after the point add
            // nothing, so "1," reads as 1.
            double weight = 0.1;
            while (isDigit(at(position))) {
                value = value + (at(position).unicode() - u'0') * weight;
                weight = weight / 10.0;
                ++position;
            }
        }
        chain.push_back({value, negative});
        if (at(position) != u'E' && at(position) != u'e')
            break;
        ++position;
    }
    // Folding starts at the last exponent and works back. "2.5E-3" leaves 2.5 and -3 and gives
    // 2.5*10^-3 = 0.0025; "1E2E1" makes 2*10^1 = 20 first, then 1*10^20. A missing exponent has
    // the value 0, so "1E" is 1.
    double exponent = chain.back().negative ? -chain.back().value : chain.back().value;
    // Starts at the last but one entry; for a number without an exponent the loop does not run and
    // its value is returned directly.
    for (std::size_t i = chain.size() - 1; i-- > 0;) {
        const PowerCore scale = powerCore(10.0, exponent);
        if (scale.fault != Fault::None)
            return fail(position, scale.fault);
        const double scaled = chain[i].value * scale.value;
        if (!std::isfinite(scaled)) {
            const Fault fault = arithmeticFault(chain[i].value, scale.value, scaled);
            if (fault != Fault::None)
                return fail(position, fault);
        }
        exponent = chain[i].negative ? -scaled : scaled;
    }
    return {exponent, position};
}

void report(State& state, Report&& report)
{
    // Counter and first report are set before the hook runs, so a hook that asks failed() already
    // gets true.
    ++state.BylaKalkChyba;
    if (!state.firstReport)
        state.firstReport = report;
    if (state.onReport)
        state.onReport(report);
}

}  // namespace detail

namespace {

using namespace detail;

// Thrown to leave every level of an evaluation at a floating-point fault.
struct FaultStop {
    Fault fault;
};

double checkedResult(double a, double b, double r)
{
    // Finite operands that give an infinity or NaN, such as 1e308*10, leave the whole evaluation
    // here; a NaN or infinity already present in the operands is carried on.
    if (!std::isfinite(r)) {
        const Fault fault = arithmeticFault(a, b, r);
        if (fault != Fault::None)
            throw FaultStop{fault};
    }
    return r;
}

// The state of one evaluation: its text (the terminating blank is implied past the end)
// and the current position. Groups and function arguments get an evaluation of their own.
class Evaluation {
public:
    // Holds only a view and references: the text, the tables and the State must outlive the
    // evaluation. Inner groups are views into the same text, and all levels count into the same
    // State.
    Evaluation(QStringView text, const Tables& tables, State& state)
        : text_(text), tables_(tables), state_(state)
    {
    }

    double run()
    {
        position_ = 1;
        // Reading ends at the first character that cannot continue the sum, and what follows is
        // neither evaluated nor reported: "2)+3" gives 2.
        return zpracuj_soucet();
    }

private:
    QChar current() const { return position_ <= text_.size() ? text_[position_ - 1] : QChar(u' '); }
    // Position of the implied blank, one past the last character.
    int lastPosition() const { return int(text_.size()) + 1; }

    double zpracuj_soucet()
    {
        double sum = zpracuj_soucin();
        // Works from left to right, so 10-4-3 is (10-4)-3 = 3.
        while (current() == u'+' || current() == u'-') {
            const bool add = current() == u'+';
            ++position_;
            const double product = zpracuj_soucin();
            sum = checkedResult(sum, product, add ? sum + product : sum - product);
        }
        return sum;
    }

    double zpracuj_soucin()
    {
        double product = zpracuj_funkci();
        while (current() == u'*' || current() == u'/') {
            const bool multiply = current() == u'*';
            ++position_;
            const double factor = zpracuj_funkci();
            if (multiply) {
                product = checkedResult(product, factor, product * factor);
                continue;
            }
            // A zero divisor is a report, not a fault, so the caller's sum goes on if it can.
            // "6/0+2" gives 1+2 = 3, but "6/0*5+2" gives 1, because the sum stops at the unread
            // "*".
            if (factor == 0.0) {
                // The product ends here with 1; the rest of it stays unread.
                my_chyba(Text::DivisionByZero);
                return 1.0;
            }
            product = checkedResult(product, factor, product / factor);
        }
        return product;
    }

    double zpracuj_funkci()
    {
        const QChar c = current();
        // A group with a missing parenthesis has been reported and counts as 0: "5+(2" reports 364
        // and gives 5.
        if (c == u'(')
            return zpracuj_zavorku().value_or(0.0);
        if (isDigit(c))
            return zpracuj_konstantu();
        if (isNameStart(c))
            return zpracuj_fci();
        return 0.0;  // nothing consumed: a leading "-" subtracts from this 0
    }

    double zpracuj_konstantu()
    {
        // Passes the whole text rather than the rest of it, so that the returned position counts
        // in this evaluation's own text.
        const NumberRead number = readNumber(text_, position_);
        if (number.fault != Fault::None)
            throw FaultStop{number.fault};
        position_ = number.next;
        return number.value;
    }

    double zpracuj_fci()
    {
        const int start = position_;
        while (isNameChar(current()))
            ++position_;
        const QStringView name = text_.mid(start - 1, position_ - start);

        // Table names come before the built-in functions, so a slot named like a function hides
        // it; among equal names the lowest slot wins. The name has at least one character, so
        // empty slots cannot match.
        for (std::size_t slot = 0; slot < tables_.PoleS.size(); ++slot) {
            if (tables_.PoleS[slot] == name)
                return tables_.PoleE[slot];
        }
        const std::optional<Function> function = functionByName(name);
        // An unknown name counts as 0 without a report.
        if (!function)
            return 0.0;
        if (*function == Function::Pi)
            return std::numbers::pi;
        // The two groups follow each other directly: in power(2)(3) the first read leaves the
        // position on the second "(", and the result is 8.
        if (*function == Function::Power) {
            // Both groups are read whatever the first gave, so that a broken first group
            // and the second one are reported each.
            const std::optional<double> base = zpracuj_zavorku();
            const std::optional<double> exponent = zpracuj_zavorku();
            if (!base || !exponent)
                return 0.0;
            return reported(applyPower(*base, *exponent));
        }
        const std::optional<double> argument = zpracuj_zavorku();
        if (!argument)
            return 0.0;  // already reported; no second report from the domain check
        return reported(applyFunction(*function, *argument));
    }

    double reported(const Outcome& outcome)
    {
        if (outcome.fault != Fault::None)
            throw FaultStop{outcome.fault};
        // The argument group has been read by now, so the report points behind its ")" in the
        // outer text: for "sqrt(-4)" that is position 9, the implied blank.
        if (outcome.kind != 0)
            my_chyba(outcome.kind);
        return outcome.value;
    }

    // A parenthesised group, evaluated as an evaluation of its own. No value after a
    // reported error (363, 364).
    std::optional<double> zpracuj_zavorku()
    {
        if (current() != u'(') {
            my_chyba(Text::MissingOpenParen);
            return std::nullopt;
        }
        // For "(2+3)*4" the inner text starts at 2 and the matching ")" is at 5, so three
        // characters, "2+3", are evaluated and reading resumes at the "*". The depth count skips
        // the ")" of groups nested inside.
        const int innerStart = position_ + 1;
        int depth = 1;
        for (;;) {
            ++position_;
            if (position_ >= lastPosition()) {
                position_ = lastPosition();
                my_chyba(Text::MissingCloseParen);
                return std::nullopt;
            }
            const QChar c = current();
            if (c == u'(')
                ++depth;
            else if (c == u')' && --depth == 0)
                break;
        }
        const QStringView inner = text_.mid(innerStart - 1, position_ - innerStart);
        ++position_;
        // The descent goes one level per nested group, bounded by the check in zpracuj_vyraz.
        // Errors inside still leave the group a value; only its own missing parentheses give none.
        return Evaluation(inner, tables_, state_).run();
    }

    void my_chyba(int kind)
    {
        // The added blank gives the end position a character of its own, so the processed part can
        // reach it.
        report(state_, Report{kind, text_.toString() + u' ', position_});
    }

    QStringView text_;
    const Tables& tables_;
    State& state_;
    int position_ = 1;
};

}  // namespace

static void reportNestedTooDeep(const QString& text, int position, State& state)
{
    // The formula may be tens of kilobytes: its start names it well enough.
    constexpr int kShown = 80;
    QString shown = text.size() > kShown ? text.left(kShown) + QStringLiteral("...") : text;
    // Text refused for its nesting has over 1000 characters, so it is cut to 83 with the dots, and
    // the position is brought down to 83 to stay inside the text shown.
    detail::report(state, Report{Text::NestedTooDeep, shown + u' ', std::min(position, int(shown.size()))});
}

double zpracuj_vyraz(const QString& text, const Tables& tables, State& state)
{
    // zpracuj_fci indexes PoleE with a slot found in PoleS, without a check of its own.
    Q_ASSERT(tables.PoleE.size() >= tables.PoleS.size());
    // Must come before any Evaluation is made, since the descent uses stack for each level. The
    // refusal is a counted report with value 0, not a fault.
    if (const int at = nestedTooDeepAt(text)) {
        reportNestedTooDeep(text, at, state);
        return 0.0;
    }
    try {
        return Evaluation(text, tables, state).run();
    } catch (const FaultStop& stop) {
        // The first fault since the reset is kept, while NaN is returned for this one too. Reports
        // made before the fault stay counted.
        if (state.fault == Fault::None)
            state.fault = stop.fault;
        return std::numeric_limits<double>::quiet_NaN();
    }
}

}  // namespace Kalkulacka
