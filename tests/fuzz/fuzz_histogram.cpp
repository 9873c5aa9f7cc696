// Histogram files (".dis") read into a variable.
#include "FuzzSupport.h"
#include "FuzzWindows.h"

#include "core/HistogramReader.h"
#include "core/ProjectData.h"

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
    Project().FileName1 = fuzz::InputFile(data, size, QStringLiteral(".dis"));
    OpenSoubor();
    return 0;
}
