/*
 * Checks two gates on files: one judges a name as text alone, the other opens a path only when a
 * regular file stands behind it. The name test runs a table through IsPlainName and touches no
 * disk. The opening tests share a fixture that builds real files, links, a FIFO and a folder in a
 * temporary directory, then compare the outcome and the reason text exactly, so rewording a
 * message in FileChecks breaks them.
 */
#include "platform/sys/FileChecks.h"

#include "support/Fifo.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(PlainName, OnlyANameInsideItsFolderPasses)
{
    // Dots are refused only as the whole name: ".." fails but "..hidden" passes. The entry with
    // QChar(0) holds x, a NUL and /../y; a C path call would stop at x, so the check has to judge
    // the full QString.
    const struct {
        QString name;
        bool plain;
    } cases[] = {
        {QStringLiteral("D01Beam.out"), true},
        {QStringLiteral("libBeam.so"), true},
        {QStringLiteral("..hidden"), true},
        {QStringLiteral("C:Beam.dll"), true},  // no folder on this system
        {QStringLiteral("../../x"), false},
        {QStringLiteral("/abs/x"), false},
        {QStringLiteral("sub/x"), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("."), false},
        {QString(), false},
        {QStringLiteral("sub\\x"), false},
        {QStringLiteral("C:\\Windows\\x.dll"), false},
        {QStringLiteral("x") + QChar(0) + QStringLiteral("/../y"), false},
        {QStringLiteral("Beam.run1"), false},  // the naming file's own name
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileChecks::IsPlainName(c.name, QStringLiteral("Beam.run1")), c.plain) << c.name.toStdString();
    // Without the second argument the same name passes, so its refusal in the table comes from
    // matching the naming file.
    EXPECT_TRUE(FileChecks::IsPlainName(QStringLiteral("Beam.run1")));
}

class OpenRegularTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // Opened or not, and the reason.
    std::pair<bool, QString> open(const QString& name) const
    {
        QFile file(name);
        QString reason;
        const bool opened = FileChecks::OpenRegular(file, QIODevice::ReadOnly, &reason);
        return {opened, reason};
    }
    // Googletest builds a new fixture for each test, so names such as a.Vys cannot collide between
    // tests.
    QTemporaryDir dir;
};

TEST_F(OpenRegularTest, ARegularFileOrALinkToOneIsOpenedForReading)
{
    ASSERT_TRUE(testsupport::writeFile(path(QStringLiteral("a.Vys")), "abc"));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("a.Vys")), path(QStringLiteral("link.Vys"))));
    for (const QString& name : {QStringLiteral("a.Vys"), QStringLiteral("link.Vys")}) {
        QFile file(path(name));
        // Only Unbuffered is passed, so the reads below work only if OpenRegular adds the read
        // mode itself.
        ASSERT_TRUE(FileChecks::OpenRegular(file, QIODevice::Unbuffered));
        EXPECT_EQ(file.size(), 3);
        EXPECT_EQ(file.readAll(), QByteArray("abc"));
        EXPECT_FALSE(file.isWritable());
    }
}

// Each refused at once with what it is; the FIFO has a writer waiting, so a reader that
// opened it as a file would get an empty file here instead of waiting.
TEST_F(OpenRegularTest, WhatIsNoRegularFileIsRefusedAtOnceWithItsReason)
{
    const testsupport::Fifo fifo(path(QStringLiteral("fifo.Vys")));
    ASSERT_TRUE(fifo.made());
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("folder.Vys"))));
    // The link must give the FIFO's reason, which shows that the target's type decides.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("fifo.Vys")), path(QStringLiteral("to_fifo.Vys"))));
    const struct {
        QString name;
        QString reason;
    } cases[] = {
        {path(QStringLiteral("fifo.Vys")), QStringLiteral("Not a regular file (a FIFO)")},
        {path(QStringLiteral("to_fifo.Vys")), QStringLiteral("Not a regular file (a FIFO)")},
        {path(QStringLiteral("folder.Vys")), QStringLiteral("Is a directory")},
        {QStringLiteral("/dev/null"), QStringLiteral("Not a regular file (a device)")},
        {path(QStringLiteral("missing.Vys")), QStringLiteral("No such file or directory")},
        {QString(), QStringLiteral("No such file or directory")},
    };
    for (const auto& c : cases) {
        const auto [opened, reason] = open(c.name);
        EXPECT_FALSE(opened) << c.name.toStdString();
        EXPECT_EQ(reason, c.reason) << c.name.toStdString();
    }
}

}  // namespace
