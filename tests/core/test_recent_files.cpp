// The recent-file lists: adding the file in use, no duplicates, the limit of 30, removal,
// the configuration keys, the pop-up grids and reopening a listed file.
#include "MainWindowFixture.h"

#include "core/Catalogue.h"
#include "core/Config.h"
#include "core/RecentFiles.h"
#include "core/ReopenCommands.h"
#include "core/TableMaintenance.h"
#include "platform/profile/IniFile.h"
#include "platform/sys/Seam.h"
#include "support/CoreSeamsRecorder.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

namespace {

// Drives the lists the way the program does: the name goes into the summary grid and the save
// routine picks it up from there. Each use is therefore a grid write followed by a save, and the
// results are read back from the project data.
class RecentFilesTest : public MainWindowTest {
protected:
    // Makes `name` the project in use, as the summary grid shows it, and saves it.
    void useProject(const QString& name)
    {
        Form1->StringGrid3->SetCells(1, 0, name);
        UlozReOpen();
    }
    QStringList projectNames() const
    {
        QStringList names;
        // Only rows 1 to ReOpen count as listed; the table itself is larger and its other rows are
        // not looked at here.
        for (int k = 1; k <= Project().ReOpen; ++k)
            names << Project().PoleReOpen[k][1];
        return names;
    }
};

TEST_F(RecentFilesTest, CurrentProjectGoesToTheFrontWithItsCounts)
{
    ProjectData& P = Project();
    P.CelRowM = 3;
    P.CelRowP = 5;
    P.CelRowG = 1;
    Form1->StringGrid3->SetCells(1, 2, QStringLiteral("libnosnik.so"));
    // Whatever follows the extension in the grid is a remark for the user and must not reach the
    // list, so the stored name is nosnik.dAn.
    useProject(QStringLiteral("nosnik.dAN  (edited)"));
    ASSERT_EQ(P.ReOpen, 1);
    const QStringList entry = {P.PoleReOpen[1][1], P.PoleReOpen[1][2], P.PoleReOpen[1][3],
                               P.PoleReOpen[1][4], P.PoleReOpen[1][5]};
    // The columns of an entry are the name, the library from grid row 2, then CelRowM, CelRowP and
    // CelRowG as text.
    EXPECT_EQ(entry, QStringList({"nosnik.dAn", "libnosnik.so", "3", "5", "1"}));
    EXPECT_EQ(P.AktPrv, 1);

    // The results name comes from grid row 1 and goes to a list of its own, again without the
    // remark behind the extension.
    Form1->StringGrid3->SetCells(1, 1, QStringLiteral("vysledek.Vys  ( version 1.1.37.0 )"));
    UlozReOpenVysl();
    EXPECT_EQ(P.PoleReOpenVysl[1][1], QStringLiteral("vysledek.Vys"));
}

TEST_F(RecentFilesTest, NoFileListedTwiceAndNoEmptyName)
{
    useProject(QStringLiteral("a.dAN"));
    useProject(QStringLiteral("b.dAN"));
    useProject(QStringLiteral("a.dAN"));  // already listed: the order stays
    useProject(QString());                // no current project
    // Traced: a gives [a], b gives [b, a], the second a changes nothing instead of moving to the
    // front, and the empty name is ignored.
    EXPECT_EQ(projectNames(), QStringList({"b.dAn", "a.dAn"}));
}

TEST_F(RecentFilesTest, ThirtyFirstFileDropsTheOldest)
{
    for (int i = 1; i <= 31; ++i)
        useProject(QStringLiteral("p%1.dAN").arg(i));
    const QStringList names = projectNames();
    // The 31st name pushes p1 off the end, leaving p31 down to p2, which is 30 entries.
    ASSERT_EQ(names.size(), 30);
    EXPECT_EQ(names.first(), QStringLiteral("p31.dAn"));
    EXPECT_EQ(names.last(), QStringLiteral("p2.dAn"));
}

TEST_F(RecentFilesTest, RemovingAnEntryClosesTheGap)
{
    // New names go to the front, so adding c, b, a gives the list a, b, c.
    for (const char* n : {"c.dAN", "b.dAN", "a.dAN"})
        useProject(QString::fromLatin1(n));
    struct Case {
        int chosen;
        QStringList left;
    };
    // The cases share one list and depend on their order: removing entry 2 of a, b, c leaves a, c;
    // removing entry 2 again leaves a; entry 5 does not exist; entry 1 empties the list.
    const Case cases[] = {
        {2, {"a.dAn", "c.dAn"}},
        {2, {"a.dAn"}},  // the last entry: only shortens
        {5, {"a.dAn"}},  // nothing there
        {1, {}},
    };
    for (const Case& c : cases) {
        // AktPrv tells the removal which entry is meant, so it must be set before each call.
        Project().AktPrv = c.chosen;
        VymazZeZasobniku();
        EXPECT_EQ(projectNames(), c.left) << c.chosen;
    }
    // The freed row is blanked too, so no old name lingers behind the shortened count.
    EXPECT_TRUE(Project().PoleReOpen[1][1].isEmpty());
}

TEST_F(RecentFilesTest, ListsRoundTripThroughTheConfigurationKeys)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ormeta.INI"));
    useProject(QStringLiteral("b.dAN"));
    useProject(QStringLiteral("a.dAN"));
    Form1->StringGrid3->SetCells(1, 1, QStringLiteral("r.Vys"));
    UlozReOpenVysl();
    {
        // The inner scope destroys this object before a second one opens the same path, so the
        // lists are read back from the file.
        TIniFile ini(path);
        UlozReOpenKonfig(ini);
        // Keys count from 0 while the table counts from 1: key [0] holds row 1. The dots and
        // spaces are part of the key and must match exactly.
        EXPECT_EQ(ini.ReadString(ConfigSection::ReOpen, QStringLiteral("SOUBOR .... [0]"), ""), "a.dAn");
        EXPECT_EQ(ini.ReadString(ConfigSection::ReOpen, QStringLiteral("Grup .....  [1]"), ""), "0");
        EXPECT_EQ(ini.ReadInteger(ConfigSection::ReOpen, QStringLiteral("Celkem ReOpen"), 0), 2);
        EXPECT_EQ(ini.ReadString(ConfigSection::ReOpenVysl, QStringLiteral("SOUBOR .... [0]"), ""), "r.Vys");
    }
    // Without this reset the lists would still be in memory and the read below would prove
    // nothing.
    ResetProjectData();
    TIniFile ini(path);
    NactiReOpen(ini);
    EXPECT_EQ(projectNames(), QStringList({"a.dAn", "b.dAn"}));
    EXPECT_EQ(Project().ReOpenVysl, 1);
    EXPECT_EQ(Project().PoleReOpenVysl[1][1], QStringLiteral("r.Vys"));
}

TEST_F(RecentFilesTest, CountLongerThanTheStoredEntriesGivesEmptyTexts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ormeta.INI"));
    ASSERT_TRUE(testsupport::writeFile(path, "[--  ReOpen  --]\r\nCelkem ReOpen=3\r\nSOUBOR .... [0]=x.dAn\r\n"));
    TIniFile ini(path);
    NactiReOpen(ini);
    // The stored count is taken as it is, even though only one name follows; the rows without a
    // key become empty texts, so users of the list must cope with them.
    EXPECT_EQ(Project().ReOpen, 3);
    EXPECT_EQ(Project().PoleReOpen[1][1], QStringLiteral("x.dAn"));
    EXPECT_TRUE(Project().PoleReOpen[2][1].isEmpty());
}

TEST_F(RecentFilesTest, ReopenButtonShowsTheListBelowTheToolbar)
{
    useProject(QStringLiteral("b.dAN"));
    useProject(QStringLiteral("a.dAN"));
    SpeedButton1Click();
    const TStringGrid* g = Form1->StrGrReOpen;
    EXPECT_TRUE(g->Visible());
    // Two entries and the heading make three rows; the height is 18 per entry plus 25, here 61.
    EXPECT_EQ(g->RowCount(), 3);
    EXPECT_EQ(g->Height(), 2 * 18 + 25);
    EXPECT_EQ(g->Left(), 55);
    EXPECT_EQ(g->Top(), 30);
    EXPECT_EQ(g->Rows(1), QStringList({"1", "a.dAn", "", "0", "0", "0"}));

    // Hidden beforehand, so the check after the click can tell that the empty list did not bring
    // the grid up. The same click also closes the project list.
    Form1->StrGrReOpenVysl->SetVisible(false);
    SpeedButton2Click();  // empty results list: nothing shown
    EXPECT_FALSE(Form1->StrGrReOpenVysl->Visible());
    EXPECT_FALSE(Form1->StrGrReOpen->Visible());
}

TEST_F(RecentFilesTest, ReopeningAMissingFileOffersToDropIt)
{
    QTemporaryDir dir;
    Project().ProjektPathName = dir.path();
    Project().HisPathNameHelp = QDir::currentPath();
    useProject(QStringLiteral("gone.dAN"));
    useProject(QStringLiteral("here.dAN"));
    // Only this file exists on disk. The list is here.dAn in row 1 and gone.dAn in row 2, because
    // the later name goes to the front.
    ASSERT_TRUE(testsupport::writeFile(dir.filePath(QStringLiteral("here.dAn")), "POPIS DAT\r\n"));
    testsupport::ProjectSeamsRecorder windows;
    // One recorder stands in for both interfaces, so opening a project is only noted in
    // projectsOpened. The guards must live until the end of the test.
    const SeamGuard<IModelDependents> seam(&windows);
    const SeamGuard<IProjectReader> readerSeam(&windows);
    // A changed project: each reopening offers to save it first.
    const QString saveQuestion = TextCis(23).replace(QStringLiteral("%s"), TextCis(380));

    // The grid is not filled by the button here, so it needs a heading and two rows before row 2
    // can be selected.
    Form1->StrGrReOpen->SetRowCount(3);
    Form1->StrGrReOpen->SetRow(2);  // "gone.dAn"
    Project().BylaZmenaProjektu = true;
    // The answers are used in order: No to saving the changed project, then Yes to dropping the
    // missing file from the list.
    dialogs.messageAnswers = {Dialogs::mrNo, Dialogs::mrYes};
    StrGrReOpenClick();
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_TRUE(messages()[0].text.startsWith(saveQuestion));
    EXPECT_TRUE(messages()[1].text.contains(QStringLiteral("gone.dAn")));
    EXPECT_EQ(messages()[1].type, Dialogs::mtConfirmation);
    EXPECT_EQ(projectNames(), QStringList({"here.dAn"}));
    EXPECT_TRUE(windows.projectsOpened.isEmpty());

    // After the removal here.dAn is the only entry and stays in row 1.
    Form1->StrGrReOpen->SetRow(1);
    Project().BylaZmenaProjektu = true;
    dialogs.messageAnswers = {Dialogs::mrNo};
    StrGrReOpenClick();
    EXPECT_EQ(windows.projectsOpened, QStringList({dir.filePath(QStringLiteral("here.dAn"))}));
    EXPECT_EQ(Form1->StringGrid3->Cells(1, 0), QStringLiteral("here.dAn"));
    EXPECT_TRUE(Form1->OpenDLL->Enabled());
    // Messages add up over both clicks, so a third one means that the second click asked only
    // about saving.
    ASSERT_EQ(messages().size(), 3u);
    EXPECT_TRUE(messages()[2].text.startsWith(saveQuestion));
}

TEST_F(RecentFilesTest, AListedFileIsFoundWhateverTheCaseOfItsNameOnDisk)
{
    // Projects are saved as ".dAN" and listed as ".dAn": the listed file must still open.
    QTemporaryDir projects, results;
    Project().ProjektPathName = projects.path();
    Project().VyslPathName = results.path();
    Project().HisPathNameHelp = QDir::currentPath();
    ASSERT_TRUE(testsupport::writeFile(projects.filePath(QStringLiteral("beam.dAN")), "POPIS DAT\r\n"));
    // The results name differs from its listed form in the stem as well as in the extension.
    ASSERT_TRUE(testsupport::writeFile(results.filePath(QStringLiteral("Beam.VYS")), "x"));
    useProject(QStringLiteral("beam.dAN"));
    Form1->StringGrid3->SetCells(1, 1, QStringLiteral("beam.Vys"));
    UlozReOpenVysl();

    EXPECT_EQ(TakeRecentProject(1), QStringLiteral("beam.dAn"));
    // The call returns the name as listed, while FileName2 receives the full path with the
    // spelling found on disk. The results call overwrites FileName2, so it is checked before that.
    EXPECT_EQ(Project().FileName2, projects.filePath(QStringLiteral("beam.dAN")));
    EXPECT_EQ(TakeRecentResults(1), QStringLiteral("beam.Vys"));
    EXPECT_EQ(Project().FileName2, results.filePath(QStringLiteral("Beam.VYS")));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(Project().ReOpen, 1);
    EXPECT_EQ(Project().ReOpenVysl, 1);
}

TEST_F(RecentFilesTest, EmptyingTheListsAsksForEachNonEmptyList)
{
    useProject(QStringLiteral("a.dAN"));
    Form1->StringGrid3->SetCells(1, 1, QStringLiteral("r.Vys"));
    UlozReOpenVysl();
    // The first answer belongs to the project list and the second to the results list, so the
    // projects stay and only the results are emptied.
    dialogs.messageAnswers = {Dialogs::mrNo, Dialogs::mrYes};
    VymazZasobnikClick();
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].text, TextCis(79));
    EXPECT_EQ(messages()[1].text, TextCis(80));
    EXPECT_EQ(Project().ReOpen, 1);
    EXPECT_EQ(Project().ReOpenVysl, 0);
    EXPECT_TRUE(Project().PoleReOpenVysl[1][1].isEmpty());
}

}  // namespace
