/*
 * Turns a formula's text once into a postfix program and evaluates that program as often as
 * needed, without reading the text again. Compiling happens in the constructor; a text the
 * compiler gives up on goes to the recursive evaluator at each call. hoist() can split the program
 * by loop level: evaluateLevel() then caches the values that stay fixed in the inner loops, and a
 * shorter residual program combines them. run() reports and faults, while the fast paths just
 * answer false. The evaluations share the object's scratch stacks, so one object serves one
 * evaluation at a time.
 */
#include "engine/CompiledFormula.h"

#include "engine/ColumnKernels.h"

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

    // Fills out_ in one pass and answers whether the whole text could be compiled. After false,
    // out_ may hold a half-built program, which the caller has to clear.
    bool compile(QStringView text)
    {
        // Each "(" with its ")" found once for the whole text, so that a group is crossed
        // in one step however deep it lies.
        base_ = text.data();
        // A stray ")" is passed over, and a "(" without a partner keeps -1, which compileGroup()
        // turns into a failure. In "(a+(b))" offset 0 maps to 6 and offset 3 to 5.
        close_.assign(std::size_t(text.size()), -1);
        std::vector<qsizetype> open;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'(') {
                open.push_back(i);
            } else if (text[i] == u')' && !open.empty()) {
                close_[std::size_t(open.back())] = i;
                open.pop_back();
            }
        }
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

    // Positions count from 1. Past its end a level reads as a blank, so callers can look one
    // character ahead without a length check.
    static QChar at(const Level& level)
    {
        return level.position <= level.text.size() ? level.text[level.position - 1] : QChar(u' ');
    }

    // The jump targets can be set only here, once the code of the whole level exists: each
    // recorded Divide gets the index just past the level's last instruction. The enclosing level
    // then goes on with exactly one value, whether the jump was taken or not.
    void compileLevel(QStringView text)
    {
        Level level{text, 1, -1, {}};
        compileSum(level);
        for (const std::size_t divide : level.levelEnds)
            out_.program_[divide].target = std::int32_t(out_.program_.size());
    }

    // Each operator is emitted after both its operands, and equal ones group from the left:
    // "a-b-c" becomes a, b, Subtract, c, Subtract. The first character that is neither "+" nor "-"
    // ends the sum, and text behind it yields no code.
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

    // `pending` names the operation waiting to combine this product with the sum already on the
    // stack; None marks the level's first product. A Divide has to know it, because leaving the
    // level early means finishing that sum itself.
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
            // The site is taken after the divisor has been read, so a report points just behind
            // it: position 4 for "a/b".
            divide.index = site(level);
            divide.pending = pending;
            // Only a divisor followed by another "*" or "/" ends the level. With b = 0,
            // "2+3/b*4+5" gives 2 + 1 = 3 and skips the rest, while "2+3/b+5" carries on with the
            // product 1 and gives 8.
            divide.endsLevel = at(level) == u'*' || at(level) == u'/';
            if (divide.endsLevel)
                level.levelEnds.push_back(out_.program_.size());
            append(divide);
        }
    }

    // Emits code that leaves exactly one value on the stack, and moves the position behind what it
    // has read.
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
        // Nothing is consumed here, which is how a leading sign works: "-3" reads as 0 and then as
        // the subtraction of 3. An empty level is likewise 0.
        pushConstant(0.0);
    }

    void compileName(Level& level)
    {
        const int start = level.position;
        while (detail::isNameChar(at(level)))
            ++level.position;
        const QStringView name = level.text.mid(start - 1, level.position - start);

        // Slots are searched before functions, so a table name hides a function of the same name,
        // and the first of two equal names wins. A name found in neither place counts as 0.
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
        // The argument group has to follow the name directly. A power takes two groups in a row,
        // as in name(a)(b), which become the first and second argument of applyPower().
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
        // A "(" inside a group closes inside it, if at all: its ")" is the one the
        // evaluator's scan of this level would meet.
        const qsizetype open = offsetOf(level) + level.position - 1;
        const qsizetype close = close_[std::size_t(open)];
        if (close < 0) {
            ok_ = false;
            return;
        }
        // Positions count from 1, offsets from 0. For "(a+b)" at position 1, open is 0 and close
        // is 4: the inner text starts at position 2, is 3 characters long, and reading resumes at
        // position 6.
        const int innerStart = level.position + 1;
        level.position += int(close - open);
        const QStringView inner = level.text.mid(innerStart - 1, level.position - innerStart);
        ++level.position;
        // A group is a level of its own, so a zero divisor inside it can cut short only the group,
        // not the text around it.
        compileLevel(inner);
    }

    // The sites of one level share a single entry in siteTexts_, so a level that cannot report
    // adds none. The returned index is what an instruction carries to reportAt().
    std::int32_t site(Level& level)
    {
        if (level.textIndex < 0) {
            level.textIndex = int(out_.siteTexts_.size());
            out_.siteTexts_.push_back({std::int32_t(offsetOf(level)), std::int32_t(level.text.size())});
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

    // Tracks the stack depth along with the code, since the stack is sized from its maximum:
    // "a+b*c" goes 1, 2, 3, 2, 1, so 3. A jump does not upset the count, because it arrives with
    // the same depth as the code it skips.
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
        default: break;  // calls, and the operations only a split program holds
        }
        maxDepth_ = std::max(maxDepth_, depth_);
        out_.program_.push_back(instruction);
    }

    qsizetype offsetOf(const Level& level) const { return level.text.data() - base_; }

    CompiledFormula& out_;
    std::span<const QString> names_;
    const QChar* base_ = nullptr;
    std::vector<qsizetype> close_;  // per character: the offset of a "("'s ")", or -1
    bool ok_ = true;
    int depth_ = 0;
    int maxDepth_ = 0;
};

CompiledFormula::CompiledFormula(const QString& text, std::span<const QString> PoleS)
    : text_(text), slotCount_(PoleS.size())
{
    // The nesting test comes first because the compiler recurses for each group. A successful
    // compile keeps no names, as its instructions refer to slots by index; value tables passed
    // later must therefore follow the order of PoleS.
    Compiler compiler(*this, PoleS);
    // A formula nested too deep is left to the evaluator, which refuses it.
    compiled_ = nestedTooDeepAt(text) == 0 && compiler.compile(text);
    if (compiled_) {
        // The split code fits this size too: a cached part pushes one value where its own code
        // needed room for at least one.
        stack_.resize(std::size_t(compiler.maxDepth()) + 1);  // + the value below the first push
        return;
    }
    // A failed compile can leave partial code behind. It is dropped, and the names are copied
    // because fallback() has to hand them to the evaluator.
    program_.clear();
    sites_.clear();
    siteTexts_.clear();
    names_.assign(PoleS.begin(), PoleS.end());
}

// The position counts within the level's text, not within the whole formula: in "2*(a/b)" the
// level is "a/b", and a zero b is reported at position 4. The added blank gives that position a
// character to stand on. The text is cut out only when there is something to report.
void CompiledFormula::reportAt(State& state, int kind, std::int32_t site) const
{
    const Site& where = sites_[std::size_t(site)];
    const SiteText& text = siteTexts_[std::size_t(where.textIndex)];
    detail::report(state, Report{kind, text_.mid(text.start, text.length) + u' ', where.position});
}

double CompiledFormula::fallback(std::span<const double> PoleE, State& state) const
{
    return zpracuj_vyraz(text_, Tables{names_, PoleE}, state);
}

namespace {

double stopAt(State& state, Fault fault)
{
    // The first fault stays on record; a later one does not replace it.
    if (state.fault == Fault::None)
        state.fault = fault;
    return std::numeric_limits<double>::quiet_NaN();
}

constexpr auto kAdd = [](double a, double b) { return a + b; };
constexpr auto kSubtract = [](double a, double b) { return a - b; };
constexpr auto kMultiply = [](double a, double b) { return a * b; };

}  // namespace

// Runs the unsplit program, so the result does not depend on whether the cached parts are up to
// date. program_ holds no cached operations, which is why cache_ may be empty here.
double CompiledFormula::evaluateWhole(std::span<const double> PoleE, State& state) const
{
    Q_ASSERT(PoleE.size() >= slotCount_);
    if (!compiled_)
        return fallback(PoleE, state);
    return run(program_.data(), program_.size(), PoleE.data(), cache_.data(), state);
}

// The top of the stack is kept in `top` (a register), the values below it in stack_;
// the first push stores a meaningless value at the bottom.
double CompiledFormula::run(const Instruction* code, std::size_t size, const double* E, const double* cache,
                            State& state) const
{
    double* const stack = stack_.data();
    std::size_t below = 0;  // number of values under the top
    double top = 0.0;
    Fault fault = Fault::None;
    // top := a op b; false (and `fault` set) on a floating-point fault.
    const auto apply = [&](double a, double b, auto op) {
        const double r = op(a, b);
        // arithmeticFault() can answer None for a result that is not finite; that value is then
        // kept and the run goes on.
        if (!std::isfinite(r)) [[unlikely]] {
            fault = detail::arithmeticFault(a, b, r);
            if (fault != Fault::None)
                return false;
        }
        top = r;
        return true;
    };
    std::size_t ip = 0;
    // top := a / d. A zero divisor gives the product 1 and may end the product's level:
    // the level's sum so far +/- 1 and a jump to the level's end.
    const auto divide = [&](const Instruction& in, double a, double d) {
        // Both signed zeros fail this test, while a NaN divisor passes it and is divided as usual.
        if (d != 0.0) [[likely]]
            return apply(a, d, [](double x, double y) { return x / y; });
        reportAt(state, Text::DivisionByZero, in.index);
        top = 1.0;
        if (!in.endsLevel)
            return true;
        // The stack holds the level's sum under the abandoned product. It is popped and combined
        // with 1 here, because the jump passes over the Add or Subtract that would have done so.
        // For a level's first product there is no such sum, and the 1 alone is the level's value.
        if (in.pending != Pending::None) {
            const double sum = stack[--below];
            const double r = in.pending == Pending::Add ? sum + 1.0 : sum - 1.0;
            if (!std::isfinite(r)) {
                fault = detail::arithmeticFault(sum, 1.0, r);
                if (fault != Fault::None)
                    return false;
            }
            top = r;
        }
        ip = std::size_t(in.target);
        return true;
    };
    while (ip < size) {
        const Instruction& in = code[ip++];
        bool ok = true;
        switch (in.op) {
        case Op::PushConstant: stack[below++] = top; top = in.constant; break;
        case Op::PushValue: stack[below++] = top; top = E[in.index]; break;
        case Op::PushCached: stack[below++] = top; top = cache[in.index]; break;
        // The top is the right operand and the value under it the left one, an order that matters
        // for Subtract and Divide.
        case Op::Add: ok = apply(stack[--below], top, kAdd); break;
        case Op::Subtract: ok = apply(stack[--below], top, kSubtract); break;
        case Op::Multiply: ok = apply(stack[--below], top, kMultiply); break;
        case Op::Divide: ok = divide(in, stack[--below], top); break;
        // The fused forms take the top as the left operand and find the right one through the
        // instruction, so the values below stay where they are.
        case Op::AddValue: ok = apply(top, E[in.operand], kAdd); break;
        case Op::SubtractValue: ok = apply(top, E[in.operand], kSubtract); break;
        case Op::MultiplyValue: ok = apply(top, E[in.operand], kMultiply); break;
        case Op::DivideValue: ok = divide(in, top, E[in.operand]); break;
        case Op::AddCached: ok = apply(top, cache[in.operand], kAdd); break;
        case Op::SubtractCached: ok = apply(top, cache[in.operand], kSubtract); break;
        case Op::MultiplyCached: ok = apply(top, cache[in.operand], kMultiply); break;
        case Op::DivideCached: ok = divide(in, top, cache[in.operand]); break;
        case Op::AddConstant: ok = apply(top, in.constant, kAdd); break;
        case Op::SubtractConstant: ok = apply(top, in.constant, kSubtract); break;
        case Op::MultiplyConstant: ok = apply(top, in.constant, kMultiply); break;
        case Op::DivideConstant: ok = divide(in, top, in.constant); break;
        case Op::Call: {
            const detail::Outcome outcome = detail::applyFunction(in.function, top);
            // A fault ends the evaluation before the outcome's kind is looked at, so nothing is
            // reported for it. A mere report is passed on, and the run continues with the value
            // supplied.
            if (outcome.fault != Fault::None)
                return stopAt(state, outcome.fault);
            if (outcome.kind != 0)
                reportAt(state, outcome.kind, in.index);
            top = outcome.value;
            break;
        }
        case Op::Power: {
            const detail::Outcome outcome = detail::applyPower(stack[--below], top);
            if (outcome.kind != 0)
                reportAt(state, outcome.kind, in.index);
            top = outcome.value;
            break;
        }
        }
        if (!ok) [[unlikely]]
            return stopAt(state, fault);
    }
    return top;
}

// The same arithmetic without a State: a zero divisor, a non-finite result, a report or a fault
// gives false and leaves `value` untouched. As it gives up there, it needs no jumps. A part may
// thus hold a Divide whose pending sum lies outside it, such as a/b*a in "c+a/b*a" when only c
// belongs to the innermost loop.
bool CompiledFormula::runClean(const Instruction* code, std::size_t size, const double* E, double& value) const
{
    double* const stack = stack_.data();
    std::size_t below = 0;
    double top = 0.0;
    const double* const cache = cache_.data();
    const auto apply = [&](double a, double b, auto op) {
        top = op(a, b);
        return std::isfinite(top);
    };
    const auto divide = [&](double a, double d) { return d != 0.0 && apply(a, d, [](double x, double y) { return x / y; }); };
    for (std::size_t ip = 0; ip < size; ++ip) {
        const Instruction& in = code[ip];
        bool ok = true;
        switch (in.op) {
        case Op::PushConstant: stack[below++] = top; top = in.constant; break;
        case Op::PushValue: stack[below++] = top; top = E[in.index]; break;
        case Op::PushCached: stack[below++] = top; top = cache[in.index]; break;
        case Op::Add: ok = apply(stack[--below], top, kAdd); break;
        case Op::Subtract: ok = apply(stack[--below], top, kSubtract); break;
        case Op::Multiply: ok = apply(stack[--below], top, kMultiply); break;
        case Op::Divide: ok = divide(stack[--below], top); break;
        case Op::AddValue: ok = apply(top, E[in.operand], kAdd); break;
        case Op::SubtractValue: ok = apply(top, E[in.operand], kSubtract); break;
        case Op::MultiplyValue: ok = apply(top, E[in.operand], kMultiply); break;
        case Op::DivideValue: ok = divide(top, E[in.operand]); break;
        case Op::AddCached: ok = apply(top, cache[in.operand], kAdd); break;
        case Op::SubtractCached: ok = apply(top, cache[in.operand], kSubtract); break;
        case Op::MultiplyCached: ok = apply(top, cache[in.operand], kMultiply); break;
        case Op::DivideCached: ok = divide(top, cache[in.operand]); break;
        case Op::AddConstant: ok = apply(top, in.constant, kAdd); break;
        case Op::SubtractConstant: ok = apply(top, in.constant, kSubtract); break;
        case Op::MultiplyConstant: ok = apply(top, in.constant, kMultiply); break;
        case Op::DivideConstant: ok = divide(top, in.constant); break;
        case Op::Call: {
            const detail::Outcome outcome = detail::applyFunction(in.function, top);
            ok = outcome.fault == Fault::None && outcome.kind == 0 && std::isfinite(outcome.value);
            top = outcome.value;
            break;
        }
        case Op::Power: {
            const detail::Outcome outcome = detail::applyPower(stack[--below], top);
            ok = outcome.kind == 0 && std::isfinite(outcome.value);
            top = outcome.value;
            break;
        }
        }
        if (!ok)
            return false;
    }
    value = top;
    return true;
}

// Recomputes the parts of one level from PoleE. Levels have to be evaluated from the outermost
// inwards, because a part may read cached values of lower levels. After a slot has changed, its
// level and the deeper ones are due again.
void CompiledFormula::evaluateLevel(int level, std::span<const double> PoleE) const
{
    if (!hasPartsAt(level))
        return;
    const double* const E = PoleE.data();
    const std::int32_t last = levelParts_[std::size_t(level) + 1];
    for (std::int32_t k = levelParts_[std::size_t(level)]; k < last; ++k) {
        const Part& part = parts_[std::size_t(k)];
        double value = 0.0;
        const bool clean = runClean(partCode_.data() + part.begin, std::size_t(part.end - part.begin), E, value);
        // A part that failed caches 0.0 as a filler. Deeper parts may compute with it and still
        // come out clean, so the cache counts only while dirtyParts_ is 0.
        cache_[std::size_t(k)] = value;
        const std::uint8_t dirty = clean ? 0 : 1;
        // Adds just the change: +1 from clean to dirty, -1 back again, 0 when the state stays. The
        // count thus remains right however often a level is evaluated.
        dirtyParts_ += int(dirty) - int(dirty_[std::size_t(k)]);
        dirty_[std::size_t(k)] = dirty;
    }
}

bool CompiledFormula::readsAny(std::span<const bool> mask) const
{
    if (!compiled_)
        return true;  // the evaluator reads every name of the table
    // Looks through program_ and not the split code, where a fused operation can read a slot
    // without a PushValue. A slot beyond the end of the mask counts as not set.
    for (const Instruction& in : program_)
        if (in.op == Op::PushValue && std::size_t(in.index) < mask.size() && mask[std::size_t(in.index)])
            return true;
    return false;
}

namespace {

// One value of the column evaluation's stack: a column, or one value for every element.
using Column = columns::Operand;

// Bounds the array that evaluateColumns() keeps on the call stack; a formula that needs more depth
// is refused there.
constexpr std::size_t kMaxColumnDepth = 64;
constexpr double kLargest = std::numeric_limits<double>::max();

inline bool finite(double r) { return std::fabs(r) <= kLargest; }

// Has no answer of its own for a zero divisor, so the caller tests for one first.
inline double scalarOp(columns::Operation op, double a, double b)
{
    switch (op) {
    case columns::Operation::Add: return a + b;
    case columns::Operation::Subtract: return a - b;
    case columns::Operation::Multiply: return a * b;
    case columns::Operation::Divide: return a / b;
    }
    return 0.0;
}

}  // namespace

// Evaluates the formula for `count` elements in one walk over the code. On false nothing has been
// reported and `out` may be partly written, so the elements have to be evaluated one by one. `out`
// must not be one of the input columns: in "x*x+y" it receives x*x before y is read.
bool CompiledFormula::evaluateColumns(std::span<const double> PoleE, std::span<const double* const> columns, int count,
                                      double* out) const
{
    // With a dirty part the residual would read a filler from the cache. Once the program is
    // split, only slots of the innermost level may come as columns, since the parts were computed
    // from the single values in PoleE.
    if (!compiled_ || (hoisted_ && dirtyParts_ != 0) || count < 0)
        return false;
    const Instruction* const code = hoisted_ ? residual_.data() : program_.data();
    const std::size_t size = hoisted_ ? residual_.size() : program_.size();
    const std::size_t n = std::size_t(count);
    const std::size_t depth = stack_.size();
    if (depth > kMaxColumnDepth || size == 0)
        return false;
    // The buffer is only ever enlarged here, so later calls of the same size or smaller allocate
    // nothing. A depth of 4 and 100 elements take 400 doubles.
    if (columnStack_.size() < depth * n)
        columnStack_.resize(depth * n);
    double* const buffers = columnStack_.data();
    // The column of a value at stack depth d goes into buffer d; at depth 0 (the result's)
    // straight into `out`.
    const auto target = [&](std::size_t d) { return d == 0 ? out : buffers + d * n; };
    Column stack[kMaxColumnDepth];
    std::size_t top = 0;  // values on the stack
    const double* const E = PoleE.data();
    const double* const cache = cache_.data();

    // The value a slot reads: its column, or its scalar.
    const auto slot = [&](std::int32_t index) {
        const std::size_t s = std::size_t(index);
        // A null entry, or an index past the end of the columns, means that the slot has one value
        // for all elements.
        if (s < columns.size() && columns[s])
            return Column{columns[s], 0.0};
        return Column{nullptr, E[s]};
    };
    // The value below the top := it op b.
    const auto binary = [&](columns::Operation op, const Column& b) {
        // For a plain operation pop() has already run as the argument, so top - 1 is now the left
        // operand. For a fused one nothing was popped, and it is the current top.
        Column& a = stack[top - 1];
        // Two single values give a single value, so whatever does not vary over the elements is
        // computed once instead of n times.
        if (!a.data && !b.data) {
            if (op == columns::Operation::Divide && b.scalar == 0.0)
                return false;
            a.scalar = scalarOp(op, a.scalar, b.scalar);
            return finite(a.scalar);
        }
        // The result goes to the buffer of the left operand's own depth. The right operand lies in
        // a deeper buffer or in an input column, so it is not overwritten while it is being read.
        double* const t = target(top - 1);
        if (!columns::Binary(op, a, b, t, n))
            return false;
        a.data = t;
        return true;
    };
    const auto pop = [&] { return stack[--top]; };
    // Applies a function element by element; false when one would report or fault.
    const auto elementwise = [&](auto f) {
        Column& a = stack[top - 1];
        if (!a.data) {
            const detail::Outcome outcome = f(a.scalar);
            a.scalar = outcome.value;
            return outcome.kind == 0 && outcome.fault == Fault::None && finite(outcome.value);
        }
        double* const t = target(top - 1);
        // One element that would report or fault gives up the whole column, because a report has
        // to be made by the one-at-a-time evaluation.
        for (std::size_t j = 0; j < n; ++j) {
            const detail::Outcome outcome = f(a.data[j]);
            if (outcome.kind != 0 || outcome.fault != Fault::None || !finite(outcome.value))
                return false;
            t[j] = outcome.value;
        }
        a.data = t;
        return true;
    };

    using columns::Operation;
    for (std::size_t ip = 0; ip < size; ++ip) {
        const Instruction& in = code[ip];
        bool good = true;
        switch (in.op) {
        case Op::PushConstant: stack[top++] = Column{nullptr, in.constant}; break;
        case Op::PushValue: stack[top++] = slot(in.index); break;
        case Op::PushCached: stack[top++] = Column{nullptr, cache[in.index]}; break;
        case Op::Add: good = binary(Operation::Add, pop()); break;
        case Op::Subtract: good = binary(Operation::Subtract, pop()); break;
        case Op::Multiply: good = binary(Operation::Multiply, pop()); break;
        case Op::Divide: good = binary(Operation::Divide, pop()); break;
        case Op::AddValue: good = binary(Operation::Add, slot(in.operand)); break;
        case Op::SubtractValue: good = binary(Operation::Subtract, slot(in.operand)); break;
        case Op::MultiplyValue: good = binary(Operation::Multiply, slot(in.operand)); break;
        case Op::DivideValue: good = binary(Operation::Divide, slot(in.operand)); break;
        case Op::AddCached: good = binary(Operation::Add, Column{nullptr, cache[in.operand]}); break;
        case Op::SubtractCached: good = binary(Operation::Subtract, Column{nullptr, cache[in.operand]}); break;
        case Op::MultiplyCached: good = binary(Operation::Multiply, Column{nullptr, cache[in.operand]}); break;
        case Op::DivideCached: good = binary(Operation::Divide, Column{nullptr, cache[in.operand]}); break;
        case Op::AddConstant: good = binary(Operation::Add, Column{nullptr, in.constant}); break;
        case Op::SubtractConstant: good = binary(Operation::Subtract, Column{nullptr, in.constant}); break;
        case Op::MultiplyConstant: good = binary(Operation::Multiply, Column{nullptr, in.constant}); break;
        case Op::DivideConstant: good = binary(Operation::Divide, Column{nullptr, in.constant}); break;
        case Op::Call:
            good = elementwise([&](double x) { return detail::applyFunction(in.function, x); });
            break;
        case Op::Power: {
            const Column b = pop();
            Column& a = stack[top - 1];
            // Power has no fused form, so both operands come from the stack. Either may be a
            // column or a single value; only two single values allow one computation for all
            // elements.
            if (!a.data && !b.data) {
                const detail::Outcome outcome = detail::applyPower(a.scalar, b.scalar);
                good = outcome.kind == 0 && finite(outcome.value);
                a.scalar = outcome.value;
                break;
            }
            double* const t = target(top - 1);
            for (std::size_t j = 0; j < n && good; ++j) {
                const detail::Outcome outcome =
                    detail::applyPower(a.data ? a.data[j] : a.scalar, b.data ? b.data[j] : b.scalar);
                good = outcome.kind == 0 && finite(outcome.value);
                t[j] = outcome.value;
            }
            a.data = t;
            break;
        }
        }
        if (!good)
            return false;
    }
    if (top != 1)
        return false;
    // A formula without columns leaves one value, which is spread over `out`. A bare slot such as
    // "x" still points at its input column and is copied. Otherwise the last operation wrote to
    // depth 0, which is `out` itself.
    const Column& result = stack[0];
    if (!result.data)
        std::fill(out, out + n, result.scalar);
    else if (result.data != out)
        std::copy(result.data, result.data + n, out);
    return true;
}

// Splits the program into the parts of each loop level and the innermost rest.
//
// The program is the postfix form of a tree: every value (a push, or an operation with
// its operands) is a contiguous run of instructions ending with its root. A value's level
// is the innermost loop among the slots it reads. A part is a value that is not a single
// push, whose level is below the innermost loop, and whose parent lies deeper (or which is
// the whole formula); its code is its own run of instructions with the parts inside it
// replaced by their values. The only jumps (a zero divisor ending its level) lead to the
// end of a parenthesised level; such an end never falls inside a part that does not hold
// the jump, so every jump keeps its place in the code that holds it.
class CompiledFormula::Splitter {
public:
    // Rebuilds the tree by walking the program with instruction numbers in place of values. An
    // instruction that does not fit, or a stack that does not end with one value, leaves valid_
    // false, and split() then refuses.
    Splitter(const CompiledFormula& formula, std::span<const int> slotLevels, int innermost)
        : program_(formula.program_), count_(program_.size())
    {
        level_.assign(count_, 0);
        start_.assign(count_, 0);
        left_.assign(count_, -1);
        right_.assign(count_, -1);
        parent_.assign(count_, -1);
        part_.assign(count_, -1);
        std::vector<int> values;
        for (std::size_t i = 0; i < count_; ++i) {
            const Instruction& in = program_[i];
            const int node = int(i);
            switch (in.op) {
            case Op::PushConstant: start_[i] = node; break;
            case Op::PushValue: {
                const std::size_t slot = std::size_t(in.index);
                // A slot without a given level counts as innermost, the cautious choice, as
                // nothing that reads it is then cached. Given levels are clamped, so -1 acts as 0.
                // Constants keep level 0.
                level_[i] = slot < slotLevels.size() ? std::clamp(slotLevels[slot], 0, innermost) : innermost;
                start_[i] = node;
                break;
            }
            case Op::Call: {
                if (values.empty())
                    return;
                const int a = values.back();
                values.pop_back();
                link(node, a, -1);
                break;
            }
            case Op::Add:
            case Op::Subtract:
            case Op::Multiply:
            case Op::Divide:
            case Op::Power: {
                if (values.size() < 2)
                    return;
                const int b = values.back();
                values.pop_back();
                const int a = values.back();
                values.pop_back();
                link(node, a, b);
                break;
            }
            default: return;  // the compiled program holds no other operation
            }
            values.push_back(node);
        }
        if (values.size() != 1)
            return;
        root_ = values.back();
        innermost_ = innermost;
        valid_ = true;
    }

    // With innermost 2 and a, b, c at levels 0, 1, 2, "(a*a+b)*c" gives part 0 = a*a, part 1 =
    // part 0 + b, and the residual part 1 * c. The lists in `out` are appended to, so they must be
    // empty beforehand.
    bool split(CompiledFormula& out)
    {
        if (!valid_)
            return false;
        // The parts in level order (inner parts first), and within a level in program order.
        std::vector<int> roots;
        for (std::size_t i = 0; i < count_; ++i)
            if (isPartRoot(int(i)))
                roots.push_back(int(i));
        // An inner part has a strictly lower level than the part around it, so this order puts
        // each value into the cache before a part that reads it.
        std::stable_sort(roots.begin(), roots.end(), [&](int a, int b) { return level_[a] < level_[b]; });
        // The numbers must be complete before the first codeOf(), which looks in part_ to see what
        // to replace.
        for (std::size_t k = 0; k < roots.size(); ++k)
            part_[std::size_t(roots[k])] = int(k);

        // Level L owns the parts from levelParts_[L] up to, but not including, levelParts_[L + 1].
        // Part levels 0, 0, 2 with innermost 3 give 0, 2, 2, 3, 3, so level 1 is empty. The
        // closing entry lets the innermost level be looked up like the others.
        out.levelParts_.assign(std::size_t(innermost_) + 1, 0);
        for (std::size_t k = 0; k < roots.size(); ++k) {
            const int root = roots[k];
            Part part;
            part.level = level_[std::size_t(root)];
            part.begin = std::int32_t(out.partCode_.size());
            std::vector<Instruction> code = codeOf(root);
            out.partCode_.insert(out.partCode_.end(), code.begin(), code.end());
            part.end = std::int32_t(out.partCode_.size());
            out.parts_.push_back(part);
        }
        for (int level = 0; level <= innermost_; ++level) {
            std::int32_t first = std::int32_t(roots.size());
            for (std::size_t k = 0; k < roots.size(); ++k)
                if (level_[std::size_t(roots[k])] >= level) {
                    first = std::int32_t(k);
                    break;
                }
            out.levelParts_[std::size_t(level)] = first;
        }
        out.levelParts_.push_back(std::int32_t(roots.size()));
        // The root is not replaced by its own cached value even when it is a part itself, so the
        // residual holds at least one instruction.
        out.residual_ = codeOf(root_);
        return true;
    }

private:
    // A value is as deep as its deepest operand. Its run starts where that of its left operand
    // starts, because postfix code puts that one first. A call passes -1 for b.
    void link(int node, int a, int b)
    {
        const std::size_t i = std::size_t(node);
        left_[i] = a;
        right_[i] = b;
        parent_[std::size_t(a)] = node;
        level_[i] = level_[std::size_t(a)];
        if (b >= 0) {
            parent_[std::size_t(b)] = node;
            level_[i] = std::max(level_[i], level_[std::size_t(b)]);
        }
        start_[i] = start_[std::size_t(a)];
    }

    static bool isPush(Op op) { return op == Op::PushConstant || op == Op::PushValue || op == Op::PushCached; }

    bool isPartRoot(int node) const
    {
        const std::size_t i = std::size_t(node);
        if (isPush(program_[i].op) || level_[i] >= innermost_)
            return false;
        // The root has parent -1, so it must be recognised before the parent's level is looked up.
        return node == root_ || level_[std::size_t(parent_[i])] > level_[i];
    }

    // The code of the value rooted at `root`, inner parts replaced by their values, jumps
    // moved with the code and pushes fused into the operations that take them.
    std::vector<Instruction> codeOf(int root)
    {
        std::vector<Instruction> code;
        std::vector<int> at(count_, -1);  // new place of an original instruction
        std::vector<std::pair<std::size_t, int>> jumps;
        appendNode(root, root, code, at, jumps);
        const int first = start_[std::size_t(root)];
        // An old target may have no place of its own in the new code; the search then moves on to
        // the next instruction that has one. If none follows up to the root, the jump goes to the
        // end of this code.
        for (const auto& [place, target] : jumps) {
            std::int32_t moved = std::int32_t(code.size());
            for (int j = std::max(target, first); j <= root; ++j)
                if (at[std::size_t(j)] >= 0) {
                    moved = at[std::size_t(j)];
                    break;
                }
            code[place].target = moved;
        }
        return fuse(code);
    }

    void appendNode(int node, int root, std::vector<Instruction>& code, std::vector<int>& at,
                  std::vector<std::pair<std::size_t, int>>& jumps)
    {
        const std::size_t i = std::size_t(node);
        if (node != root && part_[i] >= 0) {
            Instruction cached{Op::PushCached};
            cached.index = part_[i];
            // The place is noted under the part's first instruction, not its root, because a jump
            // to the beginning of the part has to land on this push.
            at[std::size_t(start_[i])] = int(code.size());
            code.push_back(cached);
            return;
        }
        if (left_[i] >= 0)
            appendNode(left_[i], root, code, at, jumps);
        if (right_[i] >= 0)
            appendNode(right_[i], root, code, at, jumps);
        at[i] = int(code.size());
        // The target still counts in the old program; codeOf() translates it once all places are
        // known.
        if (program_[i].op == Op::Divide && program_[i].endsLevel)
            jumps.emplace_back(code.size(), program_[i].target);
        code.push_back(program_[i]);
    }

    // A push right before a binary operation is its right operand: one instruction does both.
    static std::vector<Instruction> fuse(const std::vector<Instruction>& code)
    {
        // An operation that a jump leads to is not fused. The jump arrives with the right operand
        // already computed, whereas the fused form would apply the operand of the push that was
        // skipped.
        std::vector<bool> isTarget(code.size() + 1, false);
        for (const Instruction& in : code)
            if (in.op == Op::Divide && in.endsLevel)
                isTarget[std::size_t(in.target)] = true;
        std::vector<Instruction> out;
        // For "a/b*c" the code a, b, Divide, c, Multiply becomes a, DivideValue b, MultiplyValue
        // c. The places are then 0, 1, 1, 2, 2, and 3 for the end, so the Divide's target changes
        // from 5 to 3.
        std::vector<std::int32_t> moved(code.size() + 1, 0);
        for (std::size_t i = 0; i < code.size(); ++i) {
            moved[i] = std::int32_t(out.size());
            const Instruction& in = code[i];
            const int kind = binaryKind(in.op);
            if (kind >= 0 && !out.empty() && isPush(out.back().op) && i > 0 && !isTarget[i]) {
                const Instruction push = out.back();
                Instruction fused = in;
                const int source = push.op == Op::PushValue ? 0 : push.op == Op::PushCached ? 1 : 2;
                // Relies on the order of the enum: four Value forms, four Cached, four Constant,
                // each in the order of binaryKind(). A cached push before a Multiply gives
                // AddValue + 4 + 2, which is MultiplyCached.
                fused.op = Op(int(Op::AddValue) + source * 4 + kind);
                // The push's index goes into `operand`, because a Divide still needs its own
                // `index` for the report site.
                fused.operand = push.index;
                fused.constant = push.constant;
                out.back() = fused;
                moved[i] = std::int32_t(out.size()) - 1;
                continue;
            }
            out.push_back(in);
        }
        moved[code.size()] = std::int32_t(out.size());
        // Targets are translated last: the jumps lead forward, to places not yet known when the
        // Divide itself is copied.
        for (Instruction& in : out)
            if (in.op == Op::Divide || in.op == Op::DivideValue || in.op == Op::DivideCached ||
                in.op == Op::DivideConstant)
                if (in.endsLevel)
                    in.target = moved[std::size_t(in.target)];
        return out;
    }

    // Add 0, Subtract 1, Multiply 2, Divide 3 (the order of the fused operations); -1 else.
    static int binaryKind(Op op)
    {
        switch (op) {
        case Op::Add: return 0;
        case Op::Subtract: return 1;
        case Op::Multiply: return 2;
        case Op::Divide: return 3;
        default: return -1;
        }
    }

    // Refers to the formula's own program. split() writes to other members of the same formula, so
    // the code read here does not change meanwhile.
    const std::vector<Instruction>& program_;
    const std::size_t count_;
    // One entry per instruction: loop level, start of its run, operands, parent and part number,
    // with -1 for an operand, parent or part that does not exist.
    std::vector<int> level_, start_, left_, right_, parent_, part_;
    int root_ = -1;
    int innermost_ = 0;
    bool valid_ = false;
};

// slotLevels gives the loop of each slot, from 0 for the outermost to `innermost`. With innermost
// below 1 there is no outer loop to cache for, and the whole program stays in use.
void CompiledFormula::hoist(std::span<const int> slotLevels, int innermost)
{
    unhoist();
    if (!compiled_ || innermost < 1)
        return;
    Splitter splitter(*this, slotLevels, innermost);
    if (!splitter.split(*this)) {
        unhoist();
        return;
    }
    cache_.assign(parts_.size(), 0.0);
    // Nothing is computed yet: the whole program runs until every part has been.
    dirty_.assign(parts_.size(), 1);
    // Without parts the count is 0 at once, and the residual, which is then the whole program in
    // fused form, can be used straight away.
    dirtyParts_ = int(parts_.size());
    hoisted_ = true;
}

// Leaves program_ alone, so evaluation of the whole formula goes on as before. hoist() calls this
// first, since split() appends to these lists.
void CompiledFormula::unhoist()
{
    hoisted_ = false;
    residual_.clear();
    partCode_.clear();
    parts_.clear();
    levelParts_.clear();
    cache_.clear();
    dirty_.clear();
    dirtyParts_ = 0;
}

}  // namespace Kalkulacka
