/*
 * Gives tests the surroundings that a save or a read can meet: a private HOME, a disk without
 * room, a cap on file size, heap memory with old contents. The two classes change state that the
 * whole process shares (the environment, a mount, a switch in the save helper) and put it back in
 * their destructors, so they belong in the scope of one test. The file size cap could not be
 * lifted that way, so it is set in a forked child, which sends its result back through a pipe.
 */
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/sys/SafeSave.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

QString dataPath(const QString& relative)
{
    // The test programs' main() sets this variable when it is empty; the compiled-in source folder
    // serves code that runs without that.
    QString root = qEnvironmentVariable("ORMETA_TEST_DATA");
    if (root.isEmpty())
        root = QStringLiteral(ORMETA_SOURCE_DIR "/tests/data");
    return root + QLatin1Char('/') + relative;
}

TempHome::TempHome() : dir_(std::make_unique<QTemporaryDir>()), oldHome_(qgetenv("HOME"))
{
    qputenv("HOME", dir_->path().toUtf8());
}

TempHome::~TempHome()
{
    qputenv("HOME", oldHome_);
}

QString TempHome::path() const { return dir_->path(); }

QString TempHome::file(const QString& relative) const
{
    return dir_->path() + QLatin1Char('/') + relative;
}

FullDisk::FullDisk() : dir_(std::make_unique<QTemporaryDir>())
{
    folder_ = dir_->path() + QStringLiteral("/disk");
    QDir().mkpath(folder_);
    const QByteArray native = QFile::encodeName(folder_);
    // Mounting is tried only as root. When it is refused, mounted_ stays false and fill() takes
    // the simulated way instead.
    mounted_ = ::geteuid() == 0 && ::mount("tmpfs", native.constData(), "tmpfs", 0, "size=256k") == 0;
}

FullDisk::~FullDisk()
{
    // The switch outlives this object: left on, it would make the saves of later tests fail too.
    if (simulated_)
        SafeSave::SimulateFullDisk(false);
    // Must come before dir_ is destroyed, which removes the folder holding the mount point.
    // MNT_DETACH lets the unmount succeed even while a file there is still open.
    if (mounted_)
        ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

QString FullDisk::file(const QString& name) const { return folder_ + QLatin1Char('/') + name; }

void FullDisk::fill(qint64 leaveFree)
{
    if (!mounted_) {
        SafeSave::SimulateFullDisk(true);
        simulated_ = true;
        return;
    }
    const QByteArray filler = QFile::encodeName(file(QStringLiteral(".filler")));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return;
    const QByteArray block(4096, 'f');
    while (::write(fd, block.constData(), std::size_t(block.size())) > 0) {
    }
    // Whole blocks can stop with a little room left; single bytes use up that rest.
    while (::write(fd, "f", 1) > 0) {
    }
    const off_t filled = ::lseek(fd, 0, SEEK_END);
    // Shortening the filler gives the room back: with 262144 bytes filled and leaveFree 8192 it is
    // cut to 253952. The filler itself stays, holding the remaining space.
    if (leaveFree > 0 && filled > leaveFree)
        (void)::ftruncate(fd, filled - off_t(leaveFree));
    ::close(fd);
}

QString SaveWithFileSizeLimit(qint64 limit, const std::function<QString()>& save)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return QStringLiteral("(no pipe to the child)");
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return QStringLiteral("(no child process)");
    }
    if (child == 0) {
        ::close(channel[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit size{rlim_t(limit), rlim_t(limit)};
        QByteArray told;
        int status = 0;
        // The limit holds for regular files, not for pipes, so the child can still report its text
        // however small the limit is.
        if (::setrlimit(RLIMIT_FSIZE, &size) != 0) {
            told = "(the file size limit could not be set)";
            status = 2;
        } else {
            try {
                told = save().toUtf8();
            } catch (const std::exception& e) {
                told = QByteArray("(exception: ") + e.what() + ')';
                status = 3;
            } catch (...) {
                told = "(exception)";
                status = 3;
            }
        }
        // A pipe may take only part of a long text at once, so the rest is offered again from
        // where the last write ended.
        for (qsizetype done = 0; done < told.size();) {
            const ssize_t n = ::write(channel[1], told.constData() + done, std::size_t(told.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        ::_exit(status);  // no exit handlers: they belong to the parent
    }
    ::close(channel[1]);
    // The pipe is read to its end before the child is waited for. The other way round, a text
    // larger than the pipe's buffer would block the child in write() and the parent in waitpid().
    // The end is seen only because the parent has closed its own writing side.
    QByteArray told;
    char block[4096];
    for (;;) {
        const ssize_t n = ::read(channel[0], block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        told.append(block, n);
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const QString text = QString::fromUtf8(told);
    // Only a death by signal is added here; for the other failures the child has already put a
    // note in the text.
    if (WIFSIGNALED(status))
        return text + QStringLiteral("(the child was ended by signal %1)").arg(WTERMSIG(status));
    return text;
}

void LeaveDirtyMemory(std::size_t bytes, unsigned char fill)
{
    // A block given back from its own mapping raises the allocator's mapping threshold above
    // it; blocks of this size then come from the heap, where a freed one is handed out again.
    std::free(std::malloc(bytes * 2));
    for (int round = 0; round < 2; ++round) {
        void* memory = std::malloc(bytes);
        if (!memory)
            return;
        std::memset(memory, fill, bytes);
        // Keeps the fill from being left out as a store to memory that is freed at once.
        asm volatile("" : : "r"(memory) : "memory");
        std::free(memory);
    }
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

}  // namespace testsupport
