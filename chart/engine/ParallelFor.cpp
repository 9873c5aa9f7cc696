/*
 * Runs a loop body over a range of indexes on several threads, and answers questions about the
 * processor and the heap. The parallel loop hands out work from an atomic counter that lives on
 * the caller's stack, so the call has to outlast its workers. Processor features come from the
 * cpuid instruction on x86 builds and are false elsewhere; descriptive texts are searched for in
 * /proc/cpuinfo.
 */
#include "chart/engine/ParallelFor.h"

#include <QSysInfo>

#include <atomic>
#include <fstream>
#include <malloc.h>
#include <sched.h>
#include <string>
#include <thread>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace duz {


void TDuzCPU::ParallelFor(int AMin, int AMax, const TParallelProc& aProc)
{
    ParallelFor(AMin, AMax, NumberOfProcessors(), aProc, tpNormal);
}

void TDuzCPU::ParallelFor(int AMin, int AMax, int nThreads, const TParallelProc& aProc, TThreadPriority)
{
    if (AMax < AMin || nThreads <= 0)
        return;
    if (nThreads == 1) {
        for (int i = AMin; i <= AMax; ++i)
            aProc(i);
        return;
    }
    // The group: worker n starts at AMin + n; later indexes are claimed one at a time.
    std::atomic<long long> current{static_cast<long long>(AMin) + nThreads - 1};
    std::atomic<int> liveCount{nThreads};
    // Claims run past AMax before the workers stop; 64 bits keep that from overflowing near the
    // largest int.
    const long long maxPos = AMax;
    // With 0..9 on four workers, these start at 0 to 3 and the counter at 3, so the first claim is
    // 4. A worker whose start lies past AMax skips it.
    auto run = [&](long long start) {
        try {
            // A failing body ends this worker's run; the failure stays with the worker.
            if (start <= maxPos)
                aProc(int(start));
            for (;;) {
                const long long i = current.fetch_add(1) + 1;
                if (i > maxPos)
                    break;
                aProc(int(i));
            }
        } catch (...) {
        }
        // Stands after the catch so that a throwing body is counted too; otherwise the wait below
        // would never end.
        liveCount.fetch_sub(1);
    };
    std::vector<std::thread> threads;
    threads.reserve(std::size_t(nThreads));
    for (int t = 0; t < nThreads; ++t)
        threads.emplace_back(run, static_cast<long long>(AMin) + t);
    while (liveCount.load() > 0)
        std::this_thread::yield();
    for (auto& t : threads)
        t.join();
}

int TDuzCPU::NumberOfProcessors()
{
    // The affinity mask counts what this process may use, among processors 0 to 31. If that fails
    // or finds none, the library's figure is used, and 1 when that is 0.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        int n = 0;
        for (int i = 0; i < 32; ++i)
            if (CPU_ISSET(i, &set))
                ++n;
        if (n > 0)
            return n;
    }
    const unsigned n = std::thread::hardware_concurrency();
    return n ? int(n) : 1;
}

namespace {
bool cpuid(unsigned leaf, unsigned& a, unsigned& b, unsigned& c, unsigned& d)
{
#if defined(__x86_64__) || defined(__i386__)
    return __get_cpuid(leaf, &a, &b, &c, &d) != 0;
#else
    (void)leaf, (void)a, (void)b, (void)c, (void)d;
    return false;
#endif
}

bool edxBit(int bit)
{
    // The registers are set only if cpuid succeeds, so its result is tested first.
    unsigned a, b, c, d;
    return cpuid(1, a, b, c, d) && (d >> bit) & 1u;
}

QString cpuInfoValue(const char* key)
{
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0)
            continue;
        const auto colon = line.find(':');
        if (colon != std::string::npos)
            return QString::fromStdString(line.substr(colon + 1)).trimmed();
    }
    return {};
}
}  // namespace

bool TDuzCPU::HasSSE()
{
    return edxBit(25);
}
bool TDuzCPU::HasSSE2()
{
    return edxBit(26);
}
bool TDuzCPU::HasMMX()
{
    return edxBit(23);
}

bool TDuzCPU::HasAVX()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned a, b, c, d;
    if (!cpuid(0, a, b, c, d) || a < 1 || !cpuid(1, a, b, c, d))
        return false;
    // Bit 27 says the system has enabled xgetbv, which would fault without it; bit 28 is AVX
    // itself.
    if (!((c >> 27) & 1u) || !((c >> 28) & 1u))
        return false;
    unsigned lo, hi;
    __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
    // Bits 1 and 2 must both be set: the system saves the XMM and the YMM registers.
    return (lo & 6u) == 6u;
#else
    return false;
#endif
}

QString TDuzCPU::Identifier()
{
    // As the system describes its processor: architecture, family, model and stepping.
    const QString family = cpuInfoValue("cpu family");
    // The tab keeps this key from matching the "model name" line.
    const QString model = cpuInfoValue("model\t");
    const QString stepping = cpuInfoValue("stepping");
    if (family.isEmpty())
        return {};
    return QStringLiteral("%1 Family %2 Model %3 Stepping %4")
        .arg(QSysInfo::currentCpuArchitecture(), family, model, stepping);
}

QString TDuzCPU::Name()
{
    return cpuInfoValue("model name");
}

int TDuzCPU::Speed()
{
    // Fractions are cut off, and a missing entry converts to 0.
    return int(cpuInfoValue("cpu MHz").toDouble());
}

std::int64_t TDuzCPU::TotalMemoryAllocated()
{
    // The bytes the C library's allocator has handed out and not taken back: its heap
    // blocks in use plus the blocks it mapped on their own.
    const struct mallinfo2 m = mallinfo2();
    return std::int64_t(m.uordblks) + std::int64_t(m.hblkhd);
}

}  // namespace duz
