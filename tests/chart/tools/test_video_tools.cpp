// Recording a chart's paints as video and playing the video back inside a chart: the
// frames round trip, the compressors, the player's stop, loop and pause, its targets, and
// the errors and limits that end a recording with a valid file.
#include "ToolShots.h"
#include "ToolsFixture.h"

#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/Filters.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/io/DuzStore.h"
#include "chart/support/PropertyStream.h"
#include "chart/tools/VideoTool.h"
#include "platform/ui/ExtControls.h"
#include "platform/video/Avi.h"
#include "platform/video/MediaDecoder.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QFile>

namespace duz::toolstest {
namespace videotest {

class VideoToolsTest : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        PlainWhiteChart();
        series = AddLine({3, 5, 2, 8, 6});
    }
    // Paints the chart Count times, changing one value each time; returns what was shown.
    std::vector<QImage> Record(TVideoTool* Tool, const QString& Path, int Count)
    {
        Tool->StartRecording(Path);
        std::vector<QImage> shown;
        for (int i = 0; i < Count; ++i) {
            series->YValues()->SetValue(2, 1 + i);
            chart->Invalidate();
            shown.push_back(Paint().convertToFormat(QImage::Format_RGB32));
        }
        Tool->StopRecording();
        return shown;
    }
    // The mean absolute channel difference of two same-sized pictures.
    static double Difference(const QImage& A, const QImage& B)
    {
        if (A.size() != B.size())
            return 1e9;
        double sum = 0;
        for (int y = 0; y < A.height(); ++y)
            for (int x = 0; x < A.width(); ++x) {
                const QRgb a = A.pixel(x, y), b = B.pixel(x, y);
                sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            }
        return sum / (3.0 * A.width() * A.height());
    }
    TVideoPlayerTool* Player(const QString& Path)
    {
        auto* player = AddTool<TVideoPlayerTool>();
        player->SetFileName(Path);
        return player;
    }
    testsupport::TempHome home;
    TLineSeries* series = nullptr;
};

TEST_F(VideoToolsTest, TenPaintsPlayBackExactlyAndStopAfterTheLast)
{
    const QString path = home.file(QStringLiteral("chart.avi"));
    auto* recorder = AddTool<TVideoTool>();
    int frames = 0;
    recorder->OnNewFrame = [&frames](TObject*) { ++frames; };
    const std::vector<QImage> shown = Record(recorder, path, 10);
    EXPECT_EQ(recorder->FrameCount(), 10);
    EXPECT_EQ(frames, 10);
    EXPECT_FALSE(recorder->IsRecording());
    recorder->SetActive(false);

    TVideoPlayerTool* player = Player(path);
    TDuzPicture target;
    player->SetPicture(&target);
    player->Play();
    ASSERT_TRUE(player->Playing());
    EXPECT_EQ(player->StartFrame(), 0);
    EXPECT_EQ(player->EndFrame(), 9);
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(player->Timer()->Fire()) << i;
        const QImage frame = player->FrameBitmap()->Image().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(Difference(frame, shown[std::size_t(i)]), 0) << i;
        ASSERT_NE(target.Graphic(), nullptr);
    }
    SaveShot(player->FrameBitmap()->Image(), "video_frame_9");
    EXPECT_FALSE(player->Playing());  // stopped after frame 9
    EXPECT_FALSE(player->Timer()->Enabled());
}

TEST_F(VideoToolsTest, MotionJpegPlaysBackClose)
{
    const QString path = home.file(QStringLiteral("mjpg.avi"));
    auto* recorder = AddTool<TVideoTool>();
    recorder->SetCompression(QStringLiteral("mjpg"));
    recorder->SetCompressionQuality(9000);
    const std::vector<QImage> shown = Record(recorder, path, 3);
    recorder->SetActive(false);
    TVideoPlayerTool* player = Player(path);
    player->Play();
    for (int i = 0; i < 3; ++i) {
        player->Timer()->Fire();
        EXPECT_LT(Difference(player->FrameBitmap()->Image(), shown[std::size_t(i)]), 3.0) << i;
    }
}

TEST_F(VideoToolsTest, LoopPauseAndFramesNumbers)
{
    const QString path = home.file(QStringLiteral("loop.avi"));
    auto* recorder = AddTool<TVideoTool>();
    Record(recorder, path, 4);
    recorder->SetActive(false);
    TVideoPlayerTool* player = Player(path);
    player->SetLoop(true);
    player->Play();
    std::vector<int> order;
    player->OnFrame = [&](TObject*) { order.push_back(player->Position()); };
    for (int i = 0; i < 4; ++i)
        player->Timer()->Fire();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(player->Playing());
    EXPECT_EQ(player->Position(), 0);  // frame 0 follows the last
    player->Timer()->Fire();
    player->Pause();
    EXPECT_FALSE(player->Timer()->Fire());
    player->Play();
    player->Timer()->Fire();
    EXPECT_EQ(order.back(), 1);  // continues, not from the start
    player->Stop();
    EXPECT_FALSE(player->Playing());
    EXPECT_FALSE(player->Paused());
}

// Paused before anything was opened, "Play" only resumes the timer: its first tick finds no
// frame to decode, stops the timer and says so instead of ticking on idly.
TEST_F(VideoToolsTest, ResumingWhatNeverPlayedFailsAtTheFirstTick)
{
    auto* player = AddTool<TVideoPlayerTool>();
    player->Pause();
    player->Play();
    ASSERT_TRUE(player->Timer()->Enabled());
    int frames = 0;
    player->OnFrame = [&](TObject*) { ++frames; };
    try {
        player->Timer()->Fire();
        ADD_FAILURE() << "no error";
    } catch (const EDuzError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Error GetFrame AVI file stream"));
    }
    EXPECT_FALSE(player->Timer()->Enabled());
    EXPECT_EQ(frames, 0);
}

TEST_F(VideoToolsTest, BackgroundTargetHidesTheGradientAndActiveSwitchesIt)
{
    const QString path = home.file(QStringLiteral("back.avi"));
    auto* recorder = AddTool<TVideoTool>();
    Record(recorder, path, 2);
    recorder->SetActive(false);
    chart->Gradient()->SetVisible(true);
    TVideoPlayerTool* player = Player(path);
    player->Filters()->Add(TInvertFilter::StaticClassInfo());
    player->Play();
    player->Timer()->Fire();
    EXPECT_FALSE(chart->Gradient()->Visible());
    ASSERT_NE(chart->BackImage()->Graphic(), nullptr);
    // The filters went over the frame: the white chart is black now.
    EXPECT_EQ(player->FrameBitmap()->Image().pixel(2, 2) & 0xFFFFFFu, 0u);
    player->SetActive(false);
    EXPECT_EQ(chart->BackImage()->Graphic(), nullptr);
    player->SetActive(true);
    EXPECT_NE(chart->BackImage()->Graphic(), nullptr);
}

TEST_F(VideoToolsTest, CompressorListAndUnknownCodes)
{
    auto* recorder = AddTool<TVideoTool>();
    QStringList list;
    recorder->GetCompressors(list);
    EXPECT_EQ(list, (QStringList{QStringLiteral("No Compression"), QStringLiteral("MJPG Motion JPEG")}));
    try {
        recorder->SetCompression(QStringLiteral("XVID"));
        FAIL() << "accepted";
    } catch (const EDuzError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No compressor for XVID available"));
    }
    EXPECT_EQ(recorder->Compression(), QStringLiteral("XVID"));
    recorder->SetCompression(QString());
    EXPECT_TRUE(recorder->Compression().isEmpty());
    EXPECT_EQ(recorder->GetEditorClass(), QStringLiteral("TVideoToolEditor"));
    EXPECT_EQ(recorder->Description(), DuzMsg_VideoTool);

    // Without a chart the frames have no size, which no compressor takes.
    TVideoTool loose(nullptr);
    loose.GetCompressors(list);
    EXPECT_EQ(list, QStringList{QStringLiteral("No Compression")});
    EXPECT_THROW(loose.SetCompression(QStringLiteral("MJPG")), EDuzError);
    EXPECT_EQ(loose.Compression(), QStringLiteral("MJPG"));
}

// A video of a compressor our own reader lacks plays through the media libraries: every
// frame in turn on the chart's background, then the player stops.
TEST_F(VideoToolsTest, AVideoOfAnotherCompressorPlays)
{
    if (!Video::MediaLibrariesAvailable())
        GTEST_SKIP() << "the media libraries are not installed";
    const int w = 8, h = 6, count = 3;
    const QString path = home.file(QStringLiteral("grey.y4m"));
    QByteArray bytes("YUV4MPEG2 W8 H6 F25:1 Ip A1:1 Cmono\n");
    for (int n = 0; n < count; ++n)
        bytes += "FRAME\n" + QByteArray(w * h, char(40 + n * 80));
    ASSERT_TRUE(testsupport::writeFile(path, bytes));
    TVideoPlayerTool* player = Player(path);
    std::vector<int> greys;
    player->OnFrame = [&](TObject*) {
        const TBitmap* frame = player->FrameBitmap();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->Width(), w);
        EXPECT_EQ(frame->Height(), h);
        greys.push_back(qRed(frame->Image().pixel(3, 2)));
    };
    player->Play();
    ASSERT_TRUE(player->Playing());
    EXPECT_EQ(player->EndFrame() - player->StartFrame(), count - 1);
    for (int i = 0; i < count && player->Playing(); ++i)
        player->Timer()->Fire();
    EXPECT_EQ(greys, (std::vector<int>{40, 120, 200}));
    EXPECT_FALSE(player->Playing()) << "stopped after the last frame";
}

TEST_F(VideoToolsTest, PlayerErrorsLeaveItStopped)
{
    TVideoPlayerTool* player = Player(home.file(QStringLiteral("none.avi")));
    // Play() refuses the file with the message and leaves the player stopped.
    const auto expectRefused = [player](const char* what, const QString& message) {
        try {
            player->Play();
            ADD_FAILURE() << what;
        } catch (const EDuzError& e) {
            EXPECT_EQ(e.Message(), message) << what;
        }
        EXPECT_FALSE(player->Playing()) << what;
    };
    expectRefused("played a missing file", QStringLiteral("AVI Error: 8004406F"));

    // A stream of another codec: the file opens, the frames cannot be decoded.
    const QString path = home.file(QStringLiteral("xvid.avi"));
    auto* recorder = AddTool<TVideoTool>();
    Record(recorder, path, 1);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    const qsizetype strf = bytes.indexOf("strf");
    ASSERT_GT(strf, 0);
    f.seek(strf + 8 + 16);  // the format's compression code
    f.write("XVID");
    f.close();
    player->SetFileName(path);
    {
        struct OwnReaderAlone {
            OwnReaderAlone() { Video::SetMediaLibrariesDisabled(true); }
            ~OwnReaderAlone() { Video::SetMediaLibrariesDisabled(false); }
        } alone;
        expectRefused("decoded another codec", QStringLiteral("Error GetFrameOpen AVI file stream"));
    }

    // A header whose first frame number leaves its frames no room in int (found by
    // fuzzing: the last frame's number overflowed) is a damaged file.
    player->SetFileName(testsupport::dataPath(QStringLiteral("hostile/first_frame_beyond_int_range.avi")));
    expectRefused("played frames numbered beyond the int range", QStringLiteral("AVI Error: 80044066"));
}

TEST_F(VideoToolsTest, AResizedChartKeepsTheFirstFrameSize)
{
    const QString path = home.file(QStringLiteral("resize.avi"));
    auto* recorder = AddTool<TVideoTool>();
    recorder->StartRecording(path);
    Paint();
    chart->SetColor(0x00FFFF);
    chart->SetBounds(0, 0, 300, 200);
    Paint();
    chart->SetBounds(0, 0, 500, 350);
    Paint();
    recorder->StopRecording();
    recorder->SetActive(false);
    TVideoPlayerTool* player = Player(path);
    player->Play();
    for (int i = 0; i < 3; ++i) {
        player->Timer()->Fire();
        EXPECT_EQ(player->FrameBitmap()->Width(), 400) << i;
        EXPECT_EQ(player->FrameBitmap()->Height(), 300) << i;
    }
    player->Stop();
    player->Play();
    player->Timer()->Fire();
    player->Timer()->Fire();
    // The smaller picture is padded with the chart's colour.
    EXPECT_EQ(player->FrameBitmap()->Image().pixel(350, 250) & 0xFFFFFFu, 0xFFFF00u);
}

// Without a back buffer to copy, the recorder draws the chart into a bitmap of its own;
// that drawing must not count as another paint (else it recurs until the stack runs out).
// A picture taken of a chart never painted, and the paints of an unbuffered chart, each
// make exactly one frame that shows the chart.
TEST_F(VideoToolsTest, AFrameDrawnForTheRecorderIsNotAPaintOfItsOwn)
{
    struct Case {
        const char* name;
        bool buffered;
        bool exportPicture;
    };
    for (const Case c : {Case{"picture of a chart never painted", true, true},
                         Case{"paint of an unbuffered chart", false, false}}) {
        SCOPED_TRACE(c.name);
        host.reset();
        chart = std::make_unique<TChart>();
        chart->SetBounds(0, 0, 400, 300);
        chart->SetView3D(false);
        chart->Legend()->SetVisible(false);
        PlainWhiteChart();
        chart->SetBufferedDisplay(c.buffered);
        host = std::make_unique<TDuzPanelHost>(chart.get(), nullptr);
        AddLine({3, 5, 2, 8, 6});
        const QString path = home.file(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_')) + ".avi");
        auto* recorder = AddTool<TVideoTool>();
        recorder->StartRecording(path);
        QImage shown;
        if (c.exportPicture)
            shown = std::unique_ptr<TBitmap>(chart->DuzCreateBitmap())->Image().convertToFormat(QImage::Format_RGB32);
        else
            shown = Paint().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(recorder->FrameCount(), 1);
        recorder->StopRecording();
        recorder->SetActive(false);
        TVideoPlayerTool* player = Player(path);
        player->Play();
        EXPECT_EQ(player->EndFrame(), 0);
        player->Timer()->Fire();
        EXPECT_LT(Difference(player->FrameBitmap()->Image().convertToFormat(QImage::Format_RGB32), shown), 0.5);
    }
}

TEST_F(VideoToolsTest, AFailingFrameStopsTheRecordingWithAValidFile)
{
    const QString path = home.file(QStringLiteral("full.avi"));
    auto* recorder = AddTool<TVideoTool>();
    const std::int64_t saved = Video::FileSizeLimit();
    // Room for two frames of 400 x 300 and the index, not three.
    Video::SetFileSizeLimit(2048 + 12 + 2 * (8 + 480000) + 8 + 3 * 16 - 1);
    recorder->StartRecording(path);
    Paint();
    chart->Invalidate();
    Paint();
    chart->Invalidate();
    try {
        Paint();
        ADD_FAILURE() << "the third frame fitted";
    } catch (const EDuzError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("AVI Error: 8004406E"));
    }
    Video::SetFileSizeLimit(saved);
    EXPECT_FALSE(recorder->IsRecording());
    EXPECT_EQ(recorder->FrameCount(), 2);
    recorder->SetActive(false);
    TVideoPlayerTool* player = Player(path);
    player->Play();
    EXPECT_EQ(player->EndFrame(), 1);
}

// A recorder that goes away while recording stops first: its stop handler runs and the
// file it leaves plays back the frames painted so far.
TEST_F(VideoToolsTest, DestroyingARecorderStopsItsRecording)
{
    const QString path = home.file(QStringLiteral("gone.avi"));
    auto* recorder = AddTool<TVideoTool>();
    int stops = 0;
    recorder->OnStop = [&stops](TObject*) { ++stops; };
    recorder->StartRecording(path);
    Paint();
    chart->Invalidate();
    Paint();
    delete recorder;
    EXPECT_EQ(stops, 1);
    TVideoPlayerTool* player = Player(path);
    player->Play();
    EXPECT_EQ(player->EndFrame(), 1);
}

TEST_F(VideoToolsTest, SettingsSurviveTheStream)
{
    TVideoTool recorder;
    recorder.SetFrameDuration(40);
    recorder.SetCompressionQuality(6000);
    recorder.SetFileName(QStringLiteral("a.avi"));
    TVideoTool copy;
    charttest::ReadInto(&copy, charttest::PropertiesOf(&recorder));
    EXPECT_EQ(copy.FrameDuration(), 40);
    EXPECT_EQ(copy.CompressionQuality(), 6000);
    EXPECT_EQ(copy.FileName(), QStringLiteral("a.avi"));
    TVideoPlayerTool player;
    player.SetLoop(true);
    player.SetDelay(30);
    TVideoPlayerTool player2;
    charttest::ReadInto(&player2, charttest::PropertiesOf(&player));
    EXPECT_TRUE(player2.Loop());
    EXPECT_EQ(player2.Delay(), 30);
}

// The player's filters are a published property that no chart file holds.
TEST_F(VideoToolsTest, PlayerFiltersArePublishedAndNeverStored)
{
    auto* player = Player(QStringLiteral("a.avi"));
    player->Filters()->Add(TInvertFilter::StaticClassInfo());
    const TPropInfo* p = player->ClassInfo().FindProperty(QStringLiteral("Filters"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetObj(*player), player->Filters());
    EXPECT_FALSE(IsStoredProp(*player, *p));
    EXPECT_FALSE(charttest::PropertiesOf(player).contains("Filter"));
    std::unique_ptr<TChart> loaded = Reloaded();
    ASSERT_EQ(loaded->Tools().Count(), 1);
    auto* back = dynamic_cast<TVideoPlayerTool*>(loaded->Tools().Get(0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->FileName(), QStringLiteral("a.avi"));
    EXPECT_EQ(back->Filters()->Count(), 0);
}

// A chart file keeps the recorder's compressor code whether this machine has that
// compressor or not: reading it back neither fails nor drops the code.
TEST_F(VideoToolsTest, StoredCompressorCodesLoad)
{
    auto* mjpg = AddTool<TVideoTool>();
    mjpg->SetName(QStringLiteral("Mjpg"));
    mjpg->SetCompression(QStringLiteral("MJPG"));
    auto* other = AddTool<TVideoTool>();
    other->SetName(QStringLiteral("Other"));
    EXPECT_THROW(other->SetCompression(QStringLiteral("cvid")), EDuzError);
    std::unique_ptr<TChart> loaded;
    ASSERT_NO_THROW(loaded = Reloaded());
    QStringList codes;
    for (TDuzCustomTool* t : loaded->Tools().Items())
        if (auto* v = dynamic_cast<TVideoTool*>(t))
            codes << v->Compression();
    EXPECT_EQ(codes, (QStringList{QStringLiteral("MJPG"), QStringLiteral("cvid")}));
}

}  // namespace videotest
}  // namespace duz::toolstest
