// Start-up and shut-down of the main program: the folder paths, the settings taken from
// the configuration file (or their defaults), the journal, the language, the histogram
// series, the windows and their order, the folder rule for histogram files, and the save
// questions, configuration write and journal offer when the program ends.
#include "core/Catalogue.h"
#include "core/ChartHooks.h"
#include "core/Config.h"
#include "core/JazykAnglicky.h"
#include "core/JazykCestina.h"
#include "core/Journal.h"
#include "core/Language.h"
#include "core/ProjectData.h"
#include "core/ResultsFile.h"
#include "core/FolderPaths.h"
#include "core/Startup.h"
#include "core/TableMaintenance.h"
#include "core/forms/Forms.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm24.h"
#include "core/forms/TForm3.h"
#include "core/forms/TForm31.h"
#include "platform/profile/IniFile.h"
#include "platform/shell/Shell.h"
#include "platform/sys/Seam.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

#include <sys/mount.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs the start-up inside a temporary home with scripted dialogs. A test first adjusts options,
// the configuration file or the dialog answers, then calls Start() and inspects the global project
// data and Form1.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Application, project data and shut-down state are global, so each test begins by
        // resetting what an earlier one may have left. The shut-down in particular runs only once
        // until it is reset.
        ResetApplication();
        ResetProjectData();
        ResetShutdown();
        // Only the start folder is created. The documents tree stays absent, which lets the folder
        // test prove that start-up does not create it.
        QDir().mkpath(home.file(u"start"_s));
        options.startFolder = home.file(u"start"_s);
        options.documentsFolder = home.file(u"Documents"_s);
        options.programFolder = home.file(u"bin"_s);
        options.configFile = home.file(u"start/Ormeta.INI"_s);
        options.showSplash = false;
        // Start() only runs the form's create handler, so the main window that the tests read
        // afterwards is created here.
        Application->CreateForm(Form1);
    }

    void TearDown() override
    {
        // Journal and configuration are closed while the windows still exist; the forms and the
        // application go after them.
        ZavriJournal();
        CloseConfig();
        DestroyMainSeries();
        // A test's factory may capture its local variables by reference, so it must not stay
        // installed after the test. An empty factory brings back the recording placeholders.
        SetHistogramSeriesFactory({});
        DestroyForms();
        ResetApplication();
        Form1 = nullptr;
        SetDefaultLanguageCzech(true);
        // The current folder belongs to the whole process, so it is moved out of this test's home
        // before the next test runs.
        QDir::setCurrent(QDir::tempPath());
    }

    // Call this before Start(), which reads the file, and only while options.configFile holds a
    // path. A failed write ends just this helper, not the calling test, but still marks the test
    // as failed.
    void WriteConfig(const QByteArray& text) { ASSERT_TRUE(testsupport::writeFile(*options.configFile, text)); }

    void Start() { TForm1FormCreate(options); }

    std::vector<Dialogs::MessageRequest> Messages() const { return dialogs.messages(); }

    testsupport::TempHome home;
    StartupOptions options;
    Dialogs::ScriptedResponder dialogs;
    // Declared after dialogs, so it is destroyed first and the responder is no longer in use when
    // dialogs goes away.
    Dialogs::ResponderGuard guard{&dialogs};
};

// ---- Folders ----------------------------------------------------------------------------------

TEST_F(StartupTest, FolderPathsFromTheStartAndDocumentsFolders)
{
    Start();
    const ProjectData& P = Project();
    const QString start = home.file(u"start"_s);
    const QString tree = home.file(u"Documents/Deriduradad"_s);
    // Each row pairs a project path with the folder it must get. Program paths hang from the start
    // folder, data paths from the Deriduradad tree under the documents folder.
    const struct {
        const char* name;
        QString actual, expected;
    } paths[] = {
        {"HisPathName", P.HisPathName, start},
        {"HisPathNameHelp", P.HisPathNameHelp, start},
        {"ResPathName", P.ResPathName, start},
        {"PrurPathName", P.PrurPathName, start + u"/Profile"_s},
        {"NameProhlizec", P.NameProhlizec, start + u"/Lumenar"_s},
        {"NameProhlizecSoub", P.NameProhlizecSoub, start + u"/Vistek"_s},
        {"DokumentPath", P.DokumentPath, tree},
        {"DataPathNamePred", P.DataPathNamePred, tree + u'/'},
        {"DataPathName", P.DataPathName, tree + u"/Histograms"_s},
        {"DataVyslPathName", P.DataVyslPathName, tree + u"/Histograms/Calculated"_s},
        {"GrafTiskPathName", P.GrafTiskPathName, tree + u"/Graphs and Prints"_s},
        {"PrvotDataPathName", P.PrvotDataPathName, tree + u"/Raw data"_s},
        {"DLLPathName", P.DLLPathName, tree + u"/Ormeta/DLL"_s},
        {"RunDivPathName", P.RunDivPathName, tree + u"/Ormeta/RunDivide"_s},
        {"ProjektPathName", P.ProjektPathName, tree + u"/Ormeta/Projects"_s},
        {"VyslPathName", P.VyslPathName, tree + u"/Ormeta/Results"_s},
    };
    for (const auto& p : paths)
        EXPECT_EQ(p.actual, p.expected) << p.name;
    // The help file stays beside the program, whatever folder the program started from.
    EXPECT_EQ(Application->HelpFile(), home.file(u"bin/ORMETA.hlp"_s));
    // The tree was absent before the start, so finding it now would mean that start-up had made
    // it.
    EXPECT_FALSE(QDir(tree).exists()) << "the program never creates its data folders";
}

TEST_F(StartupTest, WithoutADocumentsFolderTheTreeHangsFromTheRoot)
{
    // With an empty documents folder the prefix vanishes and only "/Deriduradad" remains, so the
    // paths begin at the root.
    options.documentsFolder = QString();
    Start();
    EXPECT_EQ(Project().DokumentPath, u"/Deriduradad"_s);
    EXPECT_EQ(Project().DataPathName, u"/Deriduradad/Histograms"_s);
    EXPECT_EQ(Project().DataPathNamePred, u"/Deriduradad/"_s);
}

// The folder is judged by its full path: a trailing slash is accepted, but a subfolder such as
// Tests/Old, the base folder itself or a folder named Tests elsewhere is refused.
TEST_F(StartupTest, HistogramFilesOnlyFromTheSixFolders)
{
    Start();
    ProjectData& P = Project();
    const QString base = P.DataPathName;
    const struct {
        QString folder;
        bool allowed;
    } cases[] = {
        {base + u"/Calculated"_s, true},
        {base + u"/Cross-section variability"_s, true},
        {base + u"/Initial imperfections"_s, true},
        {base + u"/Loads"_s, true},
        {base + u"/Solidity and material characterics"_s, true},
        {base + u"/Tests"_s, true},
        {base + u"/Tests/"_s, true},
        {base + u"/Tests/Old"_s, false},
        {base, false},
        {base + u"/Normal distributions"_s, false},
        {home.file(u"elsewhere/Tests"_s), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        dialogs.asked.clear();
        // The answer is set anew for each row, because an allowed folder asks nothing and leaves
        // it unused.
        dialogs.messageAnswers = {mrOk};
        P.HisPathName = c.folder;
        // The return value is true when the folder is refused, hence the negation.
        EXPECT_EQ(DovAdrHistogramu(), !c.allowed);
        if (c.allowed) {
            EXPECT_TRUE(dialogs.asked.empty());
            continue;
        }
        ASSERT_EQ(Messages().size(), 1u);
        // The folder is shown with this system's separator, also where the text ends it.
        QString expected = TextCis(499);
        // The catalogue text holds a placeholder followed by a backslash. Both are replaced
        // together, so the expected text ends the folder with a slash and keeps no backslash.
        expected.replace(u"%s\\"_s, base + u'/');
        EXPECT_EQ(Messages()[0].text, expected);
        EXPECT_FALSE(Messages()[0].text.contains(u'\\'));
        EXPECT_EQ(Messages()[0].caption, TextCis(4));
        EXPECT_EQ(Messages()[0].buttons, Dialogs::mbOK);
    }
}

// ---- Settings, journal and language ---------------------------------------------------------

TEST_F(StartupTest, FirstStartWithoutAConfigurationFile)
{
    // With no configuration file the defaults apply: English, no journal, status bar shown. The
    // absence of a file is normal and raises no message.
    Start();
    const ProjectData& P = Project();
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(Config()->FileName(), *options.configFile);
    EXPECT_FALSE(Form1->Cestina->Checked());
    EXPECT_TRUE(Form1->Anglictina->Checked());
    EXPECT_FALSE(MessageLanguageCzech());
    EXPECT_FALSE(Form1->Journal->Checked());
    EXPECT_FALSE(P.BolJournal);
    EXPECT_FALSE(QFile::exists(home.file(u"start/Journal.txt"_s)));
    EXPECT_TRUE(Form1->StatusBar1->Visible());
    EXPECT_TRUE(Form1->OdhadMinMax1->Checked());
    EXPECT_TRUE(Form1->TypRun->Checked());

    // Switched on later, after a file dialog moved the current folder, it is still there.
    QDir::setCurrent(QDir::tempPath());
    // The click switches the journal on. Its path must come from the start folder remembered at
    // start-up, not from the current folder, which has just been moved.
    JournalClick();
    EXPECT_TRUE(JournalFileOpen());
    EXPECT_EQ(P.NameJournal, home.file(u"start/Journal.txt"_s));
}

// Neither the program's folder nor the user's configuration folder can take the settings
// (the latter a read-only disk, which stops root too): the user's settings are read and
// the warning speaks their language.
class UnsavableSettingsTest : public StartupTest, public ::testing::WithParamInterface<bool> {
protected:
    // The order matters: mount a writable disk, write the settings on it, then remount it
    // read-only. Skipping still leads to TearDown, so each step records what has to be undone.
    void SetUp() override
    {
        StartupTest::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "a read-only disk needs root here";
        disk = home.file(u"config"_s);
        ASSERT_TRUE(QDir().mkpath(disk));
        if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "no disk can be mounted here";
        // Set only once the mount has succeeded, so that TearDown never unmounts or restores
        // anything after an early skip.
        mounted = true;
        // An unset variable gives a null array, an empty one does not. TearDown uses the
        // difference to choose between removing the variable and restoring it.
        oldConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(disk));
        configFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        // Qt must derive the configuration folder from the variable just set. Otherwise the test
        // would write into the real user's settings, so it stops here.
        ASSERT_TRUE(configFolder.startsWith(disk)) << configFolder.toStdString();
        ASSERT_TRUE(QDir().mkpath(configFolder));
        // The program looks for a file named after its own executable, which here is the test
        // binary, so the name is built the same way.
        settings = configFolder + u'/' + QFileInfo(QCoreApplication::applicationFilePath()).fileName() + u".INI"_s;
        ASSERT_TRUE(testsupport::writeFile(settings, GetParam() ? "[--  Nastaveni --]\r\nForm1 Jazyk - cestina=1\r\n"
                                                               : "[--  Nastaveni --]\r\nForm1 Jazyk - cestina=0\r\n"));
        ASSERT_EQ(::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0);
        // Without a fixed file, start-up has to search for one itself. The program folder named
        // below does not exist, which leaves the user's configuration folder.
        options.configFile.reset();
        options.programFolder = home.file(u"no-program-folder"_s);
        dialogs.defaultMessageAnswer = Dialogs::mrOk;
    }
    void TearDown() override
    {
        // The base class goes first because it closes the configuration and the journal, which may
        // still use the disk. MNT_DETACH then lets the unmount succeed even if something is still
        // open on it.
        StartupTest::TearDown();
        if (mounted) {
            ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH);
            if (oldConfigHome.isNull())
                qunsetenv("XDG_CONFIG_HOME");
            else
                qputenv("XDG_CONFIG_HOME", oldConfigHome);
        }
    }

    QString disk, configFolder, settings;
    QByteArray oldConfigHome;
    bool mounted = false;
};

TEST_P(UnsavableSettingsTest, AreSaidOnceInTheLanguageRead)
{
    const bool czech = GetParam();
    Start();
    EXPECT_EQ(Config()->FileName(), settings);
    EXPECT_EQ(Form1->Cestina->Checked(), czech);
    const std::vector<Dialogs::MessageRequest> said = Messages();
    // Start-up may show other messages as well, so the warning is found by the file extension in
    // its text.
    const auto warning = std::find_if(said.begin(), said.end(), [](const Dialogs::MessageRequest& m) {
        return m.text.contains(u".INI"_s);
    });
    ASSERT_NE(warning, said.end());
    EXPECT_EQ(warning->caption, TextCis(4, czech));
    EXPECT_TRUE(warning->text.startsWith(czech ? u"Nastavení nelze uložit: "_s : u"The settings cannot be saved: "_s))
        << warning->text.toStdString();
    EXPECT_TRUE(warning->text.contains(u"\r\n"_s + settings + u"\r\n"_s)) << warning->text.toStdString();
    // The warning must come exactly once, though other messages do not disturb the count.
    EXPECT_EQ(std::count_if(said.begin(), said.end(),
                            [](const Dialogs::MessageRequest& m) { return m.text.contains(u".INI"_s); }),
              1);
}

INSTANTIATE_TEST_SUITE_P(Languages, UnsavableSettingsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Czech" : "English"; });

// The values differ from the defaults of a first start (English, no journal, status bar visible),
// so each check proves that the file was read. OdhadMinMax is the exception: its saved 0 has no
// effect.
TEST_F(StartupTest, SettingsOfTheConfigurationFileAreApplied)
{
    WriteConfig("[--  Nastaveni --]\r\n"
                "Form1 Jazyk - cestina=1\r\n"
                "Form1 Jazyk - anglictina=0\r\n"
                "Form1 Protokol=1\r\n"
                "Form1 Prikazova radka=0\r\n"
                "Form1 OdhadMinMax=0\r\n");
    Start();
    const ProjectData& P = Project();
    EXPECT_TRUE(Form1->Cestina->Checked());
    EXPECT_TRUE(MessageLanguageCzech());
    // translate() returns the source text when no translation is loaded, so a different text
    // proves that the Czech one for Qt is in place.
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), u"Look in:"_s) << "the toolkit speaks Czech too";
    EXPECT_FALSE(Form1->StatusBar1->Visible());
    // The estimate of result limits is ticked at every start, whatever was saved.
    EXPECT_TRUE(Form1->OdhadMinMax1->Checked());

    // The journal starts in the start folder.
    EXPECT_TRUE(P.BolJournal);
    EXPECT_TRUE(JournalFileOpen());
    EXPECT_EQ(P.NameJournal, home.file(u"start/Journal.txt"_s));
    EXPECT_TRUE(QFile::exists(P.NameJournal));

    // The main window carries its Czech texts.
    const QString czech = Form1->Konec1->Caption();
    // Switching to English and back shows that the caption was Czech from the start. The argument
    // is the number of the form to fill.
    NaplnAnglictinu(1);
    EXPECT_NE(Form1->Konec1->Caption(), czech);
    NaplnCestinu(1);
    EXPECT_EQ(Form1->Konec1->Caption(), czech);
}

TEST_F(StartupTest, RecentFilesSurviveTheStartAndTheEnd)
{
    // Entry [0] of the file lands in PoleReOpen[1][1]: the file counts from 0, the array from 1.
    WriteConfig("[--  ReOpen  --]\r\nCelkem ReOpen=1\r\nSOUBOR .... [0]=bridge.dAn\r\n");
    Start();
    EXPECT_EQ(Project().ReOpen, 1);
    EXPECT_EQ(Project().PoleReOpen[1][1], u"bridge.dAn"_s);
    TForm1FormClose();
    // Closing writes the configuration again, so a list that was not carried over would vanish
    // from the file here.
    EXPECT_TRUE(testsupport::readFile(*options.configFile).contains("bridge.dAn"));
}

TEST_F(StartupTest, MainWindowIsReadyForAFirstProject)
{
    ProjectData& P = Project();
    // The project data is filled with leftovers first. After the plain reset in SetUp, the test
    // could not tell whether start-up sets these fields or merely finds them so.
    P.Poc2D3D = 2;
    P.Bol2D = true;
    P.HodnotaPoruchy = 3;
    P.BylaZmenaProjektu = P.BylaZmenaModelu = P.BylaZmenaVysledku = true;
    P.OpenKomb = true;
    Start();

    EXPECT_EQ(P.Poc2D3D, 0);
    EXPECT_FALSE(P.Bol2D);
    EXPECT_EQ(P.HodnotaPoruchy, 0);
    EXPECT_EQ(P.Typ_DLL, 1);
    EXPECT_TRUE(P.BolNormVyp);
    EXPECT_FALSE(P.BylaZmenaProjektu || P.BylaZmenaModelu || P.BylaZmenaVysledku);
    EXPECT_FALSE(P.OpenKomb);

    const struct {
        TStringGrid* grid;
        int rows, cols;
    } grids[] = {
        {Form1->StrGrProm, 11, 9},      {Form1->StrGrModel, 31, 3}, {Form1->StrGrGrupy, 11, 3},
        {Form1->StrGrFunSpoProm, 3, 9}, {Form1->StrGrFunSpo, 2, 3},
    };
    // The counts include the heading row and the number column, so the 11 rows of StrGrProm leave
    // 10 for data.
    for (const auto& g : grids) {
        EXPECT_EQ(g.grid->RowCount(), g.rows) << g.grid->Name().toStdString();
        EXPECT_EQ(g.grid->ColCount(), g.cols) << g.grid->Name().toStdString();
        EXPECT_TRUE(g.grid->Cells(0, 0).isEmpty());
    }
    // Cells takes the column first: (4, 0) is the heading of column 4, while (0, 3) below is the
    // number in front of row 3. The leading spaces in the headings are part of the text.
    EXPECT_EQ(Form1->StrGrProm->Cells(4, 0), u" Min"_s);
    EXPECT_EQ(Form1->StrGrProm->Cells(5, 0), u" Max"_s);
    EXPECT_EQ(Form1->StrGrFunSpoProm->Cells(4, 0), u"  Min"_s);
    EXPECT_EQ(Form1->StrGrFunSpoProm->Cells(5, 0), u"  Max"_s);
    EXPECT_EQ(Form1->StrGrProm->Cells(0, 3), u"3"_s);
    EXPECT_EQ(Form1->MaxIntervalu->Value(), 1024);

    for (TControl* hidden : {static_cast<TControl*>(Form1->OtevHist), static_cast<TControl*>(Form1->GrafHist),
                             static_cast<TControl*>(Form1->CBTypProm), static_cast<TControl*>(Form1->StrGrReOpen),
                             static_cast<TControl*>(Form1->StrGrReOpenVysl)})
        EXPECT_FALSE(hidden->Visible()) << hidden->Name().toStdString();
    // Commands that need a project wait for one; entering models is possible at once.
    for (TControl* off : {static_cast<TControl*>(Form1->SaveProjekt), static_cast<TControl*>(Form1->RunModelu),
                          static_cast<TControl*>(Form1->SaveVysledky), static_cast<TControl*>(Form1->DelRow),
                          static_cast<TControl*>(Form1->UpdateModel)})
        EXPECT_FALSE(off->Enabled()) << off->Name().toStdString();
    // Entering a model must work before any project is open, so these stay enabled while the
    // commands above wait.
    for (TControl* on : {static_cast<TControl*>(Form1->InsertModel), static_cast<TControl*>(Form1->DelEditRow),
                         static_cast<TControl*>(Form1->VytvorFunSpo)})
        EXPECT_TRUE(on->Enabled()) << on->Name().toStdString();
    EXPECT_FALSE(Form1->Vypocet1->Enabled());
    // The hints' colour and the status bar's font.
    ASSERT_NE(Application, nullptr);
    EXPECT_EQ(Application->HintColor(), TColor(0xFFFF80));
    EXPECT_EQ(Form1->StatusBar1->Font().Name, u"Arial"_s);
    EXPECT_EQ(Form1->StatusBar1->Font().Size, 8);
}

TEST_F(StartupTest, SplashClosesItselfThroughItsTimer)
{
    options.showSplash = true;
    Start();
    ASSERT_NE(Form31, nullptr);
    EXPECT_TRUE(Form31->Visible());
    EXPECT_EQ(Form31->Timer1->Interval(), 7000);
    EXPECT_TRUE(Form31->Timer1->Enabled());
    EXPECT_EQ(Form31->Image1->Left(), 376);
    // Firing the timer by hand stands for the seven seconds. Form31 is checked only after pending
    // messages have been processed, so the window may finish closing there.
    EXPECT_TRUE(Form31->Timer1->Fire());
    Application->ProcessMessages();
    EXPECT_EQ(Form31, nullptr);
}

TEST_F(StartupTest, ThirteenHistogramSeriesInTheirOrder)
{
    const QStringList order = {u"Serie1"_s, u"Serie2"_s, u"Serie3"_s, u"Serie4"_s,  u"Serie5"_s,
                               u"Serie6"_s, u"Serie7"_s, u"Serie8"_s, u"Serie9"_s,  u"Serie10"_s,
                               u"SerieA"_s, u"SerieD"_s, u"SerieG"_s};
    QStringList made;
    // The factory notes each requested name, which gives the order of creation. The prefix "chart
    // " marks its objects, so the checks below prove that MainSeries holds these and not
    // placeholders.
    SetHistogramSeriesFactory([&](TComponent* owner, const QString& name) -> std::unique_ptr<IHistogramSeries> {
        EXPECT_EQ(owner, Form1);
        made << name;
        return std::make_unique<RecordedHistogramSeries>(u"chart "_s + name);
    });
    Start();
    EXPECT_EQ(made, order);
    const MainHistogramSeries& s = MainSeries();
    EXPECT_EQ(s.Serie1->Name(), u"chart Serie1"_s);
    EXPECT_EQ(s.Serie10->Name(), u"chart Serie10"_s);
    EXPECT_EQ(s.SerieG->Name(), u"chart SerieG"_s);

    // Without a chart library the placeholders record what was drawn.
    SetHistogramSeriesFactory({});
    // The series are made a second time with no factory set, so a RecordedHistogramSeries carries
    // the plain name without the prefix.
    CreateMainSeries(Form1);
    auto* placeholder = dynamic_cast<RecordedHistogramSeries*>(MainSeries().SerieD);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->Name(), u"SerieD"_s);
    // AddY returns the index of the new point, counted from 0. Clear removes the points but adds
    // to its own count, so a test can tell a cleared series from an untouched one.
    EXPECT_EQ(placeholder->AddY(0.25, u"1"_s, 0xFF), 0);
    EXPECT_EQ(placeholder->AddY(0.75, u"2"_s, 0xFF), 1);
    placeholder->Clear();
    EXPECT_EQ(placeholder->Count(), 0);
    EXPECT_EQ(placeholder->ClearCount(), 1);
}

// Unlike the other tests, this one goes through StartOrmeta, which also creates the remaining
// windows.
TEST_F(StartupTest, ProgramEntryCreatesEveryWindowInItsOrder)
{
    WriteConfig("[--  Nastaveni --]\r\nForm1 Jazyk - cestina=1\r\nForm1 Jazyk - anglictina=0\r\n"
                "[--  Position  --]\r\nTabVypisu-Form3.left=40\r\nTabVypisu-Form3.top=50\r\n");
    StartOrmeta(options);
    EXPECT_EQ(Application->Title(), u"Ormeta  "_s);
    EXPECT_EQ(Application->MainForm(), Form1);

    std::vector<TForm*> expected;
    // The expected list comes from the program's own order table. Every number in it must have a
    // window by now.
    for (int n : FormCreationOrder()) {
        ASSERT_NE(FormByNumber(n), nullptr) << n;
        expected.push_back(FormByNumber(n));
    }
    std::vector<TForm*> created;
    for (int i = 0; i < Application->CreatedFormCount(); ++i) {
        TForm* f = Application->CreatedForm(i);
        // The main window and the splash window are created apart from the table, so they are left
        // out before the comparison.
        if (f != Form1 && f != Form31)
            created.push_back(f);
    }
    EXPECT_EQ(created, expected);

    // Each window is placed as the configuration says and speaks the chosen language.
    EXPECT_EQ(Form3->Left(), 40);
    EXPECT_EQ(Form3->Top(), 50);
    const QString czech = Form24->Caption();
    NaplnAnglictinu(24);
    EXPECT_NE(Form24->Caption(), czech);
}

// ---- Shut-down ----------------------------------------------------------------------------------

class ShutdownTest : public StartupTest {
protected:
    void SetUp() override
    {
        // The program is already started when a test body begins, so changes to options there come
        // too late.
        StartupTest::SetUp();
        Start();
        // In column 1 of this grid, row 0 names the project, row 1 the results and row 2 the model
        // library. The library row stays empty unless a test fills it.
        Form1->StringGrid3->SetCells(1, 0, u"beam"_s);
        Form1->StringGrid3->SetCells(1, 1, u"beam-results"_s);
        // One model, so that the savers ask where to save; every such question is turned
        // down, which leaves the project as it is.
        Project().CelRowM = 1;
        // An empty answer means the file dialog was turned down. Nothing is written, and a save
        // shows only as the question it asked.
        for (int i = 0; i < 3; ++i)
            dialogs.fileAnswers.push_back({});
    }

    // The save dialogs asked, by the extension they propose.
    int savesAsked(const char* extension) const
    {
        // Saves are counted by the extension the dialog proposes: "dAN" for the project, "Vys" for
        // the results. The comparison respects case.
        int n = 0;
        for (const auto& a : dialogs.asked)
            if (a.kind == Dialogs::ScriptedResponder::Asked::File && a.file.defaultExt == QLatin1String(extension))
                ++n;
        return n;
    }

    // The engine's saver of the model library's source, counted.
    struct LibrarySaver final : IModelLibrarySaver {
        // The library is saved through this interface without a file dialog, so it needs its own
        // counter.
        int saved = 0;
        bool CanSaveSource() const override { return true; }
        void SaveSource() override { ++saved; }
    } library;
    // Declared after library, so the seam is released before the object it points to is destroyed.
    SeamGuard<IModelLibrarySaver> librarySeam{&library};
};

TEST_F(ShutdownTest, NothingChangedAsksNothingAndWritesTheSettings)
{
    TForm1FormClose();
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_TRUE(Application->Terminated());
    const QByteArray ini = testsupport::readFile(*options.configFile);
    EXPECT_TRUE(ini.contains("[--  Nastaveni --]"));
    EXPECT_TRUE(ini.contains("Form1 Jazyk - anglictina=1"));

    // The shut-down runs once.
    Project().BylaZmenaProjektu = true;
    TForm1FormClose();
    EXPECT_TRUE(dialogs.asked.empty());
}

// Each row sets the change flags and the library name, scripts the answers and lists the questions
// and saves that must follow. There are as many answers as questions.
struct QuestionCase {
    const char* name;
    bool projectChanged, modelsChanged, resultsChanged, resultsUnsaved;
    QString library;
    std::deque<int> answers;
    std::vector<int> askedTexts;  // catalogue texts in the order asked
    int projectSaves, librarySaves, resultsSaves;
};

class ShutdownQuestionTest : public ShutdownTest, public ::testing::WithParamInterface<QuestionCase> {};

// The questions come in a fixed order: project, library, results. Each depends on its flags, and
// the library one also on the answer before it.
TEST_P(ShutdownQuestionTest, AsksOnlyForWhatChanged)
{
    const QuestionCase& c = GetParam();
    ProjectData& P = Project();
    P.BylaZmenaProjektu = c.projectChanged;
    P.BylaZmenaModelu = c.modelsChanged;
    P.BylaZmenaVysledku = c.resultsChanged;
    P.BolUlozVysl = c.resultsUnsaved;
    Form1->StringGrid3->SetCells(1, 2, c.library);
    dialogs.messageAnswers = c.answers;

    TForm1FormClose();

    const auto asked = Messages();
    ASSERT_EQ(asked.size(), c.askedTexts.size());
    // The order follows the catalogue texts, not the grid rows: 89 is the project, 90 the library,
    // 91 the results, so text - 89 is the index. Text 90 thus shows the library name.
    const QString names[] = {u"beam"_s, c.library, u"beam-results"_s};
    for (size_t i = 0; i < asked.size(); ++i) {
        const int text = c.askedTexts[i];
        EXPECT_EQ(asked[i].text, TextCis(text) + u"  ("_s + names[text - 89] + u')');
        EXPECT_EQ(asked[i].caption, TextCis(1));
        EXPECT_EQ(asked[i].type, Dialogs::mtConfirmation);
        EXPECT_EQ(asked[i].buttons, Dialogs::mbYesNo);
        EXPECT_EQ(asked[i].defaultResult, mrYes);
    }
    EXPECT_EQ(savesAsked("dAN"), c.projectSaves);
    EXPECT_EQ(library.saved, c.librarySaves);
    EXPECT_EQ(savesAsked("Vys"), c.resultsSaves);
    EXPECT_FALSE(P.BolUlozVysl) << "after shut-down the results count as saved";
    EXPECT_TRUE(Application->Terminated());
}

// The library question needs four things: a changed project, a yes to saving it, changed models
// and a named library. Results are asked about only while they are unsaved, whatever the change
// flag says.
INSTANTIATE_TEST_SUITE_P(
    Changes, ShutdownQuestionTest,
    ::testing::Values(
        QuestionCase{"ProjectAndLibrary", true, true, false, false, u"beamlib"_s, {mrYes, mrYes}, {89, 90}, 1, 1, 0},
        QuestionCase{"ProjectYesLibraryNo", true, true, false, false, u"beamlib"_s, {mrYes, mrNo}, {89, 90}, 1, 0, 0},
        // No to the project skips the library even when the models changed.
        QuestionCase{"ProjectNo", true, true, false, false, u"beamlib"_s, {mrNo}, {89}, 0, 0, 0},
        QuestionCase{"ModelsUnchanged", true, false, false, false, u"beamlib"_s, {mrYes}, {89}, 1, 0, 0},
        QuestionCase{"NoLibraryNamed", true, true, false, false, QString(), {mrYes}, {89}, 1, 0, 0},
        QuestionCase{"ResultsYes", false, false, true, true, QString(), {mrYes}, {91}, 0, 0, 1},
        QuestionCase{"ResultsNo", false, false, true, true, QString(), {mrNo}, {91}, 0, 0, 0},
        // Results saved with the save-results command since the RUN: nothing to ask.
        QuestionCase{"ResultsAlreadySaved", false, false, true, false, QString(), {}, {}, 0, 0, 0},
        QuestionCase{"Everything", true, true, true, true, u"beamlib"_s, {mrYes, mrYes, mrYes}, {89, 90, 91}, 1,
                     1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShutdownTest, NoLibraryQuestionWithoutTheEngine)
{
    // This inner guard replaces the fixture's library saver with none until the test ends. All
    // other conditions for the library question hold, so the single message is due to the saver
    // alone.
    const SeamGuard<IModelLibrarySaver> noEngine(nullptr);
    ProjectData& P = Project();
    P.BylaZmenaProjektu = true;
    P.BylaZmenaModelu = true;
    Form1->StringGrid3->SetCells(1, 2, u"beamlib"_s);
    dialogs.messageAnswers = {mrYes};
    TForm1FormClose();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, TextCis(89) + u"  (beam)"_s);
    EXPECT_EQ(savesAsked("dAN"), 1);
}

TEST_F(ShutdownTest, JournalIsOfferedBeforeItsClosingLine)
{
    SetJournalFolder(home.file(u"start"_s));
    // Ticking the box alone does not open the file; ZahajJournal does, and the next line makes
    // sure of it.
    Form1->Journal->SetChecked(true);
    ZahajJournal();
    ASSERT_TRUE(JournalFileOpen());
    // The name is copied before the shut-down, so the later checks do not depend on what closing
    // does to the project data.
    const QString journal = Project().NameJournal;

    dialogs.messageAnswers = {mrYes};
    std::vector<Shell::ShellCall> calls;
    QByteArray contentWhenOpened;
    // The hook reads the file at the moment it is opened. Reading after the shut-down could not
    // show whether the closing line came before or after the offer.
    const Shell::ShellHook previous = Shell::SetShellHook([&](const Shell::ShellCall& call) {
        calls.push_back(call);
        contentWhenOpened = testsupport::readFile(call.program);
        return true;
    });
    TForm1FormClose();
    // The hook refers to local variables of this test, so the previous one must be back before
    // they go out of scope.
    Shell::SetShellHook(previous);

    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, TextCis(94));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, Shell::ShellCall::OpenDocument);
    EXPECT_EQ(calls[0].program, journal);
    const QByteArray closing = u"Uložit + Konec !!!!!!"_s.toUtf8();
    EXPECT_FALSE(contentWhenOpened.contains(closing));
    // The same line that was absent when the journal was opened is there now, so it was written
    // after the offer.
    EXPECT_TRUE(testsupport::readFile(journal).contains(closing));
    EXPECT_FALSE(JournalFileOpen());
}

TEST_F(ShutdownTest, JournalSwitchedOffIsNotOffered)
{
    SetJournalFolder(home.file(u"start"_s));
    Form1->Journal->SetChecked(true);
    ZahajJournal();
    // The journal was open earlier in this session, yet only its state at the end counts: no
    // question and no call to the shell.
    JournalClick();  // off again
    Shell::ShellRecorder shell;
    TForm1FormClose();
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_TRUE(shell.calls.empty());
}

TEST_F(ShutdownTest, ExitCommandAsksFirst)
{
    // A no leaves the program running and writes nothing. The configuration file does not exist
    // yet, since the start alone does not create it.
    dialogs.messageAnswers = {mrNo};
    ExitProgramClick();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, TextCis(92));
    EXPECT_FALSE(Application->Terminated());
    EXPECT_FALSE(QFile::exists(*options.configFile));

    // A yes to the same question goes on to the full shut-down, so the settings file appears.
    // Nothing has changed in the project, so one answer is enough.
    dialogs.messageAnswers = {mrYes};
    ExitProgramClick();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(QFile::exists(*options.configFile));
}

}  // namespace
