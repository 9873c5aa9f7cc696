/*
 * Writes and reads zip archives that lie whole in memory. ZipArchive writes each entry's header
 * and data while gathering the directory in a second buffer, which goes at the end; ZipDeflater
 * compresses content that comes in pieces into an entry ZipArchive takes as it is. For reading,
 * ZipReader::Open checks the directory, and Stream then gives an entry as pieces of at most 64 KB,
 * checked against the directory's size and CRC. A stream points into the archive's bytes and at
 * its reader's budget, so both must outlive it. UnzipArchive runs these steps over a whole
 * archive.
 */
#include "platform/office/Zip.h"

#include <QHash>

#include <zlib.h>

#include <algorithm>
#include <cstdint>

namespace office {

namespace {

constexpr std::uint32_t LocalSig = 0x04034b50;
constexpr std::uint32_t CentralSig = 0x02014b50;
constexpr std::uint32_t EndSig = 0x06054b50;
constexpr std::uint32_t Zip64LocatorSig = 0x07064b50;
constexpr std::uint16_t MethodStored = 0;
constexpr std::uint16_t MethodDeflated = 8;
// A fixed time stamp (1 January 2000, 00:00) keeps archives reproducible.
constexpr std::uint16_t DosTime = 0;
// Years from 1980 sit above bit 9, the month above bit 5, the day below: 10240 + 32 + 1 = 10273
// for 1 January 2000. Month and day count from 1, so a plain 0 would be no valid date.
constexpr std::uint16_t DosDate = (20 << 9) | (1 << 5) | 1;
constexpr std::uint16_t FlagUtf8Names = 1u << 11;
constexpr std::uint16_t FlagEncrypted = 1u << 0;
// The office files we read unpack to a few megabytes; an archive whose entries would
// take more than this together is refused.
constexpr qsizetype kMaxUnpackedBytes = qsizetype(256) * 1024 * 1024;

// One wording for both checks of the budget: the size an entry claims, in Stream, and the bytes it
// really gives, in Read.
QString BudgetSpent() { return QStringLiteral("its parts would unpack to more than 256 MB"); }

// A part's name as a reason shows it: a directory may give names of 64 KB.
QString Named(const QString& name)
{
    constexpr qsizetype kLongest = 80;
    return name.size() <= kLongest ? name : name.left(kLongest) + QStringLiteral("…");
}

// Zip numbers are little-endian whatever the machine: 0x1234 goes out as 34 12.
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

// Does not check the range: the caller makes sure that at + 1 lies inside the array. The casts to
// unsigned matter where char is signed, as a byte of 0x80 or more would otherwise set all the
// higher bits.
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
    // Negative window bits make zlib leave out its own header and checksum; zip keeps a CRC in its
    // headers instead.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY)
        != Z_OK)
        return {};
    // deflateBound gives the worst case, so a single call with Z_FINISH can complete the stream.
    // Any other outcome than Z_STREAM_END returns an empty array, which ZipArchive takes as a sign
    // to store the content.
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

}  // namespace

// What lasts between the calls of Add. Once ok is false it stays so: Add then does nothing and
// Finish returns false.
struct ZipDeflater::State {
    z_stream z{};
    bool ok = false;
    // CRC and size count the content before compression, as the zip headers want them.
    std::uint32_t crc = 0;
    qint64 size = 0;
    QByteArray out;

    // Runs deflate until the input is taken (or, with Z_FINISH, the stream ends).
    void Pump(int flush)
    {
        char buffer[65536];
        int rc = Z_OK;
        // A full buffer may mean that more output is waiting, so the loop runs again. If the
        // output ended exactly at 65536 bytes, the next round adds nothing and gets Z_BUF_ERROR,
        // which is no failure here; only Z_STREAM_ERROR is.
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
    // After a failed init zlib finds no state in z and merely returns an error.
    deflateEnd(&d_->z);
}

// Pump returns once zlib has taken all the input, so the caller may reuse its buffer straight
// away.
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

// Ends the deflate stream and hands over the packed bytes with the CRC and size of the plain
// content, which ZipArchive cannot work out from packed data. On false the entry is untouched.
// Nothing resets the state, so each entry needs a deflater of its own.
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
        // Storing covers two cases besides the one asked for: deflate failed (nothing came out of
        // some content), and empty content, which deflate would turn into a stream of two bytes.
        const bool stored = !e.deflated && (e.stored || packed.isEmpty() != e.data.isEmpty());
        if (stored)
            packed = e.data;
        const std::uint16_t method = stored ? MethodStored : MethodDeflated;
        // Taken before the header is written, since the directory must point at the header, not at
        // the data.
        const std::uint32_t offset = std::uint32_t(out.size());

        Put32(out, LocalSig);
        Put16(out, 20);
        Put16(out, FlagUtf8Names);
        Put16(out, method);
        Put16(out, DosTime);
        Put16(out, DosDate);
        Put32(out, crc);
        // The sizes are known by now, so they stand in the header itself and no descriptor has to
        // follow the data.
        Put32(out, std::uint32_t(packed.size()));
        Put32(out, size);
        Put16(out, std::uint16_t(name.size()));
        Put16(out, 0);
        out += name;
        out += packed;

        // The directory record repeats the values of the local header. ZipReader takes method, CRC
        // and sizes from here, so the two must be written from the same variables.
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
    // The count appears twice, for this disk and for the whole archive; with a single disk they
    // are equal.
    Put16(out, std::uint16_t(entries.size()));
    Put16(out, std::uint16_t(entries.size()));
    Put32(out, std::uint32_t(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0);
    return out;
}

struct ZipEntryStream::State {
    QString name;
    const QByteArray* archive = nullptr;
    qsizetype dataAt = 0;
    qsizetype packedSize = 0;
    qsizetype expected = 0;  // the unpacked size the directory gives
    std::uint32_t crc = 0;   // and its CRC
    bool deflated = false;
    // Shared by all streams of one reader, so that many entries together cannot unpack more than
    // the limit.
    qsizetype* budget = nullptr;  // what the archive may still unpack
    z_stream z{};
    bool zOpen = false;
    qsizetype taken = 0;     // packed bytes taken (stored entries)
    qsizetype produced = 0;  // content bytes given
    std::uint32_t running = 0;
    bool inflated = false;  // the deflate stream has ended
    bool ended = false;
    bool damaged = false;
    QString why;

    ~State()
    {
        if (zOpen)
            inflateEnd(&z);
    }
    // Keeps the first reason, the one nearest the cause. It returns false so that a caller can end
    // with it in one statement.
    bool Fail(const QString& reason)
    {
        if (!damaged)
            why = reason;
        damaged = true;
        return false;
    }
    bool WrongSize() { return Fail(QStringLiteral("the part %1 does not unpack to the size its directory gives").arg(Named(name))); }
    // Checks the whole content once the data is spent.
    bool End()
    {
        // Set even when a check below fails; AtEnd therefore looks at damaged too. The result is
        // false either way, as Read has no further piece to give.
        ended = true;
        if (produced != expected)
            return WrongSize();
        if (running != crc)
            return Fail(QStringLiteral("the part %1 does not match its CRC").arg(Named(name)));
        return false;
    }
};

ZipEntryStream::ZipEntryStream(std::unique_ptr<State> state) : d_(std::move(state)) {}
ZipEntryStream::~ZipEntryStream() = default;

bool ZipEntryStream::AtEnd() const { return d_->ended && !d_->damaged; }
bool ZipEntryStream::Damaged() const { return d_->damaged; }
QString ZipEntryStream::Why() const { return d_->why; }

// False means the end or damage, which AtEnd tells apart; piece may then still hold bytes that
// must not be used. Pieces are handed out before the CRC can be checked, so content counts as
// whole only once AtEnd is true.
bool ZipEntryStream::Read(QByteArray& piece)
{
    piece.clear();
    State& s = *d_;
    if (s.ended || s.damaged)
        return false;
    constexpr qsizetype kStep = qsizetype(1) << 16;
    if (!s.deflated) {
        const qsizetype n = std::min(kStep, s.packedSize - s.taken);
        if (n <= 0)
            return s.End();
        piece = s.archive->mid(s.dataAt + s.taken, n);
        s.taken += n;
    } else {
        if (s.inflated)
            return s.End();
        // One byte beyond the expected size shows an entry that is longer than it says.
        const qsizetype room = std::min(kStep, s.expected + 1 - s.produced);
        // The room is at least 1, because produced never exceeds expected when a read gets here.
        // With 65536 bytes expected, the first call has room for 65536 and the second for 1, where
        // a sound stream gives no byte and just ends.
        piece.resize(room);
        s.z.next_out = reinterpret_cast<Bytef*>(piece.data());
        s.z.avail_out = uInt(room);
        const int rc = inflate(&s.z, Z_NO_FLUSH);
        piece.resize(room - qsizetype(s.z.avail_out));
        if (rc != Z_OK && rc != Z_STREAM_END) {
            // Z_BUF_ERROR means inflate could not go on; with no input left, the packed data
            // stopped before the stream's end.
            if (rc == Z_BUF_ERROR && s.z.avail_in == 0)
                return s.Fail(QStringLiteral("the part %1 is cut short").arg(Named(s.name)));
            // One byte beyond the expected size, and the stream still goes on.
            if (rc == Z_BUF_ERROR && s.produced + piece.size() > s.expected)
                return s.WrongSize();
            return s.Fail(QStringLiteral("the compressed data of the part %1 is damaged").arg(Named(s.name)));
        }
        s.inflated = rc == Z_STREAM_END;
        // An end that comes along with bytes first gives those bytes; the next call then runs the
        // final checks.
        if (piece.isEmpty() && s.inflated)
            return s.End();
    }
    s.produced += piece.size();
    if (s.produced > s.expected)
        return s.WrongSize();
    // Stream compared the claimed size with the budget, but several streams open at once may each
    // have passed, so the bytes are charged here as they come.
    if (piece.size() > *s.budget)
        return s.Fail(BudgetSpent());
    *s.budget -= piece.size();
    s.running = std::uint32_t(crc32(s.running, reinterpret_cast<const Bytef*>(piece.constData()), uInt(piece.size())));
    return true;
}

// Reads the rest just for its checks of size and CRC; the bytes still count against the budget.
void ZipEntryStream::Drain()
{
    QByteArray piece;
    while (Read(piece)) {
    }
}

bool ZipEntryStream::DrainWithin(qsizetype limit)
{
    QByteArray piece;
    qsizetype read = 0;
    // With <=, content exactly as long as the limit gets the one further Read that finds the end.
    // With a limit of 100000, content of 200000 stops after two pieces (131072 bytes), and AtEnd
    // is false.
    while (read <= limit && Read(piece))
        read += piece.size();
    return AtEnd();
}

struct ZipReader::State {
    struct Entry {
        QString name;
        std::uint16_t method = 0;
        std::uint32_t crc = 0;
        qsizetype dataAt = 0, packedSize = 0, plainSize = 0;
    };
    const QByteArray* archive = nullptr;
    std::vector<Entry> entries;
    QHash<QString, int> byName;  // the first entry of each name
    qsizetype budget = kMaxUnpackedBytes;
    QString why;

    // Leaves the reader empty, so after a failed Open Count is 0 and Find gives -1.
    bool Fail(const QString& reason)
    {
        why = reason;
        entries.clear();
        byName.clear();
        return false;
    }
};

ZipReader::ZipReader() : d_(std::make_unique<State>()) {}
ZipReader::~ZipReader() = default;

bool ZipReader::Open(const QByteArray& a)
{
    State& d = *d_;
    d.entries.clear();
    d.byName.clear();
    d.why.clear();
    d.budget = kMaxUnpackedBytes;
    // Keeps the address, not a copy: the caller's array must stay alive and unchanged while
    // streams are read.
    d.archive = &a;
    const qsizetype size = a.size();
    // The end record, searched backwards past a possible comment.
    qsizetype end = -1;
    // The end record takes 22 bytes and its comment at most 65535, so the search goes no further
    // back. A file under 22 bytes skips the loop and is refused.
    for (qsizetype at = size - 22; at >= 0 && at >= size - 22 - 0xffff; --at)
        if (Get32(a, at) == EndSig) {
            end = at;
            break;
        }
    if (end < 0)
        return d.Fail(QStringLiteral("its zip directory is missing: the file is cut short or no zip archive"));
    const int count = Get16(a, end + 10);
    qsizetype at = Get32(a, end + 16);
    // Zip64 keeps the directory's place and sizes in records of its own, for archives
    // beyond 4 GB or 65,535 entries; no workbook within the budget needs it.
    const auto zip64 = [&] { return d.Fail(QStringLiteral("it is a zip64 archive")); };
    // The zip64 locator is 20 bytes long and stands right before the end record. Values with all
    // bits set say that the real ones are in the zip64 records.
    if ((end >= 20 && Get32(a, end - 20) == Zip64LocatorSig) || count == 0xffff || Get32(a, end + 16) == 0xffffffffu)
        return zip64();
    const QString damagedDirectory = QStringLiteral("its zip directory is damaged");
    for (int i = 0; i < count; ++i) {
        // 46 bytes is the fixed part of a directory record; the name, extra field and comment
        // follow it.
        if (at + 46 > size)
            return d.Fail(QStringLiteral("its zip directory runs past the end of the file"));
        if (Get32(a, at) != CentralSig)
            return d.Fail(damagedDirectory);
        State::Entry e;
        const std::uint16_t flags = Get16(a, at + 8);
        e.method = Get16(a, at + 10);
        e.crc = Get32(a, at + 16);
        e.packedSize = Get32(a, at + 20);
        e.plainSize = Get32(a, at + 24);
        const qsizetype nameLen = Get16(a, at + 28);
        const qsizetype extraLen = Get16(a, at + 30);
        const qsizetype commentLen = Get16(a, at + 32);
        const qsizetype local = Get32(a, at + 42);
        if (at + 46 + nameLen > size)
            return d.Fail(QStringLiteral("its zip directory runs past the end of the file"));
        e.name = QString::fromUtf8(a.mid(at + 46, nameLen));
        if (e.packedSize == 0xffffffff || e.plainSize == 0xffffffff || local == 0xffffffff)
            return zip64();
        if (local + 30 > size || Get32(a, local) != LocalSig)
            return d.Fail(QStringLiteral("the part %1 is not where the zip directory says").arg(Named(e.name)));
        if (flags & FlagEncrypted)
            return d.Fail(QStringLiteral("the part %1 is encrypted").arg(Named(e.name)));
        if (e.method != MethodStored && e.method != MethodDeflated)
            return d.Fail(QStringLiteral("the part %1 is compressed by an unknown method (%2)").arg(Named(e.name), QString::number(e.method)));
        // The lengths come from the local header, whose extra field may differ in length from the
        // directory's; using the directory's could miss the start of the data.
        e.dataAt = local + 30 + Get16(a, local + 26) + Get16(a, local + 28);
        // Stream and Read rely on this check: they use dataAt and packedSize without testing them
        // against the archive again.
        if (e.dataAt + e.packedSize > size)
            return d.Fail(QStringLiteral("the part %1 runs past the end of the file").arg(Named(e.name)));
        if (e.method == MethodStored && e.packedSize != e.plainSize)
            return d.Fail(QStringLiteral("the part %1 does not unpack to the size its directory gives").arg(Named(e.name)));
        d.entries.push_back(std::move(e));
        at += 46 + nameLen + extraLen + commentLen;
    }
    // Of two entries of one name, the first is the one found.
    for (int i = int(d.entries.size()) - 1; i >= 0; --i)
        d.byName.insert(d.entries[std::size_t(i)].name, i);
    return true;
}

QString ZipReader::Why() const { return d_->why; }

// Here, as in Name and Stream, the index must be from 0 to Count() - 1; it is not checked.
bool ZipReader::Stored(int index) const { return d_->entries[std::size_t(index)].method == MethodStored; }

int ZipReader::Count() const { return int(d_->entries.size()); }

QString ZipReader::Name(int index) const { return d_->entries[std::size_t(index)].name; }

// The name must match exactly, case included; -1 when there is none.
int ZipReader::Find(const QString& name) const
{
    return d_->byName.value(name, -1);
}

// Never returns null: an entry that cannot be read comes as a stream already damaged, with its
// reason in Why. Each call starts the entry from its beginning, and reading it again is charged to
// the budget again.
std::unique_ptr<ZipEntryStream> ZipReader::Stream(int index)
{
    const State::Entry& e = d_->entries[std::size_t(index)];
    auto s = std::make_unique<ZipEntryStream::State>();
    s->name = e.name;
    s->archive = d_->archive;
    s->dataAt = e.dataAt;
    s->packedSize = e.packedSize;
    s->expected = e.plainSize;
    s->crc = e.crc;
    s->budget = &d_->budget;
    s->running = std::uint32_t(crc32(0, nullptr, 0));
    // A directory can claim 4 GB for a few bytes of data: the size it gives is only
    // checked, never allocated up front.
    if (e.plainSize > d_->budget) {
        s->Fail(BudgetSpent());
    } else if (e.method == MethodDeflated) {
        s->deflated = true;
        s->zOpen = inflateInit2(&s->z, -MAX_WBITS) == Z_OK;
        if (!s->zOpen)
            s->Fail(QStringLiteral("the part %1 cannot be unpacked").arg(Named(e.name)));
        // zlib keeps its place in the input inside z, so the whole packed data is given once and
        // Read sets just the output.
        s->z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(d_->archive->constData() + e.dataAt));
        s->z.avail_in = uInt(e.packedSize);
    }
    return std::unique_ptr<ZipEntryStream>(new ZipEntryStream(std::move(s)));
}

// All or nothing: one damaged entry empties the list. Each entry gets its unpacked content, and
// stored keeps whether it lay uncompressed in the archive.
bool UnzipArchive(const QByteArray& a, std::vector<ZipEntry>& entries)
{
    entries.clear();
    ZipReader reader;
    if (!reader.Open(a))
        return false;
    for (int i = 0; i < reader.Count(); ++i) {
        ZipEntry e;
        e.name = reader.Name(i);
        e.stored = reader.Stored(i);
        const auto stream = reader.Stream(i);
        QByteArray piece;
        while (stream->Read(piece))
            e.data += piece;
        // The loop above also ends on damage, so only AtEnd shows that the content is complete.
        if (!stream->AtEnd()) {
            entries.clear();
            return false;
        }
        entries.push_back(std::move(e));
    }
    return true;
}

}  // namespace office
