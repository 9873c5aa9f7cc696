// The pie slices tool.
#include "chart/tools/PieTool.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/engine/DuzAnimate.h"
#include "chart/engine/DuzPanel.h"
#include "chart/engine/PropertyAnimations.h"
#include "chart/series/PieSeries.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace duz {

namespace {
// Puts on Screen the pixels that differ between Before and After, a row at a time (bitmap
// pictures are all 32-bit RGB, whose alpha byte carries nothing).
void CopyChanged(const QImage& Before, const QImage& After, QImage& Screen)
{
    const int w = std::min({Before.width(), After.width(), Screen.width()});
    const int h = std::min({Before.height(), After.height(), Screen.height()});
    for (int y = 0; y < h; ++y) {
        const auto* before = reinterpret_cast<const QRgb*>(Before.constScanLine(y));
        const auto* after = reinterpret_cast<const QRgb*>(After.constScanLine(y));
        QRgb* screen = nullptr;  // taken for writing only when the row changed
        for (int x = 0; x < w; ++x)
            if (((after[x] ^ before[x]) & RGB_MASK) != 0) {
                if (!screen)
                    screen = reinterpret_cast<QRgb*>(Screen.scanLine(y));
                screen[x] = after[x] | ~RGB_MASK;
            }
    }
}
}  // namespace

const TEnumType TPieToolStyleType{"TPieToolStyle", {"ptFocus", "ptExplode"}};

void TPieTool::Publish(TPublisher& p)
{
    auto b = p.For<TPieTool>();
    b.Boolean("Active", &TPieTool::Active, &TPieTool::SetActive).Default(1);
    b.Object<TDuzPen>("Pen", [](TPieTool& t) { return t.Pen(); }, [](TPieTool& t, TDuzPen* v) { t.SetPen(v); });
    b.Component<TChartSeries>("Series", &TPieTool::Series, &TPieTool::SetSeries);
    b.Enum("Style", TPieToolStyleType, &TPieTool::Style, &TPieTool::SetStyle).Default(ptFocus);
}
DUZ_IMPLEMENT_CLASS(TPieTool, TDuzCustomToolSeries)

TPieTool::TPieTool(TComponent* AOwner) : TDuzCustomToolSeries(AOwner)
{
    Pen()->SetWidth(4);
}

TPieTool::~TPieTool()
{
    if (FPlayer && FPlayer->Playing())
        FPlayer->Stop();
}

void TPieTool::Notification(TComponent* AComponent, TOperation Operation)
{
    TDuzCustomToolSeries::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (FAnimSeries == AComponent) {
        if (FPlayer && FPlayer->Playing()) {
            auto handler = std::exchange(FAnimation->OnSetValue, nullptr);
            FPlayer->Stop();
            FAnimation->OnSetValue = std::move(handler);
        }
        FAnimSeries = nullptr;
    }
    if (ISeries == AComponent) {
        ISeries = nullptr;
        FSlice = -1;
    }
}

QString TPieTool::Description() const
{
    return DuzMsg_PieTool;
}

QString TPieTool::LongDescription() const
{
    return DuzMsg_PieToolDesc;
}

TNumberAnimation* TPieTool::ExplodeAnimation()
{
    if (!FAnimation) {
        FAnimation = new TNumberAnimation(this);
        FAnimation->SetDuration(300);
        FAnimation->KeepEndValue = true;
        FAnimation->OnSetValue = [this](TObject*, double Value) { ExplodeSetValue(FAnimation, Value); };
        FPlayer = new TDuzAnimate(this);
        FAnimation->SetAnimate(FPlayer);
    }
    return FAnimation;
}

void TPieTool::ExplodeSetValue(TNumberAnimation* Animation, double Value)
{
    // The pie the animation was started for: the mouse may be over another one by now.
    TPieSeries* pie = FAnimSeries ? FAnimSeries : ISeries;
    if (!pie)
        return;
    pie->SetExplodedSlice(int(Animation->Tag()), int(std::nearbyint(Value)));
    pie->Repaint();
}

void TPieTool::Watch(TPieSeries* Series)
{
    if (Series)
        FreeNotification(Series);
}

void TPieTool::FocusSlice(int Index, bool Focused, TPieSeries* Series)
{
    TPieSeries* pie = Series ? Series : dynamic_cast<TPieSeries*>(this->Series());
    if (!pie || Index < 0)
        return;
    if (FStyle == ptExplode) {
        TNumberAnimation* a = ExplodeAnimation();
        // Stopping puts the interrupted slice at its end value, on the pie it belongs to.
        if (FPlayer->Playing())
            FPlayer->Stop();
        Watch(pie);
        FAnimSeries = pie;
        a->StartValue = pie->ExplodedSlice(Index);
        a->EndValue = Focused ? 50 : 0;
        a->SetTag(Index);
        FPlayer->Play();
        return;
    }
    TCustomDuzPanel* chart = pie->ParentPanel();
    if (!chart || !chart->Canvas())
        return;
    if (!Focused) {
        // At once: the next slice's outline is drawn right after, over the new picture.
        chart->RepaintNow();
        return;
    }
    TCanvas3D* canvas = chart->Canvas();
    // Between paints a smoothing canvas draws into its own buffer, not on the window
    // picture: the outline is carried over from there, and only the pixels it changed, so
    // that what other tools drew on the window picture stays.
    auto* smooth = dynamic_cast<TGDIPlusCanvas*>(canvas);
    TBitmap* buffer = smooth && smooth->Scale() == 1 ? smooth->BufferBitmap() : nullptr;
    TBitmap* screen = chart->ScreenBitmap();
    const QImage before = buffer && screen ? buffer->Image().copy() : QImage();
    canvas->Brush()->SetStyle(bsClear);
    TColor colour = Pen()->Color();
    if (pie->GetValueColor(Index) == colour)
        colour = colour == 0 ? 0xFFFFFF : 0;
    canvas->AssignVisiblePenColor(Pen(), colour);
    pie->DrawPie(Index);
    if (!before.isNull())
        CopyChanged(before, buffer->Image(), screen->Image());
    chart->ShowScreen();
}

void TPieTool::ClickedPie(int X, int Y, TPieSeries*& Series, int& Index)
{
    Series = nullptr;
    Index = -1;
    auto test = [&](TChartSeries* S) {
        auto* pie = dynamic_cast<TPieSeries*>(S);
        if (!pie || !pie->Active())
            return false;
        int i = pie->CalcClickedPie(X, Y, true);
        if (i == -1)
            i = pie->CalcClickedPie(X, Y, false);
        if (i == -1)
            return false;
        Series = pie;
        Index = i;
        return true;
    };
    if (dynamic_cast<TPieSeries*>(this->Series())) {
        test(this->Series());
        return;
    }
    auto* panel = ParentPanel() ? ParentPanel()->AsAxisPanel() : nullptr;
    if (!panel)
        return;
    for (int i = 0; i < panel->SeriesCount(); ++i)
        if (test(panel->Series(i)))
            return;
}

void TPieTool::ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y)
{
    TDuzCustomToolSeries::ChartMouseEvent(AEvent, Button, Shift, X, Y);
    if (AEvent != cmeMove || !Active())
        return;
    TPieSeries* series = nullptr;
    int index = -1;
    ClickedPie(X, Y, series, index);
    if (ISeries && (series != ISeries || index != FSlice)) {
        FocusSlice(FSlice, false, ISeries);
        ClickedPie(X, Y, series, index);  // the picture may have changed
    }
    if (series == ISeries && index == FSlice)
        return;
    ISeries = series;
    FSlice = index;
    if (series && index != -1)
        FocusSlice(index, true, series);
}

}  // namespace duz
