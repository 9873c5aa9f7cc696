// The converter's reader of results files in the older encoding.
#include "FuzzSupport.h"

#include "converter/ConverterData.h"
#include "converter/LegacyResultsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Start();
    ConverterData out;
    LegacyReadOptions options;
    options.dllFolder = QStringLiteral("/tmp");
    ReadLegacyResults(fuzz::InputFile(data, size, QStringLiteral(".Vys")), options, out);
    return 0;
}
