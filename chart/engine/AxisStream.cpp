// What a chart file stores of an axis: its published properties, the custom label list
// ("Items") and the grid's zero depth ("ZZero").
#include "chart/engine/Axis.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzStream.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/DuzPanel.h"

#include <QDataStream>
#include <QIODevice>

#include <cstdint>

namespace duz {

// The enum setters below cast a plain number to the enum, so the names have to stand in the same
// order as the enumerators. A new alignment or position needs its name at the matching place, or
// files would load a different choice.
const TEnumType TAxisLabelAlignType{"TAxisLabelAlign", {"alDefault", "alOpposite", "alCenter"}};
const TEnumType TAxisLabelsPositionType{"TAxisLabelsPosition",
                                        {"lpAtTick", "lpBeforeTick", "lpAfterTick", "lpCenter"}};

// --- grid pen

void TAxisGridPen::DefineProperties(TFiler& Filer)
{
    // The base pen defines its own entries first, then the grid adds ZZero. With IDefaultZ 100 and
    // a depth of 0 the flag is written; with a default of 0, or a depth of 40, it is not. Only
    // true is ever written, and reading it sets the depth to 0, while a false leaves the depth
    // alone.
    TDuzPen::DefineProperties(Filer);
    // A depth of 0 is not written as a real, so a default of 100 would come back.
    Filer.DefineProperty(
        QStringLiteral("ZZero"), [this](TReader& r) { if (r.ReadBoolean()) SetZPosition(0); },
        [](TWriter& w) { w.WriteBoolean(true); }, IDefaultZ != 0 && ZPosition() == 0);
}

void TAxisGridPen::Publish(TPublisher& p)
{
    auto b = p.For<TAxisGridPen>();
    // 12632256 is 192 * 65536 + 192 * 256 + 192, so red, green and blue are all 192 and the byte
    // order of the channels does not matter.
    b.Color("Color", &TPen::Color, &TPen::SetColor).Default(12632256);  // silver
    b.Boolean("DrawAlways", &TAxisGridPen::DrawAlways, &TAxisGridPen::SetDrawAlways).Default(0);
    b.Integer("DrawEvery", &TAxisGridPen::DrawEvery, &TAxisGridPen::SetDrawEvery).Default(1);
    // The depth is compared with the pen's own IDefaultZ and not with a fixed number, so two grids
    // with different defaults can leave out different depths. A grid moved to exactly 0 also
    // depends on the ZZero entry from DefineProperties.
    b.Float("ZPosition", &TAxisGridPen::ZPosition, &TAxisGridPen::SetZPosition)
        .StoredBy<TAxisGridPen>([](const TAxisGridPen& g) { return g.ZPosition() != g.IDefaultZ; });
}

// --- axis title

const TEnumType TAxisTitlePositionType{"TAxisTitlePosition", {"tpStart", "tpCenter", "tpEnd"}};

void TChartAxisTitle::Publish(TPublisher& p)
{
    auto b = p.For<TChartAxisTitle>();
    // The default angle belongs to each title, so the test compares with DefaultAngle. A title
    // with a default of 90 leaves out 90 but stores 0, which a fixed default of 0 would lose.
    b.Integer("Angle", &TChartAxisTitle::Angle, &TChartAxisTitle::SetAngle)
        .StoredBy<TChartAxisTitle>([](const TChartAxisTitle& t) { return t.Angle() != t.DefaultAngle; });
    // Caption can be read and set by name but never goes into the file. Text is the entry that
    // carries the title's string there.
    b.String("Caption", &TChartAxisTitle::Caption, &TChartAxisTitle::SetCaption).NeverStored();
    b.Enum("Position", TAxisTitlePositionType, [](const TChartAxisTitle& t) { return t.Position; },
           [](TChartAxisTitle& t, std::int64_t v) { t.Position = TAxisTitlePosition(v); })
        .Default(tpCenter);
    b.String("Text", &TChartAxisTitle::Text, &TChartAxisTitle::SetText);
}

// --- label item

void TAxisItem::Publish(TPublisher& p)
{
    auto b = p.For<TAxisItem>();
    // The format is written only for items where HasFormat() is true, so a plain custom label
    // costs no more than its text and value.
    b.Object<TAxisLabelsFormat>("Format", &TAxisItem::Format,
                                [](TAxisItem& i, TAxisLabelsFormat* v) { i.SetFormat(v); })
        .StoredBy<TAxisItem>([](const TAxisItem& i) { return i.HasFormat(); });
    b.String("Text", &TAxisItem::Text, &TAxisItem::SetText);
    // The label's place on the axis is published with the Double kind, while the other floats in
    // this file leave the kind at its default.
    b.Float("Value", &TAxisItem::Value, &TAxisItem::SetValue, TFloatKind::Double);
}

// --- label settings (the axis stores them under its own Labels* names)

void TAxisLabels::Publish(TPublisher& p)
{
    // These defaults agree with those of the axis's Labels* properties further down, such as 10
    // for both MarginToAxis and LabelsMarginToAxis. The two lists describe the same settings under
    // two names, so a default changed here has to change there as well.
    auto b = p.For<TAxisLabels>();
    b.Enum("Align", TAxisLabelAlignType, [](const TAxisLabels& l) { return l.Align; },
           [](TAxisLabels& l, std::int64_t v) {
               // Changed() runs only when DuzSetValue returns true. Style and Position below
               // follow the same pattern, while the setters that only assign a member leave any
               // reaction to that member.
               if (DuzSetValue(l.Align, TAxisLabelAlign(v)))
                   l.Changed();
           })
        .Default(alDefault);
    b.Boolean("Alternate", [](const TAxisLabels& l) { return l.Alternate; },
              [](TAxisLabels& l, bool v) { l.Alternate = v; })
        .Default(0);
    b.Integer("Angle", &TAxisLabels::Angle, &TAxisLabels::SetAngle).Default(0);
    b.Boolean("Behind", [](const TAxisLabels& l) { return l.Behind; }, [](TAxisLabels& l, bool v) { l.Behind = v; })
        .Default(0);
    b.Boolean("Exponent", [](const TAxisLabels& l) { return l.Exponent; },
              [](TAxisLabels& l, bool v) { l.Exponent = v; })
        .Default(0);
    // Font, Format and Selected have no setter here: code that finds them by name gets the object
    // and edits it in place. The axis writes LabelsFormat and LabelsSelected itself, so storing
    // them here too would put them in the file twice.
    b.Object<TDuzFont>("Font", [](TAxisLabels& l) { return l.Font(); }, nullptr).NeverStored();
    b.Object<TAxisLabelsFormat>("Format", [](TAxisLabels& l) { return l.Format(); }, nullptr).NeverStored();
    b.Boolean("GridIgnoresLabelSize", [](const TAxisLabels& l) { return l.GridIgnoresLabelSize; },
              [](TAxisLabels& l, bool v) { l.GridIgnoresLabelSize = v; })
        .Default(0);
    b.Integer("MarginToAxis", [](const TAxisLabels& l) { return l.MarginToAxis; },
              [](TAxisLabels& l, int v) { l.MarginToAxis = v; })
        .Default(10);
    b.Boolean("MultiLine", [](const TAxisLabels& l) { return l.MultiLine; },
              [](TAxisLabels& l, bool v) { l.MultiLine = v; })
        .Default(0);
    b.Boolean("OnAxis", [](const TAxisLabels& l) { return l.OnAxis; }, [](TAxisLabels& l, bool v) { l.OnAxis = v; })
        .Default(1);
    b.Boolean("RoundFirst", [](const TAxisLabels& l) { return l.RoundFirst; },
              [](TAxisLabels& l, bool v) { l.RoundFirst = v; })
        .Default(1);
    b.Object<TDuzSelected>("Selected", [](TAxisLabels& l) { return l.Selected(); }, nullptr).NeverStored();
    b.Integer("Separation", &TAxisLabels::Separation, &TAxisLabels::SetSeparation).Default(10);
    b.Integer("Size", [](const TAxisLabels& l) { return l.Size; }, [](TAxisLabels& l, int v) { l.Size = v; })
        .Default(0);
    b.Enum("Style", TAxisLabelStyleType, [](const TAxisLabels& l) { return l.Style; },
           [](TAxisLabels& l, std::int64_t v) {
               if (DuzSetValue(l.Style, TAxisLabelStyle(v)))
                   l.Changed();
           })
        .Default(talAuto);
    b.Enum("Position", TAxisLabelsPositionType, [](const TAxisLabels& l) { return l.Position; },
           [](TAxisLabels& l, std::int64_t v) {
               if (DuzSetValue(l.Position, TAxisLabelsPosition(v)))
                   l.Changed();
           })
        .Default(lpAtTick);
    b.Boolean("UseImages", [](const TAxisLabels& l) { return l.UseImages; },
              [](TAxisLabels& l, bool v) { l.UseImages = v; })
        .Default(1);
    b.Boolean("Visible", &TAxisLabels::Visible, &TAxisLabels::SetVisible).Default(1);
}

// --- axis

namespace {
// Direction and side are the chart's choice for its six axes; other axes store them.
bool StoresDirection(const TChartAxis& a)
{
    // An axis with a master is stored with its direction and side at once, before the chart is
    // looked at, so this holds even when it has no parent chart.
    if (a.Master())
        return true;
    const TCustomAxisPanel* chart = a.ParentChart();
    // The chart's own axes hold places 0 to 5. An axis at 5 is not stored with its direction, the
    // first added one at 6 is. Without a chart the answer is false. Anything that puts another
    // axis among the first six would break this test.
    return chart && chart->Axes().IndexOf(&a) >= 6;
}
}  // namespace

void TChartAxis::LoadRangeEnd(bool IsMaximum, double Value)
{
    double& end = IsMaximum ? FMaximum : FMinimum;
    // The comparison is exact, so loading the value the axis already has does not reach
    // ChangedAxisScale(), while the smallest difference does.
    if (end == Value)
        return;
    end = Value;
    ChangedAxisScale();
}

void TChartAxis::Publish(TPublisher& p)
{
    auto b = p.For<TChartAxis>();
    b.Boolean("Automatic", &TChartAxis::Automatic, &TChartAxis::SetAutomatic).Default(1);
    b.Boolean("AutomaticMaximum", &TChartAxis::AutomaticMaximum, &TChartAxis::SetAutomaticMaximum).Default(1);
    b.Boolean("AutomaticMinimum", &TChartAxis::AutomaticMinimum, &TChartAxis::SetAutomaticMinimum).Default(1);
    // Assign copies the settings into the pen the axis already has, so the axis keeps its own
    // object and does not take over the one passed in. Grid, LabelsFormat, MinorGrid, the tick
    // pens and Title are set the same way.
    b.Object<TChartAxisPen>("Axis", &TChartAxis::AxisPen,
                            [](TChartAxis& a, TChartAxisPen* v) { a.AxisPen()->Assign(v); });
    b.String("AxisValuesFormat", [](const TChartAxis& a) { return a.AxisValuesFormat; },
             [](TChartAxis& a, const QString& v) { a.AxisValuesFormat = v; })
        .StoredBy<TChartAxis>([](const TChartAxis& a) { return a.AxisValuesFormat != DuzMsg_DefValueFormat; });
    b.String("DateTimeFormat", [](const TChartAxis& a) { return a.DateTimeFormat; },
             [](TChartAxis& a, const QString& v) { a.DateTimeFormat = v; });
    b.Float("EndPosition", [](const TChartAxis& a) { return a.EndPosition; },
            [](TChartAxis& a, double v) { a.EndPosition = v; })
        .StoredBy<TChartAxis>([](const TChartAxis& a) { return a.EndPosition != 100; });
    b.Boolean("ExactDateTime", [](const TChartAxis& a) { return a.ExactDateTime; },
              [](TChartAxis& a, bool v) { a.ExactDateTime = v; })
        .Default(1);
    b.Object<TAxisGridPen>("Grid", &TChartAxis::Grid, [](TChartAxis& a, TAxisGridPen* v) { a.Grid()->Assign(v); });
    // The centred flag lives in the grid pen, but it is published here under the axis.
    // TAxisGridPen::Publish does not list it, so removing this entry would drop it from the file.
    b.Boolean("GridCentered", [](const TChartAxis& a) { return a.Grid()->Centered(); },
              [](TChartAxis& a, bool v) { a.Grid()->SetCentered(v); })
        .Default(0);
    // StoresDirection decides for both Horizontal and OtherSide. For the six standard axes neither
    // is written, so loading a file leaves the direction and side the chart gave them.
    b.Boolean("Horizontal", &TChartAxis::Horizontal, &TChartAxis::SetHorizontal).StoredBy<TChartAxis>(StoresDirection);
    b.Float("Increment", &TChartAxis::Increment, &TChartAxis::SetIncrement);
    b.Boolean("Inverted", &TChartAxis::Inverted, [](TChartAxis& a, bool v) { a.SetInverted(v); }).Default(0);
    b.Boolean("Labels", &TChartAxis::Labels, &TChartAxis::SetLabels).Default(1);
    b.Enum("LabelsAlign", TAxisLabelAlignType, [](const TChartAxis& a) { return a.LabelsAlign; },
           [](TChartAxis& a, std::int64_t v) { a.LabelsAlign = TAxisLabelAlign(v); })
        .Default(alDefault);
    b.Boolean("LabelsAlternate", [](const TChartAxis& a) { return a.LabelsAlternate; },
              [](TChartAxis& a, bool v) { a.LabelsAlternate = v; })
        .Default(0);
    b.Integer("LabelsAngle", &TChartAxis::LabelsAngle, &TChartAxis::SetLabelsAngle).Default(0);
    b.Boolean("LabelsBehind", [](const TChartAxis& a) { return a.LabelsBehind; },
              [](TChartAxis& a, bool v) { a.LabelsBehind = v; })
        .Default(0);
    b.Boolean("LabelsExponent", [](const TChartAxis& a) { return a.LabelsExponent; },
              [](TChartAxis& a, bool v) { a.LabelsExponent = v; })
        .Default(0);
    b.Object<TAxisLabelsFormat>("LabelsFormat", &TChartAxis::LabelsFormat,
                                [](TChartAxis& a, TAxisLabelsFormat* v) { a.LabelsFormat()->Assign(v); });
    b.Boolean("LabelsGridIgnoresLabelSize", [](const TChartAxis& a) { return a.LabelsGridIgnoresLabelSize; },
              [](TChartAxis& a, bool v) { a.LabelsGridIgnoresLabelSize = v; })
        .Default(0);
    // The published name differs from the member: LabelsMarginToAxis in the file is LabelsMargin
    // in the code. Files are matched by the published name, so the member can be renamed but the
    // string cannot.
    b.Integer("LabelsMarginToAxis", [](const TChartAxis& a) { return a.LabelsMargin; },
              [](TChartAxis& a, int v) { a.LabelsMargin = v; })
        .Default(10);
    b.Boolean("LabelsMultiLine", [](const TChartAxis& a) { return a.LabelsMultiLine; },
              [](TChartAxis& a, bool v) { a.LabelsMultiLine = v; })
        .Default(0);
    b.Boolean("LabelsOnAxis", [](const TChartAxis& a) { return a.LabelsOnAxis; },
              [](TChartAxis& a, bool v) { a.LabelsOnAxis = v; })
        .Default(1);
    b.Enum("LabelsPosition", TAxisLabelsPositionType, [](const TChartAxis& a) { return a.LabelsPosition; },
           [](TChartAxis& a, std::int64_t v) { a.LabelsPosition = TAxisLabelsPosition(v); })
        .Default(lpAtTick);
    // The hover look of the labels, stored once it was made.
    b.Object<TDuzSelected>("LabelsSelected", [](TChartAxis& a) { return a.Items().Selected(); }, nullptr)
        .StoredBy<TChartAxis>([](const TChartAxis& a) { return const_cast<TChartAxis&>(a).Items().HasSelected(); });
    b.Integer("LabelsSeparation", &TChartAxis::LabelsSeparation, &TChartAxis::SetLabelsSeparation).Default(10);
    b.Integer("LabelsSize", [](const TChartAxis& a) { return a.LabelsSize; },
              [](TChartAxis& a, int v) { a.LabelsSize = v; })
        .Default(0);
    b.Boolean("LabelsUseImages", [](const TChartAxis& a) { return a.LabelsUseImages; },
              [](TChartAxis& a, bool v) { a.LabelsUseImages = v; })
        .Default(1);
    b.Enum("LabelStyle", TAxisLabelStyleType, [](const TChartAxis& a) { return a.LabelStyle; },
           [](TChartAxis& a, std::int64_t v) { a.LabelStyle = TAxisLabelStyle(v); })
        .Default(talAuto);
    b.Boolean("Logarithmic", &TChartAxis::Logarithmic, &TChartAxis::SetLogarithmic).Default(0);
    b.Float("LogarithmicBase", &TChartAxis::LogarithmicBase, &TChartAxis::SetLogarithmicBase)
        .StoredBy<TChartAxis>([](const TChartAxis& a) { return a.LogarithmicBase() != 10; });
    // A maximum is written only when both Automatic and AutomaticMaximum are off; otherwise it is
    // a result of the data and not a setting. Loading goes through LoadRangeEnd, not the public
    // setter, so the order in which the two ends arrive does not matter.
    b.Float("Maximum", &TChartAxis::Maximum, [](TChartAxis& a, double v) { a.LoadRangeEnd(true, v); })
        .StoredBy<TChartAxis>([](const TChartAxis& a) { return !a.Automatic() && !a.AutomaticMaximum(); });
    b.Integer("MaximumOffset", [](const TChartAxis& a) { return a.MaximumOffset; },
              [](TChartAxis& a, int v) { a.MaximumOffset = v; })
        .Default(0);
    b.Boolean("MaximumRound", [](const TChartAxis& a) { return a.MaximumRound; },
              [](TChartAxis& a, bool v) { a.MaximumRound = v; })
        .Default(0);
    // The two ends are judged separately. With Automatic and AutomaticMaximum off but
    // AutomaticMinimum on, the file holds a maximum and no minimum.
    b.Float("Minimum", &TChartAxis::Minimum, [](TChartAxis& a, double v) { a.LoadRangeEnd(false, v); })
        .StoredBy<TChartAxis>([](const TChartAxis& a) { return !a.Automatic() && !a.AutomaticMinimum(); });
    b.Integer("MinimumOffset", [](const TChartAxis& a) { return a.MinimumOffset; },
              [](TChartAxis& a, int v) { a.MinimumOffset = v; })
        .Default(0);
    b.Boolean("MinimumRound", [](const TChartAxis& a) { return a.MinimumRound; },
              [](TChartAxis& a, bool v) { a.MinimumRound = v; })
        .Default(0);
    b.Object<TDuzHiddenPen>("MinorGrid", &TChartAxis::MinorGrid,
                            [](TChartAxis& a, TDuzHiddenPen* v) { a.MinorGrid()->Assign(v); });
    b.Integer("MinorTickCount", [](const TChartAxis& a) { return a.MinorTickCount; },
              [](TChartAxis& a, int v) { a.MinorTickCount = v; })
        .Default(3);
    b.Integer("MinorTickLength", [](const TChartAxis& a) { return a.MinorTickLength; },
              [](TChartAxis& a, int v) { a.MinorTickLength = v; })
        .Default(2);
    b.Object<TTicks>("MinorTicks", &TChartAxis::MinorTicks, [](TChartAxis& a, TTicks* v) { a.MinorTicks()->Assign(v); });
    // The side also matters to ZPosition below, whose stored test uses a different default depth
    // for an axis on the other side.
    b.Boolean("OtherSide", [](const TChartAxis& a) { return a.OtherSide; },
              [](TChartAxis& a, bool v) { a.OtherSide = v; })
        .StoredBy<TChartAxis>(StoresDirection);
    b.Float("PositionPercent", [](const TChartAxis& a) { return a.PositionPercent; },
            [](TChartAxis& a, double v) { a.PositionPercent = v; });
    b.Enum("PositionUnits", TDuzUnitsType, [](const TChartAxis& a) { return a.PositionUnits; },
           [](TChartAxis& a, std::int64_t v) { a.PositionUnits = TDuzUnits(v); })
        .Default(muPercent);
    b.Boolean("RoundFirstLabel", [](const TChartAxis& a) { return a.RoundFirstLabel; },
              [](TChartAxis& a, bool v) { a.RoundFirstLabel = v; })
        .Default(1);
    b.Float("StartPosition", [](const TChartAxis& a) { return a.StartPosition; },
            [](TChartAxis& a, double v) { a.StartPosition = v; });
    // A partner is stored as its index in the chart, since a pointer means nothing in a file. The
    // number is valid only while the chart's axes keep their order. Without a parent chart it
    // reads as -1, and setting any number clears the partner.
    b.Integer("PartnerAxis",
              [](const TChartAxis& a) { return a.ParentChart() ? a.ParentChart()->AxisIndexOf(a.PartnerAxis()) : -1; },
              [](TChartAxis& a, int v) { a.SetPartnerAxis(a.ParentChart() ? a.ParentChart()->AxisAt(v) : nullptr); })
        .StoredBy<TChartAxis>([](const TChartAxis& a) { return a.PartnerAxis() != nullptr; });
    // Shape() is not const, hence the cast. The stored test asks HasShape() and does not call
    // Shape(), so deciding whether to write does not depend on fetching the object.
    b.Object<TAxisBackShape>("Shape", [](const TChartAxis& a) { return const_cast<TChartAxis&>(a).Shape(); },
                             [](TChartAxis& a, TAxisBackShape* v) { a.SetShape(v); })
        .StoredBy<TChartAxis>([](const TChartAxis& a) { return a.HasShape(); });
    // Sub-axes are a nested collection, written inside their owning axis and only when
    // HasSubAxes() says there are some.
    b.Object<TChartCustomAxes>("SubAxes", [](const TChartAxis& a) { return const_cast<TChartAxis&>(a).SubAxes(); },
                               [](TChartAxis& a, TChartCustomAxes* v) { a.SetSubAxes(v); })
        .StoredBy<TChartAxis>([](const TChartAxis& a) { return a.HasSubAxes(); });
    b.Integer("TickInnerLength", [](const TChartAxis& a) { return a.TickInnerLength; },
              [](TChartAxis& a, int v) { a.TickInnerLength = v; })
        .Default(0);
    b.Integer("TickLength", [](const TChartAxis& a) { return a.TickLength; },
              [](TChartAxis& a, int v) { a.TickLength = v; })
        .Default(4);
    b.Boolean("TickOnLabelsOnly", [](const TChartAxis& a) { return a.TickOnLabelsOnly; },
              [](TChartAxis& a, bool v) { a.TickOnLabelsOnly = v; })
        .Default(1);
    b.Object<TTicks>("Ticks", &TChartAxis::Ticks, [](TChartAxis& a, TTicks* v) { a.Ticks()->Assign(v); });
    b.Object<TTicks>("TicksInner", &TChartAxis::TicksInner, [](TChartAxis& a, TTicks* v) { a.TicksInner()->Assign(v); });
    b.Object<TChartAxisTitle>("Title", &TChartAxis::Title,
                              [](TChartAxis& a, TChartAxisTitle* v) { a.Title()->Assign(v); })
        .StoredBy<TChartAxis>([](const TChartAxis& a) { return a.HasTitle(); });
    b.Integer("TitleSize", [](const TChartAxis& a) { return a.TitleSize; },
              [](TChartAxis& a, int v) { a.TitleSize = v; })
        .Default(0);
    b.Boolean("UsePartnerAxis", &TChartAxis::UsePartnerAxis, &TChartAxis::SetUsePartnerAxis).Default(0);
    // The default depends on the kind of axis: ordinary axes are visible, depth axes hidden. A
    // visible ordinary axis gives true != true and is left out; a visible depth axis gives true !=
    // false and is written.
    b.Boolean("Visible", &TChartAxis::Visible, &TChartAxis::SetVisible)
        .StoredBy<TChartAxis>([](const TChartAxis& a) { return a.Visible() != !a.IDepthAxis; });
    b.Float("ZPosition", &TChartAxis::ZPosition, &TChartAxis::SetZPosition)
        .StoredBy<TChartAxis>([](const TChartAxis& a) {
            // A depth axis takes its depth from the chart. A zero depth is kept as 0.01,
            // so anything up to that is the front plane and not written.
            if (a.IDepthAxis)
                return false;
            // On the other side the default depth is 100, else the front plane. A front axis at
            // 0.01 is left out and one at 50 is written; on the other side 100 is left out and
            // 0.01 is written. The limit of 0.011 sits just above 0.01 so that rounding cannot
            // push a front axis over it.
            return a.OtherSide ? a.ZPosition() != 100 : a.ZPosition() > 0.011;
        });
}

void TChartAxis::DefineProperties(TFiler& Filer)
{
    TCollectionItem::DefineProperties(Filer);
    // The label list is written only when it is not automatic. Automatic labels are left out, and
    // a file without this entry does not touch the list on loading.
    Filer.DefineBinaryProperty(
        QStringLiteral("Items"), [this](QIODevice& s) { ReadItems(s); }, [this](QIODevice& s) { WriteItems(s); },
        !FItems.Auto());
}

// The layout is a 32-bit count followed by one property list per item. ReadItems expects exactly
// this, so the two methods have to change together, and a change makes existing files unreadable.
void TChartAxis::WriteItems(QIODevice& Stream) const
{
    const TAxisItems& items = FItems;
    const std::int32_t count = items.Count();
    QDataStream out(&Stream);
    // QDataStream is big-endian unless told otherwise. With this setting a count of 2 is stored as
    // the bytes 02 00 00 00 on every machine.
    out.setByteOrder(QDataStream::LittleEndian);
    out << count;
    // The writer shares the device with the data stream and is made after the count has gone out,
    // so the items follow directly behind those four bytes.
    TWriter w(Stream);
    for (int i = 0; i < items.Count(); ++i) {
        // Each item gets its own list markers, since items differ in length: one may carry a
        // format and the next only text and value.
        w.WriteListBegin();
        w.WriteProperties(items.Get(i));
        w.WriteListEnd();
    }
}

void TChartAxis::ReadItems(QIODevice& Stream)
{
    QDataStream in(&Stream);
    // This must match the order set in WriteItems. Read the other way round, a count of 1 would
    // become 16777216.
    in.setByteOrder(QDataStream::LittleEndian);
    std::int32_t count = 0;
    in >> count;
    // A stream too short for the count, or a count below 1, ends here before anything is changed,
    // so the present items and the automatic flag stay as they are.
    if (in.status() != QDataStream::Ok || count < 1)
        return;
    // The stored list replaces the present one and is not added to it, so loading twice gives no
    // duplicates. Turning the automatic flag off marks the labels as custom, which is also what
    // makes DefineProperties write them on the next save.
    FItems.Clear();
    FItems.SetAuto(false);
    // The reader starts where the count ended, so it has to be made after that read. One reader
    // serves all items, and each pass of the loop carries on where the last one stopped.
    TReader r(Stream);
    for (std::int32_t i = 0; i < count; ++i) {
        // The item joins the list first and is filled afterwards, in file order. The 0 is only a
        // starting value, which remains if the file holds no Value for this item.
        TAxisItem* item = FItems.InternalAdd(0, QString());
        r.ReadListBegin();
        r.ReadProperties(item);
    }
}

}  // namespace duz
