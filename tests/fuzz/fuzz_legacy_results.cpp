// The converter's reader of results files in the older encoding.
#include "FuzzSupport.h"

#include "converter/ConverterData.h"
#include "converter/LegacyResultsFile.h"

ORMETA_FUZZ_TARGET(fuzz::Start)
{
    // One set of tables for the whole run, emptied before each input as a fresh one is.
    static ConverterData out;
    ResetConverterData(out);
    LegacyReadOptions options;
    options.dllFolder = QStringLiteral("/tmp");
    ReadLegacyResults(fuzz::InputFile(data, size, QStringLiteral(".Vys")), options, out);
    return 0;
}
