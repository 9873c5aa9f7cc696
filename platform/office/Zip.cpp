#include "platform/office/Zip.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>

namespace office {

namespace {

constexpr std::uint32_t LocalSig = 0x04034b50;
constexpr std::uint32_t CentralSig = 0x02014b50;
constexpr std::uint32_t EndSig = 0x06054b50;
constexpr std::uint16_t MethodStored = 0;
constexpr std::uint16_t MethodDeflated = 8;
// A fixed time stamp (1 January 2000, 00:00) keeps archives reproducible.
constexpr std::uint16_t DosTime = 0;
constexpr std::uint16_t DosDate = (20 << 9) | (1 << 5) | 1;
constexpr std::uint16_t FlagUtf8Names = 1u << 11;
// The office files we read unpack to a few megabytes; an archive whose entries would
// take more than this together is refused.
constexpr qsizetype kMaxUnpackedBytes = qsizetype(256) * 1024 * 1024;

void Put16(QByteArray& out, std::uint16_t v)
{
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}

void Put32(QByteArray& out, std::uint32_t v)
{
    Put16(out, std::uint16_t(v & 0xffff));
    Put16(out, std::uint16_t(v >> 16));
}

std::uint16_t Get16(const QByteArray& a, qsizetype at)
{
    return std::uint16_t(std::uint8_t(a[at]) | (std::uint8_t(a[at + 1]) << 8));
}

std::uint32_t Get32(const QByteArray& a, qsizetype at)
{
    return std::uint32_t(Get16(a, at)) | (std::uint32_t(Get16(a, at + 2)) << 16);
}

std::uint32_t Crc(const QByteArray& data)
{
    return std::uint32_t(crc32(crc32(0, nullptr, 0),
                               reinterpret_cast<const Bytef*>(data.constData()),
                               uInt(data.size())));
}

// Raw deflate (no zlib header), as zip stores it.
QByteArray Deflate(const QByteArray& data)
{
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY)
        != Z_OK)
        return {};
    QByteArray out(qsizetype(deflateBound(&z, uLong(data.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return rc == Z_STREAM_END ? out : QByteArray();
}

// Inflates an entry that the directory says is `expected` bytes. The output grows as
// data arrives, never past the size the directory gives nor past what the archive may
// still take (`budget`, lowered by what was inflated): a directory can claim 4 GB for
// a few bytes of data. An entry that does not inflate to exactly its size is refused.
bool Inflate(const QByteArray& in, qsizetype expected, qsizetype& budget, QByteArray& out)
{
    out.clear();
    if (expected > budget)
        return false;
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z.avail_in = uInt(in.size());
    constexpr qsizetype kStep = qsizetype(1) << 16;
    int rc = Z_OK;
    while (rc == Z_OK) {
        // One byte beyond the expected size shows an entry that is longer than it says.
        const qsizetype room = std::min(kStep, expected + 1 - out.size());
        if (room <= 0)
            break;
        const qsizetype at = out.size();
        out.resize(at + room);
        z.next_out = reinterpret_cast<Bytef*>(out.data() + at);
        z.avail_out = uInt(room);
        rc = inflate(&z, Z_NO_FLUSH);
        out.resize(at + room - qsizetype(z.avail_out));
        if (rc == Z_BUF_ERROR && z.avail_in == 0)
            break;  // the data ends before the stream does
    }
    inflateEnd(&z);
    if (rc != Z_STREAM_END || out.size() != expected)
        return false;
    budget -= out.size();
    return true;
}

}  // namespace

struct ZipDeflater::State {
    z_stream z{};
    bool ok = false;
    std::uint32_t crc = 0;
    qint64 size = 0;
    QByteArray out;

    // Runs deflate until the input is taken (or, with Z_FINISH, the stream ends).
    void Pump(int flush)
    {
        char buffer[65536];
        int rc = Z_OK;
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = uInt(sizeof buffer);
            rc = deflate(&z, flush);
            if (rc == Z_STREAM_ERROR) {
                ok = false;
                return;
            }
            out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
        } while (z.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
    }
};

ZipDeflater::ZipDeflater() : d_(std::make_unique<State>())
{
    d_->ok = deflateInit2(&d_->z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    d_->crc = std::uint32_t(crc32(0, nullptr, 0));
}

ZipDeflater::~ZipDeflater()
{
    deflateEnd(&d_->z);
}

void ZipDeflater::Add(const char* data, qsizetype size)
{
    if (!d_->ok || size <= 0)
        return;
    d_->crc = std::uint32_t(crc32(d_->crc, reinterpret_cast<const Bytef*>(data), uInt(size)));
    d_->size += size;
    d_->z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    d_->z.avail_in = uInt(size);
    d_->Pump(Z_NO_FLUSH);
}

bool ZipDeflater::Finish(const QString& name, ZipEntry& entry)
{
    if (!d_->ok)
        return false;
    d_->z.next_in = nullptr;
    d_->z.avail_in = 0;
    d_->Pump(Z_FINISH);
    if (!d_->ok)
        return false;
    entry = ZipEntry{};
    entry.name = name;
    entry.data = d_->out;
    entry.deflated = true;
    entry.crc = d_->crc;
    entry.size = d_->size;
    return true;
}

QByteArray ZipArchive(const std::vector<ZipEntry>& entries)
{
    QByteArray out;
    QByteArray central;
    for (const ZipEntry& e : entries) {
        const QByteArray name = e.name.toUtf8();
        const std::uint32_t crc = e.deflated ? e.crc : Crc(e.data);
        const std::uint32_t size = e.deflated ? std::uint32_t(e.size) : std::uint32_t(e.data.size());
        QByteArray packed = e.stored || e.deflated ? e.data : Deflate(e.data);
        const bool stored = !e.deflated && (e.stored || packed.isEmpty() != e.data.isEmpty());
        if (stored)
            packed = e.data;
        const std::uint16_t method = stored ? MethodStored : MethodDeflated;
        const std::uint32_t offset = std::uint32_t(out.size());

        Put32(out, LocalSig);
        Put16(out, 20);
        Put16(out, FlagUtf8Names);
        Put16(out, method);
        Put16(out, DosTime);
        Put16(out, DosDate);
        Put32(out, crc);
        Put32(out, std::uint32_t(packed.size()));
        Put32(out, size);
        Put16(out, std::uint16_t(name.size()));
        Put16(out, 0);
        out += name;
        out += packed;

        Put32(central, CentralSig);
        Put16(central, 20);
        Put16(central, 20);
        Put16(central, FlagUtf8Names);
        Put16(central, method);
        Put16(central, DosTime);
        Put16(central, DosDate);
        Put32(central, crc);
        Put32(central, std::uint32_t(packed.size()));
        Put32(central, size);
        Put16(central, std::uint16_t(name.size()));
        Put16(central, 0);  // extra
        Put16(central, 0);  // comment
        Put16(central, 0);  // disk
        Put16(central, 0);  // internal attributes
        Put32(central, 0);  // external attributes
        Put32(central, offset);
        central += name;
    }
    const std::uint32_t centralOffset = std::uint32_t(out.size());
    out += central;
    Put32(out, EndSig);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, std::uint16_t(entries.size()));
    Put16(out, std::uint16_t(entries.size()));
    Put32(out, std::uint32_t(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0);
    return out;
}

bool UnzipArchive(const QByteArray& a, std::vector<ZipEntry>& entries)
{
    entries.clear();
    const qsizetype size = a.size();
    if (size < 22)
        return false;
    // The end record, searched backwards past a possible comment.
    qsizetype end = -1;
    for (qsizetype at = size - 22; at >= 0 && at >= size - 22 - 0xffff; --at)
        if (Get32(a, at) == EndSig) {
            end = at;
            break;
        }
    if (end < 0)
        return false;
    const int count = Get16(a, end + 10);
    qsizetype at = Get32(a, end + 16);
    // What the entries may take together once unpacked.
    qsizetype budget = kMaxUnpackedBytes;
    for (int i = 0; i < count; ++i) {
        if (at < 0 || at + 46 > size || Get32(a, at) != CentralSig)
            return false;
        const std::uint16_t method = Get16(a, at + 10);
        const std::uint32_t crc = Get32(a, at + 16);
        const qsizetype packedSize = Get32(a, at + 20);
        const qsizetype plainSize = Get32(a, at + 24);
        const qsizetype nameLen = Get16(a, at + 28);
        const qsizetype extraLen = Get16(a, at + 30);
        const qsizetype commentLen = Get16(a, at + 32);
        const qsizetype local = Get32(a, at + 42);
        if (at + 46 + nameLen > size || local + 30 > size || Get32(a, local) != LocalSig)
            return false;
        ZipEntry e;
        e.name = QString::fromUtf8(a.mid(at + 46, nameLen));
        const qsizetype dataAt = local + 30 + Get16(a, local + 26) + Get16(a, local + 28);
        if (dataAt + packedSize > size)
            return false;
        const QByteArray packed = a.mid(dataAt, packedSize);
        if (method == MethodStored) {
            if (packedSize != plainSize || plainSize > budget)
                return false;
            e.data = packed;
            e.stored = true;
            budget -= plainSize;
        } else if (method == MethodDeflated) {
            if (!Inflate(packed, plainSize, budget, e.data))
                return false;
        } else {
            return false;
        }
        if (Crc(e.data) != crc)
            return false;
        entries.push_back(std::move(e));
        at += 46 + nameLen + extraLen + commentLen;
    }
    return true;
}

}  // namespace office
