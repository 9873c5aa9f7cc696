// AVI 1.0 video files of our own: one video stream of device-independent bitmap frames,
// written uncompressed or through the built-in Motion-JPEG compressor, and read back as
// 32-bit bottom-up frames (other videos through the media libraries). The calls follow the shape of the desktop's video-file
// library (files and streams with reference counts, result codes, a frame decoder), so
// that the chart's video tools keep their call sequence.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace Video {

using Result = std::uint32_t;  // 0: success
constexpr Result ResultOk = 0;
constexpr Result ErrorBadFormat = 0x80044066;
constexpr Result ErrorBadParam = 0x8004406A;
constexpr Result ErrorFileRead = 0x8004406D;
constexpr Result ErrorFileWrite = 0x8004406E;
constexpr Result ErrorFileOpen = 0x8004406F;
constexpr Result ErrorNoCompressor = 0x80044071;
constexpr Result ErrorNoData = 0x80044074;

// Open modes.
constexpr unsigned ModeRead = 0x0000;
constexpr unsigned ModeShareDenyWrite = 0x0020;
constexpr unsigned ModeWrite = 0x0001;
constexpr unsigned ModeCreate = 0x1000;

// Frame flags.
constexpr unsigned KeyFrame = 0x10;

constexpr std::uint32_t MakeFourCC(char a, char b, char c, char d)
{
    return std::uint32_t(std::uint8_t(a)) | std::uint32_t(std::uint8_t(b)) << 8 | std::uint32_t(std::uint8_t(c)) << 16
           | std::uint32_t(std::uint8_t(d)) << 24;
}
constexpr std::uint32_t StreamTypeVideo = MakeFourCC('v', 'i', 'd', 's');
constexpr std::uint32_t CompressorTypeVideo = MakeFourCC('v', 'i', 'd', 'c');
constexpr std::uint32_t HandlerMJPG = MakeFourCC('M', 'J', 'P', 'G');

// The code's four characters, lowest byte first.
QString FourCCToString(std::uint32_t Code);
// The first four characters of Text as a code, padded with blanks (0 for an empty text).
std::uint32_t StringToFourCC(const QString& Text);

// The 40-byte bitmap information header of a frame format.
struct BitmapInfoHeader {
    std::uint32_t Size = 40;
    std::int32_t Width = 0;
    std::int32_t Height = 0;  // above 0: rows bottom-up
    std::uint16_t Planes = 1;
    std::uint16_t BitCount = 32;
    std::uint32_t Compression = 0;  // 0: plain pixels
    std::uint32_t SizeImage = 0;
    std::int32_t XPelsPerMeter = 0;
    std::int32_t YPelsPerMeter = 0;
    std::uint32_t ClrUsed = 0;
    std::uint32_t ClrImportant = 0;
    QByteArray ToBytes() const;
    static bool FromBytes(const QByteArray& Bytes, BitmapInfoHeader& Header);
};

struct StreamInfo {
    std::uint32_t Type = 0;
    std::uint32_t Handler = 0;
    std::uint32_t Flags = 0;
    std::uint32_t Scale = 1;
    std::uint32_t Rate = 0;
    std::uint32_t Start = 0;
    std::uint32_t Length = 0;
    std::uint32_t SuggestedBufferSize = 0;
    std::int32_t Quality = -1;  // 0 .. 10000
    std::int32_t FrameLeft = 0, FrameTop = 0, FrameRight = 0, FrameBottom = 0;
};

struct CompressOptions {
    std::uint32_t Type = 0;
    std::uint32_t Handler = 0;
    std::uint32_t KeyFrameEvery = 0;
    std::uint32_t Quality = 0;  // 0 .. 10000
    std::uint32_t Flags = 0;
};

class File;
class Stream;
class FrameDecoder;

void FileInit();
void FileExit();
// Opens (ModeRead, ModeShareDenyWrite) or creates (ModeWrite | ModeCreate) a file. A file
// that is not an AVI file we read opens through the media libraries when they play it.
Result FileOpen(File** Out, const QString& FileName, unsigned Mode);
// Drops one reference; the last one closes the file (a written file is completed then).
// Returns the references left.
int FileRelease(File* F);
Result FileCreateStream(File* F, Stream** Out, const StreamInfo& Info);
Result FileGetStream(File* F, Stream** Out, std::uint32_t Type, int Index);
// A stream that compresses what is written to it into Source; ErrorNoCompressor for a
// handler we do not have.
Result MakeCompressedStream(Stream** Out, Stream* Source, const CompressOptions& Options);
Result StreamSetFormat(Stream* S, int Position, const void* Format, int FormatSize);
// Writes Samples frames at Start; the data is one frame in the stream's format.
Result StreamWrite(Stream* S, int Start, int Samples, const void* Data, int Bytes, unsigned Flags,
                   int* SamplesWritten, int* BytesWritten);
int StreamRelease(Stream* S);
Result StreamInfoOf(Stream* S, StreamInfo& Info);
int StreamStart(Stream* S);
int StreamLength(Stream* S);
// A decoder to 32-bit bottom-up frames; nullptr for formats we cannot decode (plain
// pixels of 24 or 32 bits and Motion-JPEG are decoded here, other compressors through the
// system's media libraries when they are there).
FrameDecoder* StreamGetFrameOpen(Stream* S);
// The frame as a packed bitmap (header, then pixels); nullptr when it cannot be read. The
// data stays valid until the next call or the decoder's closing.
const std::uint8_t* StreamGetFrame(FrameDecoder* D, int Position);
void StreamGetFrameClose(FrameDecoder* D);

struct CompressorInfo {
    std::uint32_t Handler = 0;
    QString Name;
};
// The compressors this layer has (Motion-JPEG).
std::vector<CompressorInfo> Compressors();
// Whether the compressor takes frames of this format.
bool CompressorAccepts(std::uint32_t Handler, const BitmapInfoHeader& Format);

// The largest file a recording may reach (2 GiB less one byte); tests lower it.
std::int64_t FileSizeLimit();
void SetFileSizeLimit(std::int64_t Bytes);

}  // namespace Video
