#include "platform/sys/SafeSave.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace SafeSave {

namespace {

std::atomic<bool> fullDisk{false};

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
    if (!file.commit())
        return fail(file.errorString());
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

}  // namespace SafeSave
