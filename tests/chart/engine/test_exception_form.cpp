// The error report dialog, headless: what it sends (keys in order, every value encoded),
// how it reads the service's answer, the remembered e-mail address, and that nothing
// appears without a downloader or more than once for a panel whose drawing fails.
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/ChartException.h"
#include "chart/engine/Draw3D.h"
#include "chart/engine/DuzException.h"
#include "chart/support/RenderFixture.h"
#include "platform/registry/Registry.h"
#include "platform/ui/ModalResults.h"
#include "platform/ui/StdControls.h"
#include "support/TestSupport.h"

#include <QIODevice>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace duz {
namespace {

// Fixture that puts lambdas in place of the two outside parts of a report, the download and the
// modal loop. The download lambda notes the URL and replies with answer; the modal driver notes
// what the dialog shows and clicks its buttons. Tests compare these notes after Send has returned.
class ExceptionFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        charttest::EnsureChartEnvironment();
        savedRegistry = RegistryFileName();
        SetRegistryFileName(home.file(QStringLiteral("Registry.ini")));
        // This hook is a global and captures the fixture, so TearDown has to clear it before the
        // fixture is destroyed.
        DuzDownloadURLProc = [this](const QString& URL, QIODevice& Stream, const TDuzProgress& Progress, bool Reload) {
            urls << URL;
            EXPECT_FALSE(Progress);
            EXPECT_FALSE(Reload);
            // isNull and not isEmpty: a null array stands for a failed connection and throws,
            // while "" is an answer that arrived with no bytes. The URL is noted above this check,
            // so a failed download is counted too.
            if (answer.isNull())
                throw std::runtime_error("no connection");
            Stream.write(answer);
            // Writing leaves the position at the end of the stream; without the rewind a reader
            // that starts at the current position would find nothing.
            Stream.seek(0);
            return 0;
        };
    }
    // The hook, the modal driver and the registry file name outlive a single test, so they are put
    // back here; otherwise the next test would call lambdas of a destroyed fixture or use this
    // test's registry file.
    void TearDown() override
    {
        DuzDownloadURLProc = nullptr;
        SetModalDriver(nullptr);
        SetRegistryFileName(savedRegistry);
    }
    // Runs Send with a driver that fills the optional fields and submits twice.
    void SendAndSubmit(const std::exception& E, const QString& Mail, const QString& Comment)
    {
        // The driver captures this call's parameters by reference, so it is valid only while
        // SendAndSubmit runs; each call installs its own.
        SetModalDriver([&](::TForm* f) {
            auto* form = dynamic_cast<TDuzExceptionForm*>(f);
            ASSERT_NE(form, nullptr);
            shown.push_back(form->LabelError->Caption());
            // The first click sends nothing yet: it leads to the optional fields, after which the
            // address, the focus and the "&Send" caption are read. The second click below sends,
            // which is why the tests expect one URL for two clicks.
            form->Button1->Click();
            mailShown << form->Email->Text();
            focusOnComments.push_back(form->ActiveControl() == form->MemoComments);
            EXPECT_EQ(form->Button1->Caption(), QStringLiteral("&Send"));
            form->Email->SetText(Mail);
            form->MemoComments->SetText(Comment);
            form->Button1->Click();
            // Read after the second click, when the label tells the outcome of the sending, and
            // before Button2 closes the dialog.
            server << form->LabelServer->Caption();
            form->Button2->Click();
        });
        TDuzExceptionForm::Send(QStringLiteral("DRAW"), E);
    }

    testsupport::TempHome home;
    QString savedRegistry;
    // The default reply counts as success because it starts with OK; the text after it does not
    // matter.
    QByteArray answer = "OK thanks";
    // These lists grow by one entry for each report and are not cleared between calls, so a test
    // that sends several reports either clears them or compares the whole sequence.
    QStringList urls, server, mailShown;
    std::vector<QString> shown;
    std::vector<bool> focusOnComments;
};

TEST_F(ExceptionFormTest, TheQueryCarriesEveryKeyInOrderWithEncodedValues)
{
    // The message holds a blank, both separators of a query and a letter outside ASCII, and the
    // address has blanks around it, so a value sent raw or untrimmed shows up below.
    SendAndSubmit(ChartException(QStringLiteral("a & b = č")), QStringLiteral(" me@example.org "),
                  QStringLiteral("line one&x=1"));
    ASSERT_EQ(urls.size(), 1);
    const QString url = urls[0];
    const QString prefix = QString::fromLatin1(duzexception::ServiceURL) + QStringLiteral("exceptions/add.php?");
    ASSERT_TRUE(url.startsWith(prefix)) << url.toStdString();
    // Splitting at & also checks the encoding: a raw & in the message or the comment would add a
    // pair and break the list of keys.
    const QStringList pairs = url.mid(prefix.size()).split(QLatin1Char('&'));
    QStringList keys;
    for (const QString& p : pairs)
        keys << p.section(QLatin1Char('='), 0, 0);
    EXPECT_EQ(keys, QStringList({"ide", "product", "code", "error", "class", "build", "lang", "osversion", "platform",
                                 "email", "comments"}));
    EXPECT_EQ(pairs[2], QStringLiteral("code=DRAW"));
    // The letter č is U+010D, two bytes in UTF-8, C4 and 8D, and each byte is escaped on its own.
    // Blanks become %20, not a plus sign.
    EXPECT_EQ(pairs[3], QStringLiteral("error=a%20%26%20b%20%3D%20%C4%8D"));
    EXPECT_EQ(pairs[4], QStringLiteral("class=ChartException"));
    EXPECT_EQ(pairs[9], QStringLiteral("email=me%40example.org")) << "trimmed";
    EXPECT_EQ(pairs[10], QStringLiteral("comments=line%20one%26x%3D1"));
    // The platform text depends on the machine that runs the test, so it is decoded and compared
    // with PlatformString instead of a fixed text.
    EXPECT_EQ(QUrl::fromPercentEncoding(pairs[8].section(QLatin1Char('='), 1).toLatin1()),
              duzexception::PlatformString());
    // The dialog itself shows the message as it was thrown, without encoding.
    EXPECT_EQ(shown, std::vector<QString>{QStringLiteral("a & b = č")});
    EXPECT_EQ(server, QStringList{QStringLiteral("Thanks for Your Help")});
}

TEST_F(ExceptionFormTest, EmptyFieldsAreLeftOutAndOtherAnswersAreServerErrors)
{
    // The last two cases differ only in the array: "" is delivered as an empty answer, while
    // QByteArray() is null and makes the download lambda throw. Both must end in the same caption.
    const struct {
        const char* name;
        QByteArray answer;
        QString caption;
    } cases[] = {
        {"OK", "OK", QStringLiteral("Thanks for Your Help")},
        {"lower case", "ok", QStringLiteral("SERVER ERROR")},
        {"empty answer", "", QStringLiteral("SERVER ERROR")},
        {"failed download", QByteArray(), QStringLiteral("SERVER ERROR")},
    };
    for (const auto& c : cases) {
        answer = c.answer;
        server.clear();
        urls.clear();
        // A null address and a comment of three blanks both count as empty, so neither key may
        // appear in the URL.
        SendAndSubmit(std::runtime_error("plain"), QString(), QStringLiteral("   "));
        EXPECT_EQ(server, QStringList{c.caption}) << c.name;
        ASSERT_EQ(urls.size(), 1) << c.name;
        EXPECT_FALSE(urls[0].contains(QStringLiteral("email="))) << c.name;
        EXPECT_FALSE(urls[0].contains(QStringLiteral("comments="))) << c.name;
        // A standard exception is reported by its class name without the std namespace.
        EXPECT_TRUE(urls[0].contains(QStringLiteral("class=runtime_error"))) << c.name;
    }
}

TEST_F(ExceptionFormTest, TheAddressIsRememberedForTheNextReport)
{
    // The first dialog opens with no address because the registry file is new for this test. The
    // second finds the stored one, so there the focus goes straight to the comments.
    SendAndSubmit(std::runtime_error("first"), QStringLiteral("me@example.org"), QString());
    SendAndSubmit(std::runtime_error("second"), QStringLiteral("me@example.org"), QString());
    EXPECT_EQ(mailShown, QStringList({QString(), QStringLiteral("me@example.org")}));
    EXPECT_EQ(focusOnComments, (std::vector<bool>{false, true}));
    EXPECT_EQ(duzexception::ReadEmailRegistry(), QStringLiteral("me@example.org"));
}

TEST_F(ExceptionFormTest, TheDialogIsTranslatedAsItShows)
{
    // A translation that gives the close button another caption, as a language would.
    std::vector<bool> translated;  // for each call: was it the dialog
    // The hook captures locals of this test, so it is removed below as soon as Send has returned.
    DuzTranslateFormHook = [&](::TControl* Control, const std::vector<::TControl*>&) {
        auto* form = dynamic_cast<TDuzExceptionForm*>(Control);
        translated.push_back(form != nullptr);
        if (form)
            form->Button2->SetCaption(QStringLiteral("&Schlie\u00dfen"));
    };
    QString captionSeen;
    SetModalDriver([&](::TForm* f) {
        auto* form = dynamic_cast<TDuzExceptionForm*>(f);
        ASSERT_NE(form, nullptr);
        // Read inside the modal driver, so the new caption proves that the translation ran before
        // the dialog was shown.
        captionSeen = form->Button2->Caption();
        form->Button2->Click();
    });
    TDuzExceptionForm::Send(QStringLiteral("GALL"), std::runtime_error("x"));
    DuzTranslateFormHook = nullptr;
    // One entry that is true means a single call of the hook, made for the dialog itself.
    EXPECT_EQ(translated, std::vector<bool>{true});
    EXPECT_EQ(captionSeen, QStringLiteral("&Schlie\u00dfen"));
}

TEST_F(ExceptionFormTest, NothingIsShownWithoutADownloader)
{
    // Takes away the lambda that SetUp installed. The driver then only counts, so a dialog that
    // still appeared would be seen as 1.
    DuzDownloadURLProc = nullptr;
    int shownCount = 0;
    SetModalDriver([&](::TForm*) { ++shownCount; });
    TDuzExceptionForm::Send(QStringLiteral("DRAW"), std::runtime_error("x"));
    EXPECT_EQ(shownCount, 0);
}

TEST_F(ExceptionFormTest, OperatingSystemDescription)
{
    // The first two numbers of the kernel release make the version and the third the build:
    // 6.1.0-18-amd64 gives 6.1 and 0, with the part after the dash dropped. Without a third
    // number, as in 6.2, the build is 0; a release without numbers gives Unknown whatever the name
    // is.
    const struct {
        const char* kernel;
        const char* name;
        const char* expected;
    } cases[] = {
        {"6.1.0-18-amd64", "Debian GNU/Linux 12 (bookworm)", "Version: 6.1 \"Debian GNU/Linux 12 (bookworm)\" Build: 0"},
        {"5.15.133", "Ubuntu", "Version: 5.15 \"Ubuntu\" Build: 133"},
        {"6.2", "", "Version: 6.2 \"\" Build: 0"},
        {"", "Debian", "Unknown"},
        {"unknown", "Debian", "Unknown"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(duzexception::FormatOSVersion(QString::fromLatin1(c.kernel), QString::fromLatin1(c.name)),
                  QString::fromLatin1(c.expected))
            << c.kernel;
    // The real system varies, so only the fixed start of the text is checked.
    EXPECT_TRUE(duzexception::GetWinVersion().startsWith(QStringLiteral("Version: ")));
}

// A panel whose drawing fails.
class TFailingPanel : public TDraw3D {
public:
    TFailingPanel()
    {
        OnPaint = [](TObject*, const TRect&) { throw ChartException(QStringLiteral("broken")); };
    }
};

TEST_F(ExceptionFormTest, ADesignedPanelOffersTheReportOnce)
{
    std::vector<QString> seen;
    SetModalDriver([&](::TForm* f) {
        auto* form = dynamic_cast<TDuzExceptionForm*>(f);
        ASSERT_NE(form, nullptr);
        // Joins the report code and the message, so one comparison checks both.
        seen.push_back(form->TheCode + QLatin1Char(':') + form->LabelError->Caption());
        f->SetModalResult(::mrCancel);
    });
    TFailingPanel running;
    running.SetBounds(0, 0, 60, 40);
    // The exception must reach the caller although no dialog appears. The unique_ptr frees the
    // bitmap should the drawing succeed after all.
    EXPECT_THROW(std::unique_ptr<TBitmap>(running.DuzCreateBitmap()), ChartException);
    EXPECT_TRUE(seen.empty()) << "never at run time";

    TFailingPanel designed;
    designed.SetBounds(0, 0, 60, 40);
    designed.SetDesigning(true);
    EXPECT_THROW(std::unique_ptr<TBitmap>(designed.DuzCreateBitmap()), ChartException);
    // The second drawing fails and throws just like the first, yet the list below still has one
    // entry: the dialog is held back, not the exception.
    EXPECT_THROW(std::unique_ptr<TBitmap>(designed.DuzCreateBitmap()), ChartException);
    EXPECT_EQ(seen, std::vector<QString>{QStringLiteral("DRAW:broken")});
}

}  // namespace
}  // namespace duz
