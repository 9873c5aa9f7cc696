// The value stream: a plain sequence of self-describing items, each one tag byte and a
// payload whose size the tag determines. Results files, divided-run part files,
// combination and summation files are written in it; steel-profile tables are read
// from it. The meaning of an item is known only from its position in the file.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>

class QIODevice;

// A failure of a value stream; Message() is the text to show.
class EStreamError : public std::runtime_error {
public:
    explicit EStreamError(const QString& message);
    QString Message() const { return message_; }

private:
    QString message_;
};

// A read that meets a tag it does not accept ("Invalid property value") or runs past
// the end of the data ("Stream read error").
class EReadError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

// The device refused the bytes ("Stream write error").
class EWriteError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

// A value file could not be opened or created.
class EFileError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

namespace valuestream {

// Tag bytes of the items this program writes or accepts.
enum Tag : std::uint8_t {
    kTagInt8 = 2,
    kTagInt16 = 3,
    kTagInt32 = 4,
    kTagExtended = 5,
    kTagShortText = 6,
    kTagFalse = 8,
    kTagTrue = 9,
    kTagLongText = 12,
    kTagUtf16Text = 18,
    kTagInt64 = 19,
    kTagUtf8Text = 20,
    kTagDouble = 21,
};

inline constexpr int kBufferSize = 2048;

// No limit of a read's text beyond the data it has (a reader that holds a text in a
// table of its own may name a limit).
inline constexpr qsizetype kNoTextLimit = qsizetype(1) << 60;

inline const QString kInvalidPropertyValue = QStringLiteral("Invalid property value");
inline const QString kStreamReadError = QStringLiteral("Stream read error");
inline const QString kStreamWriteError = QStringLiteral("Stream write error");

// The x86 80-bit extended real: 64-bit significand with explicit integer bit, then the
// sign and a 15-bit exponent biased by 16383, little-endian. Every double converts
// exactly; the way back rounds to the nearest double, ties to even.
using Extended = std::array<std::uint8_t, 10>;
Extended DoubleToExtended(double value);
double ExtendedToDouble(const Extended& bytes);

}  // namespace valuestream

// Appends items to a device open for writing, through a 2048-byte buffer. The device
// holds everything only after FlushBuffer() (the destructor flushes too, but cannot
// report a failure).
class TValueWriter {
public:
    explicit TValueWriter(QIODevice& device);
    ~TValueWriter();
    TValueWriter(const TValueWriter&) = delete;
    TValueWriter& operator=(const TValueWriter&) = delete;

    // The smallest of the 1-, 2- and 4-byte forms that holds the value.
    void WriteInteger(std::int32_t value);
    // Values in the 32-bit range as above, others as the 8-byte form.
    void WriteInteger(std::int64_t value);
    void WriteFloat(double value);
    void WriteBoolean(bool value);
    // Short or long 8-bit text for pure ASCII, UTF-8 for mostly-ASCII text, UTF-16
    // otherwise (also for the empty text).
    void WriteString(const QString& text);
    // The untagged short text: reduced to the 8-bit code page, encoded as UTF-8, cut
    // to 255 bytes.
    void WriteStr(const QString& text);

    // Hands the buffered bytes to the device; throws EWriteError.
    void FlushBuffer();

private:
    void writeByte(std::uint8_t b);
    void writeBytes(const void* data, std::size_t size);
    void writeLE(std::uint64_t value, int size);

    QIODevice& device_;
    std::array<char, valuestream::kBufferSize> buffer_{};
    int used_ = 0;
};

// Consumes items from a device open for reading, through a 2048-byte buffer. Every
// failure throws EReadError and ends the read: there is no resynchronisation.
class TValueReader {
public:
    explicit TValueReader(QIODevice& device);
    TValueReader(const TValueReader&) = delete;
    TValueReader& operator=(const TValueReader&) = delete;

    // Tags 2, 3, 4 (a 64-bit item does not fit and is refused).
    std::int32_t ReadInteger();
    // Tags 5, 21, 19, 2, 3, 4.
    double ReadFloat();
    // Tags 8, 9.
    bool ReadBoolean();
    // Tags 6, 12, 18, 20. A text longer than maxLength code units is refused.
    QString ReadString(qsizetype maxLength = valuestream::kNoTextLimit);
    // The untagged short text.
    QString ReadStr();

    // True when no byte is left.
    bool AtEnd();

private:
    std::uint8_t readTag();
    // The value of an integer of 1, 2 or 4 bytes after its tag; other tags are refused.
    std::int32_t readTaggedInteger(std::uint8_t tag);
    std::uint8_t readByte();
    void readBytes(void* data, std::size_t size);
    std::uint64_t readLE(int size);
    QByteArray readBlock(std::uint64_t size);
    bool fill();

    QIODevice& device_;
    std::array<char, valuestream::kBufferSize> buffer_{};
    int pos_ = 0;
    int end_ = 0;
};

namespace valuestream {

// Writes a value file: `write` appends the items. The file replaces an older one only
// when every item has been written and the file closed; on any failure (EFileError,
// EWriteError or whatever `write` throws) the older file stays as it was.
void WriteFile(const QString& path, const std::function<void(TValueWriter&)>& write);
// The same for a file another program reads within moments and then deletes: it does not
// wait for the disk (SafeSave::WriteTransient).
void WriteTransientFile(const QString& path, const std::function<void(TValueWriter&)>& write);

// Reads a value file with `read`, which should fill temporaries and let the caller
// take them over only after a successful return. Throws EFileError when the file
// cannot be opened or is no regular file (a FIFO is refused, not waited on) and
// EReadError on bad data.
void ReadFile(const QString& path, const std::function<void(TValueReader&)>& read);

}  // namespace valuestream
