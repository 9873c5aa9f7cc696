// Project files (".dAN"), read as opening a project does: every source window rebuilt.
#include "FuzzSupport.h"
#include "FuzzWindows.h"

#include "sources/ProjectFileRebuild.h"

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
    OtevriProjekt(fuzz::InputFile(data, size, QStringLiteral(".dAN")));
    return 0;
}
