// The histogram window: what one chart call fills (titles, subtitle, statistics, class
// table, bars and zone bars), the compact assessment layout, the assessment panel, the
// display options and the redraw, the class-table colours, the closing, the main window's
// chart commands and the look-up boxes.
#include "ui/HistogramWindow.h"

#include "ui/HistogramWindowRun.h"

#include "core/Catalogue.h"
#include "core/Config.h"
#include "core/ChartHooks.h"
#include "core/HistogramLabels.h"
#include "core/ProjectData.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/Forms.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm20.h"
#include "core/forms/TForm23.h"
#include "engine/RunSeams.h"
#include "engine/RunState.h"
#include "platform/profile/IniFile.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ModalResults.h"
#include "platform/ui/StdControls.h"
#include "ui/HistogramWindowForm.h"
#include "ui/HistogramWindowParts.h"
#include "ui/LookUps.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// The cast gives nullptr for a series of another kind. Values and Labels use the result directly,
// so they need the recording series to be in place.
const RecordedHistogramSeries* Recorded(IHistogramSeries* s)
{
    return dynamic_cast<const RecordedHistogramSeries*>(s);
}

// Bar heights in the order they were added, zeros included, so one comparison checks the count,
// the order and the values.
std::vector<double> Values(IHistogramSeries* s)
{
    std::vector<double> v;
    for (const auto& p : Recorded(s)->Points())
        v.push_back(p.value);
    return v;
}

// Labels in the same order as Values; a bar added without a label gives an empty string, which
// keeps the two lists aligned.
std::vector<QString> Labels(IHistogramSeries* s)
{
    std::vector<QString> v;
    for (const auto& p : Recorded(s)->Points())
        v.push_back(p.label);
    return v;
}

// A test starts without Form1 and Form2 and adds the windows itself through WithWindows if it
// needs them. The tests that skip this step show that GrafHistogramu creates Form2 on its own and
// works without a main window.
class Form2Test : public testing::Test, protected uitest::RunIntoHistogramWindow {
protected:
    void SetUp() override
    {
        ResetForRun();
        ResetHistogramWindowState();
        CreateMainSeries(nullptr);
        // The form pointers are globals that outlive a test, and some checks rely on Form2 being
        // null until a chart call creates it.
        Form1 = nullptr;
        Form2 = nullptr;
        // Message boxes are answered with OK at once; a refusal then returns to the test, which
        // reads the recorded text from dialogs.messages().
        dialogs.defaultMessageAnswer = mrOk;
    }
    void TearDown() override
    {
        // The redraw commands may hold references to local variables of the finished test, so they
        // are dropped before the teardown of the windows could run one.
        for (int k = 1; k <= 12; ++k)
            RedrawCommand(k) = nullptr;
        // The forms go first, while the application and the series shown in their charts still
        // exist.
        DestroyForms();
        ResetApplication();
        DestroyMainSeries();
        runWindows.reset();
        // The windows are gone by now; clearing the pointers keeps the next test from seeing a
        // destroyed form.
        Form1 = nullptr;
        Form2 = nullptr;
    }

    // The main window and the secondary windows, as at start-up.
    void WithWindows()
    {
        // The main window comes first because the histogram window takes colours and the index or
        // value choice from it.
        Application->CreateForm(Form1);
        CreateForms(Application);
        InstallHistogramWindowHooks();
    }

    // Chart buffer: classes centred at x1, x1 + h, ... with the given probabilities.
    static void Buffer(double x1, double h, const std::vector<double>& probs, double total = 1000)
    {
        ProjectData& P = Project();
        const int n = int(probs.size());
        // The chart buffer counts classes from 1 and the vector from 0, hence the shift. Entries
        // above n keep what they held before; the class count in slot 1 says how many are valid.
        for (int i = 1; i <= n; ++i)
            P.PoleGraf[i] = probs[size_t(i - 1)];
        P.PoleParaGraf[1] = n;
        P.PoleParaGraf[2] = x1;
        // The centre of the last class: for Buffer(0.5, 1, ...) with three classes it is 0.5 + 2 *
        // 1 = 2.5. The count, first centre, class width and total frequency fill the other slots,
        // and slot 4 is left as it was.
        P.PoleParaGraf[3] = x1 + (n - 1) * h;
        P.PoleParaGraf[5] = h;
        P.PoleParaGraf[6] = total;
    }
    // Six classes of width 1 centred at -2.5 .. 2.5, 1/6 each.
    static void E6() { Buffer(-2.5, 1, std::vector<double>(6, 1.0 / 6), 600); }
};

// ---- One chart call ---------------------------------------------------------------------

TEST_F(Form2Test, ChartCallFillsTitlesStatisticsAndBars)
{
    Buffer(0.5, 1, {0.25, 0.5, 0.25});
    GrafHistogramu(0, QStringLiteral("Variable"), QStringLiteral("X  ( x.dis )"), 0x112233, 0);
    ASSERT_NE(Form2, nullptr);
    TForm2* f = Form2;
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(f->FormStyle(), fsStayOnTop);
    EXPECT_EQ(f->Caption(), QStringLiteral("Ormeta - Variable"));
    // The window's title and the project's copy of it differ by one space before the colon; both
    // spellings are compared exactly.
    EXPECT_EQ(f->Chart1->Title, QStringList{QStringLiteral("Histogram : X  ( x.dis )")});
    EXPECT_EQ(Project().NadpisGraf1, QStringLiteral("Histogram  : X  ( x.dis )"));
    EXPECT_TRUE(Project().NadpisGraf2.isEmpty());
    EXPECT_EQ(HistWindow().NadpisGraf3, QStringLiteral("X  ( x.dis )"));
    EXPECT_EQ(f->StringGrid1->Cells(1, 0), QStringLiteral("       3"));
    // The largest centre, 2.5, comes from slot 3 of the buffer; the next two rows show the class
    // width and the total frequency.
    EXPECT_EQ(f->StringGrid1->Cells(1, 2), StrNaCarku(2.5));
    EXPECT_EQ(f->StringGrid1->Cells(1, 3), StrNaCarku(1.0));
    EXPECT_EQ(f->StringGrid1->Cells(1, 4), StrNaCarku(1000));
    EXPECT_EQ(f->StringGrid6->Cells(1, 0), QStringLiteral("0.00000"));
    EXPECT_EQ(f->Chart1->BottomAxis.Title.Caption, QStringLiteral("Index   x"));
    EXPECT_EQ(f->Chart1->BottomAxis.LabelsSeparation, 30);

    IHistogramSeries* s1 = MainSeries().Serie1;
    EXPECT_EQ(Recorded(s1)->ParentChart(), f->Chart1);
    EXPECT_EQ(Values(s1), (std::vector<double>{0.25, 0.5, 0.25}));
    // Told once the last bar is in, so series computed from it follow.
    EXPECT_EQ(Recorded(s1)->PointsWhenFilled(), 3);
    EXPECT_EQ(Labels(s1), (std::vector<QString>{StrBottomGraf(0.5), StrBottomGraf(1.5), StrBottomGraf(2.5)}));
    for (const auto& p : Recorded(s1)->Points())
        EXPECT_EQ(p.color, TColor(0x112233));
    EXPECT_EQ(histwin::LookOf(s1).valueFormat, QStringLiteral("#.### E-"));
    // Without zone marks, a chart of kind 0 shows none of the zone controls and leaves the value
    // look-up box in view.
    for (TControl* c : std::initializer_list<TControl*>{f->Zona, f->Zona1, f->Zona2, f->Zona3})
        EXPECT_FALSE(c->Visible());
    EXPECT_TRUE(f->EditXY->Visible());
    // The redraw memory.
    EXPECT_EQ(HistWindow().ZPosud, 0);
    // The arguments of the call are kept so that a later redraw, for example after switching
    // between index and value, can repeat the chart.
    EXPECT_EQ(HistWindow().ZNadpis1, QStringLiteral("Variable"));
    EXPECT_EQ(HistWindow().ZBarva, TColor(0x112233));
}

TEST_F(Form2Test, ResultSubtitleTakesTheProjectOrResultsName)
{
    // The project name wins over the results name, and the text is cut at the first point, not the
    // last: "Most.v2.dAN" becomes "Most".
    const struct {
        const char* name;
        QString project, results, expectedStart;
    } cases[] = {
        {"project", QStringLiteral("Most.v2.dAN"), QStringLiteral("Other.Vys"), QStringLiteral("( Most , ")},
        {"results only", QString(), QStringLiteral("Vysl.Vys"), QStringLiteral("( Vysl , ")},
        {"neither", QString(), QString(), QStringLiteral("( ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runWindows.record.fileGrid[1][0] = c.project;
        runWindows.record.fileGrid[1][1] = c.results;
        E6();
        GrafHistogramu(1, QStringLiteral("Model"), QStringLiteral("Z = R - E"), 0, 0);
        const QString sub = Project().NadpisGraf2;
        EXPECT_TRUE(sub.startsWith(c.expectedStart)) << sub.toStdString();
        EXPECT_TRUE(sub.endsWith(QStringLiteral(" ) ")));
        // A name adds one more separator. With a name there are two, and with both names empty the
        // subtitle starts right after the bracket and has one.
        EXPECT_EQ(sub.count(QStringLiteral(" , ")), c.project.isEmpty() && c.results.isEmpty() ? 1 : 2);
        // A result chart of kind 1 has the subtitle as a second title line, whereas the kind 0
        // chart in the test above has a single line.
        ASSERT_EQ(Form2->Chart1->Title.size(), 2);
        EXPECT_EQ(Form2->Chart1->Title[1], sub);
    }
}

TEST_F(Form2Test, OneClassIsRefusedAndNoClassIsIgnored)
{
    Buffer(1, 1, {1.0});
    GrafHistogramu(0, QStringLiteral("A"), QStringLiteral("B"), 0, 0);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, TextCis(419));
    // The refusal comes before the window is created, so Form2 is still null.
    EXPECT_EQ(Form2, nullptr);
    EXPECT_EQ(HistWindow().ZNadpis1, QStringLiteral("A"));  // remembered before the refusal

    Project().PoleParaGraf[1] = 0;
    GrafHistogramu(0, QStringLiteral("C"), QStringLiteral("D"), 0, 0);
    // Still the one message from the first call, as the list is not cleared in between: a chart
    // without classes returns silently.
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(Form2, nullptr);
}

TEST_F(Form2Test, ZoneChartKeepsTheThreeSeriesAligned)
{
    ProjectData& P = Project();
    Buffer(1, 1, {0.1, 0.2, 0.3, 0.4});
    // Row 1 of PoleInd tells through its first entry whether zone marks exist, and row 2 holds the
    // zone of each class.
    P.AktRowOpt = 2;
    P.PoleInd[1][1] = 1;  // zone marks exist
    // Zone 1 goes to Serie5, zone 2 to SerieA and zone 3 to Serie4; zone 0 means that the class
    // lies in no zone.
    const int zones[] = {1, 2, 0, 3};
    for (int i = 1; i <= 4; ++i)
        P.PoleInd[2][i] = std::uint8_t(zones[i - 1]);
    GrafHistogramu(10, QStringLiteral("Opt"), QStringLiteral("X"), 0, 0);
    const MainHistogramSeries& m = MainSeries();
    // Class 3 (zone 0) adds nothing anywhere.
    EXPECT_EQ(Values(m.Serie5), (std::vector<double>{0.1, 0, 0}));
    // A class with a zone adds its height to its own series and a zero to the other two, so the
    // bars stay at matching positions. Class 2 with 0.2 gives 0, 0.2 and 0 in Serie5, SerieA and
    // Serie4.
    EXPECT_EQ(Values(m.SerieA), (std::vector<double>{0, 0.2, 0}));
    EXPECT_EQ(Values(m.Serie4), (std::vector<double>{0, 0, 0.4}));
    for (IHistogramSeries* s : {m.Serie5, m.SerieA, m.Serie4})
        EXPECT_EQ(Recorded(s)->PointsWhenFilled(), 3) << s->Name().toStdString();
    // Serie5 carries the axis labels for all three series. They read 1, 2 and 4 because class 3
    // was skipped.
    EXPECT_EQ(Labels(m.Serie5), (std::vector<QString>{StrBottomGraf(1), StrBottomGraf(2), StrBottomGraf(4)}));
    EXPECT_EQ(Labels(m.SerieA), (std::vector<QString>{QString(), QString(), QString()}));
    EXPECT_EQ(Recorded(m.Serie1)->Count(), 0);
    EXPECT_EQ(histwin::LookOf(m.Serie5).color, clRed);
    EXPECT_EQ(histwin::LookOf(m.SerieA).color, clYellow);
    EXPECT_EQ(histwin::LookOf(m.Serie4).color, clBlue);
    TForm2* f = Form2;
    EXPECT_TRUE(f->Zona1->Visible());
    EXPECT_FALSE(f->EditXY->Visible());
    EXPECT_FALSE(f->StringGrid6->Visible());

    // Without zone marks the same kind draws ordinary bars but keeps the zone controls.
    P.PoleInd[1][1] = 0;
    // The zone bars of the first call are cleared so that the second call starts from empty
    // series.
    Serie_1_2_3_D_Clear();
    GrafHistogramu(10, QStringLiteral("Opt"), QStringLiteral("X"), 0, 0);
    EXPECT_EQ(Recorded(m.Serie1)->Count(), 4);
    EXPECT_TRUE(f->Zona1->Visible());
    EXPECT_FALSE(f->EditXY->Visible());
}

TEST_F(Form2Test, CompactAssessmentLayoutAndItsRestore)
{
    ProjectData& P = Project();
    P.VyslHist = true;
    E6();
    GrafHistogramu(0, QStringLiteral("V"), QStringLiteral("X"), 0, 0);
    TForm2* f = Form2;
    // The size is set after the first chart because that call creates the window.
    f->SetBounds(0, 0, 1100, 520);
    f->Chart1->SetHeight(250);
    // The size is read back, so that the restore below is compared with what the window really
    // took.
    const int normalWidth = f->Width(), normalHeight = f->Height();

    P.PoleInd[1][1] = 2;  // zone marks exist: a result is shown compact
    for (int pass = 0; pass < 2; ++pass) {  // a second compact chart keeps the saved size
        GrafHistogramu(1, QStringLiteral("Model"), QStringLiteral("Z"), 0, 0);
        EXPECT_TRUE(HistWindow().BylaZonOpt);
        // The height limit drops to 190 together with the height, and it has to be lifted again
        // before the normal height can return.
        EXPECT_EQ(f->Height(), 190);
        EXPECT_EQ(HistWindow().MaxHeight, 190);
        // With SpeedPanel hidden the assessment panel moves to the very top; in the normal layout
        // it sits at 30, as checked after the restore.
        EXPECT_EQ(f->Panel3->Top(), 0);
        EXPECT_TRUE(f->Panel3->Visible());
        EXPECT_FALSE(f->Panel1->Visible());
        EXPECT_FALSE(f->Panel2->Visible());
        EXPECT_FALSE(f->SpeedPanel->Visible());
        // Three of the six classes of 1/6 lie below 0, so the probability shown is 0.5.
        EXPECT_EQ(f->Edit7->Text(), StrNaCarku1(0.5));
    }
    EXPECT_EQ(Recorded(MainSeries().Serie1)->Count(), 0);  // no bars in this layout

    P.PoleInd[1][1] = 0;
    // With the zone marks gone, the next chart leaves the compact layout and brings back the saved
    // size, the chart height and the hidden panels.
    GrafHistogramu(0, QStringLiteral("V"), QStringLiteral("X"), 0, 0);
    EXPECT_FALSE(HistWindow().BylaZonOpt);
    EXPECT_EQ(f->Width(), normalWidth);
    EXPECT_EQ(f->Height(), normalHeight);
    EXPECT_EQ(f->Chart1->Height(), 250);
    EXPECT_EQ(f->Panel3->Top(), 30);
    EXPECT_TRUE(f->Panel1->Visible());
    EXPECT_TRUE(f->SpeedPanel->Visible());
}

TEST_F(Form2Test, AssessmentButtonFollowsTheObjectShown)
{
    ProjectData& P = Project();
    E6();
    // The button is enabled for a reliability function, or for an optimisation run while the model
    // is chosen, and zone marks override both.
    struct Case {
        const char* name;
        bool openFs1, optimisation, zones;
        bool enabled;
    } cases[] = {
        {"reliability function", true, false, false, true},
        {"plain variable", false, false, false, false},
        {"optimisation run, model radio", false, true, false, true},
        {"zone marks disable it", true, false, true, false},
    };
    runWindows.options.object = CalcObject::Model;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        P.OpenFS1 = c.openFs1;
        P.BOptimalizace = c.optimisation;
        P.PoleInd[1][1] = c.zones ? 1 : 0;
        P.CelRowM = 2;
        P.AktRowM = 1;
        // The kind stays 0 in all cases, so the button's state comes from the project flags and
        // the chosen object, not from the kind of chart.
        GrafHistogramu(0, QStringLiteral("A"), QStringLiteral("B"), 0, 0);
        EXPECT_EQ(Form2->Posudek->Enabled(), c.enabled);
    }
}

// ---- The class table --------------------------------------------------------------------

TEST_F(Form2Test, ClassTableOfBothLayouts)
{
    // Two classes of width 2 centred at 1 and 3 have the edges 0, 2 and 4. With a total of 400 the
    // frequencies are 0.25 * 400 = 100 and 300.
    Buffer(1, 2, {0.25, 0.75}, 400);
    GrafHistogramu(0, QStringLiteral("A"), QStringLiteral("B"), 0, 0);
    TStringGrid* g = Form2->StringGrid2;
    // Discrete: 2n + 3 rows, the F column alternates centre and upper edge.
    ASSERT_EQ(g->RowCount(), 7);
    // Row 0 is the header, row 1 the lowest edge, then each class has a centre row and an upper
    // edge row, and the total closes the table. F at a centre counts half of its class: 0.25 +
    // 0.75 / 2 = 0.625 for class 2.
    const struct {
        int row;
        QString x, p, freq, F;
    } discrete[] = {
        {1, StrNaCarku(0), QString(), QString(), QStringLiteral("    ") + StrNaCarku(0)},
        {2, StrNaCarku(1), QStringLiteral("   ") + StrNaCarku(0.25), TCetnost(12, 100), QStringLiteral("    ") + StrNaCarku(0.125)},
        {3, StrNaCarku(2), QString(), QString(), QStringLiteral("    ") + StrNaCarku(0.25)},
        {4, StrNaCarku(3), QStringLiteral("   ") + StrNaCarku(0.75), TCetnost(12, 300), QStringLiteral("    ") + StrNaCarku(0.625)},
        {5, StrNaCarku(4), QString(), QString(), QStringLiteral("    ") + StrNaCarku(1.0)},
        {6, TextCis(195), QStringLiteral("   ") + StrNaCarku(1.0), TCetnost(12, 400), QString()},
    };
    for (const auto& r : discrete) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(g->Cells(1, r.row), r.x);
        EXPECT_EQ(g->Cells(2, r.row), r.p);
        EXPECT_EQ(g->Cells(3, r.row), r.freq);
        EXPECT_EQ(g->Cells(4, r.row), r.F);
    }
    EXPECT_EQ(g->Cells(0, 2), TCetnost(5, 1));
    EXPECT_EQ(g->Cells(0, 0), QStringLiteral("  INT"));
    EXPECT_EQ(g->Cells(2, 0), TextCis(193));

    // Pure discrete: n + 2 rows, F including the class; the window says which layout.
    Form2->ChB_TypHist->SetChecked(true);
    // Ticking the box rebuilds the table without another chart call. The edge rows disappear,
    // which leaves the header, two classes and the total.
    ASSERT_EQ(g->RowCount(), 4);
    EXPECT_EQ(g->Cells(1, 1), StrNaCarku(1));
    EXPECT_EQ(g->Cells(4, 1), QStringLiteral("    ") + StrNaCarku(0.25));
    EXPECT_EQ(g->Cells(4, 2), QStringLiteral("    ") + StrNaCarku(1.0));
    EXPECT_EQ(g->Cells(1, 3), TextCis(195));
    EXPECT_TRUE(Form2->Caption().endsWith(QStringLiteral(" (Pure discrete)")));
    // The project flag runs opposite to the box: ticking pure discrete sets it to false.
    EXPECT_FALSE(Project().TypHistDiscrete);
}

TEST_F(Form2Test, ClassTableColours)
{
    ProjectData& P = Project();
    Buffer(1, 1, {0.2, 0.3, 0.5});
    GrafHistogramu(0, QStringLiteral("A"), QStringLiteral("B"), 0, 0);
    TForm2* f = Form2;
    // ClassTableBrush takes the column first and then the row; clNone means that the grid paints
    // the cell in its own way.
    const TColor plainVariable = 0xB0FFFF, plainResult = 0xFFE1E1, total = 0xB3CBFF;
    // Discrete rows: 1 lower edge, 2 class 1, 3, 4 class 2, 5, 6 class 3, 7, 8 totals.
    EXPECT_EQ(ClassTableBrush(0, 2), plainVariable);
    EXPECT_EQ(ClassTableBrush(0, 3), clNone);
    EXPECT_EQ(ClassTableBrush(0, 1), clNone);
    EXPECT_EQ(ClassTableBrush(2, 8), total);
    // The total row is coloured only as far as it has values: its F cell, in column 4, is empty
    // and stays plain.
    EXPECT_EQ(ClassTableBrush(4, 8), clNone);
    // This flag switches the class rows from the colour of a variable to that of a result; the row
    // pattern stays the same.
    P.Vypis_V = true;
    EXPECT_EQ(ClassTableBrush(0, 4), plainResult);

    // A value look-up colours the classes whose lower edge lies below x.
    f->EditXY->SetText(QStringLiteral("2.1"));
    // BarRad 1 stands for a value look-up. The lower edges are 0.5, 1.5 and 2.5, so x = 2.1
    // colours classes 1 and 2 in rows 2 and 4, while class 3 in row 6 keeps the result colour.
    HistWindow().BarRad = 1;
    EXPECT_EQ(ClassTableBrush(1, 2), TColor(0xB0D8FF));
    EXPECT_EQ(ClassTableBrush(1, 4), TColor(0xB0D8FF));
    EXPECT_EQ(ClassTableBrush(1, 6), plainResult);
    // A probability look-up: F at the lower edge below p.
    f->EditP->SetText(QStringLiteral("0.3"));
    // BarRad 2 stands for a probability look-up. F at the lower edges is 0, 0.2 and 0.5, so p =
    // 0.3 reaches class 2 in row 4 but not class 3 in row 6.
    HistWindow().BarRad = 2;
    EXPECT_EQ(ClassTableBrush(1, 4), TColor(0xFFCCCC));
    EXPECT_EQ(ClassTableBrush(1, 6), plainResult);

    // Highlighting off: the grid draws every cell itself.
    Application->CreateForm(Form1);
    // The main window did not exist until now, and the colours above were given all the same:
    // highlighting is on unless this item is ticked.
    Form1->Ne1->SetChecked(true);
    EXPECT_EQ(ClassTableBrush(1, 4), clNone);
    EXPECT_EQ(ClassTableBrush(2, 8), clNone);
}

// ---- Redraw and display options ---------------------------------------------------------

TEST_F(Form2Test, RedrawRunsTheCommandOfTheMark)
{
    std::vector<int> ran;
    // Each command takes its own copy of k but shares the list, so the list shows which commands
    // ran and in what order.
    for (int k = 1; k <= 12; ++k)
        RedrawCommand(k) = [&ran, k] { ran.push_back(k); };
    // The marks 0 and 13 lie outside 1 to 12 and must run nothing, without an error.
    for (int mark : {1, 3, 7, 12, 0, 13}) {
        RunGlobals().GrafMark = mark;
        VykresliGraf();
    }
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 7, 12}));
}

TEST_F(Form2Test, DataLabelsGoToTheZoneSeriesForAnOptimisedProposal)
{
    E6();
    GrafHistogramu(0, QStringLiteral("A"), QStringLiteral("B"), 0, 0);
    TForm2* f = Form2;
    int redraws = 0;
    RedrawCommand(12) = [&] { ++redraws; };
    RedrawCommand(2) = [&] { ++redraws; };
    const MainHistogramSeries& m = MainSeries();
    // The angle is set before the box is ticked, since a change of the angle unticks it again.
    f->SpinEdAngle->SetValue(45);
    // Mark 12 belongs to the optimised proposal, whose bars are in the three zone series, so the
    // labels have to go there and not to Serie1.
    RunGlobals().GrafMark = 12;
    f->CheckBox1->SetChecked(true);
    for (IHistogramSeries* s : {m.SerieA, m.Serie4, m.Serie5}) {
        EXPECT_TRUE(histwin::LookOf(s).marksVisible);
        EXPECT_EQ(histwin::LookOf(s).marksAngle, 45);
    }
    EXPECT_FALSE(histwin::LookOf(m.Serie1).marksVisible);
    EXPECT_EQ(redraws, 1);

    RunGlobals().GrafMark = 2;
    f->CheckBox1->SetChecked(false);
    f->CheckBox1->SetChecked(true);
    EXPECT_TRUE(histwin::LookOf(m.Serie1).marksVisible);
    // Unticking redraws as well as ticking, so these two steps add 2 to the 1 from before.
    EXPECT_EQ(redraws, 3);
    // Turning the angle unticks the labels; leaving the box sends it to the zone series.
    f->SpinEdAngle->SetValue(60);
    EXPECT_FALSE(f->CheckBox1->Checked());
    // The handler for leaving the box is called directly. It passes the angle on although the
    // labels are unticked at this point.
    SpinEdAngleExit();
    EXPECT_EQ(histwin::LookOf(m.Serie4).marksAngle, 60);
}

TEST_F(Form2Test, SwitchingIndexAndValueRedrawsFromTheMemory)
{
    WithWindows();
    Buffer(10, 5, {0.5, 0.5});
    // Index labels are chosen before the first chart, so the two classes at 10 and 15 are labelled
    // 0 and 1.
    Form1->index1->SetChecked(true);
    GrafHistogramu(0, QStringLiteral("Var"), QStringLiteral("X"), 0x0000AA, 0x00B9B9);
    TForm2* f = Form2;
    EXPECT_EQ(Labels(MainSeries().Serie1), (std::vector<QString>{QStringLiteral("0"), QStringLiteral("1")}));

    // A value look-up is repeated before the redraw.
    Project().ColorChart = 0x00AA00;
    Form1->RadButPro->SetChecked(true);
    f->EditXY->SetText(QStringLiteral("12"));
    // A value look-up is made active by hand, with 12 in its box, to show that the switch repeats
    // it on the redrawn chart.
    SetLookUpKind(1);
    ASSERT_TRUE(Form20 && Form23);
    // Both other windows start at 0, so the 1 found below can only have come from the change in
    // Form2.
    Form20->CBValInd->SetItemIndex(0);
    Form23->CBValInd->SetItemIndex(0);
    f->CBValInd->SetItemIndex(1);
    CBValIndChange();
    EXPECT_TRUE(Form1->NonIndex->Checked());
    EXPECT_FALSE(Form1->index1->Checked());
    // The choice is the whole program's: the other chart windows show it too.
    EXPECT_EQ(Form20->CBValInd->ItemIndex(), 1);
    EXPECT_EQ(Form23->CBValInd->ItemIndex(), 1);
    // The title still names "Var": the redraw took its texts from the memory, not from the current
    // row of the main window.
    EXPECT_EQ(Form2->Caption(), QStringLiteral("Ormeta - Var"));
    EXPECT_EQ(Labels(MainSeries().Serie1), (std::vector<QString>{StrBottomGraf(10), StrBottomGraf(15)}));
    EXPECT_EQ(Recorded(MainSeries().Serie1)->PointsWhenFilled(), 2);
    EXPECT_EQ(f->Chart1->BottomAxis.Title.Caption, TextCis(415));
    EXPECT_EQ(HistWindow().ZBarva1, TColor(0x00B9B9));
    // The look-up series has a bar for both classes, which shows that the look-up ran again.
    EXPECT_EQ(Recorded(MainSeries().SerieD)->Count(), 2);
}

// ---- Assessment panel and closing --------------------------------------------------------

TEST_F(Form2Test, AssessmentPanelOpensAndCloses)
{
    ProjectData& P = Project();
    P.VyslHist = true;
    E6();
    GrafHistogramu(1, QStringLiteral("M"), QStringLiteral("Z"), 0, 0);
    TForm2* f = Form2;
    // The height of 470 is the one that closing has to bring back at the end of the test.
    f->SetBounds(0, 0, 1100, 470);
    // The box's handler charts the model again, as the main window's command would.
    int redraws = 0;
    RunGlobals().GrafMark = 2;
    RedrawCommand(2) = [&] {
        ++redraws;
        GrafHistogramu(1, QStringLiteral("M"), QStringLiteral("Z"), 0, 0);
    };
    // Ticking the box runs the redraw command, which makes this the first redraw; the mark and the
    // command had to be set beforehand.
    f->CheckBox1->SetChecked(true);
    ASSERT_TRUE(histwin::LookOf(MainSeries().Serie1).marksVisible);
    ASSERT_EQ(redraws, 1);

    PosudekClick();
    // Unticking the box ran its handler: the labels went and the chart was drawn again,
    // and the assessment still shows.
    EXPECT_EQ(redraws, 2);
    EXPECT_FALSE(histwin::LookOf(MainSeries().Serie1).marksVisible);
    EXPECT_TRUE(f->Panel3->Visible());
    // The open panel makes the window 140 higher, from 470 to 610, and pushes Panel1 from 30 down
    // to 172, while the width stays. The checks at the end expect both to be undone.
    EXPECT_EQ(f->Height(), 610);
    EXPECT_EQ(f->Width(), 1100);
    EXPECT_EQ(f->Panel1->Top(), 172);
    EXPECT_EQ(f->Panel2->Top(), 436);
    // The kind of histogram cannot be changed while the assessment is open; closing the panel
    // enables the box again.
    EXPECT_FALSE(f->ChB_TypHist->Enabled());
    EXPECT_FALSE(f->CheckBox1->Checked());
    EXPECT_FALSE(f->Posudek->Enabled());
    EXPECT_EQ(f->Edit7->Text(), StrNaCarku1(0.5));
    EXPECT_EQ(f->Uroven->Text(), TextCis(77));

    // Changing the standard assesses again with its own rows.
    f->CBNorma->SetItemIndex(1);
    // The handler is called directly after the choice. The assessment is worked out again from the
    // same chart, without a new chart command.
    CBNormaClick();
    EXPECT_EQ(f->Label1->Caption(), TextCis(105));
    EXPECT_EQ(f->Edit10->Text(), StrNaCarku(3.8));

    // Closing the window closes the panel first; the ticked box is unticked and its labels
    // hidden without charting again, and the window ends closed.
    f->CheckBox1->SetChecked(true);
    // This tick is the third redraw, and the count must still be 3 after closing.
    ASSERT_EQ(redraws, 3);
    f->Close();
    EXPECT_EQ(redraws, 3);
    EXPECT_FALSE(f->CheckBox1->Checked());
    EXPECT_FALSE(histwin::LookOf(MainSeries().Serie1).marksVisible);
    EXPECT_FALSE(f->Visible());
    EXPECT_FALSE(f->Panel3->Visible());
    EXPECT_EQ(f->Height(), 470);
    EXPECT_EQ(f->Panel1->Top(), 30);
    EXPECT_TRUE(f->ChB_TypHist->Enabled());
}

TEST_F(Form2Test, ClosingTheCompactLayoutStoresTheNormalSize)
{
    // A folder of its own: the suite runs twice side by side (whole and shuffled).
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString ini = folder.filePath(QStringLiteral("form2_close.ini"));
    // The configuration is opened before the windows are created and stays open over the close,
    // which writes the place and size into it.
    OpenConfig(ini);
    WithWindows();
    ProjectData& P = Project();
    P.VyslHist = true;
    E6();
    GrafHistogramu(0, QStringLiteral("V"), QStringLiteral("X"), 0, 0);
    // This is the normal size that must end up in the file. It is set before the zone marks switch
    // the next chart to the compact layout.
    Form2->SetBounds(10, 20, 1200, 500);
    P.PoleInd[1][1] = 1;
    GrafHistogramu(1, QStringLiteral("M"), QStringLiteral("Z"), 0, 0);
    ASSERT_EQ(Form2->Height(), 190);
    // The chart commands disable the main window while the histogram is shown; the test does so by
    // hand to see that closing enables it again.
    Form1->SetEnabled(false);
    Form2->Close();
    EXPECT_FALSE(HistWindow().BylaZonOpt);
    // Closing leaves the compact layout before it writes the keys. In the other order the file
    // would hold the height 190 and the window would open that small next time.
    EXPECT_EQ(Form2->Height(), 500);
    EXPECT_TRUE(Form1->Enabled());
    EXPECT_EQ(LookUpKind(), 0);
    TIniFile* cfg = Config();
    ASSERT_NE(cfg, nullptr);
    EXPECT_EQ(cfg->ReadInteger(QStringLiteral("--  Position  --"), QStringLiteral("Histogram-Form2.Height"), 0), 500);
    EXPECT_EQ(cfg->ReadInteger(QStringLiteral("--  Setting  --"), QStringLiteral("Histogram-Form2.SpinEdAngle.Value"), 0),
              Form2->SpinEdAngle->Value());
    // Closed before the temporary folder, which holds the file, is removed at the end of the
    // scope.
    CloseConfig();
}

TEST_F(Form2Test, ClosingTheCompactLayoutWithDataLabelsStoresTheNormalSize)
{
    // Unticking the data-label box on close must not chart again: the redraw would bring the
    // compact layout back just before the size is written.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    OpenConfig(folder.filePath(QStringLiteral("form2_labels.ini")));
    WithWindows();
    ProjectData& P = Project();
    P.VyslHist = true;
    E6();
    GrafHistogramu(0, QStringLiteral("V"), QStringLiteral("X"), 0, 0);
    Form2->SetBounds(10, 20, 1200, 500);
    P.PoleInd[1][1] = 1;
    // The mark and its command are in place before the box is ticked because the tick runs them.
    // This command brings the compact layout back, so a redraw during closing would show up as a
    // stored height of 190.
    RunGlobals().GrafMark = 1;
    RedrawCommand(1) = [] { GrafHistogramu(1, QStringLiteral("M"), QStringLiteral("Z"), 0, 0); };
    GrafHistogramu(1, QStringLiteral("M"), QStringLiteral("Z"), 0, 0);
    Form2->CheckBox1->SetChecked(true);  // as the user ticks it: the chart is drawn again
    // The redraw caused by the tick kept the compact layout, so the close below starts from it
    // with the labels shown.
    ASSERT_EQ(Form2->Height(), 190);
    ASSERT_TRUE(histwin::LookOf(MainSeries().Serie1).marksVisible);
    Form2->Close();
    EXPECT_FALSE(HistWindow().BylaZonOpt);
    EXPECT_EQ(Form2->Height(), 500);
    EXPECT_FALSE(Form2->CheckBox1->Checked());
    EXPECT_FALSE(histwin::LookOf(MainSeries().Serie1).marksVisible);
    TIniFile* cfg = Config();
    ASSERT_NE(cfg, nullptr);
    EXPECT_EQ(cfg->ReadInteger(QStringLiteral("--  Position  --"), QStringLiteral("Histogram-Form2.Height"), 0), 500);
    CloseConfig();
}

// Creation: place and chart options from the configuration file, colours from the main
// window and the window's own colour keys.
TEST_F(Form2Test, CreationReadsItsKeysAndTakesTheMainWindowColours)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    OpenConfig(folder.filePath(QStringLiteral("form2_create.ini")));
    TIniFile* cfg = Config();
    ASSERT_NE(cfg, nullptr);
    const QString pos = QStringLiteral("--  Position  --"), set = QStringLiteral("--  Setting  --");
    // The keys, the main window's colours and the index choice are all set before the histogram
    // window is created, as they are read at that time.
    cfg->WriteInteger(pos, QStringLiteral("Histogram-Form2.left"), 12);
    cfg->WriteInteger(pos, QStringLiteral("Histogram-Form2.top"), 34);
    cfg->WriteInteger(pos, QStringLiteral("Histogram-Form2.Width"), 1100);
    cfg->WriteInteger(pos, QStringLiteral("Histogram-Form2.Height"), 520);
    cfg->WriteInteger(set, QStringLiteral("Histogram-Form2.CBMarks.ItemIndex"), 4);
    cfg->WriteInteger(set, QStringLiteral("Histogram-Form2.SpinEdAngle.Value"), 45);
    Application->CreateForm(Form1);
    Form1->SetColor(TColor(0x102030));
    Form1->SpeedPanel->SetColor(TColor(0x405060));
    // With plain values chosen in the main window, the new window's CBValInd must stand at item 1.
    Form1->index1->SetChecked(false);
    Form1->NonIndex->SetChecked(true);
    // The configured colours are global, so a full copy is kept here and written back at the end,
    // for the sake of later tests.
    const WindowColours keptColours = ConfigWindowColours();
    ConfigWindowColours().Form2PosudekPozadi = TColor(0x0A0B0C);
    CreateForms(Application);
    InstallHistogramWindowHooks();

    TForm2* f = EnsureForm2();
    ASSERT_NE(f, nullptr);
    // (The test screen is too narrow for the stored left and width.)
    EXPECT_EQ(f->Top(), 34);
    EXPECT_EQ(f->Height(), 520);
    EXPECT_EQ(f->CBMarks->ItemIndex(), 4);
    EXPECT_EQ(f->SpinEdAngle->Value(), 45);
    EXPECT_FALSE(f->CheckBox1->Checked());
    EXPECT_EQ(f->CBValInd->ItemIndex(), 1);
    EXPECT_EQ(f->Color(), TColor(0x102030));
    EXPECT_EQ(f->SpeedPanel->Color(), TColor(0x405060));
    // The label list takes the chart's colour, so the two are compared with each other rather than
    // with a fixed value.
    EXPECT_EQ(f->CBMarks->Color(), f->Chart1->Color());
    // The design-value boxes are pale cyan; only the quantile box keeps the configured colour.
    EXPECT_EQ(f->Edit8->Color(), TColor(0x0A0B0C));
    for (TEdit* e : {f->Edit1, f->Edit2, f->Edit3, f->Edit9, f->Edit10, f->Edit11})
        EXPECT_EQ(e->Color(), TColor(0xFFFFD2)) << e->Name().toStdString();
    EXPECT_EQ(f->EditP->Color(), f->EditXY->Color());
    EXPECT_EQ(f->StringGrid5->Cells(0, 0), QStringLiteral("   P(x)"));
    ConfigWindowColours() = keptColours;
    CloseConfig();
}

// ---- Main-window chart commands ---------------------------------------------------------

TEST_F(Form2Test, VariableChartCommandRefusals)
{
    WithWindows();
    ProjectData& P = Project();
    Form1->StrGrProm->SetRowCount(11);
    Form1->StrGrProm->SetColCount(9);
    // Two refusals share message 29: no chosen row, and a row without a source. A dependent
    // variable gets 419, the text also given for a chart with one class.
    const struct {
        const char* name;
        int row;
        QString type;
        int text;
    } cases[] = {
        {"no row chosen", 0, QString(), 29},
        {"dependent variable", 1, QStringLiteral("Histogram2D"), 419},
        {"row without a source", 2, QStringLiteral("Histogram"), 29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded messages are cleared for each case, so the count of one below belongs to
        // this case alone.
        dialogs.asked.clear();
        P.AktRowP = c.row;
        // Rows are counted from 1 and row 0 means that none is chosen, so there is nothing to fill
        // in for it.
        if (c.row > 0) {
            Form1->StrGrProm->SetCells(2, c.row, c.type);
            P.PoleProm[c.row][1] = QStringLiteral("X");
        }
        GrafHistClick();
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text, TextCis(c.text));
        EXPECT_FALSE(Form2->Visible());
    }
}

TEST_F(Form2Test, VariableAndModelChartCommands)
{
    WithWindows();
    ProjectData& P = Project();
    P.NeniChybaDat = true;
    P.AktRowP = 3;
    P.PoleProm[3][1] = QStringLiteral("R");
    P.PoleProm[3][2] = QStringLiteral("Histogram");
    P.PoleProm[3][3] = QStringLiteral("r.dis");
    P.PoleProm[3][9] = QStringLiteral("1");
    Form1->StrGrProm->SetRowCount(11);
    Form1->StrGrProm->SetColCount(9);
    Form1->StrGrProm->SetCells(3, 3, QStringLiteral("r.dis"));
    // The slots have the same meaning as in the chart buffer: two classes centred at 5 and 6 with
    // width 1.
    P.PolePara[3][1] = 2;
    P.PolePara[3][2] = 5;
    P.PolePara[3][3] = 6;
    P.PolePara[3][5] = 1;
    P.PoleHist[3][1] = 0.4;
    P.PoleHist[3][2] = 0.6;
    // The variable command is run through the button of the main window, which checks its
    // connection too; the other commands are called directly.
    Form1->GrafHist->Click();
    EXPECT_EQ(RunGlobals().GrafMark, 1);
    EXPECT_EQ(Form2->Caption(), QStringLiteral("Ormeta - ") + TextCis(122));
    EXPECT_EQ(HistWindow().ZNadpis2, QStringLiteral("R  ( r.dis )"));
    EXPECT_TRUE(Form2->ChB_TypHist->Checked());
    EXPECT_TRUE(Form2->VypisHist->Enabled());
    // The main window stays disabled while the chart is shown; closing the histogram window
    // enables it again.
    EXPECT_FALSE(Form1->Enabled());
    EXPECT_EQ(Values(MainSeries().Serie1), (std::vector<double>{0.4, 0.6}));

    // No results yet.
    dialogs.asked.clear();
    // A model row is chosen but VyslHist is still false, so the command answers with a message and
    // leaves the variable's chart alone.
    P.AktRowM = 1;
    GrafModeluClick();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, TextCis(76));

    P.VyslHist = true;
    P.CelRowM = 1;
    P.PoleModel[1][1] = QStringLiteral("Z");
    P.PoleModel[1][2] = QStringLiteral("R-E");
    // The model's result borrows the parameters and probabilities of variable 3, which is enough
    // for a valid chart.
    P.PoleParaVysl[1] = P.PolePara[3];
    P.PoleVysl[1] = P.PoleHist[3];
    P.TypHistVysPurDis = false;
    GrafModeluClick();
    EXPECT_EQ(RunGlobals().GrafMark, 2);
    EXPECT_EQ(HistWindow().ZNadpis2, QStringLiteral("Z = R-E"));
    EXPECT_EQ(HistWindow().ZBarva1, TColor(0xE6A264));
    // The variable's chart left this box ticked; for the result it follows the result's own flag,
    // set to false above.
    EXPECT_FALSE(Form2->ChB_TypHist->Checked());
    EXPECT_FALSE(Form2->VypisHist->Enabled());

    dialogs.asked.clear();
    // A group row is chosen without any group data behind it, so the command refuses.
    P.AktRowG = 1;
    GrafGrupyClick();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, TextCis(82));
}

TEST_F(Form2Test, ReliabilityFunctionChartCommands)
{
    WithWindows();
    ProjectData& P = Project();
    P.NeniChybaDat = true;
    // Reliability function results have a flag of their own, apart from the VyslHist used for the
    // models.
    P.VyslHistFS = true;
    Form1->StrGrFunSpo->SetCells(1, 1, QStringLiteral("G"));
    Form1->StrGrFunSpo->SetCells(2, 1, QStringLiteral("R-E"));
    P.PoleVyslFS[1] = 0.25;
    P.PoleVyslFS[2] = 0.75;
    // Two classes of width 2 centred at -1 and 1, which meet at 0.
    P.PoleParaVyslFS[1] = 2;
    P.PoleParaVyslFS[2] = -1;
    P.PoleParaVyslFS[3] = 1;
    P.PoleParaVyslFS[5] = 2;
    GrafFunSpoClick();
    EXPECT_EQ(RunGlobals().GrafMark, 3);
    EXPECT_TRUE(P.OpenFS1);
    EXPECT_EQ(Form2->Caption(), QStringLiteral("Ormeta - ") + TextCis(169));
    EXPECT_EQ(HistWindow().ZNadpis2, QStringLiteral("G = R-E"));
    EXPECT_EQ(HistWindow().ZBarva1, TColor(0xE6A264));
    // The assessment button is enabled because the command has set OpenFS1, which marks the shown
    // object as a reliability function.
    EXPECT_TRUE(Form2->Posudek->Enabled());
    EXPECT_EQ(Values(MainSeries().Serie1), (std::vector<double>{0.25, 0.75}));

    // A variable row without its histogram is refused.
    P.AktRowFS = 1;
    Form1->StrGrFunSpoProm->SetCells(1, 1, QStringLiteral("R"));
    GrafProFunSpoClick();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, TextCis(99));

    // Column 3 names the histogram file that was missing; with it and the class data in place the
    // same command succeeds.
    Form1->StrGrFunSpoProm->SetCells(3, 1, QStringLiteral("r.dis"));
    P.PoleHistFS[1] = P.PoleVyslFS;
    P.PoleParaFS[1] = P.PoleParaVyslFS;
    GrafProFunSpoClick();
    EXPECT_EQ(RunGlobals().GrafMark, 4);
    // Charting a variable of the function clears the first flag and sets the second, so the two
    // charts are never both taken as the shown one.
    EXPECT_FALSE(P.OpenFS1);
    EXPECT_TRUE(P.OpenFS2);
    EXPECT_EQ(HistWindow().ZNadpis2, QStringLiteral("R  ( r.dis )"));
    EXPECT_TRUE(Form2->VypisHist->Enabled());
    // The title leaves out the file name, unlike the text kept for the redraw.
    EXPECT_EQ(NadpisA(), QStringLiteral("R"));
}

TEST_F(Form2Test, TitlesOfTheCurrentObject)
{
    WithWindows();
    ProjectData& P = Project();
    P.PoleProm[2][1] = QStringLiteral("Load");
    P.PoleModel[1][1] = QStringLiteral("Z");
    P.PoleModel[1][2] = QStringLiteral("R-E");
    P.AktRowM = 1;
    P.AktRowP = 2;
    Form1->StrGrFunSpo->SetCells(1, 1, QStringLiteral("G"));
    Form1->StrGrFunSpo->SetCells(2, 1, QStringLiteral("X-Y"));

    // NadpisA gives the name with the formula and NadpisB the name alone. The choice in the main
    // window counts as long as neither OpenFS1 nor AktRowOpt is set.
    Form1->RadButModel->SetChecked(true);
    EXPECT_EQ(NadpisA(), QStringLiteral("Z = R-E"));
    EXPECT_EQ(NadpisB(), QStringLiteral("Z"));
    P.OpenFS1 = true;
    EXPECT_EQ(NadpisA(), QStringLiteral("G = X-Y"));
    EXPECT_EQ(NadpisB(), QStringLiteral("G"));
    // The optimised variable comes before the reliability function: OpenFS1 is still true here,
    // yet the title is that of variable 2.
    P.AktRowOpt = 2;
    EXPECT_EQ(NadpisA(), QStringLiteral("Load"));
    // Both overriding settings are cleared, so the radio button decides again and the title comes
    // from the chosen variable row.
    P.AktRowOpt = 0;
    P.OpenFS1 = false;
    Form1->RadButPro->SetChecked(true);
    EXPECT_EQ(NadpisA(), QStringLiteral("Load"));
    EXPECT_EQ(NadpisB(), QStringLiteral("Load"));
}

// ---- Look-up boxes ----------------------------------------------------------------------

TEST_F(Form2Test, LookUpBoxes)
{
    WithWindows();
    ProjectData& P = Project();
    Form1->RadButModel->SetChecked(true);
    P.ColorChartVysl = 0x333333;
    P.ColorFceVysl = 0x00FF00;
    Buffer(1, 1, {0.2, 0.3, 0.5});
    GrafHistogramu(0, QStringLiteral("A"), QStringLiteral("B"), 0, 0);
    TForm2* f = Form2;

    // Key filter: letters beep and vanish, a comma becomes a point.
    QChar k = u'x';
    // KeyPress returns the character that gets through, and a null character means that the key
    // was swallowed.
    EXPECT_EQ(f->EditXY->KeyPress(k), QChar());
    EXPECT_EQ(runWindows.record.beeps, 1);
    EXPECT_EQ(f->EditXY->KeyPress(u','), QChar(u'.'));

    f->EditXY->SetText(QStringLiteral("2.5"));
    // The handler for leaving the box is called directly, here and below, and does the look-up.
    EditXYExit();
    EXPECT_EQ(HistWindow().BarRad, 1);
    // The class edges are 0.5, 1.5, 2.5 and 3.5, so 2.5 has the whole of classes 1 and 2 below it:
    // 0.2 + 0.3 = 0.5.
    EXPECT_EQ(f->StringGrid5->Cells(1, 1), StrNaCarku(0.5));
    const auto* d = Recorded(MainSeries().SerieD);
    EXPECT_EQ(d->ParentChart(), f->Chart1);
    ASSERT_EQ(d->Count(), 3);
    // Class 2 ends at 2.5 and takes the look-up colour, while class 3 begins there and keeps the
    // result's bar colour.
    EXPECT_EQ(d->Points()[1].color, TColor(0x00FF00));
    EXPECT_EQ(d->Points()[2].color, TColor(0x333333));
    EXPECT_EQ(f->Chart1->Title, QStringList{TextCis(189) + QStringLiteral("B")});

    // Not a number: the error message with the text typed.
    dialogs.asked.clear();
    // "E5" has an exponent with no digits before it, so it cannot be read as a number.
    f->EditXY->SetText(QStringLiteral("E5"));
    EditXYExit();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, TextCis(180) + QStringLiteral("E5"));

    // A lone "-" in the value box is cleared by the probability box without a message,
    // and the focus goes back to the probability box as after a refused number.
    dialogs.asked.clear();
    f->EditXY->SetText(QStringLiteral("-"));
    // The text "x" is no number either, but the lone "-" is dealt with first and the handler stops
    // there, so no message appears.
    f->EditP->SetText(QStringLiteral("x"));
    // The focus starts in the other box, so finding it in EditP afterwards proves that the handler
    // moved it.
    f->EditXY->SetFocus();
    EditPExit();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(f->EditXY->Text().isEmpty());
    EXPECT_TRUE(f->EditP->Focused());

    // A probability outside (0, 1] empties its box.
    f->EditP->SetText(QStringLiteral("1.5"));
    EditPExit();
    EXPECT_TRUE(f->EditP->Text().isEmpty());
    f->EditP->SetText(QStringLiteral("0.35"));
    EditPExit();
    // F runs from 0.2 at 1.5 to 0.5 at 2.5, and 0.35 is halfway between them, so the value is 2.0.
    EXPECT_EQ(f->StringGrid6->Cells(1, 0), StrNaCarku(2.0));

    // Emptying the box returns to the plain chart with the two-line title.
    f->EditP->SetText(QString());
    EditPExit();
    // The look-up bars are gone and the plain bars are back in Serie1, so the two series do not
    // cover each other.
    EXPECT_EQ(Recorded(MainSeries().SerieD)->Count(), 0);
    EXPECT_EQ(Recorded(MainSeries().Serie1)->Count(), 3);
    EXPECT_EQ(Recorded(MainSeries().Serie1)->PointsWhenFilled(), 3);
    EXPECT_EQ(f->Chart1->Title.size(), 2);
}

TEST_F(Form2Test, RunProbabilityOfFailureOnlyAtTheLimit)
{
    WithWindows();
    ProjectData& P = Project();
    Form1->RadButModel->SetChecked(true);
    Form1->TypRun->SetChecked(true);
    P.CelRowM = 1;
    P.AktRowM = 1;
    RunGlobals().GrafMark = 2;
    // The value differs on purpose from the 0.5 that the histogram gives at 0, so the check can
    // tell which of the two was shown.
    RunGlobals().pf0 = 0.123;
    E6();
    GrafHistogramu(1, QStringLiteral("M"), QStringLiteral("Z"), 0, 0);
    TForm2* f = Form2;
    f->EditXY->SetText(QStringLiteral("0"));
    EditXYExit();
    EXPECT_EQ(f->StringGrid5->Cells(1, 1), StrNaCarku(0.123));
    f->EditXY->SetText(QStringLiteral("1.5"));
    EditXYExit();
    // Away from the limit the histogram itself answers: four full classes and half of the class
    // from 1 to 2 give 4/6 + 1/12 = 0.75.
    EXPECT_EQ(f->StringGrid5->Cells(1, 1), StrNaCarku(0.75));
}

}  // namespace
