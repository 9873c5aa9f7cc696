// Builds the theme charts the chart themes take their look from and saves each as a binary
// chart file without points, named as the program's resource: make_theme_charts <folder>.
//
// Each look is a list of "Path Value" settings of the chart's stored properties ("every
// axis" stands for the six standard axes) and, for some, a series template.
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/io/DuzIO.h"
#include "chart/io/DuzStore.h"
#include "chart/series/StandardSeries.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>

#include <cstdio>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Turns tables of property settings into chart files, one for each entry of Looks. main registers
// the chart classes, then hands each entry to MakeLook, which has TextLines rewrite the settings
// as chart text, loads that into a fresh chart and saves it. Palette colours travel beside the
// text in a vector and are set on the chart after loading. An entry with tools is saved as text
// first, gets the tools inserted and is then converted to binary. The first exception ends the run
// with exit code 1.
struct TThemeLook {
    // Used unchanged as the file name inside the target folder, and as the key by which LookTools
    // entries are matched.
    const char* Name;
    // Settings are separated by a semicolon and one space, and the first space inside a setting
    // parts the path from the value. A value may therefore hold spaces, as a font name does, but
    // not a semicolon followed by a space.
    const char* Settings;
    const char* Template;  // "Class: settings", or empty
};

// Entries are written in this order and the run stops at the first that fails, so the files of
// earlier entries are then already on disk. The two entries that list a ColorPalette also store
// ColorPaletteIndex -2; the others give only an index. The compiler does not catch a misspelt
// path; it shows when MakeLook loads the text.
const TThemeLook Looks[] = {
    {"DUZDEFAULTTHEME",
     R"(ColorPaletteIndex 0)",
     R"()"},
    {"DUZEXCELTHEME",
     R"(BackWall.Dark3D False; BackWall.Pen.Color clGray; BackWall.Transparent False; Border.Visible True; BottomWall.Color clGray; BottomWall.Dark3D False; BottomWall.Pen.Color clGray; Foot.Brush.Gradient.Colors one colour item, colour clYellow; Foot.Brush.Gradient.StartColor clYellow; Foot.Font.Color clBlue; Gradient.Colors one colour item, colour clYellow; Gradient.StartColor clYellow; LeftWall.Color clSilver; LeftWall.Dark3D False; LeftWall.Pen.Color clGray; Legend.Font.Height -13; Legend.Shadow.HorizSize 0; Legend.Shadow.Transparency 0; Legend.Shadow.VertSize 0; RightWall.Dark3D False; RightWall.Pen.Color clGray; Title.Brush.Gradient.Colors one colour item, colour clYellow; Title.Brush.Gradient.StartColor clYellow; Title.Font.Color clBlack; Title.Font.Height -13; every axis Axis.Width 1; every axis Grid.Color clBlack; BottomAxis.Grid.Visible False; BottomAxis.GridCentered True; every axis LabelsFormat.Font.Height -13; every axis MinorTicks.Visible False; every axis Ticks.Color clBlack; every axis TicksInner.Visible False; Frame.Color clGray; TopAxis.Grid.Visible False; BevelOuter bvNone; Color clWhite; ColorPaletteIndex -2; ColorPalette (0xFF9999 0x663399 0xCCFFFF 0xFFFFCC 0x660066 0x8080FF 0xCC6600 0xFFCCCC 0x800000 0xFF00FF 0x00FFFF 0xFFFF00 0x800080 0x000080 0x808000 0xFF0000 0xFFCC00 0xFFFFCC 0xCCFFCC 0x00FFFF 0xFFCC99 0xCC99FF))",
     R"(TBarSeries: ColorEachPoint True; Marks.Font.Height -13; Marks.Transparent True; Marks.Visible True)"},
    {"DUZCLASSICTHEME",
     R"(BackWall.Color clWhite; BackWall.Dark3D False; BackWall.Size 8; BackWall.Transparent False; Border.Visible True; BottomWall.Dark3D False; BottomWall.Size 8; Foot.Font.Color clBlue; LeftWall.Color clWhite; LeftWall.Dark3D False; LeftWall.Size 8; Legend.Font.Height -13; Legend.Font.Name "Times New Roman"; Legend.Frame.Visible False; Legend.Shadow.HorizSize 0; Legend.Shadow.Transparency 0; Legend.Shadow.VertSize 0; Legend.Symbol.DefaultPen False; Legend.Symbol.Pen.Visible False; Legend.Transparent True; RightWall.Color clWhite; RightWall.Dark3D False; RightWall.Size 8; Title.Font.Color clBlack; Title.Font.Height -16; Title.Font.Name "Times New Roman"; every axis Axis.Width 1; every axis Grid.Color clBlack; BottomAxis.GridCentered True; every axis LabelsFormat.Font.Height -13; every axis LabelsFormat.Font.Name "Times New Roman"; every axis MinorTicks.Visible False; every axis Ticks.Color clBlack; every axis TicksInner.Visible False; every axis Title.Font.Name "Times New Roman"; BevelOuter bvNone; Color clWhite; ColorPaletteIndex 5)",
     R"()"},
    {"DUZBUSINESSTHEME",
     R"(Border.Color clNavy; Border.Width 6; Border.Visible True; Foot.Font.Color clBlue; Gradient.EndColor clGray; Gradient.Visible True; Legend.Brush.Gradient.Visible True; Legend.Shadow.Transparency 0; every axis Grid.Color clGray; BevelOuter bvNone; ColorPaletteIndex 2)",
     R"()"},
    {"DUZWEBTHEME",
     R"(BackWall.Color clWhite; BackWall.Transparent False; Border.Visible True; Foot.Font.Color clBlack; Foot.Font.Height -13; Foot.Font.Name "Lucida Console"; Foot.Font.Style [fsBold]; LeftWall.Color clWhite; Legend.Font.Height -12; Legend.Font.Name "Lucida Console"; Legend.Shadow.Color clGray; Legend.Shadow.Transparency 0; RightWall.Color clWhite; Title.Font.Color clBlack; Title.Font.Height -13; Title.Font.Name "Lucida Console"; Title.Font.Style [fsBold]; every axis Grid.Color 0xC4C4C4; BottomAxis.Grid.Visible False; every axis LabelsFormat.Font.Name "Lucida Console"; every axis MinorTickLength -3; every axis MinorTicks.Color clBlack; every axis TickInnerLength 6; every axis TickLength 0; every axis TicksInner.Color clBlack; TopAxis.Grid.Visible False; BevelOuter bvNone; Color 0xC4C4C4; ColorPaletteIndex 6)",
     R"()"},
    {"DUZWINDOWSTHEME",
     R"(BackWall.Brush.Gradient.EndColor 0xA9A792; BackWall.Brush.Gradient.Visible True; BackWall.Transparent False; Border.Color 0xDF7A29; Border.Width 7; Border.Visible True; BottomWall.Brush.Gradient.EndColor 0xFCFEFD; BottomWall.Brush.Gradient.StartColor 0x2F85FD; BottomWall.Brush.Gradient.Visible True; Gradient.Direction gdDiagonalDown; Gradient.EndColor 0xB1B1B1; Gradient.Visible True; LeftWall.Brush.Gradient.EndColor 0x24D1FC; LeftWall.Brush.Gradient.StartColor 0x0DBC7C; LeftWall.Brush.Gradient.Visible True; Legend.Brush.Gradient.Visible True; every axis Grid.Color clGray; BevelOuter bvNone; ColorPaletteIndex 9)",
     R"()"},
    {"DUZBLUESKYTHEME",
     R"(BackWall.Color 0xCFECFC; BackWall.Pen.Visible False; BackWall.Size 5; BackWall.Transparent False; Border.Color 0x8FCC02; Border.Width 7; Border.Visible True; BottomWall.Color 0xFC8C03; BottomWall.Pen.Visible False; BottomWall.Size 5; Gradient.Direction gdFromCenter; Gradient.EndColor clWhite; Gradient.MidColor 0xFFFF80; Gradient.StartColor 0xA50320; Gradient.Visible True; LeftWall.Color 0xFF8080; LeftWall.Pen.Visible False; LeftWall.Size 5; Legend.Brush.Gradient.EndColor 0xCEDBFF; Legend.Brush.Gradient.MidColor 0xE0E6E9; Legend.Brush.Gradient.StartColor 0xFFF3EA; Legend.Brush.Gradient.Visible True; Legend.Font.Color 0x640000; Legend.Frame.Visible False; Legend.Shadow.HorizSize 4; Legend.Shadow.VertSize 5; Legend.Symbol.Squared True; RightWall.Size 5; Title.Brush.Gradient.Balance 40; Title.Brush.Gradient.Direction gdRightLeft; Title.Brush.Gradient.EndColor clBlack; Title.Brush.Gradient.MidColor 0x800040; Title.Brush.Gradient.StartColor clGray; Title.Brush.Gradient.Visible True; Title.Color clBlack; Title.Font.Color clNavy; Title.Font.Height -16; Title.Frame.Color 0x99DDFB; Title.Frame.Width 2; Title.Shadow.HorizSize 4; Title.Shadow.Transparency 70; Title.Shadow.VertSize 4; every axis Axis.Width 1; BottomAxis.Grid.Color 0xFFB9B9; every axis Grid.SmallDots True; every axis LabelsFormat.Font.Color clNavy; every axis LabelsFormat.Font.Name "Tahoma"; every axis LabelsFormat.Font.Style [fsBold]; BottomAxis.MinorGrid.Color 0xE5E5E5; BottomAxis.MinorGrid.Visible True; BottomAxis.MinorTickCount 7; BottomAxis.TickLength 5; every axis Title.Font.Color clNavy; every axis Title.Font.Name "Tahoma"; every axis Title.Font.Style [fsBold]; DepthAxis.Axis.Color clNavy; DepthAxis.Grid.Color clBlue; DepthTopAxis.Axis.Color clNavy; DepthTopAxis.Grid.Color clBlue; Frame.Visible False; LeftAxis.Axis.Color clNavy; LeftAxis.Grid.Color clBlue; RightAxis.Axis.Color clNavy; RightAxis.Grid.Color clBlue; TopAxis.Grid.Color 0xFFB9B9; TopAxis.MinorGrid.Color 0xE5E5E5; TopAxis.MinorGrid.Visible True; TopAxis.MinorTickCount 7; TopAxis.TickLength 5; BevelInner bvLowered; BevelOuter bvNone; BevelWidth 2; ColorPaletteIndex 3)",
     R"()"},
    {"DUZFACTSTHEME",
     R"(BackWall.Pen.Visible False; BottomWall.Pen.Visible False; BottomWall.Size 4; Foot.Font.Color clBlue; LeftWall.Pen.Visible False; LeftWall.Size 4; Legend.Frame.Color clGray; Legend.Frame.Visible False; Legend.Shadow.Color 0xCCCCCC; Legend.Shadow.Transparency 0; Legend.Transparent True; Title.Alignment taLeftJustify; Title.Color clInfoBk; Title.Font.Color clBlack; Title.Font.Height -13; Title.Frame.Color clGray; Title.Shadow.HorizSize 0; Title.Shadow.VertSize 0; Title.Transparent False; BottomAxis.Axis.Color 0x404040; BottomAxis.Grid.Color 0xCCCCCC; BottomAxis.Grid.Visible False; DepthAxis.Grid.Color clGray; DepthTopAxis.Grid.Color clGray; Frame.Visible False; LeftAxis.Axis.Color 0x404040; LeftAxis.Grid.Color clGray; LeftAxis.Grid.Visible False; RightAxis.Grid.Color clGray; TopAxis.Grid.Color clGray; Color clWhite; ColorPaletteIndex 9)",
     R"()"},
    {"DUZFLATTHEME",
     R"(BackWall.Pen.Visible False; BottomWall.Brush.Gradient.EndColor clSilver; BottomWall.Brush.Gradient.StartColor clGray; BottomWall.Brush.Gradient.Visible True; BottomWall.Pen.Color clGray; BottomWall.Transparent True; Gradient.Direction gdFromTopLeft; Gradient.EndColor clWhite; Gradient.StartColor clSilver; LeftWall.Brush.Gradient.EndColor clSilver; LeftWall.Brush.Gradient.StartColor clGray; LeftWall.Brush.Gradient.Visible True; LeftWall.Color clWhite; LeftWall.Pen.Color clGray; LeftWall.Transparent True; Legend.Font.Height -19; Legend.Font.Name "Roboto Th"; Legend.Frame.Visible False; Legend.Shadow.Visible False; Legend.Symbol.Pen.Visible False; RightWall.Transparent True; Title.Alignment taLeftJustify; Title.Font.Color clBlack; Title.Font.Height -47; Title.Font.Name "Roboto Th"; Title.Font.Style [fsBold]; Title.Font.Shadow.Color clGray; Title.Font.Shadow.HorizSize 1; Title.Font.Shadow.SmoothBlur 2; Title.Font.Shadow.VertSize 1; BottomAxis.Axis.Width 0; BottomAxis.Axis.Visible False; BottomAxis.Grid.Color 0xDDDDDD; BottomAxis.Grid.Visible False; BottomAxis.LabelsFormat.Font.Color clGray; BottomAxis.LabelsFormat.Font.Height -24; BottomAxis.LabelsFormat.Font.Name "Roboto Th"; BottomAxis.MinorTicks.Visible False; BottomAxis.Ticks.Color 0xFF808080; BottomAxis.TicksInner.Visible False; every axis Title.Font.Height -13; every axis Title.Font.Name "Roboto Th"; Frame.Visible False; LeftAxis.Axis.Width 0; LeftAxis.Axis.Visible False; LeftAxis.Grid.Color 0xDDDDDD; LeftAxis.LabelsFormat.Font.Color clGray; LeftAxis.LabelsFormat.Font.Height -24; LeftAxis.LabelsFormat.Font.Name "Roboto Th"; LeftAxis.MinorTicks.Visible False; LeftAxis.TickLength 7; LeftAxis.Ticks.Color 0xFF808080; LeftAxis.TicksInner.Visible False; RightAxis.Axis.Width 0; RightAxis.Grid.Visible False; RightAxis.LabelsFormat.Font.Color clGray; RightAxis.LabelsFormat.Font.Height -31; RightAxis.LabelsFormat.Font.Name "Roboto Th"; RightAxis.MinorTicks.Visible False; RightAxis.Ticks.Visible False; View3DOptions.Elevation 350; View3DOptions.Perspective 55; BevelOuter bvNone; BevelWidth 2; Color clWhite; ColorPaletteIndex 19)",
     R"(TBarSeries: BarPen.Visible False; ColorEachPoint True; Marks.Font.Height -24; Marks.Font.Name "Roboto Th"; Marks.Transparent True; Marks.Arrow.Visible False; Marks.Callout.Arrow.Visible False; Marks.Callout.ArrowHead ahLine; Marks.Callout.Distance 8; Marks.Callout.Length 0; SeriesColor 0x6699FF)"},
    {"DUZOPERATHEME",
     R"(BackWall.Brush.Gradient.Direction gdBottomTop; BackWall.Brush.Gradient.EndColor clWhite; BackWall.Brush.Gradient.StartColor 0xEAEAEA; BackWall.Brush.Gradient.Visible True; BackWall.Transparent False; Foot.Font.Color clBlue; Foot.Font.Name "Verdana"; Gradient.Direction gdBottomTop; Gradient.EndColor clWhite; Gradient.MidColor 0xEAEAEA; Gradient.StartColor 0xEAEAEA; Gradient.Visible True; LeftWall.Color 0xE0FFFF; Legend.Font.Name "Verdana"; Legend.Shadow.Transparency 0; RightWall.Color 0xE0FFFF; Title.Font.Name "Verdana"; every axis Axis.Color 0x404040; every axis Grid.Color 0xA9A9A9; every axis LabelsFormat.Font.Name "Verdana"; every axis TicksInner.Color 0xA9A9A9; every axis Title.Font.Name "Verdana"; ColorPaletteIndex 13)",
     R"()"},
    {"DUZBLACKISBLACKTHEME",
     R"(BackWall.Brush.Gradient.Direction gdBottomTop; BackWall.Brush.Gradient.EndColor 0x787878; BackWall.Brush.Gradient.StartColor 0x464646; BackWall.Brush.Gradient.Visible True; BackWall.Pen.Visible False; BackWall.Transparent False; Foot.Font.Color clWhite; Foot.Font.Name "Verdana"; Gradient.Direction gdBottomTop; Gradient.EndColor 0x464646; Gradient.StartColor 0x464646; Gradient.Visible True; LeftWall.Color 0xE0FFFF; Legend.Brush.Gradient.Direction gdBottomTop; Legend.Brush.Gradient.EndColor 0x787878; Legend.Brush.Gradient.StartColor 0x464646; Legend.Brush.Gradient.Visible True; Legend.Font.Color clWhite; Legend.Font.Name "Verdana"; Legend.Frame.Visible False; Legend.Shadow.HorizSize 0; Legend.Shadow.Transparency 0; RightWall.Color 0xE0FFFF; Title.Font.Color clWhite; Title.Font.Name "Verdana"; every axis Axis.Color 0x404040; every axis Grid.Color 0xA9A9A9; every axis LabelsFormat.Font.Color clWhite; every axis LabelsFormat.Font.Name "Verdana"; every axis MinorTicks.Visible False; every axis Ticks.Color 0x828282; every axis TicksInner.Color 0xA9A9A9; every axis Title.Font.Color clWhite; every axis Title.Font.Name "Verdana"; Frame.Visible False; ColorPaletteIndex 16)",
     R"()"},
    {"DUZGRAYSCALETHEME",
     R"(BackWall.Color clWhite; BackWall.Dark3D False; BackWall.Size 8; BackWall.Transparent False; BottomWall.Dark3D False; BottomWall.Size 8; Foot.Font.Color clBlack; LeftWall.Color clWhite; LeftWall.Dark3D False; LeftWall.Size 8; Legend.Font.Height -13; Legend.Shadow.HorizSize 0; Legend.Shadow.Transparency 0; Legend.Shadow.VertSize 0; Legend.Transparent True; RightWall.Color clWhite; RightWall.Dark3D False; RightWall.Size 8; Title.Brush.Gradient.EndColor clGray; Title.Brush.Gradient.Visible True; Title.Font.Color clBlack; Title.Font.Height -16; every axis Axis.Width 1; every axis Grid.Color clGray; every axis MinorTicks.Visible False; every axis Ticks.Color clBlack; every axis TicksInner.Visible False; BevelOuter bvNone; Color clWhite; ColorPaletteIndex -2; ColorPalette of 15 greys from 0xF0F0F0 down to 0x101010 in steps of 0x101010)",
     R"()"},
    {"DUZSPEEDTHEME",
     R"(Legend.Shadow.Transparency 0; Title.Visible False; every axis Axis.Width 1; every axis Grid.Color clGray; every axis MinorTicks.Visible False; every axis TicksInner.Visible False; ColorPaletteIndex 0)",
     R"()"},
    {"DUZLOOKOUTTHEME",
     R"(Legend.Font.Color 0x404040; Legend.Font.Height -13; Legend.Font.Name "Verdana"; Legend.Frame.Visible False; Legend.Transparent True; Title.Font.Color clGray; Title.Font.Height -16; BottomAxis.Grid.Visible False; every axis LabelsFormat.Font.Color clGray; every axis LabelsFormat.Font.Height -13; every axis LabelsFormat.Font.Name "Verdana"; every axis MinorTicks.Visible False; every axis Title.Font.Color 0x404040; every axis Title.Font.Height -15; LeftAxis.Axis.Visible False; View3DWalls False; Color clWhite; ColorPaletteIndex 20)",
     R"(TThemedSeries: Marks.Brush.Color 0xD69977; Marks.Font.Name "Verdana"; Marks.RoundSize 0; Marks.Shadow.Visible False)"},
    {"DUZANDROSTHEME",
     R"(BackWall.Brush.Gradient.Direction gdBottomTop; BackWall.Brush.Gradient.EndColor clWhite; BackWall.Brush.Gradient.StartColor 0xEAEAEA; BackWall.Brush.Gradient.Visible True; Foot.Font.Color clBlue; Foot.Font.Name "Verdana"; Gradient.Direction gdBottomTop; Gradient.EndColor clWhite; Gradient.MidColor 0xEAEAEA; Gradient.StartColor 0xEAEAEA; LeftWall.Color 0xE0FFFF; Legend.Font.Color clSilver; Legend.Font.Height -13; Legend.Font.Name "Verdana"; Legend.Frame.Visible False; Legend.Shadow.Transparency 0; Legend.Symbol.Shadow.Visible False; Legend.Transparent True; RightWall.Color 0xE0FFFF; Title.Alignment taRightJustify; Title.Font.Color clSilver; Title.Font.Height -16; Title.Font.Name "Verdana"; BottomAxis.Axis.Color clGray; every axis Grid.Color clGray; BottomAxis.Grid.Visible False; every axis LabelsFormat.Font.Color clSilver; every axis LabelsFormat.Font.Height -13; every axis LabelsFormat.Font.Name "Verdana"; every axis MinorTicks.Visible False; every axis TicksInner.Color 0xA9A9A9; every axis Title.Font.Color clSilver; every axis Title.Font.Height -15; every axis Title.Font.Name "Verdana"; DepthAxis.Axis.Color 0x404040; DepthTopAxis.Axis.Color 0x404040; LeftAxis.Axis.Color 0x404040; LeftAxis.Axis.Visible False; RightAxis.Axis.Color 0x404040; TopAxis.Axis.Color 0x404040; View3DWalls False; Color 0x6D381D; ColorPaletteIndex 21)",
     R"(TThemedSeries: Marks.Font.Color clWhite; Marks.Font.Height -12; Marks.Font.Name "Verdana"; Marks.Transparent True; Marks.Arrow.Visible False; Marks.Callout.Arrow.Visible False)"},
};

// Tools a theme chart holds besides its look, as "Class: settings". This program cannot make
// tool objects (the tool library carries its output), so a tool goes into the chart as its
// stored text, after the chart's own.
const std::pair<const char*, const char*> LookTools[] = {
    {"DUZFACTSTHEME", "TGridBandTool: Band1.Color 0xE9E9E9"},
};

// TextLines puts these before the path of an "every axis" setting, so one setting becomes six
// lines: Axis.Width 1 gives LeftAxis.Axis.Width = 1 through DepthTopAxis.Axis.Width = 1, in this
// order.
const char* const Axes[] = {"LeftAxis", "TopAxis", "RightAxis", "BottomAxis", "DepthAxis", "DepthTopAxis"};

// A value as the text chart notation writes it.
QString TextValue(QString Value)
{
    // The tests below look at the first and last characters, so blanks around the value have to go
    // first.
    Value = Value.trimmed();
    // Double quotes in the tables become the single quotes of the text notation: "Times New Roman"
    // turns into 'Times New Roman'. The characters between them are copied unchanged.
    if (Value.startsWith(QLatin1Char('"')) && Value.endsWith(QLatin1Char('"')))
        return QLatin1Char('\'') + Value.mid(1, Value.size() - 2) + QLatin1Char('\'');
    // Hexadecimal numbers get a dollar sign and are padded with zeros to eight digits: 0xC4C4C4
    // becomes $00C4C4C4, while 0xFF808080 already has eight and becomes $FF808080.
    if (Value.startsWith(QLatin1String("0x")))
        return QLatin1Char('$') + Value.mid(2).rightJustified(8, QLatin1Char('0'));
    // Colour names, plain numbers, True and False, and sets such as [fsBold] are written alike in
    // both notations and pass through.
    return Value;
}

// The settings as text lines; the palette settings are left to the caller.
QStringList TextLines(const QString& Settings, std::vector<TColor>& Palette, QString Indent)
{
    // Lines come out in the order of the settings. A palette setting adds to Palette and yields no
    // line.
    QStringList lines;
    // Each item is a copy, because the loop trims it and cuts the axis prefix off it. Empty pieces
    // are skipped, so empty Settings give no lines.
    for (QString item : Settings.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
        item = item.trimmed();
        // ColorPaletteIndex starts with the same letters, but both palette tests ask for a space
        // after ColorPalette, so it goes on as an ordinary setting.
        if (item.startsWith(QLatin1String("ColorPalette of 15 greys"))) {
            // Subtracting 0x101010 lowers all three colour bytes by 0x10 together: i = 0 gives
            // 0xF0F0F0, i = 1 gives 0xE0E0E0 and i = 14 gives 0x101010. No byte borrows from its
            // neighbour, so each step stays a pure grey.
            for (int i = 0; i < 15; ++i)
                Palette.push_back(TColor(0xF0F0F0 - 0x101010 * i));
            // Going on to the next setting keeps the worded phrase out of the chart text, where it
            // would end up as the value of a ColorPalette property.
            continue;
        }
        if (item.startsWith(QLatin1String("ColorPalette ("))) {
            // Takes what stands between the opening bracket and the next closing one, so (0xFF9999
            // 0x663399) leaves two numbers parted by a space.
            const QString inner = item.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0);
            // The leading 0x is cut off and the rest is read in base 16. The order of the list
            // becomes the order of the palette. toUInt returns 0 for text it cannot read, so the
            // numbers here must keep the 0x form.
            for (const QString& c : inner.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                Palette.push_back(TColor(c.mid(2).toUInt(nullptr, 16)));
            continue;
        }
        // Matches a setting such as "Gradient.Colors one colour item, colour clYellow" and
        // captures the path and the colour. Being static, the expression is built once and serves
        // every call.
        static const QRegularExpression oneColour(QStringLiteral("^(\\S+) one colour item, colour (\\S+)$"));
        if (const auto m = oneColour.match(item); m.hasMatch()) {
            // A collection is written as a block and not as a single value: the path with an
            // opening angle bracket, then item, Color = clYellow and end>, each on its own line
            // below the path. The block closes itself, so it needs no further end.
            lines << Indent + m.captured(1) + QStringLiteral(" = <") << Indent + QStringLiteral("  item")
                  << Indent + QStringLiteral("    Color = ") + TextValue(m.captured(2))
                  << Indent + QStringLiteral("  end>");
            // The general split below would take Gradient.Colors as the path and the descriptive
            // words as its value.
            continue;
        }
        // Holds what goes before the path: the six axis names with a dot, or one empty string for
        // a setting that gives its full path. The loop at the end then serves both cases.
        QStringList targets;
        if (item.startsWith(QLatin1String("every axis "))) {
            // Eleven is the length of the prefix with its trailing space, so "every axis
            // Grid.Color clGray" leaves "Grid.Color clGray".
            item = item.mid(11);
            for (const char* a : Axes)
                targets << QString::fromLatin1(a) + QLatin1Char('.');
        } else
            targets << QString();
        // Only the first space separates path and value, so Legend.Font.Name "Times New Roman"
        // keeps all three words of the font name in the value.
        const QString path = item.section(QLatin1Char(' '), 0, 0);
        const QString value = TextValue(item.section(QLatin1Char(' '), 1));
        for (const QString& t : targets)
            lines << Indent + t + path + QStringLiteral(" = ") + value;
    }
    return lines;
}

// Writes the file named after the look into Folder, replacing an existing one. Throws
// std::runtime_error when a setting is refused, the file cannot be opened or the saved text does
// not end as expected.
void MakeLook(const TThemeLook& Look, const QString& Folder)
{
    // unused receives any palette that TextLines finds in a template or a tool. It is never read,
    // since only the chart's own palette is applied.
    std::vector<TColor> palette, unused;
    // The indentation shows the nesting: two spaces for what belongs to the chart, four for the
    // settings of an object inside it.
    QStringList text{QStringLiteral("object TChart")};
    text << TextLines(QString::fromUtf8(Look.Settings), palette, QStringLiteral("  "));
    const QString tmpl = QString::fromUtf8(Look.Template);
    if (!tmpl.isEmpty()) {
        // The part before the first colon is the class, so "TBarSeries: ColorEachPoint True" opens
        // with "object Series1: TBarSeries". The series is a nested block and needs an end of its
        // own.
        text << QStringLiteral("  object Series1: ") + tmpl.section(QLatin1Char(':'), 0, 0);
        // Everything after the first colon and space is kept whole, which leaves the settings in
        // the same form as the chart's own.
        text << TextLines(tmpl.section(QStringLiteral(": "), 1), unused, QStringLiteral("    "));
        text << QStringLiteral("  end");
    }
    // Closes the chart object, so it has to come after the series block.
    text << QStringLiteral("end");
    QByteArray bytes = text.join(QLatin1Char('\n')).toUtf8();
    // QBuffer works on the byte array itself and not on a copy, so bytes must outlive it and stay
    // unchanged while it is open.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // A fresh chart for each look, so nothing set by one entry carries over to the next.
    duz::TChart chart;
    // Every setting must be taken: a name the chart does not know stops the build.
    duz::LoadChartFromStreamCheck(
        &chart, buffer,
        [&](const QString& Message) -> bool {
            // The exception carries the loader's message up to main, which prints it beside the
            // look's name.
            throw std::runtime_error(Message.toStdString());
        },
        false);
    // Set after loading, when the ColorPaletteIndex of the look is already in place. A look
    // without palette colours leaves the vector empty and skips this.
    if (!palette.empty())
        chart.SetColorPalette(palette);
    QFile file(QDir(Folder).filePath(QString::fromLatin1(Look.Name)));
    // WriteOnly empties an existing file, so the open waits until the look has loaded: a refused
    // setting leaves the earlier file as it was. A folder that could not be created also shows up
    // here, as a failed open.
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + file.fileName().toStdString());
    QStringList tools;
    // Numbers the tools of this look, so that two of the same class still get different object
    // names.
    int count = 0;
    for (const auto& [name, tool] : LookTools) {
        // The names are C strings from two separate tables, so their characters have to be
        // compared and not their addresses.
        if (qstrcmp(name, Look.Name) != 0)
            continue;
        const QString t = QString::fromUtf8(tool);
        const QString cls = t.section(QLatin1Char(':'), 0, 0);
        // The object name is the class without its first letter, followed by the number, so the
        // first TGridBandTool is written as "object GridBandTool1: TGridBandTool".
        tools << QStringLiteral("  object %1%2: %3").arg(cls.mid(1)).arg(++count).arg(cls);
        // The setting Band1.Color 0xE9E9E9 comes out as Band1.Color = $00E9E9E9, two spaces deeper
        // than the line of its object.
        tools << TextLines(t.section(QStringLiteral(": "), 1), unused, QStringLiteral("    "));
        tools << QStringLiteral("  end");
    }
    // Without tools the chart goes straight to the file. The last argument chooses the form: false
    // here for binary, true further down for text.
    if (tools.isEmpty()) {
        duz::SaveChartToStream(&chart, file, false, false);
        return;
    }
    // The chart's text with the tools before its closing "end", then back to the binary form.
    QByteArray saved;
    QBuffer out(&saved);
    out.open(QIODevice::WriteOnly);
    duz::SaveChartToStream(&chart, out, false, true);
    out.close();
    // Trimming removes line ends after the last word, so the test and the chop below can rely on
    // the final characters.
    QString whole = QString::fromUtf8(saved).trimmed();
    // The line feed in the test makes sure that this end stands unindented on its own line, and so
    // closes the chart and not an object inside it.
    if (!whole.endsWith(QLatin1String("\nend")))
        throw std::runtime_error("unexpected chart text");
    // Removes the three letters of end but leaves the line feed before them, so the first tool
    // starts on a new line. The closing end is put back after the tools.
    whole.chop(3);
    whole += tools.join(QLatin1Char('\n')) + QStringLiteral("\nend\n");
    QByteArray withTools = whole.toUtf8();
    QBuffer in(&withTools);
    in.open(QIODevice::ReadOnly);
    // With tools, the file gets its content from this conversion alone; the chart object is not
    // saved to it directly.
    duz::ConvertDuzToBinary(in, file);
}

}  // namespace

int main(int argc, char** argv)
{
    // Created before the arguments are counted, because Qt takes its own options, such as
    // -platform, out of argc and argv. Fonts also need the application object.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_theme_charts <folder>\n");
        // Exit code 2 means a wrong call, 1 a look that failed and 0 that all files were written.
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Creates missing parent folders too, and does nothing when the folder is already there.
    QDir().mkpath(folder);
    // The start-up and registration calls come before the first MakeLook, whose text names classes
    // such as TBarSeries that the loader has to find.
    duz::DuzCanvasStartup();
    duz::RegisterDuzEngine();
    duz::RegisterDuzSeriesLibrary();
    duz::RegisterDuzIOLibrary();
    for (const TThemeLook& look : Looks) {
        try {
            MakeLook(look, folder);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", look.Name, e.what());
            // Later looks are not tried. The nonzero code lets a build that runs this program stop
            // as well.
            return 1;
        }
    }
    return 0;
}
