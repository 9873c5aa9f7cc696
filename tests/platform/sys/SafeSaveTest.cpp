#include "platform/sys/SafeSave.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <stdexcept>

#include <sys/stat.h>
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

}  // namespace
