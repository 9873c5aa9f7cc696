// The failure value of the optimisation: its range from the last model, the percentage D
// and the two fields that keep them consistent; the optimisation command's set-up.
#include "core/Catalogue.h"
#include "core/FolderPaths.h"
#include "core/ProjectData.h"
#include "core/forms/TForm1.h"
#include "engine/RunSeams.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"
#include "support/TestSupport.h"

#include <QDir>

#include <memory>

#include "test_optim_support.h"

namespace {

using optimtest::OptimTest;
using runtest::SetModel;
using runtest::SetVariable;

class OptimFailureValueTest : public OptimTest {
protected:
    void SetRange(double lo, double hi)
    {
        Project().MinVys = lo;
        Project().MaxVys = hi;
        OptimWindow().EdD = QStringLiteral("5");
    }
};

TEST_F(OptimFailureValueTest, FailureValueAndDFollowEachOther)
{
    EXPECT_DOUBLE_EQ(FailureValueOfD(0, 10, 5), 0.5);
    EXPECT_DOUBLE_EQ(FailureValueOfD(-4, 4, 25), -2);

    SetRange(0, 10);
    OptimWindow().EdPosudek = QStringLiteral("2.5");
    EXPECT_FALSE(EdPosudekExit());  // accepted: the focus moves on
    EXPECT_DOUBLE_EQ(Project().HodnotaPoruchy, 2.5);
    EXPECT_EQ(OptimWindow().EdD, QStringLiteral("25.00"));
    EXPECT_TRUE(messages().empty());

    OptimWindow().EdD = QStringLiteral("40");
    EdDExit();
    EXPECT_DOUBLE_EQ(Project().HodnotaPoruchy, 4);
    EXPECT_EQ(OptimWindow().EdPosudek, QStringLiteral("4.00"));
}

TEST_F(OptimFailureValueTest, FailureValueOnOrOutsideTheRangeIsRefusedAndTakenFromD)
{
    struct Case {
        const char* entry;
        int text;
    } const cases[] = {{"0", 239}, {"10", 239}, {"-3", 239}, {"12.5", 239}, {"abc", 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        SetUp();
        SetRange(0, 10);
        Project().HodnotaPoruchy = 3;
        OptimWindow().EdPosudek = QString::fromLatin1(c.entry);
        EXPECT_TRUE(EdPosudekExit());  // the focus goes back to the field
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_TRUE(messages()[0].text.contains(TextCis(c.text).left(20).trimmed()));
        EXPECT_DOUBLE_EQ(Project().HodnotaPoruchy, 0.5);  // from D = 5
        EXPECT_EQ(OptimWindow().EdPosudek, QStringLiteral("0.50"));
    }
}

TEST_F(OptimFailureValueTest, DFieldChecks)
{
    struct Case {
        const char* entry;
        int text;  // 0: accepted
        const char* edD;
        double failure;
        bool refused;  // the focus goes back to the field
    } const cases[] = {{"20", 0, "20", 2, false}, {"100.5", 280, "5", 7, true}, {"x", 281, "x", 7, false},
                       {"", 0, "", 7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        SetUp();
        SetRange(0, 10);
        Project().HodnotaPoruchy = 7;
        OptimWindow().EdD = QString::fromLatin1(c.entry);
        EXPECT_EQ(EdDExit(), c.refused);
        EXPECT_EQ(messages().size(), c.text ? 1u : 0u);
        if (c.text) {
            EXPECT_EQ(messages()[0].text, TextCis(c.text));
        }
        EXPECT_EQ(OptimWindow().EdD, QString::fromLatin1(c.edD));
        EXPECT_DOUBLE_EQ(Project().HodnotaPoruchy, c.failure);
    }
}

TEST_F(OptimFailureValueTest, KeyFilterOfTheNumberFields)
{
    struct Case {
        char16_t in;
        bool passes;
        char16_t out;
    } const cases[] = {{u'7', true, u'7'}, {u',', true, u'.'}, {u'.', true, u'.'}, {u'+', true, u'+'},
                       {u'\b', true, u'\b'}, {u'a', false, u'a'}, {u'-', false, u'-'}, {u'\r', false, u'\r'}};
    for (const Case& c : cases) {
        QChar key(c.in);
        EXPECT_EQ(FilterNumberKey(key), c.passes) << char(c.in);
        EXPECT_EQ(key, QChar(c.out));
    }
    EXPECT_EQ(runWindows.record.beeps, 2);  // 'a' and '-'; Enter is swallowed quietly
}

TEST_F(OptimFailureValueTest, RangeOfTheLastModelIsInsetByHalfAResultClass)
{
    SetVariable(1, QStringLiteral("X"), 0, 1, {0.5, 0.5});  // 0 and 1
    SetModel(1, QStringLiteral("Z"), QStringLiteral("10*X"));
    struct Case {
        int classes;
        double min, max;
    } const cases[] = {{256, 10.0 / 512, 10 - 10.0 / 512}, {512, 10.0 / 1024, 10 - 10.0 / 1024}};
    for (const Case& c : cases) {
        OptimWindow().SpEdVysledku = c.classes;
        runWindows.options.assessAsRfEnabled = true;  // ChB_FS enabled, not ticked
        runWindows.options.assessAsRf = false;
        SpEdVysledkuExit();
        EXPECT_EQ(Project().MaxNVysl, c.classes);
        EXPECT_DOUBLE_EQ(Project().MinVys, c.min);
        EXPECT_DOUBLE_EQ(Project().MaxVys, c.max);
        EXPECT_EQ(OptimWindow().EdD, QStringLiteral("5"));
        EXPECT_DOUBLE_EQ(Project().HodnotaPoruchy, FailureValueOfD(c.min, c.max, 5));
    }
}

TEST_F(OptimFailureValueTest, TheCommandFillsTheTableAndFixesTheFailureValueOfAMargin)
{
    SetVariable(1, QStringLiteral("R"), 5, 1, {0.5, 0.5});
    SetVariable(2, QStringLiteral("S"), 1, 1, {0.25, 0.5, 0.25});
    SetModel(1, QStringLiteral("Z"), QStringLiteral("R-S"));
    MarginMode();
    Project().HodnotaPoruchy = 3;
    OptimVypAnalClick();
    const OptimWindowState& w = OptimWindow();
    EXPECT_TRUE(w.visible);
    EXPECT_EQ(w.cell(1, 1), QStringLiteral("    R"));
    EXPECT_EQ(w.cell(2, 2), QStringLiteral("3"));
    EXPECT_TRUE(w.cell(3, 1).isEmpty());
    EXPECT_EQ(w.EdPosudek, QStringLiteral("0"));
    EXPECT_TRUE(w.EdPosudekReadOnly);
    EXPECT_TRUE(OptimEnabled(OptimCommand::ZonovOptim));
    EXPECT_DOUBLE_EQ(Project().HodnotaPoruchy, 0);
    EXPECT_EQ(Project().AktRowM, 1);

    // A variable without histogram ends the command before the window opens.
    SetUp();
    SetVariable(1, QStringLiteral("R"), 5, 1, {0.5, 0.5});
    Project().PoleProm[1][3].clear();
    SetModel(1, QStringLiteral("Z"), QStringLiteral("R"));
    OptimVypAnalClick();
    EXPECT_FALSE(OptimWindow().visible);
    EXPECT_EQ(messages().size(), 1u);
}

// The command reads the reliability function's own histogram files again before the
// window opens: a row of a model's result is emptied and the function's RUN disabled, a
// row of its own file gets the file's classes; a row that names no file stops it.
TEST_F(OptimFailureValueTest, TheCommandReloadsTheFunctionsVariableRows)
{
    testsupport::TempHome home;
    QDir().mkpath(home.file(QStringLiteral("start")));
    SetFolderPaths(home.file(QStringLiteral("start")), home.file(QStringLiteral("Documents")));
    ASSERT_TRUE(testsupport::writeFile(
        Project().DataPathName + QStringLiteral("/Loads/Load.dis"),
        "[Description]\nIdentification=test\nType=Pure Discrete\nForm=Frequency\n[Parameters]\n"
        "Min=2\nMax=4\nBins=3\nTotal=4\n[Bins]\n1\n2\n1\n"));
    auto window = std::make_unique<TForm1>(nullptr);
    Form1 = window.get();
    TForm1& f = *Form1;
    SetVariable(1, QStringLiteral("R"), 5, 1, {0.5, 0.5});
    SetModel(1, QStringLiteral("Z"), QStringLiteral("R"));
    f.StrGrModel->SetCells(1, 1, QStringLiteral("Z"));
    f.StrGrFunSpo->SetCells(1, 1, QStringLiteral("G"));
    f.StrGrFunSpo->SetCells(2, 1, QStringLiteral("Z-S"));
    // Row 1 holds the last model's result, row 2 the file Load of the folder Loads; the
    // table's copy of row 2 is stale.
    const QString rows[2][8] = {
        {QStringLiteral("Z"), QStringLiteral("Histogram"), TextCis(119), QStringLiteral("4"), QStringLiteral("6"),
         QStringLiteral("3"), QString(), QStringLiteral("Z : R")},
        {QStringLiteral("S"), QStringLiteral("Histogram"), QStringLiteral("Load"), QString(), QString(), QString(),
         QStringLiteral("Histograms\\Loads"), QString()},
    };
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 8; ++c)
            f.StrGrFunSpoProm->SetCells(c, r, rows[r - 1][c - 1]);
    ProjectData& p = Project();
    p.PoleParaFS[2][1] = 1;
    p.PoleHistFS[2][1] = 1;
    f.RunFunSpo->SetEnabled(true);
    f.FunkceSpol->SetEnabled(true);
    MarginMode();

    OptimVypAnalClick();

    EXPECT_TRUE(OptimWindow().visible);
    for (int c = 2; c <= 8; ++c)
        EXPECT_TRUE(f.StrGrFunSpoProm->Cells(c, 1).isEmpty()) << "column " << c;
    EXPECT_FALSE(f.RunFunSpo->Enabled());
    EXPECT_FALSE(f.FunkceSpol->Enabled());
    EXPECT_EQ(p.PoleParaFS[2][1], 3);
    EXPECT_DOUBLE_EQ(p.PoleHistFS[2][2], 0.5);
    EXPECT_EQ(f.StrGrFunSpoProm->Cells(3, 2), QStringLiteral("Load.dis"));  // the reload keeps the extension
    EXPECT_FALSE(p.BolOptimFS);
    EXPECT_FALSE(p.BylaZmenaProjektu);

    // A second command finds the file again, the extension in the cell notwithstanding.
    p.PoleParaFS[2][1] = 1;
    OptimVypAnalClick();
    EXPECT_EQ(p.PoleParaFS[2][1], 3);
    EXPECT_TRUE(messages().empty()) << messages()[0].text.toStdString();

    // With the function taking part (row 1 is the last model's result), its own file's row
    // fills the variable slot and names its file without the extension again.
    p.AktRowFSV = 1;
    p.CelRowM = 1;
    p.CelRowP = 1;
    OptimVypAnalClick();
    EXPECT_TRUE(messages().empty()) << messages()[0].text.toStdString();
    EXPECT_EQ(p.RowFsP, 2);
    EXPECT_EQ(p.CelRowM, 2);
    EXPECT_EQ(p.CelRowP, 2);
    EXPECT_EQ(OptimWindow().cell(1, 2), QStringLiteral("    S"));
    EXPECT_EQ(p.PolePromFS[2][3], QStringLiteral("Load"));
    EXPECT_EQ(p.PoleParaFS[2][1], 3);
    p.AktRowFSV = 0;
    p.CelRowM = 1;
    p.CelRowP = 1;

    // A row of its own that names no file is named in a warning and nothing opens.
    OptimWindow().visible = false;
    f.StrGrFunSpoProm->SetCells(3, 2, QString());
    OptimVypAnalClick();
    EXPECT_FALSE(OptimWindow().visible);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("FS: S -   ") + TextCis(99));
    EXPECT_EQ(messages()[0].caption, TextCis(4));
    EXPECT_FALSE(p.BolOptimFS);
    Form1 = nullptr;
}

}  // namespace
