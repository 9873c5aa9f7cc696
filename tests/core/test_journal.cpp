// The journal file: its header, the line format, the separators and banners, and the
// on/off switch, written to a temporary folder and read back.
#include "MainWindowFixture.h"

#include "core/Catalogue.h"
#include "core/ProjectFile.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {

// The rule that frames the folder and option list in the header: five blanks and 95 stars, 100
// characters in all.
const QString kStars95 = QStringLiteral("     ") + QString(95, QLatin1Char('*'));

// Pins everything a journal line depends on: the folder, the clock, the date and time formats, the
// language and the window prefix. Lines can then be compared as exact text. A test starts the
// journal with switchOn, writes through the program's own calls and reads the file back with
// lines().
class JournalTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        SetJournalFolder(folder.path());
        // Date and time add up to one moment, and the clock returns it on each call, so the
        // expected stamp is 12:34:56 however long a test takes.
        const double when = EncodeDate(2024, 3, 5) + EncodeTime(12, 34, 56, 0);
        SetJournalClock([when] { return when; });
        TFormatSettings& fs = FormatSettings();
        // The format settings are global and fs is a reference to them. The copy has to be taken
        // before the assignments below, or TearDown would put the test's values back instead of
        // the earlier ones.
        saved = fs;
        fs.ShortDateFormat = QStringLiteral("d.m.yyyy");
        fs.LongTimeFormat = QStringLiteral("hh:nn:ss");
        fs.DateSeparator = '.';
        fs.TimeSeparator = ':';
        ProjectData& P = Project();
        P.StrZaklOkno = QStringLiteral("Main window   : ");
        P.CisVerze = QStringLiteral("1.2.3.4");
        // The two language marks are set by hand as a pair. No language command runs, so the texts
        // given to the project data above are not replaced.
        Form1->Cestina->SetChecked(false);
        Form1->Anglictina->SetChecked(true);
    }
    void TearDown() override
    {
        FormatSettings() = saved;
        MainWindowTest::TearDown();
    }

    // The journal file as lines (the last line end gives no extra line).
    QStringList lines() const
    {
        // The file is opened anew on each call, also while the journal itself is open, so a test
        // sees just what has reached the file by then. A file that cannot be opened gives an empty
        // list.
        QFile f(folder.filePath(QStringLiteral("Journal.txt")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(f.readAll());
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        return text.split(QLatin1Char('\n'));
    }

    void switchOn()
    {
        // The mark is set first because lines are written only while it is set. ZahajJournal then
        // creates the file and writes the header.
        Form1->Journal->SetChecked(true);
        ZahajJournal();
    }

    // The temporary directory is deleted with the fixture object, which is after TearDown has run.
    QTemporaryDir folder;
    TFormatSettings saved;
};

TEST_F(JournalTest, HeaderListsDateVersionFoldersAndOptions)
{
    ProjectData& P = Project();
    // The paths differ from one another, so a header line that showed the wrong folder would not
    // match. The entries for documents and examples are derived from DokumentPath by adding
    // /Ormeta/Docs and /Ormeta/Examples.
    P.HisPathName = QStringLiteral("/start");
    P.ProjektPathName = QStringLiteral("/docs/Deriduradad/Ormeta/Projects");
    P.DataPathName = QStringLiteral("/docs/Deriduradad/Histograms");
    P.DokumentPath = QStringLiteral("/docs/Deriduradad");
    // One option is on and another off, so that both ANO and NE have to appear in the list.
    Form1->OdhadMinMax1->SetChecked(true);
    Form1->KontrolaDLL1->SetChecked(false);
    Form1->TcharCom->SetChecked(true);
    // Changed after SetUp chose the dot. The option list has to show the slash, while the date in
    // the box stays 5.3.2024 because its format "d.m.yyyy" spells the dots out.
    FormatSettings().DateSeparator = '/';

    switchOn();
    const QStringList l = lines();
    // A different line count ends the test here, before the fixed positions below are used.
    ASSERT_EQ(l.size(), 43);

    const QString blankBox = QStringLiteral("     *                               *");
    const QStringList head = {
        QStringLiteral(" "),
        QStringLiteral("     *********************************"),
        blankBox,
        QStringLiteral("     *  Protokol programu Ormeta   *"),
        blankBox,
        QStringLiteral("     *********************************"),
        blankBox,
        QStringLiteral("     *  Datum      : 5.3.2024        *"),
        QStringLiteral("     *  Čas        : 12:34:56        *"),
        QStringLiteral("     *  Version    : 1.2.3.4         *"),
    };
    EXPECT_EQ(l.mid(0, head.size()), head);
    // The system's name depends on the machine, so only the start of the line and the closing star
    // are checked, not the padding between them.
    EXPECT_TRUE(l[10].startsWith(QStringLiteral("     *  Op.System  : ") + OperSystem()));
    EXPECT_TRUE(l[10].endsWith(QLatin1Char('*')));
    const QStringList afterBox = {
        blankBox,
        QStringLiteral("     *********************************"),
        QStringLiteral("  "),
        QStringLiteral("12:34:56   Main window   : Adresáře a nastavení"),
        QStringLiteral(" "),
        kStars95,
        QStringLiteral("     * "),
        QStringLiteral("     * Ormeta      : /start"),
        QStringLiteral("     * projektů      : /docs/Deriduradad/Ormeta/Projects"),
        QStringLiteral("     * histogramů    : /docs/Deriduradad/Histograms"),
    };
    EXPECT_EQ(l.mid(11, afterBox.size()), afterBox);
    // From here on the lines are looked up anywhere in the header, so their order among themselves
    // is not fixed by this test.
    EXPECT_TRUE(l.contains(QStringLiteral("     * dokumentů     : /docs/Deriduradad/Ormeta/Docs")));
    EXPECT_TRUE(l.contains(QStringLiteral("     * příkladů      : /docs/Deriduradad/Ormeta/Examples")));
    EXPECT_TRUE(l.contains(QStringLiteral("     * odhad Min/Max : ANO")));
    EXPECT_TRUE(l.contains(QStringLiteral("     * kontrola DLL  : NE")));
    EXPECT_TRUE(l.contains(QStringLiteral("     * Jazyk         : angličtina")));
    EXPECT_TRUE(l.contains(QStringLiteral("     * RadUvudoComma : ANO")));
    EXPECT_TRUE(l.contains(QStringLiteral("     * DateSeparator : /")));
    EXPECT_TRUE(l.contains(QStringLiteral("     * TimeSeparator : :")));
    const QStringList tail = {QStringLiteral("     * "), kStars95, QStringLiteral(" ")};
    EXPECT_EQ(l.mid(l.size() - 3), tail);
    EXPECT_TRUE(P.BolJournal);
    EXPECT_EQ(P.NameJournal, QDir(folder.path()).absoluteFilePath(QStringLiteral("Journal.txt")));
}

TEST_F(JournalTest, BoxLineLongerThanTheBoxGetsNoPadding)
{
    // The box has 31 characters between its stars. Two blanks, the 13 characters of the label and
    // this 29-character version make 44, so nothing is left to pad and the closing star follows
    // the text at once.
    Project().CisVerze = QStringLiteral("10.20.30.40-a-very-long-build");
    switchOn();
    EXPECT_EQ(lines()[9], QStringLiteral("     *  Version    : 10.20.30.40-a-very-long-build*"));
}

TEST_F(JournalTest, LinesAreTimeThreeBlanksAndTextOnlyWhileOn)
{
    // Starting the journal replaces the file, so this line could not show up below in any case.
    // The call checks that writing before the first start does no harm.
    UlozJournal(QStringLiteral("before"));  // no file yet, journal off
    switchOn();
    const int headerLines = lines().size();
    UlozJournal(QStringLiteral("RUN hotovo"));
    // Only the mark is cleared; the journal is not closed. The lines that follow must still be
    // dropped, so the mark alone decides whether something is written.
    Form1->Journal->SetChecked(false);
    UlozJournal(QStringLiteral("ignored while off"));
    OddelovacRun(1, QStringLiteral("- RUN -"), QStringLiteral("ignored too"));
    const QStringList l = lines();
    ASSERT_EQ(l.size(), headerLines + 1);
    EXPECT_EQ(l.last(), QStringLiteral("12:34:56   RUN hotovo"));
}

TEST_F(JournalTest, RunBannersFrameTheirText)
{
    struct Case {
        int mode;
        const char16_t* word;
        int stars, copies, width;
    };
    // The stars and the repeated word have to be equally long: 13 copies of the 7-character word
    // make 91, and 9 copies of the 10-character word make 90. The frame adds 5 characters before
    // and 2 after, which gives 98 and 97.
    const Case cases[] = {
        {1, u"- RUN -", 91, 13, 98},
        {2, u"- RUN -", 91, 13, 98},
        {1, u"- RUN FS -", 90, 9, 97},
    };
    for (const Case& c : cases) {
        // Each round starts the journal anew, so the line count taken next is that of the header
        // alone and the banner begins right after it.
        switchOn();
        const int start = lines().size();
        const QString word = QString::fromUtf16(c.word);
        OddelovacRun(c.mode, word, QStringLiteral("RUN - spuštěn výpočet "));
        const QStringList l = lines().mid(start);
        ASSERT_EQ(l.size(), 6) << c.mode;
        const QString starLine = QStringLiteral("   **") + QString(c.stars, '*') + QStringLiteral("**");
        const QString wordLine = QStringLiteral("   * ") + word.repeated(c.copies) + QStringLiteral(" *");
        const QString text = QStringLiteral("12:34:56   RUN - spuštěn výpočet ");
        // Mode 2 writes the text line before the box, which moves the box down by one line. In
        // mode 1 the box comes first and the text is the sixth line, index 5.
        const int box = c.mode == 2 ? 1 : 0;
        EXPECT_EQ(l[box + 0], QStringLiteral(" "));
        EXPECT_EQ(l[box + 1], starLine);
        EXPECT_EQ(l[box + 2], wordLine);
        EXPECT_EQ(l[box + 3], starLine);
        EXPECT_EQ(l[box + 4], QStringLiteral(" "));
        EXPECT_EQ(l[c.mode == 2 ? 0 : 5], text);
        EXPECT_EQ(starLine.size(), c.width);
        EXPECT_EQ(wordLine.size(), c.width);
    }
}

TEST_F(JournalTest, StartingTwiceKeepsOnlyTheSecondHeader)
{
    switchOn();
    UlozJournal(QStringLiteral("first run"));
    // The second start comes without closing the journal first. It has to begin an empty file, not
    // append to the old one.
    switchOn();
    const QStringList l = lines();
    EXPECT_FALSE(l.contains(QStringLiteral("12:34:56   first run")));
    EXPECT_EQ(l.count(QStringLiteral("     *  Protokol programu Ormeta   *")), 1);
}

TEST_F(JournalTest, MenuCommandStartsAndStopsAndJournalsTheChange)
{
    const QString change = QStringLiteral("12:34:56   Main window   : Změna nastavení \"Protokol (Journal.txt)\" na ");
    Form1->Journal->SetChecked(false);
    // The command turns the mark over itself, so the test only puts it in a known state beforehand
    // and does not set it to the wanted value.
    JournalClick();
    EXPECT_TRUE(Form1->Journal->Checked());
    EXPECT_TRUE(JournalFileOpen());
    // The change is already the last line in the file, so the journal was opened before the
    // command reported its own setting.
    EXPECT_EQ(lines().last(), change + QStringLiteral("ANO"));

    JournalClick();
    EXPECT_FALSE(Form1->Journal->Checked());
    EXPECT_FALSE(JournalFileOpen());
    EXPECT_FALSE(Project().BolJournal);
    EXPECT_EQ(lines().last(), change + QStringLiteral("ANO"));  // "NE" is not written
}

// A journal line that cannot be written (here a full disk) does not break off the command
// that writes it: the journal is switched off with one message and the command goes on
// (the project is saved all the same).
TEST_F(JournalTest, AWriteThatFailsSwitchesTheJournalOffAndTheCommandGoesOn)
{
    testsupport::FullDisk disk;
    // The test needs a small disk that it can fill. Where none can be mounted it is skipped, as
    // the failure cannot be brought about in another way here.
    if (!disk.mounted())
        GTEST_SKIP() << "no small disk to fill here";
    SetJournalFolder(QFileInfo(disk.file(QStringLiteral("Journal.txt"))).absolutePath());
    switchOn();
    ASSERT_TRUE(JournalFileOpen());
    // The file ends at a page's end, so that its next line needs space the disk lacks.
    const qint64 written = QFileInfo(disk.file(QStringLiteral("Journal.txt"))).size();
    // A line takes 8 bytes of time, 3 blanks and a line end besides its text. With 1500 bytes
    // written the pad is 6680 % 4096 = 2584, and 1500 + 12 + 2584 = 4096. The second 4096 keeps
    // the sum positive when fewer than 12 bytes are left in the page.
    const qint64 pad = (4096 - written % 4096 + 4096 - 12) % 4096;  // a line is 12 bytes more
    UlozJournal(QString(pad, QLatin1Char('x')));
    ASSERT_EQ(QFileInfo(disk.file(QStringLiteral("Journal.txt"))).size() % 4096, 0);
    // Filling comes after the padding. Otherwise the next journal line could still fit into the
    // space already allotted to the file, and the write would succeed.
    disk.fill();

    ProjectData& P = Project();
    P.CelRowM = 1;
    Form1->StrGrModel->SetCells(1, 1, QStringLiteral("M"));
    Form1->StrGrModel->SetCells(2, 1, QStringLiteral("A+1"));
    // The project goes to the ordinary temporary folder, not to the full disk, so the journal is
    // the only write that fails.
    const QString project = folder.filePath(QStringLiteral("p.dAN"));
    Dialogs::FileAnswer answer;
    answer.accepted = true;
    answer.fileName = project;
    dialogs.fileAnswers.push_back(answer);
    // Answers the journal's message, which comes up in the middle of the save, without a queue
    // entry of its own.
    dialogs.defaultMessageAnswer = Dialogs::mrOk;
    SaveProjektClick();

    ASSERT_EQ(messages().size(), 1u);
    // The message gives the journal's name and the system's reason. The expected reason is taken
    // from strerror, so it fits the language the system runs in.
    EXPECT_EQ(messages()[0].text, QStringLiteral("I/O Error journalu : ") + P.NameJournal + QStringLiteral("\r\n\r\n") +
                                      QString::fromLocal8Bit(std::strerror(ENOSPC)));
    EXPECT_FALSE(Form1->Journal->Checked());
    EXPECT_FALSE(P.BolJournal);
    EXPECT_FALSE(JournalFileOpen());
    EXPECT_TRUE(QFileInfo::exists(project)) << "the command went on";
    // The failure has cleared the mark, so a further line is dropped before any write and brings
    // no second message.
    UlozJournal(QStringLiteral("next"));
    EXPECT_EQ(messages().size(), 1u) << "said once";
}

// An installed program's folder may be closed to the user: the journal then goes where the
// settings go, the user's configuration folder; where neither can take it, that is said
// once and the journal stays off. A folder below a plain file stops even root. The
// user's folder lies in a home of the test's own: tests run side by side, and one of them
// puts a plain file where that folder goes.
class JournalPlaceTest : public JournalTest {
protected:
    // A member is constructed before SetUp runs, so this home is in place when the configuration
    // folder is looked up, and it lasts until after TearDown.
    testsupport::TempHome home;
    void SetUp() override
    {
        JournalTest::SetUp();
        // Test mode changes the paths QStandardPaths returns, so it has to be on before the folder
        // is asked for in the next line.
        QStandardPaths::setTestModeEnabled(true);
        userFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        ASSERT_FALSE(userFolder.isEmpty());
        QDir(userFolder).removeRecursively();
        // This plain file takes the place of a parent folder: blocked() builds paths below it, and
        // no directory can be created there.
        ASSERT_TRUE(testsupport::writeFile(folder.filePath(QStringLiteral("plain")), "x"));
    }
    void TearDown() override
    {
        // The journal may still be open in the user's folder, so it is closed before that folder
        // is deleted.
        ZavriJournal();
        // A test may have left either a plain file or a directory at this path. Both removals are
        // tried, and the one that does not fit has no effect.
        QFile::remove(userFolder);
        QDir(userFolder).removeRecursively();
        QStandardPaths::setTestModeEnabled(false);
        JournalTest::TearDown();
    }
    // A folder nobody can create.
    QString blocked(const QString& below) const { return folder.filePath(QStringLiteral("plain/") + below); }

    QString userFolder;
};

TEST_F(JournalPlaceTest, AStartFolderThatCannotTakeTheFileSendsTheJournalToTheUsersFolder)
{
    SetJournalFolder(blocked(QStringLiteral("start")));
    switchOn();
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(Form1->Journal->Checked());
    EXPECT_TRUE(JournalFileOpen());
    const QString journal = QDir(userFolder).filePath(QStringLiteral("Journal.txt"));
    // NameJournal has to follow the file to the place where it was really opened, not keep the
    // name in the start folder.
    EXPECT_EQ(Project().NameJournal, journal) << "the file offered for viewing at the end";
    UlozJournal(QStringLiteral("kept"));
    ZavriJournal();
    const QByteArray written = testsupport::readFile(journal);
    EXPECT_TRUE(written.contains("Protokol programu Ormeta"));
    EXPECT_TRUE(written.endsWith("12:34:56   kept\n"));
}

TEST_F(JournalPlaceTest, WhereNothingCanBeWrittenItIsSaidOnceAndTheJournalStaysOff)
{
    SetJournalFolder(blocked(QStringLiteral("start")));
    // Only the parent is created; the folder's own place is then taken by a plain file. With the
    // start folder blocked as well, both places refuse the journal.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(userFolder).absolutePath()));
    ASSERT_TRUE(testsupport::writeFile(userFolder, "not a folder"));
    dialogs.messageAnswers.push_back(Dialogs::mrOk);
    switchOn();
    // Two places were tried but only one message may appear. Its text names the file in the start
    // folder, not the one in the user's folder.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].caption, TextCis(3));
    // The text and the name, nothing more.
    EXPECT_EQ(messages()[0].text, QStringLiteral("I/O Error journalu : ") +
                                      QDir(blocked(QStringLiteral("start"))).filePath(QStringLiteral("Journal.txt")));
    EXPECT_FALSE(Form1->Journal->Checked());
    EXPECT_FALSE(Project().BolJournal);
    EXPECT_FALSE(JournalFileOpen());
    UlozJournal(QStringLiteral("nothing happens"));
    OddelovacRun(1, QStringLiteral("- RUN -"), QStringLiteral("nothing either"));
    EXPECT_EQ(messages().size(), 1u);
}

// As an ordinary user (tools/unprivileged-test): an installed program's folder.
TEST_F(JournalPlaceTest, AReadOnlyStartFolderSendsTheJournalToTheUsersFolder)
{
    const QString installed = folder.filePath(QStringLiteral("installed"));
    ASSERT_TRUE(QDir().mkpath(installed));
    // Reading and entering stay allowed and only writing is taken away, as in a program folder
    // that belongs to someone else.
    QFile::setPermissions(installed, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    // The permission bits do not stop root, so the system is asked whether writing would be
    // allowed. If so, the fallback would not be used, and the test is skipped after the bits are
    // put back.
    const bool writableAnyway = ::access(QFile::encodeName(installed).constData(), W_OK) == 0;
    if (writableAnyway) {
        QFile::setPermissions(installed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "the user can write read-only folders";
    }
    SetJournalFolder(installed);
    switchOn();
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(JournalFileOpen());
    EXPECT_EQ(Project().NameJournal, QDir(userFolder).filePath(QStringLiteral("Journal.txt")));
    // The failed attempt must not leave an empty or partial file behind in the start folder.
    EXPECT_TRUE(QDir(installed).entryList(QDir::Files).isEmpty());
    ZavriJournal();
    QFile::setPermissions(installed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}


// The installed main program run by a user who cannot write its folder (as root this runs
// through tools/unprivileged-test), with the journal switched on in the settings shipped
// beside it: the journal is written in the user's configuration folder, and nothing is
// said about a file that cannot be written.
TEST(InstalledProgramJournal, GoesToTheUsersConfigurationFolder)
{
    // An installed copy when the tests are given one (an unprivileged run may not reach the
    // build), else the build's.
    const QString given = qEnvironmentVariable("ORMETA_PROGRAM_DIR");
    const QString binary = given.isEmpty() ? QStringLiteral(ORMETA_BIN_DIR "/Ormeta") : given + QStringLiteral("/Ormeta");
    if (!QFileInfo(binary).isExecutable())
        GTEST_SKIP() << "Ormeta is not built";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString installed = home.filePath(QStringLiteral("installed"));
    ASSERT_TRUE(QDir().mkpath(installed));
    // The test works on a copy, so that the permission changes below do not touch the program that
    // was built or handed in.
    ASSERT_TRUE(QFile::copy(binary, installed + QStringLiteral("/Ormeta")));
    ASSERT_TRUE(testsupport::writeFile(installed + QStringLiteral("/Ormeta.INI"),
                                       "[--  Nastaveni --]\r\nForm1 Protokol=1\r\n"));
    const auto closed = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(installed + QStringLiteral("/Ormeta"), closed));
    // The folder is closed last, since the program and its settings file could not be placed in it
    // afterwards.
    ASSERT_TRUE(QFile::setPermissions(installed, closed));
    if (::access(QFile::encodeName(installed).constData(), W_OK) == 0) {
        QFile::setPermissions(installed, closed | QFile::WriteOwner);
        GTEST_SKIP() << "the user can write read-only folders";
    }

    // The child inherits the whole environment and gets a few replacements: the offscreen platform
    // needs no display, and the home and configuration folders point into the temporary directory,
    // away from the user's own.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home.path());
    const QString config = home.filePath(QStringLiteral("config"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    QProcess program;
    program.setProcessEnvironment(environment);
    // Started from its own folder, as the desktop starts it.
    program.setWorkingDirectory(installed);
    program.start(installed + QStringLiteral("/Ormeta"), {QStringLiteral("--smoke-test")});
    // Also fails if the program could not be started at all. The limit is one minute.
    ASSERT_TRUE(program.waitForFinished(60000));
    const QString said = QString::fromUtf8(program.readAllStandardError());
    // What the program wrote to its error output is attached to the failures here and below, since
    // it may tell why no journal was found.
    EXPECT_FALSE(said.contains(QStringLiteral("I/O Error journalu"))) << said.toStdString();
    const QByteArray journal = testsupport::readFile(config + QStringLiteral("/Ormeta/Journal.txt"));
    EXPECT_TRUE(journal.contains("Protokol programu Ormeta")) << said.toStdString();
    EXPECT_FALSE(QFileInfo::exists(installed + QStringLiteral("/Journal.txt")));
    // The folder holds files, and deleting them needs write permission on it; without this line
    // the temporary directory could not be cleared away.
    QFile::setPermissions(installed, closed | QFile::WriteOwner);
}

}  // namespace
