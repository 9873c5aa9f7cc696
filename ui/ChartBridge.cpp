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

void syncAxis(duz::TChartAxis* axis, const TChartAxisSlot& slot)
{
    if (!axis)
        return;
    if (axis->HasTitle() || !slot.Title.Caption.isEmpty())
        axis->Title()->SetCaption(slot.Title.Caption);
    axis->SetLabelsSeparation(slot.LabelsSeparation);
}

void syncTexts(TChartSlot* slot, duz::TChart* chart)
{
    if (chart->HasTitle() || !slot->Title.isEmpty())
        chart->Title()->SetLines(slot->Title);
    syncAxis(chart->GetLeftAxis(), slot->LeftAxis);
    syncAxis(chart->GetBottomAxis(), slot->BottomAxis);
    chart->SetColor(slot->Color());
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

// The charts made for slots, each dropped when its slot is destroyed.
class SlotCharts : public TComponent {
public:
    struct Entry {
        std::unique_ptr<duz::TChart> chart;
        std::unique_ptr<duz::TDuzPanelHost> host;
    };

    duz::TChart* find(const TComponent* slot) const
    {
        const auto it = entries_.find(slot);
        return it == entries_.end() ? nullptr : it->second.chart.get();
    }

    duz::TChart* make(TChartSlot* slot)
    {
        Entry e;
        e.chart = std::make_unique<duz::TChart>(nullptr);
        try {
            e.chart->SetName(slot->Name());
        } catch (const duz::EDuzError&) {
            // A name the chart library refuses: the chart stays unnamed.
        }
        duz::TChart* chart = e.chart.get();
        applyDesign(slot, chart);
        addLegendScrollBar(slot, chart);
        e.host = duz::TDuzPanelHost::OnControl(chart, slot);
        // The texts are brought in step before every paint, with the host detached so
        // that the changes do not ask for yet another paint.
        slot->OnPaint = [slot, chart](TObject*, QPainter* painter) {
            duz::TDuzPanelHost* host = chart->Host();
            chart->SetHost(nullptr);
            syncTexts(slot, chart);
            chart->SetHost(host);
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
        e.chart.reset();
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
// series is owned by a holder of its own, so a chart going away only detaches it.
class BridgeHistogramSeries : public IHistogramSeries {
public:
    explicit BridgeHistogramSeries(const QString& name)
        : name_(name), holder_(std::make_unique<duz::TComponent>(nullptr))
    {
        series_ = new duz::THistogramSeries(holder_.get());
        try {
            series_->SetName(name);
        } catch (const duz::EDuzError&) {
            // A name the chart library refuses stays only here.
        }
    }
    ~BridgeHistogramSeries() override
    {
        series_->SetParentChart(nullptr);
        holder_.reset();
    }

    QString Name() const override { return name_; }
    void Clear() override { series_->Clear(); }
    int AddY(double value, const QString& label, TColor color) override
    {
        return series_->AddY(value, label, color);
    }
    void SetParentChart(TControl* chart) override { series_->SetParentChart(ChartOf(chart)); }
    int Count() const override { return series_->Count(); }

    duz::THistogramSeries* Series() const { return series_; }

private:
    QString name_;
    std::unique_ptr<duz::TComponent> holder_;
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
        syncTexts(slot, chart);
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
