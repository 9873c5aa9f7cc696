// The worker's window without a display: start-up refusals, the position of each part
// from the configuration file, the language items and the exit questions.
#include "worker/WorkerForm.h"

#include "core/Catalogue.h"
#include "engine/RunProgress.h"
#include "engine/RunSeams.h"
#include "engine/test_run_support.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Peer.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QRegularExpression>

#include <unistd.h>

// A named namespace keeps the using-directive out of the files built beside this one.
namespace test_worker_form {
using namespace ormetadv;

namespace {

class WorkerFormTest : public runtest::RunTest {
protected:
    std::unique_ptr<testsupport::TempHome> home;
    QString ini;

    void SetUp() override
    {
        RunTest::SetUp();
        home = std::make_unique<testsupport::TempHome>();
        SetWorkerFolders(home->file(QStringLiteral("Documents")));
        ini = home->file(QStringLiteral("OrmetaDV.INI"));
        dialogs.defaultMessageAnswer = 7;
    }
    void TearDown() override
    {
        home.reset();
        RunTest::TearDown();
    }
    static QStringList Args(int part) { return {"Beam", QString::number(part), "1", "3", "0"}; }
};

TEST_F(WorkerFormTest, EachPartOpensAtItsOwnPlaceAndKeepsTheOneItWasClosedAt)
{
    struct Case {
        int part, left, top;
    };
    for (const Case& c : {Case{1, 0, 70}, Case{2, 375, 70}, Case{10, 655, 270}}) {
        TFormDV form(Args(c.part), ini);
        EXPECT_EQ(form.Left(), c.left) << c.part;
        EXPECT_EQ(form.Top(), c.top) << c.part;
        EXPECT_EQ(form.Height(), 455);
        EXPECT_EQ(form.StringGrid1->Cells(1, 3), QStringLiteral("D%1Beam.out").arg(c.part, 2, 10, QLatin1Char('0')));
    }
    {
        TFormDV form(Args(1), ini);
        form.SetBounds(111, 222, 480, 455);
        form.Close();  // no calculation yet: the exit question is not asked by closing
        EXPECT_TRUE(form.closed());
    }
    TFormDV again(Args(1), ini);
    EXPECT_EQ(again.Left(), 111);
    EXPECT_EQ(again.Top(), 222);
    EXPECT_EQ(again.Width(), 480);
    TFormDV other(Args(2), ini);
    EXPECT_EQ(other.Left(), 375);
}

TEST_F(WorkerFormTest, TheLanguageItemsSwitchTheCaptionsAndAreKept)
{
    {
        TFormDV form(Args(3), ini);
        EXPECT_TRUE(form.Anglictina->Checked());
        EXPECT_EQ(form.BPrerus->Caption(), QStringLiteral("&Break"));
        EXPECT_TRUE(form.Caption().endsWith(QStringLiteral("   ( part 3 )")));
        form.CestinaClick();
        EXPECT_TRUE(form.Cestina->Checked());
        EXPECT_FALSE(form.Anglictina->Checked());
        EXPECT_EQ(form.BPrerus->Caption(), QStringLiteral("&Přerušení"));
        EXPECT_EQ(form.Spustit1->Hint(), form.Vypocet->Hint());
        form.Close();
    }
    TFormDV form(Args(3), ini);
    EXPECT_TRUE(form.Cestina->Checked());
    EXPECT_EQ(form.StringGrid1->Cells(0, 3), QStringLiteral("výsledků"));
}

TEST_F(WorkerFormTest, TheStatusBarShowsTheLongPartOfTheHintUnderTheMouse)
{
    TFormDV form(Args(2), ini);
    struct Case {
        bool czech;
        const char16_t* barHint;
        const char16_t* shownForBreak;
    };
    for (const Case& c : {Case{false, u"| Status Bar  OrmetaDV ", u" Terminate calculation of selected part resulting histogram"},
                          Case{true, u"| Status Bar  programu OrmetaDV ", u" Přerušení výpočtu výsledného histogramu  ( P )"}}) {
        if (c.czech)
            form.CestinaClick();
        EXPECT_EQ(form.StatusBar1->Hint(), QString::fromUtf16(c.barHint));
        Application->HintFromControl(form.BPrerus->Hint());
        EXPECT_EQ(form.StatusBar1->PanelText(1), QString::fromUtf16(c.shownForBreak));
        Application->HintFromControl(form.StatusBar1->Hint());
        EXPECT_EQ(form.StatusBar1->PanelText(1), QString::fromUtf16(c.barHint).mid(1));
    }
}

TEST_F(WorkerFormTest, AWrongStartStopsBeforeTheWindowIsSetUp)
{
    TFormDV form({"Beam", "12", "1", "3", "0"}, ini);
    EXPECT_TRUE(form.startupStopped());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("12")));
    // The window keeps its design texts, the Czech ones.
    EXPECT_EQ(form.Caption(), QStringLiteral("  O r m e t a D V  -  část "));
    EXPECT_EQ(form.BPrerus->Caption(), QStringLiteral("&Přerušení"));
    EXPECT_EQ(form.Label8->Caption(), QStringLiteral("Rozsah :"));
    EXPECT_EQ(form.StringGrid1->Cells(0, 0), QStringLiteral("Program+parametry"));
    EXPECT_EQ(form.N1->Caption(), QStringLiteral("&Výpočet"));
}

// The width stays between 370 and 500, the height at 455, whatever asks.
TEST_F(WorkerFormTest, TheWindowKeepsItsWidthLimitsAndItsHeight)
{
    TFormDV form(Args(1), ini);
    EXPECT_EQ(form.Width(), 370);
    const struct {
        int width, height, keptWidth;
    } cases[] = {{300, 300, 370}, {480, 600, 480}, {900, 455, 500}};
    for (const auto& c : cases) {
        form.SetBounds(10, 20, c.width, c.height);
        EXPECT_EQ(form.Width(), c.keptWidth) << c.width;
        EXPECT_EQ(form.Height(), 455) << c.height;
    }
    EXPECT_EQ(form.BorderIcons(), biSystemMenu | biMaximize);
}

TEST_F(WorkerFormTest, ExitBeforeACalculationAsksWhetherToCalculate)
{
    TFormDV form(Args(1), ini);
    form.ExitProgramClick();  // answered No: the window closes
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].caption, TextCisDV(3));
    // No part description was read yet: the folder without a file name.
    EXPECT_EQ(messages()[0].text, FormatS(TextCisDV(8), {QDir::toNativeSeparators(Project().RunDivPathName + u'/')}));
    EXPECT_TRUE(form.closed());
}

// Without its part description or its model library the worker cannot go on: after the
// message its window closes, and so the process ends.
TEST_F(WorkerFormTest, ACalculationWithoutItsPartDescriptionEndsTheWorker)
{
    TFormDV form(Args(2), ini);
    form.VypocetClick();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, FormatS(TextCisDV(4), {QStringLiteral("Beam")}));
    EXPECT_TRUE(form.closed());
}

}  // namespace

namespace {

TEST_F(WorkerFormTest, TheWindowFollowsTheCalculationsProgressEstimateAndClock)
{
    TFormDV form(Args(1), ini);
    const RunPacingSettings saved = RunPacing();
    RunPacing().serviceIntervalMs = 0;
    RunPacing().evaluationsPerClockRead = 1;
    RunPacing().chunkCount = WorkerChunkCount;

    RunProgress progress;
    progress.begin(1000, false, false, QStringLiteral("1000"), QString());
    EXPECT_EQ(form.StringGrid2->Cells(2, 0), TextCisDV(21));
    EXPECT_FALSE(form.StringGrid2->Cells(1, 1).isEmpty());  // the start time
    EXPECT_TRUE(form.StringGrid3->Cells(1, 1).startsWith(QStringLiteral("1000")));
    // 1000 steps make 10 chunks of 100: two chunks end within 300 evaluations.
    for (int i = 0; i < 300; ++i)
        ASSERT_FALSE(progress.tick());
    EXPECT_EQ(form.Gauge1->Max(), 10);
    EXPECT_EQ(form.Gauge1->Position(), 2);
    EXPECT_EQ(form.StringGrid3->Cells(1, 2), QStringLiteral("200"));
    EXPECT_FALSE(form.StringGrid2->Cells(3, 0).isEmpty());  // the estimate
    EXPECT_FALSE(form.StatusBar1->PanelText(0).isEmpty());  // the clock

    // The break button stops the calculation at its next pass.
    form.BPrerus->Click();
    EXPECT_TRUE(progress.tick());
    RunPacing() = saved;
}

// As a part's calculation starts, the step grid shows the part's total and its non-zero
// steps with their share; with zone indicators only the non-zero steps.
TEST_F(WorkerFormTest, TheStepGridShowsThePartsStepsAsItsCalculationStarts)
{
    TFormDV form(Args(1), ini);
    const RunPacingSettings saved = RunPacing();
    RunPacing().chunkCount = WorkerChunkCount;
    RunPacing().stepTexts = WorkerStepTexts;
    const struct {
        const char* what;
        int zone;
        QString total, nonZero;
    } cases[] = {
        {"no zones", 0, QStringLiteral("4000"),
         QStringLiteral("1000 (") + FloatToStrF(25.0, ffNumber, 5, 2) + QStringLiteral("%)")},
        {"zones", 2, QStringLiteral("1000"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Project().PoleInd[1][1] = std::uint8_t(c.zone);
        RunProgress progress;
        progress.begin(1000, false, false, QStringLiteral("4000"), QString());
        EXPECT_EQ(form.StringGrid3->Cells(1, 0), c.total);
        EXPECT_EQ(form.StringGrid3->Cells(1, 1), c.nonZero);
    }
    RunPacing() = saved;
}

// The times of day and the durations with their milliseconds, also one of more than 99
// hours, go into the designed columns of the time grid: the window keeps its width and
// the grid's font gets smaller instead (measured with the real font by the layout check).
TEST_F(WorkerFormTest, TimeGridValuesKeepTheDesignedColumns)
{
    for (const bool czech : {false, true}) {
        SCOPED_TRACE(czech ? "cs" : "en");
        TFormDV form(Args(1), ini);
        (czech ? form.Cestina : form.Anglictina)->Click();
        const int before = form.StringGrid2->Font().Size;
        ProgressView view;
        view.time[1][1] = view.time[1][2] = TimeToStr(0.999);
        view.time[3][0] = DobaTime(123LL * 3600000 + 45 * 60000 + 6789);
        view.time[3][1] = DobaTime(61234);
        view.time[3][2] = DobaTime(86399999);
        form.showProgress(view);
        EXPECT_EQ(form.StringGrid2->Cells(3, 0), DobaTime(123LL * 3600000 + 45 * 60000 + 6789));
        const int widths[] = {111, 52, 115, 58};
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(form.StringGrid2->ColWidths(c), widths[c]) << c;
        EXPECT_LE(form.StringGrid2->Font().Size, before);
        EXPECT_EQ(form.Width(), 370);
        EXPECT_LE(form.GroupBox1->Left() + form.GroupBox1->Width(), form.ClientWidth());
        EXPECT_EQ(form.Panel1->Width(), form.ClientWidth());
    }
}

}  // namespace

namespace {

// The status bar's clock shows the time of day from the start and every second after,
// with or without a calculation.
TEST_F(WorkerFormTest, TheClockTicksEverySecondFromTheStart)
{
    TFormDV form(Args(1), ini);
    EXPECT_TRUE(form.Timer1->Enabled());
    EXPECT_EQ(form.Timer1->Interval(), 1000);
    QElapsedTimer waited;
    waited.start();
    while (form.StatusBar1->PanelText(0).isEmpty() && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    const QString shown = form.StatusBar1->PanelText(0);
    EXPECT_FALSE(shown.isEmpty()) << "the timer never ticked";
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{1,2}:\\d\\d:\\d\\d$")).match(shown).hasMatch()) << shown.toStdString();
    // A tick writes the time of that tick.
    form.StatusBar1->SetPanelText(0, QString());
    const QString before = TimeToStr(Now());
    ASSERT_TRUE(form.Timer1->Fire());
    const QString after = TimeToStr(Now());
    EXPECT_TRUE(form.StatusBar1->PanelText(0) == before || form.StatusBar1->PanelText(0) == after);
}

// The questions' buttons speak the worker's language, whichever way it was chosen.
TEST_F(WorkerFormTest, TheQuestionsButtonsSpeakTheWorkersLanguage)
{
    TFormDV form(Args(1), ini);
    struct Case {
        void (TFormDV::*choose)();
        const char16_t* yes;
        const char16_t* no;
    };
    for (const Case& c : {Case{&TFormDV::CestinaClick, u"&Ano", u"&Ne"}, Case{&TFormDV::AnglictinaClick, u"&Yes", u"&No"}}) {
        (form.*c.choose)();
        EXPECT_EQ(Dialogs::ButtonCaption(Dialogs::mbYes), QString::fromUtf16(c.yes));
        EXPECT_EQ(Dialogs::ButtonCaption(Dialogs::mbNo), QString::fromUtf16(c.no));
    }
    // The part description's language flag.
    SetWorkerCzech(true);
    EXPECT_EQ(Dialogs::ButtonCaption(Dialogs::mbYes), QStringLiteral("&Ano"));
    SetWorkerCzech(false);
}

// The configuration file of an installed worker: beside the program where its folder can
// be written, else in the user's configuration folder; where neither can take it, that
// is said once at start-up and closing writes nothing. A folder below a plain file stops
// even root; a read-only folder stops an ordinary user (tools/unprivileged-test).
class WorkerIniTest : public WorkerFormTest {
protected:
    void SetUp() override
    {
        WorkerFormTest::SetUp();
        QStandardPaths::setTestModeEnabled(true);
        userFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        ASSERT_FALSE(userFolder.isEmpty());
        QDir(userFolder).removeRecursively();
        ASSERT_TRUE(testsupport::writeFile(home->file(QStringLiteral("plain")), "x"));
    }
    void TearDown() override
    {
        QFile::remove(userFolder);
        QDir(userFolder).removeRecursively();
        QStandardPaths::setTestModeEnabled(false);
        WorkerFormTest::TearDown();
    }
    // Starts and closes part 4 at (left, top); what it asked.
    std::vector<Dialogs::MessageRequest> startAndClose(const WorkerIni& where, int left, int top)
    {
        dialogs.asked.clear();
        TFormDV form(Args(4), where.file, nullptr, where.unwritable);
        form.SetBounds(left, top, 480, 455);
        form.Close();
        EXPECT_TRUE(form.closed());
        return messages();
    }
    QString userFolder;
};

TEST_F(WorkerIniTest, AProgramFolderThatCannotTakeTheSettingsSendsThemToTheUsersFolder)
{
    const QString program = home->file(QStringLiteral("plain/bin/OrmetaDV"));
    const WorkerIni where = WorkerIniFile(program);
    EXPECT_EQ(where.file, QDir(userFolder).filePath(QStringLiteral("OrmetaDV.INI")));
    EXPECT_TRUE(where.unwritable.isEmpty());
    EXPECT_TRUE(startAndClose(where, 123, 234).empty()) << "closing says nothing";
    TFormDV next(Args(4), WorkerIniFile(program).file);
    EXPECT_EQ(next.Left(), 123);
    EXPECT_EQ(next.Top(), 234);
    EXPECT_EQ(next.Width(), 480);
}

TEST_F(WorkerIniTest, WhereNothingCanBeWrittenItIsSaidOnceAtStartUp)
{
    const QString programDir = home->file(QStringLiteral("plain/bin"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(userFolder).absolutePath()));
    ASSERT_TRUE(testsupport::writeFile(userFolder, "not a folder"));
    const WorkerIni where = WorkerIniFile(programDir + QStringLiteral("/OrmetaDV"));
    ASSERT_EQ(where.unwritable.size(), 2);
    const auto asked = startAndClose(where, 10, 20);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, TextCisDV(3));
    EXPECT_EQ(asked[0].type, Dialogs::mtWarning);
    EXPECT_TRUE(asked[0].text.startsWith(QStringLiteral("The settings cannot be saved"))) << asked[0].text.toStdString();
    for (const QString& file : {programDir + QStringLiteral("/OrmetaDV.INI"), userFolder + QStringLiteral("/OrmetaDV.INI")})
        EXPECT_TRUE(asked[0].text.contains(QStringLiteral("\t") + file + QStringLiteral("\r\n"))) << file.toStdString();
}

TEST_F(WorkerIniTest, AReadOnlyProgramFolderKeepsItsFilesAndTheSettingsLiveInTheUsersFolder)
{
    const QString programDir = home->file(QStringLiteral("installed"));
    ASSERT_TRUE(QDir().mkpath(programDir));
    ASSERT_TRUE(testsupport::writeFile(programDir + QStringLiteral("/OrmetaDV.INI"),
                                       "[--  Nastaveni --]\r\nForm1 Jazyk - cestina=1\r\nForm1 Jazyk - anglictina=0\r\n"));
    const QByteArray shipped = testsupport::readFile(programDir + QStringLiteral("/OrmetaDV.INI"));
    QFile::setPermissions(programDir, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    if (::access(QFile::encodeName(programDir).constData(), W_OK) == 0) {
        QFile::setPermissions(programDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "the user can write read-only folders";
    }
    const WorkerIni where = WorkerIniFile(programDir + QStringLiteral("/OrmetaDV"));
    EXPECT_EQ(where.file, QDir(userFolder).filePath(QStringLiteral("OrmetaDV.INI")));
    EXPECT_TRUE(startAndClose(where, 50, 60).empty());
    TFormDV next(Args(4), WorkerIniFile(programDir + QStringLiteral("/OrmetaDV")).file);
    EXPECT_TRUE(next.Cestina->Checked()) << "the shipped settings are the starting point";
    EXPECT_EQ(next.Left(), 50);
    EXPECT_EQ(testsupport::readFile(programDir + QStringLiteral("/OrmetaDV.INI")), shipped);
    QFile::setPermissions(programDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

}  // namespace test_worker_form
