// The distribution-function window: bar heights and labels, the list of F at bounds and
// centres, the pop-up value table, the highlighting and the window's close.
#include "ui/DistributionFunction.h"

#include "core/ChartHooks.h"
#include "core/ProjectData.h"
#include "core/Language.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm23.h"
#include "core/forms/TForm27.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"
#include "core/HistogramLabels.h"
#include "ui/HistogramWindow.h"
#include "ui/HistogramWindowState.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <ostream>
#include <vector>

using namespace Qt::StringLiterals;

// Readable failure messages for texts.

namespace {

// Three classes used from index 1, with cumulative sums 0.2, 0.5 and 1.0. The last centre is
// deliberately off the even grid, so a test can tell the stored value from a computed one.
struct DistributionBuffer {
    tPoleP p{};
    tPolePP para{};
    DistributionBuffer()
    {
        p[1] = 0.2;
        p[2] = 0.3;
        p[3] = 0.5;
        para[1] = 3;
        para[2] = 0.1;
        para[3] = 0.30000001;  // the stored last centre, not 0.1 + 2 * 0.1
        para[5] = 0.1;
    }
};

TEST(DistributionFunction, BarsAreCumulativeAndTheLastTakesTheStoredCentre)
{
    const DistributionBuffer b;
    const auto bars = DistributionBars(b.p, b.para, false);
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_DOUBLE_EQ(bars[0].F, 0.2);
    EXPECT_DOUBLE_EQ(bars[1].F, 0.5);
    EXPECT_DOUBLE_EQ(bars[2].F, 1.0);
    EXPECT_EQ(bars[0].label, StrBottomGraf(0.1));
    EXPECT_EQ(bars[2].label, StrBottomGraf(0.30000001));
    // The label is a formatted text and could hide so small a difference, so the number itself is
    // compared too.
    EXPECT_DOUBLE_EQ(DistributionX(b.para, 3), 0.30000001);
    const auto byIndex = DistributionBars(b.p, b.para, true);
    // Labels by index count from zero: class 1 is "0" and class 3 is "2".
    EXPECT_EQ(byIndex[0].label, u"0"_s);
    EXPECT_EQ(byIndex[2].label, u"2"_s);
}

TEST(DistributionFunction, ListRowsOfBothClassKinds)
{
    const DistributionBuffer b;
    // Interval classes give 2 * 3 + 1 = 7 rows, bounds and centres in turn. At a centre F takes
    // half of its own class: 0.2 / 2 = 0.1 for class 1 and 0.2 + 0.3 / 2 = 0.35 for class 2. The
    // first bound is 0.1 - 0.05 = 0.05, where F is still 0.
    const auto interval = DistributionListRows(b.p, b.para, true);
    ASSERT_EQ(interval.size(), 7u);
    EXPECT_EQ(interval[0][1], StrNaCarku(0.05));
    EXPECT_EQ(interval[0][2], StrNaCarku(0));
    EXPECT_EQ(interval[1][0], TCetnost(4, 1));
    EXPECT_EQ(interval[1][2], StrNaCarku(0.1)) << "F at the middle of class 1";
    EXPECT_EQ(interval[3][2], StrNaCarku(0.35));
    EXPECT_EQ(interval[6][1], StrNaCarku(0.35));
    EXPECT_EQ(interval[6][2], StrNaCarku(1.0)) << "the last bound carries the whole sum";

    // Point classes have no bounds, so there is one row per class, and F includes the whole class:
    // 0.2 + 0.3 = 0.5 at the second point.
    const auto points = DistributionListRows(b.p, b.para, false);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[1][1], StrNaCarku(0.2));
    EXPECT_EQ(points[1][2], StrNaCarku(0.5));
}

TEST(DistributionFunction, ValueTableIndexBlanks)
{
    // The blanks go 5, 4, 2, 1 as the digits go from one to four, so the text is six characters
    // wide up to 99 and five from 100 on. Padding to one fixed width would not give these texts.
    const struct {
        int i;
        const char* text;
    } cases[] = {{1, "     1"}, {9, "     9"}, {10, "    10"}, {99, "    99"},
                 {100, "  100"}, {999, "  999"}, {1000, " 1000"}, {1024, " 1024"}};
    for (const auto& c : cases)
        EXPECT_EQ(ValueTableIndex(c.i), QString::fromLatin1(c.text)) << c.i;
}

// The forms must exist before InstallDistributionFunction, which copies a colour from Form2 to
// Form23. TearDown clears the form globals itself, so the next test does not start with this
// test's pointers, and puts back the series factory that SetUp replaced.
class DistributionWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ResetApplication();
        ResetProjectData();
        SetDefaultLanguageCzech(false);
        previousFactory = SetHistogramSeriesFactory({});  // placeholder series
        Application->CreateForm(Form2);
        Application->CreateForm(Form23);
        Application->CreateForm(Form27);
        InstallDistributionFunction();
        const DistributionBuffer b;
        Project().PoleGraf = b.p;
        Project().PoleParaGraf = b.para;
    }
    void TearDown() override
    {
        ResetApplication();
        Form1 = nullptr;
        Form2 = nullptr;
        Form23 = nullptr;
        Form27 = nullptr;
        SetHistogramSeriesFactory(previousFactory);
        SetDefaultLanguageCzech(true);
    }
    HistogramSeriesFactory previousFactory;
};

TEST_F(DistributionWindow, OpensWithItsListAndClosesBackToTheHistogramWindow)
{
    KrivkaTrvaniClick();
    ASSERT_TRUE(Form23->Visible());
    EXPECT_FALSE(Form2->Enabled());
    TStringGrid* g = Form23->StringGrid2;
    // One heading row plus the seven list rows, so the last bound with F = 1 is grid row 7.
    EXPECT_EQ(g->RowCount(), 2 * 3 + 2);
    EXPECT_EQ(g->Cells(2, 0), u"     F(x)"_s);
    EXPECT_EQ(g->Cells(2, 7), StrNaCarku(1.0));

    // Class rows are painted, bound rows and the last row keep the grid's drawing.
    TRecordingCanvas canvas;
    // Each row gets a rectangle whose top is ten times its number, so `Top / 10` below recovers
    // the row from a recorded fill. The heading row 0 is left out.
    for (int row = 1; row < g->RowCount(); ++row)
        g->OnDrawCell(nullptr, &canvas, 0, row, TRect{0, row * 10, 10, row * 10 + 10}, 0);
    std::vector<int> painted;
    for (const auto& op : canvas.ops)
        if (op.kind == TRecordingCanvas::Op::Fill) {
            painted.push_back(op.rect.Top / 10);
            EXPECT_EQ(op.brush, TColor(0xDEEDDE));
        }
    EXPECT_EQ(painted, (std::vector<int>{2, 4, 6}));

    Form23->Close();
    EXPECT_TRUE(Form2->Enabled());
}

TEST_F(DistributionWindow, PopUpValueTable)
{
    KrivkaTrvaniClick();
    // The value table belongs to the open distribution window, whose caption it takes as its hint,
    // so that window is opened first.
    PopisClick();
    ASSERT_TRUE(Form27->Visible());
    TStringGrid* g = Form27->StringGrid1;
    EXPECT_EQ(g->RowCount(), 4);
    EXPECT_EQ(g->Cells(0, 0), u"  I n t"_s);
    EXPECT_EQ(g->Cells(0, 3), u"     3"_s);
    EXPECT_EQ(g->Cells(1, 3), StrNaCarku(0.30000001));
    EXPECT_EQ(g->Cells(2, 2), StrNaCarku(0.5));
    EXPECT_EQ(Form27->Hint(), Form23->Caption());
}

// A window made again where a freed one lay is a new window: it gets a series of its own,
// and the freed window's series went with it.
TEST_F(DistributionWindow, AWindowMadeAgainAtTheSameAddressGetsItsOwnSeries)
{
    // Counts the series alive at the moment: one up on construction, one down on destruction. The
    // counter is shared, so it stays valid for whichever series is destroyed last.
    struct Counted : RecordedHistogramSeries {
        Counted(const QString& name, std::shared_ptr<int> live) : RecordedHistogramSeries(name), live_(std::move(live))
        {
            ++*live_;
        }
        ~Counted() override { --*live_; }
        std::shared_ptr<int> live_;
    };
    const auto live = std::make_shared<int>(0);
    int made = 0;
    std::vector<TComponent*> owners;
    // The factory captures `made` and `owners` by reference and must be replaced before this test
    // returns.
    SetHistogramSeriesFactory([&made, &owners, live](TComponent* owner, const QString& name)
                                  -> std::unique_ptr<IHistogramSeries> {
        ++made;
        owners.push_back(owner);
        return std::make_unique<Counted>(name, live);
    });
    TForm23* const designed = Form23;
    // Both rounds construct the form in this one buffer, so the addresses are equal. A series
    // looked up by address alone would be reused in round 2, and `made` would stay at 1.
    alignas(TForm23) unsigned char place[sizeof(TForm23)];
    for (int round = 1; round <= 2; ++round) {
        Form23 = new (place) TForm23(nullptr);
        KrivkaTrvaniClick();
        EXPECT_EQ(made, round);
        EXPECT_EQ(*live, 1);
        EXPECT_EQ(owners.back(), static_cast<TComponent*>(Form23));
        // Placement new has no matching delete here, so the destructor is called directly; it must
        // take the series with it.
        Form23->~TForm23();
        EXPECT_EQ(*live, 0) << "the series outlived its window";
    }
    // Form23 still points at the destroyed form in the buffer, so the form made in SetUp is put
    // back before TearDown.
    Form23 = designed;
    SetHistogramSeriesFactory({});
}

// The chart is titled by the bare title of the charted object and the source line.
TEST_F(DistributionWindow, TitledByTheBareTitleAndTheSourceLine)
{
    // The prefixed title is set as well, to show that the chart takes "R" from `NadpisGraf3` and
    // not this text.
    Project().NadpisGraf1 = u"Histogram  : R"_s;
    Project().NadpisGraf2 = u"( R.dis )"_s;
    HistWindow().NadpisGraf3 = u"R"_s;
    KrivkaTrvaniClick();
    EXPECT_EQ(Form23->Chart1L->Title, (QStringList{u"R"_s, u"( R.dis )"_s}));
}

// Switching the class axis here switches the whole program: the histogram window behind is
// drawn again with the new labels, and stays disabled while this window is open.
TEST_F(DistributionWindow, AxisChoiceRedrawsTheHistogramWindowBehind)
{
    // SetUp makes no main window, so the test that redraws the histogram window creates it here.
    Application->CreateForm(Form1);
    Form2->Show();
    HistWindow().ZNadpis1 = u"R"_s;
    KrivkaTrvaniClick();
    ASSERT_FALSE(Form2->Enabled());
    for (const int item : {1, 0}) {
        SCOPED_TRACE(item);
        Form23->CBValInd->SetItemIndex(item);
        // The handler is called directly with the box as sender, standing in for a user's choice.
        // Item 1 labels the bars by value, item 0 by index.
        Form23->CBValInd->OnChange(Form23->CBValInd);
        // An assertion that stops the test, because `front()` on an empty list is undefined.
        ASSERT_FALSE(ChartedBars().empty());
        const QString first = item == 1 ? StrBottomGraf(0.1) : u"0"_s;
        EXPECT_EQ(ChartedBars().front().label, first);
        EXPECT_EQ(Form2->CBValInd->ItemIndex(), item);
        EXPECT_FALSE(Form2->Enabled());
        EXPECT_TRUE(Form23->Visible());
    }
}

// The angle caption takes the histogram window's caption colour when the window is made.
TEST_F(DistributionWindow, AngleCaptionTakesTheHistogramWindowsColour)
{
    Form2->Label1->SetFontColor(TColor(0x0080FF));
    // SetUp has already run this once with the old colour, so it is run again for the new one to
    // be copied.
    InstallDistributionFunction();
    EXPECT_EQ(Form23->Label1->Font().Color, TColor(0x0080FF));
}

TEST_F(DistributionWindow, AngleChangeHidesTheLabels)
{
    // Ticked first, so the last check passes only if the change of angle has cleared it.
    Form23->CheckBox1->SetChecked(true);
    Form23->SpinEdAngle->SetValue(45);
    if (Form23->SpinEdAngle->OnChange)
        Form23->SpinEdAngle->OnChange(Form23->SpinEdAngle);
    EXPECT_FALSE(Form23->CheckBox1->Checked());
}

}  // namespace
