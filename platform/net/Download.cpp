#include "platform/net/Download.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QIODevice>

#include <curl/curl.h>

#include <map>
#include <memory>
#include <mutex>

namespace net {

namespace {

void GlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct TTransfer {
    QIODevice* Target = nullptr;
    const TProgress* Progress = nullptr;
    qint64 Written = 0;
    bool Cancelled = false;
    bool WriteFailed = false;

    bool Cancel()
    {
        if (!Progress || !*Progress)
            return false;
        bool cancel = false;
        (*Progress)(Written, cancel);
        Cancelled = Cancelled || cancel;
        return Cancelled;
    }
};

size_t WriteBody(char* Data, size_t Size, size_t Count, void* User)
{
    auto* t = static_cast<TTransfer*>(User);
    const qint64 n = qint64(Size * Count);
    if (t->Target->write(Data, n) != n) {
        t->WriteFailed = true;
        return 0;
    }
    t->Written += n;
    return size_t(n);
}

int TransferInfo(void* User, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<TTransfer*>(User)->Cancel() ? 1 : 0;
}

using TEasy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using THeaders = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

constexpr int WriteError = CURLE_WRITE_ERROR;
constexpr int ReadError = CURLE_READ_ERROR;

}  // namespace

int DownloadURL(const QString& URL, QIODevice& Target, const TProgress& Progress, bool UseCache)
{
    GlobalInit();
    TTransfer transfer;
    transfer.Target = &Target;
    transfer.Progress = &Progress;
    if (transfer.Cancel())
        return DownloadCancelled;
    TEasy easy(curl_easy_init(), &curl_easy_cleanup);
    if (!easy)
        return CURLE_FAILED_INIT;
    THeaders headers(nullptr, &curl_slist_free_all);
    if (!UseCache) {
        curl_slist* list = curl_slist_append(nullptr, "Cache-Control: no-cache");
        list = curl_slist_append(list, "Pragma: no-cache");
        headers.reset(list);
    }
    const QByteArray url = URL.trimmed().toUtf8();
    CURL* h = easy.get();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https,ftp,ftps");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https,ftp,ftps");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Duz");
    curl_easy_setopt(h, CURLOPT_BUFFERSIZE, 0x20000L);
    curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, 1L);
    if (headers)
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &TransferInfo);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);

    if (!Target.isOpen() && !Target.open(QIODevice::ReadWrite))
        return WriteError;
    Target.seek(0);
    const CURLcode result = curl_easy_perform(h);
    if (transfer.Cancelled)
        return DownloadCancelled;
    if (transfer.WriteFailed)
        return WriteError;
    if (result == CURLE_HTTP_RETURNED_ERROR) {
        long status = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
        return status >= 400 ? int(status) : int(result);
    }
    if (result != CURLE_OK)
        return int(result);
    Target.seek(0);
    return 0;
}

QString DownloadErrorMessage(int Code)
{
    QString text;
    if (Code == DownloadCancelled)
        text = QStringLiteral("Download cancelled");
    else if (Code >= 400 && Code < 600)
        text = QStringLiteral("The server answered with HTTP status %1").arg(Code);
    else if (Code > 0 && Code < CURL_LAST)
        text = QString::fromUtf8(curl_easy_strerror(CURLcode(Code)));
    while (!text.isEmpty() && (text.back().unicode() < 33 || text.back() == QLatin1Char('.')))
        text.chop(1);
    return text;
}

// --- the cache -------------------------------------------------------------------------------

namespace {
std::mutex& cacheLock()
{
    static std::mutex lock;
    return lock;
}
std::map<QString, QByteArray>& cache()
{
    static std::map<QString, QByteArray> files;
    return files;
}
}  // namespace

int CacheDownload(const QString& URL, QIODevice& Target)
{
    const QString key = URL.toUpper();
    {
        std::lock_guard<std::mutex> guard(cacheLock());
        const auto it = cache().find(key);
        if (it != cache().end())
            return Target.write(it->second) == it->second.size() ? 0 : WriteError;
    }
    // Not under the lock: a download may take long. Two threads may fetch the same new
    // address; the first copy stays.
    QByteArray bytes;
    if (!URL.startsWith(QLatin1String("http"))) {
        QFile file(URL);
        if (!file.open(QIODevice::ReadOnly))
            return ReadError;
        bytes = file.readAll();
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadWrite);
        const int result = DownloadURL(URL, buffer, {}, false);
        if (result != 0)
            return result;
    }
    {
        std::lock_guard<std::mutex> guard(cacheLock());
        cache().emplace(key, bytes);
    }
    return Target.write(bytes) == bytes.size() ? 0 : WriteError;
}

void ClearDownloadCache()
{
    std::lock_guard<std::mutex> guard(cacheLock());
    cache().clear();
}

}  // namespace net
