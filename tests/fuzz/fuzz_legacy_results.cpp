// The converter's reader of results files in the older encoding.
#include "FuzzSupport.h"

#include "converter/ConverterData.h"
#include "converter/LegacyResultsFile.h"

// Start-up before the first input, outside its time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Start();
    ConverterData out;
    LegacyReadOptions options;
    options.dllFolder = QStringLiteral("/tmp");
    ReadLegacyResults(fuzz::InputFile(data, size, QStringLiteral(".Vys")), options, out);
    return 0;
}
