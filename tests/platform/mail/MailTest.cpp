// New mail messages through xdg-email: the arguments it gets, its exit status, and the
// hook that tests record with.
#include "platform/mail/Mail.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>

namespace mailtest {

TEST(Mail, RecorderTakesTheSubjectAndAttachment)
{
    Mail::MailRecorder recorder;
    recorder.status = 5;
    EXPECT_TRUE(Mail::Available());
    EXPECT_EQ(Mail::SendFile(QStringLiteral("Chart 1"), QStringLiteral("/tmp/x/Chart1.bmp")),
              Mail::AttachmentOpenFailure);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].program, QStringLiteral("xdg-email"));
    EXPECT_EQ(recorder.calls[0].arguments,
              (QStringList{QStringLiteral("--subject"), QStringLiteral("Chart 1"), QStringLiteral("--attach"),
                           QStringLiteral("/tmp/x/Chart1.bmp")}));
}

// What each exit status of xdg-email tells: the results a mail system's send gives.
TEST(Mail, ExitStatusesBecomeSendResults)
{
    const struct {
        const char* Name;
        int Exit;
        int Result;
    } Cases[] = {
        {"the mail program has the message", 0, Mail::Sent},
        {"wrong arguments", 1, Mail::Failure},
        {"the attachment is not there", 2, Mail::AttachmentNotFound},
        {"no mail program or tool found", 3, Mail::Failure},
        {"the hand-over failed", 4, Mail::Failure},
        {"the attachment cannot be read", 5, Mail::AttachmentOpenFailure},
        {"an exit status xdg-email does not give", 77, Mail::Failure},
        {"no xdg-email at all: as cancelled", Mail::ExitNotFound, Mail::Cancelled},
        {"xdg-email did not start or crashed", Mail::ExitNotStarted, Mail::Failure},
    };
    for (const auto& c : Cases) {
        EXPECT_EQ(Mail::SendResultOf(c.Exit), c.Result) << c.Name;
        Mail::MailRecorder recorder;
        recorder.status = c.Exit;
        EXPECT_EQ(Mail::SendFile(QStringLiteral("s"), QStringLiteral("/tmp/f.png")), c.Result) << c.Name;
    }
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
    for (auto [status, result] : {std::pair{0, int(Mail::Sent)}, std::pair{2, int(Mail::AttachmentNotFound)}}) {
        qputenv("MAIL_TEST_STATUS", QByteArray::number(status));
        EXPECT_EQ(Mail::SendFile(QStringLiteral("A b"), QStringLiteral("/tmp/c d.png")), result);
        QFile written(log);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(written.readAll()), QStringLiteral("--subject|A b|--attach|/tmp/c d.png|"));
    }
    qunsetenv("MAIL_TEST_STATUS");
    // With no xdg-email to be found nothing is sent and nothing is reported.
    QTemporaryDir empty;
    qputenv("PATH", empty.path().toUtf8());
    EXPECT_EQ(Mail::SendFile(QStringLiteral("A b"), QStringLiteral("/tmp/c d.png")), Mail::Cancelled);
    qputenv("PATH", path);
}

}  // namespace mailtest
