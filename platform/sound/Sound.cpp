/*
 * Loads a WAV file whole, scales its samples to the program's volume and writes them to an ALSA
 * device. PlayFile drives this: ReadWave fills a TWave, ScaledSamples applies the volume, and
 * PlayWave does the output, either on the caller's thread or on the one thread TPlayer holds.
 * Volume and device name are process-wide and are picked up when a sound starts, so a later change
 * reaches only the next sound. A thread still held by TPlayer must be joined through Finish before
 * another is stored.
 */
#include "platform/sound/Sound.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <alsa/asoundlib.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace sound {

namespace {

std::atomic<std::uint16_t> leftVolume{0xFFFF};
std::atomic<std::uint16_t> rightVolume{0xFFFF};

// Guards deviceName(), which SetDevice may change while a worker thread is about to read it.
std::mutex& deviceLock()
{
    static std::mutex lock;
    return lock;
}
QByteArray& deviceName()
{
    static QByteArray name("default");
    return name;
}

std::uint32_t U32(const char* p)
{
    return qFromLittleEndian<std::uint32_t>(p);
}
std::uint16_t U16(const char* p)
{
    return qFromLittleEndian<std::uint16_t>(p);
}

// ALSA's own messages would go to stderr; ours are returned instead.
void Silent(const char*, int, const char*, int, const char*, ...) {}

// Writes the samples to the device; Stop ends early.
QString PlayWave(const TWave& Wave, const QByteArray& Samples, const std::atomic<bool>* Stop)
{
    // Copied under the lock, so that SetDevice does not have to wait while the device is opened or
    // played.
    QByteArray device;
    {
        std::lock_guard<std::mutex> guard(deviceLock());
        device = deviceName();
    }
    static std::once_flag quiet;
    std::call_once(quiet, [] { snd_lib_error_set_handler(&Silent); });
    snd_pcm_t* pcm = nullptr;
    int rc = snd_pcm_open(&pcm, device.constData(), SND_PCM_STREAM_PLAYBACK, 0);
    if (rc < 0)
        return QStringLiteral("Cannot open the sound device: %1").arg(QString::fromUtf8(snd_strerror(rc)));
    // The last two arguments let ALSA resample a rate the device lacks and ask for a latency of
    // 200000 microseconds.
    rc = snd_pcm_set_params(pcm, Wave.BitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE,
                            SND_PCM_ACCESS_RW_INTERLEAVED, unsigned(Wave.Channels), unsigned(Wave.SampleRate), 1,
                            200000);
    if (rc < 0) {
        snd_pcm_close(pcm);
        return QStringLiteral("The sound device refuses the sound: %1").arg(QString::fromUtf8(snd_strerror(rc)));
    }
    const int frameBytes = Wave.Channels * Wave.BitsPerSample / 8;
    const snd_pcm_uframes_t frames = snd_pcm_uframes_t(Samples.size() / frameBytes);
    snd_pcm_uframes_t done = 0;
    QString error;
    while (done < frames && !(Stop && *Stop)) {
        // Stop is looked at only between chunks, so the chunk size bounds the delay: 4096 frames
        // at 44100 Hz are about 93 ms.
        const snd_pcm_uframes_t chunk = std::min<snd_pcm_uframes_t>(frames - done, 4096);
        snd_pcm_sframes_t n = snd_pcm_writei(pcm, Samples.constData() + done * snd_pcm_uframes_t(frameBytes), chunk);
        // After an underrun or a suspend, a successful recovery returns 0: done stays where it is
        // and the same chunk is written again.
        if (n < 0)
            n = snd_pcm_recover(pcm, int(n), 1);
        if (n < 0) {
            error = QStringLiteral("Playing the sound failed: %1").arg(QString::fromUtf8(snd_strerror(int(n))));
            break;
        }
        done += snd_pcm_uframes_t(n);
    }
    // Dropping discards what the device still has queued, so an aborted sound ends at once;
    // draining waits until the queued end has been heard.
    if (Stop && *Stop)
        snd_pcm_drop(pcm);
    else
        snd_pcm_drain(pcm);
    snd_pcm_close(pcm);
    return error;
}

// The worker: one sound at a time.
struct TPlayer {
    // Held by Finish through the whole join, so another caller waits too. The worker never takes
    // it, or the join would deadlock.
    std::mutex Lock;
    std::thread Thread;
    std::atomic<bool> Stop{false};
    // Destroying a std::thread that is still joinable would terminate the program.
    ~TPlayer() { Finish(true); }
    void Finish(bool Abort)
    {
        std::lock_guard<std::mutex> guard(Lock);
        if (!Thread.joinable())
            return;
        Stop = Abort;
        Thread.join();
        // Reset only after the join; otherwise the next sound would stop before its first chunk.
        Stop = false;
    }
};
TPlayer& player()
{
    static TPlayer p;
    return p;
}

}  // namespace

QString ReadWave(const QByteArray& Bytes, TWave& Wave)
{
    const char* b = Bytes.constData();
    if (Bytes.size() < 12 || Bytes.left(4) != "RIFF" || Bytes.mid(8, 4) != "WAVE")
        return QStringLiteral("This is no WAV sound file");
    bool format = false;
    qsizetype at = 12;
    while (at + 8 <= Bytes.size()) {
        const QByteArray id = Bytes.mid(at, 4);
        const std::uint32_t size = U32(b + at + 4);
        const qsizetype body = at + 8;
        // The loop condition keeps body within Bytes, so the difference is not negative. This
        // check keeps the reads below inside the buffer.
        if (size > std::uint32_t(Bytes.size() - body))
            return QStringLiteral("The WAV file is cut short");
        if (id == "fmt ") {
            if (size < 16)
                return QStringLiteral("The WAV file's format is damaged");
            const int tag = U16(b + body);
            Wave.Channels = U16(b + body + 2);
            Wave.SampleRate = int(U32(b + body + 4));
            Wave.BitsPerSample = U16(b + body + 14);
            if (tag != 1)
                return QStringLiteral("Only uncompressed (PCM) WAV sounds can be played");
            // These limits make a frame 1, 2 or 4 bytes, so the later divisions by it are never by
            // zero. A rate too large for int has turned negative and is refused here as well.
            if ((Wave.Channels != 1 && Wave.Channels != 2) || (Wave.BitsPerSample != 8 && Wave.BitsPerSample != 16) ||
                Wave.SampleRate <= 0)
                return QStringLiteral("Only 8 or 16 bit mono or stereo WAV sounds can be played");
            format = true;
        } else if (id == "data") {
            if (!format)
                return QStringLiteral("The WAV file's format is missing");
            const int frameBytes = Wave.Channels * Wave.BitsPerSample / 8;
            // An incomplete last frame is cut off: 10 bytes of 16 bit stereo, 4 bytes a frame,
            // keep 8.
            Wave.Samples = Bytes.mid(body, qsizetype(size) - qsizetype(size) % frameBytes);
            return {};
        }
        // Chunks are padded to an even length that the size leaves out: a chunk of 5 bytes takes
        // up 6.
        at = body + qsizetype(size) + (size & 1);
    }
    return format ? QStringLiteral("The WAV file holds no sound") : QStringLiteral("The WAV file's format is missing");
}

void SetVolume(std::uint16_t Left, std::uint16_t Right)
{
    leftVolume = Left;
    rightVolume = Right;
}

std::uint16_t LeftVolume()
{
    return leftVolume;
}

std::uint16_t RightVolume()
{
    return rightVolume;
}

QByteArray ScaledSamples(const TWave& Wave)
{
    const std::uint32_t left = leftVolume, right = rightVolume;
    if (left == 0xFFFF && right == 0xFFFF)
        return Wave.Samples;
    QByteArray out = Wave.Samples;
    char* p = out.data();
    const int sampleBytes = Wave.BitsPerSample / 8;
    const qsizetype count = out.size() / sampleBytes;
    for (qsizetype i = 0; i < count; ++i) {
        // Stereo samples alternate left and right, so odd indexes are the right channel; mono
        // follows the left volume alone.
        const std::uint32_t volume = (Wave.Channels == 2 && i % 2 == 1) ? right : left;
        if (sampleBytes == 1) {
            // Unsigned 8 bit samples rest at 128, so they are scaled around it: sample 0 at volume
            // 32768 gives -128 * 32768 / 65535 = -64, stored as 64.
            const int centred = int(std::uint8_t(p[i])) - 128;
            p[i] = char(std::uint8_t(128 + centred * int(volume) / 65535));
        } else {
            const int v = qFromLittleEndian<std::int16_t>(p + 2 * i);
            // The product still fits a 32 bit int: -32768 * 65535 is -2147450880.
            qToLittleEndian<std::int16_t>(std::int16_t(v * int(volume) / 65535), p + 2 * i);
        }
    }
    return out;
}

void SetDevice(const QString& Name)
{
    std::lock_guard<std::mutex> guard(deviceLock());
    deviceName() = Name.toUtf8();
}

QString PlayFile(const QString& FileName, bool Synchronous)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Cannot open the sound file \"%1\"").arg(FileName);
    // The name comes from stored charts: a device that never ends, or a file larger than
    // any sound we play (held whole while it plays), is refused.
    constexpr qint64 kMaxSoundBytes = qint64(256) * 1024 * 1024;
    if (file.isSequential() || !QFileInfo(FileName).isFile() || file.size() > kMaxSoundBytes)
        return QStringLiteral("The sound file \"%1\" is not a sound of a size that can be played").arg(FileName);
    auto wave = std::make_shared<TWave>();
    const QString error = ReadWave(file.readAll(), *wave);
    if (!error.isEmpty())
        return error + QStringLiteral(": ") + FileName;
    const QByteArray samples = ScaledSamples(*wave);
    TPlayer& p = player();
    p.Finish(true);  // a new sound ends the one still playing
    if (Synchronous)
        return PlayWave(*wave, samples, nullptr);
    // Taken only after Finish has returned, because Finish locks the same non-recursive mutex.
    std::lock_guard<std::mutex> guard(p.Lock);
    // The wave and samples are captured by value, since the thread outlives this call; the player
    // is static, so a reference will do.
    p.Thread = std::thread([wave, samples, &p] { PlayWave(*wave, samples, &p.Stop); });
    return {};
}

void WaitForSound()
{
    // Returns at once when no thread is held; otherwise the sound plays to its end, as Stop stays
    // false.
    player().Finish(false);
}

}  // namespace sound
