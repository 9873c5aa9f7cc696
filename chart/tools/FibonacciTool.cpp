// Fibonacci arcs, fans and retracements over a series' axes.
#include "chart/tools/FibonacciTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "platform/text/Format.h"

#include <cmath>

namespace duz {

// Draws the trend line and its percentage levels straight onto the canvas after the chart has been
// drawn. ChartEvent checks that chart, canvas and both axes exist and then calls Draw, which
// clips, draws the trend, sets the anchor ISp and runs DrawLevel for each level. Points are kept
// in axis values and turned into pixels by AxisPoint at each drawing, so they follow zoom and
// scroll. In the other direction, a change to a level or its pen climbs from the item through its
// collection to the tool, which repaints.
const TEnumType TFibonacciStyleType{"TFibonacciStyle", {"fsArc", "fsFan", "fsRetracement"}};

namespace {
// Percentages, not fractions: DrawLevel divides by 100.
constexpr double kDefaultLevels[] = {38.2, 50, 61.8};
}

// --- levels ------------------------------------------------------------------------------------

TFibonacciItem::TFibonacciItem(TCollection* Collection)
    : TCollectionItem(Collection), FPen(std::make_unique<TDuzPen>([this](TObject*) { Changed(); }))
{
}

TFibonacciItem::~TFibonacciItem() = default;

void TFibonacciItem::Publish(TPublisher& p)
{
    // Pen is handed out as the item's own object, while setting it goes through SetPen, which
    // assigns into that object and keeps its change callback.
    auto b = p.For<TFibonacciItem>();
    b.Object<TDuzPen>("Pen", &TFibonacciItem::Pen, [](TFibonacciItem& t, TDuzPen* v) { t.SetPen(v); });
    b.Float("Value", &TFibonacciItem::Value, &TFibonacciItem::SetValue).FloatDefault(0);
}
DUZ_IMPLEMENT_CLASS(TFibonacciItem, TCollectionItem)

void TFibonacciItem::Assign(const TPersistent* Source)
{
    // The base class gets only sources of another type; a level is dealt with here in full.
    auto* s = dynamic_cast<const TFibonacciItem*>(Source);
    if (!s) {
        TCollectionItem::Assign(Source);
        return;
    }
    FPen->Assign(s->FPen.get());
    FValue = s->FValue;
}

// Null when the item has no collection, sits in one of another type, or the collection has no tool
// as owner. Callers must test the result.
TFibonacciTool* TFibonacciItem::Tool() const
{
    auto* levels = dynamic_cast<TFibonacciLevels*>(Collection());
    return levels ? levels->ITool() : nullptr;
}

// Reached from the pen's callback as well as from SetValue. An item outside a tool has nothing to
// repaint, so the call then does nothing.
void TFibonacciItem::Changed()
{
    if (TFibonacciTool* tool = Tool())
        tool->LevelChanged();
}

void TFibonacciItem::SetPen(const TDuzPen* Value)
{
    FPen->Assign(Value);
}

void TFibonacciItem::SetValue(double Value)
{
    if (DuzSetValue(FValue, Value))
        Changed();
}

TFibonacciLevels::TFibonacciLevels(TFibonacciTool* AOwner)
    : TOwnedCollection(AOwner, TFibonacciItem::StaticClassInfo())
{
}

DUZ_IMPLEMENT_CLASS_F(TFibonacciLevels, TOwnedCollection, nullptr)

TFibonacciTool* TFibonacciLevels::ITool() const
{
    return dynamic_cast<TFibonacciTool*>(GetOwner());
}

// The cast holds because the constructor names TFibonacciItem as the collection's item class. The
// value is set once the item is in the collection, so that Changed can find the tool.
TFibonacciItem* TFibonacciLevels::AddLevel(double Value)
{
    auto* item = static_cast<TFibonacciItem*>(Add());
    item->SetValue(Value);
    return item;
}

// --- the tool ------------------------------------------------------------------------------------

TFibonacciTool::TFibonacciTool(TComponent* AOwner)
    : TDuzCustomToolSeries(AOwner),
      FLabelsFont(std::make_unique<TDuzFont>(ChangeHandler())),
      FLevels(std::make_unique<TFibonacciLevels>(this)),
      FTrendPen(std::make_unique<TDuzPen>(ChangeHandler()))
{
    FTrendPen->SetColor(0x0000FF);
    // Needs FLevels, which the initialiser list has already made.
    CreateDefaultLevels();
}

TFibonacciTool::~TFibonacciTool() = default;

void TFibonacciTool::Publish(TPublisher& p)
{
    using T = TFibonacciTool;
    // The defaults match the field initialisers in the class; keep both in step.
    auto b = p.For<T>();
    b.Boolean("Active", &T::Active, &T::SetActive).Default(1);
    b.Enum("DrawStyle", TFibonacciStyleType, &T::DrawStyle, &T::SetDrawStyle).Default(fsArc);
    b.Float("EndX", &T::EndX, &T::SetEndX).FloatDefault(0);
    b.Float("EndY", &T::EndY, &T::SetEndY).FloatDefault(0);
    b.Integer("LabelsAngle", &T::LabelsAngle, &T::SetLabelsAngle).Default(90);
    b.Object<TDuzFont>("LabelsFont", &T::LabelsFont, [](T& t, TDuzFont* v) { t.SetLabelsFont(v); });
    b.Object<TFibonacciLevels>("Levels", &T::Levels, [](T& t, TFibonacciLevels* v) { t.SetLevels(v); });
    b.Object<TDuzPen>("Pen", [](T& t) { return t.Pen(); }, [](T& t, TDuzPen* v) { t.SetPen(v); });
    b.Component<TChartSeries>("Series", &T::Series, &T::SetSeries);
    b.Boolean("ShowLabels", &T::ShowLabels, &T::SetShowLabels).Default(1);
    b.Float("StartX", &T::StartX, &T::SetStartX).FloatDefault(0);
    b.Float("StartY", &T::StartY, &T::SetStartY).FloatDefault(0);
    b.Object<TDuzPen>("TrendPen", &T::TrendPen, [](T& t, TDuzPen* v) { t.SetTrendPen(v); });
}
DUZ_IMPLEMENT_CLASS(TFibonacciTool, TDuzCustomToolSeries)

QString TFibonacciTool::Description() const
{
    return DuzMsg_Fibonacci;
}

QString TFibonacciTool::LongDescription() const
{
    return DuzMsg_FibonacciDesc;
}

void TFibonacciTool::Assign(const TPersistent* Source)
{
    // ISp is left out, as Draw sets it again before any level uses it.
    if (auto* s = dynamic_cast<const TFibonacciTool*>(Source)) {
        FDrawStyle = s->FDrawStyle;
        FEndX = s->FEndX;
        FEndY = s->FEndY;
        FLabelsAngle = s->FLabelsAngle;
        FLabelsFont->Assign(s->FLabelsFont.get());
        FLevels->Assign(s->FLevels.get());
        FShowLabels = s->FShowLabels;
        FStartX = s->FStartX;
        FStartY = s->FStartY;
        FTrendPen->Assign(s->FTrendPen.get());
    }
    TDuzCustomToolSeries::Assign(Source);
}

void TFibonacciTool::SetDrawStyle(TFibonacciStyle Value)
{
    if (DuzSetValue(FDrawStyle, Value))
        Repaint();
}

void TFibonacciTool::SetLabelsFont(const TDuzFont* Value)
{
    FLabelsFont->Assign(Value);
}

void TFibonacciTool::SetLevels(const TFibonacciLevels* Value)
{
    // The tool keeps its own collection object, whose owner is this tool; replacing it would cut
    // the path that level changes take to Repaint.
    FLevels->Assign(Value);
}

void TFibonacciTool::SetTrendPen(const TDuzPen* Value)
{
    FTrendPen->Assign(Value);
}

void TFibonacciTool::CreateDefaultLevels()
{
    // Levels already there are dropped, so calling this again resets the list to 38.2, 50 and 61.8
    // instead of adding to it.
    FLevels->Clear();
    for (double v : kDefaultLevels)
        FLevels->AddLevel(v);
}

// Both axes must exist; ChartEvent tests them before drawing, but a direct caller has to do so
// itself.
TPoint TFibonacciTool::AxisPoint(double X, double Y) const
{
    return {GetHorizAxis()->CalcPosValue(X), GetVertAxis()->CalcPosValue(Y)};
}

// The trend's length in pixels. Each axis has its own scale, so the two distances are converted
// first and combined afterwards: 30 pixels across and 40 up or down give 50.
double TFibonacciTool::Radius() const
{
    const double dx = GetHorizAxis()->CalcSizeValue(std::abs(FEndX - FStartX));
    const double dy = GetVertAxis()->CalcSizeValue(std::abs(FEndY - FStartY));
    return std::sqrt(dx * dx + dy * dy);
}

void TFibonacciTool::ClipDrawingRegion()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart->CanClip())
        return;
    // Without a series the whole chart rectangle is the limit; with one, the part its own two axes
    // span, which can be smaller when axes share the chart.
    TRect R = chart->ChartRect;
    if (Series()) {
        const TChartAxis* h = GetHorizAxis();
        const TChartAxis* v = GetVertAxis();
        R = {h->IStartPos, v->IStartPos, h->IEndPos, v->IEndPos};
    }
    chart->Canvas()->ClipCube(R, 0, chart->Width3D);
}

void TFibonacciTool::DrawLabel(const TPoint& P, double Value, bool Rotated)
{
    if (!FShowLabels)
        return;
    TCanvas3D* canvas = ParentChart()->Canvas();
    canvas->AssignFont(FLabelsFont.get());
    const QString text = FloatToStr(Value);
    if (Rotated)
        canvas->RotateLabel(P.X, P.Y, text, FLabelsAngle);
    else
        canvas->TextOut(P.X, P.Y, text);
}

void TFibonacciTool::DrawLevel(int Index)
{
    TFibonacciItem* level = FLevels->Get(Index);
    const double v = level->Value();
    TCanvas3D* canvas = ParentChart()->Canvas();
    canvas->AssignVisiblePen(level->Pen());
    // Keeps the arcs from being filled over the chart.
    canvas->Brush()->SetStyle(bsClear);
    switch (FDrawStyle) {
    case fsArc: {
        // A share of the trend's length: with a radius of 50, level 38.2 gives 19.1, rounded to 19
        // pixels.
        const int r = DuzRound(Radius() * v / 100.0);
        const TRect square{ISp.X - r, ISp.Y - r, ISp.X + r, ISp.Y + r};
        if (FEndY > FStartY)
            canvas->Arc(square, 0, 180);
        else
            // The whole circle, asked for as a full turn: equal angles close the arc on the
            // plain canvas but sweep nothing on the antialiasing one.
            canvas->Arc(square, 180, 540);
        DrawLabel({ISp.X - r, ISp.Y}, v, true);
        break;
    }
    case fsFan: {
        // A vertical trend has no slope: no fan can be drawn from it.
        if (FEndX == FStartX)
            return;
        TChartSeries* s = Series();
        // The fan reaches to the last value in the series' list, or to the trend's end point when
        // there is no series or it is empty.
        const double x = s && s->Count() > 0 ? s->NotMandatoryValueList()->Last() : FEndX;
        // The level is the part of the slope taken away: 0 is the trend itself and 100 is
        // horizontal. From (0, 0) to (10, 100), level 38.2 leaves 6.18 of slope 10, so y is 61.8
        // at x 10.
        const double slope = (100.0 - v) * ((FEndY - FStartY) / (FEndX - FStartX)) / 100.0;
        // Extreme inputs can overflow here, hence the test before the value is turned into pixels.
        const double y = (x - FStartX) * slope + FStartY;
        if (!std::isfinite(y))
            return;
        const TPoint P = AxisPoint(x, y);
        canvas->Line(ISp, P);
        DrawLabel(P, v, true);
        break;
    }
    case fsRetracement: {
        const double range = std::abs(FStartY - FEndY) * v / 100.0;
        // Counted up from the lower of the two values, whichever way the trend runs: between 100
        // and 200, level 38.2 lies at 138.2.
        const double y = FStartY > FEndY ? FEndY + range : FStartY + range;
        canvas->Line(AxisPoint(FStartX, y), AxisPoint(FEndX, y));
        DrawLabel(AxisPoint(FStartX, y), v, false);
        break;
    }
    }
}

void TFibonacciTool::Draw()
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    ClipDrawingRegion();
    canvas->SetBackMode(cbmTransparent);
    if (FTrendPen->Visible()) {
        canvas->AssignVisiblePen(FTrendPen.get());
        if (FDrawStyle == fsRetracement) {
            canvas->Line(AxisPoint(FStartX, FStartY), AxisPoint(FEndX, FStartY));
            canvas->Line(AxisPoint(FStartX, FEndY), AxisPoint(FEndX, FEndY));
            if (FShowLabels) {
                canvas->AssignFont(FLabelsFont.get());
                // The higher value is marked 100 and the lower 0, which agrees with how DrawLevel
                // counts its levels.
                const bool down = FStartY >= FEndY;
                const TPoint atStart = AxisPoint(FEndX, FStartY);
                const TPoint atEnd = AxisPoint(FEndX, FEndY);
                canvas->TextOut(atStart.X, atStart.Y, down ? QStringLiteral("100") : QStringLiteral("0"));
                canvas->TextOut(atEnd.X, atEnd.Y, down ? QStringLiteral("0") : QStringLiteral("100"));
            }
        } else {
            canvas->Line(AxisPoint(FStartX, FStartY), AxisPoint(FEndX, FEndY));
        }
    }
    const TPoint start = AxisPoint(FStartX, FStartY);
    const TPoint end = AxisPoint(FEndX, FEndY);
    // Compared in pixels: points that differ in value but fall on the same pixel give no levels
    // either.
    if (FLevels->Count() > 0 && start != end) {
        // Must be set before the loop, since DrawLevel takes the arcs' centre and the fans' origin
        // from it.
        ISp = FDrawStyle == fsArc ? end : start;
        for (int i = 0; i < FLevels->Count(); ++i)
            DrawLevel(i);
    }
    // Lifts the clipping so that it does not cut off what is drawn next.
    canvas->UnClipRectangle();
}

void TFibonacciTool::ChartEvent(TChartToolEvent AEvent)
{
    TDuzCustomToolSeries::ChartEvent(AEvent);
    if (AEvent == cteAfterDraw && ParentChart() && ParentChart()->Canvas() && GetHorizAxis() && GetVertAxis())
        Draw();
}

}  // namespace duz
