// Project files (".dAN"), read as opening a project does: every source window rebuilt.
#include "FuzzSupport.h"
#include "FuzzWindows.h"

#include "sources/ProjectFileRebuild.h"

ORMETA_FUZZ_TARGET(fuzz::StartWindows)
{
    fuzz::FreshProject();
    OtevriProjekt(fuzz::InputFile(data, size, QStringLiteral(".dAN")));
    return 0;
}
