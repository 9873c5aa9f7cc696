// Formula entry: checking a "Name = expression" line, storing it in the model table, and
// rebuilding the variable table from the formulas; also the two text transformations
// that other commands call (name normalisation after a file was read, preparation of the
// evaluator's copies before a calculation).
//
// The checks are functions over explicit inputs (a ModelGridSnapshot of the model table)
// that write their parse results into the project tables (StrNameMod, StrModelu,
// PoleJmen) as the calculation expects, and show their messages through DefMessageDlg.
#pragma once
#include <QString>
#include <QStringList>

// The text with every blank removed (model and function texts are compared so).
QString WithoutBlanks(QString s);

class TStringGrid;

// The model table as the checks see it: rows 1..count, names and blank-free expressions.
struct ModelGridSnapshot {
    QStringList names;        // names[0] is model row 1
    QStringList expressions;  // same rows
    static ModelGridSnapshot FromGrid(const TStringGrid& grid, int count);
};

// What the group-variable check of the parse needs: the "group" option and the group row
// being edited (its number, name and formula) for text 40.
struct GroupContext {
    bool groupOption = false;
    int row = 0;
    QString name, formula;
};

// True when `name` is one of the 27 built-in function names (pi included).
bool IsFunctionName(const QString& name);

// Characters a formula scan passes over, and characters that make up a name.
bool IsFormulaSeparator(QChar c);
bool IsFormulaNameChar(QChar c);

// First character "a".."z" to upper case; nothing else changes.
QString NahradUpCaseStr(const QString& text);
// Capital first letter for every name that is not a function name; other characters are
// passed over unchanged.
QString PrevodFce(const QString& expression);

// Checks the power arguments of the edit-line text. True = refused (text 418 shown).
// When the text holds no power, every "," becomes "." in `text`.
bool KontrolaPower(QString& text);

// Splits, normalises and parses `editText` ("Name = expression"). On success fills
// StrNameMod, StrModelu and PoleJmen[1..n] and returns false; true = refused (the message
// was shown). PoleS, PoleE and PoleJmen are cleared first. `models` enables the check of
// used names against the model table. `refusal`, when given, receives the catalogue
// number of the refusal's text (0 when accepted).
bool UlozFormuli(const QString& editText, bool models, int& n, const ModelGridSnapshot& table,
                 const GroupContext& group = {}, int* refusal = nullptr);

// Parentheses and duplicate checks of `expression` (blanks removed in place) against the
// model table with row AktRowM taking StrNameMod/StrModelu. True = accepted.
bool TestujFormuli(QString& expression, const ModelGridSnapshot& table);

// Prepares PoleFormuli[1..n] for the evaluator: power(a,b) becomes power(a)(b).
void Nahrad_Power(int n);
// Names in PoleS beginning with "E"/"e" and their whole-name uses in PoleFormuli[1..n]
// get a leading U+00A7.
void Nahrad_E(int n);

// ---- Edit line and keypad ----------------------------------------------------------------
// Key filter of the formula edit line. `lastChar` is the line's last character (0 when
// empty). Returns the key to insert (0 = swallowed); shows texts 390 / 432.
QChar FilterFormulaKey(QChar key, QChar lastChar, bool bolPower);
// Delete and Tab: keys that pass the filter unchanged and are no text of the line.
bool IsKeyWithoutCharacter(QChar key);

// Token of keypad key `tag` (0..47); `radians` is the "Rad" option of the angle box;
// `beforeCaret` is the text before the caret (for the "." key). Empty for unknown tags.
QString KeypadToken(int tag, bool radians, const QString& beforeCaret);

// Whether the keypad may insert `token` (key `tag`) after `beforeCaret`; shows texts 70
// and 71 where the rules say so.
bool KeypadAccepts(int tag, const QString& token, const QString& beforeCaret);

// ---- Variable table ------------------------------------------------------------------------
// The variable names of all formulas in order of first use, model by model; parses each
// model row as the rebuild does. Returns false when a row was refused (its message shown).
bool CollectVariableNames(const ModelGridSnapshot& table, QStringList& names);
