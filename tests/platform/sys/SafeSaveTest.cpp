#include "platform/sys/SafeSave.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QIODevice>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Both ways of saving keep the same promises: the synced one and the one for files that
// live for moments.
using Saver = bool (*)(const QString&, const std::function<bool(QIODevice&)>&, QString*);
const struct {
    const char* name;
    Saver save;
} kSavers[] = {{"synced", SafeSave::Write}, {"transient", SafeSave::WriteTransient}};

bool SaveBytes(Saver save, const QString& path, const QByteArray& bytes, QString* error = nullptr)
{
    return save(path, [&](QIODevice& d) { return d.write(bytes) == bytes.size(); }, error);
}

TEST(SafeSave, ReplacesTheFileOnlyWhenComplete)
{
    for (const auto& saver : kSavers) {
        SCOPED_TRACE(saver.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.txt"));
        ASSERT_TRUE(testsupport::writeFile(path, "old"));
        QString error;
        EXPECT_TRUE(SaveBytes(saver.save, path, "new contents", &error)) << error.toStdString();
        EXPECT_EQ(testsupport::readFile(path), QByteArray("new contents"));

        // A writer that gives up, or throws, leaves the file and no temporary behind.
        EXPECT_FALSE(saver.save(path, [](QIODevice& d) { return d.write("partial") < 0; }, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("a.txt")));
        EXPECT_THROW(saver.save(path,
                                [](QIODevice& d) -> bool {
                                    d.write("partial");
                                    throw std::runtime_error("stop");
                                },
                                nullptr),
                     std::runtime_error);
        EXPECT_EQ(testsupport::readFile(path), QByteArray("new contents"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.txt")});
    }
}

TEST(SafeSave, AFolderThatCannotTakeTheFileIsReportedWithItsName)
{
    for (const auto& saver : kSavers) {
        SCOPED_TRACE(saver.name);
        QTemporaryDir dir;
        QString error;
        EXPECT_FALSE(SaveBytes(saver.save, dir.filePath(QStringLiteral("no/such/b.txt")), "x", &error));
        EXPECT_TRUE(error.contains(QStringLiteral("b.txt"))) << error.toStdString();
    }
}

// Small and large files: a small one fails only in the final flush, where commit() alone
// would report success.
TEST(SafeSave, AFullDiskKeepsTheOldFileAndReportsFailure)
{
    for (const auto& saver : kSavers) {
        SCOPED_TRACE(saver.name);
        for (const qsizetype size : {qsizetype(10), qsizetype(3000), qsizetype(100000), qsizetype(600000)}) {
            testsupport::FullDisk disk;
            const QString path = disk.file(QStringLiteral("c.bin"));
            ASSERT_TRUE(testsupport::writeFile(path, "old"));
            disk.fill();
            QString error;
            EXPECT_FALSE(SaveBytes(saver.save, path, QByteArray(size, 'n'), &error)) << size;
            EXPECT_TRUE(error.contains(QStringLiteral("c.bin"))) << error.toStdString();
            EXPECT_EQ(testsupport::readFile(path), QByteArray("old")) << size;
        }
    }
}

// A file the disk takes only in part (here: it may not grow past 64 bytes): the save fails
// with the system's reason and the old file stays, whatever the writer does with the
// refusal: it reports it, ignores it, or throws. Sizes below and above the save's own buffer.
TEST(SafeSave, AFileTheDiskTakesOnlyInPartKeepsTheOldOneAndSaysWhy)
{
    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    const struct {
        const char* name;
        std::function<bool(QIODevice&, const QByteArray&)> write;
    } writers[] = {
        {"reports", [](QIODevice& d, const QByteArray& b) { return d.write(b) == b.size(); }},
        {"ignores",
         [](QIODevice& d, const QByteArray& b) {
             for (qsizetype at = 0; at < b.size(); at += 10)
                 d.write(b.mid(at, 10));
             return true;
         }},
        {"throws",
         [](QIODevice& d, const QByteArray& b) {
             if (d.write(b) != b.size())
                 throw std::runtime_error("Stream write error");
             return true;
         }},
    };
    for (const auto& saver : kSavers) {
        for (const auto& writer : writers) {
            for (const qsizetype size : {qsizetype(100), qsizetype(100000)}) {
                SCOPED_TRACE(std::string(saver.name) + " " + writer.name + " " + std::to_string(size));
                QTemporaryDir dir;
                const QString path = dir.filePath(QStringLiteral("c.bin"));
                ASSERT_TRUE(testsupport::writeFile(path, "old"));
                const QString told = testsupport::SaveWithFileSizeLimit(64, [&] {
                    QString error;
                    const bool saved =
                        saver.save(path, [&](QIODevice& d) { return writer.write(d, QByteArray(size, 'n')); }, &error);
                    return saved ? QStringLiteral("saved") : error;
                });
                EXPECT_EQ(told, SafeSave::ErrorText(path, tooLarge)) << told.toStdString();
                EXPECT_EQ(testsupport::readFile(path), QByteArray("old"));
                EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("c.bin")});
            }
        }
    }
}

// The same on a real disk, where one can be mounted: a few blocks are left, and the save
// fills them before the disk refuses the rest.
TEST(SafeSave, ADiskThatFillsUpDuringTheSaveSaysSo)
{
    const QString full = QString::fromLocal8Bit(std::strerror(ENOSPC));
    for (const auto& saver : kSavers) {
        SCOPED_TRACE(saver.name);
        testsupport::FullDisk disk;
        const QString path = disk.file(QStringLiteral("c.bin"));
        ASSERT_TRUE(testsupport::writeFile(path, "old"));
        disk.fill(8192);
        QString error;
        EXPECT_FALSE(SaveBytes(saver.save, path, QByteArray(100000, 'n'), &error));
        EXPECT_EQ(error, SafeSave::ErrorText(path, full));
        EXPECT_EQ(testsupport::readFile(path), QByteArray("old"));
    }
}

// A writer may go back and fill in what it knows only at the end (a length in a header):
// the bytes already buffered and those on the disk stay in their places.
TEST(SafeSave, AWriterMayGoBackAndOverwrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.bin"));
    QByteArray expected(200000, 'b');
    expected.replace(0, 4, "HEAD");
    expected.replace(199990, 3, "END");
    qint64 sizeSeen = 0;
    ASSERT_TRUE(SafeSave::Write(path, [&](QIODevice& d) {
        d.write(QByteArray(4, '\0'));
        d.write(QByteArray(199996, 'b'));
        sizeSeen = d.size();
        return d.seek(199990) && d.write("END") == 3 && d.seek(0) && d.write("HEAD") == 4 && d.pos() == 4;
    }));
    EXPECT_EQ(sizeSeen, 200000);
    EXPECT_EQ(testsupport::readFile(path), expected);
}

// A disk that takes the bytes but fails when asked to keep them (EIO from fdatasync):
// the save is a failure and the old file stays.
TEST(SafeSave, ADiskThatFailsToKeepTheDataIsAFailedSave)
{
    struct SyncFails {
        SyncFails() { SafeSave::SimulateSyncError(EIO); }
        ~SyncFails() { SafeSave::SimulateSyncError(0); }
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.bin"));
    ASSERT_TRUE(testsupport::writeFile(path, "old"));
    {
        SyncFails failing;
        QString error;
        EXPECT_FALSE(SafeSave::WriteBytes(path, "new", &error));
        EXPECT_TRUE(error.contains(QStringLiteral("d.bin"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(EIO)))) << error.toStdString();
        EXPECT_EQ(testsupport::readFile(path), QByteArray("old"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("d.bin")});
    }
    QString error;
    EXPECT_TRUE(SafeSave::WriteBytes(path, "new", &error)) << error.toStdString();
    EXPECT_EQ(testsupport::readFile(path), QByteArray("new"));
}

// A file the user made read-only is not replaced by either way of saving. The owner
// of the test (root on the build machines) may write anything: the saves run as an
// unprivileged user for the duration.
TEST(SafeSave, AReadOnlyFileIsNotReplaced)
{
    // Real and effective user both (permission checks use the real one); the saved user
    // stays root, so that the test can come back.
    struct Unprivileged {
        bool switched = ::geteuid() == 0 && ::setresuid(65534, 65534, 0) == 0;
        ~Unprivileged()
        {
            if (switched) {
                EXPECT_EQ(::setresuid(0, 0, 0), 0);
            }
        }
    };
    for (const auto& saver : kSavers) {
        SCOPED_TRACE(saver.name);
        QTemporaryDir dir;
        // The folder takes new files from anyone; only the file itself is protected.
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
        const QString path = dir.filePath(QStringLiteral("e.txt"));
        ASSERT_TRUE(testsupport::writeFile(path, "kept"));
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
        QString error;
        bool saved = true;
        {
            Unprivileged user;
            saved = SaveBytes(saver.save, path, "replaced", &error);
        }
        EXPECT_FALSE(saved);
        EXPECT_TRUE(error.contains(QStringLiteral("e.txt"))) << error.toStdString();
        EXPECT_EQ(testsupport::readFile(path), QByteArray("kept"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("e.txt")});
    }
}

// A save replaces what a link points to and keeps the link, and the replaced file keeps
// its permissions.
TEST(SafeSave, ALinkStaysALinkAndTheFileKeepsItsMode)
{
    for (const auto& saver : kSavers) {
        SCOPED_TRACE(saver.name);
        QTemporaryDir dir;
        const QString real = dir.filePath(QStringLiteral("real.txt"));
        const QString link = dir.filePath(QStringLiteral("link.txt"));
        ASSERT_TRUE(testsupport::writeFile(real, "old"));
        ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
        ASSERT_TRUE(QFile::link(real, link));
        QString error;
        EXPECT_TRUE(SaveBytes(saver.save, link, "new", &error)) << error.toStdString();
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(testsupport::readFile(real), QByteArray("new"));
        struct stat st;
        ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  (QStringList{QStringLiteral("link.txt"), QStringLiteral("real.txt")}));
    }
}

// Once the new file has replaced the old one, a folder that cannot be synced does not make
// the save a failure (the new file is what everyone reads): it is reported as a save that
// may not have reached the disk yet.
TEST(SafeSave, AFolderThatCannotBeSyncedAfterTheReplacementIsSaidSo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.bin"));
    ASSERT_TRUE(testsupport::writeFile(path, "old"));
    SafeSave::SimulateFolderSyncError(EIO);
    QString error;
    const bool saved = SafeSave::WriteBytes(path, "new", &error);
    SafeSave::SimulateFolderSyncError(0);
    EXPECT_TRUE(saved);
    EXPECT_EQ(testsupport::readFile(path), QByteArray("new"));
    EXPECT_TRUE(error.contains(QStringLiteral("f.bin"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("was saved, but it may not be on the disk yet"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(EIO)))) << error.toStdString();

    // A later save that goes well says nothing.
    EXPECT_TRUE(SafeSave::WriteBytes(path, "newer", &error));
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

// Sets a file's modification time `seconds` into the past.
void Age(const QString& path, int seconds)
{
    const timespec times[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// A program killed after its temporary was complete but before it replaced the file
// leaves the temporary beside the file; the next save of that file removes it.
TEST(SafeSave, ATemporaryLeftByAKilledSaveIsRemovedByTheNextOne)
{
    for (const auto& saver : kSavers) {
        SCOPED_TRACE(saver.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("g.dAN"));
        ASSERT_TRUE(testsupport::writeFile(path, "old"));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SafeSave::SetBeforeReplaceHook([](const QString&) { ::_exit(7); });
            SaveBytes(saver.save, path, "killed");
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7);

        EXPECT_EQ(testsupport::readFile(path), QByteArray("old"));
        QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        left.removeOne(QStringLiteral("g.dAN"));
        ASSERT_EQ(left.size(), 1);
        EXPECT_TRUE(SafeSave::IsTemporaryOf(left.front(), QStringLiteral("g.dAN"))) << left.front().toStdString();
        EXPECT_EQ(testsupport::readFile(dir.filePath(left.front())), QByteArray("killed"));

        Age(dir.filePath(left.front()), 3600);
        EXPECT_TRUE(SaveBytes(saver.save, path, "next"));
        EXPECT_EQ(testsupport::readFile(path), QByteArray("next"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("g.dAN")});
    }
}

// What a save removes: only temporaries of its own file's name pattern, left long enough
// ago, this user's, and not held by a save still writing them.
TEST(SafeSave, OnlyStaleTemporariesOfTheSavedFileAreRemoved)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(testsupport::writeFile(path, "old"));
    const struct {
        const char* name;
        int age;  // seconds
        bool removed;
    } files[] = {
        {"a.txt.ormeta-Ab12Cd", 3600, true},
        {"a.txt.ormeta-zzzzzz", 60, true},
        {"a.txt.ormeta-Fresh1", 0, false},       // a save may have just made it
        {"a.txt.backup", 3600, false},           // another program's, of the same length
        {"a.txt.Ab12Cd", 3600, false},           // the toolkit's pattern: anyone's
        {"a.txt.ormeta-Ab12C", 3600, false},     // one letter short
        {"a.txt.ormeta-Ab12Cde", 3600, false},   // one letter more
        {"a.txt.ormeta-Ab_2Cd", 3600, false},    // not a letter or digit
        {"b.txt.ormeta-Ab12Cd", 3600, false},    // another file's
        {"xa.txt.ormeta-Ab12Cd", 3600, false},
    };
    for (const auto& f : files) {
        ASSERT_TRUE(testsupport::writeFile(dir.filePath(QString::fromLatin1(f.name)), "x"));
        Age(dir.filePath(QString::fromLatin1(f.name)), f.age);
    }
    // One being written by another save, which holds it locked.
    const QString busy = dir.filePath(QStringLiteral("a.txt.ormeta-Busy12"));
    ASSERT_TRUE(testsupport::writeFile(busy, "x"));
    Age(busy, 3600);
    const int busyFd = ::open(QFile::encodeName(busy).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(busyFd, 0);
    ASSERT_EQ(::flock(busyFd, LOCK_EX), 0);
    // A folder, a link (whose target stays) and a file with a second name.
    ASSERT_TRUE(QDir().mkdir(dir.filePath(QStringLiteral("a.txt.ormeta-Folder"))));
    const QString outside = dir.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(testsupport::writeFile(outside, "kept"));
    ASSERT_TRUE(QFile::link(outside, dir.filePath(QStringLiteral("a.txt.ormeta-Link12"))));
    Age(dir.filePath(QStringLiteral("a.txt.ormeta-Link12")), 3600);
    ASSERT_EQ(::link(QFile::encodeName(outside).constData(),
                     QFile::encodeName(dir.filePath(QStringLiteral("a.txt.ormeta-Hard12"))).constData()),
              0);
    Age(outside, 3600);
    // Another user's (only root can make one).
    const QString foreign = dir.filePath(QStringLiteral("a.txt.ormeta-Other1"));
    ASSERT_TRUE(testsupport::writeFile(foreign, "x"));
    Age(foreign, 3600);
    const bool foreignMade = ::geteuid() == 0 && ::chown(QFile::encodeName(foreign).constData(), 65534, 65534) == 0;

    EXPECT_TRUE(SafeSave::WriteBytes(path, "new"));
    for (const auto& f : files)
        EXPECT_EQ(QFileInfo::exists(dir.filePath(QString::fromLatin1(f.name))), !f.removed) << f.name;
    EXPECT_TRUE(QFileInfo::exists(busy));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("a.txt.ormeta-Folder"))).isDir());
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("a.txt.ormeta-Link12"))).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("a.txt.ormeta-Hard12"))));
    EXPECT_EQ(testsupport::readFile(outside), QByteArray("kept"));
    if (foreignMade)
        EXPECT_TRUE(QFileInfo::exists(foreign));
    ::close(busyFd);
}

// Puts a link to `target` at `link` as the user `uid` does: by a process of that user
// (setpriv), unless it is root.
bool PlantLink(const QString& target, const QString& link, uid_t uid)
{
    if (uid == 0)
        return QFile::link(target, link);
    const QString id = QString::number(uid);
    QProcess ln;
    ln.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=") + id, QStringLiteral("--regid=") + id,
                                         QStringLiteral("--clear-groups"), QStringLiteral("ln"), QStringLiteral("-s"),
                                         target, link});
    struct stat st;
    return ln.waitForFinished() && ln.exitStatus() == QProcess::NormalExit && ln.exitCode() == 0 &&
           ::lstat(QFile::encodeName(link).constData(), &st) == 0 && S_ISLNK(st.st_mode) && st.st_uid == uid;
}

// A link in a shared folder (everyone may write it, only owners may remove its entries, as
// /tmp) is followed only where the kernel would follow it on opening: when it is the saving
// user's or the folder owner's. Another user's link there may have been put to have the
// saving user's file replaced: the save is refused with the reason and that file stays.
// Two users: root and nobody (and a third for a link of neither), the saving one in turn.
TEST(SafeSave, ALinkAnotherUserPutInASharedFolderIsNotFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making files of other users needs root";
    constexpr uid_t kRoot = 0, kNobody = 65534, kThird = 12345;
    const struct {
        const char* name;
        uid_t saver;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    } cases[] = {
        {"another user's link", kRoot, 01777, kRoot, kNobody, false},
        {"another user's link, saved by an ordinary user", kNobody, 01777, kRoot, kThird, false},
        {"the saving user's own link", kRoot, 01777, kNobody, kRoot, true},
        {"the folder owner's link", kRoot, 01777, kNobody, kNobody, true},
        {"the folder owner's link, saved by an ordinary user", kNobody, 01777, kRoot, kRoot, true},
        {"a folder only its owner writes", kRoot, 01755, kNobody, kNobody, true},
        {"a folder without the sticky bit", kRoot, 0777, kRoot, kNobody, true},
    };
    for (const auto& saver : kSavers) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(saver.name) + ", " + c.name);
            QTemporaryDir dir;
            ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
            // The saving user's file, in a folder of its own.
            const QString home = dir.filePath(QStringLiteral("home"));
            ASSERT_TRUE(QDir().mkdir(home));
            ASSERT_EQ(::chown(QFile::encodeName(home).constData(), c.saver, c.saver), 0);
            const QString file = home + QStringLiteral("/results.txt");
            ASSERT_TRUE(testsupport::writeFile(file, "the user's own"));
            ASSERT_EQ(::chown(QFile::encodeName(file).constData(), c.saver, c.saver), 0);
            // The link to it in the shared folder.
            const QString shared = dir.filePath(QStringLiteral("shared"));
            ASSERT_TRUE(QDir().mkdir(shared));
            ASSERT_EQ(::chown(QFile::encodeName(shared).constData(), c.folderOwner, c.folderOwner), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), c.folderMode), 0);
            const QString link = shared + QStringLiteral("/report.txt");
            ASSERT_TRUE(PlantLink(file, link, c.linkOwner));

            QString error;
            bool saved = false;
            {
                const bool switched = c.saver == kRoot || ::setresuid(c.saver, c.saver, 0) == 0;
                ASSERT_TRUE(switched);
                saved = SaveBytes(saver.save, link, "saved", &error);
                ASSERT_EQ(::setresuid(0, 0, 0), 0);
            }
            EXPECT_EQ(saved, c.followed) << error.toStdString();
            EXPECT_TRUE(QFileInfo(link).isSymLink());
            EXPECT_EQ(testsupport::readFile(file), c.followed ? QByteArray("saved") : QByteArray("the user's own"));
            EXPECT_EQ(QDir(home).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("results.txt")});
            if (!c.followed) {
                EXPECT_EQ(error, QStringLiteral("Cannot write file \"%1\". The link \"%1\" in a shared folder belongs "
                                                "to another user: the save does not follow it, and the file it points "
                                                "to is kept.")
                                     .arg(link));
            }
        }
    }
}

// The same for a link met on the way: the user's own link to another user's link.
TEST(SafeSave, AnotherUsersLinkFurtherOnIsNotFollowedEither)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making files of other users needs root";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("results.txt"));
    ASSERT_TRUE(testsupport::writeFile(file, "the user's own"));
    const QString shared = dir.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkdir(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString planted = shared + QStringLiteral("/report.txt");
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_TRUE(PlantLink(file, planted, 65534));
    const QString mine = dir.filePath(QStringLiteral("mine.txt"));
    ASSERT_TRUE(QFile::link(QStringLiteral("shared/report.txt"), mine));  // relative

    QString error;
    EXPECT_FALSE(SafeSave::WriteBytes(mine, "saved", &error));
    EXPECT_TRUE(error.contains(QStringLiteral("The link \"%1\" in a shared folder belongs to another user").arg(planted)))
        << error.toStdString();
    EXPECT_EQ(testsupport::readFile(file), QByteArray("the user's own"));
    EXPECT_TRUE(QFileInfo(mine).isSymLink());

    // Once the link is the user's own, the save goes through it.
    ASSERT_EQ(::lchown(QFile::encodeName(planted).constData(), 0, 0), 0);
    EXPECT_TRUE(SafeSave::WriteBytes(mine, "saved", &error)) << error.toStdString();
    EXPECT_EQ(testsupport::readFile(file), QByteArray("saved"));
}

// A folder link on the way counts as a file link does: another user's link to a folder of
// the saving user's, planted in a shared folder (or in a shared folder inside one, or
// reached through the saving user's own link), would have the save replace the file
// there. The save is refused naming that link; the folder owner's or the saver's own
// folder link is followed.
TEST(SafeSave, AFolderLinkAnotherUserPutInASharedFolderIsNotFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making files of other users needs root";
    constexpr uid_t kNobody = 65534;
    const struct {
        const char* name;
        const char* linkAt;  // the folder link, under the test's folder
        const char* saved;   // the path saved, under the test's folder
        uid_t linkOwner;
        bool followed;
    } cases[] = {
        {"another user's folder link", "shared/proj", "shared/proj/t.dAN", kNobody, false},
        {"another user's folder link two levels down", "shared/deeper/proj", "shared/deeper/proj/t.dAN", kNobody,
         false},
        {"another user's folder link reached through the saver's own", "shared/proj", "mine/t.dAN", kNobody, false},
        {"the saver's own folder link", "shared/proj", "shared/proj/t.dAN", 0, true},
        {"the saver's own folder link two levels down", "shared/deeper/proj", "shared/deeper/proj/t.dAN", 0, true},
    };
    for (const auto& saver : kSavers) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(saver.name) + ", " + c.name);
            QTemporaryDir dir;
            ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
            const QString home = dir.filePath(QStringLiteral("home"));
            ASSERT_TRUE(QDir().mkdir(home));
            const QString file = home + QStringLiteral("/t.dAN");
            ASSERT_TRUE(testsupport::writeFile(file, "the user's own"));
            for (const char* shared : {"shared", "shared/deeper"}) {
                ASSERT_TRUE(QDir().mkdir(dir.filePath(QString::fromLatin1(shared))));
                ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath(QString::fromLatin1(shared))).constData(), 01777), 0);
            }
            const QString link = dir.filePath(QString::fromLatin1(c.linkAt));
            ASSERT_TRUE(PlantLink(home, link, c.linkOwner));
            ASSERT_TRUE(QFile::link(QStringLiteral("shared/proj"), dir.filePath(QStringLiteral("mine"))));

            QString error;
            EXPECT_EQ(SaveBytes(saver.save, dir.filePath(QString::fromLatin1(c.saved)), "saved", &error), c.followed)
                << error.toStdString();
            EXPECT_EQ(testsupport::readFile(file), c.followed ? QByteArray("saved") : QByteArray("the user's own"));
            EXPECT_EQ(QDir(home).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("t.dAN")});
            if (!c.followed)
                EXPECT_TRUE(error.endsWith(QStringLiteral(". The link \"%1\" in a shared folder belongs to another "
                                                          "user: the save does not follow it, and the file it points "
                                                          "to is kept.")
                                               .arg(link)))
                    << error.toStdString();
        }
    }
}

}  // namespace
