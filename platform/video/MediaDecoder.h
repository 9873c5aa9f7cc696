// Video files our own AVI reader cannot decode (other compressors, other containers such
// as MPEG), decoded frame by frame through the system's media libraries (FFmpeg), which are
// loaded by name on first use. Frames come out as our reader gives them: 32-bit pixels,
// rows bottom-up.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>

namespace Video {

class MediaDecoder {
public:
    // The file's first video stream, or nullptr when the libraries are missing, the file
    // holds no video the libraries can decode, or its frames would be too large.
    static std::unique_ptr<MediaDecoder> Open(const QString& FileName);
    ~MediaDecoder();

    int Width() const;
    int Height() const;
    int FrameCount() const;
    // Frames per second as Rate / Scale.
    std::uint32_t Rate() const;
    std::uint32_t Scale() const;
    // The compressor's four-character code as the file gives it (0 when it gives none).
    std::uint32_t CodecTag() const;
    // Frame Index (0 .. FrameCount - 1) into Out, Width x Height x 4 bytes, rows bottom-up;
    // false when it cannot be decoded.
    bool Decode(int Index, std::uint8_t* Out);

    struct State;

private:
    explicit MediaDecoder(std::unique_ptr<State> S);
    std::unique_ptr<State> d;
};

// Whether the media libraries load (the first call loads them).
bool MediaLibrariesAvailable();
// Tests: behave as if the libraries were missing.
void SetMediaLibrariesDisabled(bool Disabled);

}  // namespace Video
