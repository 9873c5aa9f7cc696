// Starting the converter and the picture viewer: detached, without arguments, from the
// right program file and in the right folder.
#include "core/ProjectData.h"
#include "core/StartPrograms.h"
#include "platform/shell/Shell.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class StartPrograms : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProjectData();
        start = home.file(u"start"_s);
        graphs = home.file(u"Documents/Deriduradad/Graphs and Prints"_s);
        ASSERT_TRUE(QDir().mkpath(start));
        ProjectData& p = Project();
        p.HisPathNameHelp = start;
        p.GrafTiskPathName = graphs;
        p.NameProhlizec = start + u"/Lumenar"_s;
    }
    void TearDown() override { ResetProjectData(); }

    // An executable file standing in for a program.
    QString program(const QString& name)
    {
        const QString path = start + u'/' + name;
        EXPECT_TRUE(testsupport::writeFile(path, "#!/bin/sh\n"));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    testsupport::TempHome home;
    QString start, graphs;
    Shell::ShellRecorder shell;
};

TEST_F(StartPrograms, ConverterStartsFromTheStartFolder)
{
    const QString trasnel = program(u"Trasnel"_s);
    EXPECT_TRUE(StartTrasnel());
    ASSERT_EQ(shell.calls.size(), 1u);
    const Shell::ShellCall& call = shell.calls[0];
    EXPECT_EQ(call.kind, Shell::ShellCall::Start);
    EXPECT_EQ(call.program, trasnel);
    EXPECT_TRUE(call.arguments.isEmpty());
    EXPECT_EQ(call.workingDir, start);
}

TEST_F(StartPrograms, ViewerStartsInTheGraphsFolderWhenThereIsOne)
{
    const QString lumenar = program(u"Lumenar"_s);
    EXPECT_TRUE(StartLumenar());
    ASSERT_TRUE(QDir().mkpath(graphs));
    EXPECT_TRUE(StartLumenar());
    ASSERT_EQ(shell.calls.size(), 2u);
    for (const Shell::ShellCall& call : shell.calls) {
        EXPECT_EQ(call.kind, Shell::ShellCall::Start);
        EXPECT_EQ(call.program, lumenar);
        EXPECT_TRUE(call.arguments.isEmpty());
    }
    EXPECT_EQ(shell.calls[0].workingDir, start);  // no graphs folder yet
    EXPECT_EQ(shell.calls[1].workingDir, graphs);
}

// A program missing from the start folder is looked for beside the running program and
// on the PATH; a failed start is reported, not taken for a success.
TEST_F(StartPrograms, MissingProgramIsLookedForAndFailureReported)
{
    shell.result = false;
    EXPECT_FALSE(StartTrasnel());
    EXPECT_FALSE(StartLumenar());
    ASSERT_EQ(shell.calls.size(), 2u);
    EXPECT_NE(shell.calls[0].program, start + u"/Trasnel"_s);
    EXPECT_TRUE(shell.calls[0].program.endsWith(u"Trasnel"_s));
    EXPECT_TRUE(shell.calls[1].program.endsWith(u"Lumenar"_s));
}

}  // namespace
