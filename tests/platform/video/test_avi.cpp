// AVI files: our writer's files read back frame by frame (exact without compression,
// close with Motion-JPEG), files as other programs write them (24-bit, top-down, no
// index), refused formats and damaged files, and the size limit that closes a recording.
#include "platform/video/Avi.h"
#include "platform/video/MediaDecoder.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace avi_test {

using namespace Video;

// A 32-bit bottom-up frame whose pixels encode the frame number and position.
QByteArray Frame(int W, int H, int N)
{
    QByteArray b(W * H * 4, '\0');
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            auto* p = reinterpret_cast<std::uint8_t*>(b.data()) + (y * W + x) * 4;
            p[0] = std::uint8_t(x * 8);
            p[1] = std::uint8_t(y * 8);
            p[2] = std::uint8_t(N * 20);
            p[3] = 0xFF;
        }
    return b;
}

// The media libraries count as missing while it lives: our own reader alone.
struct NoMediaLibraries {
    NoMediaLibraries() { SetMediaLibrariesDisabled(true); }
    ~NoMediaLibraries() { SetMediaLibrariesDisabled(false); }
};

// Writes Count frames of W x H; Handler 0 stores them as they are.
Result Record(const QString& Path, int W, int H, int Count, std::uint32_t Handler = 0)
{
    File* f = nullptr;
    if (Result r = FileOpen(&f, Path, ModeWrite | ModeCreate))
        return r;
    StreamInfo info;
    info.Type = StreamTypeVideo;
    info.Handler = Handler;
    info.Scale = 40;
    info.Rate = 1000;
    info.FrameRight = W;
    info.FrameBottom = H;
    Stream* s = nullptr;
    Stream* c = nullptr;
    Result result = FileCreateStream(f, &s, info);
    Stream* target = s;
    if (!result && Handler) {
        CompressOptions o;
        o.Type = StreamTypeVideo;
        o.Handler = Handler;
        o.Quality = 9000;
        result = MakeCompressedStream(&c, s, o);
        target = c;
    }
    BitmapInfoHeader format;
    format.Width = W;
    format.Height = H;
    const QByteArray fb = format.ToBytes();
    if (!result)
        result = StreamSetFormat(target, 0, fb.constData(), int(fb.size()));
    for (int n = 0; n < Count && !result; ++n) {
        const QByteArray px = Frame(W, H, n);
        result = StreamWrite(target, n, 1, px.constData(), int(px.size()), KeyFrame, nullptr, nullptr);
    }
    if (c)
        StreamRelease(c);
    StreamRelease(s);
    FileRelease(f);
    return result;
}

struct Reader {
    File* f = nullptr;
    Stream* s = nullptr;
    FrameDecoder* d = nullptr;
    Result opened = ResultOk;
    explicit Reader(const QString& Path)
    {
        opened = FileOpen(&f, Path, ModeShareDenyWrite);
        if (!opened)
            opened = FileGetStream(f, &s, StreamTypeVideo, 0);
        if (!opened)
            d = StreamGetFrameOpen(s);
    }
    ~Reader()
    {
        StreamGetFrameClose(d);
        StreamRelease(s);
        FileRelease(f);
    }
    // The pixel (x, y from the bottom) of frame N: blue, green, red.
    std::array<int, 3> Pixel(int N, int X, int Y, int W)
    {
        const std::uint8_t* p = StreamGetFrame(d, N);
        if (!p)
            return {-1, -1, -1};
        const std::uint8_t* q = p + 40 + (Y * W + X) * 4;
        return {q[0], q[1], q[2]};
    }
};

TEST(AviTest, UncompressedFramesComeBackExactly)
{
    testsupport::TempHome home;
    const QString path = home.file(QStringLiteral("plain.avi"));
    ASSERT_EQ(Record(path, 16, 12, 10), ResultOk);
    Reader r(path);
    ASSERT_EQ(r.opened, ResultOk);
    ASSERT_NE(r.d, nullptr);
    StreamInfo info;
    ASSERT_EQ(StreamInfoOf(r.s, info), ResultOk);
    EXPECT_EQ(info.Scale, 40u);
    EXPECT_EQ(info.Rate, 1000u);
    EXPECT_EQ(info.FrameRight, 16);
    EXPECT_EQ(StreamStart(r.s), 0);
    EXPECT_EQ(StreamLength(r.s), 10);
    for (int n : {0, 4, 9}) {
        const QByteArray expected = Frame(16, 12, n);
        const std::uint8_t* p = StreamGetFrame(r.d, n);
        ASSERT_NE(p, nullptr);
        BitmapInfoHeader h;
        BitmapInfoHeader::FromBytes(QByteArray(reinterpret_cast<const char*>(p), 40), h);
        EXPECT_EQ(h.Width, 16);
        EXPECT_EQ(h.Height, 12);
        EXPECT_EQ(h.BitCount, 32);
        EXPECT_EQ(std::memcmp(p + 40, expected.constData(), std::size_t(expected.size())), 0) << n;
    }
    EXPECT_EQ(StreamGetFrame(r.d, 10), nullptr);
    EXPECT_EQ(StreamGetFrame(r.d, -1), nullptr);

    // The chunks are where a plain RIFF walk finds them.
    const QByteArray bytes = testsupport::readFile(path);
    EXPECT_TRUE(bytes.startsWith("RIFF"));
    EXPECT_EQ(bytes.mid(8, 4), QByteArray("AVI "));
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(bytes.constData() + 4), std::uint32_t(bytes.size() - 8));
    EXPECT_TRUE(bytes.contains("00db"));
    EXPECT_TRUE(bytes.contains("idx1"));
}

TEST(AviTest, MotionJpegFramesComeBackClose)
{
    testsupport::TempHome home;
    const QString path = home.file(QStringLiteral("mjpg.avi"));
    ASSERT_EQ(Record(path, 32, 24, 3, HandlerMJPG), ResultOk);
    Reader r(path);
    ASSERT_NE(r.d, nullptr);
    StreamInfo info;
    StreamInfoOf(r.s, info);
    EXPECT_EQ(info.Handler, HandlerMJPG);
    for (int n = 0; n < 3; ++n)
        for (auto [x, y] : {std::pair{0, 0}, std::pair{20, 10}, std::pair{31, 23}}) {
            const auto px = r.Pixel(n, x, y, 32);
            EXPECT_NEAR(px[0], x * 8, 12) << n << " " << x;
            EXPECT_NEAR(px[1], y * 8, 12);
            EXPECT_NEAR(px[2], n * 20, 12);
        }
    EXPECT_TRUE(testsupport::readFile(path).contains("00dc"));
}

TEST(AviTest, CompressorsAndRefusedHandlers)
{
    const auto list = Compressors();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(FourCCToString(list[0].Handler), QStringLiteral("MJPG"));
    EXPECT_EQ(list[0].Name, QStringLiteral("Motion JPEG"));
    EXPECT_EQ(StringToFourCC(QStringLiteral("ab")), MakeFourCC('a', 'b', ' ', ' '));
    EXPECT_EQ(StringToFourCC(QString()), 0u);
    testsupport::TempHome home;
    EXPECT_EQ(Record(home.file(QStringLiteral("x.avi")), 8, 8, 1, MakeFourCC('X', 'V', 'I', 'D')), ErrorNoCompressor);
    File* f = nullptr;
    EXPECT_EQ(FileOpen(&f, home.file(QStringLiteral("missing.avi")), ModeShareDenyWrite), ErrorFileOpen);
    EXPECT_EQ(f, nullptr);
}

// A file as another program may write it: 24-bit rows top-down, a "rec " list, no index.
QByteArray ForeignFile(int W, int H, std::uint32_t Compression, int Frames)
{
    auto le32 = [](std::uint32_t v) {
        QByteArray b(4, 0);
        qToLittleEndian(v, b.data());
        return b;
    };
    auto chunk = [&](const char* id, const QByteArray& d) {
        QByteArray b = QByteArray(id, 4) + le32(std::uint32_t(d.size())) + d;
        if (d.size() & 1)
            b.append('\0');
        return b;
    };
    auto list = [&](const char* type, const QByteArray& d) {
        return QByteArray("LIST") + le32(std::uint32_t(d.size() + 4)) + QByteArray(type, 4) + d;
    };
    QByteArray strh = QByteArray("vids") + le32(0) + QByteArray(12, 0) + le32(1) + le32(25) + le32(0)
                      + le32(std::uint32_t(Frames)) + QByteArray(20, 0);
    BitmapInfoHeader f;
    f.Width = W;
    f.Height = -H;
    f.BitCount = 24;
    f.Compression = Compression;
    const int stride = ((W * 24 + 31) / 32) * 4;
    QByteArray movi;
    for (int n = 0; n < Frames; ++n) {
        QByteArray px(stride * H, '\0');
        for (int y = 0; y < H; ++y)  // top row first
            for (int x = 0; x < W; ++x) {
                px[y * stride + x * 3] = char(n * 40);
                px[y * stride + x * 3 + 1] = char(y * 10);
                px[y * stride + x * 3 + 2] = char(x * 10);
            }
        movi += list("rec ", chunk("00db", px));
    }
    const QByteArray body = QByteArray("AVI ")
                            + list("hdrl", chunk("avih", QByteArray(56, 0))
                                               + list("strl", chunk("strh", strh) + chunk("strf", f.ToBytes())))
                            + list("movi", movi);
    return QByteArray("RIFF") + le32(std::uint32_t(body.size())) + body;
}

TEST(AviTest, ReadsTopDownTwentyFourBitFilesWithoutIndex)
{
    testsupport::TempHome home;
    const QString path = home.file(QStringLiteral("foreign.avi"));
    ASSERT_TRUE(testsupport::writeFile(path, ForeignFile(5, 3, 0, 2)));
    Reader r(path);
    ASSERT_NE(r.d, nullptr);
    EXPECT_EQ(StreamLength(r.s), 2);
    // Bottom row of the output is the last row of the file (y = 2).
    EXPECT_EQ(r.Pixel(1, 4, 0, 5), (std::array<int, 3>{40, 20, 40}));
    EXPECT_EQ(r.Pixel(0, 1, 2, 5), (std::array<int, 3>{0, 0, 10}));
}

TEST(AviTest, RefusesOtherFormatsAndDamagedFiles)
{
    testsupport::TempHome home;
    const QString other = home.file(QStringLiteral("other.avi"));
    ASSERT_TRUE(testsupport::writeFile(other, ForeignFile(4, 4, MakeFourCC('X', 'V', 'I', 'D'), 1)));
    {
        NoMediaLibraries alone;
        Reader r(other);
        EXPECT_EQ(r.opened, ResultOk);
        EXPECT_EQ(r.d, nullptr);  // we cannot decode it
    }
    const QString junk = home.file(QStringLiteral("junk.avi"));
    ASSERT_TRUE(testsupport::writeFile(junk, QByteArray("RIFF\x10\0\0\0WAVEfmt ")));
    File* f = nullptr;
    EXPECT_EQ(FileOpen(&f, junk, ModeShareDenyWrite), ErrorBadFormat);

    // A file cut in the middle of its frames: what is whole still reads.
    const QString cut = home.file(QStringLiteral("cut.avi"));
    const QByteArray whole = ForeignFile(6, 6, 0, 4);
    ASSERT_TRUE(testsupport::writeFile(cut, whole.left(whole.size() - 30)));
    Reader r(cut);
    ASSERT_NE(r.d, nullptr);
    EXPECT_EQ(StreamLength(r.s), 3);
    EXPECT_NE(StreamGetFrame(r.d, 2), nullptr);
}

TEST(AviTest, SizeLimitStopsWritingAndLeavesAValidFile)
{
    testsupport::TempHome home;
    const QString path = home.file(QStringLiteral("limit.avi"));
    const std::int64_t saved = FileSizeLimit();
    // Room for the headers and three frames of 8 x 8 x 4 bytes, not four.
    SetFileSizeLimit(2048 + 12 + 3 * (8 + 256) + 8 + 4 * 16);
    const Result r = Record(path, 8, 8, 10);
    SetFileSizeLimit(saved);
    EXPECT_EQ(r, ErrorFileWrite);
    Reader read(path);
    ASSERT_NE(read.d, nullptr);
    EXPECT_EQ(StreamLength(read.s), 3);
    EXPECT_NE(StreamGetFrame(read.d, 2), nullptr);
    EXPECT_LE(QFile(path).size(), 2048 + 12 + 3 * (8 + 256) + 8 + 4 * 16);
}

// tests/data/hostile/mjpg_frame_larger_than_stream.avi: a 16 x 16 Motion-JPEG stream whose
// second frame is a JPEG declaring 65,500 x 65,500 (every line of it was decoded, 7 s a
// frame on the player's timer). Such a frame is refused before a line is decoded.
TEST(AviTest, AFrameWhosePictureIsNotTheStreamsSizeIsRefused)
{
    Reader r(testsupport::dataPath(QStringLiteral("hostile/mjpg_frame_larger_than_stream.avi")));
    ASSERT_EQ(r.opened, ResultOk);
    ASSERT_NE(r.d, nullptr);
    ASSERT_EQ(StreamLength(r.s), 2);
    EXPECT_EQ(r.Pixel(0, 5, 5, 16), (std::array<int, 3>{128, 128, 128})) << "the proper frame is flat grey";
    EXPECT_EQ(StreamGetFrame(r.d, 1), nullptr);
}

// A stream whose frames would not fit the image allocation limit (256 MB of 32-bit
// pixels) is not opened for decoding: 32,768 x 32,768 would take 4 GB for each frame.
TEST(AviTest, AStreamOfFramesTooLargeToHoldIsNotDecoded)
{
    testsupport::TempHome home;
    QByteArray bytes = testsupport::readFile(testsupport::dataPath(QStringLiteral("hostile/mjpg_frame_larger_than_stream.avi")));
    // The frame size stands in the stream format ("strf": width, height after its size).
    const qsizetype strf = bytes.indexOf("strf");
    ASSERT_GT(strf, 0);
    for (const int side : {8192, 32768}) {
        qToLittleEndian<qint32>(side, bytes.data() + strf + 12);
        qToLittleEndian<qint32>(side, bytes.data() + strf + 16);
        const QString path = home.file(QStringLiteral("big.avi"));
        ASSERT_TRUE(testsupport::writeFile(path, bytes));
        Reader r(path);
        ASSERT_EQ(r.opened, ResultOk);
        EXPECT_EQ(r.d != nullptr, side == 8192) << side;
    }
}

// The stream header's first frame number is taken as it stands and the frames are numbered
// on from it in int (the player's last frame is the first plus the count less one).
// tests/data/hostile/first_frame_beyond_int_range.avi (found by fuzzing) starts at 2^31,
// which the player's frame numbers overflowed; a start that leaves no room for the
// stream's frames is refused as damage, one that does is read.
TEST(AviTest, AFirstFrameNumberLeavingNoRoomForTheFramesIsRefused)
{
    File* found = nullptr;
    EXPECT_EQ(FileOpen(&found, testsupport::dataPath(QStringLiteral("hostile/first_frame_beyond_int_range.avi")),
                       ModeShareDenyWrite),
              ErrorBadFormat);
    EXPECT_EQ(found, nullptr);

    testsupport::TempHome home;
    QByteArray bytes = ForeignFile(4, 4, 0, 2);
    const qsizetype start = bytes.indexOf("strh") + 8 + 28;
    struct Case {
        std::uint32_t first;
        bool read;
    };
    for (const Case& c : {Case{0x7FFFFFFD, true}, Case{0x7FFFFFFE, false}, Case{0x80000000, false},
                          Case{0xFFFFFFFF, false}}) {
        qToLittleEndian<quint32>(c.first, bytes.data() + start);
        const QString path = home.file(QStringLiteral("start.avi"));
        ASSERT_TRUE(testsupport::writeFile(path, bytes));
        if (!c.read) {
            // The media libraries read such a file with its frames numbered from 0.
            Reader media(path);
            if (media.opened == ResultOk) {
                EXPECT_EQ(StreamStart(media.s), 0) << c.first;
                EXPECT_EQ(StreamLength(media.s), 2) << c.first;
            }
        }
        NoMediaLibraries alone;
        Reader r(path);
        EXPECT_EQ(r.opened, c.read ? ResultOk : ErrorBadFormat) << c.first;
        if (!c.read)
            continue;
        EXPECT_EQ(StreamStart(r.s), 0x7FFFFFFD);
        EXPECT_EQ(StreamLength(r.s), 2);
        EXPECT_EQ(r.Pixel(0x7FFFFFFE, 0, 0, 4)[0], 40) << "the second frame";
        EXPECT_EQ(StreamGetFrame(r.d, std::numeric_limits<int>::min()), nullptr);
    }
}

// Videos our own reader cannot decode play through the media libraries: an AVI file of
// another compressor (8-bit grey "Y800" frames, rows top-down), and a file that is no AVI
// file at all. Frames come out as ours do (32-bit, bottom-up), in any order asked.
class MediaVideo : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!MediaLibrariesAvailable())
            GTEST_SKIP() << "the media libraries are not installed";
    }
    // The grey of frame N at (x, y from the top).
    static char Grey(int N, int X, int Y) { return char(N * 50 + Y * 10 + X); }
    testsupport::TempHome home_;
};

TEST_F(MediaVideo, AnotherCompressorsAviFilePlaysFrameByFrame)
{
    const int w = 4, h = 3, count = 4;
    const QString path = home_.file(QStringLiteral("grey.avi"));
    const std::uint32_t y800 = MakeFourCC('Y', '8', '0', '0');
    {
        File* f = nullptr;
        ASSERT_EQ(FileOpen(&f, path, ModeWrite | ModeCreate), ResultOk);
        StreamInfo info;
        info.Type = StreamTypeVideo;
        info.Handler = y800;
        info.Scale = 1;
        info.Rate = 10;
        Stream* s = nullptr;
        ASSERT_EQ(FileCreateStream(f, &s, info), ResultOk);
        BitmapInfoHeader format;
        format.Width = w;
        format.Height = h;
        format.BitCount = 8;
        format.Compression = y800;
        const QByteArray fb = format.ToBytes();
        ASSERT_EQ(StreamSetFormat(s, 0, fb.constData(), int(fb.size())), ResultOk);
        for (int n = 0; n < count; ++n) {
            QByteArray px(w * h, '\0');
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    px[y * w + x] = Grey(n, x, y);
            ASSERT_EQ(StreamWrite(s, n, 1, px.constData(), int(px.size()), KeyFrame, nullptr, nullptr), ResultOk);
        }
        StreamRelease(s);
        FileRelease(f);
    }
    {
        NoMediaLibraries alone;
        Reader r(path);
        EXPECT_EQ(r.opened, ResultOk);
        EXPECT_EQ(r.d, nullptr) << "our own reader does not decode it";
    }
    Reader r(path);
    ASSERT_NE(r.d, nullptr);
    EXPECT_EQ(StreamStart(r.s), 0);
    EXPECT_EQ(StreamLength(r.s), count);
    for (const int n : {0, 1, 3, 2, 2, 0}) {
        const std::uint8_t* frame = StreamGetFrame(r.d, n);
        ASSERT_NE(frame, nullptr) << n;
        BitmapInfoHeader header;
        BitmapInfoHeader::FromBytes(QByteArray(reinterpret_cast<const char*>(frame), 40), header);
        EXPECT_EQ(header.Width, w);
        EXPECT_EQ(header.Height, h);
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{3, 0}, std::pair{1, 2}}) {
            const std::uint8_t* p = frame + 40 + ((h - 1 - y) * w + x) * 4;
            const int grey = std::uint8_t(Grey(n, x, y));
            EXPECT_EQ((std::array<int, 4>{p[0], p[1], p[2], p[3]}), (std::array<int, 4>{grey, grey, grey, 255}))
                << "frame " << n << " at " << x << "," << y;
        }
    }
    EXPECT_EQ(StreamGetFrame(r.d, count), nullptr);
    EXPECT_EQ(StreamGetFrame(r.d, -1), nullptr);
}

TEST_F(MediaVideo, AVideoThatIsNoAviFileOpensWithItsRateAndFrames)
{
    const int w = 4, h = 2, count = 3;
    QByteArray bytes("YUV4MPEG2 W4 H2 F10:1 Ip A1:1 Cmono\n");
    for (int n = 0; n < count; ++n) {
        bytes += "FRAME\n";
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                bytes += Grey(n, x, y);
    }
    const QString path = home_.file(QStringLiteral("grey.y4m"));
    ASSERT_TRUE(testsupport::writeFile(path, bytes));
    {
        NoMediaLibraries alone;
        File* f = nullptr;
        EXPECT_EQ(FileOpen(&f, path, ModeShareDenyWrite), ErrorBadFormat);
    }
    Reader r(path);
    ASSERT_EQ(r.opened, ResultOk);
    ASSERT_NE(r.d, nullptr);
    StreamInfo info;
    StreamInfoOf(r.s, info);
    EXPECT_EQ(info.Type, StreamTypeVideo);
    EXPECT_EQ(double(info.Rate) / info.Scale, 10.0);
    EXPECT_EQ(info.FrameRight, w);
    EXPECT_EQ(info.FrameBottom, h);
    EXPECT_EQ(StreamLength(r.s), count);
    for (const int n : {2, 0, 1})
        EXPECT_EQ(r.Pixel(n, 3, 0, w)[2], std::uint8_t(Grey(n, 3, h - 1))) << n;
}

}  // namespace avi_test
