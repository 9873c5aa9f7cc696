// The fader tool.
#include "chart/tools/FaderTool.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/Graphics.h"
#include "chart/engine/DuzPanel.h"
#include "chart/engine/PanelHost.h"
#include "platform/ui/Control.h"
#include "platform/ui/ExtControls.h"

#include <QPainter>

namespace duz {

// Plays the fade as a chain of single timer shots. Start resets the progress in FTransp and arms
// the timer; a tick fills FBitmap with the fade colour, blends the chart's picture with it, shows
// the result and arms the timer again with a larger FTransp. The chain ends once the frame for 100
// has been shown, or at once when the chart has no picture. Both ends go through Stop, which calls
// OnStop.
const TEnumType TFaderStyleType{"TFaderStyle", {"fsFadeIn", "fsFadeOut"}};

void TFaderTool::Publish(TPublisher& p)
{
    // The defaults repeat the field initialisers in the class, so the two must be changed
    // together.
    auto b = p.For<TFaderTool>();
    b.Boolean("Active", &TFaderTool::Active, &TFaderTool::SetActive).Default(1);
    b.Color("Color", &TFaderTool::Color, &TFaderTool::SetColor).Default(0);
    b.Integer("InitialDelay", &TFaderTool::InitialDelay, &TFaderTool::SetInitialDelay).Default(100);
    b.Boolean("ParentColor", &TFaderTool::ParentColor, &TFaderTool::SetParentColor).Default(0);
    b.Float("Speed", &TFaderTool::Speed, &TFaderTool::SetSpeed).FloatDefault(3.0);
    b.Enum("Style", TFaderStyleType, &TFaderTool::Style, &TFaderTool::SetStyle).Default(fsFadeIn);
}
DUZ_IMPLEMENT_CLASS(TFaderTool, TDuzCustomTool)

TFaderTool::TFaderTool(TComponent* AOwner) : TDuzCustomTool(AOwner) {}

// Defined here because the header only forward-declares TBitmap and TTimer, and unique_ptr needs
// the complete types to delete them.
TFaderTool::~TFaderTool() = default;

QString TFaderTool::Description() const
{
    return DuzMsg_Fader;
}

QString TFaderTool::LongDescription() const
{
    return DuzMsg_FaderDesc;
}

// Copies the settings only: the timer, the progress and OnStop stay as they are, so a running fade
// goes on with the new settings.
void TFaderTool::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TFaderTool*>(Source)) {
        FColor = s->FColor;
        FInitialDelay = s->FInitialDelay;
        FParentColor = s->FParentColor;
        FSpeed = s->FSpeed;
        FStyle = s->FStyle;
    }
    TDuzCustomTool::Assign(Source);
}

void TFaderTool::Start()
{
    if (!FTimer) {
        FTimer = std::make_unique<::TTimer>();
        FTimer->SetEnabled(false);
        FTimer->OnTimer = [this](::TObject*) { TimerTick(); };
    }
    // A call during a running fade starts it over on the same timer.
    FTransp = 0;
    FInitial = true;
    FTimer->SetInterval(1);
    FTimer->SetEnabled(true);
}

void TFaderTool::Stop()
{
    if (FTimer)
        FTimer->SetEnabled(false);
    // Called on every Stop, even when no fade was running.
    if (OnStop)
        OnStop(this);
}

TColor TFaderTool::FadeColor() const
{
    if (FParentColor)
        if (TCustomDuzPanel* chart = ParentPanel(); chart && chart->Host() && chart->Host()->Control())
            if (const auto* parent = chart->Host()->Control()->Parent())
                return parent->Color();
    return FColor;
}

void TFaderTool::TimerTick()
{
    // Off while the frame is made, so the next interval counts from the end of this tick.
    FTimer->SetEnabled(false);
    TCustomDuzPanel* chart = ParentPanel();
    auto* canvas = chart ? dynamic_cast<TDuzCanvas3D*>(chart->Canvas()) : nullptr;
    TBitmap* source = canvas ? canvas->Bitmap() : nullptr;
    if (!source) {
        // Nothing drawn to fade: the fade ends here, and whoever waits for it is told.
        Stop();
        return;
    }
    if (!FBitmap || FBitmap->Width() != source->Width() || FBitmap->Height() != source->Height()) {
        FBitmap = std::make_unique<TBitmap>(source->Width(), source->Height());
        FBitmap->SetPixelFormat(pf24bit);
    }
    // A form's colour is often a system colour (its face): the fill needs the real one.
    FBitmap->Image().fill(gdi::ToPixel(DuzColorToRGB(FadeColor())));
    // At FTransp 30, p is 70 for a fade in and 30 for a fade out.
    const double p = FStyle == fsFadeIn ? 100 - FTransp : FTransp;
    DuzBlendBitmaps(p, source, FBitmap.get(), {0, 0});
    // The frame goes to the window picture: the chart's own picture stays untouched as the
    // source of the next frame (a smoothing canvas would draw into it).
    if (TBitmap* screen = chart->ScreenBitmap(); screen && screen->Canvas())
        screen->Canvas()->Draw(0, 0, FBitmap.get());
    else
        canvas->Draw(0, 0, FBitmap.get());
    chart->ShowScreen();
    // Tested after drawing, so the frame for 100 is shown too: Speed 3 gives 0, 3, ... 99, 100.
    if (FTransp >= 100) {
        Stop();
        return;
    }
    FTransp = std::min(100.0, FTransp + FSpeed);
    if (FInitial) {
        // The first tick finds interval 1 and sets the delay, which holds the first frame; the
        // next finds the delay and goes back to 1.
        if (FTimer->Interval() == 1)
            FTimer->SetInterval(std::max(1, FInitialDelay));
        else {
            FInitial = false;
            FTimer->SetInterval(1);
        }
    }
    FTimer->SetEnabled(true);
}

}  // namespace duz
