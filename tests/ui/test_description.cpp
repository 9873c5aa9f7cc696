// Description tables and the histogram file listing: cell colours of both tables, the
// numbered and coloured listing, the listed file's name (a dot in a folder name must not
// cut it), the command reading a real file, and a file that cannot be opened.
#include "ui/DescriptionTables.h"

#include "core/Language.h"
#include "core/ProjectData.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm10.h"
#include "core/forms/TForm13.h"
#include "core/forms/TForm19.h"
#include "core/forms/TForm2.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/ModalResults.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"
#include "tests/support/TestSupport.h"
#include "ui/HistogramWindowState.h"
#include "ui/HistogramFileWriter.h"
#include "ui/HistogramWindow.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

// Readable failure messages for texts.

namespace {

constexpr TColor Rose = 0xE1EBFF, Yellow = 0xB0FFFF, Lilac = 0xFFE1E1, Salmon = 0xB3CBFF;

TEST(DescriptionTables, Form21Colours)
{
    const int rows = 2 * 3 + 2;  // bound, 3 classes with their bounds, from the detail window
    const struct {
        const char* name;
        DescriptionColouring c;
        int zone, col, row;
        TColor expected;
    } cases[] = {
        {"class row, plain result", {}, 0, 0, 2, Yellow},
        {"class row, calculated result", {false, false, false, true}, 0, 3, 4, Lilac},
        {"class row, failure detail open", {false, false, true, true}, 0, 1, 6, Rose},
        {"zone 1 while optimising", {false, true, true, false}, 1, 0, 2, Rose},
        {"zone 2 while optimising", {false, true, false, false}, 2, 0, 2, Yellow},
        {"zone 3 while optimising", {false, true, false, false}, 3, 0, 2, Lilac},
        {"bound row", {}, 0, 1, 3, 0},
        {"last row", {}, 0, 1, rows - 1, Rose},
        {"last row, first column", {}, 0, 0, rows - 1, 0},
        {"last row, failure detail open", {false, false, true, false}, 0, 2, rows - 1, 0},
        {"highlighting off", {true, false, false, false}, 0, 0, 2, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Form21CellColour(c.c, c.col, c.row, rows, c.zone), c.expected) << c.name;
}

TEST(DescriptionTables, Form3ColoursTheLastRowOnly)
{
    EXPECT_EQ(Form3CellColour(false, 1, 4, 5), Salmon);
    EXPECT_EQ(Form3CellColour(false, 0, 4, 5), 0u);
    EXPECT_EQ(Form3CellColour(false, 1, 3, 5), 0u);
    EXPECT_EQ(Form3CellColour(true, 1, 4, 5), 0u);
}

TEST(HistogramListing, NumbersAndColours)
{
    const QStringList file = {u"[Description]"_s, u"Type=Discrete"_s, u"[Bins]"_s, u"5"_s,
                              QString(), u"7"_s};
    const auto lines = HistogramListing(file);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].text, u"[   1]    [Description]"_s);
    EXPECT_EQ(lines[2].text, u"[   3]    [Bins]"_s);
    EXPECT_EQ(lines[2].colour, TColor(0x008000));
    EXPECT_EQ(lines[3].text, u"[   0]    5"_s) << "the first line after [Bins] is number 0";
    EXPECT_EQ(lines[3].colour, TColor(0x0000FF));
    EXPECT_EQ(lines[4].text, u"[   2]    7"_s) << "an empty line is left out but counted";
    EXPECT_EQ(lines[5].text, QString(115, u'-'));

    const struct {
        int n;
        const char* text;
    } numbers[] = {{9, "[   9]"}, {10, "[  10]"}, {999, "[ 999]"}, {1000, "[1000]"}};
    for (const auto& c : numbers)
        EXPECT_EQ(ListingNumber(c.n), QString::fromLatin1(c.text));
}

class ListingCommand : public testing::Test {
protected:
    void SetUp() override
    {
        ResetApplication();
        ResetProjectData();
        SetDefaultLanguageCzech(false);
        Application->CreateForm(Form1);
        Application->CreateForm(Form13);
        ProjectData& P = Project();
        P.DataPathNamePred = home.path() + u"/"_s;
        P.AktRowP = 1;
        Form1->RadButPro->SetChecked(true);
        dialogs.defaultMessageAnswer = mrOk;
    }
    void TearDown() override
    {
        ResetApplication();
        Form1 = nullptr;
        Form13 = nullptr;
        SetDefaultLanguageCzech(true);
    }
    testsupport::TempHome home;
    Dialogs::ScriptedResponder dialogs;
    Dialogs::ResponderGuard guard{&dialogs};
};

TEST_F(ListingCommand, DotInAFolderNameKeepsThePath)
{
    ProjectData& P = Project();
    P.PoleProm[1][7] = u"v1.2\\loads"_s;
    P.PoleProm[1][3] = u"wind.old"_s;
    const QString name = ListedHistogramFile();
    EXPECT_EQ(name, home.path() + u"/v1.2\\loads\\wind.dis"_s);

    ASSERT_TRUE(testsupport::writeFile(home.file(u"v1.2/loads/wind.dis"_s),
                                       "[Description]\r\nType=Discrete\r\n[Bins]\r\n3\r\n4\r\n"));
    ASSERT_TRUE(VypisHistClick());
    ASSERT_TRUE(Form13->Visible());
    EXPECT_TRUE(Form13->Caption().endsWith(u"  wind.dis"_s));
    ASSERT_EQ(Form13->ListBox1->Items()->Count(), 6);
    EXPECT_EQ(Form13->ListBox1->Items()->Strings(3), u"[   0]    3"_s);
    EXPECT_EQ(TColor(Form13->ListBox1->Items()->ObjectValue(3)), TColor(0x0000FF));
}

TEST_F(ListingCommand, MissingFileIsReportedAndTheListStays)
{
    ProjectData& P = Project();
    P.PoleProm[1][7] = u"data"_s;
    P.PoleProm[1][3] = u"none.dis"_s;
    Form13->ListBox1->Items()->Add(u"earlier"_s);
    EXPECT_FALSE(VypisHistClick());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.contains(u"none.dis"_s));
    EXPECT_EQ(Form13->ListBox1->Items()->Count(), 1);
    EXPECT_FALSE(Form13->Visible());
}

// Without a source of its own the listing takes the file the histogram window knows: the
// one a histogram was just saved to, and nothing once another histogram is charted.
TEST_F(ListingCommand, WithoutASourceTheWindowsFileIsListedUntilTheNextChart)
{
    ProjectData& P = Project();
    P.PoleProm[1][7] = u"vars"_s;
    P.PoleProm[1][3] = u"own.dis"_s;
    EXPECT_EQ(ListedHistogramFile(), home.path() + u"/vars\\own.dis"_s);

    // A model's result saved as a histogram file: no variable is the object now.
    Form1->RadButPro->SetChecked(false);
    const QString saved = home.file(u"saved/result.dis"_s);
    ASSERT_TRUE(testsupport::writeFile(saved, "[Description]\r\n[Bins]\r\n0.5\r\n0.5\r\n"));
    HistWindow().FilNamHist = saved;  // as the histogram file writer leaves it
    EXPECT_EQ(ListedHistogramFile(), saved);
    ASSERT_TRUE(VypisHistClick());
    EXPECT_TRUE(Form13->Caption().endsWith(u"  result.dis"_s));
    EXPECT_EQ(Form13->ListBox1->Items()->Strings(2), u"[   0]    0.5"_s);

    // Charting another histogram empties the name: nothing earlier is listed for it.
    HistWindow().FilNamHist.clear();
    Form13->ListBox1->Clear();
    EXPECT_EQ(ListedHistogramFile(), QString());
    EXPECT_FALSE(VypisHistClick());
    EXPECT_EQ(Form13->ListBox1->Items()->Count(), 0);
}

// A histogram saved from the chart is the charted histogram's file from then on: the
// listing shows that file (no variable's source applies to a calculated result).
TEST_F(ListingCommand, TheSavedHistogramFileIsListed)
{
    ProjectData& P = Project();
    Form1->RadButPro->SetChecked(false);
    Form1->RadButModel->SetChecked(true);
    P.HisPathNameHelp = home.path();
    for (int i = 1; i <= 3; ++i)
        P.PoleGraf[i] = i == 2 ? 0.5 : 0.25;
    P.PoleParaGraf[1] = 3;
    P.PoleParaGraf[2] = 1;
    P.PoleParaGraf[3] = 3;
    P.PoleParaGraf[5] = 1;
    P.PoleParaGraf[6] = 1000;
    ResetHistogramWindowState();
    EXPECT_FALSE(VypisHistClick()) << "nothing charted has a file yet";

    const QString path = home.file(u"saved.dis"_s);
    dialogs.fileAnswers.push_back({true, path, {}, 1});
    ASSERT_TRUE(UlozHistClick());
    EXPECT_EQ(ListedHistogramFile(), path);
    ASSERT_TRUE(VypisHistClick());
    EXPECT_TRUE(Form13->Caption().endsWith(u"  saved.dis"_s));
    EXPECT_EQ(Form13->ListBox1->Items()->Strings(9), u"[  10]    Total=1000"_s);
    EXPECT_EQ(Form13->ListBox1->Items()->Strings(12), u"[   0]    250"_s);
    ResetHistogramWindowState();
}

// The open combination or summation window's current input is the listed file; the
// variable of the main window is not.
TEST_F(ListingCommand, CombinationAndSummationInputsAreListed)
{
    Application->CreateForm(Form10);
    Application->CreateForm(Form19);
    ProjectData& P = Project();
    P.PoleProm[1][7] = u"vars"_s;
    P.PoleProm[1][3] = u"own.dis"_s;
    P.AktRowKP = 2;
    P.AktRowSP = 3;
    struct Case {
        const char* what;
        TForm* window;
        TStringGrid* grid;
        int row;
        QString expected;
    } cases[] = {
        {"combination", Form10, Form10->StrGrKombProm, 2, u"comb\\k2.dis"_s},
        {"summation", Form19, Form19->StrGrSumaProm, 3, u"sums\\s3.dis"_s},
    };
    Form10->StrGrKombProm->SetRowCount(5);
    Form10->StrGrKombProm->SetColCount(8);
    Form10->StrGrKombProm->SetCells(6, 2, u"comb"_s);
    Form10->StrGrKombProm->SetCells(2, 2, u"k2.txt"_s);
    Form19->StrGrSumaProm->SetRowCount(5);
    Form19->StrGrSumaProm->SetColCount(8);
    Form19->StrGrSumaProm->SetCells(6, 3, u"sums"_s);
    Form19->StrGrSumaProm->SetCells(2, 3, u"s3"_s);
    // The combination or summation window is open in the group-variable mode's stead.
    Form1->RadButPro->SetChecked(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.window->Show();
        EXPECT_EQ(ListedHistogramFile(), home.path() + u"/"_s + c.expected);
        c.window->Hide();
    }
    Form1->RadButPro->SetChecked(true);
    EXPECT_EQ(ListedHistogramFile(), home.path() + u"/vars\\own.dis"_s);
    Form10 = nullptr;
    Form19 = nullptr;
}

}  // namespace
