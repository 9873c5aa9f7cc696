// Downloads against a small HTTP server on 127.0.0.1 run by the test on its own thread:
// a body, a missing page, a slow body to cancel; the messages of the result codes; the
// cache of downloaded files and local files.
#include "platform/net/Download.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace download_test {

// Answers "/body" with a short text, "/slow" with many small chunks, anything else 404;
// counts the requests and remembers the last request's headers.
class TestServer {
public:
    // The socket listens and its port is known before the thread starts, so a test may use Url()
    // as soon as the constructor returns.
    TestServer()
    {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port in address is still zero here, so the system picks a free one; getsockname then
        // reads back which one it was.
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        listen(listener_, 8);
        thread_ = std::thread([this] { Serve(); });
    }
    // The order matters: stop_ ends a running "/slow" answer and the accept loop, shutdown wakes a
    // thread still blocked in accept, and join waits for Serve to return, since destroying a
    // std::thread that was not joined terminates the program.
    ~TestServer()
    {
        stop_ = true;
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
    }
    QString Url(const char* path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path); }
    int Requests() const { return requests_; }
    std::string LastRequest() const { return last_; }

private:
    // Takes one connection at a time: reads the request head, notes it, answers by path and
    // closes. Further clients wait in the listen queue meanwhile.
    void Serve()
    {
        while (!stop_) {
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0)
                return;
            std::string request;
            char buffer[1024];
            // The head may arrive in pieces, so the blank line that ends it is searched for in
            // everything received so far. A client that closes early leaves a partial request,
            // which is still counted.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = recv(client, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                request.append(buffer, std::size_t(n));
            }
            // Counted and stored before the answer goes out, so a test that has its answer finds
            // that request already noted.
            ++requests_;
            last_ = request;
            // rfind from position 0 is a test for a prefix. The blank after the path and the exact
            // case make "/BODY" or "/body2" a 404.
            if (request.rfind("GET /body ", 0) == 0) {
                Send(client, "HTTP/1.1 200 OK\r\nContent-Length: 11\r\nConnection: close\r\n\r\nhello world");
            } else if (request.rfind("GET /slow ", 0) == 0) {
                // The promised length is 100 chunks of 1000 bytes. The 5 ms pauses stretch the
                // answer to about half a second or more, which gives a client time to cancel in
                // the middle.
                Send(client, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\nConnection: close\r\n\r\n");
                const std::string chunk(1000, 'x');
                for (int i = 0; i < 100 && !stop_; ++i) {
                    if (!Send(client, chunk.c_str()))
                        break;
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            } else {
                Send(client, "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
            }
            close(client);
        }
    }
    static bool Send(int Client, const char* Text)
    {
        // MSG_NOSIGNAL turns writing to a closed connection into an error result; without it
        // SIGPIPE would end the whole test program.
        return send(Client, Text, std::strlen(Text), MSG_NOSIGNAL) >= 0;
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::string last_;
    std::thread thread_;
};

// Each test gets a server of its own, but the download cache outlives the fixture. It is emptied
// on both sides of a test, since a later server could get the same port and old entries would then
// answer for it.
class Download : public ::testing::Test {
protected:
    void SetUp() override { net::ClearDownloadCache(); }
    void TearDown() override { net::ClearDownloadCache(); }
    TestServer server_;
};

TEST_F(Download, BodiesFailuresAndCancelling)
{
    QByteArray bytes;
    QBuffer target(&bytes);
    target.open(QIODevice::ReadWrite);
    int calls = 0;
    EXPECT_EQ(net::DownloadURL(server_.Url("/body"), target, [&](qint64, bool&) { ++calls; }), 0);
    EXPECT_EQ(bytes, QByteArray("hello world"));
    EXPECT_EQ(target.pos(), 0) << "ready to be read";
    EXPECT_GT(calls, 0) << "progress is reported";
    EXPECT_NE(server_.LastRequest().find("no-cache"), std::string::npos) << "no cache may answer";

    QByteArray page;
    QBuffer pageTarget(&page);
    pageTarget.open(QIODevice::ReadWrite);
    EXPECT_EQ(net::DownloadURL(server_.Url("/missing"), pageTarget), 404);
    EXPECT_TRUE(page.isEmpty()) << "an error page never becomes data";

    QByteArray slow;
    QBuffer slowTarget(&slow);
    slowTarget.open(QIODevice::ReadWrite);
    // Cancels from 3000 bytes on, so the size kept must lie between that and the 100000 bytes of
    // the full answer.
    const int result = net::DownloadURL(server_.Url("/slow"), slowTarget, [](qint64 read, bool& cancel) {
        cancel = read >= 3000;
    });
    EXPECT_EQ(result, net::DownloadCancelled);
    EXPECT_GE(slow.size(), 3000) << "what arrived stays";
    EXPECT_LT(slow.size(), 100000);

    QByteArray none;
    QBuffer noneTarget(&none);
    noneTarget.open(QIODevice::ReadWrite);
    // A cancel at the first progress report counts even for a body as short as these 11 bytes.
    EXPECT_EQ(net::DownloadURL(server_.Url("/body"), noneTarget, [](qint64, bool& cancel) { cancel = true; }),
              net::DownloadCancelled);
    EXPECT_NE(net::DownloadURL(QStringLiteral("file:///etc/hostname"), noneTarget), 0) << "only web addresses";
    EXPECT_NE(net::DownloadURL(QStringLiteral("http://127.0.0.1:1/"), noneTarget), 0);
}

// Without its library a download says so, and with the library back it works again.
TEST_F(Download, WithoutTheLibraryNothingIsFetched)
{
    EXPECT_EQ(net::DownloadLibraryName(), QStringLiteral("libcurl.so.4"));
    QByteArray bytes;
    QBuffer target(&bytes);
    target.open(QIODevice::ReadWrite);
    net::SetDownloadLibrary(QStringLiteral("libno-such-download-library.so.0"));
    const int missing = net::DownloadURL(server_.Url("/body"), target);
    // Asked for while the missing library is still set, since the text names it.
    const QString message = net::DownloadErrorMessage(missing);
    const int cached = net::CacheDownload(server_.Url("/body"), target);
    net::SetDownloadLibrary(QString());
    EXPECT_EQ(missing, net::DownloadNoLibrary);
    EXPECT_EQ(message, QStringLiteral("Cannot load libno-such-download-library.so.0"));
    EXPECT_EQ(cached, net::DownloadNoLibrary) << "and nothing is kept in the cache";
    {
        net::SetDownloadLibrary(QStringLiteral("libno-such-download-library.so.0"));
        const auto cancelAtOnce = [](qint64, bool& Cancel) { Cancel = true; };
        EXPECT_EQ(net::DownloadURL(server_.Url("/body"), target, cancelAtOnce), net::DownloadNoLibrary)
            << "the missing library before a cancel";
        net::SetDownloadLibrary(QString());
    }
    // No request reached the server, so each try without the library gave up before asking for
    // anything.
    EXPECT_EQ(server_.Requests(), 0);
    EXPECT_EQ(net::DownloadURL(server_.Url("/body"), target), 0);
    EXPECT_EQ(bytes, QByteArray("hello world"));
}

TEST_F(Download, MessagesOfTheResultCodes)
{
    // Both 0 and an unknown code such as 100000 give an empty text; 7 is libcurl's own code for a
    // failed connection.
    const struct {
        int code;
        const char* message;
    } cases[] = {
        {0, ""},
        {-1, "Download cancelled"},
        {404, "The server answered with HTTP status 404"},
        {7, "Couldn't connect to server"},
        {100000, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(net::DownloadErrorMessage(c.code), QString::fromLatin1(c.message)) << c.code;
}

TEST_F(Download, TheCacheServesAnAddressOnceFetched)
{
    // The server would answer "/BODY" with 404, so a zero result for it can only come from the
    // entry that "/body" left in the cache, which is found regardless of case.
    for (const char* path : {"/body", "/BODY"}) {
        QByteArray bytes("> ");
        QBuffer target(&bytes);
        target.open(QIODevice::ReadWrite);
        target.seek(2);
        EXPECT_EQ(net::CacheDownload(server_.Url(path), target), 0);
        EXPECT_EQ(bytes, QByteArray("> hello world")) << "written from the current position";
    }
    EXPECT_EQ(server_.Requests(), 1) << "the second asking, in other letters, came from memory";

    QByteArray missing;
    QBuffer missingTarget(&missing);
    missingTarget.open(QIODevice::ReadWrite);
    EXPECT_EQ(net::CacheDownload(server_.Url("/gone"), missingTarget), 404);
    EXPECT_EQ(net::CacheDownload(server_.Url("/gone"), missingTarget), 404) << "failures are not kept";

    // An address not beginning with "http" (in these letters) is a local file.
    testsupport::TempHome home;
    const QString saved = QDir::currentPath();
    QDir::setCurrent(home.path());
    // A relative name that starts with capitals: it must be looked up in the current directory and
    // not be taken for a web address.
    const QString name = QStringLiteral("HTTP picture.bin");
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("local");
    file.close();
    QByteArray local;
    QBuffer localTarget(&local);
    localTarget.open(QIODevice::ReadWrite);
    EXPECT_EQ(net::CacheDownload(name, localTarget), 0);
    EXPECT_EQ(local, QByteArray("local"));
    EXPECT_NE(net::CacheDownload(QStringLiteral("HTTP absent.bin"), localTarget), 0);
    QDir::setCurrent(saved);
}

}  // namespace download_test
