// Playing short sounds: our own RIFF WAV reader (PCM, 8 or 16 bit, mono or stereo) and
// playback to an ALSA device on a worker thread, or waited for. The volume is the
// program's own: it scales the samples before they are played.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace sound {

struct TWave {
    int Channels = 0;
    int SampleRate = 0;
    int BitsPerSample = 0;
    QByteArray Samples;  // interleaved; 8 bit unsigned, 16 bit signed little-endian
};

// An empty text when Bytes hold a wave we can play, else what is wrong.
QString ReadWave(const QByteArray& Bytes, TWave& Wave);

// Per channel, 0 (silent) to 65535 (as recorded).
void SetVolume(std::uint16_t Left, std::uint16_t Right);
std::uint16_t LeftVolume();
std::uint16_t RightVolume();
// The samples at the current volume.
QByteArray ScaledSamples(const TWave& Wave);

// The ALSA device sounds go to ("default"; tests use "null").
void SetDevice(const QString& Name);

// Plays the file: on a worker thread (a new sound ends the one still playing), or on the
// caller's thread when Synchronous. An empty text, or the reason it cannot be played
// (a missing file, another kind of file, no sound device).
QString PlayFile(const QString& FileName, bool Synchronous);
// Waits until the sound playing on the worker thread has ended.
void WaitForSound();

}  // namespace sound
