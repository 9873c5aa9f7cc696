// Axis breaks: the value <-> pixel mapping across the removed intervals, the label walk,
// the hidden points and marks, the scroll adjustment and the break bands.
#include "chart/tools/AxisBreaksTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/ChartValueList.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace duz {

const TEnumType TAxisBreakStyleType{"TAxisBreakStyle", {"tabSmallZigZag", "tabZigZag", "tabLine", "tabNone"}};

namespace {

constexpr int kMaxPixel = 32767;

// The chart hooks that every axis breaks tool of a chart shares: the handlers the chart
// had before the first tool came, and the tools in the order they came. The hooks stay
// while any tool is attached and go back when the last one leaves.
// The same for the series' mark texts: each series' own handler is called first, then
// every tool of the chart hides what lies in its breaks.
struct ChartHooks {
    // Put back on the chart by RemoveChartHooks.
    TAxisOnGetLabel OldLabel;
    // Still called, ahead of the tools, while the hooks are in place.
    TChartAllowScrollEvent OldAllowScroll;
    // Not owned. A tool enters in InstallChartHooks and leaves in RemoveChartHooks; the last entry
    // is the one that blanks axis labels.
    std::vector<TAxisBreaksTool*> Tools;
    // A hooked series with the handler it had before. Notification drops the record when the
    // series is destroyed, so RestoreSeries does not write to a dead object.
    struct SeriesHook {
        TChartSeries* Series;
        TSeriesOnGetMarkText Old;
    };
    std::vector<SeriesHook> Series;

    void RestoreSeries()
    {
        for (SeriesHook& h : Series)
            h.Series->OnGetMarkText = h.Old;
        // Clearing is part of the restore: HookSeries takes a listed series as already hooked and
        // would skip it next time.
        Series.clear();
    }
};


// The tools working on each axis, in the order they came: each holds the position
// routines the one before it had installed (the first one the axis' own), and the last
// one holds the axis' events.
std::map<const TChartAxis*, std::vector<TAxisBreaksTool*>>& axisTools()
{
    // Keyed by the axis address. UnhookAxis erases the entry together with its last tool, so a
    // later axis at the same address starts with no tools.
    static std::map<const TChartAxis*, std::vector<TAxisBreaksTool*>> tools;
    return tools;
}

std::map<const TCustomAxisPanel*, std::unique_ptr<ChartHooks>>& chartHooks()
{
    // The installed handlers capture the address of a ChartHooks, so the object has to stay until
    // RemoveChartHooks has taken them off the chart.
    static std::map<const TCustomAxisPanel*, std::unique_ptr<ChartHooks>> hooks;
    return hooks;
}

// Gives null for a chart that has no axis breaks tool, and for a null chart. It uses find because
// operator[] would add an empty entry.
ChartHooks* hooksOf(const TCustomAxisPanel* Chart)
{
    auto& all = chartHooks();
    const auto it = all.find(Chart);
    return it == all.end() ? nullptr : it->second.get();
}

// The value of a point along an axis of its orientation.
double valueAlong(const TChartSeries* Series, int ValueIndex, const TChartAxis* Axis)
{
    return Axis->Horizontal() ? Series->XValues()->GetValue(ValueIndex) : Series->YValues()->GetValue(ValueIndex);
}

}  // namespace

// --- one break -------------------------------------------------------------------------------------

TAxisBreak::TAxisBreak(TCollection* Collection) : TCollectionItem(Collection) {}

void TAxisBreak::Publish(TPublisher& p)
{
    auto b = p.For<TAxisBreak>();
    b.Enum("AxisBreakStyle", TAxisBreakStyleType, &TAxisBreak::AxisBreakStyle, &TAxisBreak::SetAxisBreakStyle)
        .Default(tabZigZag);
    b.Boolean("Enabled", &TAxisBreak::Enabled, &TAxisBreak::SetEnabled).Default(1);
    b.Float("EndValue", &TAxisBreak::EndValue, &TAxisBreak::SetEndValue).FloatDefault(0);
    b.Float("StartValue", &TAxisBreak::StartValue, &TAxisBreak::SetStartValue).FloatDefault(0);
}
DUZ_IMPLEMENT_CLASS(TAxisBreak, TCollectionItem)

void TAxisBreak::Assign(const TPersistent* Source)
{
    auto* s = dynamic_cast<const TAxisBreak*>(Source);
    if (!s) {
        TCollectionItem::Assign(Source);
        return;
    }
    FStyle = s->FStyle;
    FEnabled = s->FEnabled;
    FEndValue = s->FEndValue;
    FStartValue = s->FStartValue;
    // The fields are copied directly, so one repaint covers the four of them.
    Repaint();
}

// The item has no link to the tool. It reports to its collection, and TAxisBreaks::Update turns
// that into a repaint of the tool.
void TAxisBreak::Repaint()
{
    Changed(false);
}

void TAxisBreak::SetAxisBreakStyle(TAxisBreakStyle Value)
{
    if (DuzSetValue(FStyle, Value))
        Repaint();
}

void TAxisBreak::SetEnabled(bool Value)
{
    if (DuzSetValue(FEnabled, Value))
        Repaint();
}

void TAxisBreak::SetStartValue(double Value)
{
    if (DuzSetValue(FStartValue, Value))
        Repaint();
}

void TAxisBreak::SetEndValue(double Value)
{
    if (DuzSetValue(FEndValue, Value))
        Repaint();
}

TAxisBreaks::TAxisBreaks(TAxisBreaksTool* AOwner)
    : TOwnedCollection(AOwner, TAxisBreak::StaticClassInfo()), ITool(AOwner)
{
}

DUZ_IMPLEMENT_CLASS_F(TAxisBreaks, TOwnedCollection, nullptr)

TAxisBreak* TAxisBreaks::Add(double StartValue, double EndValue)
{
    // The new break goes to the end of the collection. AdjustCalcPosPoint stops at the first break
    // that starts at or past its value, so breaks have to be added in ascending order.
    auto* item = static_cast<TAxisBreak*>(TCollection::Add());
    // The update bracket joins the changes made by the two setters into one notification.
    BeginUpdate();
    item->SetStartValue(StartValue);
    item->SetEndValue(EndValue);
    EndUpdate();
    return item;
}

void TAxisBreaks::Update(TCollectionItem* Item)
{
    TOwnedCollection::Update(Item);
    // The tool's destructor sets ITool to null before it empties the collection.
    if (ITool)
        ITool->Repaint();
}

// --- the tool ----------------------------------------------------------------------------------------

TAxisBreaksTool::TAxisBreaksTool(TComponent* AOwner)
    : TDuzCustomToolAxis(AOwner), FBreaks(std::make_unique<TAxisBreaks>(this))
{
    Pen()->SetEndStyle(esFlat);
}

TAxisBreaksTool::~TAxisBreaksTool()
{
    // The order matters: UnhookSeries finds the shared hooks through the parent chart, so the axis
    // is released while the chart is still set. The handlers on the axis and the chart capture
    // this tool and have to be gone before it is.
    SetAxis(nullptr);
    SetParentChart(nullptr);
    // Cut before Clear, so that emptying the collection does not repaint a tool that is being
    // destroyed.
    FBreaks->ITool = nullptr;
    FBreaks->Clear();
}

void TAxisBreaksTool::Publish(TPublisher& p)
{
    auto b = p.For<TAxisBreaksTool>();
    b.Boolean("Active", &TAxisBreaksTool::Active, &TAxisBreaksTool::SetActive).Default(1);
    b.Object<TDuzBrush>("Brush", [](TAxisBreaksTool& t) { return t.Brush(); },
                        [](TAxisBreaksTool& t, TDuzBrush* v) { t.SetBrush(v); });
    b.Object<TAxisBreaks>("Breaks", &TAxisBreaksTool::Breaks, [](TAxisBreaksTool& t, TAxisBreaks* v) { t.SetBreaks(v); });
    // A plain field without accessors, hence the two lambdas; setting it does not repaint. It is
    // the small distance by which AxisBreakDoAllowScroll moves a range end beyond a break.
    b.Float("ScaleAdjustment", [](const TAxisBreaksTool& t) { return t.ScaleAdjustment; },
            [](TAxisBreaksTool& t, double v) { t.ScaleAdjustment = v; })
        .FloatDefault(1e-7);
    b.Integer("GapSize", &TAxisBreaksTool::GapSize, &TAxisBreaksTool::SetGapSize).Default(5);
    b.Object<TDuzPen>("Pen", [](TAxisBreaksTool& t) { return t.Pen(); },
                      [](TAxisBreaksTool& t, TDuzPen* v) { t.SetPen(v); });
}
DUZ_IMPLEMENT_CLASS(TAxisBreaksTool, TDuzCustomToolAxis)

QString TAxisBreaksTool::Description() const
{
    return DuzMsg_AxisBreaksTool;
}

QString TAxisBreaksTool::LongDescription() const
{
    return DuzMsg_AxisBreaksToolDesc;
}

void TAxisBreaksTool::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TAxisBreaksTool*>(Source)) {
        FBreaks->Assign(s->FBreaks.get());
        FGapSize = s->FGapSize;
    }
    TDuzCustomToolAxis::Assign(Source);
}

// --- attaching -------------------------------------------------------------------------------------

void TAxisBreaksTool::UnhookAxis()
{
    // The tool's fields are emptied at once, so a second call finds no axis and returns. The saved
    // routines live on in the locals, to be handed to a neighbour in the chain.
    TChartAxis* axis = std::exchange(IHookedAxis, nullptr);
    TAxisCalcPosValue oldX = std::exchange(OldCalcX, nullptr);
    TAxisCalcPosValue oldY = std::exchange(OldCalcY, nullptr);
    TAxisCalcPosPoint oldPoint = std::exchange(OldCalcPosPoint, nullptr);
    if (!axis)
        return;
    auto& all = axisTools();
    std::vector<TAxisBreaksTool*>& tools = all[axis];
    const auto at = std::find(tools.begin(), tools.end(), this);
    // With tools A, B and C hooked in that order, C calls B and B calls A. Taking B out gives C
    // the routines of A. The axis still points at C, so its routines and events are left alone.
    if (at != tools.end() && at + 1 != tools.end()) {
        // A later tool on the axis calls this one's routines: it calls what they called.
        TAxisBreaksTool* next = *(at + 1);
        next->OldCalcX = std::move(oldX);
        next->OldCalcY = std::move(oldY);
        next->OldCalcPosPoint = std::move(oldPoint);
        tools.erase(at);
        return;
    }
    if (at != tools.end())
        tools.erase(at);
    // Here the leaving tool was the last one. If C goes, the axis gets B's position routines,
    // which C had saved, and B installs its events again.
    if (!tools.empty()) {
        // The tool before this one gets the axis back as it had it.
        axis->SetCalcXPosValue(std::move(oldX));
        axis->SetCalcYPosValue(std::move(oldY));
        axis->SetCalcPosPoint(std::move(oldPoint));
        tools.back()->InstallAxisEvents(axis);
        return;
    }
    // No tool is left on the axis, so what hooking gave it is taken back: the position routines,
    // the three events, the draw-all flag and the gap size.
    all.erase(axis);
    // Setting the orientation again puts the axis' own position routines back.
    axis->SetHorizontal(axis->Horizontal());
    axis->OnCalcMaxLabel = nullptr;
    axis->OnDrawAxis = nullptr;
    axis->OnNextLabelValue = nullptr;
    axis->Items().IDrawAll = false;
    axis->IGapSize = 0;
}

// Puts the tool at the end of the axis' chain. The present position routines must be read before
// the new ones are set; otherwise the tool would save its own routine and CalcBreaks would call
// itself without end.
void TAxisBreaksTool::HookAxis(TChartAxis* Axis)
{
    IHookedAxis = Axis;
    axisTools()[Axis].push_back(this);
    InstallAxisEvents(Axis);
    OldCalcX = Axis->GetCalcXPosValue();
    OldCalcY = Axis->GetCalcYPosValue();
    Axis->SetCalcXPosValue([this](double Value) { return CalcXBreaks(Value); });
    Axis->SetCalcYPosValue([this](double Value) { return CalcYBreaks(Value); });
    OldCalcPosPoint = Axis->GetCalcPosPoint();
    Axis->SetCalcPosPoint([this](int P) { return AdjustCalcPosPoint(P); });
    Axis->Items().IDrawAll = true;
}

// Separate from HookAxis because UnhookAxis needs it too, when the tool before the leaving one
// takes over the events again.
void TAxisBreaksTool::InstallAxisEvents(TChartAxis* Axis)
{
    Axis->OnCalcMaxLabel = [this](TChartAxis* Sender, int, double& Value, bool&) {
        if (Active()) {
            // TotalLength also writes the axis' IGapSize, so this one call settles both the
            // removed length and the pixels reserved for the gaps.
            Value = TotalLength(Sender->Minimum(), Sender->Maximum());
        } else {
            // An inactive tool stays hooked, so it has to report no removed length and take back
            // its gap.
            Value = 0;
            Sender->IGapSize = 0;
        }
    };
    Axis->OnDrawAxis = [this](TObject* Sender) { AxisDrawLine(static_cast<TChartAxis*>(Sender)); };
    Axis->OnNextLabelValue = [this](TChartAxis* Sender, double& Value) { CheckNextLabelValue(Sender, Value); };
}

void TAxisBreaksTool::SetAxis(TChartAxis* Value)
{
    // It is not enough that the axis is the same: the hooks must be on it as well.
    if (Value == Axis() && Value == IHookedAxis)
        return;
    UnhookAxis();
    UnhookSeries();
    TDuzCustomToolAxis::SetAxis(Value);
    if (!Value)
        return;
    // HookAxis comes first, because HookSeries returns at once while IHookedAxis is null.
    HookAxis(Value);
    HookSeries(ParentChart());
}

void TAxisBreaksTool::InstallChartHooks(TCustomAxisPanel* Chart)
{
    auto& all = chartHooks();
    std::unique_ptr<ChartHooks>& slot = all[Chart];
    // The first tool of a chart saves the handlers and installs the shared ones. If a second tool
    // did so too, it would save the shared handlers as the old ones.
    if (!slot) {
        slot = std::make_unique<ChartHooks>();
        ChartHooks* hooks = slot.get();
        hooks->OldLabel = Chart->OnGetAxisLabel;
        hooks->OldAllowScroll = Chart->OnAllowScroll;
        // The chart holds one label handler: the tool that came last blanks the labels.
        Chart->OnGetAxisLabel = [hooks](TChartAxis* Sender, TChartSeries* Series, int ValueIndex, QString& Text) {
            if (!hooks->Tools.empty())
                hooks->Tools.back()->ChartGetAxisLabel(Sender, Series, ValueIndex, Text);
        };
        Chart->OnAllowScroll = [hooks](TChartAxis* Sender, double& AMin, double& AMax, bool& Allow) {
            // The earlier handler goes first, so the tools adjust the range it leaves and respect
            // a refusal in Allow.
            if (hooks->OldAllowScroll)
                hooks->OldAllowScroll(Sender, AMin, AMax, Allow);
            for (TAxisBreaksTool* tool : hooks->Tools)
                tool->AxisBreakDoAllowScroll(Sender, AMin, AMax, Allow);
        };
        // Every axis breaks tool of the chart, in the chart's tool order.
        Chart->OnDrawValue = [Chart](TChartSeries* Series, int ValueIndex) {
            for (TDuzCustomTool* t : Chart->Tools().Items())
                if (auto* tool = dynamic_cast<TAxisBreaksTool*>(t); tool && tool->DrawHidden(Series, ValueIndex))
                    return;
            // This handler stands in for the ordinary drawing, so a point that no tool has hidden
            // must be drawn from here.
            Series->DrawValue(ValueIndex);
        };
    }
    slot->Tools.push_back(this);
}

void TAxisBreaksTool::RemoveChartHooks(TCustomAxisPanel* Chart)
{
    auto& all = chartHooks();
    const auto it = all.find(Chart);
    if (it == all.end())
        return;
    ChartHooks& hooks = *it->second;
    hooks.Tools.erase(std::remove(hooks.Tools.begin(), hooks.Tools.end(), this), hooks.Tools.end());
    if (!hooks.Tools.empty())
        return;
    // Restoring comes before the erase: the handlers on the chart and the series point into this
    // ChartHooks and would be left dangling.
    hooks.RestoreSeries();
    Chart->OnGetAxisLabel = hooks.OldLabel;
    Chart->OnAllowScroll = hooks.OldAllowScroll;
    Chart->OnDrawValue = nullptr;
    all.erase(it);
}

void TAxisBreaksTool::SetParentChart(TCustomDuzPanel* Value)
{
    // Read before the base class changes the parent, because the hooks are filed under the old
    // chart.
    TCustomAxisPanel* old = ParentChart();
    const bool changed = Value != ParentPanel();
    if (changed && old) {
        // Leaving the chart also leaves its axis and series.
        if (IHookedAxis && IHookedAxis->ParentChart() != (Value ? Value->AsAxisPanel() : nullptr)) {
            UnhookAxis();
            UnhookSeries();
        }
        RemoveChartHooks(old);
    }
    TDuzCustomToolAxis::SetParentChart(Value);
    if (changed && ParentChart())
        InstallChartHooks(ParentChart());
}

void TAxisBreaksTool::HookSeries(TCustomAxisPanel* Chart)
{
    ChartHooks* hooks = hooksOf(Chart);
    // A null chart ends here too, since hooksOf finds no entry for it.
    if (!hooks || !IHookedAxis)
        return;
    for (int i = 0; i < Chart->SeriesCount(); ++i) {
        TChartSeries* s = Chart->Series(i);
        // A series is wrapped once, however many tools the chart has; a second wrapper would run
        // the tools twice for one mark.
        const bool known = std::any_of(hooks->Series.begin(), hooks->Series.end(),
                                       [s](const ChartHooks::SeriesHook& h) { return h.Series == s; });
        if (known)
            continue;
        hooks->Series.push_back({s, s->OnGetMarkText});
        // The old handler is copied into the capture before the assignment replaces it.
        s->OnGetMarkText = [hooks, old = s->OnGetMarkText](TChartSeries* Sender, int ValueIndex, QString& Text) {
            if (old)
                old(Sender, ValueIndex, Text);
            for (TAxisBreaksTool* tool : hooks->Tools)
                tool->GetMarkText(Sender, ValueIndex, Text);
        };
    }
    // This covers series that an earlier tool hooked, so this tool also hears when one of them is
    // destroyed.
    for (const ChartHooks::SeriesHook& h : hooks->Series)
        h.Series->FreeNotification(this);
}

void TAxisBreaksTool::UnhookSeries()
{
    // The series keep the shared hook while another tool of the chart still works on an axis.
    ChartHooks* hooks = hooksOf(ParentChart());
    if (!hooks)
        return;
    for (const ChartHooks::SeriesHook& h : hooks->Series)
        h.Series->RemoveFreeNotification(this);
    // The leaving tool does not count; another tool that still has an axis keeps the mark handlers
    // in place.
    const bool others = std::any_of(hooks->Tools.begin(), hooks->Tools.end(),
                                    [this](const TAxisBreaksTool* t) { return t != this && t->IHookedAxis; });
    if (!others)
        hooks->RestoreSeries();
}

void TAxisBreaksTool::Notification(TComponent* AComponent, TOperation Operation)
{
    TDuzCustomToolAxis::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    // The old handler is not written back, as the series itself is going away.
    if (ChartHooks* hooks = hooksOf(ParentChart()))
        hooks->Series.erase(std::remove_if(hooks->Series.begin(), hooks->Series.end(),
                                           [AComponent](const ChartHooks::SeriesHook& h) {
                                               return h.Series == AComponent;
                                           }),
                            hooks->Series.end());
}

// --- the scale ---------------------------------------------------------------------------------------

double TAxisBreaksTool::TotalLength(double From, double To)
{
    TChartAxis* axis = Axis();
    if (FBreaks->Count() == 0) {
        // Clears the gap left from breaks that have since been removed.
        if (axis)
            axis->IGapSize = 0;
        return 0;
    }
    double sum = 0;
    int count = 0;
    for (int i = 0; i < FBreaks->Count(); ++i) {
        const TAxisBreak* b = FBreaks->Get(i);
        // A break has to lie wholly inside the range to count. For 0 to 100 with breaks 20 to 40
        // and 60 to 70 and a gap of 5, the sum is 30 and IGapSize becomes 10.
        if (b->Effective() && b->StartValue() > From && b->EndValue() < To) {
            sum += b->EndValue() - b->StartValue();
            ++count;
        }
    }
    if (axis)
        axis->IGapSize = count * FGapSize;
    return sum;
}

// Gives the pixels by which the breaks starting below Value shift its position: the size of the
// removed stretches less the gaps drawn for them. At 2 pixels a unit, with a break from 20 to 40
// and a gap of 5, the value 50 gets 40 - 5 = 35.
int TAxisBreaksTool::BreakSizeUpTo(double Value) const
{
    const TChartAxis* axis = Axis();
    if (!axis)
        return 0;
    const double minimum = axis->Minimum();
    int result = 0;
    for (int i = 0; i < FBreaks->Count(); ++i) {
        const TAxisBreak* b = FBreaks->Get(i);
        if (!b->Effective() || !(b->StartValue() < Value))
            continue;
        double c;
        if (b->StartValue() > minimum)
            c = Value < b->EndValue() ? Value - b->StartValue() : b->EndValue() - b->StartValue();
        else if (b->EndValue() <= minimum)
            c = 0;
        else
            c = Value < b->EndValue() ? Value - b->StartValue() : b->EndValue() - minimum;
        // Without this test a break that removes nothing would still count its gap.
        if (c == 0)
            continue;
        const int term = axis->CalcSizeValue(c) - FGapSize;
        // Pixels run the other way on an inverted axis, so the shift changes sign.
        result += axis->Inverted() ? -term : term;
    }
    return result;
}

int TAxisBreaksTool::CalcBreaks(double Value, bool Horizontal) const
{
    TChartAxis* axis = Axis();
    // The earlier routine can belong to another tool on the same axis, which then applies its own
    // shift first.
    const TAxisCalcPosValue& old = Horizontal ? OldCalcX : OldCalcY;
    if (!axis || !old)
        return 0;
    // The flag is off just during the call of the earlier routine and then gets its former value
    // back. The limit set here is the clamp at the end, after the shift.
    const bool saved = axis->IUseDuzMaxPixelPos;
    axis->IUseDuzMaxPixelPos = false;
    long long p = old(Value);
    axis->IUseDuzMaxPixelPos = saved;
    if (Working() && axis->Horizontal() == Horizontal) {
        const int shift = BreakSizeUpTo(Value);
        // Values grow to the right but upwards, against the Y pixels, so the shift is taken off X
        // and added to Y. With a shift of 35, a raw position of 100 becomes 65 on a horizontal
        // axis and 135 on a vertical one.
        p = Horizontal ? p - shift : p + shift;
    }
    // The sum is made in 64 bits, so a far-off position is cut to 32767 on either side instead of
    // overflowing.
    return int(std::clamp(p, -static_cast<long long>(kMaxPixel), static_cast<long long>(kMaxPixel)));
}

int TAxisBreaksTool::CalcXBreaks(double Value) const
{
    return CalcBreaks(Value, true);
}

int TAxisBreaksTool::CalcYBreaks(double Value) const
{
    return CalcBreaks(Value, false);
}

// Tells on which side of a break's start the gap lies: towards higher pixels on a normal
// horizontal or an inverted vertical axis, towards lower ones otherwise. Positions and drawing
// share this rule. The axis must not be null.
bool TAxisBreaksTool::GapAfterStart() const
{
    const TChartAxis* axis = Axis();
    return axis->Horizontal() != axis->Inverted();
}

// The way back from pixel to value. With 2 pixels a unit from pixel 0, a break from 20 to 40 and a
// gap of 5, the value 50 lies at 65. Back from 65, the plain scale gives 32.5, which is past the
// break's start; so the result is the value of pixel 60, which is 30, plus the removed 20.
double TAxisBreaksTool::AdjustCalcPosPoint(int P) const
{
    TChartAxis* axis = Axis();
    if (!axis || !OldCalcPosPoint)
        return 0;
    double r = OldCalcPosPoint(P);
    if (!Working())
        return r;
    const double minimum = axis->Minimum();
    const bool forward = GapAfterStart();
    double sum = 0;
    int count = 0;
    for (int i = 0; i < FBreaks->Count(); ++i) {
        const TAxisBreak* b = FBreaks->Get(i);
        if (!b->Effective() || b->EndValue() <= minimum)
            continue;
        // By now r includes the correction for the breaks already passed, so it can be compared
        // with the start of the next one.
        if (b->StartValue() >= r)
            break;
        // Only the part above the minimum was taken out of the scale.
        sum += b->EndValue() - std::max(b->StartValue(), minimum);
        ++count;
        const int q = axis->CalcPosValue(b->StartValue());
        if (forward) {
            // A pixel within the gap ends the walk with the value found so far. In the example the
            // gap reaches from 40 to 45, so pixel 43 keeps 21.5.
            if (q + FGapSize >= P)
                break;
            r = OldCalcPosPoint(P - FGapSize * count) + sum;
        } else if (q - FGapSize > P) {
            r = OldCalcPosPoint(P + FGapSize * count) + sum;
        }
    }
    return r;
}

// --- labels, marks, points and scrolling ----------------------------------------------------------------

void TAxisBreaksTool::CheckNextLabelValue(TChartAxis* Sender, double& Value) const
{
    if (!Active() || Value > Sender->Maximum())
        return;
    const double minimum = Sender->Minimum();
    for (int i = 0; i < FBreaks->Count(); ++i) {
        const TAxisBreak* b = FBreaks->Get(i);
        if (b->EndValue() < Value)
            break;
        // A label strictly inside a break moves to its start: with a break from 20 to 40, 30
        // becomes 20. A break that starts at or below the minimum is left out, since its start is
        // not inside the visible range.
        if (b->Effective() && b->StartValue() < Value && Value < b->EndValue() && b->StartValue() > minimum)
            Value = b->StartValue();
    }
}

void TAxisBreaksTool::ChartGetAxisLabel(TChartAxis* Sender, TChartSeries*, int, QString& LabelText) const
{
    if (!Active() || Sender != Axis() || LabelText.isEmpty())
        return;
    double v = 0;
    // The value is read back from the label's text. A text that does not parse, such as a name, is
    // left as it is.
    QString text = LabelText.trimmed();
    if (Sender->IsDateTime()) {
        if (!TryStrToDateTime(text, v))
            return;
    } else {
        const QChar decimal = FormatSettings().DecimalSeparator;
        // The label carries the local decimal separator, while the parser is given a point: 12,5
        // becomes 12.5.
        if (decimal != QLatin1Char('.'))
            text.replace(decimal, QLatin1Char('.'));
        if (!TryStrToFloat(text, v))
            return;
    }
    for (int i = 0; i < FBreaks->Count(); ++i) {
        const TAxisBreak* b = FBreaks->Get(i);
        // The start keeps its label and the end loses it, as the two lie just a gap apart. For a
        // break from 20 to 40 the label 20 stays, while 30 and 40 are blanked.
        if (b->Effective() && b->StartValue() < v && v <= b->EndValue()) {
            LabelText.clear();
            return;
        }
    }
}

void TAxisBreaksTool::GetMarkText(TChartSeries* Series, int ValueIndex, QString& MarkText) const
{
    const TChartAxis* axis = Axis();
    if (!Active() || !axis || MarkText.isEmpty())
        return;
    // The point's value along this tool's axis (the one its breaks are in).
    const double v = valueAlong(Series, ValueIndex, axis);
    for (int i = 0; i < FBreaks->Count(); ++i) {
        const TAxisBreak* b = FBreaks->Get(i);
        // Both ends count as inside here, unlike in DrawHidden: a point exactly on an end loses
        // its mark but is not treated as hidden.
        if (b->Effective() && b->StartValue() <= v && v <= b->EndValue()) {
            MarkText.clear();
            return;
        }
    }
}

// Returns true when the point has been handed to DrawHiddenValue, which tells the chart's
// OnDrawValue handler not to draw it again. A break whose start is not below its end matches no
// value.
bool TAxisBreaksTool::DrawHidden(TChartSeries* Series, int ValueIndex)
{
    TChartAxis* axis = Axis();
    if (!Working() || !axis || !Series->AssociatedToAxis(axis))
        return false;
    const double v = valueAlong(Series, ValueIndex, axis);
    for (int i = 0; i < FBreaks->Count(); ++i) {
        const TAxisBreak* b = FBreaks->Get(i);
        if (b->Enabled() && b->StartValue() < v && v < b->EndValue()) {
            Series->DrawHiddenValue(ValueIndex, b->StartValue(), b->EndValue(), FGapSize, axis);
            return true;
        }
    }
    return false;
}

void TAxisBreaksTool::AxisBreakDoAllowScroll(TChartAxis* Sender, double& AMin, double& AMax, bool& AllowScroll)
{
    if (!Active() || !AllowScroll || Sender != Axis())
        return;
    // The direction is taken from the minimum: a higher one means moving up, and an equal one is
    // handled like moving down.
    const bool forward = AMin > Sender->Minimum();
    for (int i = 0; i < FBreaks->Count(); ++i) {
        const TAxisBreak* b = FBreaks->Get(i);
        if (!b->Enabled())
            continue;
        // A range end that lands in a break jumps out of it in the direction of travel. For 20 to
        // 40 and an adjustment of 1e-7, 30 becomes 40.0000001 upwards or 19.9999999 downwards. The
        // small extra lets the break pass the strict comparisons in TotalLength when the new end
        // should enclose it.
        const double target = forward ? b->EndValue() + ScaleAdjustment : b->StartValue() - ScaleAdjustment;
        // The two ends are tested separately, so the visible range can change its length.
        if (b->StartValue() < AMin && AMin < b->EndValue())
            AMin = target;
        if (b->StartValue() < AMax && AMax < b->EndValue())
            AMax = target;
    }
}

// --- drawing -----------------------------------------------------------------------------------------

void TAxisBreaksTool::AxisDrawLine(TChartAxis* Sender)
{
    if (!Working()) {
        Sender->DrawLineSegment(Sender->IStartPos, Sender->IEndPos);
        return;
    }
    const bool forward = GapAfterStart();
    std::vector<std::pair<int, int>> gaps;
    for (int i = 0; i < FBreaks->Count(); ++i) {
        const TAxisBreak* b = FBreaks->Get(i);
        if (!b->Effective() || b->StartValue() > Sender->Maximum())
            continue;
        const int q = Sender->CalcPosValue(b->StartValue());
        if (q < Sender->IStartPos || q > Sender->IEndPos)
            continue;
        // The pair holds the lower pixel first, whichever way the axis runs; the walk below
        // depends on that.
        gaps.emplace_back(forward ? q : q - FGapSize, forward ? q + FGapSize : q);
    }
    // Breaks listed by ascending value run against the pixels on a normal vertical axis, so the
    // gaps are sorted before the line is walked.
    std::sort(gaps.begin(), gaps.end());
    int from = Sender->IStartPos;
    for (const auto& [a, b] : gaps) {
        if (a > from)
            Sender->DrawLineSegment(from, a);
        // Taking the larger value keeps overlapping gaps from moving the pen back. A line from 0
        // to 100 with gaps 40 to 45 and 70 to 75 is drawn as 0 to 40, 45 to 70 and 75 to 100.
        from = std::max(from, b);
    }
    if (from < Sender->IEndPos)
        Sender->DrawLineSegment(from, Sender->IEndPos);
}

// Marks both sides of the gap with a short line across the axis. Edge is the side with the lower
// pixel, and the pen is the one ChartEvent has assigned.
void TAxisBreaksTool::DrawTicks(int Edge)
{
    TCanvas3D* canvas = ParentPanel()->Canvas();
    const int pos = Axis()->FPosAxis;
    for (int e : {Edge, Edge + FGapSize}) {
        if (Axis()->Horizontal())
            canvas->Line(e, pos - 5, e, pos + 5);
        else
            canvas->Line(pos - 5, e, pos + 5, e);
    }
}

// Draws the outline that DrawZigZag left in tmpPoints and empties the list, as the points of the
// next break would otherwise be added to this band.
void TAxisBreaksTool::DrawPolygon()
{
    TCustomDuzPanel* chart = ParentPanel();
    TCanvas3D* canvas = chart->Canvas();
    const TRect C = chart->ChartRect;
    // One pixel inside the chart area on each side, so the band stays off its border.
    const TRect clip{C.Left + 1, C.Top + 1, C.Right - 1, C.Bottom - 1};
    canvas->AssignBrush(Brush());
    if (chart->View3D()) {
        canvas->ClipCube(clip, 0, 0);
        canvas->PolygonWithZ(tmpPoints.data(), int(tmpPoints.size()), 0);
    } else {
        canvas->ClipRectangle(clip);
        canvas->Polygon(tmpPoints.data(), int(tmpPoints.size()));
    }
    canvas->UnClipRectangle();
    tmpPoints.clear();
}

void TAxisBreaksTool::DrawZigZag(int Position, int Amplitude)
{
    TCustomDuzPanel* chart = ParentPanel();
    TCanvas3D* canvas = chart->Canvas();
    const bool horizontal = Axis()->Horizontal();
    // The lower pixel side of the gap, whichever way the axis runs, so the other side is e +
    // FGapSize.
    const int e = GapAfterStart() ? Position : Position - FGapSize;
    DrawTicks(e);
    const TRect C = chart->ChartRect;
    // The band's ends across the chart, from the axis side to the far side.
    int axisSide, farSide;
    if (horizontal) {
        // The walk starts from a point 5 pixels outside the chart area on the axis side.
        axisSide = canvas->Calculate3DPosition(e, C.Bottom + 5, 0).Y;
        farSide = canvas->Calculate3DPosition(e, C.Top, 0).Y;
    } else {
        axisSide = canvas->Calculate3DPosition(C.Left - 5, e, 0).X;
        farSide = canvas->Calculate3DPosition(C.Right, e, 0).X;
    }
    const int dir = farSide >= axisSide ? 1 : -1;
    const int steps = std::abs(farSide - axisSide);
    int s = 0;
    bool rising = true;
    // Moves s along a triangle wave between 0 and Amplitude, resting one step at each turn. For an
    // Amplitude of 5 it runs 0 1 2 3 4 5 5 4 3 2 1 0 0 1. The rest makes the wave run back through
    // the same values when rising is flipped.
    auto advance = [&] {
        if (rising) {
            if (s < Amplitude)
                ++s;
            else
                rising = false;
        } else if (s > 0) {
            --s;
        } else {
            rising = true;
        }
    };
    // Swaps the coordinates for a vertical axis, so that one walk serves both orientations.
    auto vertex = [&](int across, int along) {
        tmpPoints.push_back(horizontal ? TPoint{across, along} : TPoint{along, across});
    };
    for (int k = 0; k <= steps; ++k) {
        // The edge stays straight, with s at 0, for the first 10 steps from the axis side.
        if (k > 10)
            advance();
        // On the slopes no points are stored, as the polygon joins the turning points with
        // straight lines.
        if (s == 0 || s == Amplitude || k == 0 || k == steps)
            vertex(e + s, axisSide + dir * k);
    }
    vertex(e + s + FGapSize, farSide);
    // The second edge returns to the axis side, FGapSize further on. Flipping the direction sends
    // s back through the values of the first edge, so the two edges match in shape.
    rising = !rising;
    for (int k = steps; k >= 0; --k) {
        if (horizontal ? k > 10 : k >= 10)
            advance();
        if (s == 0 || s == Amplitude || k == 0 || k == steps)
            vertex(e + s + FGapSize, axisSide + dir * k);
    }
    DrawPolygon();
}

void TAxisBreaksTool::DrawStraight(int Position)
{
    TCustomDuzPanel* chart = ParentPanel();
    TCanvas3D* canvas = chart->Canvas();
    const bool horizontal = Axis()->Horizontal();
    const int e = GapAfterStart() ? Position : Position - FGapSize;
    DrawTicks(e);
    canvas->AssignBrush(Brush());
    const TRect C = chart->ChartRect;
    const int w = Pen()->Width();
    TRect R;
    if (horizontal) {
        const int top = canvas->Calculate3DPosition(e, C.Top, 0).Y;
        const int bottom = canvas->Calculate3DPosition(e, C.Bottom, 0).Y;
        // The rectangle is longer than the chart area by the pen's width and more, so its short
        // sides fall outside the clip and the long sides remain as the lines of the break.
        R = {e, top - w, e + FGapSize, bottom + 5 + w};
    } else {
        const int left = canvas->Calculate3DPosition(Axis()->FPosAxis, e, 0).X;
        const int right = canvas->Calculate3DPosition(C.Right, e, 0).X;
        R = {left - 5 - w, e, right + w, e + FGapSize};
    }
    const TRect clip{C.Left + 1, C.Top + 1, C.Right - 1, C.Bottom - 1};
    if (chart->View3D()) {
        canvas->ClipCube(clip, 0, 0);
        canvas->RectangleWithZ(R, 0);
    } else {
        canvas->ClipRectangle(clip);
        canvas->Rectangle(R);
    }
    canvas->UnClipRectangle();
}

// The two zigzag styles differ just in amplitude, 5 or 15 pixels. With tabNone no band is drawn,
// yet the gap stays in the scale and in the axis line.
void TAxisBreaksTool::DrawBreak(const TAxisBreak* Break)
{
    const int a = Axis()->CalcPosValue(Break->StartValue());
    switch (Break->AxisBreakStyle()) {
    case tabSmallZigZag: DrawZigZag(a, 5); break;
    case tabZigZag: DrawZigZag(a, 15); break;
    case tabLine: DrawStraight(a); break;
    case tabNone: break;
    }
}

void TAxisBreaksTool::ChartEvent(TChartToolEvent AEvent)
{
    TCustomAxisPanel* chart = ParentChart();
    TChartAxis* axis = Axis();
    // The drawing methods use the canvas and the axis without testing them, so both are tested
    // here.
    if (AEvent == cteAfterDraw && Active() && chart && chart->Canvas() && axis) {
        chart->Canvas()->AssignVisiblePen(Pen());
        for (int i = 0; i < FBreaks->Count(); ++i) {
            const TAxisBreak* b = FBreaks->Get(i);
            // The start decides: a break that begins below the visible minimum gets no band, even
            // when its end is in view.
            if (b->Effective() && axis->Minimum() <= b->StartValue() && b->StartValue() <= axis->Maximum())
                DrawBreak(b);
        }
    }
    TDuzCustomToolAxis::ChartEvent(AEvent);
}

}  // namespace duz
