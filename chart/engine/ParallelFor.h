// Processor questions and a parallel loop over a range of indexes on worker threads.
// Workers take indexes from one shared counter, so uneven work balances itself.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace duz {


enum TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

using TParallelProc = std::function<void(int Index)>;

class TDuzCPU {
public:
    // Runs aProc(i) once for every i in AMin..AMax on nThreads workers and returns when
    // all have finished. One worker runs the loop in order on the calling thread. A body
    // that throws on a worker ends that worker's run; the exception stays there, and the
    // other workers go on with the remaining indexes.
    static void ParallelFor(int AMin, int AMax, int nThreads, const TParallelProc& aProc,
                            TThreadPriority APriority = tpNormal);
    static void ParallelFor(int AMin, int AMax, const TParallelProc& aProc);

    static int NumberOfProcessors();
    static bool HasSSE();
    static bool HasSSE2();
    static bool HasMMX();
    static bool HasAVX();
    static QString Identifier();
    static QString Name();
    static int Speed();  // MHz, 0 when unknown
    static std::int64_t TotalMemoryAllocated();
};

}  // namespace duz
