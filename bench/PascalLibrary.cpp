/*
 * Writes Pascal source into a new temporary folder, compiles it there with the fpc found on the
 * search path and returns where the shared library is expected.
 */
#include "PascalLibrary.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <vector>

QString BuildPascalLibrary(const QByteArray& source, QString& why)
{
    // The folders live as long as the process, so a built library stays loadable.
    static std::vector<std::unique_ptr<QTemporaryDir>> folders;
    const QString fpc = QStandardPaths::findExecutable(QStringLiteral("fpc"));
    if (fpc.isEmpty()) {
        why = QStringLiteral("Free Pascal (fpc) is not installed");
        return {};
    }
    // Until push_back hands it over, the folder belongs to this local pointer, so a failing return
    // deletes it with its contents.
    auto dir = std::make_unique<QTemporaryDir>();
    QFile file(dir->filePath(QStringLiteral("Modely.dpr")));
    if (!file.open(QIODevice::WriteOnly) || file.write(source) < 0) {
        why = QStringLiteral("cannot write the library source");
        return {};
    }
    file.close();
    QProcess compiler;
    compiler.setWorkingDirectory(dir->path());
    compiler.start(fpc, {QStringLiteral("-Mdelphi"), QStringLiteral("-O3"), QStringLiteral("Modely.dpr")});
    // A compiler that does not start, or still runs after two minutes, counts as failed too.
    if (!compiler.waitForFinished(120000) || compiler.exitCode() != 0) {
        why = QStringLiteral("fpc failed: ") + QString::fromLocal8Bit(compiler.readAll());
        return {};
    }
    const QString built = dir->filePath(QStringLiteral("libModely.so"));
    folders.push_back(std::move(dir));
    return built;
}
