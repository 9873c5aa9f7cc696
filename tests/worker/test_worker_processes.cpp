// The divided RUN end to end: the main program splits a project into parts, real OrmetaDV
// processes compute them through a model library built by Free Pascal, and the join gives
// the undivided RUN's result, bit for bit, for 3, 4 and 8 parts. A worker killed in the
// middle leaves no result file.
#include "engine/DividedRun.h"
#include "engine/ModelLibrary.h"
#include "engine/RunChecks.h"
#include "engine/RunState.h"

#include "core/Catalogue.h"
#include "engine/test_run_support.h"
#include "platform/shell/Shell.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

using runtest::SetModel;
using runtest::SetVariable;

namespace {

QString WorkerBinary()
{
    // An installed copy when the tests are given one (an unprivileged run may not reach the
    // build), else beside the tests, or, for a copy of the tests run elsewhere, the build's bin/.
    const QString installed = qEnvironmentVariable("ORMETA_PROGRAM_DIR");
    for (const QString& path : {installed.isEmpty() ? QString() : installed + QStringLiteral("/OrmetaDV"),
                                QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/OrmetaDV")),
                                QStringLiteral(ORMETA_BIN_DIR "/OrmetaDV")})
        if (!path.isEmpty() && QFileInfo(path).isExecutable())
            return QDir::cleanPath(path);
    return QString();
}

class WorkerProcessTest : public runtest::RunTest {
protected:
    std::unique_ptr<testsupport::TempHome> home;
    QByteArray oldPath;

    void SetUp() override
    {
        RunTest::SetUp();
        if (WorkerBinary().isEmpty())
            GTEST_SKIP() << "OrmetaDV is not built beside the tests (bin/OrmetaDV)";
        if (QStandardPaths::findExecutable(QStringLiteral("fpc")).isEmpty())
            GTEST_SKIP() << "Free Pascal (fpc) is not installed: no model library can be built";
        home = std::make_unique<testsupport::TempHome>();
        // The workers find their folders from the same documents folder as we do.
        qputenv("XDG_CONFIG_HOME", home->file(QStringLiteral(".config")).toUtf8());
        oldPath = qgetenv("PATH");
        qputenv("PATH", QFileInfo(WorkerBinary()).path().toUtf8() + ':' + oldPath);
        ProjectData& p = Project();
        p.DokumentPath = Shell::DocumentsFolder() + QStringLiteral("/Deriduradad");
        p.DLLPathName = p.DokumentPath + QStringLiteral("/Ormeta/DLL");
        p.RunDivPathName = p.DokumentPath + QStringLiteral("/Ormeta/RunDivide");
        QDir().mkpath(p.DLLPathName);
        QDir().mkpath(p.RunDivPathName);
        dialogs.defaultMessageAnswer = 6;
    }
    void TearDown() override
    {
        if (!oldPath.isEmpty())
            qputenv("PATH", oldPath);
        qunsetenv("XDG_CONFIG_HOME");
        home.reset();
        RunTest::TearDown();
    }

    // Builds lib<name>.so in the model-library folder from the generated source.
    bool BuildLibrary(QString& why)
    {
        QStringList lines;
        for (const SourceLine& line : GenerateModelLibrarySource(QStringLiteral("Beam.dAN"), {}))
            lines << line.text;
        const QString dir = Project().DLLPathName;
        if (!testsupport::writeFile(dir + QStringLiteral("/Beam.dpr"), lines.join(QLatin1Char('\n')).toUtf8() + '\n')) {
            why = QStringLiteral("cannot write the source");
            return false;
        }
        QProcess fpc;
        fpc.setWorkingDirectory(dir);
        fpc.start(QStringLiteral("fpc"), {QStringLiteral("-Mdelphi"), QStringLiteral("Beam.dpr")});
        if (!fpc.waitForFinished(180000) || fpc.exitCode() != 0) {
            why = QStringLiteral("fpc failed: ") + QString::fromLocal8Bit(fpc.readAll());
            return false;
        }
        Project().MyNazevDLL = dir + QStringLiteral("/libBeam.so");
        runWindows.record.fileGrid[1][2] = QStringLiteral("libBeam.so");
        runWindows.options.libraryMode = true;
        return true;
    }

    static bool WaitFor(const QStringList& paths, int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            bool all = true;
            for (const QString& path : paths)
                all = all && QFileInfo::exists(path);
            if (all)
                return true;
            QThread::msleep(50);
        }
        return false;
    }
};

TEST_F(WorkerProcessTest, WorkersAndTheJoinGiveTheUndividedResultToTheLastBit)
{
    // Probabilities that are multiples of 1/64 and 1/8: every product and every partial
    // sum is exact, so however the classes of X are divided among the parts, the joined
    // result must be the undivided RUN's bit for bit.
    std::vector<double> x;
    for (const int weight : {1, 2, 3, 4, 5, 6, 7, 4, 4, 7, 6, 5, 4, 3, 2, 1})
        x.push_back(weight / 64.0);
    SetVariable(1, QStringLiteral("X"), 10, 1, x);
    SetVariable(2, QStringLiteral("Y"), 9, 0.5, {0.125, 0.375, 0.375, 0.125});
    SetModel(1, QStringLiteral("A"), QStringLiteral("X+2*Y"));
    SetModel(2, QStringLiteral("Z"), QStringLiteral("X-Y-15"));
    QString why;
    ASSERT_TRUE(BuildLibrary(why)) << why.toStdString();

    RunModeluClick();
    ASSERT_TRUE(Project().VyslHist) << (messages().empty() ? std::string() : messages()[0].text.toStdString());
    const tPoleMod reference = Project().PoleVysl;
    const tPoleParaMod referencePara = Project().PoleParaVysl;
    const double referencePf = RunGlobals().pf0;
    ASSERT_GT(referencePf, 0);

    for (const int parts : {3, 4, 8}) {
        SCOPED_TRACE(parts);
        // Split: the RUN prepares the window, then all parts start. The results of the RUN
        // before need no saving (the RUN offers it first).
        runWindows.options.split = true;
        Project().VyslHist = false;
        Project().BylaZmenaVysledku = false;
        RunModeluClick();
        ASSERT_TRUE(DividedRunWindow().visible);
        SetPartCount(parts);
        ASSERT_TRUE(StartAllParts());
        EXPECT_TRUE(runWindows.options.join);
        QStringList results;
        for (int k = 1; k <= parts; ++k)
            results << dividedrun::PathIn(dividedrun::DFileName(k, QStringLiteral("libBeam")));
        ASSERT_TRUE(WaitFor(results, 120000)) << QDir(dividedrun::Folder()).entryList(QDir::Files).join(' ').toStdString();

        // Join: the next RUN reads the parts back.
        Project().PoleVysl.clear();
        Project().BylaZmenaVysledku = false;
        RunGlobals().pf0 = 0;
        dialogs.asked.clear();
        RunModeluClick();
        ASSERT_FALSE(RunGlobals().ChybaRunSpojeni) << (messages().empty() ? std::string() : messages().back().text.toStdString());
        const ProjectData& p = Project();
        for (int m = 1; m <= 2; ++m) {
            // The joined layout is the undivided RUN's: count, bounds, range and width.
            for (int e = 1; e <= 5; ++e)
                EXPECT_EQ(p.PoleParaVysl[m][e], referencePara[m][e]) << m << "," << e;
            // Every class holds the undivided RUN's probability to the last bit.
            for (int k = 1; k <= MaxTridy; ++k)
                ASSERT_EQ(p.PoleVysl[m][k], reference[m][k]) << m << "," << k;
        }
        EXPECT_EQ(RunGlobals().pf0, referencePf);
        EXPECT_TRUE(RunGlobals().ZpPocSim.startsWith(QStringLiteral("DRUN : D1 : "))) << RunGlobals().ZpPocSim.toStdString();
        EXPECT_TRUE(QDir(dividedrun::Folder()).entryList(QDir::Files).isEmpty());
    }
}

TEST_F(WorkerProcessTest, AKilledWorkerLeavesNoResultFileAndTheJoinNamesIt)
{
    std::vector<double> wide(1024, 1.0 / 1024);
    SetVariable(1, QStringLiteral("X"), 10, 0.01, wide);
    SetVariable(2, QStringLiteral("Y"), 9, 0.01, wide);
    SetVariable(3, QStringLiteral("W"), 1, 0.01, wide);
    SetModel(1, QStringLiteral("A"), QStringLiteral("X+2*Y"));
    SetModel(2, QStringLiteral("Z"), QStringLiteral("X-Y+W"));
    QString why;
    ASSERT_TRUE(BuildLibrary(why)) << why.toStdString();
    runWindows.options.split = true;
    dialogs.defaultMessageAnswer = 6;
    RunModeluClick();
    ASSERT_TRUE(DividedRunWindow().visible);
    ASSERT_TRUE(WriteRunFile());
    const QString run = dividedrun::PathIn(dividedrun::RunFileName(QStringLiteral("libBeam")));
    ASSERT_TRUE(QFile::copy(run, run + QStringLiteral("1")));

    QProcess worker;
    worker.start(WorkerBinary(), {QStringLiteral("libBeam"), QStringLiteral("1"), QStringLiteral("1"),
                                  QStringLiteral("512"), QStringLiteral("1")});
    ASSERT_TRUE(worker.waitForStarted(10000));
    EXPECT_FALSE(worker.waitForFinished(1500)) << "the part finished before it could be killed";
    worker.kill();
    worker.waitForFinished(10000);

    const QString dFile = dividedrun::PathIn(QStringLiteral("D01libBeam.out"));
    const QString vFile = dividedrun::PathIn(QStringLiteral("V01libBeam.out"));
    EXPECT_FALSE(QFileInfo::exists(dFile));
    EXPECT_FALSE(QFileInfo::exists(vFile));

    dialogs.asked.clear();
    ProcRunSpojeni();
    EXPECT_TRUE(RunGlobals().ChybaRunSpojeni);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral("\t") + TextCisF(51, {QStringLiteral("V01libBeam.out")}));
    EXPECT_TRUE(QFileInfo::exists(run));
    EXPECT_TRUE(QFileInfo::exists(run + QStringLiteral("1")));
}

// A part whose result files cannot be written (a full disk) exits with failure and leaves
// no result file for the join to take.
TEST_F(WorkerProcessTest, AWorkerThatCannotWriteItsResultsExitsWithFailure)
{
    testsupport::FullDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "a full disk for another process needs a small tmpfs (root)";
    SetVariable(1, QStringLiteral("X"), 10, 1, {0.25, 0.5, 0.25});
    SetVariable(2, QStringLiteral("Y"), 9, 0.5, {0.5, 0.5});
    SetModel(1, QStringLiteral("A"), QStringLiteral("X+Y"));
    QString why;
    ASSERT_TRUE(BuildLibrary(why)) << why.toStdString();
    runWindows.options.split = true;
    RunModeluClick();
    ASSERT_TRUE(DividedRunWindow().visible);
    // The divided-run folder on the small disk, with the part's description in it.
    const QString folder = dividedrun::Folder();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(QFile::link(disk.file(QString()), folder));
    ASSERT_TRUE(WriteRunFile());
    const QString run = dividedrun::PathIn(dividedrun::RunFileName(QStringLiteral("libBeam")));
    ASSERT_TRUE(QFile::copy(run, run + QStringLiteral("1")));
    disk.fill();

    QProcess worker;
    worker.start(WorkerBinary(), {QStringLiteral("libBeam"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                                  QStringLiteral("1")});
    ASSERT_TRUE(worker.waitForFinished(60000));
    EXPECT_NE(worker.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(dividedrun::PathIn(QStringLiteral("D01libBeam.out"))));
    EXPECT_FALSE(QFileInfo::exists(dividedrun::PathIn(QStringLiteral("V01libBeam.out"))));
}

// Without a display the worker keeps its window without widgets: the part's sums are the
// same as with the window.
TEST_F(WorkerProcessTest, WithoutADisplayAWorkerComputesThePartAsWithItsWindow)
{
    SetVariable(1, QStringLiteral("X"), 10, 1, {0.25, 0.5, 0.25});
    SetVariable(2, QStringLiteral("Y"), 9, 0.5, {0.125, 0.375, 0.375, 0.125});
    SetModel(1, QStringLiteral("A"), QStringLiteral("X*Y-X/Y"));
    QString why;
    ASSERT_TRUE(BuildLibrary(why)) << why.toStdString();
    runWindows.options.split = true;
    RunModeluClick();
    ASSERT_TRUE(DividedRunWindow().visible);
    ASSERT_TRUE(WriteRunFile());
    const QString run = dividedrun::PathIn(dividedrun::RunFileName(QStringLiteral("libBeam")));
    ASSERT_TRUE(QFile::copy(run, run + QStringLiteral("1")));
    const QString dFile = dividedrun::PathIn(QStringLiteral("D01libBeam.out"));

    QByteArray sums[2];
    for (const bool windowed : {true, false}) {
        SCOPED_TRACE(windowed);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        if (windowed)
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess worker;
        worker.setProcessEnvironment(environment);
        worker.start(WorkerBinary(), {QStringLiteral("libBeam"), QStringLiteral("1"), QStringLiteral("1"),
                                      QStringLiteral("3"), QStringLiteral("1")});
        ASSERT_TRUE(worker.waitForFinished(60000));
        EXPECT_EQ(worker.exitCode(), 0) << worker.readAllStandardError().toStdString();
        sums[windowed ? 0 : 1] = testsupport::readFile(dFile);
        EXPECT_FALSE(sums[windowed ? 0 : 1].isEmpty());
        // The V-file's text: the elapsed time and the steps the progress counted as done.
        // 12 steps of non-zero probability make chunks of 1 step, one done at every second
        // evaluation (the counter has to exceed the chunk): 6.
        const QString vFile = dividedrun::PathIn(QStringLiteral("V01libBeam.out"));
        const dividedrun::PartResult result = dividedrun::ReadPartResult(vFile, dFile, 1);
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral(u"^[\\d:.,]+ \\( (?:Comp\\.steps|Výp\\.kroků) : (\\d+) \\)$"))
                .match(result.timeText);
        ASSERT_TRUE(m.hasMatch()) << result.timeText.toStdString();
        EXPECT_EQ(m.captured(1).toInt(), 6);
        ASSERT_TRUE(QFile::remove(dFile));
    }
    EXPECT_EQ(sums[0], sums[1]);
}

// An installed worker run by a user who cannot write its folder (as root this runs
// through tools/unprivileged-test): the settings it writes at its end go to the user's
// configuration folder, nothing is said about a file it cannot write, and the program's
// folder stays as it was installed.
TEST(InstalledWorker, KeepsItsSettingsInTheUsersConfigurationFolder)
{
    const QString binary = WorkerBinary();
    if (binary.isEmpty())
        GTEST_SKIP() << "OrmetaDV is not built";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString installed = home.filePath(QStringLiteral("installed"));
    ASSERT_TRUE(QDir().mkpath(installed));
    ASSERT_TRUE(QFile::copy(binary, installed + QStringLiteral("/OrmetaDV")));
    const auto closed = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(installed + QStringLiteral("/OrmetaDV"), closed));
    ASSERT_TRUE(QFile::setPermissions(installed, closed));
    if (::access(QFile::encodeName(installed).constData(), W_OK) == 0) {
        QFile::setPermissions(installed, closed | QFile::WriteOwner);
        GTEST_SKIP() << "the user can write read-only folders";
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("HOME"), home.path());
    const QString config = home.filePath(QStringLiteral("config"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    QProcess worker;
    worker.setProcessEnvironment(environment);
    // Part 3 of a run whose description is missing: message 4, then the window closes.
    worker.start(installed + QStringLiteral("/OrmetaDV"),
                 {QStringLiteral("Beam"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1")});
    ASSERT_TRUE(worker.waitForFinished(20000));
    const QString said = QString::fromUtf8(worker.readAllStandardError());
    EXPECT_NE(worker.exitCode(), 0);
    EXPECT_FALSE(said.contains(QStringLiteral("Cannot write"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("settings cannot be saved"))) << said.toStdString();
    const QByteArray settings = testsupport::readFile(config + QStringLiteral("/OrmetaDV/OrmetaDV.INI"));
    EXPECT_TRUE(settings.contains("[-- Left casti 3 --]")) << settings.toStdString();
    EXPECT_EQ(QDir(installed).entryList(QDir::Files), QStringList{QStringLiteral("OrmetaDV")});
    QFile::setPermissions(installed, closed | QFile::WriteOwner);
}

TEST_F(WorkerProcessTest, AWorkerWithAWrongPartNumberExitsWithFailure)
{
    QProcess worker;
    worker.start(WorkerBinary(), {QStringLiteral("Beam"), QStringLiteral("11"), QStringLiteral("1"), QStringLiteral("2"),
                                  QStringLiteral("1")});
    ASSERT_TRUE(worker.waitForFinished(20000));
    EXPECT_NE(worker.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(worker.readAllStandardError()).contains(QStringLiteral("11")));
}

}  // namespace
