// Histogram files (".dis") read into a variable.
#include "FuzzSupport.h"
#include "FuzzWindows.h"

#include "core/HistogramReader.h"
#include "core/ProjectData.h"

ORMETA_FUZZ_TARGET(fuzz::StartWindows)
{
    fuzz::FreshProject();
    Project().FileName1 = fuzz::InputFile(data, size, QStringLiteral(".dis"));
    OpenSoubor();
    return 0;
}
