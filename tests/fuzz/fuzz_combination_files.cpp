// The combination (".kom") and summation (".sum") windows' files; the first byte
// chooses the window.
#include "FuzzSupport.h"
#include "FuzzWindows.h"

#include "core/ValueStream.h"
#include "sources/Combination.h"
#include "sources/Summation.h"

ORMETA_FUZZ_TARGET(fuzz::StartWindows)
{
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
