#include "platform/profile/ProgramIni.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class ProgramIniTest : public ::testing::Test {
protected:
    void SetUp() override { QStandardPaths::setTestModeEnabled(true); }
    void TearDown() override { QStandardPaths::setTestModeEnabled(false); }

    testsupport::TempHome home_;
};

TEST_F(ProgramIniTest, NamedAfterTheExecutableInAWritableProgramFolder)
{
    const QString programDir = home_.file("bin");
    ASSERT_TRUE(QDir().mkpath(programDir));
    EXPECT_EQ(ProgramIniPath("Ormeta", programDir), programDir + "/Ormeta.INI");
    EXPECT_EQ(ProgramIniPath("OrmetaDV.exe", programDir), programDir + "/OrmetaDV.INI");
    EXPECT_EQ(ProgramIniPath(programDir + "/Lumenar", programDir), programDir + "/Lumenar.INI");
}

TEST_F(ProgramIniTest, UserConfigurationFolderWhenTheProgramFolderCannotBeUsed)
{
    const QString path = ProgramIniPath("Ormeta", home_.file("no-such-folder"));
    EXPECT_EQ(QFileInfo(path).fileName(), "Ormeta.INI");
    EXPECT_TRUE(path.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)));
    EXPECT_TRUE(QFileInfo(QFileInfo(path).absolutePath()).isDir());
}

TEST_F(ProgramIniTest, ShippedSettingsSeedTheUserCopy)
{
    const QString programDir = home_.file("installed");
    ASSERT_TRUE(testsupport::writeFile(programDir + "/Ormeta.INI", "[--  Nastaveni --]\r\nForm1 Protokol=1\r\n"));
    ASSERT_EQ(::chmod(QFile::encodeName(programDir).constData(), 0555), 0);
    const bool writableAnyway = ::access(QFile::encodeName(programDir).constData(), W_OK) == 0;
    const QString path = ProgramIniPath("Ormeta", programDir);
    ::chmod(QFile::encodeName(programDir).constData(), 0755);
    if (writableAnyway)
        GTEST_SKIP() << "the user can write read-only folders";
    EXPECT_NE(QFileInfo(path).absolutePath(), programDir);
    EXPECT_EQ(testsupport::readFile(path), QByteArray("[--  Nastaveni --]\r\nForm1 Protokol=1\r\n"));
}

}  // namespace
