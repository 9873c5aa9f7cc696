#include "platform/sys/SafeSave.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace SafeSave {

namespace {

std::atomic<bool> fullDisk{false};
std::atomic<int> syncError{0};

// Waits until the file's data are on the disk. QSaveFile::commit() syncs too but does
// not report a failed sync, and a write error the disk reports late (EIO) shows only
// here: a save is successful only when this succeeds. 0, or the error number.
int SyncData(int fd)
{
    if (const int simulated = syncError.load())
        return simulated;
    if (fd < 0)
        return EBADF;
    int rc = 0;
    do
        rc = ::fdatasync(fd);
    while (rc != 0 && errno == EINTR);
    // A file system that cannot sync (EINVAL) keeps no cache to lose.
    return rc == 0 || errno == EINVAL ? 0 : errno;
}

// The directory entry of a replaced file reaches the disk with its directory.
int SyncFolder(const QString& path)
{
    if (const int simulated = syncError.load())
        return simulated;
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;  // nothing to sync through; the file itself is on the disk
    int rc = 0;
    do
        rc = ::fsync(fd);
    while (rc != 0 && errno == EINTR);
    const int error = rc == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return error;
}

QString ErrnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace

QString ErrorText(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot write file \"%1\". %2").arg(QDir::toNativeSeparators(path), reason);
}

bool Write(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error)
{
    QSaveFile file(path);
    auto fail = [&](const QString& reason) {
        file.cancelWriting();
        if (error)
            *error = ErrorText(path, reason);
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    bool written = false;
    try {
        written = write(file);
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    if (!written)
        return fail(file.error() != QFileDevice::NoError ? file.errorString() : QString());
    if (fullDisk)
        return fail(QString::fromLocal8Bit(std::strerror(ENOSPC)));
    // commit() may report success although its own final flush failed: flush first and
    // check, so that only a complete file replaces the old one.
    if (file.error() != QFileDevice::NoError || !file.flush() || file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    if (const int synced = SyncData(file.handle()); synced != 0)
        return fail(ErrnoText(synced));
    if (!file.commit())
        return fail(file.errorString());
    if (const int synced = SyncFolder(path); synced != 0) {
        if (error)
            *error = ErrorText(path, ErrnoText(synced));
        return false;
    }
    return true;
}

bool WriteTransient(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error)
{
    // Removed again unless it replaced the target.
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    auto fail = [&](const QString& reason) {
        if (error)
            *error = ErrorText(path, reason);
        return false;
    };
    // As QSaveFile does for every other save: a file the user made read-only stays.
    if (const QFileInfo target(path); target.exists() && !target.isWritable())
        return fail(QStringLiteral("Existing file %1 is not writable").arg(QDir::toNativeSeparators(path)));
    if (!file.open())
        return fail(file.errorString());
    if (!write(file))
        return fail(file.error() != QFileDevice::NoError ? file.errorString() : QString());
    if (fullDisk)
        return fail(QString::fromLocal8Bit(std::strerror(ENOSPC)));
    if (file.error() != QFileDevice::NoError || !file.flush() || file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    file.close();
    // rename() replaces the target in one step: a reader sees the old file or the new one.
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    file.setAutoRemove(false);
    return true;
}

bool WriteBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    return Write(path, [&](QIODevice& device) { return device.write(bytes) == bytes.size(); }, error);
}

void SimulateFullDisk(bool on) { fullDisk = on; }

void SimulateSyncError(int error) { syncError = error; }

}  // namespace SafeSave
