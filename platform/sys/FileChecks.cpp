#include "platform/sys/FileChecks.h"

#include <QFile>

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileChecks {

bool IsPlainName(const QString& name, const QString& ownName)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    if (name.contains(u'/') || name.contains(u'\\') || name.contains(QChar(0)))
        return false;
    return ownName.isEmpty() || name != ownName;
}

namespace {

QString ReasonOfErrno(int error) { return QString::fromStdString(std::generic_category().message(error)); }

// The kernel has no error number for "a FIFO where a file was expected"; a directory has one.
QString NotRegularReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return ReasonOfErrno(EISDIR);
    if (S_ISFIFO(mode))
        return QStringLiteral("Not a regular file (a FIFO)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("Not a regular file (a device)");
    if (S_ISSOCK(mode))
        return QStringLiteral("Not a regular file (a socket)");
    return QStringLiteral("Not a regular file");
}

}  // namespace

bool OpenRegular(QFile& file, QIODevice::OpenMode mode, QString* reason)
{
    const auto fail = [&](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    const QByteArray native = QFile::encodeName(file.fileName());
    if (native.isEmpty())
        return fail(ReasonOfErrno(ENOENT));
    // Without O_NONBLOCK opening a FIFO waits for a writer; O_NOCTTY keeps a terminal from
    // becoming the program's controlling one.
    int fd = -1;
    do
        fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return fail(ReasonOfErrno(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(ReasonOfErrno(error));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(NotRegularReason(st.st_mode));
    }
    // Reads of a regular file never block; the flag goes so that nothing reading through
    // the descriptor meets EAGAIN on a file system that honours it.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, mode | QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(file.errorString());
    }
    return true;
}

}  // namespace FileChecks
