// What a chart file stores of the axis panel (its published properties and, as its
// children, its series) and the copying of the panel's settings.
#include "chart/engine/AxisPanel.h"

#include "chart/canvas/DuzStream.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/Panning.h"
#include "chart/engine/SeriesGroups.h"

#include <vector>

namespace duz {

// The value passed to Default for each property equals that member's initial value in the class
// (false, 1, 0, true), so the two places have to be changed together.
void TChartPage::Publish(TPublisher& p)
{
    auto b = p.For<TChartPage>();
    b.Boolean("AutoScale", &TChartPage::AutoScale, &TChartPage::SetAutoScale).Default(0);
    // Reading goes through SetLoadedCurrent and not SetCurrent: SetCurrent keeps the page within
    // the existing pages, and while a file is being read the series points that make those pages
    // have not arrived.
    b.Integer("Current", &TChartPage::Current, [](TChartPage& g, int v) { g.SetLoadedCurrent(v); }).Default(1);
    b.Integer("MaxPointsPerPage", &TChartPage::MaxPointsPerPage, &TChartPage::SetMaxPointsPerPage).Default(0);
    b.Boolean("ScaleLastPage", &TChartPage::ScaleLastPage, &TChartPage::SetScaleLastPage).Default(1);
}

void TCustomAxisPanel::Publish(TPublisher& p)
{
    auto b = p.For<TCustomAxisPanel>();
    // AllowPanning, like ScrollMouseButton and ZoomWheel below, is assigned straight to its
    // member. No setter runs, so reading it requests no repaint by itself.
    b.Enum("AllowPanning", TPanningModeType, [](const TCustomAxisPanel& o) { return o.AllowPanning; },
           [](TCustomAxisPanel& o, std::int64_t v) { o.AllowPanning = TPanningMode(v); })
        .Default(pmBoth);
    b.Boolean("BackImageInside", &TCustomAxisPanel::BackImageInside, &TCustomAxisPanel::SetBackImageInside).Default(0);
    b.Boolean("BackImageTransp", &TCustomAxisPanel::BackImageTransp, &TCustomAxisPanel::SetBackImageTransp).Default(0);
    b.Enum("ScrollMouseButton", TMouseButtonType, [](const TCustomAxisPanel& o) { return o.ScrollMouseButton; },
           [](TCustomAxisPanel& o, std::int64_t v) { o.ScrollMouseButton = TDuzMouseButton(v); })
        .Default(dmbRight);
    b.Object<TDuzZoom>("Zoom", &TCustomAxisPanel::Zoom, &TCustomAxisPanel::SetZoom);
    b.Enum("ZoomWheel", TMouseWheelStyleType, [](const TCustomAxisPanel& o) { return o.ZoomWheel; },
           [](TCustomAxisPanel& o, std::int64_t v) { o.ZoomWheel = TMouseWheelStyle(v); })
        .Default(pmwNone);
    b.Boolean("AxisBehind", &TCustomAxisPanel::AxisBehind, &TCustomAxisPanel::SetAxisBehind).Default(1);
    b.Boolean("AxisVisible", &TCustomAxisPanel::AxisVisible, &TCustomAxisPanel::SetAxisVisible).Default(1);
    // One getter serves both directions: reading a file assigns into the axis the getter returns.
    // The axis object is never replaced, because the panel owns it and FAxes holds a plain pointer
    // to it.
    auto axis = [&b](const char* name, TChartAxis* (TCustomAxisPanel::*get)() const) {
        b.Object<TChartAxis>(name, [get](TCustomAxisPanel& c) { return (c.*get)(); },
                             [get](TCustomAxisPanel& c, TChartAxis* v) { (c.*get)()->Assign(v); });
    };
    axis("BottomAxis", &TCustomAxisPanel::BottomAxis);
    b.Integer("Chart3DPercent", &TCustomAxisPanel::Chart3DPercent, &TCustomAxisPanel::Set3DPercent).Default(15);
    b.Boolean("ClipPoints", [](const TCustomAxisPanel& c) { return c.ClipPoints; },
              &TCustomAxisPanel::SetClipPoints)
        .Default(1);
    // Stored only when the chart has at least one custom axis; the StoredBy condition takes the
    // place of a default value.
    b.Object<TChartCustomAxes>("CustomAxes", &TCustomAxisPanel::CustomAxes,
                               [](TCustomAxisPanel& c, TChartCustomAxes* v) { c.CustomAxes()->Assign(v); })
        .StoredBy<TCustomAxisPanel>([](const TCustomAxisPanel& c) { return c.CustomAxes()->Count() > 0; });
    // The depth axes can't use the helper above: their getters return TChartDepthAxis*, which
    // makes a different member pointer type, so these lambdas convert the result to TChartAxis*.
    b.Object<TChartAxis>("DepthAxis", [](TCustomAxisPanel& c) -> TChartAxis* { return c.DepthAxis(); },
                         [](TCustomAxisPanel& c, TChartAxis* v) { c.DepthAxis()->Assign(v); });
    b.Object<TChartAxis>("DepthTopAxis", [](TCustomAxisPanel& c) -> TChartAxis* { return c.DepthTopAxis(); },
                         [](TCustomAxisPanel& c, TChartAxis* v) { c.DepthTopAxis()->Assign(v); });
    b.Object<TDuzHover>("Hover", &TCustomAxisPanel::Hover,
                        [](TCustomAxisPanel& c, TDuzHover* v) { c.SetHover(v); });
    axis("LeftAxis", &TCustomAxisPanel::LeftAxis);
    b.Object<TChartPage>("Pages", [](TCustomAxisPanel& c) { return &c.Pages(); },
                         [](TCustomAxisPanel& c, TChartPage* v) { c.Pages().Assign(v); });
    axis("RightAxis", &TCustomAxisPanel::RightAxis);
    b.Object<TSeriesGroups>("SeriesGroups", [](TCustomAxisPanel& c) { return c.SeriesList().Groups(); },
                            [](TCustomAxisPanel& c, TSeriesGroups* v) { c.SeriesList().SetGroups(v); })
        .StoredBy<TCustomAxisPanel>([](const TCustomAxisPanel& c) { return c.SeriesList().Groups()->Count() > 0; });
    axis("TopAxis", &TCustomAxisPanel::TopAxis);
    b.Boolean("View3DWalls", [](const TCustomAxisPanel& c) { return c.View3DWalls; },
              &TCustomAxisPanel::SetView3DWalls)
        .Default(1);
}

void TCustomAxisPanel::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root)
{
    TCustomDuzPanelExtended::GetChildren(Proc, Root);
    // The loop walks a copy of the pointer list, so a Proc that adds or removes series does not
    // upset the iteration. The copy does not keep a series alive: each must still exist when its
    // turn comes.
    for (TChartSeries* series : std::vector<TChartSeries*>(SeriesList().Items()))
        if (!series->DontSerialize)
            Proc(series);
}

void TCustomAxisPanel::DefineProperties(TFiler& Filer)
{
    TCustomDuzPanelExtended::DefineProperties(Filer);
    // The three names below have a reader but a null writer, and false as the last argument, so
    // they are accepted from a file and passed on to Pages.
    Filer.DefineProperty(
        QStringLiteral("MaxPointsPerPage"), [this](TReader& R) { Pages().SetMaxPointsPerPage(int(R.ReadInteger())); },
        nullptr, false);
    Filer.DefineProperty(
        QStringLiteral("Page"), [this](TReader& R) { Pages().SetLoadedCurrent(int(R.ReadInteger())); }, nullptr,
        false);
    Filer.DefineProperty(
        QStringLiteral("ScaleLastPage"), [this](TReader& R) { Pages().SetScaleLastPage(R.ReadBoolean()); }, nullptr,
        false);
}

// Outside loading this is the same as SetCurrent; during loading the wanted page is also
// remembered for Loaded to apply.
void TChartPage::SetLoadedCurrent(int Value)
{
    // The series, whose points make the pages, are read after the chart's own settings.
    if (IPanel && (IPanel->ComponentState() & csLoading))
        ILoadedCurrent = Value;
    SetCurrent(Value);
}

void TCustomAxisPanel::Loaded()
{
    TCustomDuzPanelExtended::Loaded();
    TSeriesGroups* groups = FSeriesList.Groups();
    // A group's TempSeries can be resolved only now, since its member indexes refer to positions
    // in the finished series list. Groups with an empty TempSeries are left as they are.
    for (int i = 0; i < groups->Count(); ++i)
        if (!groups->Get(i)->TempSeries.isEmpty())
            groups->Get(i)->ResolveTempSeries(FSeriesList);
    // Zero means that no page is waiting. It is cleared before the page is applied, so a later
    // Loaded does not jump back to the page from the file.
    if (const int page = FPage.ILoadedCurrent) {
        FPage.ILoadedCurrent = 0;
        FPage.SetCurrent(page);
    }
}

void TCustomAxisPanel::Assign(const TPersistent* Source)
{
    // The cast lets any other kind of source through to the inherited Assign, and a panel assigned
    // to itself skips the copying here.
    if (const auto* p = dynamic_cast<const TCustomAxisPanel*>(Source); p && p != this) {
        Set3DPercent(p->Chart3DPercent());
        SetAxisBehind(p->AxisBehind());
        SetAxisVisible(p->AxisVisible());
        // Each axis copies settings into the existing object, so pointers to this panel's axes
        // stay valid after the assignment.
        LeftAxis()->Assign(p->LeftAxis());
        TopAxis()->Assign(p->TopAxis());
        RightAxis()->Assign(p->RightAxis());
        BottomAxis()->Assign(p->BottomAxis());
        DepthAxis()->Assign(p->DepthAxis());
        DepthTopAxis()->Assign(p->DepthTopAxis());
        CustomAxes()->Assign(p->CustomAxes());
        SetClipPoints(p->ClipPoints);
        SetColorPalette(p->FColorPalette);
        SetHover(p->Hover());
        Pages().Assign(&p->Pages());
        SetView3DWalls(p->View3DWalls);
    }
    TCustomDuzPanelExtended::Assign(Source);
}

}  // namespace duz
