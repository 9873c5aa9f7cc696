// WAV files as the sound animation plays them: read, then the samples scaled to the
// program's volume (the sound device itself is left out).
#include "FuzzSupport.h"

#include "platform/sound/Sound.h"

#include <QByteArray>

ORMETA_FUZZ_TARGET(fuzz::Start)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    sound::TWave wave;
    if (sound::ReadWave(bytes, wave).isEmpty()) {
        sound::SetVolume(0x8000, 0xFFFF);
        (void)sound::ScaledSamples(wave);
    }
    return 0;
}
