// Raw-data files: one value per line.
#include "FuzzSupport.h"

#include "sources/RawData.h"

#include <memory>

ORMETA_FUZZ_TARGET(fuzz::Start)
{
    static auto values = std::make_unique<tPoleDat>();
    rawdata::ReadValues(fuzz::InputFile(data, size, QStringLiteral(".txt")), *values);
    return 0;
}
