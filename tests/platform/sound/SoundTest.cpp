// Sounds: the WAV reader's accepted and refused files, the program's volume applied to
// 8 and 16 bit samples per channel, and playing to ALSA's "null" device, waited for or
// on the worker thread.
#include "platform/sound/Sound.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

namespace sound_test {

// The buffer gets its full size first because qToLittleEndian writes the bytes in place, whatever
// the byte order of the machine.
QByteArray Le32(std::uint32_t v)
{
    QByteArray b(4, 0);
    qToLittleEndian(v, b.data());
    return b;
}
QByteArray Le16(std::uint16_t v)
{
    QByteArray b(2, 0);
    qToLittleEndian(v, b.data());
    return b;
}

// The size field counts the body without the padding byte: "abc" is stored with size 3 but takes
// 12 bytes, made of 4 for the id, 4 for the size, 3 of body and 1 of padding.
QByteArray Chunk(const char* Id, const QByteArray& Body)
{
    QByteArray c = QByteArray(Id) + Le32(std::uint32_t(Body.size())) + Body;
    if (Body.size() % 2)
        c += '\0';
    return c;
}

QByteArray Format(int Tag, int Channels, int Rate, int Bits)
{
    // Bytes for one sample of all channels: 16 bit stereo gives 2 * 16 / 8 = 4, and at 8000 Hz a
    // byte rate of 32000.
    const int block = Channels * Bits / 8;
    return Chunk("fmt ", Le16(std::uint16_t(Tag)) + Le16(std::uint16_t(Channels)) + Le32(std::uint32_t(Rate)) +
                             Le32(std::uint32_t(Rate * block)) + Le16(std::uint16_t(block)) +
                             Le16(std::uint16_t(Bits)));
}

QByteArray Riff(const QByteArray& Chunks)
{
    // The RIFF size covers the word WAVE and the chunks, but not the eight bytes before it.
    return "RIFF" + Le32(std::uint32_t(4 + Chunks.size())) + "WAVE" + Chunks;
}

class Sound : public ::testing::Test {
protected:
    void SetUp() override { sound::SetDevice(QStringLiteral("null")); }
    void TearDown() override
    {
        // A sound may still be playing on the worker thread, so it is waited for before the shared
        // volume and device are put back for the next test.
        sound::WaitForSound();
        sound::SetVolume(0xFFFF, 0xFFFF);
        sound::SetDevice(QStringLiteral("default"));
    }
};

TEST_F(Sound, TheReaderAcceptsPcmAndSaysWhatIsWrongOtherwise)
{
    const QByteArray samples16 = Le16(1000) + Le16(std::uint16_t(-1000)) + Le16(2) + Le16(4);
    // An empty error text means the sound was read. The cut short case ends inside the samples: 12
    // bytes of RIFF header, 24 of format and 8 of data header make 44, so 50 bytes hold only 6 of
    // the 8 sample bytes.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* error;  // empty: read
    } cases[] = {
        {"16 bit stereo", Riff(Format(1, 2, 8000, 16) + Chunk("data", samples16)), ""},
        {"8 bit mono after an odd chunk", Riff(Format(1, 1, 11025, 8) + Chunk("LIST", "abc") + Chunk("data", "\x80\x90")),
         ""},
        {"no RIFF", QByteArray("plain text, no sound"), "This is no WAV sound file"},
        {"compressed", Riff(Format(3, 1, 8000, 32) + Chunk("data", samples16)),
         "Only uncompressed (PCM) WAV sounds can be played"},
        {"24 bit", Riff(Format(1, 1, 8000, 24) + Chunk("data", "abc")),
         "Only 8 or 16 bit mono or stereo WAV sounds can be played"},
        {"data first", Riff(Chunk("data", samples16) + Format(1, 1, 8000, 16)), "The WAV file's format is missing"},
        {"cut short", Riff(Format(1, 1, 8000, 16) + Chunk("data", samples16)).left(50), "The WAV file is cut short"},
        {"no data", Riff(Format(1, 1, 8000, 16)), "The WAV file holds no sound"},
    };
    for (const auto& c : cases) {
        sound::TWave wave;
        EXPECT_EQ(sound::ReadWave(c.bytes, wave), QString::fromLatin1(c.error)) << c.name;
    }
    sound::TWave wave;
    ASSERT_TRUE(sound::ReadWave(cases[0].bytes, wave).isEmpty());
    EXPECT_EQ(wave.Channels, 2);
    EXPECT_EQ(wave.SampleRate, 8000);
    EXPECT_EQ(wave.Samples, samples16);
}

TEST_F(Sound, TheProgramsVolumeScalesEachChannel)
{
    sound::TWave stereo;
    stereo.Channels = 2;
    stereo.BitsPerSample = 16;
    // Samples alternate left and right, so 1000 and -30000 belong to the left channel, -1000 and
    // 30000 to the right.
    stereo.Samples = Le16(1000) + Le16(std::uint16_t(-1000)) + Le16(std::uint16_t(-30000)) + Le16(30000);
    // The left volume comes first. Full volume must leave samples exactly as they are, and 0 turns
    // the right channel into zeros.
    sound::SetVolume(0xFFFF, 0);
    EXPECT_EQ(sound::ScaledSamples(stereo), Le16(1000) + Le16(0) + Le16(std::uint16_t(-30000)) + Le16(0));
    // 32768 of 65535 is a little over half: -1000 scales to about -500.008 and must give -500, so
    // negative results are not rounded down.
    sound::SetVolume(32768, 32768);
    EXPECT_EQ(sound::ScaledSamples(stereo),
              Le16(500) + Le16(std::uint16_t(-500)) + Le16(std::uint16_t(-15000)) + Le16(15000));

    sound::TWave mono8;
    mono8.Channels = 1;
    mono8.BitsPerSample = 8;
    // 8 bit samples are unsigned around 0x80. The length is given because the last byte is zero
    // and would otherwise be taken for the end of the string.
    mono8.Samples = QByteArray("\x80\xFF\x00", 3);
    sound::SetVolume(0, 0);
    EXPECT_EQ(sound::ScaledSamples(mono8), QByteArray("\x80\x80\x80", 3)) << "silence is the middle value";
    EXPECT_EQ(sound::LeftVolume(), 0);
}

TEST_F(Sound, FilesPlayToTheDeviceOrSayWhyNot)
{
    testsupport::TempHome home;
    const QString wav = home.file(QStringLiteral("beep.wav"));
    QFile file(wav);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 1600 bytes are 800 samples of 16 bits, a tenth of a second at 8000 Hz.
    file.write(Riff(Format(1, 1, 8000, 16) + Chunk("data", QByteArray(1600, '\0'))));
    file.close();
    // True waits for the sound to end, false leaves it to the worker thread; an empty answer means
    // no error.
    EXPECT_EQ(sound::PlayFile(wav, true), QString());
    EXPECT_EQ(sound::PlayFile(wav, false), QString());
    EXPECT_EQ(sound::PlayFile(wav, false), QString()) << "a new sound replaces the playing one";
    sound::WaitForSound();

    const QString text = home.file(QStringLiteral("notes.mp3"));
    QFile other(text);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("ID3 not a wave");
    other.close();
    EXPECT_EQ(sound::PlayFile(text, true), QStringLiteral("This is no WAV sound file: ") + text);
    // A file that cannot be opened is reported by the call itself, even when the sound is not
    // waited for.
    EXPECT_EQ(sound::PlayFile(home.file(QStringLiteral("none.wav")), false),
              QStringLiteral("Cannot open the sound file \"%1\"").arg(home.file(QStringLiteral("none.wav"))));

    sound::SetDevice(QStringLiteral("no_such_device"));
    EXPECT_TRUE(sound::PlayFile(wav, true).startsWith(QLatin1String("Cannot open the sound device")));
}

// A sound animation stored in a chart names its file: a device that never ends was read
// until memory ran out. Only a regular file is read.
TEST_F(Sound, ADeviceThatNeverEndsIsNotRead)
{
    // The path exists and can be opened, so the refusal has its own message, different from the
    // one for a file that cannot be opened.
    EXPECT_EQ(sound::PlayFile(QStringLiteral("/dev/zero"), true),
              QStringLiteral("The sound file \"/dev/zero\" is not a sound of a size that can be played"));
}

}  // namespace sound_test
