// Steel-profile tables.
#include "FuzzSupport.h"

#include "core/ValueStream.h"
#include "sources/SteelProfile.h"

// Parses each input as a profile table and converts one value per column, the family and the
// second argument cycling with the column index; a stream error merely ends the input.
ORMETA_FUZZ_TARGET(fuzz::Start)
{
    try {
        const ProfileTable table = ReadProfileTable(fuzz::InputFile(data, size, QStringLiteral(".iPR")));
        for (int c = 0; c < table.cols; ++c)
            ConvertProfileValue(ProfileFamilies().value(c % ProfileFamilies().size()), c % 3, c, table.at(c, 2));
    } catch (const EStreamError&) {
    }
    return 0;
}
