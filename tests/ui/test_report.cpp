// The result report: its exact lines in English and Czech, the ruled class table of both
// class kinds, the failure-detail twin, the bytes on disk, and the save command's dialogs,
// file type and current folder.
#include "ui/ResultReport.h"

#include "ui/ThreeClasses.h"

#include "core/Catalogue.h"
#include "core/Language.h"
#include "core/ProjectData.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm20.h"
#include "platform/text/CodePage.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ModalResults.h"
#include "platform/ui/StdControls.h"
#include "tests/support/TestSupport.h"
#include "ui/HistogramFileWriter.h"
#include "ui/ResultAssessment.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QDir>

using namespace Qt::StringLiterals;

// Readable failure messages for texts.

namespace {

// Three classes centred at 10, 12 and 14 (width 2), a thousand values.
struct ReportExample : uitest::ThreeClasses {
    // Builds the report input for the three classes: czech picks the language, pure the class
    // kind. Tests change single fields of the returned copy to reach the other layouts.
    ResultReportInput Input(bool czech, bool pure) const
    {
        ResultReportInput in;
        in.czech = czech;
        in.projectName = u"Nosník"_s;
        in.projectFile = u"C:\\Data\\beam.hpr"_s;
        in.longTitle = u"Model M1 = R - E"_s;
        in.dateTime = u"12.12.2026 / 08:00:00"_s;
        // Fourteen label and value pairs; the table checks below count on exactly 14 statistics
        // lines between the head and the table.
        for (int i = 1; i <= 14; ++i)
            in.statistics.emplace_back(u"Label "_s + QString::number(i), QString::number(i));
        // Only the address is stored, so the ReportExample has to stay alive for as long as the
        // input is used.
        in.p = &p;
        in.n = 3;
        // The class centres follow as c1 + (i - 1) * w, giving 10, 12 and 14, and the boundaries
        // lie half a width to each side: 9, 11, 13 and 15.
        in.c1 = 10;
        in.w = 2;
        in.pureDiscrete = pure;
        // Scales probabilities to frequencies: 0.25 * 1000 gives the 250.000 in the table.
        in.sumaCetn = 1000;
        return in;
    }
};

// Two bars around 66 underscores, 68 characters like the table's rows. The table's top edge begins
// with a blank instead of a bar, so searching for Rule skips it and first finds the line under the
// column headings.
const QString Rule = u"|"_s + QString(66, u'_') + u"|"_s;

TEST(ResultReport, DiscreteReportInEnglish)
{
    const ReportExample ex;
    const QStringList lines = ResultReportLines(ex.Input(false, false));
    const QStringList head = {
        u"   R E S U L T I N G   P R O B A B I L I T I E S   "_s,
        QString(52, u'_'),
        u" "_s,
        u"Project      : Nosník"_s,
        u"Project file : C:\\Data\\beam.hpr"_s,
        u"Histogram    : Model M1 = R - E"_s,
        TextCis(188, false) + u"12.12.2026 / 08:00:00"_s,
        u" "_s,
        u" "_s,
        TextCis(312, false) + TextCis(310, false),
        QString(),
    };
    // Stops the test here when the report is too short, because the indexing below would otherwise
    // run past the end of the list.
    ASSERT_GE(lines.size(), head.size() + 14);
    EXPECT_EQ(lines.mid(0, head.size()), head);
    EXPECT_EQ(lines[head.size()], u"Label 1"_s.leftJustified(33) + u"\t1"_s);
    EXPECT_EQ(lines[head.size() + 13], u"Label 14"_s.leftJustified(33) + u"\t14"_s);

    // F(x) at a boundary is the sum of the classes below it: 0, 0.25, 0.75, 1. At a centre half of
    // the class itself is added, so class 2 shows 0.25 + 0.50 / 2 = 0.50000 and class 3 shows 0.75
    // + 0.25 / 2 = 0.87500.
    const QStringList table = {
        u" "_s,
        u" "_s + QString(66, u'_'),
        u"|  INT |       X      |  Probab.P(x) |  Frequency   | Distr. F(x)  |"_s,
        Rule,
        u"|      |      9.00000 |              |              |      0.00000 |"_s,
        u"|    1 |     10.00000 |      0.25000 |      250.000 |      0.12500 |"_s,
        u"|      |     11.00000 |              |              |      0.25000 |"_s,
        u"|    2 |     12.00000 |      0.50000 |      500.000 |      0.50000 |"_s,
        u"|      |     13.00000 |              |              |      0.75000 |"_s,
        u"|    3 |     14.00000 |      0.25000 |      250.000 |      0.87500 |"_s,
        u"|      |     15.00000 |              |              |      1.00000 |"_s,
        Rule,
        u"|       T o t a l     |      1.00000 |     1000.000 |              |"_s,
        Rule,
    };
    // Compares everything to the end of the report, so an extra line after the closing rule fails
    // too.
    EXPECT_EQ(lines.mid(head.size() + 14), table);
    // The first two lines, the blank one and the shorter top edge, are left out of the width
    // check.
    for (const QString& row : table.mid(2))
        EXPECT_EQ(row.size(), 68) << row.toStdString();
}

TEST(ResultReport, CzechTextsAndHeader)
{
    const ReportExample ex;
    const QStringList lines = ResultReportLines(ex.Input(true, false));
    EXPECT_EQ(lines[0], u" V Ý S L E D N É   P R A V D Ě P O D O B N O S T I "_s);
    EXPECT_EQ(lines[3], u"Projekt      : Nosník"_s);
    EXPECT_EQ(lines[4], u"Proj.soubor  : C:\\Data\\beam.hpr"_s);
    EXPECT_EQ(lines[6], u"Datum        : 12.12.2026 / 08:00:00"_s);
    EXPECT_TRUE(lines.contains(
        u"|  INT |       X      |  Pravd.P(x)  |   Četnost    | Distr. F(x)  |"_s));
    // The closing rule is the last line, so the total row is the one before it.
    EXPECT_EQ(lines[lines.size() - 2],
              u"|     C e l k e m     |      1.00000 |     1000.000 |              |"_s);
}

TEST(ResultReport, BodyRowsOfBothClassKinds)
{
    const ReportExample ex;
    // Continuous classes give a row per centre and one per boundary, 3 + 4 = 7. Pure discrete ones
    // give the centres only, and there F(x) includes the whole class: 0.25 in the first row, not
    // 0.125.
    const struct {
        bool pure;
        int bodyRows;
        QString firstRow, lastRow;
    } cases[] = {
        {false, 7, u"|      |      9.00000 |              |              |      0.00000 |"_s,
         u"|      |     15.00000 |              |              |      1.00000 |"_s},
        {true, 3, u"|    1 |     10.00000 |      0.25000 |      250.000 |      0.25000 |"_s,
         u"|    3 |     14.00000 |      0.25000 |      250.000 |      1.00000 |"_s},
    };
    for (const auto& c : cases) {
        const QStringList lines = ResultReportLines(ex.Input(false, c.pure));
        // The body lies between the first rule, under the headings, and the next one, above the
        // total; both indexes are inclusive.
        const qsizetype first = lines.indexOf(Rule) + 1;
        const qsizetype last = lines.indexOf(Rule, first) - 1;
        EXPECT_EQ(last - first + 1, c.bodyRows) << c.pure;
        EXPECT_EQ(lines[first], c.firstRow);
        EXPECT_EQ(lines[last], c.lastRow);
    }
}

TEST(ResultReport, LibraryLineOnlyWithTheLibraryOption)
{
    const ReportExample ex;
    ResultReportInput in = ex.Input(false, false);
    in.modelLibrary = u"models.so"_s;
    // A library name alone must not show up; the line depends on withLibrary as well.
    EXPECT_FALSE(ResultReportLines(in).join(u'\n').contains(u"models.so"_s));
    in.withLibrary = true;
    const QStringList lines = ResultReportLines(in);
    EXPECT_EQ(lines[5], TextCis(187, false) + u"models.so"_s);
    // The library line is inserted at index 5 and moves the histogram line down by one.
    EXPECT_EQ(lines[6], u"Histogram    : Model M1 = R - E"_s);
}

TEST(ResultReport, FailureDetailTwin)
{
    const ReportExample ex;
    ResultReportInput in = ex.Input(false, false);
    in.failureDetail = true;
    // Here n ends the table at the failure class, although the example has three classes.
    in.n = 2;
    in.failureLabel = u"Probability of Failures"_s;
    in.failureValue = u"Probability of Failures   :     0.4000000"_s;
    const QStringList lines = ResultReportLines(in);
    EXPECT_EQ(lines[6], TextCis(188, false) + u"12.12.2026 / 08:00:00"_s);
    EXPECT_EQ(lines[7], u" "_s) << "one blank line, then the ruled table";
    EXPECT_EQ(lines[8], u" "_s + QString(66, u'_'));
    // The input still carries its 14 statistics pairs, so their absence shows that the detail
    // report leaves them out by itself.
    EXPECT_FALSE(lines.join(u'\n').contains(u"Label 1"_s)) << "no statistics block";
    EXPECT_FALSE(lines.join(u'\n').contains(TextCis(195, false))) << "no total row";
    const qsizetype first = lines.indexOf(Rule) + 1;
    const qsizetype last = lines.indexOf(Rule, first) - 1;
    // Two centres and three boundaries, 9 to 13, make the five rows.
    EXPECT_EQ(last - first + 1, 5) << "classes up to the failure class";
    EXPECT_EQ(lines[lines.size() - 2], u" "_s);
    // The label and the value are joined with " : ". The value text already holds the label, so
    // the wording appears twice in this line.
    EXPECT_EQ(lines.last(), QString(28, u' ') + u"Probability of Failures : "_s
                                + u"Probability of Failures   :     0.4000000"_s);
}

TEST(ResultReport, BytesInTheCodePageWithCrLf)
{
    // Each line gets its own CR LF, the empty one and the last one included.
    const QByteArray bytes = ResultReportBytes({u"Četnost"_s, u""_s, u"x"_s});
    EXPECT_EQ(bytes, CodePage::FromUnicode(u"Četnost"_s) + "\r\n\r\nx\r\n");
    // The comparison above uses the same converter as the report may, so one byte is also checked
    // against a fixed value. The cast is needed because plain char can be signed, and 0xC8 as an
    // int would then never match.
    EXPECT_EQ(bytes[0], char(0xC8)) << "Č in Windows-1250";
}

TEST(ResultReport, FileTypeItemsStayExclusive)
{
    TMenuItem text, word;
    text.SetChecked(true);
    ToggleReportFileType(&text, &word);
    EXPECT_FALSE(text.Checked());
    EXPECT_TRUE(word.Checked());
    ToggleReportFileType(&text, &word);
    EXPECT_TRUE(text.Checked());
    EXPECT_FALSE(word.Checked());
    word.SetChecked(true);  // both ticked by hand: one is dropped
    ToggleReportFileType(&text, &word);
    // Only exclusiveness is required here, not which of the two items stays ticked.
    EXPECT_NE(text.Checked(), word.Checked());
}

// Runs the save commands without a screen: scripted answers stand in for the file dialog and the
// message boxes, home is the start folder, and the current folder is deliberately a different one.
class ReportCommand : public testing::Test {
protected:
    void SetUp() override
    {
        ResetApplication();
        ResetProjectData();
        SetDefaultLanguageCzech(false);
        Application->CreateForm(Form2);
        Application->CreateForm(Form20);
        InstallResultReport();
        ProjectData& P = Project();
        P.HisPathNameHelp = home.path();
        P.GrafTiskPathName = home.path();
        ReportExample().IntoChartBuffer();
        // The frequency total as the window shows it, leading blanks included; the command has to
        // turn this text into the number 1000.
        Form2->StringGrid1->SetCells(1, 4, u"  1000.00000"_s);
        other = QDir(home.path()).filePath(u"elsewhere"_s);
        QDir().mkpath(other);
        // Starting outside home means that BackInStartFolder() becomes true only if the command
        // really changes the folder. The folder is created first, since changing to a missing one
        // fails.
        QDir::setCurrent(other);
    }
    void TearDown() override
    {
        ResetApplication();
        // These globals outlive the test, so they are cleared along with the application that
        // created the forms.
        Form2 = nullptr;
        Form20 = nullptr;
        SetDefaultLanguageCzech(true);
        // The current folder belongs to the whole process; it is moved out of home before the home
        // member is destroyed.
        QDir::setCurrent(QDir::tempPath());
    }
    bool BackInStartFolder() const
    {
        // Canonical paths resolve symbolic links, which a temporary folder's path may contain;
        // comparing the plain paths could then fail for the same folder.
        return QDir::current().canonicalPath() == QDir(home.path()).canonicalPath();
    }

    testsupport::TempHome home;
    QString other;
    Dialogs::ScriptedResponder dialogs;
    // Holds the address of dialogs, so it must be declared after it: members are destroyed in
    // reverse order, and the guard goes first.
    Dialogs::ResponderGuard guard{&dialogs};
};

TEST_F(ReportCommand, WritesTheTableAndTakesTheFrequencyScaleFromTheWindow)
{
    const QString path = home.file(u"report.txt"_s);
    dialogs.fileAnswers.push_back({true, path, {}, 1});
    ASSERT_TRUE(UlozVyslClick());
    const QString text = CodePage::ToUnicode(testsupport::readFile(path));
    EXPECT_TRUE(text.startsWith(u"   R E S U L T I N G"_s));
    // The 500.000 is 0.5 * 1000 and so depends on the total taken from the grid.
    EXPECT_TRUE(text.contains(u"|    2 |     12.00000 |      0.50000 |      500.000 |      0.50000 |\r\n"_s));
    EXPECT_TRUE(text.endsWith(u"|"_s + QString(66, u'_') + u"|\r\n"_s));
    EXPECT_DOUBLE_EQ(Project().SumaCetn, 1000);
    // The project keeps the bare file name, without its folder.
    EXPECT_EQ(Project().FileName1, u"report.txt"_s);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].file.defaultExt, u"txt"_s);
    EXPECT_EQ(dialogs.asked[0].file.filter, u"Distributions Files (*.txt)|*.txt|All files (*.*)|*.*"_s);
    EXPECT_TRUE(BackInStartFolder());
}

TEST_F(ReportCommand, WordTypeWritesTheSameTextUnderDoc)
{
    Form2->SouborWord->Click();
    EXPECT_TRUE(Form2->SouborWord->Checked());
    EXPECT_FALSE(Form2->SouborText->Checked());
    // The answer has no extension; the file is then read as report.doc, so the command has to add
    // the one of the chosen type.
    dialogs.fileAnswers.push_back({true, home.file(u"report"_s), {}, 1});
    ASSERT_TRUE(UlozVyslClick());
    EXPECT_EQ(dialogs.asked[0].file.defaultExt, u"doc"_s);
    const QByteArray doc = testsupport::readFile(home.file(u"report.doc"_s));
    EXPECT_TRUE(doc.startsWith("   R E S U L T I N G"));
}

TEST_F(ReportCommand, EveryEndButARefusedOverwriteGoesBackToTheStartFolder)
{
    const QString existing = home.file(u"old.txt"_s);
    ASSERT_TRUE(testsupport::writeFile(existing, "keep"));
    // The order matters: the accepted overwrite comes last because it replaces the file that the
    // refused one needs to find in place. A missing answer means that no message box is expected.
    const struct {
        const char* name;
        Dialogs::FileAnswer file;
        std::optional<int> answer;
        bool written;
        bool back;
    } cases[] = {
        {"cancelled", {false, {}, {}, 1}, {}, false, true},
        {"overwrite refused", {true, existing, {}, 1}, mrNo, false, false},
        {"cannot be created", {true, home.file(u"no/such/dir/x.txt"_s), {}, 1}, mrOk, false, true},
        {"overwrite accepted", {true, existing, {}, 1}, mrYes, true, true},
    };
    for (const auto& c : cases) {
        // An earlier case may have ended in the start folder, so each one begins elsewhere again.
        QDir::setCurrent(other);
        dialogs.asked.clear();
        dialogs.fileAnswers.push_back(c.file);
        if (c.answer)
            dialogs.messageAnswers.push_back(*c.answer);
        EXPECT_EQ(UlozVyslClick(), c.written) << c.name;
        EXPECT_EQ(BackInStartFolder(), c.back) << c.name;
    }
    // Shows that the accepted overwrite replaced the contents; that a refusal leaves them alone is
    // checked by the next test.
    EXPECT_NE(testsupport::readFile(existing), QByteArray("keep"));
}

TEST_F(ReportCommand, RefusedOverwriteKeepsTheFileAndNamesItInTheQuestion)
{
    const QString existing = home.file(u"old.txt"_s);
    ASSERT_TRUE(testsupport::writeFile(existing, "keep"));
    dialogs.fileAnswers.push_back({true, existing, {}, 1});
    dialogs.messageAnswers.push_back(mrNo);
    EXPECT_FALSE(UlozVyslClick());
    EXPECT_EQ(testsupport::readFile(existing), QByteArray("keep"));
    // Counts message boxes only; the file dialog was asked as well but is not among them.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.contains(existing));
    EXPECT_EQ(dialogs.messages()[0].caption, TextCis(1));
}

TEST_F(ReportCommand, FailureDetailReportProposesItsOwnName)
{
    LastAssessment() = FailureBracket{};
    // Class 2 is the last one the detail table should reach, so row 3 must be missing below.
    LastAssessment().pn0 = 2;
    // The closing line of the report is built from these two captions, Label5 before the colon and
    // Label7 after it.
    Form20->Label5->SetCaption(u"Probability of Failures"_s);
    Form20->Label7->SetCaption(u"Probability of Failures   :     0.4000000"_s);
    dialogs.fileAnswers.push_back({true, home.file(u"detail.txt"_s), {}, 1});
    ASSERT_TRUE(UlozVyslDetailClick());
    EXPECT_EQ(dialogs.asked[0].file.fileName, TextCis(303));
    const QString text = CodePage::ToUnicode(testsupport::readFile(home.file(u"detail.txt"_s)));
    EXPECT_TRUE(text.contains(u"|    2 |     12.00000 |"_s));
    EXPECT_FALSE(text.contains(u"|    3 |"_s));
    EXPECT_TRUE(text.endsWith(u"Probability of Failures : Probability of Failures   :     0.4000000\r\n"_s));
    // The assessment is shared between tests and TearDown does not reset it, so it is put back
    // here.
    LastAssessment() = FailureBracket{};
}

}  // namespace
