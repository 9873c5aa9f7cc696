#include "platform/sys/Tick.h"

#include <QElapsedTimer>

std::uint64_t GetTickCount64()
{
    // The monotonic clock's own reference (boot on Linux), like the counter it replaces:
    // values agree between calls without any start-up initialisation.
    QElapsedTimer now;
    now.start();
    return static_cast<std::uint64_t>(now.msecsSinceReference());
}

std::uint32_t GetTickCount()
{
    return static_cast<std::uint32_t>(GetTickCount64());
}
