// The RIFF AVI 1.0 writer and reader; Motion-JPEG frames through the platform's JPEG coder.
#include "platform/video/Avi.h"
#include "platform/jpeg/JpegCoder.h"
#include "platform/video/MediaDecoder.h"

#include <QFile>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

namespace Video {

namespace {

constexpr std::uint32_t kRIFF = MakeFourCC('R', 'I', 'F', 'F');
constexpr std::uint32_t kLIST = MakeFourCC('L', 'I', 'S', 'T');
constexpr std::uint32_t kAVI = MakeFourCC('A', 'V', 'I', ' ');
constexpr std::uint32_t kHdrl = MakeFourCC('h', 'd', 'r', 'l');
constexpr std::uint32_t kAvih = MakeFourCC('a', 'v', 'i', 'h');
constexpr std::uint32_t kStrl = MakeFourCC('s', 't', 'r', 'l');
constexpr std::uint32_t kStrh = MakeFourCC('s', 't', 'r', 'h');
constexpr std::uint32_t kStrf = MakeFourCC('s', 't', 'r', 'f');
constexpr std::uint32_t kMovi = MakeFourCC('m', 'o', 'v', 'i');
constexpr std::uint32_t kRec = MakeFourCC('r', 'e', 'c', ' ');
constexpr std::uint32_t kIdx1 = MakeFourCC('i', 'd', 'x', '1');
constexpr std::uint32_t kJunk = MakeFourCC('J', 'U', 'N', 'K');
// Files carry the code in either case; isMjpg accepts both, while a compressing stream stores
// HandlerMJPG.
constexpr std::uint32_t kMjpgLower = MakeFourCC('m', 'j', 'p', 'g');
// FileOpen leaves this many bytes blank and Complete fills them later, so movi keeps its place:
// its list header starts at 2048, its code at 2056 and the first chunk at 2060.
constexpr int kHeaderReserve = 2048;  // hdrl and a JUNK pad before the movi list
constexpr std::uint32_t kHasIndex = 0x10;
// A decoded frame is held whole: beyond the toolkit's image allocation limit (256 MB)
// a stream is refused.
constexpr qint64 kMaxFrameBytes = qint64(256) * 1024 * 1024;

// Process-wide limit on the size of written files, tested in WriteChunk. The default is 2^31 - 1
// bytes, which keeps sizes and offsets within the format's 32-bit fields.
std::int64_t gSizeLimit = 0x7FFFFFFF;

void put16(QByteArray& b, std::uint16_t v)
{
    b.append(char(v & 0xFF)).append(char(v >> 8));
}
void put32(QByteArray& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}
// The caller must have checked that four bytes are there. The cast to an unsigned byte matters
// where char is signed: 0xFF would otherwise widen to all ones and spoil the upper bytes.
std::uint32_t get32(const char* p)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | std::uint8_t(p[i]);
    return v;
}
std::uint16_t get16(const char* p)
{
    return std::uint16_t(std::uint8_t(p[0]) | std::uint8_t(p[1]) << 8);
}

bool isMjpg(std::uint32_t Code)
{
    return Code == HandlerMJPG || Code == kMjpgLower;
}

// The pixels of a plain 24/32-bit frame as JPEG, rows top-down.
QByteArray encodeJpeg(const std::uint8_t* Pixels, const BitmapInfoHeader& H, int Quality)
{
    const int w = H.Width, h = std::abs(H.Height), bytes = H.BitCount / 8;
    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words,
    // so 16 bytes for 15 used.
    const int stride = ((w * H.BitCount + 31) / 32) * 4;
    return Jpeg::Encode(w, h, Quality, [&](int y, unsigned char* rgb) {
        const std::uint8_t* src = Pixels + std::size_t(H.Height > 0 ? h - 1 - y : y) * std::size_t(stride);
        for (int x = 0; x < w; ++x) {
            rgb[std::size_t(x) * 3] = src[x * bytes + 2];
            rgb[std::size_t(x) * 3 + 1] = src[x * bytes + 1];
            rgb[std::size_t(x) * 3 + 2] = src[x * bytes];
        }
    });
}

// A JPEG picture into 32-bit bottom-up pixels of the given size; false when it is not one.
bool decodeJpeg(const QByteArray& Data, int W, int H, std::uint8_t* Out)
{
    // A frame is the stream's size: a picture declaring any other size is refused
    // before a line of it is decoded (a few bytes can declare 65,500 x 65,500).
    const auto accept = [W, H](int width, int height) { return width == W && height == H; };
    const auto row = [W, H, Out](int y, const unsigned char* rgb) {
        std::uint8_t* dst = Out + std::size_t(H - 1 - y) * std::size_t(W) * 4;
        for (int x = 0; x < W; ++x) {
            dst[x * 4] = rgb[std::size_t(x) * 3 + 2];
            dst[x * 4 + 1] = rgb[std::size_t(x) * 3 + 1];
            dst[x * 4 + 2] = rgb[std::size_t(x) * 3];
            dst[x * 4 + 3] = 0xFF;
        }
    };
    return Jpeg::Decode(Data, accept, row) == Jpeg::DecodeResult::Decoded;
}

}  // namespace

// Outside the unnamed namespace: File, seen from other units, holds a list of them.
struct IndexEntry {
    std::uint32_t Id;
    std::uint32_t Flags;
    std::int64_t Position;  // of the chunk's data
    // Without the pad byte. A size of 0 makes StreamGetFrame repeat the picture it holds.
    std::uint32_t Size;
};

// --- objects ------------------------------------------------------------------------------------

class Stream {
public:
    // Not owned. Streams do not keep their file alive, so a stream must not be used after the
    // file's last release.
    File* Owner = nullptr;
    Stream* Target = nullptr;  // a compressing stream writes into this one
    // For the file's own stream this is a bare count, as the File owns the object; a compressing
    // stream is deleted when it reaches zero.
    int References = 1;
    StreamInfo Info;
    QByteArray Format;             // the stored frame format
    BitmapInfoHeader InputFormat;  // what a compressing stream receives
    CompressOptions Options;
    bool Compressing = false;
};

class File {
public:
    QFile Disk;
    bool Writing = false;
    // Set when a write fails part-way. The disk position then no longer matches Frames, so
    // WriteChunk refuses all further chunks.
    bool Broken = false;
    int References = 1;
    std::unique_ptr<Stream> Video;  // the one video stream
    std::vector<IndexEntry> Frames;
    std::uint32_t LargestChunk = 0;
    std::int64_t MoviStart = 0;  // of the "movi" code
    // A file our reader cannot read, read through the media libraries.
    std::unique_ptr<MediaDecoder> Media;

    Result WriteChunk(std::uint32_t Id, const char* Data, std::int64_t Size, unsigned Flags);
    void Complete();
    Result Parse();
};

class FrameDecoder {
public:
    // Not owned: the stream and its file must outlive the decoder, since StreamGetFrame goes
    // through both.
    Stream* Source = nullptr;
    // Points either at the file's decoder or at OwnMedia; null when frames are decoded here.
    MediaDecoder* Media = nullptr;  // frames through the media libraries
    std::unique_ptr<MediaDecoder> OwnMedia;
    BitmapInfoHeader Format;
    // StreamGetFrame returns a pointer into this buffer, so a frame lasts only until the next one
    // is decoded or the decoder is closed.
    QByteArray Frame;  // header and pixels of the last frame
    bool HasFrame = false;
};

QString FourCCToString(std::uint32_t Code)
{
    QString s;
    for (int i = 0; i < 4; ++i)
        s.append(QChar(char((Code >> (8 * i)) & 0xFF)));
    return s;
}

// Short text is padded with spaces and longer text cut, so "DIB" gives the code 'D', 'I', 'B', '
// '. Empty text gives 0 rather than four spaces.
std::uint32_t StringToFourCC(const QString& Text)
{
    if (Text.isEmpty())
        return 0;
    char c[4] = {' ', ' ', ' ', ' '};
    for (int i = 0; i < 4 && i < Text.size(); ++i)
        c[i] = char(Text.at(i).unicode() & 0xFF);
    return MakeFourCC(c[0], c[1], c[2], c[3]);
}

QByteArray BitmapInfoHeader::ToBytes() const
{
    QByteArray b;
    put32(b, Size);
    put32(b, std::uint32_t(Width));
    put32(b, std::uint32_t(Height));
    put16(b, Planes);
    put16(b, BitCount);
    put32(b, Compression);
    put32(b, SizeImage);
    put32(b, std::uint32_t(XPelsPerMeter));
    put32(b, std::uint32_t(YPelsPerMeter));
    put32(b, ClrUsed);
    put32(b, ClrImportant);
    return b;
}

// Fails below 40 bytes and then leaves H untouched. Bytes after the first 40 are ignored, so a
// format with extra codec data still parses.
bool BitmapInfoHeader::FromBytes(const QByteArray& Bytes, BitmapInfoHeader& H)
{
    if (Bytes.size() < 40)
        return false;
    const char* p = Bytes.constData();
    H.Size = get32(p);
    H.Width = std::int32_t(get32(p + 4));
    H.Height = std::int32_t(get32(p + 8));
    H.Planes = get16(p + 12);
    H.BitCount = get16(p + 14);
    H.Compression = get32(p + 16);
    H.SizeImage = get32(p + 20);
    H.XPelsPerMeter = std::int32_t(get32(p + 24));
    H.YPelsPerMeter = std::int32_t(get32(p + 28));
    H.ClrUsed = get32(p + 32);
    H.ClrImportant = get32(p + 36);
    return true;
}

std::int64_t FileSizeLimit()
{
    return gSizeLimit;
}

void SetFileSizeLimit(std::int64_t Bytes)
{
    gSizeLimit = Bytes;
}

void FileInit() {}
void FileExit() {}

// --- writing ----------------------------------------------------------------------------------

Result File::WriteChunk(std::uint32_t Id, const char* Data, std::int64_t Size, unsigned Flags)
{
    // Chunks start on even offsets, so an odd size takes a zero byte that the size field does not
    // count: 1001 bytes occupy 1002.
    const std::int64_t padded = Size + (Size & 1);
    // The finished file must stay below the limit with this frame, its index entry and
    // the index header.
    const std::int64_t after = Disk.pos() + 8 + padded + 8 + std::int64_t(Frames.size() + 1) * 16;
    // Reaching the limit does not set Broken, as nothing was written: a smaller frame may still
    // fit. For a first frame of 1000 bytes at 2060 the sum is 2060 + 8 + 1000 + 8 + 16 = 3092.
    if (Broken || after > gSizeLimit)
        return ErrorFileWrite;
    QByteArray head;
    put32(head, Id);
    put32(head, std::uint32_t(Size));
    const std::int64_t at = Disk.pos();
    if (Disk.write(head) != 8 || Disk.write(Data, Size) != Size || ((Size & 1) && Disk.write("\0", 1) != 1)) {
        Broken = true;
        return ErrorFileWrite;
    }
    // Recorded only once the whole chunk has been written, so the index does not name a partial
    // frame. Position skips the 8-byte chunk header.
    Frames.push_back({Id, Flags, at + 8, std::uint32_t(Size)});
    LargestChunk = std::max(LargestChunk, std::uint32_t(Size));
    return ResultOk;
}

// Runs from the last FileRelease of a file being written. The frames are already in place; only
// now are their count, the largest chunk and the list sizes known.
void File::Complete()
{
    // The index, then the list sizes, then the headers in the reserved space.
    QByteArray index;
    put32(index, kIdx1);
    put32(index, std::uint32_t(Frames.size() * 16));
    for (const IndexEntry& e : Frames) {
        put32(index, e.Id);
        put32(index, e.Flags);
        // Steps back from the data to the chunk header, then counts from the movi code: the first
        // frame has its data at 2068, so 2068 - 8 - 2056 = 4.
        put32(index, std::uint32_t(e.Position - 8 - MoviStart));
        put32(index, e.Size);
    }
    // Taken before the index is written, since idx1 lies outside the movi list.
    const std::int64_t moviEnd = Disk.pos();
    Disk.write(index);
    const std::int64_t fileEnd = Disk.pos();

    const Stream* s = Video.get();
    StreamInfo info = s ? s->Info : StreamInfo{};
    QByteArray format = s ? s->Format : QByteArray();
    BitmapInfoHeader fmt;
    BitmapInfoHeader::FromBytes(format, fmt);
    info.Length = std::uint32_t(Frames.size());
    info.SuggestedBufferSize = LargestChunk;

    QByteArray avih;
    // Microseconds per frame: Scale 1 and Rate 25 give 40000. A rate of 0 would divide by zero, so
    // 0 is stored instead.
    put32(avih, info.Rate ? std::uint32_t(1000000.0 * info.Scale / info.Rate) : 0);
    put32(avih, 0);
    put32(avih, 0);
    put32(avih, kHasIndex);
    put32(avih, std::uint32_t(Frames.size()));
    put32(avih, 0);
    put32(avih, 1);
    put32(avih, LargestChunk);
    put32(avih, std::uint32_t(fmt.Width));
    put32(avih, std::uint32_t(std::abs(fmt.Height)));
    for (int i = 0; i < 4; ++i)
        put32(avih, 0);

    QByteArray strh;
    put32(strh, info.Type);
    put32(strh, info.Handler);
    put32(strh, info.Flags);
    put16(strh, 0);
    put16(strh, 0);
    put32(strh, 0);
    put32(strh, info.Scale);
    put32(strh, info.Rate);
    put32(strh, info.Start);
    put32(strh, info.Length);
    put32(strh, info.SuggestedBufferSize);
    put32(strh, std::uint32_t(info.Quality));
    put32(strh, 0);
    put16(strh, std::uint16_t(info.FrameLeft));
    put16(strh, std::uint16_t(info.FrameTop));
    put16(strh, std::uint16_t(info.FrameRight));
    put16(strh, std::uint16_t(info.FrameBottom));

    // The size field leaves out the header and the pad byte, but an enclosing list does count the
    // pad, as it measures the finished bytes.
    auto chunk = [](std::uint32_t Id, const QByteArray& Data) {
        QByteArray b;
        put32(b, Id);
        put32(b, std::uint32_t(Data.size()));
        b.append(Data);
        if (Data.size() & 1)
            b.append('\0');
        return b;
    };
    auto list = [](std::uint32_t Type, const QByteArray& Data) {
        QByteArray b;
        put32(b, kLIST);
        put32(b, std::uint32_t(Data.size() + 4));
        put32(b, Type);
        b.append(Data);
        return b;
    };
    const QByteArray strl = list(kStrl, chunk(kStrh, strh) + chunk(kStrf, format));
    const QByteArray hdrl = list(kHdrl, chunk(kAvih, avih) + strl);
    QByteArray head;
    put32(head, kRIFF);
    put32(head, std::uint32_t(fileEnd - 8));
    put32(head, kAVI);
    head.append(hdrl);
    // Pads the header up to the movi list. With a 40-byte format, head holds 212 bytes here, so
    // junk is 2048 - 212 - 8 = 1828.
    const int junk = kHeaderReserve - int(head.size()) - 8;
    put32(head, kJunk);
    put32(head, std::uint32_t(junk));
    head.append(QByteArray(junk, '\0'));
    put32(head, kLIST);
    put32(head, std::uint32_t(moviEnd - (kHeaderReserve + 8)));
    put32(head, kMovi);
    Disk.seek(0);
    Disk.write(head);
    Disk.close();
}

Result FileOpen(File** Out, const QString& FileName, unsigned Mode)
{
    *Out = nullptr;
    auto f = std::make_unique<File>();
    f->Disk.setFileName(FileName);
    f->Writing = (Mode & ModeWrite) != 0;
    if (f->Writing) {
        if (!f->Disk.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return ErrorFileOpen;
        // The blank header and an empty movi list; Complete later overwrites both with the real
        // sizes, and frames are appended from 2060 on.
        QByteArray head(kHeaderReserve, '\0');
        put32(head, kLIST);
        put32(head, 4);
        put32(head, kMovi);
        if (f->Disk.write(head) != head.size())
            return ErrorFileWrite;
        f->MoviStart = kHeaderReserve + 8;
    } else {
        if (!f->Disk.open(QIODevice::ReadOnly))
            return ErrorFileOpen;
        if (const Result r = f->Parse(); r != ResultOk) {
            // Another container (MPEG, an AVI of a kind we do not read) may still play.
            f->Video.reset();
            // Parse may fail with the stream and these entries partly filled; they describe
            // nothing once Media takes over.
            f->Frames.clear();
            f->Media = MediaDecoder::Open(FileName);
            if (!f->Media)
                return r;
            f->Video = std::make_unique<Stream>();
            f->Video->Owner = f.get();
            StreamInfo& i = f->Video->Info;
            i.Type = StreamTypeVideo;
            i.Handler = f->Media->CodecTag();
            i.Scale = f->Media->Scale();
            i.Rate = f->Media->Rate();
            i.Length = std::uint32_t(f->Media->FrameCount());
            i.FrameRight = std::int32_t(f->Media->Width());
            i.FrameBottom = std::int32_t(f->Media->Height());
            BitmapInfoHeader format;
            format.Width = f->Media->Width();
            format.Height = f->Media->Height();
            format.Compression = f->Media->CodecTag();
            f->Video->Format = format.ToBytes();
        }
    }
    *Out = f.release();
    return ResultOk;
}

int FileRelease(File* F)
{
    if (!F)
        return 0;
    // Only the last reference finishes the file, so a written file lacks its headers and index
    // until then. Deleting it also frees its video stream, whatever that stream's own count says.
    const int left = --F->References;
    if (left > 0)
        return left;
    if (F->Writing && F->Disk.isOpen())
        F->Complete();
    delete F;
    return 0;
}

Result FileCreateStream(File* F, Stream** Out, const StreamInfo& Info)
{
    *Out = nullptr;
    if (!F || !F->Writing || F->Video)
        return ErrorBadParam;
    F->Video = std::make_unique<Stream>();
    F->Video->Owner = F;
    F->Video->Info = Info;
    *Out = F->Video.get();
    return ResultOk;
}

// The new stream stores nothing in the file by itself: StreamSetFormat passes the format on to
// Source, and frames go to Source's file. It belongs to the caller, who frees it with
// StreamRelease.
Result MakeCompressedStream(Stream** Out, Stream* Source, const CompressOptions& Options)
{
    *Out = nullptr;
    if (!Source || !Source->Owner)
        return ErrorBadParam;
    if (!isMjpg(Options.Handler))
        return ErrorNoCompressor;
    auto* s = new Stream;
    s->Target = Source;
    s->Owner = Source->Owner;
    s->Options = Options;
    s->Compressing = true;
    *Out = s;
    return ResultOk;
}

Result StreamSetFormat(Stream* S, int, const void* Format, int FormatSize)
{
    if (!S || !Format || FormatSize < 40)
        return ErrorBadParam;
    const QByteArray bytes(static_cast<const char*>(Format), FormatSize);
    if (!S->Compressing) {
        S->Format = bytes;
        return ResultOk;
    }
    BitmapInfoHeader in;
    BitmapInfoHeader::FromBytes(bytes, in);
    if (!CompressorAccepts(HandlerMJPG, in))
        return ErrorBadFormat;
    S->InputFormat = in;
    // The file's stream gets the format of what is stored: MJPG, 24 bits and a positive height,
    // whatever the input's row order. InputFormat keeps the original, which StreamWrite needs to
    // read the rows, so this call must come before the first frame.
    BitmapInfoHeader out = in;
    out.Height = std::abs(in.Height);
    out.BitCount = 24;
    out.Compression = HandlerMJPG;
    out.SizeImage = std::uint32_t(out.Width) * std::uint32_t(out.Height) * 3;
    S->Target->Format = out.ToBytes();
    S->Target->Info.Handler = HandlerMJPG;
    return ResultOk;
}

// Appends one frame per call; the position argument is unused, so the order of calls is the order
// of frames. The counts are cleared first, so they read 0 after an error.
Result StreamWrite(Stream* S, int, int Samples, const void* Data, int Bytes, unsigned Flags, int* SamplesWritten,
                   int* BytesWritten)
{
    if (SamplesWritten)
        *SamplesWritten = 0;
    if (BytesWritten)
        *BytesWritten = 0;
    if (!S || !S->Owner || !S->Owner->Writing || Samples != 1 || !Data || Bytes < 0)
        return ErrorBadParam;
    QByteArray chunk;
    const char* bytes = static_cast<const char*>(Data);
    std::int64_t size = Bytes;
    std::uint32_t id = MakeFourCC('0', '0', 'd', 'b');
    if (S->Compressing) {
        const BitmapInfoHeader& in = S->InputFormat;
        // The bytes a full frame takes with padded rows: 640 x 480 at 24 bits needs 1920 * 480 =
        // 921600. A shorter buffer is refused, as encodeJpeg reads every row.
        const std::int64_t need = std::int64_t(((in.Width * in.BitCount + 31) / 32) * 4) * std::abs(in.Height);
        if (in.Width <= 0 || Bytes < need)
            return ErrorBadFormat;
        // The option counts in hundredths: 7500 becomes 75 for the coder.
        chunk = encodeJpeg(static_cast<const std::uint8_t*>(Data), in, int(S->Options.Quality / 100));
        if (chunk.isEmpty())
            return ErrorBadFormat;
        // By AVI custom the last letters tell compressed frames (dc) from plain ones (db); 00 is
        // the stream number.
        id = MakeFourCC('0', '0', 'd', 'c');
        Flags |= KeyFrame;  // every JPEG frame stands alone
        bytes = chunk.constData();
        size = chunk.size();
    }
    if (const Result r = S->Owner->WriteChunk(id, bytes, size, Flags); r != ResultOk)
        return r;
    if (SamplesWritten)
        *SamplesWritten = 1;
    if (BytesWritten)
        *BytesWritten = int(size);
    return ResultOk;
}

int StreamRelease(Stream* S)
{
    if (!S)
        return 0;
    const int left = --S->References;
    if (left <= 0 && S->Compressing)
        delete S;  // the file's own stream goes with the file
    return std::max(left, 0);
}

// --- reading ----------------------------------------------------------------------------------

Result File::Parse()
{
    const std::int64_t size = Disk.size();
    QByteArray head = Disk.read(12);
    if (head.size() != 12 || get32(head.constData()) != kRIFF || get32(head.constData() + 8) != kAVI)
        return ErrorBadFormat;
    // The RIFF size leaves out its own 8 bytes. The smaller of it and the real size is used, which
    // copes with a cut-off file and ignores data after the RIFF.
    const std::int64_t end = std::min<std::int64_t>(size, 8 + std::int64_t(get32(head.constData() + 4)));
    int streamNumber = -1, streamCount = 0;
    std::int64_t moviData = -1, moviEnd = -1;
    QByteArray index;

    // Walks the chunks between From and To; lists are entered where they matter. Lists
    // nest a level or two in real files: a file nesting them deeper is not followed (each
    // level costs stack, and a few bytes make a level).
    constexpr int kMaxNesting = 8;
    std::function<bool(std::int64_t, std::int64_t, int)> walk = [&](std::int64_t From, std::int64_t To, int Depth) {
        if (Depth > kMaxNesting)
            return false;
        std::int64_t pos = From;
        while (pos + 8 <= To) {
            Disk.seek(pos);
            const QByteArray h = Disk.read(8);
            if (h.size() != 8)
                return false;
            const std::uint32_t id = get32(h.constData());
            std::int64_t len = get32(h.constData() + 4);
            if (pos + 8 + len > To) {
                if (id != kLIST)
                    return true;  // a cut-off chunk at the end: use what came before
                len = To - pos - 8;  // a cut-off list: use what it holds
            }
            const std::int64_t next = pos + 8 + len + (len & 1);
            if (id == kLIST) {
                const QByteArray t = Disk.read(4);
                if (t.size() != 4)
                    return false;
                const std::uint32_t type = get32(t.constData());
                if (type == kHdrl && !walk(pos + 12, pos + 8 + len, Depth + 1))
                    return false;
                if (type == kStrl) {
                    ++streamCount;
                    if (!walk(pos + 12, pos + 8 + len, Depth + 1))
                        return false;
                }
                // Only noted, not entered: the frames are found later through the index or by
                // scan. The first movi list wins.
                if (type == kMovi && moviData < 0) {
                    MoviStart = pos + 8;
                    moviData = pos + 12;
                    moviEnd = pos + 8 + len;
                }
            } else if (id == kStrh && len >= 48 && streamNumber < 0) {
                const QByteArray b = Disk.read(std::min<std::int64_t>(len, 56));
                // The first video stream wins; an audio stream before it has only raised
                // streamCount. With audio first, video is the second strl, so streamNumber is 1.
                if (get32(b.constData()) == StreamTypeVideo) {
                    streamNumber = streamCount - 1;
                    Video = std::make_unique<Stream>();
                    Video->Owner = this;
                    StreamInfo& i = Video->Info;
                    i.Type = StreamTypeVideo;
                    i.Handler = get32(b.constData() + 4);
                    i.Flags = get32(b.constData() + 8);
                    i.Scale = get32(b.constData() + 20);
                    i.Rate = get32(b.constData() + 24);
                    i.Start = get32(b.constData() + 28);
                    i.Length = get32(b.constData() + 32);
                    i.SuggestedBufferSize = get32(b.constData() + 36);
                    i.Quality = std::int32_t(get32(b.constData() + 40));
                    if (b.size() >= 56) {
                        i.FrameLeft = std::int16_t(get16(b.constData() + 48));
                        i.FrameTop = std::int16_t(get16(b.constData() + 50));
                        i.FrameRight = std::int16_t(get16(b.constData() + 52));
                        i.FrameBottom = std::int16_t(get16(b.constData() + 54));
                    }
                }
            } else if (id == kStrf && Video && Video->Format.isEmpty() && streamNumber == streamCount - 1) {
                // The count test ties this format to the strl that gave the chosen strh, and the
                // 64 KB cap bounds what a damaged length can make us read.
                Video->Format = Disk.read(std::min<std::int64_t>(len, 1 << 16));
            } else if (id == kIdx1 && index.isEmpty()) {
                index = Disk.read(len);
            }
            pos = next;
        }
        return true;
    };
    if (!walk(12, end, 0) || !Video || moviData < 0)
        return ErrorBadFormat;

    // Chunk codes begin with the stream's two-digit number: stream 1 gives '0', '1'. Both db and
    // dc pass, as only the d is tested.
    const char tens = char('0' + streamNumber / 10), ones = char('0' + streamNumber % 10);
    auto isFrame = [&](std::uint32_t Id) {
        const char c0 = char(Id & 0xFF), c1 = char((Id >> 8) & 0xFF), c2 = char((Id >> 16) & 0xFF);
        return c0 == tens && c1 == ones && (c2 == 'd');
    };
    // Reads a chunk header and checks that the chunk lies wholly within the file. It leaves the
    // disk position just after the header, which scan relies on to read a list's type.
    auto chunkAt = [&](std::int64_t Pos, std::uint32_t& Id, std::uint32_t& Len) {
        if (Pos < 0 || Pos + 8 > size)
            return false;
        Disk.seek(Pos);
        const QByteArray h = Disk.read(8);
        if (h.size() != 8)
            return false;
        Id = get32(h.constData());
        Len = get32(h.constData() + 4);
        return Pos + 8 + std::int64_t(Len) <= size;
    };
    if (index.size() >= 16) {
        // Offsets count from the "movi" code in most files, from the file start in some.
        std::int64_t base = MoviStart;
        for (int i = 0; i + 16 <= index.size(); i += 16) {
            const std::uint32_t id = get32(index.constData() + i);
            if (!isFrame(id))
                continue;
            std::uint32_t cid = 0, clen = 0;
            const std::int64_t off = get32(index.constData() + i + 8);
            // The first frame entry decides for the whole index: if the chunk header there carries
            // the same code, offsets count from movi, else from the file start.
            if (!(chunkAt(MoviStart + off, cid, clen) && cid == id))
                base = 0;
            break;
        }
        for (int i = 0; i + 16 <= index.size(); i += 16) {
            const std::uint32_t id = get32(index.constData() + i);
            if (!isFrame(id))
                continue;
            const std::int64_t at = base + std::int64_t(get32(index.constData() + i + 8));
            std::uint32_t cid = 0, clen = 0;
            if (!chunkAt(at, cid, clen))
                continue;
            // The size comes from the chunk header, not from the index, and entries pointing
            // outside the file have been dropped.
            Frames.push_back({id, get32(index.constData() + i + 4), at + 8, clen});
        }
    }
    if (Frames.empty()) {
        // No usable index: the frames in the order of the movi list.
        std::function<void(std::int64_t, std::int64_t, int)> scan = [&](std::int64_t From, std::int64_t To, int Depth) {
            if (Depth > kMaxNesting)
                return;
            std::int64_t pos = From;
            std::uint32_t id = 0, len = 0;
            while (pos + 8 <= To && chunkAt(pos, id, len)) {
                if (id == kLIST) {
                    const QByteArray t = Disk.read(4);
                    if (t.size() == 4 && get32(t.constData()) == kRec)
                        scan(pos + 12, pos + 8 + len, Depth + 1);
                } else if (isFrame(id)) {
                    // Without an index there are no flags to read, so each frame is taken as a key
                    // frame.
                    Frames.push_back({id, KeyFrame, pos + 8, len});
                }
                pos += 8 + std::int64_t(len) + (len & 1);
            }
        };
        scan(moviData, std::min(moviEnd, size), 0);
    }
    // Frames are numbered in int from the header's first frame on (the player counts up to
    // the start plus the frame count): a start that leaves no room for them is damage.
    if (std::int64_t(Video->Info.Start) + std::int64_t(Frames.size()) > std::numeric_limits<int>::max())
        return ErrorBadFormat;
    return ResultOk;
}

// Only the single video stream of a file opened for reading can be had. Each success adds a
// reference that the caller gives back with StreamRelease.
Result FileGetStream(File* F, Stream** Out, std::uint32_t Type, int Index)
{
    *Out = nullptr;
    if (!F || F->Writing || !F->Video || Type != StreamTypeVideo || Index != 0)
        return ErrorNoData;
    ++F->Video->References;
    *Out = F->Video.get();
    return ResultOk;
}

Result StreamInfoOf(Stream* S, StreamInfo& Info)
{
    if (!S)
        return ErrorBadParam;
    Info = S->Info;
    return ResultOk;
}

int StreamStart(Stream* S)
{
    return S ? int(S->Info.Start) : -1;
}

// Counts the frames actually found, which may differ from Info.Length, the header's claim.
int StreamLength(Stream* S)
{
    if (!S || !S->Owner)
        return 0;
    return S->Owner->Media ? S->Owner->Media->FrameCount() : int(S->Owner->Frames.size());
}

// Chooses between two ways of decoding: plain 24- or 32-bit and Motion-JPEG frames are decoded
// here, the rest by MediaDecoder, as is a file that Parse could not read. Null means that the
// format is unreadable or refused.
FrameDecoder* StreamGetFrameOpen(Stream* S)
{
    BitmapInfoHeader f;
    if (!S || !S->Owner || S->Owner->Writing || !BitmapInfoHeader::FromBytes(S->Format, f))
        return nullptr;
    const bool plain = f.Compression == 0 && (f.BitCount == 24 || f.BitCount == 32);
    if (S->Owner->Media || (!plain && !isMjpg(f.Compression))) {
        // Frames our reader cannot decode go through the media libraries.
        auto d = std::make_unique<FrameDecoder>();
        d->Source = S;
        d->Media = S->Owner->Media.get();
        if (!d->Media) {
            // The file parsed, but its codec is not ours: a second decoder opens the same file by
            // name and belongs to this FrameDecoder.
            d->OwnMedia = MediaDecoder::Open(S->Owner->Disk.fileName());
            d->Media = d->OwnMedia.get();
        }
        if (!d->Media)
            return nullptr;
        d->Format.Width = d->Media->Width();
        d->Format.Height = d->Media->Height();
        return d.release();
    }
    // Bounds each side before the product is tested against kMaxFrameBytes. There, 8192 x 8192
    // pixels of 4 bytes are exactly 256 MB and still pass.
    if (f.Width <= 0 || f.Height == 0 || f.Width > 32768 || std::abs(f.Height) > 32768)
        return nullptr;
    // The decoded frame (32-bit pixels) must be affordable; larger streams are refused.
    if (qint64(f.Width) * std::abs(qint64(f.Height)) * 4 > kMaxFrameBytes)
        return nullptr;
    auto* d = new FrameDecoder;
    d->Source = S;
    d->Format = f;
    return d;
}

const std::uint8_t* StreamGetFrame(FrameDecoder* D, int Position)
{
    if (!D)
        return nullptr;
    File* file = D->Source->Owner;
    // Positions count from the stream's start: with Start 10, position 10 is entry 0 and position
    // 9 gives null.
    const std::int64_t i = std::int64_t(Position) - D->Source->Info.Start;
    if (D->Media) {
        if (i < 0 || i >= D->Media->FrameCount())
            return nullptr;
        BitmapInfoHeader out;
        out.Width = D->Format.Width;
        out.Height = D->Format.Height;
        out.SizeImage = std::uint32_t(out.Width) * std::uint32_t(out.Height) * 4;
        QByteArray frame = out.ToBytes();
        // The result is a 40-byte header with the pixels straight after it. It is built in a local
        // buffer, so a failed decode leaves the last good frame in place.
        frame.resize(40 + qsizetype(out.SizeImage));
        if (!D->Media->Decode(int(i), reinterpret_cast<std::uint8_t*>(frame.data() + 40)))
            return nullptr;
        D->Frame = frame;
        D->HasFrame = true;
        return reinterpret_cast<const std::uint8_t*>(D->Frame.constData());
    }
    if (i < 0 || i >= std::int64_t(file->Frames.size()))
        return nullptr;
    const IndexEntry& e = file->Frames[std::size_t(i)];
    if (e.Size == 0)  // a dropped frame repeats the one before
        return D->HasFrame ? reinterpret_cast<const std::uint8_t*>(D->Frame.constData()) : nullptr;
    file->Disk.seek(e.Position);
    const QByteArray data = file->Disk.read(e.Size);
    if (data.size() != qsizetype(e.Size))
        return nullptr;
    const BitmapInfoHeader& f = D->Format;
    const int w = f.Width, h = std::abs(f.Height);
    BitmapInfoHeader out;
    out.Width = w;
    out.Height = h;
    out.SizeImage = std::uint32_t(w) * std::uint32_t(h) * 4;
    QByteArray frame = out.ToBytes();
    frame.resize(40 + qsizetype(out.SizeImage));
    auto* pixels = reinterpret_cast<std::uint8_t*>(frame.data() + 40);
    if (f.Compression == 0) {
        const int bytes = f.BitCount / 8;
        const int stride = ((w * f.BitCount + 31) / 32) * 4;
        if (data.size() < qsizetype(stride) * h)
            return nullptr;
        for (int y = 0; y < h; ++y) {
            // Output rows go bottom-up; a top-down source (negative height) is turned.
            const auto* src = reinterpret_cast<const std::uint8_t*>(data.constData())
                              + std::size_t(f.Height > 0 ? y : h - 1 - y) * std::size_t(stride);
            std::uint8_t* dst = pixels + std::size_t(y) * std::size_t(w) * 4;
            for (int x = 0; x < w; ++x) {
                dst[x * 4] = src[x * bytes];
                dst[x * 4 + 1] = src[x * bytes + 1];
                dst[x * 4 + 2] = src[x * bytes + 2];
                dst[x * 4 + 3] = 0xFF;
            }
        }
    } else {
        // resize leaves the new bytes unset; clearing them means that a row the coder does not
        // deliver is zero rather than leftover memory.
        std::memset(pixels, 0, out.SizeImage);
        if (!decodeJpeg(data, w, h, pixels))
            return nullptr;
    }
    D->Frame = frame;
    D->HasFrame = true;
    return reinterpret_cast<const std::uint8_t*>(D->Frame.constData());
}

// Frees OwnMedia with it, but not a decoder borrowed from the file; null is allowed.
void StreamGetFrameClose(FrameDecoder* D)
{
    delete D;
}

std::vector<CompressorInfo> Compressors()
{
    return {{HandlerMJPG, QStringLiteral("Motion JPEG")}};
}

// Tells what encodeJpeg can read: uncompressed rows of 3 or 4 bytes a pixel. Either sign of height
// will do, zero will not. StreamSetFormat asks this before it stores an input format.
bool CompressorAccepts(std::uint32_t Handler, const BitmapInfoHeader& Format)
{
    return isMjpg(Handler) && Format.Compression == 0 && (Format.BitCount == 24 || Format.BitCount == 32)
           && Format.Width > 0 && Format.Height != 0;
}

}  // namespace Video
