// The project file's text forms and the save command's handling of the change flags.
#include "core/Catalogue.h"
#include "core/ProjectData.h"
#include "core/ProjectFile.h"
#include "core/ResultsFile.h"
#include "core/ValueStream.h"
#include "core/forms/TForm1.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"
#include "support/Fifo.h"
#include "support/TestSupport.h"

#include "platform/text/Format.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(ProjectFileText, RealsHaveTheirFixedForm)
{
    const std::pair<double, const char*> cases[] = {
        {1.0, " 1.00000000000000E+0000"},
        {-2.5e-10, "-2.50000000000000E-0010"},
        {0.0, " 0.00000000000000E+0000"},
        {123456.789, " 1.23456789000000E+0005"},
        {1e300, " 1.00000000000000E+0300"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(ProjectReal(value), QString::fromLatin1(text));
        // The width is constant: a sign or space, one digit, the point, 14 decimals, E, the
        // exponent's sign and four exponent digits make 1+1+1+14+1+1+4 = 23.
        EXPECT_EQ(ProjectReal(value).size(), 23);
        EXPECT_DOUBLE_EQ(ProjectRealValue(ProjectReal(value)), value);
    }
}

TEST(ProjectFileText, IntegersAndRealsOfALine)
{
    // The count ends at the first tab and the remark behind it is ignored; text without a leading
    // number gives 0 and no error.
    EXPECT_EQ(ProjectInteger(u"3\t\t\t\t\t\t(CelRowP-Počet proměnných )"_s), 3);
    EXPECT_EQ(ProjectInteger(u"abc"_s), 0);
    EXPECT_EQ(ProjectInteger(u"-2"_s), -2);
    // A decimal comma is read like a point, surrounding blanks are skipped and unreadable text
    // gives 0.0.
    EXPECT_DOUBLE_EQ(ProjectRealValue(u"2,5"_s), 2.5);
    EXPECT_DOUBLE_EQ(ProjectRealValue(u"  3.5  "_s), 3.5);
    EXPECT_DOUBLE_EQ(ProjectRealValue(u"x"_s), 0.0);
}

// Gives each test a small project of two models and three variables, typed into the grids of a
// real main window, with scripted answers in place of the dialogs.
class ProjectSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProjectData();
        main = std::make_unique<TForm1>(nullptr);
        // Form1 is the global pointer through which the window is reached; ownership stays with
        // main.
        Form1 = main.get();
        guard = std::make_unique<Dialogs::ResponderGuard>(&dialogs);
        ProjectData& P = Project();
        // The counts are set by hand and must match the rows filled in the grids, here two models
        // and, further down, three variables.
        P.CelRowM = 2;
        Form1->StrGrModel->SetCells(1, 1, u"M1"_s);
        Form1->StrGrModel->SetCells(2, 1, u"R-E"_s);
        Form1->StrGrModel->SetCells(1, 2, u"M2"_s);
        Form1->StrGrModel->SetCells(2, 2, u"R*2"_s);
        const char* names[] = {"R", "E", "q"};
        for (int i = 1; i <= 3; ++i) {
            Form1->StrGrProm->SetCells(1, i, QString::fromLatin1(names[i - 1]));
            Form1->StrGrProm->SetCells(2, i, u"Histogram"_s);
        }
        P.CelRowP = 3;
    }
    void TearDown() override
    {
        // The responder goes first, then the global pointer is cleared before the window is
        // destroyed, so Form1 does not point at a dead object between tests.
        guard.reset();
        Form1 = nullptr;
        main.reset();
    }
    std::unique_ptr<TForm1> main;
    Dialogs::ScriptedResponder dialogs;
    std::unique_ptr<Dialogs::ResponderGuard> guard;
};

TEST_F(ProjectSave, CountLinesOfModelsAndVariables)
{
    const QStringList lines = ProjectFileLines();
    EXPECT_EQ(lines[0], u"POPIS DAT"_s);
    EXPECT_EQ(lines[11], u"DODATKY-KONEC"_s);
    EXPECT_EQ(lines[13], u"2\t\t\t\t\t\t(CelRowM-celkem modelů)"_s);
    // List indexes start at 0. The model count is at 13 and, for these two models, six lines (14
    // to 19) follow it, which puts the variable count at 20.
    EXPECT_EQ(lines[14 + 6], u"3\t\t\t\t\t\t(CelRowP-Počet proměnných )"_s);
    EXPECT_TRUE(lines.contains(u"Bol2D-false"_s));
    EXPECT_EQ(lines.last(), u"Bol3D-false"_s) << "no reliability function: groups then the 2D line";
}

TEST_F(ProjectSave, CancelledDialogKeepsEveryChangeFlag)
{
    ProjectData& P = Project();
    // All three flags are raised because a cancelled save must leave each of them alone, not just
    // the project's.
    P.BylaZmenaProjektu = P.BylaZmenaModelu = P.BylaZmenaVysledku = true;
    dialogs.fileAnswers.push_back(Dialogs::FileAnswer{});  // cancelled
    UlozProjekt();
    EXPECT_TRUE(P.BylaZmenaProjektu);
    EXPECT_TRUE(P.BylaZmenaModelu);
    EXPECT_TRUE(P.BylaZmenaVysledku);
}

TEST_F(ProjectSave, SavedFileClearsTheProjectFlagAndEndsInCrLf)
{
    ProjectData& P = Project();
    QTemporaryDir dir;
    P.BylaZmenaProjektu = true;
    Dialogs::FileAnswer a;
    // A default FileAnswer stands for a cancelled dialog, so acceptance has to be set explicitly.
    a.accepted = true;
    a.fileName = dir.filePath(u"p.dAN"_s);
    dialogs.fileAnswers.push_back(a);
    UlozProjekt();
    EXPECT_FALSE(P.BylaZmenaProjektu);
    QFile f(a.fileName);
    // Opened without the Text flag, so the CR LF pairs arrive as they are stored and can be
    // compared.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("POPIS DAT\r\n"));
    EXPECT_TRUE(bytes.endsWith("Bol3D-false\r\n"));
}

// A save that fails on the disk says why (the catalogue's message with the file, then the
// file layer's reason) and leaves the project's name, the recent list and the change flag
// as they were; a save that succeeds puts the file at the front of the list.
TEST_F(ProjectSave, AFailedSaveSaysWhyAndTheRecentListChangesOnlyAfterTheFileIsWritten)
{
    ProjectData& P = Project();
    // The list starts with one entry and the summary grid with another name, so a save that
    // updated either of them too early would show up below.
    P.ReOpen = 1;
    P.PoleReOpen[1][1] = u"older.dAn"_s;
    Form1->StringGrid3->SetCells(1, 0, u"old.dAN"_s);
    P.BylaZmenaProjektu = true;
    // The error message needs an answer but none is queued for it, so this default closes it.
    dialogs.defaultMessageAnswer = Dialogs::mrOk;

    testsupport::FullDisk disk;
    const QString target = disk.file(u"beam.dAN"_s);
    // The path is taken first and the space used up afterwards, so the failure comes from writing
    // the file and not from preparing the test.
    disk.fill();
    Dialogs::FileAnswer a;
    a.accepted = true;
    a.fileName = target;
    dialogs.fileAnswers.push_back(a);
    UlozProjekt();

    // ASSERT is needed because the next line indexes the first message.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const QString text = dialogs.messages()[0].text;
    // Only the start and the end of the message are pinned: the catalogue text with the native
    // path and a blank line, then the system's own wording for ENOSPC.
    EXPECT_TRUE(text.startsWith(TextCis(88) + QDir::toNativeSeparators(target) + u"\r\n\r\n"_s)) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << text.toStdString();
    // A failed save must not leave an empty or partial file behind under the chosen name.
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(P.ReOpen, 1);
    EXPECT_EQ(P.PoleReOpen[1][1], u"older.dAn"_s);
    EXPECT_EQ(Form1->StringGrid3->Cells(1, 0), u"old.dAN"_s);
    EXPECT_TRUE(P.BylaZmenaProjektu) << "the changes are still offered for saving";

    QTemporaryDir dir;
    a.fileName = dir.filePath(u"beam.dAN"_s);
    // The same answer is queued again with only the name changed, since the first save used up its
    // own.
    dialogs.fileAnswers.push_back(a);
    UlozProjekt();
    EXPECT_TRUE(QFileInfo::exists(a.fileName));
    EXPECT_EQ(P.ReOpen, 2);
    // The list holds the name without its folder and with the extension written .dAn, although the
    // file was saved as .dAN. The former first entry moves down to row 2.
    EXPECT_EQ(P.PoleReOpen[1][1], u"beam.dAn"_s);
    EXPECT_EQ(P.PoleReOpen[2][1], u"older.dAn"_s);
    EXPECT_FALSE(P.BylaZmenaProjektu);
}

// Any existing file chosen in the save dialog, a results file too, is replaced only after
// the overwrite question: No leaves it as it was, Yes writes the project.
TEST_F(ProjectSave, AnExistingFileIsReplacedOnlyAfterTheQuestion)
{
    ProjectData& P = Project();
    QTemporaryDir dir;
    const QString results = dir.filePath(u"beam.Vys"_s);
    WriteResultsFile(results);
    const QString project = dir.filePath(u"beam.dAN"_s);
    // This project holds nothing but its first line, so finding DODATKY-KONEC in it later proves
    // that the whole project was written anew.
    ASSERT_TRUE(testsupport::writeFile(project, "POPIS DAT\r\n"));
    for (const QString& file : {results, project}) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray kept = testsupport::readFile(file);
        Dialogs::FileAnswer a;
        a.accepted = true;
        a.fileName = file;
        // No must come first: it is checked against the untouched bytes in kept, which the Yes
        // round then replaces.
        for (const int answer : {Dialogs::mrNo, Dialogs::mrYes}) {
            P.BylaZmenaProjektu = true;
            // The record is emptied in each round so that the check for a single message counts
            // this round's question only.
            dialogs.asked.clear();
            dialogs.fileAnswers.push_back(a);
            dialogs.messageAnswers.push_back(answer);
            UlozProjekt();
            ASSERT_EQ(dialogs.messages().size(), 1u);
            EXPECT_EQ(dialogs.messages()[0].text, TextCis(22).replace(u"%s"_s, file) + u"\r\n"_s);
            if (answer == Dialogs::mrNo) {
                EXPECT_EQ(testsupport::readFile(file), kept);
                EXPECT_TRUE(P.BylaZmenaProjektu);
            } else {
                EXPECT_TRUE(testsupport::readFile(file).contains("DODATKY-KONEC"));
                EXPECT_FALSE(P.BylaZmenaProjektu);
            }
        }
    }
}

// Line 3 carries the date in the program's short date format, which follows the chosen
// date separator and writes day and month without leading zeros.
TEST_F(ProjectSave, TheDateLineUsesTheProgramsShortDateFormat)
{
    const TFormatSettings saved = FormatSettings();
    FormatSettings().ShortDateFormat = u"d/m/yyyy"_s;
    FormatSettings().DateSeparator = u'/';
    const QDate today = QDate::currentDate();
    const QStringList lines = ProjectFileLines();
    // The settings are global, so they are put back as soon as the lines are built and later tests
    // see their own formats.
    FormatSettings() = saved;
    EXPECT_EQ(lines[2], u"  Datum :  %1/%2/%3"_s.arg(today.day()).arg(today.month()).arg(today.year()));
}

TEST_F(ProjectSave, NoModelNoFile)
{
    Project().CelRowM = 0;
    UlozProjekt();
    // With no models the command returns before it asks for a file name, so no dialog was recorded
    // at all.
    EXPECT_TRUE(dialogs.asked.empty());
}

}  // namespace

namespace {

TEST(ProjectFileLines, ACarriageReturnInsideALineEndsItsValue)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"cr.dAN"_s);
    // The second line is cut at its lone CR, so X=1 is dropped and 1E-7 remains. A bare LF also
    // ends a line, the last CR LF yields one empty line, and nothing is added after the final line
    // end.
    ASSERT_TRUE(testsupport::writeFile(path, "Title\r\n1E-7\rX=1\r\nlast\n\r\n"));
    QStringList lines;
    ASSERT_TRUE(ReadProjectFileLines(path, lines));
    EXPECT_EQ(lines, (QStringList{u"Title"_s, u"1E-7"_s, u"last"_s, QString()}));
}

// A FIFO named as a project (a writer waits on it, so a reader that opened it as a file
// would read an empty one instead of hanging) is not read.
TEST(ProjectFileLines, AFifoIsNotRead)
{
    QTemporaryDir dir;
    const testsupport::Fifo fifo(dir.filePath(u"fifo.dAN"_s));
    ASSERT_TRUE(fifo.made());
    // The list is filled beforehand to show that a refused read leaves the caller's lines as they
    // were, not emptied.
    QStringList lines{u"kept"_s};
    EXPECT_FALSE(ReadProjectFileLines(dir.filePath(u"fifo.dAN"_s), lines));
    EXPECT_EQ(lines, QStringList{u"kept"_s});
}

// The project and the results file under a full disk: the save fails and the old file stays.
TEST_F(ProjectSave, AFullDiskKeepsTheOldProjectAndResultsFiles)
{
    testsupport::FullDisk disk;
    const QString project = disk.file(u"p.dAN"_s);
    const QString results = disk.file(u"p.Vys"_s);
    // Both files must exist before the disk is filled, or there would be no old content to
    // protect.
    ASSERT_TRUE(testsupport::writeFile(project, "old project"));
    ASSERT_TRUE(testsupport::writeFile(results, "old results"));
    disk.fill();
    // The two writers report failure differently: the project writer returns false, the results
    // writer throws EWriteError. Callers have to handle each in its own way.
    EXPECT_FALSE(WriteProjectFile(project));
    EXPECT_THROW(WriteResultsFile(results), EWriteError);
    // Unchanged bytes rule out a writer that truncates the old file before the new text is safely
    // stored.
    EXPECT_EQ(testsupport::readFile(project), QByteArray("old project"));
    EXPECT_EQ(testsupport::readFile(results), QByteArray("old results"));
}

}  // namespace
