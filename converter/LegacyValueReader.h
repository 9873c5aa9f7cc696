// Reads the value stream of results files written by the older build: integers, reals
// and Booleans carry their tags as usual, but a text is one length byte followed by that
// many bytes in the 8-bit code page, with no tag in front.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

class QIODevice;

// Consumes items from bytes held in memory or read from a device as they are needed (a
// file holds only what its items take; what follows its last item is never read). Every
// failure throws EReadError ("Invalid property value" for a tag that does not fit,
// "Stream read error" past the end) and ends the read.
class TLegacyValueReader {
public:
    explicit TLegacyValueReader(QByteArray bytes);
    explicit TLegacyValueReader(QIODevice& device);

    // Tags 2, 3, 4.
    std::int32_t ReadInteger();
    // Tags 5, 21, 19, 2, 3, 4.
    double ReadFloat();
    // Tags 8, 9.
    bool ReadBoolean();
    // The untagged text in the 8-bit code page.
    QString ReadString();

    bool AtEnd();
    // Bytes consumed from the start.
    qint64 Position() const { return consumed_ + pos_; }

private:
    std::uint8_t readByte();
    std::uint64_t readLE(int size);
    // True when `size` bytes are there to be read at pos_.
    bool have(qsizetype size);

    QIODevice* device_ = nullptr;
    QByteArray bytes_;
    qsizetype pos_ = 0;
    qint64 consumed_ = 0;  // bytes dropped from the front of bytes_
};

// True when the bytes begin with a tagged "POPIS DAT": a file that is already in the
// current encoding.
bool StartsInCurrentEncoding(const QByteArray& bytes);
