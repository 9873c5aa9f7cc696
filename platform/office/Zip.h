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

// Reads an archive's entries (stored or deflated). Returns false for anything that is not
// a well-formed archive: bad signatures, sizes or offsets outside the data, an entry that
// does not unpack to the size its directory gives, a CRC that does not match, an unknown
// compression method, or entries that would take more than 256 MB together.
bool UnzipArchive(const QByteArray& archive, std::vector<ZipEntry>& entries);

}  // namespace office
