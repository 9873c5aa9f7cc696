// Web and file-transfer downloads (http, https, ftp) on the caller's thread, always from
// the server, with a progress callback that can cancel; and a cache of downloaded files
// kept for the whole run (pictures of HTML texts).
#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

class QIODevice;

namespace net {

// Called before each step with the bytes received so far; setting Cancel ends the download.
using TProgress = std::function<void(qint64 BytesRead, bool& Cancel)>;

constexpr int DownloadCancelled = -1;
// The download library could not be loaded.
constexpr int DownloadNoLibrary = -2;

// The file name of the download library, loaded on the first download.
QString DownloadLibraryName();
// Test helper: loads the named file in place of the download library from the next
// download on; an empty name restores the real one.
void SetDownloadLibrary(const QString& FileName);

// The bytes of URL into Target (from its start; left at position 0). Returns 0 on success,
// DownloadCancelled, DownloadNoLibrary, the HTTP status of a failed answer (400 and up),
// else a transfer error code. UseCache false also asks proxies not to serve from their caches. A failed
// connection gives up after 15 seconds.
int DownloadURL(const QString& URL, QIODevice& Target, const TProgress& Progress = {}, bool UseCache = false);

// The message of a result code, without a final full stop; empty for 0 and codes it
// does not know.
QString DownloadErrorMessage(int Code);

// As DownloadURL, but an address asked for before (in any letter case) is served from
// memory; an address that does not begin with "http" is a local file name. Copies to
// Target from its current position.
int CacheDownload(const QString& URL, QIODevice& Target);
void ClearDownloadCache();

}  // namespace net
