// The failure detail window: the class count and the point table around a limit that is
// not zero, the probability of failure taken from the assessment (not the RUN's counter),
// the message path, the window's tables, its description tables and its close.
#include "ui/FailureDetail.h"

#include "ui/ResultWindows.h"

#include "core/Catalogue.h"
#include "core/ChartHooks.h"
#include "core/forms/ChartSlot.h"
#include "core/Config.h"
#include "core/Language.h"
#include "core/ProjectData.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm20.h"
#include "core/forms/TForm21.h"
#include "core/forms/TForm3.h"
#include "engine/RunState.h"
#include "platform/profile/IniFile.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ModalResults.h"
#include "tests/support/TestSupport.h"
#include "platform/sys/Seam.h"
#include "sources/SourceCharts.h"
#include "support/SourceChartsRecorder.h"
#include "ui/HistogramWindowParts.h"
#include "ui/ResultAssessment.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

// Readable failure messages for texts.

namespace {

// Six classes centred at -2.5 .. 2.5 (width 1), 1/6 each.
struct Histogram {
    tPoleP p{};
    tPolePP para{};
    Histogram()
    {
        for (int i = 1; i <= 6; ++i)
            p[i] = 1.0 / 6;
        para[1] = 6;
        para[2] = -2.5;
        para[3] = 2.5;
        para[5] = 1;
        para[6] = 600;
    }
    FailureDetailInput Detail(double limit, bool pure, double zoneOne = 0, double pf0 = 0) const
    {
        AssessmentInput a;
        a.p = &p;
        a.para = &para;
        a.limit = limit;
        a.pf0 = pf0;
        a.kvantilOd1 = zoneOne;
        a.discrete = !pure;
        FailureDetailInput in;
        in.p = &p;
        in.c1 = para[2];
        in.w = para[5];
        in.N = 6;
        in.pureDiscrete = pure;
        in.r = NajdiPoruchu(a, true);
        in.kvantilOd1 = zoneOne;
        return in;
    }
};

QString F(double v) { return u"      "_s + StrNaCarku(v); }

TEST(FailureDetail, PointTableAroundANonZeroLimit)
{
    // Limit 0.25 lies inside the class [0, 1]: the left point is 0, which must not be
    // taken for the limit.
    const Histogram h;
    const FailureDetailInput in = h.Detail(0.25, false, 0.01);
    ASSERT_DOUBLE_EQ(in.r.ffa, 0);
    ASSERT_DOUBLE_EQ(in.r.ff0, 0.25);
    EXPECT_EQ(FailureClassCount(in), 4);
    const double ppx = 0.5 + 0.25 / 6;
    EXPECT_NEAR(FailureProbability(in), ppx + 0.01, 1e-12);

    const FailurePointTable t = FailurePointRows(in, false);
    EXPECT_EQ(t.RadPor, 3) << "the bound 0.5 lies above the limit";
    EXPECT_EQ(t.cells[1][1], StrNaCarku(0));
    EXPECT_EQ(t.cells[1][3], F(0.5));
    // Row 2: the failure point at the limit itself, with the assessed probability.
    EXPECT_EQ(t.cells[2][1], StrNaCarku(0.25));
    EXPECT_EQ(t.cells[2][3], F(ppx + 0.01));
    // Row 3: class 4 at its bound 0.5, F at the class middle.
    EXPECT_EQ(t.cells[3][0], u"       4"_s);
    EXPECT_EQ(t.cells[3][1], StrNaCarku(0.5));
    EXPECT_EQ(t.cells[3][2], u"    "_s + StrNaCarku(1.0 / 6));
    EXPECT_EQ(t.cells[3][3], F(0.5 + 1.0 / 12));
    EXPECT_EQ(t.cells[4][1], StrNaCarku(1));
    EXPECT_EQ(t.cells[4][3], F(4.0 / 6));
}

TEST(FailureDetail, RowOrderByWhereTheLimitFalls)
{
    const Histogram h;
    const struct {
        const char* name;
        double limit;
        int radPor;
        double row2x, row3x;  // x cells of rows 2 and 3
        bool row4Empty;
    } cases[] = {
        // Both limits lie in the class [-2, -1] whose middle bound is -1.5.
        {"bound below the limit", -1.25, 2, -1.5, -1.25, false},
        {"bound above the limit", -1.75, 3, -1.75, -1.5, false},
        // The limit on the bound of the class: no failure row.
        {"limit on the bound", -1.5, 2, -1.5, -1, true},
        // The limit on the right point.
        {"limit on a class edge", 1.0, 2, 1.5, 2, true},
    };
    for (const auto& c : cases) {
        const FailureDetailInput in = h.Detail(c.limit, false);
        const FailurePointTable t = FailurePointRows(in, true);
        EXPECT_EQ(t.RadPor, c.radPor) << c.name;
        EXPECT_EQ(t.cells[2][1], StrNaCarku(c.row2x)) << c.name;
        EXPECT_EQ(t.cells[3][1], StrNaCarku(c.row3x)) << c.name;
        EXPECT_EQ(t.cells[4][1].isEmpty(), c.row4Empty) << c.name;
    }
}

TEST(FailureDetail, ExtraClassOnlyWhenTheClassEndsBelowTheLimit)
{
    // The failure class is the bracket class below the limit; its upper bound lies below
    // zero for a negative limit, yet the limit is the rule's measure.
    const Histogram h;
    const struct {
        double limit;
        bool pure;
        int expected;
    } cases[] = {
        {-1.75, false, 2},  // class [-2, -1] ends above the limit: no extra class
        {-1.75, true, 1},   // point classes: the bracket point, never one more
        {0.25, false, 4},
    };
    for (const auto& c : cases) {
        FailureDetailInput in = h.Detail(c.limit, c.pure);
        EXPECT_EQ(FailureClassCount(in), c.expected) << c.limit << " pure " << c.pure;
    }
    // A bracket whose class ends below the limit shows the next class too.
    FailureDetailInput in = h.Detail(0.25, false);
    in.r.pn0 = 3;  // class [-1, 0] ends at 0 < 0.25
    EXPECT_EQ(FailureClassCount(in), 4);
    in.pureDiscrete = true;
    EXPECT_EQ(FailureClassCount(in), 3);
}

TEST(FailureDetail, MessageTextNamesTheAssessedProbability)
{
    const Histogram h;
    const FailureDetailInput in = h.Detail(0.25, false, 0.01);
    const QString text = FailureMessageText(in, false);
    const auto num = [](double v) { return FloatToStrF(v, ffFixed, 14, 12); };
    EXPECT_TRUE(text.startsWith(QString(31, u' ') + TextCis(201, false) + u"1 (0) "_s));
    EXPECT_TRUE(text.contains(u"x (0) =  "_s + num(0.25)));
    EXPECT_TRUE(text.contains(u" (0) = "_s + num(in.r.ppx)));
    EXPECT_TRUE(text.endsWith(TextCis(207, false) + num(in.r.ppx + 0.01)));
    EXPECT_EQ(text.count(u"\r\n"_s), 6);
}

class FailureDetailWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ResetRunState();
        uitest::CreateResultWindows();
        InstallFailureDetail();
        // Placeholder series whatever an earlier test installed.
        previousFactory = SetHistogramSeriesFactory({});
        CreateMainSeries(Application);
        Form20->Label5->SetCaption(u"Probability of Failures"_s);
        ProjectData& P = Project();
        P.PoleGraf = h.p;
        P.PoleParaGraf = h.para;
        P.Kvantil_od_1 = 0.01;
        LastAssessment() = h.Detail(0.25, false, 0.01).r;
        dialogs.defaultMessageAnswer = mrOk;
    }
    void TearDown() override
    {
        DestroyMainSeries();
        SetHistogramSeriesFactory(previousFactory);
        uitest::CloseResultWindows();
    }
    Histogram h;
    HistogramSeriesFactory previousFactory;
    testsupport::SourceChartsRecorder charts;
    SeamGuard<ISourceCharts> chartsSeam{&charts};
    Dialogs::ScriptedResponder dialogs;
    Dialogs::ResponderGuard guard{&dialogs};
};

TEST_F(FailureDetailWindow, WindowShowsTheAssessedProbabilityNotTheRunCounter)
{
    Project().VyslHist = true;
    DetailClick();
    EXPECT_TRUE(dialogs.messages().empty());
    ASSERT_TRUE(Form20->Visible());
    EXPECT_FALSE(Form2->Enabled());
    const double pf = LastAssessment().ppx + 0.01;
    EXPECT_EQ(Form20->Label7->Caption(), u"Probability of Failures   :   "_s + StrNaCarku1(pf));
    EXPECT_EQ(Form20->GroupBox1->Caption(), u"  "_s + TextCis(201) + u"4  "_s);
    EXPECT_EQ(Form20->StringGrid3->Cells(1, 0), u"   4 / 6"_s);
    EXPECT_EQ(Form20->StringGrid3->Cells(1, 2), u"  "_s + StrNaCarku(0.5));
    EXPECT_EQ(Form20->StringGrid1->Cells(1, 2), StrNaCarku(0.25));
    // The class list: a bound before class 1 and after every class, no total row.
    EXPECT_EQ(Form20->StringGrid2->RowCount(), 2 * 4 + 2);
    EXPECT_EQ(Form20->StringGrid2->Cells(1, 1), StrNaCarku(-3));
    EXPECT_EQ(Form20->StringGrid2->Cells(1, 9), StrNaCarku(1));
    EXPECT_EQ(FailureDetailBars().size(), 4u);

    Form20->Close();
    EXPECT_TRUE(Form2->Enabled());
    EXPECT_FALSE(Form20->CheckBox1->Checked());
}

TEST_F(FailureDetailWindow, BarsAndDataLabelsFollowTheOptions)
{
    Project().VyslHist = true;
    Project().ColorPor = 0x0000FF;
    DetailClick();
    auto* series = dynamic_cast<RecordedHistogramSeries*>(MainSeries().Serie7);
    ASSERT_NE(series, nullptr);
    ASSERT_EQ(series->Points().size(), 4u);
    EXPECT_EQ(series->ParentChart(), static_cast<TControl*>(Form20->Chart1));
    // The bars carry the cross cursor; the chart keeps its own.
    EXPECT_EQ(histwin::LookOf(series).cursor, crCross);
    EXPECT_NE(Form20->Chart1->Cursor(), crCross);
    EXPECT_DOUBLE_EQ(series->Points()[3].value, 1.0 / 6);
    EXPECT_EQ(series->Points()[3].color, TColor(0x0000FF));
    // Told once the last bar is in, so series computed from it follow.
    EXPECT_EQ(series->PointsWhenFilled(), 4);

    // A new content while the labels are hidden waits for them to be shown.
    charts.record.clear();
    Form20->CBMarks->SetItemIndex(3);
    if (Form20->CBMarks->OnChange)
        Form20->CBMarks->OnChange(Form20->CBMarks);
    EXPECT_TRUE(charts.record.isEmpty());
    Form20->SpinEdAngle->SetValue(45);
    Form20->CheckBox1->SetChecked(true);  // rebuilds with the labels shown
    ASSERT_FALSE(charts.record.isEmpty());
    EXPECT_EQ(charts.record.last(), u"marks 3 45 1 #.### E-"_s);
}

TEST_F(FailureDetailWindow, WithoutResultsTheValuesComeAsAMessage)
{
    DetailClick();
    EXPECT_FALSE(Form20->Visible());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const Dialogs::MessageRequest m = dialogs.messages()[0];
    EXPECT_EQ(m.caption, TextCis(2) + TextCis(181));
    EXPECT_EQ(m.type, Dialogs::mtInformation);
    EXPECT_TRUE(m.text.endsWith(FloatToStrF(LastAssessment().ppx + 0.01, ffFixed, 14, 12)));
    EXPECT_TRUE(Form2->Enabled());
}

TEST_F(FailureDetailWindow, PointTableRowAtTheLimitIsHighlighted)
{
    Project().VyslHist = true;
    DetailClick();
    TRecordingCanvas canvas;
    for (int row = 0; row < 5; ++row)
        Form20->StringGrid1->OnDrawCell(nullptr, &canvas, 1, row, TRect{0, 0, 10, 10}, 0);
    ASSERT_EQ(canvas.ops.size(), 2u) << "one fill and the text again, for row 3 only";
    EXPECT_EQ(canvas.ops[0].brush, TColor(0xE1EBFF));
    EXPECT_EQ(canvas.ops[1].text, Form20->StringGrid1->Cells(1, 3));
}

TEST_F(FailureDetailWindow, DescriptionTableOfTheShownClasses)
{
    TabVysClick();
    ASSERT_TRUE(Form21->Visible());
    EXPECT_TRUE(Form21->Caption().startsWith(TextCis(196)));
    EXPECT_EQ(Form21->Hint(), Form21->Caption());
    TStringGrid* g = Form21->StringGrid1;
    EXPECT_EQ(g->RowCount(), 2 * 4 + 2);
    EXPECT_EQ(g->Cells(1, 1), StrNaCarku(-3));
    EXPECT_EQ(g->Cells(4, 1), u"    "_s + StrNaCarku(0));
    EXPECT_EQ(g->Cells(0, 8), TCetnost(5, 4));
    EXPECT_EQ(g->Cells(3, 8), TCetnost(12, 1.0 / 6 * 600));
    EXPECT_EQ(g->Cells(4, 8), u"    "_s + StrNaCarku(3.5 / 6));
    EXPECT_EQ(g->Cells(4, 9), u"    "_s + StrNaCarku(4.0 / 6));

    Form2->ChB_TypHist->SetChecked(true);
    TabVysClick();
    ASSERT_TRUE(Form3->Visible());
    EXPECT_EQ(Form3->Caption(), Form21->Caption() + u" (Pure discrete)"_s);
    EXPECT_EQ(Form3->Hint(), Form21->Hint());  // the same hint, without the kind
    EXPECT_EQ(Form3->StringGrid1->RowCount(), int(LastAssessment().pn0) + 1);
}

TEST(FailureDetailSettings, ReadAtCreationAndWrittenAtClose)
{
    testsupport::TempHome home;
    const QString ini = home.file(u"Ormeta.INI"_s);
    ASSERT_TRUE(testsupport::writeFile(
        ini, "[--  Setting  --]\r\nCBMarks.ItemIndex - FORM20=4\r\nSpinEdAngle.Value - FORM20=45\r\n"
             "[--  Position  --]\r\nDetailPoruchy-Form20.left=20\r\nDetailPoruchy-Form20.top=30\r\n"));
    ResetApplication();
    OpenConfig(ini);
    Application->CreateForm(Form20);
    InstallFailureDetail();
    EXPECT_EQ(Form20->CBMarks->ItemIndex(), 4);
    EXPECT_EQ(Form20->SpinEdAngle->Value(), 45);
    EXPECT_EQ(Form20->Left(), 20);
    EXPECT_EQ(Form20->Top(), 30);

    Form20->CBMarks->SetItemIndex(1);
    Form20->SpinEdAngle->SetValue(120);
    Form20->Show();
    Form20->Close();
    const TIniFile& stored = *Config();
    EXPECT_EQ(stored.ReadInteger(ConfigSection::Setting, u"CBMarks.ItemIndex - FORM20"_s, -1), 1);
    EXPECT_EQ(stored.ReadInteger(ConfigSection::Setting, u"SpinEdAngle.Value - FORM20"_s, -1), 120);
    EXPECT_EQ(stored.ReadInteger(ConfigSection::Position, u"DetailPoruchy-Form20.Width"_s, -1),
              Form20->Width());
    CloseConfig();
    ResetApplication();
    Form20 = nullptr;
}

}  // namespace
