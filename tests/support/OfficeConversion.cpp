#include "support/OfficeConversion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace testsupport {

QString OfficeProgram()
{
    for (const char* name : {"libreoffice", "soffice"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QString OfficeConvert(const QString& input, const QString& format, const QString& outDir, QString* log)
{
    const QString office = OfficeProgram();
    if (office.isEmpty())
        return {};
    QDir().mkpath(outDir);
    // The file's extension is the format's name, before the filter and its options.
    const QString out =
        outDir + QLatin1Char('/') + QFileInfo(input).completeBaseName() + QLatin1Char('.') + format.section(QLatin1Char(':'), 0, 0);
    QString all;
    // A loaded machine slows LibreOffice's start down by minutes, and a start now and then
    // ends without converting anything: it is given the time it takes, and a second try.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QTemporaryDir profile;
        QProcess lo;
        lo.setProcessChannelMode(QProcess::MergedChannels);
        lo.setWorkingDirectory(outDir);
        lo.start(office, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                          QStringLiteral("--headless"), QStringLiteral("--convert-to"), format,
                          QStringLiteral("--outdir"), outDir, input});
        const bool ended = lo.waitForFinished(15 * 60 * 1000);
        all += QString::fromLocal8Bit(lo.readAll()) + (ended ? QString() : QStringLiteral("(no end within 15 minutes)\n"));
        if (!ended) {
            lo.kill();
            lo.waitForFinished(5000);
            break;
        }
        if (QFileInfo(out).size() > 0) {
            if (log)
                *log = all;
            return out;
        }
    }
    if (log)
        *log = all;
    return {};
}

QString OfficeUnusableFor(const QString& from, const QString& to)
{
    Q_UNUSED(from);
    Q_UNUSED(to);
    return OfficeProgram().isEmpty() ? QStringLiteral("LibreOffice is not installed") : QString();
}

}  // namespace testsupport
