#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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
