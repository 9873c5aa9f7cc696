// The optimisation window's commands: the check of the proposals, the RUN's refusals,
// the settings, the protocol file, and the failure chart with its picture save.
#include "core/Catalogue.h"
#include "core/ChartHooks.h"
#include "core/ProjectData.h"
#include "engine/RunSeams.h"

#include "test_optim_support.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using optimtest::OptimTest;
using runtest::SetModel;
using runtest::SetVariable;

// Fixture for the window's commands. It holds two variables and one model, with the window's table
// filled as if the analysis had already been prepared. The table is addressed as cell(column,
// row): column 1 is the name, column 2 the current class count and column 3 the proposed count.
// The tests set cells, marks and project fields directly, call a command, then read the messages
// and the recorded charts.
class OptimWindowTest : public OptimTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the variables, the model and the cells below
        // are laid over the state it leaves.
        OptimTest::SetUp();
        SetVariable(1, QStringLiteral("R"), 5, 1, std::vector<double>(64, 1.0 / 64));
        SetVariable(2, QStringLiteral("S"), 1, 1, {0.25, 0.5, 0.25});
        SetModel(1, QStringLiteral("Z"), QStringLiteral("R-S"));
        OptimWindowState& w = OptimWindow();
        // These counts must match the histograms above, 64 classes for R and 3 for S. A proposal
        // is judged against them, and an empty count makes the table look unfilled.
        w.cell(2, 1) = QStringLiteral("64");
        w.cell(2, 2) = QStringLiteral("3");
    }
};

// KontrolaEditu returns true when it finds a fault, and shows one message for it. With R at 64
// classes, 32 and 8 pass, an empty cell gives text 285, 100 exceeds the present count and gives
// 286, and 4 is too few and gives 287.
TEST_F(OptimWindowTest, FaultyProposalsAreReportedRowByRow)
{
    struct Case {
        const char* proposal;
        int text;  // 0: accepted
    } const cases[] = {{"32", 0}, {"", 285}, {"100", 286}, {"4", 287}, {"8", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proposal);
        // messages() reads what the dialogs were asked, so without this the counts of earlier
        // cases would add up.
        dialogs.asked.clear();
        OptimWindowState& w = OptimWindow();
        w.EdOPTz = QStringLiteral("OPT_Int, ");
        // Row 2 has no proposal in any case here. Marking S as a constant takes it out of the
        // check, so the single message can only come from row 1.
        Project().PoleProm[2][2] = QStringLiteral("Const");  // never examined
        w.cell(3, 1) = QString::fromLatin1(c.proposal);
        EXPECT_EQ(KontrolaEditu(), c.text != 0);
        // A fatal assertion, because the next check indexes the first message.
        ASSERT_EQ(messages().size(), c.text ? 1u : 0u);
        if (c.text) {
            // Only the first 12 characters are compared, so the rest of the message is not pinned
            // here.
            EXPECT_EQ(messages()[0].text.left(12), TextCis(c.text).left(12));
        }
    }
    // The mark in EdOPTz switches the check on. With it cleared, the same empty proposal that gave
    // text 285 above is accepted.
    OptimWindow().EdOPTz.clear();  // without an interval optimisation nothing is checked
    OptimWindow().cell(3, 1).clear();
    EXPECT_FALSE(KontrolaEditu());
}

TEST_F(OptimWindowTest, RunWithoutOptimisationIsRefused)
{
    // No proposal at all gives text 232, while a table filled only in part, R with 32 and S empty,
    // gives 231.
    struct Case {
        const char* p1;
        const char* p2;
        int text;
    } const cases[] = {{"", "", 232}, {"32", "", 231}};
    for (const Case& c : cases) {
        dialogs.asked.clear();
        OptimWindow().cell(3, 1) = QString::fromLatin1(c.p1);
        OptimWindow().cell(3, 2) = QString::fromLatin1(c.p2);
        // RunOptClick can set this field itself, as the end of the test shows, so each case starts
        // again from "no optimisation".
        Project().BylaOptim = 0;
        RunOptClick();
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, TextCis(c.text));
    }
    // Proposals typed into every row count as an interval optimisation's result.
    OptimWindow().cell(3, 1) = QStringLiteral("32");
    OptimWindow().cell(3, 2) = QStringLiteral("3");
    RunOptClick();
    // The RUN itself sets the value 2 when it accepts typed proposals, since the last case left
    // the field at 0.
    EXPECT_EQ(Project().BylaOptim, 2);
    EXPECT_DOUBLE_EQ(Project().PolePara[1][1], 64);  // restored after the RUN
}

// After the RUN with the proposals: the window comes back only when neither the message
// window nor the result histogram is up, the reliability function's slot is taken again
// unless the message window is up, and the main window is usable exactly when the
// histogram window is.
TEST_F(OptimWindowTest, AfterTheRunTheWindowsThatStayUpDecide)
{
    struct Case {
        bool message, histogram;
        bool optimisationShown, slotTaken;
    } const cases[] = {
        {false, false, true, true},
        {true, false, false, false},
        {false, true, false, true},
        {true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "message " << c.message << ", histogram " << c.histogram);
        // The cases share one test body, so the fixture is built again by hand. Otherwise the
        // visibility, the row counts and the recorded enable calls of one case would leak into the
        // next.
        SetUp();
        ProjectData& p = Project();
        p.AktRowFSV = 1;  // the function's slot: one model row beyond the models
        p.CelRowM = 2;
        p.AktRowM = 2;
        OptimWindow().visible = true;
        OptimWindow().cell(3, 1) = QStringLiteral("32");
        OptimWindow().cell(3, 2) = QStringLiteral("3");
        runWindows.messageWindowVisible = c.message;
        runWindows.histogramWindowVisible = c.histogram;
        RunOptClick();
        EXPECT_EQ(OptimWindow().visible, c.optimisationShown);
        // There is one model in row 1, so 2 means that the function's slot is counted again and 1
        // that only the model is left.
        EXPECT_EQ(p.CelRowM, c.slotTaken ? 2 : 1);
        // Starts at the opposite of the expected value, so a RUN that never switches the main
        // window cannot pass by chance. The loop keeps the last switch, because the RUN may
        // disable and enable the window several times and only the final state counts.
        bool lastMain = !c.histogram;
        bool seen = false;
        for (const auto& [control, enabled] : runWindows.record.enabled)
            if (control == EngineControl::MainWindow) {
                lastMain = enabled;
                seen = true;
            }
        EXPECT_TRUE(seen);
        EXPECT_EQ(lastMain, c.histogram);
        // Neither the stop request nor the mark of a RUN with zones may outlive the RUN, or the
        // next command would start with it set.
        EXPECT_FALSE(p.PrerusIntOpt);
        EXPECT_FALSE(p.BVypZonOpt);
        EXPECT_DOUBLE_EQ(p.PolePara[1][1], 64);  // the project's histograms as before
    }
}

TEST_F(OptimWindowTest, ChangingASettingDropsTheIntervalProposalsOnly)
{
    OptimWindowState& w = OptimWindow();
    w.cell(3, 1) = QStringLiteral("32");
    w.EdOPTz = QStringLiteral("   OPT_Zón");
    // 10 is the state after a zonal optimisation alone. A changed setting then leaves both the
    // proposal cell and the state as they are.
    Project().BylaOptim = 10;
    EdEpsilonChange();
    EXPECT_EQ(w.cell(3, 1), QStringLiteral("32"));
    EXPECT_EQ(Project().BylaOptim, 10);

    w.EdOPTz = QStringLiteral("OPT_Int,    OPT_Zón");
    // 12 goes with both marks, 2 for the interval part and 10 for the zonal one. Once an interval
    // optimisation is involved, the change clears the proposals, the whole state and both marks,
    // not just the interval share.
    Project().BylaOptim = 12;
    EdEpsilonChange();
    EXPECT_TRUE(w.cell(3, 1).isEmpty());
    EXPECT_EQ(Project().BylaOptim, 0);
    EXPECT_TRUE(w.EdOPTz.isEmpty());
}

TEST_F(OptimWindowTest, EpsilonField)
{
    // The limit 1 is itself refused: 1 and 2.5 give text 283 and the field is replaced by 0.001.
    // Text that is no number gives 282 and stays in the field for the user to correct.
    struct Case {
        const char* text;
        int message;
        const char* after;
    } const cases[] = {{"0.005", 0, "0.005"}, {"-0.5", 0, "-0.5"}, {"1", 283, "0.001"}, {"2.5", 283, "0.001"},
                       {"x", 282, "x"}};
    for (const Case& c : cases) {
        dialogs.asked.clear();
        OptimWindow().EdEpsilon = QString::fromLatin1(c.text);
        EdEpsilonExit();
        EXPECT_EQ(messages().size(), c.message ? 1u : 0u) << c.text;
        EXPECT_EQ(OptimWindow().EdEpsilon, QString::fromLatin1(c.after));
    }
    OptimDefClick();
    // The default button restores 0.01, which differs from the 0.001 put in after a value that is
    // too large.
    EXPECT_EQ(OptimWindow().EdEpsilon, QStringLiteral("0.01"));
    EXPECT_EQ(OptimWindow().SpEdMinIntTestH, 32);
    EXPECT_EQ(OptimWindow().SpEdVysledku, 256);
}

TEST_F(OptimWindowTest, ProtocolFileLines)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("protocol.txt"));
    OptimWindowState& w = OptimWindow();
    // The second argument of AddProtocol does not reach the file. Only the text is written, as
    // UTF-8 with a line feed after each line, so the empty entry becomes an empty line.
    AddProtocol(QStringLiteral("head"), 255);
    AddProtocol(QString());
    AddProtocol(QStringLiteral("  ( 1 )      64        32       R"), 32768);
    dialogs.fileAnswers.push_back({true, file, {}, 1});
    ASSERT_TRUE(SaveOptimClick());
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(in.readAll()), QStringLiteral("head\n\n  ( 1 )      64        32       R\n"));
    // Closed so that the same QFile can be opened again after the second save.
    in.close();

    // An existing file is kept when the user says No.
    w.protocol.clear();
    // The protocol now differs from the file's content, so an overwrite would show in the first
    // line.
    AddProtocol(QStringLiteral("other"));
    dialogs.fileAnswers.push_back({true, file, {}, 1});
    dialogs.messageAnswers.push_back(7);
    EXPECT_FALSE(SaveOptimClick());
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_TRUE(in.readAll().startsWith("head"));

    // Nothing happens before the table is filled.
    w.cell(2, 2).clear();
    // One empty class count in column 2 is enough to make the save return false.
    EXPECT_FALSE(SaveOptimClick());
}

TEST_F(OptimWindowTest, FailureChartBarsAndTable)
{
    // Row 1 gets seven steps of an interval optimisation: PoleOptInt holds the class count of each
    // step, PoleOpt its failure value, 0.01 for 64 classes up to 0.07 for 6.
    ProjectData& p = Project();
    p.BylaOptim = 2;
    OptimWindow().cell(1, 1) = QStringLiteral("    R");
    OptimWindow().cell(3, 1) = QStringLiteral("16");
    const int counts[] = {64, 63, 62, 31, 16, 9, 6};
    for (int k = 1; k <= 7; ++k) {
        p.PoleOpt[1][k] = 0.01 * k;
        p.PoleOptInt[1][k] = counts[k - 1];
    }
    // Element 257 holds the number of steps filled, and the chart draws that many bars. The arrays
    // count from 1 while the bars are labelled from 0, so step 7 becomes bar "6" with height 0.07.
    p.PoleOpt[1][257] = 7;

    // The arguments are column and row, as in cell(). Row 2 has no proposal, so the call returns
    // false and records no chart.
    EXPECT_FALSE(TabOptimalizaceSelectCell(2, 2));  // no proposal in that row: nothing drawn
    EXPECT_TRUE(optimisation.record.charts.empty());
    EXPECT_TRUE(TabOptimalizaceSelectCell(1, 1));  // the chart button's cell
    EXPECT_EQ(p.AktRowOpt, 1);

    TabOptimalizaceSelectCell(2, 1);
    ASSERT_EQ(optimisation.record.charts.size(), 1u);
    const FailureChartView& view = optimisation.record.charts.back();
    ASSERT_EQ(view.bars.size(), 7u);
    EXPECT_EQ(view.bars[0].label, QStringLiteral("0"));
    EXPECT_EQ(view.bars[6].label, QStringLiteral("6"));
    EXPECT_DOUBLE_EQ(view.bars[6].height, 0.07);
    // One heading row and seven steps. The padding belongs to the expected text, because the cells
    // are compared whole.
    ASSERT_EQ(view.table.size(), 8u);
    EXPECT_EQ(view.table[0], (QStringList{QStringLiteral("     i"), QStringLiteral("  N-i"), QStringLiteral("      kvantil")}));
    EXPECT_EQ(view.table[1], (QStringList{QStringLiteral("    0"), QStringLiteral(" 64"), QStringLiteral(" 0.01")}));
    EXPECT_EQ(view.title1, TextCis(219) + QStringLiteral("    R"));

    CBValIndChange(1);  // "Value f(z)": the class counts label the bars
    // Fetched again after the redraw, since a chart added to the record can move the views stored
    // there. The first bar's label changes from the step number 0 to its class count 64.
    const FailureChartView& value = optimisation.record.charts.back();
    EXPECT_EQ(value.bars[0].label, QStringLiteral("64"));
    EXPECT_FALSE(value.bars[0].indexColour);

    // Before any optimisation column 2 draws nothing.
    p.BylaOptim = 0;
    optimisation.record.charts.clear();
    TabOptimalizaceSelectCell(2, 1);
    EXPECT_TRUE(optimisation.record.charts.empty());
}

// The failure chart empties the shared series it may have shown, but not Serie2.
TEST_F(OptimWindowTest, FailureChartEmptiesTheSharedSeriesButSerie2)
{
    ProjectData& p = Project();
    p.BylaOptim = 2;
    OptimWindow().cell(1, 1) = QStringLiteral("    R");
    OptimWindow().cell(3, 1) = QStringLiteral("16");
    p.PoleOpt[1][1] = 0.01;
    p.PoleOptInt[1][1] = 64;
    p.PoleOpt[1][257] = 1;
    CreateMainSeries(nullptr);
    const MainHistogramSeries& m = MainSeries();
    // Each series gets one old point, so a count of 0 afterwards proves that the chart emptied it
    // and not that it was empty from the start.
    for (IHistogramSeries* s : {m.Serie1, m.Serie2, m.Serie3, m.SerieD})
        s->AddY(0.5, QStringLiteral("old"), 0);

    TabOptimalizaceSelectCell(2, 1);
    ASSERT_EQ(optimisation.record.charts.size(), 1u);
    EXPECT_EQ(m.Serie1->Count(), 0);
    EXPECT_EQ(m.Serie3->Count(), 0);
    EXPECT_EQ(m.SerieD->Count(), 0);
    EXPECT_EQ(m.Serie2->Count(), 1) << "Serie2 is not this chart's";
    // The chart empties the series itself, without the clearing call that the RUN's windows
    // record.
    EXPECT_EQ(runWindows.record.seriesCleared, 0);
    DestroyMainSeries();
}

// The chart's second title line names the project (else the results) up to its first "."
// and the function charted: the last model, or the reliability function when one takes part.
TEST_F(OptimWindowTest, FailureChartSecondTitleNamesTheProjectAndTheFunction)
{
    // The project's name wins over the results' name, and "Beam.x.Vys" is cut at the first dot to
    // "Beam". With neither name, the title goes straight to the function. A fsRow of 1 replaces
    // the model Z = R-S by G = Z-S.
    const struct {
        const char* what;
        const char* project;
        const char* results;
        int fsRow;
        const char* head;
    } cases[] = {
        {"a project and the last model", "Beam.dAN", "Other.Vys", 0, " ( Beam , Z = R-S , "},
        {"results only", "", "Beam.x.Vys", 0, " ( Beam , Z = R-S , "},
        {"no names", "", "", 0, " ( Z = R-S , "},
        {"the reliability function", "Beam.dAN", "", 1, " ( Beam , G = Z-S , "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectData& p = Project();
        p.BylaOptim = 2;
        p.AktRowM = 1;
        p.AktRowFSV = c.fsRow;
        OptimWindow().cell(1, 1) = QStringLiteral("    R");
        OptimWindow().cell(3, 1) = QStringLiteral("16");
        p.PoleOpt[1][1] = 0.01;
        p.PoleOptInt[1][1] = 64;
        p.PoleOpt[1][257] = 1;
        runWindows.SetFileCell(1, 0, QString::fromUtf8(c.project));
        runWindows.SetFileCell(1, 1, QString::fromUtf8(c.results));
        // The grid offers the function G in every case, so AktRowFSV alone decides whether the
        // title names it or the model.
        runWindows.fsGridCell = [](int row, int col) {
            if (row != 1)
                return QString();
            return col == 1 ? QStringLiteral("G") : col == 2 ? QStringLiteral("Z-S") : QStringLiteral("1");
        };
        optimisation.record.charts.clear();
        TabOptimalizaceSelectCell(2, 1);
        ASSERT_EQ(optimisation.record.charts.size(), 1u);
        const QString title = optimisation.record.charts.back().title2;
        // Only the beginning and the end are checked, which leaves the part of the title between
        // them open.
        EXPECT_TRUE(title.startsWith(QString::fromUtf8(c.head))) << title.toStdString();
        EXPECT_TRUE(title.endsWith(QStringLiteral(" ) ")));
    }
}

// The chart button's histogram: with a proposal the variable re-divided onto it, titled by
// the row's name cell as the table shows it; without one the variable as it is.
TEST_F(OptimWindowTest, HistogramOfATableRowWithAndWithoutItsProposal)
{
    ProjectData& p = Project();
    OptimWindow().cell(1, 1) = QStringLiteral("    R");
    const struct {
        const char* proposal;
        QString subtitle;
        int classes;
    } cases[] = {
        {"16", QStringLiteral("    R ( ") + TextCis(263) + QStringLiteral(" )"), 16},
        {"", QStringLiteral("R"), 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proposal);
        OptimWindow().cell(3, 1) = QString::fromLatin1(c.proposal);
        runWindows.record.charts.clear();
        GrafHistOptAnClick(1);
        ASSERT_EQ(runWindows.record.charts.size(), 1);
        // The recorded chart is one string of fields separated by "|", and the subtitle is the
        // third. With a proposal it keeps the leading blanks of the name cell; without one it is
        // the plain variable name.
        EXPECT_EQ(runWindows.record.charts[0].section(QLatin1Char('|'), 2, 2), c.subtitle);
        // The re-division goes into the separate PoleParaGraf, 16 classes for the proposal and 64
        // without it, so drawing never alters the variable used by the calculation.
        EXPECT_EQ(p.PoleParaGraf[1], c.classes);
        EXPECT_EQ(p.PolePara[1][1], 64) << "the variable itself keeps its classes";
    }
}

TEST_F(OptimWindowTest, PictureSaveTargets)
{
    // The steps build on each other without a reset, so their order matters: the second 3 unticks
    // the JPG chosen just before, and 0 unticks the clipboard that this brought back. After every
    // step exactly one target is set.
    struct Step {
        int item;
        bool clip, bmp, wmf, jpg;
    } const steps[] = {{1, false, true, false, false},
                       {3, false, false, false, true},
                       {3, true, false, false, false},  // unticked: back to the clipboard
                       {0, false, true, false, false}};  // the clipboard unticked: the bitmap
    for (const Step& s : steps) {
        ChoosePictureTarget(s.item);
        const OptimWindowState& w = OptimWindow();
        EXPECT_EQ(w.Schranka, s.clip);
        EXPECT_EQ(w.Bitmapa, s.bmp);
        EXPECT_EQ(w.Metafile, s.wmf);
        EXPECT_EQ(w.JPGFile, s.jpg);
    }

    QTemporaryDir dir;
    OptimWindowState& w = OptimWindow();
    // The last step left the bitmap chosen, so it is switched off by hand before the JPG target is
    // set.
    w.Bitmapa = false;
    w.JPGFile = true;
    // The name is given without an extension, and the save is expected to add ".jpg" to it.
    dialogs.fileAnswers.push_back({true, dir.filePath(QStringLiteral("chart")), {}, 1});
    EXPECT_TRUE(UlozGrafClick());
    w.JPGFile = false;
    w.Schranka = true;
    // No file answer is queued for this save, because the clipboard needs no name; its record has
    // an empty path.
    EXPECT_TRUE(UlozGrafClick());
    EXPECT_EQ(optimisation.record.saved,
              (QStringList{QStringLiteral("jpg|") + dir.filePath(QStringLiteral("chart.jpg")) + QStringLiteral("|80"),
                           QStringLiteral("clipboard||0")}));
    // Neither save may leave this bitmap behind in the working directory.
    EXPECT_FALSE(QFile::exists(QStringLiteral("Temporery.bmp")));
}

}  // namespace
