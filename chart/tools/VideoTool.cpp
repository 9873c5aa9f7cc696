// The video recorder and player tools.
#include "chart/tools/VideoTool.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/Graphics.h"
#include "chart/engine/DuzPanelExtended.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/sys/ScopeExit.h"
#include "platform/ui/ExtControls.h"
#include "platform/video/Avi.h"

#include <QFile>
#include <QPainter>

#include <cmath>
#include <cstring>

namespace duz {

void AviCheck(std::uint32_t Result)
{
    // Zero is success. The code is padded to 8 digits and only the digits are put in upper case:
    // 255 gives "AVI Error: 000000FF".
    if (Result != 0)
        throw EDuzError(QStringLiteral("AVI Error: ") + QStringLiteral("%1").arg(Result, 8, 16, QLatin1Char('0')).toUpper());
}

// --- recorder -----------------------------------------------------------------------------------

void TVideoTool::Publish(TPublisher& p)
{
    auto b = p.For<TVideoTool>();
    b.Boolean("Active", &TVideoTool::Active, &TVideoTool::SetActive).Default(1);
    b.String("Compression", &TVideoTool::Compression, &TVideoTool::SetCompression);
    b.Integer("CompressionQuality", &TVideoTool::CompressionQuality, &TVideoTool::SetCompressionQuality).Default(8000);
    b.String("FileName", &TVideoTool::FileName, &TVideoTool::SetFileName);
    b.Integer("FrameDuration", &TVideoTool::FrameDuration, &TVideoTool::SetFrameDuration).Default(50);
}
DUZ_IMPLEMENT_CLASS(TVideoTool, TDuzCustomTool)

TVideoTool::TVideoTool(TComponent* AOwner) : TDuzCustomTool(AOwner) {}

TVideoTool::~TVideoTool()
{
    // Destroying the tool in the middle of a recording closes the file, and OnStop still fires
    // from here.
    if (FRecording)
        StopRecording();
}

QString TVideoTool::Description() const
{
    return DuzMsg_VideoTool;
}

QString TVideoTool::LongDescription() const
{
    return DuzMsg_VideoToolDesc;
}

void TVideoTool::GetCompressors(QStringList& List) const
{
    // Entry 0 is the "no compression" text, so real compressors start at index 1; SetCompression
    // relies on that. A compressor is listed only if it accepts 32-bit frames of the panel's
    // present size, which counts as 0 by 0 without a panel.
    List.clear();
    List.append(DuzMsg_NoCompression);
    Video::BitmapInfoHeader header;
    header.Width = ParentPanel() ? ParentPanel()->Width() : 0;
    header.Height = ParentPanel() ? ParentPanel()->Height() : 0;
    header.BitCount = 32;
    header.XPelsPerMeter = header.YPelsPerMeter = 1;
    for (const Video::CompressorInfo& c : Video::Compressors())
        if (Video::CompressorAccepts(c.Handler, header))
            List.append(Video::FourCCToString(c.Handler) + QLatin1Char(' ') + c.Name.left(16));
}

void TVideoTool::SetCompression(const QString& Value)
{
    QStringList list;
    GetCompressors(list);
    // Stored before the check, so the code is kept even when the exception below is raised.
    FCompression = Value;
    // While a chart is being loaded the code is taken unchecked, so a file naming a compressor
    // that is not available here can still be read.
    if (Value.isEmpty() || (ComponentState() & csLoading))
        return;
    // Starts at 1 to skip the "no compression" entry. Each other entry begins with its
    // four-character code, which is compared without regard to case.
    for (int i = 1; i < list.size(); ++i)
        if (list[i].left(4).compare(Value, Qt::CaseInsensitive) == 0)
            return;
    throw EDuzError(QStringLiteral("No compressor for ") + Value + QStringLiteral(" available"));
}

void TVideoTool::StartRecording(const QString& AFileName)
{
    FFileName = AFileName;
    TCustomDuzPanel* chart = ParentPanel();
    if (!chart)
        return;
    // A second start ends the running recording first, so its file is closed and OnStop fires
    // before the new file is opened.
    if (FRecording)
        StopRecording();
    // Paired with FileExit in CleanUp.
    Video::FileInit();
    {
        // Opening for writing alone empties an existing file, so nothing of an older, longer video
        // remains. A failure is ignored here; FileOpen below reports its own.
        QFile empty(FFileName);
        if (empty.open(QIODevice::WriteOnly))
            empty.close();
    }
    AviCheck(Video::FileOpen(&FFile, FFileName, Video::ModeWrite | Video::ModeCreate));
    Video::StreamInfo info;
    info.Type = Video::StreamTypeVideo;
    info.Handler = Video::StringToFourCC(FCompression);
    // Rate divided by Scale is the number of frames per second, which makes FrameDuration a time
    // in milliseconds: 50 gives 1000 / 50 = 20 frames per second. The lower limit of 1 keeps the
    // scale from being zero.
    info.Scale = std::uint32_t(std::max(1, FFrameDuration));
    info.Rate = 1000;
    info.Quality = FQuality;
    info.FrameRight = chart->Width();
    info.FrameBottom = chart->Height();
    AviCheck(Video::FileCreateStream(FFile, &FStream, info));
    // A count of zero makes the next AddFrame call SetupFormat.
    FFrameCount = 0;
    // Set only once the stream exists, because ChartEvent starts adding frames as soon as it sees
    // this flag. OnStart runs after it, with IsRecording already true.
    FRecording = true;
    if (OnStart)
        OnStart(this);
}

void TVideoTool::CleanUp()
{
    // The compressed stream was made on top of FStream, so it is released first, and the file
    // after both.
    if (FCompressed)
        Video::StreamRelease(FCompressed);
    if (FStream)
        Video::StreamRelease(FStream);
    // FFrameStream is just another name for one of the other two streams; it is cleared, not
    // released.
    FCompressed = FStream = FFrameStream = nullptr;
    // FileRelease is repeated until it reports no references left.
    if (FFile)
        while (Video::FileRelease(FFile) > 0) {
        }
    FFile = nullptr;
    FWidth = FHeight = 0;
    FPixels.clear();
    FPixels.shrink_to_fit();
    Video::FileExit();
}

void TVideoTool::StopRecording()
{
    CleanUp();
    // The flag falls before OnStop, so a handler sees a closed file and IsRecording false, and may
    // start a new recording.
    FRecording = false;
    if (OnStop)
        OnStop(this);
}

void TVideoTool::SetupFormat(int Width, int Height)
{
    // The first frame sets the size for the whole stream; AddFrame fits later frames to it.
    FWidth = Width;
    FHeight = Height;
    Video::BitmapInfoHeader format;
    format.Width = Width;
    format.Height = Height;
    format.BitCount = 32;
    // Four bytes a pixel need no padding at the end of a row: 640 by 480 gives 1228800 bytes.
    format.SizeImage = std::uint32_t(Width) * std::uint32_t(Height) * 4;
    const QByteArray bytes = format.ToBytes();
    if (!FCompression.isEmpty()) {
        Video::CompressOptions options;
        options.Type = Video::StreamTypeVideo;
        options.Handler = Video::StringToFourCC(FCompression);
        // About one key frame a second: a frame duration of 50 gives one in every 20 frames.
        options.KeyFrameEvery = std::uint32_t(DuzRound(1000.0 / std::max(1, FFrameDuration)));
        options.Quality = std::uint32_t(FQuality);
        options.Flags = 12;
        AviCheck(Video::MakeCompressedStream(&FCompressed, FStream, options));
        FFrameStream = FCompressed;
    } else {
        FFrameStream = FStream;
    }
    // The format describes the raw frames handed in, so it goes to the stream AddFrame writes to,
    // compressed or not, and before the first write.
    AviCheck(Video::StreamSetFormat(FFrameStream, 0, bytes.constData(), int(bytes.size())));
}

void TVideoTool::AddFrame(TBitmap* Bitmap)
{
    // Every frame is brought to 32 bits a pixel, the layout that SetupFormat announces and that
    // the row copy below counts on.
    QImage image = Bitmap->Image().convertToFormat(QImage::Format_RGB32);
    if (FFrameCount == 0)
        SetupFormat(image.width(), image.height());
    if (image.width() != FWidth || image.height() != FHeight) {
        // A resized chart: the stream keeps the first frame's size, cropped or padded.
        QImage fitted(FWidth, FHeight, QImage::Format_RGB32);
        const TColor pad = ParentPanel() ? DuzColorToRGB(ParentPanel()->Color()) : 0xFFFFFF;
        fitted.fill(gdi::ToPixel(pad));
        QPainter p(&fitted);
        p.drawImage(0, 0, image);
        p.end();
        image = fitted;
    }
    const std::size_t stride = std::size_t(FWidth) * 4;
    FPixels.resize(stride * std::size_t(FHeight));  // kept between frames: no fresh pages each time
    // Row 0 of the image is its top but goes last in the buffer: with 480 rows it lands in row
    // 479.
    for (int y = 0; y < FHeight; ++y)  // rows bottom-up
        std::memcpy(FPixels.data() + std::size_t(FHeight - 1 - y) * stride, image.constScanLine(y), stride);
    int samples = 0, bytes = 0;
    AviCheck(Video::StreamWrite(FFrameStream, FFrameCount, 1, FPixels.data(), int(FPixels.size()), Video::KeyFrame,
                                &samples, &bytes));
    // Counted only after a write that succeeded, so frame numbers in the stream have no gaps.
    ++FFrameCount;
    if (OnNewFrame)
        OnNewFrame(this);
}

void TVideoTool::ChartEvent(TChartToolEvent AEvent)
{
    TDuzCustomTool::ChartEvent(AEvent);
    // Drawing the chart into a bitmap of our own below ends in this event as well: that is
    // not another paint (taking its picture would recur without end).
    if (AEvent != cteAfterDraw || !FRecording || FTakingPicture || !ParentPanel())
        return;
    TCustomDuzPanel* chart = ParentPanel();
    std::unique_ptr<TBitmap> made;
    TBitmap* frame = nullptr;
    // A canvas that already holds the finished picture in a bitmap lends it; otherwise the chart
    // is drawn again into a bitmap that is owned by "made" and freed on return.
    if (auto* canvas = dynamic_cast<TDuzCanvas3D*>(chart->Canvas()); canvas && canvas->Bitmap())
        frame = canvas->Bitmap();
    else {
        FTakingPicture = true;
        // The flag is lowered on an exception too; if it stayed up, no further paint would be
        // recorded.
        const ScopeExit done([this] { FTakingPicture = false; });
        made.reset(chart->DuzCreateBitmap(chart->Color(), chart->GetRectangle()));
        frame = made.get();
    }
    try {
        AddFrame(frame);
    } catch (...) {
        StopRecording();  // the file is closed and valid up to the last good frame
        throw;
    }
}

// --- player -------------------------------------------------------------------------------------

void TVideoPlayerTool::Publish(TPublisher& p)
{
    auto b = p.For<TVideoPlayerTool>();
    b.Boolean("Active", &TVideoPlayerTool::Active, &TVideoPlayerTool::SetActive).Default(1);
    b.Integer("Delay", &TVideoPlayerTool::Delay, &TVideoPlayerTool::SetDelay).Default(1);
    b.String("FileName", &TVideoPlayerTool::FileName, &TVideoPlayerTool::SetFileName);
    // Edited with the tool, never written to a chart file.
    b.Object<TFilterItems>("Filters", &TVideoPlayerTool::Filters, [](TVideoPlayerTool& t, TFilterItems* v) {
         if (v && v != t.Filters())
             t.Filters()->Assign(v);
     }).NeverStored();
    b.Boolean("Loop", &TVideoPlayerTool::Loop, &TVideoPlayerTool::SetLoop).Default(0);
}
DUZ_IMPLEMENT_CLASS(TVideoPlayerTool, TDuzCustomTool)

TVideoPlayerTool::TVideoPlayerTool(TComponent* AOwner)
    : TDuzCustomTool(AOwner), FFilters(std::make_unique<TFilterItems>(this)), FTimer(std::make_unique<::TTimer>())
{
    // The timer drives playback and stays off until Play.
    FTimer->SetEnabled(false);
    FTimer->SetInterval(1);
    FTimer->OnTimer = [this](::TObject*) { TimerTick(); };
}

TVideoPlayerTool::~TVideoPlayerTool()
{
    // The timer goes first, so that no tick can ask for a frame from a decoder that Finish has
    // closed.
    FTimer.reset();
    Finish();
}

QString TVideoPlayerTool::Description() const
{
    return DuzMsg_VideoPlayerTool;
}

QString TVideoPlayerTool::LongDescription() const
{
    return DuzMsg_VideoPlayerToolDesc;
}

int TVideoPlayerTool::Delay() const
{
    // The timer's interval is the only place the delay is kept.
    return FTimer->Interval();
}

void TVideoPlayerTool::SetDelay(int Value)
{
    FTimer->SetInterval(Value);
}

TDuzPicture* TVideoPlayerTool::Target()
{
    // An explicit picture wins over the chart's background. The result is null when there is no
    // such picture and the panel has no background image of this kind, so callers must test it.
    if (FPicture)
        return FPicture;
    auto* panel = dynamic_cast<TCustomDuzPanelExtended*>(ParentPanel());
    return panel ? panel->BackImage() : nullptr;
}

void TVideoPlayerTool::SetPicture(TDuzPicture* Value)
{
    if (Value == FPicture)
        return;
    // The old picture lets go of the video frame; the new one receives its first at the next tick.
    if (FPicture)
        FPicture->SetGraphic(nullptr);
    FPicture = Value;
}

void TVideoPlayerTool::SetActive(bool Value)
{
    TDuzCustomTool::SetActive(Value);
    TDuzPicture* target = Target();
    if (!target)
        return;
    if (Active()) {
        // Turning the tool on again shows the last decoded frame at once, if there is one.
        if (FBitmap)
            target->SetGraphic(FBitmap.get());
    } else {
        target->SetGraphic(nullptr);
    }
}

int TVideoPlayerTool::StartFrame() const
{
    // Both frame limits are -1 while no file is open.
    return FStream ? Video::StreamStart(FStream) : -1;
}

int TVideoPlayerTool::EndFrame() const
{
    // The last frame is included: start 0 and length 100 give 99.
    return FStream ? StartFrame() + Video::StreamLength(FStream) - 1 : StartFrame();
}

void TVideoPlayerTool::Open()
{
    Video::FileInit();
    try {
        AviCheck(Video::FileOpen(&FFile, FFileName, Video::ModeShareDenyWrite));
        AviCheck(Video::FileGetStream(FFile, &FStream, Video::StreamTypeVideo, 0));
        Video::StreamInfo info;
        AviCheck(Video::StreamInfoOf(FStream, info));
        FDecoder = Video::StreamGetFrameOpen(FStream);
        if (!FDecoder)
            throw EDuzError(QStringLiteral("Error GetFrameOpen AVI file stream"));
    } catch (...) {
        // Finish copes with a half-opened state, as it tests each handle, and its FileExit answers
        // the FileInit above.
        Finish();
        throw;
    }
}

void TVideoPlayerTool::Finish()
{
    // Released in the reverse order of Open: the decoder reads from the stream and the stream from
    // the file.
    if (FDecoder)
        Video::StreamGetFrameClose(FDecoder);
    FDecoder = nullptr;
    if (FStream)
        Video::StreamRelease(FStream);
    FStream = nullptr;
    if (FFile)
        Video::FileRelease(FFile);
    FFile = nullptr;
    Video::FileExit();
}

void TVideoPlayerTool::Play()
{
    // Resuming goes on at FNext with the file still open; it does not pass through Open again.
    if (FPaused) {
        FPaused = false;
        FTimer->SetEnabled(true);
        return;
    }
    if (FPlaying)
        return;
    // If this throws, FPlaying is still false and the timer off, so the player remains stopped.
    // StartFrame and EndFrame below need the stream it opens.
    Open();
    FNext = StartFrame();
    FPlaying = true;
    FTimer->SetEnabled(true);
    FLast = EndFrame();
}

void TVideoPlayerTool::Pause()
{
    FTimer->SetEnabled(false);
    FPaused = true;
}

void TVideoPlayerTool::Stop()
{
    if (!FPlaying)
        return;
    // The timer stops before the decoder is closed, since a tick would decode through it.
    FTimer->SetEnabled(false);
    Finish();
    FPlaying = false;
    FPaused = false;
}

void TVideoPlayerTool::GetFrame(int Index)
{
    const std::uint8_t* frame = Video::StreamGetFrame(FDecoder, Index);
    if (!frame) {
        // Without this the same error would be raised again at each tick.
        FTimer->SetEnabled(false);
        throw EDuzError(QStringLiteral("Error GetFrame AVI file stream"));
    }
    Video::BitmapInfoHeader header;
    // The frame is a 40-byte bitmap header with the pixels right after it. fromRawData makes a
    // view of those bytes, not a copy, so it must not outlive the frame.
    Video::BitmapInfoHeader::FromBytes(QByteArray::fromRawData(reinterpret_cast<const char*>(frame), 40), header);
    const int w = header.Width, h = header.Height;
    if (FBitmap->Width() != w || FBitmap->Height() != h)
        FBitmap->SetSize(w, h);
    QImage& image = FBitmap->Image();
    // Rows are read as four bytes a pixel without padding.
    const std::size_t stride = std::size_t(w) * 4;
    for (int y = 0; y < h; ++y)  // the frame's rows are bottom-up
        std::memcpy(image.scanLine(y), frame + 40 + std::size_t(h - 1 - y) * stride, stride);
    // The filters change the bitmap in place. They do not add up from frame to frame, because the
    // copy above has overwritten all rows first.
    if (FFilters->Count() > 0)
        FFilters->ApplyTo(FBitmap.get());
}

void TVideoPlayerTool::TimerTick()
{
    // Made once and kept after Stop, so the last frame can still be shown.
    if (!FBitmap)
        FBitmap = std::make_unique<TBitmap>();
    // Decoded even when there is no target, so an OnFrame handler can still use FrameBitmap.
    GetFrame(FNext);
    if (TDuzPicture* target = Target()) {
        target->SetGraphic(FBitmap.get());
        if (!FPicture) {
            auto* panel = dynamic_cast<TCustomDuzPanelExtended*>(ParentPanel());
            if (panel && !panel->BackImage()->Inside() && panel->HasGradient() && panel->Gradient()->Visible())
                panel->Gradient()->SetVisible(false);  // it would cover the video
        }
    }
    if (OnFrame)
        OnFrame(this);
    // With frames 0 to 99, frame 99 is shown before the position returns to 0 or playback stops.
    if (FNext != FLast)
        ++FNext;
    else if (FLoop)
        FNext = StartFrame();
    else
        Stop();
}

}  // namespace duz
