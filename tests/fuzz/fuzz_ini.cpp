// The configuration files' reader.
#include "FuzzSupport.h"

#include "platform/profile/IniFile.h"

ORMETA_FUZZ_TARGET(fuzz::Start)
{
    TIniFile ini(fuzz::InputFile(data, size, QStringLiteral(".INI")));
    for (const QString& section : ini.ReadSections()) {
        ini.ReadSectionValues(section);
        for (const QString& key : ini.ReadSection(section))
            ini.ReadString(section, key, QString());
    }
    return 0;
}
