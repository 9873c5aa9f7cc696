#include "engine/CompiledFormula.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Kalkulacka {

using detail::Function;

// Walks the text exactly as the recursive evaluator reads it and emits, in the order the
// evaluator computes, one instruction per value or operation. The only run-time turn in
// the evaluator's reading is a zero divisor in the middle of a product, which ends the
// product and with it the sum of that level; such a Divide carries a jump to the end of
// its level's code.
class CompiledFormula::Compiler {
public:
    Compiler(CompiledFormula& out, std::span<const QString> names) : out_(out), names_(names) {}

    bool compile(QStringView text)
    {
        compileLevel(text);
        return ok_;
    }
    int maxDepth() const { return maxDepth_; }

private:
    struct Level {
        QStringView text;
        int position = 1;
        int textIndex = -1;  // into siteTexts_, made when the level first needs a site
        std::vector<std::size_t> levelEnds;  // Divides that may end this level
    };

    static QChar at(const Level& level)
    {
        return level.position <= level.text.size() ? level.text[level.position - 1] : QChar(u' ');
    }

    void compileLevel(QStringView text)
    {
        Level level{text, 1, -1, {}};
        compileSum(level);
        for (const std::size_t divide : level.levelEnds)
            out_.program_[divide].target = std::int32_t(out_.program_.size());
    }

    void compileSum(Level& level)
    {
        compileProduct(level, Pending::None);
        while (ok_ && (at(level) == u'+' || at(level) == u'-')) {
            const bool add = at(level) == u'+';
            ++level.position;
            compileProduct(level, add ? Pending::Add : Pending::Subtract);
            append({add ? Op::Add : Op::Subtract});
        }
    }

    void compileProduct(Level& level, Pending pending)
    {
        compileFactor(level);
        while (ok_ && (at(level) == u'*' || at(level) == u'/')) {
            const bool multiply = at(level) == u'*';
            ++level.position;
            compileFactor(level);
            if (!ok_)
                return;
            if (multiply) {
                append({Op::Multiply});
                continue;
            }
            Instruction divide{Op::Divide};
            divide.index = site(level);
            divide.pending = pending;
            divide.endsLevel = at(level) == u'*' || at(level) == u'/';
            if (divide.endsLevel)
                level.levelEnds.push_back(out_.program_.size());
            append(divide);
        }
    }

    void compileFactor(Level& level)
    {
        const QChar c = at(level);
        if (c == u'(') {
            compileGroup(level);
            return;
        }
        if (detail::isDigit(c)) {
            const detail::NumberRead number = detail::readNumber(level.text, level.position);
            if (number.fault != Fault::None) {
                ok_ = false;  // the evaluator stops here on every call; let it
                return;
            }
            level.position = number.next;
            pushConstant(number.value);
            return;
        }
        if (detail::isNameStart(c)) {
            compileName(level);
            return;
        }
        pushConstant(0.0);
    }

    void compileName(Level& level)
    {
        const int start = level.position;
        while (detail::isNameChar(at(level)))
            ++level.position;
        const QStringView name = level.text.mid(start - 1, level.position - start);

        for (std::size_t slot = 0; slot < names_.size(); ++slot) {
            if (names_[slot] == name) {
                Instruction push{Op::PushValue};
                push.index = std::int32_t(slot);
                append(push);
                return;
            }
        }
        const std::optional<Function> function = detail::functionByName(name);
        if (!function) {
            pushConstant(0.0);
            return;
        }
        if (*function == Function::Pi) {
            pushConstant(std::numbers::pi);
            return;
        }
        compileGroup(level);
        if (*function == Function::Power)
            compileGroup(level);
        if (!ok_)
            return;
        Instruction call{*function == Function::Power ? Op::Power : Op::Call};
        call.function = *function;
        call.index = site(level);
        append(call);
    }

    // A group with a syntax error is left to the evaluator (it reports 363/364 each call).
    void compileGroup(Level& level)
    {
        if (!ok_)
            return;
        if (at(level) != u'(') {
            ok_ = false;
            return;
        }
        const int innerStart = level.position + 1;
        const int lastPosition = int(level.text.size()) + 1;
        int depth = 1;
        for (;;) {
            ++level.position;
            if (level.position >= lastPosition) {
                ok_ = false;
                return;
            }
            const QChar c = at(level);
            if (c == u'(')
                ++depth;
            else if (c == u')' && --depth == 0)
                break;
        }
        const QStringView inner = level.text.mid(innerStart - 1, level.position - innerStart);
        ++level.position;
        compileLevel(inner);
    }

    std::int32_t site(Level& level)
    {
        if (level.textIndex < 0) {
            level.textIndex = int(out_.siteTexts_.size());
            out_.siteTexts_.push_back(level.text.toString() + u' ');
        }
        out_.sites_.push_back({level.textIndex, level.position});
        return std::int32_t(out_.sites_.size() - 1);
    }

    void pushConstant(double value)
    {
        Instruction push{Op::PushConstant};
        push.constant = value;
        append(push);
    }

    void append(const Instruction& instruction)
    {
        switch (instruction.op) {
        case Op::PushConstant:
        case Op::PushValue: ++depth_; break;
        case Op::Add:
        case Op::Subtract:
        case Op::Multiply:
        case Op::Divide:
        case Op::Power: --depth_; break;
        case Op::Call: break;
        }
        maxDepth_ = std::max(maxDepth_, depth_);
        out_.program_.push_back(instruction);
    }

    CompiledFormula& out_;
    std::span<const QString> names_;
    bool ok_ = true;
    int depth_ = 0;
    int maxDepth_ = 0;
};

CompiledFormula::CompiledFormula(const QString& text, std::span<const QString> PoleS)
    : text_(text), slotCount_(PoleS.size())
{
    Compiler compiler(*this, PoleS);
    compiled_ = compiler.compile(text);
    if (compiled_) {
        stack_.resize(std::size_t(compiler.maxDepth()));
        return;
    }
    program_.clear();
    sites_.clear();
    siteTexts_.clear();
    names_.assign(PoleS.begin(), PoleS.end());
}

void CompiledFormula::reportAt(State& state, int kind, std::int32_t site) const
{
    const Site& where = sites_[std::size_t(site)];
    detail::report(state, Report{kind, siteTexts_[std::size_t(where.textIndex)], where.position});
}

double CompiledFormula::fallback(std::span<const double> PoleE, State& state) const
{
    return zpracuj_vyraz(text_, Tables{names_, PoleE}, state);
}

namespace {

double stopAt(State& state, Fault fault)
{
    if (state.fault == Fault::None)
        state.fault = fault;
    return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

double CompiledFormula::evaluate(std::span<const double> PoleE, State& state) const
{
    Q_ASSERT(PoleE.size() >= slotCount_);
    if (!compiled_)
        return fallback(PoleE, state);

    double* const stack = stack_.data();
    std::size_t top = 0;  // number of values on the stack
    const std::size_t size = program_.size();
    for (std::size_t ip = 0; ip < size;) {
        const Instruction& in = program_[ip++];
        switch (in.op) {
        case Op::PushConstant: stack[top++] = in.constant; break;
        case Op::PushValue: stack[top++] = PoleE[std::size_t(in.index)]; break;
        case Op::Add:
        case Op::Subtract:
        case Op::Multiply: {
            const double b = stack[--top];
            const double a = stack[top - 1];
            const double r = in.op == Op::Add ? a + b : in.op == Op::Subtract ? a - b : a * b;
            if (!std::isfinite(r)) {
                const Fault fault = detail::arithmeticFault(a, b, r);
                if (fault != Fault::None)
                    return stopAt(state, fault);
            }
            stack[top - 1] = r;
            break;
        }
        case Op::Divide: {
            const double d = stack[--top];
            if (d == 0.0) {
                reportAt(state, Text::DivisionByZero, in.index);
                stack[top - 1] = 1.0;
                if (!in.endsLevel)
                    break;
                if (in.pending != Pending::None) {
                    const double sum = stack[top - 2];
                    const double r = in.pending == Pending::Add ? sum + 1.0 : sum - 1.0;
                    if (!std::isfinite(r)) {
                        const Fault fault = detail::arithmeticFault(sum, 1.0, r);
                        if (fault != Fault::None)
                            return stopAt(state, fault);
                    }
                    stack[--top - 1] = r;
                }
                ip = std::size_t(in.target);
                break;
            }
            const double a = stack[top - 1];
            const double r = a / d;
            if (!std::isfinite(r)) {
                const Fault fault = detail::arithmeticFault(a, d, r);
                if (fault != Fault::None)
                    return stopAt(state, fault);
            }
            stack[top - 1] = r;
            break;
        }
        case Op::Call: {
            const detail::Outcome outcome = detail::applyFunction(in.function, stack[top - 1]);
            if (outcome.fault != Fault::None)
                return stopAt(state, outcome.fault);
            if (outcome.kind != 0)
                reportAt(state, outcome.kind, in.index);
            stack[top - 1] = outcome.value;
            break;
        }
        case Op::Power: {
            const double b = stack[--top];
            const detail::Outcome outcome = detail::applyPower(stack[top - 1], b);
            if (outcome.kind != 0)
                reportAt(state, outcome.kind, in.index);
            stack[top - 1] = outcome.value;
            break;
        }
        }
    }
    return stack[0];
}

}  // namespace Kalkulacka
