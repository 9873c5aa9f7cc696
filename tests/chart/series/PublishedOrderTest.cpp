// The order in which series publish their properties, the series base's among their own:
// the order a chart file writes them in. The pie's edge styles by name and number, and its
// bevel size under its own name.
#include "chart/canvas/Canvas3D.h"
#include "chart/series/BarSeries.h"
#include "chart/series/ColorGrid.h"
#include "chart/series/Contour.h"
#include "chart/series/DarvasSeries.h"
#include "chart/series/HistogramSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/Surface.h"
#include "chart/series/Tower.h"
#include "chart/series/Vector3D.h"
#include "chart/series/VolumeSeries.h"
#include "chart/support/RenderFixture.h"
#include "SeriesChartFixture.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace duz {
namespace {

// Returns the names in the order Properties() yields them, inherited ones included, without
// sorting: the order itself is what the tests compare.
QStringList PublishedNames(const TClassInfo& Class)
{
    QStringList names;
    for (const TPropInfo& p : Class.Properties())
        names << p.Name;
    return names;
}

// The published names from the first of Listed on: the tail of the list.
QStringList TailFrom(const QStringList& Names, const QString& First)
{
    // With {"Legend", "Active", "Title"} and "Active" the result is {"Active", "Title"}. A name
    // that is not found gives an empty list, which then fails the comparison with the expected
    // one.
    const int at = Names.indexOf(First);
    return at < 0 ? QStringList() : Names.mid(at);
}

// Compares everything from the first listed name to the end, so a property added, dropped or moved
// within that tail fails the test. Names ahead of it are not looked at here;
// WhatAClassDoesNotListComesBeforeItsList checks some of them for the surface.
TEST(PublishedOrder, SeriesListTheirBasesPropertiesAmongTheirOwn)
{
    struct Case {
        const char* Name;
        const TClassInfo& Class;
        // Must not be empty, since its first entry marks where the tail begins.
        QStringList Listed;  // the class's list, from its first entry to the end
    };
    // Do not sort these lists: they are only partly alphabetical, with DataSource after
    // ParentChart for instance, and vector 3D and tower put properties of their own ahead of
    // Active. The two bar classes differ only in the last name, and the two histograms have the
    // same list. Volume has no ParentChart in its tail, and Darvas lists just four names, so its
    // other properties come before BoxBrush.
    const Case cases[] = {
        {"bar", TBarSeries::StaticClassInfo(),
         {"Active", "BarBrush", "BarPen", "BevelSize", "ColorEachPoint", "ColorSource", "ConePercent", "Cursor",
          "DarkPen", "Depth", "HorizAxis", "Marks", "ParentChart", "DataSource", "PercentFormat", "RoundSize",
          "SeriesColor", "ShowInLegend", "Title", "Transparency", "ValueFormat", "VertAxis", "XLabelsSource",
          "AutoBarSize", "AutoMarkPosition", "BarRound", "BarStyle", "BarWidthPercent", "Dark3D", "DepthPercent",
          "Emboss", "Gradient", "GradientRelative", "MarksLocation", "MarksOnBar", "MultiBar", "OffsetPercent",
          "SelfStack", "Shadow", "SideMargins", "Sides", "StackGroup", "TickLines", "UseYOrigin", "YOrigin",
          "XValues", "YValues", "CustomBarWidth"}},
        {"horizontal bar", THorizBarSeries::StaticClassInfo(),
         {"Active", "BarBrush", "BarPen", "BevelSize", "ColorEachPoint", "ColorSource", "ConePercent", "Cursor",
          "DarkPen", "Depth", "HorizAxis", "Marks", "ParentChart", "DataSource", "PercentFormat", "RoundSize",
          "SeriesColor", "ShowInLegend", "Title", "Transparency", "ValueFormat", "VertAxis", "XLabelsSource",
          "AutoBarSize", "AutoMarkPosition", "BarRound", "BarStyle", "BarWidthPercent", "Dark3D", "DepthPercent",
          "Emboss", "Gradient", "GradientRelative", "MarksLocation", "MarksOnBar", "MultiBar", "OffsetPercent",
          "SelfStack", "Shadow", "SideMargins", "Sides", "StackGroup", "TickLines", "UseYOrigin", "YOrigin",
          "XValues", "YValues", "CustomBarHeight"}},
        {"surface", TSurfaceSeries::StaticClassInfo(),
         {"Active", "ColorSource", "Cursor", "FastBrush", "HorizAxis", "Marks", "ParentChart", "DataSource",
          "PercentFormat", "SeriesColor", "ShowInLegend", "Title", "ValueFormat", "VertAxis", "XLabelsSource",
          "Brush", "DotFrame", "EndColor", "HideCells", "IrregularGrid", "MidColor", "NumXValues", "NumZValues",
          "LegendEvery", "Pen", "PaletteMin", "PaletteStep", "PaletteSteps", "PaletteStyle", "SideBrush",
          "SideLines", "SmoothPalette", "StartColor", "UseColorRange", "UsePalette", "UsePaletteMin", "WireFrame",
          "TimesZOrder", "Transparency", "XValues", "YValues", "ZValues"}},
        {"contour", TContourSeries::StaticClassInfo(),
         {"Active", "AutomaticLevels", "Brush", "CellPen", "ColorEachPoint", "ColorSource", "ContourMarks", "Cursor",
          "Filled", "Frame", "HorizAxis", "Marks", "ParentChart", "DataSource", "PercentFormat", "SeriesColor",
          "ShowInLegend", "Title", "ValueFormat", "VertAxis", "XLabelsSource", "EndColor", "IrregularGrid",
          "LegendEvery", "LegendLines", "Levels", "LinesColor", "MidColor", "NumLevels", "NumXValues", "NumZValues",
          "PaletteMin", "PaletteStep", "PaletteSteps", "PaletteStyle", "Pen", "Pointer", "Smoothing", "StartColor",
          "TimesZOrder", "Transparency", "UseColorRange", "UsePalette", "UsePaletteMin", "XValues", "YPosition",
          "YPositionLevel", "YValues", "ZValues"}},
        {"vector 3D", TVector3DSeries::StaticClassInfo(),
         {"ArrowHeight", "ArrowWidth", "EndArrow", "EndXValues", "EndYValues", "EndZValues", "StartArrow", "Active",
          "ColorSource", "Cursor", "HorizAxis", "Marks", "ParentChart", "DataSource", "PercentFormat", "SeriesColor",
          "ShowInLegend", "Title", "Transparency", "ValueFormat", "VertAxis", "XLabelsSource", "Brush", "EndColor",
          "MidColor", "LegendEvery", "Pen", "PaletteMin", "PaletteStep", "PaletteSteps", "PaletteStyle",
          "StartColor", "UseColorRange", "UsePalette", "UsePaletteMin", "TimesZOrder", "XValues", "YValues",
          "ZValues"}},
        {"colour grid", TColorGridSeries::StaticClassInfo(),
         {"Active", "CenteredPoints", "ColorSource", "Cursor", "DrawPlane3D", "DrawPosition", "Frame", "HorizAxis",
          "Marks", "ParentChart", "DataSource", "PercentFormat", "SeriesColor", "ShowInLegend", "SmoothBitmap",
          "Title", "Transparency", "ValueFormat", "VertAxis", "XGridEvery", "XLabelsSource", "ZGridEvery", "Brush",
          "EndColor", "IrregularGrid", "MidColor", "NumXValues", "NumZValues", "LegendEvery", "Pen", "PaletteMin",
          "PaletteStep", "PaletteSteps", "PaletteStyle", "StartColor", "UseColorRange", "UsePalette",
          "UsePaletteMin", "TimesZOrder", "XValues", "YValues", "ZValues"}},
        {"tower", TTowerSeries::StaticClassInfo(),
         {"Dark3D", "PercentDepth", "Origin", "Stacked", "TowerStyle", "Transparency", "PercentWidth", "UseOrigin",
          "Active", "ColorSource", "Cursor", "HorizAxis", "Marks", "ParentChart", "DataSource", "PercentFormat",
          "SeriesColor", "ShowInLegend", "Title", "ValueFormat", "VertAxis", "XLabelsSource", "Brush", "EndColor",
          "IrregularGrid", "MidColor", "NumXValues", "NumZValues", "LegendEvery", "Pen", "PaletteMin", "PaletteStep",
          "PaletteSteps", "PaletteStyle", "StartColor", "UseColorRange", "UsePalette", "UsePaletteMin",
          "TimesZOrder", "XValues", "YValues", "ZValues"}},
        {"Darvas", TDarvasSeries::StaticClassInfo(), {"BoxBrush", "BoxPen", "BoxTransparency", "Brush"}},
        {"histogram", THistogramSeries::StaticClassInfo(),
         {"Active", "ColorEachPoint", "ColorSource", "Cursor", "HorizAxis", "LinePen", "Marks", "ParentChart",
          "DataSource", "PercentFormat", "SeriesColor", "ShowInLegend", "Title", "ValueFormat", "VertAxis",
          "XLabelsSource", "Brush", "LinesPen", "Pen", "Transparency", "XValues", "UseYOrigin", "YValues",
          "YOrigin"}},
        {"horizontal histogram", THorizHistogramSeries::StaticClassInfo(),
         {"Active", "ColorEachPoint", "ColorSource", "Cursor", "HorizAxis", "LinePen", "Marks", "ParentChart",
          "DataSource", "PercentFormat", "SeriesColor", "ShowInLegend", "Title", "ValueFormat", "VertAxis",
          "XLabelsSource", "Brush", "LinesPen", "Pen", "Transparency", "XValues", "UseYOrigin", "YValues",
          "YOrigin"}},
        {"volume", TVolumeSeries::StaticClassInfo(),
         {"Active", "ColorEachPoint", "ColorSource", "Cursor", "HorizAxis", "Marks", "DataSource", "PercentFormat",
          "SeriesColor", "ShowInLegend", "Title", "Transparency", "ValueFormat", "VertAxis", "XLabelsSource",
          "LinePen", "UseYOrigin", "VolumeValues", "XValues", "YOrigin"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both sides are whole lists, so a failure prints them in full and the moved name can be
        // found by comparing them.
        EXPECT_EQ(TailFrom(PublishedNames(c.Class), c.Listed.first()), c.Listed);
    }
}

// A series' chart is a link settable by name: setting it attaches the series, and it is
// never written, as a series is written inside its chart.
TEST(PublishedOrder, SeriesChartIsALinkNeverStored)
{
    auto chart = charttest::MakeFlatChart(300, 200);
    // The constructor receives the chart, but the link itself is set and cleared below through the
    // published property, as a reader working by name would do it.
    const std::vector<TChartSeries*> series = {new TBarSeries(chart.get()),     new THorizBarSeries(chart.get()),
                                               new TSurfaceSeries(chart.get()), new TVector3DSeries(chart.get()),
                                               new TColorGridSeries(chart.get()), new TTowerSeries(chart.get()),
                                               new THistogramSeries(chart.get()), new TContourSeries(chart.get())};
    for (TChartSeries* s : series) {
        SCOPED_TRACE(s->ClassName().toStdString());
        // Looked up through the object's own class information, so the property is found on the
        // concrete series class and not on a common base.
        const TPropInfo* p = s->ClassInfo().FindProperty(u"ParentChart");
        ASSERT_TRUE(p);
        EXPECT_EQ(p->Kind, TPropKind::Component);
        p->SetObj(*s, chart.get());
        EXPECT_EQ(s->ParentChart(), chart.get());
        // The link must work both ways: the series knows its chart, and the chart lists the
        // series. IndexOf gives a negative number for a series that is not listed.
        EXPECT_GE(chart->SeriesList().IndexOf(s), 0);
        EXPECT_EQ(p->GetObj(*s), chart.get());
        // Asked while the link is set, so the answer cannot come from the property merely being
        // null.
        EXPECT_FALSE(IsStoredProp(*s, *p));
        // Writing null detaches the series without destroying it; it is still read on the next
        // line.
        p->SetObj(*s, nullptr);
        EXPECT_EQ(s->ParentChart(), nullptr);
        EXPECT_LT(chart->SeriesList().IndexOf(s), 0);
    }
}

// What a class does not list of its base stays published for the files that hold it, ahead
// of the class's list; the series base's own (legend, selection) stand first as well.
TEST(PublishedOrder, WhatAClassDoesNotListComesBeforeItsList)
{
    const QStringList names = PublishedNames(TSurfaceSeries::StaticClassInfo());
    // Active is the first name in the surface's own list, so its index is the border between the
    // names the class does not list and those it does.
    const int first = names.indexOf(QStringLiteral("Active"));
    // Depth and ColorEachPoint show that the border depends on the class: the bar series lists
    // both, the surface neither.
    for (const char* kept : {"Legend", "Selected", "Depth", "TreatNulls", "ColorEachPoint"}) {
        SCOPED_TRACE(kept);
        const int at = names.indexOf(QString::fromLatin1(kept));
        // Needed beside the next check, because the -1 of a missing name would also be less than
        // first.
        EXPECT_GE(at, 0);
        EXPECT_LT(at, first);
    }
}

// Ties the enum's numbers, its published names and its default together, then passes each value
// through the property by name.
TEST(PublishedOrder, PieEdgeStylesByNameAndNumber)
{
    charttest::EnsureChartEnvironment();
    // The names are looked up below by the enum's value, so each number must equal the position of
    // its name. Reordering the enum would also change the meaning of styles stored as numbers.
    static_assert(edFlat == 0 && edCurved == 1 && edNone == 2);
    const TPropInfo* p = TPieSeries::StaticClassInfo().FindProperty(u"EdgeStyle");
    ASSERT_TRUE(p);
    // The names are read through this pointer, so the test cannot go on without it.
    ASSERT_TRUE(p->EnumType);
    EXPECT_EQ(QString::fromLatin1(p->EnumType->Name), QStringLiteral("TEdgeStyle"));
    QStringList names;
    for (const char* n : p->EnumType->Names)
        names << QString::fromLatin1(n);
    EXPECT_EQ(names, (QStringList{"edFlat", "edCurved", "edNone"}));
    // Default is optional and is dereferenced next.
    ASSERT_TRUE(p->Default.has_value());
    EXPECT_EQ(*p->Default, int(edNone));

    // Built without an owner or a chart: the property functions need only the object.
    TPieSeries pie(nullptr);
    EXPECT_EQ(pie.EdgeStyle(), edNone);
    EXPECT_EQ(GetEnumProp(pie, u"EdgeStyle"), QStringLiteral("edNone"));
    for (TEdgeStyle s : {edFlat, edCurved, edNone}) {
        pie.SetEdgeStyle(s);
        EXPECT_EQ(GetEnumProp(pie, u"EdgeStyle"), QString::fromLatin1(p->EnumType->Names[std::size_t(s)]));
        // The name that was read must be accepted when written back, and must leave the value as
        // it was.
        SetEnumProp(pie, u"EdgeStyle", GetEnumProp(pie, u"EdgeStyle"));
        EXPECT_EQ(pie.EdgeStyle(), s);
    }
}

// BevelPercent on the pie and Percent on its bevel are one value, so a change made through either
// must show in the other.
TEST(PublishedOrder, PieBevelPercentIsTheBevelsPercent)
{
    charttest::EnsureChartEnvironment();
    TPieSeries pie(nullptr);
    const TPropInfo& p = GetPropInfo(pie, u"BevelPercent");
    EXPECT_EQ(p.Kind, TPropKind::Integer);
    // Checked on a fresh pie, before anything is set; after the next line the value is 20.
    EXPECT_TRUE(IsDefaultPropValue(pie, p));
    SetOrdProp(pie, u"BevelPercent", 20);
    EXPECT_EQ(pie.Bevel()->Percent(), 20);
    // A number other than 20, so that the read below cannot pass on a value left over from the
    // first step.
    pie.Bevel()->SetPercent(35);
    EXPECT_EQ(GetOrdProp(pie, u"BevelPercent"), 35);
}

}  // namespace
}  // namespace duz
