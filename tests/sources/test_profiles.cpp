// Steel-profile tables: a table file read, values converted by unit and column kind.
#include "test_combination_fixture.h"

#include "core/Config.h"
#include "core/ValueStream.h"
#include "platform/profile/IniFile.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Peer.h"
#include "support/TestSupport.h"
#include "sources/SteelProfile.h"

#include <QLocale>
#include <QMap>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

// Stores the column count, taken from the first row, then the row count, then the cells row by
// row. The list must hold at least one row and its rows must be equally long: a shorter row would
// shift the cells after it into wrong columns.
void WriteTable(const QString& path, const QList<QStringList>& rows)
{
    valuestream::WriteFile(path, [&](TValueWriter& w) {
        w.WriteInteger(int(rows.first().size()));
        w.WriteInteger(int(rows.size()));
        for (const QStringList& r : rows)
            for (const QString& c : r)
                w.WriteString(c);
    });
}

struct ConversionCase {
    const char* family;
    int unit;
    int col;
    const char* cell;
    // Empty where the conversion must give nothing for this family and column.
    std::optional<double> expected;
};

class ProfileConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ProfileConversion, ByUnitAndColumnKind)
{
    const ConversionCase& c = GetParam();
    const auto v = ConvertProfileValue(QString::fromLatin1(c.family), c.unit, c.col, QString::fromLatin1(c.cell));
    // Asserted before the value is used, so that past this line both sides hold a value or neither
    // does.
    ASSERT_EQ(v.has_value(), c.expected.has_value());
    // The ratio is compared because the expected values run from 8356 down to 125.9e-18. An
    // absolute tolerance of 1e-14 would accept zero for the latter. An expected value must
    // therefore not be zero.
    if (v)
        EXPECT_NEAR(*v / *c.expected, 1.0, 1e-14);
}

// Table values are in millimetres and are divided once per power of length: an area of 5381 gives
// 5381 / 10^2 = 53.81 in cm, a section modulus 870100 / 10^3 = 870.1, a warping constant 125.9 /
// 1000^6 = 125.9e-18 in m. The column's kind depends on the family: column 6 is an area for IPE
// but gives nothing for UPE. The generated name joins family, column and unit, so that combination
// must stay unique among the cases, as GoogleTest refuses duplicate names.
INSTANTIATE_TEST_SUITE_P(
    Profiles, ProfileConversion,
    ::testing::Values(ConversionCase{"IPE", 1, 7, "8356", 0.8356},       // second moment, cm
                      ConversionCase{"IPE", 0, 7, "8356", 8356.0},       // mm: as it stands
                      ConversionCase{"IPE", 2, 2, "300", 0.3},           // depth in m
                      ConversionCase{"IPE", 1, 6, "5381", 53.81},        // area in cm²
                      ConversionCase{"IPE", 2, 17, "125,9", 125.9e-18},  // warping constant, comma
                      ConversionCase{"IPE", 1, 1, "42,2", std::nullopt}, // mass: nothing to insert
                      ConversionCase{"UPE", 1, 6, "1", std::nullopt},
                      ConversionCase{"UPN", 1, 12, "741", 7.41},
                      ConversionCase{"HEB", 1, 13, "870100", 870.1},     // unlisted: a section modulus
                      ConversionCase{"HEA", 2, 15, "1", 1e-12}),
    [](const auto& info) { return std::string(info.param.family) + "_col" + std::to_string(info.param.col) + "_u" + std::to_string(info.param.unit); });

// Thirteen decimals of the value at fifteen significant digits; only a decimal comma loses
// its trailing zeros.
TEST(ProfileText, FifteenSignificantDigitsThirteenDecimals)
{
    // Doubles near 123456.789 lie about 1.5e-11 apart, so thirteen decimals printed directly could
    // show binary rounding. Rounding to fifteen digits first gives the zeros expected here. With a
    // comma the separator goes too when no decimals remain (300), while 1/3 has no trailing zeros
    // and keeps all thirteen decimals.
    const struct {
        double value;
        QString point, comma;
    } cases[] = {
        {0.8356, u"0.8356000000000"_s, u"0,8356"_s},
        {300, u"300.0000000000000"_s, u"300"_s},
        {1.0 / 3, u"0.3333333333333"_s, u"0,3333333333333"_s},
        {123456.789, u"123456.7890000000000"_s, u"123456,789"_s},
        {0.00008356, u"0.0000835600000"_s, u"0,00008356"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ProfileValueText(c.value, QLocale::c()), c.point);
        EXPECT_EQ(ProfileValueText(c.value, QLocale(u"cs_CZ"_s)), c.comma);
    }
}

// The default locale of a test, given back afterwards.
struct DefaultLocale {
    // The member old is initialised before this body runs, so it already holds the previous
    // default when the new one is set.
    explicit DefaultLocale(const QLocale& l) { QLocale::setDefault(l); }
    // Runs on leaving the scope, also when a failed ASSERT returns from the test early, so later
    // tests don't inherit the locale.
    ~DefaultLocale() { QLocale::setDefault(old); }
    // A default-constructed QLocale is a copy of the current default. It must stay a member
    // initialiser: assigned after setDefault, it would keep the new locale.
    QLocale old = QLocale();
};

// Locales that group thousands never group the value: the label shows the user's decimal
// separator, the formula the same text with a decimal point.
TEST(ProfileText, NoGroupingInAnyLocale)
{
    // 6443000000.25 has twelve significant digits, so rounding to fifteen leaves its decimals
    // whole.
    const struct {
        const char* locale;
        double value;
        QString label;
    } cases[] = {
        {"en_US", 8356, u"8356.0000000000000"_s},
        {"en_US", 123456.789, u"123456.7890000000000"_s},
        {"cs_CZ", 8356, u"8356"_s},
        {"cs_CZ", 0.8356, u"0,8356"_s},
        {"de_DE", 6443000000.25, u"6443000000,25"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // Declared inside the loop, so the previous default is back before the next case sets its
        // own.
        DefaultLocale guard{QLocale(QString::fromLatin1(c.locale))};
        EXPECT_EQ(ProfileValueText(c.value), c.label);
        // The label is copied first because replace() changes the string it is called on and the
        // case is const. The zeros dropped for a comma locale stay dropped: 0,8356 becomes 0.8356.
        EXPECT_EQ(ProfileFormulaText(c.value), QString(c.label).replace(u',', u'.'));
    }
}

using ProfileWindow = CombinationWindowsTest;

// In a locale that groups thousands, IPE 300's area of 5381 mm² enters the formula as
// 5381, not 5.381, and 8356 cm⁴ as 0.8356 (with a decimal point the thirteen decimals
// stay); the grid goes back to its first value.
TEST_F(ProfileWindow, InsertedValuesAreNeverGrouped)
{
    QTemporaryDir dir;
    Project().PrurPathName = dir.path();
    // Row 0 holds the headers and row 1 the units, so the first section is row 2, the row clicked
    // below.
    const QList<QStringList> rows = {{u"Profil"_s, u"G"_s, u"h"_s, u"b"_s, u"tw"_s, u"tf"_s, u"A"_s, u"Iy"_s},
                                     {u""_s, u"kg/m"_s, u"mm"_s, u"mm"_s, u"mm"_s, u"mm"_s, u"mm2"_s, u"mm4"_s},
                                     {u"IPE 300"_s, u"42,2"_s, u"300"_s, u"150"_s, u"7,1"_s, u"10,7"_s,
                                      u"5381"_s, u"83560000"_s}};
    // The interface language decides which extension is read. Writing both keeps the test
    // independent of the language in force.
    for (const char* ext : {".iPR", ".iPRa"})
        WriteTable(dir.filePath(u"IPE"_s + QLatin1String(ext)), rows);
    for (const char* locale : {"en_US", "cs_CZ"}) {
        SCOPED_TRACE(locale);
        DefaultLocale guard{QLocale(QString::fromLatin1(locale))};
        const bool point = QLatin1String(locale) == "en_US";
        // From the table's 83560000 mm4 come 83560000 / 10^4 = 8356 in cm and 83560000 / 10^12 =
        // 0.00008356 in m. Unit 0 leaves the area at 5381.
        const struct {
            int unit, col;
            QString formula;
        } cases[] = {{0, 6, point ? u"A*5381.0000000000000"_s : u"A*5381"_s},
                     {1, 7, point ? u"A*8356.0000000000000"_s : u"A*8356"_s},
                     {2, 7, point ? u"A*0.0000835600000"_s : u"A*0.00008356"_s}};
        for (const auto& c : cases) {
            // Family and unit are chosen before the table is filled, and the cell is clicked
            // before its value is inserted.
            Form6->CBProfil->SetItemIndex(0);
            Form6->CBJednotky->SetItemIndex(c.unit);
            Napln_Tab();
            // The inserted value goes between these two texts. Clearing the second one leaves
            // nothing after the number, whatever an earlier case left there.
            Project().StrEditZac = u"A*"_s;
            Project().StrEditKon.clear();
            StrGrProfClick(c.col, 2);
            VlozitProfClick();
            // The formula has a decimal point even under cs_CZ; there the locale shows just in the
            // missing trailing zeros.
            EXPECT_EQ(Form1->EditVstupu1->Text(), c.formula);
            EXPECT_EQ(Form6->StrGrProf->Col(), 1);
            EXPECT_EQ(Form6->StrGrProf->Row(), 2);
        }
    }
}

TEST_F(ProfileWindow, TableReadAndAValueInsertedIntoTheFormula)
{
    // With a decimal point the inserted value keeps its thirteen decimals, as the formula checked
    // below expects.
    QLocale::setDefault(QLocale::c());
    QTemporaryDir dir;
    Project().PrurPathName = dir.path();
    QStringList header = {u"Profil"_s, u"G"_s, u"h"_s, u"b"_s, u"tw"_s, u"tf"_s, u"A"_s, u"Iy"_s};
    const QList<QStringList> rows = {header, {u""_s, u"kg/m"_s, u"mm"_s, u"mm"_s, u"mm"_s, u"mm"_s,
                                                    u"mm2"_s, u"mm4"_s},
                                           {u"IPE 300"_s, u"42,2"_s, u"300"_s, u"150"_s, u"7,1"_s,
                                            u"10,7"_s, u"5381"_s, u"8356"_s}};
    WriteTable(dir.filePath(u"IPE.iPR"_s), rows);
    WriteTable(dir.filePath(u"IPE.iPRa"_s), rows);
    const ProfileTable t = ReadProfileTable(dir.filePath(u"IPE.iPR"_s));
    // Both counts include the designation column and the two heading rows: eight columns, and one
    // section makes three rows.
    EXPECT_EQ(t.cols, 8);
    EXPECT_EQ(t.rows, 3);
    // The column comes first and the row second, as in the grid's Cells.
    EXPECT_EQ(t.at(0, 2), u"IPE 300"_s);

    Form6->CBProfil->SetItemIndex(0);
    Form6->CBJednotky->SetItemIndex(1);
    Napln_Tab();
    ASSERT_TRUE(messageTexts().isEmpty());
    // The grid shows the table's own text although centimetres are chosen. The conversion shows in
    // the inserted value: 8356 / 10^4 = 0.8356.
    EXPECT_EQ(Form6->StrGrProf->Cells(7, 2), u"8356"_s);
    Project().StrEditZac = u"M/"_s;
    StrGrProfClick(7, 2);
    VlozitProfClick();
    EXPECT_EQ(Form1->EditVstupu1->Text(), u"M/0.8356000000000"_s);

    // The English interface looks for ".iPRa": missing here.
    EXPECT_EQ(ProfileFileName(u"/p"_s, u"HEB"_s, false), u"/p/HEB.iPRa"_s);
}

// The chosen value shows in its own label in the value panel; the caption beside the
// family list keeps its text. Reading a table empties the value.
TEST_F(ProfileWindow, ChosenValueShowsInTheValuePanelBesideTheFamilyCaption)
{
    QLocale::setDefault(QLocale::c());
    QTemporaryDir dir;
    Project().PrurPathName = dir.path();
    const QList<QStringList> rows = {{u"Profil"_s, u"G"_s, u"h"_s},
                                     {u""_s, u"kg/m"_s, u"mm"_s},
                                     {u"IPE 300"_s, u"42,2"_s, u"300"_s}};
    for (const char* ext : {".iPR", ".iPRa"})
        WriteTable(dir.filePath(u"IPE"_s + QLatin1String(ext)), rows);
    // Given a known text first, so that a chosen value written into this caption would be noticed.
    Form6->Label3->SetCaption(u"Profil"_s);
    ASSERT_NE(Form6->LabVyb, nullptr);
    EXPECT_EQ(Form6->LabVyb->Parent(), Form6->Panel2);

    Form6->CBProfil->SetItemIndex(0);
    Form6->CBJednotky->SetItemIndex(0);
    Napln_Tab();
    // Column 2 is the depth h, which unit 0 leaves in millimetres: 300.
    StrGrProfClick(2, 2);
    EXPECT_EQ(Form6->LabVyb->Caption(), u"300.0000000000000"_s);
    EXPECT_EQ(Form6->Label3->Caption(), u"Profil"_s);

    // The same family is filled again, so the value must be emptied by the filling itself, not by
    // a change of family.
    Napln_Tab();
    EXPECT_EQ(Form6->LabVyb->Caption(), QString());
    EXPECT_EQ(Form6->Label3->Caption(), u"Profil"_s);
}

// A family's table of a few sections: designation and second moment Iy.
void WriteFamily(const QString& folder, const QString& family, const QStringList& designations)
{
    // Two heading rows and then one row per designation, in the order given. The caption test
    // relies on that order for its first and last section.
    QList<QStringList> rows = {{u"Profil"_s, u"Iy"_s}, {u""_s, u"mm4"_s}};
    // The long cell with grouping blanks makes the Iy column need more width than its header.
    for (const QString& d : designations)
        rows.append({d, u"6 443 000 000,25"_s});
    for (const char* ext : {".iPR", ".iPRa"})
        WriteTable(folder + u'/' + family + QLatin1String(ext), rows);
}

TEST_F(ProfileWindow, CaptionNamesTheChosenFamilyAndItsRange)
{
    QTemporaryDir dir;
    Project().PrurPathName = dir.path();
    // Three sections, so that the caption has to take the last one, IPE 600, and not the second.
    WriteFamily(dir.path(), u"IPE"_s, {u"IPE 80"_s, u"IPE 100"_s, u"IPE 600"_s});
    WriteFamily(dir.path(), u"HEB"_s, {u"HEB 100"_s, u"HEB 1000"_s});
    const QString title = u"  Ormeta :  Section properties of rolling shapes"_s;
    Form6->SetCaption(title);

    // No Napln_Tab call follows: a choice made as the user makes it must fill the table and set
    // the caption by itself. Item 7 is HEB and item 0 is IPE.
    Form6->CBProfil->SelectByUser(7);
    EXPECT_EQ(Form6->Caption(), title + u"  -    HEB    (HEB 100 -HEB 1000 )"_s);
    // The second choice must start again from the plain title. Appending to the current caption
    // would leave the HEB part in it.
    Form6->CBProfil->SelectByUser(0);
    EXPECT_EQ(Form6->Caption(), title + u"  -    IPE    (IPE 80 -IPE 600 )"_s);
    EXPECT_EQ(ProfileCaption(u"Profiles"_s, u"HP"_s, u"HP 200"_s, u"HP 400"_s), u"Profiles  -    HP    (HP 200 -HP 400 )"_s);
    ASSERT_TRUE(messageTexts().isEmpty());

    // Designations and values are shown whole.
    const TStringGrid* g = Form6->StrGrProf;
    // Header and unit cells are measured as well. The width must exceed the text, so an exact fit
    // fails.
    for (int c = 0; c < g->ColCount(); ++c)
        for (int r = 0; r < g->RowCount(); ++r)
            EXPECT_GT(g->ColWidths(c), TextWidthOf(g->Font(), g->Cells(c, r))) << c << "," << r;
}

TEST_F(ProfileWindow, UnitChoiceIsKeptInTheConfiguration)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(u"Ormeta.INI"_s);
    // The stored unit 0 differs from the default 2, so the first check can't pass by the default
    // alone.
    ASSERT_TRUE(testsupport::writeFile(ini, "[--  Position  --]\r\nTabProfilu-Form11.Jednotky=0\r\n"));
    // The configuration is opened before the window is wired, because wiring is where the stored
    // unit is taken up.
    OpenConfig(ini);
    WireForm6();
    EXPECT_EQ(Form6->CBJednotky->ItemIndex(), 0);
    Form6->CBJednotky->SelectByUser(1);
    Form6->Close();
    // The fallback -1 is no unit, so a missing key can't be mistaken for a stored choice.
    EXPECT_EQ(Config()->ReadInteger(ConfigSection::Position, u"TabProfilu-Form11.Jednotky"_s, -1), 1);
    CloseConfig();
    WireForm6();
    EXPECT_EQ(Form6->CBJednotky->ItemIndex(), 2);  // no file: the default, metres
}

// The row of a designation in a table, -1 when it has none.
int RowOf(const ProfileTable& t, const QString& designation)
{
    // Starts below the header and units rows, so a result is either -1 or at least 2. The
    // designation must match exactly, and the first match counts.
    for (int j = 2; j < t.rows; ++j)
        if (t.at(0, j) == designation)
            return j;
    return -1;
}

// Every family the window offers has its table in both languages, with the units row, the
// column layout the window converts by, and sections whose values are numbers.
TEST(ProfileData, EveryFamilyOfTheWindowIsShippedInBothLanguages)
{
    // Found relative to the folder in ORMETA_TEST_DATA, so these tests need that variable set.
    const QString folder = QString::fromLocal8Bit(qgetenv("ORMETA_TEST_DATA")) + u"/../../data/profiles"_s;
    // Expected column counts, the designation column included. For a family that is not in the map
    // value() gives 0, so equal sizes alone don't hide a renamed family.
    const QMap<QString, int> columns{{u"IPE"_s, 18}, {u"IPEA"_s, 18}, {u"IPEO"_s, 18}, {u"IPN"_s, 18},
                                     {u"UAP"_s, 18}, {u"UPE"_s, 23}, {u"UPN"_s, 20}, {u"HEB"_s, 17},
                                     {u"HEA"_s, 17}, {u"HEM"_s, 17}, {u"HEAA"_s, 17}, {u"HE"_s, 17},
                                     {u"HL"_s, 17}, {u"HD"_s, 17}, {u"HP"_s, 17}};
    ASSERT_EQ(ProfileFamilies().size(), columns.size());
    for (const QString& family : ProfileFamilies()) {
        SCOPED_TRACE(family.toStdString());
        // Index 0 takes the Czech table and index 1 the English one, for the cell by cell
        // comparison after both are read.
        ProfileTable tables[2];
        for (bool czech : {true, false}) {
            const ProfileTable t = ReadProfileTable(ProfileFileName(folder, family, czech));
            ASSERT_EQ(t.cols, columns.value(family));
            ASSERT_GE(t.rows, 5) << "headers, units and at least three sections";
            EXPECT_EQ(t.at(0, 0), czech ? u"Profil"_s : u"Profile"_s);
            EXPECT_TRUE(t.at(2, 1) == u"mm"_s || t.at(2, 1) == u"kg/m"_s) << t.at(2, 1).toStdString();
            for (int j = 2; j < t.rows; ++j) {
                // Two letters are compared because designations don't always begin with the
                // family's full name: IPEA has sections such as "IPE A 300".
                EXPECT_TRUE(t.at(0, j).startsWith(family.left(2))) << t.at(0, j).toStdString();
                for (int i = 1; i < t.cols; ++i) {
                    bool number = false;
                    const double v = QString(t.at(i, j)).replace(u',', u'.').toDouble(&number);
                    EXPECT_TRUE(number && v > 0) << t.at(0, j).toStdString() << " column " << i;
                }
            }
            tables[czech ? 0 : 1] = t;
        }
        // The two languages differ in their headers only.
        for (int j = 1; j < tables[0].rows; ++j)
            for (int i = 0; i < tables[0].cols; ++i)
                EXPECT_EQ(tables[0].at(i, j), tables[1].at(i, j));
    }
    const ProfileTable ipe = ReadProfileTable(ProfileFileName(folder, u"IPE"_s, true));
    const int row = RowOf(ipe, u"IPE 300"_s);
    // Stops the test before -1 could be used as a row.
    ASSERT_GE(row, 2);
    // Ties the shipped column order to the conversion: if Iy moved from column 7, another quantity
    // would be divided by 10^4 here.
    EXPECT_NEAR(*ConvertProfileValue(u"IPE"_s, 1, 7, ipe.at(7, row)), 8356, 1e-6);  // Iy in cm4
    EXPECT_NEAR(*ConvertProfileValue(u"IPE"_s, 2, 2, ipe.at(2, row)), 0.3, 1e-12);   // h in m
}

TEST(ProfileData, ShippedSectionValuesAreTheStandardOnesInMillimetres)
{
    const QString folder = QString::fromLocal8Bit(qgetenv("ORMETA_TEST_DATA")) + u"/../../data/profiles"_s;
    // Expected values are in the table's units, for example a plastic modulus of 220.6 cm3 as
    // 220600 mm3. The G rows are masses in kg/m.
    const struct {
        const char* family;
        const char* section;
        const char* column;
        double mm;  // value in the table's millimetre units
    } cases[] = {
        {"IPE", "IPE 200", "Wpl.y", 220600},
        {"IPE", "IPE 400", "Iw", 490e9},
        {"HEA", "HEA 300", "h", 290},
        {"HEA", "HEA 200", "iz", 49.8},
        {"HEB", "HEB 300", "It", 1850000},
        {"UPN", "UPN 100", "ys", 15.5},  // centroid distance: 1.55 cm
        {"UPN", "UPN 200", "ys", 20.1},
        {"UPN", "UPN 200", "r", 11.5},
        // The other families, from their standards' dimensions.
        {"IPN", "IPN 200", "A", 3343},
        {"IPN", "IPN 200", "iz", 18.7},
        {"HEM", "HEM 300", "Iy", 592000000},
        {"HEAA", "HEAA 200", "Wpl.y", 347100},
        {"HE", "HE 300 B", "Iy", 251700000},
        {"UPE", "UPE 200", "A", 2901},
        {"UPE", "UPE 200", "ys", 25.6},
        {"UPN", "UPN 300", "ys", 27},
        {"HP", "HP 305 x 110", "G", 110},
        {"HD", "HD 400 x 216", "G", 216},
        {"HL", "HL 920 x 342", "G", 342},
        {"UAP", "UAP 200", "G", 25.1},
        {"IPEA", "IPE A 300", "G", 36.5},
        {"IPEO", "IPE O 300", "G", 49.3},
    };
    for (const auto& c : cases) {
        // The English table is read because the columns are found by their header text, and
        // headers may differ between the languages.
        const ProfileTable t = ReadProfileTable(ProfileFileName(folder, QString::fromLatin1(c.family), false));
        int col = -1, row = -1;
        for (int i = 0; i < t.cols; ++i)
            if (t.at(i, 0) == QString::fromLatin1(c.column))
                col = i;
        row = RowOf(t, QString::fromLatin1(c.section));
        // Both indices start at -1, so a renamed column or section stops the test with its name
        // before a cell is read.
        ASSERT_GE(col, 0) << c.column;
        ASSERT_GE(row, 0) << c.section;
        const double v = QString(t.at(col, row)).replace(u',', u'.').toDouble();
        // Relative again, as the values run from 11.5 to 490e9. A cell that is no number reads as
        // 0 and fails.
        EXPECT_NEAR(v / c.mm, 1.0, 1e-9) << c.section << " " << c.column;
    }
}

}  // namespace
