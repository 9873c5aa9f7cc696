/*
 * Provides the panel a chart is drawn on: its bounds, margins and bevels, the canvas that renders
 * it, the bitmap its window shows and the mouse events passed to listeners. Draw is the core: it
 * opens the canvas window, works out ChartRect through ApplyMargins and ReCalcWidthHeight, calls
 * InternalDraw and shows the image. Paint and RepaintNow reach it through DrawScreen, which draws
 * into the FScreen bitmap. Changes are reported to Invalidate, which does nothing while
 * AutoRepaint is off or the panel is being read or destroyed. The panel owns its canvas unless
 * IsEmbedded is set.
 */
#include "chart/engine/DuzPanel.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzHtml.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/DuzStream.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/DuzException.h"
#include "chart/engine/PanelHost.h"
#include "chart/engine/Panning.h"
#include "platform/gdi/GdiDC.h"
#include "platform/sys/ScopeExit.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace duz {


const TEnumType TDuzUnitsType{"TDuzUnits", {"muPercent", "muPixels"}};
const TEnumType TBevelCutType{"TBevelCut", {"bvNone", "bvLowered", "bvRaised", "bvSpace"}};
const TEnumType TTextFormatType{"TTextFormat", {"ttfNormal", "ttfHtml"}};
const TEnumType TAlignmentType{"TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"}};


DUZ_IMPLEMENT_CLASS(TDuzEvent, TObject)
DUZ_IMPLEMENT_CLASS(TDuzMouseEvent, TDuzEvent)
DUZ_IMPLEMENT_CLASS(TDuzView3DEvent, TDuzEvent)
DUZ_IMPLEMENT_CLASS(TDuzSeriesEvent, TDuzEvent)
DUZ_IMPLEMENT_CLASS(TDuzLegendEvent, TDuzEvent)
DUZ_IMPLEMENT_CLASS(TMouseLeaveEvent, TDuzEvent)


void DrawBevel(TCanvas3D* Canvas, TBevelCut Bevel, TRect& R, int Width, int Round)
{
    if (Bevel == bvNone)
        return;
    // The width is held to half the shorter side so that opposite edges cannot cross: a 10 by 6
    // rectangle with width 5 gets 3.
    Width = std::min({Width, (R.Right - R.Left) / 2, (R.Bottom - R.Top) / 2});
    constexpr TColor white = 0xFFFFFF, gray = 0xA0A0A0;
    if (Round > 0) {
        // A rounded outline is drawn with one pen, so it has one colour all round instead of a
        // light and a dark side.
        Canvas->Pen()->SetColor(Bevel == bvLowered ? gray : white);
        R = {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
        Canvas->Brush()->SetStyle(bsClear);
        Canvas->RoundRect(R.Left, R.Top, R.Right, R.Bottom, Round, Round);
        // R goes back to the caller as the area left inside. With width 2, a rectangle of 0, 0,
        // 100, 50 is outlined at 1, 1, 99, 49 and returned as 3, 3, 97, 47.
        R = {R.Left + Width, R.Top + Width, R.Right - Width, R.Bottom - Width};
        return;
    }
    // Lowered is grey above and white below, raised the reverse; bvSpace matches neither test and
    // gets white on both.
    const TColor top = Bevel == bvLowered ? gray : white;
    const TColor bottom = Bevel == bvRaised ? gray : white;
    Canvas->Frame3D(R, top, bottom, Width);
}

// ---------------------------------------------------------------------------------------

TCustomDuzPanel::TCustomDuzPanel(TComponent* AOwner) : TComponent(AOwner)
{
    // This flag is shared by all panels: one panel made in design mode turns it off, and nothing
    // here turns it on again.
    if (DuzEraseBack && (ComponentState() & csDesigning))
        DuzEraseBack = false;
    // A panel being loaded skips the stored option, because its own canvas name may follow in the
    // stream and Loaded then makes that canvas.
    if (!DuzDefaultCanvas.isEmpty() && !(ComponentState() & csLoading))
        IDefaultCanvas = DuzReadStringOption(QStringLiteral("DefaultCanvas"), DuzDefaultCanvas);
    CreateDefaultCanvas();
    FView3DOptions = std::make_unique<TView3DOptions>(this, [this] { Invalidate(); });
    OriginalCursor = FCursor;
    FPanning = std::make_unique<TDuzPanning>();
    // The callback keeps a pointer to this panel, so the objects that hold it must not outlive the
    // panel.
    auto changed = [this](TObject* Sender) { CanvasChanged(Sender); };
    FShadow = std::make_unique<TDuzShadow>(changed);
    FShadow->InitValues(false, FShadow->Color(), FShadow->HorizSize());
    FEmboss = std::make_unique<TDuzEmboss>(changed);
    FEmboss->InitValues(false, FEmboss->Color(), FEmboss->HorizSize());
    FBorder = std::make_unique<TDuzHiddenPen>(changed);
}

TCustomDuzPanel::~TCustomDuzPanel()
{
    // Set first, so that a change reported while the parts go away finds an Invalidate and a
    // BroadcastDuzEvent that return at once.
    FDestroying = true;
    // An embedded canvas belongs to whoever supplied it and is left alone.
    if (!IsEmbedded)
        delete FCanvas;
    FCanvas = nullptr;
}

void TCustomDuzPanel::Publish(TPublisher& p)
{
    auto b = p.For<TCustomDuzPanel>();
    // The control's place, always stored (a chart file loaded as a picture takes its size).
    b.Integer("Left", &TCustomDuzPanel::Left, [](TCustomDuzPanel& o, int v) { o.SetBounds(v, o.Top(), o.Width(), o.Height()); });
    b.Integer("Top", &TCustomDuzPanel::Top, [](TCustomDuzPanel& o, int v) { o.SetBounds(o.Left(), v, o.Width(), o.Height()); });
    b.Integer("Width", &TCustomDuzPanel::Width, &TCustomDuzPanel::SetWidth);
    b.Integer("Height", &TCustomDuzPanel::Height, &TCustomDuzPanel::SetHeight);
    b.Object<TDuzPen>("Border", &TCustomDuzPanel::Border, &TCustomDuzPanel::SetBorder);
    b.Integer("BorderRound", &TCustomDuzPanel::BorderRound, &TCustomDuzPanel::SetBorderRound).Default(0);
    b.Boolean("BufferedDisplay", &TCustomDuzPanel::BufferedDisplay, &TCustomDuzPanel::SetBufferedDisplay).Default(1);
    b.Object<TDuzEmboss>("Emboss", &TCustomDuzPanel::Emboss, &TCustomDuzPanel::SetEmboss);
    b.Integer("MarginLeft", &TCustomDuzPanel::MarginLeft, &TCustomDuzPanel::SetMarginLeft).Default(3);
    b.Integer("MarginTop", &TCustomDuzPanel::MarginTop, &TCustomDuzPanel::SetMarginTop).Default(4);
    b.Integer("MarginRight", &TCustomDuzPanel::MarginRight, &TCustomDuzPanel::SetMarginRight).Default(3);
    b.Integer("MarginBottom", &TCustomDuzPanel::MarginBottom, &TCustomDuzPanel::SetMarginBottom).Default(4);
    b.Enum("MarginUnits", TDuzUnitsType, &TCustomDuzPanel::MarginUnits, &TCustomDuzPanel::SetMarginUnits)
        .Default(muPercent);
    b.Boolean("Monochrome", &TCustomDuzPanel::Monochrome, &TCustomDuzPanel::SetMonochrome).Default(0);
    b.Boolean("PrintProportional", [](const TCustomDuzPanel& o) { return o.PrintProportional; },
              [](TCustomDuzPanel& o, bool v) { o.PrintProportional = v; })
        .Default(1);
    b.Integer("PrintResolution", [](const TCustomDuzPanel& o) { return o.PrintResolution; },
              [](TCustomDuzPanel& o, int v) { o.PrintResolution = v; })
        .Default(0);
    b.Object<TDuzShadow>("Shadow", &TCustomDuzPanel::Shadow, &TCustomDuzPanel::SetShadow);
    b.Boolean("View3D", &TCustomDuzPanel::View3D, &TCustomDuzPanel::SetView3D).Default(1);
    b.Object<TView3DOptions>("View3DOptions", &TCustomDuzPanel::View3DOptions, &TCustomDuzPanel::SetView3DOptions);
    b.Enum("BevelInner", TBevelCutType, &TCustomDuzPanel::BevelInner, &TCustomDuzPanel::SetBevelInner).Default(bvNone);
    b.Enum("BevelOuter", TBevelCutType, &TCustomDuzPanel::BevelOuter, &TCustomDuzPanel::SetBevelOuter)
        .Default(bvRaised);
    b.Integer("BevelWidth", &TCustomDuzPanel::BevelWidth, &TCustomDuzPanel::SetBevelWidth).Default(1);
    b.Integer("BorderWidth", &TCustomDuzPanel::BorderWidth, &TCustomDuzPanel::SetBorderWidth).Default(0);
    b.Color("Color", &TCustomDuzPanel::Color, &TCustomDuzPanel::SetColor).Default(clBtnFace);
}
DUZ_IMPLEMENT_CLASS(TCustomDuzPanel, TComponent)

void TCustomDuzPanel::DefineProperties(TFiler& Filer)
{
    TComponent::DefineProperties(Filer);
    // This property is read but has no writer. It has no field of its own: bsSingle shows the
    // border pen and any other word hides it.
    Filer.DefineProperty(
        QStringLiteral("BorderStyle"),
        [this](TReader& R) { FBorder->SetVisible(R.ReadIdent() == QLatin1String("bsSingle")); }, nullptr, false);
    // Reading only stores the name. The canvas itself is made in Loaded, once the whole panel has
    // been read.
    Filer.DefineProperty(
        QStringLiteral("DefaultCanvas"), [this](TReader& R) { IDefaultCanvas = R.ReadString(); },
        [this](TWriter& W) { W.WriteString(IDefaultCanvas); }, true);  // no ancestor to compare with
}

void TCustomDuzPanel::Assign(const TPersistent* Source)
{
    auto* s = dynamic_cast<const TCustomDuzPanel*>(Source);
    if (!s) {
        TComponent::Assign(Source);
        return;
    }
    // Plain fields are copied directly, without a repaint for each; the Invalidate at the end
    // covers them. The panel's place and size are not copied.
    FBevelInner = s->FBevelInner;
    FBevelOuter = s->FBevelOuter;
    FBevelWidth = s->FBevelWidth;
    FBorder->Assign(s->FBorder.get());
    FBorderRound = s->FBorderRound;
    // Buffering and monochrome are kept in the canvas, not in panel fields, so they are copied
    // through the accessors.
    SetBufferedDisplay(s->BufferedDisplay());
    FColor = s->FColor;
    FEmboss->Assign(s->FEmboss.get());
    std::copy(std::begin(s->FMargins), std::end(s->FMargins), std::begin(FMargins));
    FMarginUnits = s->FMarginUnits;
    SetMonochrome(s->Monochrome());
    FPanning->Assign(s->FPanning.get());
    PrintMargins = s->PrintMargins;
    PrintProportional = s->PrintProportional;
    PrintResolution = s->PrintResolution;
    FShadow->Assign(s->FShadow.get());
    FView3D = s->FView3D;
    FView3DOptions->Assign(s->FView3DOptions.get());
    Invalidate();
}

void TCustomDuzPanel::Loaded()
{
    TComponent::Loaded();
    // Applies a canvas name read from the stream. When the current canvas is already of that class
    // nothing is replaced.
    if (!IDefaultCanvas.isEmpty())
        CreateDefaultCanvas();
    // A canvas that is not available here gives way to TDuzCanvas3D. SetInternalCanvas also
    // changes the stored name, so the panel is written with the new class from then on.
    if (!FCanvas || !FCanvas->IsAvailable())
        SetInternalCanvas(new TDuzCanvas3D());
    // The cursor as loaded is the one InternalDoMouseLeave goes back to.
    OriginalCursor = FCursor;
    if (FBorderRound > 0)
        SetControlRounded();
    // The loaded size is the base from which Resize works out the automatic font zoom.
    InitialSize = {FWidth, FHeight};
    // Nothing was repainted while the settings were read: one repaint now.
    AutoRepaint = true;
    Invalidate();
}

void TCustomDuzPanel::AssignTo(TPersistent* Dest) const
{
    // Making the bitmap needs a panel that is not const, while the signature here is const. The
    // bitmap is freed at the end of the block, so the target has to take what it needs in Assign.
    auto* self = const_cast<TCustomDuzPanel*>(this);
    if (auto* graphic = dynamic_cast<TGraphic*>(Dest)) {
        const std::unique_ptr<TBitmap> bitmap(self->DuzCreateBitmap());
        graphic->Assign(bitmap.get());
        return;
    }
    if (auto* picture = dynamic_cast<TPicture*>(Dest)) {
        const std::unique_ptr<TBitmap> bitmap(self->DuzCreateBitmap());
        picture->Assign(bitmap.get());
        return;
    }
    TComponent::AssignTo(Dest);
}

// --- control state --------------------------------------------------------------------------

void TCustomDuzPanel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Compared before the fields change. They are written before Resize runs because it reads the
    // new size; a move alone does not call it.
    const bool resized = AWidth != FWidth || AHeight != FHeight;
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    if (resized)
        Resize();
}

void TCustomDuzPanel::SetHost(TDuzPanelHost* Value)
{
    FHost = Value;
    if (FHost && FCanvas)
        FCanvas->Clear3DOptions();
    // SetControlRounded does nothing without a host, so a rounding set earlier takes effect now.
    if (FHost && FBorderRound > 0)
        SetControlRounded();
}

void TCustomDuzPanel::SetColor(TColor Value)
{
    SetColorProperty(FColor, Value);
}

void TCustomDuzPanel::SetBevelInner(TBevelCut Value)
{
    if (DuzSetValue(FBevelInner, Value))
        Invalidate();
}
void TCustomDuzPanel::SetBevelOuter(TBevelCut Value)
{
    if (DuzSetValue(FBevelOuter, Value))
        Invalidate();
}
void TCustomDuzPanel::SetBevelWidth(int Value)
{
    // Negative widths are raised to 0; BorderSize adds this width to the margins, and a negative
    // one would push the chart outwards.
    SetIntegerProperty(FBevelWidth, std::max(Value, 0));
}
void TCustomDuzPanel::SetBorderWidth(int Value)
{
    SetIntegerProperty(FBorderWidth, std::max(Value, 0));
}

void TCustomDuzPanel::SetBorder(const TDuzPen* Value)
{
    FBorder->Assign(Value);
}

void TCustomDuzPanel::SetBorderRound(int Value)
{
    if (!DuzSetValue(FBorderRound, Value))
        return;
    // While loading, this step is left to Loaded.
    if (!(ComponentState() & csLoading))
        SetControlRounded();
    Invalidate();
}

void TCustomDuzPanel::SetControlRounded()
{
    // The corners outside a rounded panel show the colour of the window behind it (the
    // control layer has no window regions). Guarded against re-entry.
    if (!FHost || IRounding)
        return;
    IRounding = true;
    // The colour is copied at this moment, so a later change of the window's colour needs another
    // call. Without rounding it goes back to clNone.
    ParentWindowColor = FBorderRound > 0 ? TColor(FHost->ParentColor()) : clNone;
    FHost->Invalidate();
    IRounding = false;
}

TColor TCustomDuzPanel::WindowColor() const
{
    return FHost ? TColor(FHost->ParentColor()) : clNone;
}

TFormBorderStyle TCustomDuzPanel::BorderStyle() const
{
    // The style has no field of its own: it is the visibility of the border pen, which
    // SetBorderStyle changes.
    return FBorder->Visible() ? bsSingle : bsNone;
}

void TCustomDuzPanel::SetBorderStyle(TFormBorderStyle Value)
{
    FBorder->SetVisible(Value == bsSingle);
}

bool TCustomDuzPanel::BufferedDisplay() const
{
    // The setting lives in the canvas. Without one the answer is true, the same as the published
    // default.
    return FCanvas ? FCanvas->UseBuffer() : true;
}

void TCustomDuzPanel::SetBufferedDisplay(bool Value)
{
    if (FCanvas)
        FCanvas->SetUseBuffer(Value);
}

bool TCustomDuzPanel::Monochrome() const
{
    return FCanvas ? FCanvas->Monochrome() : false;
}

void TCustomDuzPanel::SetMonochrome(bool Value)
{
    if (FCanvas && FCanvas->Monochrome() != Value) {
        FCanvas->SetMonochrome(Value);
        Invalidate();
    }
}

void TCustomDuzPanel::SetEmboss(const TDuzShadow* Value)
{
    FEmboss->Assign(Value);
}
void TCustomDuzPanel::SetShadow(const TDuzShadow* Value)
{
    FShadow->Assign(Value);
}
void TCustomDuzPanel::SetPanning(const TDuzPanning* Value)
{
    FPanning->Assign(Value);
}
void TCustomDuzPanel::SetView3DOptions(const TView3DOptions* Value)
{
    FView3DOptions->Assign(Value);
}

void TCustomDuzPanel::SetView3D(bool Value)
{
    if (FView3D == Value)
        return;
    FView3D = Value;
    // Listeners are told only on a real change, after the new value is in place and the repaint
    // has been asked for.
    Invalidate();
    BroadcastDuzEventClass<TDuzView3DEvent>();
}

void TCustomDuzPanel::SetMargin(int Index, int Value)
{
    // Index runs from 0 to 3 for left, top, right and bottom, the order in which ApplyMargins
    // reads them.
    SetIntegerProperty(FMargins[Index], Value);
}

void TCustomDuzPanel::SetMarginUnits(TDuzUnits Value)
{
    if (DuzSetValue(FMarginUnits, Value))
        Invalidate();
}

// --- layout ---------------------------------------------------------------------------------

int TCustomDuzPanel::BorderSize() const
{
    // The border pen's width is not bounded where it is read.
    std::int64_t size = FBorderWidth;
    // The sum is kept in 64 bits and brought back to int at the end. A border width of 2, a raised
    // outer bevel of 1 and a visible pen of 3 give 6.
    if (FBevelInner != bvNone)
        size += FBevelWidth;
    if (FBevelOuter != bvNone)
        size += FBevelWidth;
    if (FBorder->Visible())
        size += FBorder->Width();
    return WithinFarReach(SaturatedInt(size));
}

int TCustomDuzPanel::FixBorderWidth(TRect& R) const
{
    // A pen with small dots leaves R as it is and counts as 1.
    if (FBorder->SmallDots())
        return 1;
    // The width beyond the first pixel. A pen of width 1 gives 0, and R stays unchanged.
    const int e = FBorder->Width() - 1;
    if (e <= 0)
        return e;
    // The odd pixel goes to the left and top. For width 4, e is 3, h is 1 and odd is 1: left and
    // top move in by 2, right and bottom by 1, and 1 is returned.
    const int h = e / 2;
    const int odd = e % 2;
    R = {SaturatedAdd(R.Left, h + odd), SaturatedAdd(R.Top, h + odd), SaturatedSub(R.Right, h),
         SaturatedSub(R.Bottom, h)};
    return h;
}

void TCustomDuzPanel::ApplyMargins()
{
    // Sizes from a file may lie anywhere in the int range: each is held within reach of
    // the panel, and the edges saturate instead of wrapping round.
    const std::int64_t w = std::int64_t(FChartBounds.Right) - FChartBounds.Left;
    const std::int64_t h = std::int64_t(FChartBounds.Bottom) - FChartBounds.Top;
    auto px = [&](int i, std::int64_t size) {
        // In percent, the product is formed in 64 bits and the fraction dropped: 3 % of 400 is 12,
        // of 250 it is 7.
        return WithinFarReach(SaturatedInt(FMarginUnits == muPercent ? FMargins[i] * size / 100 : FMargins[i]));
    };
    const int border = BorderSize();
    ChartRect = {SaturatedAdd(FChartBounds.Left, px(0, w) + border), SaturatedAdd(FChartBounds.Top, px(1, h) + border),
                 SaturatedSub(FChartBounds.Right, px(2, w) + border),
                 SaturatedSub(FChartBounds.Bottom, px(3, h) + border)};
    if (FShadow->Visible()) {
        const int s = WithinFarReach(FShadow->HorizSize()), v = WithinFarReach(FShadow->VertSize());
        // Room is kept on the side where the shadow falls. A size of 5 moves the right edge in by
        // 5; a size of -4 moves the left edge in by 4, since subtracting a negative adds.
        if (s < 1)
            ChartRect.Left = SaturatedSub(ChartRect.Left, s);
        else
            ChartRect.Right = SaturatedSub(ChartRect.Right, s);
        if (v < 1)
            ChartRect.Top = SaturatedSub(ChartRect.Top, v);
        else
            ChartRect.Bottom = SaturatedSub(ChartRect.Bottom, v);
    }
    if (FEmboss->Visible()) {
        const int s = WithinFarReach(FEmboss->HorizSize()), v = WithinFarReach(FEmboss->VertSize());
        // The emboss takes its room on the sides opposite to the shadow's: a positive size moves
        // the left edge in, a negative one the right edge.
        if (s < 1)
            ChartRect.Right = SaturatedAdd(ChartRect.Right, s);
        else
            ChartRect.Left = SaturatedAdd(ChartRect.Left, s);
        if (v < 1)
            ChartRect.Bottom = SaturatedAdd(ChartRect.Bottom, v);
        else
            ChartRect.Top = SaturatedAdd(ChartRect.Top, v);
    }
}

void TCustomDuzPanel::ReCalcWidthHeight()
{
    ChartRect.Left = std::max(ChartRect.Left, FChartBounds.Left);
    ChartRect.Top = std::max(ChartRect.Top, FChartBounds.Top);
    // Margins wider than the panel make the edges cross; the rectangle is then set to one pixel.
    // Equal edges are kept and give a width of 0.
    if (ChartRect.Right < ChartRect.Left)
        ChartRect.Right = SaturatedAdd(ChartRect.Left, 1);
    if (ChartRect.Bottom < ChartRect.Top)
        ChartRect.Bottom = SaturatedAdd(ChartRect.Top, 1);
    ChartWidth = SaturatedSub(ChartRect.Right, ChartRect.Left);
    ChartHeight = SaturatedSub(ChartRect.Bottom, ChartRect.Top);
    // The edges are added in 64 bits because their sum may pass the int range. Left 10 and right
    // 100 give 55.
    ChartXCenter = int((std::int64_t(ChartRect.Left) + ChartRect.Right) / 2);
    ChartYCenter = int((std::int64_t(ChartRect.Top) + ChartRect.Bottom) / 2);
}

void TCustomDuzPanel::SetCustomChartRect(bool Value)
{
    FCustomChartRect = Value;
    // The empty rectangle tells the next Draw to take over the ChartRect that stands at that time.
    ICustomRect = TRect{};
    Invalidate();
}

void TCustomDuzPanel::SetChartRect(const TRect& R)
{
    FCustomChartRect = true;
    ChartRect = R;
    // Draw computes ChartRect anew from the margins each time, so the custom rectangle needs this
    // second copy to be put back from.
    ICustomRect = R;
    Invalidate();
}

// --- canvas ---------------------------------------------------------------------------------

void TCustomDuzPanel::CreateDefaultCanvas()
{
    // The class used when no name is set or the name matches none of the registered ones.
    const TClassInfo* cls = &TDuzCanvas3D::StaticClassInfo();
    if (!IDefaultCanvas.isEmpty()) {
        for (const TClassInfo* c : DuzRenderClasses())
            if (c->ClassName() == IDefaultCanvas) {
                cls = c;
                break;
            }
    }
    // A canvas of the right class is kept along with its settings.
    if (FCanvas && &FCanvas->ClassInfo() == cls)
        return;
    TCanvas3D* canvas = nullptr;
    if (cls != &TDuzCanvas3D::StaticClassInfo())
        canvas = dynamic_cast<TCanvas3D*>(CreateObject(*cls));
    // Falls back to the plain canvas when the named class yields none, so FCanvas is not null
    // after this call.
    if (!canvas)
        canvas = new TDuzCanvas3D();
    // The old canvas goes only once the new one exists. Its settings are not carried over here, as
    // they are in SetInternalCanvas.
    if (!IsEmbedded)
        delete FCanvas;
    IsEmbedded = false;
    FCanvas = canvas;
    FCanvas->SetCanvas(FToolkitCanvas);
}

void TCustomDuzPanel::SetInternalCanvas(TCanvas3D* NewCanvas)
{
    // Null is ignored. Otherwise the panel takes ownership of the new canvas.
    if (!NewCanvas)
        return;
    NewCanvas->SetCanvas(FToolkitCanvas);
    if (FCanvas) {
        const bool saved = AutoRepaint;
        // Keeps changes reported while the settings are copied from causing repaints; at this
        // point the old canvas is still the panel's.
        AutoRepaint = false;
        NewCanvas->Assign(FCanvas);
        AutoRepaint = saved;
        if (!IsEmbedded)
            delete FCanvas;
    }
    IsEmbedded = false;
    FCanvas = NewCanvas;
    // DefineProperties writes this name, so it has to follow the canvas.
    IDefaultCanvas = NewCanvas->ClassName();
    if (AutoRepaint)
        Invalidate();
}

void TCustomDuzPanel::SetEmbeddedCanvas(TCanvas3D* ACanvas)
{
    if (!IsEmbedded)
        delete FCanvas;
    FCanvas = ACanvas;
    // From here on the canvas stays the caller's: the flag keeps the panel from deleting it when
    // it is replaced or the panel ends.
    IsEmbedded = true;
}

bool TCustomDuzPanel::CanClip() const
{
    // The order matters: a fully rotating canvas in 3D refuses clipping even when printing, and
    // printing is asked before metafiling.
    if (FCanvas && FCanvas->SupportsFullRotation() && FView3D)
        return false;
    if (Printing)
        return DuzClipWhenPrinting;
    if (FCanvas && FCanvas->Metafiling)
        return DuzClipWhenMetafiling;
    return true;
}

bool TCustomDuzPanel::IsScreenHighColor() const
{
    return (FCanvas && FCanvas->SupportsFullRotation()) || DuzBitsperPixel() >= 15;
}

void TCustomDuzPanel::SetBrushCanvas(TColor AColor, TDuzBrush* ABrush, TColor ABackColor)
{
    // A pattern in the colour of its background would not be seen, so it turns white on black and
    // black on anything else.
    if (ABrush->Style() != bsSolid && AColor == ABackColor)
        AColor = ABackColor == 0 ? 0xFFFFFF : 0;
    FCanvas->AssignBrush(ABrush, AColor, ABackColor);
}

TColor TCustomDuzPanel::PanelColor(TColor AColor)
{
    // No colour counts as black here, so GetBackColor of a panel without colour gives 0 and not
    // clNone.
    if (AColor == clNone)
        return 0;
    if (AColor < 0)
        return DuzColorToRGB(AColor);
    return AColor;
}

TPoint TCustomDuzPanel::GetCursorPos() const
{
    TPoint p;
    if (FHost)
        FHost->CursorPos(p.X, p.Y);
    return p;
}

void TCustomDuzPanel::TryAssignFont(TDuzFont* AFont)
{
    if (AFont->DefaultFont())
        FCanvas->AssignFont(DefaultFont());
    else
        FCanvas->AssignFont(AFont);
}

void TCustomDuzPanel::PrepareFont3D(TDuzFont* AFont)
{
    if (!FView3D) {
        TryAssignFont(AFont);
        return;
    }
    FCanvas->AssignFont3D(AFont->DefaultFont() ? DefaultFont() : AFont);
}

int TCustomDuzPanel::LinesOfText(const QString& S)
{
    // A text without a separator counts as one line, even when it is empty.
    if (!S.contains(DuzLineSeparator))
        return 1;
    int lines = 0;
    int i = 0;
    const int n = int(S.size());
    int lastSep = -1;
    for (; i < n; ++i) {
        if (S[i] == DuzLineSeparator) {
            ++lines;
            lastSep = i;
            // A line feed right after the separator belongs to the same break and is passed over,
            // so the pair counts once.
            if (i + 1 < n && S[i + 1] == QChar(10))
                lastSep = ++i;
        }
    }
    // Text after the last separator is one more line, but a separator at the very end adds none:
    // with / as separator, both A/B and A/B/ give 2.
    if (lastSep < n - 1)
        ++lines;
    return lines;
}

TPoint TCustomDuzPanel::MultiLineTextSize(const QString& S, TTextFormat TextFormat, int& NumLines)
{
    // Each line measured as it is found: a one-line text (every mark's) is measured whole,
    // with no list of its lines made.
    TPoint size{0, 0};
    int lineHeight = -1;
    int lines = 0;
    const auto measure = [&](const QString& part) {
        ++lines;
        int w, h;
        if (TextFormat == ttfHtml) {
            const TSize e = HtmlTextExtent(FCanvas, part);
            w = e.Width;
            h = e.Height;
        } else {
            // Plain lines share one height, taken once from the letter W; HTML lines are each
            // measured for their own.
            if (lineHeight < 0)
                lineHeight = FCanvas->TextHeight(QStringLiteral("W"));
            w = FCanvas->TextWidth(part);
            h = lineHeight;
        }
        size.X = std::max(size.X, w);
        size.Y += h;
    };
    int start = 0;
    for (int i = 0; i < S.size(); ++i) {
        if (S[i] != DuzLineSeparator)
            continue;
        measure(S.mid(start, i - start));
        if (i + 1 < S.size() && S[i + 1] == QChar(10))
            ++i;
        start = i + 1;
    }
    // A start of 0 means no separator was found. Empty text is not measured at all and gives 0
    // lines, where LinesOfText gives 1.
    if (start == 0 && !S.isEmpty())
        measure(S);
    else if (start < S.size())
        measure(S.mid(start));
    NumLines = lines;
    return size;
}

int TCustomDuzPanel::MultiLineTextWidth(const QString& S, int& NumLines, TTextFormat TextFormat)
{
    return MultiLineTextSize(S, TextFormat, NumLines).X;
}

TDuzFont* TCustomDuzPanel::DefaultFont()
{
    // The theme's font comes first. The comparison with this panel prevents endless recursion when
    // a panel is its own theme.
    if (Theme && Theme.get() != this)
        return Theme->DefaultFont();
    if (!FDefaultFont)
        FDefaultFont = std::make_unique<TDuzFont>([this](TObject* Sender) { CanvasChanged(Sender); });
    return FDefaultFont.get();
}

void TCustomDuzPanel::SetDefaultFont(const TDuzFont* Value)
{
    // Null drops the panel's own font; the next use of DefaultFont makes a fresh one when no theme
    // supplies it.
    if (!Value)
        FDefaultFont.reset();
    else
        DefaultFont()->Assign(Value);
}

TFilterItems* TCustomDuzPanel::Filters()
{
    // The picture is made on first use and here serves to hold the filter list. Draw tests the
    // pointer, so a panel whose filters were never asked for skips that step.
    if (!FGlobalPicture) {
        FGlobalPicture = std::make_unique<TDuzPicture>();
        FGlobalPicture->OnChange = [this](TObject*) { Invalidate(); };
        FGlobalPicture->Filters()->OnChange = [this](TObject*) { Invalidate(); };
    }
    return FGlobalPicture->Filters();
}

// --- drawing --------------------------------------------------------------------------------

TColor TCustomDuzPanel::GetBackColor() const
{
    return PanelColor(FColor);
}

void TCustomDuzPanel::CanvasChanged(TObject*)
{
    Invalidate();
}

TRect TCustomDuzPanel::GetRectangle() const
{
    return {0, 0, FWidth, FHeight};
}

void TCustomDuzPanel::Invalidate()
{
    // Reading a chart repaints once, when it is loaded.
    if (!AutoRepaint || FDestroying || (ComponentState() & csReading))
        return;
    // A real change cancels a pending request to show the bitmap as it is, so the next Paint goes
    // through DrawScreen.
    FShowScreenOnly = false;
    if (FCanvas)
        FCanvas->Invalidate();
    if (FHost)
        FHost->Invalidate();
}

void TCustomDuzPanel::Draw()
{
    Draw(FToolkitCanvas, GetRectangle());
}

void TCustomDuzPanel::Draw(TCanvas* UserCanvas, const TRect& UserRect)
{
    if (!FCanvas)
        return;
    try {
        // A custom rectangle was switched on without being given: the current ChartRect is saved
        // before ApplyMargins overwrites it.
        if (FCustomChartRect && ICustomRect == TRect{})
            ICustomRect = ChartRect;
        // Fixes the base size for the automatic font zoom at the first draw, unless Loaded has
        // already done so.
        if (InitialSize.X == 0)
            InitialSize.X = FWidth;
        if (InitialSize.Y == 0)
            InitialSize.Y = FHeight;
        FChartBounds = FCanvas->InitWindow(UserCanvas, FView3DOptions.get(), PanelColor(FColor), FView3D, UserRect);
        ApplyMargins();
        // The custom rectangle replaces the result of the margins, and does so before
        // ReCalcWidthHeight, which derives the chart's size and centre from the final ChartRect.
        if (FCustomChartRect) {
            ChartRect = ICustomRect;
            // On a printed page the rectangle counts from the corner of the drawing bounds: a left
            // of 10 within bounds starting at 200 becomes 210.
            if (Printing)
                ChartRect = {ChartRect.Left + FChartBounds.Left, ChartRect.Top + FChartBounds.Top,
                             ChartRect.Right + FChartBounds.Left, ChartRect.Bottom + FChartBounds.Top};
        }
        ReCalcWidthHeight();
        InternalDraw(FChartBounds);
        // Filters change finished pixels, so they run after InternalDraw and before ShowImage.
        // They apply only to a TDuzCanvas3D that has a bitmap.
        if (FGlobalPicture && FGlobalPicture->Filters()->Count() > 0)
            if (auto* c = dynamic_cast<TDuzCanvas3D*>(FCanvas); c && c->Bitmap())
                FGlobalPicture->Filters()->ApplyTo(c->Bitmap());
        if (!DontShowImage)
            FCanvas->ShowImage(UserCanvas, FToolkitCanvas, UserRect);
    } catch (const std::exception& E) {
        // Design-time failures are offered for a report once per panel; at run time the
        // caller sees the exception as it is.
        const bool report = !FDrawFailureShown && (ComponentState() & csDesigning);
        // Set before the report is sent, so another failed draw during the report does not send a
        // second one.
        FDrawFailureShown = FDrawFailureShown || (ComponentState() & csDesigning);
        if (report)
            TDuzExceptionForm::Send(QStringLiteral("DRAW"), E);
        throw;
    } catch (...) {
        FDrawFailureShown = FDrawFailureShown || (ComponentState() & csDesigning);
        throw;
    }
}

namespace {
// The window picture of a panel without colour: its pixels of the key colour left out.
QImage WithoutKey(const QImage& Image, TColor Key)
{
    // In this format a pixel is one 32-bit word with alpha in the top byte. The comparison masks
    // the alpha out, and a word of 0 is fully transparent.
    QImage result = Image.convertToFormat(QImage::Format_ARGB32);
    const unsigned key = gdi::ToPixel(Key) & 0xFFFFFFu;
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<unsigned*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            if ((line[x] & 0xFFFFFFu) == key)
                line[x] = 0;
    }
    return result;
}
}  // namespace

TColor TCustomDuzPanel::ScreenKey() const
{
    // A panel without colour lets its window show through: it is erased to a key colour
    // that the picture then leaves out. The key is the window's colour, so that text
    // smoothed against the background blends with what is seen behind it; without a
    // window, a colour charts hardly use.
    if (FColor != clNone)
        return clNone;
    const TColor window = FHost ? TColor(FHost->ParentColor()) : clNone;
    // The window's colour goes through PanelColor because the key is compared with pixels and has
    // to be a plain colour value.
    return window != clNone ? PanelColor(window) : TColor(0xFE01FD);
}

void TCustomDuzPanel::DrawScreen(TColor Key)
{
    if (!FScreen || FScreen->Width() != FWidth || FScreen->Height() != FHeight || Key != FScreenKey) {
        // A new size needs a new bitmap. A new key alone keeps the bitmap and only marks the
        // canvas as out of date.
        if (!FScreen || FScreen->Width() != FWidth || FScreen->Height() != FHeight)
            FScreen = std::make_unique<TBitmap>(FWidth, FHeight);
        FScreenKey = Key;
        if (FCanvas)
            FCanvas->Invalidate();
    }
    TCanvas* previous = FToolkitCanvas;
    FToolkitCanvas = FScreen->Canvas();
    if (FCanvas)
        FCanvas->SetCanvas(FToolkitCanvas);
    // When the canvas can put its existing picture on the bitmap, the chart is not drawn again.
    if (!FCanvas || !FCanvas->ReDrawBitmap()) {
        IScreenKey = Key;
        // The key is set only for the length of this draw; the guard resets it even when Draw
        // throws.
        const ScopeExit done([this] { IScreenKey = clNone; });
        Draw(FToolkitCanvas, GetRectangle());
    }
    FToolkitCanvas = previous;
    if (FCanvas && previous)
        FCanvas->SetCanvas(previous);
}

void TCustomDuzPanel::Paint(QPainter* Painter)
{
    if (Printing || !Painter || FWidth <= 0 || FHeight <= 0)
        return;
    const TColor key = ScreenKey();
    const auto show = [&] {
        if (key == clNone)
            Painter->drawImage(0, 0, FScreen->Image());
        else
            Painter->drawImage(0, 0, WithoutKey(FScreen->Image(), key));
    };
    // The exchange clears the request whatever follows, so it serves a single paint. With another
    // key the bitmap was erased to the wrong colour and must be drawn again.
    const bool showOnly = std::exchange(FShowScreenOnly, false) && key == FScreenKey;
    if (showOnly && FScreen && FScreen->Width() == FWidth && FScreen->Height() == FHeight) {
        show();
        return;
    }
    DrawScreen(key);
    show();
}

void TCustomDuzPanel::RepaintNow()
{
    // Comes first: it marks the canvas as out of date, and it also clears the show-only flag that
    // ShowScreen sets at the end.
    Invalidate();
    // Before the first paint there is no window picture to draw on: that paint draws all.
    if (Printing || FDestroying || !FScreen || FWidth <= 0 || FHeight <= 0 || !AutoRepaint ||
        (ComponentState() & csReading))
        return;
    DrawScreen(ScreenKey());
    ShowScreen();
}

void TCustomDuzPanel::ShowScreen()
{
    if (FDestroying || !FScreen)
        return;
    // Set before the host is asked to repaint. The host is called directly because the panel's own
    // Invalidate would clear the flag again.
    FShowScreenOnly = true;
    if (FHost)
        FHost->Invalidate();
}

QString TCustomDuzPanel::Hint() const
{
    // With a host, its hint is the valid one. SetHint also keeps a copy in the panel, which is
    // returned when there is no host.
    return FHost ? FHost->Hint() : FHint;
}

void TCustomDuzPanel::SetHint(const QString& Value)
{
    FHint = Value;
    if (FHost)
        FHost->SetHint(Value, FHost->ShowHint());
}

bool TCustomDuzPanel::ShowHint() const
{
    return FHost ? FHost->ShowHint() : FShowHint;
}

void TCustomDuzPanel::SetShowHint(bool Value)
{
    FShowHint = Value;
    if (FHost)
        FHost->SetHint(FHost->Hint(), Value);
}

void TCustomDuzPanel::DrawPanelBevels(const TRect& Rect)
{
    // In print the bevels appear only when PrintDuzPanel is on.
    if (Printing && !PrintDuzPanel)
        return;
    if (FBevelInner == bvNone && FBevelOuter == bvNone && FBorderWidth == 0)
        return;
    TRect r = Rect;
    FCanvas->Pen()->SetStyle(psSolid);
    FCanvas->Pen()->SetWidth(1);
    FCanvas->Pen()->SetMode(pmCopy);
    FCanvas->Pen()->SetSmallDots(false);
    FCanvas->FrontPlaneBegin();
    if (FBorder->Visible()) {
        // Moves the rectangle inside the border pen, so the bevels are not painted over it.
        FixBorderWidth(r);
        if (!FBorder->SmallDots())
            r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
    // The same rectangle passes from the outer bevel to the border and on to the inner bevel, so
    // the order of these steps fixes how they nest.
    DrawBevel(FCanvas, FBevelOuter, r, FBevelWidth, 0);
    if (FBorderWidth > 0) {
        const TColor c = PanelColor(FColor);
        // A frame's lines past the rectangle's own width or height lie outside it: one
        // rectangle a pixel, so a wide border costs no more than the panel's size.
        const std::int64_t reach = std::max(std::int64_t(r.Right) - r.Left, std::int64_t(r.Bottom) - r.Top);
        // For a rectangle of 200 by 100, a border width of 5000 is drawn as 200 and one of 5 as 5.
        FCanvas->Frame3D(r, c, c, int(std::clamp<std::int64_t>(reach, 0, FBorderWidth)));
    }
    DrawBevel(FCanvas, FBevelInner, r, FBevelWidth, 0);
    FCanvas->FrontPlaneEnd();
}

void TCustomDuzPanel::NonBufferDraw(TCanvas* ACanvas, const TRect& R)
{
    TCanvas* oldReference = FCanvas->ReferenceCanvas();
    const bool had3DOptions = FCanvas->View3DOptions() != nullptr;
    const bool buffered = BufferedDisplay();
    auto* device = dynamic_cast<TDuzCanvas3D*>(FCanvas);
    // Set before buffering is switched off and cleared only after it has been put back.
    if (device)
        device->IKeepBitmap = true;
    FCanvas->SetUseBuffer(false);
    const bool savedRepaint = AutoRepaint;
    AutoRepaint = false;
    // A destructor puts the state back, so this also happens when Draw throws. AutoRepaint is
    // restored first, since the Invalidate at the end would otherwise do nothing.
    struct Restore {
        TCustomDuzPanel* p;
        TCanvas* ref;
        bool had3D, buffered, repaint;
        TDuzCanvas3D* device;
        ~Restore()
        {
            p->AutoRepaint = repaint;
            if (!had3D)
                p->FCanvas->Clear3DOptions();
            p->FCanvas->SetUseBuffer(buffered);
            p->FCanvas->SetCanvas(ref);
            if (device)
                device->IKeepBitmap = false;
            if (!buffered)
                p->Invalidate();
        }
    } restore{this, oldReference, had3DOptions, buffered, savedRepaint, device};
    Draw(ACanvas, R);
}

void TCustomDuzPanel::DrawToMetaCanvas(TCanvas* ACanvas, const TRect& Rect)
{
    FCanvas->Metafiling = true;
    {
        // CanClip reads this flag while drawing; the guard clears it even when the draw throws.
        const ScopeExit restore([&] { FCanvas->Metafiling = false; });
        NonBufferDraw(ACanvas, Rect);
    }
}

// --- listeners and input --------------------------------------------------------------------

void TCustomDuzPanel::AddListener(IDuzEventListener* Listener)
{
    // A listener is kept once however often it is added, so it gets each event once.
    if (std::find(FListeners.begin(), FListeners.end(), Listener) == FListeners.end())
        FListeners.push_back(Listener);
}

void TCustomDuzPanel::RemoveListener(IDuzEventListener* Listener)
{
    FListeners.erase(std::remove(FListeners.begin(), FListeners.end(), Listener), FListeners.end());
}

TDuzEvent* TCustomDuzPanel::BroadcastDuzEvent(TDuzEvent* Event)
{
    if (FDestroying)
        return Event;
    Event->Sender = this;
    const bool isMouse = dynamic_cast<TDuzMouseEvent*>(Event) != nullptr;
    // The copy still holds a listener that another one removes during this round, so it has to
    // stay alive until the round ends.
    const auto listeners = FListeners;  // a listener may remove itself
    for (auto* l : listeners) {
        l->DuzEvent(Event);
        // CancelMouse stops the round for mouse events alone; other events reach the whole list.
        if (isMouse && CancelMouse)
            break;
    }
    return Event;
}

void TCustomDuzPanel::BroadcastMouseEvent(TDuzMouseEventKind Kind, TDuzMouseButton Button, TDuzShiftState Shift,
                                          int X, int Y)
{
    if (FListeners.empty())
        return;
    // The event lives on the stack, so listeners must not keep the pointer after they return.
    TDuzMouseEvent e;
    e.Event = Kind;
    e.Button = Button;
    e.Shift = Shift;
    e.X = X;
    e.Y = Y;
    BroadcastDuzEvent(&e);
}

void TCustomDuzPanel::MouseDown(TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y)
{
    // Each press starts uncancelled. OnMouseDown may set CancelMouse, and the listeners then hear
    // nothing of the press; the focus is still taken.
    CancelMouse = false;
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
    if (!CancelMouse)
        BroadcastMouseEvent(meDown, Button, Shift, X, Y);
    if (FHost && FTabStop)
        FHost->SetFocus();
}

void TCustomDuzPanel::MouseUp(TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y)
{
    CancelMouse = false;
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
    BroadcastMouseEvent(meUp, Button, Shift, X, Y);
}

void TCustomDuzPanel::MouseMove(TDuzShiftState Shift, int X, int Y)
{
    CancelMouse = false;
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
    // Moves are not broadcast in design mode. A move has no button of its own, so dmbLeft just
    // fills the field.
    if (!FListeners.empty() && !(ComponentState() & csDesigning))
        BroadcastMouseEvent(meMove, dmbLeft, Shift, X, Y);
}

void TCustomDuzPanel::DblClick()
{
    CancelMouse = false;
    if (OnDblClick)
        OnDblClick(this);
}

void TCustomDuzPanel::SetCursor(int Value)
{
    // OriginalCursor is left alone, which lets InternalDoMouseLeave undo a cursor set in the
    // meantime.
    FCursor = Value;
    if (FHost)
        FHost->SetCursor(Value);
}

void TCustomDuzPanel::InternalDoMouseLeave()
{
    SetCursor(OriginalCursor);
    if (FPanning->InsideBounds)
        FPanning->Active = false;
    BroadcastDuzEventClass<TMouseLeaveEvent>();
}

void TCustomDuzPanel::Resize()
{
    // During loading the width and height arrive one after the other, so a size seen here may be
    // half read.
    if (ComponentState() & csLoading)
        return;
    if (FBorderRound > 0)
        SetControlRounded();
    // The zoom follows the side that grew more. From 400 by 300 to 600 by 330 the changes are 50
    // and 10, giving 150; down to 200 by 240 they are -50 and -20, giving 80.
    if (FView3DOptions->ZoomText() == ztAuto && InitialSize.X > 0 && InitialSize.Y > 0)
        FView3DOptions->SetFontZoom(100 + std::max(DuzRound((FWidth - InitialSize.X) * 100.0 / InitialSize.X),
                                                   DuzRound((FHeight - InitialSize.Y) * 100.0 / InitialSize.Y)));
    if (OnResize)
        OnResize(this);
}

void TCustomDuzPanel::ChangeScale(int M, int D)
{
    // M over D is the scale: a font zoom of 100 with M 120 and D 96 becomes 125. A D of 0 is
    // turned away before the division.
    if (M == D || D == 0 || !FCanvas)
        return;
    FCanvas->FontZoom = M * FCanvas->FontZoom / D;
    FView3DOptions->SetFontZoom(DuzRound(FCanvas->FontZoom));
}

// --- setters --------------------------------------------------------------------------------

void TCustomDuzPanel::SetBooleanProperty(bool& Variable, bool Value)
{
    // The helpers from here on share one rule: the repaint is asked for only when DuzSetValue
    // reports a change, so setting the same value again costs nothing.
    if (DuzSetValue(Variable, Value))
        Invalidate();
}
void TCustomDuzPanel::SetColorProperty(TColor& Variable, TColor Value)
{
    if (DuzSetValue(Variable, Value))
        Invalidate();
}
void TCustomDuzPanel::SetDoubleProperty(double& Variable, double Value)
{
    if (DuzSetValue(Variable, Value))
        Invalidate();
}
void TCustomDuzPanel::SetIntegerProperty(int& Variable, int Value)
{
    if (DuzSetValue(Variable, Value))
        Invalidate();
}
void TCustomDuzPanel::SetStringProperty(QString& Variable, const QString& Value)
{
    if (DuzSetValue(Variable, Value))
        Invalidate();
}

TColor TCustomDuzPanel::GetFreeSeriesColor(bool, TChartSeries*)
{
    // At this level both arguments are ignored and the answer is the first default colour.
    return duz::GetDefaultColor(0);
}

TColor TCustomDuzPanel::GetDefaultColor(int Index) const
{
    // The duz:: prefix is needed: the bare name would find this member and call it again without
    // end.
    return duz::GetDefaultColor(Index);
}

}  // namespace duz
