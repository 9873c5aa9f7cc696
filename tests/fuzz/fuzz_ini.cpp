// The configuration files' reader, and its writer on what it read: every section and key
// is read; then one key is changed and one added in one batch, and the file written back
// must read as before but for those two.
#include "FuzzSupport.h"

#include "platform/profile/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdlib>

namespace {

struct Contents {
    QStringList sections;
    QList<QStringList> values;  // "key=value" lines of each section
};

Contents read(const TIniFile& ini)
{
    Contents c;
    c.sections = ini.ReadSections();
    for (const QString& section : c.sections) {
        c.values.append(ini.ReadSectionValues(section));
        for (const QString& key : ini.ReadSection(section))
            (void)ini.ReadString(section, key, QString());
    }
    return c;
}

}  // namespace

ORMETA_FUZZ_TARGET(fuzz::Start)
{
    const QString path = fuzz::InputFile(data, size, QStringLiteral(".INI"));
    Contents before;
    {
        const TIniFile ini(path);
        before = read(ini);
    }
    // The writer works on a copy: the input file stays the reader's.
    static const QString copy = QDir::tempPath() + QStringLiteral("/ormeta-fuzz-%1-copy.INI").arg(QCoreApplication::applicationPid());
    QFile::remove(copy);
    if (!QFile::copy(path, copy))
        return 0;
    const QString added = QStringLiteral("fuzz added section");
    for (const QString& s : before.sections)
        if (s.trimmed().compare(added, Qt::CaseInsensitive) == 0)
            return 0;
    QString changedSection, changedKey;
    {
        TIniFile ini(copy);
        for (qsizetype i = 0; i < before.sections.size() && changedKey.isEmpty(); ++i) {
            const QStringList keys = ini.ReadSection(before.sections[i]);
            if (!keys.isEmpty()) {
                changedSection = before.sections[i];
                changedKey = keys.front();
            }
        }
        try {
            TIniFileUpdate batch(ini);
            if (!changedKey.isEmpty())
                ini.WriteString(changedSection, changedKey, QStringLiteral("changed"));
            ini.WriteInteger(added, QStringLiteral("key"), 1);
        } catch (const EIniFileException&) {
            return 0;  // a key name read from the file that cannot be written back is refused
        }
    }
    const TIniFile again(copy);
    Contents after = read(again);
    if (after.sections.isEmpty() || after.sections.takeLast() != added || after.values.takeLast() != QStringList{QStringLiteral("key=1")})
        std::abort();
    if (!changedKey.isEmpty()) {
        const qsizetype s = before.sections.indexOf(changedSection);
        QStringList& lines = before.values[s];
        for (QString& line : lines) {
            if (line.startsWith(changedKey + QLatin1Char('='))) {
                line = changedKey + QStringLiteral("=changed");
                break;
            }
        }
    }
    if (after.sections != before.sections || after.values != before.values)
        std::abort();
    return 0;
}
