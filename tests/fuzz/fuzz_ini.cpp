// The configuration files' reader.
#include "FuzzSupport.h"

#include "platform/profile/IniFile.h"

// Start-up before the first input, outside its time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Start();
    TIniFile ini(fuzz::InputFile(data, size, QStringLiteral(".INI")));
    for (const QString& section : ini.ReadSections()) {
        ini.ReadSectionValues(section);
        for (const QString& key : ini.ReadSection(section))
            ini.ReadString(section, key, QString());
    }
    return 0;
}
