/*
 * Decodes video files to 32-bit bottom-up frames with the FFmpeg libraries, which are bound at run
 * time rather than linked. Opening a video picks one video stream, reads all its packets once to
 * build a sorted table of frame times, then goes back to the start. A request for a frame looks up
 * its time, seeks only if decoding onward would not do, and decodes until that index is reached.
 * The last frame's index, the drained flag and the file position change together, so requests on
 * one decoder depend on the ones before. Without usable times, frames are counted from the start
 * instead.
 */
#include "platform/video/MediaDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <QFile>

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace Video {

// The libraries are loaded on the first video that needs them, not with the program: few
// runs play a video, and they bring many codec libraries of their own.
struct TLibAv {
    // The pointer types come from the headers through decltype, which is not evaluated, so no
    // link-time reference to the libraries arises.
    decltype(&::avformat_open_input) OpenInput = nullptr;
    decltype(&::avformat_find_stream_info) FindStreamInfo = nullptr;
    decltype(&::av_find_best_stream) FindBestStream = nullptr;
    decltype(&::av_read_frame) ReadFrame = nullptr;
    decltype(&::av_seek_frame) SeekFrame = nullptr;
    decltype(&::avformat_close_input) CloseInput = nullptr;
    decltype(&::avcodec_alloc_context3) AllocContext = nullptr;
    decltype(&::avcodec_parameters_to_context) ParametersToContext = nullptr;
    decltype(&::avcodec_open2) OpenCodec = nullptr;
    decltype(&::avcodec_send_packet) SendPacket = nullptr;
    decltype(&::avcodec_receive_frame) ReceiveFrame = nullptr;
    decltype(&::avcodec_flush_buffers) FlushBuffers = nullptr;
    decltype(&::avcodec_free_context) FreeContext = nullptr;
    decltype(&::av_packet_alloc) PacketAlloc = nullptr;
    decltype(&::av_packet_free) PacketFree = nullptr;
    decltype(&::av_packet_unref) PacketUnref = nullptr;
    decltype(&::av_frame_alloc) FrameAlloc = nullptr;
    decltype(&::av_frame_free) FrameFree = nullptr;
    decltype(&::av_log_set_level) LogSetLevel = nullptr;
    decltype(&::sws_getCachedContext) GetScaler = nullptr;
    decltype(&::sws_scale) ScaleFrame = nullptr;
    decltype(&::sws_freeContext) FreeScaler = nullptr;
};

namespace {

// Two steps are needed: the outer macro expands the version macro to its number before the inner
// one turns it into text.
#define ORMETA_STR2(x) #x
#define ORMETA_STR(x) ORMETA_STR2(x)
// The versions the headers describe: their structures are read directly.
const char* const kAvUtil = "libavutil.so." ORMETA_STR(LIBAVUTIL_VERSION_MAJOR);
const char* const kAvCodec = "libavcodec.so." ORMETA_STR(LIBAVCODEC_VERSION_MAJOR);
const char* const kAvFormat = "libavformat.so." ORMETA_STR(LIBAVFORMAT_VERSION_MAJOR);
const char* const kSwScale = "libswscale.so." ORMETA_STR(LIBSWSCALE_VERSION_MAJOR);

// A decoded frame is held whole: beyond the toolkit's image allocation limit (256 MB) a
// stream is refused, as by our own reader.
constexpr qint64 kMaxMediaFrameBytes = qint64(256) * 1024 * 1024;

bool gDisabled = false;

// Gives false for a library that did not load as well as for a missing symbol, so Load needs no
// separate check of its handles.
template <typename F>
bool Bind(void* library, const char* name, F& function)
{
    function = library ? reinterpret_cast<F>(dlsym(library, name)) : nullptr;
    return function != nullptr;
}

// All or nothing: one missing library or function fails the whole load. After success the handles
// are deliberately not closed, since the bound pointers are valid only while the libraries stay
// loaded.
bool Load(TLibAv& av)
{
    void* util = dlopen(kAvUtil, RTLD_NOW | RTLD_LOCAL);
    void* codec = dlopen(kAvCodec, RTLD_NOW | RTLD_LOCAL);
    void* format = dlopen(kAvFormat, RTLD_NOW | RTLD_LOCAL);
    void* scale = dlopen(kSwScale, RTLD_NOW | RTLD_LOCAL);
    const bool bound = Bind(format, "avformat_open_input", av.OpenInput)
        && Bind(format, "avformat_find_stream_info", av.FindStreamInfo)
        && Bind(format, "av_find_best_stream", av.FindBestStream) && Bind(format, "av_read_frame", av.ReadFrame)
        && Bind(format, "av_seek_frame", av.SeekFrame) && Bind(format, "avformat_close_input", av.CloseInput)
        && Bind(codec, "avcodec_alloc_context3", av.AllocContext)
        && Bind(codec, "avcodec_parameters_to_context", av.ParametersToContext)
        && Bind(codec, "avcodec_open2", av.OpenCodec) && Bind(codec, "avcodec_send_packet", av.SendPacket)
        && Bind(codec, "avcodec_receive_frame", av.ReceiveFrame)
        && Bind(codec, "avcodec_flush_buffers", av.FlushBuffers)
        && Bind(codec, "avcodec_free_context", av.FreeContext) && Bind(codec, "av_packet_alloc", av.PacketAlloc)
        && Bind(codec, "av_packet_free", av.PacketFree) && Bind(codec, "av_packet_unref", av.PacketUnref)
        && Bind(util, "av_frame_alloc", av.FrameAlloc) && Bind(util, "av_frame_free", av.FrameFree)
        && Bind(util, "av_log_set_level", av.LogSetLevel) && Bind(scale, "sws_getCachedContext", av.GetScaler)
        && Bind(scale, "sws_scale", av.ScaleFrame) && Bind(scale, "sws_freeContext", av.FreeScaler);
    if (!bound) {
        for (void* library : {scale, format, codec, util})
            if (library)
                dlclose(library);
        return false;
    }
    av.LogSetLevel(AV_LOG_QUIET);  // a damaged file is told through our own errors
    return true;
}

// Loads at most once, under the lock. The attempt is marked before loading, so a failure is
// remembered and not repeated. The disabled switch is tested first: it hides libraries that are
// already loaded, and it does not use up the attempt.
const TLibAv* LibAv()
{
    static std::mutex lock;
    static TLibAv av;
    static bool tried = false, loaded = false;
    std::lock_guard<std::mutex> guard(lock);
    if (gDisabled)
        return nullptr;
    if (!tried) {
        tried = true;
        loaded = Load(av);
    }
    return loaded ? &av : nullptr;
}

}  // namespace

// Owns everything a decoder allocates. Open fills it step by step and may give up at any point, so
// the destructor must cope with a state that is only partly filled.
struct MediaDecoder::State {
    const TLibAv* Av = nullptr;
    QByteArray Name;
    AVFormatContext* Format = nullptr;
    AVCodecContext* Codec = nullptr;
    AVPacket* Packet = nullptr;
    AVFrame* Frame = nullptr;
    SwsContext* Scaler = nullptr;
    // The chosen stream's index in the file; it must stay the same when the file is opened again.
    int Stream = -1;
    int Width = 0, Height = 0;
    // Rate divided by Scale is the number of frames per second, such as 30000 / 1001 for about
    // 29.97.
    std::uint32_t Rate = 0, Scale = 1, Tag = 0;
    // The frames' times in showing order; empty when the file gives none (frames are then
    // counted from the start).
    std::vector<std::int64_t> Times;
    // The times of the key frames alone, sorted; Decode uses them to tell whether a seek saves
    // work.
    std::vector<std::int64_t> KeyTimes;
    int Count = 0;
    int Current = -1;  // the index of the frame last decoded
    // Set once the end of the file has been signalled to the codec; only SeekTo clears it.
    bool Drained = false;
    std::vector<std::uint8_t> Rows;

    ~State()
    {
        if (!Av)
            return;
        if (Scaler)
            Av->FreeScaler(Scaler);
        if (Frame)
            Av->FrameFree(&Frame);
        if (Packet)
            Av->PacketFree(&Packet);
        if (Codec)
            Av->FreeContext(&Codec);
        if (Format)
            Av->CloseInput(&Format);
    }

    // Also serves to start over: closing sets Format to null, so the open call allocates a new
    // context. Stream settings such as discard are lost with the old one.
    bool OpenInput()
    {
        if (Format)
            Av->CloseInput(&Format);
        return Av->OpenInput(&Format, Name.constData(), nullptr, nullptr) == 0;
    }

    static std::int64_t TimeOf(const AVPacket* P) { return P->pts != AV_NOPTS_VALUE ? P->pts : P->dts; }

    // Reads the file's packets once: how many frames, at what times, which are key frames.
    void Index()
    {
        // One packet without a time makes the whole table useless, so this never turns true again;
        // Count still goes on. Hence Times is either empty or holds exactly Count entries.
        bool timed = true;
        while (Av->ReadFrame(Format, Packet) == 0) {
            if (Packet->stream_index == Stream) {
                const std::int64_t t = TimeOf(Packet);
                timed = timed && t != AV_NOPTS_VALUE;
                if (timed) {
                    Times.push_back(t);
                    if (Packet->flags & AV_PKT_FLAG_KEY)
                        KeyTimes.push_back(t);
                }
                ++Count;
            }
            Av->PacketUnref(Packet);
        }
        if (!timed) {
            Times.clear();
            KeyTimes.clear();
        }
        // Packets come in decoding order, which differs from showing order when frames refer to
        // later ones: times 0, 120, 40, 80 become 0, 40, 80, 120, so the frame at 40 has index 1.
        std::sort(Times.begin(), Times.end());
        std::sort(KeyTimes.begin(), KeyTimes.end());
    }

    // Back to the frame at or before Time (the start without times); false when the file
    // cannot go back.
    bool SeekTo(std::int64_t Time)
    {
        // Flushing drops frames held from the old position and lets a drained codec take packets
        // again. Current becomes -1 so that counting without times restarts at 0.
        Av->FlushBuffers(Codec);
        Current = -1;
        Drained = false;
        if (!Times.empty() && Av->SeekFrame(Format, Stream, Time, AVSEEK_FLAG_BACKWARD) >= 0)
            return true;
        // Opened again from the start: also for files that cannot seek.
        if (!OpenInput())
            return false;
        // The reopened file has new stream objects, so the unwanted streams must be discarded
        // again.
        for (unsigned i = 0; i < Format->nb_streams; ++i)
            if (int(i) != Stream)
                Format->streams[i]->discard = AVDISCARD_ALL;
        return Av->FindStreamInfo(Format, nullptr) >= 0 && int(Format->nb_streams) > Stream;
    }

    // The index of a decoded frame.
    int IndexOf(const AVFrame* F) const
    {
        if (Times.empty())
            return Current + 1;
        std::int64_t t = F->best_effort_timestamp;
        if (t == AV_NOPTS_VALUE)
            t = F->pts;
        if (t == AV_NOPTS_VALUE)
            return Current + 1;
        // The first entry not before t: with times 0, 40, 80, a frame at 40 gives 1, and one at 50
        // gives 2.
        return int(std::lower_bound(Times.begin(), Times.end(), t) - Times.begin());
    }

    // Decodes the next frame into Frame; false at the end of the file or on an error.
    bool Next()
    {
        for (;;) {
            // Frames already waiting in the codec are taken before more input is read, as one
            // packet need not yield one frame at once.
            const int got = Av->ReceiveFrame(Codec, Frame);
            if (got == 0)
                return true;
            if (got != AVERROR(EAGAIN) || Drained)
                return false;
            // More input: the next packet of the stream, or the end that drains the decoder.
            bool sent = false;
            while (!sent) {
                if (Av->ReadFrame(Format, Packet) < 0) {
                    Drained = true;
                    // A null packet marks the end of input. The codec then hands out the frames it
                    // still holds, and the outer loop collects them until none is left.
                    Av->SendPacket(Codec, nullptr);
                    break;
                }
                if (Packet->stream_index == Stream) {
                    const int r = Av->SendPacket(Codec, Packet);
                    sent = true;
                    // A damaged packet is passed over and decoding goes on with the next; other
                    // errors end it.
                    if (r < 0 && r != AVERROR(EAGAIN) && r != AVERROR_INVALIDDATA) {
                        Av->PacketUnref(Packet);
                        return false;
                    }
                }
                Av->PacketUnref(Packet);
            }
        }
    }

    bool Convert(std::uint8_t* Out)
    {
        if (Frame->width <= 0 || Frame->height <= 0 || Frame->format < 0)
            return false;
        // The cached scaler is reused while its parameters stay the same and replaced otherwise. A
        // frame whose size changes in mid-stream is still scaled to the Width and Height found on
        // opening, which callers size their buffers by.
        Scaler = Av->GetScaler(Scaler, Frame->width, Frame->height, AVPixelFormat(Frame->format), Width, Height,
                               AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!Scaler)
            return false;
        const std::size_t stride = std::size_t(Width) * 4;
        Rows.resize(stride * std::size_t(Height));
        std::uint8_t* planes[4] = {Rows.data(), nullptr, nullptr, nullptr};
        int strides[4] = {int(stride), 0, 0, 0};
        if (Av->ScaleFrame(Scaler, Frame->data, Frame->linesize, 0, Frame->height, planes, strides) != Height)
            return false;
        // With a height of 3, row 0 goes to row 2, row 1 stays and row 2 goes to row 0. Out must
        // have room for Width * Height * 4 bytes.
        for (int y = 0; y < Height; ++y)  // our frames are bottom-up
            std::memcpy(Out + std::size_t(Height - 1 - y) * stride, Rows.data() + std::size_t(y) * stride, stride);
        return true;
    }
};

MediaDecoder::MediaDecoder(std::unique_ptr<State> S) : d(std::move(S)) {}
// Defined here because deleting the State needs its complete type.
MediaDecoder::~MediaDecoder() = default;

std::unique_ptr<MediaDecoder> MediaDecoder::Open(const QString& FileName)
{
    const TLibAv* av = LibAv();
    if (!av || FileName.isEmpty())
        return nullptr;
    auto s = std::make_unique<State>();
    s->Av = av;
    s->Name = QFile::encodeName(FileName);
    s->Packet = av->PacketAlloc();
    s->Frame = av->FrameAlloc();
    if (!s->Packet || !s->Frame || !s->OpenInput() || av->FindStreamInfo(s->Format, nullptr) < 0)
        return nullptr;
    const AVCodec* codec = nullptr;
    s->Stream = av->FindBestStream(s->Format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (s->Stream < 0 || !codec)
        return nullptr;
    const AVStream* stream = s->Format->streams[s->Stream];
    const AVCodecParameters* par = stream->codecpar;
    s->Width = par->width;
    s->Height = par->height;
    // The product is computed in 64 bits, since 32768 * 32768 * 4 would overflow an int. A frame
    // of 8192 by 8192 takes exactly 256 MB and is still accepted.
    if (s->Width <= 0 || s->Height <= 0 || s->Width > 32768 || s->Height > 32768
        || qint64(s->Width) * s->Height * 4 > kMaxMediaFrameBytes)
        return nullptr;
    s->Tag = par->codec_tag;
    AVRational rate = stream->avg_frame_rate;
    // The average rate is preferred, then the stream's base rate, then 25 frames per second, so
    // neither Rate nor Scale can be 0.
    if (rate.num <= 0 || rate.den <= 0)
        rate = stream->r_frame_rate;
    if (rate.num <= 0 || rate.den <= 0)
        rate = {25, 1};
    s->Rate = std::uint32_t(rate.num);
    s->Scale = std::uint32_t(rate.den);
    s->Codec = av->AllocContext(codec);
    if (!s->Codec || av->ParametersToContext(s->Codec, par) < 0 || av->OpenCodec(s->Codec, codec, nullptr) < 0)
        return nullptr;
    for (unsigned i = 0; i < s->Format->nb_streams; ++i)
        if (int(i) != s->Stream)
            s->Format->streams[i]->discard = AVDISCARD_ALL;
    // Indexing leaves the file at its end, so the seek back must follow before anything can be
    // decoded.
    s->Index();
    if (s->Count <= 0 || !s->SeekTo(s->Times.empty() ? 0 : s->Times.front()))
        return nullptr;
    return std::unique_ptr<MediaDecoder>(new MediaDecoder(std::move(s)));
}

int MediaDecoder::Width() const
{
    return d->Width;
}

int MediaDecoder::Height() const
{
    return d->Height;
}

int MediaDecoder::FrameCount() const
{
    return d->Count;
}

std::uint32_t MediaDecoder::Rate() const
{
    return d->Rate;
}

std::uint32_t MediaDecoder::Scale() const
{
    return d->Scale;
}

std::uint32_t MediaDecoder::CodecTag() const
{
    return d->Tag;
}

// Out receives the frame's pixels only, without a header. Asking for frames in rising order is
// cheapest, as each call goes on from the last one.
bool MediaDecoder::Decode(int Index, std::uint8_t* Out)
{
    State& s = *d;
    if (Index < 0 || Index >= s.Count || !Out)
        return false;
    const bool timed = !s.Times.empty();
    // Without times the target is only a placeholder: SeekTo then ignores it and reopens the file.
    const std::int64_t target = timed ? s.Times[std::size_t(Index)] : Index;
    if (Index == s.Current)
        return s.Convert(Out);
    // Backwards, or past a key frame ahead: seek; the next frames are decoded in turn.
    bool seek = s.Current < 0 || Index < s.Current;
    if (!seek && timed) {
        // Finds the first key frame after the current one. With key frames at 0, 100 and 200 and
        // the current frame at 40, a target of 120 seeks, because 100 lies between; a target of 80
        // is reached by decoding on.
        const auto key = std::upper_bound(s.KeyTimes.begin(), s.KeyTimes.end(), s.Times[std::size_t(s.Current)]);
        seek = key != s.KeyTimes.end() && *key <= target;
    }
    if (seek && !s.SeekTo(target))
        return false;
    while (s.Next()) {
        const int at = s.IndexOf(s.Frame);
        s.Current = at;
        // Greater counts too: if the wanted frame could not be decoded, the next one that could is
        // shown in its place.
        if (at >= Index)
            return s.Convert(Out);
    }
    return false;
}

// Asking this triggers the loading if it has not been tried yet.
bool MediaLibrariesAvailable()
{
    return LibAv() != nullptr;
}

void SetMediaLibrariesDisabled(bool Disabled)
{
    gDisabled = Disabled;
}

}  // namespace Video
