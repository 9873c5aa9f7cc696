// A prepared formula parsed once into a postfix program over a value stack, for the
// RUN's class combination, where the same formula is evaluated for every combination.
//
// Names are resolved against the names table (PoleS) when the formula is compiled, so a
// compiled formula is valid for as long as the names table does not change; the values
// (PoleE) are read at every evaluation. evaluate() gives the values, error reports,
// BylaKalkChyba effects and faults of Kalkulacka::zpracuj_vyraz, bit for bit: the
// program performs the same operations in the same order. A text the compiler does not
// reproduce exactly (one with a syntax error or a number that faults) keeps the text and
// is evaluated by zpracuj_vyraz instead.
//
// In the RUN's loop nest a part of a formula that reads only the slots of outer loops has
// the same value for every combination of the inner ones. hoist() splits the program by
// loop level: evaluateLevel(k) computes the parts whose last slot is set by loop k, once
// per iteration of that loop, and evaluate() then runs only the rest. Every part performs
// the same operations in the same order as the whole program; a part whose evaluation
// would report an error or fault is not used: evaluate() then runs the whole program,
// which reports it at the very combination and place the plain route does.
//
// evaluate() does not allocate. One object must not be evaluated from two threads at once
// (it owns its value stack and the values of its parts).
#pragma once

#include "engine/Kalkulacka.h"

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace Kalkulacka {

class CompiledFormula {
public:
    CompiledFormula() = default;
    CompiledFormula(const QString& text, std::span<const QString> PoleS);

    // True when the formula runs as a program; false when it falls back to zpracuj_vyraz.
    bool isCompiled() const { return compiled_; }
    const QString& text() const { return text_; }

    // PoleE must be at least as long as the names table the formula was compiled with.
    double evaluate(std::span<const double> PoleE, State& state) const
    {
        if (hoisted_ && dirtyParts_ == 0) [[likely]]
            return run(residual_.data(), residual_.size(), PoleE.data(), cache_.data(), state);
        return evaluateWhole(PoleE, state);
    }
    // The whole program, whether hoisted or not.
    double evaluateWhole(std::span<const double> PoleE, State& state) const;

    // Splits the program for a loop nest: slotLevels[s] is the loop (1 = outermost) that
    // sets slot s, 0 for a slot no loop sets; `innermost` is the innermost loop. Slots
    // past the end of slotLevels count as innermost. A formula that falls back to the
    // evaluator is not split.
    void hoist(std::span<const int> slotLevels, int innermost);
    void unhoist();
    bool isHoisted() const { return hoisted_; }
    // True when loop `level` has parts of this formula to compute.
    bool hasPartsAt(int level) const
    {
        return hoisted_ && level >= 0 && std::size_t(level) + 1 < levelParts_.size() &&
               levelParts_[std::size_t(level)] != levelParts_[std::size_t(level) + 1];
    }
    // Computes the parts of loop `level` from the current values: once per iteration of
    // that loop, after its slots are set and before an inner loop runs (level 0: once
    // before the loops). Reports nothing and leaves no state.
    void evaluateLevel(int level, std::span<const double> PoleE) const;
    // The innermost loop at once: out[j] := what evaluate() gives when every slot s with
    // columns[s] set reads columns[s][j] (the others read PoleE), for j < count. False
    // (out undefined) when some element would report an error, fault or meet a value that
    // is not finite, or a part is not usable: the caller then evaluates one combination
    // at a time, which reports exactly as the whole program does. `out` must not be one
    // of the columns.
    bool evaluateColumns(std::span<const double> PoleE, std::span<const double* const> columns, int count,
                         double* out) const;
    // True when the formula reads some slot s with mask[s] set.
    bool readsAny(std::span<const bool> mask) const;

    // Instructions the innermost loop runs (the whole program when not hoisted).
    std::size_t innermostSize() const { return hoisted_ ? residual_.size() : program_.size(); }

private:
    enum class Op : std::uint8_t {
        PushConstant, PushValue, PushCached, Add, Subtract, Multiply, Divide, Call, Power,
        // A binary operation whose right operand is a slot value, a part value or a
        // constant instead of the top of the stack (a push fused into its operation).
        AddValue, SubtractValue, MultiplyValue, DivideValue,
        AddCached, SubtractCached, MultiplyCached, DivideCached,
        AddConstant, SubtractConstant, MultiplyConstant, DivideConstant,
    };
    // What a zero divisor leaves behind when the product continues after it: the sum of
    // the level ends with (sum so far) +/- 1, or with 1 for the level's first product.
    enum class Pending : std::uint8_t { None, Add, Subtract };

    struct Instruction {
        Op op = Op::PushConstant;
        detail::Function function = detail::Function::Pi;
        Pending pending = Pending::None;
        bool endsLevel = false;  // Divide: a zero divisor ends the level (jump to `target`)
        std::int32_t index = 0;  // PushValue: slot; PushCached: part; Divide, Call, Power: report site
        std::int32_t target = 0;
        std::int32_t operand = 0;  // fused operations: slot or part of the right operand
        double constant = 0.0;
    };
    // A part of the program computed by evaluateLevel(): code[begin, end) of parts_.
    struct Part {
        std::int32_t level = 0;
        std::int32_t begin = 0;
        std::int32_t end = 0;
    };
    // Where a report arises: the text of its evaluation (with the blank) and the position.
    struct Site {
        std::int32_t textIndex = 0;
        std::int32_t position = 0;
    };

    class Compiler;

    class Splitter;

    void reportAt(State& state, int kind, std::int32_t site) const;
    double fallback(std::span<const double> PoleE, State& state) const;
    double run(const Instruction* code, std::size_t size, const double* E, const double* cache, State& state) const;
    // A part's value; false when it would report, fault or meet a value that is not finite.
    bool runClean(const Instruction* code, std::size_t size, const double* E, double& value) const;

    QString text_;
    bool compiled_ = false;
    std::vector<Instruction> program_;
    std::vector<Site> sites_;
    // The text of each level with a site: its place in text_ (a copy per level would cost
    // the square of the formula's length).
    struct SiteText {
        std::int32_t start = 0;
        std::int32_t length = 0;
    };
    std::vector<SiteText> siteTexts_;
    std::size_t slotCount_ = 0;   // size of the names table compiled against
    std::vector<QString> names_;  // kept for the fallback only
    mutable std::vector<double> stack_;

    bool hoisted_ = false;
    std::vector<Instruction> residual_;    // the innermost loop's program
    std::vector<Instruction> partCode_;    // the parts' programs, one after the other
    std::vector<Part> parts_;              // by level; a part's value is cache_[its index]
    std::vector<std::int32_t> levelParts_; // parts of level k: [levelParts_[k], levelParts_[k+1])
    mutable std::vector<double> cache_;
    mutable std::vector<std::uint8_t> dirty_;  // per part: its last evaluation was not clean
    mutable int dirtyParts_ = 0;
    mutable std::vector<double> columnStack_;  // evaluateColumns: one column per stack depth
};

}  // namespace Kalkulacka
