// New mail messages through xdg-email: the arguments it gets, its exit status, and the
// hook that tests record with.
#include "platform/mail/Mail.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mailtest {

TEST(Mail, RecorderTakesTheSubjectAndAttachment)
{
    Mail::MailRecorder recorder;
    recorder.status = 5;
    EXPECT_TRUE(Mail::Available());
    EXPECT_EQ(Mail::SendFile(QStringLiteral("Chart 1"), QStringLiteral("/tmp/x/Chart1.bmp")), 5);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].program, QStringLiteral("xdg-email"));
    EXPECT_EQ(recorder.calls[0].arguments,
              (QStringList{QStringLiteral("--subject"), QStringLiteral("Chart 1"), QStringLiteral("--attach"),
                           QStringLiteral("/tmp/x/Chart1.bmp")}));
}

// A stand-in xdg-email first on the path: it writes its arguments down and exits with
// the status asked for.
TEST(Mail, RunsXdgEmailAndAnswersItsExitStatus)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString log = dir.filePath(QStringLiteral("args.txt"));
    QFile script(dir.filePath(QStringLiteral("xdg-email")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s|' \"$@\" > '%1'\nexit ${MAIL_TEST_STATUS:-0}\n").arg(log).toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", dir.path().toUtf8() + ':' + path);
    for (int status : {0, 3}) {
        qputenv("MAIL_TEST_STATUS", QByteArray::number(status));
        EXPECT_EQ(Mail::SendFile(QStringLiteral("A b"), QStringLiteral("/tmp/c d.png")), status);
        QFile written(log);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(written.readAll()), QStringLiteral("--subject|A b|--attach|/tmp/c d.png|"));
    }
    qunsetenv("MAIL_TEST_STATUS");
    qputenv("PATH", path);
}

}  // namespace mailtest
