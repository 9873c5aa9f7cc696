// The tool family as a whole: registration, texts, shared routines, event routing, the
// property stream and the engine hooks the tools stand on.
#include "ToolsFixture.h"

#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzStream.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/Titles.h"
#include "chart/tools/ArrowTool.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/AxisTools.h"
#include "chart/tools/DataTableTool.h"
#include "chart/tools/ScrollBarTools.h"
#include "platform/ui/Control.h"

#include <QBuffer>

namespace duz::toolstest {

namespace {
// The basic set in the gallery's order, then the tools of their own units.
const std::vector<const char*> kRegistered = {
    "TCursorTool",     "TDragMarksTool",  "TAxisArrowTool",    "TDrawLineTool",  "TNearestTool",
    "TColorBandTool",  "TColorLineTool",  "TRotateTool",       "TChartImageTool", "TMarksTipTool",
    "TAnnotationTool", "TGridBandTool",   "TAxisScrollTool",   "TRectangleTool", "TClipSeriesTool",
    "TFullScreenTool", "TRepaintMonitor", "TAxisScrollBarTool", "TDuzCombo",      "TLegendScrollBar",
    "TAxisBreaksTool", "TDataTableTool",  "TArrowTool"};
}

TEST(ToolRegistryTest, RegisteringTwiceKeepsEachClassOnceInOrder)
{
    StartToolsLibrary();
    RegisterDuzToolsLibrary();
    const TDuzToolTypes& types = CheckDuzToolTypes();
    std::vector<int> positions;
    for (const char* name : kRegistered) {
        int found = 0, at = -1;
        for (int i = 0; i < types.Count(); ++i)
            if (types.Get(i)->ClassName() == QLatin1String(name)) {
                ++found;
                at = i;
            }
        EXPECT_EQ(found, 1) << name;
        positions.push_back(at);
        EXPECT_NE(FindClass(QString::fromLatin1(name)), nullptr) << name;
    }
    // In one run, in the table's order.
    for (std::size_t i = 1; i < positions.size(); ++i)
        EXPECT_EQ(positions[i], positions[0] + int(i)) << kRegistered[i];

    UnRegisterDuzToolsLibrary();
    EXPECT_EQ(types.IndexOf(&TCursorTool::StaticClassInfo()), -1);
    RegisterDuzToolsLibrary();
}

TEST(ToolTextsTest, DescriptionsComeFromTheMessageTableAtEachCall)
{
    StartToolsLibrary();
    struct Row {
        std::unique_ptr<TDuzCustomTool> tool;
        const char* editor;
    };
    Row rows[] = {
        {std::make_unique<TCursorTool>(), "TCursorToolEditor"},
        {std::make_unique<TDragMarksTool>(), "TDragMarksToolEditor"},
        {std::make_unique<TDrawLineTool>(), "TDrawLineEdit"},
        {std::make_unique<TNearestTool>(), "TNearestToolEdit"},
        {std::make_unique<TRotateTool>(), "TRotateToolEditor"},
        {std::make_unique<TChartImageTool>(), "TChartImageToolEditor"},
        {std::make_unique<TMarksTipTool>(), "TMarksTipToolEdit"},
        {std::make_unique<TAnnotationTool>(), "TAnnotationToolEdit"},
        {std::make_unique<TRectangleTool>(), "TAnnotationToolEdit"},
        {std::make_unique<TClipSeriesTool>(), "TSeriesToolEditor"},
        {std::make_unique<TFullScreenTool>(), ""},
        {std::make_unique<TRepaintMonitor>(), "TRepaintMonitorEditor"},
        {std::make_unique<TDuzCombo>(), "TComboToolEditor"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.tool->GetEditorClass(), QLatin1String(r.editor)) << r.tool->ClassName().toStdString();
        EXPECT_FALSE(r.tool->Description().isEmpty()) << r.tool->ClassName().toStdString();
        EXPECT_FALSE(r.tool->LongDescription().isEmpty()) << r.tool->ClassName().toStdString();
    }
    EXPECT_EQ(rows[0].tool->Description(), QStringLiteral("Cursor"));
    EXPECT_EQ(rows[12].tool->Description(), QStringLiteral("ComboBox"));
    EXPECT_EQ(rows[12].tool->LongDescription(), QStringLiteral("ComboBox"));

    // The axis tools and the tools of their own units.
    struct Text {
        std::unique_ptr<TDuzCustomTool> tool;
        const char *editor, *description, *longDescription;
    } texts[] = {
        {std::make_unique<TAxisArrowTool>(), "TAxisArrowToolEditor", "Axis Arrows",
         "Displays clickable arrows at axis start and ending points, to scroll axis."},
        {std::make_unique<TColorBandTool>(), "TColorBandToolEditor", "Color Band",
         "Displays a coloured rectangle (band) at the specified axis and position."},
        {std::make_unique<TColorLineTool>(), "TColorLineToolEditor", "Color Line", "Displays a draggable line across axes."},
        {std::make_unique<TGridBandTool>(), "TGridBandToolEdit", "Grid Band",
         "Grid Band tool, use it to display a coloured rectangles (bands) at the grid lines of the specified axis and "
         "position."},
        {std::make_unique<TAxisScrollTool>(), "TAxisScrollEditor", "Axis Scroll",
         "Allows the scrolling of Axes by mouse dragging"},
        {std::make_unique<TAxisScrollBarTool>(), "TAxisScrollBarEditor", "Axis ScrollBar", "Scrolls an Axis"},
        {std::make_unique<TDuzScrollBar>(), "TScrollBarEditor", "Scrollbar", ""},
        {std::make_unique<TLegendScrollBar>(), "TScrollBarEditor", "Legend Scrollbar",
         "Displays a scrollbar at Chart Legend to enable scroll it by dragging the mouse."},
        {std::make_unique<TAxisBreaksTool>(), "TAxisBreaksEditor", "Axis Breaks",
         "Enables removal of specified axis segments"},
        {std::make_unique<TDataTableTool>(), "TDataTableEditor", "Data Table", "Displays a grid with Series data values."},
        {std::make_unique<TArrowTool>(), "TArrowToolEditor", "Arrow", "Draws an arrow between two points."},
    };
    for (const Text& t : texts) {
        const std::string name = t.tool->ClassName().toStdString();
        EXPECT_EQ(t.tool->GetEditorClass(), QLatin1String(t.editor)) << name;
        EXPECT_EQ(t.tool->Description(), QLatin1String(t.description)) << name;
        EXPECT_EQ(t.tool->LongDescription(), QLatin1String(t.longDescription)) << name;
    }

    // Another language: the texts follow the table.
    const QString saved = DuzMsg_CursorTool;
    DuzMsg_CursorTool = QStringLiteral("Kurzor");
    EXPECT_EQ(rows[0].tool->Description(), QStringLiteral("Kurzor"));
    DuzMsg_CursorTool = saved;
}

TEST_F(ToolsTest, FirstLastSeriesRange)
{
    TLineSeries* empty = AddLine({});
    int first = 0, last = 0;
    EXPECT_FALSE(DuzGetFirstLastSeries(empty, first, last));

    TLineSeries* s = AddLine({1, 2, 3, 4});
    struct Case {
        int firstVisible, lastVisible, first, last;
    } cases[] = {{-1, -1, 0, 3}, {1, 2, 1, 2}, {2, 9, 2, 3}, {-5, 3, 0, 3}};
    for (const Case& c : cases) {
        s->FirstVisibleIndex = c.firstVisible;
        s->LastVisibleIndex = c.lastVisible;
        EXPECT_TRUE(DuzGetFirstLastSeries(s, first, last));
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
}

TEST_F(ToolsTest, CreateAnnotationAndIsVisible)
{
    TAnnotationTool* a = CreateAnnotation(chart.get(), chart.get());
    EXPECT_EQ(a->ParentPanel(), chart.get());
    EXPECT_EQ(chart->Tools().IndexOf(a), -1);  // private: not in the chart's list
    EXPECT_FALSE(IsVisible(a));
    EXPECT_EQ(a->Shape()->Alignment(), taCenter);
    a->Shape()->SetVisible(true);
    EXPECT_TRUE(IsVisible(a));
    a->SetActive(false);
    EXPECT_FALSE(IsVisible(a));
    EXPECT_FALSE(IsVisible(nullptr));
    delete a;
}

TEST_F(ToolsTest, ToolWithoutChartIgnoresRepaintRequests)
{
    TCursorTool cursor;
    cursor.SetXValue(5);
    cursor.SetStyle(cssVertical);
    cursor.RedrawCursor();
    TAnnotationTool annotation;
    annotation.SetPosition(ppCenter);
    annotation.Repaint();
    EXPECT_EQ(cursor.ParentPanel(), nullptr);
    EXPECT_EQ(cursor.XValue(), 5);
    EXPECT_EQ(cursor.Style(), cssVertical);
    EXPECT_EQ(annotation.Position(), ppCenter);

    // The same request on a chart reaches it.
    struct CountingChart : TChart {
        int invalidated = 0;
        void Invalidate() override
        {
            ++invalidated;
            TChart::Invalidate();
        }
    } counting;
    annotation.SetParentChart(&counting);
    counting.invalidated = 0;
    annotation.Repaint();
    EXPECT_EQ(counting.invalidated, 1);
    annotation.SetParentChart(nullptr);
}

// --- routing ---------------------------------------------------------------------------

namespace {
struct GrabbingTool : TDuzCustomTool {
    using TDuzCustomTool::TDuzCustomTool;
    int presses = 0;
    bool grab = true;
    void ChartMouseEvent(TChartMouseEvent E, TDuzMouseButton, TDuzShiftState, int, int) override
    {
        if (E != cmeDown)
            return;
        ++presses;
        if (grab)
            ParentPanel()->CancelMouse = true;
    }
    std::vector<TChartKeyEvent> keys;
    std::uint16_t lastKey = 0;
    void ChartKeyEvent(TChartKeyEvent E, std::uint16_t& Key, QChar&, TDuzShiftState) override
    {
        keys.push_back(E);
        lastKey = Key;
    }
};
}  // namespace

TEST_F(ToolsTest, OfTwoToolsTakingAPressOnlyTheFirstSeesIt)
{
    AddLine({1, 5, 2});
    auto* first = AddTool<GrabbingTool>();
    auto* second = AddTool<GrabbingTool>();
    Paint();
    Down(200, 150);
    EXPECT_EQ(first->presses, 1);
    EXPECT_EQ(second->presses, 0);

    // The grabbed press starts no zoom; an ungrabbed one does.
    EXPECT_FALSE(chart->Zoom()->Active);
    Up(200, 150);
    first->grab = false;
    second->grab = false;
    Down(200, 150);
    EXPECT_EQ(second->presses, 1);
    EXPECT_TRUE(chart->Zoom()->Active);
    Up(200, 150);
}

TEST_F(ToolsTest, KeysOfTheControlReachTheToolsAsDownUpAndPress)
{
    auto* tool = AddTool<GrabbingTool>();
    ::TCustomPaintControl* control = host->Control();
    control->KeyDown(VK_DOWN, 0);
    control->KeyUp(VK_DOWN, 0);
    control->KeyPress(QChar(u'x'));
    ASSERT_EQ(tool->keys.size(), 3u);
    EXPECT_EQ(tool->keys[0], ckeDown);
    EXPECT_EQ(tool->keys[1], ckeUp);
    EXPECT_EQ(tool->keys[2], ckePress);
    EXPECT_EQ(tool->lastKey, u'x');
    tool->SetActive(false);
    control->KeyDown(VK_DOWN, 0);
    EXPECT_EQ(tool->keys.size(), 3u);
}

TEST_F(ToolsTest, PanelHintIsTheControlsHint)
{
    chart->SetHint(QStringLiteral("tip"));
    chart->SetShowHint(true);
    EXPECT_EQ(host->Control()->Hint(), QStringLiteral("tip"));
    EXPECT_TRUE(host->Control()->ShowHint());
    EXPECT_EQ(chart->Hint(), QStringLiteral("tip"));
}

// --- window picture and XOR ----------------------------------------------------------------

TEST_F(ToolsTest, ShowScreenShowsTheWindowPictureAsItStands)
{
    AddLine({1, 5, 2});
    Paint();
    // Something drawn on the window picture between paints…
    chart->ScreenBitmap()->Image().setPixel(5, 5, qRgb(255, 0, 0));
    chart->ShowScreen();
    const QImage shown = Paint();
    // …is shown as it is: no back-buffer copy over it, no chart drawing.
    EXPECT_EQ(Pixel(shown, 5, 5), TColor(0x0000FF));
    // A full repaint draws the chart again.
    chart->Invalidate();
    const QImage full = Paint();
    EXPECT_NE(Pixel(full, 5, 5), TColor(0x0000FF));
}

TEST_F(ToolsTest, AxisPositionRoutinesAreReplacedAndPutBack)
{
    AddLine({0, 10});
    Paint();
    TChartAxis* a = chart->GetBottomAxis();
    const int own = a->CalcPosValue(0.5);
    const double ownPoint = a->CalcPosPoint(own);
    const TAxisCalcPosValue old = a->GetCalcXPosValue();
    EXPECT_EQ(old(0.5), own);
    a->SetCalcXPosValue([old](double v) { return old(v) + 7; });
    a->SetCalcPosPoint([](int) { return 42.0; });
    EXPECT_EQ(a->CalcPosValue(0.5), own + 7);
    EXPECT_EQ(a->CalcYPosValue(0.5), a->GetCalcYPosValue()(0.5));  // the other one is the axis' own
    EXPECT_EQ(a->CalcPosPoint(3), 42.0);
    // Setting the orientation puts the axis' own routines back.
    a->SetHorizontal(a->Horizontal());
    EXPECT_EQ(a->CalcPosValue(0.5), own);
    EXPECT_DOUBLE_EQ(a->CalcPosPoint(own), ownPoint);
}

TEST_F(ToolsTest, ChartHooksForPointsGridsAndLabelRoom)
{
    TLineSeries* s = AddLine({1, 5, 2, 8});
    Paint();
    const TRect plain = chart->ChartRect;
    std::vector<int> drawn;
    chart->OnDrawValue = [&](TChartSeries* Series, int Index) {
        drawn.push_back(Index);
        Series->DrawValue(Index);
    };
    int grids = 0;
    chart->GetLeftAxis()->OnDrawGrids = [&](TObject* Sender) {
        EXPECT_EQ(Sender, chart->GetLeftAxis());
        ++grids;
    };
    chart->GetLeftAxis()->Grid()->SetVisible(false);  // the hook runs also without grid lines
    chart->Axes().CalcPosLabels = [&](TChartAxis* Axis, int Value) {
        return Axis == chart->GetBottomAxis() ? Value + 30 : Value;
    };
    chart->Invalidate();
    Paint();
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(grids, 1);
    EXPECT_EQ(chart->ChartRect.Bottom, plain.Bottom - 30);
    // A point the hook does not draw is missing from the line.
    chart->OnDrawValue = [&](TChartSeries* Series, int Index) {
        if (Index != 3)
            Series->DrawValue(Index);
    };
    chart->Axes().CalcPosLabels = nullptr;
    chart->Invalidate();
    const QImage without = Paint();
    const TPoint p{(s->CalcXPos(2) + s->CalcXPos(3)) / 2, (s->CalcYPos(2) + s->CalcYPos(3)) / 2};
    int green = 0;
    for (int dy = -2; dy <= 2; ++dy)
        green += Pixel(without, p.X, p.Y + dy) == TColor(0x00FF00);
    EXPECT_EQ(green, 0);
    chart->OnDrawValue = nullptr;
}

TEST_F(ToolsTest, XorModeOnlyOnImagesNotWhileMetafiling)
{
    AddLine({1, 5, 2});
    Paint();
    EXPECT_TRUE(chart->Canvas()->SupportsXORMode());
    bool duringMetafile = true;
    auto* probe = AddTool<TAnnotationTool>();
    probe->OnBeforeDraw = [&](TObject*) { duringMetafile = chart->Canvas()->SupportsXORMode(); };
    probe->SetText(QStringLiteral("x"));
    chart->DuzCreateMetafile(true, chart->GetRectangle());
    EXPECT_FALSE(duringMetafile);
}

// --- property stream ------------------------------------------------------------------------

TEST_F(ToolsTest, CursorAxisAnnotationSurvivesTheStream)
{
    TCursorTool source;
    source.SetStyle(cssVertical);
    source.SetHorizSize(7);
    source.AxisAnnotation()->SetText(QStringLiteral("axis text"));
    source.AxisAnnotation()->Shape()->SetVisible(true);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TWriter writer(buffer);
    writer.WriteComponent(&source);
    buffer.close();

    TCursorTool target(chart.get());
    target.SetParentChart(chart.get());
    TAnnotationTool* made = target.AxisAnnotation();  // the one the stream replaces
    (void)made;
    buffer.open(QIODevice::ReadOnly);
    TReader reader(buffer);
    reader.ReadComponent(&target);

    EXPECT_EQ(target.Style(), cssVertical);
    EXPECT_EQ(target.HorizSize(), 7);
    ASSERT_TRUE(target.HasAxisAnnotation());
    TAnnotationTool* read = target.AxisAnnotation();
    EXPECT_EQ(read->Text(), QStringLiteral("axis text"));
    EXPECT_TRUE(IsVisible(read));
    EXPECT_EQ(read->Owner(), &target);
    EXPECT_EQ(read->ParentPanel(), chart.get());
    EXPECT_EQ(chart->Tools().IndexOf(read), -1);
}

TEST_F(ToolsTest, ToolsSurviveTheChartStreamWithTheirSettings)
{
    auto* line = AddTool<TDrawLineTool>();
    line->Lines()->AddLine(1, 2, 3, 4)->SetStyle(dlRectangle);
    line->Lines()->Get(0)->Pen()->SetColor(0x123456);
    auto* combo = AddTool<TDuzCombo>();
    combo->SetItems({QStringLiteral("a"), QStringLiteral("b")});
    combo->SetItemIndex(1);

    QStringList names = StoredPropertyNames(line);
    EXPECT_TRUE(names.join(u'\n').contains(QStringLiteral("Lines")));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TWriter writer(buffer);
    writer.WriteComponent(line);
    writer.WriteComponent(combo);
    buffer.close();

    TDrawLineTool line2;
    TDuzCombo combo2;
    buffer.open(QIODevice::ReadOnly);
    TReader reader(buffer);
    reader.ReadComponent(&line2);
    reader.ReadComponent(&combo2);
    ASSERT_EQ(line2.Lines()->Count(), 1);
    TDrawLine* l = line2.Lines()->Get(0);
    EXPECT_FLOAT_EQ(l->X0(), 1);
    EXPECT_FLOAT_EQ(l->Y1(), 4);
    EXPECT_EQ(l->Style(), dlRectangle);
    ASSERT_TRUE(l->HasPen());
    EXPECT_EQ(l->Pen()->Color(), TColor(0x123456));
    EXPECT_EQ(combo2.Items().size(), 2);
    EXPECT_EQ(combo2.ItemIndex(), 1);
}

TEST_F(ToolsTest, AxisToolsSurviveTheStreamWithTheirAxesAndChildren)
{
    AddLine({1, 2, 3});
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        TColorBandTool band;
        band.SetParentChart(chart.get());
        band.SetAxis(chart->GetLeftAxis());
        band.SetStartValue(1.5);
        band.SetEndValue(2.5);
        band.SetResizeEnd(true);
        band.EndLinePen()->SetColor(0x123456);
        TAxisBreaksTool breaks;
        breaks.SetParentChart(chart.get());
        breaks.SetAxis(chart->GetBottomAxis());
        breaks.Breaks()->Add(0.5, 1.0)->SetAxisBreakStyle(tabLine);
        TAxisScrollBarTool bar;
        bar.SetParentChart(chart.get());
        bar.SetAxis(chart->GetLeftAxis());
        bar.SetMargin(9);
        TWriter writer(buffer);
        writer.WriteComponent(&band);
        writer.WriteComponent(&breaks);
        writer.WriteComponent(&bar);
    }
    buffer.close();
    EXPECT_FALSE(bool(chart->GetBottomAxis()->OnDrawAxis));

    // Read into tools already on the chart, as a chart file gives them their chart first.
    auto* band = AddTool<TColorBandTool>();
    auto* breaks = AddTool<TAxisBreaksTool>();
    auto* bar = AddTool<TAxisScrollBarTool>();
    buffer.open(QIODevice::ReadOnly);
    TReader reader(buffer);
    reader.ReadComponent(band);
    reader.ReadComponent(breaks);
    reader.ReadComponent(bar);

    EXPECT_EQ(band->Axis(), chart->GetLeftAxis());
    EXPECT_DOUBLE_EQ(band->StartValue(), 1.5);
    EXPECT_TRUE(band->ResizeEnd());
    EXPECT_FALSE(band->ResizeStart());
    EXPECT_EQ(band->EndLinePen()->Color(), TColor(0x123456));
    EXPECT_DOUBLE_EQ(band->EndLine()->Value(), 2.5);
    EXPECT_EQ(band->EndLine()->Axis(), chart->GetLeftAxis());
    EXPECT_EQ(band->EndLine()->Owner(), nullptr);
    EXPECT_EQ(chart->Tools().IndexOf(band->EndLine()), -1);

    EXPECT_EQ(breaks->Axis(), chart->GetBottomAxis());
    ASSERT_EQ(breaks->Breaks()->Count(), 1);
    EXPECT_EQ(breaks->Breaks()->Get(0)->AxisBreakStyle(), tabLine);
    EXPECT_TRUE(bool(chart->GetBottomAxis()->OnDrawAxis));  // hooked through SetAxis

    EXPECT_EQ(bar->Axis(), chart->GetLeftAxis());
    EXPECT_EQ(bar->Margin(), 9);
    EXPECT_EQ(chart->GetLeftAxis()->IExtraSpace, 18 + 9);
}

// --- application hints ------------------------------------------------------------------------

TEST(ApplicationHintTest, HintWindowStateAndCancel)
{
    ResetApplication();
    EXPECT_EQ(Application->HintColor(), clInfoBk);
    EXPECT_EQ(Application->HintPause(), 500);
    EXPECT_EQ(Application->HintHidePause(), 2500);
    Application->SetHintColor(0x00FFFF);
    Application->ActivateHint({30, 40}, QStringLiteral("12.5"));
    EXPECT_EQ(Application->ActiveHint(), QStringLiteral("12.5"));
    EXPECT_EQ(Application->ActiveHintPos(), (::TPoint{30, 40}));
    Application->CancelHint();
    EXPECT_TRUE(Application->ActiveHint().isEmpty());
    ResetApplication();
}

TEST(ScreenTest, DesktopRectCoversTheScreensOrThePrimaryScreen)
{
    ResetApplication();
    EXPECT_EQ(Screen->DesktopRect(), ::Rect(0, 0, Screen->Width(), Screen->Height()));
    Screen->SetDesktopRect(::Rect(-1280, 0, 1920, 1080));
    EXPECT_EQ(Screen->DesktopRect(), ::Rect(-1280, 0, 1920, 1080));
    EXPECT_EQ(TFullScreenTool::ScreenDesktopRect().Left, -1280);
    ResetApplication();
}

}  // namespace duz::toolstest
