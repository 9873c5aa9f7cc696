// The light filter and the lighting tool.
#include "chart/tools/LightTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/DuzPanel.h"

#include <QPainter>

#include <cmath>

namespace duz {

// Darkens a picture pixel by pixel according to the distance from a light point, and lays a
// darkened copy of the chart over the chart at one chosen drawing stage. The tool keeps the
// light's position, strength and style in the filter it owns, so its setters forward there and
// then ask for a repaint. While active, it drops its picture on a chart event, compares the event
// with its draw style and, on a match, copies the current image, filters the copy and draws it at
// the origin.
const TEnumType TLightStyleType{"TLightStyle", {"lsLinear", "lsSpotLight"}};
const TEnumType TLightDrawStyleType{
    "TLightDrawStyle", {"ldsAfterChart", "ldsBeforeChart", "ldsAfterSeries", "ldsBeforeSeries", "ldsBeforeAxes"}};

// --- filter -------------------------------------------------------------------------------------

void TLightFilter::Publish(TPublisher& p)
{
    auto b = p.For<TLightFilter>();
    b.Integer("Factor", &TLightFilter::Factor, &TLightFilter::SetFactor).Default(10);
    b.Integer("Left", &TLightFilter::Left, &TLightFilter::SetLeft).Default(-1);
    b.Enum("Style", TLightStyleType, &TLightFilter::Style, &TLightFilter::SetStyle).Default(lsLinear);
    b.Integer("Top", &TLightFilter::Top, &TLightFilter::SetTop).Default(-1);
}
DUZ_IMPLEMENT_CLASS(TLightFilter, TDuzFilter)

QString TLightFilter::Description() const
{
    return DuzMsg_LightTool;
}

// Takes the light settings when the source is also a light filter; the base class gets the source
// in either case, for the settings it holds itself.
void TLightFilter::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TLightFilter*>(Source)) {
        FFactor = s->FFactor;
        FLeft = s->FLeft;
        FStyle = s->FStyle;
        FTop = s->FTop;
    }
    TDuzFilter::Assign(Source);
}

void TLightFilter::CreateEditor(IFormCreator* Creator, TNotifyEvent AChanged)
{
    TDuzFilter::CreateEditor(Creator, std::move(AChanged));
    // The range starts at -1 so that the centred position, which Apply reads from that value, can
    // still be chosen.
    Creator->AddInteger(QStringLiteral("Left"), QStringLiteral("Left"), -1, 2000);
    Creator->AddInteger(QStringLiteral("Top"), QStringLiteral("Top"), -1, 2000);
    Creator->AddScroll(QStringLiteral("Factor"), 1, 100);
    Creator->AddCombo(QStringLiteral("Style"));
}

// Distances are scaled to the picture's diagonal, so the same factor gives a similar look at any
// size. On a 300 x 400 picture the diagonal is 500 and a is 0.2; with factor 10, b is 0.1. A pixel
// 250 away then loses 0.1 * 20 * 0.2 * 250 = 100 in the linear style, and 0.1 * (251 * 0.2)^2,
// rounded to 252, in the spotlight style. At 100 away the two are close: 40 and 41.
int TLightFilter::Darkening(int W, int H, double D) const
{
    const double a = 100.0 / std::sqrt(double(W) * W + double(H) * H);
    double b = FFactor * 0.01;
    if (FStyle == lsLinear)
        return int(std::nearbyint(b * 20 * a * D));
    const double t = (1 + D) * a;
    return int(std::nearbyint(b * (t * t)));
}

void TLightFilter::Apply(TBitmap* Bitmap, const TRect& R)
{
    // The base call has to come first, as the row pointers in Lines are tested and used right
    // after it.
    TDuzFilter::Apply(Bitmap, R);
    if (Lines.empty())
        return;
    const int w = Bitmap->Width(), h = Bitmap->Height();
    // A coordinate of -1 stands for the middle of the picture, worked out afresh here so that it
    // follows a change of size.
    const int cx = FLeft == -1 ? w / 2 : FLeft;
    const int cy = FTop == -1 ? h / 2 : FTop;
    // Right and Bottom count as inside the rectangle; clamping to the last column and row keeps
    // the loops within the picture.
    const int x0 = std::max(0, R.Left), x1 = std::min(w - 1, R.Right);
    const int y0 = std::max(0, R.Top), y1 = std::min(h - 1, R.Bottom);
    for (int y = y0; y <= y1; ++y) {
        std::uint8_t* row = Lines[std::size_t(y)];
        // The vertical part of the distance is the same along a row, so it is computed once per
        // row.
        const double dy = double(y - cy) * (y - cy);
        for (int x = x0; x <= x1; ++x) {
            const int v = Darkening(w, h, std::sqrt(double(x - cx) * (x - cx) + dy));
            if (v <= 0)
                continue;
            std::uint8_t* p = row + std::size_t(x) * 4;
            // Three of the pixel's four bytes are darkened and the fourth is left as it was. The
            // result stops at 0 instead of wrapping round: with a loss of 100, a channel of 130
            // becomes 30 and one of 80 becomes 0.
            for (int c = 0; c < 3; ++c)
                p[c] = v >= 255 || v >= p[c] ? 0 : std::uint8_t(p[c] - v);
        }
    }
}

// --- tool ---------------------------------------------------------------------------------------

void TLightTool::Publish(TPublisher& p)
{
    auto b = p.For<TLightTool>();
    b.Boolean("Active", &TLightTool::Active, &TLightTool::SetActive).Default(1);
    b.Enum("DrawStyle", TLightDrawStyleType, &TLightTool::DrawStyle, &TLightTool::SetDrawStyle).Default(ldsAfterChart);
    b.Integer("Factor", &TLightTool::Factor, &TLightTool::SetFactor).Default(10);
    b.Boolean("FollowMouse", &TLightTool::FollowMouse, &TLightTool::SetFollowMouse).Default(0);
    b.Integer("Left", &TLightTool::Left, &TLightTool::SetLeft).Default(-1);
    b.Enum("Style", TLightStyleType, &TLightTool::Style, &TLightTool::SetStyle).Default(lsLinear);
    b.Integer("Top", &TLightTool::Top, &TLightTool::SetTop).Default(-1);
}
DUZ_IMPLEMENT_CLASS(TLightTool, TDuzCustomTool)

TLightTool::TLightTool(TComponent* AOwner) : TDuzCustomTool(AOwner), FFilter(std::make_unique<TLightFilter>()) {}

TLightTool::~TLightTool() = default;

QString TLightTool::Description() const
{
    return DuzMsg_LightTool;
}

QString TLightTool::LongDescription() const
{
    return DuzMsg_LightToolDesc;
}

// The filter's setter just stores the value, so the repaint has to be asked for here; an unchanged
// value costs none.
void TLightTool::SetFactor(int Value)
{
    if (Value != Factor()) {
        FFilter->SetFactor(Value);
        Repaint();
    }
}

void TLightTool::SetLeft(int Value)
{
    if (Value != Left()) {
        FFilter->SetLeft(Value);
        Repaint();
    }
}

void TLightTool::SetTop(int Value)
{
    if (Value != Top()) {
        FFilter->SetTop(Value);
        Repaint();
    }
}

void TLightTool::SetStyle(TLightStyle Value)
{
    if (Value != Style()) {
        FFilter->SetStyle(Value);
        Repaint();
    }
}

void TLightTool::SetDrawStyle(TLightDrawStyle Value)
{
    if (FDrawStyle != Value) {
        FDrawStyle = Value;
        Repaint();
    }
}

void TLightTool::SetParentChart(TCustomDuzPanel* Value)
{
    TDuzCustomTool::SetParentChart(Value);
    if (ParentPanel())
        Repaint();
}

void TLightTool::ChartEvent(TChartToolEvent AEvent)
{
    TDuzCustomTool::ChartEvent(AEvent);
    if (!Active())
        return;
    // Dropping the picture makes Iluminate take a new one, so the light is laid over what this
    // paint has drawn and not over an earlier image.
    Buffer.reset();
    TLightDrawStyle style;
    switch (AEvent) {
    case cteAfterDraw:
        style = ldsAfterChart;
        break;
    case cteBeforeDrawSeries:
        style = ldsBeforeSeries;
        break;
    case cteBeforeDraw:
        style = ldsBeforeChart;
        break;
    case cteBeforeDrawAxes:
        style = ldsBeforeAxes;
        break;
    case cteAfterDrawSeries:
        style = ldsAfterSeries;
        break;
    default:
        return;
    }
    if (style == FDrawStyle)
        Iluminate();
}

void TLightTool::Iluminate()
{
    TCustomDuzPanel* chart = ParentPanel();
    // InsideLighting stops a nested call: making the picture below can draw the chart, and that
    // drawing may raise the tool's own events again.
    if (!chart || !chart->Canvas() || chart->Canvas()->Metafiling || InsideLighting)
        return;
    InsideLighting = true;
    // The destructor clears the flag on every way out, an exception included; a flag left set
    // would turn the light off for good.
    struct Clear {
        bool& f;
        ~Clear() { f = false; }
    } clear{InsideLighting};
    if (!Buffer || Buffer->Width() != chart->Width() || Buffer->Height() != chart->Height()) {
        Buffer.reset();
        // Only a canvas drawing into its off-screen picture now holds the current image; a
        // kept one (while the chart draws itself elsewhere) shows the last paint.
        TBitmap* offScreen = chart->Canvas()->BufferBitmap();
        if (offScreen) {
            // The image is copied because the filter changes pixels in place and the result is
            // then drawn onto the same canvas.
            Buffer = std::make_unique<TBitmap>(chart->Width(), chart->Height());
            QPainter p(&Buffer->Image());
            p.drawImage(0, 0, offScreen->Image());
        } else {
            // The chart renders itself into a new bitmap, which Buffer then owns.
            Buffer.reset(chart->DuzCreateBitmap(chart->Color(), chart->ChartBounds(), pfDevice));
        }
    }
    FFilter->Apply(Buffer.get());
    chart->Canvas()->Draw(0, 0, Buffer.get());
}

void TLightTool::ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y)
{
    TDuzCustomTool::ChartMouseEvent(AEvent, Button, Shift, X, Y);
    // Both coordinates go straight to the filter, so a move costs one repaint where SetLeft and
    // SetTop could ask for two.
    if (Active() && FMouse && AEvent == cmeMove) {
        FFilter->SetLeft(X);
        FFilter->SetTop(Y);
        Repaint();
    }
}

}  // namespace duz
