// Little-endian integers of the property stream (shared by its reader and writer).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace duz::stream_bytes {

template <class T>
inline void putLE(std::uint8_t* out, T v)
{
    using U = std::make_unsigned_t<T>;
    const U u = U(v);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        out[i] = std::uint8_t(u >> (8 * i));
}
template <class T>
inline T getLE(const std::uint8_t* in)
{
    using U = std::make_unsigned_t<T>;
    U u = 0;
    for (std::size_t i = sizeof(T); i-- > 0;)
        u = U((u << 8) | in[i]);
    return T(u);
}

}  // namespace duz::stream_bytes
