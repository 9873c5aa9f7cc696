// Bounds-checked little-endian access to a record of a metafile. Every read past the
// end of the record gives 0 and marks the reader as failed, so a player can read all
// fields first and check once.
#pragma once

#include <QtGlobal>

#include <cstdint>
#include <cstring>

namespace Metafile::detail {

class ByteReader {
public:
    ByteReader(const uchar* data, size_t size) : data_(data), size_(size) {}

    size_t size() const { return size_; }
    const uchar* data() const { return data_; }
    bool ok() const { return ok_; }
    // True when [offset, offset + length) lies inside the record.
    bool has(size_t offset, size_t length) const
    {
        return offset <= size_ && length <= size_ - offset;
    }

    quint8 u8(size_t offset) const { return has(offset, 1) ? data_[offset] : fail<quint8>(); }
    quint16 u16(size_t offset) const
    {
        if (!has(offset, 2))
            return fail<quint16>();
        return quint16(data_[offset] | (data_[offset + 1] << 8));
    }
    qint16 i16(size_t offset) const { return qint16(u16(offset)); }
    quint32 u32(size_t offset) const
    {
        if (!has(offset, 4))
            return fail<quint32>();
        return quint32(data_[offset]) | (quint32(data_[offset + 1]) << 8) |
               (quint32(data_[offset + 2]) << 16) | (quint32(data_[offset + 3]) << 24);
    }
    qint32 i32(size_t offset) const { return qint32(u32(offset)); }
    float f32(size_t offset) const
    {
        const quint32 bits = u32(offset);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

private:
    template <typename T>
    T fail() const
    {
        ok_ = false;
        return T(0);
    }

    const uchar* data_;
    size_t size_;
    mutable bool ok_ = true;
};

}  // namespace Metafile::detail
