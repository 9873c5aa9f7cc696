// The live demo charts of the tools gallery: for a tool class, a small chart whose title
// tells what to try, sample series and the tool set up to show its point, sometimes with a
// button or check box on the chart.
#pragma once

#include "chart/canvas/Geometry.h"
#include "platform/ui/Classes.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TButton;
class TCheckBox;
class TControl;
class TWinControl;

namespace duz {

class TChart;
class TObject;
class TChartAxis;
class TDuzCustomTool;
class TDuzPanelHost;
struct TClassInfo;

// Where the demos go: the gallery's demo panel (none: the charts stay off screen), the
// tool class the gallery has selected, and the owner of what the demos make.
struct TToolDemoHost {
    ::TWinControl* DemoPanel = nullptr;
    const TClassInfo* SelectedTool = nullptr;
    // The owner of the demos' buttons, check boxes and labels (none: the window of the
    // chart they stand on). They sit on a chart's window and go with it.
    ::TComponent* DemoOwner = nullptr;
    // The demo charts, kept here with their windows until the next selection or the end.
    std::vector<std::unique_ptr<TChart>> DemoCharts;
    std::vector<std::unique_ptr<TDuzPanelHost>> DemoHosts;

    explicit TToolDemoHost(::TWinControl* APanel = nullptr, const TClassInfo* ASelected = nullptr);
    ~TToolDemoHost();
    TToolDemoHost(const TToolDemoHost&) = delete;
    TToolDemoHost& operator=(const TToolDemoHost&) = delete;
    // Frees the demo charts and their windows, with every control standing on them.
    void FreeDemoCharts();
};

class TToolDemosBase {
public:
    explicit TToolDemosBase(TToolDemoHost* AGallery = nullptr);
    virtual ~TToolDemosBase();
    TToolDemosBase(const TToolDemosBase&) = delete;
    TToolDemosBase& operator=(const TToolDemosBase&) = delete;

    TToolDemoHost* Gallery;

    // The demo chart of the tool class, or none.
    virtual TChart* Prepare(const TClassInfo* ToolClass) { return nullptr; }

    // A chart filling the demo panel with one series of the class (a line without one),
    // filled with sample values, the legend hidden, zoom and panning off, the title.
    TChart* NewChart(const QString& Title, const TClassInfo* SeriesClass);
    // NewChart, then a tool of the class as the chart's first tool.
    TChart* CreateChart(const TClassInfo* ToolClass, const QString& Title, const TClassInfo* SeriesClass);
    ::TControl* AddControl(::TControl* Control, TChart* Chart, const QString& Text, TDuzCustomTool* Tool);
    ::TButton* AddButton(TChart* Chart, const QString& Text, TDuzCustomTool* Tool, ::TNotifyEvent OnClick);
    ::TButton* AddBitButton(TChart* Chart, const TClassInfo* GlyphTool, TDuzCustomTool* Tool, ::TNotifyEvent OnClick,
                            const QString& Text);
    ::TCheckBox* AddCheck(TChart* Chart, const QString& Text, TDuzCustomTool* Tool, ::TNotifyEvent OnClick);

    static TColor RandomColor();
    // The axis shows ASizePercent of its series' extent, from AStartPercent of it on.
    static void ZoomAxis(TChartAxis* Axis, double ASizePercent, double AStartPercent);

    // The charts made so far, with their window controls. With a gallery the gallery owns
    // them, else this object does.
    const std::vector<TChart*>& Charts() const { return FCharts; }
    ::TWinControl* ChartControl(const TChart* Chart) const;
    // The owner of a control put on the chart: the gallery's, else the chart's window.
    ::TComponent* ControlOwner(TChart* Chart) const;

private:
    std::vector<TChart*> FCharts;
    std::vector<TDuzPanelHost*> FHosts;
    // What was made without a gallery.
    std::vector<std::unique_ptr<TChart>> FOwnCharts;
    std::vector<std::unique_ptr<TDuzPanelHost>> FOwnHosts;
};

class TToolDemos : public TToolDemosBase {
public:
    using TToolDemosBase::TToolDemosBase;
    TChart* Prepare(const TClassInfo* ToolClass) override;
    // The demo of the gallery's selected tool class.
    TChart* CreateGallery();
    // A series animation among the chart's animations (played from the first paint with
    // AutoPlay, else when asked).
    static TDuzCustomTool* AddSeriesAnimation(TChart* Chart, bool AutoPlay, bool Loop);


    // The handlers of the demos' controls (Sender: the control, its Tag the tool).
    static void FullScreen(::TObject* Sender);
    static void OutlineChecked(::TObject* Sender);
    static void FadeChart(::TObject* Sender);
    static void TransposeSeries(::TObject* Sender);
    static void Transpose3DSeries(::TObject* Sender);
    // The video demo's button: records the turning pie into a chosen file, or stops.
    static void RecordChartVideo(::TObject* Sender);
    // The recording animation's step and end (Sender: the animation, its Tag the video
    // tool, whose Tag is the button).
    static void StepAnimation(duz::TObject* Sender);
    static void StopRecordVideo(duz::TObject* Sender);
    static void PlayChartVideo(::TObject* Sender);
    static void ComboColorChanged(TDuzCustomTool* Combo);
    static void ComboSeriesChanged(TDuzCustomTool* Combo);

private:
    // The rows of the interaction, analysis, decorative, video and clustering tools.
    TChart* PrepareMore(const TClassInfo* ToolClass);
};

// What the tools gallery calls for its selected class: the demos object of that selection
// (the gallery frees the previous one before each call).
TToolDemos* ToolsGalleryDemo(TToolDemoHost* Gallery);

}  // namespace duz
