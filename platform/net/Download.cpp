/*
 * Fetches a URL into a QIODevice through libcurl, which is bound at run time with dlopen, and
 * keeps an in-memory cache of fetched content. DownloadURL obtains the function table from Curl(),
 * runs one blocking transfer whose callbacks share a TTransfer on its stack, and turns the outcome
 * into an int code that DownloadErrorMessage can put into words. CacheDownload sits on top,
 * storing whole files by name and reading local paths as well. The library table and the cache
 * each have their own mutex, and neither is held while a transfer runs.
 */
#include "platform/net/Download.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QIODevice>

#include <curl/curl.h>
#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>

namespace net {

namespace {

// libcurl is loaded on the first download, not with the program: it brings some twenty
// libraries of its own (TLS, Kerberos, LDAP, SSH ...) whose loading every start would pay,
// though few runs download anything.
struct TCurl {
    decltype(&::curl_global_init) GlobalInit = nullptr;
    decltype(&::curl_easy_init) EasyInit = nullptr;
    decltype(&::curl_easy_cleanup) EasyCleanup = nullptr;
    decltype(&::curl_easy_setopt) SetOpt = nullptr;
    decltype(&::curl_easy_perform) Perform = nullptr;
    decltype(&::curl_easy_getinfo) GetInfo = nullptr;
    decltype(&::curl_easy_strerror) StrError = nullptr;
    decltype(&::curl_slist_append) SlistAppend = nullptr;
    decltype(&::curl_slist_free_all) SlistFreeAll = nullptr;
};

template <typename F>
bool Bind(void* library, const char* name, F& function)
{
    // F is deduced from the TCurl field, so the untyped address from dlsym gets the exact
    // signature of the libcurl header.
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

const char* const kCurlLibrary = "libcurl.so.4";

// The file loaded in place of the library (tests); empty for the library.
QString& libraryOverride()
{
    static QString name;
    return name;
}

std::mutex& curlLock()
{
    static std::mutex lock;
    return lock;
}

bool LoadCurl(const QByteArray& FileName, TCurl& curl)
{
    // RTLD_NOW makes unresolved symbols fail here rather than at a later call; RTLD_LOCAL keeps
    // the library's symbols out of global lookup. The handle is not closed, because the bound
    // pointers are valid only while the library stays loaded.
    void* library = dlopen(FileName.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return false;
    const bool bound = Bind(library, "curl_global_init", curl.GlobalInit)
        && Bind(library, "curl_easy_init", curl.EasyInit)
        && Bind(library, "curl_easy_cleanup", curl.EasyCleanup)
        && Bind(library, "curl_easy_setopt", curl.SetOpt)
        && Bind(library, "curl_easy_perform", curl.Perform)
        && Bind(library, "curl_easy_getinfo", curl.GetInfo)
        && Bind(library, "curl_easy_strerror", curl.StrError)
        && Bind(library, "curl_slist_append", curl.SlistAppend)
        && Bind(library, "curl_slist_free_all", curl.SlistFreeAll);
    return bound && curl.GlobalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

// The loaded library, initialised once per file name; nullptr when it cannot be loaded.
const TCurl* Curl()
{
    static TCurl curl;
    static const TCurl* loaded = nullptr;
    static QString loadedName;
    static bool tried = false;
    std::lock_guard<std::mutex> guard(curlLock());
    // DownloadLibraryName is called with curlLock held and the mutex is not recursive, so that
    // function must not lock it itself.
    const QString name = DownloadLibraryName();
    // A failure is remembered too: the same name is not tried again, and only a changed name
    // causes another load.
    if (!tried || name != loadedName) {
        tried = true;
        loadedName = name;
        TCurl fresh;
        loaded = nullptr;
        if (LoadCurl(QFile::encodeName(name), fresh)) {
            curl = fresh;
            loaded = &curl;
        }
    }
    return loaded;
}

struct TTransfer {
    QIODevice* Target = nullptr;
    const TProgress* Progress = nullptr;
    qint64 Written = 0;
    bool Cancelled = false;
    bool WriteFailed = false;

    // Reports the bytes written so far and asks whether to stop. The answer sticks: once a
    // callback has set cancel, later calls return true even if it leaves cancel false. Without a
    // callback nothing is ever cancelled.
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
    // A short write counts as failure. Returning 0 for a non-empty block differs from the size
    // libcurl passed, which makes it abort the transfer.
    if (t->Target->write(Data, n) != n) {
        t->WriteFailed = true;
        return 0;
    }
    t->Written += n;
    return size_t(n);
}

// libcurl's own counters are ignored, since Cancel reports TTransfer::Written. A non-zero return
// aborts the transfer.
int TransferInfo(void* User, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<TTransfer*>(User)->Cancel() ? 1 : 0;
}

using TEasy = std::unique_ptr<CURL, decltype(&::curl_easy_cleanup)>;
using THeaders = std::unique_ptr<curl_slist, decltype(&::curl_slist_free_all)>;

constexpr int WriteError = CURLE_WRITE_ERROR;
constexpr int ReadError = CURLE_READ_ERROR;

}  // namespace

QString DownloadLibraryName()
{
    const QString& name = libraryOverride();
    return name.isEmpty() ? QString::fromLatin1(kCurlLibrary) : name;
}

// Takes effect at the next Curl() call, which sees that the name differs from the loaded one.
void SetDownloadLibrary(const QString& FileName)
{
    std::lock_guard<std::mutex> guard(curlLock());
    libraryOverride() = FileName;
}

// Returns 0 on success, otherwise a Download... constant, an HTTP status from 400 up, or a
// CURLcode.
int DownloadURL(const QString& URL, QIODevice& Target, const TProgress& Progress, bool UseCache)
{
    TTransfer transfer;
    transfer.Target = &Target;
    transfer.Progress = &Progress;
    // The library first: a missing one is reported even when the first progress check
    // would cancel.
    const TCurl* curl = Curl();
    if (!curl)
        return DownloadNoLibrary;
    if (transfer.Cancel())
        return DownloadCancelled;
    TEasy easy(curl->EasyInit(), curl->EasyCleanup);
    if (!easy)
        return CURLE_FAILED_INIT;
    // libcurl does not copy the header list, so it must live until Perform has returned.
    THeaders headers(nullptr, curl->SlistFreeAll);
    if (!UseCache) {
        curl_slist* list = curl->SlistAppend(nullptr, "Cache-Control: no-cache");
        list = curl->SlistAppend(list, "Pragma: no-cache");
        headers.reset(list);
    }
    const QByteArray url = URL.trimmed().toUtf8();
    CURL* h = easy.get();
    // SetOpt is variadic and converts nothing: numeric options need a real long, hence the L
    // suffixes.
    curl->SetOpt(h, CURLOPT_URL, url.constData());
    curl->SetOpt(h, CURLOPT_PROTOCOLS_STR, "http,https,ftp,ftps");
    // Redirects are followed, so the protocol limit has to be set for their targets as well.
    curl->SetOpt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https,ftp,ftps");
    curl->SetOpt(h, CURLOPT_FOLLOWLOCATION, 1L);
    // Makes a status of 400 or more fail the transfer instead of delivering the server's error
    // page as content.
    curl->SetOpt(h, CURLOPT_FAILONERROR, 1L);
    curl->SetOpt(h, CURLOPT_CONNECTTIMEOUT, 15L);
    // Keeps libcurl from using signals for timeouts, which is needed when downloads run on several
    // threads.
    curl->SetOpt(h, CURLOPT_NOSIGNAL, 1L);
    curl->SetOpt(h, CURLOPT_USERAGENT, "Duz");
    curl->SetOpt(h, CURLOPT_BUFFERSIZE, 0x20000L);
    curl->SetOpt(h, CURLOPT_FRESH_CONNECT, 1L);
    if (headers)
        curl->SetOpt(h, CURLOPT_HTTPHEADER, headers.get());
    curl->SetOpt(h, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl->SetOpt(h, CURLOPT_WRITEDATA, &transfer);
    // Progress is off by default; without this TransferInfo would not be called.
    curl->SetOpt(h, CURLOPT_NOPROGRESS, 0L);
    curl->SetOpt(h, CURLOPT_XFERINFOFUNCTION, &TransferInfo);
    curl->SetOpt(h, CURLOPT_XFERINFODATA, &transfer);

    if (!Target.isOpen() && !Target.open(QIODevice::ReadWrite))
        return WriteError;
    Target.seek(0);
    const CURLcode result = curl->Perform(h);
    // The flags come before the result, because libcurl reports these aborts with codes of its
    // own. A cancelled transfer thus gives DownloadCancelled, not a callback error.
    if (transfer.Cancelled)
        return DownloadCancelled;
    if (transfer.WriteFailed)
        return WriteError;
    if (result == CURLE_HTTP_RETURNED_ERROR) {
        long status = 0;
        curl->GetInfo(h, CURLINFO_RESPONSE_CODE, &status);
        // A 404 is returned as 404; without a usable status the CURLcode itself is returned.
        return status >= 400 ? int(status) : int(result);
    }
    if (result != CURLE_OK)
        return int(result);
    // Rewinds so that the caller can read the content from its start.
    Target.seek(0);
    return 0;
}

// CURLcodes end well below 400, so the ranges do not overlap: 404 is an HTTP status, 7 a libcurl
// error. Code 0 gives an empty text.
QString DownloadErrorMessage(int Code)
{
    QString text;
    if (Code == DownloadCancelled)
        text = QStringLiteral("Download cancelled");
    else if (Code == DownloadNoLibrary)
        text = QStringLiteral("Cannot load ") + DownloadLibraryName();
    else if (Code >= 400 && Code < 600)
        text = QStringLiteral("The server answered with HTTP status %1").arg(Code);
    else if (Code > 0 && Code < CURL_LAST) {
        if (const TCurl* curl = Curl())
            text = QString::fromUtf8(curl->StrError(CURLcode(Code)));
        else if (Code == CURLE_FAILED_INIT)
            text = QStringLiteral("Failed initialization");
    }
    // Strips trailing full stops, spaces and control characters, so "Failed. \n" becomes "Failed".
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

// Writes at Target's current position, without opening or rewinding it as DownloadURL does, so
// Target must already be open for writing.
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
        // No progress callback, so this download cannot be cancelled. A failure returns before the
        // cache is touched, and the next call tries again.
        const int result = DownloadURL(URL, buffer, {}, false);
        if (result != 0)
            return result;
    }
    {
        std::lock_guard<std::mutex> guard(cacheLock());
        // emplace leaves an existing entry alone; this call still delivers the bytes it fetched
        // itself.
        cache().emplace(key, bytes);
    }
    return Target.write(bytes) == bytes.size() ? 0 : WriteError;
}

// A fetch already under way can still add its entry after the clearing.
void ClearDownloadCache()
{
    std::lock_guard<std::mutex> guard(cacheLock());
    cache().clear();
}

}  // namespace net
