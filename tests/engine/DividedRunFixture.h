// The fixture of the divided-RUN tests: a project in a private documents folder with the
// divided-run folder made, and helpers that write part results.
#pragma once
#include "engine/DividedRun.h"
#include "engine/DividedRunFile.h"
#include "support/TestSupport.h"
#include "test_run_support.h"

#include <QDir>
#include <QStringList>

#include <memory>
#include <vector>

namespace dividedruntest {

// A project in a private documents folder, with the divided-run folder made.
class DividedRunTest : public runtest::RunTest {
protected:
    // Held by pointer so that SetUp and TearDown choose when the folder comes and goes, not the
    // fixture's constructor and destructor.
    std::unique_ptr<testsupport::TempHome> home;

    void SetUp() override
    {
        RunTest::SetUp();
        // The home must exist before the paths below, which are built from it.
        home = std::make_unique<testsupport::TempHome>();
        ProjectData& p = Project();
        p.RunDivPathName = home->file(QStringLiteral("Deriduradad/Ormeta/RunDivide"));
        p.DLLPathName = home->file(QStringLiteral("Deriduradad/Ormeta/DLL"));
        // mkpath also makes the missing parent folders, so the nested path needs no steps of its
        // own.
        QDir().mkpath(p.RunDivPathName);
        QDir().mkpath(p.DLLPathName);
        runWindows.record.fileGrid[1][2] = QStringLiteral("Beam.so");
        runWindows.record.fileGrid[1][0] = QStringLiteral("Beam.dAN");
        dialogs.defaultMessageAnswer = 1;
    }
    void TearDown() override
    {
        // Taken down in the reverse of SetUp: the home goes first, then the base's state.
        home.reset();
        RunTest::TearDown();
    }

    // Two variables, two models, result ranges as a RUN leaves them before the split.
    void MakeProject()
    {
        // The seven shares add up to 1 and their number is repeated in PoleN[1] and in the
        // window's classes; the two shares of Y are repeated in PoleN[2]. Change them together.
        runtest::SetVariable(1, QStringLiteral("X"), 1, 1, {0.1, 0.2, 0.3, 0.2, 0.1, 0.05, 0.05});
        runtest::SetVariable(2, QStringLiteral("Y"), 0, 2, {0.25, 0.75});
        runtest::SetModel(1, QStringLiteral("A"), QStringLiteral("X+Y"));
        runtest::SetModel(2, QStringLiteral("Z"), QStringLiteral("X-Y"));
        ProjectData& p = Project();
        // Both models get the seven values that Range(100, 0, 100) returns: 100, 0, 100, 100, 1,
        // 0, 2.
        for (int m = 1; m <= 2; ++m) {
            tPolePP& r = p.PoleParaVysl[m];
            r[1] = 100;
            r[2] = 0;
            r[3] = 100;
            r[4] = 100;
            r[5] = 1;
            r[6] = 0;
            r[7] = 2;
        }
        p.PoleInd[1][3] = 2;
        p.PoleS[1] = QStringLiteral("X");
        p.PoleS[2] = QStringLiteral("Y");
        p.PoleS[12] = QStringLiteral("A");
        p.PoleS[13] = QStringLiteral("Z");
        // The same formulas as given to SetModel above, in the same order.
        p.PoleFormuli[1] = QStringLiteral("X+Y");
        p.PoleFormuli[2] = QStringLiteral("X-Y");
        p.PoleN[1] = 7;
        p.PoleN[2] = 2;
        p.MaxProm = 2;
        DividedRunState& s = DividedRunWindow();
        // WritePart names its files after the same "Beam", so the two must agree.
        s.runName = QStringLiteral("Beam");
        s.classes = 7;
        s.parts = 2;
    }

    void WritePart(int part, const std::vector<dividedrun::PartDescription::Para>& para,
                   const std::vector<std::vector<double>>& classes, double pf, double zone1)
    {
        dividedrun::PartResult r;
        // Part 2 gives "00:00:02 ( Comp.steps : 20 )", so the text tells which part a result came
        // from.
        r.timeText = QStringLiteral("00:00:0%1 ( Comp.steps : %2 )").arg(part).arg(part * 10);
        r.para = para;
        r.classes = classes;
        r.pf = pf;
        r.zone1 = zone1;
        dividedrun::WritePartResult(dividedrun::PathIn(dividedrun::VFileName(part, QStringLiteral("Beam"))), dividedrun::PathIn(dividedrun::DFileName(part, QStringLiteral("Beam"))),
                        r);
    }
    static dividedrun::PartDescription::Para Range(double count, double lower, double upper)
    {
        // The fourth value is the span and the fifth the span per count: Range(100, 0, 50) gives
        // 100, 0, 50, 50, 0.5, 0, 2. A count of 0 would divide by zero.
        return {count, lower, upper, upper - lower, (upper - lower) / count, 0, 2};
    }
    QStringList RunFiles() const
    {
        // Sorted names without subfolders, so that a test can compare the whole list whatever
        // order the file system gives.
        return QDir(dividedrun::Folder()).entryList(QDir::Files, QDir::Name);
    }
};

}  // namespace dividedruntest
