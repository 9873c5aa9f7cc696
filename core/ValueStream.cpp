/*
 * Encodes and decodes the tagged items over a QIODevice and wraps whole-file writes and reads
 * around them. The writer collects bytes in its buffer and passes them on when the buffer is full,
 * on FlushBuffer() or on destruction; the reader refills its own buffer once the last byte is
 * consumed. Numbers are taken apart and joined byte by byte, low byte first, so the format does
 * not depend on the machine's byte order. The file functions lend a writer or reader to a
 * callback, which must ask for items in the order they were written.
 */
#include "core/ValueStream.h"

#include "platform/sys/FileChecks.h"
#include "platform/sys/SafeSave.h"
#include "platform/text/CodePage.h"

#include <QDir>
#include <QFile>
#include <QIODevice>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

EStreamError::EStreamError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message)
{
}

namespace valuestream {

namespace {

// The explicit leading 1 of an extended significand. A double only implies it, so it is added on
// the way out and masked off on the way back.
constexpr std::uint64_t kIntegerBit = std::uint64_t(1) << 63;
constexpr int kExtendedBias = 16383;
constexpr int kDoubleBias = 1023;
constexpr std::uint64_t kDoubleFraction = (std::uint64_t(1) << 52) - 1;

// Shifts `sig` right by `shift` (>= 1) rounding to nearest, ties to even.
std::uint64_t shiftRightRounded(std::uint64_t sig, int shift)
{
    // Shifting a 64-bit value by 64 or more is undefined, so those cases stand apart. At exactly
    // 64 nothing is kept, but the rest can still exceed half and round up to 1.
    if (shift > 64)
        return 0;  // below half of the last place
    const std::uint64_t kept = shift == 64 ? 0 : sig >> shift;
    const std::uint64_t rest = shift == 64 ? sig : sig & ((std::uint64_t(1) << shift) - 1);
    const std::uint64_t half = std::uint64_t(1) << (shift - 1);
    // With shift 1, sig 11 keeps 5 with a tie and goes up to the even 6; sig 9 keeps 4 with a tie
    // and stays 4.
    if (rest > half || (rest == half && (kept & 1) != 0))
        return kept + 1;
    return kept;
}

}  // namespace

Extended DoubleToExtended(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & kDoubleFraction;

    // Zero takes none of the branches below, so only the sign is stored and -0.0 survives.
    std::uint16_t signExp = negative ? 0x8000 : 0;
    std::uint64_t sig = 0;
    if (exponent == 0x7FF) {
        // Infinity keeps a bare integer bit; NaN keeps its payload and quiet bit.
        signExp |= 0x7FFF;
        sig = kIntegerBit | (fraction << 11);
    } else if (exponent != 0) {
        // The bias is exchanged and the 52 fraction bits move up to end just below the integer
        // bit. 1.0 has exponent 1023, which becomes 16383, with only bit 63 set in sig.
        signExp |= static_cast<std::uint16_t>(exponent - kDoubleBias + kExtendedBias);
        sig = kIntegerBit | (fraction << 11);
    } else if (fraction != 0) {
        // A denormal double is a normal extended: move its leading bit to the top.
        const int lead = 63 - std::countl_zero(fraction);  // bit index, 0..51
        // The value is fraction * 2^-1074, so its leading bit stands for 2^(lead - 1074). The
        // smallest denormal has lead 0 and gets exponent 15309.
        signExp |= static_cast<std::uint16_t>(lead - 1074 + kExtendedBias);
        sig = fraction << (63 - lead);
    }

    Extended out{};
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<std::uint8_t>(sig >> (8 * i));
    out[8] = static_cast<std::uint8_t>(signExp);
    out[9] = static_cast<std::uint8_t>(signExp >> 8);
    return out;
}

double ExtendedToDouble(const Extended& bytes)
{
    std::uint64_t sig = 0;
    for (int i = 0; i < 8; ++i)
        sig |= std::uint64_t(bytes[i]) << (8 * i);
    const std::uint16_t signExp = static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
    const std::uint64_t sign = std::uint64_t(signExp >> 15) << 63;
    const int exponent = signExp & 0x7FFF;

    if (exponent == 0x7FFF) {
        // The integer bit is ignored here, so an infinity is recognised with or without it.
        const std::uint64_t fraction = sig & ~kIntegerBit;
        if (fraction == 0)
            return std::bit_cast<double>(sign | (std::uint64_t(0x7FF) << 52));
        // NaN: keep the top of the payload, and make sure it stays a NaN.
        std::uint64_t payload = (fraction >> 11) & kDoubleFraction;
        // A payload held only in the 11 dropped bits would leave zero here, and that pattern means
        // infinity; the quiet bit prevents it.
        if (payload == 0)
            payload = std::uint64_t(1) << 51;
        return std::bit_cast<double>(sign | (std::uint64_t(0x7FF) << 52) | payload);
    }
    // Must come before the normalisation: a zero significand has no leading bit to move, and lz
    // would be 64, an undefined shift.
    if (sig == 0)
        return std::bit_cast<double>(sign);

    // value = sig * 2^(e - bias - 63), with e = 1 for the extended denormals.
    // Normalise so that the leading bit is bit 63; `top` is then its power of two.
    const int lz = std::countl_zero(sig);
    sig <<= lz;
    // Each leading zero lowers the power by one. Exponent 16384 with bit 62 leading gives lz 1 and
    // top 0, the same 1.0 as exponent 16383 with bit 63 leading.
    const int top = (exponent == 0 ? 1 : exponent) - kExtendedBias - lz;

    if (top > kDoubleBias)
        return std::bit_cast<double>(sign | (std::uint64_t(0x7FF) << 52));
    if (top >= 1 - kDoubleBias) {
        std::uint64_t mant = shiftRightRounded(sig, 11);  // 53 bits, maybe carried to 54
        int biased = top + kDoubleBias;
        // A significand of 64 ones rounds up to 2^53, one bit too long. Halving it and raising the
        // exponent keeps the value: with top 0 the result is 2.0.
        if (mant >> 53) {
            mant >>= 1;
            ++biased;
        }
        // The carry can push a value with top 1023 past the largest double, hence a second
        // overflow test after the one on top.
        if (biased >= 0x7FF)
            return std::bit_cast<double>(sign | (std::uint64_t(0x7FF) << 52));
        return std::bit_cast<double>(sign | (std::uint64_t(biased) << 52) | (mant & kDoubleFraction));
    }
    // Denormal double: the count of 2^-1074 steps. A carry into bit 52 lands exactly
    // on the smallest normal, which the same bit pattern expresses.
    const int shift = 11 + (1 - kDoubleBias - top);
    // For top -1074 the shift is 63 and leaves 1, the smallest denormal. For top -1075 it is 64:
    // exactly half ties to zero, anything above it rounds up to 1.
    return std::bit_cast<double>(sign | shiftRightRounded(sig, shift));
}

}  // namespace valuestream

using namespace valuestream;

// ---- writer ----

TValueWriter::TValueWriter(QIODevice& device) : device_(device) {}

TValueWriter::~TValueWriter()
{
    try {
        FlushBuffer();
    } catch (const EWriteError&) {
        // Reported to callers that flush explicitly; a destructor must not throw.
    }
}

void TValueWriter::FlushBuffer()
{
    if (used_ == 0)
        return;
    const int size = used_;
    // Cleared before the write, so that after a failure the destructor finds an empty buffer and
    // does not send the same block again.
    used_ = 0;
    // A partial write counts as a failure just like an error return; the remainder is not retried.
    if (device_.write(buffer_.data(), size) != size)
        throw EWriteError(kStreamWriteError);
}

void TValueWriter::writeByte(std::uint8_t b)
{
    // The flush happens when room is needed, not when the buffer becomes full, so up to 2048 bytes
    // wait here until the next write or an explicit flush.
    if (used_ == kBufferSize)
        FlushBuffer();
    buffer_[used_++] = static_cast<char>(b);
}

void TValueWriter::writeBytes(const void* data, std::size_t size)
{
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        if (used_ == kBufferSize)
            FlushBuffer();
        // Fills whatever room is left, then goes round: 5000 bytes into an empty buffer go as
        // 2048, 2048 and 904, and the last 904 stay buffered.
        const std::size_t chunk = std::min<std::size_t>(size, kBufferSize - used_);
        std::memcpy(buffer_.data() + used_, p, chunk);
        used_ += static_cast<int>(chunk);
        p += chunk;
        size -= chunk;
    }
}

void TValueWriter::writeLE(std::uint64_t value, int size)
{
    // Only the low `size` bytes go out, so the caller must have checked the range; 0x1234 with
    // size 2 becomes 34 12. Size may not exceed 8, where the shift would become undefined.
    for (int i = 0; i < size; ++i)
        writeByte(static_cast<std::uint8_t>(value >> (8 * i)));
}

void TValueWriter::WriteInteger(std::int32_t value)
{
    // The ranges are signed because the reader sign-extends: 200 does not fit one byte and goes
    // out as tag 3 with C8 00, while -2 is tag 2 with FE.
    if (value >= -128 && value <= 127) {
        writeByte(kTagInt8);
        writeLE(static_cast<std::uint32_t>(value), 1);
    } else if (value >= -32768 && value <= 32767) {
        writeByte(kTagInt16);
        writeLE(static_cast<std::uint32_t>(value), 2);
    } else {
        writeByte(kTagInt32);
        writeLE(static_cast<std::uint32_t>(value), 4);
    }
}

void TValueWriter::WriteInteger(std::int64_t value)
{
    // Needed so that ReadInteger() can read the item whenever the value fits, as it refuses the
    // 8-byte form.
    if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
        WriteInteger(static_cast<std::int32_t>(value));
        return;
    }
    writeByte(kTagInt64);
    writeLE(static_cast<std::uint64_t>(value), 8);
}

void TValueWriter::WriteFloat(double value)
{
    writeByte(kTagExtended);
    const Extended bytes = DoubleToExtended(value);
    writeBytes(bytes.data(), bytes.size());
}

void TValueWriter::WriteBoolean(bool value)
{
    writeByte(value ? kTagTrue : kTagFalse);
}

void TValueWriter::WriteString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // The 8-bit forms are taken only when strictly shorter than two bytes per unit. "až" needs 3
    // bytes against 4 and becomes UTF-8; "ž" alone needs 2 against 2 and becomes UTF-16, as does
    // the empty text with 0 against 0.
    const qsizetype units = text.size();
    // An unpaired surrogate has no UTF-8 form: only the UTF-16 form keeps it.
    if (utf8.size() < 2 * units && text.isValidUtf16()) {
        // ReadString() decodes tags 6 and 12 through the code page, so text with any other
        // character must take the UTF-8 tag instead.
        const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (!ascii) {
            writeByte(kTagUtf8Text);
            writeLE(static_cast<std::uint32_t>(utf8.size()), 4);
        } else if (utf8.size() <= 255) {
            writeByte(kTagShortText);
            writeLE(static_cast<std::uint32_t>(utf8.size()), 1);
        } else {
            writeByte(kTagLongText);
            writeLE(static_cast<std::uint32_t>(utf8.size()), 4);
        }
        writeBytes(utf8.constData(), static_cast<std::size_t>(utf8.size()));
        return;
    }
    writeByte(kTagUtf16Text);
    // The count is in code units, not bytes; the reader doubles it.
    writeLE(static_cast<std::uint32_t>(units), 4);
    for (const QChar c : text)
        writeLE(c.unicode(), 2);
}

void TValueWriter::WriteStr(const QString& text)
{
    // Through the code page first: characters it lacks are replaced as a file in
    // that code page would have them.
    QByteArray utf8 = CodePage::ToUnicode(CodePage::FromUnicode(text)).toUtf8();
    // The length is a single byte, so it cannot state more than 255.
    if (utf8.size() > 255)
        utf8.truncate(255);
    // With no tag in front, only ReadStr() at the same position can read this item back.
    writeByte(static_cast<std::uint8_t>(utf8.size()));
    writeBytes(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// ---- reader ----

TValueReader::TValueReader(QIODevice& device) : device_(device) {}

// Overwrites the buffer, so it may be called only when pos_ has reached end_. A device error and
// the end of data look the same to callers: both leave the buffer empty and return false.
bool TValueReader::fill()
{
    const qint64 got = device_.read(buffer_.data(), kBufferSize);
    pos_ = 0;
    end_ = got > 0 ? static_cast<int>(got) : 0;
    return end_ > 0;
}

bool TValueReader::AtEnd()
{
    // May read from the device, but consumes nothing: the bytes fetched wait in the buffer for the
    // next read.
    return pos_ == end_ && !fill();
}

std::uint8_t TValueReader::readByte()
{
    if (pos_ == end_ && !fill())
        throw EReadError(kStreamReadError);
    return static_cast<std::uint8_t>(buffer_[pos_++]);
}

// On a throw the chunks copied so far stay in `data`, so its content is unusable after a failure.
void TValueReader::readBytes(void* data, std::size_t size)
{
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        if (pos_ == end_ && !fill())
            throw EReadError(kStreamReadError);
        const std::size_t chunk = std::min<std::size_t>(size, end_ - pos_);
        std::memcpy(p, buffer_.data() + pos_, chunk);
        pos_ += static_cast<int>(chunk);
        p += chunk;
        size -= chunk;
    }
}

std::uint64_t TValueReader::readLE(int size)
{
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= std::uint64_t(readByte()) << (8 * i);
    return value;
}

// Grows with the bytes actually read, so a false length cannot make it allocate more
// than the data holds.
QByteArray TValueReader::readBlock(std::uint64_t size)
{
    QByteArray block;
    while (size > 0) {
        const auto chunk = static_cast<qsizetype>(std::min<std::uint64_t>(size, kBufferSize));
        const qsizetype old = block.size();
        // A stated length of 4,000,000,000 over 100 bytes of data grows the block to 2048 bytes,
        // and then readBytes() throws.
        block.resize(old + chunk);
        readBytes(block.data() + old, static_cast<std::size_t>(chunk));
        size -= static_cast<std::uint64_t>(chunk);
    }
    return block;
}

std::uint8_t TValueReader::readTag()
{
    return readByte();
}

std::int32_t TValueReader::ReadInteger()
{
    return readTaggedInteger(readTag());
}

// Takes the tag as an argument because a consumed byte cannot be put back: ReadFloat() has already
// read it when it finds an integer.
std::int32_t TValueReader::readTaggedInteger(std::uint8_t tag)
{
    switch (tag) {
    case kTagInt8:
        // The cast to the signed type of the same width restores the sign: FE becomes -2, not 254.
        return static_cast<std::int8_t>(readLE(1));
    case kTagInt16:
        return static_cast<std::int16_t>(readLE(2));
    case kTagInt32:
        return static_cast<std::int32_t>(readLE(4));
    default:
        throw EReadError(kInvalidPropertyValue);
    }
}

double TValueReader::ReadFloat()
{
    const std::uint8_t tag = readTag();
    switch (tag) {
    case kTagExtended: {
        Extended bytes;
        readBytes(bytes.data(), bytes.size());
        return ExtendedToDouble(bytes);
    }
    case kTagDouble:
        return std::bit_cast<double>(readLE(8));
    case kTagInt64:
        // Whole numbers beyond 2^53 may be rounded here, as a double has 53 significant bits.
        return static_cast<double>(static_cast<std::int64_t>(readLE(8)));
    default:
        return readTaggedInteger(tag);
    }
}

bool TValueReader::ReadBoolean()
{
    switch (readTag()) {
    case kTagFalse:
        return false;
    case kTagTrue:
        return true;
    default:
        throw EReadError(kInvalidPropertyValue);
    }
}

QString TValueReader::ReadString(qsizetype maxLength)
{
    const std::uint8_t tag = readTag();
    // A negative limit would turn into a huge one when made unsigned, so it counts as 0.
    const auto limit = static_cast<std::uint64_t>(std::max<qsizetype>(maxLength, 0));
    switch (tag) {
    case kTagShortText:
    case kTagLongText: {
        const std::uint64_t length = readLE(tag == kTagShortText ? 1 : 4);
        if (length > limit)
            throw EReadError(kInvalidPropertyValue);
        return CodePage::ToUnicode(readBlock(length));
    }
    case kTagUtf16Text: {
        const std::uint64_t count = readLE(4);
        if (count > limit)
            throw EReadError(kInvalidPropertyValue);
        // The count comes from 4 bytes, so doubling it cannot overflow 64 bits.
        const QByteArray raw = readBlock(2 * count);
        QString text(static_cast<qsizetype>(count), Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i] = QChar(static_cast<char16_t>(static_cast<std::uint8_t>(raw[2 * i]) |
                                                  (static_cast<std::uint8_t>(raw[2 * i + 1]) << 8)));
        return text;
    }
    case kTagUtf8Text: {
        // This is a byte count, so it gets a coarse test before anything is read: a limit of 10
        // units admits 30 bytes. Three times kNoTextLimit still fits in 64 bits.
        const std::uint64_t length = readLE(4);
        // A UTF-16 code unit takes at most three UTF-8 bytes.
        if (length > 3 * limit)
            throw EReadError(kInvalidPropertyValue);
        QString text = QString::fromUtf8(readBlock(length));
        // The exact test needs the decoded text: 30 ASCII bytes pass the test above with limit 10,
        // but give 30 units and are refused here.
        if (text.size() > maxLength)
            throw EReadError(kInvalidPropertyValue);
        return text;
    }
    default:
        throw EReadError(kInvalidPropertyValue);
    }
}

QString TValueReader::ReadStr()
{
    const std::uint8_t length = readByte();
    return QString::fromUtf8(readBlock(length));
}

// ---- files ----

namespace valuestream {

namespace {

using Saver = bool (*)(const QString&, const std::function<bool(QIODevice&)>&, QString*);

void WriteWith(Saver save, const QString& path, const std::function<void(TValueWriter&)>& write)
{
    QString error;
    // Set once `save` hands over a device, which tells a file that could not be created
    // (EFileError) from one that failed later (EWriteError).
    bool created = false;
    const bool saved = save(
        path,
        [&](QIODevice& device) {
            created = true;
            // A write the file refuses ends the save with the system's reason, reported
            // below with the file's name.
            TValueWriter writer(device);
            write(writer);
            // Must be explicit: the writer's destructor swallows a failed flush, and the callback
            // would then report success for an incomplete file.
            writer.FlushBuffer();
            return true;
        },
        &error);
    if (!saved && !created)
        throw EFileError(error);
    if (!saved)
        throw EWriteError(kStreamWriteError + QStringLiteral("\r\n\r\n") + error);
}

}  // namespace

void WriteFile(const QString& path, const std::function<void(TValueWriter&)>& write)
{
    WriteWith(SafeSave::Write, path, write);
}

void WriteTransientFile(const QString& path, const std::function<void(TValueWriter&)>& write)
{
    WriteWith(SafeSave::WriteTransient, path, write);
}

void ReadFile(const QString& path, const std::function<void(TValueReader&)>& read)
{
    QFile file(path);
    QString reason;
    // The reader buffers for itself: a second buffer in the file object is a heap block
    // per file and a copy of every byte.
    if (!FileChecks::OpenRegular(file, QIODevice::Unbuffered, &reason))
        throw EFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(path), reason));
    // Reader and file live only for this call, so `read` must not keep a reference. Bytes left
    // over after `read` raise no error; a callback that cares can ask AtEnd().
    TValueReader reader(file);
    read(reader);
}

}  // namespace valuestream
