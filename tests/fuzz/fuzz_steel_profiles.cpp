// Steel-profile tables.
#include "FuzzSupport.h"

#include "core/ValueStream.h"
#include "sources/SteelProfile.h"

// Start-up before the first input, outside its time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Start();
    try {
        const ProfileTable table = ReadProfileTable(fuzz::InputFile(data, size, QStringLiteral(".iPR")));
        for (int c = 0; c < table.cols; ++c)
            ConvertProfileValue(ProfileFamilies().value(c % ProfileFamilies().size()), c % 3, c, table.at(c, 2));
    } catch (const EStreamError&) {
    }
    return 0;
}
