#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/sys/SafeSave.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testsupport {

QString dataPath(const QString& relative)
{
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
    mounted_ = ::geteuid() == 0 && ::mount("tmpfs", native.constData(), "tmpfs", 0, "size=256k") == 0;
}

FullDisk::~FullDisk()
{
    if (simulated_)
        SafeSave::SimulateFullDisk(false);
    if (mounted_)
        ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

QString FullDisk::file(const QString& name) const { return folder_ + QLatin1Char('/') + name; }

void FullDisk::fill()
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
    while (::write(fd, "f", 1) > 0) {
    }
    ::close(fd);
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
