// Raw-data files: one value per line.
#include "FuzzSupport.h"

#include "sources/RawData.h"

#include <memory>

// Start-up before the first input, outside its time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Start();
    static auto values = std::make_unique<tPoleDat>();
    rawdata::ReadValues(fuzz::InputFile(data, size, QStringLiteral(".txt")), *values);
    return 0;
}
