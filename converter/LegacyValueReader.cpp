/*
 * Decodes the older value stream one item at a time. The number and Boolean readers take a tag
 * byte and let it choose the payload, while ReadString takes a bare length byte instead. Each of
 * them reaches the buffer through have(), which makes sure the bytes stand at pos_ before they are
 * touched and refills from the device when there is one. A reader built over memory has no device,
 * so for it the end of bytes_ is the end of the data.
 */
#include "converter/LegacyValueReader.h"

#include "core/ValueStream.h"
#include "platform/text/CodePage.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

[[noreturn]] void BadTag() { throw EReadError(valuestream::kInvalidPropertyValue); }
[[noreturn]] void PastEnd() { throw EReadError(valuestream::kStreamReadError); }

std::int64_t SignExtend(std::uint64_t value, int size)
{
    // Moves the value's top bit to bit 63, then shifts back so that the sign fills the upper
    // bytes. With size 1 the shift is 56, and 0xFE comes back as -2. Size must be 1 to 8.
    const int shift = 64 - 8 * size;
    return std::int64_t(value << shift) >> shift;
}

}  // namespace

TLegacyValueReader::TLegacyValueReader(QByteArray bytes) : bytes_(std::move(bytes)) {}

TLegacyValueReader::TLegacyValueReader(QIODevice& device) : device_(&device) {}

bool TLegacyValueReader::have(qsizetype size)
{
    if (bytes_.size() - pos_ >= size)
        return true;
    if (!device_)
        return false;
    // The bytes already taken go; the rest is topped up a block at a time.
    constexpr qsizetype kBlock = 64 * 1024;
    // The dropped bytes are counted before pos_ returns to 0, so Position() stays the same across
    // a refill.
    consumed_ += pos_;
    bytes_.remove(0, pos_);
    pos_ = 0;
    while (bytes_.size() < size) {
        // A device may return less than asked, hence the loop; an empty read counts as the end.
        const QByteArray more = device_->read(std::max(kBlock, size - bytes_.size()));
        if (more.isEmpty())
            return false;
        bytes_ += more;
    }
    return true;
}

bool TLegacyValueReader::AtEnd() { return !have(1); }

std::uint8_t TLegacyValueReader::readByte()
{
    if (!have(1))
        PastEnd();
    return std::uint8_t(bytes_[pos_++]);
}

std::uint64_t TLegacyValueReader::readLE(int size)
{
    if (!have(size))
        PastEnd();
    std::uint64_t value = 0;
    // Lowest byte first: 0x39 0x05 gives 0x39 | 0x05 << 8 = 0x0539, or 1337.
    for (int i = 0; i < size; ++i)
        value |= std::uint64_t(std::uint8_t(bytes_[pos_ + i])) << (8 * i);
    pos_ += size;
    return value;
}

std::int32_t TLegacyValueReader::ReadInteger()
{
    switch (readByte()) {
    case valuestream::kTagInt8:
        return std::int32_t(SignExtend(readLE(1), 1));
    case valuestream::kTagInt16:
        return std::int32_t(SignExtend(readLE(2), 2));
    case valuestream::kTagInt32:
        return std::int32_t(SignExtend(readLE(4), 4));
    default:
        BadTag();
    }
}

double TLegacyValueReader::ReadFloat()
{
    switch (readByte()) {
    case valuestream::kTagExtended: {
        if (!have(10))
            PastEnd();
        valuestream::Extended ext{};
        std::memcpy(ext.data(), bytes_.constData() + pos_, ext.size());
        pos_ += qsizetype(ext.size());
        return valuestream::ExtendedToDouble(ext);
    }
    case valuestream::kTagDouble: {
        const std::uint64_t bits = readLE(8);
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    case valuestream::kTagInt64:
        return double(std::int64_t(readLE(8)));
    case valuestream::kTagInt8:
        return double(SignExtend(readLE(1), 1));
    case valuestream::kTagInt16:
        return double(SignExtend(readLE(2), 2));
    case valuestream::kTagInt32:
        return double(SignExtend(readLE(4), 4));
    default:
        BadTag();
    }
}

bool TLegacyValueReader::ReadBoolean()
{
    switch (readByte()) {
    case valuestream::kTagFalse:
        return false;
    case valuestream::kTagTrue:
        return true;
    default:
        BadTag();
    }
}

QString TLegacyValueReader::ReadString()
{
    // One byte limits a text to 255 bytes. Length 0 gives an empty text, even at the very end,
    // because have(0) holds there.
    const int length = readByte();
    if (!have(length))
        PastEnd();
    const QByteArray raw = bytes_.mid(pos_, length);
    pos_ += length;
    return CodePage::ToUnicode(raw);
}

bool StartsInCurrentEncoding(const QByteArray& bytes)
{
    // The second byte, 9, is the length of "POPIS DAT". Fewer than 11 bytes can never match.
    static const QByteArray tagged = QByteArray("\x06\x09", 2) + QByteArray("POPIS DAT");
    return bytes.startsWith(tagged);
}
