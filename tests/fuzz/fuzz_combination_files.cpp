// The combination (".kom") and summation (".sum") windows' files; the first byte
// chooses the window.
#include "FuzzSupport.h"
#include "FuzzWindows.h"

#include "core/ValueStream.h"
#include "sources/Combination.h"
#include "sources/Summation.h"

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
    if (size < 1)
        return 0;
    const bool komb = data[0] % 2 == 0;
    const QString path = fuzz::InputFile(data + 1, size - 1, komb ? QStringLiteral(".kom") : QStringLiteral(".sum"));
    try {
        komb ? ReadKombFile(path) : ReadSumaFile(path);
    } catch (const EStreamError&) {
    }
    return 0;
}
