// The chart themes, the copying of a theme chart's look, fonts and colour schemes.
#include "chart/tools/ChartThemes.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartException.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/engine/Legend.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/Titles.h"
#include "chart/engine/Walls.h"
#include "chart/io/DuzStore.h"
#include "chart/series/CustomSeries.h"
#include "chart/tools/AxisTools.h"
#include "chart/tools/DuzTools.h"

#include <QDir>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

namespace duz {

// --- the list -------------------------------------------------------------------------------

int TThemesList::IndexOf(TChartThemeClass Theme) const
{
    // A linear search that compares class-info pointers, not names. The result doubles as the
    // theme's position in the selector, and -1 means it is not registered.
    const auto it = std::find(FItems.begin(), FItems.end(), Theme);
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}

// Null and already listed classes are ignored, so a theme keeps the position of its first
// registration and registering the same set twice changes nothing.
void TThemesList::Add(TChartThemeClass Theme)
{
    if (Theme && IndexOf(Theme) < 0)
        FItems.push_back(Theme);
}

// The factory gets a null owner, so the returned unique_ptr alone decides how long the theme
// lives. A null class or one without a factory gives null, and callers have to test for it as
// ApplyChartTheme does.
std::unique_ptr<TChartTheme> TThemesList::Create(TChartThemeClass Theme, TCustomChart* Chart)
{
    if (!Theme || !Theme->Factory)
        return nullptr;
    std::unique_ptr<TChartTheme> theme(dynamic_cast<TChartTheme*>(Theme->Factory(nullptr)));
    // The theme's Apply methods work on this field and take no chart argument, so it has to be set
    // before the theme is handed out.
    if (theme)
        theme->Chart = Chart;
    return theme;
}

TThemesList& ChartThemes()
{
    // Built on the first call, so the list is ready whatever the start-up order of the files that
    // use it.
    static TThemesList list;
    return list;
}

// The theme object lives only for this call; what remains is the copied look in Chart. The palette
// index comes last because copying a look also sets the palette and would overwrite it. With -1
// the theme's own palette stays.
void ApplyChartTheme(TChartThemeClass Theme, TCustomChart* Chart, int PaletteIndex)
{
    if (std::unique_ptr<TChartTheme> theme = TThemesList::Create(Theme, Chart))
        theme->Apply();
    if (PaletteIndex != -1)
        Chart->SetColorPaletteIndex(PaletteIndex);
}

// The resource is read into a temporary chart, which then serves as Origin for the copying
// overload. That overload keeps a clone in the target, so the temporary one may go at the end of
// this method.
void TThemesList::ApplyFromResource(TCustomChart* Chart, const QString& ResourceName)
{
    std::unique_ptr<QIODevice> stream = DuzResourceStream(ResourceName);
    if (!stream || !stream->isOpen())
        throw ChartException(QStringLiteral("Theme resource %1 not found").arg(ResourceName));
    TChart origin;
    LoadChartFromStream(&origin, *stream);
    Apply(Chart, &origin);
}

// Same path as the resource variant, with the temporary chart filled from a file. Chart is touched
// only after loading has returned, so an exception from the loader leaves its look unchanged.
void TThemesList::Apply(TCustomChart* Chart, const QString& FileName)
{
    TChart origin;
    LoadChartFromFile(&origin, FileName);
    Apply(Chart, &origin);
}

// The option is read anew on each call. An unset option and a folder that is gone both give an
// empty string, so callers have one case to test.
QString TThemesList::ThemesPath()
{
    const QString path = DuzReadStringOption(QStringLiteral("VCLThemesPath"), QString());
    return !path.isEmpty() && QDir(path).exists() ? path : QString();
}

// --- copying a look ---------------------------------------------------------------------------

namespace {

// The format of a shape (not its texts); its visibility only when asked.
void CopyShapeFormat(TDuzCustomShape* Dest, const TDuzCustomShape* Origin, bool WithVisible)
{
    // Taken before any setter runs and written back last, so Dest ends with this value whatever
    // the setters in between do to it.
    const bool visible = Dest->Visible();
    Dest->SetBevel(Origin->Bevel());
    Dest->SetBevelWidth(Origin->BevelWidth());
    Dest->Brush()->Assign(Origin->Brush());
    Dest->SetColor(Origin->Color());
    // The object is requested only when Origin has one, and null is passed otherwise. The casts
    // are there because the Emboss and Picture getters are not const; Origin is only read.
    Dest->SetEmboss(Origin->HasEmboss() ? const_cast<TDuzCustomShape*>(Origin)->Emboss() : nullptr);
    Dest->Font()->Assign(Origin->Font());
    Dest->Shadow()->Assign(Origin->Shadow());
    Dest->SetPicture(Origin->HasPicture() ? const_cast<TDuzCustomShape*>(Origin)->Picture() : nullptr);
    Dest->SetRoundSize(Origin->RoundSize());
    Dest->SetTransparent(Origin->Transparent());
    Dest->SetShapeStyle(Origin->ShapeStyle());
    Dest->Pen()->Assign(Origin->Pen());
    Dest->SetTransparency(Origin->Transparency());
    // With WithVisible false the shape keeps its own visibility; the legend is copied that way,
    // titles and walls are not.
    Dest->SetVisible(WithVisible ? Origin->Visible() : visible);
}

// Copies pens, tick lengths, label settings and the title's format from O to D. The scale and the
// title's text are not touched. Some values are plain fields written directly, so the caller has
// to request the repaint, as Apply does with Invalidate at its end.
void CopyAxis(TChartAxis* D, TChartAxis* O)
{
    D->Ticks()->Assign(O->Ticks());
    D->TickInnerLength = O->TickInnerLength;
    D->TickLength = O->TickLength;
    D->TicksInner()->Assign(O->TicksInner());
    D->AxisPen()->Assign(O->AxisPen());
    D->Grid()->Assign(O->Grid());
    // Set on its own after the pen's Assign, so the result does not depend on Assign covering this
    // extra grid property.
    D->Grid()->SetCentered(O->Grid()->Centered());
    D->LabelsAlign = O->LabelsAlign;
    D->LabelsAlternate = O->LabelsAlternate;
    D->SetLabelsAngle(O->LabelsAngle());
    D->LabelsFont()->Assign(O->LabelsFont());
    D->LabelsOnAxis = O->LabelsOnAxis;
    D->LabelsBehind = O->LabelsBehind;
    D->MinorGrid()->Assign(O->MinorGrid());
    D->MinorTickCount = O->MinorTickCount;
    D->MinorTickLength = O->MinorTickLength;
    D->MinorTicks()->Assign(O->MinorTicks());
    D->SetZPosition(O->ZPosition());
    // The axis title takes its visibility from the theme as well, so a theme can hide or show axis
    // titles.
    CopyShapeFormat(D->Title(), O->Title(), true);
    D->Title()->SetAngle(O->Title()->Angle());
}

// Every axis with its sub-axes, depth first.
void EachAxis(TCustomAxisPanel* Chart, const std::function<void(TChartAxis*)>& Proc)
{
    // A std::function rather than a plain lambda, because the walk has to call itself by name for
    // sub-axes. HasSubAxes is asked first, so SubAxes is not requested from an axis without any.
    // Proc must not add or remove axes, since the loops run over the live collections.
    std::function<void(TChartAxis*)> walk = [&](TChartAxis* a) {
        Proc(a);
        if (a->HasSubAxes())
            for (int i = 0; i < a->SubAxes()->Count(); ++i)
                walk(a->SubAxes()->Get(i));
    };
    for (int i = 0; i < Chart->Axes().Count(); ++i)
        walk(Chart->Axes().Items(i));
}

std::vector<TTextShape*> AnnotationShapes(TCustomChart* Chart)
{
    // The cast also accepts classes derived from TAnnotationTool. The shapes remain the property
    // of their tools, so the pointers are good only while those tools exist.
    std::vector<TTextShape*> shapes;
    for (TDuzCustomTool* t : Chart->Tools().Items())
        if (auto* a = dynamic_cast<TAnnotationTool*>(t))
            shapes.push_back(a->Shape());
    return shapes;
}

// A tool's published "Pen", when it has one.
TDuzPen* ToolPen(TDuzCustomTool* Tool)
{
    // The pen is looked up by its published name, since tools share no common pen accessor here. A
    // tool without that property raises EDuzError, which is turned into null; a "Pen" of another
    // type gives null through the cast. Callers skip null.
    try {
        return dynamic_cast<TDuzPen*>(GetObjectProp(*Tool, u"Pen"));
    } catch (const EDuzError&) {
        return nullptr;
    }
}

std::vector<TDuzCustomShape*> Titles(TCustomChart* Chart)
{
    // The order is title, subtitle, foot, subfoot. The pointers refer to the chart's own shapes
    // and must not be deleted.
    return {Chart->Title(), Chart->SubTitle(), Chart->Foot(), Chart->SubFoot()};
}

// Every text's font: legend, titles, axis labels and titles, marks, annotations.
std::vector<TDuzFont*> AllFonts(TCustomChart* Chart)
{
    // Collects pointers to the live fonts, so a change through the list takes effect in the chart
    // at once. Use the list straight away: removing a series, axis or tool leaves dangling
    // pointers in it.
    std::vector<TDuzFont*> fonts{Chart->Legend()->Font()};
    for (TDuzCustomShape* t : Titles(Chart))
        fonts.push_back(t->Font());
    // Going through EachAxis brings in the sub-axes too, each with a label font and a title font.
    EachAxis(Chart, [&](TChartAxis* a) {
        fonts.push_back(a->LabelsFont());
        fonts.push_back(a->Title()->Font());
    });
    for (TChartSeries* s : Chart->SeriesList().Items())
        fonts.push_back(s->Marks()->Font());
    for (TTextShape* a : AnnotationShapes(Chart))
        fonts.push_back(a->Font());
    return fonts;
}

}  // namespace

// Copies part by part, then keeps a clone of Origin in Dest and formats the existing series from
// it. Origin is not kept itself, so it may be a short-lived chart.
void TThemesList::Apply(TCustomChart* Dest, TCustomChart* Origin)
{
    // Palette
    Dest->SetColorPaletteIndex(Origin->ColorPaletteIndex());
    // Set after the index, so if choosing an index loads colours of its own, Origin's actual
    // colours still win.
    Dest->SetColorPalette(Origin->ColorPalette());
    // Panel
    Dest->SetBackImage(Origin->HasBackImageObject() ? Origin->BackImage() : nullptr);
    // As with the back image, null is passed when Origin has no gradient object, instead of asking
    // the getter for one.
    Dest->SetGradient(Origin->HasGradient() ? Origin->Gradient() : nullptr);
    Dest->SetBorder(Origin->Border());
    Dest->SetBevelInner(Origin->BevelInner());
    Dest->SetBevelOuter(Origin->BevelOuter());
    Dest->SetBevelWidth(Origin->BevelWidth());
    Dest->SetColor(Origin->Color());
    // Legend
    TChartLegend* dl = Dest->Legend();
    TChartLegend* ol = Origin->Legend();
    // The legend keeps its own visibility: a chart whose legend is hidden does not get it back
    // through a theme.
    CopyShapeFormat(dl, ol, false);
    dl->Symbol()->Assign(ol->Symbol());
    CopyShapeFormat(dl->Title(), ol->Title(), true);
    dl->Title()->SetTextAlign(ol->Title()->TextAlignment());
    // Title and foot
    for (auto [d, o] : {std::pair{Dest->Title(), Origin->Title()}, std::pair{Dest->Foot(), Origin->Foot()}}) {
        // Only title and foot are handled here; subtitle and subfoot keep their format. Visibility
        // comes from the theme, the text stays the chart's own.
        CopyShapeFormat(d, o, true);
        d->SetAdjustFrame(o->AdjustFrame());
        d->SetAlignment(o->Alignment());
        d->SetVertMargin(o->VertMargin());
    }
    // Walls
    const std::pair<TCustomChartWall*, TCustomChartWall*> walls[] = {
        {Dest->LeftWall(), Origin->LeftWall()},
        {Dest->RightWall(), Origin->RightWall()},
        {Dest->BackWall(), Origin->BackWall()},
        {Dest->BottomWall(), Origin->BottomWall()}};
    for (auto [d, o] : walls) {
        // Walls take their visibility from the theme too, and the lines below add the settings
        // that CopyShapeFormat does not know.
        CopyShapeFormat(d, o, true);
        d->SetAutoHide(o->AutoHide());
        d->SetDark3D(o->Dark3D());
        d->SetStartPosition(o->StartPosition());
        d->SetEndPosition(o->EndPosition());
        d->SetSize(o->Size());
    }
    // Axes: a chart's axis beyond the theme's takes the theme's first axis.
    Dest->SetAxisBehind(Origin->AxisBehind());
    // Axes are paired by index. With 6 axes in the theme and 8 in the chart, axes 0 to 5 take
    // their counterparts and axes 6 and 7 take the theme's axis 0. The loop covers top-level axes,
    // not their sub-axes.
    for (int i = 0; i < Dest->Axes().Count(); ++i)
        CopyAxis(Dest->Axes().Items(i), Origin->Axes().Items(i < Origin->Axes().Count() ? i : 0));
    // 3D
    Dest->View3DOptions()->Assign(Origin->View3DOptions());
    Dest->View3DWalls = Origin->View3DWalls;
    // The theme chart stays with the chart for series added later.
    auto theme = std::make_unique<TChart>();
    // The copies of its series and tools go with it.
    CloneChart(theme.get(), Origin, theme.get(), false);
    // Stored before the loop below, because ApplyThemeSeries receives only the series and no theme
    // chart.
    Dest->Theme = std::move(theme);
    for (TChartSeries* s : Dest->SeriesList().Items())
        Dest->ApplyThemeSeries(s);
    Dest->Invalidate();
}

// Only the font name changes; size, style and colour of each font stay. The name is passed on
// without a check that such a font is installed.
void TThemesList::ApplyFont(TCustomChart* Chart, const QString& Name)
{
    for (TDuzFont* f : AllFonts(Chart))
        f->SetName(Name);
    Chart->Invalidate();
}

// Each font moves by the same step from its own size, so the differences between texts are kept.
// The floor of 0.1 stops sizes from reaching zero: size 8 with a delta of -10 becomes 0.1, and a
// later +10 then gives 10.1, not 8.
void TThemesList::ApplyFontSizeDelta(TCustomChart* Chart, double Delta)
{
    for (TDuzFont* f : AllFonts(Chart))
        f->SetSizeFloat(std::max(f->SizeFloat() + Delta, 0.1));
    Chart->Invalidate();
}

// Hands out five colours in a fixed order: backgrounds, pens, fonts, back wall, other walls. Each
// group takes the next colour of the scheme, so Start shifts which colour plays which part. An
// empty scheme leaves the chart as it is.
void TThemesList::ApplyColors(TCustomChart* Chart, const TColorScheme& Scheme, int Start)
{
    if (Scheme.empty())
        return;
    // A start outside the scheme falls back to the first colour, which keeps the index in next()
    // valid.
    int p = Start >= int(Scheme.size()) || Start < 0 ? 0 : Start;
    auto next = [&] {
        const TColor c = Scheme[std::size_t(p)];
        // Wraps at the end of the scheme: five colours with a start of 3 are used in the order 3,
        // 4, 0, 1, 2. A scheme shorter than five repeats colours.
        p = (p + 1) % int(Scheme.size());
        return c;
    };
    // Sets a solid background. The gradient has to be hidden, or it would be painted instead of
    // the new colour; the brush is asked first so that no gradient object is requested where none
    // exists.
    auto back = [](TDuzCustomShape* S, TColor C) {
        S->SetColor(C);
        S->Brush()->SetColor(C);
        if (S->Brush()->HasGradientObject())
            S->Brush()->Gradient()->SetVisible(false);
    };
    // Backgrounds
    TColor c = next();
    Chart->SetColor(c);
    if (Chart->HasGradient())
        Chart->Gradient()->SetVisible(false);
    back(Chart->Legend(), c);
    for (TDuzCustomShape* t : Titles(Chart))
        back(t, c);
    // Here the colour goes to the shape of each axis, sub-axes included; the axis lines belong to
    // the pen group below.
    EachAxis(Chart, [&](TChartAxis* a) { back(a->Shape(), c); });
    for (TChartSeries* s : Chart->SeriesList().Items())
        back(s->Marks(), c);
    for (TTextShape* a : AnnotationShapes(Chart))
        back(a, c);
    // Pens
    c = next();
    // From here on c is the second colour. The lambdas capture it by reference, which works
    // because EachAxis runs them before c changes again.
    Chart->Border()->SetColor(c);
    Chart->Legend()->Pen()->SetColor(c);
    for (TDuzCustomShape* t : Titles(Chart))
        t->Pen()->SetColor(c);
    for (TDuzCustomShape* w : std::initializer_list<TDuzCustomShape*>{Chart->LeftWall(), Chart->RightWall(),
                                                                      Chart->BackWall(), Chart->BottomWall()})
        w->Pen()->SetColor(c);
    EachAxis(Chart, [&](TChartAxis* a) {
        for (TDuzPen* pen : std::initializer_list<TDuzPen*>{a->AxisPen(), a->Grid(), a->MinorGrid(), a->Ticks(),
                                                           a->MinorTicks(), a->TicksInner(), a->Title()->Pen()})
            pen->SetColor(c);
    });
    // Only the outline pens of the series and their marks change; the series' own colour is not
    // set here.
    for (TChartSeries* s : Chart->SeriesList().Items()) {
        s->Pen()->SetColor(c);
        s->Marks()->Pen()->SetColor(c);
    }
    // ToolPen gives null for a tool without a published pen, and that tool is left alone.
    for (TDuzCustomTool* t : Chart->Tools().Items())
        if (TDuzPen* pen = ToolPen(t))
            pen->SetColor(c);
    // Fonts
    c = next();
    for (TDuzFont* f : AllFonts(Chart))
        f->SetColor(c);
    // Back wall, then the other walls
    back(Chart->BackWall(), next());
    // Taken once before the loop so that the left, right and bottom walls share one colour;
    // calling next() inside would give three different ones.
    c = next();
    for (TDuzCustomShape* w : std::initializer_list<TDuzCustomShape*>{Chart->LeftWall(), Chart->RightWall(),
                                                                      Chart->BottomWall()})
        back(w, c);
    Chart->Invalidate();
}

// --- the schemes ------------------------------------------------------------------------------

std::vector<TColorScheme>& DuzColorSchemes()
{
    // Empty until RegisterChartThemes fills it. The reference is not const, so a change to a
    // scheme is seen by later callers until the schemes are built again or cleared.
    static std::vector<TColorScheme> schemes;
    return schemes;
}

namespace {
TColor Rgb(int R, int G, int B)
{
    // Red sits in the lowest byte: Rgb(255, 152, 0) is 0x0098FF. The parts are not masked, so each
    // must lie between 0 and 255.
    return TColor(R | (G << 8) | (B << 16));
}
// Takes the usual web notation with red first and swaps it to the TColor order: 0xFF5A09 becomes
// 0x095AFF. Red is not masked, so the value must not exceed 24 bits.
TColor Web(unsigned RRGGBB)
{
    return Rgb(int(RRGGBB >> 16), int((RRGGBB >> 8) & 0xFF), int(RRGGBB & 0xFF));
}

// Replaces the whole list, so changed schemes are lost when it runs again. The order inside a
// scheme matters to ApplyColors: the second one, from start 0, gives black backgrounds, (38, 50,
// 72) pens, (126, 138, 162) fonts, a white back wall and (255, 152, 0) for the other walls. In a
// scheme of six colours one is left over.
void BuildSchemes()
{
    DuzColorSchemes() = {
        {Rgb(239, 229, 201), Rgb(116, 101, 87), Rgb(86, 2, 2), Rgb(36, 1, 0), Rgb(12, 0, 0)},
        {Rgb(0, 0, 0), Rgb(38, 50, 72), Rgb(126, 138, 162), Rgb(255, 255, 255), Rgb(255, 152, 0)},
        {Rgb(61, 36, 116), Rgb(104, 48, 168), Rgb(149, 88, 164), Rgb(217, 152, 204), Rgb(243, 214, 201)},
        {Rgb(204, 59, 55), Rgb(57, 136, 153), Rgb(255, 252, 232), Rgb(255, 133, 127), Rgb(204, 193, 163)},
        {Web(0xFFFFFF), Web(0x1D2F3E), Web(0x152737), Web(0x0F9FB4), Web(0x0FB493), Web(0xC9E1C1)},
        {Web(0xEFEFEF), Web(0xCCCCCC), Web(0xF79B2E), Web(0xE1358D), Web(0xF87AB8)},
        {Web(0xFFFFFF), Web(0xDDDAD6), Web(0xF9F1B5), Web(0xA6D8DE), Web(0xAE9C96)},
        {Web(0xEDDAB6), Web(0xE8D1A4), Web(0xDDA185), Web(0xAB3334), Web(0x331919)},
        {Web(0x9BCE7D), Web(0x72AC93), Web(0x699E87), Web(0xBD0102), Web(0x98002F)},
        {Web(0xFFFFFF), Web(0x393939), Web(0xFF5A09), Web(0xF3843E), Web(0xFF9900), Web(0x6E6E6E)},
    };
}
}  // namespace

// --- the themes -------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TResourceTheme, TChartTheme)

void TResourceTheme::ApplyResource(const char* Name)
{
    // Chart must have been set, as Create does. A missing resource raises an exception, so the
    // calling Apply ends before its own adjustments to the marks.
    TThemesList::ApplyFromResource(Chart, QString::fromLatin1(Name));
}

// Themes call this after ApplyResource, because applying the resource also formats the series and
// could undo earlier changes to their marks. The callback gets the series as well, for themes that
// need its colour or pen.
void TResourceTheme::EachMarks(const std::function<void(TSeriesMarks*, TChartSeries*)>& Change)
{
    for (TChartSeries* s : Chart->SeriesList().Items())
        Change(s->Marks(), s);
}

namespace {
// The second parameter is unused but needed, so that the function fits EachMarks directly. Other
// themes call it first in their own callbacks and then change what differs.
void DefaultMarks(TSeriesMarks* M, TChartSeries*)
{
    M->SetTransparent(false);
    M->Gradient()->SetVisible(false);
    M->Font()->SetName(GetDefaultFontName());
    M->Font()->SetSize(GetDefaultFontSize());
    M->Arrow()->SetColor(clWhite);
}
}  // namespace

// Writes the class registration and Description for one theme; Apply is written by hand further
// down. Text is an expression evaluated on each call, so a DuzMsg_ text is read at that moment.
// Base must match the base class declared in the header.
#define DUZ_THEME_CLASS(Name, Base, Text)            \
    DUZ_IMPLEMENT_CLASS(Name, Base)                  \
    QString Name::Description() const { return Text; }

DUZ_THEME_CLASS(TDefaultTheme, TResourceTheme, QStringLiteral("RadUvudo default"))
DUZ_THEME_CLASS(TExcelTheme, TResourceTheme, QStringLiteral("Microsoft® Excel"))
DUZ_THEME_CLASS(TClassicTheme, TResourceTheme, QStringLiteral("Classic"))
DUZ_THEME_CLASS(TBusinessTheme, TDefaultTheme, DuzMsg_WizardTab)
DUZ_THEME_CLASS(TWebTheme, TDefaultTheme, QStringLiteral("Web"))
DUZ_THEME_CLASS(TWindowsXPTheme, TBusinessTheme, QStringLiteral("Windows"))
DUZ_THEME_CLASS(TBlueSkyTheme, TResourceTheme, QStringLiteral("Blues"))
DUZ_THEME_CLASS(TFactsTheme, TResourceTheme, DuzMsg_ThemeFacts)
DUZ_THEME_CLASS(TFlatTheme, TResourceTheme, DuzMsg_Flat)
DUZ_THEME_CLASS(TOperaTheme, TResourceTheme, DuzMsg_ThemeOpera)
DUZ_THEME_CLASS(TBlackIsBackTheme, TResourceTheme, DuzMsg_ThemeBlack)
DUZ_THEME_CLASS(TGrayscaleTheme, TResourceTheme, DuzMsg_ThemeGrayScale)
DUZ_THEME_CLASS(TSpeedTheme, TResourceTheme, DuzMsg_ThemeSpeed)
DUZ_THEME_CLASS(TLookoutTheme, TResourceTheme, DuzMsg_Lookout)
DUZ_THEME_CLASS(TAndrosTheme, TResourceTheme, DuzMsg_Andros)
DUZ_THEME_CLASS(TSystemTheme, TChartTheme, QStringLiteral("System"))
#undef DUZ_THEME_CLASS

void TDefaultTheme::Apply()
{
    ApplyResource("DUZDEFAULTTHEME");
    // Has to follow the resource, so that the marks end with the default font and no gradient.
    EachMarks(DefaultMarks);
}

void TExcelTheme::Apply()
{
    ApplyResource("DUZEXCELTHEME");
}

void TClassicTheme::Apply()
{
    ApplyResource("DUZCLASSICTHEME");
    // These settings are fixed here and do not depend on the theme chart: transparent marks in 10
    // point Times New Roman with black arrows.
    EachMarks([](TSeriesMarks* M, TChartSeries*) {
        M->Gradient()->SetVisible(false);
        M->SetTransparent(true);
        M->Font()->SetName(QStringLiteral("Times New Roman"));
        M->Font()->SetSize(10);
        M->Arrow()->SetColor(clBlack);
    });
}

// Two looks are applied one after the other. The second overwrites what both cover, and its chart
// is the one kept for series added later.
void TBusinessTheme::Apply()
{
    TDefaultTheme::Apply();
    ApplyResource("DUZBUSINESSTHEME");
    EachMarks([](TSeriesMarks* M, TChartSeries* S) {
        DefaultMarks(M, S);
        // Must come after DefaultMarks, which has just hidden the gradient.
        M->Gradient()->SetVisible(true);
        M->Gradient()->SetStartColor(0xC0C0C0);
    });
}

void TWebTheme::Apply()
{
    TDefaultTheme::Apply();
    ApplyResource("DUZWEBTHEME");
    EachMarks([](TSeriesMarks* M, TChartSeries* S) {
        DefaultMarks(M, S);
        // Set after DefaultMarks, which would otherwise put the default font name back.
        M->Font()->SetName(QStringLiteral("Lucida Console"));
        M->Gradient()->SetVisible(true);
        M->Gradient()->SetStartColor(0xC0C0C0);
    });
}

// Three looks run in sequence here: default, business and windows. The marks are not adjusted
// again after the last resource.
void TWindowsXPTheme::Apply()
{
    TBusinessTheme::Apply();
    ApplyResource("DUZWINDOWSTHEME");
}

void TBlueSkyTheme::Apply()
{
    ApplyResource("DUZBLUESKYTHEME");
}

void TFactsTheme::Apply()
{
    ApplyResource("DUZFACTSTHEME");
    // Read once, after the resource is applied, and captured by value, so one setting holds for
    // all series.
    const bool flat = !Chart->View3D();
    EachMarks([flat](TSeriesMarks* M, TChartSeries* S) {
        // A series that needs its pen in any view keeps it; one that needs it only in 2D keeps it
        // only when the chart is flat. For the others the outline is hidden.
        S->Pen()->SetVisible(S->IMandatoryPen || (flat && S->IMandatoryPen2D));
        M->Pen()->SetColor(0x808080);
        M->Shadow()->SetHorizSize(2);
        M->Shadow()->SetVertSize(2);
        M->Shadow()->SetColor(0xCCCCCC);
    });
    // Marks the band tool this theme creates. Applying the theme again finds that tool by its tag
    // and reuses it instead of adding another; band tools with a different tag are left alone.
    constexpr std::intptr_t bandTag = 0x998877;
    TGridBandTool* band = nullptr;
    for (TDuzCustomTool* t : Chart->Tools().Items())
        if (auto* g = dynamic_cast<TGridBandTool*>(t); g && g->Tag() == bandTag) {
            band = g;
            break;
        }
    if (!band) {
        // The tool goes to the chart's owner when there is one, otherwise to the chart itself. The
        // unique name is sought within the same owner, since names must not clash there.
        TComponent* owner = Chart->Owner() ? Chart->Owner() : Chart;
        band = new TGridBandTool(owner);
        band->SetName(DuzGetUniqueName(owner, QStringLiteral("GridBandTool")));
        band->SetTag(bandTag);
    }
    TChartSeries* first = Chart->SeriesList().Items().empty() ? nullptr : Chart->SeriesList().Items()[0];
    // The bands follow the vertical axis of the first series. Without a series, or when it has no
    // such axis, the left axis is used.
    band->SetAxis(first && first->GetVertAxis() ? first->GetVertAxis() : Chart->LeftAxis());
    // True for a band just created; a reused one was found among the chart's tools.
    if (band->ParentPanel() != Chart)
        band->SetParentChart(Chart);
    band->Band1()->SetColor(Rgb(233, 233, 233));
    band->Band2()->SetColor(clWhite);
    TChartAxis* h = first && first->GetHorizAxis() ? first->GetHorizAxis() : Chart->BottomAxis();
    h->AxisPen()->SetColor(0x404040);
    h->Grid()->SetColor(0xCCCCCC);
    // The grid is hidden but has its colour set, so it appears in light grey if it is switched on
    // later.
    h->Grid()->SetVisible(false);
}

void TFlatTheme::Apply()
{
    ApplyResource("DUZFLATTHEME");
}

void TOperaTheme::Apply()
{
    ApplyResource("DUZOPERATHEME");
    // Only the font name is changed; the other mark settings stay as the resource left them.
    EachMarks([](TSeriesMarks* M, TChartSeries*) { M->Font()->SetName(QStringLiteral("Verdana")); });
}

void TBlackIsBackTheme::Apply()
{
    ApplyResource("DUZBLACKISBLACKTHEME");
    // The marks have no background of their own here, so the text is made white to stand out from
    // the dark look.
    EachMarks([](TSeriesMarks* M, TChartSeries*) {
        M->SetTransparent(true);
        M->Font()->SetColor(clWhite);
    });
}

void TGrayscaleTheme::Apply()
{
    ApplyResource("DUZGRAYSCALETHEME");
    // Transparent marks with black text and arrows, so no colour remains in the marks' text and
    // lines.
    EachMarks([](TSeriesMarks* M, TChartSeries*) {
        M->SetTransparent(true);
        M->Font()->SetSize(10);
        M->Font()->SetColor(clBlack);
        M->Arrow()->SetColor(clBlack);
    });
}

void TSpeedTheme::Apply()
{
    ApplyResource("DUZSPEEDTHEME");
    // Not part of the look that Apply copies from a theme chart, so it is switched on directly in
    // the axes.
    Chart->Axes().SetFastCalc(true);
    EachMarks([](TSeriesMarks* M, TChartSeries*) { M->SetVisible(false); });
}

namespace {
// The canvas' own smoothing setting, not the switch a drawing flips for a while (an
// anti-alias tool's canvas then shows the tool off too).
void SmoothingOff(TCustomChart* Chart)
{
    // The cast also gives null when the chart has no canvas yet; the second test then catches that
    // case and nothing happens.
    if (auto* canvas = dynamic_cast<TGDIPlusCanvas*>(Chart->Canvas()))
        canvas->SetAnti(false);
    else if (Chart->Canvas())
        Chart->Canvas()->SetAntiAlias(false);
}
}  // namespace

void TLookoutTheme::Apply()
{
    // The resource comes first, so that the 2D view and the mark settings of SetDefaultValues have
    // the last word.
    ApplyResource("DUZLOOKOUTTHEME");
    SetDefaultValues();
}

void TLookoutTheme::SetDefaultValues()
{
    Chart->SetView3D(false);
    SmoothingOff(Chart);
    EachMarks([](TSeriesMarks* M, TChartSeries* S) {
        M->SetArrowLength(8);
        M->SetRoundSize(0);
        M->Font()->SetName(QStringLiteral("Verdana"));
        // Each mark takes the colour of its own series, which is why this callback uses its second
        // parameter. The colour is copied once, so a later change of the series colour does not
        // reach the mark from here.
        M->Brush()->SetColor(S->SeriesColor());
        M->Shadow()->SetVisible(false);
    });
}

void TAndrosTheme::Apply()
{
    ApplyResource("DUZANDROSTHEME");
    SetDefaultValues();
}

void TAndrosTheme::SetDefaultValues()
{
    // Same flat, unsmoothed drawing as TLookoutTheme, but the marks become bare white text without
    // arrow or background.
    Chart->SetView3D(false);
    SmoothingOff(Chart);
    EachMarks([](TSeriesMarks* M, TChartSeries*) {
        M->Arrow()->SetVisible(false);
        M->SetTransparent(true);
        M->Font()->SetColor(clWhite);
        M->Font()->SetName(QStringLiteral("Verdana"));
    });
}

void TSystemTheme::Apply()
{
    ApplyStyle(Chart);
}

void TSystemTheme::ApplyStyle(TCustomChart* Chart, const QString& Style)
{
    // Nothing is changed for a named style, or when no GUI application is running, since the
    // palette comes from QGuiApplication. With no application object at all the cast gives null as
    // well.
    if (!Style.isEmpty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    const QPalette palette = QGuiApplication::palette();
    // Packs the colour like Rgb above, red lowest, and drops the palette colour's alpha.
    auto toColor = [](const QColor& C) { return TColor(C.red() | (C.green() << 8) | (C.blue() << 16)); };
    // The Active group is read on purpose, so the result does not depend on which window has the
    // focus at the moment.
    const TColor font = toColor(palette.color(QPalette::Active, QPalette::ButtonText));
    const TColor colour = toColor(palette.color(QPalette::Active, QPalette::Window));
    const TColor border = toColor(palette.color(QPalette::Active, QPalette::Button));
    // Fonts
    std::vector<TDuzFont*> fonts{Chart->Legend()->Font(), Chart->Legend()->Title()->Font()};
    for (TDuzCustomShape* t : Titles(Chart))
        fonts.push_back(t->Font());
    // This walks the top-level axes only, not the sub-axes that EachAxis would reach.
    for (int i = 0; i < Chart->Axes().Count(); ++i) {
        fonts.push_back(Chart->Axes().Items(i)->LabelsFont());
        fonts.push_back(Chart->Axes().Items(i)->Title()->Font());
    }
    for (TChartSeries* s : Chart->SeriesList().Items())
        fonts.push_back(s->Marks()->Font());
    for (TDuzFont* f : fonts)
        f->SetColor(font);
    // Backgrounds
    Chart->SetColor(colour);
    if (Chart->HasGradient())
        Chart->Gradient()->SetVisible(false);
    auto shaded = [colour](TDuzCustomShape* S) {
        S->SetColor(colour);
        S->Brush()->SetColor(colour);
        // The shadow keeps its colour and its own transparency; only the alpha byte of its
        // colour follows the new background's.
        TDuzShadow* shadow = S->Shadow();
        shadow->SetColor(ColorFrom(shadow->Color(), ColorAlpha(colour)));
    };
    shaded(Chart->Legend());
    // The back wall is not sent through shaded, so its shadow is untouched. Its gradient is
    // hidden, or it would cover the new colour.
    Chart->BackWall()->SetColor(colour);
    Chart->BackWall()->Brush()->SetColor(colour);
    if (Chart->BackWall()->Brush()->HasGradientObject())
        Chart->BackWall()->Brush()->Gradient()->SetVisible(false);
    for (TDuzCustomShape* w : std::initializer_list<TDuzCustomShape*>{Chart->LeftWall(), Chart->RightWall(),
                                                                      Chart->BottomWall()}) {
        w->SetColor(colour);
        w->Brush()->SetColor(colour);
    }
    for (TChartSeries* s : Chart->SeriesList().Items())
        shaded(s->Marks());
    // Border
    Chart->SetBevelInner(bvNone);
    // With both bevels off, the coloured border set below is the only frame left round the chart.
    Chart->SetBevelOuter(bvNone);
    Chart->Border()->SetVisible(true);
    Chart->Border()->SetColor(border);
    Chart->Invalidate();
}

// --- registration -----------------------------------------------------------------------------

void RegisterChartThemes()
{
    // The order of this list is the order in the selector, so inserting a class in the middle
    // shifts the index of those after it. Running this again leaves the list alone, because Add
    // skips known classes, but resets the colour schemes.
    TThemesList& list = ChartThemes();
    for (TChartThemeClass c :
         {&TDefaultTheme::StaticClassInfo(), &TExcelTheme::StaticClassInfo(), &TClassicTheme::StaticClassInfo(),
          &TBusinessTheme::StaticClassInfo(), &TWebTheme::StaticClassInfo(), &TWindowsXPTheme::StaticClassInfo(),
          &TBlueSkyTheme::StaticClassInfo(), &TFactsTheme::StaticClassInfo(), &TFlatTheme::StaticClassInfo(),
          &TOperaTheme::StaticClassInfo(), &TBlackIsBackTheme::StaticClassInfo(),
          &TGrayscaleTheme::StaticClassInfo(), &TSpeedTheme::StaticClassInfo(), &TSystemTheme::StaticClassInfo(),
          &TLookoutTheme::StaticClassInfo(), &TAndrosTheme::StaticClassInfo()})
        list.Add(c);
    BuildSchemes();
}

void UnRegisterChartThemes()
{
    // The list holds only pointers to static class information, so nothing has to be deleted.
    // Afterwards DuzColorSchemes is empty and must not be indexed.
    ChartThemes().Clear();
    DuzColorSchemes().clear();
}

}  // namespace duz
