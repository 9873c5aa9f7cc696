#include "platform/sys/SafeSave.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SafeSave {

namespace {

std::atomic<bool> fullDisk{false};
std::atomic<int> syncError{0};
std::atomic<int> folderSyncError{0};
std::atomic<void (*)(const QString&)> beforeReplace{nullptr};

const QLatin1String kTemporaryMark(".ormeta-");
constexpr int kRandomLength = 6;
// A temporary younger than this may belong to a save that has only just made it.
constexpr time_t kStaleAfterSeconds = 10;

QString ErrnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

int Retried(int (*call)(int), int fd)
{
    int rc = 0;
    do
        rc = call(fd);
    while (rc != 0 && errno == EINTR);
    return rc;
}

// Waits until the file's data are on the disk; a write error the disk reports late
// (EIO) shows only here: a save is successful only when this succeeds. 0, or the error
// number.
int SyncData(int fd)
{
    if (const int simulated = syncError.load())
        return simulated;
    // A file system that cannot sync (EINVAL) keeps no cache to lose.
    return Retried(::fdatasync, fd) == 0 || errno == EINVAL ? 0 : errno;
}

// The directory entry of a replaced file reaches the disk with its directory.
int SyncFolder(const QString& folder)
{
    if (const int simulated = folderSyncError.load())
        return simulated;
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;  // nothing to sync through; the file itself is on the disk
    const int error = Retried(::fsync, fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return error;
}

QString ForeignLinkReason(const QString& link)
{
    return QStringLiteral("The link \"%1\" in a shared folder belongs to another user: the save does not "
                          "follow it, and the file it points to is kept.")
        .arg(QDir::toNativeSeparators(link));
}

// True when the link `link` (held open, in the folder held open as `folderFd`) may be
// followed: outside a shared folder, or the saving user's or the folder owner's.
bool MayFollow(int folderFd, const struct stat& link)
{
    struct stat folder;
    if (::fstat(folderFd, &folder) != 0)
        return true;  // the save says what is wrong with the folder
    const bool shared = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// The text of the link held open as `linkFd`, which it closes; none when it cannot be read.
std::optional<QString> ReadLinkAndClose(int linkFd)
{
    QByteArray text(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(linkFd, "", text.data(), std::size_t(text.size()));
    ::close(linkFd);
    if (length <= 0 || length >= text.size())
        return std::nullopt;
    text.truncate(length);
    return QFile::decodeName(text);
}

// Walks the folder `folder` one name at a time as the kernel does, following its links,
// and refuses (false, with the reason) at a link another user put in a shared folder: a
// folder link there would take the save into a folder of the saving user's.
bool FolderLinksMayBeFollowed(const QString& folder, QString* reason)
{
    QStringList pending = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QStringList walked;  // the names of the folder reached, from the root
    for (int hops = 0; !pending.isEmpty();) {
        const QString name = pending.takeFirst();
        if (name == QLatin1String("."))
            continue;
        if (name == QLatin1String("..")) {
            if (!walked.isEmpty())
                walked.removeLast();
            continue;
        }
        const QString at = QLatin1Char('/') + walked.join(QLatin1Char('/'));
        const int folderFd = ::open(QFile::encodeName(at).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folderFd < 0)
            return true;  // the save says what is wrong with the folder
        const int linkFd = ::openat(folderFd, QFile::encodeName(name).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        struct stat link;
        if (linkFd < 0 || ::fstat(linkFd, &link) != 0 || !S_ISLNK(link.st_mode)) {
            if (linkFd >= 0)
                ::close(linkFd);
            ::close(folderFd);
            walked.append(name);
            continue;
        }
        const QString path = (walked.isEmpty() ? QString() : at) + QLatin1Char('/') + name;
        const bool allowed = MayFollow(folderFd, link);
        ::close(folderFd);
        if (!allowed) {
            ::close(linkFd);
            *reason = ForeignLinkReason(path);
            return false;
        }
        const std::optional<QString> next = ReadLinkAndClose(linkFd);
        if (!next || ++hops > 40)
            return true;  // the save meets the same and says so
        if (QDir::isAbsolutePath(*next))
            walked.clear();
        pending = next->split(QLatin1Char('/'), Qt::SkipEmptyParts) + pending;
    }
    return true;
}

// The file a save of `path` writes: a symbolic link stays, its target is replaced. A link
// is followed only where the kernel would follow it on opening (fs.protected_symlinks): in
// a folder that everyone may write and whose entries only their owners may remove (a
// shared temporary folder), only a link of this user or of the folder's owner; another
// user may have put it there to have this user's save replace a file of this user's.
// False, with the reason, for such a link.
bool Resolve(const QString& path, QString* target, QString* reason)
{
    *target = path;
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hops = 0; hops < 40; ++hops) {
        if (hops > 0)
            *target = current;
        const QFileInfo at(current);
        // Every link on the way to the file's folder follows the same rule.
        if (!FolderLinksMayBeFollowed(at.absolutePath(), reason))
            return false;
        const int folderFd = ::open(QFile::encodeName(at.absolutePath()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folderFd < 0)
            return true;  // the save says what is wrong with the folder
        // The link itself, held open: its owner and its text are of one and the same link.
        const int linkFd =
            ::openat(folderFd, QFile::encodeName(at.fileName()).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        struct stat link;
        const bool isLink = linkFd >= 0 && ::fstat(linkFd, &link) == 0 && S_ISLNK(link.st_mode);
        const bool allowed = !isLink || MayFollow(folderFd, link);
        ::close(folderFd);
        if (!isLink) {
            if (linkFd >= 0)
                ::close(linkFd);
            return true;
        }
        if (!allowed) {
            ::close(linkFd);
            *reason = ForeignLinkReason(current);
            return false;
        }
        const std::optional<QString> next = ReadLinkAndClose(linkFd);
        if (!next)
            return true;
        current = QDir::isAbsolutePath(*next) ? *next : at.absolutePath() + QLatin1Char('/') + *next;
    }
    *target = path;  // a loop of links: the one named is replaced
    return true;
}

// "<name>.ormeta-" for the file name `name`, its name part shortened where the
// temporary's name would be longer than a folder entry may be.
QByteArray TemporaryPrefix(const QString& name)
{
    QString base = name;
    QByteArray prefix = QFile::encodeName(base + kTemporaryMark);
    while (prefix.size() + kRandomLength > NAME_MAX && !base.isEmpty()) {
        base.chop(1);
        if (!base.isEmpty() && base.back().isHighSurrogate())
            base.chop(1);
        prefix = QFile::encodeName(base + kTemporaryMark);
    }
    return prefix;
}

bool IsRandomPart(const char* text)
{
    for (int i = 0; i < kRandomLength; ++i) {
        const char c = text[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return text[kRandomLength] == '\0';
}

// Removes the temporaries that saves of `target` left behind when their program was
// killed: only regular files of our name pattern, of this user, with no other name,
// older than a save that has just begun, and not locked by a save still writing them.
void RemoveStaleTemporaries(const QString& folder, const QString& name)
{
    const QByteArray prefix = TemporaryPrefix(name);
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, prefix.constData(), std::size_t(prefix.size())) != 0 ||
            !IsRandomPart(entry->d_name + prefix.size()))
            continue;
        struct stat st;
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid() || st.st_nlink != 1 || now - st.st_mtime < kStaleAfterSeconds)
            continue;
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened;
        if (::fstat(fd, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// The temporary beside the target: made new (never an existing file), locked for as long
// as it is written, and removed again unless it replaced the target.
class Temporary {
public:
    Temporary(const QString& folder, const QString& name, mode_t mode)
    {
        const QByteArray prefix = QFile::encodeName(folder) + '/' + TemporaryPrefix(name);
        static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        for (int attempt = 0; attempt < 100; ++attempt) {
            QByteArray candidate = prefix;
            for (int i = 0; i < kRandomLength; ++i)
                candidate += kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))];
            fd_ = ::open(candidate.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd_ >= 0) {
                path_ = candidate;
                ::flock(fd_, LOCK_EX);
                error_ = 0;
                return;
            }
            error_ = errno;
            if (error_ != EEXIST)
                return;
        }
    }
    ~Temporary()
    {
        Close();
        if (!path_.isEmpty())
            ::unlink(path_.constData());
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    int Fd() const { return fd_; }
    int Error() const { return error_; }
    QString Path() const { return QFile::decodeName(path_); }
    // 0, or the error number of closing (a late write error on some file systems).
    int Close()
    {
        if (fd_ < 0)
            return 0;
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0 || errno == EINTR ? 0 : errno;
    }
    // Renames it over `target`: 0, or the error number.
    int Replace(const QByteArray& target)
    {
        if (::rename(path_.constData(), target.constData()) != 0)
            return errno;
        path_.clear();
        return 0;
    }

private:
    QByteArray path_;
    int fd_ = -1;
    int error_ = 0;
};

// The temporary as the writer sees it: the bytes go to the file through a buffer of its
// own, and the first write the file refuses keeps the system's reason. (QFile reports a
// write the disk took only in part, as a full disk does, with no reason at all.)
class TemporaryDevice final : public QIODevice {
public:
    explicit TemporaryDevice(int fd) : fd_(fd) { QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

    // 0, or the error number of the first write the file refused.
    int Error() const { return error_; }
    // Writes out what is buffered; false when the file refuses it.
    bool Drain()
    {
        const bool ok = WriteOut(buffer_.constData(), buffer_.size());
        buffer_.clear();
        return ok;
    }
    bool seek(qint64 pos) override
    {
        if (!Drain())
            return false;
        if (::lseek(fd_, off_t(pos), SEEK_SET) < 0) {
            Refused(errno);
            return false;
        }
        offset_ = pos;
        return QIODevice::seek(pos);
    }
    qint64 size() const override
    {
        struct stat st;
        const qint64 onDisk = ::fstat(fd_, &st) == 0 ? qint64(st.st_size) : 0;
        return std::max(onDisk, offset_ + buffer_.size());
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (error_ != 0)
            return -1;
        if (buffer_.size() + size > kBufferBytes && !Drain())
            return -1;
        if (size >= kBufferBytes) {
            if (!WriteOut(data, size))
                return -1;
        } else {
            buffer_.append(data, size);
        }
        return size;
    }

private:
    static constexpr qint64 kBufferBytes = 64 * 1024;

    bool WriteOut(const char* data, qint64 size)
    {
        if (error_ != 0)
            return false;
        while (size > 0) {
            const ssize_t n = ::write(fd_, data, std::size_t(std::min<qint64>(size, qint64(1) << 30)));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                Refused(n < 0 ? errno : EIO);
                return false;
            }
            data += n;
            size -= n;
            offset_ += n;
        }
        return true;
    }
    void Refused(int error)
    {
        error_ = error;
        setErrorString(ErrnoText(error));
    }

    int fd_;
    int error_ = 0;
    qint64 offset_ = 0;
    QByteArray buffer_;
};

bool Save(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error, bool durable)
{
    if (error)
        error->clear();
    auto fail = [&](const QString& reason) {
        if (error)
            *error = ErrorText(path, reason);
        return false;
    };
    QString target, refused;
    if (!Resolve(path, &target, &refused))
        return fail(refused);
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    // A file the user made read-only stays.
    struct stat existing;
    const bool exists = ::stat(QFile::encodeName(target).constData(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return fail(ErrnoText(EISDIR));
    if (exists && ::access(QFile::encodeName(target).constData(), W_OK) != 0)
        return fail(QStringLiteral("Existing file %1 is not writable").arg(QDir::toNativeSeparators(path)));

    RemoveStaleTemporaries(folder, info.fileName());
    Temporary temporary(folder, info.fileName(), 0666);
    if (temporary.Fd() < 0)
        return fail(ErrnoText(temporary.Error()));

    TemporaryDevice file(temporary.Fd());
    bool written = false;
    try {
        written = write(file);
    } catch (...) {
        // A writer that throws because the file refused its bytes: the refusal is the reason.
        if (file.Error() == 0)
            throw;
    }
    if (file.Error() != 0)
        return fail(ErrnoText(file.Error()));
    if (!written)
        return fail(QString());
    if (fullDisk)
        return fail(ErrnoText(ENOSPC));
    if (!file.Drain())
        return fail(ErrnoText(file.Error()));
    file.close();
    if (durable) {
        if (const int synced = SyncData(temporary.Fd()); synced != 0)
            return fail(ErrnoText(synced));
    }
    // The replaced file keeps its permissions; a new one gets the usual ones.
    if (exists && ::fchmod(temporary.Fd(), existing.st_mode & 07777) != 0)
        return fail(ErrnoText(errno));
    if (auto hook = beforeReplace.load())
        hook(temporary.Path());
    if (const int closed = temporary.Close(); closed != 0)
        return fail(ErrnoText(closed));
    // rename() replaces the target in one step: a reader sees the old file or the new one.
    if (const int replaced = temporary.Replace(QFile::encodeName(target)); replaced != 0)
        return fail(ErrnoText(replaced));
    if (!durable)
        return true;
    if (const int synced = SyncFolder(folder); synced != 0) {
        // The new file is in place and is what every reader sees; only its name may not
        // be on the disk yet, so that a power failure could bring back the old file.
        const QString note = QStringLiteral("The file \"%1\" was saved, but it may not be on the disk yet. %2")
                                 .arg(QDir::toNativeSeparators(path), ErrnoText(synced));
        qWarning("%s", qPrintable(note));
        if (error)
            *error = note;
    }
    return true;
}

}  // namespace

QString ErrorText(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot write file \"%1\". %2").arg(QDir::toNativeSeparators(path), reason);
}

QString ReasonOf(const QString& path, const QString& error)
{
    const QString named = ErrorText(path, QString());
    return (error.startsWith(named) ? error.mid(named.size()) : error).trimmed();
}

bool IsTemporaryOf(const QString& fileName, const QString& target)
{
    const QByteArray name = QFile::encodeName(fileName);
    const QByteArray prefix = TemporaryPrefix(target);
    return name.startsWith(prefix) && name.size() == prefix.size() + kRandomLength &&
           IsRandomPart(name.constData() + prefix.size());
}

bool Write(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error)
{
    return Save(path, write, error, true);
}

bool WriteTransient(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error)
{
    return Save(path, write, error, false);
}

bool WriteBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    return Write(path, [&](QIODevice& device) { return device.write(bytes) == bytes.size(); }, error);
}

void SimulateFullDisk(bool on) { fullDisk = on; }

void SimulateSyncError(int error) { syncError = error; }

void SimulateFolderSyncError(int error) { folderSyncError = error; }

void SetBeforeReplaceHook(void (*hook)(const QString&)) { beforeReplace = hook; }

void ResetSimulations()
{
    fullDisk = false;
    syncError = 0;
    folderSyncError = 0;
    beforeReplace = nullptr;
}

}  // namespace SafeSave
