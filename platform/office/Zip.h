// A small zip archive writer and reader, enough for the office file formats (which are
// zip packages of XML parts). Entries are deflated through zlib unless stored is asked for.
#pragma once
#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace office {

struct ZipEntry {
    QString name;  // path inside the archive, "/" separated
    QByteArray data;
    bool stored = false;  // kept uncompressed (the ODF "mimetype" entry must be)
};

// The whole archive in memory, entries in the given order.
QByteArray ZipArchive(const std::vector<ZipEntry>& entries);

// Reads an archive's entries (stored or deflated). Returns false for anything that is not
// a well-formed archive: bad signatures, sizes or offsets outside the data, a CRC that
// does not match, an unknown compression method.
bool UnzipArchive(const QByteArray& archive, std::vector<ZipEntry>& entries);

}  // namespace office
