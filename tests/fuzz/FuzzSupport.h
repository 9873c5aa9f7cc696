// Shared set-up of the fuzz targets: one application object, answers for every
// question a reader may ask, and the input as a file for the readers that take a path.
#pragma once
#include <QString>

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Creates the application object and the dialog answers once per process.
void Start();
// Writes the input to this process's scratch file (name ending in `suffix`) and
// returns its path.
QString InputFile(const std::uint8_t* data, std::size_t size, const QString& suffix);

}  // namespace fuzz

// Defines a libFuzzer target whose body follows the macro, as a function of the input's
// bytes returning 0. `start` runs once before the first input, outside its time limit,
// and again before each input (it does nothing the second time).
#define ORMETA_FUZZ_TARGET(start)                                                      \
    static int FuzzOneInput(const std::uint8_t* data, std::size_t size);                \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                  \
    {                                                                                   \
        start();                                                                        \
        return 0;                                                                       \
    }                                                                                   \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)   \
    {                                                                                   \
        start();                                                                        \
        return FuzzOneInput(data, size);                                                \
    }                                                                                   \
    static int FuzzOneInput(const std::uint8_t* data, std::size_t size)
