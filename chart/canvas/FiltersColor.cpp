// Colour filters (each pixel on its own) and the HLS conversions.
#include "chart/canvas/Filters.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/FilterPixels.h"
#include "chart/canvas/Geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace duz {

// Changes the colours of a bitmap pixel by pixel and converts between RGB and HLS. An Apply here
// first runs TDuzFilter::Apply, gives up if Lines is empty, and then walks the clipped rectangle
// with eachPixel, rewriting the three colour bytes in place. Where the new value of a channel
// depends on its old value alone, a 256-entry table may be filled first. The HLS filters send each
// pixel through RGBToHLS, and back through HLSToRGB if it is shifted rather than replaced.
// Publish, Assign and CreateEditor deal with the same settings and have to be kept in step.
const TEnumType TGrayMethodType{"TGrayMethod", {"gmSimple", "gmEye", "gmEye2", "gmLight"}};
const TEnumType TColorMethodType{"TColorMethod", {"cmHue", "cmLum", "cmSat"}};

namespace {
// Byte offsets inside a four-byte pixel: blue comes first. The fourth byte, at offset 3, is left
// alone by the filters below.
constexpr int B = 0, G = 1, R = 2;

using filterpixels::clampByte;
using filterpixels::inside;

// Both ends of the rectangle are inclusive, so Left 2 and Right 4 visit three pixels, and Right <
// Left visits none. Rows are looked up by absolute y without a check, so callers clip with inside
// first. Here R is the rectangle and hides the channel offset of the same name.
template <class F>
void eachPixel(std::vector<std::uint8_t*>& Lines, const TRect& R, F f)
{
    for (int y = R.Top; y <= R.Bottom; ++y) {
        std::uint8_t* row = Lines[std::size_t(y)];
        for (int x = R.Left; x <= R.Right; ++x)
            f(row + x * 4);
    }
}
}  // namespace

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TAmountFilter, TDuzFilter)

void TAmountFilter::Publish(TPublisher& p)
{
    auto b = p.For<TAmountFilter>();
    // The default comes from the constructor and differs between filters, so the test compares
    // with the object's own DefaultAmount instead of a fixed number.
    b.Integer("Amount", &TAmountFilter::Amount, &TAmountFilter::SetAmount)
        .StoredBy<TAmountFilter>([](const TAmountFilter& f) { return f.Amount() != f.DefaultAmount; });
    b.Boolean("Percent", &TAmountFilter::Percent, &TAmountFilter::SetPercent)
        .StoredBy<TAmountFilter>([](const TAmountFilter& f) { return f.Percent() != f.DefaultPercent; });
}

// Parameters and members share names: inside the brackets the parameter is meant. FAmount and
// FPercent therefore do not depend on the order in which the members are declared.
TAmountFilter::TAmountFilter(int DefaultAmount, bool DefaultPercent, bool OnlyPositive)
    : DefaultAmount(DefaultAmount),
      DefaultPercent(DefaultPercent),
      FAmount(DefaultAmount),
      FPercent(DefaultPercent),
      IOnlyPositive(OnlyPositive)
{
}

// Copies the two settings but not the defaults or IOnlyPositive, which stay those of the target. A
// null source or one of another type fails the cast and goes to the base Assign alone.
void TAmountFilter::Assign(const TPersistent* Source)
{
    if (const auto* f = dynamic_cast<const TAmountFilter*>(Source)) {
        FAmount = f->FAmount;
        FPercent = f->FPercent;
    }
    TDuzFilter::Assign(Source);
}

// No range check: ScrollMin and ScrollMax limit the editor's scroll bar only, so an Apply has to
// cope with values outside them.
void TAmountFilter::SetAmount(int Value)
{
    FAmount = Value;
}

// Only the unit changes, the number stays: an absolute 50 becomes 50 %.
void TAmountFilter::SetPercent(bool Value)
{
    FPercent = Value;
}

int TAmountFilter::ScrollMin() const
{
    if (IOnlyPositive)
        return 0;
    return FPercent ? -100 : -255;
}

int TAmountFilter::ScrollMax() const
{
    return FPercent ? 100 : 255;
}

void TAmountFilter::CreateEditor(IFormCreator* Creator, TNotifyEvent AChanged)
{
    // AChanged is moved away here and must not be used further down.
    TDuzFilter::CreateEditor(Creator, std::move(AChanged));
    if (!Creator)
        return;
    // The scroll bar is remembered because the check box callback below gives it a new range. That
    // callback reads FPercent through ScrollMin and ScrollMax, so the property has to be updated
    // before it runs, and it captures this, so the filter must outlive it.
    FScrollBar = Creator->AddScroll(QStringLiteral("Amount"), ScrollMin(), ScrollMax());
    // A percentage and an absolute amount have ranges of their own.
    Creator->AddCheckBox(QStringLiteral("Percent"), DuzMsg_Percent, [this](TObject*) {
        if (FScrollBar)
            FScrollBar->SetRange(ScrollMin(), ScrollMax());
    });
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TInvertFilter, TDuzFilter)

QString TInvertFilter::Description() const
{
    return DuzMsg_Invert;
}

void TInvertFilter::Apply(TBitmap* Bitmap, const TRect& Rect)
{
    // The base call has to come first, since the test on Lines and the pixel loop both rely on the
    // row pointers it leaves behind.
    TDuzFilter::Apply(Bitmap, Rect);
    if (Lines.empty())
        return;
    eachPixel(Lines, inside(Rect, Bitmap), [](std::uint8_t* p) {
        // The operator ~ works on an int, and the cast keeps the low eight bits: 200 becomes -201
        // and then 55, which is 255 - 200.
        p[B] = std::uint8_t(~p[B]);
        p[G] = std::uint8_t(~p[G]);
        p[R] = std::uint8_t(~p[R]);
    });
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TGrayScaleFilter, TDuzFilter)

void TGrayScaleFilter::Publish(TPublisher& p)
{
    auto b = p.For<TGrayScaleFilter>();
    b.Enum("Method", TGrayMethodType, &TGrayScaleFilter::Method, &TGrayScaleFilter::SetMethod).Default(gmSimple);
}

void TGrayScaleFilter::Assign(const TPersistent* Source)
{
    if (const auto* f = dynamic_cast<const TGrayScaleFilter*>(Source))
        FMethod = f->FMethod;
    TDuzFilter::Assign(Source);
}

void TGrayScaleFilter::CreateEditor(IFormCreator* Creator, TNotifyEvent AChanged)
{
    TDuzFilter::CreateEditor(Creator, std::move(AChanged));
    if (Creator)
        Creator->AddCombo(QStringLiteral("Method"));
}

QString TGrayScaleFilter::Description() const
{
    return DuzMsg_GrayScale;
}

std::uint8_t TGrayScaleFilter::GrayOf(std::uint8_t r, std::uint8_t g, std::uint8_t b, TGrayMethod Method)
{
    // Pure green (0, 255, 0) shows the difference: gmEye gives 149.685, so 150; gmEye2 has weights
    // adding up to 32, hence the shift by 5, and gives 4080 >> 5 = 127; gmLight takes the middle
    // of the largest and smallest channel, 127; the plain mean is 85. The sums are ints, so they
    // do not overflow a byte.
    switch (Method) {
    case gmEye: return clampByte(DuzRound(0.299 * r + 0.587 * g + 0.114 * b));
    case gmEye2: return std::uint8_t((11 * r + 16 * g + 5 * b) >> 5);
    case gmLight: return std::uint8_t((std::max({r, g, b}) + std::min({r, g, b})) >> 1);
    case gmSimple: break;
    }
    // Reached by gmSimple and by a value that matches no case.
    return std::uint8_t((r + g + b) / 3);
}

void TGrayScaleFilter::Apply(TBitmap* Bitmap, const TRect& Rect)
{
    TDuzFilter::Apply(Bitmap, Rect);
    if (Lines.empty())
        return;
    const TGrayMethod method = FMethod;
    eachPixel(Lines, inside(Rect, Bitmap), [method](std::uint8_t* p) {
        // The grey value is complete before the first channel is overwritten, as it needs all
        // three.
        const std::uint8_t v = GrayOf(p[R], p[G], p[B], method);
        p[B] = p[G] = p[R] = v;
    });
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TBrightnessFilter, TAmountFilter)

QString TBrightnessFilter::Description() const
{
    return DuzMsg_Brightness;
}

void TBrightnessFilter::Apply(TBitmap* Bitmap, const TRect& Rect)
{
    TDuzFilter::Apply(Bitmap, Rect);
    if (Lines.empty() || FAmount == 0)
        return;
    // The percentage is held in single precision: 10 % gives 255 × 0.1f = 25.5000004 → 26.
    const float share = float(FAmount * 0.01);
    // Positive values brighten and negative ones darken; -100 % gives -255, which turns every
    // colour black. The sum is an int, so clampByte sees 276 for 250 + 26 and returns 255 instead
    // of wrapping round.
    const int delta = FPercent ? DuzRound(255.0 * double(share)) : FAmount;
    eachPixel(Lines, inside(Rect, Bitmap), [delta](std::uint8_t* p) {
        for (int c = 0; c < 3; ++c)
            p[c] = clampByte(p[c] + delta);
    });
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TContrastFilter, TAmountFilter)

QString TContrastFilter::Description() const
{
    return DuzMsg_Contrast;
}

void TContrastFilter::Apply(TBitmap* Bitmap, const TRect& Rect)
{
    TDuzFilter::Apply(Bitmap, Rect);
    if (Lines.empty())
        return;
    // A channel's result depends only on its own value, so 256 results are worked out once instead
    // of three for each pixel.
    std::array<std::uint8_t, 256> table{};
    const double f = FAmount * 0.01;
    for (int v = 0; v < 256; ++v) {
        // The change is 0 at 128 and pushes values away from it when the amount is positive. With
        // an absolute 100, 200 gains 7200 / 256 = 28 and becomes 228, while 28 loses 39 and is
        // clamped to 0. In percent the strength also grows with v: at 50 %, 200 again gains 28,
        // but 28 loses only 1400 / 256 = 5. The integer division cuts towards zero.
        const int change = FPercent ? (DuzRound(v * f) * (v - 128)) / 256 : (FAmount * (v - 128)) / 256;
        table[std::size_t(v)] = clampByte(v + change);
    }
    eachPixel(Lines, inside(Rect, Bitmap), [&table](std::uint8_t* p) {
        for (int c = 0; c < 3; ++c)
            p[c] = table[p[c]];
    });
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TColorFilter, TDuzFilter)

void TColorFilter::Publish(TPublisher& p)
{
    auto b = p.For<TColorFilter>();
    b.Integer("Blue", [](const TColorFilter& f) { return f.Blue; }, [](TColorFilter& f, int v) { f.Blue = v; })
        .Default(0);
    b.Integer("Green", [](const TColorFilter& f) { return f.Green; }, [](TColorFilter& f, int v) { f.Green = v; })
        .Default(0);
    b.Integer("Red", [](const TColorFilter& f) { return f.Red; }, [](TColorFilter& f, int v) { f.Red = v; })
        .Default(0);
}

void TColorFilter::Assign(const TPersistent* Source)
{
    if (const auto* f = dynamic_cast<const TColorFilter*>(Source)) {
        Red = f->Red;
        Green = f->Green;
        Blue = f->Blue;
    }
    TDuzFilter::Assign(Source);
}

void TColorFilter::CreateEditor(IFormCreator* Creator, TNotifyEvent AChanged)
{
    TDuzFilter::CreateEditor(Creator, std::move(AChanged));
    if (!Creator)
        return;
    // The names must match those given in Publish. A shift of 255 either way is enough to take a
    // channel from one end of its range to the other.
    Creator->AddScroll(QStringLiteral("Red"), -255, 255);
    Creator->AddScroll(QStringLiteral("Green"), -255, 255);
    Creator->AddScroll(QStringLiteral("Blue"), -255, 255);
}

QString TColorFilter::Description() const
{
    return DuzMsg_Color;
}

void TColorFilter::Apply(TBitmap* Bitmap, const TRect& Rect)
{
    TDuzFilter::Apply(Bitmap, Rect);
    if (Lines.empty() || (Red == 0 && Green == 0 && Blue == 0))
        return;
    // Listed in memory order, blue first, so that index c means the same channel in add and in the
    // pixel.
    const int add[3] = {Blue, Green, Red};
    eachPixel(Lines, inside(Rect, Bitmap), [&add](std::uint8_t* p) {
        for (int c = 0; c < 3; ++c)
            if (add[c] != 0)
                p[c] = clampByte(p[c] + add[c]);
    });
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TGammaCorrectionFilter, TAmountFilter)

QString TGammaCorrectionFilter::Description() const
{
    return DuzMsg_GammaCorrection;
}

void TGammaCorrectionFilter::Apply(TBitmap* Bitmap, const TRect& Rect)
{
    TDuzFilter::Apply(Bitmap, Rect);
    if (Lines.empty())
        return;
    // 100 % or an absolute 255 gives gamma 1, which changes nothing. The sign of the amount is
    // ignored, and the floor of 0.001 keeps an amount of 0 from causing a division by zero below.
    const double gamma = std::max(0.001, FPercent ? std::abs(FAmount) * 0.01 : std::abs(FAmount) / 255.0);
    std::array<std::uint8_t, 256> table{};
    // Computes 255 * (i / 255) ^ (1 / gamma). With 200 %, gamma is 2 and 64 becomes 127.75, so
    // 128. The loop starts at 1 because the logarithm of 0 is not finite; entry 0 keeps its
    // initial 0.
    for (int i = 1; i < 256; ++i)
        table[std::size_t(i)] = clampByte(DuzRound(255 * std::exp(std::log(i / 255.0) / gamma)));
    eachPixel(Lines, inside(Rect, Bitmap), [&table](std::uint8_t* p) {
        for (int c = 0; c < 3; ++c)
            p[c] = table[p[c]];
    });
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TSepiaFilter, TDuzFilter)

QString TSepiaFilter::Description() const
{
    return DuzMsg_Sepia;
}

void TSepiaFilter::Apply(TBitmap* Bitmap, const TRect& Rect)
{
    TDuzFilter::Apply(Bitmap, Rect);
    if (Lines.empty())
        return;
    eachPixel(Lines, inside(Rect, Bitmap), [](std::uint8_t* p) {
        // All three sums need the original channels, so these are copied before the first write.
        // White gives 344.5 and 306.8, both clamped to 255, and 238.9 for blue, so 239: hence the
        // yellowish tint.
        const double r = p[R], g = p[G], b = p[B];
        p[R] = clampByte(DuzRound(0.393 * r + 0.769 * g + 0.189 * b));
        p[G] = clampByte(DuzRound(0.349 * r + 0.686 * g + 0.168 * b));
        p[B] = clampByte(DuzRound(0.272 * r + 0.534 * g + 0.131 * b));
    });
}

// ---------------------------------------------------------------------------------------
// HLS

void RGBToHLS(const TRGB& RGB, std::uint16_t& H, std::uint16_t& L, std::uint16_t& S)
{
    // Hue, luminance and saturation are all on a scale of 240, not 255. As an example for the
    // steps below, red 200, green 100, blue 60 gives H 11, L 123 and S 135.
    const double r = RGB.Red, g = RGB.Green, b = RGB.Blue;
    const double M = std::max({r, g, b}), m = std::min({r, g, b});
    const double l = ((M + m) * 240 + 255) / 510;
    L = std::uint16_t(DuzRound(l));
    // A grey has no hue. 160 merely fills the field, and HLSToRGB ignores it when S is 0. Leaving
    // here also keeps d and the divisors of the saturation from being zero.
    if (M == m) {
        H = 160;
        S = 0;
        return;
    }
    // The spread of the channels is set against the largest spread possible at this luminance,
    // which shrinks towards black and towards white. In the example: (140 * 240 + 125) / 250 =
    // 134.9.
    const double s = l <= 120 ? ((M - m) * 240 + (M + m) / 2) / (M + m)
                              : ((M - m) * 240 + (510 - M - m) / 2) / (510 - M - m);
    const double d = M - m;
    const double rd = ((M - r) * 40 + d / 2) / d;
    const double gd = ((M - g) * 40 + d / 2) / d;
    const double bd = ((M - b) * 40 + d / 2) / d;
    double h;
    // Red, green and blue sit at 0, 80 and 160 on the hue circle, and the other two channels move
    // the hue up to 40 either way. The d / 2 terms cancel out in the difference: 40.5 - 29.07 =
    // 11.43 in the example.
    if (r == M)
        h = bd - gd;
    else if (g == M)
        h = rd + 80 - bd;
    else
        h = gd + 160 - rd;
    // With red largest and blue above green the hue is negative: (200, 60, 100) gives -11.43,
    // which becomes 228.57.
    if (h < 0)
        h += 240;
    if (h > 240)
        h -= 240;
    H = std::uint16_t(DuzRound(h));
    S = std::uint16_t(DuzRound(s));
}

namespace {
int hueToChannel(double n1, double n2, double h)
{
    // One turn is enough, as the callers pass a hue shifted by at most 80.
    if (h < 0)
        h += 240;
    if (h > 240)
        h -= 240;
    int v;
    // Over the circle a channel climbs from n1 to n2 up to 40, stays at n2 up to 120, falls back
    // to n1 by 160 and stays there.
    if (h < 40)
        v = DuzRound(n1 + ((n2 - n1) * h + 20) / 40);
    else if (h < 120)
        v = DuzRound(n2);
    else if (h < 160)
        v = DuzRound(n1 + ((n2 - n1) * (160 - h) + 20) / 40);
    else
        v = DuzRound(n1);
    // Goes from the scale of 240 to bytes; the clamp catches levels that a luminance above 240
    // would push past 255.
    return std::clamp(DuzRound((v * 255.0 + 120) / 240), 0, 255);
}
}  // namespace

void HLSToRGB(std::uint16_t H, std::uint16_t L, std::uint16_t S, TRGB& RGB)
{
    if (S == 0) {
        // The hue plays no part here. L 60 gives 63.75, so 64; the minimum caps an L above 240.
        const auto v = std::uint8_t(std::min(255, DuzRound(L * 255.0 / 240)));
        RGB = {v, v, v};
        return;
    }
    const double l = L, s = S;
    // n2 is the highest channel level and n1 its mirror image around L. H 11, L 123, S 135 gives
    // n2 = 188.3 and n1 = 57.7, and then red 200, green 100 and blue 62: a round trip through HLS
    // can be off by a little.
    const double n2 = L <= 120 ? (l * (240 + s) + 120) / 240 : l + s - (l * s + 120) / 240;
    const double n1 = 2 * l - n2;
    RGB.Red = std::uint8_t(hueToChannel(n1, n2, H + 80.0));
    RGB.Green = std::uint8_t(hueToChannel(n1, n2, H));
    RGB.Blue = std::uint8_t(hueToChannel(n1, n2, H - 80.0));
}

void ColorToHLS(TColor Color, std::uint16_t& H, std::uint16_t& L, std::uint16_t& S)
{
    RGBToHLS(RGBValue(Color), H, L, S);
}

TColor HLSToColor(std::uint16_t H, std::uint16_t L, std::uint16_t S)
{
    TRGB rgb{};
    HLSToRGB(H, L, S, rgb);
    return RGBColor(rgb.Red, rgb.Green, rgb.Blue);
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(THueLumSatFilter, TDuzFilter)

void THueLumSatFilter::Publish(TPublisher& p)
{
    auto b = p.For<THueLumSatFilter>();
    b.Integer("Hue", [](const THueLumSatFilter& f) { return f.Hue; }, [](THueLumSatFilter& f, int v) { f.Hue = v; })
        .Default(0);
    b.Integer("Luminance", [](const THueLumSatFilter& f) { return f.Luminance; },
              [](THueLumSatFilter& f, int v) { f.Luminance = v; })
        .Default(0);
    b.Integer("Saturation", [](const THueLumSatFilter& f) { return f.Saturation; },
              [](THueLumSatFilter& f, int v) { f.Saturation = v; })
        .Default(0);
}

void THueLumSatFilter::Assign(const TPersistent* Source)
{
    if (const auto* f = dynamic_cast<const THueLumSatFilter*>(Source)) {
        Hue = f->Hue;
        Luminance = f->Luminance;
        Saturation = f->Saturation;
    }
    TDuzFilter::Assign(Source);
}

void THueLumSatFilter::CreateEditor(IFormCreator* Creator, TNotifyEvent AChanged)
{
    TDuzFilter::CreateEditor(Creator, std::move(AChanged));
    if (!Creator)
        return;
    Creator->AddScroll(QStringLiteral("Hue"), -255, 255);
    Creator->AddScroll(QStringLiteral("Luminance"), -255, 255);
    Creator->AddScroll(QStringLiteral("Saturation"), -255, 255);
}

QString THueLumSatFilter::Description() const
{
    return DuzMsg_HueLumSat;
}

void THueLumSatFilter::Apply(TBitmap* Bitmap, const TRect& Rect)
{
    TDuzFilter::Apply(Bitmap, Rect);
    // With nothing to shift, the pixels are not sent through HLS at all, so they do not pick up
    // its rounding errors.
    if (Lines.empty() || (Hue == 0 && Luminance == 0 && Saturation == 0))
        return;
    eachPixel(Lines, inside(Rect, Bitmap), [this](std::uint8_t* p) {
        std::uint16_t h, l, s;
        // The braces fill TRGB in the order of its members, so blue has to stay declared first.
        RGBToHLS({p[B], p[G], p[R]}, h, l, s);
        // The sum is clamped, not taken round the circle: hue 10 with -30 gives 0. Clamping before
        // the cast also keeps a negative sum from turning into a large unsigned number.
        if (Hue != 0)
            h = std::uint16_t(std::clamp(h + Hue, 0, 255));
        if (Luminance != 0)
            l = std::uint16_t(std::clamp(l + Luminance, 0, 255));
        if (Saturation != 0)
            s = std::uint16_t(std::clamp(s + Saturation, 0, 255));
        TRGB rgb{};
        HLSToRGB(h, l, s, rgb);
        p[B] = rgb.Blue;
        p[G] = rgb.Green;
        p[R] = rgb.Red;
    });
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TColorReplaceFilter, TDuzFilter)

void TColorReplaceFilter::Publish(TPublisher& p)
{
    auto b = p.For<TColorReplaceFilter>();
    b.Color("Color", [](const TColorReplaceFilter& f) { return f.Color; },
            [](TColorReplaceFilter& f, TColor v) { f.Color = v; })
        .Default(0xFFFFFF);
    b.Integer("FromValue", [](const TColorReplaceFilter& f) { return int(f.FromValue); },
              [](TColorReplaceFilter& f, int v) { f.FromValue = std::uint8_t(v); })
        .Default(0);
    b.Enum("Method", TColorMethodType, [](const TColorReplaceFilter& f) { return f.Method; },
           [](TColorReplaceFilter& f, TColorMethod v) { f.Method = v; })
        .Default(cmHue);
    b.Integer("ToValue", [](const TColorReplaceFilter& f) { return int(f.ToValue); },
              [](TColorReplaceFilter& f, int v) { f.ToValue = std::uint8_t(v); })
        .Default(0);
}

void TColorReplaceFilter::Assign(const TPersistent* Source)
{
    if (const auto* f = dynamic_cast<const TColorReplaceFilter*>(Source)) {
        Color = f->Color;
        FromValue = f->FromValue;
        ToValue = f->ToValue;
        Method = f->Method;
    }
    TDuzFilter::Assign(Source);
}

void TColorReplaceFilter::CreateEditor(IFormCreator* Creator, TNotifyEvent AChanged)
{
    TDuzFilter::CreateEditor(Creator, std::move(AChanged));
    if (!Creator)
        return;
    Creator->AddCombo(QStringLiteral("Method"));
    Creator->AddScroll(QStringLiteral("FromValue"), 0, 255);
    Creator->AddScroll(QStringLiteral("ToValue"), 0, 255);
    Creator->AddColor(QStringLiteral("Color"), QStringLiteral("Color"));
}

QString TColorReplaceFilter::Description() const
{
    return DuzMsg_ColorReplacer;
}

void TColorReplaceFilter::Apply(TBitmap* Bitmap, const TRect& Rect)
{
    TDuzFilter::Apply(Bitmap, Rect);
    if (Lines.empty())
        return;
    // Resolved once, before the loop, as it is the same for each pixel.
    const TRGB with = RGBValue(Color);
    eachPixel(Lines, inside(Rect, Bitmap), [this, with](std::uint8_t* p) {
        std::uint16_t hls[3];
        RGBToHLS({p[B], p[G], p[R]}, hls[0], hls[1], hls[2]);
        // Anything other than cmHue and cmLum selects the saturation.
        const int v = hls[Method == cmHue ? 0 : Method == cmLum ? 1 : 2];
        // Both limits belong to the range, and a FromValue above ToValue matches nothing. Greys
        // carry hue 160, so a hue range around 160 replaces them too. The return skips this pixel
        // only.
        if (v < FromValue || v > ToValue)
            return;
        p[B] = with.Blue;
        p[G] = with.Green;
        p[R] = with.Red;
    });
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TEqualizeFilter, TDuzFilter)

QString TEqualizeFilter::Description() const
{
    return DuzMsg_Equalize;
}

void TEqualizeFilter::Apply(TBitmap* Bitmap, const TRect& Rect)
{
    TDuzFilter::Apply(Bitmap, Rect);
    if (Lines.empty())
        return;
    const TRect r = inside(Rect, Bitmap);
    // The interior only: the border rows and columns are neither measured nor changed.
    const TRect interior{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    // An area less than three pixels wide or high has no interior.
    if (interior.Left > interior.Right || interior.Top > interior.Bottom)
        return;
    // Each minimum starts at the top and each maximum at the bottom, so the first pixel replaces
    // both.
    int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
    eachPixel(Lines, interior, [&](std::uint8_t* p) {
        for (int c = 0; c < 3; ++c) {
            lo[c] = std::min(lo[c], int(p[c]));
            hi[c] = std::max(hi[c], int(p[c]));
        }
    });
    // The three channels already fill the whole range: every factor would be 1.
    if (lo[0] == 0 && lo[1] == 0 && lo[2] == 0 && hi[0] == 255 && hi[1] == 255 && hi[2] == 255)
        return;
    float factor[3];
    // Each channel is stretched on its own. With 50 as lowest and 200 as highest, the factor is
    // 255 / 150 = 1.7 and 100 becomes 85. A channel with a single value gets factor 0, which
    // avoids the division by zero and sets it to 0.
    for (int c = 0; c < 3; ++c)
        factor[c] = hi[c] == lo[c] ? 0.0f : 255.0f / float(hi[c] - lo[c]);
    eachPixel(Lines, interior, [&](std::uint8_t* p) {
        for (int c = 0; c < 3; ++c)
            p[c] = clampByte(DuzRound(double((p[c] - lo[c]) * factor[c])));
    });
}

}  // namespace duz
