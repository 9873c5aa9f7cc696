// The divided RUN's part description and part result files.
#include "FuzzSupport.h"

#include "core/ProjectData.h"
#include "core/ValueStream.h"
#include "engine/DividedRunFile.h"

// Start-up before the first input, outside its time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Start();
    const QString path = fuzz::InputFile(data, size, QStringLiteral(".run"));
    try {
        const dividedrun::PartDescription d = dividedrun::ReadPartDescription(path);
        ResetProjectData();
        dividedrun::ApplyPartDescription(d);
    } catch (const EStreamError&) {
    }
    // The same bytes as a V-file and D-file pair.
    try {
        dividedrun::ReadPartResult(path, path, size > 0 ? data[0] % (MaxModelu + 1) : 0);
    } catch (const EStreamError&) {
    }
    return 0;
}
