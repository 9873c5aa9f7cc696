/*
 * Checks and normalises the formulas of the model table and filters what the keyboard and the
 * keypad may type into them. UlozFormuli splits "name=expression", collects the variables and
 * leaves its results in the shared project fields; TestujFormuli reads StrNameMod and StrModelu
 * from there, so it has to run after it. The return values point in opposite directions: true
 * means refused from UlozFormuli and KontrolaPower, but accepted from TestujFormuli. Nahrad_Power
 * and Nahrad_E rewrite the formulas stored in the project, and CollectVariableNames runs
 * UlozFormuli over a whole table, overwriting the same fields.
 */
#include "engine/ModelTable.h"

#include "core/Catalogue.h"
#include "core/Language.h"
#include "core/ProjectData.h"
#include "engine/Kalkulacka.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Grid.h"

using namespace Qt::Literals::StringLiterals;

QString WithoutBlanks(QString s)
{
    s.remove(u' ');
    return s;
}

namespace {

// The message for text 41 spells this limit out as "10", so the two must be changed together.
constexpr int kMaxFormulaVariables = 10;

void ErrorMessage(const QString& text, int titleText = 3)
{
    DefMessageDlg(TextCis(titleText), text, 1, Dialogs::mbOK, 1);
}

void WarningMessage(const QString& text)
{
    DefMessageDlg(TextCis(4), text, 0, Dialogs::mbOK, 1);
}

void InformationMessage(const QString& text, int titleText)
{
    DefMessageDlg(TextCis(titleText), text, 2, Dialogs::mbOK, 1);
}

bool IsAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsLowerLetter(QChar c) { return c >= u'a' && c <= u'z'; }
bool IsDigitChar(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsOperator(QChar c) { return c == u'+' || c == u'-' || c == u'*' || c == u'/'; }

// The end of the name that starts at `from` (0-based, exclusive).
qsizetype NameEnd(const QString& text, qsizetype from)
{
    qsizetype end = from;
    while (end < text.size() && IsFormulaNameChar(text[end]))
        ++end;
    return end;
}

// "|  row  |  name  |  expression  |  " as the duplicate messages show a model row.
QString ShownRow(int row, const QString& name, const QString& expression)
{
    return u"|  "_s + QString::number(row) + u"  |  "_s + name + u"  |  "_s + expression + u"  |  "_s;
}

}  // namespace

ModelGridSnapshot ModelGridSnapshot::FromGrid(const TStringGrid& grid, int count)
{
    // Grid row r ends up at list index r - 1, with the name from column 1 and the expression from
    // column 2. Row 0 is skipped.
    ModelGridSnapshot s;
    for (int r = 1; r <= count; ++r) {
        s.names << grid.Cells(1, r);
        s.expressions << grid.Cells(2, r);
    }
    return s;
}

bool IsFunctionName(const QString& name)
{
    // Asks the evaluator's own function table, so a function added there is at once treated as
    // reserved here and in the Pascal translation.
    return Kalkulacka::detail::functionByName(name).has_value();
}

bool IsFormulaSeparator(QChar c)
{
    switch (c.unicode()) {
    case u' ': case u'(': case u')': case u'*': case u'+': case u',': case u'-': case u'.':
    case u'/': case u'=': case u'^':
        return true;
    default:
        // Digits count as separators here although IsFormulaNameChar accepts them too; callers
        // that scan names therefore test for a leading digit themselves.
        return IsDigitChar(c);
    }
}

bool IsFormulaNameChar(QChar c)
{
    return IsAsciiLetter(c) || IsDigitChar(c) || c == u'_';
}

QString NahradUpCaseStr(const QString& text)
{
    // Only the first letter changes, and only from a to z: "sila" becomes "Sila", while "Sila" and
    // "1a" come back as they are.
    if (text.isEmpty() || !IsLowerLetter(text[0]))
        return text;
    QString s = text;
    s[0] = s[0].toUpper();
    return s;
}

QString PrevodFce(const QString& expression)
{
    QString s = expression;
    qsizetype i = 0;
    while (i < s.size()) {
        if (!IsFormulaNameChar(s[i]) || IsDigitChar(s[i])) {
            // Separators and anything a hand-edited file may hold are passed over.
            ++i;
            continue;
        }
        const qsizetype end = NameEnd(s, i);
        // Function names keep their lower case, so "a*sin(b1)" becomes "A*sin(B1)". The length
        // does not change, which is why end is still valid afterwards.
        if (!IsFunctionName(s.mid(i, end - i)) && IsLowerLetter(s[i]))
            s[i] = s[i].toUpper();
        i = end;
    }
    return s;
}

bool KontrolaPower(QString& text)
{
    if (!text.contains(u"power("_s)) {
        // Without a power call a comma can just be a decimal sign, so "1,5" becomes "1.5". With
        // one, commas separate arguments and the text is left unchanged.
        text.replace(u',', u'.');
        return false;
    }
    // Every power needs its own comma; a power inside the first argument of another
    // power eats the comma the outer one would count.
    QString rest = text;
    int powers = 0;
    int commas = 0;
    // "power(A,2)+power(B,3)" gives 2 powers and 2 commas and passes. "power(power(A,2),3)"
    // removes the outer power and then the inner comma, finds no further power but one more comma,
    // and is refused with 1 against 2. A decimal comma beside a power is refused in the same way.
    for (;;) {
        const qsizetype p = rest.indexOf(u"power("_s);
        if (p >= 0) {
            rest.remove(0, p + 6);
            ++powers;
        }
        const qsizetype c = rest.indexOf(u',');
        if (c >= 0) {
            rest.remove(0, c + 1);
            ++commas;
        }
        if (p < 0 || c < 0 || rest.isEmpty())
            break;
    }
    if (powers == commas)
        return false;
    ErrorMessage(TextCis(418));
    return true;
}

bool UlozFormuli(const QString& editText, bool models, int& n, const ModelGridSnapshot& table,
                 const GroupContext& group, int* refusal)
{
    // Returns true so that a failing check can report its text number and leave in one statement;
    // a null refusal pointer is allowed.
    const auto refuse = [&](int text) {
        if (refusal)
            *refusal = text;
        return true;
    };
    if (refusal)
        *refusal = 0;
    ProjectData& p = Project();
    p.PoleS.clear();
    p.PoleE.clear();
    p.PoleJmen.clear();
    n = 0;

    QString text = editText;
    if (text.isEmpty() || !IsAsciiLetter(text[0])) {
        ErrorMessage(TextCis(37));
        return refuse(37);
    }
    text = NahradUpCaseStr(text);

    const qsizetype eq = text.lastIndexOf(u'=');
    if (eq < 0) {
        ErrorMessage(TextCis(38));
        return refuse(38);
    }
    // Stored before the expression is checked, so a later refusal leaves the new name here while
    // StrModelu may still hold the previous expression.
    p.StrNameMod = WithoutBlanks(text.left(eq));
    QString expr = WithoutBlanks(text.mid(eq + 1));

    bool usesModel = false;
    qsizetype i = 0;
    while (i < expr.size()) {
        if (!IsFormulaNameChar(expr[i]) || IsDigitChar(expr[i])) {
            ++i;
            continue;
        }
        const qsizetype end = NameEnd(expr, i);
        QString name = expr.mid(i, end - i);
        if (IsFunctionName(name)) {
            // A function must be followed directly by its bracket, so "sin*2" is refused; pi is
            // the one name that stands alone.
            if (name != u"pi"_s && (end >= expr.size() || expr[end] != u'(')) {
                // The English text names the function before the formula.
                ErrorMessage(FormatS(TextCis(39), IsCzech() ? QStringList{editText, name}
                                                            : QStringList{name, editText}));
                return refuse(39);
            }
            i = end;
            continue;
        }
        name = NahradUpCaseStr(name);
        expr[i] = name[0];
        // Moved on before the checks below, because several of them continue the loop and would
        // otherwise meet the same name again.
        i = end;

        if (models) {
            // indexOf returns -1 for an unknown name, so 0 means "not a model" and other values
            // are the 1-based table row.
            const int modelRow = int(table.names.indexOf(name)) + 1;
            if (modelRow > 0) {
                if (group.groupOption) {
                    ErrorMessage(FormatS(TextCis(40),
                                           {name, QString::number(group.row), group.name, group.formula,
                                            QString::number(modelRow), table.names[modelRow - 1],
                                            table.expressions.value(modelRow - 1), editText}));
                    return refuse(40);
                }
                // A model name is not counted as a variable, but it is enough to make the formula
                // valid when no variable occurs.
                usesModel = true;
                continue;
            }
        }
        bool known = false;
        // Repeated names count once: "X*X+Y" gives n = 2 with X at 1 and Y at 2. The limit
        // therefore applies to different variables.
        for (int k = 1; k <= n; ++k)
            known = known || p.PoleJmen[k] == name;
        if (known)
            continue;
        if (n + 1 > kMaxFormulaVariables) {
            DefMessageDlg(TextCis(4), FormatS(TextCis(41), {u"10"_s}), 0, Dialogs::mbOK, 1);
            return refuse(41);
        }
        p.PoleJmen[++n] = name;
    }
    p.StrModelu = expr;
    // A constant such as "A=2*pi" ends here, since pi is a function name and leaves n at 0.
    // StrModelu has already been set by then.
    if (n == 0 && !usesModel) {
        WarningMessage(TextCis(42));
        return refuse(42);
    }
    return false;
}

bool TestujFormuli(QString& expression, const ModelGridSnapshot& table)
{
    ProjectData& p = Project();
    expression = WithoutBlanks(expression);

    const int open = int(expression.count(u'('));
    const int close = int(expression.count(u')'));
    // Compares just the numbers of brackets, not their order. The function leaves at once on a
    // mismatch, while the later checks go on, so one call can show several messages.
    if (open != close) {
        ErrorMessage(FormatS(TextCis(33), {expression, QString::number(open), QString::number(close)}));
        return false;
    }

    bool accepted = true;
    if (expression.contains(u"()"_s)) {
        ErrorMessage(TextCis(34) + u"\r\n\r\n\t"_s + expression);
        accepted = false;
    }

    // The table as it will be: row AktRowM takes the new name and expression.
    const int rows = std::min(std::max<int>(table.names.size(), p.AktRowM), MaxModelu + 1);
    QStringList names, expressions;
    for (int r = 1; r <= rows; ++r) {
        const bool current = r == p.AktRowM;
        names << (current ? p.StrNameMod : table.names.value(r - 1));
        expressions << (current ? p.StrModelu : WithoutBlanks(table.expressions.value(r - 1)));
    }
    const auto reportDuplicate = [&](const QStringList& column, const QString& value, const QString& message,
                                     bool withName) {
        // The edited row is itself in the column, so one occurrence is normal and a second one
        // makes a duplicate.
        if (column.count(value) <= 1)
            return;
        const int row = int(column.indexOf(value)) + 1;
        const QString head = withName ? FormatS(message, {names[row - 1]}) : message;
        ErrorMessage(head + u"\r\n\r\n"_s + ShownRow(row, names[row - 1], expressions[row - 1]));
        accepted = false;
    };
    reportDuplicate(names, p.StrNameMod, TextCis(35), true);
    reportDuplicate(expressions, p.StrModelu, TextCis(36), false);
    return accepted;
}

void Nahrad_Power(int n)
{
    ProjectData& p = Project();
    // "power(A,2)" becomes "power(A)(2)". Every comma is replaced, so decimal commas must already
    // have become points, as KontrolaPower does for formulas without a power.
    for (int i = 1; i <= std::min(n, MaxVelicin); ++i)
        p.PoleFormuli[i].replace(u","_s, u")("_s);
}

void Nahrad_E(int n)
{
    ProjectData& p = Project();
    n = std::min(n, MaxVelicin);
    for (int s = 1; s <= MaxVelicin; ++s) {
        const QString name = p.PoleS[s];
        // A name marked by an earlier call starts with the section sign and is passed over, so a
        // second run does not mark it twice.
        if (name.isEmpty() || (name[0] != u'E' && name[0] != u'e'))
            continue;
        for (int f = 1; f <= n; ++f) {
            QString& formula = p.PoleFormuli[f];
            qsizetype i = 0;
            while (i < formula.size()) {
                if (!Kalkulacka::detail::isNameChar(formula[i])) {
                    ++i;
                    continue;
                }
                qsizetype end = i;
                while (end < formula.size() && Kalkulacka::detail::isNameChar(formula[end]))
                    ++end;
                // Whole names are compared, so with the name "E" the formula "E+Ex" becomes
                // "§E+Ex" and the longer name is untouched.
                if (QStringView(formula).mid(i, end - i) == name) {
                    formula.insert(i, u'\u00A7');
                    // The insertion shifts the name by one place. Without this step the scan would
                    // land on its last character, and a one-letter name would be marked again
                    // without end.
                    ++end;
                }
                i = end;
            }
        }
        p.PoleS[s] = u'\u00A7' + name;
    }
}

bool IsKeyWithoutCharacter(QChar key)
{
    // The Delete and Tab keys reach the filter as characters here; on the system the
    // line was made for they give none, and keep their editing and focus roles.
    return key == QChar(0x7f) || key == u'\t';
}

QChar FilterFormulaKey(QChar key, QChar lastChar, bool bolPower)
{
    // A null character tells the caller to swallow the key. Enter is swallowed silently, the
    // refused characters below with a message.
    if (key == u'\r')
        return QChar();
    if (IsKeyWithoutCharacter(key))
        return key;
    if (key == u'^') {
        ErrorMessage(TextCis(390), 4);
        return QChar();
    }
    const bool accepted = key == u'\b' || IsAsciiLetter(key) || IsDigitChar(key) ||
                          QStringView(u"()*+,-./=").contains(key);
    if (!accepted) {
        ErrorMessage(FormatS(TextCis(432), {QString(key)}), 4);
        return QChar();
    }
    // After a digit a comma is read as a decimal sign: "1" followed by a comma gives "1.". When
    // bolPower is set it stays a comma, as the argument separator.
    if (key == u',' && IsDigitChar(lastChar) && !bolPower)
        return u'.';
    return key;
}

QString KeypadToken(int tag, bool radians, const QString& beforeCaret)
{
    if (tag >= 0 && tag <= 9)
        return QString::number(tag);
    // With radians off the token already carries the degree factor, as in "sin(pi/180*", which
    // FoldDegrees later looks for.
    const auto degree = [radians](const char16_t* name) {
        const QString head = QString::fromUtf16(name) + u'(';
        return radians ? head : head + u"pi/180*"_s;
    };
    switch (tag) {
    case 10:
        // After a digit the point continues the number; anywhere else a leading zero is supplied,
        // so "A+" grows to "A+0." and not to "A+.".
        return (!beforeCaret.isEmpty() && IsDigitChar(beforeCaret.back())) ? u"."_s : u"0."_s;
    case 11: return u"pi"_s;
    case 12: return u","_s;
    case 13: return u"+"_s;
    case 14: return u"*"_s;
    case 15: return u"("_s;
    case 16: return u"-"_s;
    case 17: return u"/"_s;
    case 18: return u")"_s;
    case 19: return u"="_s;
    case 20: return degree(u"cot");
    case 21: return degree(u"tan");
    case 22: return degree(u"cos");
    case 23: return degree(u"sin");
    case 24: return u"exp("_s;
    case 25: return u"log10("_s;
    case 26: return u"ln("_s;
    case 27: return u"abs("_s;
    case 28: return u"power(10,"_s;
    case 29: return u"power("_s;
    case 30: return u"sqrt("_s;
    case 31: return u"sqr("_s;
    case 32: return u"nul("_s;
    case 33: return u"neg("_s;
    case 34: return u"poz("_s;
    case 35: return degree(u"sinh");
    case 36: return degree(u"cosh");
    case 37: return degree(u"tanh");
    case 38: return degree(u"coth");
    case 39: return u"exp(1.0)"_s;
    case 40: return degree(u"arcsin");
    case 41: return degree(u"arccos");
    case 42: return degree(u"arctan");
    case 43: return degree(u"arccot");
    case 44: return degree(u"arcsinh");
    case 45: return degree(u"arccosh");
    case 46: return degree(u"arctanh");
    case 47: return degree(u"arccoth");
    default: return {};
    }
}

bool KeypadAccepts(int tag, const QString& token, const QString& beforeCaret)
{
    if (token.isEmpty())
        return false;
    // At the start of the text there is nothing to clash with, and the equals sign is let through
    // whatever stands before it.
    if (beforeCaret.isEmpty() || tag == 19)
        return true;
    const QChar c = beforeCaret.back();
    const QChar first = token[0];
    // Prevents "()", which TestujFormuli would refuse later.
    if (first == u')' && c == u'(')
        return false;
    // Two operators in a row are refused, but a sign after a bracket passes, so "(-" can be typed.
    if (IsOperator(first) && token.size() == 1 && IsOperator(c)) {
        InformationMessage(FormatS(TextCis(70), {QString(c), token}), 3);
        return false;
    }
    if (c == u'.' && !IsDigitChar(first))
        return false;
    if (c == u',' && !IsDigitChar(first) && !IsLowerLetter(first))
        return false;
    if (tag == 12 && !IsDigitChar(c))
        return false;
    if (IsLowerLetter(first) || first == u'(') {
        // There is no implied multiplication: "2" followed by "sin(" is refused with a message,
        // "2*" followed by "sin(" is accepted.
        if (!QStringView(u"(*+,-/=").contains(c)) {
            InformationMessage(TextCis(71), 2);
            return false;
        }
    }
    return true;
}

bool CollectVariableNames(const ModelGridSnapshot& table, QStringList& names)
{
    names.clear();
    ProjectData& p = Project();
    for (int r = 0; r < table.names.size(); ++r) {
        int n = 0;
        // The row is put back into the "name=expression" form that UlozFormuli parses. The first
        // refused row ends the collection with false, and names then still holds what the earlier
        // rows gave.
        if (UlozFormuli(table.names[r] + u'=' + table.expressions.value(r), true, n, table))
            return false;
        for (int i = 1; i <= n; ++i) {
            // Names keep the order of their first appearance in the table, without repeats.
            if (!names.contains(p.PoleJmen[i]))
                names << p.PoleJmen[i];
        }
    }
    return true;
}
