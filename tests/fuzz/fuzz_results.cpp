// Results files (".Vys").
#include "FuzzSupport.h"
#include "FuzzWindows.h"

#include "core/ResultsFile.h"

// Starts every input from a fresh project, then opens its bytes as a results file.
ORMETA_FUZZ_TARGET(fuzz::StartWindows)
{
    fuzz::FreshProject();
    OtevriVysledky(fuzz::InputFile(data, size, QStringLiteral(".Vys")));
    return 0;
}
