// Mailing an exported file: what the user is told of each result of the hand-over.
#include "chart/engine/ChartException.h"
#include "chart/io/ChartFileFixture.h"
#include "chart/io/DuzExport.h"
#include "platform/mail/Mail.h"

#include <gtest/gtest.h>

namespace email_file_test {

using namespace duz;
using namespace duz::iotest;

// The message a send gives, empty when it gives none.
template <typename F>
QString MessageOf(F Send)
{
    // EDuzError is the one type turned into text here; another exception passes through and fails
    // the test instead of counting as a message.
    try {
        Send();
    } catch (const EDuzError& e) {
        return e.Message();
    }
    return {};
}

TEST(EmailFile, EachResultOfTheHandOverAndItsMessage)
{
    StartChartIO();
    // Exit statuses and mail results are numbered apart, so the same number can mean different
    // things: exit status 2 is expected to end as Mapi Error 11, while status 3 ends as error 2.
    const struct {
        const char* Name;
        bool HandOver;  // Value is xdg-email's exit status, else a mail result
        int Value;
        QString Expected;
    } Cases[] = {
        {"sent", true, 0, {}},
        {"no hand-over found: as cancelled, no message", true, Mail::ExitNotFound, {}},
        {"attachment missing", true, 2, QStringLiteral("Can not email RadUvudo. Mapi Error: 11")},
        {"attachment unreadable", true, 5, QStringLiteral("Can not email RadUvudo. Mapi Error: 12")},
        {"no mail program", true, 3, QStringLiteral("Can not email RadUvudo. Mapi Error: 2")},
        {"the hand-over crashed", true, Mail::ExitNotStarted, QStringLiteral("Can not email RadUvudo. Mapi Error: 2")},
        {"cancelled by the user", false, Mail::Cancelled, {}},
        {"failed login", false, Mail::LoginFailure,
         QStringLiteral("Can not email RadUvudo. Mapi Error: 3 (Cannot Login)")},
        {"general failure", false, Mail::Failure, QStringLiteral("Can not email RadUvudo. Mapi Error: 2")},
    };
    for (const auto& c : Cases) {
        // A new recorder for each case starts with no calls, so a hand-over from one row cannot
        // count in the next.
        Mail::MailRecorder mail;
        mail.status = c.Value;
        const QString message = c.HandOver
            ? MessageOf([] { DuzEmailFile(QStringLiteral("/tmp/RadUvudo.bmp"), QStringLiteral("RadUvudo")); })
            : MessageOf([&] { DuzCheckEmailResult(c.Value); });
        EXPECT_EQ(message, c.Expected) << c.Name;
        // The hand-over must be tried exactly once even when it fails, while judging a mail result
        // by DuzCheckEmailResult must start none.
        EXPECT_EQ(mail.calls.size(), c.HandOver ? 1u : 0u) << c.Name;
    }
}

}  // namespace email_file_test
