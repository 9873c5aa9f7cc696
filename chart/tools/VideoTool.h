// Recording a chart's paints as AVI video, and playing AVI video inside a chart (as its
// background or in another of its pictures). Both go through our own AVI layer.
#pragma once

#include "chart/engine/ChartLists.h"

#include <QStringList>

#include <memory>
#include <vector>

class TTimer;

namespace Video {
class File;
class Stream;
class FrameDecoder;
}  // namespace Video

namespace duz {

class TBitmap;
class TDuzPicture;
class TFilterItems;

// Raises "AVI Error: " and the code in 8 hexadecimal digits for a failed call.
void AviCheck(std::uint32_t Result);

class TVideoTool : public TDuzCustomTool {
    DUZ_CLASS(TVideoTool)
    DUZ_PUBLISH
public:
    explicit TVideoTool(TComponent* AOwner = nullptr);
    ~TVideoTool() override;
    QString GetEditorClass() const override { return QStringLiteral("TVideoToolEditor"); }
    void ChartEvent(TChartToolEvent AEvent) override;
    QString Description() const override;
    QString LongDescription() const override;

    QString Compression() const { return FCompression; }
    // An unknown code raises "No compressor for … available" (the code is kept).
    void SetCompression(const QString& Value);
    int CompressionQuality() const { return FQuality; }
    void SetCompressionQuality(int Value) { FQuality = Value; }
    QString FileName() const { return FFileName; }
    void SetFileName(const QString& Value) { FFileName = Value; }
    int FrameDuration() const { return FFrameDuration; }
    void SetFrameDuration(int Value) { FFrameDuration = Value; }
    TNotifyEvent OnNewFrame, OnStart, OnStop;

    bool IsRecording() const { return FRecording; }
    int FrameCount() const { return FFrameCount; }
    void StartRecording(const QString& AFileName);
    void StopRecording();
    // "No Compression", then one line per compressor: its code, a blank and its name.
    void GetCompressors(QStringList& List) const;
    // Our compressors have no options of their own: nothing to show.
    void ShowCompressorOptions(TObject* Parent) {}
    void AddFrame(TBitmap* Bitmap);

private:
    void SetupFormat(int Width, int Height);
    void CleanUp();
    QString FCompression;
    int FQuality = 8000;
    QString FFileName;
    int FFrameDuration = 50;
    bool FRecording = false;
    bool FTakingPicture = false;  // drawing the chart for a frame
    int FFrameCount = 0;
    int FWidth = 0, FHeight = 0;  // the stream's frame size, from the first frame
    std::vector<std::uint8_t> FPixels;
    Video::File* FFile = nullptr;
    Video::Stream* FStream = nullptr;
    Video::Stream* FCompressed = nullptr;
    Video::Stream* FFrameStream = nullptr;
};

class TVideoPlayerTool : public TDuzCustomTool {
    DUZ_CLASS(TVideoPlayerTool)
    DUZ_PUBLISH
public:
    explicit TVideoPlayerTool(TComponent* AOwner = nullptr);
    ~TVideoPlayerTool() override;
    QString GetEditorClass() const override { return QStringLiteral("TVideoPlayerEditor"); }
    void SetActive(bool Value) override;
    QString Description() const override;
    QString LongDescription() const override;

    int Delay() const;
    void SetDelay(int Value);
    QString FileName() const { return FFileName; }
    void SetFileName(const QString& Value) { FFileName = Value; }
    TFilterItems* Filters() const { return FFilters.get(); }
    bool Loop() const { return FLoop; }
    void SetLoop(bool Value) { FLoop = Value; }
    TNotifyEvent OnFrame;

    // The picture the frames go to; nullptr: the chart's background picture.
    TDuzPicture* Picture() const { return FPicture; }
    void SetPicture(TDuzPicture* Value);
    void Play();
    void Pause();
    void Stop();
    bool Playing() const { return FPlaying; }
    bool Paused() const { return FPaused; }
    int Position() const { return FNext; }
    int StartFrame() const;
    int EndFrame() const;
    ::TTimer* Timer() const { return FTimer.get(); }
    TBitmap* FrameBitmap() const { return FBitmap.get(); }

private:
    void Open();
    void Finish();
    void GetFrame(int Index);
    void TimerTick();
    TDuzPicture* Target();
    QString FFileName;
    bool FLoop = false;
    std::unique_ptr<TFilterItems> FFilters;
    std::unique_ptr<::TTimer> FTimer;
    std::unique_ptr<TBitmap> FBitmap;
    TDuzPicture* FPicture = nullptr;
    Video::File* FFile = nullptr;
    Video::Stream* FStream = nullptr;
    Video::FrameDecoder* FDecoder = nullptr;
    int FNext = 0, FLast = 0;
    bool FPlaying = false, FPaused = false;
};

}  // namespace duz
