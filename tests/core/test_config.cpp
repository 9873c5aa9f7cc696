// The configuration file: defaults, a round trip of every kind of key through a
// temporary INI file, the keys that are kept apart, and values that cannot be trusted.
#include "MainWindowFixture.h"

#include "core/Catalogue.h"
#include "core/Config.h"
#include "core/ConfigCommands.h"
#include "core/CoreCommands.h"
#include "core/forms/TForm14.h"
#include "core/forms/TForm15.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/TForm17.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm20.h"
#include "core/forms/TForm23.h"
#include "core/forms/TForm26.h"
#include "core/forms/TForm28.h"
#include "platform/profile/IniFile.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Peer.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Each test gets a fresh temporary directory with its own INI path, nested inside the main window
// set-up of the base. Start-up is played by Napln, which fills the window and project data from
// the file, and shut-down by Ulozit, which writes them back; tests change state on one side and
// check it on the other.
class ConfigTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The separators and formats are global, and Napln sets them from the file. Without this
        // copy a test that stores '-' and '.' would hand them on to the tests that follow.
        saved = FormatSettings();
        OpenConfig(iniPath());
    }
    void TearDown() override
    {
        // The configuration is closed before the directory goes: dir is a member, so its
        // destructor removes the folder after TearDown has returned.
        CloseConfig();
        FormatSettings() = saved;
        MainWindowTest::TearDown();
    }
    QString iniPath() const { return dir.filePath(QStringLiteral("Ormeta.INI")); }
    // Replaces the file and binds the configuration to it afresh.
    void writeIni(const char* text)
    {
        // Closing first and opening again afterwards keeps values read from the earlier file out
        // of the next check. ASSERT_TRUE returns from this helper alone when the write fails; the
        // calling test goes on, with the configuration closed.
        CloseConfig();
        ASSERT_TRUE(testsupport::writeFile(iniPath(), text));
        OpenConfig(iniPath());
    }

    QTemporaryDir dir;
    TFormatSettings saved;
};

TEST_F(ConfigTest, FirstStartWithoutAFileGivesTheDefaults)
{
    // Unticked beforehand, so that the tick checked further down has to come from Napln and not
    // from the state of a new window.
    Form1->VypocetGrup->SetChecked(false);
    Napln();
    const TForm1* F = Form1;
    EXPECT_EQ(F->Left(), 0);
    EXPECT_EQ(F->Top(), 0);
    EXPECT_EQ(F->Width(), 800);
    EXPECT_EQ(F->Height(), 600);
    EXPECT_TRUE(F->Anglictina->Checked());
    EXPECT_FALSE(F->Cestina->Checked());
    EXPECT_FALSE(F->Journal->Checked());
    EXPECT_TRUE(F->PrikazRadek->Checked());
    EXPECT_TRUE(F->OdhadMinMax1->Checked());
    EXPECT_TRUE(F->TypRun->Checked());
    EXPECT_FALSE(F->TypInterpolace->Checked());
    EXPECT_TRUE(F->VypocetGrup->Checked());
    EXPECT_TRUE(F->NonIndex->Checked());
    EXPECT_TRUE(F->tecka1->Checked());
    EXPECT_TRUE(F->dvojtecka1->Checked());
    EXPECT_EQ(FormatSettings().ShortDateFormat, QStringLiteral("d.m.yyyy"));
    EXPECT_EQ(FormatSettings().ShortTimeFormat, QStringLiteral("hh:mm:ss"));
    const ProjectData& P = Project();
    EXPECT_EQ(P.ColorChart, clYellow);
    EXPECT_EQ(P.ColorKvantil, clBlue);
    EXPECT_EQ(F->Color(), clBtnFace);
    EXPECT_EQ(F->Nazev->Color(), clWhite);
    EXPECT_EQ(F->GroupModel->Width(), 405);
    EXPECT_EQ(F->GroupPROM->Left(), 410);
    EXPECT_EQ(F->GroupPROM->Width(), 375);
    EXPECT_TRUE(P.BolInstHlp32);
    EXPECT_EQ(P.ReOpen, 0);
}

TEST_F(ConfigTest, SettingsWrittenAtShutDownAreReadAtTheNextStart)
{
    // Napln must come before the changes: it sets the window and project data to what the file
    // holds, here the defaults, and would undo such settings made earlier.
    Napln();
    TForm1* F = Form1;
    ProjectData& P = Project();
    // The bounds differ from the first-start defaults, 40, 30, 900 and 640 against 0, 0, 800 and
    // 600, so a key that is lost on the way shows as a failure. The model panel's width and the
    // chart colour below are chosen in the same way.
    F->SetBounds(40, 30, 900, 640);
    F->Cestina->SetChecked(true);
    F->Anglictina->SetChecked(false);
    F->Journal->SetChecked(true);
    F->KontrolaDLL1->SetChecked(false);
    F->ChBRunSpojeni->SetChecked(true);
    F->TypInterpolace->SetChecked(true);
    F->TypRun->SetChecked(false);
    F->Nazev->SetColor(0x123456);
    F->StrGrModel->SetFontColor(clNavy);
    F->GroupModel->SetWidth(420);
    F->PlaceVariablePanel(426, 400);
    P.ColorChart = clLime;
    P.ColorKvantil = 0x00ABCDEF;  // written under another key than the one read
    P.BolInstHlp32 = false;
    // Just the separators are changed, not the format strings. The file stores their character
    // codes, and Napln rebuilds "d-m-yyyy" and "hh.mm.ss" from them after the restart.
    FormatSettings().DateSeparator = '-';
    FormatSettings().TimeSeparator = '.';
    Ulozit();

    ResetProjectData();
    // Plays a restart. The new window is built before the assignment destroys the old one, so
    // Form1 has to be set again at once, before anything uses it; F names the old window until it
    // is fetched anew below.
    window = std::make_unique<TForm1>(nullptr);
    Form1 = window.get();
    LayOutGrids(Form1);
    OpenConfig(iniPath());
    Napln();
    F = Form1;
    EXPECT_EQ(F->Left(), 40);
    EXPECT_EQ(F->Top(), 30);
    EXPECT_EQ(F->Width(), 900);
    EXPECT_EQ(F->Height(), 640);
    EXPECT_TRUE(F->Cestina->Checked());
    EXPECT_FALSE(F->Anglictina->Checked());
    EXPECT_TRUE(F->Journal->Checked());
    EXPECT_FALSE(F->KontrolaDLL1->Checked());
    EXPECT_TRUE(F->ChBRunSpojeni->Checked());
    EXPECT_TRUE(F->TypInterpolace->Checked());
    EXPECT_FALSE(F->TypRun->Checked());
    EXPECT_EQ(F->Nazev->Color(), 0x123456);
    EXPECT_EQ(F->EditVstupu1->Color(), 0x123456);  // shared with the edit lines
    EXPECT_EQ(F->StrGrProm->Font().Color, clNavy);  // shared with every grid
    EXPECT_EQ(F->GroupModel->Width(), 420);
    EXPECT_EQ(F->GroupPROM->Left(), 426);
    EXPECT_EQ(F->GroupPROM->Width(), 400);
    EXPECT_EQ(Project().ColorChart, clLime);
    // Shut-down stored 0x00ABCDEF under the Qp key, while start-up looks for the P key. That one
    // is absent, so the default returns, the value the first-start test knows as clBlue.
    EXPECT_EQ(Project().ColorKvantil, TColor(0xFF0000));  // the default again
    EXPECT_FALSE(Project().BolInstHlp32);
    EXPECT_TRUE(F->minus1->Checked());
    EXPECT_TRUE(F->tecka2->Checked());
    EXPECT_EQ(FormatSettings().ShortDateFormat, QStringLiteral("d-m-yyyy"));
    EXPECT_EQ(FormatSettings().ShortTimeFormat, QStringLiteral("hh.mm.ss"));
}

TEST_F(ConfigTest, FileKeepsTheHistoricalKeyNamesAndEncodings)
{
    Napln();
    Project().ColorKvantil = clRed;
    Form1->SetColor(clBtnFace);
    Ulozit();
    // A second reader on the same path looks at the stored keys and raw values directly, so a
    // mistake made alike in Ulozit and Napln cannot cancel itself out.
    TIniFile ini(iniPath());
    const QString setting = ConfigSection::Setting;
    // clRed has its red part in the lowest byte, hence 255. It must stand under the Qp key, and no
    // P key may appear beside it.
    EXPECT_EQ(ini.ReadString(setting, QStringLiteral("Color- velikost kvantilu Qp"), "x"), "255");
    EXPECT_FALSE(ini.ValueExists(setting, QStringLiteral("Color- velikost kvantilu P")));
    // System colours are stored as $FF0000nn.
    EXPECT_EQ(ini.ReadInteger(setting, QStringLiteral("Color- FORM1 pozadi"), 0), int(0xFF00000F));
    EXPECT_TRUE(ini.ValueExists(setting, QStringLiteral("Color- FORM1 GroupModel.Width ")));
    EXPECT_EQ(ini.ReadString(ConfigSection::Nastaveni, QStringLiteral("Form1 VypocetGrup"), "x"), "1");
    EXPECT_EQ(ini.ReadString(ConfigSection::Nastaveni, QStringLiteral("Form1 TypRun"), "x"), "1");
    EXPECT_EQ(ini.ReadInteger(setting, QStringLiteral("DateSeparator"), 0), 46);
    EXPECT_TRUE(ini.ValueExists(setting, QStringLiteral("Color- FORM2 Graf - modelu  x")));
}

// Colours that a window reads under its own key, which is not the key Ulozit writes: only
// the window's key is read; a file that holds only the written key gives the default.
struct ReadKeyCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and made of
    // letters, digits and underscores.
    const char* name;
    const char* file;
    TColor quantile;
    TColor assessment;  // histogram window, assessment boxes
    TColor valueBox;    // histogram window, value box
    TColor panels;
    TColor optimisationChart;
};

class ConfigReadKeys : public ConfigTest, public ::testing::WithParamInterface<ReadKeyCase> {};

TEST_P(ConfigReadKeys, WindowsReadTheirColoursUnderTheirOwnKeys)
{
    const ReadKeyCase& c = GetParam();
    writeIni(c.file);
    Napln();
    // A reference to data shared by the whole process, not a copy; the assignment at the end of
    // the test therefore changes what w shows as well.
    const WindowColours& w = ConfigWindowColours();
    EXPECT_EQ(Project().ColorKvantil, c.quantile);
    EXPECT_EQ(w.Form2PosudekPozadi, c.assessment);
    EXPECT_EQ(w.Form2XPozadi, c.valueBox);
    EXPECT_EQ(w.Form2Panely, c.panels);
    EXPECT_EQ(w.HistogramOptPozadi, c.optimisationChart);
    // TearDown does not restore these colours, so the test puts the defaults back itself. The
    // checks above are EXPECTs, so a failure among them does not skip this line.
    ConfigWindowColours() = WindowColours{};
}

// In the first case a window's own key and the written key hold different numbers, so the result
// tells which key was read: 255 comes from P, where 65280 would have come from Qp. The bytes
// \xc3\xad are "í" in UTF-8; the sign after them ends the hex escape, while a hex digit in that
// place would be swallowed by it.
INSTANTIATE_TEST_SUITE_P(
    Keys, ConfigReadKeys,
    ::testing::Values(
        ReadKeyCase{"OwnKeys",
                    "[--  Setting  --]\r\n"
                    "Color- velikost kvantilu P=255\r\n"
                    "Color- velikost kvantilu Qp=65280\r\n"
                    "Histogram-Form2.Color- FORM2 Posudek - pozad\xc3\xad=1\r\n"
                    "Color- FORM2 Posudek - pozadi=2\r\n"
                    "Histogram-Form2.Color- FORM2 x - pozad\xc3\xad=3\r\n"
                    "Histogram-Form2.Color- FORM2 Graf - panely=4\r\n"
                    "Color- Histogram OPT (pozad\xc3\xad)=5\r\n"
                    "Color- Histogram OPT (pozadi)=6\r\n",
                    0xFF, 1, 3, 4, 5},
        // What the shut-down writes under its own names is not read back: the defaults.
        ReadKeyCase{"OnlyTheWrittenKeys",
                    "[--  Setting  --]\r\n"
                    "Color- velikost kvantilu Qp=65280\r\n"
                    "Color- FORM2 Posudek - pozadi=2\r\n"
                    "Color- FORM2 x - pozadi=7\r\n"
                    "Color- FORM2 Graf - panely=8\r\n"
                    "Color- Histogram OPT (pozadi)=6\r\n",
                    0xFF0000, 0xF0FBFF, 0xFFFFFF, clBtnFace, 0xFFFFFF},
        // Without the diacritic the window's own key is another key.
        ReadKeyCase{"PlainLettersAreNotTheOwnKey",
                    "[--  Setting  --]\r\n"
                    "Histogram-Form2.Color- FORM2 Posudek - pozadi=9\r\n",
                    0xFF0000, 0xF0FBFF, 0xFFFFFF, clBtnFace, 0xFFFFFF}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigTest, ShutDownWritesTheOptimisationLimitsUnderTheMainWindowsKeys)
{
    // The window lives on the stack and is made known through the global Form15. That pointer has
    // to be cleared before the test ends, or it would outlive the window.
    TForm15 optimisation(nullptr);
    Form15 = &optimisation;
    optimisation.SpEdMinIntTestH->SetMaxValue(1024);
    optimisation.SpEdVysledku->SetMaxValue(1024);
    optimisation.SpEdMinIntTestH->SetValue(48);
    optimisation.SpEdVysledku->SetValue(512);
    optimisation.EdEpsilon->SetText(QStringLiteral("0.005"));
    Napln();
    Ulozit();
    Form15 = nullptr;
    TIniFile ini(iniPath());
    const QString setting = ConfigSection::Setting;
    EXPECT_EQ(ini.ReadInteger(setting, QStringLiteral("ParaOpt - FORM15 MinIntTestH"), 0), 48);
    EXPECT_EQ(ini.ReadInteger(setting, QStringLiteral("ParaOpt - FORM15 MaxIntVysl"), 0), 512);
    EXPECT_EQ(ini.ReadString(setting, QStringLiteral("ParaOpt - FORM15 Epsilon"), QString()), QStringLiteral("0.005"));
}

TEST_F(ConfigTest, ShutDownWritesTheWindowColoursTheirControlsShow)
{
    // Each window took its colour from the file when it was made; the colour dialog was
    // not used since. Shut-down must write back what the windows show, not the defaults.
    TForm2 histogram(nullptr);
    TForm17 failures(nullptr);
    TForm20 detail(nullptr);
    TForm23 distribution(nullptr);
    TForm26 parametric(nullptr);
    // Ulozit finds the open windows through these five globals; they are cleared again before the
    // local objects are destroyed.
    Form2 = &histogram;
    Form17 = &failures;
    Form20 = &detail;
    Form23 = &distribution;
    Form26 = &parametric;
    // Six different colours go to six controls, so two keys exchanged by mistake would be noticed.
    // Napln runs after this, and the test requires that it leaves the colours alone.
    histogram.Edit1->SetColor(TColor(0x000011));
    histogram.EditXY->SetColor(TColor(0x000022));
    failures.Chart2->SetColor(TColor(0x000033));
    detail.Chart1->SetColor(TColor(0x000044));
    distribution.Chart1L->SetColor(TColor(0x000055));
    parametric.Chart1L->SetColor(TColor(0x000066));
    Napln();
    Ulozit();
    Form2 = nullptr;
    Form17 = nullptr;
    Form20 = nullptr;
    Form23 = nullptr;
    Form26 = nullptr;
    TIniFile ini(iniPath());
    const struct {
        const char16_t* key;
        int colour;
    } expected[] = {
        {u"Color- FORM2 Posudek - pozadi", 0x11}, {u"Color- FORM2 x - pozadi", 0x22},
        {u"Color- Histogram OPT (pozadi)", 0x33}, {u"Color- Histogram DP  (pozadi)", 0x44},
        {u"Color- Histogram KTZ (pozadi)", 0x55}, {u"Color- Histogram PR  (pozadi)", 0x66},
    };
    // A missing key gives -1, which equals none of the six colours. The key is printed on failure,
    // since the check itself does not tell which entry went wrong.
    for (const auto& e : expected)
        EXPECT_EQ(ini.ReadInteger(ConfigSection::Setting, QString::fromUtf16(e.key), -1), e.colour)
            << QString::fromUtf16(e.key).toStdString();
}

TEST_F(ConfigTest, VypocetGrupStartsTickedWhateverWasSaved)
{
    // Both the file and the control say "off", so the tick can come from nothing but Napln itself.
    writeIni("[--  Nastaveni --]\r\nForm1 VypocetGrup=0\r\n");
    Form1->VypocetGrup->SetChecked(false);
    Napln();
    EXPECT_TRUE(Form1->VypocetGrup->Checked());
}

TEST_F(ConfigTest, StoredSeparatorsChooseTheMenuItemsAndFormats)
{
    struct Case {
        int date, time;
        TMenuItem* TForm1::*dateItem;
        TMenuItem* TForm1::*timeItem;
        const char* dateFormat;
        const char* timeFormat;
    };
    // The numbers are character codes: 47 is '/', 58 is ':', 45 is '-' and 46 is '.'. Form1 is not
    // rebuilt between the cases, so Napln has to replace the choice left by the case before.
    const Case cases[] = {
        {47, 58, &TForm1::lomitko1, &TForm1::dvojtecka1, "d/m/yyyy", "hh:mm:ss"},
        {45, 46, &TForm1::minus1, &TForm1::tecka2, "d-m-yyyy", "hh.mm.ss"},
        {46, 58, &TForm1::tecka1, &TForm1::dvojtecka1, "d.m.yyyy", "hh:mm:ss"},
        // Codes the menus do not offer fall back to the defaults.
        {0, 65, &TForm1::tecka1, &TForm1::dvojtecka1, "d.m.yyyy", "hh:mm:ss"},
    };
    for (const Case& c : cases) {
        writeIni(QStringLiteral("[--  Setting  --]\r\nDateSeparator=%1\r\nTimeSeparator=%2\r\n")
                     .arg(c.date)
                     .arg(c.time)
                     .toUtf8()
                     .constData());
        Napln();
        EXPECT_TRUE((Form1->*c.dateItem)->Checked()) << c.date;
        EXPECT_TRUE((Form1->*c.timeItem)->Checked()) << c.time;
        EXPECT_EQ(FormatSettings().ShortDateFormat, QString::fromLatin1(c.dateFormat)) << c.date;
        EXPECT_EQ(FormatSettings().ShortTimeFormat, QString::fromLatin1(c.timeFormat)) << c.time;
    }
}

TEST_F(ConfigTest, UntrustedValuesAreBoundedAndOneLanguageChosen)
{
    // The file contradicts itself or leaves the permitted ranges: a position beyond the screen, a
    // negative height, impossible counts and no language chosen. The counts show the limits
    // applied: 999 becomes 30 and -4 becomes 0.
    writeIni("[--  Position  --]\r\n"
             "Ormeta-Form1.left=-5000\r\nOrmeta-Form1.top=90000\r\n"
             "Ormeta-Form1.width=99999\r\nOrmeta-Form1.height=-3\r\n"
             "[--  ReOpen  --]\r\nCelkem ReOpen=999\r\n"
             "[--  ReOpenVysl  --]\r\nCelkem ReOpenVysl=-4\r\n"
             "[--  Nastaveni --]\r\n"
             "Form1 Jazyk - cestina=0\r\nForm1 Jazyk - anglictina=0\r\n"
             "Form1 TypRun=1\r\nForm1 TypInterpolace=1\r\n"
             "Form1 Run deleni=1\r\nForm1 Run spojeni=1\r\n");
    Napln();
    const TForm1* F = Form1;
    EXPECT_GE(F->Left(), 0);
    EXPECT_GE(F->Top(), 0);
    // Position and size are checked together: the window may be moved or shrunk, but its right and
    // lower edges have to lie on the screen. Where there is no Screen object the test counts with
    // 1024 by 768.
    EXPECT_LE(F->Left() + F->Width(), Screen ? Screen->Width() : 1024);
    EXPECT_LE(F->Top() + F->Height(), Screen ? Screen->Height() : 768);
    EXPECT_GT(F->Height(), 0);
    EXPECT_EQ(Project().ReOpen, 30);
    EXPECT_EQ(Project().ReOpenVysl, 0);
    EXPECT_TRUE(F->Anglictina->Checked());  // one language, the default
    EXPECT_FALSE(F->Cestina->Checked());
    // Otherwise contradictions are taken as stored: of two radio menu items the one read
    // last is ticked, and both divided-RUN check boxes stay ticked.
    EXPECT_TRUE(F->TypRun->Checked());
    EXPECT_FALSE(F->TypInterpolace->Checked());
    EXPECT_TRUE(F->ChBRunRozdeleni->Checked());
    EXPECT_TRUE(F->ChBRunSpojeni->Checked());
}

// The Czech item decides the language whatever the English key says; the English item
// is held opposite to it.
TEST_F(ConfigTest, TheCzechKeyDecidesTheLanguage)
{
    // The four rows are the full truth table of the two keys. With "1" and "1" Czech wins, and
    // with "0" and "0" English is ticked, so exactly one item is ticked in each outcome.
    const struct {
        const char* czech;
        const char* english;
        bool inCzech;
    } cases[] = {{"1", "1", true}, {"0", "0", false}, {"1", "0", true}, {"0", "1", false}};
    for (const auto& c : cases) {
        const QByteArray text = QByteArray("[--  Nastaveni --]\r\nForm1 Jazyk - cestina=") + c.czech +
                                "\r\nForm1 Jazyk - anglictina=" + c.english + "\r\n";
        writeIni(text.constData());
        Napln();
        EXPECT_EQ(Form1->Cestina->Checked(), c.inCzech) << c.czech << c.english;
        EXPECT_EQ(Form1->Anglictina->Checked(), !c.inCzech) << c.czech << c.english;
    }
}

TEST(ConfigColours, StoredFormAndMemoryFormConvertBothWays)
{
    struct Case {
        int stored;
        TColor memory;
    };
    // Casting 0xFF00000F to int gives a negative number, the form in which an integer key holds a
    // system colour. Both directions are checked on the same rows, so a new row must be an exact
    // pair that works forwards and back.
    const Case cases[] = {
        {0, clBlack},
        {0xFF0000, clBlue},
        {0x00FFFF, clYellow},
        {int(0xFF00000F), clBtnFace},
        {int(0xFF000005), clWindow},
        {0x20000000, clDefault},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorFromConfig(c.stored), c.memory) << std::hex << c.stored;
        EXPECT_EQ(ColorToConfig(c.memory), c.stored) << std::hex << c.stored;
    }
}

TEST_F(ConfigTest, SecondaryWindowPositionsUseTheirOwnKeysAndDefaults)
{
    // One form serves the five cases in turn, so ReadFormPosition has to set all four numbers; one
    // left out would keep the value of the case before.
    TForm form(nullptr);
    struct Case {
        int n;
        const char* ini;
        int left, top, width, height;
    };
    // Form 23 gives just its left edge and width, in mixed letter case, and takes 0 and 400 for
    // the rest from its defaults. Form 2 asks for a left edge of 100000 and is brought back until
    // its width of 750 ends at the screen's edge, which means 274 on a screen 1024 wide.
    const Case cases[] = {
        {12, "", 426, 157, 450, 245},
        {23, "[--  Position  --]\r\nKrivkaTrvani-Form23.lleft=10\r\nkrivkatrvani-form23.LWIDTH=500\r\n",
         10, 0, 500, 400},
        {28, "[--  Position  --]\r\nPrvotniData-Form28.width=700\r\nPrvotniData-Form28.height=300\r\n",
         0, 0, 700, 300},
        {32, "", 50, 100, 345, 87},
        {2, "[--  Position  --]\r\nHistogram-Form2.left=100000\r\n", -1, 0, 750, 470},  // -1: at the right edge
    };
    for (const Case& c : cases) {
        writeIni(c.ini);
        TIniFile ini(iniPath());
        ReadFormPosition(ini, c.n, &form);
        const int screenWidth = Screen ? Screen->Width() : 1024;
        const int expectedLeft = c.left < 0 ? screenWidth - c.width : c.left;
        EXPECT_EQ(form.Left(), expectedLeft) << c.n;
        EXPECT_EQ(form.Top(), c.top) << c.n;
        EXPECT_EQ(form.Width(), c.width) << c.n;
        EXPECT_EQ(form.Height(), c.height) << c.n;
    }
    form.SetBounds(5, 6, 700, 500);
    TIniFile ini(iniPath());
    WriteFormPosition(ini, 26, &form);
    EXPECT_EQ(ini.ReadInteger(ConfigSection::Position, QStringLiteral("ParamRozdel-Form26.width"), 0), 700);
    EXPECT_EQ(ini.ReadInteger(ConfigSection::Position, QStringLiteral("ParamRozdel-Form26.left"), 0), 5);
    EXPECT_EQ(FormPosition(31), nullptr);  // the splash window keeps no position
}

// Keys are read whatever their letter case, but they are written in the case of each
// window's own names.
TEST_F(ConfigTest, SecondaryWindowsWriteTheirSizeKeysInTheirOwnLetterCase)
{
    TForm form(nullptr);
    form.SetBounds(5, 6, 700, 500);
    const struct {
        int n;
        const char* width;
        const char* height;
    } cases[] = {
        {2, "Histogram-Form2.Width=700", "Histogram-Form2.Height=500"},
        {26, "ParamRozdel-Form26.width=700", "ParamRozdel-Form26.height=500"},
        {29, "DeleneRUN-Form29.width=700", "DeleneRUN-Form29.height=500"},
        {23, "KrivkaTrvani-Form23.lWidth=700", "KrivkaTrvani-Form23.lHeight=500"},
    };
    for (const auto& c : cases) {
        writeIni("");
        {
            // The inner block ends the life of the TIniFile before the file is opened, so the
            // check does not depend on when it writes its changes to disk.
            TIniFile ini(iniPath());
            WriteFormPosition(ini, c.n, &form);
        }
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // The raw bytes are searched because contains respects letter case, while a lookup through
        // TIniFile would accept width and Width alike.
        EXPECT_TRUE(text.contains(c.width)) << c.n << text.constData();
        EXPECT_TRUE(text.contains(c.height)) << c.n;
    }
}

}  // namespace

namespace {

// ---- Option commands ----------------------------------------------------------------------

class OptionCommandTest : public MainWindowTest {
protected:
    // These tests keep a journal in a temporary folder. The folder, the clock and the window text
    // are set and the Journal item is ticked before ZahajJournal, so that they are in place when
    // it starts.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        saved = FormatSettings();
        SetJournalFolder(dir.path());
        // A fixed clock makes the journal lines begin with 09:15:00, so whole lines can be
        // compared.
        SetJournalClock([] { return EncodeTime(9, 15, 0, 0); });
        Project().StrZaklOkno = QStringLiteral("Main window   : ");
        Form1->Journal->SetChecked(true);
        ZahajJournal();
    }
    void TearDown() override
    {
        FormatSettings() = saved;
        MainWindowTest::TearDown();
    }
    // Reads the file afresh on each call and gives an empty string if it cannot be opened or has
    // no lines. Skipping empty parts drops the piece after the closing line end, so last() is the
    // line written last.
    QString lastJournalLine() const
    {
        QFile f(dir.filePath(QStringLiteral("Journal.txt")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QStringList l = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
        return l.isEmpty() ? QString() : l.last();
    }
    QTemporaryDir dir;
    TFormatSettings saved;
};

TEST_F(OptionCommandTest, TogglesJournalTheirNewState)
{
    struct Case {
        void (*command)();
        TMenuItem* TForm1::*item;
        const char* setting;
    };
    const Case cases[] = {
        {&OdhadMinMax1Click, &TForm1::OdhadMinMax1, "Odhad MinMax"},
        {&PrubehIntOptClick, &TForm1::PrubehIntOpt, "Podrobná analýza optimalizace"},
        {&BolFxZon1Click, &TForm1::BolFxZon1, "Počítat f(x) zón 1 "},
        {&RunDelSpuClick, &TForm1::RunDelSpu, "Dělený výpočet spustit ?"},
        {&PrikazRadekClick, &TForm1::PrikazRadek, "Příkazový řádek"},
    };
    for (const Case& c : cases) {
        TMenuItem* item = Form1->*c.item;
        item->SetChecked(false);
        // The command of PrikazRadek also shows and hides the status bar, so the bar starts hidden
        // to agree with the unticked item.
        Form1->StatusBar1->SetVisible(false);
        // From the unticked start the first call must tick the item and record ANO, and the second
        // must untick it and record NE.
        for (const char* state : {"ANO", "NE"}) {
            c.command();
            EXPECT_EQ(item->Checked(), QByteArray(state) == "ANO") << c.setting;
            EXPECT_EQ(lastJournalLine(), QStringLiteral("09:15:00   Main window   : Změna nastavení \"") +
                                             QString::fromUtf8(c.setting) + QStringLiteral("\" na ") +
                                             QString::fromLatin1(state));
        }
    }
}

TEST_F(OptionCommandTest, StatusBarLineGivesItsHeightToTheTables)
{
    Form1->StatusBar1->SetVisible(true);
    Form1->PrikazRadek->SetChecked(true);
    // As laid out without alignment, the way the tables were first placed.
    Form1->GroupModel->SetAlign(alNone);
    Form1->GroupPROM->SetAlign(alNone);
    // The two heights differ, so a value shared by mistake would show. Hiding the bar adds 20 to
    // each, 300 to 320 and 310 to 330, and showing it takes the 20 away again.
    Form1->GroupModel->SetHeight(300);
    Form1->GroupPROM->SetHeight(310);
    PrikazRadekClick();
    EXPECT_FALSE(Form1->StatusBar1->Visible());
    EXPECT_EQ(Form1->GroupModel->Height(), 320);
    EXPECT_EQ(Form1->GroupPROM->Height(), 330);
    PrikazRadekClick();
    EXPECT_TRUE(Form1->StatusBar1->Visible());
    EXPECT_EQ(Form1->GroupModel->Height(), 300);
}

TEST_F(OptionCommandTest, PairedChoicesKeepExactlyOneTicked)
{
    TForm1* F = Form1;
    F->TypRun->SetChecked(true);
    F->TypInterpolace->SetChecked(false);
    TypInterpolaceClick();
    EXPECT_TRUE(F->TypInterpolace->Checked());
    EXPECT_FALSE(F->TypRun->Checked());
    TypInterpolaceClick();  // already ticked: stays
    EXPECT_TRUE(F->TypInterpolace->Checked());
    EXPECT_EQ(lastJournalLine(), QStringLiteral("09:15:00   Main window   : Změna nastavení \"TypInterpolace\" na ANO"));

    // The chart windows' label choice follows.
    const auto param = std::make_unique<TForm26>(nullptr);
    Form26 = param.get();
    F->NonIndex->SetChecked(true);
    F->index1->SetChecked(false);
    index1Click();
    EXPECT_TRUE(F->index1->Checked());
    EXPECT_FALSE(F->NonIndex->Checked());
    EXPECT_EQ(Form26->CBValInd->ItemIndex(), 0);
    NonIndexClick();
    EXPECT_EQ(Form26->CBValInd->ItemIndex(), 1);
    Form26 = nullptr;

    // Both ticked is the state the command meets after a click, as the check box has changed
    // before its command runs. The command then unticks the other one.
    F->ChBRunRozdeleni->SetChecked(true);
    F->ChBRunSpojeni->SetChecked(true);
    ChBRunSpojeniClick();
    EXPECT_FALSE(F->ChBRunRozdeleni->Checked());
}

TEST_F(OptionCommandTest, SeparatorItemsSetTheFormats)
{
    lomitko1Click();
    EXPECT_TRUE(Form1->lomitko1->Checked());
    EXPECT_FALSE(Form1->tecka1->Checked());
    EXPECT_EQ(FormatSettings().DateSeparator, QLatin1Char('/'));
    EXPECT_EQ(FormatSettings().ShortDateFormat, QStringLiteral("d/m/yyyy"));
    tecka2Click();
    EXPECT_TRUE(Form1->tecka2->Checked());
    EXPECT_FALSE(Form1->dvojtecka1->Checked());
    EXPECT_EQ(FormatSettings().ShortTimeFormat, QStringLiteral("hh.mm.ss"));
}

TEST_F(OptionCommandTest, TrendOptimisationWarnsWhenAReliabilityFunctionExists)
{
    Form1->TrendOpt1->SetChecked(false);
    Form1->StrGrFunSpoProm->SetCells(1, 1, QStringLiteral("M1"));
    dialogs.messageAnswers.push_back(Dialogs::mrOk);
    TrendOpt1Click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, TextCis(102));
    EXPECT_EQ(messages()[0].type, Dialogs::mtWarning);
    TrendOpt1Click();  // unticking: no warning
    EXPECT_EQ(messages().size(), 1u);
}

// The listing shows "Ormeta.INI" of the current folder, or says there is none there.
TEST_F(OptionCommandTest, IniListingShowsTheFileOfTheCurrentFolderOrSaysThereIsNone)
{
    TForm14 listing(nullptr);
    Form14 = &listing;
    // The current folder belongs to the process, so it is put back by a destructor, which also
    // runs when a failing ASSERT leaves the test early.
    struct KeepCurrentFolder {
        QString folder = QDir::currentPath();
        ~KeepCurrentFolder() { QDir::setCurrent(folder); }
    } keep;
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QString path = dir.filePath(QStringLiteral("Ormeta.INI"));
    // Opening the configuration does not create a file, so the listing has to report that none is
    // there.
    OpenConfig(path);
    dialogs.messageAnswers.push_back(Dialogs::mrOk);
    INIsoubor1Click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, TextCis(93));
    EXPECT_FALSE(listing.Visible());

    // Once values are written, the listing finds the file. The three keys are a short name, one
    // with diacritics and a long one, which has to widen the first column.
    Config()->WriteInteger(ConfigSection::Setting, QStringLiteral("DateSeparator"), 46);
    Config()->WriteString(ConfigSection::Setting, QStringLiteral("Barevné zvýraznění Ano"), QStringLiteral("1"));
    Config()->WriteInteger(ConfigSection::Setting, QStringLiteral("ParamRozdel-Form26.SpinEdAngle.Value - FORM26"), 90);
    INIsoubor1Click();
    EXPECT_TRUE(listing.Visible());
    const TStringGrid* g = listing.ValueListEditor1;
    ASSERT_EQ(g->RowCount(), 5);
    EXPECT_EQ(g->Rows(1), QStringList({"[--  Setting  --]", ""}));
    EXPECT_EQ(g->Rows(2), QStringList({"DateSeparator", "46"}));
    EXPECT_EQ(g->Rows(3), QStringList({"Barevné zvýraznění Ano", "1"}));
    // Every key is shown whole, the longest too; short ones keep the designed width.
    EXPECT_GT(g->ColWidths(0), TextWidthOf(g->Font(), g->Cells(0, 4)));
    EXPECT_GE(g->ColWidths(0), 161);
    EXPECT_EQ(g->Col(), 0);  // the view opens at the keys, not scrolled to the values

    // Another current folder: the file there is looked for, whichever file is in use.
    listing.SetVisible(false);
    QTemporaryDir other;
    ASSERT_TRUE(QDir::setCurrent(other.path()));
    dialogs.messageAnswers.push_back(Dialogs::mrOk);
    INIsoubor1Click();
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[1].text, TextCis(93));
    EXPECT_FALSE(listing.Visible());

    Form14 = nullptr;
    // The TearDown of this fixture does not close the configuration, which is bound to a file in
    // dir, and that folder is about to be removed.
    CloseConfig();
}

TEST_F(OptionCommandTest, LabelChoiceReachesTheChartWindows)
{
    TForm2 histogram(nullptr);
    TForm28 rawData(nullptr);
    Form2 = &histogram;
    Form28 = &rawData;
    for (TComboBox* box : {histogram.CBValInd, rawData.CBValInd})
        box->Items()->SetText(QStringLiteral("Index x\r\nValue x\r\n"));
    Form1->NonIndex->SetChecked(true);
    index1Click();
    EXPECT_EQ(histogram.CBValInd->ItemIndex(), 0);
    EXPECT_EQ(rawData.CBValInd->ItemIndex(), 0);
    NonIndexClick();
    EXPECT_EQ(histogram.CBValInd->ItemIndex(), 1);
    EXPECT_EQ(rawData.CBValInd->ItemIndex(), 1);
    Form2 = nullptr;
    Form28 = nullptr;
}

}  // namespace

namespace {

TEST_F(OptionCommandTest, ControlsStartTheirCommandsOnceConnected)
{
    ConnectCoreCommands(Form1);
    TForm1* F = Form1;
    F->OdhadMinMax1->SetChecked(false);
    // The item must be toggled once: if both Click and the command changed it, the tick would be
    // gone again.
    F->OdhadMinMax1->Click();
    EXPECT_TRUE(F->OdhadMinMax1->Checked());
    F->lomitko1->Click();
    EXPECT_EQ(FormatSettings().DateSeparator, QLatin1Char('/'));
    F->Journal->Click();  // on at SetUp: switching off closes the file
    EXPECT_FALSE(F->Journal->Checked());
    EXPECT_FALSE(JournalFileOpen());
    F->ChBRunRozdeleni->SetChecked(true);
    F->ChBRunSpojeni->SetChecked(false);
    F->ChBRunSpojeni->Click();  // the user ticks it
    EXPECT_TRUE(F->ChBRunSpojeni->Checked());
    EXPECT_FALSE(F->ChBRunRozdeleni->Checked());
}

}  // namespace
