// The divided RUN's part description and part result files.
#include "FuzzSupport.h"

#include "core/ProjectData.h"
#include "core/ValueStream.h"
#include "engine/DividedRunFile.h"

ORMETA_FUZZ_TARGET(fuzz::Start)
{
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
