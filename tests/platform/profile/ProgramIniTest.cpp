#include "platform/profile/ProgramIni.h"

#include "platform/profile/IniFile.h"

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

// True when the current user can write the path whatever its mode says (root). The tests
// of folders a user cannot write also run as an ordinary user (tools/unprivileged-test).
bool userCanWriteAnyway(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

void setMode(const QString& path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// An installed program whose folder the user cannot write: the settings saved at the end
// of one run are read at the next start, from the user's own copy, and the program's
// folder stays as it was installed.
TEST_F(ProgramIniTest, SettingsOfAProgramInAReadOnlyFolderAreKeptFromRunToRun)
{
    const struct {
        const char* name;
        QByteArray shipped;  // empty: no settings shipped with the program
    } cases[] = {
        {"nothing shipped", {}},
        {"settings shipped", "[--  Nastaveni --]\r\nForm1 Jazyk - cestina=0\r\nForm1 Protokol=1\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString programDir = home_.file(QString::fromLatin1(c.name));
        ASSERT_TRUE(QDir().mkpath(programDir));
        if (!c.shipped.isEmpty())
            ASSERT_TRUE(testsupport::writeFile(programDir + "/Ormeta.INI", c.shipped));
        setMode(programDir, 0555);
        if (userCanWriteAnyway(programDir)) {
            setMode(programDir, 0755);
            GTEST_SKIP() << "the user can write read-only folders";
        }
        QString problem;
        const QString first = ProgramIniPath("Ormeta", programDir, &problem);
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        EXPECT_NE(QFileInfo(first).absolutePath(), programDir);
        {
            TIniFile ini(first);
            TIniFileUpdate shutDown(ini);
            ini.WriteBool("--  Nastaveni --", "Form1 Jazyk - cestina", true);
            ini.WriteBool("--  Nastaveni --", "Form1 Jazyk - anglictina", false);
        }
        // The next start.
        const QString next = ProgramIniPath("Ormeta", programDir, &problem);
        EXPECT_EQ(next, first);
        const TIniFile again(next);
        EXPECT_TRUE(again.ReadBool("--  Nastaveni --", "Form1 Jazyk - cestina", false));
        EXPECT_FALSE(again.ReadBool("--  Nastaveni --", "Form1 Jazyk - anglictina", true));
        EXPECT_EQ(again.ReadBool("--  Nastaveni --", "Form1 Protokol", false), !c.shipped.isEmpty());
        EXPECT_EQ(QDir(programDir).entryList(QDir::Files | QDir::Hidden),
                  c.shipped.isEmpty() ? QStringList() : QStringList{"Ormeta.INI"});
        if (!c.shipped.isEmpty()) {
            EXPECT_EQ(testsupport::readFile(programDir + "/Ormeta.INI"), c.shipped);
        }
        setMode(programDir, 0755);
        QFile::remove(next);  // the next case's user starts without settings
    }
}

// Neither the program's folder nor the user's configuration folder can take the file:
// that is said (once, by the caller), and the settings of the run live in memory. The
// user's settings that exist are still read.
TEST_F(ProgramIniTest, NoPlaceForTheSettingsIsSaid)
{
    const QString programDir = home_.file("installed");
    ASSERT_TRUE(QDir().mkpath(programDir));
    setMode(programDir, 0555);
    const QString configRoot = QFileInfo(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).absolutePath();
    ASSERT_TRUE(QDir().mkpath(configRoot));
    setMode(configRoot, 0555);
    const bool privileged = userCanWriteAnyway(programDir) || userCanWriteAnyway(configRoot);
    QString problem;
    const QString path = privileged ? QString() : ProgramIniPath("Ormeta", programDir, &problem);
    setMode(configRoot, 0755);
    setMode(programDir, 0755);
    if (privileged)
        GTEST_SKIP() << "the user can write read-only folders";

    EXPECT_TRUE(problem.contains("\n" + programDir + "/Ormeta.INI\n")) << problem.toStdString();
    EXPECT_TRUE(problem.contains("cannot be saved")) << problem.toStdString();
    EXPECT_EQ(path, programDir + "/Ormeta.INI");
    TIniFile ini(path);
    ini.KeepInMemory();
    EXPECT_NO_THROW(ini.WriteBool("--  Nastaveni --", "Form1 Jazyk - cestina", true));
    EXPECT_TRUE(ini.ReadBool("--  Nastaveni --", "Form1 Jazyk - cestina", false));
    EXPECT_FALSE(QFileInfo::exists(path));

    // A copy of the user's that cannot be written any more is read all the same.
    const QString configDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    ASSERT_TRUE(testsupport::writeFile(configDir + "/Ormeta.INI", "[s]\r\nk=1\r\n"));
    setMode(configDir + "/Ormeta.INI", 0444);
    setMode(programDir, 0555);
    EXPECT_EQ(ProgramIniPath("Ormeta", programDir, &problem), configDir + "/Ormeta.INI");
    EXPECT_FALSE(problem.isEmpty());
    setMode(programDir, 0755);
}

}  // namespace
