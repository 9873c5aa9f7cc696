#include "support/OfficeConversion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace testsupport {

namespace {

// A plain file LibreOffice imports into the application that writes `type`.
QString WriteSeed(const QString& type, const QString& dir)
{
    if (type == QLatin1String("xlsx") || type == QLatin1String("ods") || type == QLatin1String("csv")) {
        const QString path = dir + QStringLiteral("/seed.csv");
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write("Min,-2.5\nMax,2.5\n");
        return path;
    }
    // Pictures and metafiles: a small drawing, which LibreOffice opens in its drawing
    // application.
    const QString path = dir + QStringLiteral("/seed.svg");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
            "<rect width=\"40\" height=\"20\" fill=\"red\"/></svg>\n");
    return path;
}

}  // namespace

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
    QTemporaryDir profile;
    QDir().mkpath(outDir);
    QProcess lo;
    lo.setProcessChannelMode(QProcess::MergedChannels);
    lo.setWorkingDirectory(outDir);
    lo.start(office, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                      QStringLiteral("--headless"), QStringLiteral("--convert-to"), format,
                      QStringLiteral("--outdir"), outDir, input});
    const bool ended = lo.waitForFinished(180000);
    if (log)
        *log = QString::fromLocal8Bit(lo.readAll()) + (ended ? QString() : QStringLiteral("(no end within 3 minutes)"));
    if (!ended) {
        lo.kill();
        lo.waitForFinished(5000);
        return {};
    }
    const QString out = outDir + QLatin1Char('/') + QFileInfo(input).completeBaseName() + QLatin1Char('.') + format;
    return QFileInfo(out).size() > 0 ? out : QString();
}

QString OfficeUnusableFor(const QString& from, const QString& to)
{
    static QMap<QString, QString> known;
    const QString key = from + QLatin1String("->") + to;
    if (known.contains(key))
        return known.value(key);
    QString reason;
    if (OfficeProgram().isEmpty()) {
        reason = QStringLiteral("LibreOffice is not installed");
    } else {
        QTemporaryDir dir;
        QString log;
        const QString seed = WriteSeed(from, dir.path());
        const QString own = seed.isEmpty() ? QString() : OfficeConvert(seed, from, dir.path() + QStringLiteral("/own"), &log);
        if (own.isEmpty()) {
            reason = QStringLiteral("LibreOffice cannot write a file of type %1 of its own: %2").arg(from, log.trimmed());
        } else if (OfficeConvert(own, to, dir.path() + QStringLiteral("/back"), &log).isEmpty()) {
            reason = QStringLiteral("LibreOffice cannot convert a file of type %1 that it wrote itself to %2: %3")
                         .arg(from, to, log.trimmed());
        }
    }
    known.insert(key, reason);
    return reason;
}

}  // namespace testsupport
