#include "ui/ChartBridge.h"

#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/GDIPlusComponent.h"
#include "chart/editors/shell/DuzCommander.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/Legend.h"
#include "chart/engine/PanelHost.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/Titles.h"
#include "chart/extra/ExtraLibrary.h"
#include "chart/series/HistogramSeries.h"
#include "chart/series/StandardSeries.h"
#include "chart/io/DuzIO.h"
#include "chart/editors/IOProLibrary.h"
#include "chart/tools/DuzTools.h"
#include "chart/tools/ScrollBarTools.h"
#include "core/ChartHooks.h"
#include "core/forms/ChartCommander.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/TForm18.h"
#include "core/forms/TForm2.h"
#include "sources/SourceCharts.h"

#include <QPainter>

#include <map>
#include <memory>

namespace {

// What the program last gave a chart: the texts and colour are brought over only when the
// program changes them, so that an edit made in the chart editor lasts until then.
struct PushedTexts {
    struct Axis {
        QString caption;
        int separation = 0;
    };
    bool valid = false;
    QStringList title;
    Axis left, bottom;
    TColor color = 0;
};

void syncAxis(duz::TChartAxis* axis, const TChartAxisSlot& slot, PushedTexts::Axis& pushed, bool all)
{
    if (!axis)
        return;
    if (all || pushed.caption != slot.Title.Caption)
        if (axis->HasTitle() || !slot.Title.Caption.isEmpty())
            axis->Title()->SetCaption(slot.Title.Caption);
    if (all || pushed.separation != slot.LabelsSeparation)
        axis->SetLabelsSeparation(slot.LabelsSeparation);
    pushed = {slot.Title.Caption, slot.LabelsSeparation};
}

// Whether the chart already holds what the program last gave its place.
bool textsInStep(const TChartSlot* slot, const PushedTexts& pushed)
{
    const auto same = [](const PushedTexts::Axis& a, const TChartAxisSlot& s) {
        return a.caption == s.Title.Caption && a.separation == s.LabelsSeparation;
    };
    return pushed.valid && pushed.title == slot->Title && same(pushed.left, slot->LeftAxis) &&
           same(pushed.bottom, slot->BottomAxis) && pushed.color == slot->Color();
}

// All: bring everything over (the program charted again), else only what changed.
void syncTexts(TChartSlot* slot, duz::TChart* chart, PushedTexts& pushed, bool all)
{
    all = all || !pushed.valid;
    if (all || pushed.title != slot->Title)
        if (chart->HasTitle() || !slot->Title.isEmpty())
            chart->Title()->SetLines(slot->Title);
    pushed.title = slot->Title;
    syncAxis(chart->GetLeftAxis(), slot->LeftAxis, pushed.left, all);
    syncAxis(chart->GetBottomAxis(), slot->BottomAxis, pushed.bottom, all);
    if (all || pushed.color != slot->Color())
        chart->SetColor(slot->Color());
    pushed.color = slot->Color();
    pushed.valid = true;
}

void applyAxisDesign(duz::TChartAxis* axis, const TChartAxisSlot& slot)
{
    if (!axis)
        return;
    if (!slot.ValuesFormat.isEmpty())
        axis->AxisValuesFormat = slot.ValuesFormat;
    if (!slot.AutomaticMinimum) {
        axis->SetAutomaticMinimum(false);
        axis->SetMinimum(slot.Minimum);
    }
}

// The settings the window gave its chart place at design time.
void applyDesign(TChartSlot* slot, duz::TChart* chart)
{
    chart->SetView3D(slot->View3D);
    chart->Legend()->SetVisible(slot->LegendVisible);
    static constexpr duz::TPanningMode modes[] = {duz::pmNone, duz::pmHorizontal, duz::pmVertical, duz::pmBoth};
    chart->AllowPanning = modes[slot->AllowPanning];
    applyAxisDesign(chart->GetLeftAxis(), slot->LeftAxis);
    applyAxisDesign(chart->GetBottomAxis(), slot->BottomAxis);
}

// The charts of the 3D reliability-function window and of the histogram window carry a
// legend scroll bar: a legend too long for the window scrolls (the bar shows when needed).
void addLegendScrollBar(TChartSlot* slot, duz::TChart* chart)
{
    const bool carries = slot->Name() == QLatin1String("Chart1") &&
                         (dynamic_cast<TForm18*>(slot->Owner()) || dynamic_cast<TForm2*>(slot->Owner()));
    if (!carries)
        return;
    auto* bar = new duz::TLegendScrollBar(chart);
    bar->SetName(QStringLiteral("ChartTool1"));
    bar->DrawStyle = duz::dsWhenNeeded;
    bar->SetParentChart(chart);
}

// Owns a program series and hears when something else frees it: the chart editor offers
// no Delete for it, but a type change or a multiple selection can still free it.
class SeriesHolder : public duz::TComponent {
public:
    SeriesHolder() : duz::TComponent(nullptr) {}
    duz::TComponent* watched = nullptr;

protected:
    void Notification(duz::TComponent* c, duz::TOperation operation) override
    {
        duz::TComponent::Notification(c, operation);
        if (operation == duz::opRemove && c == watched)
            watched = nullptr;
    }
};

// The charts made for slots, each dropped when its slot is destroyed.
class SlotCharts : public TComponent {
public:
    struct Entry {
        // The window's own chart components, as a form holds them: the chart, and what the
        // chart editor adds to it (series, tools), so that the function editor finds the
        // window's series among them. The program's series join it while they are on the chart.
        std::unique_ptr<duz::TComponent> form;
        duz::TChart* chart = nullptr;
        std::unique_ptr<duz::TDuzPanelHost> host;
        std::unique_ptr<PushedTexts> pushed = std::make_unique<PushedTexts>();
    };

    duz::TChart* find(const TComponent* slot) const
    {
        const auto it = entries_.find(slot);
        return it == entries_.end() ? nullptr : it->second.chart;
    }
    PushedTexts* pushed(const TComponent* slot) const
    {
        const auto it = entries_.find(slot);
        return it == entries_.end() ? nullptr : it->second.pushed.get();
    }

    duz::TChart* make(TChartSlot* slot)
    {
        Entry e;
        e.form = std::make_unique<duz::TComponent>(nullptr);
        e.chart = new duz::TChart(e.form.get());
        try {
            e.chart->SetName(slot->Name());
        } catch (const duz::EDuzError&) {
            // A name the chart library refuses: the chart stays unnamed.
        }
        duz::TChart* chart = e.chart;
        applyDesign(slot, chart);
        addLegendScrollBar(slot, chart);
        e.host = duz::TDuzPanelHost::OnControl(chart, slot);
        // The texts the program changed are brought in step before a paint, with the host
        // detached so that the changes do not ask for yet another paint. Only when they
        // changed: attaching the host again resets the canvas's 3D view, which the tools
        // that draw between paints (the rotation's outline) project with.
        PushedTexts* pushed = e.pushed.get();
        slot->OnPaint = [slot, chart, pushed](TObject*, QPainter* painter) {
            if (!textsInStep(slot, *pushed)) {
                duz::TDuzPanelHost* host = chart->Host();
                chart->SetHost(nullptr);
                syncTexts(slot, chart, *pushed, false);
                chart->SetHost(host);
            }
            chart->Paint(painter);
        };
        entries_[slot] = std::move(e);
        slot->FreeNotification(this);
        return chart;
    }

protected:
    void Notification(TComponent* c, TOperation operation) override
    {
        if (operation != opRemove)
            return;
        const auto it = entries_.find(c);
        if (it == entries_.end())
            return;
        // The slot is half gone already: its events are not touched any more.
        Entry e = std::move(it->second);
        entries_.erase(it);
        e.host->ControlDestroyed();
        e.host.reset();
        // The program's series outlive the window: they leave its components first.
        for (int i = e.form->ComponentCount() - 1; i >= 0; --i)
            if (auto* holder = dynamic_cast<SeriesHolder*>(e.form->Components(i)))
                e.form->RemoveComponent(holder);
        e.form.reset();
    }

private:
    std::map<const TComponent*, Entry> entries_;
};

SlotCharts& slotCharts()
{
    // Never destroyed: slots that outlive static destruction still find it.
    static SlotCharts* charts = new SlotCharts;
    return *charts;
}

// A histogram series of the chart library behind the program's series interface. The
// series is owned by a holder of its own, so a chart going away only detaches it; a
// series freed behind the program's back is made again, empty, at its next use.
class BridgeHistogramSeries : public IHistogramSeries {
public:
    explicit BridgeHistogramSeries(const QString& name) : name_(name), holder_(std::make_unique<SeriesHolder>())
    {
        make();
    }
    ~BridgeHistogramSeries() override
    {
        if (alive())
            series_->SetParentChart(nullptr);
        holder_.reset();
    }

    QString Name() const override { return name_; }
    void Clear() override { Series()->Clear(); }
    int AddY(double value, const QString& label, TColor color) override
    {
        return Series()->AddY(value, label, color);
    }
    void Filled() override { Series()->RefreshSeries(); }
    void SetParentChart(TControl* chart) override
    {
        duz::TChart* c = ChartOf(chart);
        Series()->SetParentChart(c);
        // On a chart, the series is one of its window's components; off it, only the bridge's.
        if (duz::TComponent* form = c ? c->Owner() : nullptr)
            form->InsertComponent(holder_.get());
        else if (duz::TComponent* old = holder_->Owner())
            old->RemoveComponent(holder_.get());
    }
    int Count() const override { return alive() ? series_->Count() : 0; }

    duz::THistogramSeries* Series()
    {
        if (!alive())
            make();
        return series_;
    }

private:
    bool alive() const { return holder_->watched != nullptr; }

    void make()
    {
        // What a type change left in the holder would still show the old bars.
        holder_->DestroyComponents();
        series_ = new duz::THistogramSeries(holder_.get());
        series_->Style |= duz::tssDenyDelete;
        try {
            series_->SetName(name_);
        } catch (const duz::EDuzError&) {
            // A name the chart library refuses stays only here.
        }
        holder_->watched = series_;
    }

    QString name_;
    std::unique_ptr<SeriesHolder> holder_;
    duz::THistogramSeries* series_ = nullptr;
};

duz::TSeriesMarksStyle marksStyle(int style)
{
    switch (style) {
    case 0: return duz::smsValue;
    case 1: return duz::smsLabel;
    case 3: return duz::smsXValue;
    case 4: return duz::smsXY;
    case 5: return duz::smsPointIndex;
    default: return duz::smsLabelValue;
    }
}

void startChartLibrary()
{
    static const bool started = [] {
        duz::DuzCanvasStartup();
        duz::RegisterDuzEngine();
        duz::RegisterDuzSeriesLibrary();
        duz::RegisterDuzExtraLibrary();
        duz::RegisterDuzToolsLibrary();
        duz::RegisterDuzIOLibrary();
        return true;
    }();
    (void)started;
}

}  // namespace

duz::TChart* ChartIn(TChartSlot* slot)
{
    if (!slot || slot->Destroying())
        return nullptr;
    if (duz::TChart* chart = slotCharts().find(slot))
        return chart;
    duz::TChart* chart = slotCharts().make(slot);
    SyncChartTexts(slot);
    return chart;
}

duz::TChart* ChartOf(TControl* control)
{
    return ChartIn(dynamic_cast<TChartSlot*>(control));
}

duz::TChart* ExistingChartIn(const TControl* slot)
{
    return slot ? slotCharts().find(slot) : nullptr;
}

void SyncChartTexts(TChartSlot* slot)
{
    if (duz::TChart* chart = ExistingChartIn(slot))
        syncTexts(slot, chart, *slotCharts().pushed(slot), true);
}

void SyncChangedChartTexts(TChartSlot* slot)
{
    if (duz::TChart* chart = ExistingChartIn(slot))
        syncTexts(slot, chart, *slotCharts().pushed(slot), false);
}

duz::THistogramSeries* DuzSeriesOf(IHistogramSeries* series)
{
    auto* s = dynamic_cast<BridgeHistogramSeries*>(series);
    return s ? s->Series() : nullptr;
}

void InstallChartBridge()
{
    startChartLibrary();
    duz::RegisterDuzEditors();
    duz::RegisterDuzIOPro();
    // Each chart window's command bar is the chart library's, bound to the chart of the
    // window's slot.
    SetChartCommanderFactory([](TComponent* Owner, TChartSlot* const* Slot) -> TPanel* {
        auto* bar = new duz::TDuzCommander(Owner);
        // The slot's chart is made on first use; the bar asks for it when it needs it.
        bar->FindPanel = [Slot]() -> duz::TCustomDuzPanel* { return *Slot ? ChartIn(*Slot) : nullptr; };
        return bar;
    });
    SetHistogramSeriesFactory([](TComponent*, const QString& name) -> std::unique_ptr<IHistogramSeries> {
        return std::make_unique<BridgeHistogramSeries>(name);
    });
}

void SetSeriesMarks(IHistogramSeries* series, const SeriesMarks& m)
{
    duz::THistogramSeries* s = DuzSeriesOf(series);
    if (!s)
        return;
    duz::TSeriesMarks* marks = s->Marks();
    marks->SetStyle(marksStyle(m.style));
    marks->SetMarksAngle(m.angle);
    if (!m.valueFormat.isEmpty())
        s->SetValueFormat(m.valueFormat);
    marks->SetVisible(m.visible);
}

void SetChartLegendTitle(TControl* chart, const QString& title)
{
    if (duz::TChart* c = ChartOf(chart))
        c->Legend()->Title()->SetCaption(title);
}

void UninstallChartBridge()
{
    SetHistogramSeriesFactory({});
    SetChartCommanderFactory({});
    duz::UnRegisterDuzIOPro();
    duz::UnRegisterDuzEditors();
}
