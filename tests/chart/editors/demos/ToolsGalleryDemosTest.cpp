// The tools gallery's demo charts: one per tool class of the table, each with its tool
// first, the demos' own controls and handlers, and a picture of the cursor tool's demo.
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/ToolsLibrary.h"
#include "chart/editors/demos/ToolsGalleryDemos.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/Titles.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/tools/AxisTools.h"
#include "chart/tools/BannerTool.h"
#include "chart/tools/LinkTool.h"
#include "chart/tools/LegendPaletteTool.h"
#include "chart/series/CustomSeries.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/tools/CustomLegendTool.h"
#include "chart/tools/FibonacciTool.h"
#include "chart/tools/FrameTool.h"
#include "chart/tools/Text3DTool.h"
#include "chart/tools/DuzTools.h"
#include "chart/tools/ChartAnimations.h"
#include "chart/tools/ChartThemes.h"
#include "chart/tools/ClusteringTool.h"
#include "chart/tools/GanttTool.h"
#include "chart/points/GanttCh.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/tools/TransposeTools.h"
#include "chart/tools/VideoTool.h"
#include "chart/canvas/DuzConst.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/tools/ScrollBarTools.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"
#include "support/Pictures.h"

#include <QApplication>
#include <functional>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace toolsgallerydemostest {
using namespace duz;

QRect ToQRect(const duz::TRect& R)
{
    return QRect(QPoint(R.Left, R.Top), QPoint(R.Right - 1, R.Bottom - 1));
}

class ToolDemos : public editortest::EditorsFixture {
protected:
    // The base fixture's set-up runs first, then the tools library is made available, because the
    // tests below read the table behind CheckDuzToolTypes and one of them requires it to hold at
    // least one tool.
    void SetUp() override
    {
        EditorsFixture::SetUp();
        editortest::EnsureToolsLibrary();
    }
};

// A real tool class with its own class info but no row in the demo table. Prepare must answer null
// for it, which shows that the lookup goes by the class asked for and does not fall back to a demo
// of the shared base class.
class TNoDemoTool : public TDuzCustomTool {
    DUZ_CLASS(TNoDemoTool)
public:
    using TDuzCustomTool::TDuzCustomTool;
};
DUZ_IMPLEMENT_CLASS(TNoDemoTool, TDuzCustomTool)

// The gantt demo needs the gantt series of the extra library, which this program does not
// register: that row gives no demo until the class is there.
bool DemoWaitsForItsSeries(const TClassInfo& Class)
{
    // Class infos are compared by address, so the exception holds for the gantt tool alone. The
    // series is looked up by name at each call, so the answer changes as soon as the class is
    // registered, as the gantt test at the end does for its own duration.
    return &Class == &TGanttTool::StaticClassInfo() && !FindClass(u"TGanttSeries");
}

// Walks the whole table of registered tools and builds each demo the way the gallery does, through
// a host that names the selected tool. A tool added to the table without a demo fails here under
// its own name, which SCOPED_TRACE adds to the message.
TEST_F(ToolDemos, EveryRegisteredToolHasADemoWithItsToolFirst)
{
    TDuzToolTypes& types = CheckDuzToolTypes();
    ASSERT_GT(types.Count(), 0);
    for (int i = 0; i < types.Count(); ++i) {
        SCOPED_TRACE(types.Get(i)->Name);
        // A new host for each tool, with just the selected tool set. No panel is given, so the
        // chart is built and drawn without a window around it.
        TToolDemoHost host;
        host.SelectedTool = types.Get(i);
        std::unique_ptr<TToolDemos> demos(ToolsGalleryDemo(&host));
        // An empty result is excused for the gantt tool while its series is missing. For another
        // tool an empty list goes on to the size check below and fails there.
        if (demos->Charts().empty() && DemoWaitsForItsSeries(*types.Get(i)))
            continue;
        // Fatal on purpose: front() on an empty vector is undefined, so the test must not go on
        // without exactly one chart.
        ASSERT_EQ(demos->Charts().size(), 1u);
        TChart* chart = demos->Charts().front();
        ASSERT_GT(chart->Tools().Count(), 0);
        // The exact class is compared, not a cast, so a demo that puts a derived or a neighbouring
        // tool first does not pass.
        EXPECT_EQ(&chart->Tools().Get(0)->ClassInfo(), types.Get(i));
        EXPECT_GT(chart->SeriesCount(), 0);
        // A legend beside a single series is ruled out, except in the legend scroll bar's demo.
        // With two series or more the condition is false and the legend may show for any tool.
        EXPECT_FALSE(chart->Legend()->Visible() && chart->SeriesCount() == 1 &&
                     types.Get(i) != &TLegendScrollBar::StaticClassInfo());
        // Zooming must be off in the demos, with the chart image tool's as the one exception.
        EXPECT_FALSE(chart->Zoom()->Allow && types.Get(i) != &TChartImageTool::StaticClassInfo());
        // Drawing runs the tool's and the series' painting code, which building the chart does not
        // prove to work. The unique_ptr frees the bitmap at the end of each round.
        std::unique_ptr<TBitmap> drawn(chart->DuzCreateBitmap(0xFFFFFF, chart->GetRectangle()));
        EXPECT_NE(drawn, nullptr);
    }
}

TEST_F(ToolDemos, AClassWithoutARowGivesNoDemo)
{
    TToolDemos demos;
    EXPECT_EQ(demos.Prepare(&TNoDemoTool::StaticClassInfo()), nullptr);
    EXPECT_EQ(demos.Prepare(nullptr), nullptr);
    EXPECT_TRUE(demos.Charts().empty());
    // The host keeps its default, with no tool selected. ToolsGalleryDemo must still return an
    // object, since it is dereferenced at once; the lack of a demo shows as an empty chart list,
    // not as a null pointer.
    TToolDemoHost host;
    std::unique_ptr<TToolDemos> none(ToolsGalleryDemo(&host));
    EXPECT_TRUE(none->Charts().empty()) << "nothing selected";
}

TEST_F(ToolDemos, TheNewChartLooksAsDesigned)
{
    // NewChart is called directly, without Prepare, so what is checked here is the common look
    // that a demo starts from before its own tool and settings are added.
    TToolDemos demos;
    TChart* chart = demos.NewChart(QStringLiteral("Title"), &TBarSeries::StaticClassInfo());
    ASSERT_EQ(chart->SeriesCount(), 1);
    EXPECT_NE(dynamic_cast<TBarSeries*>(chart->Series(0)), nullptr);
    // The new series already has points, so a demo that wants its own values has to clear it
    // first, as the zoom test below does.
    EXPECT_GT(chart->Series(0)->Count(), 0);
    EXPECT_EQ(chart->Title()->Text(), QStringLiteral("Title"));
    // The theme comes after the demo's title settings: its title size wins, the shadow stays.
    TChart themed;
    // A second chart with the same theme supplies the expected title size. The check therefore
    // follows the theme when its size changes, instead of repeating a number.
    ApplyChartTheme(&TOperaTheme::StaticClassInfo(), &themed, -1);
    EXPECT_EQ(chart->Title()->Font()->Size(), themed.Title()->Font()->Size());
    EXPECT_TRUE(chart->Title()->Font()->Shadow()->Visible());
    EXPECT_EQ(chart->Title()->Font()->Shadow()->Color(), 12632256);
    EXPECT_EQ(chart->AllowPanning, pmNone);
    EXPECT_EQ(chart->LeftAxis()->Grid()->Color(), 14540253);
    EXPECT_EQ(chart->Color(), 0xFFFFFF);
    EXPECT_EQ(chart->Series(0)->Marks()->Font()->Name(), QStringLiteral("Verdana")) << "the Opera theme is applied";
    TChart* lines = demos.NewChart(QString(), nullptr);
    EXPECT_NE(dynamic_cast<TLineSeries*>(lines->Series(0)), nullptr) << "a line series without a class";
}

TEST_F(ToolDemos, ZoomAxisShowsTheMiddleHalf)
{
    TToolDemos demos;
    TChart* chart = demos.NewChart(QString(), nullptr);
    TChartSeries* s = chart->Series(0);
    // The points that NewChart put in would take part in the axis range, so they go before the
    // known values come in.
    s->Clear();
    for (double v : {0.0, 40.0, 100.0})
        s->Add(v);
    // The values run from 0 to 100, so the middle half leaves out a quarter of the range, 25, at
    // either end: the axis must show 25 to 75. The value 40 lies between the extremes and does not
    // affect them.
    TToolDemosBase::ZoomAxis(chart->LeftAxis(), 50, 25);
    EXPECT_DOUBLE_EQ(chart->LeftAxis()->Minimum(), 25);
    EXPECT_DOUBLE_EQ(chart->LeftAxis()->Maximum(), 75);
}

// Takes the demos' buttons, boxes and combos one after the other. Some handlers are reached by
// clicking the control, others are called directly with the sender they would get, which works
// because they are static and find the chart and tool from that sender.
TEST_F(ToolDemos, TheDemosControlsDoWhatTheySay)
{
    TToolDemoHost host;
    host.SelectedTool = &TFullScreenTool::StaticClassInfo();
    TToolDemos demos(&host);
    TChart* chart = demos.CreateGallery();
    ASSERT_NE(chart, nullptr);
    ::TWinControl* window = demos.ChartControl(chart);
    ASSERT_NE(window, nullptr);
    // A single child is expected, so Controls(0) below can be nothing but the demo's button.
    ASSERT_EQ(window->ControlCount(), 1);
    auto* button = dynamic_cast<::TButton*>(window->Controls(0));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Caption(), QStringLiteral("&Full Screen !"));
    EXPECT_EQ(button->Left(), 20);
    EXPECT_EQ(button->Top(), chart->Height() - 50);
    // The ampersand of the caption counts as a character as well: "&Full Screen !" has 14, which
    // makes 6 * 14 = 84 pixels.
    EXPECT_EQ(button->Width(), 6 * 14) << "6 pixels for each of the caption's 14 characters";
    // The cursor demo serves as the reference for an untouched margin. Its owner is a named
    // variable, not a temporary, so it outlives the comparison.
    TToolDemos plain;
    EXPECT_EQ(chart->MarginBottom(), plain.Prepare(&TCursorTool::StaticClassInfo())->MarginBottom())
        << "the chart keeps its margin under the button";
    // The button's Tag carries the tool's address as an integer. The handler receives nothing but
    // the button, so this is its way to the tool; code that changes what is stored in Tag must
    // change the reading side with it, including the pointer type.
    EXPECT_EQ(reinterpret_cast<TDuzCustomTool*>(button->Tag()), chart->Tools().Get(0));
    auto* fullScreen = dynamic_cast<TFullScreenTool*>(chart->Tools().Get(0));
    ASSERT_NE(fullScreen, nullptr);
    // Called directly with the button as its sender. The title, the button's visibility and the
    // full screen form are all changed by this one call.
    TToolDemos::FullScreen(button);
    EXPECT_EQ(chart->Title()->Text(), QStringLiteral("Press ESC key or Alt + F4 to reset"));
    EXPECT_FALSE(button->Visible()) << "the button hides itself";
    EXPECT_NE(fullScreen->FullScreenForm(), nullptr) << "the demo's chart is shown full screen";
    // Switching the tool off must also do away with the full screen form, so that no window is
    // left over for the rest of the test.
    fullScreen->SetActive(false);
    EXPECT_EQ(fullScreen->FullScreenForm(), nullptr);

    // No host is given here, unlike in the second rotation demo below, where the caption becomes a
    // control of its own. The box is the first child in both.
    TToolDemos rotation;
    TChart* rotating = rotation.Prepare(&TRotateTool::StaticClassInfo());
    auto* outline = dynamic_cast<::TCheckBox*>(rotation.ChartControl(rotating)->Controls(0));
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->Left(), 4);
    // Click toggles the box, and the outline pen follows it: the first click shows the pen, the
    // second hides it. The box must therefore start unchecked.
    outline->Click();
    EXPECT_TRUE(rotating->Tools().Get(0)->Pen()->Visible());
    outline->Click();
    EXPECT_FALSE(rotating->Tools().Get(0)->Pen()->Visible());
    // With a gallery the caption is a label placed from where the box stood (20) before
    // the demo moved it to 4: it ends up 2 pixels right of the 16-pixel box.
    TToolDemoHost rotationHost;
    TToolDemos labelled(&rotationHost);
    TChart* labelledChart = labelled.Prepare(&TRotateTool::StaticClassInfo());
    ::TWinControl* labelledWindow = labelled.ChartControl(labelledChart);
    // With a host there are two children, the box first and its label second; the casts below
    // depend on that order.
    ASSERT_EQ(labelledWindow->ControlCount(), 2);
    auto* box = dynamic_cast<::TCheckBox*>(labelledWindow->Controls(0));
    auto* caption = dynamic_cast<::TLabel*>(labelledWindow->Controls(1));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Caption(), DuzMsg_Outline);
    EXPECT_EQ(caption->Left(), 22);
    // Two sums lead to the same 22: 20 + 2 from the box's former place, and 4 + 16 + 2 from the
    // place and width it has now. A change of the box's offset or width breaks this agreement and
    // moves the label out of line.
    EXPECT_EQ(caption->Left(), box->Left() + box->Width() + 2);
    EXPECT_EQ(caption->Top(), box->Top() + 2);
    // The label is tied to the box, so it acts as the caption that the box itself no longer
    // carries.
    EXPECT_EQ(caption->FocusControl(), box);

    TToolDemos combos;
    TChart* comboChart = combos.Prepare(&TDuzCombo::StaticClassInfo());
    // The order of the two tools matters: the first combo picks the colour, the second the kind of
    // series. Both have four items, so their counts would not reveal a swap, but the handlers'
    // results would.
    ASSERT_EQ(comboChart->Tools().Count(), 2);
    auto* colours = dynamic_cast<TDuzCombo*>(comboChart->Tools().Get(0));
    auto* kinds = dynamic_cast<TDuzCombo*>(comboChart->Tools().Get(1));
    EXPECT_EQ(colours->Count(), 4);
    EXPECT_EQ(kinds->Count(), 4);
    // The index is set first and the handler called after it, because the handler takes the choice
    // from the combo it is given.
    colours->SetItemIndex(2);
    TToolDemos::ComboColorChanged(colours);
    EXPECT_EQ(comboChart->Series(0)->SeriesColor(), 32768);
    kinds->SetItemIndex(1);
    TToolDemos::ComboSeriesChanged(kinds);
    // An object cannot change its class, so a line series at index 0 means that the handler put a
    // new series there. Series(0) is read again after each change for this reason; a pointer kept
    // from before must not be used.
    EXPECT_NE(dynamic_cast<TLineSeries*>(comboChart->Series(0)), nullptr);
    // No item chosen counts as "any other": the last colour and kind.
    colours->SetItemIndex(-1);
    TToolDemos::ComboColorChanged(colours);
    EXPECT_EQ(comboChart->Series(0)->SeriesColor(), 65535);
    kinds->SetItemIndex(-1);
    // The combo stands at -1, yet the chart must still end up with a series. The area series
    // replaces the line series chosen a moment ago, so the result cannot be left over from the
    // step before.
    TToolDemos::ComboSeriesChanged(kinds);
    EXPECT_NE(dynamic_cast<TAreaSeries*>(comboChart->Series(0)), nullptr);
}

TEST_F(ToolDemos, ClusteringDemoShowsAtMostFiveClusters)
{
    TToolDemos demos;
    TChart* chart = demos.Prepare(&TClusteringTool::StaticClassInfo());
    ASSERT_NE(chart, nullptr);
    auto* tool = dynamic_cast<TClusteringTool*>(chart->Tools().Get(0));
    ASSERT_NE(tool->Clusters(), nullptr);
    // Nothing has been drawn yet at this point, so the clusters must come from Prepare itself. A
    // count of zero would also satisfy the upper limit below, which is why both bounds are
    // checked.
    EXPECT_GT(tool->Clusters()->Count(), 0) << "calculated right away";
    EXPECT_LE(tool->Clusters()->Count(), 5);
    EXPECT_EQ(chart->Series(0)->Count(), 100);
    EXPECT_TRUE(tool->ShowBounds());
}

// The video demos ask for a file with the AVI filter and extension, nothing more: the save
// dialog does not ask before overwriting, the open dialog takes a name that does not exist.
void ExpectVideoFileRequest(const Dialogs::ScriptedResponder::Asked& Asked, bool Save)
{
    // The kind comes first, since the file fields have a meaning for a file request alone. A
    // failed ASSERT leaves this helper but not the test that called it, so the caller's later
    // checks still run.
    ASSERT_EQ(Asked.kind, Dialogs::ScriptedResponder::Asked::File);
    EXPECT_EQ(Asked.file.save, Save);
    EXPECT_EQ(Asked.file.filter, QStringLiteral("Avi Video files (*.avi)|*.avi"));
    EXPECT_EQ(Asked.file.defaultExt, QStringLiteral("avi"));
    EXPECT_FALSE(Asked.file.overwritePrompt);
    EXPECT_FALSE(Asked.file.fileMustExist);
}

// Compares two uses of the same animation tool: the repaint monitor's plays by itself and loops,
// while the video's waits for the button and runs once, because its end is what stops the
// recording.
TEST_F(ToolDemos, RepaintMonitorAndVideoDemosAnimateTheirSeries)
{
    TToolDemos demos;
    TChart* monitor = demos.Prepare(&TRepaintMonitor::StaticClassInfo());
    // The animation is found in the chart's Animations list, apart from Tools, so the demo's own
    // tool keeps index 0 there.
    ASSERT_EQ(monitor->Animations().Count(), 1);
    auto* player = dynamic_cast<TDuzAnimationTool*>(monitor->Animations().Get(0));
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->AutoPlay) << "it plays from the first paint";
    EXPECT_TRUE(player->Loop());
    ASSERT_EQ(player->Animations().Count(), 1);
    EXPECT_NE(dynamic_cast<TSeriesAnimation*>(player->Animations().Get(0)), nullptr);

    TChart* video = demos.Prepare(&TVideoTool::StaticClassInfo());
    ASSERT_EQ(video->Animations().Count(), 1);
    auto* turning = dynamic_cast<TDuzAnimationTool*>(video->Animations().Get(0));
    EXPECT_FALSE(turning->AutoPlay) << "the button plays it";
    EXPECT_FALSE(turning->Loop()) << "its end ends the video";
    auto* record = dynamic_cast<::TButton*>(demos.ChartControl(video)->Controls(0));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Caption(), QStringLiteral("&Record Video !"));
    auto* recorder = dynamic_cast<TVideoTool*>(video->Tools().Get(0));
    // The answer has to be queued before the click, because the click itself asks for the file.
    // Its leading false means that the dialog was closed without a choice.
    answers_.fileAnswers = {{false, {}, {}, 1}};
    record->Click();
    EXPECT_EQ(record->Caption(), QStringLiteral("&Record Video !")) << "no file chosen, no recording";
    EXPECT_FALSE(recorder->IsRecording());
    // One request and no more: the cancelled dialog must not be shown a second time.
    ASSERT_EQ(answers_.asked.size(), 1u);
    ExpectVideoFileRequest(answers_.asked[0], true);

    // The animation knows the video tool by its Tag, the video tool the button; each step
    // turns the pie, the animation's end stops the video and gives the caption back.
    EXPECT_EQ(turning->Tag(), ObjectToTag(recorder));
    // Second link of the chain. StepAnimation and StopRecordVideo receive the animation alone, go
    // from its Tag to the video tool, and from that tool's Tag to the button. Both Tags must stay
    // set as long as the animation can run.
    EXPECT_EQ(recorder->Tag(), reinterpret_cast<std::intptr_t>(record));
    auto* pie = dynamic_cast<TPieSeries*>(video->Series(0));
    ASSERT_NE(pie, nullptr);
    // Read before the step, as the expected angle is counted from wherever the demo has placed the
    // pie.
    const int angle = pie->RotationAngle();
    TToolDemos::StepAnimation(turning);
    // The remainder keeps the angle within one turn: from 90 the step leads to 95, from 358 it
    // leads to 363 % 360 = 3.
    EXPECT_EQ(pie->RotationAngle(), (angle + 5) % 360);
    // No recording has been started, so the caption is changed by hand. Without this the check
    // below would find the original text even if StopRecordVideo did nothing to it.
    record->SetCaption(QStringLiteral("&Stop"));
    TToolDemos::StopRecordVideo(turning);
    EXPECT_FALSE(recorder->IsRecording());
    EXPECT_EQ(record->Caption(), QStringLiteral("&Record Video !"));
}

TEST_F(ToolDemos, ThePlayerDemosButtonReadsPlayAndAsksForAVideo)
{
    TToolDemos demos;
    TChart* chart = demos.Prepare(&TVideoPlayerTool::StaticClassInfo());
    ASSERT_NE(chart, nullptr);
    auto* play = dynamic_cast<::TButton*>(demos.ChartControl(chart)->Controls(0));
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->Caption(), QStringLiteral("&Play"));
    // A lower bound this time, not an exact width: "&Play" has 5 characters, so at least 30 pixels
    // are required and a wider button passes too.
    EXPECT_GE(play->Width(), 6 * play->Caption().size());
    answers_.fileAnswers = {{false, {}, {}, 1}};
    play->Click();
    // A cancelled dialog must leave the button usable, otherwise the user could not try again.
    EXPECT_TRUE(play->Enabled()) << "no file chosen, nothing plays";
    ASSERT_EQ(answers_.asked.size(), 1u);
    ExpectVideoFileRequest(answers_.asked[0], false);
    EXPECT_FALSE(dynamic_cast<TVideoPlayerTool*>(chart->Tools().Get(0))->Playing());
}

TEST_F(ToolDemos, TransposeDemoButtonsSwapTheData)
{
    TToolDemos demos;
    TChart* chart = demos.Prepare(&TTransposeSeriesTool::StaticClassInfo());
    ASSERT_EQ(chart->SeriesCount(), 2);
    // Counted before the click, because transposing replaces the series and their points.
    // Afterwards there is one series for each former point: two series of 6 points, for example,
    // become 6 series.
    const int points = chart->Series(0)->Count();
    auto* button = dynamic_cast<::TButton*>(demos.ChartControl(chart)->Controls(0));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Caption(), QStringLiteral("&Transpose !"));
    button->Click();
    EXPECT_EQ(chart->SeriesCount(), points);
}

// The demo gives the arrows' brush a half-transparent red back colour; a solid brush fills
// with its own (default, dark) colour, the back colour only shows in hatches.
TEST_F(ToolDemos, AxisArrowDemoFillsItsArrowsWithTheBrushColour)
{
    TToolDemos demos;
    TChart* chart = demos.Prepare(&TAxisArrowTool::StaticClassInfo());
    ASSERT_NE(chart, nullptr);
    // A fixed size, so that the pixel offsets used below fall on the same parts of the arrow in
    // each run.
    chart->SetBounds(0, 0, 400, 300);
    std::unique_ptr<TBitmap> drawn(chart->DuzCreateBitmap(0xFFFFFF, chart->GetRectangle()));
    // The axis positions are read after the drawing, so they belong to the picture that is
    // examined.
    TChartAxis* axis = chart->BottomAxis();
    // Inside the end arrow's body, on the axis line, half-way along it.
    const QColor fill = drawn->Image().pixelColor(axis->IEndPos - 30, axis->FPosAxis - 2);
    EXPECT_LT(fill.red(), 80) << "the brush's dark, not the back colour's red";
    // Equal red and green mean a neutral tone. Even a dark mixture with the red back colour would
    // lift red above green and fail here, although it might pass the limit of 80.
    EXPECT_EQ(fill.red(), fill.green());
}

// The frame demo: the frame of 30 pixels around the white chart, no passe-partout between.
TEST_F(ToolDemos, FrameDemoFramesTheChartWithoutAPassePartout)
{
    TToolDemos demos;
    TChart* chart = demos.Prepare(&TFrameTool::StaticClassInfo());
    ASSERT_NE(chart, nullptr);
    chart->SetBounds(0, 0, 400, 300);
    auto* frame = dynamic_cast<TFrameTool*>(chart->Tools()[0]);
    ASSERT_NE(frame, nullptr);
    // A clear brush leaves the space between frame and chart unfilled; the two pixels sampled
    // below confirm it in the drawing.
    EXPECT_EQ(frame->Brush()->Style(), bsClear);
    for (int margin : {chart->MarginLeft(), chart->MarginTop(), chart->MarginRight(), chart->MarginBottom()})
        EXPECT_EQ(margin, 30);
    std::unique_ptr<TBitmap> drawn(chart->DuzCreateBitmap(0xFFFFFF, chart->GetRectangle()));
    // Just inside the frame, above the title and above the chart's right end: the light chart
    // panel, where a passe-partout of the default brush would be black.
    EXPECT_GT(qGray(drawn->Image().pixel(40, 33)), 240);
    EXPECT_GT(qGray(drawn->Image().pixel(367, 38)), 240);
}

// The banner demo: the scrolling banner where a banner starts, the blinking one at the left
// bottom; the link demo: its box in the middle. Neither changes the chart's margins.
TEST_F(ToolDemos, TheBannerAndLinkBoxesStandWhereTheDemosPutThem)
{
    TToolDemos plain;
    const int margin = plain.Prepare(&TCursorTool::StaticClassInfo())->MarginBottom();
    // The first banner's expected place is taken from a newly made TBannerTool, so the demo must
    // leave it at the default. The call names TAnnotationTool's Position explicitly, the same one
    // the loop below reads through the base pointer.
    const std::pair<const TClassInfo*, std::vector<TAnnotationPosition>> demos[] = {
        {&TBannerTool::StaticClassInfo(), {TBannerTool().TAnnotationTool::Position(), ppLeftBottom}},
        {&TLinkTool::StaticClassInfo(), {ppCenter}}};
    for (const auto& [tool, places] : demos) {
        SCOPED_TRACE(tool->Name);
        TToolDemos demo;
        TChart* chart = demo.Prepare(tool);
        ASSERT_NE(chart, nullptr);
        // Collects the places of all annotation tools in the chart's order and skips tools of
        // other kinds. Comparing whole vectors checks number and order too, so a third box fails
        // the banner's row.
        std::vector<TAnnotationPosition> shown;
        for (int i = 0; i < chart->Tools().Count(); ++i)
            if (auto* note = dynamic_cast<TAnnotationTool*>(chart->Tools().Get(i)))
                shown.push_back(note->Position());
        EXPECT_EQ(shown, places);
        EXPECT_EQ(chart->MarginBottom(), margin);
    }
}

// The demos that set a font style show exactly the styles they name.
TEST_F(ToolDemos, TheDemoFontsHaveTheirStyles)
{
    // One row per demo. The function fetches the font, because the tools keep it in different
    // places: on the tool itself, on its shape, or as the font of its labels. Its static_cast is
    // unchecked and relies on the demo's tool being the first in the list.
    struct Case {
        const TClassInfo* tool;
        std::function<duz::TFont*(TChart*)> font;
        TFontStyles styles;
    };
    const Case cases[] = {
        {&TText3DTool::StaticClassInfo(), [](TChart* c) { return static_cast<TText3DTool*>(c->Tools().Get(0))->Font(); }, FontStyle(duz::fsBold)},
        {&TLinkTool::StaticClassInfo(), [](TChart* c) { return static_cast<TLinkTool*>(c->Tools().Get(0))->Shape()->Font(); }, FontStyle(duz::fsBold) | FontStyle(duz::fsUnderline)},
        {&TFibonacciTool::StaticClassInfo(), [](TChart* c) { return static_cast<TFibonacciTool*>(c->Tools().Get(0))->LabelsFont(); }, FontStyle(duz::fsBold)},
        {&TCustomLegendTool::StaticClassInfo(), [](TChart* c) { return static_cast<TCustomLegendTool*>(c->Tools().Get(0))->Shape()->Font(); }, FontStyle(duz::fsItalic)}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.tool->Name);
        TToolDemos demo;
        TChart* chart = demo.Prepare(test.tool);
        ASSERT_NE(chart, nullptr);
        ASSERT_GT(chart->Tools().Count(), 0);
        duz::TFont* font = test.font(chart);
        ASSERT_NE(font, nullptr);
        // The whole set is compared, so an additional style fails as much as a missing one: bold
        // alone does not pass for the link, which needs bold and underline together.
        EXPECT_EQ(font->Style(), test.styles);
    }
}

// Derives from the fixture with widget peers instead of ToolDemos, as the picture is grabbed from
// a shown form. The tools library must therefore be requested in the test itself.
class ToolDemoPicture : public editortest::PeersFixture {};

TEST_F(ToolDemoPicture, TheCursorDemoInItsPanel)
{
    editortest::EnsureToolsLibrary();
    ::TForm form(nullptr);
    form.SetClientWidth(420);
    form.SetClientHeight(300);
    auto* panel = MakeCtl<::TPanel>(&form, &form, "PanelDemo", 0, 0, 420, 300);
    panel->SetAlign(alClient);
    ShowWithPeers(&form);
    // Here the host names a panel as well as the tool, so the demo's chart goes into a visible
    // window. The panel is shown before the demo is made, as it would be in a running gallery.
    TToolDemoHost host{panel, &TCursorTool::StaticClassInfo()};
    // Declared after the form and therefore destroyed before it, so the demos go while the panel
    // that holds their chart still exists.
    std::unique_ptr<TToolDemos> demos(ToolsGalleryDemo(&host));
    ASSERT_EQ(demos->Charts().size(), 1u);
    // Lets pending layout and paint events run, so that the grab shows the chart at its final
    // size.
    QApplication::processEvents();
    QWidget* window = WidgetOf(&form);
    ASSERT_NE(window, nullptr);
    const QImage shot = window->grab().toImage();
    testsupport::savePicture(shot, QStringLiteral("tools-gallery-cursor-demo"));
    // The chart fills the panel: its white back reaches the corners.
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, 4).lightness() > 200, true);
    form.Hide();
}

// Draws the demos once more at a fixed size and lays them out on one sheet for viewing. The sheet
// itself is not checked; what can fail is a missing chart or a picture with hardly any colour.
TEST_F(ToolDemos, EveryDemoDrawnOnOneSheet)
{
    TDuzToolTypes& types = CheckDuzToolTypes();
    const int columns = 4;
    // Each cell is 404 by 304 pixels, a picture of 400 by 300 and a gap of 4. The number of rows
    // is rounded up: 9 tools in 4 columns need (9 + 3) / 4 = 3 rows. A new QImage holds undefined
    // pixels, hence the fill that follows.
    QImage sheet(columns * 404, ((types.Count() + columns - 1) / columns) * 304, QImage::Format_RGB32);
    sheet.fill(Qt::darkGray);
    QPainter painter(&sheet);
    // Counted apart from i, so a skipped gantt demo leaves no hole between the pictures; the free
    // cell ends up last.
    int cell = 0;
    for (int i = 0; i < types.Count(); ++i) {
        TToolDemos demos;
        TChart* chart = demos.Prepare(types.Get(i));
        if (!chart && DemoWaitsForItsSeries(*types.Get(i)))
            continue;
        ASSERT_NE(chart, nullptr) << types.Get(i)->Name;
        chart->SetBounds(0, 0, 400, 300);
        std::unique_ptr<TBitmap> drawn(chart->DuzCreateBitmap(0xFFFFFF, chart->GetRectangle()));
        const QImage picture = drawn->Image();
        // Something besides the white back: the series at least.
        int coloured = 0;
        // Every fourth pixel in both directions is enough, 100 * 75 = 7500 samples for a picture
        // of 400 by 300. Each comparison adds 0 or 1, and white, grey and black have no
        // saturation, so axes, texts and background do not count unless they are coloured.
        for (int y = 0; y < picture.height(); y += 4)
            for (int x = 0; x < picture.width(); x += 4)
                coloured += picture.pixelColor(x, y).saturation() > 60;
        EXPECT_GT(coloured, 20) << types.Get(i)->Name;
        painter.drawImage((cell % columns) * 404, (cell / columns) * 304, picture);
        ++cell;
    }
    // Ends the painting before the sheet is read for saving.
    painter.end();
    testsupport::savePicture(sheet, QStringLiteral("tools-gallery-demos"));
}


// The gantt demo's bars are 10 pixels high and cast a shadow.
// The demos that come "with shadow" show it, in the size and colour they give.
TEST_F(ToolDemos, TheNearestAndLegendPaletteDemosShowTheirShadows)
{
    TToolDemos demos;
    TChart* nearest = demos.Prepare(&TNearestTool::StaticClassInfo());
    ASSERT_NE(nearest, nullptr);
    auto* points = dynamic_cast<TCustomSeries*>(nearest->Series(0));
    ASSERT_NE(points, nullptr);
    // The pointer has to be visible itself, or its shadow settings would have nothing to show for.
    EXPECT_TRUE(points->Pointer()->Visible());
    const TDuzShadow* pointer = points->Pointer()->Shadow();
    EXPECT_TRUE(pointer->Visible());
    EXPECT_EQ(pointer->Color(), TColor(8421504));
    EXPECT_EQ(pointer->HorizSize(), 8);
    EXPECT_EQ(pointer->VertSize(), 4);

    TChart* palette = demos.Prepare(&TLegendPaletteTool::StaticClassInfo());
    ASSERT_NE(palette, nullptr);
    auto* legend = dynamic_cast<TLegendPaletteTool*>(palette->Tools().Get(0));
    ASSERT_NE(legend, nullptr);
    EXPECT_TRUE(legend->Chart()->Gradient()->Visible());
    EXPECT_TRUE(legend->Chart()->Shadow()->Visible());
    EXPECT_EQ(legend->Chart()->Shadow()->HorizSize(), 5);
    EXPECT_EQ(legend->Chart()->Shadow()->VertSize(), 5);
}

// Registers the gantt series for the length of this test, so that the demo, which otherwise gives
// no chart, can be built and examined.
TEST_F(ToolDemos, GanttDemoBarsAreTenHighWithAShadow)
{
    // Remembered before anything is registered, so that a class which was there already is neither
    // registered twice nor removed at the end.
    const bool known = FindClass(u"TGanttSeries") != nullptr;
    if (!known)
        RegisterClass(TGanttSeries::StaticClassInfo());
    // The destructor takes the class out again even when an ASSERT returns early. Otherwise the
    // class would stay registered for the tests that follow. It stands before demos, so the chart
    // with its gantt series is destroyed first and the class removed after it.
    struct Forget {
        bool known;
        ~Forget()
        {
            if (!known)
                UnRegisterClass(TGanttSeries::StaticClassInfo());
        }
    } forget{known};
    TToolDemos demos;
    TChart* chart = demos.Prepare(&TGanttTool::StaticClassInfo());
    ASSERT_NE(chart, nullptr);
    auto* bars = dynamic_cast<TGanttSeries*>(chart->Series(0));
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->Count(), 10);
    EXPECT_FALSE(chart->View3D());
    EXPECT_EQ(bars->Pointer()->VertSize(), 10);
    // Fatal, so the shadow is not touched unless the pointer reports that it has one.
    ASSERT_TRUE(bars->Pointer()->HasShadow());
    EXPECT_TRUE(bars->Pointer()->Shadow()->Visible());
    // The tool must be tied to the demo's own bars, as a gantt tool without its series would have
    // nothing to work on.
    EXPECT_EQ(dynamic_cast<TGanttTool*>(chart->Tools().Get(0))->Series(), bars);
}

}  // namespace toolsgallerydemostest
