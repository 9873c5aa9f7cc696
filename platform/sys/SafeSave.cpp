#include "platform/sys/SafeSave.h"

#include <QByteArray>
#include <QDir>
#include <QSaveFile>

#include <atomic>
#include <cerrno>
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

bool WriteBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    return Write(path, [&](QIODevice& device) { return device.write(bytes) == bytes.size(); }, error);
}

void SimulateFullDisk(bool on) { fullDisk = on; }

}  // namespace SafeSave
