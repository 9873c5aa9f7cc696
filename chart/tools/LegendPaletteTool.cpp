// The legend palette: a small chart of coloured bands drawn into the host chart.
#include "chart/tools/LegendPaletteTool.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/engine/Titles.h"
#include "chart/series/Contour.h"
#include "chart/series/Palette3D.h"

#include <algorithm>
#include <utility>

namespace duz {

// Empty until someone assigns it, so PaletteEntries tests it before calling.
std::function<bool(TChartSeries* Series, std::vector<TLegendPaletteEntry>& Entries)> DuzExtraPaletteEntries;

// The names stand in the order of the TLegendPaletteAxis values; keep both in the same order,
// since Publish uses this table for the Axis property.
const TEnumType TLegendPaletteAxisType{"TLegendPaletteAxis", {"laDefault", "laOther", "laBoth"}};

namespace legendpalette {

// --- the small chart ----------------------------------------------------------------------------

TPaletteChart::TPaletteChart(TComponent* AOwner) : TChart(AOwner)
{
    // The chart is only a picture inside the host, so it has no buffer, zoom or panning of its
    // own. DrawPalette switches the buffer off again before each drawing.
    SetBufferedDisplay(false);
    SetAllowZoom(false);
    AllowPanning = pmNone;
    SetView3D(false);
    ClipPoints = false;
    SetColor(0xFFFFFF);
    SetBevelOuter(bvNone);
    SetMarginLeft(8);
    SetMarginTop(8);
    SetMarginRight(8);
    SetMarginBottom(8);
    for (TChartAxis* axis : {LeftAxis(), RightAxis(), TopAxis(), BottomAxis()}) {
        axis->AxisPen()->SetWidth(1);
        axis->AxisPen()->SetEndStyle(esSquare);
        axis->Grid()->SetVisible(false);
    }
    // Matches the tool's initial vertical direction, where the values run along the left and right
    // axes. SetVertical later swaps which pair is visible.
    BottomAxis()->SetVisible(false);
    TopAxis()->SetVisible(false);
    Legend()->SetVisible(false);
}

DUZ_IMPLEMENT_CLASS(TPaletteChart, TChart)

void TPaletteChart::Invalidate()
{
    // Without a host the request is dropped. DrawPalette uses this: it clears IParent while
    // drawing, so changes made meanwhile cannot trigger a host repaint.
    if (IParent)
        IParent->Invalidate();
}

// --- the bands ------------------------------------------------------------------------------------

TPaletteSeries::TPaletteSeries(TComponent* AOwner) : TChartSeries(AOwner)
{
    CalcVisiblePoints = false;
    // Both axes on each side is the state that Axis() reports as laBoth, the published default.
    SetVertAxis(aBothVertAxis);
    SetHorizAxis(aBothHorizAxis);
}

DUZ_IMPLEMENT_CLASS(TPaletteSeries, TChartSeries)

void TPaletteSeries::DrawAllValues()
{
    TCanvas3D* canvas = ParentPanel()->Canvas();
    TDuzBlend* blend = nullptr;
    // Blending is opened around all the bands together, and only when there is transparency and
    // the canvas can do it; otherwise blend stays null and nothing has to be closed.
    if (Transparency() > 0 && canvas->SupportsAlpha())
        blend = canvas->BeginBlending(TRect{}, Transparency());
    for (int i = 0; i < Count(); ++i)
        DrawValue(i);
    if (blend)
        canvas->EndBlending(blend);
}

void TPaletteSeries::DrawValue(int ValueIndex)
{
    // Direction and smoothing come from the tool, so a series without one draws nothing.
    if (!ITool)
        return;
    TCanvas3D* canvas = ParentPanel()->Canvas();
    const bool vertical = ITool->Vertical();
    // The bands stack along the value axis and span the other one. Taking the axes by role lets
    // one piece of code serve both directions.
    TChartAxis* across = vertical ? GetHorizAxis() : GetVertAxis();
    TChartAxis* along = vertical ? GetVertAxis() : GetHorizAxis();
    const TChartValueList* values = vertical ? YValues() : XValues();
    TCustomAxisPanel* chart = ParentChart();

    // Across the value axis: from the other axis' start (clear of the value axis' pen) to its end.
    int a0 = across->IStartPos;
    const int a1 = across->IEndPos;
    // Only an axis set alone to the right or top counts as the other side. With both axes in use
    // the left or bottom pen is still cleared: a start of 20 and a pen width of 1 give 21.
    const bool otherSide = vertical ? VertAxis() == aRightAxis : HorizAxis() == aTopAxis;
    if (!otherSide)
        a0 += (vertical ? chart->LeftAxis() : chart->BottomAxis())->AxisPen()->Width();

    int p = along->CalcPosValue(values->GetValue(ValueIndex));
    // A band reaches from the previous entry's value to its own. The first entry has no
    // predecessor, so an end of the axis bounds it instead.
    int previous = ValueIndex == 0 ? (along->Inverted() ? along->IStartPos : along->IEndPos)
                                   : along->CalcPosValue(values->GetValue(ValueIndex - 1));
    if (vertical && !along->Inverted() && ValueIndex == Count() - 1)
        p += 1;
    if (vertical && along->Inverted() && ValueIndex == 1)
        previous += 1;

    TRect R = vertical ? TRect{a0, p, a1, previous} : TRect{p, a0, previous, a1};
    // Which of p and previous is smaller depends on the direction and the inversion, so the sides
    // are sorted: p 90 and previous 40 give a top of 40 and a bottom of 90.
    R = {std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right), std::max(R.Top, R.Bottom)};

    const TColor color = GetValueColor(ValueIndex);
    TDuzBrush band;
    band.SetColor(color);
    band.SetStyle(bsSolid);
    if (ITool->Smooth()) {
        TDuzGradient* g = band.Gradient();
        g->SetVisible(true);
        const bool inverted = along->Inverted();
        g->SetDirection(vertical ? (inverted ? gdBottomTop : gdTopBottom) : (inverted ? gdRightLeft : gdLeftRight));
        // The blend runs from the previous entry's colour to this one's, so neighbouring bands
        // meet in the same colour. The first band has the same colour at both ends and looks
        // plain.
        g->SetStartColor(ValueIndex == 0 ? color : GetValueColor(ValueIndex - 1));
        g->SetEndColor(color);
    }
    // The fill gets no outline of its own; the lines between bands are drawn separately below, and
    // only when the series pen is visible.
    canvas->Pen()->SetStyle(psClear);
    canvas->AssignBrush(&band);
    canvas->Rectangle(R);

    if (!Pen()->Visible())
        return;
    canvas->AssignVisiblePen(Pen());
    auto edgeAt = [&](int pos) {
        if (vertical)
            canvas->Line(R.Left, pos, R.Right, pos);
        else
            canvas->Line(pos, R.Top, pos, R.Bottom);
    };
    edgeAt(p);
    if (ValueIndex == 1)
        edgeAt(previous);
    // Side lines belong to a palette with a single axis. With both axes in use none of these tests
    // matches and no side line is drawn.
    if (vertical && VertAxis() == aLeftAxis)
        canvas->Line(R.Right, R.Top, R.Right, R.Bottom);
    else if (vertical && VertAxis() == aRightAxis)
        canvas->Line(R.Left, R.Top, R.Left, R.Bottom);
    else if (!vertical && HorizAxis() == aTopAxis)
        canvas->Line(R.Left, R.Top, R.Right, R.Top);
    else if (!vertical && HorizAxis() == aBottomAxis)
        canvas->Line(R.Left, R.Bottom, R.Right, R.Bottom);
}

}  // namespace legendpalette

// --- the marker -------------------------------------------------------------------------------------

TLegendPointer::TLegendPointer(TPaletteChart* AChart) : TSeriesPointer(nullptr), IChart(AChart)
{
    // The pointer is not given to the series base as owner, but gets the small chart as its
    // parent. IChart is a plain reference, so the chart must outlive the marker.
    SetHorizSize(8);
    SetVertSize(8);
    SetStyle(psDonut);
    SetParent(AChart);
}

void TLegendPointer::Publish(TPublisher& p)
{
    auto b = p.For<TLegendPointer>();
    b.Float("Value", &TLegendPointer::Value, &TLegendPointer::SetValue).FloatDefault(0);
}
DUZ_IMPLEMENT_CLASS(TLegendPointer, TSeriesPointer)

void TLegendPointer::SetValue(double Value)
{
    // Only a real change asks for a redraw, and the request goes through the small chart to the
    // host. A marker built without a chart just stores the value.
    if (DuzSetValue(FValue, Value) && IChart)
        IChart->Invalidate();
}

// --- the tool ----------------------------------------------------------------------------------------

TLegendPaletteTool::TLegendPaletteTool(TComponent* AOwner)
    : TDuzCustomToolSeries(AOwner), FChart(std::make_unique<TPaletteChart>())
{
    // Owned by the tool; the small chart frees it with its series when the tool goes.
    FSeries = new legendpalette::TPaletteSeries(this);
    // DrawValue does nothing until this link is set.
    FSeries->ITool = this;
    FSeries->SetParentChart(FChart.get());
    FChart->LeftAxis()->SetVisible(true);
    FChart->RightAxis()->SetVisible(true);
    // Runs when the small chart has finished drawing, so the marker lies on top of the bands.
    // Capturing this is sound because the tool owns the chart and destroys it in its destructor.
    FChart->OnAfterDraw = [this](TObject*) { DrawMarker(); };
}

TLegendPaletteTool::~TLegendPaletteTool()
{
    // The marker goes first because it points at the small chart. Deleting the chart also deletes
    // the series, so FSeries must not be used after that.
    FPointer.reset();
    FChart.reset();
}

void TLegendPaletteTool::Publish(TPublisher& p)
{
    using T = TLegendPaletteTool;
    // Many of these properties have no field in the tool: titles, gradient, shadow, emboss, border
    // and colour live in the small chart and are read and written through Chart().
    auto b = p.For<T>();
    b.Boolean("Active", &T::Active, &T::SetActive).Default(1);
    b.Enum("Axis", TLegendPaletteAxisType, &T::Axis, &T::SetAxis).Default(laBoth);
    b.Object<TDuzHiddenPen>("Border", &T::Border, [](T& t, TDuzHiddenPen* v) { t.Border()->Assign(v); });
    b.Color("Color", &T::Color, &T::SetColor).Default(0xFFFFFF);
    b.Object<TDuzEmboss>("Emboss", [](const T& t) { return t.Chart()->Emboss(); },
                         [](T& t, TDuzEmboss* v) { t.Chart()->SetEmboss(v); });
    b.Object<TChartTitle>("Foot", [](const T& t) { return t.Chart()->Foot(); },
                          [](T& t, TChartTitle* v) { t.Chart()->Foot()->Assign(v); });
    // Stored only when the small chart reports that it has a gradient.
    b.Object<TDuzGradient>("Gradient", [](const T& t) { return t.Chart()->Gradient(); },
                           [](T& t, TDuzGradient* v) { t.Chart()->SetGradient(v); })
        .StoredBy<T>([](const T& t) { return t.Chart()->HasGradient(); });
    b.Integer("Height", &T::Height, &T::SetHeight).Default(200);
    b.Boolean("Inverted", &T::Inverted, &T::SetInverted).Default(0);
    b.Integer("Left", &T::Left, &T::SetLeft).Default(10);
    b.Object<TDuzPen>("Pen", [](T& t) { return t.Pen(); }, [](T& t, TDuzPen* v) { t.SetPen(v); });
    b.Enum("PositionUnits", TDuzUnitsType, &T::PositionUnits, &T::SetPositionUnits).Default(muPixels);
    b.Component<TChartSeries>("Series", &T::Series, &T::SetSeries);
    b.Object<TDuzShadow>("Shadow", [](const T& t) { return t.Chart()->Shadow(); },
                         [](T& t, TDuzShadow* v) { t.Chart()->SetShadow(v); });
    b.Boolean("Smooth", &T::Smooth, &T::SetSmooth).Default(0);
    b.Object<TChartTitle>("SubFoot", [](const T& t) { return t.Chart()->SubFoot(); },
                          [](T& t, TChartTitle* v) { t.Chart()->SubFoot()->Assign(v); });
    b.Object<TChartTitle>("SubTitle", [](const T& t) { return t.Chart()->SubTitle(); },
                          [](T& t, TChartTitle* v) { t.Chart()->SubTitle()->Assign(v); });
    b.Object<TChartTitle>("Title", [](const T& t) { return t.Chart()->Title(); },
                          [](T& t, TChartTitle* v) { t.Chart()->Title()->Assign(v); });
    b.Integer("Top", &T::Top, &T::SetTop).Default(10);
    b.Boolean("Transparent", &T::Transparent, &T::SetTransparent).Default(0);
    b.Boolean("Vertical", &T::Vertical, &T::SetVertical).Default(1);
    b.Integer("Width", &T::Width, &T::SetWidth).Default(100);
}
DUZ_IMPLEMENT_CLASS(TLegendPaletteTool, TDuzCustomToolSeries)

QString TLegendPaletteTool::Description() const
{
    return DuzMsg_LegendPalette;
}

QString TLegendPaletteTool::LongDescription() const
{
    return DuzMsg_LegendPaletteDesc;
}

void TLegendPaletteTool::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TLegendPaletteTool*>(Source)) {
        // The direction first: turning it swaps the size, which must end as the source's.
        SetVertical(s->FVertical);
        FLeft = s->FLeft;
        FTop = s->FTop;
        FWidth = s->FWidth;
        FHeight = s->FHeight;
        FChart->Assign(s->FChart.get());
        // Testing the field rather than calling Pointer() keeps a source without a marker from
        // gaining one, and this tool then creates none either.
        if (s->FPointer)
            Pointer()->Assign(s->FPointer.get());
        FSmooth = s->FSmooth;
        SetInverted(s->Inverted());
    }
    TDuzCustomToolSeries::Assign(Source);
}

void TLegendPaletteTool::SetParentChart(TCustomDuzPanel* Value)
{
    TDuzCustomToolSeries::SetParentChart(Value);
    // The small chart follows every change of host, including removal with null, so that its
    // repaint requests reach the panel that shows it.
    FChart->IParent = Value;
}

void TLegendPaletteTool::SetSeries(TChartSeries* Value)
{
    TDuzCustomToolSeries::SetSeries(Value);
    Repaint();
}

TLegendPaletteAxis TLegendPaletteTool::Axis() const
{
    // The choice is not stored but read back from the vertical axis of the series. This suffices
    // because SetAxis changes both axis settings together; any other value, such as aBothVertAxis,
    // counts as laBoth.
    switch (FSeries->VertAxis()) {
    case aLeftAxis:
        return laDefault;
    case aRightAxis:
        return laOther;
    default:
        return laBoth;
    }
}

void TLegendPaletteTool::SetAxis(TLegendPaletteAxis Value)
{
    if (Value == Axis())
        return;
    // Both directions are set whatever the current one is, so the choice survives a later
    // SetVertical: laOther means right when vertical and top when horizontal.
    FSeries->SetVertAxis(Value == laDefault ? aLeftAxis : Value == laOther ? aRightAxis : aBothVertAxis);
    FSeries->SetHorizAxis(Value == laDefault ? aBottomAxis : Value == laOther ? aTopAxis : aBothHorizAxis);
    Repaint();
}

TDuzHiddenPen* TLegendPaletteTool::Border() const
{
    return FChart->Border();
}

TColor TLegendPaletteTool::Color() const
{
    return FChart->Color();
}

void TLegendPaletteTool::SetColor(TColor Value)
{
    FChart->SetColor(Value);
}

bool TLegendPaletteTool::Transparent() const
{
    // Transparency is not kept separately: it is the colour clNone. The former colour is therefore
    // not remembered, and switching transparency off gives white.
    return FChart->Color() == clNone;
}

void TLegendPaletteTool::SetTransparent(bool Value)
{
    FChart->SetColor(Value ? clNone : TColor(0xFFFFFF));
}

bool TLegendPaletteTool::Inverted() const
{
    return FChart->LeftAxis()->Inverted();
}

void TLegendPaletteTool::SetInverted(bool Value)
{
    if (Value == Inverted())
        return;
    // Inverted() reads the left axis alone, so all four must change together; otherwise the answer
    // would be wrong for a horizontal palette.
    for (TChartAxis* axis : {FChart->LeftAxis(), FChart->RightAxis(), FChart->TopAxis(), FChart->BottomAxis()})
        axis->SetInverted(Value);
    Repaint();
}

void TLegendPaletteTool::SetPositionUnits(TDuzUnits Value)
{
    if (DuzSetValue(FPositionUnits, Value))
        Repaint();
}

void TLegendPaletteTool::SetVertical(bool Value)
{
    // The early return matters because the size is swapped below: setting the same direction twice
    // must not turn the rectangle.
    if (FVertical == Value)
        return;
    FVertical = Value;
    // Keeps the palette's proportions when it turns: the default 100 by 200 becomes 200 by 100.
    // Code that sets both direction and size must therefore set the direction first, as Assign
    // does.
    std::swap(FWidth, FHeight);
    FChart->LeftAxis()->SetVisible(Value);
    FChart->RightAxis()->SetVisible(Value);
    FChart->BottomAxis()->SetVisible(!Value);
    FChart->TopAxis()->SetVisible(!Value);
    Repaint();
}

TLegendPointer* TLegendPaletteTool::Pointer()
{
    // Calling this creates the marker, which is then drawn if visible. To ask without creating
    // one, use HasPointer().
    if (!FPointer)
        FPointer = std::make_unique<TLegendPointer>(FChart.get());
    return FPointer.get();
}

std::vector<TLegendPaletteEntry> TLegendPaletteTool::PaletteEntries() const
{
    std::vector<TLegendPaletteEntry> entries;
    TChartSeries* s = Series();
    if (!s)
        return entries;
    // Tested before the general palette, so a contour series answers with its levels and their
    // colours even if it also passes the second cast.
    if (auto* contour = dynamic_cast<TContourSeries*>(s)) {
        for (int i = 0; i < contour->Levels()->Count(); ++i) {
            const TContourLevel* level = contour->Levels()->Get(i);
            entries.push_back({level->UpToValue(), level->InternalColor()});
        }
        return entries;
    }
    // Entry values are upper limits, which is why DrawValue ends each band at its own value. When
    // the series does not use its palette, the colour is asked for at that limit instead.
    if (auto* palette = dynamic_cast<TCustom3DPaletteSeries*>(s)) {
        for (const TGridPalette& entry : palette->Palette())
            entries.push_back({entry.UpToValue, palette->UsePalette()
                                                    ? entry.Color
                                                    : palette->GetValueColorValue(entry.UpToValue)});
        return entries;
    }
    // The result of the hook is not looked at: whatever it put into the list is used, and an
    // unknown series normally leaves the list empty.
    if (DuzExtraPaletteEntries)
        DuzExtraPaletteEntries(s, entries);
    return entries;
}

void TLegendPaletteTool::FillPalette()
{
    // The update opened here is closed by EndUpdateSilently in DrawPalette, so the two are called
    // as a pair, in this order. Refilling during the host's drawing thus does not ask for another
    // repaint.
    FSeries->BeginUpdate();
    FSeries->Clear();
    const std::vector<TLegendPaletteEntry> entries = PaletteEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The entry's value goes on the value axis and its index on the other: the second entry
        // with value 5 becomes the point (1, 5) when vertical and (5, 1) when horizontal.
        if (FVertical)
            FSeries->AddXY(double(i), entries[i].Value, QString(), entries[i].Color);
        else
            FSeries->AddXY(entries[i].Value, double(i), QString(), entries[i].Color);
    }
}

TRect TLegendPaletteTool::PaletteRect() const
{
    int x = FLeft, y = FTop;
    // Percent applies to the position only; width and height stay in pixels. A Left of 10 on a
    // host 400 wide gives 40, and without a host the position becomes 0.
    if (FPositionUnits == muPercent) {
        const TCustomDuzPanel* host = ParentPanel();
        x = DuzRound(FLeft * (host ? host->Width() : 0) / 100.0);
        y = DuzRound(FTop * (host ? host->Height() : 0) / 100.0);
    }
    return {x, y, x + FWidth, y + FHeight};
}

void TLegendPaletteTool::DrawMarker()
{
    // Tests the field so that drawing never creates a marker.
    if (!FPointer || !FPointer->Visible())
        return;
    TCanvas3D* canvas = FChart->Canvas();
    const TRect bounds = FChart->ChartRect;
    // The marker sits at its value on the value axis and in the middle of the other direction: a
    // chart rectangle from 20 to 80 puts a vertical palette's marker at x 50.
    const int x = FVertical ? (bounds.Left + bounds.Right) / 2 : FChart->BottomAxis()->CalcPosValue(FPointer->Value());
    const int y = FVertical ? FChart->LeftAxis()->CalcPosValue(FPointer->Value()) : (bounds.Top + bounds.Bottom) / 2;
    FPointer->PrepareCanvas(canvas, FPointer->Color());
    FPointer->DrawPointer(canvas, false, x, y, FPointer->HorizSize(), FPointer->VertSize(), FPointer->Color(),
                          FPointer->Style());
}

void TLegendPaletteTool::DrawPalette()
{
    TCustomDuzPanel* host = ParentPanel();
    TCanvas3D* canvas = host->Canvas();
    // The palette may lie anywhere on the host, so a clip left over from drawing the chart must
    // not cut it.
    canvas->UnClipRectangle();
    // The bands take their lines from the tool's pen, handed over again at each drawing so that
    // pen changes show.
    FSeries->SetPen(Pen());
    const TRect R = PaletteRect();
    const int w = R.Right - R.Left, h = R.Bottom - R.Top;
    // Comes before the early return below, so the update opened by FillPalette is closed even when
    // nothing can be drawn.
    FSeries->EndUpdateSilently();
    TCanvas* target = canvas->ReferenceCanvas();
    if (!target || w <= 0 || h <= 0)
        return;
    // The small chart draws itself straight onto the host's surface, so that a palette
    // without colour lets the host show through; it must not ask the host for a repaint
    // meanwhile.
    TCustomDuzPanel* parent = FChart->IParent;
    FChart->IParent = nullptr;
    // The old value is kept and put back after drawing, together with the parent link; a new early
    // return in between would have to restore both.
    const bool autoRepaint = std::exchange(FChart->AutoRepaint, false);
    FChart->SetBounds(0, 0, w, h);
    FChart->SetBufferedDisplay(false);
    // Here the bands are drawn through the series, then the marker through OnAfterDraw.
    FChart->Draw(target, R);
    FChart->AutoRepaint = autoRepaint;
    FChart->IParent = parent;
}

void TLegendPaletteTool::ChartEvent(TChartToolEvent AEvent)
{
    TDuzCustomToolSeries::ChartEvent(AEvent);
    // The palette comes after the rest of the host chart, and its entries are read again on each
    // drawing, so changes in the series' colours or levels need no notification.
    if (AEvent != cteAfterDraw || !ParentPanel() || !ParentPanel()->Canvas())
        return;
    FillPalette();
    DrawPalette();
}

void TLegendPaletteTool::ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift,
                                         int X, int Y)
{
    TDuzCustomToolSeries::ChartMouseEvent(AEvent, Button, Shift, X, Y);
    TCustomDuzPanel* host = ParentPanel();
    if (!host)
        return;
    switch (AEvent) {
    case cmeDown:
        FChart->MouseDown(Button, Shift, X, Y);
        break;
    case cmeMove:
        FChart->MouseMove(Shift, X, Y);
        break;
    case cmeUp:
        FChart->MouseUp(Button, Shift, X, Y);
        break;
    }
    // The drawn rectangle, percent units converted as for drawing.
    const TRect R = PaletteRect();
    // A mouse event over the palette is kept from the host's own handling. Right and bottom are
    // exclusive: a Left of 10 and a Width of 100 cover X from 10 to 109.
    if (X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom)
        host->CancelMouse = true;
}

}  // namespace duz
