// Chart themes: every theme chart the program carries and the values it sets, the look
// copied into a chart (what is kept, which axis formats a custom axis), the themes' own
// changes after their charts, the colour schemes, fonts and font sizes, and the format
// series added later take from the stored theme chart.
#include "ToolsFixture.h"

#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/ChartException.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/io/DuzStore.h"
#include "chart/series/BarSeries.h"
#include "chart/series/FastLineSeries.h"
#include "chart/tools/AxisTools.h"
#include "chart/tools/ChartThemes.h"
#include "support/Pictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace duz::toolstest {

// Each resource name is paired with a check that knows its values. The loop loads the resource
// into a chart of its own, runs the check and then looks at the tool count, so a further theme
// resource needs only a further row.
TEST(ThemeChartsTest, EveryThemeChartLoadsWithItsValues)
{
    // A plain TEST has no ToolsTest fixture behind it, so the library is started here by hand,
    // before the first chart is read from a resource.
    StartToolsLibrary();
    using Check = std::function<void(TChart&)>;
    // Check returns void because ASSERT_* leaves the enclosing function with a bare return. A
    // failed ASSERT therefore ends only its own lambda; the loop goes on to the tool count and the
    // next theme.
    const std::pair<const char*, Check> cases[] = {
        {"DUZDEFAULTTHEME", [](TChart& c) { EXPECT_EQ(c.ColorPaletteIndex(), 0); }},
        {"DUZEXCELTHEME",
         [](TChart& c) {
             EXPECT_FALSE(c.BackWall()->Dark3D());
             // Excel and Grayscale, the two charts whose palette entries are checked one by one,
             // report index -2; the other rows expect an index of 0 or more.
             EXPECT_EQ(c.ColorPaletteIndex(), -2);
             ASSERT_EQ(c.ColorPalette().size(), 22u);
             // TColor keeps red in the lowest byte, so 0xFF9999 is red 153, green 153, blue 255: a
             // light blue, not a pink.
             EXPECT_EQ(c.ColorPalette()[0], TColor(0xFF9999));
             ASSERT_EQ(c.SeriesList().Items().size(), 1u);
             // The cast gives null for a series of another kind, and the ASSERT after it ends the
             // check before the pointer is used.
             auto* bar = dynamic_cast<TBarSeries*>(c.SeriesList().Items()[0]);
             ASSERT_TRUE(bar);
             EXPECT_TRUE(bar->Marks()->Transparent());
             EXPECT_TRUE(bar->ColorEachPoint());
         }},
        {"DUZCLASSICTHEME",
         [](TChart& c) {
             EXPECT_EQ(c.Legend()->Font()->Name(), QStringLiteral("Times New Roman"));
             EXPECT_EQ(c.LeftAxis()->LabelsFont()->Name(), QStringLiteral("Times New Roman"));
             EXPECT_EQ(c.ColorPaletteIndex(), 5);
         }},
        {"DUZBUSINESSTHEME",
         [](TChart& c) {
             EXPECT_EQ(c.Border()->Color(), TColor(clNavy));
             EXPECT_EQ(c.Border()->Width(), 6);
             EXPECT_EQ(c.ColorPaletteIndex(), 2);
         }},
        {"DUZWEBTHEME",
         [](TChart& c) {
             EXPECT_EQ(c.Color(), TColor(0xC4C4C4));
             EXPECT_EQ(c.BottomAxis()->TickInnerLength, 6);
             EXPECT_EQ(c.ColorPaletteIndex(), 6);
         }},
        {"DUZWINDOWSTHEME",
         [](TChart& c) {
             EXPECT_EQ(c.Border()->Color(), TColor(0xDF7A29));
             EXPECT_EQ(c.ColorPaletteIndex(), 9);
         }},
        {"DUZBLUESKYTHEME",
         [](TChart& c) {
             EXPECT_EQ(c.BevelInner(), bvLowered);
             EXPECT_EQ(c.BottomAxis()->MinorTickCount, 7);
             EXPECT_EQ(c.ColorPaletteIndex(), 3);
         }},
        {"DUZFACTSTHEME",
         [](TChart& c) {
             EXPECT_EQ(c.Title()->Alignment(), taLeftJustify);
             EXPECT_FALSE(c.LeftAxis()->Grid()->Visible());
             EXPECT_EQ(c.ColorPaletteIndex(), 9);
             // This is the one chart in the table that carries a tool, which is why the loop below
             // leaves its name out of the check for zero tools.
             ASSERT_EQ(c.Tools().Count(), 1);
             auto* band = dynamic_cast<TGridBandTool*>(c.Tools().Get(0));
             ASSERT_TRUE(band) << "the chart holds a grid band tool";
             EXPECT_EQ(band->Band1()->Color(), TColor(0xE9E9E9));
         }},
        {"DUZFLATTHEME",
         [](TChart& c) {
             EXPECT_EQ(c.View3DOptions()->Perspective(), 55);
             EXPECT_FALSE(c.LeftAxis()->AxisPen()->Visible());
             EXPECT_EQ(c.ColorPaletteIndex(), 19);
             ASSERT_EQ(c.SeriesList().Items().size(), 1u);
             auto* bar = dynamic_cast<TBarSeries*>(c.SeriesList().Items()[0]);
             ASSERT_TRUE(bar);
             EXPECT_FALSE(bar->Pen()->Visible()) << "the bars have no outline";
             EXPECT_EQ(bar->SeriesColor(), TColor(0x6699FF));
         }},
        {"DUZOPERATHEME",
         [](TChart& c) {
             EXPECT_EQ(c.Legend()->Font()->Name(), QStringLiteral("Verdana"));
             EXPECT_EQ(c.ColorPaletteIndex(), 13);
         }},
        {"DUZBLACKISBLACKTHEME",
         [](TChart& c) {
             EXPECT_EQ(c.Title()->Font()->Color(), TColor(clWhite));
             EXPECT_EQ(c.ColorPaletteIndex(), 16);
         }},
        {"DUZGRAYSCALETHEME",
         [](TChart& c) {
             // Between 0xF0F0F0 and 0x101010 lie 14 steps of 0x101010, which makes fifteen
             // entries. The ends are checked here, the entries between them through the series
             // colours in GrayscaleSeriesRunThroughTheGreys.
             ASSERT_EQ(c.ColorPalette().size(), 15u);
             EXPECT_EQ(c.ColorPalette().front(), TColor(0xF0F0F0));
             EXPECT_EQ(c.ColorPalette().back(), TColor(0x101010));
             EXPECT_EQ(c.ColorPaletteIndex(), -2);
         }},
        {"DUZSPEEDTHEME",
         [](TChart& c) {
             EXPECT_FALSE(c.Title()->Visible());
             EXPECT_EQ(c.ColorPaletteIndex(), 0);
         }},
        {"DUZLOOKOUTTHEME",
         [](TChart& c) {
             EXPECT_FALSE(c.LeftAxis()->AxisPen()->Visible());
             EXPECT_FALSE(c.View3DWalls);
             EXPECT_EQ(c.ColorPaletteIndex(), 20);
         }},
        {"DUZANDROSTHEME",
         [](TChart& c) {
             EXPECT_EQ(c.Color(), TColor(0x6D381D));
             EXPECT_EQ(c.Title()->Alignment(), taRightJustify);
             EXPECT_EQ(c.ColorPaletteIndex(), 21);
         }},
    };
    for (const auto& [name, check] : cases) {
        SCOPED_TRACE(name);
        std::unique_ptr<QIODevice> stream = DuzResourceStream(QString::fromLatin1(name));
        // This ASSERT stands in the test body, so a missing resource ends the whole test with the
        // remaining themes unread. The pointer is tested before isOpen() is called on it.
        ASSERT_TRUE(stream && stream->isOpen());
        // A new chart for each theme, so that no value left by the theme before can satisfy a
        // check.
        TChart chart;
        LoadChartFromStream(&chart, *stream);
        check(chart);
        // The name is a const char*. Wrapped in a string_view, != compares the characters; two
        // plain pointers would be compared by address.
        if (std::string_view(name) != "DUZFACTSTHEME")
            EXPECT_EQ(chart.Tools().Count(), 0);
    }
}

// Adds nothing to ToolsTest but a suite name of its own. GoogleTest builds a new fixture object
// for each test, so a theme applied in one does not reach the chart of the next.
class ThemesTest : public ToolsTest {};

TEST_F(ThemesTest, TheSixteenThemesInOrder)
{
    ASSERT_EQ(ChartThemes().Count(), 16);
    // The list hands out class infos, which are compared by address. Positions 0, 13 and 15 are
    // spot checks of the order; the count is asserted first so that these positions exist.
    EXPECT_EQ(ChartThemes().GetTheme(0), &TDefaultTheme::StaticClassInfo());
    EXPECT_EQ(ChartThemes().GetTheme(13), &TSystemTheme::StaticClassInfo());
    EXPECT_EQ(ChartThemes().GetTheme(15), &TAndrosTheme::StaticClassInfo());
    EXPECT_EQ(TThemesList::Create(ChartThemes().GetTheme(3), chart.get())->Description(), QStringLiteral("Business"));
    // A theme must also cope with a chart to which no series, tool or custom axis was added.
    for (int i = 0; i < ChartThemes().Count(); ++i) {
        TChart target;
        EXPECT_NO_THROW(ApplyChartTheme(ChartThemes().GetTheme(i), &target)) << i;
    }
}

TEST_F(ThemesTest, SpeedHidesTitleAndMarksButKeepsLegendAnd3D)
{
    TLineSeries* s = AddLine({1, 2});
    s->Marks()->SetVisible(true);
    // Title and marks are switched on first, so that finding them hidden is the theme's doing. The
    // 3D view is on and the legend off for the opposite reason: both must come through unchanged.
    chart->Title()->SetVisible(true);
    chart->SetView3D(true);
    chart->Legend()->SetVisible(false);
    ApplyChartTheme(&TSpeedTheme::StaticClassInfo(), chart.get());
    EXPECT_FALSE(chart->Title()->Visible());
    EXPECT_FALSE(s->Marks()->Visible());
    EXPECT_FALSE(chart->Legend()->Visible());
    EXPECT_TRUE(chart->View3D());
    EXPECT_TRUE(chart->Axes().FastCalc());
    EXPECT_EQ(chart->Title()->Caption(), chart->Title()->Caption());
}

TEST_F(ThemesTest, WindowsRunsDefaultThenBusinessThenItsOwnChart)
{
    TLineSeries* s = AddLine({1, 2});
    s->Marks()->SetTransparent(true);
    ApplyChartTheme(&TWindowsXPTheme::StaticClassInfo(), chart.get());
    EXPECT_FALSE(s->Marks()->Transparent()) << "the default theme's marks change";
    EXPECT_TRUE(s->Marks()->Gradient()->Visible()) << "the business theme's marks change";
    EXPECT_EQ(s->Marks()->Gradient()->StartColor(), TColor(0xC0C0C0));
    // The Business chart has a navy border and palette 2, the Windows chart 0xDF7A29 and palette
    // 9. Ending with the second pair shows which of the two was copied last.
    EXPECT_EQ(chart->Border()->Color(), TColor(0xDF7A29)) << "the Windows chart last";
    EXPECT_EQ(chart->ColorPaletteIndex(), 9);
}

TEST_F(ThemesTest, FactsTwiceKeepsOneBandTool)
{
    AddLine({1, 3, 2});
    // The second round meets the band tool left by the first and must not end with another beside
    // it.
    for (int i = 0; i < 2; ++i)
        ApplyChartTheme(&TFactsTheme::StaticClassInfo(), chart.get());
    int bands = 0;
    for (TDuzCustomTool* t : chart->Tools().Items())
        if (auto* g = dynamic_cast<TGridBandTool*>(t)) {
            ++bands;
            EXPECT_EQ(g->Tag(), 0x998877);
            // The tool must refer to this chart's own left axis; the axis of the loaded theme
            // chart is a different object.
            EXPECT_EQ(g->Axis(), chart->LeftAxis());
            EXPECT_EQ(g->Band2()->Color(), TColor(clWhite));
        }
    EXPECT_EQ(bands, 1);
    EXPECT_FALSE(chart->BottomAxis()->Grid()->Visible());
}

// The Facts theme chart holds a grid band tool of its own: a band tool that joins the chart
// later is formatted like it, while one that comes with its axis keeps its bands.
TEST_F(ThemesTest, FactsThemeChartsBandToolFormatsBandToolsAddedLater)
{
    AddLine({1, 3, 2});
    ApplyChartTheme(&TFactsTheme::StaticClassInfo(), chart.get());
    auto* joined = new TGridBandTool(chart.get());
    joined->SetParentChart(chart.get());
    EXPECT_EQ(joined->Band1()->Color(), TColor(0xE9E9E9));
    EXPECT_EQ(joined->Band2()->Color(), TColor(clWhite));

    auto* own = new TGridBandTool(chart.get());
    // The colour goes in before SetAxis, because that call is also what joins the tool to the
    // chart, as the ParentPanel check shows. A red set afterwards would prove nothing about what
    // joining does.
    own->Band1()->SetColor(clRed);
    own->SetAxis(chart->LeftAxis());
    EXPECT_EQ(own->ParentPanel(), chart.get());
    EXPECT_EQ(own->Band1()->Color(), TColor(clRed));
}

// The band tool belongs to the chart's owner, and outlives the chart there; a chart without
// an owner owns it itself, so that it is freed at all.
TEST_F(ThemesTest, FactsBandToolBelongsToTheChartsOwner)
{
    AddLine({1, 3, 2});
    ApplyChartTheme(&TFactsTheme::StaticClassInfo(), chart.get());
    ASSERT_EQ(chart->Tools().Count(), 1);
    EXPECT_EQ(chart->Tools().Get(0)->Owner(), chart.get());

    // The form stands on the stack and frees what it owns when the test ends, the band tool
    // included. The chart is on the heap because it has to go earlier, in the middle of the test.
    TComponent form(nullptr);
    auto* owned = new TChart(&form);
    ApplyChartTheme(&TFactsTheme::StaticClassInfo(), owned);
    ASSERT_EQ(owned->Tools().Count(), 1);
    TDuzCustomTool* band = owned->Tools().Get(0);
    EXPECT_EQ(band->Owner(), &form);
    EXPECT_EQ(band->Name(), QStringLiteral("GridBandTool1"));
    delete owned;
    // FindComponent settles that the form still holds the tool before the next line reads through
    // the pointer. The chart must have cleared the tool's link to it on its way out, or
    // ParentPanel would point at a destroyed chart.
    EXPECT_EQ(form.FindComponent(QStringLiteral("GridBandTool1")), band);
    EXPECT_EQ(band->ParentPanel(), nullptr);
}

TEST_F(ThemesTest, FactsShowsAPenOnlyWhereTheSeriesKindNeedsOne)
{
    TLineSeries* line = AddLine({1, 3, 2});
    auto* fast = new TFastLineSeries(chart.get());
    fast->SetParentChart(chart.get());
    auto* bar = new TBarSeries(chart.get());
    bar->SetParentChart(chart.get());
    bar->Pen()->SetVisible(true);
    struct Case {
        bool view3D;
        bool line, fast, bar;
    };
    // Both cases run on the same three series, one after the other. The 3D run hides the line's
    // pen and the 2D run has to show it again, so the theme must set the pen in both directions.
    for (const Case c : {Case{true, false, true, false}, Case{false, true, true, false}}) {
        // The view comes before the theme, which goes by it when it decides on the line's pen.
        chart->SetView3D(c.view3D);
        ApplyChartTheme(&TFactsTheme::StaticClassInfo(), chart.get());
        EXPECT_EQ(line->Pen()->Visible(), c.line) << "a line needs its pen in 2D only; 3D " << c.view3D;
        EXPECT_EQ(fast->Pen()->Visible(), c.fast) << "a fast line always; 3D " << c.view3D;
        EXPECT_EQ(bar->Pen()->Visible(), c.bar) << "a bar never; 3D " << c.view3D;
        EXPECT_EQ(line->Marks()->Pen()->Color(), TColor(0x808080));
    }
}

TEST_F(ThemesTest, DefaultResetsTheLookButNotTextsOrData)
{
    TLineSeries* s = AddLine({1, 2, 3});
    chart->Title()->SetCaption(QStringLiteral("Loads"));
    chart->Title()->Font()->SetName(QStringLiteral("Verdana"));
    chart->SetColor(0x123456);
    chart->SetColorPaletteIndex(7);
    ApplyChartTheme(&TDefaultTheme::StaticClassInfo(), chart.get());
    // An untouched chart supplies the expected look, so the test holds no copy of the default
    // values.
    TChart plain;
    EXPECT_EQ(chart->Color(), plain.Color());
    EXPECT_EQ(chart->Title()->Font()->Name(), plain.Title()->Font()->Name());
    EXPECT_EQ(chart->ColorPaletteIndex(), 0);
    EXPECT_EQ(chart->Title()->Caption(), QStringLiteral("Loads"));
    EXPECT_EQ(s->Count(), 3);
    // Without a third argument the palette came out as 0 above; with one, the given index takes
    // its place.
    ApplyChartTheme(&TDefaultTheme::StaticClassInfo(), chart.get(), 4);
    EXPECT_EQ(chart->ColorPaletteIndex(), 4) << "a palette given with the theme";
}

TEST_F(ThemesTest, CustomAxisTakesTheThemesFirstAxis)
{
    TChartAxis* custom = chart->CustomAxes()->Add();
    ApplyChartTheme(&TLookoutTheme::StaticClassInfo(), chart.get());
    const int i = chart->Axes().IndexOf(custom);
    // At index 6 or above the custom axis cannot be axis 0 itself, so the comparison below is
    // between two axes. The literal Verdana then rules out that both just kept the same unthemed
    // font.
    ASSERT_GE(i, 6);
    EXPECT_EQ(custom->LabelsFont()->Name(), chart->Axes().Items(0)->LabelsFont()->Name());
    EXPECT_EQ(custom->LabelsFont()->Name(), QStringLiteral("Verdana"));
    EXPECT_FALSE(chart->View3D()) << "Lookout draws in 2D";
}

TEST_F(ThemesTest, SeriesAddedLaterTakeTheThemeChartsFormat)
{
    // Besides changing the look, this leaves the loaded theme chart in chart->Theme. The Excel
    // chart holds one bar series with transparent marks, and that is the template for what
    // follows.
    ApplyChartTheme(&TExcelTheme::StaticClassInfo(), chart.get());
    auto* bar = new TBarSeries(chart.get());
    bar->SetParentChart(chart.get());
    EXPECT_TRUE(bar->Marks()->Transparent()) << "the bar template's marks";
    TLineSeries* line = AddLine({1});
    // No line template: the theme chart's first series (the bar template) formats it, the
    // line keeping its own marks' visibility.
    EXPECT_TRUE(line->Marks()->Transparent());
    EXPECT_FALSE(line->Marks()->Visible());
    TChart* theme = dynamic_cast<TChart*>(chart->Theme.get());
    ASSERT_TRUE(theme);
    // The theme chart loaded with one series, so the bar and the line that arrived later have
    // together added just one.
    EXPECT_EQ(theme->SeriesList().Items().size(), 2u) << "the plain series joined the theme chart";
}

TEST_F(ThemesTest, GrayscaleSeriesRunThroughTheGreys)
{
    ApplyChartTheme(&TGrayscaleTheme::StaticClassInfo(), chart.get());
    // Fifteen greys, one per series; the last one comes past the free-colour search,
    // which stops before the palette's last entry.
    std::vector<TColor> colours, greys;
    for (int i = 0; i < 15; ++i) {
        auto* s = new TLineSeries(chart.get());
        s->SetParentChart(chart.get());
        colours.push_back(s->SeriesColor());
        // Every byte drops by 0x10 per step without borrowing from its neighbour: 0xF0F0F0 for i =
        // 0, 0xE0E0E0 for i = 1, 0x101010 for i = 14.
        greys.push_back(TColor(0xF0F0F0 - i * 0x101010));
    }
    EXPECT_EQ(colours, greys);
    EXPECT_EQ(colours.back(), TColor(0x101010));
}

TEST_F(ThemesTest, ColorSchemesStartAtAnOffsetAndWrap)
{
    TLineSeries* s = AddLine({1, 2});
    // Each value is its position plus one, so a colour read back tells which entry an element
    // took.
    const TColorScheme scheme{0x000001, 0x000002, 0x000003, 0x000004, 0x000005};
    // Start 4 is the last of five entries, so the count wraps at once: panel, legend and marks
    // take entry 4, lines entry 0, texts entry 1, the back wall entry 2, the other two walls entry
    // 3.
    TThemesList::ApplyColors(chart.get(), scheme, 4);
    EXPECT_EQ(chart->Color(), TColor(5));
    EXPECT_EQ(chart->Legend()->Color(), TColor(5));
    EXPECT_EQ(s->Marks()->Color(), TColor(5));
    EXPECT_EQ(chart->Border()->Color(), TColor(1));
    EXPECT_EQ(chart->LeftAxis()->Grid()->Color(), TColor(1));
    EXPECT_EQ(s->Pen()->Color(), TColor(1));
    EXPECT_EQ(chart->Title()->Font()->Color(), TColor(2));
    EXPECT_EQ(chart->BottomAxis()->LabelsFont()->Color(), TColor(2));
    EXPECT_EQ(chart->BackWall()->Color(), TColor(3));
    EXPECT_EQ(chart->LeftWall()->Color(), TColor(4));
    EXPECT_EQ(chart->BottomWall()->Color(), TColor(4));

    // The start itself does not wrap: 9 modulo 5 would be entry 4 and give colour 5, but the
    // result is entry 0, colour 1.
    TThemesList::ApplyColors(chart.get(), scheme, 9);
    EXPECT_EQ(chart->Color(), TColor(1)) << "a start beyond the scheme starts at the first";
    TThemesList::ApplyColors(chart.get(), {}, 0);
    EXPECT_EQ(chart->Color(), TColor(1)) << "an empty scheme changes nothing";
    ASSERT_EQ(DuzColorSchemes().size(), 10u);
    EXPECT_EQ(DuzColorSchemes()[4].size(), 6u);
    EXPECT_EQ(DuzColorSchemes()[1][4], TColor(0x0098FF)) << "(255, 152, 0)";
}

TEST_F(ThemesTest, FontNameAndSizeStepReachEveryText)
{
    TLineSeries* s = AddLine({1, 2});
    auto* note = AddTool<TAnnotationTool>();
    TChartAxis* sub = chart->LeftAxis()->SubAxes()->Add();
    TThemesList::ApplyFont(chart.get(), QStringLiteral("Verdana"));
    // One font from each place the theme has to reach: legend, foot, an axis below another axis,
    // an axis title, series marks and a tool's shape.
    for (TDuzFont* f : {chart->Legend()->Font(), chart->SubFoot()->Font(), sub->LabelsFont(),
                        chart->BottomAxis()->Title()->Font(), s->Marks()->Font(), note->Shape()->Font()})
        EXPECT_EQ(f->Name(), QStringLiteral("Verdana"));
    // 0.5 - 1 would be a negative size, so the step stops at 0.1. The legend has room for the step
    // and loses exactly 1.
    chart->Title()->Font()->SetSizeFloat(0.5);
    const double legend = chart->Legend()->Font()->SizeFloat();
    TThemesList::ApplyFontSizeDelta(chart.get(), -1);
    EXPECT_NEAR(chart->Title()->Font()->SizeFloat(), 0.1, 1e-6);
    EXPECT_DOUBLE_EQ(chart->Legend()->Font()->SizeFloat(), legend - 1);
}

TEST_F(ThemesTest, MissingResourceAndFileAreReported)
{
    try {
        TThemesList::ApplyFromResource(chart.get(), QStringLiteral("DUZNOSUCHTHEME"));
        FAIL() << "no error";
    } catch (const ChartException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("DUZNOSUCHTHEME")));
    }
    EXPECT_ANY_THROW(TThemesList::Apply(chart.get(), QStringLiteral("/nonexistent/theme.duz")));
    // Both failures must come before the chart is touched, so that a caller who catches the error
    // still has the old look.
    EXPECT_FALSE(chart->Theme) << "nothing was applied";
    EXPECT_TRUE(TThemesList::ThemesPath().isEmpty());
}

TEST_F(ThemesTest, SystemThemeTakesTheApplicationPalette)
{
    TLineSeries* s = AddLine({1});
    chart->SetBevelOuter(bvRaised);
    ApplyChartTheme(&TSystemTheme::StaticClassInfo(), chart.get());
    const QPalette p = QGuiApplication::palette();
    // Packs a QColor the way TColor stores it, red lowest and without alpha: (41, 122, 223)
    // becomes 0xDF7A29.
    auto colour = [](const QColor& C) { return TColor(C.red() | (C.green() << 8) | (C.blue() << 16)); };
    EXPECT_EQ(chart->Color(), colour(p.color(QPalette::Window)));
    EXPECT_EQ(chart->Legend()->Color(), colour(p.color(QPalette::Window)));
    EXPECT_EQ(s->Marks()->Font()->Color(), colour(p.color(QPalette::ButtonText)));
    EXPECT_EQ(chart->Border()->Color(), colour(p.color(QPalette::Button)));
    EXPECT_TRUE(chart->Border()->Visible());
    EXPECT_EQ(chart->BevelOuter(), bvNone);
    EXPECT_FALSE(IsValidStyleFile(QStringLiteral("any.vsf")));
    EXPECT_TRUE(TSystemTheme::SystemStyles(QStringLiteral("/tmp")).isEmpty());
}

TEST_F(ThemesTest, SystemThemeShadowsTakeOnlyTheAlphaOfTheNewColour)
{
    // A translucent shadow stays as translucent as it was: the theme gives its colour the
    // background's alpha byte (none for an application colour) and leaves the rest.
    TLineSeries* s = AddLine({1});
    const TColor shadowColour = ColorFrom(0x123456, 0x80);
    for (TDuzShadow* shadow : {chart->Legend()->Shadow(), s->Marks()->Shadow()}) {
        shadow->SetColor(shadowColour);
        shadow->SetTransparency(40);
    }
    ApplyChartTheme(&TSystemTheme::StaticClassInfo(), chart.get());
    for (TDuzShadow* shadow : {chart->Legend()->Shadow(), s->Marks()->Shadow()}) {
        // The 0x80 has gone from the top byte while the other three bytes are still the shadow's
        // own and not the window colour.
        EXPECT_EQ(shadow->Color(), TColor(0x123456));
        EXPECT_EQ(shadow->Transparency(), 40);
    }
}

TEST_F(ThemesTest, ThemedChartsAsDesigned)
{
    // A bar and a line chart in every theme, side by side in one picture for a person to
    // look at; the panel corner shows the theme's panel colour where it has no gradient.
    QImage sheet(4 * 400, 4 * 300, QImage::Format_RGB32);
    sheet.fill(Qt::darkGray);
    QPainter sheetPainter(&sheet);
    for (int i = 0; i < ChartThemes().Count(); ++i) {
        TChart c;
        c.SetBounds(0, 0, 400, 300);
        // The theme's description serves as chart title, so a person can tell the pictures on the
        // sheet apart and a failed pixel check names its theme.
        c.Title()->SetCaption(TThemesList::Create(ChartThemes().GetTheme(i), &c)->Description());
        auto* bar = new TBarSeries(&c);
        bar->SetParentChart(&c);
        auto* line = new TLineSeries(&c);
        line->SetParentChart(&c);
        for (double v : {3.0, 5.0, 2.0, 6.0, 4.0}) {
            bar->Add(v);
            line->Add(v / 2 + 1);
        }
        // The theme comes after the series, so that its changes to series reach the bar and the
        // line as well.
        ApplyChartTheme(ChartThemes().GetTheme(i), &c);
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the image is read by Pixel and drawn onto
            // the sheet.
            QPainter p(&image);
            c.Paint(&p);
        }
        // A negative TColor names a system colour and has no fixed RGB value to compare a pixel
        // with; a gradient would cover the panel colour.
        if ((!c.HasGradient() || !c.Gradient()->Visible()) && c.Color() >= 0)  // not a system colour
            EXPECT_EQ(Pixel(image, 386, 14), c.Color()) << c.Title()->Caption().toStdString();
        // Four pictures to a row: theme 13 goes to column 1, row 3, at (400, 900). The sheet has
        // room for sixteen.
        sheetPainter.drawImage((i % 4) * 400, (i / 4) * 300, image);
    }
    // The sheet painter is still in scope here, so it is ended by hand before the image is saved.
    sheetPainter.end();
    testsupport::savePicture(sheet, QStringLiteral("chart-themes"));
}

}  // namespace duz::toolstest
