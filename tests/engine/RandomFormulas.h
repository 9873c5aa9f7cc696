// Random formulas in the evaluator's language (and random character soup) with a fixed
// seed, for the tests that compare two routes of evaluation.
#pragma once

#include <QString>

#include <array>
#include <random>
#include <utility>
#include <vector>

namespace kalkcases {

// Builds formulas by recursive descent: a sum of products of factors, where a factor may hold a
// sum again. All choices draw from one generator, so a formula depends on every draw before it,
// and one more or one less pick changes all later ones.
class FormulaGenerator {
public:
    // `names`: the names a formula picks from (the default one, Q, is in no table).
    explicit FormulaGenerator(unsigned seed, std::vector<QString> names = defaultNames())
        : rng_(seed), names_(std::move(names))
    {
    }

    QString wellFormed() { return sum(3); }

    // Up to 23 pieces, possibly none. About one in six is a word, some of which open a parenthesis
    // that may stay unclosed, so broken syntax is common here.
    QString soup()
    {
        static const QString alphabet = QString::fromUtf16(u"0123456789+-*/(),.eE ARBZ\u00A7_^qs");
        static const std::array<const char16_t*, 6> words{u"sqrt(", u"power(", u"ln(", u"pi", u"Big", u"Tiny"};
        QString text;
        const int length = pick(24);
        for (int i = 0; i < length; ++i) {
            if (pick(6) == 0)
                text += QString::fromUtf16(words[std::size_t(pick(int(words.size())))]);
            else
                text += alphabet[pick(int(alphabet.size()))];
        }
        return text;
    }

private:
    // Gives 0 to n - 1, so n must be at least 1 and the list of names must not be empty. A test
    // for 0 succeeds once in n draws.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // One to three products, with a leading minus once in five.
    QString sum(int depth)
    {
        QString text = pick(5) == 0 ? QStringLiteral("-") : QString();
        text += product(depth);
        for (int n = pick(3); n > 0; --n)
            text += (pick(2) ? u'+' : u'-') + product(depth);
        return text;
    }

    QString product(int depth)
    {
        QString text = factor(depth);
        for (int n = pick(3); n > 0; --n)
            text += (pick(2) ? u'*' : u'/') + factor(depth);
        return text;
    }

    // Only here does the depth go down, by one for each group or argument.
    QString factor(int depth)
    {
        static const std::array<const char*, 25> functions{
            "sin",     "cos",     "tan",     "cot",     "sinh",  "cosh",  "tanh", "coth", "arcsin",
            "arccos",  "arctan",  "arccot",  "arcsinh", "arccosh", "arctanh", "arccoth", "ln", "log10",
            "exp",     "sqrt",    "sqr",     "abs",     "poz",   "neg",   "nul"};
        // At depth 0 just a number or a name is left, which ends the recursion. Above it two of
        // the seven choices are function calls.
        const int choice = depth <= 0 ? pick(2) : pick(7);
        switch (choice) {
        case 0: return number();
        case 1: return name();
        case 2: return u'(' + sum(depth - 1) + u')';
        case 3:
        case 4:
            return QString::fromLatin1(functions[std::size_t(pick(int(functions.size())))]) + u'('
                   + sum(depth - 1) + u')';
        case 5: return QStringLiteral("power(") + sum(depth - 1) + QStringLiteral(")(") + sum(depth - 1) + u')';
        default: return QStringLiteral("pi");
        }
    }

    // Gives texts such as 42, 42,7 or 42.7e-13, with both decimal signs the language reads.
    QString number()
    {
        QString text = QString::number(pick(100));
        if (pick(3) == 0)
            text += (pick(2) ? u'.' : u',') + QString::number(pick(1000));
        if (pick(6) == 0)
            text += QStringLiteral("e") + (pick(2) ? QStringLiteral("-") : QString()) + QString::number(pick(20));
        return text;
    }

    QString name() { return names_[std::size_t(pick(int(names_.size())))]; }

    static std::vector<QString> defaultNames()
    {
        std::vector<QString> names;
        for (const char16_t* name : {u"R", u"A", u"\u00A7E", u"B", u"Z", u"N", u"Big", u"Tiny", u"Q"})
            names.push_back(QString::fromUtf16(name));
        return names;
    }

    // Declared before names_ and initialized in that order.
    std::mt19937 rng_;
    std::vector<QString> names_;
};

}  // namespace kalkcases
