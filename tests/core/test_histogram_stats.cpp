// The statistics table of a histogram: the 14 rows, the bounds by class kind, the
// characteristics text, and the journal copy of the table.
#include "MainWindowFixture.h"

#include "core/Catalogue.h"
#include "core/HistogramStats.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm26.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"
#include "platform/ui/Controls.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>

namespace {

// Gives each test a small distribution in X and fourteen distinct labels in column 1 of PoleExcel.
// A test then runs NaplnTabExcel or Charakteristiky and reads the results back from column 2 of
// the same table in the shared project data.
class StatsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Symmetric: mean 3, skewness 0, classes 1..5.
        const double p[] = {0.1, 0.2, 0.4, 0.2, 0.1};
        // X is filled from index 1 while p starts at 0, so class i holds p[i - 1]. The weights add
        // up to 1 and give variance 0.1*4 + 0.2 + 0.2 + 0.1*4 = 1.2.
        for (int i = 1; i <= 5; ++i)
            X[i] = p[i - 1];
        ProjectData& P = Project();
        P.SumaCetn = 250;
        for (int i = 1; i <= 14; ++i)
            P.PoleExcel[i][1] = QStringLiteral("L%1").arg(i);
    }
    static double number(int row)
    {
        // A cell that is not a number is reported with its row and text, then returned as NaN, so
        // the caller's comparison fails as well instead of passing on a default value.
        const auto v = ReadPlainNumber(Project().PoleExcel[row][2]);
        EXPECT_TRUE(v.has_value()) << row << ": " << Project().PoleExcel[row][2].toStdString();
        return v.value_or(std::nan(""));
    }
    void windows(StatsWindowsState w)
    {
        // The lambda holds its own copy of the state, so the caller's variable may go out of scope
        // before the statistics code asks for it.
        SetStatsWindowsSource([w] { return w; });
    }

    tPoleP X;
};

TEST_F(StatsTest, RowsHoldTheCharacteristicsOfTheHistogram)
{
    // Five classes from 1 to 5 are one unit wide, so the outer bounds of the interval classes are
    // 1 - 0.5 and 5 + 0.5.
    NaplnTabExcel(X, 5, 1, 5);
    EXPECT_DOUBLE_EQ(number(1), 0.5);  // interval classes: half a width outside
    EXPECT_DOUBLE_EQ(number(2), 5.5);
    EXPECT_EQ(Project().PoleExcel[3][2], QStringLiteral("           5"));
    EXPECT_DOUBLE_EQ(number(4), 250);
    EXPECT_NEAR(number(5), 3, 1e-6);
    const double variance = number(6);
    const double sigma = number(7);
    // Both numbers come from printed cells, so squaring the rounded sigma (about 1.0954) meets the
    // variance of 1.2 only within a tolerance.
    EXPECT_NEAR(sigma * sigma, variance, 1e-5);
    EXPECT_NEAR(number(10), 0, 1e-6);
    // Row 12 is row 11 less 3. Here the fourth central moment is 3.6, and 3.6 / 1.2² = 2.5, which
    // leaves -0.5 for row 12.
    EXPECT_NEAR(number(11) - number(12), 3, 1e-6);
    EXPECT_FALSE(Project().PoleExcel[13][2].isEmpty());
    EXPECT_FALSE(Project().PoleExcel[14][2].isEmpty());
    // The same call also leaves its results in this shared state as numbers. They have not gone
    // through text, hence the tighter tolerance for the mean and skewness.
    const PrvotniDataState& R = PrvotniDataVars();
    EXPECT_NEAR(double(R.Mi), 3, 1e-9);
    EXPECT_NEAR(double(R.Sigma), sigma, 1e-6);
    EXPECT_NEAR(R.Sikmost, 0, 1e-9);
}

TEST_F(StatsTest, PointClassesKeepTheirValuesAsBounds)
{
    TForm2 histogramWindow(nullptr);
    Form2 = &histogramWindow;
    histogramWindow.ChB_TypHist->SetChecked(true);
    NaplnTabExcel(X, 5, 1, 5);
    // Form2 points at a local window, so it is cleared before that window goes out of scope;
    // otherwise later code would follow a dangling pointer.
    Form2 = nullptr;
    EXPECT_DOUBLE_EQ(number(1), 1);
    EXPECT_DOUBLE_EQ(number(2), 5);
}

TEST_F(StatsTest, ClassCountIsRightAligned)
{
    struct Case {
        int n;
        const char* text;
    };
    // The counts sit on both sides of a change in digits (99 and 100) and include powers of ten.
    // The cell stays 12 characters wide throughout: 11 blanks before 7, 8 before 1024.
    const Case cases[] = {
        {7, "           7"}, {10, "          10"}, {99, "          99"},
        {100, "         100"}, {1000, "        1000"}, {1024, "        1024"},
    };
    for (const Case& c : cases) {
        NaplnTabExcel(X, c.n, 1, 5);
        EXPECT_EQ(Project().PoleExcel[3][2], QString::fromLatin1(c.text)) << c.n;
    }
}

TEST_F(StatsTest, TooFewClassesGiveTheRangeMessage)
{
    for (int n : {0, 1, 2})
        EXPECT_EQ(Charakteristiky(QStringLiteral("T"), X, n, 1, 5), TextCis(346)) << n;
}

TEST_F(StatsTest, CharacteristicsTextLaysOutTheRows)
{
    // Both languages are run because row 6 is followed by two tabs in Czech and by one in English.
    // Setting the marks directly runs no language command, so the labels L1 to L14 stay.
    for (bool czech : {true, false}) {
        Form1->Cestina->SetChecked(czech);
        Form1->Anglictina->SetChecked(!czech);
        const QString text = Charakteristiky(QStringLiteral("Title"), X, 5, 1, 5);
        const QStringList l = text.split(QStringLiteral("\r\n"));
        const ProjectData& P = Project();
        const auto value = [&](int i) { return P.PoleExcel[i][2]; };
        ASSERT_GE(l.size(), 23);
        EXPECT_EQ(l[0], QStringLiteral("Title"));
        EXPECT_EQ(l[1], QString(40, QLatin1Char('_')));
        EXPECT_EQ(l[2], QString());
        EXPECT_EQ(l[3], TextCis(312));
        EXPECT_EQ(l[5], QStringLiteral("L1\t\t") + value(1));
        EXPECT_EQ(l[7], QStringLiteral("L3\t         ") + value(3));  // 9 blanks for n < 10
        EXPECT_EQ(l[8], QStringLiteral("L4\t") + value(4));
        EXPECT_EQ(l[10], (czech ? QStringLiteral("L6\t\t") : QStringLiteral("L6\t")) + value(6));
        EXPECT_EQ(l[16], QStringLiteral("L12\t") + value(12));
        EXPECT_EQ(l[18], QString(40, QLatin1Char('_')));
        EXPECT_EQ(l[20], QStringLiteral("\t   M e d i a n    \t") + value(13));
        EXPECT_EQ(l[21], QStringLiteral("\t   M o d e        \t") + value(14));
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\r\n")));
    }
}

TEST_F(StatsTest, DescriptionWindowOnScreenGetsTheTableButNoText)
{
    StatsWindowsState w;
    w.descriptionShown = true;
    windows(w);
    EXPECT_TRUE(Charakteristiky(QStringLiteral("T"), X, 5, 1, 5).isEmpty());
    EXPECT_FALSE(Project().PoleExcel[5][2].isEmpty());
}

TEST_F(StatsTest, JournalCopiesTheTableWithTheDistribution)
{
    QTemporaryDir dir;
    SetJournalFolder(dir.path());
    SetJournalClock([] { return EncodeTime(8, 0, 0, 0); });
    Form1->Journal->SetChecked(true);
    ZahajJournal();
    QFile file(dir.filePath(QStringLiteral("Journal.txt")));
    // The size is taken once the header has been written, so that the test can later seek past it
    // and look at the copied table alone.
    const qint64 headerSize = file.size();
    Project().NadpisGraf1 = QStringLiteral("Normal");
    TForm26 parametric(nullptr);
    Form26 = &parametric;
    parametric.GBParametry->SetCaption(QStringLiteral(" Parameters N "));
    parametric.CBTypRozdeleni->Items()->Add(QStringLiteral("Normal"));
    parametric.CBTypRozdeleni->SetItemIndex(0);
    parametric.EdPara1->SetText(QStringLiteral("3"));
    parametric.EdPara2->SetText(QStringLiteral("1.2"));
    parametric.EdPara3->SetText(QStringLiteral("7"));
    // The hidden field still holds "7", yet the expected line shows only 3 and 1.2: a parameter
    // counts by its visibility, not by its text.
    parametric.EdPara3->SetVisible(false);  // a two-parameter distribution
    parametric.EdPara4->SetVisible(false);
    parametric.SetVisible(true);
    NaplnTabExcel(X, 5, 1, 5);
    Form26 = nullptr;

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    file.seek(headerSize);
    const QStringList l = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString stars = QStringLiteral("     ") + QString(95, QLatin1Char('*'));
    // Blank lines were dropped by the split. What remains is a title, stars, two lines on the
    // distribution, stars, 14 rows and closing stars: 5 + 14 + 1 = 20.
    ASSERT_EQ(l.size(), 20);
    EXPECT_EQ(l[0], QStringLiteral("08:00:00   Charakteristiky : Normal"));
    EXPECT_EQ(l[1], stars);
    EXPECT_EQ(l[2], QStringLiteral("       Parameters N "));
    EXPECT_EQ(l[3], QStringLiteral("\tParam.rozdělení   : Normal  F ( x | 3 , 1.2 )"));
    EXPECT_EQ(l[4], stars);
    EXPECT_EQ(l[5], QStringLiteral("\tL1 : ") + Project().PoleExcel[1][2]);
    EXPECT_EQ(l[18], QStringLiteral("\tL14 : ") + Project().PoleExcel[14][2]);
    EXPECT_EQ(l[19], stars);
}

}  // namespace
