// The frame tool.
#include "chart/tools/FrameTool.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/engine/DuzPanel.h"

#include <QTransform>

namespace duz {

void TFrameTool::Publish(TPublisher& p)
{
    auto b = p.For<TFrameTool>();
    b.Boolean("Active", &TFrameTool::Active, &TFrameTool::SetActive).Default(1);
    b.Object<TDuzBrush>("Brush", [](TFrameTool& t) { return t.Brush(); }, [](TFrameTool& t, TDuzBrush* v) { t.SetBrush(v); });
    // The picture is stored only for style 0, where it is the user's own. Styles 1 to 7 get theirs
    // back from the resource that the style number names.
    b.Object<TDuzPicture>("Frame", &TFrameTool::Frame, &TFrameTool::SetFrame)
        .StoredBy<TFrameTool>([](const TFrameTool& t) { return t.Style() == 0; });
    b.Integer("Paspartou", &TFrameTool::Paspartou, &TFrameTool::SetPaspartou).NoDefault();
    b.Object<TDuzPen>("Pen", [](TFrameTool& t) { return t.Pen(); }, [](TFrameTool& t, TDuzPen* v) { t.SetPen(v); });
    b.Boolean("ResizeChart", &TFrameTool::ResizeChart, &TFrameTool::SetResizeChart).Default(1);
    b.Integer("Size", &TFrameTool::Size, &TFrameTool::SetSize).Default(16);
    b.Integer("Style", &TFrameTool::Style, &TFrameTool::SetStyle).Default(1);
}
DUZ_IMPLEMENT_CLASS(TFrameTool, TDuzCustomTool)

TFrameTool::TFrameTool(TComponent* AOwner) : TDuzCustomTool(AOwner), FFrame(std::make_unique<TDuzPicture>())
{
    Brush()->SetStyle(bsClear);
    Brush()->SetBackColor(0xFFFFFF);
    // SetStyle returns early when the value is unchanged, so starting from 0 makes the call with 1
    // really load the first built-in picture.
    FStyle = 0;
    SetStyle(1);
}

TFrameTool::~TFrameTool() = default;

QString TFrameTool::Description() const
{
    return DuzMsg_FrameTool;
}

QString TFrameTool::LongDescription() const
{
    return DuzMsg_FrameToolDesc;
}

void TFrameTool::Assign(const TPersistent* Source)
{
    // The fields are copied directly instead of through the setters, so nothing is repainted or
    // reloaded halfway through the copy.
    if (auto* s = dynamic_cast<const TFrameTool*>(Source)) {
        FFrame->Assign(s->FFrame.get());
        FPaspartou = s->FPaspartou;
        FResizeChart = s->FResizeChart;
        FSize = s->FSize;
        FStyle = s->FStyle;  // the picture came with the frame: no reload
    }
    TDuzCustomTool::Assign(Source);
}

// Null empties the picture but keeps the FFrame object, which the rest of the class uses without a
// check.
void TFrameTool::SetFrame(const TDuzPicture* Value)
{
    if (Value)
        FFrame->Assign(Value);
    else
        FFrame->SetGraphic(nullptr);
    Repaint();
}

void TFrameTool::SetPaspartou(int Value)
{
    if (DuzSetValue(FPaspartou, Value)) {
        CheckMargins();
        Repaint();
    }
}

void TFrameTool::SetResizeChart(bool Value)
{
    if (DuzSetValue(FResizeChart, Value)) {
        CheckMargins();
        Repaint();
    }
}

void TFrameTool::SetSize(int Value)
{
    if (DuzSetValue(FSize, Value)) {
        CheckMargins();
        Repaint();
    }
}

void TFrameTool::SetStyle(int Value)
{
    if (FStyle == Value)
        return;
    FStyle = Value;
    // Any other value, 0 included, leaves the current picture in place, so a picture set through
    // SetFrame survives a switch to style 0.
    if (Value >= 1 && Value <= 7) {
        TBitmap bitmap;
        LoadBitmapFromResourceName(&bitmap, QStringLiteral("DuzFrame%1").arg(Value));
        FFrame->SetGraphic(&bitmap);
    }
    Repaint();
}

void TFrameTool::SetActive(bool Value)
{
    // The base class goes first because CheckMargins reads the new state through Active().
    TDuzCustomTool::SetActive(Value);
    CheckMargins();
}

void TFrameTool::SetParentChart(TCustomDuzPanel* Value)
{
    TDuzCustomTool::SetParentChart(Value);
    CheckMargins();
}

void TFrameTool::CanvasChanged(TObject* Sender)
{
    CheckMargins();  // the brush decides whether the passe-partout takes room
    TDuzCustomTool::CanvasChanged(Sender);
}

// Keeps the plot clear of the frame by setting the chart's margins. FMarginsSet records that this
// tool changed them, so a tool that never did leaves the chart's margins alone when it is
// inactive.
void TFrameTool::CheckMargins()
{
    TCustomDuzPanel* chart = ParentPanel();
    if (!chart)
        return;
    if (Active() && FResizeChart) {
        // With size 16 and a passe-partout of 10 the margin is 26 pixels, or 16 when the brush is
        // clear, as the passe-partout is then not drawn.
        const int m = FSize + (Brush()->Style() != bsClear ? FPaspartou : 0);
        chart->SetMarginUnits(muPixels);
        chart->SetMarginLeft(m);
        chart->SetMarginTop(m);
        chart->SetMarginRight(m);
        chart->SetMarginBottom(m);
        FMarginsSet = true;
    } else if (FMarginsSet) {
        // These are fixed percentages, not the margins the chart had before the frame.
        chart->SetMarginUnits(muPercent);
        chart->SetMarginTop(4);
        chart->SetMarginBottom(4);
        chart->SetMarginLeft(3);
        chart->SetMarginRight(3);
        FMarginsSet = false;
    }
}

void TFrameTool::ChartEvent(TChartToolEvent AEvent)
{
    TDuzCustomTool::ChartEvent(AEvent);
    if (AEvent == cteAfterDraw && ParentPanel() && ParentPanel()->Canvas())
        DrawFrame();
}

void TFrameTool::DrawFrame()
{
    TCustomDuzPanel* chart = ParentPanel();
    TCanvas3D* canvas = chart->Canvas();
    int W = chart->Width(), H = chart->Height();
    // The frame surrounds the panel without its shadow and emboss. A visible shadow with a
    // horizontal size of 4 turns a width of 400 into 392.
    for (const TDuzShadow* s : {static_cast<const TDuzShadow*>(chart->Shadow()),
                                static_cast<const TDuzShadow*>(chart->Emboss())})
        if (s && s->Visible()) {
            W -= 2 * s->HorizSize();
            H -= 2 * s->VertSize();
        }
    const int s = FSize, a = FSize + FPaspartou;
    // The passe-partout is the band between s and a on each side. With s = 16, a = 26 and W = 400,
    // the right strip runs from x = 374 to 384.
    if (Brush()->Style() != bsClear) {
        canvas->AssignBrush(Brush());
        canvas->Pen()->SetStyle(psClear);
        canvas->FillRect({s, s, W - s, a});
        canvas->FillRect({s, H - a, W - s, H - s});
        canvas->FillRect({s, s, a, H - s});
        canvas->FillRect({W - a, s, W - s, H - s});
        if (Pen()->Visible()) {
            canvas->AssignVisiblePen(Pen());
            // Without a clear brush, the rectangle along the inner edge would be filled and cover
            // the chart.
            canvas->Brush()->SetStyle(bsClear);
            canvas->Rectangle(a - 1, a - 1, W - a, H - a);
        }
    }
    TGraphic* graphic = FFrame->Filtered();
    if (!graphic)
        return;  // no picture at all: nothing to stretch
    TBitmap strip;
    strip.SetImage(graphic->ToImage().convertToFormat(QImage::Format_RGB32));
    // Each side is clipped to a trapezoid, so neighbours meet in a diagonal mitre at the corners.
    // The clip is removed before the next side sets its own.
    auto side = [&](std::initializer_list<TPoint> Clip, const TRect& R) {
        canvas->ClipPolygon(std::vector<TPoint>(Clip));
        canvas->StretchDraw(R, &strip);
        canvas->UnClipRectangle();
    };
    // The picture is drawn as the left side, with its left edge outermost. Each later side
    // transforms the strip left by the one before, so the order matters: mirroring puts the outer
    // edge on the right, the 270 degree turn moves it to the top, and the half turn to the bottom.
    side({{0, 0}, {s, s}, {s, H - s}, {0, H}}, {0, 0, s, H});
    strip.SetImage(strip.Image().mirrored(true, false));
    side({{W, 0}, {W - s, s}, {W - s, H - s}, {W, H}}, {W - s, 0, W, H});
    strip.SetImage(strip.Image().transformed(QTransform().rotate(270)));
    side({{0, 0}, {W, 0}, {W - s, s}, {s, s}}, {0, 0, W, s});
    strip.SetImage(strip.Image().transformed(QTransform().rotate(180)));
    side({{0, H}, {W, H}, {W - s, H - s}, {s, H - s}}, {0, H - s, W, H});
}

}  // namespace duz
