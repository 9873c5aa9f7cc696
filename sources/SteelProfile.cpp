/*
 * Loads a rolled-profile table from a file into a grid, lets the user pick a cell, converts it to
 * the chosen length unit and puts it into the formula line. WireForm6 connects the controls: a
 * family change loads the table through Napln_Tab, a cell click converts and formats the value in
 * StrGrProfClick, and the insert button runs VlozitProfClick. The click and the insertion share
 * selectedValue, so a click has to come first. The conversion rests on layouts(), which tells what
 * sort of quantity a family's column holds.
 */
#include "sources/SteelProfile.h"

#include "core/Catalogue.h"
#include "core/Config.h"
#include "core/Journal.h"
#include "core/ProjectData.h"
#include "core/ValueStream.h"
#include "core/WindowStates.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm6.h"
#include "platform/profile/IniFile.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"
#include "sources/SourceCommon.h"

#include <QFile>
#include <QLocale>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// None marks a column with nothing to insert, Plain a number that is passed on unscaled. The other
// kinds differ in the power of length that dimension() gives them.
enum class Kind { None, Plain, Length, Area, Modulus, Moment, Warping };

// The column order shared by a group of families. Numbers are grid columns, with the designation
// in column 0. A column in none of the lists is Plain, or Modulus when restAreModulus is set.
struct Layout {
    QStringList families;
    QList<int> none, length, area, modulus, moment, warping;
    bool restAreModulus = false;  // columns not listed are section moduli
};

const std::vector<Layout>& layouts()
{
    // These numbers must match the column order of the table files, because a moved column would
    // be scaled by the wrong power of ten. The same number can mean different things: column 7 is
    // a moment in the IPE group but an area for UPE.
    static const std::vector<Layout> l = {
        {{u"IPE"_s, u"IPEA"_s, u"IPEO"_s, u"IPN"_s, u"UAP"_s}, {1}, {2, 3, 4, 5, 10, 15}, {6, 11},
         {8, 9, 13, 14}, {7, 12, 16}, {17}, false},
        {{u"UPE"_s}, {5, 6}, {1, 2, 3, 4, 8, 12, 16, 19, 20, 21, 22}, {7}, {10, 11, 14, 15}, {9, 13, 17},
         {18}, false},
        {{u"UPN"_s}, {5}, {1, 2, 3, 4, 7, 11, 16, 19}, {6, 12}, {9, 10, 14, 15}, {8, 13, 17}, {18}, false},
        {{u"HEB"_s, u"HEA"_s, u"HEM"_s, u"HEAA"_s, u"HE"_s, u"HL"_s, u"HD"_s, u"HP"_s}, {1},
         {2, 3, 4, 5, 10, 14}, {6}, {8, 9}, {7, 11, 15}, {16}, true},
    };
    return l;
}

// The first layout that names the family decides, and its lists are tried in a fixed order with
// none first. For HEB, column 12 is in no list and becomes Modulus through restAreModulus; for
// IPE, column 18 is in no list and stays Plain.
Kind kindOf(const QString& family, int col)
{
    for (const Layout& l : layouts()) {
        if (!l.families.contains(family))
            continue;
        if (l.none.contains(col))
            return Kind::None;
        if (l.length.contains(col))
            return Kind::Length;
        if (l.area.contains(col))
            return Kind::Area;
        if (l.modulus.contains(col))
            return Kind::Modulus;
        if (l.moment.contains(col))
            return Kind::Moment;
        if (l.warping.contains(col))
            return Kind::Warping;
        return l.restAreModulus ? Kind::Modulus : Kind::Plain;
    }
    // A family without a layout is left unscaled. That includes the empty name which family()
    // returns when there is no window.
    return Kind::Plain;
}

// Power of ten of a millimetre-based quantity: its dimension in lengths.
int dimension(Kind k)
{
    switch (k) {
    case Kind::Length: return 1;
    case Kind::Area: return 2;
    case Kind::Modulus: return 3;
    case Kind::Moment: return 4;
    case Kind::Warping: return 6;
    default: return 0;
    }
}

struct ProfileWindow {
    QString selectedValue;  // VybHodnota
    int selCol = 0, selRow = 0;
};
// These names refer to fields of the window state, so what a click stores is still there when the
// insert button is pressed.
QString& selectedValue = WindowState<ProfileWindow>().selectedValue;
int& selCol = WindowState<ProfileWindow>().selCol;
int& selRow = WindowState<ProfileWindow>().selRow;

QString family()
{
    return Form6 ? Form6->CBProfil->Text() : QString();
}

}  // namespace

const QStringList& ProfileFamilies()
{
    static const QStringList f = {u"IPE"_s, u"IPEA"_s, u"IPEO"_s, u"IPN"_s, u"UPE"_s,
                                  u"UAP"_s, u"UPN"_s,  u"HEB"_s,  u"HEA"_s, u"HEM"_s,
                                  u"HEAA"_s, u"HE"_s,  u"HL"_s,   u"HD"_s,  u"HP"_s};
    return f;
}

const QStringList& ProfileUnits()
{
    static const QStringList u = {u"    mm"_s, u"    cm"_s, u"     m"_s};
    return u;
}

QString ProfileFileName(const QString& folder, const QString& family, bool czech)
{
    return folder + u'/' + family + (czech ? u".iPR"_s : u".iPRa"_s);
}

// The stream holds the column count, the row count and then the cells, and must be read in that
// order. The cells arrive row by row, which is the order ProfileTable::at relies on.
ProfileTable ReadProfileTable(const QString& path)
{
    ProfileTable t;
    valuestream::ReadFile(path, [&](TValueReader& r) {
        t.cols = r.ReadInteger();
        t.rows = r.ReadInteger();
        // Checked before any cell is read, so a damaged header cannot start a huge loop. The
        // limits also keep cols * rows at 262144 or less, well inside an int.
        if (t.cols < 1 || t.rows < 1 || t.cols > 64 || t.rows > 4096)
            throw EReadError(valuestream::kInvalidPropertyValue);
        for (int i = 0; i < t.cols * t.rows; ++i)
            t.cells << r.ReadString();
    });
    return t;
}

// A column of kind None gives no value, while a cell without a leading number in another column
// gives 0. The caller can therefore tell "not insertable" from zero.
std::optional<double> ConvertProfileValue(const QString& family, int unit, int col,
                                          const QString& cellText)
{
    const Kind k = kindOf(family, col);
    if (k == Kind::None)
        return std::nullopt;
    QString text = cellText.trimmed();
    text.replace(u',', u'.');
    double v = 0;
    // Tries ever shorter beginnings of the text until one reads as a number, so trailing marks do
    // not spoil the value. From "12,5*" the text "12.5*" is refused and "12.5" gives 12.5.
    for (qsizetype n = text.size(); n > 0; --n)
        if (const auto x = ReadPlainNumber(text.left(n))) {
            v = *x;
            break;
        }
    // Powers of ten per length step: 1 mm is 10^-1 cm or 10^-3 m. A section modulus has dimension
    // 3, so 194000 is divided by 10^3 for cm, giving 194, and by 10^9 for m, giving 0.000194.
    const int perLength = unit == 1 ? 1 : unit == 2 ? 3 : 0;
    return v / std::pow(10.0, perLength * dimension(k));
}

namespace {

// Fixed-point with 13 decimals of the value rounded to 15 significant digits; with
// `strip`, trailing zeros and then a bare separator go.
QString fixedText(double value, const QLocale& locale, bool strip)
{
    // The number of digits before the decimal point: 4 for 1234.5, and zero or less for values
    // under 0.1. Zero is handled apart because its logarithm is not finite.
    const int magnitude = value == 0 ? 1 : int(std::floor(std::log10(std::fabs(value)))) + 1;
    // Digits left for the decimals out of 15 significant ones. 1234.5 gets 11 decimals and two
    // padding zeros below; 0.05 would get 14 and is held to 13.
    const int decimals = std::clamp(15 - std::max(magnitude, 1), 0, 13);
    // Grouped thousands would read as decimals (or end the number) in a formula.
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    QString t = plain.toString(value, 'f', decimals);
    const QString sep = plain.decimalPoint();
    // Digits past the fifteenth significant one are zeros, up to the thirteenth decimal.
    if (decimals == 0)
        t += sep;
    t += QString(13 - decimals, plain.zeroDigit().at(0));
    // Zeros go first and the separator after them, so "12,5000" becomes "12,5" and "12,000"
    // becomes "12". The padding above guarantees a separator, so the loop cannot eat zeros of the
    // whole part.
    if (strip) {
        while (t.endsWith(plain.zeroDigit()))
            t.chop(plain.zeroDigit().size());
        if (t.endsWith(sep))
            t.chop(sep.size());
    }
    return t;
}

bool commaSeparator(const QLocale& locale) { return locale.decimalPoint() == u","_s; }

}  // namespace

QString ProfileValueText(double value, const QLocale& locale)
{
    return fixedText(value, locale, commaSeparator(locale));
}

QString ProfileFormulaText(double value)
{
    // The digits come from the C locale, but the user's locale still decides about stripping. 2.5
    // becomes "2.5" for a user with a decimal comma and "2.5000000000000" for one with a decimal
    // point.
    return fixedText(value, QLocale::c(), commaSeparator(QLocale()));
}

// Fills the grid from the file of the chosen family and interface language. With a missing file
// the user is warned and the grid keeps its former contents.
void Napln_Tab()
{
    TForm6* F = Form6;
    if (!F)
        return;
    F->LabVyb->SetCaption(QString());
    const QString path = ProfileFileName(Project().PrurPathName, family(), srcwin::Czech());
    if (!QFile::exists(path)) {
        DefMessageDlg(TextCis(4), TextCis(216), Dialogs::mtWarning, Dialogs::mbOK, 1);
        return;
    }
    try {
        // The whole table is read before the grid is touched, so a read error leaves the previous
        // table on show instead of a half-filled one.
        const ProfileTable t = ReadProfileTable(path);
        F->StrGrProf->SetColCount(t.cols);
        F->StrGrProf->SetRowCount(t.rows);
        for (int r = 0; r < t.rows; ++r)
            for (int c = 0; c < t.cols; ++c)
                F->StrGrProf->SetCells(c, r, t.at(c, r));
        // Designations and the large section values need more than the default width.
        for (int c = 0; c < t.cols; ++c)
            F->StrGrProf->FitColWidthToText(c, F->StrGrProf->DefaultColWidth());
    } catch (const EStreamError& e) {
        DefMessageDlg(TextCis(3), e.Message(), Dialogs::mtError, Dialogs::mbOK, 1);
    }
}

// Converts the clicked cell with the unit chosen at that moment, then keeps the formula text in
// selectedValue and shows the localised text in the label. The header row and the designation
// column are ignored.
void StrGrProfClick(int c, int r)
{
    TForm6* F = Form6;
    if (!F || c <= 0 || r <= 0)
        return;
    F->Vlozit->SetEnabled(true);
    const QString text = F->StrGrProf->Cells(c, r);
    const auto v = ConvertProfileValue(family(), F->CBJednotky->ItemIndex(), c, text);
    if (!v) {
        // Dropping the earlier pick matters because the insert button is enabled by now:
        // VlozitProfClick does nothing when selectedValue is empty.
        selectedValue.clear();
        F->LabVyb->SetCaption(QString());
        return;
    }
    selCol = c;
    selRow = r;
    // The label speaks the user's locale; the formula gets the number as the evaluator reads it.
    selectedValue = ProfileFormulaText(*v);
    F->LabVyb->SetCaption(ProfileValueText(*v));
    if (JournalOn()) {
        UlozJournal(u"Tabulka profilů : Vybraná hodnota"_s);
        Oddelovac();
        srcwin::JournalRaw(u"     Tabulka  : "_s + family());
        srcwin::JournalRaw(u"     Jednotky : "_s + F->CBJednotky->Text());
        srcwin::JournalRaw(u"     Radek    : "_s + QString::number(r) + u"\t  [ "_s +
                           F->StrGrProf->Cells(0, r) + u" ]"_s);
        srcwin::JournalRaw(u"     Sloupec  : "_s + QString::number(c) + u"\t  [ "_s +
                           F->StrGrProf->Cells(c, 0) + u" = "_s + text + u" ( "_s +
                           F->StrGrProf->Cells(c, 1) + u" ) ]"_s);
        srcwin::JournalRaw(u"     Hodnota  : "_s + F->LabVyb->Caption());
        Oddelovac();
    }
}

void VlozitProfClick()
{
    ProjectData& P = Project();
    UlozJournal(u"Tabulka profilů : Vložit vybranou hodnotu do edit.řádku"_s);
    if (selectedValue.isEmpty() || !Form6)
        return;
    QString value = selectedValue;
    value.replace(u',', u'.');
    // The formula line is kept as two halves, and the value goes to the end of the first one. The
    // edit box then shows both halves joined, with the number between them.
    P.StrEditZac += value;
    if (Form1)
        Form1->EditVstupu1->SetText(P.StrEditZac + P.StrEditKon);
    UlozJournal(u"Tabulka profilů : Vybrána hodnota "_s + value + u" z tabulky "_s + family() +
                u" ( Rozměry : "_s + Form6->CBJednotky->Text() + u" )"_s);
    TStringGrid* g = Form6->StrGrProf;
    // Puts the selection back on the first value cell, below the header and unit rows. The test
    // keeps it inside a grid that has no such cell.
    if (g->ColCount() > 1 && g->RowCount() > 2)
        g->SetSelection({1, 2, 1, 2});
    Form6->Close();
}

QString ProfileCaption(const QString& caption, const QString& family, const QString& first,
                       const QString& last)
{
    static const QString marker = u"  -    "_s;
    QString base = caption;
    // The caption passed in may already carry an earlier family. Cutting it at the marker makes
    // repeated changes replace that part instead of adding another.
    if (const qsizetype at = base.indexOf(marker); at >= 0)
        base.truncate(at);
    return base + marker + family + u"    ("_s + first + u" -"_s + last + u" )"_s;
}

// Reads the designations from the grid, the first in row 2 and the last in the bottom row, so it
// has to run after the table has been loaded.
void ShowProfileCaption()
{
    TForm6* F = Form6;
    if (!F)
        return;
    const TStringGrid* table = F->StrGrProf;
    F->SetCaption(ProfileCaption(F->Caption(), F->CBProfil->Text(), table->Cells(0, 2),
                                 table->Cells(0, table->RowCount() - 1)));
}

namespace {
const QString kUnitKey = u"TabProfilu-Form11.Jednotky"_s;
}

void WireForm6()
{
    TForm6* F = Form6;
    if (!F)
        return;
    F->CBProfil->Items()->Clear();
    for (const QString& f : ProfileFamilies())
        F->CBProfil->Items()->Add(f);
    F->CBProfil->SetItemIndex(0);
    F->CBJednotky->Items()->Clear();
    for (const QString& u : ProfileUnits())
        F->CBJednotky->Items()->Add(u);
    const int unit = Config() ? Config()->ReadInteger(ConfigSection::Position, kUnitKey, 2) : 2;
    // A stored index outside the list falls back to 2, metres, which is also the default when
    // nothing is stored.
    F->CBJednotky->SetItemIndex(unit >= 0 && unit < ProfileUnits().size() ? unit : 2);
    F->Vlozit->SetEnabled(false);
    F->CBProfil->OnChange = [F](TObject*) {
        UlozJournal(u"Tabulka profilů : Výběr profilu ( "_s + family() + u" )"_s);
        Napln_Tab();
        // selectedValue still holds the pick from the previous table, so insertion stays blocked
        // until a cell of the new one is clicked.
        F->Vlozit->SetEnabled(false);
        ShowProfileCaption();
    };
    F->CBJednotky->OnChange = [F](TObject*) {
        UlozJournal(u"Tabulka profilů : Volba rozměru ( "_s + F->CBJednotky->Text() + u" )"_s);
    };
    F->StrGrProf->OnClick = [F](TObject*) { StrGrProfClick(F->StrGrProf->Col(), F->StrGrProf->Row()); };
    F->Vlozit->OnClick = [](TObject*) { VlozitProfClick(); };
    F->Cancel->OnClick = [F](TObject*) { F->Close(); };
    F->OnClose = [F](TObject*, TCloseAction&) {
        UlozJournal(u"Tabulka profilů : Ukončení okna"_s);
        // The position and the unit are saved only when there is a configuration; WireForm6 reads
        // the unit back under the same key.
        if (TIniFile* ini = Config()) {
            WriteFormPosition(*ini, 6, F);
            ini->WriteInteger(ConfigSection::Position, kUnitKey, F->CBJednotky->ItemIndex());
        }
        srcwin::EnableMain();
    };
}
