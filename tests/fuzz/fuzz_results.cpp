// Results files (".Vys").
#include "FuzzSupport.h"
#include "FuzzWindows.h"

#include "core/ResultsFile.h"

// Start-up before the first input, outside its time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartWindows();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StartWindows();
    fuzz::FreshProject();
    OtevriVysledky(fuzz::InputFile(data, size, QStringLiteral(".Vys")));
    return 0;
}
