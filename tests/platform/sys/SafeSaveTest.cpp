#include "platform/sys/SafeSave.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QIODevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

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

}  // namespace
