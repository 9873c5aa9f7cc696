// Spreadsheet hand-over: the worksheet layout cell by cell for both class kinds, with and
// without the failure detail window, the workbook the command writes read back, and the
// messages when no application opens it; the word-processor command.
#include "ui/OfficeHandOver.h"

#include "ui/ThreeClasses.h"

#include "ui/ResultWindows.h"

#include "core/Catalogue.h"
#include "core/Language.h"
#include "core/ProjectData.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm20.h"
#include "core/forms/TForm21.h"
#include "core/forms/TForm3.h"
#include "platform/office/Office.h"
#include "platform/shell/Shell.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ModalResults.h"
#include "platform/ui/StdControls.h"
#include "tests/support/TestSupport.h"
#include "ui/ResultAssessment.h"

#include <gtest/gtest.h>

#include <functional>

#include <ostream>

using namespace Qt::StringLiterals;

// Readable failure messages for texts.
using office::SheetCells;

namespace {

// Checks the hand-over at two levels that share one three-class example. The layout tests pass a
// hand-built input straight to HandOverCells and inspect the returned cells. The command tests put
// the same example into the global project and the result windows, run a command, and then look at
// what the recording shell and the scripted dialogs received. Nothing is really opened: the
// recorded call names the written file, which is read back into cells so that both levels are
// compared by row and column.
struct Example : uitest::ThreeClasses {
    HandOverInput Input(bool pure, bool failure) const
    {
        HandOverInput in;
        in.title = u"Description "_s;
        in.pureDiscrete = pure;
        in.failureShown = failure;
        // Only a pointer goes into the input, so the Example has to outlive each use of what this
        // returns.
        in.p = &p;
        in.c1 = 10;
        in.w = 2;
        in.S = 1000;
        in.n = 3;
        // Label and value differ for each index, so a shifted row shows up: index 0 lands in sheet
        // row 3 and index 11 in row 14.
        for (int i = 0; i < 12; ++i)
            in.characteristics[size_t(i)] = {u"L"_s + QString::number(i + 1),
                                             QString::number(i + 1)};
        // The leading blanks are deliberate: the layout has to carry headers and labels over
        // unchanged.
        in.headers = {u" Intervals"_s, u"       x"_s, u" P(x)"_s, u"   Frequency"_s, u" F(x)"_s};
        in.totalLabel = u"   T o t a l "_s;
        in.totalProbability = u"1.00000"_s;
        return in;
    }
};

TEST(HandOverLayout, DiscreteTableRowByRow)
{
    const Example ex;
    const SheetCells s = HandOverCells(ex.Input(false, false));
    EXPECT_EQ(s.Get(1, 1), u"Description "_s);
    EXPECT_EQ(s.Get(3, 1), u"L1"_s);
    EXPECT_EQ(s.Get(14, 2), u"12"_s);
    EXPECT_FALSE(s.Has(15, 1)) << "median and mode are not written";
    EXPECT_EQ(s.Get(16, 4), u"   Frequency"_s);
    // Class rows alternate with bound rows. Class 1 has x = 10 and width 2, so its bounds are 9
    // and 11; its frequency is 0.25 * 1000 = 250, and F(x) at its middle is 0.125, half of the way
    // from 0 to 0.25.
    const struct {
        int row;
        std::array<const char16_t*, 5> cells;  // nullptr: the cell stays empty
    } rows[] = {
        {17, {nullptr, u"9", nullptr, nullptr, u"0"}},
        {18, {u"1", u"10", u"0.25", u"250", u"0.125"}},
        {19, {nullptr, u"11", nullptr, nullptr, u"0.25"}},
        {20, {u"2", u"12", u"0.5", u"500", u"0.5"}},
        {22, {u"3", u"14", u"0.25", u"250", u"0.875"}},
        {23, {nullptr, u"15", nullptr, nullptr, u"1"}},
        {24, {nullptr, u"   T o t a l ", u"1.00000", u"1000", nullptr}},
    };
    for (const auto& r : rows)
        for (int c = 0; c < 5; ++c) {
            const char16_t* want = r.cells[size_t(c)];
            // Presence is tested apart from the text, so a cell written where none belongs fails
            // too.
            EXPECT_EQ(s.Has(r.row, c + 1), want != nullptr) << r.row << "," << c + 1;
            if (want) {
                EXPECT_EQ(s.Get(r.row, c + 1), QString::fromUtf16(want)) << r.row << "," << c + 1;
            }
        }
    // Header in row 16, then 4 bounds and 3 classes in rows 17 to 23, then the total.
    EXPECT_EQ(s.RowCount(), 24);
}

TEST(HandOverLayout, PureDiscreteAndFailureSide)
{
    const Example ex;
    const SheetCells pure = HandOverCells(ex.Input(true, false));
    // Without bound rows the classes follow each other directly from row 17, and F(x) is the full
    // running sum: 0.25 after the first class instead of 0.125.
    EXPECT_EQ(pure.Get(17, 1), u"1"_s);
    EXPECT_EQ(pure.Get(17, 5), u"0.25"_s);
    EXPECT_EQ(pure.Get(19, 2), u"14"_s);
    EXPECT_EQ(pure.Get(19, 5), u"1"_s);
    EXPECT_EQ(pure.Get(20, 2), u"   T o t a l "_s);
    EXPECT_EQ(pure.Get(20, 4), u"1000"_s);

    HandOverInput in = ex.Input(false, true);
    in.n = 2;
    const SheetCells failure = HandOverCells(in);
    EXPECT_EQ(failure.RowCount(), 21) << "two classes with their bounds, no totals row";
    // The upper bound of class 2 carries 0.25 + 0.5; the sum stops there because the third class
    // is left out.
    EXPECT_EQ(failure.Get(21, 5), u"0.75"_s);
}

TEST(HandOverLayout, ValuesAreSummedClassByClass)
{
    // x grows by the class width added to the previous x, as the table always did.
    Example ex;
    HandOverInput in = ex.Input(true, false);
    in.c1 = 0.1;
    in.w = 0.1;
    const SheetCells s = HandOverCells(in);
    long double x = 0;
    for (int i = 1; i <= 3; ++i)
        x += 0.1;
    // The expected text comes from the same repeated addition, not from a literal 0.3, so both
    // sides carry the same rounding. Row 19 is the third class.
    EXPECT_EQ(s.Get(19, 2), TiskPrv(x));
}

class HandOverCommand : public testing::Test {
protected:
    void SetUp() override
    {
        uitest::CreateResultWindows();
        // The two windows get different captions, so the title cell shows which one the command
        // read.
        Form21->SetCaption(u"  Ormeta : Description "_s);
        Form3->SetCaption(u" Histogram description"_s);
        office::SetHandOverFolder(home.file(u"office"_s));
        ProjectData& P = Project();
        Example().IntoChartBuffer();
        for (int c = 1; c <= 5; ++c)
            P.TextExcel[c] = u"H"_s + QString::number(c);
        Form2->StringGrid1->SetCells(1, 0, u"       3"_s);
        // Nine grid rows match sheet rows 16 to 24: header, seven bound and class rows, total. The
        // total probability sits in the last one, index 8.
        Form2->StringGrid2->SetRowCount(9);
        Form2->StringGrid2->SetCells(2, 8, u"     1.00000"_s);
        dialogs.defaultMessageAnswer = mrOk;
    }
    void TearDown() override
    {
        uitest::CloseResultWindows();
    }
    // Reads back the file named by the latest shell call. With no call it returns empty cells, so
    // the caller's comparisons fail instead of back() being used on an empty list.
    SheetCells Opened()
    {
        SheetCells cells;
        if (shell.calls.empty())
            return cells;
        EXPECT_TRUE(office::ReadXlsxCells(testsupport::readFile(shell.calls.back().program), cells));
        return cells;
    }

    testsupport::TempHome home;
    Shell::ShellRecorder shell;
    Dialogs::ScriptedResponder dialogs;
    // Declared after the responder it points to, so it is destroyed first.
    Dialogs::ResponderGuard guard{&dialogs};
};

TEST_F(HandOverCommand, HistogramWindowWritesTheWholeTable)
{
    ASSERT_TRUE(KontTiskClick(2));
    const SheetCells s = Opened();
    EXPECT_EQ(s.Get(1, 1), u"  Ormeta : Description "_s) << "the Discrete table's caption";
    EXPECT_EQ(s.Get(3, 1), Project().PoleExcel[1][1]);
    // PoleExcel row i lands in sheet row i + 2, so row 5 shows entry 3.
    EXPECT_EQ(s.Get(5, 2), Project().PoleExcel[3][2].trimmed()) << "number cells without blanks";
    EXPECT_EQ(s.Get(16, 3), u"H3"_s);
    EXPECT_EQ(s.Get(22, 3), u"0.25"_s);
    EXPECT_EQ(s.Get(24, 2), TextCis(195));
    EXPECT_EQ(s.Get(24, 3), u"1.00000"_s);
    EXPECT_EQ(s.Get(24, 4), u"1000"_s);
    EXPECT_DOUBLE_EQ(Project().SumaCetn, 1000);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(HandOverCommand, WithTheFailureDetailOpenOnlyItsClasses)
{
    Form20->SetVisible(true);
    // Two of the three classes belong to the failure side, which leaves rows 17 and 18 below the
    // header.
    LastAssessment().pn0 = 2;
    Form2->ChB_TypHist->SetChecked(true);
    ASSERT_TRUE(KontTiskClick(2));
    const SheetCells s = Opened();
    EXPECT_EQ(s.Get(1, 1), u" Histogram description  ("_s + TextCis(304) + u")"_s);
    EXPECT_EQ(s.Get(18, 1), u"2"_s);
    EXPECT_FALSE(s.Has(19, 1));
    EXPECT_EQ(s.RowCount(), 18) << "no totals row";
    EXPECT_EQ(s.Get(6, 2), Project().PoleExcel[4][2].trimmed()) << "characteristics of the whole histogram";
}

TEST_F(HandOverCommand, NoApplicationAndBadClassCount)
{
    shell.result = false;
    EXPECT_FALSE(KontTiskClick(21));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].caption, u"Upozornění"_s);
    EXPECT_EQ(dialogs.messages()[0].text, u"Propojení na aplikaci Microsoft Excel není dostupné ..."_s);

    shell.calls.clear();
    Form2->StringGrid1->SetCells(1, 0, u"abc"_s);
    EXPECT_FALSE(KontTiskClick(3));
    // The shell is still set to fail, so the false result alone would not prove an early stop; the
    // empty call list does.
    EXPECT_TRUE(shell.calls.empty()) << "nothing handed over";
    // The count includes the message from the first half, as the dialogs were not cleared.
    EXPECT_EQ(dialogs.messages().size(), 2u);
}

// The desktop took the file but found no application for it only later: the user hears
// of it as when no application was there at all.
TEST_F(HandOverCommand, NoApplicationFoundLaterIsReportedToo)
{
    const struct {
        const char* what;
        std::function<bool()> command;
        QString text;
    } cases[] = {
        {"spreadsheet", [] { return KontTiskClick(2); },
         u"Propojení na aplikaci Microsoft Excel není dostupné ..."_s},
        {"word processor", [] { return OtevriWordClick(); },
         u"Propojení na aplikaci Microsoft Word není dostupné ..."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both records are emptied for each case, so the counts of one below belong to the current
        // command.
        shell.calls.clear();
        dialogs.asked.clear();
        EXPECT_TRUE(c.command());
        EXPECT_TRUE(dialogs.messages().empty());
        ASSERT_EQ(shell.calls.size(), 1u);
        ASSERT_TRUE(bool(shell.calls[0].onLateFailure)) << "the late answer reaches the command";
        // Plays the desktop's late answer by hand; the reason given here does not appear in the
        // expected message.
        shell.calls[0].onLateFailure(u"xdg-open ended with status 3"_s);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].caption, u"Upozornění"_s);
        EXPECT_EQ(dialogs.messages()[0].text, c.text);
    }
}

TEST_F(HandOverCommand, WordProcessorGetsANewEmptyDocument)
{
    EXPECT_TRUE(OtevriWordClick());
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_TRUE(shell.calls[0].program.endsWith(u".odt"_s));
    // The first command raised no message, so the single one counted below comes from this
    // refusal.
    shell.result = false;
    EXPECT_FALSE(OtevriWordDetailClick());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.contains(u"Word"_s));
}

}  // namespace
