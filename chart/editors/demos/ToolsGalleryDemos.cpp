/*
 * Makes the demo charts of the tools gallery and handles the clicks on their controls. Prepare()
 * compares the selected class with those it knows, has NewChart() or CreateChart() build a chart
 * with sample data and a common look, and then sets up the tool; other classes go on to
 * PrepareMore(). Charts and their windows belong to the gallery if there is one, otherwise to the
 * demos object, and windows are freed before charts. Controls carry the address of their tool in
 * Tag, which is how the static click handlers find it.
 */
#include "chart/editors/demos/ToolsGalleryDemos.h"
#include "chart/editors/demos/ToolsGalleryDemoHelpers.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/ElementPictures.h"
#include "chart/engine/Legend.h"
#include "chart/engine/PanelHost.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/Titles.h"
#include "chart/series/BarSeries.h"
#include "chart/series/CustomSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/tools/ArrowTool.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/AxisTools.h"
#include "chart/tools/DataTableTool.h"
#include "chart/tools/ChartAnimations.h"
#include "chart/tools/ChartThemes.h"
#include "chart/tools/FaderTool.h"
#include "chart/tools/PieTool.h"
#include "chart/tools/ScrollBarTools.h"
#include "chart/tools/TransposeTools.h"
#include "chart/tools/VideoTool.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Color.h"
#include "platform/ui/Control.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

#include <QImage>
#include <QRandomGenerator>

#include <cmath>

namespace duz {

namespace {
// Both parts are read as UTF-8 and joined by the chart's own line separator, which makes a title
// or annotation of two lines.
QString demoLines(const char* First, const char* Second)
{
    return QString::fromUtf8(First) + DuzLineSeparator + QString::fromUtf8(Second);
}

// Halfway between the lowest and highest value, not the average of the points: values from 100 to
// 300 give 200 however they are spread.
double middleY(TChartSeries* Series)
{
    return (Series->YValues()->MinValue() + Series->YValues()->MaxValue()) / 2;
}
}  // namespace

// --- the gallery's side ----------------------------------------------------------------------

TToolDemoHost::TToolDemoHost(::TWinControl* APanel, const TClassInfo* ASelected)
    : DemoPanel(APanel), SelectedTool(ASelected)
{
}

// Goes through FreeDemoCharts() so that the order of freeing does not hang on the order in which
// the two lists are declared.
TToolDemoHost::~TToolDemoHost()
{
    FreeDemoCharts();
}

// Leaves both lists empty, ready for the next selection. A demos object keeps plain pointers to
// the same charts and windows in FCharts and FHosts, so its chart functions must not be used for
// them after this call.
void TToolDemoHost::FreeDemoCharts()
{
    // The windows (and the controls on them) go before their charts.
    DemoHosts.clear();
    DemoCharts.clear();
}

// --- base ---------------------------------------------------------------------------------

TToolDemosBase::TToolDemosBase(TToolDemoHost* AGallery) : Gallery(AGallery) {}

// Frees only what was made without a gallery. With a gallery these two lists stay empty, and the
// charts live on until FreeDemoCharts().
TToolDemosBase::~TToolDemosBase()
{
    // The windows go before their charts.
    FOwnHosts.clear();
    FOwnCharts.clear();
}

// The common start of the demos: chart, window, one filled series, then the look. The caller gets
// a plain pointer and must not delete it, since a list holds the chart from the first lines on.
TChart* TToolDemosBase::NewChart(const QString& Title, const TClassInfo* SeriesClass)
{
    auto owned = std::make_unique<TChart>();
    TChart* chart = owned.get();
    if (Gallery)
        Gallery->DemoCharts.push_back(std::move(owned));
    else
        FOwnCharts.push_back(std::move(owned));
    // FCharts and FHosts record the charts and windows whoever owns them, so ChartControl() can
    // search one list in both cases.
    FCharts.push_back(chart);
    auto host = std::make_unique<TDuzPanelHost>(chart, nullptr);
    // With a panel the window becomes its child and fills it. Without one, as when no gallery is
    // given, it has no parent and gets a fixed size of 400 by 300.
    if (Gallery && Gallery->DemoPanel) {
        host->SetParent(Gallery->DemoPanel);
        host->Control()->SetAlign(alClient);
        host->SetBounds(0, 0, Gallery->DemoPanel->ClientWidth(), Gallery->DemoPanel->ClientHeight());
    } else {
        host->SetBounds(0, 0, 400, 300);
    }
    FHosts.push_back(host.get());
    if (Gallery)
        Gallery->DemoHosts.push_back(std::move(host));
    else
        FOwnHosts.push_back(std::move(host));
    // Null means a line series, and the count 0 lets the series class choose its own number of
    // points. This is why Series(0) can be used right after the call.
    demos::AddSeries(chart, SeriesClass ? *SeriesClass : TLineSeries::StaticClassInfo(), 0);
    chart->Legend()->SetVisible(false);
    // Zoom and panning start switched off, and demos that need them switch them on again after
    // this call.
    chart->Zoom()->Allow = false;
    chart->AllowPanning = pmNone;
    TChartTitle* title = chart->Title();
    title->SetText(Title);
    TDuzShadow* shadow = title->Font()->Shadow();
    shadow->SetVisible(true);
    shadow->SetSize(1);
    shadow->SetColor(12632256);
    shadow->SetSmoothBlur(2);
    title->Font()->SetSize(12);
    // The theme goes before the colours below, so white background and light grey grid lines
    // (14540253 is DDDDDD in hex) stand whatever the theme sets.
    ApplyChartTheme(&TOperaTheme::StaticClassInfo(), chart, -1);
    chart->Gradient()->SetStartColor(0xFFFFFF);
    chart->Gradient()->SetEndColor(0xFFFFFF);
    chart->SetColor(0xFFFFFF);
    chart->LeftAxis()->Grid()->SetColor(14540253);
    chart->BottomAxis()->Grid()->SetColor(14540253);
    chart->OnDblClick = [](duz::TObject*) {};
    return chart;
}

// The tool is added after the series has its values. A demo that wants another number of points
// therefore calls NewChart(), refills the series and adds the tool itself. A null class gives a
// chart without a tool.
TChart* TToolDemosBase::CreateChart(const TClassInfo* ToolClass, const QString& Title, const TClassInfo* SeriesClass)
{
    TChart* chart = NewChart(Title, SeriesClass);
    if (ToolClass)
        chart->Tools().Add(*ToolClass);
    return chart;
}

::TWinControl* TToolDemosBase::ChartControl(const TChart* Chart) const
{
    // Looks for the window that shows this chart. A chart that this object did not make gives
    // null, which AddControl() would then pass on as the parent.
    for (TDuzPanelHost* host : FHosts)
        if (host->Panel() == Chart)
            return host->Control();
    return nullptr;
}

::TControl* TToolDemosBase::AddControl(::TControl* Control, TChart* Chart, const QString& Text, TDuzCustomTool* Tool)
{
    // Puts the control 50 above the bottom of the chart: a height of 300 gives a top of 250. The
    // left edge is fixed at 20, so a demo with several controls has to move the later ones.
    Control->SetParent(ChartControl(Chart));
    Control->SetLeft(20);
    Control->SetTop(Chart->Height() - 50);
    Control->SetCaption(Text);
    // Keeps at least 6 pixels per character and never shrinks the control. "&Animate !" has 10
    // characters and needs 60, so a button of 75 stays as it is, while "&Full Screen !" with 14
    // widens it to 84.
    Control->SetWidth(std::max(Control->Width(), 6 * int(Text.size())));
    // The handlers are static and know only the sender, so the tag is their way to the tool.
    Control->SetTag(ObjectToTag(Tool));
    return Control;
}

::TButton* TToolDemosBase::AddButton(TChart* Chart, const QString& Text, TDuzCustomTool* Tool, ::TNotifyEvent OnClick)
{
    auto* button = new ::TButton(ControlOwner(Chart));
    // The size is set before AddControl(), which takes the present width as the minimum and then
    // moves the button into place.
    button->SetBounds(0, 0, 75, 25);
    AddControl(button, Chart, Text, Tool);
    button->OnClick = std::move(OnClick);
    return button;
}

::TButton* TToolDemosBase::AddBitButton(TChart* Chart, const TClassInfo* GlyphTool, TDuzCustomTool* Tool,
                                        ::TNotifyEvent OnClick, const QString& Text)
{
    // Works like AddButton(), with room for a picture of the given tool class. The glyph comes
    // last because it widens the button that AddControl() has already fitted to its text.
    auto* button = new ::TBitBtn(ControlOwner(Chart));
    button->SetBounds(0, 0, 75, 25);
    AddControl(button, Chart, Text, Tool);
    button->OnClick = std::move(OnClick);
    if (GlyphTool) {
        const QImage glyph = DuzClassPicture(*GlyphTool);
        // A class without a picture leaves a plain text button. Otherwise the button grows by the
        // glyph and a gap of 2: a width of 75 with a glyph of 16 becomes 93.
        if (!glyph.isNull()) {
            button->SetGlyphImage(std::make_shared<const QImage>(glyph));
            button->SetWidth(button->Width() + glyph.width() + 2);
        }
    }
    return button;
}

::TCheckBox* TToolDemosBase::AddCheck(TChart* Chart, const QString& Text, TDuzCustomTool* Tool, ::TNotifyEvent OnClick)
{
    auto* check = new ::TCheckBox(ControlOwner(Chart));
    check->SetBounds(0, 0, 16, 17);
    // The caption is passed as an empty string so that AddControl() does not widen the box for it.
    // The text goes to a label of its own.
    AddControl(check, Chart, QString(), Tool);
    check->SetWidth(16);
    check->OnClick = std::move(OnClick);
    if (Gallery) {
        auto* label = new ::TLabel(ControlOwner(Chart));
        label->SetParent(ChartControl(Chart));
        // Placed from where the box stands now: a caller that moves the box to the left
        // afterwards leaves the label just right of it.
        label->SetBounds(check->Left() + 2, check->Top() + 2, 8 * int(Text.size()) + 8, 15);
        label->SetCaption(Text);
        label->SetTransparent(true);
        label->SetAutoSize(true);
        ::TFont font = label->Font();
        // The font is changed in a copy and set back, so the bold style takes effect through
        // SetFont().
        font.Style |= ::fsBold;
        label->SetFont(font);
        label->SetFocusControl(check);
    }
    return check;
}

::TComponent* TToolDemosBase::ControlOwner(TChart* Chart) const
{
    // The gallery's DemoOwner comes first, if it is set. Otherwise the control of the chart's
    // window owns the new controls, so they go with the window.
    if (Gallery && Gallery->DemoOwner)
        return Gallery->DemoOwner;
    return ChartControl(Chart);
}

TColor TToolDemosBase::RandomColor()
{
    // The upper bound is not included, so each channel lies between 0 and 254.
    return ::RGBColor(demos::Random(255), demos::Random(255), demos::Random(255));
}

// Shows a part of the axis, given in percent of its full limits. With limits of 0 and 200, a size
// of 50 and a start of 25 give 50 to 150, the middle half, which leaves as much to scroll on
// either side.
void TToolDemosBase::ZoomAxis(TChartAxis* Axis, double ASizePercent, double AStartPercent)
{
    double range = 0, max = 0, min = 0;
    TAxisScrollBarTool::GetAxisLimits(Axis, range, max, min);
    const double r = max - min;
    const double start = min + r * AStartPercent / 100;
    // Start and end are set in one call, so the axis does not pass through a state with a new
    // minimum and an old maximum.
    Axis->SetMinMax(start, start + r * ASizePercent / 100);
}

// --- the demos ------------------------------------------------------------------------------

TChart* TToolDemos::CreateGallery()
{
    // Without a gallery or a selection the class is null, and Prepare() then returns null without
    // making a chart.
    return Prepare(Gallery ? Gallery->SelectedTool : nullptr);
}

TChart* TToolDemos::Prepare(const TClassInfo* ToolClass)
{
    if (!ToolClass)
        return nullptr;
    const TClassInfo& line = TLineSeries::StaticClassInfo();
    // Compares the address of the class information, so only the exact class matches. A descendant
    // of a known tool falls through to PrepareMore().
    const auto is = [ToolClass](const TClassInfo& C) { return ToolClass == &C; };
    TChart* c = nullptr;

    if (is(TClipSeriesTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, demoLines("Drag chart to scroll Series", "that does not display outside axes"), &line);
        c->SetView3D(false);
        c->AllowPanning = pmBoth;
        c->Zoom()->Allow = false;
        // The axes leave a margin around them, 20 to 80 up and 25 to 70 across, so that there is
        // an area outside the axes where the series would show if it were not clipped.
        c->LeftAxis()->StartPosition = 20;
        c->LeftAxis()->EndPosition = 80;
        c->BottomAxis()->StartPosition = 25;
        c->BottomAxis()->EndPosition = 70;
        // FirstTool() gives null unless the chart's first tool has this class, and its result is
        // used unchecked here and below. The demonstrated tool must therefore be added before any
        // other tool.
        demos::FirstTool<TClipSeriesTool>(c)->SetSeries(c->Series(0));
    } else if (is(TCursorTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, QStringLiteral("Click and drag cursor lines"), &line);
        auto* cursor = demos::FirstTool<TCursorTool>(c);
        cursor->SetStyle(cssScope);
        cursor->SetScopeSize(20);
    } else if (is(TAnnotationTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, QString(), &line);
        demos::FirstTool<TAnnotationTool>(c)->SetText(QStringLiteral("This is an Annotation tool"));
        // The first annotation keeps its default place. The second gets a position of its own, so
        // the two do not lie on each other.
        auto* second = demos::AddTool<TAnnotationTool>(c);
        second->SetText(demoLines("Another Annotation", "multi-line"));
        second->Shape()->SetCustomPosition(true);
        second->SetLeft(150);
        second->SetTop(80);
        second->Shape()->Font()->SetSize(18);
        second->Shape()->Gradient()->SetVisible(true);
    } else if (is(TRotateTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, QStringLiteral("Click and drag to rotate"), &line);
        auto* rotate = demos::FirstTool<TRotateTool>(c);
        rotate->Inertia = 75;
        // Perspective is for a view that is not orthogonal, so that mode is switched off first.
        c->View3DOptions()->SetOrthogonal(false);
        c->View3DOptions()->SetPerspective(100);
        c->Set3DPercent(75);
        ::TCheckBox* outline = AddCheck(c, DuzMsg_Outline, rotate, [](::TObject* s) { OutlineChecked(s); });
        outline->SetLeft(4);
    } else if (is(TDragMarksTool::StaticClassInfo())) {
        // Uses NewChart() and adds the tool later, so that the series is already cut down to 5
        // points, few enough for large marks, when the tool arrives.
        c = NewChart(QStringLiteral("Click Series Marks to drag"), &line);
        c->Series(0)->Clear();
        c->Series(0)->FillSampleValues(5);
        c->Tools().Add(*ToolClass);
        TSeriesMarks* marks = c->Series(0)->Marks();
        marks->SetVisible(true);
        marks->Font()->SetSize(14);
        marks->Arrow()->SetColor(0);
        demos::FirstTool<TDragMarksTool>(c)->SetSeries(c->Series(0));
        // Both axes get free space at their ends, which gives the marks of the outermost points
        // room inside the chart.
        for (TChartAxis* axis : {c->LeftAxis(), c->BottomAxis()}) {
            axis->MinimumOffset = 20;
            axis->MaximumOffset = 20;
        }
    } else if (is(TDrawLineTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, QStringLiteral("Click and drag to draw lines"), &line);
        auto* draw = demos::FirstTool<TDrawLineTool>(c);
        // The sample values are random, so the line is placed relative to them. With values from
        // 100 to 300 it runs from 200 at x 1.5 down to 150 at x 2.8, and it starts out selected.
        const double m = middleY(c->Series(0));
        draw->SetSelected(draw->Lines()->AddLine(1.5, m, 2.8, 0.75 * m));
    } else if (is(TChartImageTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, DuzMsg_ChartImageDesc, &line);
        c->SetView3D(false);
        c->Series(0)->SetSeriesColor(32768);
        if (auto* lines = dynamic_cast<TCustomSeries*>(c->Series(0)))
            lines->LinePen()->SetWidth(4);
        // Dragging and zooming come back here, as NewChart() has switched both off.
        c->AllowPanning = pmBoth;
        c->Zoom()->Allow = true;
        c->Zoom()->Brush()->SetStyle(bsSolid);
        auto* image = demos::FirstTool<TChartImageTool>(c);
        image->SetSeries(c->Series(0));
        image->Pen()->SetVisible(true);
        // Fills the tool's own picture with one of the built-in textures, so the demo needs no
        // image file.
        GetInternalTexture(0, image->Picture());
    } else if (is(TNearestTool::StaticClassInfo())) {
        c = NewChart(QStringLiteral("Move the mouse over Series points"), &line);
        c->Series(0)->Clear();
        c->Series(0)->FillSampleValues(8);
        c->Tools().Add(*ToolClass);
        if (auto* lines = dynamic_cast<TCustomSeries*>(c->Series(0))) {
            lines->Pointer()->SetVisible(true);
            TDuzShadow* shadow = lines->Pointer()->Shadow();
            shadow->SetVisible(true);
            shadow->SetColor(8421504);
            // The shadow is wider than it is high, 8 against 4, so it falls mostly to the side.
            shadow->SetHorizSize(8);
            shadow->SetVertSize(4);
        }
        auto* nearest = demos::FirstTool<TNearestTool>(c);
        nearest->SetSeries(c->Series(0));
        nearest->Pen()->SetColor(16711680);
        nearest->Pen()->SetWidth(2);
    } else if (is(TMarksTipTool::StaticClassInfo())) {
        c = NewChart(QStringLiteral("Move mouse over Series points to display hints"), &line);
        c->Series(0)->Clear();
        c->Series(0)->FillSampleValues(5);
        c->Tools().Add(*ToolClass);
        if (auto* lines = dynamic_cast<TCustomSeries*>(c->Series(0)))
            lines->Pointer()->SetVisible(true);
        auto* tips = demos::FirstTool<TMarksTipTool>(c);
        tips->SetSeries(c->Series(0));
        tips->SetMouseAction(mtmMove);
        c->Series(0)->SeriesCursor = ::crHandPoint;
        c->BottomAxis()->MinimumOffset = 20;
        c->BottomAxis()->MaximumOffset = 20;
    } else if (is(TColorLineTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, demoLines("Several Color lines displayed", "at random positions"), &line);
        // The second tool has to be added before the loop, which fetches both by index and expects
        // color lines at 0 and 1.
        c->Tools().Add(*ToolClass);
        const TChartValueList* y = c->Series(0)->YValues();
        for (int i = 0; i < 2; ++i) {
            auto* tool = dynamic_cast<TColorLineTool*>(c->Tools().Get(i));
            tool->SetAxis(c->LeftAxis());
            // Keeps the line inside the range of the values: a minimum of 100 and a range of 200
            // give 100 to 299. If all values are equal, the range is 0, Random() returns 0 and the
            // line sits on the minimum.
            tool->SetValue(y->MinValue() + demos::Random(int(std::lround(y->Range()))));
            tool->Pen()->SetColor(RandomColor());
            tool->Pen()->SetWidth(2);
            // The two lines show the two kinds of label: the first a fixed text, the second the
            // value it stands at.
            if (i == 0)
                tool->Annotation()->SetText(QStringLiteral("Text"));
            else
                tool->SetAnnotationValue(true);
        }
    } else if (is(TColorBandTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, QStringLiteral("Color bands to fill axes background"), &line);
        c->SetView3D(false);
        const TChartValueList* y = c->Series(0)->YValues();
        // A fifth of the value range limits both the start and the height of a band. With a
        // minimum of 100 and a range of 200, r is 40, so a band starts between 100 and 139 and is
        // at most 39 high. The bands may overlap, and a range below 2.5 rounds r to 0 and gives
        // them no height.
        const int r = int(std::lround(y->Range() * 0.2));
        for (int i = 0; i < 3; ++i) {
            // The first band is the tool that CreateChart() has added; the other two are added
            // here.
            auto* band = i == 0 ? demos::FirstTool<TColorBandTool>(c) : demos::AddTool<TColorBandTool>(c);
            band->SetAxis(c->LeftAxis());
            const double s = y->MinValue() + demos::Random(r);
            band->SetStartValue(s);
            band->SetEndValue(s + demos::Random(r));
            band->SetColor(RandomColor());
            band->SetResizeStart(true);
            band->SetResizeEnd(true);
        }
    } else if (is(TGridBandTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, QStringLiteral("Two bands fill axes grid lines space"), &line);
        auto* grid = demos::FirstTool<TGridBandTool>(c);
        grid->SetAxis(c->LeftAxis());
        grid->Band1()->SetColor(RandomColor());
        grid->Band2()->SetColor(RandomColor());
    } else if (is(TAxisArrowTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, QStringLiteral("Click axes arrow to scroll"), &line);
        c->SetView3D(false);
        auto* arrows = demos::FirstTool<TAxisArrowTool>(c);
        arrows->SetHeadWidth(30);
        arrows->SetLength(60);
        arrows->SetAxis(c->BottomAxis());
        arrows->Brush()->SetBackColor(ColorFrom(::clRed, 128));
    } else if (is(TAxisScrollTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, QStringLiteral("Drag axes to scroll"), &line);
        c->SetView3D(false);
        demos::FirstTool<TAxisScrollTool>(c)->SetAxis(c->LeftAxis());
        // A tool serves one axis, so the second axis needs a tool of its own.
        demos::AddTool<TAxisScrollTool>(c)->SetAxis(c->BottomAxis());
        // Each axis shows only the middle half of its limits, so it can be dragged in both
        // directions.
        ZoomAxis(c->LeftAxis(), 50, 25);
        ZoomAxis(c->BottomAxis(), 50, 25);
    } else if (is(TAxisScrollBarTool::StaticClassInfo())) {
        c = NewChart(QStringLiteral("Drag scrollbar to scroll axes"), &line);
        c->SetView3D(false);
        c->Series(0)->Clear();
        c->Series(0)->FillSampleValues(500);
        // The second series is added before the axes are zoomed, because ZoomAxis() works from the
        // limits as they are at the moment of the call.
        demos::AddSeries(c, line, 500);
        c->Tools().Add(*ToolClass);
        demos::FirstTool<TAxisScrollBarTool>(c)->SetAxis(c->LeftAxis());
        demos::AddTool<TAxisScrollBarTool>(c)->SetAxis(c->BottomAxis());
        ZoomAxis(c->LeftAxis(), 50, 25);
        ZoomAxis(c->BottomAxis(), 50, 25);
    } else if (is(TRectangleTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, demoLines("Annotations that can be", "dragged and resized"), &line);
        auto* rect = demos::FirstTool<TRectangleTool>(c);
        // The rectangle sizes itself to its text at first, while the custom position lets it stand
        // at 80, 90.
        rect->SetAutoSize(true);
        rect->SetText(demoLines("Drag and", "resize me "));
        rect->Shape()->SetColor(255);
        rect->Shape()->Font()->SetSize(16);
        rect->Shape()->SetTransparency(30);
        rect->Shape()->SetCustomPosition(true);
        rect->SetLeft(80);
        rect->SetTop(90);
    } else if (is(TDataTableTool::StaticClassInfo())) {
        c = NewChart(QStringLiteral("Displays a grid with Series data"), &TBarSeries::StaticClassInfo());
        c->Series(0)->Clear();
        c->Series(0)->FillSampleValues(4);
        demos::AddSeries(c, TBarSeries::StaticClassInfo(), 4);
        c->Tools().Add(*ToolClass);
        // Both bar series get the same two decimals, so the columns of the grid match.
        for (TChartSeries* s : c->SeriesList().Items())
            s->SetValueFormat(QStringLiteral("#.00"));
        demos::FirstTool<TDataTableTool>(c)->Brush()->SetColor(15793151);
    } else if (is(TLegendScrollBar::StaticClassInfo())) {
        c = NewChart(QStringLiteral("Displays scrollbar at Legend"), &line);
        c->Series(0)->Clear();
        c->Series(0)->FillSampleValues(50);
        c->Tools().Add(*ToolClass);
        // NewChart() hides the legend, and this tool has nothing to attach to without it. The 50
        // points are there to give it more entries than a short series would.
        c->Legend()->SetVisible(true);
        auto* bar = demos::FirstTool<TLegendScrollBar>(c);
        bar->Gradient()->SetVisible(true);
        bar->Thumb()->Gradient()->SetVisible(true);
        bar->Thumb()->Gradient()->SetStartColor(255);
        bar->Thumb()->Gradient()->SetEndColor(32768);
    } else if (is(TFullScreenTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, QStringLiteral("Maximizes a Chart to full desktop size"), &line);
        AddButton(c, QStringLiteral("&Full Screen !"), demos::FirstTool<TFullScreenTool>(c), [](::TObject* s) { FullScreen(s); });
    } else if (is(TArrowTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, QStringLiteral("Draw Arrows in 2D and 3D"), &line);
        auto* first = demos::FirstTool<TArrowTool>(c);
        first->FromPoint()->SetPoint({100, 100});
        first->ToPoint()->SetPoint({300, 200});
        first->Gradient()->SetVisible(true);
        first->Gradient()->SetEndColor(16711680);
        auto* second = demos::AddTool<TArrowTool>(c);
        second->FromPoint()->SetPoint({50, 300});
        second->ToPoint()->SetPoint({200, 150});
        second->Gradient()->SetVisible(true);
        second->Gradient()->SetEndColor(255);
        // Lets the user turn the chart to see the arrows in 3D. It is added last, so the first
        // tool is still the arrow that FirstTool() expects.
        demos::AddTool<TRotateTool>(c);
    } else if (is(TAxisBreaksTool::StaticClassInfo())) {
        c = CreateChart(ToolClass, QStringLiteral("Draws breaks in the axes"), &line);
        c->SetView3D(false);
        auto* breaks = demos::FirstTool<TAxisBreaksTool>(c);
        breaks->SetAxis(c->BottomAxis());
        breaks->Pen()->SetWidth(1);
        breaks->Pen()->SetColor(0);
        breaks->Brush()->Gradient()->SetVisible(true);
        breaks->Brush()->Gradient()->SetEndColor(::clGrayText);
        breaks->SetGapSize(100);
        breaks->Breaks()->Add(5, 20)->SetAxisBreakStyle(tabSmallZigZag);
    } else if (is(TRepaintMonitor::StaticClassInfo())) {
        c = NewChart(QStringLiteral("Chart repaint counter"), &TBarSeries::StaticClassInfo());
        c->Series(0)->Clear();
        c->Series(0)->FillSampleValues(5);
        c->Tools().Add(*ToolClass);
        // Something to count: the values move all the time.
        AddSeriesAnimation(c, true, true);
    } else if (is(TDuzCombo::StaticClassInfo())) {
        c = NewChart(QStringLiteral("Combobox"), &TBarSeries::StaticClassInfo());
        c->Series(0)->Clear();
        c->Series(0)->FillSampleValues(5);
        c->Tools().Add(*ToolClass);
        auto* colours = demos::FirstTool<TDuzCombo>(c);
        colours->SetItems({QStringLiteral("Red"), QStringLiteral("Blue"), QStringLiteral("Green"), QStringLiteral("Yellow")});
        colours->SetItemIndex(0);
        // The handler is attached after SetItemIndex(0), so the initial choice does not recolour
        // the series. It captures the combo it is stored in, so the two end together.
        colours->OnChange = [colours](duz::TObject*) { ComboColorChanged(colours); };
        auto* kinds = demos::AddTool<TDuzCombo>(c);
        QStringList names;
        // The item index is the only link between these names and the classes, so the order must
        // match the array in ComboSeriesChanged(). It also relies on all four classes being
        // registered, as one without an entry adds no name.
        for (const TClassInfo* cls : {&TBarSeries::StaticClassInfo(), &TLineSeries::StaticClassInfo(),
                                      &THorizBarSeries::StaticClassInfo(), &TAreaSeries::StaticClassInfo()})
            if (TDuzSeriesType* type = CheckDuzSeriesTypes().Find(cls, 0))
                names << type->Caption();
        kinds->SetItems(names);
        kinds->SetItemIndex(0);
        kinds->Shape()->SetCustomPosition(true);
        kinds->SetLeft(100);
        kinds->SetTop(10);
        kinds->OnChange = [kinds](duz::TObject*) { ComboSeriesChanged(kinds); };
    }
    // A chart is returned as soon as a branch has made one; null here means that no branch
    // matched.
    return c ? c : PrepareMore(ToolClass);
}

void TToolDemos::FullScreen(::TObject* Sender)
{
    auto* button = dynamic_cast<::TControl*>(Sender);
    auto* tool = button ? reinterpret_cast<TDuzCustomTool*>(button->Tag()) : nullptr;
    if (!tool)
        return;
    // Going to full screen is a matter of making the tool active. The title then tells the user
    // how to get back.
    tool->SetActive(true);
    if (auto* chart = dynamic_cast<TChart*>(tool->ParentChart()))
        chart->Title()->SetText(QStringLiteral("Press ESC key or Alt + F4 to reset"));
    // The demo puts one button on the chart's control, so the first child is that button, and it
    // is hidden while the chart fills the screen.
    if (::TWinControl* parent = button->Parent(); parent && parent->ControlCount() > 0)
        parent->Controls(0)->SetVisible(false);
}

void TToolDemos::OutlineChecked(::TObject* Sender)
{
    // The box controls the visibility of the tool's pen. A sender that is no check box, or one
    // without a tool in its tag, changes nothing.
    auto* check = dynamic_cast<::TCheckBox*>(Sender);
    if (auto* tool = check ? reinterpret_cast<TDuzCustomTool*>(check->Tag()) : nullptr)
        tool->Pen()->SetVisible(check->Checked());
}

// Gets the combo itself and not a UI sender, since it is a tool drawn on the chart. Only the first
// series is recoloured, and a chart without series is left alone.
void TToolDemos::ComboColorChanged(TDuzCustomTool* Combo)
{
    auto* combo = dynamic_cast<TDuzCombo*>(Combo);
    TCustomAxisPanel* chart = combo ? combo->ParentChart() : nullptr;
    if (!chart || chart->SeriesCount() == 0)
        return;
    // Items 0 to 2 pick their colour; any other choice (none included) is yellow.
    static constexpr TColor colours[] = {255, 16711680, 32768, 65535};
    const int item = combo->ItemIndex();
    // Item 1, "Blue", gives 16711680, while -1 for no choice and 3 for "Yellow" both use the last
    // entry.
    chart->Series(0)->SetSeriesColor(colours[item >= 0 && item < 3 ? item : 3]);
}

void TToolDemos::ComboSeriesChanged(TDuzCustomTool* Combo)
{
    auto* combo = dynamic_cast<TDuzCombo*>(Combo);
    auto* chart = combo ? dynamic_cast<TCustomChart*>(combo->ParentChart()) : nullptr;
    if (!chart)
        return;
    const TClassInfo* kinds[] = {&TBarSeries::StaticClassInfo(), &TLineSeries::StaticClassInfo(),
                                 &THorizBarSeries::StaticClassInfo(), &TAreaSeries::StaticClassInfo()};
    // Any choice but the first three (none included) gives areas.
    const int item = combo->ItemIndex();
    // Changes every series of the chart, not just the first. Item 2 gives horizontal bars; 3 and
    // -1 give areas.
    ChangeAllSeriesType(chart, *kinds[item >= 0 && item < 3 ? item : 3]);
}

// Makes a player and a series animation, both owned by the chart, so the caller need not free what
// is returned. AutoPlay is set last, when the animation is already hooked to the player.
TDuzCustomTool* TToolDemos::AddSeriesAnimation(TChart* Chart, bool AutoPlay, bool Loop)
{
    auto* player = new TDuzAnimationTool(Chart);
    player->SetParentChart(Chart);
    player->SetLoop(Loop);
    auto* animation = new TSeriesAnimation(Chart);
    animation->SetChart(Chart);
    animation->SetAnimate(player->Animate());
    player->AutoPlay = AutoPlay;
    return player;
}

namespace {
// Finds the tool behind a clicked control and checks its class. The result is null for a sender
// that is no control, for an empty tag or for a tool of another class, so handlers need just one
// test.
template <class T>
T* buttonTool(::TObject* Sender)
{
    auto* control = dynamic_cast<::TControl*>(Sender);
    return control ? dynamic_cast<T*>(reinterpret_cast<duz::TObject*>(control->Tag())) : nullptr;
}

// One description of the file dialog serves both recording and playing, so that both offer the
// same file type; only the save flag differs.
Dialogs::FileRequest videoFileRequest(bool Save)
{
    Dialogs::FileRequest request;
    request.save = Save;
    request.filter = QStringLiteral("Avi Video files (*.avi)|*.avi");
    request.defaultExt = QStringLiteral("avi");
    return request;
}
}  // namespace

void TToolDemos::FadeChart(::TObject* Sender)
{
    // A click on a control without a fader in its tag does nothing.
    if (auto* fader = buttonTool<TFaderTool>(Sender))
        fader->Start();
}

void TToolDemos::TransposeSeries(::TObject* Sender)
{
    if (auto* tool = buttonTool<TTransposeSeriesTool>(Sender))
        tool->Transpose();
}

void TToolDemos::Transpose3DSeries(::TObject* Sender)
{
    // Asks for TGridTransposeTool, a different class from the one in TransposeSeries(), so a
    // button must be given the handler that fits its tool.
    if (auto* tool = buttonTool<TGridTransposeTool>(Sender))
        tool->Transpose();
}

namespace {
// The counterpart of buttonTool() for chart components: it reads the tag of a component such as
// the player, where RecordChartVideo() has put the video tool.
template <class T>
T* tagged(const duz::TComponent* Component)
{
    return Component ? dynamic_cast<T*>(reinterpret_cast<duz::TObject*>(Component->Tag())) : nullptr;
}
}  // namespace

// One button starts and stops the recording. A start asks for a file, begins to record and then
// plays the chart's first animation, while StepAnimation() moves the picture with each frame and
// StopRecordVideo() ends the file when the player stops.
void TToolDemos::RecordChartVideo(::TObject* Sender)
{
    auto* button = dynamic_cast<::TButton*>(Sender);
    auto* video = buttonTool<TVideoTool>(Sender);
    auto* chart = video ? dynamic_cast<TChart*>(video->ParentChart()) : nullptr;
    if (!button || !chart)
        return;
    // The handlers below find the video tool through the animation's Tag, and the button
    // through the video tool's.
    auto* player = chart->Animations().Count() ? dynamic_cast<TDuzAnimationTool*>(chart->Animations().Get(0)) : nullptr;
    if (player)
        player->SetTag(ObjectToTag(video));
    // A UI button is not a duz::TObject, so its address is stored as a plain number.
    // StopRecordVideo() has to read it back as the same ::TButton type.
    video->SetTag(reinterpret_cast<std::intptr_t>(button));
    // The caption is the only record of whether a recording runs, so this text and the one set
    // below must stay the same.
    if (button->Caption() == QStringLiteral("&Stop")) {
        video->StopRecording();
        return;
    }
    const Dialogs::FileRequest request = videoFileRequest(true);
    const Dialogs::FileAnswer answer = Dialogs::FileDialog(request);
    // A cancelled dialog or a chart without a player ends here, before the caption has changed or
    // a file has been started.
    if (!answer.accepted || !player)
        return;
    button->SetCaption(QStringLiteral("&Stop"));
    // Recording begins before the player does, so the first frames are not missed.
    video->StartRecording(Dialogs::SavePath(answer, request));
    // The frame handler belongs to the single animation, not to the player, so it is hung on the
    // first one and passes the player on, whose tag leads to the video tool.
    if (player->Animations().Count() > 0)
        player->Animations().Get(0)->OnFrame = [player](duz::TObject*, float) { StepAnimation(player); };
    player->SetOnStop([player](duz::TObject*) { StopRecordVideo(player); });
    player->Play();
}

void TToolDemos::StepAnimation(duz::TObject* Sender)
{
    // Goes from the player's tag to the video tool and from there to the chart. If any link is
    // missing, the frame changes nothing.
    auto* video = tagged<TVideoTool>(dynamic_cast<duz::TComponent*>(Sender));
    auto* chart = video ? dynamic_cast<TCustomChart*>(video->ParentChart()) : nullptr;
    if (chart && chart->SeriesCount() > 0)
        if (auto* pie = dynamic_cast<TPieSeries*>(chart->Series(0)))
            pie->SetRotationAngle((pie->RotationAngle() + 5) % 360);
}

void TToolDemos::StopRecordVideo(duz::TObject* Sender)
{
    auto* video = tagged<TVideoTool>(dynamic_cast<duz::TComponent*>(Sender));
    if (!video)
        return;
    // The file is closed off first and the caption reset after it. With the caption no longer
    // "&Stop", the next click starts a new recording.
    video->StopRecording();
    if (auto* button = reinterpret_cast<::TButton*>(video->Tag()))
        button->SetCaption(DuzMsg_RecordVideo);
}

void TToolDemos::PlayChartVideo(::TObject* Sender)
{
    auto* button = dynamic_cast<::TButton*>(Sender);
    auto* player = buttonTool<TVideoPlayerTool>(Sender);
    if (!button || !player)
        return;
    // The same dialog as for recording, but set to open an existing file.
    const Dialogs::FileAnswer answer = Dialogs::FileDialog(videoFileRequest(false));
    if (!answer.accepted)
        return;
    // The button is disabled only after a file has been chosen, so a cancelled dialog leaves it
    // usable. The file name must be set before Play().
    button->SetEnabled(false);
    player->SetFileName(answer.fileName);
    player->Play();
}

TToolDemos* ToolsGalleryDemo(TToolDemoHost* Gallery)
{
    // The caller receives the object and has to delete it. The chart is made at once; with no
    // class selected the object is returned without one.
    auto* demos = new TToolDemos(Gallery);
    demos->CreateGallery();
    return demos;
}

}  // namespace duz
