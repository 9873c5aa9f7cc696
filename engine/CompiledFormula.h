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
// evaluate() does not allocate. One object must not be evaluated from two threads at once
// (it owns its value stack).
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
    double evaluate(std::span<const double> PoleE, State& state) const;

private:
    enum class Op : std::uint8_t { PushConstant, PushValue, Add, Subtract, Multiply, Divide, Call, Power };
    // What a zero divisor leaves behind when the product continues after it: the sum of
    // the level ends with (sum so far) +/- 1, or with 1 for the level's first product.
    enum class Pending : std::uint8_t { None, Add, Subtract };

    struct Instruction {
        Op op = Op::PushConstant;
        detail::Function function = detail::Function::Pi;
        Pending pending = Pending::None;
        bool endsLevel = false;  // Divide: a zero divisor ends the level (jump to `target`)
        std::int32_t index = 0;  // PushValue: slot; Divide, Call, Power: report site
        std::int32_t target = 0;
        double constant = 0.0;
    };
    // Where a report arises: the text of its evaluation (with the blank) and the position.
    struct Site {
        std::int32_t textIndex = 0;
        std::int32_t position = 0;
    };

    class Compiler;

    void reportAt(State& state, int kind, std::int32_t site) const;
    double fallback(std::span<const double> PoleE, State& state) const;

    QString text_;
    bool compiled_ = false;
    std::vector<Instruction> program_;
    std::vector<Site> sites_;
    std::vector<QString> siteTexts_;
    std::size_t slotCount_ = 0;   // size of the names table compiled against
    std::vector<QString> names_;  // kept for the fallback only
    mutable std::vector<double> stack_;
};

}  // namespace Kalkulacka
