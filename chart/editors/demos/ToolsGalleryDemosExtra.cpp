// The demos of the interaction, analysis, decorative, video and clustering tools.
#include "chart/editors/demos/ToolsGalleryDemos.h"
#include "chart/editors/demos/ToolsGalleryDemoHelpers.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPath.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/engine/Legend.h"
#include "chart/engine/Palettes.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/engine/Titles.h"
#include "chart/series/BarSeries.h"
#include "chart/series/CandleSeries.h"
#include "chart/series/CustomSeries.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/IsoSurface.h"
#include "chart/series/LineSeries.h"
#include "chart/series/Palette3D.h"
#include "chart/series/PieSeries.h"
#include "chart/series/Surface.h"
#include "chart/tools/AntiAliasTool.h"
#include "chart/tools/BannerTool.h"
#include "chart/tools/ChartAnimations.h"
#include "chart/tools/ClusteringTool.h"
#include "chart/tools/CustomLegendTool.h"
#include "chart/tools/DragPointTool.h"
#include "chart/tools/DuzTools.h"
#include "chart/tools/ExtraLegendTool.h"
#include "chart/tools/FaderTool.h"
#include "chart/tools/FibonacciTool.h"
#include "chart/tools/FrameTool.h"
#include "chart/tools/GanttTool.h"
#include "chart/tools/LegendPaletteTool.h"
#include "chart/tools/LightTool.h"
#include "chart/tools/LinkTool.h"
#include "chart/tools/MagnifyTool.h"
#include "chart/tools/PageNumTool.h"
#include "chart/tools/PieTool.h"
#include "chart/tools/SelectorTool.h"
#include "chart/tools/SeriesBandTool.h"
#include "chart/tools/SeriesRegionTool.h"
#include "chart/tools/SeriesStatsTool.h"
#include "chart/tools/SubChartTool.h"
#include "chart/tools/SurfaceNearestTool.h"
#include "chart/tools/Text3DTool.h"
#include "chart/tools/TransposeTools.h"
#include "chart/tools/VideoTool.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"

#include <QRandomGenerator>

namespace duz {

namespace {
// The first series again with a count of its own.
void refill(TChart* Chart, int Count)
{
    // NewChart has already put sample values in the series, so they are dropped first and the
    // chart ends up with a fresh set made for Count. The series must exist: index 0 is used
    // without a test.
    Chart->Series(0)->Clear();
    Chart->Series(0)->FillSampleValues(Count);
}

// The common view of the demos that are meant to be turned or seen in depth: the orthogonal
// projection goes off and a perspective one takes its place. It touches only the chart's view, not
// its series or tools, so it can run before or after the tools are added, and the callers do both.
void demo3D(TChart* Chart)
{
    Chart->View3DOptions()->SetOrthogonal(false);
    Chart->View3DOptions()->SetPerspective(100);
    Chart->Set3DPercent(75);
    Chart->View3DOptions()->SetZoom(75);
}

// Acts only on a TSurfaceSeries or a class derived from it. A series of another class fails the
// cast and keeps its pen, so callers may pass a series without knowing its exact class.
void hideCells(TChartSeries* Series)
{
    if (auto* surface = dynamic_cast<TSurfaceSeries*>(Series))
        surface->Pen()->SetVisible(false);
}

// The middle of the value range, not the mean of the values: 10, 20 and 60 give (10 + 60) / 2 =
// 35, where the mean would be 30. The band and region demos use it for a level that cuts through
// the line.
double midY(TChartSeries* S)
{
    return (S->YValues()->MinValue() + S->YValues()->MaxValue()) / 2;
}

}  // namespace

// Builds the demo in one of two ways. CreateChart adds the tool at once, while the branches that
// call NewChart first refill the data or add a second series and then add the tool themselves. In
// both cases the demonstrated tool goes in before any helper tool, because FirstTool fetches it
// afterwards by its place in the list. A new branch has to keep that order.
TChart* TToolDemos::PrepareMore(const TClassInfo* ToolClass)
{
    const TClassInfo& line = TLineSeries::StaticClassInfo();
    const TClassInfo& bar = TBarSeries::StaticClassInfo();
    // Compares addresses of class records, so a branch answers only to exactly its own class. A
    // tool derived from a listed one does not get its parent's demo and needs its own branch.
    const auto is = [ToolClass](const TClassInfo& C) { return ToolClass == &C; };
    TChart* c = nullptr;

    if (is(TSurfaceNearestTool::StaticClassInfo())) {
        c = NewChart(QStringLiteral("Move mouse over Surface to highlight cells"), &TSurfaceSeries::StaticClassInfo());
        refill(c, 20);
        c->Tools().Add(*ToolClass);
        demo3D(c);
        hideCells(c->Series(0));
        demos::FirstTool<TSurfaceNearestTool>(c)->SetSeries(c->Series(0));
        // The rotate tool is added only now, behind the demonstrated one, so that the first place
        // in the list stays with the nearest tool.
        demos::AddTool<TRotateTool>(c);
        c->LeftWall()->SetVisible(false);
        c->BackWall()->SetVisible(false);
    } else if (is(TDragPointTool::StaticClassInfo())) {
        c = NewChart(QStringLiteral("Click and drag Series points"), &TPointSeries::StaticClassInfo());
        refill(c, 10);
        c->Tools().Add(*ToolClass);
        TChartSeries* points = c->Series(0);
        points->SetColorEachPoint(true);
        points->SeriesCursor = ::crHandPoint;
        // The tool is tied to this one series. The pointer's shadow below sits behind a cast
        // because Pointer is reached through TCustomSeries, not through the general series type.
        demos::FirstTool<TDragPointTool>(c)->SetSeries(points);
        if (auto* custom = dynamic_cast<TCustomSeries*>(points))
            custom->Pointer()->Shadow()->SetSize(6);
    } else if (is(TExtraLegendTool::StaticClassInfo())) {
        c = NewChart(QStringLiteral("Show additional Legend panels"), &bar);
        // This second bar series gets index 1 and is the one handed to the extra legend further
        // down, so it has to be added before that call.
        demos::AddSeries(c, bar, 0);
        c->Tools().Add(*ToolClass);
        // NewChart hides the legend. It is switched back on here so that the normal and the extra
        // legend can be seen side by side.
        c->Legend()->SetVisible(true);
        c->Legend()->Title()->SetCaption(DuzMsg_Legend);
        auto* extra = demos::FirstTool<TExtraLegendTool>(c);
        extra->SetSeries(c->Series(1));
        extra->Legend()->Title()->SetCaption(QStringLiteral("Extra Legend"));
        // Places the extra legend 100 from the right edge: a chart 640 wide gives a left of 540.
        // The width is read once, while the demo is built.
        extra->Legend()->SetLeft(c->Width() - 100);
        extra->Legend()->SetTop(100);
    } else if (is(TGanttTool::StaticClassInfo())) {
        // The gantt series comes with the extra library: no demo without it.
        if (const TClassInfo* gantt = FindClass(u"TGanttSeries")) {
            c = CreateChart(ToolClass, QStringLiteral("Click Gantt bars to drag and resize"), gantt);
            refill(c, 10);
            c->SetView3D(false);
            // A gantt bar is as high as its series' pointer.
            if (auto* bars = dynamic_cast<TCustomSeries*>(c->Series(0))) {
                bars->Pointer()->SetVertSize(10);
                bars->Pointer()->Shadow()->SetVisible(true);
            }
            // The series is handed over outside the cast above, so the tool gets it even when the
            // pointer settings do not apply.
            demos::FirstTool<TGanttTool>(c)->SetSeries(c->Series(0));
        }
    } else if (is(TPieTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, QStringLiteral("Move mouse over Pie slices"), &TPieSeries::StaticClassInfo());
        c->Set3DPercent(70);
        demos::FirstTool<TPieTool>(c)->SetSeries(c->Series(0));
        // The cast holds because CreateChart was asked for a TPieSeries. Whoever changes the class
        // there has to change these lines with it.
        auto* pie = dynamic_cast<TPieSeries*>(c->Series(0));
        pie->Pen()->SetColor(8421504);
        pie->Pen()->SetWidth(3);
        pie->Shadow()->SetSize(20);
    } else if (is(TSeriesStatsTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, QStringLiteral("Statistics of Series data"), &line);
        auto* stats = demos::FirstTool<TSeriesStatsTool>(c);
        stats->SetSeries(c->Series(0));
        // The figures are shown by a separate annotation: the statistics tool only supplies the
        // lines of text.
        auto* note = demos::AddTool<TAnnotationTool>(c);
        note->Shape()->SetTransparency(10);
        note->Shape()->SetCustomPosition(true);
        note->SetLeft(80);
        note->SetTop(30);
        QStringList lines;
        // The series has to be set before this call, since the lines are worked out from it. They
        // are joined into one text and stored in the note, which is therefore a snapshot of the
        // data at this moment.
        stats->Statistics(lines);
        note->SetText(lines.join(DuzLineSeparator));
    } else if (is(TSeriesBandTool::StaticClassInfo())) {
        c = NewChart(QStringLiteral("Fill the region between two Series"), &line);
        // The count of 10 matches the one passed for the second line, so that the two edges of the
        // band have points to pair up.
        refill(c, 10);
        demos::AddSeries(c, line, 10);
        c->Tools().Add(*ToolClass);
        c->SetView3D(false);
        for (TChartSeries* s : c->SeriesList().Items())
            if (auto* lines = dynamic_cast<TCustomSeries*>(s))
                lines->LinePen()->SetWidth(3);
        auto* band = demos::FirstTool<TSeriesBandTool>(c);
        band->SetSeries(c->Series(0));
        band->SetSeries2(c->Series(1));
        // A fixed level taken from the first line alone: values from 20 to 80 give 50. It is
        // computed after the refill, because the earlier sample values had another range.
        band->SetBoundValue(midY(c->Series(0)));
        band->Gradient()->SetVisible(true);
        band->Gradient()->SetStartColor(12632256);
        band->Pen()->SetVisible(true);
    } else if (is(TAntiAliasTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, QStringLiteral("Smooth line edges"), &TAreaSeries::StaticClassInfo());
        c->Series(0)->SetSeriesColor(16711935);
        if (auto* area = dynamic_cast<TAreaSeries*>(c->Series(0)))
            area->AreaLinesPen()->SetVisible(false);
    } else if (is(TSelectorTool::StaticClassInfo())) {
        c = NewChart(QStringLiteral("Click to select Chart items"), &bar);
        refill(c, 4);
        demos::AddSeries(c, bar, 4);
        c->Tools().Add(*ToolClass);
        // The legend, the note, the title and footer with solid backgrounds and the two bar series
        // give the user different kinds of items to click on.
        c->Legend()->SetVisible(true);
        auto* note = demos::AddTool<TAnnotationTool>(c);
        note->SetText(QStringLiteral("Click me"));
        note->SetPosition(ppLeftBottom);
        c->Title()->SetTransparent(false);
        c->Foot()->SetText(QStringLiteral("Footer text"));
        c->Foot()->SetTransparent(false);
    } else if (is(TLightTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, DuzMsg_LightTool, &TIsoSurfaceSeries::StaticClassInfo());
        demo3D(c);
        auto* light = demos::FirstTool<TLightTool>(c);
        light->SetFollowMouse(true);
        light->SetStyle(lsSpotLight);
        demos::AddTool<TRotateTool>(c);
    } else if (is(TPageNumTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, QStringLiteral("Shows Page numbering"), &bar);
        refill(c, 25);
        // The 25 bars at 5 per page make 5 pages. The count has to stay above the page size, or
        // there would be a single page and nothing for the buttons to step through.
        c->Pages().SetMaxPointsPerPage(5);
        demos::FirstTool<TPageNumTool>(c)->SetShowButtons(true);
    } else if (is(TGridTransposeTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, QStringLiteral("Swaps 3D Series data, rows by columns"), &TSurfaceSeries::StaticClassInfo());
        hideCells(c->Series(0));
        auto* transpose = demos::FirstTool<TGridTransposeTool>(c);
        // The tool takes a grid series, not just any series, because swapping rows and columns
        // needs data laid out in a grid. The surface made above is one.
        transpose->SetSeries(dynamic_cast<TCustom3DGridSeries*>(c->Series(0)));
        demo3D(c);
        c->DepthAxis()->SetVisible(true);
        demos::AddTool<TRotateTool>(c);
        // The tool is passed to AddButton instead of being captured by the lambda: the handler is
        // static and finds its tool through the Tag of the control that sent the click.
        AddButton(c, QStringLiteral("&Transpose !"), transpose, [](::TObject* s) { Transpose3DSeries(s); });
    } else if (is(TFrameTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, QStringLiteral("Displays a frame around Chart"), &line);
        auto* frame = demos::FirstTool<TFrameTool>(c);
        frame->SetResizeChart(true);
        frame->SetSize(30);
    } else if (is(TLegendPaletteTool::StaticClassInfo())) {
        c = NewChart(QStringLiteral("Displays legend of Series color palettes"), &TIsoSurfaceSeries::StaticClassInfo());
        refill(c, 20);
        c->Tools().Add(*ToolClass);
        demo3D(c);
        c->SetMarginLeft(20);
        hideCells(c->Series(0));
        if (auto* palette = dynamic_cast<TCustom3DPaletteSeries*>(c->Series(0)))
            palette->SetPaletteStyle(psRainbow);
        auto* legend = demos::FirstTool<TLegendPaletteTool>(c);
        legend->SetSeries(c->Series(0));
        legend->SetTop(100);
        legend->SetSmooth(true);
        // The palette legend draws with a chart of its own, which has its own colour, gradient,
        // shadow and axes. The outer chart's colour is copied into it once, so a later colour
        // change has to be made in both.
        TPaletteChart* inner = legend->Chart();
        inner->SetColor(c->Color());
        inner->Gradient()->SetVisible(true);
        inner->Shadow()->SetVisible(true);
        inner->Shadow()->SetSize(5);
        for (TChartAxis* axis : {inner->LeftAxis(), inner->RightAxis()}) {
            // With the units set to pixels, the -2 below is an offset in pixels in spite of the
            // name PositionPercent. Both vertical axes get it, so the gap is the same on either
            // side.
            axis->PositionUnits = muPixels;
            axis->PositionPercent = -2;
        }
    } else if (is(TSeriesRegionTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, QStringLiteral("Fills region between Series and value"), &line);
        TChartSeries* s = c->Series(0);
        auto* region = demos::FirstTool<TSeriesRegionTool>(c);
        region->SetSeries(s);
        region->SetOrigin(midY(s));
        // Automatic bounds go off so that the two explicit ones count. They run from the lowest to
        // the highest x value, for example 0 to 24, and so cover the whole line. They are read
        // once and do not follow points added later.
        region->SetAutoBounds(false);
        region->SetLowerBound(s->XValues()->MinValue());
        region->SetUpperBound(s->XValues()->MaxValue());
        region->Gradient()->SetVisible(true);
        region->Pen()->SetColor(8388608);
        region->Pen()->SetVisible(true);
    } else if (is(TTransposeSeriesTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, QStringLiteral("Swaps rows by columns"), &bar);
        // A second series is needed for the swap to show: with one series there would be only a
        // single row to turn into columns.
        demos::AddSeries(c, bar, 0);
        c->Set3DPercent(75);
        if (auto* first = dynamic_cast<TBarSeries*>(c->Series(0)))
            first->SetMultiBar(TMultiBar::mbNone);
        AddButton(c, QStringLiteral("&Transpose !"), demos::FirstTool<TTransposeSeriesTool>(c),
                  [](::TObject* s) { TransposeSeries(s); });
    } else if (is(TBannerTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, QStringLiteral("Text scrolling and blinking"), &line);
        c->Series(0)->SetSeriesColor(12632256);
        auto* scrolling = demos::FirstTool<TBannerTool>(c);
        scrolling->SetText(QStringLiteral("Scrolling text"));
        // A second, independent banner. The first one keeps its default scrolling, while this one
        // has scrolling turned off and blinks in place, so both effects run on one chart.
        auto* blinking = demos::AddTool<TBannerTool>(c);
        blinking->SetText(QStringLiteral("Blinking Text"));
        blinking->SetScroll(false);
        blinking->SetBlinkDelayOff(300);
        blinking->SetBlink(true);
        blinking->SetPosition(ppLeftBottom);
    } else if (is(TText3DTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, QStringLiteral("Adds 3D text annotations"), &line);
        auto* text = demos::FirstTool<TText3DTool>(c);
        text->SetText(QStringLiteral("Text with 3D Font"));
        text->Font()->OutLine()->SetColor(65280);
        // Adds bold to whatever style the font already has. The link demo below instead replaces
        // the whole style with its own set.
        text->Font()->SetStyle(text->Font()->Style() | FontStyle(fsBold));
        text->Font()->SetSize(36);
        demos::AddTool<TRotateTool>(c)->Inertia = 75;
        // The wheel is taken away from panning and from the zoom object, and only the chart's own
        // ZoomWheel is left to react, so that one turn of the wheel does not do several things at
        // once.
        c->Panning()->MouseWheel = pmwNone;
        c->Zoom()->MouseWheel = pmwNone;
        c->ZoomWheel = pmwNormal;
        demo3D(c);
    } else if (is(TMagnifyTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, QStringLiteral("Magnify a Chart portion under the mouse"), &line);
        auto* loupe = demos::FirstTool<TMagnifyTool>(c);
        loupe->SetWidth(100);
        loupe->SetHeight(100);
    } else if (is(TFaderTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, QStringLiteral("Fade in/out a Chart"), &line);
        auto* fader = demos::FirstTool<TFaderTool>(c);
        // The fade should blend into what surrounds the picture. With a visible gradient the
        // chart's plain colour is not what the user sees, so the colour of the control holding the
        // chart window is used. Without a window, or with a window that has no parent, the chart's
        // colour stays.
        TColor colour = c->Color();
        if (c->Gradient()->Visible() && ChartControl(c) && ChartControl(c)->Parent())
            colour = ChartControl(c)->Parent()->Color();
        fader->SetColor(colour);
        fader->SetSpeed(2.0);
        fader->SetInitialDelay(750);
        AddButton(c, QStringLiteral("&Fade !"), fader, [](::TObject* s) { FadeChart(s); });
    } else if (is(TVideoTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, QStringLiteral("Create AVI Video with Chart images"), &TPieSeries::StaticClassInfo());
        if (auto* pie = dynamic_cast<TPieSeries*>(c->Series(0)))
            pie->SetCircled(true);
        c->Set3DPercent(60);
        // The palette is looked up by name. Index 0 is a valid hit and a negative result means it
        // is not in the list, in which case the chart keeps its current palette.
        if (const int mac = ColorPalettes().IndexOf(DuzMsg_ThemeMacOS); mac >= 0)
            c->SetColorPaletteIndex(mac);
        // Neither auto play nor loop: the animation waits until the button's handler asks for it,
        // and it runs once, so that the recording has an end.
        AddSeriesAnimation(c, false, false);
        AddBitButton(c, ToolClass, demos::FirstTool<TVideoTool>(c), [](::TObject* s) { RecordChartVideo(s); },
                     DuzMsg_RecordVideo);
    } else if (is(TVideoPlayerTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, QStringLiteral("Play AVI videos inside Chart regions"), &line);
        auto* player = demos::FirstTool<TVideoPlayerTool>(c);
        auto* screen = demos::AddTool<TRectangleTool>(c);
        // Automatic sizing has to be off, or the rectangle would not keep the 120 by 120 set
        // below.
        screen->SetAutoSize(false);
        screen->Shape()->SetTransparency(10);
        screen->Shape()->SetCustomPosition(true);
        screen->SetLeft(80);
        screen->SetTop(50);
        screen->SetWidth(120);
        screen->SetHeight(120);
        // Links the two tools: the player shows its frames through the picture of the rectangle's
        // shape, so moving or resizing the rectangle moves or resizes the video.
        player->SetPicture(screen->Shape()->Picture());
        player->SetLoop(true);
        AddBitButton(c, ToolClass, player, [](::TObject* s) { PlayChartVideo(s); }, DuzMsg_Play);
        demos::AddTool<TRotateTool>(c);
    } else if (is(TLinkTool::StaticClassInfo())) {
        // The separator splits the title into two lines.
        c = CreateChart(ToolClass, QStringLiteral("Clickable links to navigate to") + DuzLineSeparator +
                                       QStringLiteral("Internet URLs or local files"), &line);
        auto* link = demos::FirstTool<TLinkTool>(c);
        link->SetPosition(ppCenter);
        link->Shape()->Font()->SetStyle(FontStyle(fsBold) | FontStyle(fsUnderline));
        link->SetURL(QStringLiteral("https://www.qt.io"));
        link->SetHint(QStringLiteral("Opens the Qt web site"));
        link->SetText(QStringLiteral("Visit www.qt.io"));
    } else if (is(TFibonacciTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, QStringLiteral("Fibonnaci financial arcs or fans"), &TCandleSeries::StaticClassInfo());
        TChartSeries* candle = c->Series(0);
        auto* fibonacci = demos::FirstTool<TFibonacciTool>(c);
        fibonacci->SetSeries(candle);
        const int last = candle->Count() - 1;
        // The trend line needs two different points. An empty series gives last = -1 and a single
        // candle gives 0, and in both cases the tool keeps its default start and end.
        if (last > 0) {
            const double x0 = candle->XValues()->GetValue(0), x1 = candle->XValues()->GetValue(last);
            const double y0 = candle->YValues()->GetValue(0), y1 = candle->YValues()->GetValue(last);
            // The line starts in the middle between the first and last candle and runs 30 percent
            // of their distance onwards. With x from 0 to 100 and y from 20 to 60 it goes from
            // (50, 40) to (80, 52). If the values fall from 60 to 20, it slopes down to 28. The
            // end is computed from the start, so the start must be set first.
            fibonacci->SetStartX((x0 + x1) / 2);
            fibonacci->SetStartY((y0 + y1) / 2);
            fibonacci->SetEndX(fibonacci->StartX() + 0.3 * (x1 - x0));
            fibonacci->SetEndY(fibonacci->StartY() + 0.3 * (y1 - y0));
        }
        // Only the last level gets its own colour. The test keeps the index from becoming -1 when
        // there are no levels.
        if (const int levels = fibonacci->Levels()->Count(); levels > 0)
            fibonacci->Levels()->Get(levels - 1)->Pen()->SetColor(65280);
        fibonacci->LabelsFont()->SetStyle(fibonacci->LabelsFont()->Style() | FontStyle(fsBold));
        fibonacci->LabelsFont()->SetName(QStringLiteral("Verdana"));
    } else if (is(TCustomLegendTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, QStringLiteral("Customizable legend grid"), &bar);
        auto* legend = demos::FirstTool<TCustomLegendTool>(c);
        legend->Shape()->SetShapeStyle(fosRoundRectangle);
        legend->Shape()->SetRoundSize(15);
        legend->Shape()->Pen()->SetWidth(2);
        legend->Shape()->Font()->SetStyle(FontStyle(fsItalic));
        ::TStringGrid* grid = legend->Grid();
        // The counts are set before the cells are written, so that both cells exist. Their texts
        // are fixed and not read from the chart's series.
        grid->SetColCount(1);
        grid->SetRowCount(2);
        grid->SetDefaultRowHeight(20);
        grid->SetColWidths(0, 70);
        grid->SetCells(0, 0, QStringLiteral("  Series 1"));
        grid->SetCells(0, 1, QStringLiteral("  Series 2"));
        // The fixed size matches the grid: one column of 70 and two rows of 20 make 70 by 40. A
        // change to the columns or rows has to be repeated here.
        legend->SetAutoSize(false);
        legend->SetWidth(70);
        legend->SetHeight(40);
    } else if (is(TClusteringTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, QStringLiteral("Points grouped into clusters"), &TPointSeries::StaticClassInfo());
        TChartSeries* points = c->Series(0);
        // The sample values are thrown away for 100 points with random x and y from the same
        // range, which scatters them over the whole plane instead of along a line.
        points->Clear();
        for (int i = 0; i < 100; ++i)
            points->AddXY(demos::Random(1000), demos::Random(1000));
        if (auto* custom = dynamic_cast<TCustomSeries*>(points))
            custom->Pointer()->SetDraw3D(false);
        auto* clustering = demos::FirstTool<TClusteringTool>(c);
        clustering->SetTransp(50);
        clustering->Centers()->SetVisible(true);
        clustering->Centroids()->SetVisible(true);
        clustering->SetSeries(points);
        clustering->SetBoundings(true);
        // Runs the grouping last, when the points are in the series and the series is known to the
        // tool.
        clustering->Execute();
    } else if (is(TSubChartTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, QStringLiteral("Multiple Charts inside a Chart"), &line);
        // The outer chart serves only as a background: its series is emptied but stays in place,
        // and the grid and walls are hidden so that they do not show between the inner charts.
        c->Series(0)->Clear();
        c->LeftAxis()->Grid()->SetVisible(false);
        c->Walls()->SetVisible(false);
        TChartCollection* charts = demos::FirstTool<TSubChartTool>(c)->Charts();
        // Makes one inner chart with one series and returns both. The item comes from the tool's
        // collection, which keeps it, and the cast relies on that collection making TSubChart
        // items.
        const auto inner = [charts](const TClassInfo& Class) {
            auto* item = static_cast<TSubChart*>(charts->Add());
            TChartSeries* s = demos::AddSeries(item->Chart(), Class, 0);
            return std::pair{item, s};
        };
        // The four charts form two columns and two rows, with the second column at 200 and the
        // second row at 150. The bar chart's top and the pie chart's left are not set and keep
        // their defaults.
        auto [lineItem, lineSeries] = inner(line);
        lineItem->SetLeft(0);
        lineItem->SetTop(0);
        auto [barItem, barSeries] = inner(bar);
        barItem->SetLeft(200);
        barSeries->SetSeriesColor(32768);
        auto [pieItem, pieSeries] = inner(TPieSeries::StaticClassInfo());
        pieItem->SetTop(150);
        pieSeries->Marks()->SetVisible(false);
        auto [areaItem, areaSeries] = inner(TAreaSeries::StaticClassInfo());
        areaItem->SetLeft(200);
        areaItem->SetTop(150);
        areaSeries->SetSeriesColor(16711680);
    } else if (ToolClass == FindClass(u"TScrollPagerTool")) {
        c = CreateChart(ToolClass, QStringLiteral("Showing portion of total Series"), &TFastLineSeries::StaticClassInfo());
        refill(c, 1000);
        // This tool class is known here only by name, so it is handled through the general base of
        // tools that have a series. The series is attached after the refill, when all 1000 values
        // are in it.
        if (auto* tool = dynamic_cast<TDuzCustomToolSeries*>(c->Tools().Get(0)))
            tool->SetSeries(c->Series(0));
    }
    // Still null when no branch matched the class, or when the gantt series could not be found.
    return c;
}

}  // namespace duz
