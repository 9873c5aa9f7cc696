/*
 * Checks how programs are started detached, documents opened, programs looked up and user folders
 * found. Some tests hold a ShellRecorder, which takes the calls and answers for them while it
 * lives; others start real shell scripts that leave marker files in a temporary folder, and poll
 * for those files with a time limit because the start does not wait. Lookups depend on PATH and
 * XDG_CONFIG_HOME, which are shared by the whole process, so tests change them through a scoped
 * object that puts them back. Refusals are checked through the return value and often the text of
 * LastError as well.
 */
#include "platform/shell/Shell.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Sets an environment variable for the lifetime of the object.
class EnvVar {
public:
    // The old state is read in the initializers, before the body changes anything. A null value
    // removes the variable, while an empty but non-null one sets it to empty text.
    EnvVar(const char* name, const QByteArray& value) : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvVar()
    {
        // The flag is needed because qgetenv alone does not show clearly whether a variable was
        // unset or set to nothing; an unset one must be removed again, not left empty.
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is kept and the destructor uses it again, so the name must outlive the
    // object; the callers pass string literals.
    const char* name_;
    bool had_;
    QByteArray old_;
};

// Writes the script and gives its owner the right to run it; false means that either step failed.
// The default script just succeeds, which is enough where a test only looks the program up.
// Calling it again for the same path replaces the script.
bool makeExecutable(const QString& path, const QByteArray& script = "#!/bin/sh\nexit 0\n")
{
    if (!testsupport::writeFile(path, script))
        return false;
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(ShellRecorder, RecordsProgramArgumentsAndFolderInsteadOfStarting)
{
    Shell::ShellRecorder rec;
    EXPECT_TRUE(Shell::StartDetached(QStringLiteral("/opt/ormeta/OrmetaDV"),
                                     {QStringLiteral("Beh1"), QStringLiteral("3"), QStringLiteral("1"),
                                      QStringLiteral("40"), QStringLiteral("1")},
                                     QStringLiteral("/data/RunDivide")));
    EXPECT_TRUE(Shell::OpenDocument(QStringLiteral("/data/Docs/manual.pdf")));
    EXPECT_TRUE(Shell::OpenUrl(QStringLiteral("https://example.org/")));

    // Stops the test here if a call was not recorded, since the lines below index the list.
    ASSERT_EQ(rec.calls.size(), 3u);
    EXPECT_EQ(rec.calls[0].kind, Shell::ShellCall::Start);
    EXPECT_EQ(rec.calls[0].program, QStringLiteral("/opt/ormeta/OrmetaDV"));
    EXPECT_EQ(rec.calls[0].arguments, (QStringList{"Beh1", "3", "1", "40", "1"}));
    EXPECT_EQ(rec.calls[0].workingDir, QStringLiteral("/data/RunDivide"));
    EXPECT_EQ(rec.calls[1].kind, Shell::ShellCall::OpenDocument);
    EXPECT_EQ(rec.calls[1].program, QStringLiteral("/data/Docs/manual.pdf"));
    EXPECT_EQ(rec.calls[2].kind, Shell::ShellCall::OpenUrl);
}

TEST(ShellRecorder, ReportsTheAnswerItIsGivenAndRestoresTheRealStarter)
{
    {
        Shell::ShellRecorder rec;
        // The recorder's result becomes the answer of the calls it takes, and a false one must
        // leave an error text just as a real failure does.
        rec.result = false;
        EXPECT_FALSE(Shell::StartDetached(QStringLiteral("fpc")));
        EXPECT_FALSE(Shell::LastError().isEmpty());
    }
    // Back to the real starter: a program that does not exist really fails.
    EXPECT_FALSE(Shell::StartDetached(QStringLiteral("/nonexistent/ormeta-no-such-program")));
    EXPECT_FALSE(Shell::LastError().isEmpty());
}

TEST(StartDetached, StartsInTheGivenFolderWithoutWaiting)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // After -c and the script, sh takes the next argument as $0, so "two words" is $1. It must
    // arrive as one argument in spite of the space, and the relative file name puts the output in
    // the working folder.
    EXPECT_TRUE(Shell::StartDetached(QStringLiteral("/bin/sh"),
                                     {QStringLiteral("-c"), QStringLiteral("echo \"$1\" > started.txt"),
                                      QStringLiteral("sh"), QStringLiteral("two words")},
                                     dir.path()));
    EXPECT_TRUE(Shell::LastError().isEmpty());
    const QString marker = dir.filePath(QStringLiteral("started.txt"));
    QElapsedTimer t;
    t.start();
    // Compares the content and not just the file's existence, because the shell creates the file
    // empty before echo fills it.
    while (testsupport::readFile(marker) != "two words\n" && t.elapsed() < 10000)
        QThread::msleep(10);
    EXPECT_EQ(testsupport::readFile(marker), QByteArray("two words\n"));
}

// The started program leads a session of its own (closing our terminal does not end it),
// and once it ends it does not linger as a zombie of ours.
TEST(StartDetached, TheProgramHasItsOwnSessionAndIsReapedWhenItEnds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Field 6 of /proc/PID/stat is the session id, and $$ is the shell's own process id. The two
    // are equal only for a session leader. The id file is written last, so once it ends in a
    // newline the session file is complete too.
    ASSERT_TRUE(Shell::StartDetached(QStringLiteral("/bin/sh"),
                                     {QStringLiteral("-c"),
                                      QStringLiteral("cut -d' ' -f6 /proc/$$/stat > sid.txt; echo $$ > pid.txt")},
                                     dir.path()))
        << Shell::LastError().toStdString();
    const QString pidFile = dir.filePath(QStringLiteral("pid.txt"));
    QElapsedTimer t;
    t.start();
    while (!testsupport::readFile(pidFile).endsWith('\n') && t.elapsed() < 10000)
        QThread::msleep(10);
    const QByteArray pid = testsupport::readFile(pidFile).trimmed();
    ASSERT_FALSE(pid.isEmpty());
    EXPECT_EQ(testsupport::readFile(dir.filePath(QStringLiteral("sid.txt"))).trimmed(), pid);
    const QString process = QStringLiteral("/proc/") + QString::fromLatin1(pid);
    // A zombie keeps its /proc entry until its parent collects it, so the entry disappearing shows
    // that the ended program was reaped. The timer is not restarted: both waits share the ten
    // seconds.
    while (QFileInfo::exists(process) && t.elapsed() < 10000)
        QThread::msleep(10);
    EXPECT_FALSE(QFileInfo::exists(process)) << testsupport::readFile(process + QStringLiteral("/stat")).toStdString();
}

TEST(StartDetached, BareNameIsFoundBesideOurExecutable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The process id keeps test runs going on at the same time from using the same file, as the
    // executable's folder is shared between them.
    const QString name = QStringLiteral("ormeta-test-sibling-%1").arg(QCoreApplication::applicationPid());
    const QString beside = Shell::ProgramFolder() + QLatin1Char('/') + name;
    ASSERT_TRUE(makeExecutable(beside, "#!/bin/sh\necho sibling > started.txt\n"));
    EXPECT_TRUE(Shell::StartDetached(name, {}, dir.path())) << Shell::LastError().toStdString();
    const QString marker = dir.filePath(QStringLiteral("started.txt"));
    QElapsedTimer t;
    t.start();
    while (testsupport::readFile(marker).isEmpty() && t.elapsed() < 10000)
        QThread::msleep(10);
    EXPECT_EQ(testsupport::readFile(marker), QByteArray("sibling\n"));
    // The script lies in the executable's folder, not in the temporary one, so nothing else
    // removes it.
    QFile::remove(beside);
}

TEST(StartDetached, RefusesAMissingFolderOrProgram)
{
    // The shell itself exists, so the refusal comes from the folder, and the error must name it.
    EXPECT_FALSE(Shell::StartDetached(QStringLiteral("/bin/sh"), {}, QStringLiteral("/nonexistent/folder")));
    EXPECT_TRUE(Shell::LastError().contains(QStringLiteral("/nonexistent/folder")));
    EXPECT_FALSE(Shell::StartDetached(QString()));
    EXPECT_FALSE(Shell::OpenDocument(QStringLiteral("/nonexistent/file.pdf")));
}

TEST(DocumentsFolder, UnderTheUsersHome)
{
    testsupport::TempHome home;
    // With the variable removed, the configuration is looked for in .config under the temporary
    // home, not in a folder set by the session running the tests.
    EnvVar xdg("XDG_CONFIG_HOME", QByteArray());
    EXPECT_EQ(Shell::DocumentsFolder(), QDir::cleanPath(home.path() + QStringLiteral("/Documents")));
}

TEST(DocumentsFolder, FollowsTheDesktopsUserFolders)
{
    testsupport::TempHome home;
    EnvVar xdg("XDG_CONFIG_HOME", QByteArray());
    // The entry holds $HOME literally, and the lookup has to replace it: "$HOME/Dokumenty" becomes
    // the temporary home followed by /Dokumenty.
    ASSERT_TRUE(testsupport::writeFile(home.file(QStringLiteral(".config/user-dirs.dirs")),
                                       "XDG_DOCUMENTS_DIR=\"$HOME/Dokumenty\"\n"));
    EXPECT_EQ(Shell::DocumentsFolder(), QDir::cleanPath(home.path() + QStringLiteral("/Dokumenty")));
}

TEST(ProgramFolder, IsTheFolderOfTheRunningExecutable)
{
    EXPECT_EQ(Shell::ProgramFolder(), QDir::cleanPath(QCoreApplication::applicationDirPath()));
    EXPECT_TRUE(QFileInfo::exists(Shell::ProgramFolder() + QLatin1Char('/') +
                                  QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
}

TEST(FindProgram, NextToUsFirstThenOnPath)
{
    QTemporaryDir pathDir;
    ASSERT_TRUE(pathDir.isValid());
    // The temporary folder goes in front of the existing PATH, so the rest of the search path
    // stays usable.
    EnvVar path("PATH", (pathDir.path() + QStringLiteral(":") + qEnvironmentVariable("PATH")).toLocal8Bit());
    const QString name = QStringLiteral("ormeta-test-viewer-%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(makeExecutable(pathDir.filePath(name)));

    EXPECT_EQ(Shell::FindProgram(name), pathDir.filePath(name));
    // A Windows-style .exe ending is dropped for the search: the file on disk has no such ending,
    // yet it is found.
    EXPECT_EQ(Shell::FindProgram(name + QStringLiteral(".exe")), pathDir.filePath(name));
    EXPECT_EQ(Shell::FindProgram(QStringLiteral("ormeta-no-such-program")), QString());

    // The same name beside our executable wins over PATH.
    const QString beside = Shell::ProgramFolder() + QLatin1Char('/') + name;
    ASSERT_TRUE(makeExecutable(beside));
    EXPECT_EQ(Shell::FindProgram(name), beside);
    QFile::remove(beside);
}

TEST(DefaultApplication, AsksXdgMimeAboutTheExtensionsType)
{
    {
        // While the recorder lives its result stands for the outcome of the query, so no xdg-mime
        // has to be installed for this part.
        Shell::ShellRecorder rec;
        EXPECT_TRUE(Shell::HasDefaultApplicationForExtension(QStringLiteral("bmp")));
        ASSERT_EQ(rec.calls.size(), 1u);
        EXPECT_EQ(rec.calls[0].kind, Shell::ShellCall::Query);
        EXPECT_EQ(rec.calls[0].program, QStringLiteral("xdg-mime"));
        EXPECT_EQ(rec.calls[0].arguments,
                  (QStringList{QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("image/bmp")}));
        rec.result = false;
        EXPECT_FALSE(Shell::HasDefaultApplication(QStringLiteral("image/bmp")));
        // an extension of no known type asks nothing
        EXPECT_FALSE(Shell::HasDefaultApplicationForExtension(QStringLiteral("zzqq")));
        // One call came from the first question and one from the image/bmp query answered with
        // false; the unknown extension added none.
        EXPECT_EQ(rec.calls.size(), 2u);
    }
    // the real query: an answer means a program, an empty answer or a failure none
    QTemporaryDir dir;
    const QString tool = dir.filePath(QStringLiteral("xdg-mime"));
    // PATH holds nothing but the temporary folder, so the script below is the xdg-mime that is
    // found. It gets by with shell built-ins and names /bin/sh in full, so it needs no PATH
    // itself.
    EnvVar path("PATH", dir.path().toLocal8Bit());
    // The arguments are query, default and the type, so $3 is the type. For text/xml the script
    // prints nothing and still exits with 0, which must count as no application.
    ASSERT_TRUE(makeExecutable(tool, "#!/bin/sh\n[ \"$3\" = image/bmp ] && echo viewer.desktop\nexit 0\n"));
    EXPECT_TRUE(Shell::HasDefaultApplication(QStringLiteral("image/bmp")));
    EXPECT_FALSE(Shell::HasDefaultApplication(QStringLiteral("text/xml")));
    ASSERT_TRUE(makeExecutable(tool, "#!/bin/sh\nexit 4\n"));
    EXPECT_FALSE(Shell::HasDefaultApplication(QStringLiteral("image/bmp")));
}

}  // namespace

namespace {

// Runs the event loop until `done` or a few seconds passed.
template <class Done>
bool processEventsUntil(Done done, int patienceMs = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < patienceMs) {
        // Reports for the main thread are delivered through its event loop, so merely sleeping
        // here would never let them arrive.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    // Asks once more, so a condition met during the last round still counts when the time has run
    // out.
    return done();
}

}  // namespace

// xdg-open is started and not waited for (it may run the application to its end); when it
// then ends with a failure (3: no program for the file) the caller hears of it on the main
// thread, and not when it succeeds.
TEST(OpenDocument, AHandlerThatGivesUpLaterIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString document = dir.filePath(QStringLiteral("page.html"));
    ASSERT_TRUE(testsupport::writeFile(document, "<html></html>"));
    EnvVar path("PATH", dir.path().toLocal8Bit());
    const QString opener = dir.filePath(QStringLiteral("xdg-open"));
    const struct {
        const char* what;
        QByteArray script;
        bool reported;
    } cases[] = {
        {"no program for it", "exit 3\n", true},
        {"shown", "exit 0\n", false},
    };
    const QString asked = dir.filePath(QStringLiteral("asked.txt"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the file left by the first case would satisfy the second case's wait before
        // its opener had run.
        QFile::remove(asked);
        // The opener notes the address it was given and only then ends with the case's exit code,
        // so both cases prove that it ran.
        ASSERT_TRUE(makeExecutable(opener, "#!/bin/sh\necho \"$1\" > '" + asked.toLocal8Bit() + "'\n" + c.script));
        bool reported = false;
        QString reason;
        // Notes the thread the callback runs on, to be compared with the application object's
        // thread below.
        const QThread* reportedOn = nullptr;
        ASSERT_TRUE(Shell::OpenDocument(document, [&](const QString& why) {
            reported = true;
            reason = why;
            reportedOn = QThread::currentThread();
        })) << Shell::LastError().toStdString();
        // The opener ran with the document's address.
        EXPECT_TRUE(processEventsUntil([&] { return testsupport::readFile(asked).contains("page.html"); }));
        if (c.reported) {
            EXPECT_TRUE(processEventsUntil([&] { return reported; }));
            EXPECT_EQ(reportedOn, QCoreApplication::instance()->thread());
            // The exit code 3 of the script has to appear in the reason given to the caller.
            EXPECT_TRUE(reason.contains(QStringLiteral("3"))) << reason.toStdString();
        } else {
            // Long enough for a report to have come had there been one.
            processEventsUntil([] { return false; }, 1000);
            EXPECT_FALSE(reported);
        }
    }
}

TEST(OpenDocument, WithoutXdgOpenNothingIsOpened)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString document = dir.filePath(QStringLiteral("page.html"));
    ASSERT_TRUE(testsupport::writeFile(document, "<html></html>"));
    // The document exists and PATH leads only to a folder without xdg-open, so the refusal is
    // about the opener. It comes at once as a false return, not through a later report.
    EnvVar path("PATH", dir.path().toLocal8Bit());
    EXPECT_FALSE(Shell::OpenDocument(document));
    EXPECT_TRUE(Shell::LastError().contains(QStringLiteral("xdg-open"))) << Shell::LastError().toStdString();
}
