// A small zip archive writer and reader, enough for the office file formats (which are
// zip packages of XML parts). Entries are deflated through zlib unless stored is asked for.
#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace office {

struct ZipEntry {
    QString name;  // path inside the archive, "/" separated
    QByteArray data;
    bool stored = false;  // kept uncompressed (the ODF "mimetype" entry must be)
    // data is already raw-deflated (ZipDeflater): crc and size are those of the content.
    bool deflated = false;
    std::uint32_t crc = 0;
    qint64 size = 0;
};

// Deflates an entry's content given piece by piece, so that a large part never has to be
// held whole in memory.
class ZipDeflater {
public:
    ZipDeflater();
    ~ZipDeflater();
    ZipDeflater(const ZipDeflater&) = delete;
    ZipDeflater& operator=(const ZipDeflater&) = delete;
    void Add(const char* data, qsizetype size);
    void Add(const QByteArray& data) { Add(data.constData(), data.size()); }
    // The deflated entry; false when zlib failed.
    bool Finish(const QString& name, ZipEntry& entry);

private:
    struct State;
    std::unique_ptr<State> d_;
};

// The whole archive in memory, entries in the given order.
QByteArray ZipArchive(const std::vector<ZipEntry>& entries);

// One entry of an archive, unpacked piece by piece as it is read, so that a reader that
// stops early (a part beyond its limits) never pays for the rest.
class ZipEntryStream {
public:
    ~ZipEntryStream();
    ZipEntryStream(const ZipEntryStream&) = delete;
    ZipEntryStream& operator=(const ZipEntryStream&) = delete;
    // The next piece of the content (at most 64 KB); false at the end or when the entry
    // is damaged (see Damaged()).
    bool Read(QByteArray& piece);
    // Reads what is left, only to check it.
    void Drain();
    // The whole entry was read, at the size and CRC its directory gives.
    bool AtEnd() const;
    // The entry does not unpack as its directory says, or the archive's budget is spent.
    bool Damaged() const;
    // Why the entry is damaged, naming it; empty while it is not.
    QString Why() const;
    // Reads at most `limit` more bytes of the content only to check them; false when the
    // entry goes on beyond them (it is then left unread) or is damaged.
    bool DrainWithin(qsizetype limit);

private:
    friend class ZipReader;
    struct State;
    explicit ZipEntryStream(std::unique_ptr<State> state);
    std::unique_ptr<State> d_;
};

// An archive's directory, checked as a whole when opened; its entries are unpacked only
// when read, all of them together within 256 MB.
class ZipReader {
public:
    ZipReader();
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;
    // False for anything that is not a well-formed archive directory (bad signatures,
    // sizes or offsets outside the data, an unknown compression method, encryption, the
    // zip64 form); Why() then says which. The archive must outlive the reader and its
    // streams.
    bool Open(const QByteArray& archive);
    QString Why() const;
    int Count() const;
    QString Name(int index) const;
    bool Stored(int index) const;
    // The first entry of that name, -1 when there is none (in constant time: a workbook
    // looks up a part for each of its sheets).
    int Find(const QString& name) const;
    // The entry's content as a stream; it lowers the reader's budget as it goes, and
    // must not outlive the reader.
    std::unique_ptr<ZipEntryStream> Stream(int index);

private:
    struct State;
    std::unique_ptr<State> d_;
};

// Reads an archive's entries (stored or deflated). Returns false for anything that is not
// a well-formed archive: bad signatures, sizes or offsets outside the data, an entry that
// does not unpack to the size its directory gives, a CRC that does not match, an unknown
// compression method, or entries that would take more than 256 MB together.
bool UnzipArchive(const QByteArray& archive, std::vector<ZipEntry>& entries);

}  // namespace office
