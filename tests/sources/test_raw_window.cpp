// The raw-data window driven as a user drives it: open a file, change the classes and
// bounds, build the raw-data histogram, fit the parametric types, use the fit table,
// store the histogram.
#include "SourceFixture.h"

#include "support/TestSupport.h"
#include "core/Catalogue.h"
#include "core/forms/TForm8.h"
#include "support/RunWindowsRecorder.h"
#include "core/TableMaintenance.h"
#include "core/WindowTexts.h"
#include "sources/RawData.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"

#include <QFile>
#include <QRect>
#include <QTemporaryDir>
#include <random>

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs the raw-data window through its own controls, with the file and message dialogs answered
// from queues filled beforehand. Open sets the class count, queues a file answer and presses
// OpenData; the tests then read the result from the shared Project() record, the grids and the
// chart. Later steps build on that state: entries rebin the data, BuParam fits the parametric
// types and Vlozit stores into the row chosen in Project(). RawFit adds generated samples and the
// step from a read file to a ranked list of fits. Dialog answers must be queued before the click
// that asks for them.
class RawWindow : public SourceWindowsTest {
protected:
    // The base set-up comes first because the lines after it already use Form28 and Project(). Row
    // 1 is made the current variable, which is why the storing tests look for their results at
    // index 1 of the variable tables.
    void SetUp() override
    {
        SourceWindowsTest::SetUp();
        Form28->Show();
        Project().BolPrvData = true;
        Project().AktRowP = 1;
    }

    // The class count goes both into the entry and into sN, so the two agree when the file is
    // read. The default of 5 gives the small file, which runs from 1 to 6, classes exactly 1 wide.
    void Open(const QString& path, const char* classes = "5")
    {
        Form28->EdPocetIntervalu->SetText(QString::fromLatin1(classes));
        Project().sN = QString::fromLatin1(classes);
        Dialogs::FileAnswer a;
        a.accepted = true;
        a.fileName = path;
        // The answer has to be in the queue before the click, since the click is what asks for the
        // file name.
        dialogs.fileAnswers.push_back(a);
        Form28->OpenData->Click();
    }

    // Writes one value per line with 17 significant digits, enough for a double to come back from
    // its text unchanged, so that the window bins the same numbers the test generated.
    QString WriteValues(const std::vector<double>& v)
    {
        QByteArray b;
        for (double x : v)
            b += QByteArray::number(x, 'g', 17) + "\r\n";
        // The counter gives each call a file of its own, so a test that writes several samples
        // never overwrites an earlier one.
        const QString path = dir.filePath(u"values%1.txt"_s.arg(++files));
        // The file is closed and flushed when f goes out of scope on return, so the whole sample
        // is on disk before the caller opens the path.
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
        return path;
    }

    // Ten values with the sum 34: 1, 2, 2.5, 3, 3, 3.5, 4, 4, 5 and 6. The hand-worked numbers
    // below rest on them, so changing the data file changes those too.
    QString Small() const { return testsupport::dataPath(u"sources/raw_small.txt"_s); }

    QTemporaryDir dir;
    int files = 0;
};

TEST_F(RawWindow, SmallFileBinnedByHand)
{
    Open(Small());
    ASSERT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u" | "_s).toStdString();
    const ProjectData& P = Project();
    // Min 1, Max 6, 5 classes of width 1, class round(x - 1 - 0.5) + 1 with ties to even:
    // 1 and 2 -> 1; 2.5 -> 2; 3, 3, 3.5, 4, 4 -> 3; 5 and 6 -> 5.
    const double expected[6] = {0, 0.2, 0.1, 0.5, 0.0, 0.2};
    // Ties decide three places here: 2 gives round(0.5) = 0 and class 1, 4 gives round(2.5) = 2
    // and class 3, 6 gives round(4.5) = 4 and class 5. Class 4 stays empty because it takes only
    // values strictly between 4 and 5. Each share is a count over 10, so class 3 with five values
    // holds 0.5.
    for (int k = 1; k <= 5; ++k)
        EXPECT_DOUBLE_EQ(P.PoleA2[k], expected[k]) << "class " << k;
    EXPECT_EQ(P.nx2, 5);
    EXPECT_DOUBLE_EQ(P.sumaX2, 10);
    EXPECT_EQ(Form28->StringGrid3->Cells(1, 0), u"     10"_s);
    // The mean is 34 / 10 = 3.4.
    EXPECT_EQ(Form28->StringGrid3->Cells(1, 1), StrNaCarku3(3.4));
    EXPECT_EQ(Form28->EdNazev->Text(), u"raw_small.txt"_s);
    // The grid shows class centres, not edges: 1 + 0.5 for the first class and 6 - 0.5 for the
    // last.
    EXPECT_EQ(Form28->StringGrid1->Cells(1, 0), StrNaCarku(1.5));
    EXPECT_EQ(Form28->StringGrid1->Cells(1, 1), StrNaCarku(5.5));
    EXPECT_EQ(Form28->MemoDat->Lines()->Count(), 10);
    // The list counts from 0 but the printed index from 1, so item 2 is the third value.
    EXPECT_EQ(Form28->MemoDat->Lines()->Strings(2), u"2.50000  |  000003"_s);
    EXPECT_TRUE(Form28->Chart1L->Visible());
    EXPECT_EQ(Form28Series()->Count(), 5);
    EXPECT_FALSE(Project().BylaZmenaPD);
    // The bar that followed the reading is left at the listing's range, at rest.
    EXPECT_EQ(Form28->ProgressBar1->Max(), 100000);
    EXPECT_EQ(Form28->ProgressBar1->Position(), 0);
}

struct OpenFailure {
    const char* name;
    QByteArray bytes;
    QString expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OpenFailure. A failing case is then printed by its name instead of as raw bytes.
void PrintTo(const OpenFailure& c, std::ostream* os) { *os << c.name; }

// RawWindow is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class RawOpenFailure : public RawWindow, public ::testing::WithParamInterface<OpenFailure> {};

TEST_P(RawOpenFailure, ReportsAndUsesNothing)
{
    const OpenFailure& c = GetParam();
    const QString path = dir.filePath(u"bad.txt"_s);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.bytes);
    // Unlike in WriteValues, f is still alive when the window reads the path, so it has to be
    // closed here for the bytes to be on disk.
    f.close();
    Open(path);
    // An assertion that stops the test, because the next line indexes the first message. It also
    // holds the window to exactly one message per refused file.
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_EQ(messageTexts()[0], c.expected);
    // The refused file is named, its listing hidden, and nothing of it can be stored.
    EXPECT_EQ(Form28->EdNazev->Text(), u"bad.txt"_s);
    EXPECT_FALSE(Form28->MemoDat->Visible());
    EXPECT_FALSE(Form28->Chart1L->Visible());
    EXPECT_FALSE(Form28->Vlozit->Enabled());
}

// The expected texts are put together when the table is initialised, before any fixture is set up,
// so TextCis must work without a window. The bad line is quoted after its first comma became a
// point: 1,5,3 is reported as 1.5,3.
const OpenFailure kOpenFailures[] = {
    {"bad_line", "1\r\n1,5,3\r\n2\r\n", TextCis(330) + u"\r\n\r\n\tLine 2 : 1.5,3"_s},
    {"too_few", "1\r\n2\r\n", TextCis(391) + u" !"_s},
    {"no_spread", "4\r\n4\r\n4\r\n4\r\n", TextCis(505) + u" Sigma > 0 !"_s},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, RawOpenFailure, ::testing::ValuesIn(kOpenFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// Four refusals share three messages: 2 and 1025 fall outside the permitted counts and get the one
// naming the limit, 0 gets its own, and text that is no number is quoted back.
TEST_F(RawWindow, ClassCountEntryIsChecked)
{
    Open(Small());
    Enter(Form28->EdPocetIntervalu, u"2"_s);
    EXPECT_EQ(messageTexts().last(), TextCis(319) + u"1024 !"_s);
    // A refused count is not left in the entry: the text goes back to the 5 in force before.
    EXPECT_EQ(Form28->EdPocetIntervalu->Text(), u"5"_s);
    Enter(Form28->EdPocetIntervalu, u"1025"_s);
    EXPECT_EQ(messageTexts().last(), TextCis(319) + u"1024 !"_s);
    Enter(Form28->EdPocetIntervalu, u"0"_s);
    EXPECT_EQ(messageTexts().last(), TextCis(340));
    Enter(Form28->EdPocetIntervalu, u"x"_s);
    EXPECT_EQ(messageTexts().last(), TextCis(339) + u"x"_s);
    Enter(Form28->EdPocetIntervalu, u"10"_s);
    EXPECT_EQ(Project().nx2, 10);
}

// The advised count for 1000 values is 3.3 · 3 + 1 = 10.9, rounded to 11. Opening with 64 classes
// raises no message; the advice comes once 8 is entered.
TEST_F(RawWindow, SturgesAdviceKeepsTheChosenCount)
{
    std::vector<double> v;
    // The two periods, 37 and 7, spread the values from 0 to 37.5, so the sample has the spread a
    // file needs to be accepted.
    for (int i = 0; i < 1000; ++i)
        v.push_back(i % 37 + 0.25 * (i % 7));
    Open(WriteValues(v), "64");
    ASSERT_TRUE(messageTexts().isEmpty());
    Enter(Form28->EdPocetIntervalu, u"8"_s);
    const auto asked = dialogs.messages();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().text, TextCis(341).replace(u"%s"_s, u"1000"_s) + u"11   !"_s);
    EXPECT_EQ(asked.back().type, Dialogs::mtWarning);
    // The message is only a warning: the entered 8 is used, not the advised 11.
    EXPECT_EQ(Project().nx2, 8);
}

// A Min above the smallest value is taken; the values below it count in the first class.
TEST_F(RawWindow, MinAboveTheSmallestValueIsTakenAndKeepsEveryValue)
{
    Open(Small());
    // The count is taken before the entry, so that the comparison after it proves the new Min
    // raised no message of its own.
    const auto shown = messageTexts().size();
    Enter(Form28->EdMin, u"1.5"_s);
    EXPECT_EQ(messageTexts().size(), shown);
    EXPECT_DOUBLE_EQ(Project().MinX2, 1.5);
    double sum = 0;
    for (int i = 1; i <= 5; ++i)
        sum += Project().PoleA2[i];
    // The smallest value, 1, now lies below Min, and a sum short of 1 would show that it was
    // dropped. The tolerance allows for rounding when the shares are added.
    EXPECT_NEAR(sum, 1.0, 1e-15);
    Enter(Form28->EdMin, u"0"_s);
    EXPECT_DOUBLE_EQ(Project().MinX2, 0.0);
    Enter(Form28->EdMin, u"x"_s);
    EXPECT_EQ(messageTexts().last(), TextCis(330) + u" MinX x"_s);
    // A Min that cannot be read leaves the last accepted bound in force, here the 0 entered just
    // before.
    EXPECT_DOUBLE_EQ(Project().MinX2, 0.0);
    Enter(Form28->EdMax, u"-1"_s);
    EXPECT_EQ(messageTexts().last(), u"MaxX <= MinX !"_s);
}

TEST_F(RawWindow, StoreRawDataHistogram)
{
    Open(Small());
    Form28->Vlozit->Click();
    const ProjectData& P = Project();
    // In this row slot 1 is the number of classes, slots 2 and 3 the first and last class centre,
    // slot 5 the class width and slot 6 the number of values read.
    EXPECT_DOUBLE_EQ(P.PolePara[1][1], 5);
    EXPECT_DOUBLE_EQ(P.PolePara[1][2], 1.5);
    EXPECT_DOUBLE_EQ(P.PolePara[1][3], 5.5);
    EXPECT_DOUBLE_EQ(P.PolePara[1][4], 6.0);
    EXPECT_DOUBLE_EQ(P.PolePara[1][5], 1.0);
    EXPECT_DOUBLE_EQ(P.PolePara[1][6], 10);
    EXPECT_DOUBLE_EQ(P.PoleHist[1][3], 0.5);
    const tParRoz& d = P.PoleParRoz[1];
    // A raw histogram is marked -1 here and has the type word Histogram with an empty slot 9; a
    // stored parametric fit has 1, Param and the name of the fit in the same slots.
    EXPECT_EQ(d[1], u"-1"_s);
    EXPECT_EQ(d[2], u"5"_s);
    EXPECT_EQ(d[7], u"raw_small.txt"_s);
    EXPECT_EQ(d[8], u"Histogram"_s);
    EXPECT_TRUE(d[9].isEmpty());
    // This slot holds 0 for interval classes and 1 for point classes, the choice made with
    // ChB_TypHist.
    EXPECT_EQ(d[22], u"0"_s);
    EXPECT_EQ(P.PoleProm[1][2], TextCis(115));
    EXPECT_EQ(P.PoleProm[1][7], u"Raw data"_s);
    EXPECT_TRUE(P.PoleProm[1][9].isEmpty());
    EXPECT_TRUE(P.NeniChybaDat);
    EXPECT_FALSE(Form28->Visible());
}

// Point classes put the first and last class centre on Min and Max themselves. Five points leave
// four gaps, so the width is (6 - 1) / 4 = 1.25 instead of the 1 of interval classes.
TEST_F(RawWindow, StorePointClasses)
{
    Open(Small());
    Form28->ChB_TypHist->SetChecked(true);
    Form28->Vlozit->Click();
    const ProjectData& P = Project();
    EXPECT_DOUBLE_EQ(P.PolePara[1][2], 1.0);
    EXPECT_DOUBLE_EQ(P.PolePara[1][3], 6.0);
    EXPECT_DOUBLE_EQ(P.PolePara[1][5], 1.25);
    EXPECT_DOUBLE_EQ(P.PolePara[1][4], 6.25);
    EXPECT_EQ(P.PoleParRoz[1][22], u"1"_s);
    EXPECT_EQ(P.PoleProm[1][9], u"1"_s);
}

TEST_F(RawWindow, ResetBeforeANewSourceClearsTheWindowAndReadingEnablesItAgain)
{
    // The window is first brought out of its cleared state, with data read, boxes ticked and a
    // caption set, so that the checks after the reset cannot pass on initial values.
    Open(Small());
    Form28->ChB_TypHist->SetChecked(true);
    Form28->ChBAll->SetChecked(true);
    Form28->CheckBox1->SetChecked(true);
    Form28->GroupBox4->SetCaption(u"  fit  "_s);
    NastavPrvData();
    EXPECT_TRUE(Form28->GroupBox4->Caption().isEmpty());
    for (TCheckBox* box : {Form28->CheckBox1, Form28->ChB_TypHist, Form28->ChBAll, Form28->ChBPosunu})
        EXPECT_FALSE(box->Checked()) << box->Name().toStdString();
    EXPECT_FALSE(Project().BylaZmenaPD);
    const std::vector<TControl*> entries = {Form28->BTabChar,    Form28->UlozGraf,         Form28->Vlozit,
                                            Form28->SpeedButton1, Form28->EdPocetIntervalu, Form28->EdEps};
    for (TControl* c : entries)
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    // One list serves both directions: the controls must all be hidden after the reset and all be
    // visible once a file has been read again.
    const std::vector<TControl*> shownWithAHistogram = {
        Form28->Chart1L, Form28->StringGrid1, Form28->StringGrid2, Form28->StringGrid6, Form28->CBMarks,
        Form28->CBValInd, Form28->SpinEdAngle, Form28->CheckBox1, Form28->Label2,      Form28->Label3};
    for (TControl* c : shownWithAHistogram)
        EXPECT_FALSE(c->Visible()) << c->Name().toStdString();

    Open(Small());
    // BTabChar was among the controls disabled by the reset but is not in this list, so nothing is
    // claimed about it after a plain reading.
    for (TControl* c : std::vector<TControl*>{Form28->UlozGraf, Form28->Vlozit, Form28->SpeedButton1,
                                              Form28->EdPocetIntervalu, Form28->EdEps})
        EXPECT_TRUE(c->Enabled()) << c->Name().toStdString();
    for (TControl* c : shownWithAHistogram)
        EXPECT_TRUE(c->Visible()) << c->Name().toStdString();
}

// Draws n values of a known distribution with a fixed seed.
template <class Dist>
std::vector<double> Draw(Dist dist, int n)
{
    // The seed fixes the generator's sequence, but the standard leaves the algorithms of the
    // distributions to each library. The sample can therefore differ between toolchains, and
    // checks on it need room, such as a place among the first three.
    std::mt19937 gen(20261212);
    std::vector<double> v(n);
    for (double& x : v)
        x = dist(gen);
    return v;
}

class RawFit : public RawWindow {
protected:
    // Reads the sample from a file, presses BuParam and returns the names of the accepted types in
    // list order, best first. Afterwards Form33 is open and Form28 disabled, so a test that goes
    // on in Form28 closes Form33 first.
    QStringList Fit(const std::vector<double>& v, const char* classes = "32")
    {
        Open(WriteValues(v), classes);
        // An expectation rather than an assertion, because GoogleTest's fatal assertions can only
        // be used in functions that return void.
        EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u" | "_s).toStdString();
        Form28->BuParam->Click();
        return Form28->CBTypPara->Items()->ToStringList();
    }
};

TEST_F(RawFit, NormalDataRankNormalAmongTheBest)
{
    const QStringList ranked = Fit(Draw(std::normal_distribution<double>(50, 5), 5000));
    ASSERT_GE(ranked.size(), 3);
    EXPECT_TRUE(ranked.mid(0, 3).contains(TextCis(322))) << ranked.join(u", "_s).toStdString();
    // Types that do not fit are left out of the list altogether, not merely ranked last.
    EXPECT_FALSE(ranked.contains(u"Uniform"_s));
    EXPECT_FALSE(ranked.contains(u"Triangular"_s));
    // TypTesn counts from 0 and runs parallel to the list of names, so entry i is the closeness of
    // the i-th ranked type.
    const ProjectData& P = Project();
    // Closeness values are ranked and lie in the accepted interval.
    for (int i = 0; i + 1 < ranked.size(); ++i)
        EXPECT_GE(P.TypTesn[i], P.TypTesn[i + 1]);
    EXPECT_GT(P.TypTesn[0], 0.0001);
    EXPECT_LE(P.TypTesn[0], 1.0);
    EXPECT_EQ(Form28->CBTypPara->ItemIndex(), 0);
    EXPECT_TRUE(Form33->Visible());
    EXPECT_FALSE(Form28->Enabled());
    EXPECT_FALSE(Form33->SGChar->Cells(1, 1).trimmed().isEmpty());
    EXPECT_EQ(Form33->SGCharPD->Cells(1, 1), u"Prvotní data"_s);
}

TEST_F(RawFit, GammaDataRankGammaAmongTheBest)
{
    // Shape 4 and scale 2 give a mean of 8 and a clear lean to the right, which tells this sample
    // from a symmetric one.
    const QStringList ranked = Fit(Draw(std::gamma_distribution<double>(4, 2), 5000));
    ASSERT_GE(ranked.size(), 3);
    EXPECT_TRUE(ranked.mid(0, 3).contains(u"Gama"_s)) << ranked.join(u", "_s).toStdString();
}

TEST_F(RawFit, WeibullShapeIsSearched)
{
    // The standard distribution takes the shape first and the scale second, so the 3 is the value
    // the search has to find.
    const QStringList ranked = Fit(Draw(std::weibull_distribution<double>(3, 10), 5000));
    const ProjectData& P = Project();
    if (ranked.contains(u"Weibull"_s)) {
        // The shape tried best is near the true one, not the first one tried.
        EXPECT_NEAR(P.KWeibPrub, 3.0, 0.5);
    } else {
        // A missing Weibull counts as a failure; without this branch the test would pass without
        // having checked the shape at all.
        ADD_FAILURE() << ranked.join(u", "_s).toStdString();
    }
}

// The progress bar moves at every type and at every Weibull shape tried (654 of them from
// 1.5 to 8.03), running round its 1..23 as often as it must.
TEST_F(RawFit, TheProgressBarMovesAtEveryWeibullShape)
{
    // Counts the changes of the bar's value. The bar takes ownership of the peer, so the count
    // lives outside it and is reached through a pointer.
    struct CountingPeer : TComponentPeer {
        int* moves;
        explicit CountingPeer(int* m) : moves(m) {}
        void PropertyChanged(TPeerProp prop, int, int) override
        {
            if (prop == TPeerProp::Value)
                ++*moves;
        }
    };
    // The file is read before the peer is attached, so the moves made during reading do not add to
    // the count.
    Open(WriteValues(Draw(std::weibull_distribution<double>(3, 10), 2000)), "32");
    int moves = 0;
    Form28->ProgressBar1->SetPeer(std::make_unique<CountingPeer>(&moves));
    Form28->BuParam->Click();
    // The peer goes before the local counter it points to does, so a later change of the bar
    // cannot write to a dead variable.
    Form28->ProgressBar1->DestroyPeer();
    // From 1.5 to 8.03 is 6.53, in steps of 0.01 that is 653 steps and so 654 shapes. The 20 on
    // top stand for the moves made at the types themselves.
    EXPECT_GE(moves, 654 + 20);
}

TEST_F(RawFit, ChoosingAFitShowsAndStoresIt)
{
    Fit(Draw(std::normal_distribution<double>(50, 5), 2000));
    Form33->Close();
    // The second fit is taken, not the first, which is already selected after fitting. Its name is
    // kept before storing, to be compared with the stored one.
    const QString name = Form28->CBTypPara->Items()->Strings(1);
    Form28->CBTypPara->SelectByUser(1);
    EXPECT_TRUE(Form28->Chart1L->Visible());
    Form28->Vlozit->Click();
    const tParRoz& d = Project().PoleParRoz[1];
    EXPECT_EQ(d[8], u"Param"_s);
    EXPECT_EQ(d[9], name);
    EXPECT_EQ(d[1], u"1"_s);
}

// Whether a fit is drawn mirrored is decided by the data's mean (left of the range's
// middle for right-skewed data), not by the raw histogram's median: a median moved to the
// right of the middle leaves the fit as it was, its weight on the left.
TEST_F(RawFit, TheDataMeanNotItsMedianDecidesWhetherAFitIsMirrored)
{
    Fit(Draw(std::gamma_distribution<double>(2, 2), 2000));
    Form33->Close();
    ProjectData& P = Project();
    const int gamma = Form28->CBTypPara->Items()->IndexOf(u"Gama"_s);
    ASSERT_GE(gamma, 0);
    Form28->CBTypPara->SetItemIndex(gamma);
    CBTypParaChange();
    // The drawn fit is set aside because the second call of CBTypParaChange writes PoleA2 again.
    const tPoleP drawn = P.PoleA2;
    const int n = P.nx2;
    const double mid = P.MinX2 + (P.MaxX2 - P.MinX2) * 0.5;
    // A cell that cannot be read falls back to mid, and mid < mid is false, so an unreadable mean
    // stops the test instead of slipping through.
    ASSERT_LT(ReadPlainNumber(Form28->StringGrid3->Cells(1, 1)).value_or(mid), mid);
    double lower = 0, upper = 0;
    // With 32 classes, 1 to 16 count as lower and 17 to 32 as upper. With an odd number the middle
    // class would go to the upper half.
    for (int i = 1; i <= n; ++i)
        (2 * i <= n ? lower : upper) += drawn[i];
    EXPECT_GT(lower, upper);

    // The median is moved to three quarters of the range, well right of the middle, while the mean
    // in the grid stays left of it. A decision taken from the median would now turn the fit round.
    P.MedPD = StrNaCarku(mid + (P.MaxX2 - P.MinX2) / 4);
    CBTypParaChange();
    for (int i = 1; i <= n; ++i)
        ASSERT_EQ(P.PoleA2[i], drawn[i]) << "class " << i;
}

// "All", "Shift" and the shift list put the window into its changed state and build the
// raw-data histogram again: a fit shown before gives way to it.
TEST_F(RawFit, TheAllAndShiftControlsRebuildTheRawDataHistogram)
{
    ProjectData& P = Project();
    const std::vector<double> values = Draw(std::normal_distribution<double>(50, 5), 1000);
    // Lambdas without captures convert to plain function pointers, so each way of changing a
    // control can stand in the table beside its name.
    const struct {
        const char* name;
        void (*change)();
    } controls[] = {
        {"ChBAll", [] { Form28->ChBAll->SetChecked(true); }},
        {"ChBPosunu", [] { Form28->ChBPosunu->SetChecked(true); }},
        {"CBPosun", [] { Form28->CBPosun->TextEditedByPeer(u"1"_s); }},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        // Boxes ticked by an earlier pass are cleared before the file is opened, so each pass
        // starts from the same state and its own tick is a real change.
        Form28->ChBAll->SetChecked(false);
        Form28->ChBPosunu->SetChecked(false);
        Open(WriteValues(values), "32");
        // The raw histogram is kept before fitting, as the reference for what has to come back.
        const tPoleP raw = P.PoleA2;
        Form28->BuParam->Click();
        Form33->Close();
        // Without fits in the list, the later check that it is empty would prove nothing.
        ASSERT_GT(Form28->CBTypPara->Items()->Count(), 0);
        c.change();
        EXPECT_EQ(Form28->CBTypPara->Items()->Count(), 0);
        EXPECT_TRUE(Form28->Chart1L->Visible());
        for (int i = 1; i <= 32; ++i)
            ASSERT_EQ(P.PoleA2[i], raw[i]) << "class " << i;
    }
}

TEST_F(RawFit, TableRowShowsTheFitItNamesWhateverTheSort)
{
    Fit(Draw(std::normal_distribution<double>(50, 5), 2000));
    Form33->CBTypVyberu->SelectByUser(2);  // by median, largest first
    // The name is read from the sorted table, then its row is selected. Sorting by median can put
    // a fit in another row than its rank, so using the row number as an index into the list would
    // show the wrong fit.
    const QString rowName = Form33->SGChar->Cells(1, 1);
    ASSERT_FALSE(rowName.trimmed().isEmpty());
    SGCharSelectCell(1);
    EXPECT_EQ(Form28->CBTypPara->Text(), rowName);
}

TEST_F(RawWindow, VarianceSortMeasuresAgainstTheDataVariance)
{
    ProjectData& P = Project();
    Form28->StringGrid3->SetCells(1, 2, u"2"_s);  // sigma 2: variance 4
    P.IndexTab = 3;
    // The distances to 4 are 0.5, 1.9 and 0.1, which gives the order 3, 1, 2. Measured against
    // sigma itself, 2.1 would come first, so the test tells the two apart.
    const char* variances[] = {"4.5", "2.1", "3.9"};
    for (int r = 1; r <= 3; ++r) {
        P.Tabulka[r][1] = u"T%1"_s.arg(r);
        P.Tabulka[r][7] = QString::fromLatin1(variances[r - 1]);
    }
    Form33->CBVyber->SetItemIndex(0);
    ZpracujVyber(7);
    // Sorting by variance shows CBVyber, where the way of comparing is chosen; the sort by median
    // further down hides it.
    EXPECT_TRUE(Form33->CBVyber->Visible());
    EXPECT_EQ(P.PoleIn[1], 3);  // 3.9 is nearest to 4
    EXPECT_EQ(P.PoleIn[2], 1);
    EXPECT_EQ(P.PoleIn[3], 2);
    EXPECT_EQ(Form33->SGChar->Cells(1, 1), u"T3"_s);
}

TEST_F(RawWindow, KurtosisSortMeasuresAgainstTheDataKurtosis)
{
    // The small file: excess kurtosis 9.0237/1.89² - 3 = -0.474, skewness 0.154 (by hand).
    Open(Small());
    EXPECT_NEAR(RawFacts().kurtosis, 9.0237 / (1.89 * 1.89) - 3, 1e-9);
    // Measured against the kurtosis of -0.474, -0.5 is 0.026 away and 0.4 is 0.874 away. Against
    // the skewness of 0.154 the order would turn round: 0.4 is 0.246 away and -0.5 is 0.654.
    ProjectData& P = Project();
    P.IndexTab = 2;
    P.Tabulka[1][1] = u"Near skewness"_s;
    P.Tabulka[1][10] = u"0.4"_s;
    P.Tabulka[2][1] = u"Near kurtosis"_s;
    P.Tabulka[2][10] = u"-0.5"_s;
    Form33->CBVyber->SetItemIndex(0);
    ZpracujVyber(10);
    EXPECT_EQ(Form33->SGChar->Cells(1, 1), u"Near kurtosis"_s);
}

// PoleIn lists the rows of Tabulka in sorted order, counted from 1. Rows 2 and 3 share the key 3
// and must keep their order, which gives 2, 3, 4, 1.
TEST_F(RawWindow, DescendingSortKeepsEqualKeysInOrder)
{
    ProjectData& P = Project();
    P.IndexTab = 4;
    const char* medians[] = {"1", "3", "3", "2"};
    for (int r = 1; r <= 4; ++r) {
        P.Tabulka[r][1] = u"T%1"_s.arg(r);
        P.Tabulka[r][3] = QString::fromLatin1(medians[r - 1]);
    }
    ZpracujVyber(3);
    EXPECT_FALSE(Form33->CBVyber->Visible());
    EXPECT_EQ(P.PoleIn[1], 2);
    EXPECT_EQ(P.PoleIn[2], 3);
    EXPECT_EQ(P.PoleIn[3], 4);
    EXPECT_EQ(P.PoleIn[4], 1);
    // The slot after the last sorted row is 0.
    EXPECT_EQ(P.PoleIn[5], 0);
}

TEST_F(RawWindow, GroupVariableGetsIntervalClassesAndNoPointMark)
{
    TStringGrid groupGrid;
    groupGrid.SetRowCount(11);
    groupGrid.SetColCount(9);
    // The grid is local to this test, so the shared pointer to it has to be cleared before the
    // test ends.
    SecondaryWindowGrids().StrGrGrupyProm = &groupGrid;
    ProjectData& P = Project();
    // With OpenGrupa set, Vlozit stores into the group tables: AktRowG names the group and
    // AktRowGP the variable in it.
    P.OpenGrupa = true;
    P.AktRowG = 2;
    P.AktRowGP = 3;
    Open(Small());
    Form28->ChB_TypHist->SetChecked(true);
    Form28->Vlozit->Click();
    SecondaryWindowGrids().StrGrGrupyProm = nullptr;
    // The width comes from the point setting, (6 - 1) / 4 = 1.25, but the first centre lies half a
    // width above Min, at 1.625, as for interval classes. Here the group variable differs from a
    // model variable, whose first centre would be 1.
    EXPECT_DOUBLE_EQ(P.PoleParaGrupy[2][3][5], 1.25);
    EXPECT_DOUBLE_EQ(P.PoleParaGrupy[2][3][2], 1.0 + 1.25 / 2);
    EXPECT_EQ(P.PoleParRozGP[2][3][22], u"1"_s);
    EXPECT_TRUE(P.PolePromGrupy[2][3][9].isEmpty());
    EXPECT_EQ(P.PolePromGrupy[2][3][2], TextCis(115));
    EXPECT_EQ(groupGrid.Cells(6, 3), u"5"_s);
    // This table is indexed by the variable's row and the class, not by the group, so the first 3
    // is AktRowGP.
    EXPECT_DOUBLE_EQ(P.PoleHistGrupy[3][3], 0.5);
    EXPECT_FALSE(P.OpenGrupa);
    EXPECT_TRUE(P.PoleProm[1][2].isEmpty());  // no model variable touched
}

// Stored from the open group window, a group variable drops the group's result and the
// histogram of the model variable that took it: the group must be calculated again.
TEST_F(RawWindow, AGroupVariableStoredFromTheGroupWindowDropsTheGroupsResult)
{
    testsupport::RunWindowsRecorder run;
    run.record.groups[2][1] = u"G"_s;
    TStringGrid groupGrid;
    groupGrid.SetRowCount(11);
    groupGrid.SetColCount(9);
    SecondaryWindowGrids().StrGrGrupyProm = &groupGrid;
    auto groupWindow = std::make_unique<TForm8>(nullptr);
    // The global pointer only borrows the window, which the local unique_ptr owns, so it is set
    // back to null before the test returns.
    Form8 = groupWindow.get();
    ProjectData& P = Project();
    // Model row 2 refers to the group by its name G and holds a calculated result with 7 classes;
    // whether that 7 survives shows if the result was dropped.
    P.CelRowP = 2;
    P.PoleProm[2][1] = u"G"_s;
    P.PoleProm[2][2] = TextCis(120);
    P.PoleProm[2][3] = TextCis(123);
    P.PolePara[2][1] = 7;
    P.VyslHistB1[2] = true;
    P.PoleRunGrup[2] = 1;
    // The order of the cases matters: the hidden window must leave the result alone, so that the
    // second pass still finds one to drop. Nothing is restored in between.
    const struct {
        bool windowShown;
        double count;
    } cases[] = {{false, 7}, {true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowShown);
        c.windowShown ? Form8->Show() : Form8->Hide();
        // Set again in every pass, because storing a group variable clears OpenGrupa.
        P.OpenGrupa = true;
        P.AktRowG = 2;
        P.AktRowGP = 1;
        Open(Small());
        Form28->Vlozit->Click();
        EXPECT_EQ(P.PolePara[2][1], c.count);
        EXPECT_EQ(P.VyslHistB1[2], !c.windowShown);
        // The model row's link to its group stays in both cases; only the calculated result goes.
        EXPECT_EQ(P.PoleRunGrup[2], 1);
        EXPECT_EQ(P.PoleProm[2][3].isEmpty(), c.windowShown);
    }
    Form8 = nullptr;
    SecondaryWindowGrids().StrGrGrupyProm = nullptr;
}

TEST_F(RawWindow, SavingTheEntryMemo)
{
    QTemporaryDir out;
    const QString path = out.filePath(u"typed.txt"_s);
    Form28->BNovy->Click();
    EXPECT_TRUE(Form28->Memo1->Visible());
    Form28->Memo1->Lines()->SetStringList({u"1,5"_s, QString(), u"2"_s});
    Dialogs::FileAnswer a;
    a.accepted = true;
    a.fileName = path;
    dialogs.fileAnswers.push_back(a);
    Form28->BSave->Click();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The empty line is written as 0, so the file has as many values as the memo has lines.
    EXPECT_EQ(f.readAll(), QByteArray("1,5\r\n0\r\n2\r\n"));
    EXPECT_FALSE(Form28->Memo1->Visible());
    // A bad line is reported with its number and text; nothing replaces the file.
    Form28->BNovy->Click();
    Form28->Memo1->Lines()->SetStringList({u"7"_s, u"x"_s});
    dialogs.fileAnswers.push_back(a);
    dialogs.messageAnswers.push_back(6);  // overwrite: yes
    Form28->BSave->Click();
    EXPECT_EQ(messageTexts().last(), TextCis(397) + u"\r\n\r\n\t"_s + TextCis(398) + u"2\r\n\t"_s +
                                         TextCis(399) + u"x"_s);
    // The same QFile is opened again below, and opening one that is still open fails.
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The user agreed to overwrite, yet the old content is still there: the bad second line stops
    // the save before the file is replaced.
    EXPECT_EQ(f.readAll(), QByteArray("1,5\r\n0\r\n2\r\n"));
    // An empty memo has nothing to save.
    Form28->BNovy->Click();
    Form28->BSave->Click();
    EXPECT_EQ(messageTexts().last(), TextCis(392));
}

// The entries' key filters: Min and Max take a number's keys and beep at others, Eps
// and the class count drop others silently; Enter is never typed, the control keys pass.
TEST_F(RawWindow, EntryKeys)
{
    testsupport::RunWindowsRecorder run;
    // A null typed character means that the key is swallowed. Min turns e into E and a comma into
    // a point, while Eps lets e through as it is.
    const struct {
        TEdit* edit;
        QChar key, typed;
        bool beep;
    } cases[] = {
        {Form28->EdMin, u'x', QChar(), true},       {Form28->EdMin, u'e', u'E', false},
        {Form28->EdMin, u',', u'.', false},         {Form28->EdMin, QChar(13), QChar(), false},
        {Form28->EdMax, u'+', QChar(), true},       {Form28->EdMax, QChar(9), QChar(9), false},
        {Form28->EdEps, u'e', u'e', false},         {Form28->EdEps, u'x', QChar(), false},
        {Form28->EdEps, QChar(13), QChar(), false}, {Form28->EdPocetIntervalu, u'7', u'7', false},
        {Form28->EdPocetIntervalu, u'a', QChar(), false},
        {Form28->EdPocetIntervalu, QChar(13), QChar(), false},
        {Form28->EdPocetIntervalu, QChar(1), QChar(1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit->Name().toStdString() + " " + std::to_string(c.key.unicode()));
        // The recorder keeps counting over all the cases, so each one compares with the count
        // before its own key.
        const int beeps = run.record.beeps;
        EXPECT_EQ(c.edit->KeyPress(c.key), c.typed);
        EXPECT_EQ(run.record.beeps - beeps, c.beep ? 1 : 0);
    }
}

// Enter in an entry moves on to the next one, and leaving it applies the new value; a
// click into Min checks it as leaving does.
TEST_F(RawWindow, EnterMovesOnAndAppliesAClickChecks)
{
    Open(Small());
    ASSERT_TRUE(messageTexts().isEmpty());
    // The entry needs the focus first, because the new value is applied when the focus leaves it.
    Form28->EdPocetIntervalu->SetFocus();
    Form28->EdPocetIntervalu->SetText(u"10"_s);
    // The returned 0 means that the key has been used up by the move to the next entry.
    EXPECT_EQ(Form28->EdPocetIntervalu->KeyDown(13, {}), 0);
    EXPECT_TRUE(Form28->EdEps->Focused());
    EXPECT_EQ(Project().nx2, 10);

    Form28->EdMin->SetFocus();
    Form28->EdMin->SetText(u"0.5"_s);
    Form28->EdMin->KeyDown(13, {});
    EXPECT_TRUE(Form28->EdMax->Focused());
    EXPECT_DOUBLE_EQ(Project().MinX2, 0.5);

    Form28->EdMin->SetText(u"x"_s);
    // The focus is in Max by now, so Min has nothing to leave; the message can only come from the
    // click.
    Form28->EdMin->Click();
    EXPECT_EQ(messageTexts().last(), TextCis(330) + u" MinX x"_s);
}

TEST_F(RawWindow, ChartTitleTakesTheTitleColourAndNamesTheFile)
{
    Project().ColorNadpis = 0x12A0C3;
    Open(Small());
    EXPECT_EQ(Form28->Chart1L->Font().Color, TColor(0x12A0C3));
    // Both title lines are indexed below, so a title of another length must stop the test here.
    ASSERT_EQ(Form28->Chart1L->Title.size(), 2);
    EXPECT_EQ(Form28->Chart1L->Title[0], TextCis(332));
    EXPECT_TRUE(Form28->Chart1L->Title[1].startsWith(TextCis(334) + u"raw_small ( "_s))
        << Form28->Chart1L->Title[1].toStdString();
}

// Ticking the data labels, choosing their style and leaving their angle show at once.
TEST_F(RawWindow, DataLabelControlsTakeEffectAtOnce)
{
    Open(Small());
    // Opening the file drew the chart and left entries in the record; they are cleared so that
    // what follows comes from the label controls.
    charts.record.clear();
    ASSERT_FALSE(Form28->CheckBox1->Checked());
    Form28->CheckBox1->Click();  // the user ticks it
    ASSERT_FALSE(charts.record.isEmpty());
    EXPECT_TRUE(charts.record.last().startsWith(u"marks "_s) && charts.record.last().contains(u" 1 #"_s))
        << charts.record.last().toStdString();
    Form28->CBMarks->SelectByUser(4);
    EXPECT_TRUE(charts.record.last().startsWith(u"marks 4 "_s)) << charts.record.last().toStdString();
    Form28->SpinEdAngle->SetFocus();
    Form28->SpinEdAngle->SetValue(45);
    // A new angle takes effect when the spin entry loses the focus, so the focus is moved to
    // another entry before the record is checked.
    Form28->EdMin->SetFocus();
    EXPECT_TRUE(charts.record.last().startsWith(u"marks 4 45 "_s)) << charts.record.last().toStdString();
}

// "NoParam" starts as every command does: a model row without a name stops it.
TEST_F(RawWindow, NoParamStopsAtAModelRowWithoutAName)
{
    Open(Small());
    // Row 2 gets a name and row 1 stays without one, so the message has to name row 1.
    Form1->StrGrModel->SetCells(1, 2, u"M"_s);
    Project().CelRowM = 2;
    // A class share cannot exceed 1, so the 99 would disappear if anything were binned.
    Project().PoleA2[1] = 99;
    Form28->Button2->Click();
    EXPECT_EQ(messageTexts().last(), TextCis(9).replace(u"%s"_s, u"1"_s));
    EXPECT_EQ(Project().PoleA2[1], 99.0) << "nothing is binned";
}

// The entries and grids take the main window's colours.
TEST_F(RawWindow, MainWindowColours)
{
    Form1->Nazev->SetColor(TColor(0x0F0E0D));
    Form1->Nazev->SetFontColor(TColor(0x0C0B0A));
    Form1->StrGrModel->SetFontColor(TColor(0x090807));
    // The colours are taken over while the window is wired, so it is wired again after the main
    // window's colours have changed.
    UnwireForm28();
    WireForm28();
    for (TEdit* e : {Form28->EdMin, Form28->EdEps, Form28->EdPocetIntervalu}) {
        EXPECT_EQ(e->Color(), TColor(0x0F0E0D)) << e->Name().toStdString();
        EXPECT_EQ(e->Font().Color, TColor(0x0C0B0A)) << e->Name().toStdString();
    }
    EXPECT_EQ(Form28->StringGrid3->Font().Color, TColor(0x090807));
}

// The class table shades every second row from row 2 up to the third-last, and the
// total's columns 1..3; with point classes of an even count the last class stays plain.
TEST_F(RawWindow, ClassTableShadesUpToTheThirdLastRow)
{
    Open(Small(), "4");
    Form28->ChB_TypHist->SetChecked(true);
    ASSERT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u" | "_s).toStdString();
    TStringGrid* g = Form28->StringGrid2;
    // Four classes give rows 0 to 5. The third-last is row 3, so row 2 is the only shaded one; row
    // 4, the last class, would be next in turn but lies beyond the limit.
    const int last = g->RowCount() - 1;  // header, 4 classes, total
    ASSERT_EQ(last, 5);
    // Draws one cell on a recording canvas and returns the colour of the last fill, which covers
    // the earlier ones. A cell without any fill gives -1.
    auto fill = [&](int col, int row) {
        TRecordingCanvas canvas;
        g->DrawCell(&canvas, col, row, TRect{0, 0, 40, 16}, 0);
        TColor colour = TColor(-1);
        for (const auto& op : canvas.ops)
            if (op.kind == TRecordingCanvas::Op::Fill)
                colour = op.brush;
        return colour;
    };
    const TColor shade = 0xFFE1E1, total = 0xB3CBFF;
    EXPECT_EQ(fill(1, 2), shade);
    EXPECT_NE(fill(1, 3), shade);
    EXPECT_NE(fill(1, 4), shade) << "the last class, second-last row";
    EXPECT_EQ(fill(3, last), total);
    EXPECT_NE(fill(4, last), total);
}

// The entry panel, captioned "Table of raw data", holds the memo and its two labelled buttons; it
// lies over the class table while a data set is typed and goes with cancel. The box of the
// fitted types is another one and keeps no such caption.
TEST_F(RawWindow, EntryPanelLiesOverTheClassTable)
{
    TGroupBox* panel = Form28->GroupBox3;
    for (const bool czech : {true, false}) {
        FillWindowTexts(28, czech);
        EXPECT_EQ(panel->Caption(), TextCis(396, czech));
        EXPECT_EQ(Form28->BSave->Caption(), czech ? u"&Uložit"_s : u"&Save"_s);
        EXPECT_EQ(Form28->Bcancel->Caption(), czech ? u"&Storno"_s : u"&Cancel"_s);
    }
    EXPECT_NE(Form28->CBTypPara->Parent(), panel);
    // The casts give the list one element type, which the compiler could not deduce from a mixture
    // of pointers to different controls.
    for (TControl* c : {static_cast<TControl*>(Form28->Memo1), static_cast<TControl*>(Form28->BSave),
                        static_cast<TControl*>(Form28->Bcancel)})
        EXPECT_EQ(c->Parent(), panel) << c->Name().toStdString();
    EXPECT_FALSE(panel->Showing());
    Form28->BNovy->Click();
    EXPECT_TRUE(panel->Showing());
    EXPECT_TRUE(Form28->Memo1->Showing());
    EXPECT_EQ(panel->Left(), Form28->StringGrid2->Left());
    EXPECT_EQ(panel->Width(), Form28->StringGrid2->Width());
    EXPECT_EQ(panel->Top(), Form28->GroupBox2->Top());
    EXPECT_EQ(panel->Height(), Form28->GroupBox2->Height());
    EXPECT_LE(panel->Top() + panel->Height(), Form28->ProgressBar1->Top());
    // The positions of the buttons and the memo are relative to the panel, their parent, so they
    // are compared with its height and not with its place in the window.
    EXPECT_LE(Form28->BSave->Top() + Form28->BSave->Height(), panel->Height());
    EXPECT_LE(Form28->Memo1->Top() + Form28->Memo1->Height(), Form28->BSave->Top());
    Form28->Bcancel->Click();
    EXPECT_FALSE(panel->Showing());
}

// The groups line up with the data file box at top 32, the class table stands 8 lower
// and 10 shorter, and nothing of the row overlaps or leaves the window at any size.
TEST_F(RawWindow, GroupBoxesLineUpWithTheDataFileBox)
{
    TForm28* F = Form28;
    const struct {
        int width, height;
    } sizes[] = {{1010, 590}, {1300, 760}, {1010, 520}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        F->SetBounds(0, 0, size.width, size.height);
        EXPECT_EQ(F->GroupBox2->Parent(), F);
        EXPECT_EQ(F->GroupBox2->Top(), 32);
        for (TControl* box : {static_cast<TControl*>(F->GroupBox5), static_cast<TControl*>(F->GroupBox6)}) {
            EXPECT_EQ(box->Parent(), F) << box->Name().toStdString();
            EXPECT_EQ(box->Top(), F->GroupBox2->Top()) << box->Name().toStdString();
        }
        EXPECT_EQ(F->StringGrid2->Parent(), F);
        EXPECT_EQ(F->StringGrid2->Top(), F->GroupBox2->Top() + 8);
        // Starting 8 lower and being 10 shorter, the class table ends 2 above the bottom of the
        // box.
        EXPECT_EQ(F->StringGrid2->Height(), F->GroupBox2->Height() - 10);

        const QList<TControl*> parts = {F->SpeedPanel, F->GroupBox2, F->GroupBox5,  F->GroupBox6,
                                        F->GroupBox4,  F->Chart1L,   F->StringGrid2, F->ProgressBar1};
        const QRect client(0, 0, F->ClientWidth(), F->ClientHeight());
        auto rect = [](TControl* c) { return QRect(c->Left(), c->Top(), c->Width(), c->Height()); };
        for (qsizetype i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(client.contains(rect(parts[i]))) << parts[i]->Name().toStdString();
            // A part squeezed to no height could still lie inside the window, so its size is
            // checked separately.
            EXPECT_GT(parts[i]->Height(), 0) << parts[i]->Name().toStdString();
            // Starting at i + 1 checks each pair once and never a part against itself. QRect
            // counts whole pixels, so boxes that merely touch, one ending at 99 and the next
            // starting at 100, do not intersect.
            for (qsizetype k = i + 1; k < parts.size(); ++k)
                EXPECT_FALSE(rect(parts[i]).intersects(rect(parts[k])))
                    << parts[i]->Name().toStdString() << " / " << parts[k]->Name().toStdString();
        }
    }
}

// The entry memo's status: its line count and the caret's line, after typing and after
// a click.
TEST_F(RawWindow, EntryMemoShowsItsLinesAndTheCaretLine)
{
    Form28->BNovy->Click();
    Form28->Memo1->CaretMovedByPeer(2);
    Form28->Memo1->TextEditedByPeer(u"1\n2,5\n3"_s);
    EXPECT_EQ(Form28->StringGrid5->Cells(1, 0), u" 3"_s);
    EXPECT_EQ(Form28->StringGrid5->Cells(1, 1), u" 3"_s);
    Form28->Memo1->CaretMovedByPeer(0);
    // The caret was moved before the click, and it is the click that brings the new line into the
    // status.
    Form28->Memo1->Click();
    EXPECT_EQ(Form28->StringGrid5->Cells(1, 1), u" 1"_s);
}

TEST_F(RawWindow, ClosingWithoutStoringResetsAnEmptyRowsType)
{
    Form1->CBTypProm->Items()->SetStringList({u"Histogram"_s, u"Grupa"_s});
    // The row was switched to the second type but nothing has been stored for it, so closing has
    // to put the type back to the first one.
    Form1->CBTypProm->SetItemIndex(1);
    // The main window is disabled beforehand, so that the check after closing shows that closing
    // enables it again.
    Form1->SetEnabled(false);
    Form28->BitBtn2->Click();
    EXPECT_FALSE(Form28->Visible());
    EXPECT_EQ(Form1->CBTypProm->ItemIndex(), 0);
    EXPECT_TRUE(Form1->Enabled());
    EXPECT_FALSE(Project().BolPrvData);
}

}  // namespace
